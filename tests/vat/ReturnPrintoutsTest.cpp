// The printouts of the F2 layouts from April 2015 and of the F3: the labels of each printed page
// compared by name with what the fill leaves in them, the rates beside 303 and 306, the amount in
// words on four lines; and the print paths of the windows (options, printer, preview, PDF).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include "F2Fixture.h"
#include "PageTableChecks.h"
#include "core/startup/TfiMain.h"
#include "vat/ReturnPrintouts.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/TfiPrnParams.h"

namespace vlt::vat {
namespace {

using test::dialogs;
using test::u8;

using Labels = QHash<QString, QString>;

// The labels a printed page carries, by lower-case name.
QSet<QString> labelNames(const PageTable& t) {
    QSet<QString> s;
    for (const PageItem& i : t.items)
        if (!i.name.isEmpty()) s.insert(i.name.toLower());
    return s;
}

QSet<int> amountBoxes(const PageTable& t) {
    QSet<int> s;
    for (const PageItem& i : t.items)
        if (i.kind == BoxKind::Amount) {
            EXPECT_EQ(i.name, QStringLiteral("edF2%1").arg(i.amount, 3, 10, QLatin1Char('0')));
            s.insert(i.amount);
        }
    return s;
}

QSet<int> codes(std::initializer_list<std::pair<int, int>> ranges) {
    QSet<int> s;
    for (const auto& [from, to] : ranges)
        for (int c = from; c <= to; ++c) s.insert(c);
    return s;
}

// "Title:" and "Pages:" of pdfinfo.
QString pdfInfo(const QString& path, const QString& key) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000)) return {};
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(key + QLatin1Char(':'))) return line.mid(key.size() + 1).trimmed();
    return {};
}

QString withoutBlanks(QString s) {
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\n'));
    return s;
}

class ReturnPrintoutsTest : public ::testing::Test {
protected:
    test::DataRoot root;
    EdraRec company;
    LogistisData logistis;

    void SetUp() override {
        company.LastNameA = u8("ΠΑΠΑΔΟΠΟΥΛΟΣ");
        company.Name = u8("ΝΙΚΟΣ");
        company.AFM = QStringLiteral("094014201");
        for (int k = 1; k <= 2; ++k) {
            logistis.setField(k, LogistisRec::BigName, u8(k == 1 ? "ΠΡΩΤΟΣ" : "ΔΕΥΤΕΡΟΣ"));
            logistis.setField(k, LogistisRec::Name, u8("ΓΙΑΝΝΗΣ"));
            logistis.setField(k, LogistisRec::Adress, u8("ΟΔΟΣ 1"));
            logistis.setField(k, LogistisRec::AFM, QStringLiteral("11111111%1").arg(k));
            logistis.setField(k, LogistisRec::DOY, u8("Α΄ ΑΘΗΝΩΝ"));
            logistis.setField(k, LogistisRec::ArMhtr, QStringLiteral("123%1").arg(k));
            logistis.setField(k, LogistisRec::Adeia, u8("Α΄"));
        }
        logistis.setField(3, LogistisRec::BigName, QStringLiteral("portaluser"));
    }

    // The header every test record shares: an AFM of 11 characters, July 2016.
    void header(ReturnRecord& r) {
        r.setAfm(QStringLiteral("12345678901"));
        r.setLastName(u8("ΕΤΑΙΡΕΙΑ ΑΕ"));
        r.setText(QStringLiteral("DoyCode"), QStringLiteral("11045"));
        r.setText(QStringLiteral("DoyDescr"), u8("Α΄ ΑΘΗΝΩΝ"));
        r.setText(QStringLiteral("Year"), QStringLiteral("2016"));
        r.setText(QStringLiteral("DateApo"), QStringLiteral("01/07/2016"));
        r.setText(QStringLiteral("DateEos"), QStringLiteral("30/09/2016"));
        r.setText(QStringLiteral("Name"), u8("ΜΑΡΙΑ"));
        r.setText(QStringLiteral("FatherName"), u8("ΚΩΣΤΑΣ"));
        r.setAmounts(301, 1234.5);
        r.setAmounts(302, -5);
        r.setAmounts(303, 0);
    }

