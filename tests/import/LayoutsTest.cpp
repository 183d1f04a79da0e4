// The layout editors: the test of a template on a sample file (fixed records and listings, with
// the DOS question), saving with its overwrite question, loading through the picker and deleting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ImportFixture.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/widgets/QxEdits.h"
#include "import/LayoutEditors.h"
#include "import/Layouts.h"
#include "import/TemplatePickers.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "reference/lists/ListGrid.h"

using namespace vlt;
using namespace vlt::import;
using test::u8;

namespace {

// A value label shows this text when its field has no position or no length.
const QString kUndefined = u8("Δεν έχετε ορίσει τιμές θέσης ή/και μήκους ");

struct Layouts : ::testing::Test {
    test::ImportCompany co;
    test::ScriptedDialogs& dialogs = test::dialogs();

    void SetUp() override { dialogs.reset(); }

    // The field index selects which pair of position and length edits to set.
    static void define(TfiDefineProtFile& w, int field, int position, int length) {
        w.edThesi[field]->setValue(position);
        w.edLength[field]->setValue(length);
    }
    // Runs the test with the DOS question answered.
    void runTest(LayoutEditor& w, Answer dos = Answer::No) {
        // The queued answer is for the DOS question. The check afterwards fails if the test run
        // never asks it.
        dialogs.answers.enqueue(dos);
        w.btTestDataClick();
        EXPECT_TRUE(dialogs.answers.isEmpty());
    }
    // The stored number columns of the template with this name are returned, or an empty list if
    // no such template exists.
    QList<int> stored(const QString& name) {
        OpenedTable t(co.db(), Scope::Company, QStringLiteral("ProtFile"));
        if (!t.findKey({name})) return {};
        return layoutNumbers(t, protFileNumberColumns());
    }
};

TEST_F(Layouts, TheAmountCaptionsNameTheVatClassWithTheRateInForceToday) {
    TfiDefineProtFile w;
    QStringList captions;
    // The captions are read from the labels that the window builds when it is constructed.
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text().startsWith(u8("Καθαρή Αξία"))) captions << l->text();
    // The shipped rate table's rates of today (the set in force since June 2016).
    EXPECT_EQ(captions, (QStringList{u8("Καθαρή Αξία Κανονικού Συντελεστή (24%) :"),
                                     u8("Καθαρή Αξία Μειωμένου Συντελεστή (13%) :"),
                                     u8("Καθαρή Αξία Υπερμειωμένου Συντελεστή (6%) :"),
                                     u8("Καθαρή Αξία Κανονικού Συντελεστή Νήσων (17%) :"),
                                     u8("Καθαρή Αξία Μειωμένου Συντελεστή Νήσων (9%) :"),
                                     u8("Καθαρή Αξία Υπερμειωμένου Συντελεστή Νήσων (4%) :")}));
}

