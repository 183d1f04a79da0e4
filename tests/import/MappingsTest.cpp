// The document-code mappings: the editor's templates, document types and commercial codes with
// their refusals and questions, the small code dialog, and the load and lookup the imports use.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "ImportFixture.h"
#include "core/startup/TfiMain.h"
#include "import/ImportHooks.h"
#include "import/Mappings.h"
#include "import/TemplatePickers.h"
#include "import/TfiDefineProtSysx.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "reference/doctypes/TfiViewPar.h"
#include "reference/lists/ListGrid.h"

using namespace vlt;
using namespace vlt::import;
using test::u8;

namespace {

// Each test gets its own ImportCompany, while the scripted dialogs are one shared object reached
// by reference. SetUp clears that object, so answers, inputs, modal handlers or messages left by
// an earlier test cannot leak into this one.
struct Mappings : ::testing::Test {
    test::ImportCompany co;
    test::ScriptedDialogs& dialogs = test::dialogs();
    // These are the table names the data module knows. SetUp opens each of them before the test
    // body builds any window, and TearDown closes them again in the same order.
    const QStringList tables = {QStringLiteral("tblPSysx"), QStringLiteral("tblSysxMast"), QStringLiteral("tblSysxDet")};

    void SetUp() override {
        dialogs.reset();
        for (const QString& t : tables) co.root.dm().tbl(t).open();
    }
    void TearDown() override {
        for (const QString& t : tables) co.root.dm().tbl(t).close();
    }

