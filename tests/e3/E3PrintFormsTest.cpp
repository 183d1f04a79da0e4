// The printed E3 pages: the labels each form carries, the fill routines (amounts whole and
// split, page-1 and page-4 fields, ticks, the auxiliary tables and the blanking of zeros) and the
// drawn page with its values.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <tuple>

#include "E3Fixture.h"
#include "platform/report/Printout.h"
#include "support/PaperFit.h"
#include "e3/E3AuxTables.h"
#include "e3/E3PrintForms.h"
#include "e3/E3Recalculation.h"
#include "e3/E3Record.h"

namespace vlt::e3 {
namespace {

using test::u8;

// Pads a code to three digits to build label names: 5 gives "005", 71 gives "071" and 185 stays
// "185". So code 71's amount label is "edPP071".
QString code3(int code) { return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')); }

// Expands inclusive pairs into one ascending list. For example {{70, 72}, {500, 500}} gives 70,
// 71, 72, 500. A pair whose first number is above its second adds nothing.
QList<int> ranges(std::initializer_list<std::pair<int, int>> r) {
    QList<int> out;
    for (const auto& [from, to] : r)
        for (int c = from; c <= to; ++c) out << c;
    return out;
}

// The codes each A4 page prints.
QList<int> pageCodes(int page) {
    // Pages 1 to 3 are matched explicitly. Any other page number, 4 included, falls to the default
    // list. Each list is ascending, so it can be compared directly with codes gathered by counting
    // up from 1.
    switch (page) {
    case 1: return ranges({{70, 81}});
    case 2:
        return ranges({{100, 107}, {120, 132}, {200, 213}, {220, 232}, {300, 332}, {400, 401}, {420, 432}, {500, 500},
                       {520, 530}});
    case 3:
        return ranges({{140, 152}, {156, 158}, {160, 170}, {240, 252}, {256, 270}, {340, 352}, {356, 358}, {360, 370},
                       {440, 453}, {456, 458}, {460, 470}, {540, 570}, {700, 715}, {722, 723}, {730, 733}});
    default:
        return ranges({{180, 190}, {195, 198}, {280, 290}, {295, 298}, {380, 390}, {395, 396}, {398, 398}, {480, 490},
                       {495, 498}, {580, 590}, {595, 598}, {650, 670}, {800, 803}, {820, 823}, {840, 843}, {860, 863},
                       {880, 883}, {999, 999}});
    }
}

// A set drops repeated names. The first label test compares this set's size with the raw list's
// size to catch a name given twice.
QSet<QString> namesOf(E3PrintFormKind kind) {
    const QStringList l = E3PrintForm(kind).labelNames();
    return QSet<QString>(l.begin(), l.end());
}

// The form's captions of the named labels, for a map comparison.
QMap<QString, QString> captions(const E3PrintForm& f, const QStringList& names) {
    // Only the names asked for are looked up. Comparing this map with an expected map makes a
    // failure show each label whose caption differs.
    QMap<QString, QString> m;
    for (const QString& n : names) m.insert(n, f.caption(n));
    return m;
}

// The fill routines read one shared record. Every test therefore starts from a cleared record with
// year code 1, and each test clears it again on exit so its values cannot reach the next test.
class E3PrintForms : public test::E3Company, public ::testing::Test {
protected:
    void SetUp() override {
        // Dialog messages recorded by earlier tests are dropped, so tests that expect no messages,
        // or exactly one, count only their own.
        test::dialogs().reset();
        rec().clear();
        rec().XrisiCode.set(1);
    }
    void TearDown() override { rec().clear(); }

    // FillE3PrintForm takes only the form, so the values it prints come from this shared record.
    // The tests set fields here before filling.
    static E3Record& rec() { return TheE3Record(); }

    // A filled form of the kind.
    static std::unique_ptr<E3PrintForm> filled(E3PrintFormKind kind) {
        // A new form is built on every call, so no caption from an earlier fill can survive into
        // the result.
        auto f = std::make_unique<E3PrintForm>(kind);
        // The form is filled from the record as it stands at this moment. Later changes to rec()
        // need a new call to filled().
        FillE3PrintForm(*f);
        return f;
    }

    void auxRow(int table, std::initializer_list<const char*> strs, double num = 0, int integer = 0) {
        // Stores one row of the numbered auxiliary table for the fixture company. It carries the
        // given strings, one number and one integer, and both numbers default to 0.
        test::saveAuxRow(db(), test::kE3CompanyAfm, table, strs, num, integer);
    }
};

// ---- The labels ---------------------------------------------------------------------------------------

TEST_F(E3PrintForms, EachPageCarriesTheLabelsOfItsCodesAndFields) {
    // The label count that each A4 page is expected to carry.
    struct Case {
        E3PrintFormKind kind;
        int page;
        qsizetype labels;
    };
    // Sheet 41 pairs pages 4 and 1: 273 + 217 = 490. Sheet 23 pairs pages 2 and 3: 216 + 326 =
    // 542. The sheet test further down expects exactly these sums.
    for (const Case& c : {Case{E3PrintFormKind::Page1, 1, 217}, Case{E3PrintFormKind::Page2, 2, 216},
                          Case{E3PrintFormKind::Page3, 3, 326}, Case{E3PrintFormKind::Page4, 4, 273}}) {
        SCOPED_TRACE(c.page);
        const QSet<QString> names = namesOf(c.kind);
        EXPECT_EQ(names.size(), c.labels);
        // If a name appeared twice, the list would be longer than the set checked just above.
        EXPECT_EQ(E3PrintForm(c.kind).labelNames().size(), c.labels) << "a name given twice";
        QList<int> printed;
        // Counting up through every possible code builds an ascending list. It must equal the
        // page's code ranges exactly, with no extra codes and no missing ones.
        for (int n = 1; n <= 999; ++n) {
            if (names.contains(QStringLiteral("edPP") + code3(n))) printed << n;
            // Decimals labels exactly on pages 2 to 4, beside every amount label.
            EXPECT_EQ(names.contains(QStringLiteral("edFPP") + code3(n)),
                      c.page > 1 && names.contains(QStringLiteral("edPP") + code3(n)))
                << n;
        }
        // The codes found are compared with pageCodes(c.page), the ranges listed above.
        EXPECT_EQ(printed, pageCodes(c.page));
    }
    // Codes without a printed box.
    for (int n : {531, 532, 716, 721, 724, 729})
        for (auto k : {E3PrintFormKind::Page3, E3PrintFormKind::Page2, E3PrintFormKind::Sheet23})
            EXPECT_FALSE(E3PrintForm(k).hasLabel(QStringLiteral("edPP") + code3(n))) << n;
    // A sample of the field and table labels by their names.
    const QSet<QString> p1 = namesOf(E3PrintFormKind::Page1);
    // Names that page 1 must carry. They cover header fields, tick boxes, table cells and the rent
    // total.
    for (const char* n : {"edAFM", "edSecName", "edKad021", "sbCode0053", "sbCode0107", "sbCode011", "edCode008",
                          "edMOStaff3", "edPinax037ColNum13", "edPinax038ColInt15", "edPinax041ColStr311",
                          "edPinax045ColStr44", "edPinax060ColStr74", "edPinax060ColNum14", "edTotalEnoikia"})
        EXPECT_TRUE(p1.contains(QString::fromLatin1(n))) << n;
    // Names that page 1 must not carry. They include a cell of a sixth row of table 038 (the
    // tables print five rows) and a fourth box of code 005.
    for (const char* n : {"edPinax038ColInt16", "edPinax041ColStr112", "edPinax039ColStr2", "sbCode0054"})
        EXPECT_FALSE(p1.contains(QString::fromLatin1(n))) << n;
    const QSet<QString> p4 = namesOf(E3PrintFormKind::Page4);
    for (const char* n : {"edSymbolaio4", "edKathSynt1", "edOmilosDescr", "sbCode671", "sbCode672", "edKratosYpov",
                          "edPlithosSinal4", "edSynoloAxiasMetr1", "edSxolia3"})
        EXPECT_TRUE(p4.contains(QString::fromLatin1(n))) << n;
    // Only three remark lines exist on the page. A fourth remark in the record therefore has
    // nowhere to print.
    EXPECT_FALSE(p4.contains(QStringLiteral("edSxolia4")));
}

TEST_F(E3PrintForms, SheetsCarryTheLabelsOfTheirTwoPages) {
    // Each sheet carries exactly the union of its two pages' labels.
    EXPECT_EQ(namesOf(E3PrintFormKind::Sheet41), namesOf(E3PrintFormKind::Page4) | namesOf(E3PrintFormKind::Page1));
    EXPECT_EQ(namesOf(E3PrintFormKind::Sheet23), namesOf(E3PrintFormKind::Page2) | namesOf(E3PrintFormKind::Page3));
    // 490 equals 273 + 217 without any overlap, so pages 4 and 1 share no label name. The same
    // holds for 542 = 216 + 326 on sheet 23.
    EXPECT_EQ(E3PrintForm(E3PrintFormKind::Sheet41).labelNames().size(), 490);
    EXPECT_EQ(E3PrintForm(E3PrintFormKind::Sheet23).labelNames().size(), 542);
    EXPECT_TRUE(E3PrintForm(E3PrintFormKind::Sheet41).isA3());
    EXPECT_FALSE(E3PrintForm(E3PrintFormKind::Page4).isA3());
    // The sheet's left design margin is 4 against the single page's 8. The other three margins are
    // the same.
    EXPECT_EQ(E3PrintForm(E3PrintFormKind::Sheet23).designMargins(), QMarginsF(4, 3.5, 8, 6.5));
    EXPECT_EQ(E3PrintForm(E3PrintFormKind::Page2).designMargins(), QMarginsF(8, 3.5, 8, 6.5));
}

TEST_F(E3PrintForms, TicksAreDisabledXsInTheDesignAndTheFootTextIsFixed) {
    // These are the three forms where the test looks for tick boxes.
    for (auto k : {E3PrintFormKind::Page1, E3PrintFormKind::Page4, E3PrintFormKind::Sheet41}) {
        const E3PrintForm f(k);
        for (const QString& n : f.labelNames()) {
            // Tick boxes are recognised only by the "sbCode" prefix of their names.
            if (!n.startsWith(QLatin1String("sbCode"))) continue;
            EXPECT_EQ(f.caption(n), QStringLiteral("X")) << test::str(n);
            // In the unfilled design every tick is an X caption that is disabled.
            EXPECT_FALSE(f.isEnabled(n)) << test::str(n);
        }
    }
    // The foot text is compared after a fill. It must survive the fill unchanged on page 4 and on
    // sheet 41, and page 1 has no such label at all.
    const QString foot = u8("ΥΠΟΥΡΓΕΙΟ ΟΙΚΟΝΟΜΙΚΩΝ ΓΓΠΣ - ΔΛΟΣΕΛΥ");
    EXPECT_EQ(filled(E3PrintFormKind::Page4)->caption(QStringLiteral("lbFootText")), foot);
    EXPECT_EQ(filled(E3PrintFormKind::Sheet41)->caption(QStringLiteral("lbFootText")), foot);
    EXPECT_FALSE(E3PrintForm(E3PrintFormKind::Page1).hasLabel(QStringLiteral("lbFootText")));
}

// Every value label's design caption is overwritten: an empty declaration prints nothing but
// the fixed foot text.
TEST_F(E3PrintForms, AnEmptyDeclarationLeavesEveryValueLabelEmpty) {
    // Every form kind is filled from the cleared record, so any design caption left unchanged
    // would show up as a non-empty caption.
    for (auto k : {E3PrintFormKind::Page1, E3PrintFormKind::Page2, E3PrintFormKind::Page3, E3PrintFormKind::Page4,
                   E3PrintFormKind::Sheet41, E3PrintFormKind::Sheet23}) {
        const auto f = filled(k);
        for (const QString& n : f->labelNames()) {
            // Ticks keep their X caption, so for them only the disabled state is checked.
            if (n.startsWith(QLatin1String("sbCode"))) {
                EXPECT_FALSE(f->isEnabled(n)) << test::str(n);
            } else if (n != QLatin1String("lbFootText")) {
                EXPECT_EQ(f->caption(n), QString()) << test::str(n);
            }
        }
    }
    // An empty record fills without raising any dialog.
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}

// ---- Amounts ------------------------------------------------------------------------------------------

TEST_F(E3PrintForms, AmountsArePrintedWholeOnPageOneAndSplitAtTheCommaElsewhere) {
    // One amount case: the form, the code, the value stored in the record, and the expected
    // integer and decimals captions.
    struct Case {
        E3PrintFormKind kind;
        int code;
        double value;
        const char* pp;
        const char* fpp;  // nullptr: the form has no decimals label for the code
    };
    // Worked examples. 1234.5 prints as "1.234," plus "50", and 0 prints both parts blank. 0.004
    // also prints blank, being zero at two decimals. On page 1 the whole amount "1.234,50" goes in
    // a single label. Sheet 41 prints code 70 whole and code 180 split, following the page each
    // code belongs to.
    const Case cases[] = {
        {E3PrintFormKind::Page4, 185, 1234.5, "1.234,", "50"},
        {E3PrintFormKind::Page4, 185, 0, "", ""},
        {E3PrintFormKind::Page4, 185, 0.4, "0,", "40"},
        {E3PrintFormKind::Page4, 185, -0.4, "-0,", "40"},
        {E3PrintFormKind::Page4, 999, -1234567.891, "-1.234.567,", "89"},
        {E3PrintFormKind::Page4, 650, 0.004, "", ""},
        {E3PrintFormKind::Page2, 100, 1000000, "1.000.000,", "00"},
        {E3PrintFormKind::Page3, 733, 7.05, "7,", "05"},
        {E3PrintFormKind::Sheet23, 530, 99.99, "99,", "99"},
        {E3PrintFormKind::Sheet23, 570, 0.01, "0,", "01"},
        {E3PrintFormKind::Page1, 71, 1234.5, "1.234,50", nullptr},
        {E3PrintFormKind::Page1, 71, 0, "", nullptr},
        {E3PrintFormKind::Page1, 81, -12.5, "-12,50", nullptr},
        {E3PrintFormKind::Sheet41, 70, 12, "12,00", nullptr},
        {E3PrintFormKind::Sheet41, 180, 12, "12,", "00"},
        {E3PrintFormKind::Sheet41, 81, 0, "", nullptr},
    };
    // The Greek format whatever the machine's locale.
    const QLocale before;
    // The same cases run under three default locales with unchanged expectations. The
    // dot-and-comma format must therefore not follow QLocale's default.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        // This changes the default for the whole process, which is why the original is saved above
        // and restored after the loop.
        QLocale::setDefault(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << test::str(locale.name()) << " form " << int(c.kind) << " code "
                                              << c.code << " = " << c.value);
            // The value is set on the shared record before filling, because the fill reads its
            // values from there.
            rec().Details.Codes[c.code].set(c.value);
            const auto f = filled(c.kind);
            // An absent decimals label in the case (nullptr) leaves only the integer label in the
            // expected map.
            QMap<QString, QString> want{{QStringLiteral("edPP") + code3(c.code), QString::fromUtf8(c.pp)}};
            if (c.fpp) want.insert(QStringLiteral("edFPP") + code3(c.code), QString::fromUtf8(c.fpp));
            EXPECT_EQ(captions(*f, want.keys()), want);
            // The decimals label must exist exactly when the case expects one, whatever the value.
            EXPECT_EQ(f->hasLabel(QStringLiteral("edFPP") + code3(c.code)), c.fpp != nullptr);
            // Resetting the code to 0 keeps each case's value from showing up in the next case's
            // form.
            rec().Details.Codes[c.code].set(0);
        }
    }
    // Restores the default locale that was in force before the loop.
    QLocale::setDefault(before);
}

TEST_F(E3PrintForms, ACodeOfAnotherPageIsNotPrinted) {
    // Code 185 belongs to page 4 and code 100 to page 2. Both are set so that each page can be
    // checked for the other's code.
    rec().Details.Codes[185].set(5);
    rec().Details.Codes[100].set(6);
    const auto p2 = filled(E3PrintFormKind::Page2);
    EXPECT_FALSE(p2->hasLabel(QStringLiteral("edPP185")));
    // Page 2 splits amounts, so 6 gives the integer part "6," in this label. The cents go to a
    // label of their own.
    EXPECT_EQ(p2->caption(QStringLiteral("edPP100")), QStringLiteral("6,"));
    EXPECT_FALSE(filled(E3PrintFormKind::Page4)->hasLabel(QStringLiteral("edPP100")));
}

// ---- Page 1 -----------------------------------------------------------------------------------------

TEST_F(E3PrintForms, PageOneFieldsFollowTheirRules) {
    // Each field below is set to a value that exercises a printing rule. The expected map further
    // down gives the caption each value must produce.
    E3Record& r = rec();
    E3Details& e = r.Details;
    r.AFM.set(QStringLiteral("094014201"));
    r.BigName.set(u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    r.Name.set(u8("ΓΙΑΝΝΗΣ"));
    r.Phone.set(QStringLiteral("2101234567"));
    r.Company.set(u8("ΕΜΠΟΡΙΚΗ"));
    e.Doy.set(u8("Α' ΑΘΗΝΩΝ"));
    e.DoyCode.set(QStringLiteral("1101"));
    e.DiaxApo.set(QStringLiteral("01/01/2024"));
    e.DiaxEos.set(QStringLiteral("31/12/2024"));
    // The start date is stored year first and must print day first: "2020/03/15" becomes
    // "15/03/2020".
    e.StartDate.set(QStringLiteral("2020/03/15"));
    e.DiakopiDate.set(QStringLiteral("2024/12/31"));
    // Index 1 of code 005 is its second box, so the label that must show enabled is "sbCode0052".
    e.Code005[1] = 1;
    e.Code007 = 1;
    e.Code008.set(3);
    // Index 6 of code 010 maps to box 7, "sbCode0107". The value 2 counts as set just as 1 does.
    e.Code010[6] = 2;
    // A zero in this count prints an empty caption, as code 008 does once it is set back to 0
    // below.
    e.Code025.set(0);
    e.Code026.set(12);
    e.KAD021.set(QStringLiteral("47111000"));
    // A text of just "0" prints as empty.
    e.FName.set(QStringLiteral("0"));
    // Index 0 of the year figures maps to the label suffix 1 (edKiklos1), and index 2 maps to
    // suffix 3 (edMOStaff3).
    e.YearFigures[0].Kiklos.set(1500.25);
    e.YearFigures[2].MOStaff.set(3);
    // The share count prints as a plain integer, "100". The percentage prints with two decimals,
    // "100,00".
    e.TotalMetoxes.set(100);
    e.TotalPososto.set(100);
    e.Code047.set(-2500);
    // A zero total prints empty rather than as "0,00".
    e.TotalEnoikia.set(0);
    e.Codes[75].set(1234.5);
    // Page 1 prints code 75 whole, "1.234,50", because page 1 has no decimals labels.
    const auto f = filled(E3PrintFormKind::Page1);
    const QMap<QString, QString> want{
        {QStringLiteral("edAFM"), QStringLiteral("094014201")},
        {QStringLiteral("edBigName"), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ")},
        {QStringLiteral("edName"), u8("ΓΙΑΝΝΗΣ")},
        {QStringLiteral("edSecName"), u8("ΕΜΠΟΡΙΚΗ")},
        {QStringLiteral("edDoy"), u8("Α' ΑΘΗΝΩΝ")},
        {QStringLiteral("edDoyCode"), QStringLiteral("1101")},
        {QStringLiteral("edDiaxApo"), QStringLiteral("01/01/2024")},
        {QStringLiteral("edDiaxEos"), QStringLiteral("31/12/2024")},
        {QStringLiteral("edStartFirstDate"), QString()},
        {QStringLiteral("edStartDate"), QStringLiteral("15/03/2020")},
        {QStringLiteral("edDiakopiDate"), QStringLiteral("31/12/2024")},
        {QStringLiteral("edCode008"), QStringLiteral("3")},
        {QStringLiteral("edCode025"), QString()},
        {QStringLiteral("edCode026"), QStringLiteral("12")},
        {QStringLiteral("edKad021"), QStringLiteral("47111000")},
        {QStringLiteral("edFName"), QString()},  // a text of just "0"
        {QStringLiteral("edKiklos1"), QStringLiteral("1.500,25")},
        {QStringLiteral("edKiklos2"), QString()},
        {QStringLiteral("edMOStaff3"), QStringLiteral("3,00")},
        {QStringLiteral("edTotalMetoxes"), QStringLiteral("100")},
        {QStringLiteral("edTotalPososto"), QStringLiteral("100,00")},
        {QStringLiteral("edCode047"), QStringLiteral("-2.500,00")},
        {QStringLiteral("edCode048"), QString()},
        {QStringLiteral("edTotalEnoikia"), QString()},
        {QStringLiteral("edPP075"), QStringLiteral("1.234,50")},
    };
    // Fields never set, such as edStartFirstDate and edCode048, must come out empty as well.
    EXPECT_EQ(captions(*f, want.keys()), want);
    // Only the ticks whose byte is set are printed: 005 bytes 0, 1, 0 print only box 2.
    QStringList ticked;
    // The enabled state of tick labels is gathered here. A sorted list makes the comparison
    // independent of label order.
    for (const QString& n : f->labelNames())
        if (n.startsWith(QLatin1String("sbCode")) && f->isEnabled(n)) ticked << n;
    ticked.sort();
    // The three ticks expected are box 2 of code 005, code 007, and box 7 of code 010.
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("sbCode0052"), QStringLiteral("sbCode007"), QStringLiteral("sbCode0107")}));