    // The checks every page with a header shares.
    void expectHeader(const Labels& v) {
        for (int n = 1; n <= 9; ++n) EXPECT_EQ(v.value(QStringLiteral("edafm%1").arg(n)), QString(QChar(u'0' + n))) << n;
        EXPECT_FALSE(v.contains(QStringLiteral("edafm10")));
        const char* const apo[] = {"0", "1", "0", "7", "1", "6"};
        const char* const eos[] = {"3", "0", "0", "9", "1", "6"};
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(v.value(QStringLiteral("eddateapo%1").arg(n)), QString::fromLatin1(apo[n - 1])) << n;
            EXPECT_EQ(v.value(QStringLiteral("eddateeos%1").arg(n)), QString::fromLatin1(eos[n - 1])) << n;
        }
        EXPECT_EQ(v.value(QStringLiteral("eddoycode4")), QStringLiteral("4"));
        EXPECT_FALSE(v.contains(QStringLiteral("eddoycode5")));
        EXPECT_EQ(v.value(QStringLiteral("edyear3")), QStringLiteral("1"));
        EXPECT_EQ(v.value(QStringLiteral("edlastname")), u8("ΕΤΑΙΡΕΙΑ ΑΕ"));
        EXPECT_EQ(v.value(QStringLiteral("eddoydescr")), u8("Α΄ ΑΘΗΝΩΝ"));
        EXPECT_EQ(v.value(QStringLiteral("edname")), u8("ΜΑΡΙΑ"));
        EXPECT_EQ(v.value(QStringLiteral("edfathername")), u8("ΚΩΣΤΑΣ"));
        EXPECT_EQ(v.value(QStringLiteral("edf2301")), QStringLiteral("1.234,50"));
        EXPECT_EQ(v.value(QStringLiteral("edf2302")), QStringLiteral("-5,00"));
        EXPECT_TRUE(v.contains(QStringLiteral("edf2303")));
        EXPECT_EQ(v.value(QStringLiteral("edf2303")), QString());
        // The declarant is the open company: its surname when it has no company name.
        EXPECT_EQ(v.value(QStringLiteral("qrdilon1")), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
        EXPECT_EQ(v.value(QStringLiteral("qrdilon2")), u8("ΝΙΚΟΣ"));
        EXPECT_EQ(v.value(QStringLiteral("qrdilon3")), QStringLiteral("094014201"));
        for (auto it = v.begin(); it != v.end(); ++it) EXPECT_NE(it.value(), QStringLiteral("0,00")) << test::str(it.key());
    }
};

// ---- The printed pages: every label the forms name, and only the boxes of each form.

