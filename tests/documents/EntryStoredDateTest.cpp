// A stored document whose date the date reading refuses, as an older file holds it («2024-04-19»,
// «abc», a day that does not exist, a year before 1900), opened in the entry window as the clerk
// opens it: the window shows the date as it stands, and no save the clerk makes without typing a
// date over it writes anything, since the fiscal-year and duplicate checks, the movements, the
// fixed assets and the books are all made from that date.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <initializer_list>
#include <optional>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/DataModule.h"
#include "core/DateReading.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/EntryRules.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/RowGrid.h"
#include "platform/Table.h"
#include "support/TestSupport.h"

namespace vlt {
namespace {

using test::EntryDesk;
using test::str;
using test::u8;

test::ScriptedDialogs& dlg() { return test::dialogs(); }
QString joined(const QStringList& l) { return l.join(QLatin1Char('|')); }

// A purchase paid in cash through the window: a fixed asset (line 1, group 10) and goods (line
// 2), dated 30/03/2024; its key. The save writes its lines, its two movements and its asset.
int storePurchase(EntryDesk& d) {
    TfiTimologia* w = d.w;
    d.fill(w->edParCat, u8("ΤΑ"));
    d.header(QStringLiteral("7"), true);
    d.pickAccount(1, QStringLiteral("10.00.024"));
    d.net(1, QStringLiteral("1000"));
    d.pickAccount(2, QStringLiteral("20.00.024"));
    d.net(2, QStringLiteral("100"));
    w->rgPayType->setItemIndex(0);  // cash
    dlg().reset();
    dlg().answers.enqueue(Answer::No);  // the fixed assets question
    const int aa = d.save();
    EXPECT_EQ(dlg().messages, QStringList{documents::msg::fixedAssetsQuestion()}) << str(joined(dlg().messages));
    return aa;
}

// Each row the statements read for the document `aa` (their %1 the table), its columns as stored;
// named by its table where `named`.
struct Read {
    Scope scope;
    const char* table;
    const char* sql;
};
QStringList rowsOf(EntryDesk& d, int aa, std::initializer_list<Read> reads, bool named) {
    Database& db = d.co.db();
    QStringList out;
    for (const Read& r : reads)
        for (const QVariantList& row :
             db.select(QString::fromLatin1(r.sql).arg(db.qualified(r.scope, QString::fromLatin1(r.table))), {aa})) {
            QStringList cells;
            for (const QVariant& v : row) cells << v.toString();
            out << (named ? QString::fromLatin1(r.table) + u':' : QString()) + cells.join(u'|');
        }
    return out;
}

// Every stored row of the document: its header, its lines, its movements and its fixed assets,
// each column as stored.
QStringList storedRows(EntryDesk& d, int aa) {
    return rowsOf(d, aa,
                  {{Scope::Year, "Parastat", "SELECT * FROM %1 WHERE AA = ? ORDER BY AA"},
                   {Scope::Year, "Kiniseis", "SELECT * FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr"},
                   {Scope::Company, "Synalag", "SELECT * FROM %1 WHERE ParAA = ? ORDER BY KinAA"},
                   {Scope::Company, "Pag", "SELECT * FROM %1 WHERE ParAA = ? ORDER BY AA"}},
                  true);
}

// The dates of the document's own rows: the header's, then each movement's and fixed asset's
// with the shown form beside it.
QStringList storedDates(EntryDesk& d, int aa) {
    return rowsOf(d, aa,
                  {{Scope::Year, "Parastat", "SELECT ParDate FROM %1 WHERE AA = ?"},
                   {Scope::Company, "Synalag", "SELECT KinDate || ' ' || KinDateForShow FROM %1 WHERE ParAA = ? ORDER BY KinAA"},
                   {Scope::Company, "Pag", "SELECT BuyDate || ' ' || BuyDateForShow FROM %1 WHERE ParAA = ? ORDER BY AA"}},
                  false);
}

// The header's date column as an older file holds it.
void plantDate(EntryDesk& d, int aa, const QString& date) {
    Database& db = d.co.db();
    db.exec(QStringLiteral("UPDATE %1 SET ParDate = ? WHERE AA = ?").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
            {date, aa});
}

// The stored document brought up in the entry window as the clerk does: the document list through
// the main window, its row chosen, «Μεταβολή». A date that sorts outside the list's two dates
// («abc», a year before 1900) gives the document no row, and no dates a clerk can type there reach
// it: the list's cursor is stood on it as the change command stands on the row chosen.
void openFromList(EntryDesk& d, int aa) {
    dlg().modals.enqueue([aa](QDialog& dialog) {
        auto& list = dynamic_cast<documents::TfiIndexKin&>(dialog);
        RowGrid* g = list.sgParastatika;
        for (int r = 1; r < g->rowCount(); ++r) {
            if (g->cell(documents::gridcol::AA, r) != QString::number(aa)) continue;
            g->setRow(r);
            list.acChangeExecute();
            return list.result();
        }
        Table& par = dmTables().tbl(QStringLiteral("tblParastat"));
        par.clearFilter();
        EXPECT_TRUE(par.findKey({aa}));
        return int(QDialog::Accepted);
    });
    d.main->runCommand(QStringLiteral("acViewKinhseis"));
    EXPECT_TRUE(dlg().modals.isEmpty());
}

// What the date field shows: the mask's text, or a text of no date form as it stands.
QString shownInField(const TMaskEditDate* f) { return f->showsPastedText() ? f->text() : f->displayText(); }

// The focus is in the date field, its whole text selected: what the clerk types next replaces it.
void expectInDateField(TfiTimologia* w) {
    EXPECT_EQ(QApplication::focusWidget(), w->edParDate)
        << str(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"));
    EXPECT_EQ(str(w->edParDate->selectedText()), str(shownInField(w->edParDate)));
}

const struct StoredDate {
    const char* stored;
    QString refusal;  // the field's own message, naming what the document holds
} kStoredDates[] = {
    {"2024-04-19", u8("Η ημερομηνία «2024-04-19» δεν είναι γραμμένη ως ηη/μμ/εεεε: δώστε ημέρα, μήνα και έτος ή σβήστε την.")},
    {"abc", u8("Το «abc» δεν είναι ημερομηνία: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε το.")},
    {"2024/02/31", u8("Η ημερομηνία 31/02/2024 δεν υπάρχει.")},
    {"1899/03/16", u8("Η ημερομηνία 16/03/1899 είναι εκτός των ετών 1900 έως 2099 που δέχεται το πεδίο.")},
};

// Opened as the clerk opens it, the document shows its date as it stands and holds no change.
// The series typed, F2: the save is refused by the field's message, the focus in the date, and
// nothing of the document is written (header, lines, movements, fixed asset). A date of the
// fiscal year typed over it, F2: the document is stored on it, with the series, and its movements
// and fixed asset are made again from it, none left of those before.
TEST(EntryStoredDate, ADateTheFieldRefusesStopsTheSaveUntilADateIsTyped) {
    for (const StoredDate& c : kStoredDates) {
        SCOPED_TRACE(c.stored);
        EntryDesk d;
        TfiTimologia* w = d.w;
        const int aa = storePurchase(d);
        ASSERT_NE(aa, 0);
        const QStringList madeFirst = storedDates(d, aa);
        ASSERT_EQ(madeFirst, (QStringList{QStringLiteral("2024/03/30"), QStringLiteral("2024/03/30 30/03/2024"),
                                          QStringLiteral("2024/03/30 30/03/2024"), QStringLiteral("2024/03/30 30/03/2024")}));
        const QString stored = QString::fromLatin1(c.stored);
        plantDate(d, aa, stored);
        const QStringList before = storedRows(d, aa);

        dlg().reset();
        openFromList(d, aa);
        ASSERT_EQ(w->edParAA->text(), QString::number(aa));
        EXPECT_EQ(str(shownInField(w->edParDate)), str(storedDateShown(stored)));
        EXPECT_FALSE(w->Modified);
        EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));

        // The date passed through by Tab, another field changed, F2.
        w->edParDate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
        w->edParSeira->setFocus(Qt::TabFocusReason);
        test::type(QApplication::focusWidget(), u8("Α"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg().messages, QStringList{c.refusal}) << str(joined(dlg().messages));
        expectInDateField(w);
        EXPECT_EQ(w->edParAA->text(), QString::number(aa));
        EXPECT_EQ(str(joined(storedRows(d, aa))), str(joined(before)));

        // A date typed over it, F2.
        dlg().reset();
        test::type(QApplication::focusWidget(), QStringLiteral("20042024"));
        dlg().answers.enqueue(Answer::No);  // the fixed assets question
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg().messages, QStringList{documents::msg::fixedAssetsQuestion()}) << str(joined(dlg().messages));
        EXPECT_TRUE(w->edParAA->text().isEmpty());  // the next document
        EXPECT_EQ(storedDates(d, aa), (QStringList{QStringLiteral("2024/04/20"), QStringLiteral("2024/04/20 20/04/2024"),
                                                   QStringLiteral("2024/04/20 20/04/2024"), QStringLiteral("2024/04/20 20/04/2024")}));
        Database& db = d.co.db();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ParSeira FROM %1 WHERE AA = ?").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                            {aa})
                      .toString(),
                  u8("Α"));
        EXPECT_EQ(d.co.count(Scope::Company, QStringLiteral("Synalag")), 2);
        EXPECT_EQ(d.co.count(Scope::Company, QStringLiteral("Pag")), 1);
        EXPECT_EQ(d.co.count(Scope::Year, QStringLiteral("Kiniseis"), QStringLiteral("ParAA = ?"), {aa}), 2);
    }
}

