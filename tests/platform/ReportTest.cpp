#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/report/PrintSetup.h"
#include "platform/report/Printout.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "support/PaperFit.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::report;

namespace {

using test::havePdfToText;
using test::pdfPages;

// ---- The band layout model, on round heights --------------------------------------------------

// Page of 100 units: two title lines, every band 10 high, so the body ends at 90.
Heights roundHeights() {
    Heights h;
    h.title = {10, 10};
    h.pageHeader = h.groupHeader = h.detail = h.groupFooter = h.totals = h.summaryLine = h.pageFooter = 10;
    return h;
}

// A report whose rows carry their group key in cell 0 and an amount in cell 1.
Report keyedReport(const QStringList& keys, bool grouped, bool summed, int summaryLines = 0) {
    Report r;
    r.title = {QStringLiteral("Εταιρεία"), QStringLiteral("Κατάσταση")};
    r.columns = {text(QStringLiteral("Κλειδί"), share()), amount(QStringLiteral("Ποσό"), mm(30), summed)};
    for (const QString& k : keys) r.rows << QStringList{k, QStringLiteral("1,00")};
    if (grouped) r.group.keyCell = 0;
    for (int i = 0; i < summaryLines; ++i) r.summary << QStringLiteral("Γραμμή %1").arg(i);
    return r;
}

QStringList repeat(const QString& key, int n) { return QStringList(n, key); }

struct LayoutCase {
    const char* name;
    QStringList keys;
    bool grouped;
    bool summed;
    int summaryLines;
    int pages;
    QList<int> pageStartRows;   // the first detail row of each page that has one
    QList<int> silverRows;      // every row painted silver
    QList<int> groupHeaderPages;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesBandsOnPages) {
    const LayoutCase& c = GetParam();
    const Report r = keyedReport(c.keys, c.grouped, c.summed, c.summaryLines);
    const Plan plan = makePlan(r, 100, roundHeights());
    ASSERT_EQ(plan.pageCount(), c.pages);

    QList<int> starts, silver, headers;
    for (int p = 0; p < plan.pageCount(); ++p) {
        const QList<Band>& bands = plan.pages[p].bands;
        // Title on the first page only; the page header on every page; the footer last, at the foot.
        int titles = 0;
        for (const Band& b : bands) titles += b.kind == Band::Title;
        EXPECT_EQ(titles, p == 0 ? 2 : 0) << "page " << p + 1;
        EXPECT_EQ(bands[p == 0 ? 2 : 0].kind, Band::PageHeader);
        ASSERT_EQ(bands.last().kind, Band::PageFooter);
        EXPECT_DOUBLE_EQ(bands.last().top, 90);
        bool first = true;
        for (int i = 0; i < bands.size() - 1; ++i) {
            const Band& b = bands[i];
            EXPECT_LE(b.top + b.height, 90 + 1e-9) << "band crosses the page footer on page " << p + 1;
            if (i > 0) {
                EXPECT_DOUBLE_EQ(b.top, bands[i - 1].top + bands[i - 1].height);
            }
            if (b.kind == Band::Detail) {
                if (first) starts << b.index;
                first = false;
                if (b.silver) silver << b.index;
            }
            if (b.kind == Band::GroupHeader) {
                headers << p + 1;
                // Never alone at the foot of a page: a detail row follows on the same page.
                ASSERT_LT(i + 1, bands.size() - 1);
                EXPECT_EQ(bands[i + 1].kind, Band::Detail);
            }
        }
    }
    EXPECT_EQ(starts, c.pageStartRows);
    EXPECT_EQ(silver, c.silverRows);
    EXPECT_EQ(headers, c.groupHeaderPages);
}

// Page 1 has room for 6 rows below the title and header (30..90), later pages for 8.
INSTANTIATE_TEST_SUITE_P(
    Report, LayoutTest,
    ::testing::Values(
        // White and silver run on across the page break when there are no groups.
        LayoutCase{"plain", repeat(QStringLiteral("Α"), 12), false, false, 0, 2, {0, 6}, {1, 3, 5, 7, 9, 11}, {}},
        // Exactly one page full.
        LayoutCase{"full", repeat(QStringLiteral("Α"), 6), false, false, 0, 1, {0}, {1, 3, 5}, {}},
        // Each group starts white again; its footer may open a page.
        LayoutCase{"groups", repeat(QStringLiteral("Α"), 5) + repeat(QStringLiteral("Β"), 4), true, true, 0, 2, {0, 5},
                   {1, 3, 6, 8}, {1, 2}},
        // The second group's header would fit at 80..90 but not with its first row: both move.
        LayoutCase{"orphan header", repeat(QStringLiteral("Α"), 3) + repeat(QStringLiteral("Β"), 3), true, true, 0, 2,
                   {0, 3}, {1, 4}, {1, 2}},
        // Groups of one row each start white; without sums or a footer caption there are no footers,
        // and the third header fits at 70..90 with its first row.
        LayoutCase{"small groups", repeat(QStringLiteral("Α"), 1) + repeat(QStringLiteral("Β"), 1) + repeat(QStringLiteral("Γ"), 3),
                   true, false, 0, 2, {0, 3}, {3}, {1, 1, 1}},
        // Totals and three summary lines (40 high) do not fit below row 3 (ends at 70): all move.
        LayoutCase{"summary kept together", repeat(QStringLiteral("Α"), 4), false, true, 3, 2, {0}, {1, 3}, {}},
        // Nothing to list: one page with the title, header and footer.
        LayoutCase{"empty", {}, true, true, 0, 1, {}, {}, {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        return QString::fromLatin1(info.param.name).replace(u' ', u'_').toStdString();
    });

// A report that asks for it carries its title band on every page, and the room of a later page
// counts it: 20 rows take 3 title lines + header (40) and the footer (10) off each page of 100.
TEST(ReportLayout, TitleOnEveryPageWhenAsked) {
    Report r = keyedReport(repeat(QStringLiteral("Α"), 20), false, false);
    r.title << QStringLiteral("Περίοδος");
    r.titleOnEveryPage = true;
    Heights h = roundHeights();
    h.title = {10, 10, 10};
    const Plan plan = makePlan(r, 100, h);
    ASSERT_EQ(plan.pageCount(), 4);  // 5 rows a page
    for (int p = 0; p < plan.pageCount(); ++p) {
        const QList<Band>& bands = plan.pages[p].bands;
        ASSERT_GE(bands.size(), 5);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(bands[i].kind, Band::Title) << "page " << p + 1;
            EXPECT_EQ(bands[i].index, i);
        }
        EXPECT_EQ(bands[3].kind, Band::PageHeader);
        for (const Band& b : bands)
            if (b.kind != Band::PageFooter) {
                EXPECT_LE(b.top + b.height, 90 + 1e-9) << "page " << p + 1;
            }
    }
}

// A group that goes on over pages is named again below the column titles of each page it goes on
// to when the report asks; otherwise only where it starts. Rows of Α fill page 1 (5 rows) and
// page 2 (7 rows with the caption, 7 and the footer without it); Β follows on page 3.
TEST(ReportLayout, GroupCaptionHeadsEveryPageOfItsGroupWhenAsked) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        Report r = keyedReport(repeat(QStringLiteral("Α"), 12) + repeat(QStringLiteral("Β"), 3), true, true);
        r.group.captionOnEveryPage = asked;
        const Plan plan = makePlan(r, 100, roundHeights());
        ASSERT_EQ(plan.pageCount(), 3);
        QList<QList<int>> headers;
        QList<int> firstRows;
        for (const Page& page : plan.pages) {
            headers << QList<int>{};
            int first = -1;
            for (int i = 0; i < page.bands.size(); ++i) {
                const Band& b = page.bands[i];
                if (b.kind == Band::GroupHeader) {
                    headers.last() << b.index;
                    // Below the page header, before the rows (or the footer) of its group.
                    EXPECT_NE(page.bands[i - 1].kind, Band::Title);
                    EXPECT_TRUE(page.bands[i + 1].kind == Band::Detail || page.bands[i + 1].kind == Band::GroupFooter);
                }
                if (b.kind == Band::Detail && first < 0) first = b.index;
                if (b.kind != Band::PageFooter) {
                    EXPECT_LE(b.top + b.height, 90 + 1e-9);
                }
            }
            firstRows << first;
        }
        EXPECT_EQ(headers, asked ? (QList<QList<int>>{{0}, {0}, {0, 1}}) : (QList<QList<int>>{{0}, {}, {1}}));
        EXPECT_EQ(firstRows, (QList<int>{0, 5, 12}));
        EXPECT_EQ(plan.pageOf(Band::GroupHeader, 0), 1);  // where the group starts
    }
}