TEST_F(ReturnPrintoutsTest, PagesCarryTheirLabels) {
    const QSet<int> f2 = codes({{301, 307}, {310, 312}, {331, 337}, {342, 342}, {345, 345}, {348, 349}, {361, 367},
                                {381, 387}, {400, 403}, {407, 407}, {410, 411}, {422, 423}, {428, 428}, {430, 430},
                                {470, 470}, {480, 480}, {483, 483}, {501, 503}, {505, 505}, {508, 508}, {511, 511}});
    QSet<int> f2New = f2;
    f2New.remove(501);
    f2New += codes({{404, 404}, {906, 908}});
    const QSet<int> f31 = codes({{301, 311}, {331, 337}, {341, 344}, {351, 358}, {371, 378}, {401, 404}, {411, 413},
                                 {420, 420}, {501, 503}, {511, 513}});
    const QSet<int> f32 = codes({{601, 606}, {611, 616}, {620, 626}, {630, 636}, {640, 646}, {650, 656}, {660, 666},
                                 {670, 670}, {701, 709}, {711, 729}, {731, 739}, {741, 749}, {751, 759}, {761, 770},
                                 {801, 806}, {811, 816}, {820, 826}, {830, 836}, {840, 846}, {850, 850}});
    EXPECT_EQ(amountBoxes(f21PrintTable2015()), f2);
    EXPECT_EQ(amountBoxes(f21PrintTable2015New()), f2New);
    EXPECT_EQ(amountBoxes(f31PrintTable()), f31);
    EXPECT_EQ(amountBoxes(f32PrintTable()), f32);

    QStringList common;
    const auto family = [&common](const char* name, int count) {
        for (int n = 1; n <= count; ++n) common << QStringLiteral("%1%2").arg(QLatin1String(name)).arg(n);
    };
    family("edAFM", 9);
    family("edDOYCode", 4);
    family("edYear", 4);
    family("edDateApo", 6);
    family("edDateEos", 6);
    family("ed008Trimino", 4);
    family("qrDilon", 3);
    family("qrLog", 7);
    for (int n = 10; n <= 16; ++n) common << QStringLiteral("qrLog%1").arg(n);
    common << QStringLiteral("edLastName") << QStringLiteral("edDOYDescr") << QStringLiteral("edName")
           << QStringLiteral("edFatherName");
    QStringList f2Labels = common;
    for (int m = 1; m <= 12; ++m) f2Labels << QStringLiteral("ed008Month%1").arg(m);
    for (int n = 1; n <= 5; ++n) f2Labels << QStringLiteral("sb504_%1").arg(n);
    f2Labels << QStringLiteral("sb010_1") << QStringLiteral("sb011") << QStringLiteral("sb012_1");
    QStringList f31Labels = common;
    for (const char* n : {"edTK5", "edPhone11", "edATtype2", "edATNum10", "ed013", "edTitle", "edAddress", "edDhmos",
                          "edOlografos1", "edOlografos4", "edDilType1", "edDilType2", "edCode011", "edCode0121",
                          "edCode0123", "edCode1101", "edCode1102"})
        f31Labels << QString::fromLatin1(n);
    QStringList f32Labels;
    for (int r = 201; r <= 209; ++r) f32Labels << QStringLiteral("ed%1_1").arg(r) << QStringLiteral("ed%1_2").arg(r);

    const struct {
        const PageTable& table;
        QStringList labels;
        bool rateLabels;
    } pages[] = {{f21PrintTable2015(), f2Labels, false},
                 {f21PrintTable2015New(), f2Labels, true},
                 {f31PrintTable(), f31Labels, false},
                 {f32PrintTable(), f32Labels, false}};
    for (const auto& p : pages) {
        const QSet<QString> names = labelNames(p.table);
        for (const QString& l : p.labels) EXPECT_TRUE(names.contains(l.toLower())) << test::str(l);
        EXPECT_EQ(names.contains(QStringLiteral("qrfpa24")), p.rateLabels);
        EXPECT_EQ(names.contains(QStringLiteral("qrfpa17")), p.rateLabels);
        EXPECT_FALSE(names.contains(QStringLiteral("sb523_1")));
        expectBoxesFitTheirPages(p.table);
    }
    // The rate labels keep the form's design captions until filled, and no printed rate lies
    // under them.
    for (const char* name : {"qrFPA24", "qrFPA17"}) {
        const PageItem* label = f21PrintTable2015New().item(QString::fromLatin1(name));
        EXPECT_EQ(label->caption, QString::fromLatin1(name[5] == '2' ? "23" : "16"));
        for (const PageItem& i : f21PrintTable2015New().items) {
            if (i.kind == BoxKind::Caption && i.name.isEmpty()) {
                EXPECT_FALSE(i.mm.contains(label->mm.center())) << name << " " << test::str(i.caption);
            }
        }
    }
    // Page 2 of F3 carries no header, declarant or accountant.
    for (const char* n : {"edafm1", "qrdilon1", "qrlog1", "qrlog10"})
        EXPECT_FALSE(labelNames(f32PrintTable()).contains(QString::fromLatin1(n))) << n;
}

// ---- The fill.

TEST_F(ReturnPrintoutsTest, F2FillOfBothForms) {
    F2Rec r;
    header(r);
    r.setFlag(QStringLiteral("sb008Month"), 7, true);
    r.setFlag(QStringLiteral("sb010"), 1, true);
    r.setFlag(QStringLiteral("sb504"), 3, true);
    r.setAmounts(501, 77);
    r.setAmounts(404, 88);
    r.setAmounts(377, 99);  // no label on the page
    const Labels old = TfiEntypoF21Prn_2015(r, company, logistis, 1).FillF21Printout();
    const Labels later = TfiEntypoF21Prn_2015_New(r, company, logistis, 1, {}).FillF21Printout();
    for (const Labels* v : {&old, &later}) {
        expectHeader(*v);
        EXPECT_EQ(v->value(QStringLiteral("ed008month7")), QStringLiteral("X"));
        EXPECT_EQ(v->value(QStringLiteral("ed008month6")), QString());
        EXPECT_EQ(v->value(QStringLiteral("sb010_1")), QStringLiteral("X"));
        EXPECT_EQ(v->value(QStringLiteral("sb012_1")), QString());
        EXPECT_EQ(v->value(QStringLiteral("sb504_3")), QStringLiteral("X"));
        EXPECT_FALSE(v->contains(QStringLiteral("edf2377")));
        EXPECT_EQ(v->value(QStringLiteral("qrlog1")), u8("ΠΡΩΤΟΣ"));
        EXPECT_EQ(v->value(QStringLiteral("qrlog16")), u8("Κατηγορία άδειας :"));
    }
    EXPECT_EQ(old.value(QStringLiteral("edf2501")), QStringLiteral("77,00"));
    EXPECT_FALSE(old.contains(QStringLiteral("edf2404")));
    EXPECT_FALSE(later.contains(QStringLiteral("edf2501")));
    EXPECT_EQ(later.value(QStringLiteral("edf2404")), QStringLiteral("88,00"));
    // Without rates the later form keeps its design rates.
    EXPECT_EQ(later.value(QStringLiteral("qrfpa24")), QStringLiteral("23"));
    EXPECT_EQ(later.value(QStringLiteral("qrfpa17")), QStringLiteral("16"));
}