// Esc with a change made, «Ναι» to the save question: the save meets the same refusal, so the
// window stays, the focus in the date, nothing written. With a date typed, Esc and «Ναι» store the
// document on it and the window goes. Once with real boxes answered by clicks.
TEST(EntryStoredDate, TheCloseQuestionsYesMeetsTheSameRefusal) {
    const StoredDate& c = kStoredDates[0];
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "real boxes" : "scripted boxes");
        EntryDesk d;
        TfiTimologia* w = d.w;
        const int aa = storePurchase(d);
        ASSERT_NE(aa, 0);
        plantDate(d, aa, QString::fromLatin1(c.stored));
        const QStringList before = storedRows(d, aa);
        openFromList(d, aa);
        ASSERT_EQ(w->edParAA->text(), QString::number(aa));

        w->edParSeira->setFocus(Qt::TabFocusReason);
        test::type(QApplication::focusWidget(), u8("Α"));
        dlg().reset();
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        dlg().answers.enqueue(Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (boxes) {
            EXPECT_EQ(boxes->shown(), 2);
        }
        EXPECT_EQ(dlg().messages, (QStringList{documents::entrymsg::closeQuestion(), c.refusal})) << str(joined(dlg().messages));
        ASSERT_TRUE(w->isVisible());
        expectInDateField(w);
        EXPECT_EQ(str(joined(storedRows(d, aa))), str(joined(before)));

        dlg().reset();
        test::type(QApplication::focusWidget(), QStringLiteral("20042024"));
        dlg().answers.enqueue(Answer::Yes);  // the save question
        dlg().answers.enqueue(Answer::No);   // the fixed assets question
        const QPointer<TfiTimologia> window = w;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        boxes.reset();
        EXPECT_EQ(dlg().messages, (QStringList{documents::entrymsg::closeQuestion(), documents::msg::fixedAssetsQuestion()}))
            << str(joined(dlg().messages));
        EXPECT_TRUE(!window || !window->isVisible());
        EXPECT_EQ(storedDates(d, aa).value(0), QStringLiteral("2024/04/20"));
        EXPECT_EQ(d.co.count(Scope::Company, QStringLiteral("Synalag"), QStringLiteral("KinDate = '2024/04/20'")), 2);
        EXPECT_EQ(d.co.count(Scope::Company, QStringLiteral("Synalag")), 2);
    }
}

}  // namespace
}  // namespace vlt