TEST(ReportLayout, SummaryBlockMovesWholeAndTotalsComeFirst) {
    const Plan plan = makePlan(keyedReport(repeat(QStringLiteral("Α"), 4), false, true, 3), 100, roundHeights());
    ASSERT_EQ(plan.pageCount(), 2);
    EXPECT_EQ(plan.pageOf(Band::Totals, -1), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(plan.pageOf(Band::SummaryLine, i), 2);
    const QList<Band>& p2 = plan.pages[1].bands;
    EXPECT_EQ(p2[1].kind, Band::Totals);
    EXPECT_EQ(p2[2].kind, Band::SummaryLine);
}

TEST(ReportLayout, GroupsAndSumsFollowRowOrder) {
    Report r;
    r.columns = {text(QStringLiteral("Λογαριασμός"), share()), amount(QStringLiteral("Χρέωση"), mm(25)),
                 amount(QStringLiteral("Υπόλοιπο"), mm(25), false)};
    r.group.keyCell = 3;  // a cell that no column shows
    r.rows = {{QStringLiteral("α"), QStringLiteral("1.000,25"), QStringLiteral("5,00"), QStringLiteral("70")},
              {QStringLiteral("β"), QStringLiteral("234,25"), QStringLiteral("5,00"), QStringLiteral("70")},
              {QStringLiteral("γ"), QStringLiteral("όχι ποσό"), QStringLiteral("5,00"), QStringLiteral("70")},
              {QStringLiteral("δ"), QStringLiteral("-0,5"), QStringLiteral("5,00"), QStringLiteral("71")},
              {QStringLiteral("ε"), QString(), QStringLiteral("5,00"), QStringLiteral("70")}};
    Plan plan;
    summarise(r, plan);
    ASSERT_EQ(plan.groups.size(), 3);  // 70, 71, and 70 again: groups are runs of equal keys
    EXPECT_EQ(plan.groups[0].first, 0);
    EXPECT_EQ(plan.groups[0].last, 2);
    EXPECT_EQ(plan.groups[2].key, QStringLiteral("70"));
    EXPECT_DOUBLE_EQ(plan.groups[0].sums[1], 1234.5);
    EXPECT_DOUBLE_EQ(plan.groups[0].sums[2], 0);  // not summed
    EXPECT_DOUBLE_EQ(plan.groups[1].sums[1], -0.5);
    EXPECT_DOUBLE_EQ(plan.totals[1], 1234.0);
}

TEST(ReportLayout, ReadsGreekAmounts) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"1.234,50", 1234.5}, {"1234,5", 1234.5}, {" -12,00 ", -12.0}, {"1.000.000", 1e6},
                 {"", std::nullopt},   {"12.5a", std::nullopt}, {"ΝΑΙ", std::nullopt}, {"1,2,3", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(readAmount(QString::fromUtf8(c.text)), c.value) << c.text;
}

// ---- Print setup --------------------------------------------------------------------------------

