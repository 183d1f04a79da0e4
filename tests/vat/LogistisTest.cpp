// The accountants' file, its editor and the print options dialog; the launcher of the editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/startup/TfiMain.h"
#include "support/TestSupport.h"
#include "vat/Logistis.h"
#include "vat/TfiLogistis.h"
#include "vat/TfiPrnParams.h"
#include "vat/VatHooks.h"

namespace vlt::vat {
namespace {

using test::dialogs;
using test::u8;

class LogistisTest : public ::testing::Test {
protected:
    // Gives each test its own data root; logistisFilePath() lies under it.
    test::DataRoot root;

    QByteArray fileBytes() {
        QFile f(logistisFilePath());
        // An unreadable or missing file reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& b) {
        // The WParams folder must exist before the file can be opened for writing.
        QDir().mkpath(root.path() + QStringLiteral("/WParams"));
        QFile f(logistisFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
};

TEST_F(LogistisTest, OldFileOfTwoSlotsIsSavedWhole) {
    LogistisData old;
    old.setField(1, LogistisRec::BigName, u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    old.setField(2, LogistisRec::Adeia, u8("Α΄ ΤΑΞΗΣ"));
    // Only the first LogistisData::kOldSize bytes are written, giving a file of two slots.
    writeFile(QByteArray(reinterpret_cast<const char*>(old.bytes.data()), LogistisData::kOldSize));
    EXPECT_EQ(logistisFilePath(), root.path() + QStringLiteral("/WParams/Logistis.txt"));

    LogistisData d;
    d.setField(3, LogistisRec::BigName, QStringLiteral("portaluser"));  // kept from memory
    // Slot 3 is missing from the old file, so its value in memory survives the load.
    ASSERT_TRUE(LoadLogistisFile(d));
    EXPECT_EQ(d.field(1, LogistisRec::BigName), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    EXPECT_EQ(d.field(2, LogistisRec::Adeia), u8("Α΄ ΤΑΞΗΣ"));
    EXPECT_EQ(d.field(3, LogistisRec::BigName), QStringLiteral("portaluser"));
    d.setField(1, LogistisRec::BigName, QString(50, QChar(u'Β')));
    // The save writes every slot, 716 bytes, rather than the short size it was read with.
    ASSERT_TRUE(SaveLogistisFile(d));
    const QByteArray saved = fileBytes();
    ASSERT_EQ(saved.size(), 716);
    EXPECT_EQ(uchar(saved[0]), 40);  // a 50-character surname is stored as 40
    EXPECT_EQ(uchar(saved[179 * 2]), 10);

    // A file shorter than two slots is an error, reported in Greek.
    writeFile(QByteArray(100, '\0'));
    QString error;
    EXPECT_FALSE(LoadLogistisFile(d, &error));
    EXPECT_TRUE(error.startsWith(u8("Σφάλμα ανάγνωσης")));
}

TEST_F(LogistisTest, EditorSavesAndDeletes) {
    TfiLogistis w;
    EXPECT_EQ(w.windowTitle(), u8("Καθορισμός στοιχείων Λογιστών"));
    // The editor hides its third group box, and slots 3 and 4 show their Name field masked and
    // limited to 25 characters.
    EXPECT_TRUE(w.gbLogistis[2]->isHidden());
    EXPECT_EQ(w.edit(LogistisRec::Name, 3)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.edit(LogistisRec::Name, 4)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.edit(LogistisRec::Name, 3)->maxLength(), 25);
    w.edit(LogistisRec::BigName, 1)->setText(u8("ΓΕΩΡΓΙΟΥ"));
    w.edit(LogistisRec::AFM, 1)->setText(QStringLiteral("012345678"));
    w.edit(LogistisRec::BigName, 3)->setText(QStringLiteral("taxisuser"));
    // The queued Yes answers the save confirmation; without it the file would not be written.
    dialogs().answers.enqueue(Answer::Yes);
    w.miSave->trigger();
    EXPECT_EQ(dialogs().messages.last(), u8("Να γίνει καταχώριση των στοιχείων ; "));
    ASSERT_EQ(fileBytes().size(), 716);

    TfiPrnParams offered;
    EXPECT_TRUE(offered.cbLogistis[0]->isEnabled());
    // Only slot 1 has a surname, so only its checkbox is enabled, labelled with that surname.
    EXPECT_EQ(offered.lbLogistis[0]->text(), u8("ΓΕΩΡΓΙΟΥ"));
    EXPECT_FALSE(offered.cbLogistis[1]->isEnabled());
    // The portal account is never offered for printing.
    EXPECT_FALSE(offered.cbLogistis[2]->isEnabled());
    EXPECT_TRUE(offered.lbLogistis[2]->text().isEmpty());

    // Declined: the edits are empty but the file stays.
    dialogs().answers.enqueue(Answer::No);
    w.miDelete->trigger();
    EXPECT_TRUE(w.edit(LogistisRec::BigName, 1)->text().isEmpty());
    // The first byte is still 8, the length of ΓΕΩΡΓΙΟΥ, so the file was not touched.
    EXPECT_EQ(uchar(fileBytes()[0]), 8);
    dialogs().answers.enqueue(Answer::Yes);
    w.miDelete->trigger();
    // After a confirmed delete every byte is zero and no accountant is offered.
    EXPECT_EQ(fileBytes(), QByteArray(716, '\0'));
    TfiPrnParams none;
    for (QCheckBox* c : none.cbLogistis) EXPECT_FALSE(c->isEnabled());
}

TEST_F(LogistisTest, PrintOptionsResultsAndFont) {
    LogistisData d;
    d.setField(1, LogistisRec::BigName, QStringLiteral("A"));
    d.setField(2, LogistisRec::BigName, QStringLiteral("B"));
    ASSERT_TRUE(SaveLogistisFile(d));
    {
        TfiPrnParams p;
        EXPECT_EQ(p.windowTitle(), u8("Παράμετροι Εκτύπωσης Δηλώσεων"));
        EXPECT_EQ(p.lbFont->text(), QStringLiteral("Arial"));
        EXPECT_TRUE(p.gbPageSelect->isHidden());
        p.cbLogistis[1]->setChecked(true);
        p.btPdf->click();
        EXPECT_EQ(p.result(), 1);
        EXPECT_TRUE(p.ExportToPdf);
        // The PDF button gives result 1 and sets ExportToPdf; the checked second box gives
        // accountant 2.
        EXPECT_EQ(p.chosenAccountant(), 2);
    }
    {
        TfiPrnParams p;
        p.cbLogistis[0]->setChecked(true);
        p.btExit->click();
        EXPECT_EQ(p.result(), 2);
        // Exit gives result 2, and no accountant even though a box is checked.
        EXPECT_EQ(p.chosenAccountant(), 0);
        EXPECT_EQ(p.btExit->text(), u8("Έξοδος    "));
    }
    {
        // "Επιλογή Γραμματοσειράς": a confirmed choice is written and shown; a cancelled one not.
        TfiPrnParams p;
        // The queued handler stands in for the user of the modal font dialog: it picks a font and
        // confirms.
        dialogs().modals.enqueue([](QDialog& d) {
            auto& fd = dynamic_cast<QFontDialog&>(d);
            fd.setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
            fd.accept();
            return int(QDialog::Accepted);
        });
        p.lbSelectFont->click();
        EXPECT_EQ(p.lbFont->text(), QStringLiteral("DejaVu Sans"));
        dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
        p.lbSelectFont->click();
        EXPECT_EQ(p.lbFont->text(), QStringLiteral("DejaVu Sans"));
    }
    // The confirmed font is stored in Font.txt, and the next options dialog reads it back.
    EXPECT_TRUE(QFile::exists(root.path() + QStringLiteral("/WParams/Font.txt")));
    TfiPrnParams p;
    EXPECT_EQ(p.lbFont->text(), QStringLiteral("DejaVu Sans"));
}

TEST_F(LogistisTest, LauncherOpensTheEditorModally) {
    StartupHooks hooks;
    // Hooks are installed before TfiMain is built so that runCommand can reach the editor.
    installStartupHooks(hooks);
    TfiMain m(hooks);
    root.signIn(QStringLiteral("V"));
    QString shown;
    dialogs().modals.enqueue([&](QDialog& d) {
        shown = d.objectName();
        return int(QDialog::Rejected);
    });
    m.runCommand(QStringLiteral("acLogistis"));
    EXPECT_EQ(shown, QStringLiteral("fiLogistis"));
    // The empty queue shows that exactly one modal dialog was opened.
    EXPECT_TRUE(dialogs().modals.isEmpty());
}

}  // namespace
}  // namespace vlt::vat