// A rate of today's set that is no number (as an older version or another program stored it) is
// shown as it stands beside its class, never as 0.
TEST_F(Layouts, AnAmountCaptionShowsARateTheReadingRefusesAsItStands) {
    Database& db = co.db();
    // The date of the rate set in force today is looked up from today's date in yyyy/MM/dd form,
    // and that set's row is given a value that is not a number.
    db.exec(QStringLiteral("UPDATE %1 SET Value = '12a,5' WHERE FPADate = ? AND FPAType = 2 AND FPAKat = 1")
                .arg(db.qualified(Scope::Shared, QStringLiteral("FpaValues"))),
            {vatRateSetAt(db, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")))});
    TfiDefineProtFile w;
    QStringList captions;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text().contains(u8("Κανονικού Συντελεστή"))) captions << l->text();
    // Only the mainland caption in this pair keeps its numeric rate.
    EXPECT_EQ(captions, (QStringList{u8("Καθαρή Αξία Κανονικού Συντελεστή (24%) :"),
                                     u8("Καθαρή Αξία Κανονικού Συντελεστή Νήσων (12a,5%) :")}));
}

TEST_F(Layouts, FixedRecordsTakeEveryFieldFromTheFirstLine) {
    TfiDefineProtFile w;
    // Two lines per record: the second line plays no part.
    w.edLinesPerRec->setValue(2);
    define(w, fDate, 1, 10);
    define(w, fParCode, 12, 3);
    define(w, fParNbr, 16, 40);  // the line ends sooner: what there is, untrimmed
    define(w, fParDescr, 0, 5);  // no position
    define(w, fSyn, 4, 0);       // no length
    define(w, fExoda, 200, 3);   // beyond the end of the line
    // Columns 1 to 10 give "01/02/2024" and columns 12 to 14 give "TIM". The field that starts at
    // column 16 gets "17" with its trailing blank, because the line end is not part of the value.
    w.edTestFile->setText(co.file(QStringLiteral("fixed.txt"), "01/02/2024 TIM 17 \r\nSECOND LINE 99\r\n"));
    runTest(w);
    // The DOS question is recorded among the messages.
    EXPECT_EQ(dialogs.messages, QStringList{u8("Το αρχείο περιλαμβάνει χαρακτήρες DOS;")});
    EXPECT_EQ(w.lbValues[fDate]->text(), QStringLiteral("01/02/2024"));
    EXPECT_EQ(w.lbValues[fParCode]->text(), QStringLiteral("TIM"));
    EXPECT_EQ(w.lbValues[fParNbr]->text(), QStringLiteral("17 "));
    EXPECT_EQ(w.lbValues[fParDescr]->text(), kUndefined);
    EXPECT_EQ(w.lbValues[fSyn]->text(), kUndefined);
    // A position beyond the end of the line gives an empty value, not the undefined text.
    EXPECT_EQ(w.lbValues[fExoda]->text(), QString());
    // A field that was never set shows the undefined text.
    EXPECT_EQ(w.lbValues[fKathari3]->text(), kUndefined);
}

TEST_F(Layouts, AListingFindsItsDocumentLineEvenAsTheFilesLastLine) {
    TfiDefineProtFile w;
    w.edStartStili->setValue(5);
    define(w, fDate, 1, 10);
    define(w, fParCode, 5, 3);
    define(w, fParNbr, 9, 4);
    // Not document lines: a character before the column, a blank at it, a line that ends before
    // it. The last line, without a line end, is the document line.
    const QByteArray sample = "15/03/2024 ΚΑΤΑΣΤΑΣΗ\n"
                              "   X ABC\n"
                              "     ABC\n"
                              "   \n"
                              "    ΤΔΑ 1234";
    // The sample is written in code page 737 and the DOS question is answered Yes, so the Greek
    // letters are read back as written.
    w.edTestFile->setText(co.file(QStringLiteral("listing.txt"), QByteArray(StrTo737(u8(sample.constData())))));
    runTest(w, Answer::Yes);
    EXPECT_EQ(dialogs.messages.size(), 1);
    // The date comes from the file's first line, while the code and the number come from the
    // document line. That line has a blank before column 5 and "Τ" at column 5, so columns 5 to 7
    // give "ΤΔΑ" and columns 9 to 12 give "1234".
    EXPECT_EQ(w.lbValues[fDate]->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w.lbValues[fParCode]->text(), u8("ΤΔΑ"));
    EXPECT_EQ(w.lbValues[fParNbr]->text(), QStringLiteral("1234"));
}

TEST_F(Layouts, AListingWithoutADocumentLineSaysSoAndKeepsTheOtherValues) {
    TfiDefineProtFile w;
    w.edStartStili->setValue(5);
    define(w, fDate, 1, 5);
    define(w, fParCode, 5, 3);
    w.lbValues[fParCode]->setText(QStringLiteral("earlier"));
    // No line has its first non-blank character at column 5: the second line's "A" is at column 6
    // and the last line's "X" is at column 7.
    w.edTestFile->setText(co.file(QStringLiteral("blank-led.txt"), "HEAD LINE\n     ABC\n   \n      X\n"));
    runTest(w);
    EXPECT_EQ(dialogs.messages.last(), u8("Πρόβλημα με το αρχείο δοκιμής. Είτε δεν έχετε ορίσει σωστά τη στήλη αρχής "
                                          "των εγγραφών είτε το αρχείο δεν είναι τέτοιου τύπου"));
    // The date still comes from the first line, untrimmed, and the code's label keeps its earlier
    // text rather than being cleared.
    EXPECT_EQ(w.lbValues[fDate]->text(), QStringLiteral("HEAD "));
    EXPECT_EQ(w.lbValues[fParCode]->text(), QStringLiteral("earlier"));
}

TEST_F(Layouts, ASampleThatIsMissingOrCannotBeReadIsRefusedWithoutAQuestion) {
    TfiDefineProtFile w;
    // No answer is queued here, and no DOS question is asked before the sample has been opened.
    w.btTestDataClick();
    EXPECT_EQ(dialogs.messages, QStringList{u8("Δεν έχετε επιλέξει αρχείο για δομική της γραμμογράφησης")});
    dialogs.reset();
    const QString missing = co.root.path() + QStringLiteral("/nowhere/sample.txt");
    w.edTestFile->setText(missing);
    w.btTestDataClick();
    EXPECT_EQ(dialogs.messages, QStringList{u8("Το αρχείο \"") + missing +
                                            u8("\" δεν μπορεί να ανοιχτεί για ανάγνωση. Η διαδικασία ακυρώνεται.")});
}

TEST_F(Layouts, SavingAsksBeforeItOverwritesAndDeletingClearsTheEditor) {
    TfiDefineProtFile w;
    // No name: refused.
    w.btSaveClick();
    EXPECT_EQ(dialogs.messages, QStringList{u8("Δεν έχετε δώσει ονομασία προτύπου. Η διαδικασία ακυρώνεται")});
    EXPECT_EQ(co.rows("ProtFile"), 0);

    // A new template: every number column written, and the message.
    dialogs.reset();
    w.edProtypoDescr->setText(u8("ΕΜΠΟΡΙΚΟ"));
    QList<int> first;
    // All 28 number edits get the values 1 to 28, so every column written can be told apart from
    // the others.
    for (int i = 0; i < w.numberEdits().size(); ++i) {
        w.numberEdits()[i]->setValue(i + 1);
        first << i + 1;
    }
    w.btSaveClick();
    EXPECT_EQ(dialogs.messages, QStringList{u8("Η αποθήκευση ολοκληρώθηκε με επιτυχία")});
    EXPECT_EQ(stored(u8("ΕΜΠΟΡΙΚΟ")), first);
    EXPECT_EQ(first.size(), 28);

    // The same name: No writes nothing, Yes overwrites silently.
    const QString question = u8("Υπάρχει πρότυπο με την ίδια ονομασία. Θέλετε να γίνει επικάλυψη των στοιχείων του;");
    QList<int> second;
    for (int i = 0; i < w.numberEdits().size(); ++i) {
        // Every third edit gets 0 and the rest get 100 + i, so overwriting has to write zeros as
        // well.
        w.numberEdits()[i]->setValue(i % 3 == 0 ? 0 : 100 + i);
        second << (i % 3 == 0 ? 0 : 100 + i);
    }
    for (Answer a : {Answer::No, Answer::Yes}) {
        dialogs.reset();
        dialogs.answers.enqueue(a);
        w.btSaveClick();
        // The question is the only message each time: answering Yes overwrites without a success
        // message.
        EXPECT_EQ(dialogs.messages, QStringList{question});
        EXPECT_EQ(stored(u8("ΕΜΠΟΡΙΚΟ")), a == Answer::No ? first : second);
    }
    EXPECT_EQ(co.rows("ProtFile"), 1);
    // Saving leaves the data module's tblProtFile closed.
    EXPECT_FALSE(co.root.dm().tbl(QStringLiteral("tblProtFile")).active());

    // Deleting a name never stored.
    dialogs.reset();
    w.edProtypoDescr->setText(u8("ΑΛΛΟ"));
    // A name that was never stored is refused, and nothing is deleted.
    w.btDelProtypoClick();
    EXPECT_EQ(dialogs.messages, QStringList{u8("Το πρότυπο γραμμογράφησης με ονομασία \"ΑΛΛΟ\" δεν έχει αποθηκευτεί. "
                                               "Η διαδικασία ακυρώνεται.")});
    EXPECT_EQ(co.rows("ProtFile"), 1);

    // Deleting the stored one: No keeps it, Yes deletes it and empties the editor.
    w.edProtypoDescr->setText(u8("ΕΜΠΟΡΙΚΟ"));
    for (Answer a : {Answer::No, Answer::Yes}) {
        dialogs.reset();
        dialogs.answers.enqueue(a);
        w.btDelProtypoClick();
        EXPECT_EQ(dialogs.messages, QStringList{u8("Πρόκειται να διαγράψετε το πρότυπο γραμμογράφησης με ονομασία "
                                                   "\"ΕΜΠΟΡΙΚΟ\". Είστε σίγουροι για τη διαγραφή;")});
        EXPECT_EQ(co.rows("ProtFile"), a == Answer::No ? 1 : 0);
    }
    // Deleting the template blanks the name and every number edit, and each edit reads 0.
    EXPECT_EQ(w.edProtypoDescr->text(), QString());
    for (TEditInt* e : w.numberEdits()) {
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
        EXPECT_EQ(e->Value(), 0);
    }
}

TEST_F(Layouts, LoadingCopiesTheChosenTemplateIntoTheEditor) {
    ProtypoFileRec a, b;
    a.ThesiAxia = 3;
    b.LinesPerRec = 2;
    // The field for fKathari3 gets position 40 and length 12.
    b.Fields[fKathari3] = {40, 12};
    {
        OpenedTable t(co.db(), Scope::Company, QStringLiteral("ProtFile"));
        writeLayout(t, u8("ΑΛΦΑ"), protFileNumberColumns(), a.numbers());
        writeLayout(t, u8("ΒΗΤΑ"), protFileNumberColumns(), b.numbers());
    }
    TfiDefineProtFile w;
    dialogs.modals.enqueue([](QDialog& d) {
        auto& picker = dynamic_cast<TfiSelectProtFile&>(d);
        EXPECT_EQ(picker.windowTitle(), u8("Επιλογή Προτύπου"));
        EXPECT_EQ(picker.grid->count(), 2);
        // Moving to ΒΗΤΑ before accepting makes that the chosen template, not the first one.
        EXPECT_TRUE(picker.grid->moveTo(u8("ΒΗΤΑ")));
        return int(QDialog::Accepted);
    });
    w.btGetProtypoClick();
    EXPECT_EQ(w.edProtypoDescr->text(), u8("ΒΗΤΑ"));
    EXPECT_EQ(w.edLinesPerRec->Value(), 2);
    // b leaves the start column at its default, and the edit shows no text.
    EXPECT_EQ(w.edStartStili->text(), QString());
    EXPECT_EQ(w.edThesi[fKathari3]->Value(), 40);
    EXPECT_EQ(w.edLength[fKathari3]->Value(), 12);
    EXPECT_EQ(w.edLength[fKathari3]->objectName(), QStringLiteral("edLengthkathari3"));
    // Loading also leaves tblProtFile closed.
    EXPECT_FALSE(co.root.dm().tbl(QStringLiteral("tblProtFile")).active());

    // Leaving the picker without a choice changes nothing.
    dialogs.modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btGetProtypoClick();
    EXPECT_EQ(w.edProtypoDescr->text(), u8("ΒΗΤΑ"));
    // A rejected picker leaves the editor's name unchanged and shows no message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Layouts, TheItemsLayoutSkipsItsHeadingLinesAndReadsDosText) {
    TfiDefineEidhProtFile w;
    // Here LinesPerRec counts the heading lines, so the third line is the item line.
    w.edLinesPerRec->setValue(2);
    w.edThesiCode->setValue(1);
    w.edLengthCode->setValue(6);
    w.edThesiDescr->setValue(8);
    w.edLengthDescr->setValue(30);
    const QByteArray sample = StrTo737(u8("ΚΑΤΑΛΟΓΟΣ ΕΙΔΩΝ\r\nΚΩΔΙΚΟΣ ΠΕΡΙΓΡΑΦΗ\r\nΑ-100  Βίδα γαλβανιζέ\r\n"));
    w.edTestFile->setText(co.file(QStringLiteral("items.txt"), sample));
    runTest(w, Answer::Yes);
    // The items editor shows the code and the description in the labels lbDate and lbParCode. The
    // code takes columns 1 to 6 untrimmed, "Α-100" plus a blank, and the description starts at
    // column 8.
    EXPECT_EQ(w.lbDate->text(), u8("Α-100 "));
    EXPECT_EQ(w.lbParCode->text(), u8("Βίδα γαλβανιζέ"));

    // The same layout without a length for the code.
    w.edLengthCode->setValue(0);
    runTest(w, Answer::Yes);
    EXPECT_EQ(w.lbDate->text(), kUndefined);
}

TEST_F(Layouts, TheItemsLayoutIsSavedAndLoadedWithItsFiveNumbers) {
    TfiDefineEidhProtFile w;
    w.edProtypoDescr->setText(u8("ΕΙΔΗ"));
    // These values are entered into the five number edits in order.
    const QList<int> numbers = {3, 1, 10, 12, 40};
    for (int i = 0; i < 5; ++i) w.numberEdits()[i]->setValue(numbers[i]);
    w.btSaveClick();
    EXPECT_EQ(dialogs.messages, QStringList{u8("Η αποθήκευση ολοκληρώθηκε με επιτυχία")});
    const auto rec = loadEidhProtypoFile(co.db(), u8("ΕΙΔΗ"));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->numbers(), numbers);
    // The items template goes into EidProtF, so ProtFile stays empty.
    EXPECT_EQ(co.rows("ProtFile"), 0);

    TfiDefineEidhProtFile other;
    dialogs.modals.enqueue([](QDialog& d) {
        auto& picker = dynamic_cast<TfiSelectProtFile&>(d);
        EXPECT_EQ(picker.dataSource(), QStringLiteral("tblEidProtF"));
        EXPECT_EQ(picker.grid->count(), 1);
        return int(QDialog::Accepted);
    });
    other.btGetProtypoClick();
    EXPECT_EQ(other.edProtypoDescr->text(), u8("ΕΙΔΗ"));
    // The fifth number, 40, lands in the description length.
    EXPECT_EQ(other.edLengthDescr->Value(), 40);
}

TEST_F(Layouts, TheKeysMoveOpenSaveAndClose) {
    TfiDefineProtFile w;
    // The window is shown so that focus changes and key presses reach its edits.
    w.show();
    // F3 in the sample file field: the file dialog; in the name field: the template list.
    dialogs.files.enqueue(QStringLiteral("/data/sample.txt"));
    // F3 in the sample file field takes the queued file name.
    test::press(w.edTestFile, Qt::Key_F3);
    EXPECT_EQ(w.edTestFile->text(), QStringLiteral("/data/sample.txt"));
    bool listed = false;
    dialogs.modals.enqueue([&](QDialog& d) {
        // The modal opened by F3 is identified by its object name.
        listed = d.objectName() == QStringLiteral("fiSelectProtFile");
        return int(QDialog::Rejected);
    });
    test::press(w.edProtypoDescr, Qt::Key_F3);
    EXPECT_TRUE(listed);
    // Enter moves on from the name; F2 saves.
    w.edProtypoDescr->setFocus();
    test::press(w.edProtypoDescr, Qt::Key_Return);
    // Enter moves the focus from the name to the lines-per-record edit.
    EXPECT_EQ(w.focusWidget(), w.edLinesPerRec);
    w.edProtypoDescr->setText(u8("ΠΛΗΚΤΡΑ"));
    // F2 saves from any field once a name has been given.
    test::press(w.edLinesPerRec, Qt::Key_F2);
    EXPECT_EQ(dialogs.messages, QStringList{u8("Η αποθήκευση ολοκληρώθηκε με επιτυχία")});
    EXPECT_TRUE(loadProtypoFile(co.db(), u8("ΠΛΗΚΤΡΑ")));
    // Esc closes.
    test::press(w.edThesi[fDate], Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Layouts, ThePickerChoosesWithEnterAndLeavesWithEsc) {
    {
        OpenedTable t(co.db(), Scope::Company, QStringLiteral("ProtFile"));
        // The template is stored with an empty list of numbers; only its name matters for the
        // picker.
        writeLayout(t, u8("ΕΝΑ"), protFileNumberColumns(), {});
    }
    Table& t = co.root.dm().tbl(QStringLiteral("tblProtFile"));
    // The picker reads the data module's tblProtFile, so the test opens it here and closes it at
    // the end.
    t.open();
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        TfiSelectProtFile picker;
        EXPECT_EQ(picker.btSelect->objectName(), QStringLiteral("btSelectProtFile"));
        // Return in the grid accepts the picker, and Esc rejects it.
        test::press(picker.dbgEntypa, key);
        EXPECT_EQ(picker.result(), key == Qt::Key_Return ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
    t.close();
}

}  // namespace