// Amount cells print grouped whatever form they come in; a cell that is no amount stands as it is.
TEST(ReportLayout, AmountCellsPrintGrouped) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"1800", "1.800,00"},       {"1800,00", "1.800,00"}, {"1234,5", "1.234,50"}, {"1.234,50", "1.234,50"},
                 {"-999999999999,99", "-999.999.999.999,99"}, {"0", "0,00"}, {"", ""},   {"10/02/2024", "10/02/2024"},
                 {"ΛΑΘΟΣ", "ΛΑΘΟΣ"}};
    for (const auto& c : cases) EXPECT_EQ(amountCell(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    EXPECT_EQ(amountCell(QStringLiteral("12345"), 0), QStringLiteral("12.345"));
}

TEST(PrintSetupTest, RoundTripsThroughAPrinter) {
    // Whatever the print dialog chose comes back from the printer: the output file and format
    // above all, since a print to a file must not lose its file on the way to the report.
    QList<PrintSetup> setups(3);
    setups[0].copies = 2;
    setups[0].orientation = QPageLayout::Landscape;
    setups[1].output = PrintSetup::PdfFile;
    setups[1].outputFileName = QStringLiteral("/tmp/kiniseis.pdf");
    setups[1].range = PrintSetup::PageRange;
    setups[1].fromPage = 3;
    setups[1].toPage = 5;
    setups[1].pageSize = QPageSize(QPageSize::A4);
    setups[2].output = PrintSetup::PdfFile;
    setups[2].outputFileName = QStringLiteral("/tmp/isozygio.pdf");
    setups[2].copies = 3;
    setups[2].collate = false;
    setups[2].lastPageFirst = true;
    setups[2].grayScale = true;
    setups[2].orientation = QPageLayout::Landscape;
    setups[2].pageSize = QPageSize(QPageSize::A3);
    for (const PrintSetup& s : setups) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        s.applyTo(printer);
        if (s.output == PrintSetup::PdfFile) {
            EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
            EXPECT_EQ(printer.outputFileName(), s.outputFileName);
        }
        EXPECT_EQ(printer.copyCount(), s.copies);
        EXPECT_EQ(printer.printRange(), s.range == PrintSetup::PageRange ? QPrinter::PageRange : QPrinter::AllPages);
        PrintSetup back;
        back.readFrom(printer);
        if (!s.pageSize.isValid()) back.pageSize = QPageSize();
        if (s.output == PrintSetup::Printer) {  // whatever printer the machine has
            back.output = PrintSetup::Printer;
            back.printerName.clear();
            back.outputFileName.clear();
        }
        EXPECT_EQ(back, s) << s.outputFileName.toStdString();
    }
}

TEST(PrintSetupTest, TheSessionOwnsOne) {
    test::DataRoot root;
    PrintSetup& s = root.session().PrintSetup;
    EXPECT_EQ(s, PrintSetup{});
    s.fromPage = 1;
    s.toPage = 20;
    EXPECT_EQ(Session::current().PrintSetup.toPage, 20);
}

// ---- Rendering ------------------------------------------------------------------------------------

const QString kCustomers = QStringLiteral("Πελάτες");
const QString kSuppliers = QStringLiteral("Προμηθευτές");
constexpr int kCustomerRows = 70;
constexpr int kSupplierRows = 60;

QString rowName(int i) { return QStringLiteral("Συναλλασσόμενος %1 Ηρακλείου").arg(i, 3, 10, QLatin1Char('0')); }

// Two groups of Greek rows: the customers sum to 1.234,50, the suppliers to 60.015,00.
Report listing() {
    Report r;
    r.title = {QStringLiteral("ΑΛΦΑ ΕΜΠΟΡΙΚΗ Α.Ε."), QStringLiteral("Κατάλογος Συναλλασσομένων"),
               QStringLiteral("Περίοδος 01/01/2024 - 31/12/2024")};
    r.columns = {text(QStringLiteral("Α.Φ.Μ."), mm(25)), text(QStringLiteral("Επωνυμία"), share()),
                 text(QStringLiteral("Πόλη"), mm(30), Align::Center), amount(QStringLiteral("Υπόλοιπο"), mm(30))};
    r.group.keyCell = 4;
    r.group.header = [](const QStringList& row) { return QStringLiteral("Κατηγορία: ") + row[4]; };
    r.group.footer = [](const QStringList& row) { return QStringLiteral("Σύνολο ") + row[4]; };
    r.totalsCaption = QStringLiteral("Γενικό Σύνολο");
    r.summary = {QStringLiteral("Τέλος καταλόγου")};
    for (int i = 0; i < kCustomerRows + kSupplierRows; ++i) {
        const bool customer = i < kCustomerRows;
        const QString balance = customer ? (i == 0 ? QStringLiteral("544,5") : QStringLiteral("10")) : QStringLiteral("1.000,25");
        r.rows << QStringList{QString::number(100000000 + i), rowName(i), QStringLiteral("Ηράκλειο"), balance,
                              customer ? kCustomers : kSuppliers};
    }
    return r;
}

// The line of a page's text that holds every part, or empty.
QString lineWith(const QString& page, const QStringList& parts) {
    for (const QString& line : page.split(u'\n')) {
        bool all = true;
        for (const QString& p : parts) all = all && line.contains(p);
        if (all) return line;
    }
    return {};
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(RenderTest, ListingToPdf) {
    const Report r = listing();
    const QString pdf = path("listing.pdf");
    ASSERT_TRUE(writePdf(r, pdf));
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    {
        QPdfWriter probe(path("probe.pdf"));
        probe.setPageSize(QPageSize(QPageSize::A4));
        probe.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        EXPECT_EQ(pageCount(r, probe), 3);
    }

    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(pages[p].count(QStringLiteral("Σελίδα")), 1) << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Σελίδα %1 από 3").arg(p + 1))) << "page " << p + 1;
        // The column titles head every page; the title band only the first.
        EXPECT_FALSE(lineWith(pages[p], {QStringLiteral("Α.Φ.Μ."), QStringLiteral("Επωνυμία"), QStringLiteral("Υπόλοιπο")})
                         .isEmpty());
        EXPECT_EQ(pages[p].contains(QStringLiteral("Κατάλογος Συναλλασσομένων")), p == 0);
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ΑΛΦΑ ΕΜΠΟΡΙΚΗ Α.Ε.")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Περίοδος 01/01/2024 - 31/12/2024")));

    // Every row once, in order, with its amount in the Greek format.
    const QString all = pages.join(QString());
    qsizetype at = 0;
    for (int i = 0; i < kCustomerRows + kSupplierRows; ++i) {
        const qsizetype found = all.indexOf(rowName(i), at);
        ASSERT_GE(found, 0) << "row " << i << " missing or out of order";
        at = found + 1;
    }
    EXPECT_FALSE(lineWith(all, {rowName(0), QStringLiteral("544,50")}).isEmpty());
    EXPECT_FALSE(lineWith(all, {rowName(1), QStringLiteral("10,00")}).isEmpty());
    EXPECT_FALSE(lineWith(all, {rowName(kCustomerRows), QStringLiteral("1.000,25")}).isEmpty());

    // Group headers before their rows, footers with their sums after them, then the totals.
    const qsizetype customers = all.indexOf(QStringLiteral("Κατηγορία: Πελάτες"));
    const qsizetype suppliers = all.indexOf(QStringLiteral("Κατηγορία: Προμηθευτές"));
    ASSERT_GE(customers, 0);
    ASSERT_GE(suppliers, 0);
    EXPECT_LT(customers, all.indexOf(rowName(0)));
    EXPECT_LT(all.indexOf(rowName(kCustomerRows - 1)), suppliers);
    EXPECT_LT(suppliers, all.indexOf(rowName(kCustomerRows)));
    const QString customerFooter = lineWith(all, {QStringLiteral("Σύνολο Πελάτες")});
    EXPECT_TRUE(customerFooter.contains(QStringLiteral("1.234,50"))) << customerFooter.toStdString();
    EXPECT_TRUE(lineWith(all, {QStringLiteral("Σύνολο Προμηθευτές")}).contains(QStringLiteral("60.015,00")));
    EXPECT_TRUE(lineWith(pages[2], {QStringLiteral("Γενικό Σύνολο")}).contains(QStringLiteral("61.249,50")));
    EXPECT_GT(pages[2].indexOf(QStringLiteral("Τέλος καταλόγου")), pages[2].indexOf(QStringLiteral("Γενικό Σύνολο")));
}

