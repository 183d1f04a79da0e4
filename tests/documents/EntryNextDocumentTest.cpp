// The entry window after a save: the next document is a new visit of every field, so that no
// field's exit brings back or asks about the document just saved, wherever the focus was when it
// was saved; and the totals the window shows follow every change of a line, so that they are
// always what the save stores.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <optional>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/DataModule.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/entry/EntryRules.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/GreekFormat.h"
#include "platform/Table.h"
#include "platform/StringGrid.h"
#include "reference/counterparties/Counterparties.h"
#include "reference/eforoi/SpecialTaxes.h"
#include "reference/scenarios/ScenarioWindows.h"
#include "reference/scenarios/Scenarios.h"
#include "support/TestSupport.h"

namespace vlt {
namespace {

using test::EntryDesk;
using test::str;
using test::u8;

const QString kSupplier = EntryDesk::kSupplier;
const QString kOther = QStringLiteral("123456783");  // a second Greek counterparty, normal regime
const QString kBranch = u8("ΠΕΙΡΑΙΑΣ");              // a branch of kSupplier

test::ScriptedDialogs& dlg() { return test::dialogs(); }
QString joined(const QStringList& l) { return l.join(QLatin1Char('|')); }

void addCounterparties(EntryDesk& d) {
    counterparties::SynRec other;
    other.Afm = kOther;
    other.LastName = u8("ΑΛΛΟΣ ΠΡΟΜΗΘΕΥΤΗΣ");
    other.KatFpaCode = 1;
    counterparties::saveCounterparty(d.co.db(), other, false);
    counterparties::SynYpokRec branch;
    branch.Afm = kSupplier;
    branch.Descr = kBranch;
    branch.KatFpaCode = 1;
    counterparties::saveBranch(d.co.db(), branch, false);
}

// What a document stored: its header and its lines, without the keys the store gives.
QStringList stored(EntryDesk& d, int aa) {
    QStringList r;
    Database& db = d.co.db();
    const auto rows = [&](const char* sql, const char* table) {
        for (const QVariantList& row :
             db.select(QString::fromLatin1(sql).arg(db.qualified(Scope::Year, QString::fromLatin1(table))), {aa})) {
            QStringList cells;
            for (const QVariant& v : row) cells << v.toString();
            r << cells.join(QLatin1Char('|'));
        }
    };
    rows("SELECT ParType, ParCatType, ParDate, ParNbr, ParSeira, CustAFM, YpokDescr, NoSyn, Aitia, KathFPA, IsParoxi, "
         "CompYpokCode, PayType, KathariAxia, AxiaFPA, TotalAxia, Senario, TamiakiCode FROM %1 WHERE AA = ?",
         "Parastat");
    rows("SELECT KinisiNbr, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, LogCode, FPAValue, KathariAxia, "
         "AxiaFPA, TotalAxia, GoToMYF, EkpFPA, MSKKCode FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr",
         "Kiniseis");
    return r;
}

// The document saved before the next one: a purchase from kSupplier's branch, line 1 at 24 %.
void typeFirstDocument(EntryDesk& d) {
    TfiTimologia* w = d.w;
    d.fill(w->edParCat, u8("ΤΑ"));
    d.header(QStringLiteral("1"), true);
    dlg().modals.enqueue([](QDialog&) {
        EXPECT_TRUE(dmTables().tbl(QStringLiteral("tblSynYpok")).first());
        return int(QDialog::Accepted);
    });
    w->edSynYpok->setFocus(Qt::TabFocusReason);
    test::press(w->edSynYpok, Qt::Key_F3);
    EXPECT_EQ(w->edSynYpok->text(), kBranch);
    d.pickAccount(1, QStringLiteral("20.00.024"));
    d.net(1, QStringLiteral("100"));
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
}

enum class Next { NoCounterparty, OtherCounterparty };

struct Walk {
    QStringList visited;   // the fields the focus passed through, in order
    QStringList messages;  // every message and question while it was typed and saved
    QStringList rows;      // what it stored
};

// The next document typed from the date field on, the focus passed from field to field by Enter
// alone, up to line 1's total; then F2.
Walk typeByEnter(EntryDesk& d, Next next) {
    TfiTimologia* w = d.w;
    Walk r;
    dlg().reset();
    for (int step = 0; step < 40; ++step) {
        QWidget* f = QApplication::focusWidget();
        if (!f || f == w->L[1].edTotalAxia) break;
        r.visited << f->objectName();
        if (f == w->edParDate) {
            test::type(f, QStringLiteral("30032024"));
        } else if (f == w->edParCat) {
            test::type(f, u8("ΤΑ"));
        } else if (f == w->edParNbr) {
            test::type(f, QStringLiteral("2"));
        } else if (f == w->edCustAFM && next == Next::OtherCounterparty) {
            test::type(f, kOther);
        } else if (f == w->cbNoSyn && next == Next::NoCounterparty && !w->cbNoSyn->isChecked()) {
            QTest::keyClick(f, Qt::Key_Space);  // ticked: the focus goes to the reason
            continue;
        } else if (f == w->edAitia) {
            test::type(f, u8("ΕΞΟΔΑ"));
        } else if (f == w->L[1].edLogCode && w->L[1].edLogCode->text().isEmpty()) {
            test::answerAccountPicker(QStringLiteral("20.00.024"));  // Enter in an empty account picks one
        } else if (f == w->L[1].edKathariAxia) {
            test::type(f, QStringLiteral("400"));
        }
        QTest::keyClick(f, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(QApplication::focusWidget(), w->L[1].edTotalAxia) << str(joined(r.visited));
    const int before = d.lastAA();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    const int aa = d.lastAA();
    EXPECT_NE(aa, before) << str(joined(dlg().messages));
    r.messages = dlg().messages;
    r.rows = aa != before ? stored(d, aa) : QStringList();
    return r;
}

// The same document typed as the window's first.
Walk firstWalk(Next next) {
    EntryDesk d;
    addCounterparties(d);
    d.w->edParDate->setFocus(Qt::TabFocusReason);
    return typeByEnter(d, next);
}

enum class SaveBy { F2, ToolbarButton };

void saveFrom(EntryDesk& d, QWidget* field, SaveBy by) {
    if (by == SaveBy::F2) QTest::keyClick(field, Qt::Key_F2);
    else QTest::mouseClick(d.main->tlbMain->widgetForAction(d.main->action(QStringLiteral("acSave"))), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The fields of the header and of line 1 that the focus can be in when the document is saved.
const std::vector<std::pair<const char*, std::function<QWidget*(TfiTimologia*)>>>& focusedFields() {
    using F = std::function<QWidget*(TfiTimologia*)>;
    static const std::vector<std::pair<const char*, F>> fields = {
        {"edParDate", [](TfiTimologia* w) -> QWidget* { return w->edParDate; }},
        {"edParCat", [](TfiTimologia* w) -> QWidget* { return w->edParCat; }},
        {"edSenario", [](TfiTimologia* w) -> QWidget* { return w->edSenario; }},
        {"edTamiakiCode", [](TfiTimologia* w) -> QWidget* { return w->edTamiakiCode; }},
        {"edParSeira", [](TfiTimologia* w) -> QWidget* { return w->edParSeira; }},
        {"edParNbr", [](TfiTimologia* w) -> QWidget* { return w->edParNbr; }},
        {"edYpokat", [](TfiTimologia* w) -> QWidget* { return w->edYpokat; }},
        {"edCustAFM", [](TfiTimologia* w) -> QWidget* { return w->edCustAFM; }},
        {"edCustLastName", [](TfiTimologia* w) -> QWidget* { return w->edCustLastName; }},
        {"edCustJob", [](TfiTimologia* w) -> QWidget* { return w->edCustJob; }},
        {"edCustAddress", [](TfiTimologia* w) -> QWidget* { return w->edCustAddress; }},
        {"edCustPhone1", [](TfiTimologia* w) -> QWidget* { return w->edCustPhone1; }},
        {"edSynYpok", [](TfiTimologia* w) -> QWidget* { return w->edSynYpok; }},
        {"cbNoSyn", [](TfiTimologia* w) -> QWidget* { return w->cbNoSyn; }},
        {"edLogCode1", [](TfiTimologia* w) -> QWidget* { return w->L[1].edLogCode; }},
        {"edLogDescr1", [](TfiTimologia* w) -> QWidget* { return w->L[1].edLogDescr; }},
        {"edKathariAxia1", [](TfiTimologia* w) -> QWidget* { return w->L[1].edKathariAxia; }},
        {"edAxiaFPA1", [](TfiTimologia* w) -> QWidget* { return w->L[1].edAxiaFPA; }},
        {"edTotalAxia1", [](TfiTimologia* w) -> QWidget* { return w->L[1].edTotalAxia; }},
        {"edMSKKCode1", [](TfiTimologia* w) -> QWidget* { return w->L[1].edMSKKCode; }},
    };
    return fields;
}

// Wherever the focus was when a document was saved, and however it was saved, the next document
// typed by Enter is stored as the window's first would be, with no message the clerk did not cause.
void nextDocumentIsANewVisit(Next next) {
    const Walk first = firstWalk(next);
    ASSERT_FALSE(first.rows.isEmpty());
    ASSERT_TRUE(first.visited.contains(QStringLiteral("edLogCode1"))) << str(joined(first.visited));
    for (const auto& [name, field] : focusedFields()) {
        for (const SaveBy by : {SaveBy::F2, SaveBy::ToolbarButton}) {
            SCOPED_TRACE(std::string("focus in ") + name + (by == SaveBy::F2 ? ", F2" : ", toolbar save"));
            EntryDesk d;
            addCounterparties(d);
            TfiTimologia* w = d.w;
            typeFirstDocument(d);
            QWidget* f = field(w);
            f->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            ASSERT_TRUE(f->hasFocus());
            dlg().reset();
            const int before = d.lastAA();
            saveFrom(d, f, by);
            ASSERT_NE(d.lastAA(), before) << str(joined(dlg().messages));
            // Nothing asked or said after the save, and nothing of the document saved comes back.
            EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
            EXPECT_EQ(QApplication::focusWidget(), w->edParDate);
            EXPECT_EQ(w->edCustAFM->text(), QString());
            EXPECT_EQ(w->edCustLastName->text(), QString());
            EXPECT_EQ(w->edSynYpok->text(), QString());

            const Walk walk = typeByEnter(d, next);
            EXPECT_EQ(str(joined(walk.visited)), str(joined(first.visited)));
            EXPECT_EQ(str(joined(walk.messages)), str(joined(first.messages)));
            EXPECT_EQ(str(joined(walk.rows)), str(joined(first.rows)));
        }
    }
}

TEST(EntryNextDocument, WithoutCounterpartyIsStoredAsTheWindowsFirst) { nextDocumentIsANewVisit(Next::NoCounterparty); }

TEST(EntryNextDocument, WithAnotherCounterpartyIsStoredAsTheWindowsFirst) {
    nextDocumentIsANewVisit(Next::OtherCounterparty);
}

// Enter from «Χωρίς Χρήση Συναλλασσόμενου», ticked or not, and from the reason goes on to line 1.
TEST(EntryNextDocument, EnterFromNoCounterpartyReachesLineOne) {
    EntryDesk d;
    TfiTimologia* w = d.w;
    d.fill(w->edParCat, u8("ΤΑ"));
    w->cbNoSyn->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cbNoSyn, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->L[1].edLogCode);

    w->cbNoSyn->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cbNoSyn, Qt::Key_Space);
    ASSERT_TRUE(w->cbNoSyn->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w->edAitia);
    QTest::keyClick(w->edAitia, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->L[1].edLogCode);

    w->cbNoSyn->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->cbNoSyn, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->edAitia);
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
}

// The counterparty kept on purpose (F9, a document of a scenario) stays for the next document,
// whatever field the save was made from.
// A purchase of the ready scenario from kSupplier, the counterparty repeated (F9), typed up to a
// save from the tax number field.
void typeRepeatedDocument(EntryDesk& d) {
    TfiTimologia* w = d.w;
    d.click(d.ready("btAgores"));
    d.header(QStringLiteral("1"), true);
    test::press(w->edCustAFM, Qt::Key_F9);
    ASSERT_TRUE(w->cbF9->isChecked());
    d.net(1, QStringLiteral("100"));
    w->edCustAFM->setFocus(Qt::TabFocusReason);
    dlg().reset();
}

TEST(EntryNextDocument, RepeatedCounterpartyStaysOnPurpose) {
    EntryDesk d;
    addCounterparties(d);
    TfiTimologia* w = d.w;
    typeRepeatedDocument(d);
    ASSERT_NE(d.save(), 0) << str(joined(dlg().messages));
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
    EXPECT_EQ(w->edCustAFM->text(), kSupplier);
    EXPECT_EQ(w->edCustLastName->text(), u8("ΠΕΛΑΤΗΣ ΑΕ"));

    // Passed through by Enter, the field keeps it; the next document is stored with it.
    w->edCustAFM->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->edCustAFM, Qt::Key_Return);
    EXPECT_EQ(w->edCustAFM->text(), kSupplier);
    d.fill(w->edParNbr, QStringLiteral("2"));
    d.net(1, QStringLiteral("50"));
    const int aa = d.save();
    ASSERT_NE(aa, 0) << str(joined(dlg().messages));
    EXPECT_EQ(d.co.db().scalar(QStringLiteral("SELECT CustAFM FROM %1 WHERE AA = ?")
                                   .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                               {aa}),
              kSupplier);
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
}

// A typed tax number that is no counterparty puts back what the field held as the focus entered
// it: after a save made from the field, that is the new document's empty field, not the one before.
TEST(EntryNextDocument, TypedUnknownNumberPutsBackWhatTheFieldHeld) {
    EntryDesk d;
    addCounterparties(d);
    TfiTimologia* w = d.w;
    typeFirstDocument(d);
    w->edCustAFM->setFocus(Qt::TabFocusReason);
    ASSERT_NE(d.save(), 0) << str(joined(dlg().messages));

    const QString unknown = QStringLiteral("999999990");
    d.fill(w->edCustAFM, unknown);
    EXPECT_EQ(w->edCustAFM->text(), QString());
    d.fill(w->edCustAFM, kOther);
    EXPECT_EQ(w->edCustAFM->text(), kOther);
    d.fill(w->edCustAFM, unknown);
    EXPECT_EQ(w->edCustAFM->text(), kOther);
    EXPECT_EQ(w->edCustLastName->text(), u8("ΑΛΛΟΣ ΠΡΟΜΗΘΕΥΤΗΣ"));
    // Each put-back says why.
    EXPECT_EQ(dlg().messages, QStringList(2, documents::entrymsg::noCounterpartyWithAfm(unknown)));
}

// A stored document brought up from the list while the focus is in the tax number (another
// counterparty typed there) is a new visit of the fields too: the focus goes to the date, and
// passing through the tax number keeps the stored counterparty and its branch, asks nothing, and
// a save stores the document as it was.
TEST(EntryNextDocument, AStoredDocumentShownIsANewVisit) {
    EntryDesk d;
    addCounterparties(d);
    TfiTimologia* w = d.w;
    typeFirstDocument(d);
    const int aa = d.save();
    ASSERT_NE(aa, 0) << str(joined(dlg().messages));
    const QStringList before = stored(d, aa);

    d.fill(w->edCustAFM, kOther);
    w->edCustAFM->setFocus(Qt::TabFocusReason);
    dlg().reset();
    dlg().modals.enqueue([](QDialog& dialog) {
        auto& list = dynamic_cast<documents::TfiIndexKin&>(dialog);
        list.acChangeExecute();
        return list.result();
    });
    dlg().answers.enqueue(Answer::No);  // the close question of the document typed
    d.main->runCommand(QStringLiteral("acViewKinhseis"));
    ASSERT_EQ(w->edParAA->text(), QString::number(aa));
    EXPECT_EQ(dlg().messages, QStringList{documents::entrymsg::closeQuestion()});
    EXPECT_EQ(QApplication::focusWidget(), w->edParDate);
    EXPECT_EQ(w->edCustAFM->text(), kSupplier);
    EXPECT_EQ(w->edSynYpok->text(), kBranch);
    dlg().reset();
    w->edCustAFM->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->edCustAFM, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->edCustAFM->text(), kSupplier);
    EXPECT_EQ(w->edSynYpok->text(), kBranch);
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
    EXPECT_EQ(str(joined(stored(d, aa))), str(joined(before)));
}

// A branch typed in the counterparty's or the company's branch field is one of the branches, taken
// as its picker takes it, or the field gets back what it held as the focus entered it: the
// document never stores, and the next document never shows, a branch that does not exist.
TEST(EntryNextDocument, ATypedBranchIsABranchOrTheFieldGetsBackWhatItHeld) {
    const QString companyBranch = u8("ΡΟΔΟΣ");
    const struct {
        const char* what;
        std::function<void(EntryDesk&)> type;
        QString synYpok, ypokat;  // the fields once left
        QString stored;           // YpokDescr/CompYpokCode stored
        QStringList said;         // what the clerk was told
    } cases[] = {
        {"a description no branch of the counterparty has",
         [](EntryDesk& d) { d.fill(d.w->edSynYpok, u8("ΧΧΧ")); }, QString(), QString(), QStringLiteral("/0"),
         {documents::entrymsg::noCounterpartyBranch(kSupplier, u8("ΧΧΧ"))}},
        {"the description of a branch of the counterparty",
         [](EntryDesk& d) { d.fill(d.w->edSynYpok, kBranch); }, kBranch, QString(), kBranch + QStringLiteral("/0"), {}},
        {"another description over a branch taken",
         [](EntryDesk& d) {
             d.fill(d.w->edSynYpok, kBranch);
             d.fill(d.w->edSynYpok, u8("ΧΧΧ"));
         },
         kBranch, QString(), kBranch + QStringLiteral("/0"), {documents::entrymsg::noCounterpartyBranch(kSupplier, u8("ΧΧΧ"))}},
        {"a description no branch of the company has",
         [](EntryDesk& d) { d.fill(d.w->edYpokat, u8("ΨΨΨ")); }, QString(), QString(), QStringLiteral("/0"),
         {documents::entrymsg::noCompanyBranch(u8("ΨΨΨ"))}},
        {"the description of a branch of the company",
         [&](EntryDesk& d) { d.fill(d.w->edYpokat, companyBranch); }, QString(), companyBranch, QStringLiteral("/1"), {}},
        {"another description over the company's branch taken",
         [&](EntryDesk& d) {
             d.fill(d.w->edYpokat, companyBranch);
             d.fill(d.w->edYpokat, u8("ΨΨΨ"));
         },
         QString(), companyBranch, QStringLiteral("/1"), {documents::entrymsg::noCompanyBranch(u8("ΨΨΨ"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryDesk d;
        addCounterparties(d);
        d.co.addBranch(1, companyBranch, 1);
        TfiTimologia* w = d.w;
        d.fill(w->edParCat, u8("ΤΑ"));
        d.header(QStringLiteral("1"), true);
        dlg().reset();
        c.type(d);
        EXPECT_EQ(w->edSynYpok->text(), c.synYpok);
        EXPECT_EQ(w->edYpokat->text(), c.ypokat);
        EXPECT_EQ(dlg().messages, c.said);
        dlg().reset();
        d.pickAccount(1, QStringLiteral("20.00.024"));
        d.net(1, QStringLiteral("100"));
        const int aa = d.save();
        ASSERT_NE(aa, 0) << str(joined(dlg().messages));
        EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
        Database& db = d.co.db();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT YpokDescr || '/' || CompYpokCode FROM %1 WHERE AA = ?")
                                .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                            {aa})
                      .toString(),
                  c.stored);
        // The next document keeps the company's branch it belongs to, and nothing else.
        EXPECT_EQ(w->edYpokat->text(), c.ypokat);
        EXPECT_EQ(w->edSynYpok->text(), QString());
    }
}

// ---- Totals ------------------------------------------------------------------------------------

QList<double> shownTotals(TfiTimologia* w) {
    return {greek::toAmount(w->edKathariAxia->text()).value_or(-1), greek::toAmount(w->edAxiaFpa->text()).value_or(-1),
            greek::toAmount(w->edTotalAxia->text()).value_or(-1)};
}

// A stored document with two lines (400,00 at 24 %, 100,00 at 13 %), shown again from the list.
int storedAndShownAgain(EntryDesk& d) {
    TfiTimologia* w = d.w;
    d.fill(w->edParCat, u8("ΤΑ"));
    d.header(QStringLiteral("1"), true);
    d.pickAccount(1, QStringLiteral("20.00.024"));
    d.net(1, QStringLiteral("400"));
    d.pickAccount(2, QStringLiteral("20.00.013"));
    d.net(2, QStringLiteral("100"));
    const int aa = d.save();
    EXPECT_NE(aa, 0) << str(joined(dlg().messages));
    dlg().modals.enqueue([](QDialog& dialog) {
        auto& list = dynamic_cast<documents::TfiIndexKin&>(dialog);
        list.acChangeExecute();
        return list.result();
    });
    d.main->runCommand(QStringLiteral("acViewKinhseis"));
    EXPECT_EQ(w->edParAA->text(), QString::number(aa));
    EXPECT_EQ(shownTotals(w), (QList<double>{500, 109, 609}));
    return aa;
}

// Whatever changes a line's amounts, the totals shown follow at once, and they are what the save
// stores.
TEST(EntryTotals, FollowEveryChangeOfALine) {
    const struct {
        const char* what;
        std::function<void(EntryDesk&)> change;
        QList<double> totals;
    } cases[] = {
        {"F3 in line 1's account, another rate",
         [](EntryDesk& d) { d.pickAccount(1, QStringLiteral("20.00.013")); }, {500, 65, 565}},
        {"line 1's account button, another rate",
         [](EntryDesk& d) {
             test::answerAccountPicker(QStringLiteral("20.00.013"));
             d.w->L[1].edLogCode->setFocus(Qt::TabFocusReason);
             ASSERT_TRUE(d.w->L[1].sbLogCode->isVisible());
             QTest::mouseClick(d.w->L[1].sbLogCode, Qt::LeftButton);
             EXPECT_TRUE(test::dialogs().modals.isEmpty());
         },
         {500, 65, 565}},
        {"line 2's account, by F3, at 24 %",
         [](EntryDesk& d) { d.pickAccount(2, QStringLiteral("20.00.024")); }, {500, 120, 620}},
        {"line 1 deleted",
         [](EntryDesk& d) {
             d.w->SelectedLine = 1;
             d.w->miDelete->trigger();
         },
         {100, 13, 113}},
        {"line 1 copied over line 2",
         [](EntryDesk& d) {
             d.w->SelectedLine = 1;
             d.w->miCopy->trigger();
             d.w->SelectedLine = 2;
             d.w->miPaste->trigger();
         },
         {800, 192, 992}},
        {"a line inserted before line 2",
         [](EntryDesk& d) {
             d.w->SelectedLine = 2;
             d.w->miInsert->trigger();
         },
         {500, 109, 609}},
        {"line 3's net by F8",
         [](EntryDesk& d) {
             d.pickAccount(3, QStringLiteral("20.00.024"));
             d.w->L[3].edLogCode->setFocus(Qt::TabFocusReason);
             QTest::keyClick(d.w->L[3].edLogCode, Qt::Key_F8);
         },
         {800, 181, 981}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryDesk d;
        TfiTimologia* w = d.w;
        const int aa = storedAndShownAgain(d);
        dlg().reset();
        c.change(d);
        const QList<double> shown = shownTotals(w);
        EXPECT_EQ(shown, c.totals);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
        const QVariantList row =
            d.co.db()
                .select(QStringLiteral("SELECT KathariAxia, AxiaFPA, TotalAxia FROM %1 WHERE AA = ?")
                            .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                        {aa})
                .value(0);
        ASSERT_EQ(row.size(), 3);
        EXPECT_EQ((QList<double>{row[0].toDouble(), row[1].toDouble(), row[2].toDouble()}), shown);
    }
}

// A line that bears the document's special tax changed by the account picker: the tax follows
// with the totals, and the save stores what the window shows.
TEST(EntryTotals, TheSpecialTaxFollowsALineChangedByThePicker) {
    EntryDesk d;
    TfiTimologia* w = d.w;
    Database& db = d.co.db();
    eforoi::SpecialTaxRec tax;
    tax.ForosDescr = u8("ΤΕΛΟΣ");
    tax.ForosPososto = 10;
    tax.ForosCalcType = 2;  // on the lines' total
    eforoi::saveTax(db, tax, false);
    scenarios::ScenarioRec s;
    s.ParCatCode = u8("ΤΑ");
    s.Descr = u8("ΜΕ ΤΕΛΟΣ");
    s.EForosDescr = tax.ForosDescr;
    ASSERT_TRUE(scenarios::insertScenario(db, scenarios::Kind::Shared, s).ok);
    scenarios::ScenarioAccount a;
    a.ParCatCode = s.ParCatCode;
    a.Descr = s.Descr;
    a.LogType = db.scalar(QStringLiteral("SELECT Type FROM %1 WHERE PrimeLog = '20' AND SecLog = '00' LIMIT 1")
                              .arg(db.qualified(Scope::Shared, QStringLiteral("Log"))))
                    .toInt();
    a.LogPrimeLog = QStringLiteral("20");
    a.LogSecLog = QStringLiteral("00");
    a.LogFPAType = 1;
    a.LogFPAKat = 1;
    a.CalcEForo = 1;
    ASSERT_TRUE(scenarios::addAccount(db, scenarios::Kind::Shared, a).ok);

    d.fill(w->edParCat, u8("ΤΑ"));
    dlg().modals.enqueue([name = s.Descr](QDialog& dialog) {
        auto& p = dynamic_cast<scenarios::TScenarioPicker&>(dialog);
        for (int r = 1; r < p.dbgEntypa->rowCount(); ++r)
            if (p.dbgEntypa->cell(0, r) == name) p.dbgEntypa->setRow(r);
        return int(QDialog::Accepted);
    });
    w->edSenario->setFocus(Qt::TabFocusReason);
    test::press(w->edSenario, Qt::Key_F3);
    ASSERT_EQ(w->L[1].edLogCode->text(), QStringLiteral("20.00.024"));
    d.header(QStringLiteral("1"), true);
    d.net(1, QStringLiteral("400"));
    EXPECT_EQ(w->edEForosPoso->text(), QStringLiteral("49,60"));
    const int aa = d.save();
    ASSERT_NE(aa, 0) << str(joined(dlg().messages));

    dlg().modals.enqueue([](QDialog& dialog) {
        auto& list = dynamic_cast<documents::TfiIndexKin&>(dialog);
        list.acChangeExecute();
        return list.result();
    });
    d.main->runCommand(QStringLiteral("acViewKinhseis"));
    ASSERT_EQ(w->edParAA->text(), QString::number(aa));
    EXPECT_EQ(w->edEForosPoso->text(), QStringLiteral("49,60"));
    dlg().reset();
    d.pickAccount(1, QStringLiteral("20.00.013"));
    EXPECT_EQ(shownTotals(w), (QList<double>{400, 52, 452}));
    EXPECT_EQ(w->edEForosPoso->text(), QStringLiteral("45,20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
    const QVariantList row = db.select(QStringLiteral("SELECT KathariAxia, AxiaFPA, TotalAxia, EForosPoso FROM %1 "
                                                      "WHERE AA = ?")
                                           .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                                       {aa})
                                 .value(0);
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ((QList<double>{row[0].toDouble(), row[1].toDouble(), row[2].toDouble(), row[3].toDouble()}),
              (QList<double>{400, 52, 452, 45.2}));
}


// ---- What is filed is what the window shows ------------------------------------------------------

enum class Command { F2, ToolbarSave, CloseYes, NewDocument, NewDocumentAsDesktop };

const char* commandName(Command c) {
    switch (c) {
    case Command::F2: return "F2";
    case Command::ToolbarSave: return "the toolbar's save";
    case Command::CloseYes: return "Esc, then Yes to the save question";
    case Command::NewDocument: return "«Νέα Καταχώρηση»";
    case Command::NewDocumentAsDesktop: return "«Νέα Καταχώρηση» clicked as on a desktop, real boxes";
    }
    return "";
}

// The command run from the field the focus is in, as the clerk runs it.
void runFromFocus(EntryDesk& d, Command c) {
    switch (c) {
    case Command::F2: QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); break;
    case Command::ToolbarSave:
        QTest::mouseClick(d.main->tlbMain->widgetForAction(d.main->action(QStringLiteral("acSave"))), Qt::LeftButton);
        break;
    case Command::CloseYes:
        dlg().answers.enqueue(Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    case Command::NewDocument: QTest::mouseClick(d.w->btClearParastatiko, Qt::LeftButton); break;
    case Command::NewDocumentAsDesktop: test::clickAsDesktop(d.w->btClearParastatiko); break;
    }
    QCoreApplication::processEvents();
}

QString storedCounterparty(EntryDesk& d, int aa) {
    return d.co.db()
        .scalar(QStringLiteral("SELECT CustAFM || '/' || YpokDescr FROM %1 WHERE AA = ?")
                    .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                {aa})
        .toString();
}

// A tax number or a branch of nobody typed over the counterparty, its branch or the company's
// branch shown, then a save at once: the field gets back what it held, the clerk is told, and no
// save goes ahead; the document saved next is the one the window shows.
TEST(EntryFilesWhatItShows, ACodeOfNobodyTypedOverTheShownOneStopsTheSave) {
    const QString nobodyAfm = QStringLiteral("044444444");  // a valid number no counterparty has
    const QString companyBranch = u8("ΡΟΔΟΣ");
    const struct {
        const char* what;
        std::function<QLineEdit*(TfiTimologia*)> field;
        QString typed;
        QString message;
        QString filed;  // what the next save files: CustAFM/YpokDescr
    } cases[] = {
        {"the tax number", [](TfiTimologia* w) -> QLineEdit* { return w->edCustAFM; }, nobodyAfm,
         documents::entrymsg::noCounterpartyWithAfm(nobodyAfm), kSupplier + u'/' + kBranch},
        {"the tax number emptied", [](TfiTimologia* w) -> QLineEdit* { return w->edCustAFM; }, QString(),
         documents::entrymsg::counterpartyAfmNotEmptied(), kSupplier + u'/' + kBranch},
        {"the counterparty's branch", [](TfiTimologia* w) -> QLineEdit* { return w->edSynYpok; }, u8("ΠΑΤΡΑ"),
         documents::entrymsg::noCounterpartyBranch(kSupplier, u8("ΠΑΤΡΑ")), kSupplier + u'/' + kBranch},
        {"the company's branch", [](TfiTimologia* w) -> QLineEdit* { return w->edYpokat; }, u8("ΨΨΨ"),
         documents::entrymsg::noCompanyBranch(u8("ΨΨΨ")), kSupplier + u'/' + kBranch},
    };
    for (const auto& c : cases) {
        for (const Command command : {Command::F2, Command::ToolbarSave, Command::CloseYes}) {
            SCOPED_TRACE(std::string(c.what) + ", " + commandName(command));
            EntryDesk d;
            addCounterparties(d);
            d.co.addBranch(1, companyBranch, 1);
            TfiTimologia* w = d.w;
            typeFirstDocument(d);
            d.fill(w->edYpokat, companyBranch);
            QLineEdit* f = c.field(w);
            const QString shown = f->text();
            f->setFocus(Qt::TabFocusReason);
            if (c.typed.isEmpty()) test::press(f, Qt::Key_Delete);
            else test::type(QApplication::focusWidget(), c.typed);
            dlg().reset();
            runFromFocus(d, command);
            EXPECT_EQ(d.lastAA(), 0) << str(joined(dlg().messages));
            ASSERT_FALSE(dlg().messages.isEmpty());
            EXPECT_EQ(dlg().messages.first(), c.message) << str(joined(dlg().messages));
            EXPECT_EQ(dlg().messages.size(), command == Command::CloseYes ? 2 : 1) << str(joined(dlg().messages));
            EXPECT_EQ(f->text(), shown);
            EXPECT_EQ(QApplication::focusWidget(), f);
            EXPECT_TRUE(w->isVisible());
            // Saved now, the document is the one shown.
            dlg().reset();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            const int aa = d.lastAA();
            ASSERT_NE(aa, 0) << str(joined(dlg().messages));
            EXPECT_EQ(storedCounterparty(d, aa), c.filed);
        }
    }
}

// Left by Tab, the field gets back what it held, as it always has, now with the
// message, and the focus goes on.
TEST(EntryFilesWhatItShows, ATaxNumberOfNobodyLeftByTabIsPutBackWithAMessage) {
    EntryDesk d;
    addCounterparties(d);
    TfiTimologia* w = d.w;
    typeFirstDocument(d);
    w->edCustAFM->setFocus(Qt::TabFocusReason);
    test::type(QApplication::focusWidget(), QStringLiteral("044444444"));
    dlg().reset();
    QTest::keyClick(w->edCustAFM, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg().messages, QStringList{documents::entrymsg::noCounterpartyWithAfm(QStringLiteral("044444444"))});
    EXPECT_EQ(w->edCustAFM->text(), kSupplier);
    EXPECT_NE(QApplication::focusWidget(), w->edCustAFM);
}

// With the counterparty repeated (F9) a tax number typed over it is looked up as without F9:
// another counterparty comes whole, with its name and no branch; a number of nobody is put back
// with the message. The document filed always names one counterparty and a branch it has.
TEST(EntryFilesWhatItShows, TheRepeatedCounterpartyIsOneCounterparty) {
    EntryDesk d;
    addCounterparties(d);
    TfiTimologia* w = d.w;
    typeRepeatedDocument(d);
    int aa = d.save();
    ASSERT_NE(aa, 0) << str(joined(dlg().messages));
    ASSERT_EQ(w->edCustAFM->text(), kSupplier);

    // Another counterparty's number typed over the repeated one, then F2 at once.
    d.fill(w->edParNbr, QStringLiteral("2"));
    d.net(1, QStringLiteral("50"));
    w->edCustAFM->setFocus(Qt::TabFocusReason);
    test::type(QApplication::focusWidget(), kOther);
    dlg().reset();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    aa = d.lastAA();
    EXPECT_EQ(storedCounterparty(d, aa), kOther + u'/') << str(joined(dlg().messages));
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
    EXPECT_EQ(w->edCustAFM->text(), kOther);
    EXPECT_EQ(w->edCustLastName->text(), u8("ΑΛΛΟΣ ΠΡΟΜΗΘΕΥΤΗΣ"));

    // A number partly typed is nobody's: put back, said, nothing filed by that F2.
    d.fill(w->edParNbr, QStringLiteral("3"));
    d.net(1, QStringLiteral("70"));
    w->edCustAFM->setFocus(Qt::TabFocusReason);
    test::type(QApplication::focusWidget(), QStringLiteral("12345"));
    dlg().reset();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(d.lastAA(), aa);
    EXPECT_EQ(dlg().messages, QStringList{documents::entrymsg::noCounterpartyWithAfm(QStringLiteral("12345"))});
    EXPECT_EQ(w->edCustAFM->text(), kOther);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_NE(d.lastAA(), aa);
    EXPECT_EQ(storedCounterparty(d, d.lastAA()), kOther + u'/');
}

// Saved from the date field, the next document's date is typed over the one the field shows.
TEST(EntryFilesWhatItShows, ADateTypedAfterASaveFromTheDateFieldIsTaken) {
    for (const Command command : {Command::F2, Command::ToolbarSave}) {
        SCOPED_TRACE(commandName(command));
        EntryDesk d;
        addCounterparties(d);
        TfiTimologia* w = d.w;
        typeFirstDocument(d);
        w->edParDate->setFocus(Qt::TabFocusReason);
        runFromFocus(d, command);
        ASSERT_NE(d.lastAA(), 0) << str(joined(dlg().messages));
        ASSERT_EQ(QApplication::focusWidget(), w->edParDate);
        test::type(QApplication::focusWidget(), QStringLiteral("15032024"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w->edParDate->DateStr(), QStringLiteral("2024/03/15"));
        d.fill(w->edParCat, u8("ΤΑ"));
        d.fill(w->edParNbr, QStringLiteral("2"));
        d.fill(w->edCustAFM, kOther);
        d.pickAccount(1, QStringLiteral("20.00.024"));
        d.net(1, QStringLiteral("10"));
        const int aa = d.save();
        ASSERT_NE(aa, 0) << str(joined(dlg().messages));
        EXPECT_EQ(d.co.db()
                      .scalar(QStringLiteral("SELECT ParDate FROM %1 WHERE AA = ?")
                                  .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                              {aa})
                      .toString()
                      .remove(u'/'),
                  QStringLiteral("20240315"));
    }
}

// ---- A field's exit that changes the window stops the command that left it ---------------------

// What the window shows of the document: its number, counterparty, scenario, line 1 and totals.
QStringList shownDocument(TfiTimologia* w) {
    const LineControls& l = w->L[1];
    return {w->edParNbr->text(),     w->edCustAFM->text(),     w->edSynYpok->text(),    w->edSenario->text(),
            l.edLogCode->text(),     l.edKathariAxia->text(),  l.edAxiaFPA->text(),     l.edTotalAxia->text(),
            w->edKathariAxia->text(), w->edAxiaFpa->text(),    w->edTotalAxia->text()};
}

bool linesShownEmpty(TfiTimologia* w) {
    const LineControls& l = w->L[1];
    return l.edLogCode->text().isEmpty() && l.edKathariAxia->text().isEmpty() && l.edTotalAxia->text().isEmpty() &&
           w->edTotalAxia->text().isEmpty();
}

// The focus is in the field, its whole text selected: what the clerk types next replaces it.
void expectBackInField(QLineEdit* f) {
    EXPECT_EQ(QApplication::focusWidget(), f) << str(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                                 : QStringLiteral("none"));
    if (!f->text().isEmpty()) {
        EXPECT_EQ(f->selectedText(), f->displayText());
    }
}

// The commands a field's exit that changes the window stops.
const Command kStoppedCommands[] = {Command::F2, Command::ToolbarSave, Command::CloseYes, Command::NewDocument,
                                    Command::NewDocumentAsDesktop};

// Another type typed over the shown one, or the type emptied, empties the lines (a new type starts
// the document anew): F2, the toolbar's save, Esc answered «Ναι» or «Νέα Καταχώρηση» at once file
// or drop nothing; the clerk sees the emptied document, the focus in the type field; saved again,
// it is filed as shown.
TEST(EntryFilesWhatItShows, ATypeThatEmptiesTheLinesStopsTheCommandThatLeftIt) {
    for (const QString& typed : {u8("ΑΛΠ"), u8("ΤΠΥ"), QString()}) {
        for (const Command command : kStoppedCommands) {
            SCOPED_TRACE((typed.isEmpty() ? std::string("the type emptied") : str(typed)) + ", " + commandName(command));
            EntryDesk d;
            addCounterparties(d);
            TfiTimologia* w = d.w;
            typeFirstDocument(d);
            ASSERT_EQ(w->L[1].edTotalAxia->text(), QStringLiteral("124,00"));
            w->edParCat->setFocus(Qt::TabFocusReason);
            if (typed.isEmpty()) test::press(QApplication::focusWidget(), Qt::Key_Delete);
            else test::type(QApplication::focusWidget(), typed);
            dlg().reset();
            std::optional<test::RealBoxes> boxes;
            if (command == Command::NewDocumentAsDesktop) boxes.emplace();
            runFromFocus(d, command);
            boxes.reset();
            EXPECT_EQ(d.lastAA(), 0) << str(joined(dlg().messages));
            EXPECT_EQ(dlg().messages,
                      command == Command::CloseYes ? QStringList{documents::entrymsg::closeQuestion()} : QStringList())
                << str(joined(dlg().messages));
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(linesShownEmpty(w));
            EXPECT_EQ(w->edParNbr->text(), QStringLiteral("1"));
            EXPECT_EQ(w->edCustAFM->text(), kSupplier);
            EXPECT_EQ(w->edParCat->text(), typed);
            expectBackInField(w->edParCat);
            if (typed.isEmpty()) continue;
            // Seen, the document is the clerk's to save: the next save goes on.
            dlg().reset();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QCoreApplication::processEvents();
            const int aa = d.lastAA();
            ASSERT_NE(aa, 0) << str(joined(dlg().messages));
            EXPECT_EQ(stored(d, aa).value(0).section(u'|', 1, 1), typed);
        }
    }
}

// A date of other VAT rates typed over the document's: «Ναι» to the question empties the lines,
// «Όχι» puts the date back; either way the command that left the field files or drops nothing,
// and the clerk sees the window as it now stands, the focus in the date.
TEST(EntryFilesWhatItShows, ADateOfOtherVatRatesStopsTheCommandThatLeftIt) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        for (const Command command : kStoppedCommands) {
            SCOPED_TRACE(std::string(answer == Answer::Yes ? "«Ναι»" : "«Όχι»") + ", " + commandName(command));
            EntryDesk d(2016);
            addCounterparties(d);
            TfiTimologia* w = d.w;
            d.fill(w->edParCat, u8("ΤΑ"));
            d.fill(w->edParDate, QStringLiteral("01062016"));
            d.fill(w->edParNbr, QStringLiteral("1"));
            d.fill(w->edCustAFM, kSupplier);
            d.pickAccount(1, QStringLiteral("20.00.024"));
            d.net(1, QStringLiteral("300"));
            ASSERT_EQ(w->L[1].edTotalAxia->text(), QStringLiteral("372,00")) << str(joined(dlg().messages));
            const QStringList before = shownDocument(w);
            w->edParDate->setFocus(Qt::TabFocusReason);
            test::type(QApplication::focusWidget(), QStringLiteral("31052016"));
            dlg().reset();
            dlg().answers.enqueue(answer);
            std::optional<test::RealBoxes> boxes;
            if (command == Command::NewDocumentAsDesktop) boxes.emplace();
            runFromFocus(d, command);
            if (boxes) {
                EXPECT_EQ(boxes->shown(), 1);
            }
            boxes.reset();
            EXPECT_EQ(d.lastAA(), 0) << str(joined(dlg().messages));
            EXPECT_EQ(w->edParNbr->text(), QStringLiteral("1"));
            QStringList said{documents::entrymsg::vatRatesChanged()};
            if (command == Command::CloseYes) said << documents::entrymsg::closeQuestion();
            EXPECT_EQ(dlg().messages, said) << str(joined(dlg().messages));
            EXPECT_TRUE(dlg().answers.isEmpty());
            EXPECT_TRUE(w->isVisible());
            if (answer == Answer::Yes) {
                EXPECT_TRUE(linesShownEmpty(w));
                EXPECT_EQ(w->edParDate->text(), QStringLiteral("31/05/2016"));
            } else {
                EXPECT_EQ(shownDocument(w), before);
                EXPECT_EQ(w->edParDate->text(), QStringLiteral("01/06/2016"));
            }
            expectBackInField(w->edParDate);
            if (answer == Answer::No) continue;
            // Seen, the emptied document is the clerk's to save, with the date typed.
            dlg().reset();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QCoreApplication::processEvents();
            const int aa = d.lastAA();
            ASSERT_NE(aa, 0) << str(joined(dlg().messages));
            EXPECT_EQ(stored(d, aa).value(0).section(u'|', 2, 2), QStringLiteral("2016/05/31"));
        }
    }
}

// A branch of the company under other VAT rates typed on a sale whose lines are shown: «Ναι» to the
// question empties the lines, and the command that left the field files or drops nothing.
TEST(EntryFilesWhatItShows, ABranchOfOtherVatRatesStopsTheCommandThatLeftIt) {
    const QString island = u8("ΡΟΔΟΣ");
    for (const Command command : kStoppedCommands) {
        SCOPED_TRACE(commandName(command));
        EntryDesk d;
        addCounterparties(d);
        d.co.addBranch(1, island, 2);
        TfiTimologia* w = d.w;
        d.fill(w->edParCat, u8("ΤΠ"));
        d.header(QStringLiteral("1"), true);
        d.pickAccount(1, QStringLiteral("70.00.024"));
        d.net(1, QStringLiteral("300"));
        ASSERT_EQ(w->L[1].edTotalAxia->text(), QStringLiteral("372,00")) << str(joined(dlg().messages));
        w->edYpokat->setFocus(Qt::TabFocusReason);
        test::type(QApplication::focusWidget(), island);
        dlg().reset();
        dlg().answers.enqueue(Answer::Yes);
        std::optional<test::RealBoxes> boxes;
        if (command == Command::NewDocumentAsDesktop) boxes.emplace();
        runFromFocus(d, command);
        boxes.reset();
        EXPECT_EQ(d.lastAA(), 0) << str(joined(dlg().messages));
        QStringList said{documents::entrymsg::branchRegimeQuestion()};
        if (command == Command::CloseYes) said << documents::entrymsg::closeQuestion();
        EXPECT_EQ(dlg().messages, said) << str(joined(dlg().messages));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(linesShownEmpty(w));
        EXPECT_EQ(w->edParNbr->text(), QStringLiteral("1"));
        EXPECT_EQ(w->edYpokat->text(), island);
        expectBackInField(w->edYpokat);
    }
}

// A tax number or a branch of nobody typed, then a click on a button of the window («Νέα
// Καταχώρηση», a ready scenario, the print): the field gets back what it held and says why, the
// button's command does not run, and the focus is back in the field, its text selected, so the
// clerk's next Enter moves on from the field and never presses the button. With the scripted
// boxes and with real ones, the click delivered as on a desktop.
TEST(EntryFilesWhatItShows, ACodeOfNobodyThenAClickOnAButtonKeepsTheDocument) {
    const QString nobodyAfm = QStringLiteral("044444444");
    const struct {
        const char* what;
        std::function<QLineEdit*(TfiTimologia*)> field;
        QString typed;
        QString message;
    } fields[] = {
        {"the tax number", [](TfiTimologia* w) -> QLineEdit* { return w->edCustAFM; }, nobodyAfm,
         documents::entrymsg::noCounterpartyWithAfm(nobodyAfm)},
        {"the counterparty's branch", [](TfiTimologia* w) -> QLineEdit* { return w->edSynYpok; }, u8("ΠΑΤΡΑ"),
         documents::entrymsg::noCounterpartyBranch(kSupplier, u8("ΠΑΤΡΑ"))},
    };
    const struct {
        const char* name;
        std::function<QPushButton*(TfiTimologia*)> button;
    } buttons[] = {
        {"«Νέα Καταχώρηση»", [](TfiTimologia* w) { return w->btClearParastatiko; }},
        {"«Αγορές»", [](TfiTimologia* w) { return w->findChild<QPushButton*>(QStringLiteral("btAgores")); }},
        {"«Εκτύπωση Παραστατικού»", [](TfiTimologia* w) { return w->btPrintParastatiko; }},
    };
    for (const auto& f : fields) {
        for (const auto& b : buttons) {
            for (const bool realBoxes : {false, true}) {
                SCOPED_TRACE(std::string(f.what) + ", " + b.name + (realBoxes ? ", real boxes" : ""));
                EntryDesk d;
                addCounterparties(d);
                TfiTimologia* w = d.w;
                typeFirstDocument(d);
                const QStringList before = shownDocument(w);
                QLineEdit* field = f.field(w);
                QPushButton* button = b.button(w);
                ASSERT_NE(button, nullptr);
                field->setFocus(Qt::TabFocusReason);
                test::type(QApplication::focusWidget(), f.typed);
                dlg().reset();
                std::optional<test::RealBoxes> boxes;
                if (realBoxes) {
                    boxes.emplace();
                    test::clickAsDesktop(button);
                } else {
                    QTest::mouseClick(button, Qt::LeftButton);
                }
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                EXPECT_EQ(dlg().messages, QStringList{f.message}) << str(joined(dlg().messages));
                if (realBoxes) {
                    EXPECT_EQ(boxes->shown(), 1);
                }
                EXPECT_EQ(shownDocument(w), before);
                expectBackInField(field);
                // Enter moves on from the field: the document is still there, nothing pressed.
                dlg().reset();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
                EXPECT_EQ(shownDocument(w), before);
                EXPECT_NE(QApplication::focusWidget(), button);
                EXPECT_EQ(d.lastAA(), 0);
            }
        }
    }
}

enum class Way { Esc, CloseFormButton, AltX, MainWindowClose };

// A line amount the window refuses (beyond the limit, or no number) never shuts the clerk in:
// every way of closing asks the save question; «Όχι» closes filing nothing, «Ναι» refuses as the
// save does and the window stays, «Άκυρο» stays.
TEST(EntryFilesWhatItShows, ARefusedAmountNeverShutsTheClerkIn) {
    const struct {
        Way way;
        const char* name;
    } ways[] = {{Way::Esc, "Esc"},
                {Way::CloseFormButton, "«Κλείσιμο Φόρμας»"},
                {Way::AltX, "Alt+X"},
                {Way::MainWindowClose, "the main window's close"}};
    // With the dialog service's direct answers, and with real modal boxes and the clicks delivered
    // through the window system, as on a desktop.
    for (const bool real : {false, true}) {
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        for (const auto& way : ways) {
            for (const Answer answer : {Answer::No, Answer::Yes, Answer::Cancel}) {
                for (const QString& typed : {QStringLiteral("999999999999"), QStringLiteral("12a,5")}) {
                    SCOPED_TRACE(std::string(way.name) + ", answer " + std::to_string(int(answer)) + ", " + str(typed) +
                                 (real ? ", real boxes" : ", scripted answers"));
                    EntryDesk d;
                    addCounterparties(d);
                    TfiTimologia* w = d.w;
                    QPointer<TfiTimologia> window = w;
                    typeFirstDocument(d);
                    w->L[1].edKathariAxia->setFocus(Qt::TabFocusReason);
                    if (typed.contains(u'a')) {
                        QApplication::clipboard()->setText(typed);
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
                    } else {
                        test::type(QApplication::focusWidget(), typed);
                    }
                    ASSERT_EQ(w->L[1].edKathariAxia->text(), typed);
                    dlg().reset();
                    dlg().answers.enqueue(answer);
                    switch (way.way) {
                    case Way::Esc: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
                    case Way::CloseFormButton: {
                        // On a screen wide enough for the toolbar to show the button, as a clerk clicks it.
                        d.main->resize(1366, 768);
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                        QWidget* button = d.main->tlbMain->widgetForAction(d.main->action(QStringLiteral("acCloseMdiForm")));
                        ASSERT_TRUE(button->isVisible());
                        test::click(button);
                        break;
                    }
                    case Way::AltX: QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier); break;
                    case Way::MainWindowClose: d.main->close(); break;
                    }
                    QCoreApplication::processEvents();
                    EXPECT_TRUE(dlg().answers.isEmpty()) << "the save question was not asked";
                    ASSERT_EQ(dlg().messages.size(), 2) << str(joined(dlg().messages));
                    EXPECT_EQ(dlg().messages.last(), documents::entrymsg::closeQuestion());
                    if (typed.contains(u'a')) {
                        EXPECT_EQ(dlg().messages.first(), notANumber(typed));
                    }
                    EXPECT_EQ(d.lastAA(), 0);
                    if (answer == Answer::No) {
                        EXPECT_TRUE(!window || !window->isVisible());
                        continue;
                    }
                    ASSERT_TRUE(window && window->isVisible());
                    EXPECT_EQ(w->L[1].edKathariAxia->text(), typed);
                    EXPECT_EQ(QApplication::focusWidget(), w->L[1].edKathariAxia);
                    // Mended, the amount is saved as typed.
                    dlg().reset();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                    test::type(QApplication::focusWidget(), QStringLiteral("125,5"));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                    const int aa = d.lastAA();
                    ASSERT_NE(aa, 0) << str(joined(dlg().messages));
                    EXPECT_EQ(d.co.db()
                                  .scalar(QStringLiteral("SELECT KathariAxia FROM %1 WHERE AA = ?")
                                              .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                                          {aa})
                                  .toDouble(),
                              125.5);
                }
            }
        }
    }
}

// A text that is no number pasted into a line amount is refused as the field is left, never
// stored as 0: F2 at once saves nothing and says why.
TEST(EntryFilesWhatItShows, APastedTextThatIsNoNumberIsRefused) {
    EntryDesk d;
    addCounterparties(d);
    TfiTimologia* w = d.w;
    typeFirstDocument(d);
    w->L[1].edKathariAxia->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->setText(QStringLiteral("12a,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    dlg().reset();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(d.lastAA(), 0);
    EXPECT_EQ(dlg().messages, QStringList{notANumber(QStringLiteral("12a,5"))});
    EXPECT_EQ(w->L[1].edKathariAxia->text(), QStringLiteral("12a,5"));
    EXPECT_EQ(QApplication::focusWidget(), w->L[1].edKathariAxia);
}

// Line 1's net, typed key by key or pasted with Ctrl+V over the 100,00 of a purchase, then Tab
// and F2: a number in the Greek form is stored exactly with its VAT; a text in another form is
// refused as the field is left and said, and nothing is stored (never a part of it: «1,234.56»
// as 1,23 with VAT 0,30); a blank paste empties the net, and the line is stored at 0,00.
TEST(EntryFilesWhatItShows, ALineNetIsStoredExactlyOrNothing) {
    const struct {
        const char* text;
        bool pasted;
        const char* refused;  // the text the refusal names; none when read
        double net, vat;
    } cases[] = {
        {"1,234.56", true, "1,234.56", 0, 0},    {"1,234.56", false, "1,234.56", 0, 0},
        {"1.234,56", true, nullptr, 1234.56, 296.29}, {"1.234,56", false, nullptr, 1234.56, 296.29},
        {" ", true, nullptr, 0, 0},             {"12a,5", true, "12a,5", 0, 0},
        {"-5", false, nullptr, -5, -1.2},       {"1.2.3", true, "1.2.3", 0, 0},
        {"12,3,4", false, "12,3,4", 0, 0},      {"1234.56", true, nullptr, 1234.56, 296.29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pasted ? "pasted «" : "typed «") + c.text + "»");
        EntryDesk d;
        addCounterparties(d);
        TfiTimologia* w = d.w;
        typeFirstDocument(d);
        w->L[1].edKathariAxia->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w->L[1].edKathariAxia);
        test::typeOrPaste(QApplication::focusWidget(), QString::fromUtf8(c.text), c.pasted);
        dlg().reset();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (c.refused) {
            EXPECT_EQ(dlg().messages, QStringList{notANumber(QString::fromUtf8(c.refused))});
            EXPECT_EQ(QApplication::focusWidget(), w->L[1].edKathariAxia);
        } else {
            EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
        }
        dlg().reset();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCoreApplication::processEvents();
        const int aa = d.lastAA();
        if (c.refused) {
            EXPECT_EQ(aa, 0) << "nothing stored, a part of the text least of all";
            EXPECT_EQ(w->L[1].edKathariAxia->text(), QString::fromUtf8(c.refused));
            continue;
        }
        ASSERT_NE(aa, 0) << str(joined(dlg().messages));
        const QList<QVariantList> line = d.co.db().select(
            QStringLiteral("SELECT KathariAxia, AxiaFPA FROM %1 WHERE ParAA = ? AND KinisiNbr = 1")
                .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
            {aa});
        ASSERT_EQ(line.size(), 1);
        EXPECT_DOUBLE_EQ(line[0][0].toDouble(), c.net);
        EXPECT_DOUBLE_EQ(line[0][1].toDouble(), c.vat);
    }
}

// A ready scenario fills a purchase with its three accounts (24 %, 13 %, 6 %); the clerk types
// the amount of the first. The document is stored with every line it showed, those left at 0,00
// included.
TEST(EntryFilesWhatItShows, ScenarioLinesLeftAtZeroAreStoredWithTheOthers) {
    EntryDesk d;
    addCounterparties(d);
    TfiTimologia* w = d.w;
    d.click(d.ready("btAgores"));
    ASSERT_FALSE(w->L[2].edLogCode->text().isEmpty());
    ASSERT_FALSE(w->L[3].edLogCode->text().isEmpty());
    d.header(QStringLiteral("7"), true);
    d.net(1, QStringLiteral("100"));
    EXPECT_TRUE(w->L[2].edKathariAxia->text().isEmpty());
    dlg().reset();
    const int aa = d.save();
    ASSERT_NE(aa, 0) << str(joined(dlg().messages));
    const QList<QVariantList> lines = d.co.db().select(
        QStringLiteral("SELECT KinisiNbr, LogCode, KathariAxia, AxiaFPA, TotalAxia FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr")
            .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
        {aa});
    ASSERT_EQ(lines.size(), 3);
    const double totals[] = {124, 0, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i][0].toInt(), i + 1);
        EXPECT_FALSE(lines[i][1].toString().isEmpty());
        EXPECT_DOUBLE_EQ(lines[i][4].toDouble(), totals[i]) << i + 1;
    }
}

}  // namespace
}  // namespace vlt