    // After code 008 is set back to 0, a new fill prints its label empty.
    e.Code008.set(0);
    EXPECT_EQ(filled(E3PrintFormKind::Page1)->caption(QStringLiteral("edCode008")), QString());
}

// ---- The auxiliary tables --------------------------------------------------------------------------

TEST_F(E3PrintForms, AuxiliaryTablesPrintTheirFirstRowsInEntryOrder) {
    // The record's tax number is set to the one under which the rows below are stored, so the fill
    // reads that company's table file.
    rec().AFM.set(test::kE3CompanyAfm);
    // Six rows are stored and only five are expected back. Row i carries the text i, the number
    // 10·i and the integer 1000·i, so row 3 prints "30,00" and "3000".
    for (int i = 1; i <= 6; ++i)
        auxRow(38, {QString::number(i).toUtf8().constData(), "ΜΕΤΟΧΟΣ", "ΑΘΗΝΑ"}, 10 * i, i * 1000);
    // The first entered row of table 060 has the later dates. It must still print first, since
    // rows print in entry order. Its "ΝΑΙ" prints as "X" and its zero amount prints blank.
    auxRow(60, {"GR", "094019245", "ΕΚΜΙΣΘΩΤΗΣ", "01/02/2020", "31/12/2020", "ΚΑΤΑΣΤΗΜΑ", "ΑΘΗΝΑ", "ΝΑΙ"}, 0);
    // "ΟΧΙ" prints empty, the amount 1234.5 prints as "1.234,50", and the dates print as day/month
    // only: "01/01-31/01".
    auxRow(60, {"GR", "094019245", "ΕΚΜΙΣΘΩΤΗΣ", "01/01/2020", "31/01/2020", "ΑΠΟΘΗΚΗ", "ΠΕΙΡΑΙΑΣ", "ΟΧΙ"}, 1234.5);
    auxRow(37, {"GR", "094019245", "ΣΥΝΔΕΔΕΜΕΝΗ ΑΕ"}, 0.5);
    auxRow(39, {"www.example.gr"});
    auxRow(23, {"ΑΓΝΩΣΤΟΣ"});
    // Sheet 41 must print the same table cells as page 1.
    for (auto kind : {E3PrintFormKind::Page1, E3PrintFormKind::Sheet41}) {
        SCOPED_TRACE(int(kind));
        const auto f = filled(kind);
        QMap<QString, QString> want;
        for (int i = 1; i <= 5; ++i) {
            const QString row = QString::number(i);
            // Cell names join the table number, the column kind and number, and then the row
            // number. So column 1 of row 3 in table 038 is "edPinax038ColStr13".
            want.insert(QStringLiteral("edPinax038ColStr1") + row, row);
            want.insert(QStringLiteral("edPinax038ColInt1") + row, QString::number(i * 1000));
            want.insert(QStringLiteral("edPinax038ColNum1") + row, QString::number(10 * i) + QStringLiteral(",00"));
            want.insert(QStringLiteral("edPinax038ColStr3") + row, u8("ΑΘΗΝΑ"));
        }
        want.insert(QStringLiteral("edPinax060ColStr11"), QStringLiteral("GR"));
        want.insert(QStringLiteral("edPinax060ColStr31"), u8("ΕΚΜΙΣΘΩΤΗΣ"));
        want.insert(QStringLiteral("edPinax060ColStr41"), QStringLiteral("01/02-31/12"));
        want.insert(QStringLiteral("edPinax060ColStr51"), u8("ΚΑΤΑΣΤΗΜΑ"));
        want.insert(QStringLiteral("edPinax060ColStr61"), u8("ΑΘΗΝΑ"));
        want.insert(QStringLiteral("edPinax060ColStr71"), QStringLiteral("X"));
        want.insert(QStringLiteral("edPinax060ColNum11"), QString());
        want.insert(QStringLiteral("edPinax060ColStr42"), QStringLiteral("01/01-31/01"));
        want.insert(QStringLiteral("edPinax060ColStr72"), QString());
        want.insert(QStringLiteral("edPinax060ColNum12"), QStringLiteral("1.234,50"));
        // Table 060 has only two stored rows, so its third row must print empty.
        want.insert(QStringLiteral("edPinax060ColStr13"), QString());
        want.insert(QStringLiteral("edPinax037ColStr31"), u8("ΣΥΝΔΕΔΕΜΕΝΗ ΑΕ"));
        want.insert(QStringLiteral("edPinax037ColNum11"), QStringLiteral("0,50"));
        want.insert(QStringLiteral("edPinax039ColStr11"), QStringLiteral("www.example.gr"));
        want.insert(QStringLiteral("edPinax039ColStr12"), QString());
        want.insert(QStringLiteral("edAFM"), test::kE3CompanyAfm);
        EXPECT_EQ(captions(*f, want.keys()), want);
        // The form carries no cells for a sixth row, so the sixth stored row has no place to
        // print.
        EXPECT_FALSE(f->hasLabel(QStringLiteral("edPinax038ColStr16")));
    }
    // Reading the tables raised no dialog.
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}

