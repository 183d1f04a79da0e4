/*
 * Lays out and paints the journal of movements. A Geometry measures every band height from its
 * fonts on the target device, the report layer's plan spreads the title, page header, detail,
 * summary and footer bands over pages, and PagePainter draws the bands of one page. The
 * constructor adds up the four amount cells of each row into Totals once. pageCount, paint,
 * writePdf and print each rebuild the Geometry and the plan from m_rows for the device at hand, so
 * the count given to the footer matches the pages drawn.
 */
#include "documents/doclist/TfiPrnKin.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "core/Common.h"
#include "core/Records.h"
#include "platform/GreekFormat.h"
#include "platform/report/Printout.h"

namespace vlt::documents {

namespace {

// The detail columns, left to right: width in millimetres (0: the rest) and whether they hold
// amounts (right-aligned).
struct PrintColumn {
    double mm;
    bool amount;
};
// The fixed widths come to 20+11+26+22+19+19+17+20 = 154 mm, and the counterparty name column,
// whose width is 0, takes whatever is left of the page width.
constexpr PrintColumn kColumns[] = {{20, false}, {11, false}, {26, false}, {22, false}, {0, false},
                                    {19, true},  {19, true},  {17, true},  {20, true}};
constexpr int kColumnCount = int(std::size(kColumns));
// Index of the income net column: columns 5..8 are the four amount columns that Totals[0..3] and
// qrTotal(1..4) follow.
constexpr int kFirstAmount = 5;

// The title band's lines, top to bottom.
enum TitleLine { LineAFM, LineName, LineActivity, LineTitle, LinePeriod, TitleLineCount };

using report::drawTrimmed;
using report::font;

class Geometry : public report::PageGeometry {
public:
    explicit Geometry(const QPaintDevice& device)
        : PageGeometry(device, report::millimetresOf(kColumns)),
          companyFont(font(9, true)),
          titleFont(font(13, true)),
          periodFont(font(9, true)),
          headFont(font(7, true)),
          detailFont(font(7.5)),
          totalFont(font(7.5, true)),
          footerFont(font(8)) {
        // Each of the three company lines gets its font's height plus 0.5 mm; the five title
        // heights follow the TitleLine order, and qrlTo shares the period line with qrlFrom.
        const double company = QFontMetricsF(companyFont, &device).height() + mm(0.5);
        heights.title = {company, company, company, QFontMetricsF(titleFont, &device).height() + mm(3),
                         QFontMetricsF(periodFont, &device).height() + mm(1)};
        heights.titleGap = mm(3);
        headLine = QFontMetricsF(headFont, &device).height() + pad;
        // Two head lines plus 1 mm leaves room for the rule that heads() draws 0.5 mm below the
        // second line.
        heights.pageHeader = 2 * headLine + mm(1);
        heights.detail = QFontMetricsF(detailFont, &device).height() + pad;
        // The summary band holds a 2 mm gap for the rule above the totals, and the text goes in
        // the rest.
        heights.summaryLine = QFontMetricsF(totalFont, &device).height() + 2 * pad + mm(2);
        heights.pageFooter = QFontMetricsF(footerFont, &device).height() + mm(4);
    }
    QFont companyFont, titleFont, periodFont, headFont, detailFont, totalFont, footerFont;
    double headLine = 0;
    report::Heights heights;
};

class PagePainter {
public:
    PagePainter(const TfiPrnKin& r, const Geometry& g, QPainter& p) : m_r(r), m_g(g), m_p(p) {}

    // Bands are drawn in the order the plan put them on the page; number and count go only to the
    // footer.
    void paint(const report::Page& page, int number, int count) {
        for (const report::Band& b : page.bands) {
            switch (b.kind) {
            case report::Band::Title: title(b); break;
            case report::Band::PageHeader: heads(b); break;
            case report::Band::Detail: detail(b); break;
            case report::Band::SummaryLine: totals(b); break;
            case report::Band::PageFooter:
                report::drawPageFooter(m_p, m_g.footerFont, QRectF(0, b.top, m_g.width, b.height), number, count);
                break;
            default: break;
            }
        }
    }

private:
    QRectF cell(int c, double top, double height) const {
        return QRectF(m_g.left[c], top, m_g.right[c] - m_g.left[c], height);
    }

    // The pen is set back to a plain black pen afterwards, so text drawn next does not take the
    // 0.2 mm rule width.
    void rule(double y, double from, double to) {
        m_p.setPen(QPen(Qt::black, m_g.mm(0.2)));
        m_p.drawLine(QPointF(from, y), QPointF(to, y));
        m_p.setPen(Qt::black);
    }

