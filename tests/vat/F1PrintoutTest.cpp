// The F1 printout: the labels' fill, and the PDF that the print options export, read back with
// pdftotext.
#include <gtest/gtest.h>

#include <QTest>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "support/TestSupport.h"
#include "platform/Shell.h"
#include "vat/F1Printout.h"
#include "vat/TfiF1.h"
#include "vat/TfiPrnParams.h"

namespace vlt::vat {
namespace {

using test::dialogs;
using test::u8;

// pdftotext runs with "-" as its output, so the text is read from stdout; if it has not finished
// within 30 seconds an empty string comes back, and the text checks that follow fail.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test gets a fresh data root, an empty F1 record, the company set up in SetUp and accountant
// data in slots 1 to 3.
class F1PrintoutTest : public ::testing::Test {
protected:
    test::DataRoot root;
    F1Rec rec;
    EdraRec company;
    LogistisData logistis;

    void SetUp() override {
        company.LastNameA = u8("ΠΑΠΑΣ");
        company.Name = u8("ΝΙΚΟΣ");
        company.AFM = QStringLiteral("094014201");
        // A 2010 year end, which picks the default rate captions, such as 11 for qr601.
        company.XrisiEndDate = QStringLiteral("2010/12/31");
        // Slot 1 has a name and tax number, slot 2 a name only, and slot 3 holds the values the
        // tests expect never to print.
        logistis.setField(1, LogistisRec::BigName, u8("ΓΕΩΡΓΙΟΥ"));
        logistis.setField(1, LogistisRec::AFM, QStringLiteral("111111111"));
        logistis.setField(2, LogistisRec::BigName, u8("ΔΗΜΗΤΡΙΟΥ"));
        logistis.setField(3, LogistisRec::BigName, QStringLiteral("portaluser"));
        logistis.setField(3, LogistisRec::Name, QStringLiteral("secret"));
    }
};

TEST_F(F1PrintoutTest, Page1Fill) {
    // Twelve characters: only the first nine reach edafm1 to edafm9, and no edafm10 is written.
    rec.setAfm(QStringLiteral("123456789ABC"));
    // Thirteen digits: edphone10 receives the tenth character, "7".
    rec.setText(QStringLiteral("Phone"), QStringLiteral("2101234567899"));
    // 408 prints as a whole number ("46") and 402 with two decimals ("1.234,50"); the zeros in 409
    // and 401 print empty.
    rec.setAmounts(408, 46);
    rec.setAmounts(409, 0);
    rec.setAmounts(401, 0);
    rec.setAmounts(402, 1234.5);
    // Button 2 of sb041 prints an X in edcode0412, while edcode0411 stays empty; sb010 button 1
    // and sb500 button 5 map to edcode010 and edcode5005.
    rec.setFlag(QStringLiteral("sb041"), 2, true);
    rec.setFlag(QStringLiteral("sb010"), 1, true);
    rec.setFlag(QStringLiteral("sb500"), 5, true);
    // Slot 2 is chosen, so qrlog1 gets that slot's name.
    const auto v = F1Printout(rec, company, logistis, 2).fillPage1();
    // Digits 1 to 9 are expected one per box, in order.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(v.value(QStringLiteral("edafm%1").arg(n)), QString(QChar(u'0' + n))) << n;
    EXPECT_FALSE(v.contains(QStringLiteral("edafm10")));
    EXPECT_EQ(v.value(QStringLiteral("edphone10")), QStringLiteral("7"));
    EXPECT_EQ(v.value(QStringLiteral("edf1408")), QStringLiteral("46"));
    EXPECT_EQ(v.value(QStringLiteral("edf1409")), QString());  // zero prints empty, as the screen shows it
    EXPECT_EQ(v.value(QStringLiteral("edf1401")), QString());
    EXPECT_EQ(v.value(QStringLiteral("edf1402")), QStringLiteral("1.234,50"));
    EXPECT_EQ(v.value(QStringLiteral("edcode0412")), QStringLiteral("X"));
    EXPECT_EQ(v.value(QStringLiteral("edcode0411")), QString());
    EXPECT_EQ(v.value(QStringLiteral("edcode010")), QStringLiteral("X"));
    EXPECT_EQ(v.value(QStringLiteral("edcode5005")), QStringLiteral("X"));
    EXPECT_EQ(v.value(QStringLiteral("qrdilon1")), u8("ΠΑΠΑΣ"));
    EXPECT_EQ(v.value(QStringLiteral("qrdilon3")), QStringLiteral("094014201"));
    EXPECT_EQ(v.value(QStringLiteral("qrlog1")), u8("ΔΗΜΗΤΡΙΟΥ"));
    // qrlog10 carries a caption that prints whenever an accountant is chosen.
    EXPECT_EQ(v.value(QStringLiteral("qrlog10")), u8("Επων. :"));
    // No accountant, or a portal slot: the whole block is blank.
    for (int slot : {0, 3}) {
        const auto none = F1Printout(rec, company, logistis, slot).fillPage1();
        for (const char* n : {"qrlog1", "qrlog4", "qrlog10", "qrlog13", "qrlog16"})
            EXPECT_TRUE(none.value(QString::fromLatin1(n)).isEmpty()) << slot << n;
    }
    // A single 44-character word stays whole in the first part of the split.
    EXPECT_EQ(F1Printout::splitWords(QString(44, QChar(u'Α'))).first.size(), 44);
}

TEST_F(F1PrintoutTest, ZeroAmountsPrintEmptyWhateverTheirDecimals) {
    // The boxes printed without decimals, and two with them.
    const int codes[] = {408, 409, 167, 174, 181, 189, 197, 205, 905, 910, 402, 501};
    for (const int code : codes) rec.setAmounts(code, 0);
    // −0.004 rounds to zero, so box 189 must print empty just like a plain zero.
    rec.setAmounts(189, -0.004);  // rounds to a zero
    auto v = F1Printout(rec, company, logistis, 0).fillPage1();
    for (const int code : codes) {
        const QString key = QStringLiteral("edf1%1").arg(code);
        if (v.contains(key)) {
            EXPECT_EQ(v.value(key), QString()) << code;
        }
    }
    EXPECT_TRUE(v.contains(QStringLiteral("edf1905")));
    // With 7 in every box, 905 prints "7" with no decimals and 402 prints "7,00".
    for (const int code : codes) rec.setAmounts(code, 7);
    v = F1Printout(rec, company, logistis, 0).fillPage1();
    EXPECT_EQ(v.value(QStringLiteral("edf1905")), QStringLiteral("7"));
    EXPECT_EQ(v.value(QStringLiteral("edf1402")), QStringLiteral("7,00"));
}

TEST_F(F1PrintoutTest, Page2FillAndWords) {
    rec.setAmounts(811, 1234.5);
    // Button 3 of sb080 prints an X in edcode0803.
    rec.setFlag(QStringLiteral("sb080"), 3, true);
    const QString words = u8("ΧΙΛΙΑ ΔΙΑΚΟΣΙΑ ΤΡΙΑΝΤΑ ΤΕΣΣΕΡΑ ΕΥΡΩ ΚΑΙ ΠΕΝΗΝΤΑ ΛΕΠΤΑ ΜΟΝΑΧΑ");
    // 60 characters in all: the split puts the first 40 ("… ΚΑΙ " with its trailing blank) on the
    // first line and the remaining 20 on the second.
    ASSERT_EQ(words.size(), 60);
    rec.setText(QStringLiteral("Olografos"), words);
    auto v = F1Printout(rec, company, logistis, 1).fillPage2();
    EXPECT_EQ(v.value(QStringLiteral("edf1811")), QStringLiteral("1.234,50"));
    EXPECT_EQ(v.value(QStringLiteral("edf1812")), QString());
    EXPECT_EQ(v.value(QStringLiteral("edcode0803")), QStringLiteral("X"));
    // With the 2010 year end, page 2 shows the default caption 11 for qr601.
    EXPECT_EQ(v.value(QStringLiteral("qr601")), QStringLiteral("11"));
    EXPECT_FALSE(v.contains(QStringLiteral("edf1354")));  // no label for it on the printed page
    EXPECT_TRUE(v.contains(QStringLiteral("edf1647")));
    EXPECT_EQ(v.value(QStringLiteral("edolografos1")), u8("ΧΙΛΙΑ ΔΙΑΚΟΣΙΑ ΤΡΙΑΝΤΑ ΤΕΣΣΕΡΑ ΕΥΡΩ ΚΑΙ "));
    EXPECT_EQ(v.value(QStringLiteral("edolografos2")), u8("ΠΕΝΗΝΤΑ ΛΕΠΤΑ ΜΟΝΑΧΑ"));
    // A 50-character word with no blank leaves the first line empty and goes whole to the second.
    rec.setText(QStringLiteral("Olografos"), QString(50, QChar(u'Β')));
    v = F1Printout(rec, company, logistis, 1).fillPage2();
    EXPECT_EQ(v.value(QStringLiteral("edolografos1")), QString());
    EXPECT_EQ(v.value(QStringLiteral("edolografos2")).size(), 50);
    // A 2011 year end changes the captions: qr602 becomes 6,5 and qr658 becomes 5.
    company.XrisiEndDate = QStringLiteral("2011/12/31");
    v = F1Printout(rec, company, logistis, 1).fillPage2();
    EXPECT_EQ(v.value(QStringLiteral("qr602")), QStringLiteral("6,5"));
    EXPECT_EQ(v.value(QStringLiteral("qr658")), QStringLiteral("5"));
}

TEST_F(F1PrintoutTest, FormExportsTheChosenPagesToPdf) {
    // The PDF is read back with pdftotext, so the test is skipped where that program is not
    // installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    // The fixture's accountants are saved first; the exported PDF must then contain the slot 1
    // name.
    ASSERT_TRUE(SaveLogistisFile(logistis));
    root.signIn(QStringLiteral("D"));
    root.session().CurrentCompany = company;
    TfiF1 f;
    // Twelve characters again: the trailing XYZ must not print (checked below) while the nine
    // digits must.
    f.F1().setAfm(QStringLiteral("987654321XYZ"));
    f.F1().setAmounts(408, 46);
    f.F1().setAmounts(811, 1234.5);
    f.F1().setText(QStringLiteral("Olografos"), u8("ΧΙΛΙΑ ΔΙΑΚΟΣΙΑ ΤΡΙΑΝΤΑ ΤΕΣΣΕΡΑ ΕΥΡΩ ΚΑΙ ΠΕΝΗΝΤΑ ΛΕΠΤΑ ΑΚΡΙΒΩΣ"));
    f.RecordToControls();
    // Queues a handler for the options dialog, then runs miPrintClick, which opens it; the handler
    // ticks the chosen pages and, when accountant is not 0, the 1-based accountant box, then
    // presses PDF.
    const auto exportPages = [&](bool page1, bool page2, int accountant) {
        dialogs().modals.enqueue([=](QDialog& d) {
            auto& o = static_cast<TfiPrnParams&>(d);
            // The page selection is shown, but the third page box is hidden for the F1.
            EXPECT_FALSE(o.gbPageSelect->isHidden());
            EXPECT_FALSE(o.cbPage[2]->isVisibleTo(&o));
            o.cbPage[0]->setChecked(page1);
            o.cbPage[1]->setChecked(page2);
            if (accountant) o.cbLogistis[accountant - 1]->setChecked(true);
            o.btPdfClick();
            return 1;
        });
        // Cleared on each call so only this export's open request is counted.
        test::openedUrls().clear();
        f.miPrintClick();
    };
    const QString path = root.path() + QStringLiteral("/F1.pdf");
    exportPages(true, true, 1);
    ASSERT_TRUE(QFile::exists(path));
    // The written PDF is opened exactly once, at root.path() + "/F1.pdf".
    ASSERT_EQ(test::openedUrls().size(), 1);
    EXPECT_EQ(test::openedUrls().first().toLocalFile(), path);
    QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("46"))) << test::str(text);
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,50")));
    // No "0,00" anywhere: zero boxes print empty in the PDF, as they do in the fill.
    EXPECT_FALSE(text.contains(QStringLiteral("0,00")));
    EXPECT_TRUE(text.contains(u8("ΓΕΩΡΓΙΟΥ")));
    EXPECT_TRUE(text.contains(u8("ΠΕΝΗΝΤΑ ΛΕΠΤΑ ΑΚΡΙΒΩΣ")));
    EXPECT_FALSE(text.contains(QStringLiteral("XYZ")));
    // The tax number prints one character per box, so its digits and the letters X, Y, Z are
    // gathered into one string, which drops whatever pdftotext puts between the boxes.
    QString digits;
    for (QChar c : text)
        if (c.isDigit() || c == u'X' || c == u'Y' || c == u'Z') digits += c;
    EXPECT_TRUE(digits.contains(QStringLiteral("987654321"))) << test::str(digits);
    // The slot 3 name never reaches the PDF.
    EXPECT_FALSE(text.contains(QStringLiteral("portaluser")));