TEST_F(ReturnPrintoutsTest, AccountantChosenInTheOptions) {
    ASSERT_TRUE(SaveLogistisFile(logistis));
    F2Rec r;
    // Accountants 2 and 3 ticked: accountant 2 prints.
    TfiPrnParams both;
    both.cbLogistis[1]->setChecked(true);
    both.cbLogistis[2]->setChecked(true);
    both.btPdfClick();
    Labels v = TfiEntypoF21Prn_2015_New(r, company, both.Logistis, both.chosenAccountant(), {}).FillF21Printout();
    const std::vector<std::pair<const char*, const char*>> second = {
        {"qrlog1", "ΔΕΥΤΕΡΟΣ"}, {"qrlog2", "ΓΙΑΝΝΗΣ"}, {"qrlog3", "ΟΔΟΣ 1"},   {"qrlog4", "111111112"},
        {"qrlog5", "Α΄ ΑΘΗΝΩΝ"}, {"qrlog6", "1232"},   {"qrlog7", "Α΄"},        {"qrlog10", "Επων. :"},
        {"qrlog11", "Ονομ. :"},  {"qrlog12", "Δ/νση :"}, {"qrlog13", "Α.Φ.Μ. :"}, {"qrlog14", "Αρμόδια Δ.Ο.Υ. :"},
        {"qrlog15", "Αρ. Μητρ. αδείας :"}, {"qrlog16", "Κατηγορία άδειας :"}};
    for (const auto& [label, text] : second) EXPECT_EQ(v.value(QString::fromLatin1(label)), u8(text)) << label;
    // None ticked: the seven captions and the seven values are empty, on F2 and F3 page 1.
    TfiPrnParams none;
    none.btPdfClick();
    F3Rec r3;
    const Labels f2 = TfiEntypoF21Prn_2015(r, company, none.Logistis, none.chosenAccountant()).FillF21Printout();
    const Labels f3 = TfiEntypoF31Prn(r3, company, none.Logistis, none.chosenAccountant()).FillF31Printout();
    for (const Labels* page : {&f2, &f3})
        for (const auto& [label, text] : second) {
            EXPECT_TRUE(page->contains(QString::fromLatin1(label))) << label;
            EXPECT_EQ(page->value(QString::fromLatin1(label)), QString()) << label;
        }
}

TEST_F(ReturnPrintoutsTest, F3Page1Fill) {
    F3Rec r;
    header(r);
    r.setText(QStringLiteral("Tk"), QStringLiteral("104310"));
    r.setText(QStringLiteral("Phone"), QStringLiteral("210123456789"));
    r.setText(QStringLiteral("AtType"), QStringLiteral("ΑΒΓ"));
    r.setText(QStringLiteral("AtNum"), QStringLiteral("X123456789"));
    r.setText(QStringLiteral("Code013"), u8("ΑΛΛΗ ΑΙΤΙΑ"));
    r.setText(QStringLiteral("Title"), u8("ΤΙΤΛΟΣ"));
    r.setText(QStringLiteral("Address"), u8("ΕΡΜΟΥ 12"));
    r.setText(QStringLiteral("Dhmos"), u8("ΑΘΗΝΑ"));
    r.setFlag(QStringLiteral("sb008Trimhno"), 3, true);
    r.setFlag(QStringLiteral("sb010"), 2, true);
    r.setFlag(QStringLiteral("sb011"), 1, true);
    r.setFlag(QStringLiteral("sb012"), 3, true);
    r.setFlag(QStringLiteral("sb110"), 1, true);
    r.setAmounts(513, 110);
    // 50 characters: the first line ends after the last blank within 34 ("ΛΕΠΤΑ" ends at 34 and
    // the blank after it is the 35th).
    const QString words = u8("ΕΚΑΤΟΝ ΔΕΚΑ ΕΥΡΩ ΚΑΙ ΠΕΝΗΝΤΑ ΛΕΠΤΑ ΑΚΡΙΒΩΣ ΜΟΝΟ ΟΚ");
    ASSERT_EQ(words.size(), 50);
    r.setText(QStringLiteral("Olografos"), words);
    company.CompanyName = u8("ΕΤΑΙΡΕΙΑ ΑΕ");
    const Labels v = TfiEntypoF31Prn(r, company, logistis, 2).FillF31Printout();
    company.CompanyName = QString();
    EXPECT_EQ(v.value(QStringLiteral("qrdilon1")), u8("ΕΤΑΙΡΕΙΑ ΑΕ"));
    EXPECT_EQ(v.value(QStringLiteral("qrlog1")), u8("ΔΕΥΤΕΡΟΣ"));
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"edtk5", "1"},          {"edphone11", "8"},        {"edatnum10", "9"},  {"edattype2", "Β"},
        {"ed013", "ΑΛΛΗ ΑΙΤΙΑ"}, {"edtitle", "ΤΙΤΛΟΣ"},    {"edaddress", "ΕΡΜΟΥ 12"},
        {"eddhmos", "ΑΘΗΝΑ"},    {"ed008trimino3", "X"},    {"ed008trimino2", ""}, {"eddiltype2", "X"},
        {"eddiltype1", ""},      {"edcode011", "X"},        {"edcode0123", "X"}, {"edcode0121", ""},
        {"edcode1101", "X"},     {"edcode1102", ""},        {"edf2513", "110,00"},
        {"edolografos1", "ΕΚΑΤΟΝ ΔΕΚΑ ΕΥΡΩ ΚΑΙ ΠΕΝΗΝΤΑ "}, {"edolografos2", "ΛΕΠΤΑ ΑΚΡΙΒΩΣ ΜΟΝΟ ΟΚ"},
        {"edolografos3", ""},    {"edolografos4", ""}};
    for (const auto& [label, text] : expected) EXPECT_EQ(v.value(QString::fromLatin1(label)), u8(text)) << label;
    EXPECT_FALSE(v.contains(QStringLiteral("edphone12")));
    Labels withoutCompanyName = TfiEntypoF31Prn(r, company, logistis, 2).FillF31Printout();
    expectHeader(withoutCompanyName);
}

