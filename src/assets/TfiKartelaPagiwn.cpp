/*
 * Turns the print-buffer rows into a landscape A4 fixed-asset statement and paints it on a
 * printer, a PDF or a preview. model() builds the column list and the display rows, putting the
 * shown purchase date into Col2. report::makePlan splits that model into bands per page, and
 * paint() draws each band with the fonts and heights that Geometry measured on the same device.
 * The plan reserves Geometry's band heights, so what the PageHeader, Totals and PageFooter cases
 * draw must stay within them or it overlaps the next band. pageCount() and print() set A4
 * landscape through prepare() before measuring, because the plan depends on the device height.
 */
#include "assets/TfiKartelaPagiwn.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "core/Common.h"
#include "core/DateReading.h"
#include "platform/GreekFormat.h"
#include "platform/report/Printout.h"
#include "platform/report/ReportLayout.h"

namespace vlt::assets {

namespace {

using report::drawTrimmed;
using report::font;

// The columns left to right (Col1..Col9): width in millimetres (0: what the others leave) and
// alignment of the detail cells.
struct PrintColumn {
    // Zero makes model() give the column report::share() instead of a fixed width, so Col3 takes
    // what the fixed columns leave.
    double mm;
    Qt::Alignment align;
};
// The eight fixed columns add up to 208 mm; the description column takes the rest of the printable
// width.
const PrintColumn kColumns[] = {{26, Qt::AlignLeft},  {22, Qt::AlignHCenter}, {0, Qt::AlignLeft},
                                {22, Qt::AlignRight}, {27, Qt::AlignRight},   {30, Qt::AlignRight},
                                {27, Qt::AlignRight}, {27, Qt::AlignRight},   {27, Qt::AlignRight}};
// Loops run over this count rather than the row length, so cells beyond Col9 (Col10..Col13) are
// never drawn as columns.
constexpr int kColumnCount = int(std::size(kColumns));
constexpr int kShownDateColumn = 9;  // Col10: the purchase date as the asset manager shows it
// The cells that hold Col5, Col6 and Col8 as stored where the reading refuses them (Col11..Col13):
// printed in their place as they stand, never summed.
int storedCellOf(int column) {
    // Indices are zero-based: 4, 5 and 7 are Col5, Col6 and Col8; Col7 is totalled but has no
    // stored cell, and every other column gets -1, which model() records as the column's
    // storedCell.
    switch (column) {
    case 4: return 10;
    case 5: return 11;
    case 7: return 12;
    default: return -1;
    }
}
// Zero-based, so 4..6 are Col5..Col7; totals() and the Totals band loop over this range, and the
// totals caption spans the columns before kFirstTotal.
constexpr int kFirstTotal = 4;  // Col5, Col6 and Col7 are totalled
constexpr int kLastTotal = 6;

// Measures the fonts on the target device, so every height is in device units and the heights
// given to the planner come from the same sums that paint() steps through.
class Geometry : public report::PageGeometry {
public:
    explicit Geometry(const QPaintDevice& device)
        : PageGeometry(device, report::millimetresOf(kColumns)),
          titleFont(font(14, true)),
          lineFont(font(10, true)),
          headFont(font(8, true)),
          detailFont(font(8.5)),
          boldFont(font(8.5, true)),
          footerFont(font(8)),
          head(headFont, &device),
          detail(detailFont, &device) {
        titleHeight = QFontMetricsF(titleFont, &device).height() + mm(1.5);
        lineHeight = QFontMetricsF(lineFont, &device).height() + mm(0.8);
        // Three head-font lines plus padding above and below leave the column titles room to wrap
        // onto up to three lines, as drawWrapped does in the header cells.
        headHeight = 3 * head.height() + 2 * pad;
        // Title, AFM/branch line, name line, a 2 mm gap, the column titles and 1 mm below: the
        // same sequence the PageHeader case walks.
        heights.pageHeader = titleHeight + 2 * lineHeight + mm(2) + headHeight + mm(1);
        heights.detail = detail.height() + pad;
        // The 2 mm is 1 mm above the rule and 1 mm between rule and text, which paint() subtracts
        // from the band height for the text.
        heights.totals = QFontMetricsF(boldFont, &device).height() + 2 * pad + mm(2);
        heights.pageFooter = QFontMetricsF(footerFont, &device).height() + mm(4);
    }
    QFont titleFont, lineFont, headFont, detailFont, boldFont, footerFont;
    QFontMetricsF head, detail;
    double titleHeight = 0, lineHeight = 0, headHeight = 0;
    report::Heights heights;
};

// The paper and orientation must be set before Geometry is built, since the page width and
// device.height() used for planning depend on them.
void prepare(QPagedPaintDevice& device) { report::setA4Page(device, QPageLayout::Landscape); }

}  // namespace

TfiKartelaPagiwn::TfiKartelaPagiwn(QList<QStringList> rows) : m_rows(std::move(rows)) {}

// Rebuilt on each call from m_rows and the public fields, so a change to GroupedRows or a title
// after construction shows in the next count, paint or totals.
report::Report TfiKartelaPagiwn::model() const {
    report::Report r;
    r.title = {};  // the page header carries the texts on every page
    r.orientation = QPageLayout::Landscape;
    const QStringList titles = {QStringLiteral("Κωδικός Παγίου"),
                                QStringLiteral("Ημερομηνία Αγοράς"),
                                QStringLiteral("Περιγραφή Παγίου"),
                                QStringLiteral("Συντελεστής Απόσβεσης (%)"),
                                QStringLiteral("Αξία Αρχικής Αγοράς"),
                                qrXrisiDate,
                                qrYpoloipo,
                                QStringLiteral("Αξία Πωλήσεων Παγίων"),
                                qrRestAxiaPagioy};
    for (int c = 0; c < kColumnCount; ++c) {
        const report::Width w = kColumns[c].mm > 0 ? report::mm(kColumns[c].mm) : report::share();
        if (c >= kFirstTotal) {
            // Col5 onward are amounts; only Col5..Col7 are summed, and only when rows are not
            // grouped, so Col8 and Col9 are formatted as amounts but never totalled.
            r.columns << report::amount(titles[c], w, !GroupedRows && c <= kLastTotal);
            r.columns.last().storedCell = storedCellOf(c);
        } else {
            // Col4, the rate, is the only text column aligned right in the model.
            r.columns << report::text(titles[c], w, c == 3 ? report::Align::Right : report::Align::Left);
        }
    }
    r.totals = !GroupedRows;
    r.totalsCaption = totalsCaption();
    r.rows.reserve(m_rows.size());
    // Each row is taken by value, so padding it and replacing the date leave m_rows untouched.
    for (QStringList row : m_rows) {
        // qrDate: the purchase date as the asset manager shows it; a row without it (Col2 alone)
        // shows its stored date "dd/mm/yyyy", any other text as it stands, never turned round by
        // position.
        const QString date = row.size() > kShownDateColumn ? row[kShownDateColumn] : storedDateShown(row.value(1));
        // A short row is padded with empty cells up to Col9 so that row[1] is in range; a 7-cell
        // row gains two empty cells, while a 13-cell row keeps all 13.
        if (row.size() < kColumnCount) row.resize(kColumnCount);  // the cells beyond Col9 are kept
        row[1] = date;
        r.rows << row;
    }
    return r;
}

// Builds a fresh model and plan to reach the same sums the Totals band prints, formatted the same
// way with two decimals and grouping.
QStringList TfiKartelaPagiwn::totals() const {
    // Three empty texts keep the result the same length whether or not rows are grouped.
    if (GroupedRows) return {QString(), QString(), QString()};
    report::Plan plan;
    report::summarise(model(), plan);
    QStringList out;
    for (int c = kFirstTotal; c <= kLastTotal; ++c) out << greek::formatFixed(plan.totals[c], 2, true);
    return out;
}

// The page must be set before measuring, or the count would be planned for another paper height.
int TfiKartelaPagiwn::pageCount(QPagedPaintDevice& device) const {
    prepare(device);
    const Geometry g(device);
    return report::makePlan(model(), device.height(), g.heights).pageCount();
}

// Sets no page itself; print() and the preview hook call prepare(), and writePdf hands the
// orientation to report::paintPdf.
int TfiKartelaPagiwn::paint(QPagedPaintDevice& device, int fromPage, int toPage) const {
    const Geometry g(device);
    const report::Report r = model();
    const report::Plan plan = report::makePlan(r, device.height(), g.heights);
    const int count = plan.pageCount();
    const QPen rule(Qt::black, g.mm(0.2));
    return report::paintPages(device, count, fromPage, toPage, [&](QPainter& p, int number) {
        // Page numbers are 1-based, hence the index number - 1 into the plan's pages.
        for (const report::Band& b : plan.pages[number - 1].bands) {
            switch (b.kind) {
            case report::Band::PageHeader: {
                double y = b.top;
                p.setPen(Qt::black);
                drawTrimmed(p, g.titleFont, QRectF(0, y, g.width, g.titleHeight), qrTitle, Qt::AlignHCenter, 0);
                y += g.titleHeight;
                // The AFM and the branch share one line, each in half the page width, the branch
                // aligned right.
                drawTrimmed(p, g.lineFont, QRectF(0, y, g.width / 2, g.lineHeight), afmLine(), Qt::AlignLeft, 0);
                drawTrimmed(p, g.lineFont, QRectF(g.width / 2, y, g.width / 2, g.lineHeight), branchLine(),
                            Qt::AlignRight, 0);
                y += g.lineHeight;
                drawTrimmed(p, g.lineFont, QRectF(0, y, g.width, g.lineHeight), nameLine(), Qt::AlignLeft, 0);
                y += g.lineHeight + g.mm(2);
                p.setPen(rule);
                p.drawLine(QPointF(0, y), QPointF(g.width, y));
                p.setPen(Qt::black);
                for (int c = 0; c < kColumnCount; ++c) {
                    // Each title cell lies within its column's left and right edges, inset by pad
                    // on every side.
                    const QRectF cell(g.left[c] + g.pad, y + g.pad, g.right[c] - g.left[c] - 2 * g.pad,
                                      g.headHeight - 2 * g.pad);
                    report::drawWrapped(p, g.headFont, cell, r.columns[c].title, Qt::AlignCenter, 0);
                }
                y += g.headHeight;
                p.setPen(rule);
                p.drawLine(QPointF(0, y), QPointF(g.width, y));
                break;
            }
            case report::Band::Detail: {
                if (b.silver) p.fillRect(QRectF(0, b.top, g.width, b.height), report::silver());
                p.setPen(Qt::black);
                // b.index points into the same model the plan was made from, so it is always a row
                // of r.rows.
                const QStringList& row = r.rows[b.index];
                // The amounts grouped whatever form the buffer holds them in (the sale date of
                // the sold-assets statement stays as it is); a figure the reading refuses as
                // stored, as it stands (its stored cell).
                for (int c = 0; c < kColumnCount; ++c)
                    drawTrimmed(p, g.detailFont, QRectF(g.left[c], b.top, g.right[c] - g.left[c], b.height),
                                c >= kFirstTotal ? report::shownAmount(r.columns[c], c, row) : row.value(c), kColumns[c].align,
                                g.pad);
                break;
            }
            case report::Band::Totals: {
                // The rule sits 1 mm into the band and the captions and totals start 1 mm below
                // it.
                const double top = b.top + g.mm(1);
                p.setPen(rule);
                p.drawLine(QPointF(0, top), QPointF(g.width, top));
                p.setPen(Qt::black);
                const double height = b.height - g.mm(2);
                // The caption is right-aligned over Col1..Col4, ending where the first totalled
                // column begins.
                drawTrimmed(p, g.boldFont, QRectF(0, top + g.mm(1), g.left[kFirstTotal], height), totalsCaption(),
                            Qt::AlignRight, g.pad);
                for (int c = kFirstTotal; c <= kLastTotal; ++c)
                    drawTrimmed(p, g.boldFont, QRectF(g.left[c], top + g.mm(1), g.right[c] - g.left[c], height),
                                greek::formatFixed(plan.totals[c], 2, true), Qt::AlignRight, g.pad);
                break;
            }
            case report::Band::PageFooter:
                report::drawPageFooter(p, g.footerFont, QRectF(0, b.top, g.width, b.height), number, count);
                break;
            default: break;
            }
        }
    });
}

// Paints every page: fromPage 1 and toPage 0, the last.
bool TfiKartelaPagiwn::writePdf(const QString& path) const {
    return report::paintPdf(path, QPageLayout::Landscape, reportTitle(),
                            [this](QPagedPaintDevice& device) { return paint(device); });
}

// The printer's own page range, when one is chosen, limits which pages are painted; the count
// painted is returned.
int TfiKartelaPagiwn::print(QPrinter& printer) const {
    prepare(printer);
    printer.setDocName(reportTitle());
    const report::PageSpan pages = report::printedPages(printer);
    return paint(printer, pages.from, pages.to);
}

int TfiKartelaPagiwn::print(const report::PrintSetup& setup, QWidget* parent) const {
    return report::printWith(setup, [this](QPrinter& printer) { return print(printer); }, parent);
}

// The second lambda gives the preview printer the same page and job name that print(printer) sets.
int TfiKartelaPagiwn::preview(const report::PrintSetup& setup, QWidget* parent) const {
    return report::runPreview(
        setup, parent, [this](QPrinter& printer) { return print(printer); },
        [](QPrinter& printer) {
            prepare(printer);
            printer.setDocName(reportTitle());
        });
}

}  // namespace vlt::assets