TEST_F(RenderTest, TheTitleBandHeadsEveryPageWhenAsked) {
    Report r = listing();
    r.titleOnEveryPage = true;
    const QString pdf = path("titles.pdf");
    ASSERT_TRUE(writePdf(r, pdf));
    const QStringList pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 3);
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        for (const QString& line : r.title) EXPECT_EQ(pages[p].count(line), 1);
        // Above the column titles.
        EXPECT_LT(pages[p].indexOf(r.title.last()), pages[p].indexOf(QStringLiteral("Επωνυμία")));
    }
    // Every row still once, in order.
    const QString all = pages.join(QString());
    qsizetype at = 0;
    for (int i = 0; i < kCustomerRows + kSupplierRows; ++i) {
        const qsizetype found = all.indexOf(rowName(i), at);
        ASSERT_GE(found, 0) << "row " << i;
        at = found + 1;
    }
}

// The band engine notes every cell it draws with the cell's rectangle and page: each word of
// every page comes from a noted text of that page, and each text shows whole inside its cell.
TEST_F(RenderTest, TheDrawLogNotesEveryCellOfAListingOnItsPage) {
    const Report r = listing();
    const QString pdf = path("noted.pdf");
    DrawLog drawn;
    ASSERT_TRUE(writePdf(r, pdf));
    QList<test::PlacedText> placed;
    QSet<QString> logged;  // "page|word"
    int lastPage = 0;
    for (const DrawLog::Entry& e : drawn.drawn) {
        placed << test::PlacedText{e.text, e.page, e.box};
        lastPage = std::max(lastPage, e.page);
        for (const QString& w : e.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            logged.insert(QString::number(e.page) + QLatin1Char('|') + w);
    }
    EXPECT_EQ(lastPage, 3);
    QStringList unseen;
    for (const test::PdfWord& w : test::pdfWords(pdf))
        if (!logged.contains(QString::number(w.page) + QLatin1Char('|') + w.text))
            unseen << QStringLiteral("page %1: %2").arg(w.page).arg(w.text);
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QLatin1Char('\n')).left(2000).toStdString();
    const QStringList outside = test::textsOutsideTheirBoxes(pdf, placed);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).left(2000).toStdString();
}

// The text of a page above its first detail row: the title band and the column headings.
QString headingsOf(const QString& page, const QString& firstRow) {
    const qsizetype end = page.indexOf(firstRow);
    return end < 0 ? page : page.left(end);
}

// A title line wider than a portrait page goes on to the next line whole, never cut; the band
// grows with it and the rows still follow it.
TEST_F(RenderTest, LongTitlesWrapWhole) {
    Report r = listing();
    r.orientation = QPageLayout::Portrait;
    r.titleOnEveryPage = true;
    r.title[1] = QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΣΥΝΟΛΙΚΩΝ ΠΩΛΗΣΕΩΝ ΑΝΑ ΣΥΝΤΕΛΕΣΤΗ ΑΝΑΜΟΡΦΩΣΗΣ ΚΑΙ ΑΝΑ ΚΩΔΙΚΟ ΔΡΑΣΤΗΡΙΟΤΗΤΑΣ "
                                "ΤΗΣ ΕΤΑΙΡΕΙΑΣ ΓΙΑ ΤΗΝ ΠΕΡΙΟΔΟ");
    const QString pdf = path("longtitle.pdf");
    ASSERT_TRUE(writePdf(r, pdf));
    const QStringList pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 3);
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString top = headingsOf(pages[p], QStringLiteral("Επωνυμία"));
        EXPECT_FALSE(top.contains(QStringLiteral("…"))) << top.toStdString();
        // Every word in order, over more than one line.
        QString words = top.simplified();
        EXPECT_TRUE(words.contains(r.title[1])) << top.toStdString();
        const qsizetype first = top.indexOf(QStringLiteral("ΚΑΤΑΣΤΑΣΗ")), last = top.indexOf(QStringLiteral("ΠΕΡΙΟΔΟ"));
        ASSERT_GE(first, 0);
        EXPECT_TRUE(top.mid(first, last - first).contains(QLatin1Char('\n')));
    }
    const QString all = pages.join(QString());
    qsizetype at = 0;
    for (int i = 0; i < kCustomerRows + kSupplierRows; ++i) {
        const qsizetype found = all.indexOf(rowName(i), at);
        ASSERT_GE(found, 0) << "row " << i;
        at = found + 1;
    }
}