TEST_F(ReturnPrintoutsTest, AmountInWordsOnFourLines) {
    const QString a34 = QString(34, QChar(u'Α'));
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {u8("ΕΝΑ ΕΥΡΩ"), {u8("ΕΝΑ ΕΥΡΩ"), {}, {}, {}}},
        {a34, {a34, {}, {}, {}}},
        // A blank at character 34 stays on the first line.
        {QString(33, QChar(u'Β')) + QStringLiteral(" ") + u8("ΓΓ"), {QString(33, QChar(u'Β')) + QStringLiteral(" "), u8("ΓΓ"), {}, {}}},
        // No blank within 34: cut at 34 on each line; the fourth takes the rest, however long.
        {QString(150, QChar(u'Δ')), {QString(34, QChar(u'Δ')), QString(34, QChar(u'Δ')), QString(34, QChar(u'Δ')), QString(48, QChar(u'Δ'))}},
    };
    for (const auto& c : cases) EXPECT_EQ(TfiEntypoF31Prn::splitOlografos(c.text), c.lines) << test::str(c.text);
}

TEST_F(ReturnPrintoutsTest, F3Page2Fill) {
    F3Rec r;
    r.setAmounts(611, 0.01);
    r.setAmounts(612, 0);
    r.setAmounts(670, -5);
    r.setAmounts(761, 1234.56);
    r.setAmounts(850, 0.02);
    // Row 201: both marks set, the first wins; row 202: the second; row 203: none.
    r.setFlag(QStringLiteral("sb201"), 1, true);
    r.setFlag(QStringLiteral("sb201"), 2, true);
    r.setFlag(QStringLiteral("sb201"), 4, true);
    r.setAfm(QStringLiteral("123456789"));
    const Labels v = TfiEntypoF32Prn(r).FillF32Printout();
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"edf2611", "0,00"}, {"edf2612", ""},    {"edf2670", "-5,00"}, {"edf2761", "1.234,56"}, {"edf2850", "0,02"},
        {"ed201_1", "X"},    {"ed201_2", ""},    {"ed202_1", ""},      {"ed202_2", "X"},        {"ed203_1", ""},
        {"ed203_2", ""}};
    for (const auto& [label, text] : expected) EXPECT_EQ(v.value(QString::fromLatin1(label)), u8(text)) << label;
    EXPECT_FALSE(v.contains(QStringLiteral("edafm1")));
}

// ---- The rates beside 303 and 306, at the date the window's calculation takes its rates.