    // The document-type picker chooses the type with that code.
    void pickType(const QString& code) {
        // This queues a handler for the next modal dialog. The reference dynamic_cast throws
        // std::bad_cast if some other dialog opens first, so a wrong dialog fails the test instead
        // of being driven blindly. Returning Accepted makes the editor take the picker's current
        // row.
        dialogs.modals.enqueue([code](QDialog& d) {
            auto& list = dynamic_cast<TfiViewPar&>(d);
            // moveTo reports whether the grid holds that code. EXPECT is used rather than ASSERT,
            // so the handler still returns a result to the waiting editor even when the code is
            // missing.
            EXPECT_TRUE(list.grid->moveTo(code));
            return int(QDialog::Accepted);
        });
    }
    // The code dialog is filled in and confirmed.
    void mapCode(const QString& code, const QString& prime, const QString& sec, const QString& expectedType) {
        // The lambda captures by value because it runs later, when the editor opens its dialog. By
        // then mapCode has returned and its parameters are gone.
        dialogs.modals.enqueue([=](QDialog& d) {
            auto& dlg = dynamic_cast<TfiSysxEmp&>(d);
            // The type field shows the master row's document type and is disabled. Only the
            // commercial code and the two account levels can be typed in this dialog.
            EXPECT_EQ(dlg.edQxParCode->text(), expectedType);
            EXPECT_FALSE(dlg.edQxParCode->isEnabled());
            dlg.edEmpParCode->setText(code);
            dlg.edPrimeLog->setText(prime);
            dlg.edSecLog->setText(sec);
            // btSaveClick runs the dialog's own checks and sets its result. Returning dlg.result()
            // hands that verdict back to the editor, so a refused save comes back as Rejected.
            dlg.btSaveClick();
            return dlg.result();
        });
    }
    // Runs a delete with the question answered.
    void confirm(void (TfiDefineProtSysx::*del)(), TfiDefineProtSysx& w, Answer a) {
        // Clearing first leaves only this delete's question in dialogs.messages for the caller to
        // compare. The single queued answer is then the one the question consumes.
        dialogs.reset();
        dialogs.answers.enqueue(a);
        (w.*del)();
        // An empty queue shows the delete asked for, and used, the queued answer. A delete that
        // quietly did nothing would leave the answer in the queue.
        EXPECT_TRUE(dialogs.answers.isEmpty());
    }
    // The refused action must produce exactly one message, this one, and nothing else. That
    // includes no question, since no answers are queued.
    void refused(void (TfiDefineProtSysx::*action)(), TfiDefineProtSysx& w, const char* message) {
        dialogs.reset();
        (w.*action)();
        // The comparison is against a one-element list, so an extra message or a missing one fails
        // the test just as a wrong text does.
        EXPECT_EQ(dialogs.messages, QStringList{u8(message)});
    }
};

// This walks one window through the whole lifecycle: it builds a template, a type and a code, then
// deletes them. Each step depends on the state the previous steps left.
TEST_F(Mappings, TheEditorBuildsATemplateAndTakesItApartInOrder) {
    TfiDefineProtSysx w;
    // Nothing yet: every delete and both additions are refused.
    refused(&TfiDefineProtSysx::btDelProtypoClick, w, "Δεν υπάρχουν πρότυπα συσχετίσης για διαγραφή");
    refused(&TfiDefineProtSysx::btDelQxCodeClick, w, "Δεν υπάρχουν κωδικοί παραστατικών για διαγραφή");
    refused(&TfiDefineProtSysx::btDelSysxEmpClick, w, "Δεν υπάρχουν συσχετίσεις για διαγραφή");
    // Both additions are refused before any template is current, each with the same message.
    refused(&TfiDefineProtSysx::btNewQxCodeClick, w, "Δεν έχετε επιλέξει πρότυπο συσχέτισης. Η διαδικασία ακυρώνεται");
    refused(&TfiDefineProtSysx::btSysxEmpClick, w, "Δεν έχετε επιλέξει πρότυπο συσχέτισης. Η διαδικασία ακυρώνεται");
    // None of the refusals wrote anything to the type or code tables.
    EXPECT_EQ(co.rows("SysxMast") + co.rows("SysxDet"), 0);

    // New templates; an existing name creates nothing and becomes the current one.
    for (const char* name : {"ΕΜΠΟΡΙΚΟ Α", "ΕΜΠΟΡΙΚΟ Β", "ΕΜΠΟΡΙΚΟ Α"}) {
        dialogs.reset();
        // The input box's prompt is recorded as a message. Each save must show that prompt and
        // nothing else, not even a duplicate warning for the repeated name.
        dialogs.inputs.enqueue(u8(name));
        w.btSaveClick();
        EXPECT_EQ(dialogs.messages, QStringList{u8("Δώστε Ονομασία Προτύπου")});
        // After each save the editor shows the saved or re-selected template. After the loop,
        // ΕΜΠΟΡΙΚΟ Α is current again.
        EXPECT_EQ(w.edProtypoDescr->text(), u8(name));
    }
    // Two rows remain: the repeated name reused the existing row.
    EXPECT_EQ(co.rows("PSysx"), 2);
    // An empty answer ends there.
    dialogs.inputs.enqueue(QString());
    w.btSaveClick();
    EXPECT_EQ(co.rows("PSysx"), 2);

    // A template without a document type takes no commercial code.
    refused(&TfiDefineProtSysx::btSysxEmpClick, w,
            "Δεν έχετε επιλέξει κωδικό παραστατικού Εσόδων - Εξόδων. Η διαδικασία ακυρώνεται");

    // A document type, once per template.
    pickType(u8("ΤΠ"));
    w.btNewQxCodeClick();
    EXPECT_EQ(w.masterGrid->count(), 1);
    dialogs.reset();
    // Picking the same type again under the same template is refused, and the table still holds
    // one row.
    pickType(u8("ΤΠ"));
    w.btNewQxCodeClick();
    EXPECT_EQ(dialogs.messages, QStringList{u8("Το παραστατικό που επιλέξατε υπάρχει ήδη στο πρότυπο. Η διαδικασία ακυρώνεται")});
    EXPECT_EQ(co.rows("SysxMast"), 1);

    // A commercial code under it, once.
    dialogs.reset();
    // The queued handler checks that the dialog shows ΤΠ as the type. It then saves TIM with
    // accounts 70 and 00.
    mapCode(QStringLiteral("TIM"), QStringLiteral("70"), QStringLiteral("00"), u8("ΤΠ"));
    w.btSysxEmpClick();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(w.detailGrid->count(), 1);
    // The same code TIM under the same type is refused even with different accounts, 71 and 01.
    // The table keeps only the first mapping.
    mapCode(QStringLiteral("TIM"), QStringLiteral("71"), QStringLiteral("01"), u8("ΤΠ"));
    w.btSysxEmpClick();
    EXPECT_EQ(dialogs.messages, QStringList{u8("Ο κωδικός του παραστατικού των Εσόδων - Εξόδων έχει ήδη συσχετιστεί "
                                               "με τον κωδικό του Εμπορικού. Η διαδικασία ακυρώνεται")});
    // Only one row may exist in the code table. It keeps the first save's values.
    const auto row = co.db().select(
        QStringLiteral("SELECT ProtypoID, QxParCode, EmpParCode, PrimeLog, SecLog FROM %1").arg(co.table("SysxDet")));
    ASSERT_EQ(row.size(), 1);
    // ProtypoID is assigned by the database, so it is compared with the id looked up by the
    // template's name rather than with a fixed number.
    EXPECT_EQ(row[0][0].toInt(), co.db().scalar(QStringLiteral("SELECT ProtypoID FROM %1 WHERE ProtypoDescr = ?")
                                                    .arg(co.table("PSysx")),
                                                {u8("ΕΜΠΟΡΙΚΟ Α")})
                                     .toInt());
    EXPECT_EQ(row[0][1].toString(), u8("ΤΠ"));
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("TIM"));
    EXPECT_EQ(row[0][3].toString(), QStringLiteral("70"));
    EXPECT_EQ(row[0][4].toString(), QStringLiteral("00"));