    // Page 2 alone, no accountant: no accountant block and none of page 1.
    QFile::remove(path);
    // Page 2 only, with no accountant: the amount prints, but neither the accountant's name nor
    // the caption does.
    exportPages(false, true, 0);
    text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,50")));
    EXPECT_FALSE(text.contains(u8("ΓΕΩΡΓΙΟΥ")));
    EXPECT_FALSE(text.contains(u8("Επων.")));
    // Page 1 only, with no accountant: the name and caption are missing, while the heading text
    // checked below still prints.
    exportPages(true, false, 0);
    text = pdfText(path);
    EXPECT_FALSE(text.contains(u8("ΓΕΩΡΓΙΟΥ")));
    EXPECT_FALSE(text.contains(u8("Επων.")));
    EXPECT_TRUE(text.contains(u8("Ο ΛΟΓΙΣΤΗΣ")));

    // Where no program opens a PDF, the message says where the file was written.
    dialogs().messages.clear();
    // An opener that fails: the file is still written, and the one message is noOpenerMessage for
    // its path.
    shell::setOpener([](const QUrl&) { return false; });
    exportPages(true, false, 0);
    // The recording opener is put back before the checks, so later exports record their URLs
    // again.
    shell::setOpener([](const QUrl& url) {
        test::openedUrls().append(url);
        return true;
    });
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(dialogs().messages, QStringList{shell::noOpenerMessage(path)});
}

}  // namespace
}  // namespace vlt::vat