TEST(F2PrintedRates, FollowTheCalculationsRateDate) {
    test::F2Company co{2016};
    const struct {
        F2Layout layout;
        const char* from;
        const char* to;
        const char* quarterOrMonth;
        int flag;
        const char* rate24;
        const char* rate17;
    } cases[] = {
        {F2Layout::TfiF2_2016_New, "01/07/2016", "30/09/2016", "sb008Trimhno", 3, "24", "17"},
        {F2Layout::TfiF2_2015_New, "01/01/2016", "31/03/2016", "sb008Trimhno", 1, "23", "16"},
        {F2Layout::TfiF2_2016_New, "01/01/2017", "31/03/2017", "sb008Trimhno", 1, "24", "17"},
        {F2Layout::TfiF2_2016_New, "01/07/2016", "31/07/2016", "sb008Month", 7, "24", "17"},
        // The quarter ending 30/06/2016 is computed at the rates of 31/03/2016.
        {F2Layout::TfiF2_2016, "01/04/2016", "30/06/2016", "sb008Trimhno", 2, "23", "16"},
    };
    LogistisData logistis;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        auto f = makeF2Form(c.layout);
        f->F2().clear();
        f->F2().setText(QStringLiteral("DateApo"), QString::fromLatin1(c.from));
        f->F2().setText(QStringLiteral("DateEos"), QString::fromLatin1(c.to));
        f->F2().setFlag(QString::fromLatin1(c.quarterOrMonth), c.flag, true);
        f->RecordToControls();
        f->ControlsToRecord();
        const Labels v = TfiEntypoF21Prn_2015_New(f->F2(), co.session().CurrentCompany, logistis, 0, f->printedRates())
                             .FillF21Printout();
        EXPECT_EQ(v.value(QStringLiteral("qrfpa24")), QString::fromLatin1(c.rate24));
        EXPECT_EQ(v.value(QStringLiteral("qrfpa17")), QString::fromLatin1(c.rate17));
        f->Modified = false;
    }
}

// ---- The print paths of the windows.

class ReturnPrintPathsTest : public ::testing::Test {
protected:
    test::F2Company co{2024};
    std::unique_ptr<TfiMain> main;

    void SetUp() override {
        main = std::make_unique<TfiMain>();
        main->NewF2Initial = true;
        dialogs().messages.clear();
        test::openedUrls().clear();
    }

    QString path(const char* name) const { return co.root.path() + QLatin1Char('/') + QString::fromLatin1(name); }

    // Prints go into a PDF file instead of a printer.
    QString printToFile() {
        const QString file = path("printed.pdf");
        co.session().PrintSetup.output = report::PrintSetup::PdfFile;
        co.session().PrintSetup.outputFileName = file;
        return file;
    }

    // The G1 quarter computed in the window, as the return command shows a new return.
    std::unique_ptr<TfiF2Periodic> g1Window(F2Layout layout) {
        test::goldenQuarter2024(co);
        auto f = makeF2Form(layout);
        f->CarriedSmallDebit = 0;
        f->F2().clear();
        f->ComputeFromBooks(1, 3, QStringLiteral("01/07/2024"), QStringLiteral("30/09/2024"), 0, 0, 0);
        f->ClearEdits();
        f->ClearSpeedButtons();
        f->RecordToControls();
        f->RecalculateReturn();
        f->Modified = false;
        return f;
    }