    // Taken apart: codes first, then the type, then the template.
    refused(&TfiDefineProtSysx::btDelProtypoClick, w,
            "Δεν μπορείτε να διαγράψετε το συγκεκριμένο πρότυπο συσχέτισης γιατί περιλαμβάνει ήδη κωδικούς παραστατικών");
    // A type that still has codes cannot be deleted either. Deletion must go codes first, then
    // types, then the template.
    refused(&TfiDefineProtSysx::btDelQxCodeClick, w,
            "Δεν μπορείτε να διαγράψετε τον συγκεκριμένο κωδικό γιατί έχει ήδη συσχετιστεί με κωδικούς Εμπορικού");
    // The No answer comes first, so the row survives one question. The Yes answer on the second
    // pass removes it. Both passes must show the same question.
    for (Answer a : {Answer::No, Answer::Yes}) {
        confirm(&TfiDefineProtSysx::btDelSysxEmpClick, w, a);
        EXPECT_EQ(dialogs.messages, QStringList{u8("Έίστε σίγουροι ότι θέλετε να διαγράψετε τη συγκεκριμένη συσχέτιση;")});
        EXPECT_EQ(co.rows("SysxDet"), a == Answer::No ? 1 : 0);
    }
    // The type is deleted the same way. It is only now allowed, because its single code was
    // removed above.
    for (Answer a : {Answer::No, Answer::Yes}) {
        confirm(&TfiDefineProtSysx::btDelQxCodeClick, w, a);
        EXPECT_EQ(dialogs.messages, QStringList{u8("Έίστε σίγουροι ότι θέλετε να διαγράψετε τον συγκεκριμένο κωδικό;")});
        EXPECT_EQ(co.rows("SysxMast"), a == Answer::No ? 1 : 0);
    }
    // Deleting the now empty template takes the template table from 2 rows to 1.
    for (Answer a : {Answer::No, Answer::Yes}) {
        confirm(&TfiDefineProtSysx::btDelProtypoClick, w, a);
        // The "o" of "τo" is a Latin letter.
        EXPECT_EQ(dialogs.messages, QStringList{u8("Έίστε σίγουροι ότι θέλετε να διαγράψετε τ") + QLatin1Char('o') +
                                                u8(" συγκεκριμένο πρότυπο συσχέτισης;")});
        EXPECT_EQ(co.rows("PSysx"), a == Answer::No ? 2 : 1);
    }
    // Once ΕΜΠΟΡΙΚΟ Α is deleted, the editor moves to the remaining template.
    EXPECT_EQ(w.edProtypoDescr->text(), u8("ΕΜΠΟΡΙΚΟ Β"));
}