// Column headings are never cut: a heading too wide for its column goes on to a second line, and a
// column narrower than its heading's longest word is widened within the page.
TEST_F(RenderTest, ColumnHeadingsArePrintedWhole) {
    struct Case {
        const char* name;
        QList<report::Column> columns;
    };
    const QList<Case> cases = {
        {"narrow millimetre columns beside a share",
         {text(QStringLiteral("Ημερομηνία"), mm(12)), text(QStringLiteral("Παραστατικό"), mm(12)),
          text(QStringLiteral("Περιγραφή"), share()), amount(QStringLiteral("Προηγ. Χρέωση"), mm(16), false),
          amount(QStringLiteral("Προηγ. Πίστωση"), mm(16), false), amount(QStringLiteral("Περιόδου Χρέωση"), mm(16), false),
          amount(QStringLiteral("Περιόδου Πίστωση"), mm(16), false), amount(QStringLiteral("Σύνολο Χρέωση"), mm(16), false),
          amount(QStringLiteral("Σύνολο Πίστωση"), mm(16), false)}},
        {"millimetre columns only",
         {text(QStringLiteral("Κωδικός"), mm(40)), text(QStringLiteral("Ημερομηνία Λήξης"), mm(10)),
          amount(QStringLiteral("Συνολική Καθαρή Αξία Παραστατικού"), mm(18), false), text(QStringLiteral("Σχόλια"), mm(110))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report r;
        r.title = {QStringLiteral("ΑΛΦΑ Α.Ε.")};
        r.columns = c.columns;
        r.totals = false;
        QStringList row;
        for (int i = 0; i < r.columns.size(); ++i) row << (r.columns[i].amount ? QStringLiteral("1,00") : QStringLiteral("ΓΡΑΜΜΗ"));
        r.rows = {row};
        const QString pdf = path("headings.pdf");
        ASSERT_TRUE(writePdf(r, pdf));
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        const QString head = headingsOf(pages[0], QStringLiteral("ΓΡΑΜΜΗ"));
        EXPECT_FALSE(head.contains(QStringLiteral("…"))) << head.toStdString();
        QStringList words;
        for (const report::Column& col : r.columns) words << col.title.split(u' ', Qt::SkipEmptyParts);
        for (const QString& w : words) EXPECT_GE(head.count(w), words.count(w)) << w.toStdString() << "\n" << head.toStdString();
        // Debit and credit of each pair can be told apart: three of each under the six amounts.
        if (r.columns.size() == 9) {
            EXPECT_EQ(head.count(QStringLiteral("Χρέωση")), 3);
            EXPECT_EQ(head.count(QStringLiteral("Πίστωση")), 3);
        }
    }
}

TEST_F(RenderTest, LongCellsWrapWithinTheirColumn) {
    Report r;
    r.columns = {text(QStringLiteral("Κωδικός"), mm(20)), text(QStringLiteral("Περιγραφή"), mm(40)),
                 amount(QStringLiteral("Ποσό"), mm(30))};
    const QString tooLong = QStringLiteral("Πολύ μεγάλη περιγραφή λογαριασμού που δεν χωράει στη στήλη της");
    r.rows = {{QStringLiteral("30.00"), tooLong, QStringLiteral("1,5")},
              {QStringLiteral("30.01"), QStringLiteral("Σύντομη"), QStringLiteral("2")}};
    r.summary = {QStringLiteral("Μια γραμμή σύνοψης ") + QString(30, QLatin1Char('X')) + QStringLiteral(" που δεν χωράει ") +
                 QStringLiteral("σε μία γραμμή της σελίδας, γιατί έχει πολλές λέξεις, και συνεχίζει ως το τέλος της")};
    EXPECT_EQ(cutTexts(r), QStringList{});
    const QString pdf = path("wrapped.pdf");
    ASSERT_TRUE(writePdf(r, pdf));
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0].simplified();
    EXPECT_FALSE(page.contains(QStringLiteral("…")));
    // The row's cells stand on its first line; the description goes on below, before the next row.
    EXPECT_FALSE(lineWith(pages[0], {QStringLiteral("30.00"), QStringLiteral("Πολύ"), QStringLiteral("1,50")}).isEmpty())
        << pages[0].toStdString();
    const qsizetype end = page.indexOf(QStringLiteral("της"), page.indexOf(QStringLiteral("στήλη")));
    EXPECT_GT(end, 0);
    EXPECT_LT(end, page.indexOf(QStringLiteral("30.01")));
    for (const QString& word : tooLong.split(u' ')) EXPECT_TRUE(page.contains(word)) << word.toStdString();
    for (const QString& word : r.summary[0].split(u' ')) EXPECT_TRUE(page.contains(word)) << word.toStdString();
}

// The layer notes every text it cuts; amounts, sums and the sum lines' captions are never cut:
// the amount columns widen within the page, and a report too wide even so prints its columns in
// a smaller type.
TEST(ReportFit, AmountsSumsAndCaptionsShowWholeAtTwelveDigits) {
    struct Case {
        const char* name;
        int amountColumns;
        QPageLayout::Orientation orientation;
        Width width;  // of each amount column
        bool captionColumnNarrow;
    };
    const Case cases[] = {
        {"two millimetre columns too narrow", 2, QPageLayout::Portrait, mm(14), false},
        {"six shares beside a description", 6, QPageLayout::Portrait, share(), false},
        {"seventeen shares across, a narrow first column", 17, QPageLayout::Landscape, share(), true},
        {"twelve shares upright", 12, QPageLayout::Portrait, share(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report r;
        r.title = {QStringLiteral("ΑΛΦΑ Α.Ε."), QStringLiteral("Κατάσταση")};
        r.orientation = c.orientation;
        r.columns = {c.captionColumnNarrow ? text(QStringLiteral("Λογ."), mm(9)) : text(QStringLiteral("Περιγραφή"), share())};
        for (int i = 0; i < c.amountColumns; ++i) r.columns << amount(QStringLiteral("Αξία %1").arg(i + 1), c.width);
        r.group.keyCell = 0;
        r.group.footer = [](const QStringList&) { return QStringLiteral("Σύνολα:"); };
        r.totalsCaption = QStringLiteral("Γενικά Σύνολα");
        // Rows and sums of 12 digits (grouped: "-9.999.999.999,98"), negative ones too.
        for (const char* first : {"5555555555,55", "-4444444444,44"}) {
            QStringList row{QStringLiteral("1")};
            for (int i = 0; i < c.amountColumns; ++i) row << QString::fromLatin1(i % 2 ? "-4999999999,99" : first);
            r.rows << row;
        }
        const QStringList cut = cutTexts(r);
        EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut, as " << cut.join(QStringLiteral(" | ")).left(300).toStdString();
    }
}

TEST(ReportFit, ACutTextIsNotedWhole) {
    Report r;
    r.columns = {text(QStringLiteral("Κωδικός"), mm(20)), text(QStringLiteral("Περιγραφή"), mm(40))};
    const QString tooLong = QStringLiteral("Πολύ μεγάλη περιγραφή λογαριασμού που δεν χωράει στη στήλη της");
    // A title line breaks between words only: a single word wider than the page is cut, and noted.
    const QString word = QString(150, QChar(u'Ω'));
    r.title = {word};
    // A group's caption wider than the page goes on over the next line, whole.
    const QString caption = (tooLong + QLatin1Char(' ')).repeated(4);
    r.group.keyCell = 2;
    r.group.header = [caption](const QStringList&) { return caption; };
    r.rows = {{QStringLiteral("30.00"), tooLong, QStringLiteral("1")}, {QStringLiteral("30.01"), QStringLiteral("Σύντομη"), QStringLiteral("1")}};
    EXPECT_EQ(cutTexts(r), QStringList{word});
    // The painted forms note theirs too, each to the innermost log.
    CutLog outer;
    {
        CutLog inner;
        QImage image(200, 50, QImage::Format_RGB32);
        QPainter p(&image);
        drawTrimmed(p, font(9), QRectF(0, 0, 30, 20), tooLong, Qt::AlignLeft, 1);
        drawTrimmed(p, font(9), QRectF(0, 0, 190, 20), QStringLiteral("1,00"), Qt::AlignLeft, 1);
        // A text a little too long for its box is drawn smaller, whole.
        const QString total = QStringLiteral("999.999.999.999,99");
        const double width = QFontMetricsF(font(9), &image).horizontalAdvance(total);
        drawTrimmed(p, font(9), QRectF(0, 0, width * 0.8 + 2, 20), total, Qt::AlignRight, 1);
        EXPECT_EQ(p.font(), font(9));
        EXPECT_EQ(inner.cut, QStringList{tooLong});
    }
    EXPECT_EQ(outer.cut, QStringList{});
}

// A draw log notes each text a painted form draws with its cell in points of the page: the
// painter's moves and the page's margins counted, each on the page paintPages paints.
TEST(ReportFit, ADrawLogNotesEachTextInPointsOfItsPage) {
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("drawn.pdf")));
    setA4Page(writer, QPageLayout::Portrait);
    writer.setResolution(1200);
    DrawLog log;
    ASSERT_EQ(paintPages(writer, 2, 1, 0,
                         [](QPainter& p, int n) {
                             p.save();
                             p.translate(120, 0);
                             drawTrimmed(p, font(9), QRectF(0, 240 * n, 600, 120), QStringLiteral("Σελίδα %1").arg(n),
                                         Qt::AlignLeft, 0);
                             p.restore();
                         }),
              2);
    ASSERT_EQ(log.drawn.size(), 2);
    const double margin = kMarginMm * 72 / 25.4;
    for (int n = 1; n <= 2; ++n) {
        const DrawLog::Entry& e = log.drawn[n - 1];
        EXPECT_EQ(e.text, QStringLiteral("Σελίδα %1").arg(n));
        EXPECT_EQ(e.page, n);
        EXPECT_NEAR(e.box.left(), margin + 120 * 72.0 / 1200, 0.5);
        EXPECT_NEAR(e.box.top(), margin + 240 * n * 72.0 / 1200, 0.5);
        EXPECT_NEAR(e.box.width(), 600 * 72.0 / 1200, 0.01);
        EXPECT_NEAR(e.box.height(), 120 * 72.0 / 1200, 0.01);
    }
}

// A heading of several words in a cell of several lines: broken at its blanks exactly as the
// plain wrapped drawing when so it fits, noted in the draw log either way; too long for the cell
// so, it is drawn as drawTrimmed draws it (narrower, two lines) and stays inside the cell. A
// vertical alignment asked for places a one-line text.
TEST(ReportFit, AWrappedHeadingIsDrawnAsBeforeWhenItFitsAndNotedInTheDrawLog) {
    const QString heading = QStringLiteral("Συντελεστής Απόσβεσης (%)");
    const QRectF cell(10, 10, 110, 60);
    const auto image = [] {
        QImage i(200, 120, QImage::Format_RGB32);
        i.fill(Qt::white);
        return i;
    };
    QImage plain = image(), wrapped = image();
    {
        QPainter p(&plain);
        p.setFont(font(9, true));
        p.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, heading);
    }
    DrawLog log;
    {
        QPainter p(&wrapped);
        drawWrapped(p, font(9, true), cell, heading, Qt::AlignCenter, 0);
    }
    EXPECT_EQ(wrapped, plain);
    ASSERT_EQ(log.drawn.size(), 1);
    EXPECT_EQ(log.drawn[0].text, heading);

    // Too long for a cell of one short line: narrowed onto the cell, nothing painted outside it.
    CutLog cuts;
    QImage narrow = image();
    {
        QPainter p(&narrow);
        drawWrapped(p, font(9, true), QRectF(10, 10, 60, 14), heading + QStringLiteral(" Παγίων"), Qt::AlignCenter, 0);
    }
    EXPECT_EQ(log.drawn.size(), 2);
    for (int y = 0; y < narrow.height(); ++y)
        for (int x = 0; x < narrow.width(); ++x)
            if (narrow.pixel(x, y) != qRgb(255, 255, 255)) {
                ASSERT_TRUE(QRectF(9, 9, 62, 16).contains(x, y)) << x << "," << y;
            }

    // A caption set at the bottom of its line.
    QImage bottom = image(), bottomPlain = image();
    {
        QPainter p(&bottom);
        drawTrimmed(p, font(7), QRectF(10, 10, 150, 40), QStringLiteral("Κωδ. Δ.Ο.Υ."), Qt::AlignLeft | Qt::AlignBottom, 0);
    }
    {
        QPainter p(&bottomPlain);
        p.setFont(font(7));
        p.drawText(QRectF(10, 10, 150, 40), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Κωδ. Δ.Ο.Υ."));
    }
    EXPECT_EQ(bottom, bottomPlain);
}

TEST_F(RenderTest, FooterCaptionsBesideTheSums) {
    // When the first column sums, the caption goes right of the summed columns.
    const struct {
        QList<report::Column> columns;
        QStringList row;
    } cases[] = {{{text(QStringLiteral("Περιγραφή"), share()), amount(QStringLiteral("Ποσό"), mm(30))},
                  {QStringLiteral("Ενοίκια"), QStringLiteral("1234,5"), QStringLiteral("Έξοδα")}},
                 {{amount(QStringLiteral("Ποσό"), mm(30)), text(QStringLiteral("Περιγραφή"), share())},
                  {QStringLiteral("1234,5"), QStringLiteral("Ενοίκια"), QStringLiteral("Έξοδα")}}};
    for (const auto& c : cases) {
        Report r;
        r.columns = c.columns;
        r.group.keyCell = 2;
        r.group.footer = [](const QStringList& row) { return QStringLiteral("Σύνολο ") + row[2]; };
        r.totalsCaption = QStringLiteral("Γενικό Σύνολο");
        r.rows = {c.row};
        const QString pdf = path("captions.pdf");
        ASSERT_TRUE(writePdf(r, pdf));
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_FALSE(lineWith(pages[0], {QStringLiteral("Σύνολο Έξοδα"), QStringLiteral("1.234,50")}).isEmpty()) << pages[0].toStdString();
        EXPECT_FALSE(lineWith(pages[0], {QStringLiteral("Γενικό Σύνολο"), QStringLiteral("1.234,50")}).isEmpty());
    }
}

// A report that leaves its sums of 0 empty prints nothing under a column whose amounts cancel
// out, in the group footer and in the grand total; the other sums print as usual.
TEST_F(RenderTest, SumsOfZeroPrintEmptyWhenAsked) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        Report r;
        r.columns = {text(QStringLiteral("Περιγραφή"), share()), amount(QStringLiteral("Φόρος"), mm(30)),
                     amount(QStringLiteral("Αξία"), mm(30))};
        r.group.keyCell = 0;
        r.group.footer = [](const QStringList& row) { return QStringLiteral("Σύνολο ") + row[0]; };
        r.totalsCaption = QStringLiteral("Γενικό Σύνολο");
        r.zeroSumsEmpty = asked;
        r.rows = {{QStringLiteral("Ενοίκια"), QStringLiteral("5,00"), QStringLiteral("12,34")},
                  {QStringLiteral("Ενοίκια"), QStringLiteral("-5,00"), QStringLiteral("12,34")}};
        const QString pdf = path("zero.pdf");
        ASSERT_TRUE(writePdf(r, pdf));
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        for (const QString& caption : {QStringLiteral("Σύνολο Ενοίκια"), QStringLiteral("Γενικό Σύνολο")}) {
            const QString line = lineWith(pages[0], {caption});
            EXPECT_TRUE(line.contains(QStringLiteral("24,68"))) << line.toStdString();
            EXPECT_EQ(line.contains(QStringLiteral("0,00")), !asked) << line.toStdString();
        }
    }
}