namespace vlt::vat {
namespace {

// Leaving the options dialog, or pressing Print or PDF with no page ticked, must produce no
// printer dialog, no PDF and no opened URL.
TEST(F1PrintPath, ExitOrNoPagesPrintsNothing) {
    test::DataRoot root;
    root.signIn(QStringLiteral("D"));
    TfiF1 f;
    // "Έξοδος    ": result 2, no printer dialog.
    dialogs().modals.enqueue([](QDialog& d) {
        // Exit closes the dialog with result 2; afterwards the queue is empty, because the options
        // dialog used the one handler.
        static_cast<TfiPrnParams&>(d).btExit->click();
        return 2;
    });
    f.miPrintClick();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    // Print or PDF with both pages unticked: said, and the options stay open until left.
    dialogs().messages.clear();
    dialogs().modals.enqueue([](QDialog& d) {
        auto& o = static_cast<TfiPrnParams&>(d);
        // Shown so that mouse clicks reach the buttons and isVisible can be checked.
        d.show();
        // With both page boxes unticked, Print and PDF each show noPageChosen and leave the dialog
        // open.
        QTest::mouseClick(o.btPrint, Qt::LeftButton);
        QTest::mouseClick(o.btPdf, Qt::LeftButton);
        EXPECT_TRUE(o.isVisible());
        QTest::mouseClick(o.btExit, Qt::LeftButton);
        // Returns the result the Exit click set on the dialog.
        return d.result();
    });
    f.miPrintClick();
    EXPECT_TRUE(dialogs().modals.isEmpty());  // no printer dialog
    // One message for each of the two clicks.
    EXPECT_EQ(dialogs().messages, (QStringList{noPageChosen(), noPageChosen()}));
    EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/F1.pdf")));
    EXPECT_TRUE(test::openedUrls().isEmpty());
}

}  // namespace
}  // namespace vlt::vat