// The fields are checked in a fixed order: code, first-level account, second-level account. Only
// the first empty one is reported.
TEST_F(Mappings, TheCodeDialogWantsItsThreeFieldsInOrder) {
    // A null message means the save must be accepted silently.
    const struct {
        const char *code, *prime, *sec, *message;
    } cases[] = {
        {"", "", "", "Δεν έχετε δώσει κωδικό παραστατικού Εμπορικού Προγράμματος"},
        {"", "70", "00", "Δεν έχετε δώσει κωδικό παραστατικού Εμπορικού Προγράμματος"},
        {"A", "", "", "Δεν έχετε δώσει πρωτοβάθμιο λογαριασμό"},
        {"A", "70", "", "Δεν έχετε δώσει δευτεροβάθμιο λογαριασμό"},
        // Neither blanks nor the chart of accounts are looked at.
        {" ", "99", "99", nullptr},
    };
    // Each case uses a new dialog and cleared messages. For example, "A" with both accounts empty
    // reports only the first-level account.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        dialogs.reset();
        TfiSysxEmp d;
        d.edEmpParCode->setText(u8(c.code));
        d.edPrimeLog->setText(u8(c.prime));
        d.edSecLog->setText(u8(c.sec));
        d.btSaveClick();
        if (c.message) {
            EXPECT_EQ(dialogs.messages, QStringList{u8(c.message)});
            // A refused save leaves the dialog Rejected. The editor's handler in mapCode passes
            // this result back.
            EXPECT_EQ(d.result(), int(QDialog::Rejected));
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_EQ(d.result(), int(QDialog::Accepted));
        }
    }
    TfiSysxEmp d;
    // The edit limits are 7 characters for the code and 2 for each account level.
    EXPECT_EQ(d.edEmpParCode->maxLength(), 7);
    EXPECT_EQ(d.edPrimeLog->maxLength(), 2);
    EXPECT_EQ(d.edSecLog->maxLength(), 2);
}

TEST_F(Mappings, ThePickerLeavesTheEditorOnTheTemplateWhereItStood) {
    // The inserts give no ProtypoID, so the database assigns one. The next insert and the picker's
    // moveTo("2") assume the second template got id 2.
    for (const char* name : {"ΠΡΩΤΟ", "ΔΕΥΤΕΡΟ"})
        co.db().exec(QStringLiteral("INSERT INTO %1 (ProtypoDescr) VALUES (?)").arg(co.table("PSysx")), {u8(name)});
    co.db().exec(QStringLiteral("INSERT INTO %1 (ProtypoID, QxParCode) VALUES (2, ?)").arg(co.table("SysxMast")), {u8("ΤΑ")});
    // The rows were written with plain SQL, so the dataset is refreshed before the editor reads
    // it.
    co.root.dm().tbl(QStringLiteral("tblPSysx")).refresh();
    TfiDefineProtSysx w;
    // The editor opens on the first template.
    EXPECT_EQ(w.edProtypoDescr->text(), u8("ΠΡΩΤΟ"));
    dialogs.modals.enqueue([](QDialog& d) {
        auto& picker = dynamic_cast<TfiSelectPSysx&>(d);
        // In the order of creation.
        EXPECT_EQ(picker.dbgEntypa->rowCount(), 3);
        // The grid's current row moves to the second template before the dialog closes.
        EXPECT_TRUE(picker.grid->moveTo(QStringLiteral("2")));
        return int(QDialog::Rejected);  // left with Esc: the cursor stays where it was left
    });
    // Although the picker was rejected, the editor ends on ΔΕΥΤΕΡΟ and shows its one type. The
    // dataset's cursor is not put back.
    w.sbSelectPSysxClick();
    EXPECT_EQ(w.edProtypoDescr->text(), u8("ΔΕΥΤΕΡΟ"));
    EXPECT_EQ(w.masterGrid->count(), 1);
}

