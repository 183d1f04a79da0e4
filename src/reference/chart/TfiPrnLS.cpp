/*
 * Paints the chart-of-accounts printout on any paged device. Geometry measures fonts, column edges
 * and band heights on the device; heightsFor gives two-line bands to rows with long descriptions;
 * planPages splits the rows into pages one account type at a time; paintPage draws the bands of
 * one page. pageCount, print and preview call prepare first, so the device is A4 landscape before
 * anything is measured. paint does not call prepare, so the caller must set the layout, as
 * writePdf does through paintPdf. PrintChartOfAccounts loads the rows from the chart store, runs
 * the shared print dialog and then shows the preview.
 */
#include "reference/chart/TfiPrnLS.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"
#include "platform/report/Printout.h"
#include "platform/report/Report.h"
#include "reference/chart/ChartStore.h"

namespace vlt::chart {

namespace {

// The detail columns, left to right: the row cell each shows and its width (0: the rest).
struct PrintColumn {
    int cell;
    double mm;
};
// Ten printed columns. Cell 2 is the code and cell 3 the description, which takes the width left
// over (mm 0). The routing cells are not in source order: cell 10 prints next to 7 and cell 11
// next to 8, so each return's second code sits beside its first.
const PrintColumn kColumns[] = {{2, 24}, {3, 0}, {4, 20}, {5, 20}, {6, 18}, {7, 17}, {10, 17}, {8, 19}, {11, 17}, {9, 20}};
// Bounds the detail loop and picks the last column, whose right edge ends the header rules.
constexpr int kColumnCount = int(std::size(kColumns));

// The column titles: text and the first and last column they stand over.
struct Heading {
    const char* text;
    int first, last;
};
// Two titles each stand over two columns: columns 5–6 and 7–8 hold the first and second codes of
// one return.
const Heading kHeadings[] = {{"Κωδικός", 0, 0},
                             {"Περιγραφή Λογαριασμού", 1, 1},
                             {"Βιβλίο Εσόδων", 2, 2},
                             {"Βιβλίο Εξόδων", 3, 3},
                             {"Κωδ. Περιοδ.", 4, 4},
                             {"Εκκαθαριστική Κωδ. 1  -  Κωδ. 2", 5, 6},
                             {"Έντυπο Ε3   Κωδ. 1  -  Κωδ. 2", 7, 8},
                             {"Συναλ/μενο", 9, 9}};

using report::drawTrimmed;
using report::font;

class Geometry : public report::PageGeometry {
public:
    explicit Geometry(const QPaintDevice& device)
        : PageGeometry(device, report::millimetresOf(kColumns)),
          titleFont(font(12, true, false, true)),
          typeFont(font(10, true, true)),
          headFont(font(7.5, true)),
          detailFont(font(8)),
          footerFont(font(8)),
          head(headFont, &device),
          detail(detailFont, &device) {
        titleHeight = QFontMetricsF(titleFont, &device).height() + mm(1);
        typeHeight = QFontMetricsF(typeFont, &device).height() + mm(1.5);
        headLine = head.height() + pad;
        // The page header is the title line, the type line and three head lines (one for the "Ο
        // Λογαριασμός Ενημερώνει" banner and two for the wrapped titles), plus 1 mm.
        heights.pageHeader = titleHeight + typeHeight + 3 * headLine + mm(1);
        heights.detail = detail.height() + pad;
        heights.pageFooter = QFontMetricsF(footerFont, &device).height() + mm(4);
    }
    QFont titleFont, typeFont, headFont, detailFont, footerFont;
    QFontMetricsF head, detail;
    // These are set in the constructor body, after the fonts they are measured from.
    double titleHeight = 0, typeHeight = 0, headLine = 0;
    report::Heights heights;
};

// number and count are the 1-based page number and the page total over the whole printout, both
// passed to the footer.
void paintPage(QPainter& p, const Geometry& g, const TfiPrnLS::Page& page, const QList<QStringList>& rows, int number, int count) {
    const QPen rule(Qt::black, g.mm(0.2));
    for (const report::Band& b : page.bands) {
        switch (b.kind) {
        case report::Band::PageHeader: {
            double y = b.top;
            p.setPen(Qt::black);
            drawTrimmed(p, g.titleFont, QRectF(0, y, g.width, g.titleHeight), QStringLiteral("ΛΟΓΙΣΤΙΚΟ ΣΧΕΔΙΟ"), Qt::AlignHCenter, 0);
            y += g.titleHeight;
            drawTrimmed(p, g.typeFont, QRectF(0, y, g.width, g.typeHeight), QStringLiteral("Λογαριασμοί : ") + page.type, Qt::AlignLeft, 0);
            y += g.typeHeight;
            // "Ο Λογαριασμός Ενημερώνει" over the columns of the routing, then the titles.
            drawTrimmed(p, g.headFont, QRectF(g.left[2], y, g.right[kColumnCount - 1] - g.left[2], g.headLine),
                     QStringLiteral("Ο Λογαριασμός Ενημερώνει"), Qt::AlignHCenter, g.pad);
            // A thin rule under the banner, from the left edge of column 2 to the right edge of
            // the last column, so it spans only the routing columns.
            p.setPen(rule);
            p.drawLine(QPointF(g.left[2], y + g.headLine), QPointF(g.right[kColumnCount - 1], y + g.headLine));
            p.setPen(Qt::black);
            y += g.headLine;
            for (const Heading& h : kHeadings) {
                // Each title box runs from its first column's left edge to its last column's right
                // edge, and is two head lines high so that long titles can wrap.
                const QRectF r(g.left[h.first], y, g.right[h.last] - g.left[h.first], 2 * g.headLine);
                report::drawWrapped(p, g.headFont, r, QString::fromUtf8(h.text), Qt::AlignCenter, g.pad);
            }
            y += 2 * g.headLine;
            p.setPen(rule);
            // Separates the header from the detail rows, 0.5 mm below the titles and across the
            // full width.
            p.drawLine(QPointF(0, y + g.mm(0.5)), QPointF(g.width, y + g.mm(0.5)));
            break;
        }
        case report::Band::Detail: {
            if (b.silver) p.fillRect(QRectF(0, b.top, g.width, b.height), report::silver());
            p.setPen(Qt::black);
            // b.index counts over all rows, not over the page's part, because planPages shifted it
            // by the part's first row.
            const QStringList& row = rows[b.index];
            // Only the description (column 1) is left-aligned; every other column is centred.
            // row.value returns an empty string for a cell the row lacks.
            for (int c = 0; c < kColumnCount; ++c)
                drawTrimmed(p, g.detailFont, QRectF(g.left[c], b.top, g.right[c] - g.left[c], b.height), row.value(kColumns[c].cell),
                         c == 1 ? Qt::AlignLeft : Qt::AlignHCenter, g.pad);
            break;
        }
        case report::Band::PageFooter:
            report::drawPageFooter(p, g.footerFont, QRectF(0, b.top, g.width, b.height), number, count);
            break;
        default: break;
        }
    }
}

void prepare(QPagedPaintDevice& device) { report::setA4Page(device, QPageLayout::Landscape); }

// The band heights for the rows: a row whose description is wider than its column takes two
// lines, so that the description prints whole.
report::Heights heightsFor(const Geometry& g, const QList<QStringList>& rows) {
    // detailRows stays empty unless some row is too wide, so the report layer then uses the single
    // h.detail height for every row.
    report::Heights h = g.heights;
    const double room = g.right[1] - g.left[1] - 2 * g.pad;
    for (int i = 0; i < rows.size(); ++i) {
        if (g.detail.horizontalAdvance(rows[i].value(kColumns[1].cell)) <= room) continue;
        // The first long row fills the list with the normal height, then overrides its own entry.
        // For example, with three rows where only row 1 is long, the list is {d, 2·line + pad, d}.
        if (h.detailRows.isEmpty()) h.detailRows = QList<double>(rows.size(), h.detail);
        h.detailRows[i] = 2 * g.detail.height() + g.pad;
    }
    return h;
}

}  // namespace

TfiPrnLS::TfiPrnLS(QList<QStringList> rows) : m_rows(std::move(rows)) {}

QList<TfiPrnLS::Page> TfiPrnLS::planPages(const QList<QStringList>& rows, double pageHeight, const report::Heights& heights) {
    QList<Page> pages;
    report::Heights h = heights;
    // The report layer's title height is cleared, so no part is planned with it; the page header
    // band carries the title.
    h.title.clear();
    int first = 0;
    // The second condition makes one pass for an empty row list, so an empty chart still plans a
    // page with a header and footer.
    while (first < rows.size() || (rows.isEmpty() && pages.isEmpty())) {
        const QString type = rows.isEmpty() ? QString() : rows[first].value(0);
        // last advances while Col1 stays equal. Rows with types A, A, B give one part for rows 0–1
        // and another for row 2. This relies on the rows being grouped by type.
        int last = first;
        while (last + 1 < rows.size() && rows[last + 1].value(0) == type) ++last;
        // One type at a time: its own pages, its rows shaded from white.
        report::Report part;
        // One placeholder column is enough, because only the band plan is used; paintPage draws
        // the real columns.
        part.columns = {report::text(QString(), report::share())};
        part.totals = false;
        // The i < rows.size() guard keeps the empty-list pass (first = last = 0) from indexing.
        for (int i = first; i <= last && i < rows.size(); ++i) part.rows << rows[i];
        // The per-row heights are sliced to the part, so that entry k matches the part's row k.
        if (!heights.detailRows.isEmpty()) h.detailRows = heights.detailRows.mid(first, last - first + 1);
        const report::Plan plan = report::makePlan(part, pageHeight, h);
        for (const report::Page& p : plan.pages) {
            Page page{type, {}};
            for (report::Band b : p.bands) {
                // Indexes from makePlan are relative to the part. A part starting at row 40 with
                // band index 2 maps to row 42.
                if (b.kind == report::Band::Detail) b.index += first;
                page.bands << b;
            }
            pages << page;
        }
        first = last + 1;
    }
    return pages;
}

int TfiPrnLS::pageCount(QPagedPaintDevice& device) const {
    prepare(device);
    const Geometry g(device);
    // Uses the same planning as paint, so the count matches the pages painted.
    return int(planPages(m_rows, device.height(), heightsFor(g, m_rows)).size());
}

int TfiPrnLS::paint(QPagedPaintDevice& device, int fromPage, int toPage) const {
    const Geometry g(device);
    const QList<Page> pages = planPages(m_rows, device.height(), heightsFor(g, m_rows));
    // The total over the whole printout, which every footer shows as "από n".
    const int count = int(pages.size());
    return report::paintPages(device, count, fromPage, toPage,
                              [&](QPainter& p, int n) { paintPage(p, g, pages[n - 1], m_rows, n, count); });
}

bool TfiPrnLS::writePdf(const QString& path) const {
    return report::paintPdf(path, QPageLayout::Landscape, QStringLiteral("Εκτύπωση Λογιστικού Σχεδίου"),
                            [this](QPagedPaintDevice& device) { return paint(device); });
}

int TfiPrnLS::print(QPrinter& printer) const {
    prepare(printer);
    // The range the user chose on the printer is honoured.
    const report::PageSpan pages = report::printedPages(printer);
    return paint(printer, pages.from, pages.to);
}

int TfiPrnLS::preview(const report::PrintSetup& setup, QWidget* parent) const {
    // The preview gets two callbacks: one to print and one to set the A4 landscape layout on its
    // printer.
    return report::runPreview(
        setup, parent, [this](QPrinter& printer) { return print(printer); }, [](QPrinter& printer) { prepare(printer); });
}

void PrintChartOfAccounts(TfiMain& fiMain) {
    QList<QStringList> rows;
    try {
        WaitCursor wait;
        // The wait cursor lasts only for the read. A database error shows its message and returns
        // before the print dialog opens.
        rows = ChartStore(dmTables()).fillPrintBuffer();
    } catch (const DbError& e) {
        Dialogs::error(e.message(), &fiMain);
        return;
    }
    fiMain.PrintDialog.setPages(1, 20);
    if (fiMain.PrintDialog.Execute(&fiMain)) {
        const TfiPrnLS report(rows);
        // The printout is previewed with the session's print setup.
        report.preview(session().PrintSetup, &fiMain);
    }
    // Runs whether the dialog was confirmed or cancelled, so the shared dialog keeps no page
    // range.
    fiMain.PrintDialog.clearPages();
}

}  // namespace vlt::chart