    void title(const report::Band& b) {
        m_p.setPen(Qt::black);
        const QRectF r(0, b.top, m_g.width, b.height);
        // For a title band the plan's index is the TitleLine; an index outside it draws nothing.
        switch (b.index) {
        case LineAFM: drawTrimmed(m_p, m_g.companyFont, r, m_r.qrlAFM, Qt::AlignLeft, 0); break;
        case LineName: drawTrimmed(m_p, m_g.companyFont, r, m_r.qrlCompanyName, Qt::AlignLeft, 0); break;
        case LineActivity: drawTrimmed(m_p, m_g.companyFont, r, m_r.qrlActDescr, Qt::AlignLeft, 0); break;
        case LineTitle: drawTrimmed(m_p, m_g.titleFont, r, m_r.qrlTitle, Qt::AlignHCenter, 0); break;
        case LinePeriod: {
            const double half = m_g.width / 2;
            // The width is split at its middle with 5 mm on either side: the start date is
            // right-aligned so it ends 5 mm before the centre, and the end date starts 5 mm after
            // it.
            drawTrimmed(m_p, m_g.periodFont, QRectF(0, b.top, half - m_g.mm(5), b.height), m_r.qrlFrom, Qt::AlignRight, 0);
            drawTrimmed(m_p, m_g.periodFont, QRectF(half + m_g.mm(5), b.top, half - m_g.mm(5), b.height), m_r.qrlTo,
                     Qt::AlignLeft, 0);
            break;
        }
        default: break;
        }
    }

    void heads(const report::Band& b) {
        const QStringList upper = TfiPrnKin::upperHeads(), lower = TfiPrnKin::lowerHeads();
        m_p.setPen(Qt::black);
        for (int c = 0; c < kColumnCount; ++c) {
            // Both head lists hold one text per column; value() gives an empty text for any column
            // past their end.
            drawTrimmed(m_p, m_g.headFont, cell(c, b.top, m_g.headLine), upper.value(c), Qt::AlignHCenter, m_g.pad);
            drawTrimmed(m_p, m_g.headFont, cell(c, b.top + m_g.headLine, m_g.headLine), lower.value(c), Qt::AlignHCenter,
                     m_g.pad);
        }
        rule(b.top + 2 * m_g.headLine + m_g.mm(0.5), 0, m_g.width);
    }

    void detail(const report::Band& b) {
        // The plan flags every other detail row as silver, so the rows alternate white and silver.
        if (b.silver) m_p.fillRect(QRectF(0, b.top, m_g.width, b.height), report::silver());
        m_p.setPen(Qt::black);
        // The detail band's index is a row of m_rows, the same list the plan was built from.
        const QStringList& row = m_r.rows()[b.index];
        for (int c = 0; c < kColumnCount; ++c)
            drawTrimmed(m_p, m_g.detailFont, cell(c, b.top, b.height),
                        kColumns[c].amount ? report::amountCell(row.value(c)) : row.value(c),
                        kColumns[c].amount ? Qt::AlignRight : Qt::AlignLeft, m_g.pad);
    }

    void totals(const report::Band& b) {
        const double gap = m_g.mm(2);
        rule(b.top + gap / 2, 0, m_g.width);
        const double top = b.top + gap, height = b.height - gap;
        // The caption spans from the left edge to the first amount column and is right-aligned, so
        // it ends next to the totals.
        drawTrimmed(m_p, m_g.totalFont, QRectF(0, top, m_g.left[kFirstAmount], height), TfiPrnKin::summaryCaption(),
                 Qt::AlignRight, m_g.pad);
        // qrTotal is 1-based: n = 1..4 goes into columns 5..8.
        for (int n = 1; n <= 4; ++n)
            drawTrimmed(m_p, m_g.totalFont, cell(kFirstAmount + n - 1, top, height), m_r.qrTotal(n), Qt::AlignRight, m_g.pad);
    }