TEST_F(RenderTest, PrintsOnlyTheChosenPages) {
    const struct {
        int from, to;
        QList<int> pages;
    } cases[] = {{2, 2, {2}}, {2, 9, {2, 3}}, {0, 0, {1, 2, 3}}};
    for (const auto& c : cases) {
        const QString pdf = path("range.pdf");
        QFile::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        PrintSetup setup;
        setup.output = PrintSetup::PdfFile;
        setup.outputFileName = pdf;
        if (c.from > 0) {
            setup.range = PrintSetup::PageRange;
            setup.fromPage = c.from;
            setup.toPage = c.to;
        }
        setup.applyTo(printer);
        EXPECT_EQ(print(listing(), printer), c.pages.size());
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), c.pages.size()) << c.from << "-" << c.to;
        for (int i = 0; i < pages.size(); ++i)
            EXPECT_TRUE(pages[i].contains(QStringLiteral("Σελίδα %1 από 3").arg(c.pages[i]))) << pages[i].toStdString();
    }
}

TEST_F(RenderTest, PrintsIntoTheFileTheSetupNames) {
    PrintSetup setup;
    setup.output = PrintSetup::PdfFile;
    setup.outputFileName = path("setup.pdf");
    setup.range = PrintSetup::PageRange;
    setup.fromPage = setup.toPage = 3;
    EXPECT_EQ(print(listing(), setup), 1);
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
    const QStringList pages = pdfPages(setup.outputFileName);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Σελίδα 3 από 3")));
    EXPECT_TRUE(pages[0].contains(rowName(kCustomerRows + kSupplierRows - 1)));
}

