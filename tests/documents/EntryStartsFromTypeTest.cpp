// Each document in the entry window starts from its own type, whatever came before it: the list
// participation its lines store is the type's, whether the document was started by a ready
// scenario, the type field, "Νέα Καταχώρηση" or the repeat of the document before; and the
// customer/supplier list of a set of documents does not depend on the order they were entered in.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/DocumentHooks.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/entry/TfiTimologia.h"
#include "kepyo/MyfList.h"
#include "platform/StringGrid.h"
#include "reference/chart/TfiOpenLog.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

using test::EntryDesk;

const QString kSupplier = EntryDesk::kSupplier;

// The documents of the table: how each is typed from an empty window (or, for the repeat, from
// the document before it).
enum class Doc {
    DailyZ,
    PurchaseByButton,
    PurchaseByButtonExcludedLine,
    PurchaseByType,
    PurchaseExcludedLine,
    ServiceReceiptByType,
    SaleByButton
};

struct Typed {
    QString type;  // the type the document ends with
    int aa = 0;
};

Typed enterDocument(EntryDesk& d, Doc doc, const QString& number, const QString& amount = QStringLiteral("100")) {
    TfiTimologia* w = d.w;
    switch (doc) {
    case Doc::DailyZ:
        d.click(d.ready("btZ"));
        d.header(number, false);
        d.net(1, amount);
        break;
    case Doc::PurchaseByButton:
    case Doc::PurchaseByButtonExcludedLine:
        d.click(d.ready("btAgores"));
        d.header(number, true);
        d.net(1, amount);
        if (doc == Doc::PurchaseByButtonExcludedLine) {
            w->L[1].edLogCode->setFocus(Qt::TabFocusReason);
            test::press(w->L[1].edLogCode, Qt::Key_F12);
        }
        break;
    case Doc::SaleByButton:
        d.click(d.ready("btSales"));
        d.header(number, true);
        d.net(1, amount);
        break;
    case Doc::PurchaseByType:
    case Doc::PurchaseExcludedLine:
        d.fill(w->edParCat, u8("ΤΑ"));
        d.header(number, true);
        d.pickAccount(1, QStringLiteral("20.00.024"));
        d.net(1, amount);
        if (doc == Doc::PurchaseExcludedLine) {
            w->L[1].edLogCode->setFocus(Qt::TabFocusReason);
            test::press(w->L[1].edLogCode, Qt::Key_F12);
        }
        break;
    case Doc::ServiceReceiptByType:
        d.fill(w->edParCat, u8("ΑΠΥ"));
        d.header(number, true);
        d.pickAccount(1, QStringLiteral("70.00.024"));
        d.net(1, amount);
        break;
    }
    Typed t{w->edParCat->text(), d.save()};
    EXPECT_NE(t.aa, 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
    return t;
}

// Ways of starting the next document after the one before.
enum class Start { ZButton, PurchaseButton, TypeField, NewEntryThenType, Repeat, CopyOfStored };

// What the document stored that its type and the keys decide (not its number, nor the name of a
// scenario a repeated document keeps): the header's kind, type, regime, services mark,
// counterparty choice and totals, and every line with an amount.
QStringList storedRows(test::EntryDesk& d, int aa) {
    QStringList r;
    Database& db = d.co.db();
    for (const QVariantList& row :
         db.select(QStringLiteral("SELECT ParType, ParCatType, KathFPA, IsParoxi, NoSyn, Aitia, CustAFM, "
                                  "ParDate, PayType, KathariAxia, AxiaFPA, TotalAxia, EForosDescr, EForosToSyn "
                                  "FROM %1 WHERE AA = ?")
                       .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                   {aa})) {
        QStringList cells;
        for (const QVariant& v : row) cells << v.toString();
        r << cells.join(QLatin1Char('|'));
    }
    const QList<QVariantList> lines =
        db.select(QStringLiteral("SELECT * FROM %1 WHERE ParAA = ? AND NOT (KathariAxia = 0 AND TotalAxia = 0) "
                                 "ORDER BY KinisiNbr")
                      .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                  {aa});
    for (const QVariantList& row : lines) {
        QStringList cells;
        for (qsizetype i = 1; i < row.size(); ++i) cells << row[i].toString();  // without ParAA
        r << cells.join(QLatin1Char('|'));
    }
    return r;
}

TEST(EntryStartsFromType, TheStoredListFlagsAreTheTypesWhateverCameBefore) {
    const struct {
        std::optional<Doc> before;
        const char* name;
    } befores[] = {{std::nullopt, "fresh window"},
                   {Doc::DailyZ, "daily Z"},
                   {Doc::PurchaseExcludedLine, "purchase with its line left out"},
                   {Doc::ServiceReceiptByType, "service receipt"},
                   {Doc::PurchaseByButton, "purchase"},
                   {Doc::PurchaseByButtonExcludedLine, "purchase by its button with its line left out"}};
    // What a fresh window stores for each next document (the first row of the table).
    std::map<int, QStringList> fresh;
    // The fresh case each way's document is: the repeat of a daily Z or of a purchase is that
    // document again, "Νέα Καταχώρηση" and the type is the type field.
    const auto freshKey = [](Start start, const std::optional<Doc>& before) {
        if (start == Start::Repeat || start == Start::CopyOfStored)
            return int(before == Doc::DailyZ ? Start::ZButton : Start::PurchaseButton);
        if (start == Start::NewEntryThenType) return int(Start::TypeField);
        return int(start);
    };
    for (const auto& b : befores) {
        for (const Start start : {Start::ZButton, Start::PurchaseButton, Start::TypeField, Start::NewEntryThenType,
                                  Start::Repeat, Start::CopyOfStored}) {
            // Only a scenario's document is repeated by the window, or copied by "Νέα Καταχώρηση".
            const bool scenario = b.before == Doc::DailyZ || b.before == Doc::PurchaseByButton ||
                                  b.before == Doc::PurchaseByButtonExcludedLine;
            if ((start == Start::Repeat || start == Start::CopyOfStored) && !scenario) continue;
            SCOPED_TRACE(std::string(b.name) + " then way " + std::to_string(int(start)));
            EntryDesk d;
            TfiTimologia* w = d.w;
            if (b.before) enterDocument(d, *b.before, QStringLiteral("501"));
            test::dialogs().reset();
            Typed next;
            switch (start) {
            case Start::ZButton: next = enterDocument(d, Doc::DailyZ, QStringLiteral("502")); break;
            case Start::PurchaseButton: next = enterDocument(d, Doc::PurchaseByButton, QStringLiteral("503")); break;
            case Start::TypeField: next = enterDocument(d, Doc::PurchaseByType, QStringLiteral("503")); break;
            case Start::NewEntryThenType:
                d.click(w->btClearParastatiko);
                next = enterDocument(d, Doc::PurchaseByType, QStringLiteral("503"));
                break;
            case Start::CopyOfStored:
                // The document before, shown from the list, and "Νέα Καταχώρηση" on it.
                test::dialogs().modals.enqueue([](QDialog& dlg) {
                    auto& list = dynamic_cast<documents::TfiIndexKin&>(dlg);
                    list.acChangeExecute();
                    return list.result();
                });
                d.main->runCommand(QStringLiteral("acViewKinhseis"));
                EXPECT_EQ(w->edParNbr->text(), QStringLiteral("501"));
                d.click(w->btClearParastatiko);
                [[fallthrough]];
            case Start::Repeat:
                // The window keeps a scenario's document for the next one: only the amounts and
                // the number are typed again.
                d.fill(w->edParNbr, QStringLiteral("504"));
                if (!w->cbNoSyn->isChecked() && w->edCustAFM->text().isEmpty()) d.fill(w->edCustAFM, kSupplier);
                d.net(1, QStringLiteral("100"));
                next = {w->edParCat->text(), d.save()};
                break;
            }
            ASSERT_NE(next.aa, 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
            const int expected = d.typeDefault(next.type);
            ASSERT_TRUE(expected == 1 || expected == 2);
            // Every line it stored (a scenario's left at 0,00 too) takes the type's flag.
            const QList<int> flags = d.flags(next.aa);
            EXPECT_FALSE(flags.isEmpty()) << str(next.type);
            EXPECT_EQ(flags, QList<int>(flags.size(), expected)) << str(next.type);
            // And every row it stored with an amount is what a fresh window stores for the same keys
            // (the accounts a scenario before left on the screen are stored at 0,00 beside them).
            const QStringList rows = storedRows(d, next.aa);
            if (!b.before) fresh[int(start)] = rows;
            else EXPECT_EQ(rows, fresh[freshKey(start, b.before)]);
        }
    }
}

TEST(EntryStartsFromType, TheSameSaleEnteredAgainAndAgainStoresTheSameFlags) {
    EntryDesk d;
    QList<QList<int>> stored;
    for (int i = 0; i < 8; ++i) stored << d.flags(enterDocument(d, Doc::SaleByButton, QString::number(600 + i)).aa);
    for (int i = 0; i < 8; ++i) stored << d.flags(enterDocument(d, Doc::ServiceReceiptByType, QString::number(700 + i)).aa);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(stored[i], (QList<int>{1, 1, 1})) << i;  // the scenario's three lines
    for (int i = 8; i < 16; ++i) EXPECT_EQ(stored[i], QList<int>{2}) << i;
}

// The customer/supplier list of the period, as comparable text: per customer, supplier and cash
// register its tax number, amounts and counts.
QStringList myfOf(EntryDesk& d) {
    kepyo::MyfRequest q{QString::fromLatin1(test::DocumentCompany::kCompanyAfm), 1, QStringLiteral("2024/01/01"),
                        QStringLiteral("2024/03/31")};
    const kepyo::MyfGathering g = kepyo::gatherMyf(d.co.db(), q, true);
    QStringList r;
    const auto add = [&r](const char* kind, const std::vector<kepyo::OneCustMYFRec>& rows) {
        for (const kepyo::OneCustMYFRec& c : rows)
            r << QStringLiteral("%1 %2 %3/%4 %5/%6 %7/%8")
                     .arg(QString::fromLatin1(kind), c.AFM)
                     .arg(c.NormalAmount, 0, 'f', 2)
                     .arg(c.NormalVat, 0, 'f', 2)
                     .arg(c.CreditAmount, 0, 'f', 2)
                     .arg(c.CreditVat, 0, 'f', 2)
                     .arg(c.NormalInvoices)
                     .arg(c.CreditInvoices);
    };
    add("revenue", g.totals.MyfRevenues);
    add("expense", g.totals.MyfExpenses);
    add("register", g.totals.MyfCashRegisters);
    r.sort();
    return r;
}

TEST(EntryStartsFromType, TheListOfDocumentsEnteredInMixedOrderEqualsTheListEnteredTypeByType) {
    struct Entry {
        Doc doc;
        const char* number;
        const char* amount;
    };
    const QList<Entry> mixed{{Doc::DailyZ, "1", "200"},           {Doc::PurchaseByButton, "11", "500"},
                             {Doc::SaleByButton, "21", "400"},     {Doc::DailyZ, "2", "250"},
                             {Doc::PurchaseByButton, "12", "700"}, {Doc::ServiceReceiptByType, "31", "350"},
                             {Doc::PurchaseByType, "13", "600"},   {Doc::SaleByButton, "22", "450"}};
    QList<Entry> byType = mixed;
    std::stable_sort(byType.begin(), byType.end(), [](const Entry& a, const Entry& b) { return a.doc < b.doc; });
    QStringList lists[2];
    int n = 0;
    for (const QList<Entry>* order : {&mixed, static_cast<const QList<Entry>*>(&byType)}) {
        auto d = std::make_unique<EntryDesk>();
        for (const Entry& e : *order) {
            enterDocument(*d, e.doc, QString::fromLatin1(e.number), QString::fromLatin1(e.amount));
        }
        lists[n++] = myfOf(*d);
    }
    EXPECT_EQ(lists[0], lists[1]);
    // The three purchases from the supplier are all on the list.
    EXPECT_TRUE(lists[1].join(QLatin1Char('|')).contains(QStringLiteral("expense ") + kSupplier + QStringLiteral(" 1800.00/432.00")))
        << str(lists[1].join(QLatin1Char('|')));
}

}  // namespace
}  // namespace vlt
