// A window files what it shows: a code typed over the one of the record shown is looked up as its
// field is left (Tab, Enter, or the click of a command), so the command acts on the record then
// shown, never on the field's raw text beside another record's data; a code of no record is
// refused in place or starts a new record, as the window's rules say. Driven through the real
// windows: keys and clicks on shown, active windows, the dialog service scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "DocumentFixture.h"
#include "documents/cash/TfiNewKinisiTameioy.h"
#include "documents/cash/TfiSynalages.h"
#include "platform/Table.h"
#include "reference/counterparties/Counterparties.h"
#include "reference/counterparties/TfiIndexSyn.h"
#include "reference/counterparties/TfiNewSyn.h"
#include "reference/doctypes/DocumentTypes.h"
#include "reference/doctypes/TfiParCat.h"
#include "reference/lists/ListGrid.h"
#include "core/DataModule.h"
#include "core/widgets/QxEdits.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

const QString kCustomer = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);  // «ΠΕΛΑΤΗΣ ΑΕ»
const QString kSupplier = QString::fromLatin1(test::DocumentCompany::kForeignAfm);   // «LIEFERANT GMBH»
const QString kNobody = QStringLiteral("999999999");

test::ScriptedDialogs& dlg() { return test::dialogs(); }

QString unknownAfmMessage(const QString& afm) { return u8("Δεν υπάρχει συναλλασσόμενος με Α.Φ.Μ. ") + afm; }

void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// The field entered as Tab enters it, its text replaced by what is typed (nothing typed empties it).
void retype(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus()) << str(field->objectName());
    field->selectAll();
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
    else test::type(field, text);
}

// How the clerk ends the typing before the command.
enum class Leave { ByTheCommand, Tab, Enter };
const char* nameOf(Leave l) {
    switch (l) {
    case Leave::ByTheCommand: return "straight to the command";
    case Leave::Tab: return "Tab, then the command";
    case Leave::Enter: return "Enter, then the command";
    }
    return "";
}
void leave(QWidget* field, Leave l) {
    if (l == Leave::Tab) QTest::keyClick(field, Qt::Key_Tab);
    if (l == Leave::Enter) QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
}

QList<QVariantList> movements(Database& db) {
    return db.select(QStringLiteral("SELECT SynAFM, SynYpokDescr, Poso FROM %1 ORDER BY KinAA")
                         .arg(db.qualified(Scope::Company, QStringLiteral("Synalag"))));
}

// ---- The counterparty's movements -------------------------------------------------------------

// The window with A («ΠΕΛΑΤΗΣ ΑΕ») chosen through the picker.
struct MovementsOfA {
    test::DocumentCompany co;
    documents::TfiSynalages w;

    MovementsOfA() {
        showActive(w);
        dlg().reset();
        dlg().modals.enqueue([](QDialog& d) {
            auto& picker = dynamic_cast<counterparties::TfiIndexSyn&>(d);
            EXPECT_TRUE(picker.grid->moveTo(kCustomer));
            picker.btChange->click();
            return d.result();
        });
        QTest::mouseClick(w.sbGetSyn, Qt::LeftButton);
        EXPECT_EQ(w.edBigName->text(), u8("ΠΕΛΑΤΗΣ ΑΕ"));
        EXPECT_TRUE(w.btNewKinisi->isEnabled());
    }
};

// What the movement dialog showed of the counterparty when it opened.
struct DialogSaw {
    QString afm, name;
};

// Queues the movement dialog: it notes its counterparty and saves a receipt of 120.
void saveAReceipt(DialogSaw& saw) {
    dlg().modals.enqueue([&saw](QDialog& d) {
        auto& k = dynamic_cast<documents::TfiNewKinisiTameioy&>(d);
        saw = {k.edAFM->text(), k.edBigName->text()};
        k.edKinDate->setDateStr(QStringLiteral("2024/03/01"));
        k.edPoso->setValue(120);
        k.btSave->click();
        return d.result();
    });
}