// Template 1: two document types that share the code "TIM", and a code in small letters.
void seedTemplate(test::ImportCompany& co) {
    // The explicit ids let the tests load template 1 by number. Template 2 exists only to hold a
    // code that template 1 must not see.
    co.db().exec(QStringLiteral("INSERT INTO %1 (ProtypoID, ProtypoDescr) VALUES (1, ?), (2, ?)").arg(co.table("PSysx")),
                 {u8("ΕΜΠΟΡΙΚΟ"), u8("ΑΛΛΟ")});
    // Template 1 has the types ΤΠ and ΤΑ; template 2 has ΑΠΥ.
    co.db().exec(QStringLiteral("INSERT INTO %1 (ProtypoID, QxParCode) VALUES (1, ?), (1, ?), (2, ?)").arg(co.table("SysxMast")),
                 {u8("ΤΠ"), u8("ΤΑ"), u8("ΑΠΥ")});
    // Template 1 holds TIM under ΤΠ (70/00) and again under ΤΑ (64/01), plus pis under ΤΠ. APY
    // belongs only to template 2.
    co.db().exec(QStringLiteral("INSERT INTO %1 (ProtypoID, QxParCode, EmpParCode, PrimeLog, SecLog) VALUES "
                                "(1, ?, 'TIM', '70', '00'), (1, ?, 'TIM', '64', '01'), (1, ?, 'pis', '73', '02'), "
                                "(2, ?, 'APY', '20', '00')")
                     .arg(co.table("SysxDet")),
                 {u8("ΤΠ"), u8("ΤΑ"), u8("ΤΠ"), u8("ΑΠΥ")});
}