    // The options answered with a button; the printer dialog, when asked, confirmed.
    static void answerOptions(bool pdf, int accountant = 0, int ticked = 0) {
        dialogs().modals.enqueue([=](QDialog& d) {
            auto& o = static_cast<TfiPrnParams&>(d);
            if (accountant) o.cbLogistis[accountant - 1]->setChecked(true);
            for (int n = 0; n < 2; ++n) o.cbPage[n]->setChecked(ticked & (1 << n));
            pdf ? o.btPdfClick() : o.btPrintClick();
            return o.result();  // 1 once closed; 0 while a refusal keeps it open
        });
    }
    static void confirmPrinter(bool* shown = nullptr) {
        dialogs().modals.enqueue([=](QDialog& d) {
            if (shown) *shown = d.windowTitle() == u8("Εκτύπωση");
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(ReturnPrintPathsTest, NewestF2PreviewIsThePdfWithoutAQuestion) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    auto f = g1Window(F2Layout::TfiF2_2016_New);
    f->miPreview->trigger();
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().modals.isEmpty());
    const QString pdf = path("F2.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(test::openedUrls().size(), 1);
    EXPECT_EQ(test::openedUrls().first().toLocalFile(), pdf);
    const QStringList pages = test::pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages[0];
    // The tax number one character a box, and the amounts of G1.
    EXPECT_TRUE(withoutBlanks(text).contains(test::kF2CompanyAfm)) << test::str(text);
    for (const char* amount : {"500,00", "900,00", "1.400,00", "1.700,00", "65,00", "216,00", "281,00", "300,00",
                               "120,00", "161,00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(amount))) << amount;
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)0,00(\\s|$)"))));
    // Not asked, no accountant.
    EXPECT_FALSE(text.contains(u8("Αρ. Μητρ.")));
    EXPECT_TRUE(text.contains(u8("ΕΤΑΙΡΕΙΑ")));
    f->Modified = false;
}

TEST_F(ReturnPrintPathsTest, EveryF2WindowExportsItsPdf) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    LogistisData logistis;
    logistis.setField(1, LogistisRec::BigName, u8("ΛΟΓΙΣΤΟΠΟΥΛΟΣ"));
    ASSERT_TRUE(SaveLogistisFile(logistis));
    test::goldenQuarter2024(co);
    for (F2Layout layout : {F2Layout::TfiF2_2015, F2Layout::TfiF2_2015_New, F2Layout::TfiF2_2016,
                            F2Layout::TfiF2_2016_New}) {
        SCOPED_TRACE(int(layout));
        auto f = makeF2Form(layout);
        f->F2().clear();
        f->F2().setAfm(test::kF2CompanyAfm);
        f->F2().setAmounts(301, 4321);
        f->RecordToControls();
        QFile::remove(path("F2.pdf"));
        test::openedUrls().clear();
        // The PDF choice: no printer dialog, the file written and opened.
        answerOptions(true, 1);
        f->miPrintClick();
        EXPECT_TRUE(dialogs().modals.isEmpty());
        ASSERT_TRUE(QFile::exists(path("F2.pdf")));
        ASSERT_EQ(test::openedUrls().size(), 1);
        const QString text = test::pdfPages(path("F2.pdf")).join(QString());
        EXPECT_TRUE(text.contains(QStringLiteral("4.321,00"))) << test::str(text);
        EXPECT_TRUE(text.contains(u8("ΛΟΓΙΣΤΟΠΟΥΛΟΣ")));
        if (layout != F2Layout::TfiF2_2016_New) {
            // Preview with the PDF choice of the older windows writes it too.
            QFile::remove(path("F2.pdf"));
            answerOptions(true);
            f->miPreviewClick();
            EXPECT_TRUE(QFile::exists(path("F2.pdf")));
            EXPECT_EQ(test::openedUrls().size(), 2);
        }
        f->Modified = false;
    }
}

TEST_F(ReturnPrintPathsTest, F2PrintsAndPreviewsThroughThePrinterDialog) {
    const QString printed = printToFile();
    auto f = g1Window(F2Layout::TfiF2_2015_New);
    // Cancelled options: nothing, not even the printer dialog.
    dialogs().modals.enqueue([](QDialog& d) {
        static_cast<TfiPrnParams&>(d).btExit->click();
        return 2;
    });
    f->miPrintClick();
    EXPECT_FALSE(QFile::exists(printed));
    // A cancelled printer dialog: nothing.
    answerOptions(false);
    dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    f->miPrintClick();
    EXPECT_FALSE(QFile::exists(printed));
    // Print: the options, the printer dialog, one page named "Φ2 Σελ.1".
    bool printer = false;
    answerOptions(false);
    confirmPrinter(&printer);
    f->miPrint->trigger();
    EXPECT_TRUE(printer);
    ASSERT_TRUE(QFile::exists(printed));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        EXPECT_EQ(pdfInfo(printed, QStringLiteral("Title")), u8("Φ2 Σελ.1"));
        EXPECT_EQ(pdfInfo(printed, QStringLiteral("Pages")), QStringLiteral("1"));
    }
    // Preview: the options, the printer dialog, then the preview window.
    int shown = 0;
    answerOptions(false);
    dialogs().modals.enqueue([&](QDialog&) {
        ++shown;
        return int(QDialog::Accepted);
    });
    dialogs().modals.enqueue([&](QDialog& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), u8("Προεπισκόπηση Εκτύπωσης"));
        return int(QDialog::Rejected);
    });
    f->miPreview->trigger();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_TRUE(test::openedUrls().isEmpty());
    f->Modified = false;
}

TEST_F(ReturnPrintPathsTest, PdfThatCannotBeWrittenIsSaidAndNotOpened) {
    auto f = g1Window(F2Layout::TfiF2_2016_New);
    ASSERT_TRUE(QDir(co.root.path()).mkdir(QStringLiteral("F2.pdf")));  // a folder in the file's place
    f->miPreviewClick();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].contains(QStringLiteral("F2.pdf"))) << test::str(dialogs().messages[0]);
    EXPECT_TRUE(test::openedUrls().isEmpty());
    f->Modified = false;
}