TEST(ReportOutput, APrintThatPrintsNothingSaysWhy) {
    // A file that cannot be written, a print to a file without one: each says so in Greek.
    const struct {
        QString file;
        QString says;
    } cases[] = {{QStringLiteral("/nonexistent-folder/x.pdf"), QStringLiteral("/nonexistent-folder/x.pdf")},
                 {QString(), QStringLiteral("δεν δόθηκε όνομα αρχείου")}};
    for (const auto& c : cases) {
        test::dialogs().messages.clear();
        PrintSetup setup;
        setup.output = PrintSetup::PdfFile;
        setup.outputFileName = c.file;
        EXPECT_EQ(print(listing(), setup), 0);
        ASSERT_EQ(test::dialogs().messages.size(), 1);
        EXPECT_TRUE(test::dialogs().messages[0].startsWith(QStringLiteral("Η εκτύπωση δεν έγινε")));
        EXPECT_TRUE(test::dialogs().messages[0].contains(c.says)) << test::dialogs().messages[0].toStdString();
    }
}

TEST(ReportOutput, NothingIsPaintedOutsideTheReport) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("none.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(5, 6);
    EXPECT_EQ(print(listing(), printer), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.pdf"))));
}

// A report's job title names the print job of its preview.
TEST(ReportOutput, ThePreviewCarriesTheJobTitle) {
    Report r = listing();
    r.jobTitle = QStringLiteral("Εκτύπωση Λογαριασμού");
    QString docName;
    test::dialogs().modals.enqueue([&docName](QDialog& d) {
        docName = dynamic_cast<QPrintPreviewDialog&>(d).printer()->docName();
        return int(QDialog::Rejected);
    });
    preview(r, PrintSetup{});
    EXPECT_EQ(docName, QStringLiteral("Εκτύπωση Λογαριασμού"));
}

TEST(ReportOutput, PdfToAnUnwritablePathFails) {
    EXPECT_FALSE(writePdf(listing(), QStringLiteral("/nonexistent-folder/x.pdf")));
}

TEST(ReportOutput, PreviewOpensWithTheChosenPages) {
    const struct {
        PrintSetup::Range range;
        int from, to, pages;
    } cases[] = {{PrintSetup::AllPages, 0, 0, 3}, {PrintSetup::PageRange, 2, 3, 2}};
    for (const auto& c : cases) {
        int shown = -1;
        QString title;
        QStringList actions;
        test::dialogs().modals.enqueue([&](QDialog& d) {
            title = d.windowTitle();
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(&d);
            EXPECT_NE(dialog, nullptr);
            d.show();  // the preview is drawn when the window first shows
            auto* widget = d.findChild<QPrintPreviewWidget*>();
            if (widget) shown = widget->pageCount();
            for (QAction* a : d.findChildren<QAction*>()) actions << a->text();
            d.close();
            return int(QDialog::Rejected);
        });
        PrintSetup setup;
        setup.range = c.range;
        setup.fromPage = c.from;
        setup.toPage = c.to;
        EXPECT_EQ(preview(listing(), setup), int(QDialog::Rejected));
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        EXPECT_EQ(title, QStringLiteral("Προεπισκόπηση Εκτύπωσης"));
        EXPECT_EQ(shown, c.pages);
        EXPECT_TRUE(actions.contains(QStringLiteral("Εκτύπωση")));
        EXPECT_TRUE(actions.contains(QStringLiteral("Επόμενη σελίδα")));
    }
}

// The preview's own print command: its print dialog comes through the dialog service, in Greek;
// a print into a PDF file chosen there writes the file, and the preview closes accepted.
// Cancelled, nothing is printed and the preview stays.
TEST(ReportOutput, ThePreviewsPrintDialogComesThroughTheServiceAndPrintsIntoTheChosenFile) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    auto& modals = test::dialogs().modals;
    QString printTitle;
    int offered = 0;
    bool stillOpen = false;
    modals.enqueue([&](QDialog& d) {
        d.show();
        QAction* print = nullptr;
        for (QAction* a : d.findChildren<QAction*>())
            if (a->text() == QStringLiteral("Εκτύπωση")) print = a;
        EXPECT_NE(print, nullptr);
        if (!print) return int(QDialog::Rejected);
        // First cancelled, then printed into the file.
        modals.enqueue([&](QDialog& pd) {
            EXPECT_NE(qobject_cast<QPrintDialog*>(&pd), nullptr) << pd.metaObject()->className();
            return int(QDialog::Rejected);
        });
        print->trigger();
        stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
        modals.enqueue([&](QDialog& pd) {
            auto* printDialog = qobject_cast<QPrintDialog*>(&pd);
            EXPECT_NE(printDialog, nullptr);
            if (!printDialog) return int(QDialog::Rejected);
            printTitle = pd.windowTitle();
            offered = printDialog->maxPage();
            printDialog->printer()->setOutputFileName(pdf);  // "Εκτύπωση σε αρχείο (PDF)"
            return int(QDialog::Accepted);
        });
        print->trigger();
        return d.result();
    });
    PrintSetup setup;
    EXPECT_EQ(preview(listing(), setup), int(QDialog::Accepted));
    EXPECT_TRUE(modals.isEmpty());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(printTitle, QStringLiteral("Εκτύπωση"));
    EXPECT_EQ(offered, 3);
    EXPECT_TRUE(test::dialogs().messages.isEmpty()) << test::str(test::dialogs().messages.join(u'\n'));
    ASSERT_GT(QFileInfo(pdf).size(), 0);
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Κατάλογος Συναλλασσομένων")));
    EXPECT_TRUE(pages[2].contains(rowName(kCustomerRows + kSupplierRows - 1)));
}