TEST_F(Mappings, TheLookupTakesTheFirstMatchInKeyOrderAndComparesExactly) {
    seedTemplate(co);
    // Only template 1's rows are loaded.
    const ProtypoSysxRec rec = loadProtypoSysx(co.db(), 1);
    EXPECT_EQ(rec.ProtypoDescr, u8("ΕΜΠΟΡΙΚΟ"));
    // Template 1 has two types, and ΤΑ comes first. rows[1] is therefore ΤΠ, holding its two
    // codes, TIM and pis.
    ASSERT_EQ(rec.rows.size(), 2);
    EXPECT_EQ(rec.rows[0].QxParCode, u8("ΤΑ"));
    EXPECT_EQ(rec.rows[1].entries.size(), 2);

    const struct {
        const char* code;
        const char* type;  // null: not in the template
        const char* prime;
        const char* sec;
    } cases[] = {
        {"TIM", "ΤΑ", "64", "01"},  // under two types: the smaller QxParCode
        {"  TIM ", "ΤΑ", "64", "01"},  // the code read from the file is trimmed
        {"pis", "ΤΠ", "73", "02"},
        {"PIS", nullptr, nullptr, nullptr},  // small letters do not match capitals
        {"tim", nullptr, nullptr, nullptr},
        {"APY", nullptr, nullptr, nullptr},  // another template's code
        {"", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Each lookup runs on the same loaded record; only the searched code changes.
        const auto m = rec.lookup(u8(c.code));
        // An ASSERT inside the loop ends the whole test at the first case whose presence is wrong,
        // so later cases are not run.
        ASSERT_EQ(m.has_value(), c.type != nullptr);
        if (!m) continue;
        EXPECT_EQ(m->QxParCode, u8(c.type));
        EXPECT_EQ(m->PrimeLog, u8(c.prime));
        EXPECT_EQ(m->SecLog, u8(c.sec));
    }
    // An id with no template gives an empty record with ProtypoID 0 rather than an error.
    EXPECT_TRUE(loadProtypoSysx(co.db(), 7).rows.isEmpty());
    EXPECT_EQ(loadProtypoSysx(co.db(), 7).ProtypoID, 0);
}

TEST_F(Mappings, ATemplateOfManyTypesAndCodesIsLoadedWhole) {
    // The transaction wraps 1 template, 51 types and 51 × 11 = 561 code rows. It is committed
    // before the load reads them back.
    Transaction tx(co.db());
    co.db().exec(QStringLiteral("INSERT INTO %1 (ProtypoID, ProtypoDescr) VALUES (1, 'BIG')").arg(co.table("PSysx")));
    for (int t = 0; t < 51; ++t) {
        // The type names T00 to T50 are zero-padded to two digits, so their text order matches
        // their numeric order.
        const QString type = QStringLiteral("T%1").arg(t, 2, 10, QLatin1Char('0'));
        co.db().exec(QStringLiteral("INSERT INTO %1 (ProtypoID, QxParCode) VALUES (1, ?)").arg(co.table("SysxMast")), {type});
        for (int c = 0; c < 11; ++c)
            co.db().exec(QStringLiteral("INSERT INTO %1 (ProtypoID, QxParCode, EmpParCode, PrimeLog, SecLog) "
                                        "VALUES (1, ?, ?, '70', ?)")
                             .arg(co.table("SysxDet")),
                         {type, QStringLiteral("C%1-%2").arg(t).arg(c, 2, 10, QLatin1Char('0')), QString::number(c)});
    }
    tx.commit();
    const ProtypoSysxRec rec = loadProtypoSysx(co.db(), 1);
    // All 51 types are loaded.
    EXPECT_EQ(rec.rows.size(), 51);
    // C50-10 was the last row inserted. Finding it under T50 with SecLog 10 shows the load reads
    // every row of every type.
    const auto last = rec.lookup(QStringLiteral("C50-10"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->QxParCode, QStringLiteral("T50"));
    EXPECT_EQ(last->SecLog, QStringLiteral("10"));
}

TEST(ImportCommands, TheMappingCommandShowsTheCurrentTemplateAndClosesItsTables) {
    test::ImportCompany co;
    test::dialogs().reset();
    seedTemplate(co);
    // The import hooks are installed into hooks before TfiMain is built from them.
    StartupHooks hooks;
    import::installStartupHooks(hooks);
    TfiMain m(hooks);
    bool shown = false;
    // The flag records that the handler ran, so a command that opens no dialog fails at the later
    // EXPECT_TRUE(shown).
    test::dialogs().modals.enqueue([&](QDialog& d) {
        shown = true;
        auto& w = dynamic_cast<TfiDefineProtSysx&>(d);
        EXPECT_EQ(w.edProtypoDescr->text(), u8("ΕΜΠΟΡΙΚΟ"));
        // The editor opens on template 1 with both of its types listed.
        EXPECT_EQ(w.masterGrid->count(), 2);
        EXPECT_EQ(w.detailGrid->count(), 1);  // under "ΤΑ"
        return int(QDialog::Rejected);
    });
    m.runCommand(QStringLiteral("acCreateBridge"));
    EXPECT_TRUE(shown);
    // Once the editor is closed, the command has closed the three mapping tables it used.
    for (const char* t : {"tblPSysx", "tblSysxMast", "tblSysxDet"})
        EXPECT_FALSE(co.root.dm().tbl(QString::fromLatin1(t)).active()) << t;
}

}  // namespace