TEST_F(E3PrintForms, WithoutTheYearsFileTheTablesPrintEmptyAndTheRestOfPageOnePrints) {
    // This row goes into the year-1 file, because SetUp sets year code 1 and the year is switched
    // to 2 only after the save.
    auxRow(39, {"www.example.gr"});  // a file of another year
    rec().XrisiCode.set(2);
    rec().AFM.set(test::kE3CompanyAfm);
    rec().Details.Codes[71].set(5);
    // The year-2 file path is computed before the fill, so the check below can tell whether the
    // fill created that file.
    const QString file = auxTableFile(db().dataRoot(), test::kE3CompanyAfm, 2);
    const auto f = filled(E3PrintFormKind::Page1);
    EXPECT_EQ(f->caption(QStringLiteral("edPinax039ColStr11")), QString());
    EXPECT_EQ(f->caption(QStringLiteral("edAFM")), test::kE3CompanyAfm);
    EXPECT_EQ(f->caption(QStringLiteral("edPP071")), QStringLiteral("5,00"));
    // Printing must not create a missing year file. The tables simply print empty.
    EXPECT_FALSE(QFileInfo::exists(file)) << "the print created the year's file";
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
    // The same form filled again after the year changed holds no rows of the earlier fill.
    E3PrintForm again(E3PrintFormKind::Page1);
    rec().XrisiCode.set(1);
    // Under year 1 the stored row is found.
    FillE3PrintPage1(again);
    EXPECT_EQ(again.caption(QStringLiteral("edPinax039ColStr11")), QStringLiteral("www.example.gr"));
    rec().XrisiCode.set(2);
    // Under year 2 no file exists, so the caption filled a moment ago must be emptied.
    FillE3PrintPage1(again);
    EXPECT_EQ(again.caption(QStringLiteral("edPinax039ColStr11")), QString());
}