// A tax number typed over A's and not left by Enter: «Νέα Κίνηση» files under the counterparty the
// window shows once the box is left; a number of nobody is refused in place, nothing is filed and
// the dialog never opens; an emptied box shows no counterparty and files nothing.
TEST(AWindowFilesWhatItShows, TheCounterpartysNewMovementGoesToTheCounterpartyShown) {
    const struct {
        QString typed;
        QString shownName;  // the window's name after the box is left; empty: none shown
        QStringList messages;
        const char* periodFrom;  // the period's start after the box is left
    } cases[] = {
        {kSupplier, QStringLiteral("LIEFERANT GMBH"), {}, "2024/01/01"},
        {kNobody, QString(), {unknownAfmMessage(kNobody)}, "2024/01/01"},
        {QString(), QString(), {}, "2024/01/01"},
        // A's own number typed again: A stays as chosen, its period too.
        {kCustomer, u8("ΠΕΛΑΤΗΣ ΑΕ"), {}, "2024/02/01"},
    };
    for (const auto& c : cases)
        for (Leave l : {Leave::ByTheCommand, Leave::Tab, Leave::Enter}) {
            SCOPED_TRACE(str(c.typed) + ", " + nameOf(l));
            MovementsOfA a;
            a.w.edDateApo->setDateStr(QStringLiteral("2024/02/01"));
            a.w.btGoClick();
            retype(a.w.edAFM, c.typed);
            leave(a.w.edAFM, l);
            DialogSaw saw;
            const bool opens = !c.shownName.isEmpty();
            if (opens) saveAReceipt(saw);
            QTest::mouseClick(a.w.btNewKinisi, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_TRUE(dlg().modals.isEmpty());
            dlg().modals.clear();
            EXPECT_EQ(dlg().messages, c.messages);
            EXPECT_EQ(a.w.edBigName->text(), c.shownName);
            EXPECT_EQ(str(a.w.edDateApo->DateStr()), c.periodFrom);
            if (opens) {
                const QString afm = c.typed;
                EXPECT_EQ(a.w.shownAfm(), afm);
                EXPECT_EQ(saw.afm, afm);
                EXPECT_EQ(saw.name, c.shownName);
                EXPECT_EQ(movements(a.co.db()), (QList<QVariantList>{{afm, u8("Έδρα"), 120.0}}));
                // The card shows the movement filed.
                EXPECT_EQ(a.w.card().rows.size(), 1);
            } else {
                EXPECT_TRUE(movements(a.co.db()).isEmpty());
                EXPECT_TRUE(a.w.shownAfm().isEmpty());
                EXPECT_FALSE(a.w.btNewKinisi->isEnabled());
                EXPECT_TRUE(a.w.card().rows.isEmpty());
            }
            // A refused number keeps the box, as typed, with the focus.
            if (!c.messages.isEmpty()) {
                EXPECT_TRUE(a.w.edAFM->hasFocus());
                EXPECT_EQ(a.w.edAFM->text(), c.typed);
            }
        }
}

// The other commands of the window with a number of nobody typed over A's: each is refused by the
// same look-up (one message, no print dialog), and the card shows no counterparty.
TEST(AWindowFilesWhatItShows, TheCounterpartysPrintoutsAreRefusedForANumberOfNobody) {
    for (const char* button : {"btPreviewKartelaSyn", "btPrintKartelaSyn"}) {
        SCOPED_TRACE(button);
        MovementsOfA a;
        retype(a.w.edAFM, kNobody);
        QTest::mouseClick(a.w.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dlg().modals.isEmpty());  // no print dialog was asked for
        EXPECT_EQ(dlg().messages, QStringList{unknownAfmMessage(kNobody)});
        EXPECT_TRUE(a.w.edAFM->hasFocus());
        EXPECT_TRUE(a.w.edBigName->text().isEmpty());
    }
}

// A number typed before a picker that is cancelled stays in the box for its look-up; the window
// keeps showing and filing A meanwhile, and its branch list and A's branch agree.
TEST(AWindowFilesWhatItShows, ACancelledPickerLeavesTheCounterpartyShown) {
    MovementsOfA a;
    a.co.db().exec(QStringLiteral("INSERT INTO %1 (Afm, Descr) VALUES (?, ?)")
                       .arg(a.co.db().qualified(Scope::Shared, QStringLiteral("SynYpok"))),
                   {kCustomer, u8("ΠΑΤΡΑ")});
    dlg().modals.enqueue([](QDialog& d) {
        auto& picker = dynamic_cast<counterparties::TfiIndexSyn&>(d);
        EXPECT_TRUE(picker.grid->moveTo(kCustomer));
        picker.btChange->click();
        return d.result();
    });
    QTest::mouseClick(a.w.sbGetSyn, Qt::LeftButton);  // chosen again: its branches listed
    ASSERT_EQ(a.w.cbYpokat->count(), 3);
    a.w.cbYpokat->setCurrentIndex(2);
    a.w.cbYpokatSelect();
    retype(a.w.edAFM, kSupplier.left(4));
    dlg().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    QTest::mouseClick(a.w.sbGetSyn, Qt::LeftButton);
    EXPECT_EQ(a.w.edAFM->text(), kSupplier.left(4));
    EXPECT_EQ(a.w.shownAfm(), kCustomer);
    // The picker puts the counterparty back on its head office: the list says so too.
    EXPECT_EQ(a.w.cbYpokat->currentIndex(), 0);
    EXPECT_EQ(a.w.SynBranchDescr, u8("Έδρα"));
    EXPECT_EQ(a.w.edBigName->text(), u8("ΠΕΛΑΤΗΣ ΑΕ"));
}

// ---- Every window that looks a record up by a typed code ----------------------------------------

// One row per window: it shows record A, its code field is typed over with B's code (or a code of
// nothing) and not left, and the window's command is clicked. The command acts on what the window
// shows after the field's exit, and the stored rows say so.
struct LookupWindow {
    const char* name;
    // Opens the window on A, types `code` into its code field and clicks the command; returns
    // what is stored of A and B (and of the typed code) afterwards, and what the window shows.
    std::function<void(test::DocumentCompany&, const QString& code, QStringList& stored, QString& shown)> run;
    QString codeA, codeB, codeOfNothing;
    QStringList storedBefore;                // A, B and the code of nothing as stored at the start
    QString shownB, shownNothing;            // what the window shows after each retyping
    QStringList messagesB, messagesNothing;  // the command's messages
};

QString typeRow(Database& db, const QString& code) {
    const auto t = reference::findDocumentType(db, code);
    return t ? t->Descr + QLatin1Char('|') + QString::number(t->MYF) : QString();
}
QString synRow(Database& db, const QString& afm) {
    const auto rows = db.select(QStringLiteral("SELECT LastName, Tel1 FROM %1 WHERE Afm = ?")
                                    .arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))),
                                {afm});
    return rows.isEmpty() ? QString() : rows.first().value(0).toString() + QLatin1Char('|') + rows.first().value(1).toString();
}