    const TfiPrnKin& m_r;
    const Geometry& m_g;
    QPainter& m_p;
};

void prepare(QPagedPaintDevice& device) { report::setA4Page(device, QPageLayout::Portrait); }

// A blank cell adds 0 without reaching ParseAmount.
double printedAmountOf(const QString& text) { return text.trimmed().isEmpty() ? 0.0 : ParseAmount(text.trimmed()); }

}  // namespace

// Totals start at zero; two rows whose income net cells read 100 and 50 leave Totals[0] at 150.
TfiPrnKin::TfiPrnKin(QList<QStringList> rows) : m_rows(std::move(rows)) {
    // The detail band's running totals: income net, expense net, VAT and gross.
    for (const QStringList& row : m_rows)
        for (int n = 0; n < 4; ++n) Totals[n] += printedAmountOf(row.value(kFirstAmount + n));
}

QString TfiPrnKin::summaryCaption() { return QStringLiteral("Σ Υ Ν Ο Λ Ο  Α Ξ Ι Α Σ "); }

QString TfiPrnKin::qrTotal(int n) const {
    // Any n outside 1..4 gives an empty text.
    return n >= 1 && n <= 4 ? greek::formatFixed(Totals[n - 1], 2) : QString();
}

void TfiPrnKin::setHeading(const EdraRec& company, const QString& branchDescr, const QString& fromShown,
                           const QString& toShown) {
    qrlAFM = company.AFM;
    qrlCompanyName = companyPrintName(company.CompanyName, company.LastNameA, company.Name);
    qrlActDescr = company.ActDescr;
    qrlTitle = QStringLiteral("HΜΕΡΟΛΟΓΙΟ ΚΙΝΗΣΕΩΝ (") + branchDescr + QLatin1Char(')');
    qrlFrom = QStringLiteral("Απο : ") + fromShown;
    qrlTo = QStringLiteral("Εως : ") + toShown;
}

QStringList TfiPrnKin::upperHeads() {
    return {QString(), QString(), QString(), QString(), QStringLiteral("Συναλλασσόμενος"),
            QStringLiteral("Ε Σ Ο Δ Ω Ν"), QStringLiteral("Ε Ξ Ο Δ Ω Ν"), QString(), QString()};
}

QStringList TfiPrnKin::lowerHeads() {
    return {QStringLiteral("Ημερομηνία"), QStringLiteral("Τύπος"),     QStringLiteral("Αριθμός"),
            QStringLiteral("Α.Φ.Μ."),     QStringLiteral("Επωνυμία"),  QStringLiteral("Καθ. Αξία"),
            QStringLiteral("Καθ. Αξία"),  QStringLiteral("Φ.Π.Α."),    QStringLiteral("Μικτή Αξία")};
}

QStringList TfiPrnKin::titleLines() const { return {qrlAFM, qrlCompanyName, qrlActDescr, qrlTitle, qrlFrom, qrlTo}; }

// The layout is given one placeholder column and no totals row of its own. PagePainter draws the
// nine kColumns and TfiPrnKin's own Totals itself, and the summary gives the plan its summary
// band.
report::Plan TfiPrnKin::plan(const QList<QStringList>& rows, double pageHeight, const report::Heights& heights) {
    report::Report r;
    r.columns = {report::text(QString(), report::share())};
    r.totals = false;
    r.rows = rows;
    r.summary = {summaryCaption()};
    return report::makePlan(r, pageHeight, heights);
}

int TfiPrnKin::pageCount(QPagedPaintDevice& device) const {
    // The page is set to A4 upright before measuring, so the height the plan splits is the one
    // paint draws on.
    prepare(device);
    const Geometry g(device);
    return plan(m_rows, device.height(), g.heights).pageCount();
}

// paint does not set the page itself: pageCount and print do that before calling it, and writePdf
// passes upright to paintPdf.
int TfiPrnKin::paint(QPagedPaintDevice& device, int fromPage, int toPage) const {
    const Geometry g(device);
    const report::Plan pl = plan(m_rows, device.height(), g.heights);
    const int count = pl.pageCount();
    // The painter's page numbers are 1-based, so page n is plan page n - 1.
    return report::paintPages(device, count, fromPage, toPage,
                              [&](QPainter& p, int n) { PagePainter(*this, g, p).paint(pl.pages[n - 1], n, count); });
}

bool TfiPrnKin::writePdf(const QString& path) const {
    // paint's default range 1..0 writes every page.
    return report::paintPdf(path, QPageLayout::Portrait, ReportTitle,
                            [this](QPagedPaintDevice& device) { return paint(device); });
}

int TfiPrnKin::print(QPrinter& printer) const {
    prepare(printer);
    printer.setDocName(ReportTitle);
    // The printer's own page range, when it has one, limits the pages painted.
    const report::PageSpan pages = report::printedPages(printer);
    return paint(printer, pages.from, pages.to);
}

int TfiPrnKin::print(const report::PrintSetup& setup, QWidget* parent) const {
    return report::printWith(setup, [this](QPrinter& printer) { return print(printer); }, parent);
}

}  // namespace vlt::documents