TEST_F(E3PrintForms, AnUnreadableAuxiliaryFileIsReportedAndPrintsNoRows) {
    auxRow(39, {"www.example.gr"});
    const QString file = auxTableFile(db().dataRoot(), test::kE3CompanyAfm, 1);
    {
        // The file is overwritten with 4096 'x' bytes, so it no longer holds readable table data.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    rec().AFM.set(test::kE3CompanyAfm);
    const auto f = filled(E3PrintFormKind::Page1);
    // The unreadable file is reported exactly once. The tables print empty, and the header fields
    // still print.
    EXPECT_EQ(test::dialogs().messages.size(), 1);
    EXPECT_EQ(f->caption(QStringLiteral("edPinax039ColStr11")), QString());
    EXPECT_EQ(f->caption(QStringLiteral("edAFM")), test::kE3CompanyAfm);
    // Nothing is left attached: a sound file of the year is read by the next fill.
    QFile::remove(file);
    test::dialogs().reset();
    auxRow(39, {"www.example.gr"});
    EXPECT_EQ(filled(E3PrintFormKind::Sheet41)->caption(QStringLiteral("edPinax039ColStr11")), QStringLiteral("www.example.gr"));
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}

// ---- Page 4 ---------------------------------------------------------------------------------------

TEST_F(E3PrintForms, PageFourFieldsFollowTheirRules) {
    // Each value below exercises a page-4 printing rule.
    E3Details& e = rec().Details;
    e.BuildingContracts[0].Symbolaio.set(u8("12345 ΠΑΠΑΣ"));
    e.BuildingContracts[0].Place.set(u8("ΑΘΗΝΑ"));
    e.BuildingContracts[0].KathSynt.set(QStringLiteral("15"));
    // A value of "0" prints empty (edKathSynt2).
    e.BuildingContracts[1].KathSynt.set(QStringLiteral("0"));
    e.OmilosDescr.set(u8("ΟΜΙΛΟΣ ΑΕ"));
    e.Code672 = 1;
    e.KratosForol.set(u8("ΕΛΛΑΔΑ"));
    e.Transactions[0].Drastiriotita.set(u8("ΕΜΠΟΡΙΟ"));
    e.Transactions[0].EidosSinalagis.set(u8("ΠΩΛΗΣΕΙΣ"));
    e.Transactions[0].PlithosSinal.set(3);
    e.Transactions[0].SynoloAxias.set(1500);
    e.Transactions[0].SynoloAxiasMetr.set(0.5);
    // A zero count and negative amounts in row 2, and a negative count in row 3, must all print as
    // empty captions.
    e.Transactions[1].PlithosSinal.set(0);
    e.Transactions[1].SynoloAxias.set(-5);
    e.Transactions[1].SynoloAxiasMetr.set(-1);
    e.Transactions[2].PlithosSinal.set(-2);
    e.Sxolia[0].set(u8("ΣΧΟΛΙΟ 1"));
    e.Sxolia[2].set(u8("ΣΧΟΛΙΟ 3"));
    // A fourth remark is set, yet no edSxolia4 label exists, so it is not expected anywhere.
    e.Sxolia[3].set(u8("ΣΧΟΛΙΟ 4"));
    // Page 4 splits amounts: "1.234," and "50".
    e.Codes[185].set(1234.5);
    const QMap<QString, QString> want{
        {QStringLiteral("edSymbolaio1"), u8("12345 ΠΑΠΑΣ")},
        {QStringLiteral("edPlace1"), u8("ΑΘΗΝΑ")},
        {QStringLiteral("edKathSynt1"), QStringLiteral("15")},
        {QStringLiteral("edKathSynt2"), QString()},
        {QStringLiteral("edOmilosDescr"), u8("ΟΜΙΛΟΣ ΑΕ")},
        {QStringLiteral("edKratosForol"), u8("ΕΛΛΑΔΑ")},
        {QStringLiteral("edKratosYpov"), QString()},
        {QStringLiteral("edDrastiriotita1"), u8("ΕΜΠΟΡΙΟ")},
        {QStringLiteral("edEidosSinalagis1"), u8("ΠΩΛΗΣΕΙΣ")},
        {QStringLiteral("edPlithosSinal1"), QStringLiteral("3")},
        {QStringLiteral("edSynoloAxias1"), QStringLiteral("1.500,00")},
        {QStringLiteral("edSynoloAxiasMetr1"), QStringLiteral("0,50")},
        {QStringLiteral("edPlithosSinal2"), QString()},
        {QStringLiteral("edSynoloAxias2"), QString()},
        {QStringLiteral("edSynoloAxiasMetr2"), QString()},
        {QStringLiteral("edPlithosSinal3"), QString()},
        {QStringLiteral("edSxolia1"), u8("ΣΧΟΛΙΟ 1")},
        {QStringLiteral("edSxolia2"), QString()},
        {QStringLiteral("edSxolia3"), u8("ΣΧΟΛΙΟ 3")},
        {QStringLiteral("edPP185"), QStringLiteral("1.234,")},
        {QStringLiteral("edFPP185"), QStringLiteral("50")},
    };
    // Sheet 41 carries page 4's labels, so the same expectations must hold there.
    for (auto kind : {E3PrintFormKind::Page4, E3PrintFormKind::Sheet41}) {
        SCOPED_TRACE(int(kind));
        const auto f = filled(kind);
        EXPECT_EQ(captions(*f, want.keys()), want);
        // Only the tick whose flag was set (code 672) is enabled. Code 671 stays disabled.
        EXPECT_TRUE(f->isEnabled(QStringLiteral("sbCode672")));
        EXPECT_FALSE(f->isEnabled(QStringLiteral("sbCode671")));
    }
}

// ---- The drawn page ---------------------------------------------------------------------------------

// Paints the filled form on one PDF page of its paper and returns the page's text.
QString paintedText(const E3PrintForm& f, const QString& path) {
    {
        // The writer and painter live inside this block. Leaving it ends the painter and finishes
        // the PDF before pdftotext reads the file.
        QPdfWriter w(path);
        // Sheets go on A3 landscape and single pages on A4 portrait, each with the form's design
        // margins in millimetres.
        w.setPageSize(QPageSize(f.isA3() ? QPageSize::A3 : QPageSize::A4));
        w.setPageOrientation(f.isA3() ? QPageLayout::Landscape : QPageLayout::Portrait);
        w.setPageMargins(f.designMargins(), QPageLayout::Millimeter);
        QPainter p(&w);
        // The scale passed is dots per millimetre: the resolution in dots per inch divided by 25.4
        // millimetres per inch.
        f.paint(p, w.resolution() / 25.4);
    }
    const QStringList pages = test::pdfPages(path);
    // A missing or unreadable PDF yields an empty text, which makes the text checks fail rather
    // than crash.
    return pages.isEmpty() ? QString() : pages.first();
}

TEST_F(E3PrintForms, APaintedPageShowsItsValuesAndOnlyTheTicksSet) {
    // The test is skipped when the pdftotext tool is not available.
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    rec().Details.Codes[185].set(98765.43);
    rec().Details.Codes[70].set(4321);
    rec().Details.Sxolia[0].set(u8("ΠΑΡΑΤΗΡΗΣΗ ΕΝΑ"));
    auto p4 = filled(E3PrintFormKind::Page4);
    // A named font family is set for the painted page before it is drawn.
    p4->setFontFamily(QStringLiteral("DejaVu Serif"));
    const QString text4 = paintedText(*p4, dir.filePath(QStringLiteral("p4.pdf")));
    // 98765.43 is split: the integer part "98.765," and, as a separate word, "43".
    EXPECT_TRUE(text4.contains(QStringLiteral("98.765,"))) << test::str(text4);
    EXPECT_TRUE(text4.contains(QStringLiteral("43")));
    EXPECT_TRUE(text4.contains(u8("ΠΑΡΑΤΗΡΗΣΗ ΕΝΑ")));
    EXPECT_TRUE(text4.contains(u8("ΥΠΟΥΡΓΕΙΟ ΟΙΚΟΝΟΜΙΚΩΝ ΓΓΠΣ - ΔΛΟΣΕΛΥ")));
    EXPECT_TRUE(text4.contains(QStringLiteral("185")));  // the code beside its box
    // No label name may leak into the printed text.
    EXPECT_FALSE(text4.contains(QStringLiteral("edPP")));
    // Counts the whitespace-separated words that are exactly "X". Every tick caption is an X, so
    // this gives the number of ticks that were drawn.
    const auto xs = [](const QString& t) {
        return t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).count(QStringLiteral("X"));
    };
    // Nothing is ticked in the record, so no X may appear on page 4.
    EXPECT_EQ(xs(text4), 0) << "a tick printed while not set";

    // One tick on each half of sheet 41: 671 is on page 4 and 006 is on page 1, so exactly 2 Xs
    // are expected.
    rec().Details.Code671 = 1;
    rec().Details.Code006 = 1;
    const auto sheet = filled(E3PrintFormKind::Sheet41);
    const QString text41 = paintedText(*sheet, dir.filePath(QStringLiteral("s41.pdf")));
    // Code 70 sits on page 1, so it prints whole with its cents, unlike the split code 185.
    EXPECT_TRUE(text41.contains(QStringLiteral("4.321,00")));  // the right half: page 1
    EXPECT_TRUE(text41.contains(QStringLiteral("98.765,")));   // the left half: page 4
    EXPECT_EQ(xs(text41), 2);
}