class F3PrintPathTest : public ReturnPrintPathsTest {
protected:
    std::unique_ptr<TfiF3> f3Window() {
        auto f = std::make_unique<TfiF3>();
        f->F3().clear();
        f->F3().setAfm(test::kF2CompanyAfm);
        f->F3().setText(QStringLiteral("DateApo"), QStringLiteral("01/07/2024"));
        f->F3().setText(QStringLiteral("DateEos"), QStringLiteral("30/09/2024"));
        f->F3().setAmounts(301, 1000);
        f->F3().setAmounts(611, 2500);
        f->ClearEdits();
        f->RecordToControls();
        f->Modified = false;
        return f;
    }
};

TEST_F(F3PrintPathTest, EachTickedPageIsItsOwnJob) {
    const bool pdfinfo = !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
    const QString printed = printToFile();
    auto f = f3Window();
    // The options show the two pages of the form.
    dialogs().modals.enqueue([](QDialog& d) {
        auto& o = static_cast<TfiPrnParams&>(d);
        EXPECT_FALSE(o.gbPageSelect->isHidden());
        EXPECT_TRUE(o.cbPage[1]->isVisibleTo(&o));
        EXPECT_FALSE(o.cbPage[2]->isVisibleTo(&o));
        return 2;
    });
    f->miPrintClick();
    const struct {
        int ticked;
        const char* lastJob;  // the title of the last job printed; null: none
    } cases[] = {{0, nullptr}, {1, "Φ3 Σελ.1"}, {2, "Φ3 Σελ.2"}, {3, "Φ3 Σελ.2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked);
        QFile::remove(printed);
        bool printer = false;
        answerOptions(false, 0, c.ticked);
        if (c.ticked) confirmPrinter(&printer);
        dialogs().messages.clear();
        f->miPrint->trigger();
        // No page ticked: said in the options, which stay open; no printer dialog.
        EXPECT_EQ(printer, c.ticked != 0);
        EXPECT_EQ(dialogs().messages, c.ticked ? QStringList{} : QStringList{noPageChosen()});
        EXPECT_TRUE(dialogs().modals.isEmpty());
        EXPECT_EQ(QFile::exists(printed), c.lastJob != nullptr);
        // Both pages ticked: two jobs of one page each, the second replacing the first's file.
        if (c.lastJob && pdfinfo) {
            EXPECT_EQ(pdfInfo(printed, QStringLiteral("Title")), u8(c.lastJob));
            EXPECT_EQ(pdfInfo(printed, QStringLiteral("Pages")), QStringLiteral("1"));
        }
    }
    EXPECT_TRUE(test::openedUrls().isEmpty());
    f->Modified = false;
}

// A PDF that cannot be written is said and not opened, on the F3 and on the older F2 window
// (whose file might otherwise be an earlier one).
TEST_F(F3PrintPathTest, PdfThatCannotBeWrittenIsSaidAndNotOpened) {
    auto f = f3Window();
    ASSERT_TRUE(QDir(co.root.path()).mkdir(QStringLiteral("F3.pdf")));  // a folder in the file's place
    answerOptions(true, 0, 3);
    f->miPrintClick();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].contains(QStringLiteral("F3.pdf"))) << test::str(dialogs().messages[0]);
    EXPECT_TRUE(test::openedUrls().isEmpty());
    f->Modified = false;
}

TEST_F(F3PrintPathTest, PdfChoiceWritesTheTickedPagesAndThereIsNoPreview) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    auto f = f3Window();
    const QString pdf = path("F3.pdf");
    const struct {
        int ticked;
        int pages;
    } cases[] = {{3, 2}, {2, 1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked);
        QFile::remove(pdf);
        test::openedUrls().clear();
        dialogs().messages.clear();
        answerOptions(true, 0, c.ticked);
        f->miPrintClick();
        EXPECT_TRUE(dialogs().modals.isEmpty());
        EXPECT_EQ(dialogs().messages, c.pages ? QStringList{} : QStringList{noPageChosen()});
        EXPECT_EQ(QFile::exists(pdf), c.pages > 0);
        EXPECT_EQ(test::openedUrls().size(), c.pages > 0 ? 1 : 0);
        if (!c.pages) continue;
        const QStringList pages = test::pdfPages(pdf);
        ASSERT_EQ(pages.size(), c.pages);
        EXPECT_TRUE(pages.last().contains(QStringLiteral("2.500,00")));
        if (c.pages == 2) {
            EXPECT_TRUE(pages[0].contains(QStringLiteral("1.000,00")));
            EXPECT_TRUE(withoutBlanks(pages[0]).contains(test::kF2CompanyAfm));
        }
    }
    // No preview of its own: no item for the main window's Preview to run.
    EXPECT_EQ(f->miPreview, nullptr);
    EXPECT_EQ(f->findChild<QAction*>(QStringLiteral("miPreview")), nullptr);
    f->Modified = false;
}

}  // namespace
}  // namespace vlt::vat