TEST(AWindowFilesWhatItShows, EveryWindowLookingARecordUpByATypedCodeActsOnTheRecordShown) {
    test::DocumentCompany probe;
    const QString typeA = typeRow(probe.db(), u8("ΤΠ")), typeB = typeRow(probe.db(), u8("ΤΑ"));
    ASSERT_FALSE(typeA.isEmpty());
    ASSERT_FALSE(typeB.isEmpty());
    const QString descrB = typeB.section(QLatin1Char('|'), 0, 0);

    const LookupWindow windows[] = {
        {"counterparty movements («Νέα Κίνηση»)",
         [](test::DocumentCompany& co, const QString& code, QStringList& stored, QString& shown) {
             documents::TfiSynalages w;
             showActive(w);
             dlg().modals.enqueue([](QDialog& d) {
                 auto& picker = dynamic_cast<counterparties::TfiIndexSyn&>(d);
                 EXPECT_TRUE(picker.grid->moveTo(kCustomer));
                 picker.btChange->click();
                 return d.result();
             });
             QTest::mouseClick(w.sbGetSyn, Qt::LeftButton);
             retype(w.edAFM, code);
             DialogSaw saw;
             if (code != kNobody) saveAReceipt(saw);
             QTest::mouseClick(w.btNewKinisi, Qt::LeftButton);
             QCoreApplication::processEvents();
             dlg().modals.clear();
             for (const QVariantList& r : movements(co.db())) stored << r.value(0).toString();
             shown = w.edBigName->text();
         },
         kCustomer, kSupplier, kNobody, {}, QStringLiteral("LIEFERANT GMBH"), QString(), {}, {unknownAfmMessage(kNobody)}},
        {"document types («Αποθήκευση Παραστατικού»)",
         [](test::DocumentCompany& co, const QString& code, QStringList& stored, QString& shown) {
             TfiParCat ed;
             showActive(ed);
             retype(ed.edCode, u8("ΤΠ"));
             QTest::keyClick(ed.edCode, Qt::Key_Tab);  // A shown
             // A's description changed on screen, not saved: B's code is then typed over A's.
             retype(ed.edDescr, u8("ΑΛΛΑΓΗ ΤΟΥ Α"));
             retype(ed.edCode, code);
             QTest::mouseClick(ed.btSave, Qt::LeftButton);
             QCoreApplication::processEvents();
             for (const QString& c : {u8("ΤΠ"), u8("ΤΑ"), u8("ΧΧΧ")}) stored << typeRow(co.db(), c);
             shown = ed.edDescr->text();
         },
         u8("ΤΠ"), u8("ΤΑ"), u8("ΧΧΧ"), {typeA, typeB, QString()}, descrB, QString(),
         {u8("Η μεταβολή του Παραστατικού ολοκληρώθηκε με επιτυχία")},
         {u8("Δεν δώσατε Περιγραφή. Η αποθήκευση ακυρώνεται")}},
        {"counterparty card («Αποθήκευση Συναλλασσόμενου»)",
         [](test::DocumentCompany& co, const QString& code, QStringList& stored, QString& shown) {
             OpenForCall syn(dmTables().tbl(QStringLiteral("tblSyn")));
             OpenForCall synYpok(dmTables().tbl(QStringLiteral("tblSynYpok")));
             counterparties::TfiNewSyn w;
             showActive(w);
             // A new card typed whole, then a number typed last, not left.
             retype(w.edLastName, u8("ΝΕΟΣ ΠΕΛΑΤΗΣ"));
             retype(w.edTel1, QStringLiteral("2100000000"));
             retype(w.edAfm, code);
             dlg().answers.enqueue(Answer::No);  // overwrite a stored counterparty? No
             QTest::mouseClick(w.btSave, Qt::LeftButton);
             QCoreApplication::processEvents();
             dlg().answers.clear();
             for (const QString& afm : {kCustomer, kSupplier, kNobody}) stored << synRow(co.db(), afm);
             shown = w.edLastName->text();
         },
         QString(), kSupplier, kNobody, {}, QStringLiteral("LIEFERANT GMBH"), u8("ΝΕΟΣ ΠΕΛΑΤΗΣ"),
         {counterparties::msg::overwriteQuestion()}, {counterparties::msg::saved()}},
    };
    for (const LookupWindow& win : windows) {
        for (bool ofB : {true, false}) {
            SCOPED_TRACE(std::string(win.name) + (ofB ? ", B's code" : ", a code of nothing"));
            test::DocumentCompany co;
            QStringList before;
            if (win.storedBefore.isEmpty()) {
                for (const QString& afm : {kCustomer, kSupplier, kNobody}) before << synRow(co.db(), afm);
            } else {
                before = win.storedBefore;
            }
            dlg().reset();
            QStringList stored;
            QString shown;
            win.run(co, ofB ? win.codeB : win.codeOfNothing, stored, shown);
            EXPECT_EQ(dlg().messages, ofB ? win.messagesB : win.messagesNothing);
            EXPECT_EQ(shown, ofB ? win.shownB : win.shownNothing);
            if (QLatin1String(win.name).startsWith(QLatin1String("counterparty movements"))) {
                // Filed under B once B is shown; nothing filed for a number of nobody.
                EXPECT_EQ(stored, ofB ? QStringList{kSupplier} : QStringList{});
            } else if (QLatin1String(win.name).startsWith(QLatin1String("document types"))) {
                // B saved as shown (its own description), A unchanged, no type of nothing stored.
                EXPECT_EQ(stored, before);
            } else {
                // B shown and left as stored; a number of nobody is a new counterparty as typed.
                QStringList expected = before;
                if (!ofB) expected[2] = u8("ΝΕΟΣ ΠΕΛΑΤΗΣ|2100000000");
                EXPECT_EQ(stored, expected);
            }
        }
    }
}

}  // namespace
}  // namespace vlt