// Every page at the longest values its fields take: the name at its width, twelve-digit amounts
// in every code and every remark line full. No word leaves the paper.
TEST_F(E3PrintForms, EveryPageKeepsItsWordsOnThePaperAtTheLongestValues) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    rec().BigName.set(QString(200, QChar(u'Ω')) + u8(" ΕΜΠΟΡΙΚΗ ΕΤΑΙΡΕΙΑ ΤΡΟΦΙΜΩΝ ΚΑΙ ΠΟΤΩΝ ΑΝΩΝΥΜΗ ΕΤΑΙΡΕΙΑ"));
    // Odd codes get twelve integer digits and even codes get eleven digits with a minus sign, to
    // test both the widest positive and the widest negative text.
    for (int code = 1; code <= 999; ++code) rec().Details.Codes[code].set(code % 2 ? 999999999999.99 : -99999999999.99);
    // Every remark line is filled with a long text of 100 repeated letters after a word.
    for (auto& s : rec().Details.Sxolia) s.set(u8("ΠΑΡΑΤΗΡΗΣΗ ") + QString(100, QChar(u'Α')));
    const E3PrintFormKind kinds[] = {E3PrintFormKind::Page1, E3PrintFormKind::Page2, E3PrintFormKind::Page3,
                                     E3PrintFormKind::Page4, E3PrintFormKind::Sheet41, E3PrintFormKind::Sheet23};
    for (const E3PrintFormKind kind : kinds) {
        SCOPED_TRACE(int(kind));
        const auto f = filled(kind);
        // The same file name is reused for every kind, and each paint overwrites it.
        const QString path = dir.filePath(QStringLiteral("e3.pdf"));
        // Both logs are made before the paint and read after it, so they cover this one painting.
        report::CutLog log;
        report::DrawLog drawn;
        paintedText(*f, path);
        EXPECT_TRUE(log.cut.isEmpty()) << log.cut.join(QLatin1Char('\n')).toStdString();
        // Each value whole inside its label's box, not run into its neighbour.
        QList<test::PlacedText> placed;
        // The drawn texts with their page and box are collected for the placement checks below.
        for (const report::DrawLog::Entry& e : drawn.drawn) placed << test::PlacedText{e.text, e.page, e.box};
        EXPECT_FALSE(placed.isEmpty());
        // Every word on the page comes from a text the check sees: the fixed captions and
        // headings as well as the values.
        QSet<QString> logged;
        // Every word of every drawn text is gathered, so a PDF word found nowhere here must have
        // been drawn outside this record.
        for (const test::PlacedText& t : placed)
            for (const QString& w : t.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) logged.insert(w);
        QStringList unseen;
        for (const test::PdfWord& w : test::pdfWords(path))
            if (!logged.contains(w.text)) unseen << w.text;
        EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1Char(' ')).left(2000).toStdString();
        // Each drawn text must lie whole inside the box it was given.
        const QStringList outside = test::textsOutsideTheirBoxes(path, placed);
        EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).left(3000).toStdString();
        // No PDF word may lie outside the paper.
        const QStringList off = test::wordsOffPaper(path, 0);
        EXPECT_TRUE(off.isEmpty()) << off.join(QLatin1Char('\n')).left(2000).toStdString();
    }
}