// The preview's page set-up comes through the service too, and a change of orientation made
// there shows in the preview.
TEST(ReportOutput, ThePreviewsPageSetupComesThroughTheService) {
    auto& modals = test::dialogs().modals;
    QPageLayout::Orientation shown = QPageLayout::Portrait;
    modals.enqueue([&](QDialog& d) {
        d.show();
        QAction* setupAction = nullptr;
        for (QAction* a : d.findChildren<QAction*>())
            if (a->text() == QStringLiteral("Διαμόρφωση σελίδας")) setupAction = a;
        EXPECT_NE(setupAction, nullptr);
        if (!setupAction) return int(QDialog::Rejected);
        modals.enqueue([&](QDialog& sd) {
            auto* pageSetup = qobject_cast<QPageSetupDialog*>(&sd);
            EXPECT_NE(pageSetup, nullptr) << sd.metaObject()->className();
            if (pageSetup) pageSetup->printer()->setPageOrientation(QPageLayout::Landscape);
            return int(QDialog::Accepted);
        });
        setupAction->trigger();
        if (auto* w = d.findChild<QPrintPreviewWidget*>()) shown = w->orientation();
        return int(QDialog::Rejected);
    });
    PrintSetup setup;
    EXPECT_EQ(preview(listing(), setup), int(QDialog::Rejected));
    EXPECT_TRUE(modals.isEmpty());
    EXPECT_EQ(shown, QPageLayout::Landscape);
}

}  // namespace