// The golden year computed from the books and recalculated: its codes on the drawn pages 2 to 4.
TEST_F(E3PrintForms, TheGoldenYearsCodesAppearOnTheDrawnPages) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    // The order matters: the golden year is loaded first, then computed from the books, then
    // recalculated, and only then printed.
    goldenYear();
    compute(rec());
    RecalculateE3(rec());
    QTemporaryDir dir;
    struct Case {
        E3PrintFormKind kind;
        QStringList texts;
    };
    // Strings expected on each drawn page, such as "1.400," on pages 2 and 3. Page 2 also expects
    // the cents "55" as a separate word.
    const Case cases[] = {
        {E3PrintFormKind::Page2, {QStringLiteral("1.400,"), QStringLiteral("850,"), QStringLiteral("60,"),
                                  QStringLiteral("154,"), QStringLiteral("55")}},
        {E3PrintFormKind::Page3, {QStringLiteral("1.400,")}},
        {E3PrintFormKind::Page4, {QStringLiteral("574,")}},
        {E3PrintFormKind::Sheet23, {QStringLiteral("1.400,"), QStringLiteral("850,"), QStringLiteral("154,")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case writes its own file, g1.pdf to g4.pdf, so no page's text is read from another
        // case's output.
        const QString text = paintedText(*filled(c.kind), dir.filePath(QStringLiteral("g%1.pdf").arg(++n)));
        for (const QString& t : c.texts) EXPECT_TRUE(text.contains(t)) << int(c.kind) << " " << test::str(t);
    }
}

TEST_F(E3PrintForms, APaintedValueLiesInItsCodesBox) {
    // The same form painted twice, the second time with one value: the new ink lies right of the
    // code's grey cell on page 2, where its box is.
    const auto blank = filled(E3PrintFormKind::Page2);
    // The only change between the two paintings is code 100's value.
    rec().Details.Codes[100].set(888888.88);
    const auto one = filled(E3PrintFormKind::Page2);
    // The paint scale is 8 pixels per millimetre, so the image is 195·8 = 1560 by 287·8 = 2296
    // pixels.
    const double dpm = 8;
    const auto draw = [&](const E3PrintForm& f) {
        QImage img(int(195 * dpm), int(287 * dpm), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        f.paint(p, dpm);
        return img;
    };
    const QImage a = draw(*blank), b = draw(*one);
    QRect changed;
    // Every pixel that differs widens the rectangle, which ends up as the bounding box of the new
    // ink.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty());
    // Code 100: first activity column, first row of the page's code rows.
    EXPECT_LT(changed.left(), int(39 * dpm));
    EXPECT_GT(changed.left(), int(6 * dpm));
    EXPECT_LT(changed.bottom(), int(30 * dpm));
    EXPECT_GT(changed.top(), int(15 * dpm));
}

}  // namespace
}  // namespace vlt::e3

namespace vlt::e3 {
namespace {

// The words of a PDF's first page with their left and right edges (points), from pdftotext -bbox.
QList<std::tuple<QString, double, double>> pdfWords(const QString& path) {
    QProcess p;
    // The arguments limit pdftotext to page 1 (-f 1 -l 1) and ask for the word boxes, written to
    // standard output ("-").
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    // The call waits at most 30 seconds. Whatever output exists by then is parsed.
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Each word element yields its text and its left and right edges. Its vertical edges are
    // matched but not kept. The pattern is static, so it is compiled only once.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<std::tuple<QString, double, double>> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The tuple holds the text, then xMin as the left edge, then xMax as the right edge.
        words.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// On every page that splits its amounts, the cents stand right of the divider with room to
// spare: the integer part with its comma ends clear of the cents, and the cents are printed as
// a word of their own.
TEST_F(E3PrintForms, TheCentsStandClearRightOfTheIntegerPartOnEveryPage) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    struct Case {
        E3PrintFormKind kind;
        int code;
    };
    // One code from each page kind that splits its amounts, including page 4's code 650 and one
    // code on each sheet.
    const Case cases[] = {{E3PrintFormKind::Page2, 100}, {E3PrintFormKind::Page3, 733}, {E3PrintFormKind::Page4, 185},
                          {E3PrintFormKind::Page4, 650}, {E3PrintFormKind::Sheet23, 530}, {E3PrintFormKind::Sheet41, 180}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // 1400.37 prints as "1.400," and, as a separate word, "37". Those are the two words
        // searched for below.
        rec().Details.Codes[c.code].set(1400.37);
        const QString path = dir.filePath(QStringLiteral("c%1.pdf").arg(++n));
        paintedText(*filled(c.kind), path);
        const auto words = pdfWords(path);
        // -1 means not found. The assertions below then fail with a reason instead of measuring
        // the gap.
        double integerRight = -1, centsLeft = -1;
        for (const auto& [text, left, right] : words) {
            if (text == QStringLiteral("1.400,")) integerRight = right;
            if (text == QStringLiteral("37")) centsLeft = left;
        }
        ASSERT_GE(integerRight, 0) << "no integer part";
        ASSERT_GE(centsLeft, 0) << "no cents of their own";
        // More than a millimetre (2.83 points) apart: the divider between them touches neither.
        EXPECT_GT(centsLeft - integerRight, 2.83) << integerRight << " " << centsLeft;
        // Resetting the code to 0 keeps each case's amount off the forms painted in later cases.
        rec().Details.Codes[c.code].set(0);
    }
}

}  // namespace
}  // namespace vlt::e3
