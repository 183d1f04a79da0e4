/*
 * Paints two A4 portrait printouts: the statement of listed customers or suppliers (TfiPrnMYF) and
 * its single-page cover sheet (TfiPerilipsi). The statement measures its fonts on the painting
 * device, splits its rows into pages of as many rows as fit between header and footer, and builds
 * per-page, carried and running totals from that same split. Its print, preview and PDF paths all
 * end in paint, which recomputes the split for the device at hand, so rows and footers always
 * agree. The cover sheet is a list of caption/value pairs whose debit and credit blocks appear
 * only when their flags are set.
 */
#include "kepyo/legacy/KepyoPrintouts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "platform/GreekFormat.h"
#include "platform/report/Printout.h"

namespace vlt::kepyo {

namespace {

using report::drawTrimmed;
using report::font;

// The statement's columns: A/A, Α.Φ.Μ., ΕΠΩΝΥΜΙΑ, ΔΙΕΥΘΥΝΣΗ, M.Y., ΑΡ.Φ.Σ., ΚΑΘΑΡΗ ΑΞΙΑ.
struct PrnMyfColumn {
    // Column width in millimetres, turned into the geometry's left/right edges through
    // report::millimetresOf.
    double mm;
    Qt::Alignment align;
};
// Same order as the titles and cells in paint, which index all three by column number up to seven,
// so a column added here must be added there too.
const PrnMyfColumn kPrnMyfColumns[] = {{12, Qt::AlignRight}, {22, Qt::AlignLeft},  {0, Qt::AlignLeft},
                                       {55, Qt::AlignLeft},  {10, Qt::AlignHCenter}, {16, Qt::AlignRight},
                                       {28, Qt::AlignRight}};

// Heights are taken from font metrics on the given device, so they are in that device's units and
// must be rebuilt per device rather than shared between printer and PDF.
struct PrnMyfGeometry : report::PageGeometry {
    explicit PrnMyfGeometry(const QPaintDevice& device)
        : PageGeometry(device, report::millimetresOf(kPrnMyfColumns)),
          headingFont(font(10, true)),
          smallFont(font(8)),
          lineFont(font(9)),
          headFont(font(8, true)),
          detailFont(font(8)),
          boldFont(font(8.5, true)) {
        headingLine = QFontMetricsF(headingFont, &device).height() + mm(0.5);
        smallLine = QFontMetricsF(smallFont, &device).height() + mm(0.3);
        line = QFontMetricsF(lineFont, &device).height() + mm(0.8);
        head = QFontMetricsF(headFont, &device).height() + 2 * pad;
        detail = QFontMetricsF(detailFont, &device).height() + pad;
        footerLine = QFontMetricsF(boldFont, &device).height() + pad;
        // Must follow paint's layout step by step: three heading lines, the two small lines, a 2
        // mm gap, the four declarant lines, another 2 mm, the column head and 1 mm. If paint draws
        // more, rows run into the footer.
        header = 3 * headingLine + 2 * smallLine + mm(2) + 4 * line + mm(2) + head + mm(1);
        // The footer's own layout: 1 mm before the rule, 1 mm after it, three total lines, and 1
        // mm left at the bottom.
        footer = mm(2) + 3 * footerLine + mm(1);
    }
    QFont headingFont, smallFont, lineFont, headFont, detailFont, boldFont;
    double headingLine = 0, smallLine = 0, line = 0, head = 0, detail = 0, footerLine = 0, header = 0, footer = 0;
};

// Zero or below gives an empty cell, so page 1's carried line (always 0) prints blank.
QString positiveCount(qint64 n) { return n > 0 ? QString::number(n) : QString(); }
QString positiveAmount(double x) { return x > 0 ? greek::formatFixed(x, 2, true) : QString(); }

}  // namespace

// The same title in every mode; it becomes the printer's document name and the PDF title.
QString TfiPrnMYF::reportTitle() const { return QStringLiteral("Κατάσταση Πελατών"); }

// Always three lines, which the geometry's header height assumes. For credit balances only the
// first line changes.
QStringList TfiPrnMYF::headingLines() const {
    QStringList lines =
        suppliers ? QStringList{QStringLiteral("ΣΥΓΚΕΝΤΡΩΤΙΚΗ ΚΑΤΑΣΤΑΣΗ ΠΡΟΜΗΘΕΥΤΩΝ"),
                                QStringLiteral("ΓΙΑ ΑΓΟΡΕΣ ΕΜΠΟΡΕΥΣΙΜΩΝ ΚΑΙ ΠΑΓΙΩΝ  ΑΓΑΘΩΝ, ΛΗΨΗ ΥΠΗΡΕΣΙΩΝ ,"),
                                QStringLiteral("ΚΑΤΑΒΟΛΗ ΑΜΟΙΒΩΝ ΑΠΟΖΗΜΙΩΣΕΩΝ, ΟΙΚΟΝΟΜΙΚΩΝ  ΕΝΙΣΧΥΣΕΩΝ ΚΑΙ ΑΛΛΩΝ ΔΙΚΑΙΩΜΑΤΩΝ")}
                  : QStringList{QStringLiteral("ΣΥΓΚΕΝΤΡΩΤΙΚΗ ΚΑΤΑΣΤΑΣΗ ΠΕΛΑΤΩΝ"),
                                QStringLiteral("ΓΙΑ ΠΩΛΗΣΕΙΣ ΑΓΑΘΩΝ - ΠΑΡΟΧΗ ΥΠΗΡΕΣΙΩΝ (σε επιτηδευματίες), ΕΙΣΠΡΑΞΗ ΑΜΟΙΒΩΝ "),
                                QStringLiteral("ΑΠΟΖΗΜΙΩΣΕΩΝ, ΟΙΚΟΝΟΜΙΚΩΝ ΕΝΙΣΧΥΣΕΩΝ ΚΑΙ ΑΛΛΩΝ ΔΙΚΑΙΩΜΑΤΩΝ")};
    if (credit)
        lines[0] = suppliers ? QStringLiteral("ΣΥΓΚΕΝΤΡΩΤΙΚΗ ΚΑΤΑΣΤΑΣΗ ΠΙΣΤΩΤΙΚΩΝ ΥΠΟΛΟΙΠΩΝ ΠΡΟΜΗΘΕΥΤΩΝ")
                             : QStringLiteral("ΣΥΓΚΕΝΤΡΩΤΙΚΗ ΚΑΤΑΣΤΑΣΗ ΠΙΣΤΩΤΙΚΩΝ ΥΠΟΛΟΙΠΩΝ ΠΕΛΑΤΩΝ");
    return lines;
}

// Rows per page is the room between header and footer divided by the row height, at least 1.
// Example: height 2800, header 600, footer 200, row 40 gives 50, so 120 rows become (0,50),
// (50,50), (100,20). No rows still gives one empty page, so the heading and footer print.
QList<std::pair<int, int>> TfiPrnMYF::pages(QPagedPaintDevice& device) const {
    report::setA4Page(device, QPageLayout::Portrait);
    const PrnMyfGeometry g(device);
    const int perPage = std::max(1, int((device.height() - g.header - g.footer) / g.detail));
    QList<std::pair<int, int>> out;
    for (int first = 0; first < rows.size(); first += perPage) out << std::pair{first, std::min<int>(perPage, int(rows.size()) - first)};
    if (out.isEmpty()) out << std::pair{0, 0};
    return out;
}

QList<TfiPrnMYF::PageTotals> TfiPrnMYF::totals(const QList<std::pair<int, int>>& pageRows) const {
    QList<PageTotals> out;
    PageTotals running;
    for (qsizetype p = 0; p < pageRows.size(); ++p) {
        PageTotals t;
        for (int r = pageRows[p].first; r < pageRows[p].first + pageRows[p].second; ++r) {
            t.pageCount += rows[r].ArFSt;
            t.pageAmount += rows[r].Axia;
        }
        // Page 1 carries nothing; every later page carries the total of the page before it.
        if (p > 0) {
            t.carriedCount = running.totalCount;
            t.carriedAmount = running.totalAmount;
        }
        t.totalCount = t.carriedCount + t.pageCount;
        t.totalAmount = t.carriedAmount + t.pageAmount;
        running = t;
        out << t;
    }
    return out;
}

// The page numbers the callback gets are 1-based, hence the number - 1 lookups into pageRows and
// sums.
int TfiPrnMYF::paint(QPagedPaintDevice& device, int fromPage, int toPage) const {
    const QList<std::pair<int, int>> pageRows = pages(device);
    const QList<PageTotals> sums = totals(pageRows);
    const PrnMyfGeometry g(device);
    const int count = int(pageRows.size());
    const QStringList heading = headingLines();
    const QStringList titles = {QStringLiteral("A/A"),        QStringLiteral("Α.Φ.Μ."),  QStringLiteral("ΕΠΩΝΥΜΙΑ"),
                                QStringLiteral("ΔΙΕΥΘΥΝΣΗ"),  QStringLiteral("M.Y."),    QStringLiteral("ΑΡ.Φ.Σ."),
                                QStringLiteral("ΚΑΘΑΡΗ ΑΞΙΑ")};
    const QPen rule(Qt::black, g.mm(0.2));
    return report::paintPages(device, count, fromPage, toPage, [&](QPainter& p, int number) {
        double y = 0;
        p.setPen(Qt::black);
        for (const QString& h : heading) {
            drawTrimmed(p, g.headingFont, QRectF(0, y, g.width, g.headingLine), h, Qt::AlignHCenter, 0);
            y += g.headingLine;
        }
        drawTrimmed(p, g.smallFont, QRectF(0, y, g.width, g.smallLine),
                    QStringLiteral("(Άρθρο 20 παρ. 1 Π.Δ. 186/1992 Κ.Β.Σ. - Συντάσσεται σε τρία αντίτυπα)"), Qt::AlignHCenter, 0);
        y += g.smallLine;
        drawTrimmed(p, g.smallFont, QRectF(0, y, g.width, g.smallLine), QStringLiteral("(Όριο 300 €)"), Qt::AlignHCenter, 0);
        y += g.smallLine + g.mm(2);
        // The declarant block is split 1.4 + 0.8 + 0.8 thirds, which fills the full width.
        const double third = g.width / 3;
        const QString left[4] = {QStringLiteral("Προς ΔΟΥ : ") + doyCode, QStringLiteral("Ον/μο ή Επωνυμία : ") + name,
                                 QStringLiteral("Επάγγελμα : ") + job, QStringLiteral("Διεύθυνση   : ") + address};
        const QString middle[4] = {QStringLiteral("Ετος ") + year, QStringLiteral("Τηλέφωνο  : ") + phone,
                                   QStringLiteral("Αρ. Καταστάσεως : "), QStringLiteral("Αρ. Φακέλου : ")};
        // The fourth right-hand cell stays empty.
        const QString right[4] = {QStringLiteral("Σελίδα ") + QString::number(number),
                                  QStringLiteral("Αρ. Φορολ. Μητρώου  : ") + afm, QStringLiteral("Αρ. Δελτ. Ταυτότητας : "),
                                  QString()};
        for (int k = 0; k < 4; ++k) {
            drawTrimmed(p, g.lineFont, QRectF(0, y, 1.4 * third, g.line), left[k], Qt::AlignLeft, 0);
            drawTrimmed(p, g.lineFont, QRectF(1.4 * third, y, 0.8 * third, g.line), middle[k], Qt::AlignLeft, 0);
            drawTrimmed(p, g.lineFont, QRectF(2.2 * third, y, 0.8 * third, g.line), right[k], Qt::AlignRight, 0);
            y += g.line;
        }
        y += g.mm(2);
        p.setPen(rule);
        p.drawLine(QPointF(0, y), QPointF(g.width, y));
        for (int c = 0; c < int(titles.size()); ++c)
            drawTrimmed(p, g.headFont, QRectF(g.left[c], y, g.right[c] - g.left[c], g.head), titles[c], Qt::AlignCenter, g.pad);
        y += g.head;
        p.setPen(rule);
        p.drawLine(QPointF(0, y), QPointF(g.width, y));
        y += g.mm(1);
        // Structured binding of this page's first row index and row count.
        const auto [first, n] = pageRows[number - 1];
        for (int r = first; r < first + n; ++r) {
            const DiskPartyRow& row = rows[r];
            // The parity is taken from the row's place on the page, so the shading restarts with
            // the first row of every page.
            if ((r - first) % 2 == 1) p.fillRect(QRectF(0, y, g.width, g.detail), report::silver());
            p.setPen(Qt::black);
            const QString cells[] = {QString::number(row.AA), row.AFM, row.Name,
                                     row.Odos + QLatin1Char(' ') + row.Arithmos + QLatin1Char(' ') + row.ZipCode +
                                         QLatin1Char(' ') + row.City,
                                     row.MhYpoxr, QString::number(row.ArFSt), greek::formatFixed(row.Axia, 2, true)};
            for (int c = 0; c < 7; ++c)
                drawTrimmed(p, g.detailFont, QRectF(g.left[c], y, g.right[c] - g.left[c], g.detail), cells[c],
                            kPrnMyfColumns[c].align, g.pad);
            y += g.detail;
        }
        // The page footer: this page, carried from the pages before, and the total so far.
        const PageTotals& t = sums[number - 1];
        // Measured up from the page bottom rather than from the last row, so the footer sits in
        // the same place on a short last page.
        double fy = device.height() - g.footer + g.mm(1);
        p.setPen(rule);
        p.drawLine(QPointF(0, fy), QPointF(g.width, fy));
        fy += g.mm(1);
        const QString captions[3] = {QStringLiteral("ΣΥΝΟΛΑ ΣΕΛΙΔΑΣ"), QStringLiteral("ΣΥΝΟΛΑ ΑΠΟ ΜΕΤΑΦΟΡΑ"), QStringLiteral("ΓΕΝΙΚΑ ΣΥΝΟΛΑ")};
        const qint64 counts[3] = {t.pageCount, t.carriedCount, t.totalCount};
        const double amounts[3] = {t.pageAmount, t.carriedAmount, t.totalAmount};
        p.setPen(Qt::black);
        for (int k = 0; k < 3; ++k) {
            // The caption fills everything left of the ΑΡ.Φ.Σ. column, so counts and amounts line
            // up under their own columns.
            drawTrimmed(p, g.boldFont, QRectF(0, fy, g.left[5], g.footerLine), captions[k], Qt::AlignRight, g.pad);
            drawTrimmed(p, g.boldFont, QRectF(g.left[5], fy, g.right[5] - g.left[5], g.footerLine), positiveCount(counts[k]),
                        Qt::AlignRight, g.pad);
            drawTrimmed(p, g.boldFont, QRectF(g.left[6], fy, g.right[6] - g.left[6], g.footerLine), positiveAmount(amounts[k]),
                        Qt::AlignRight, g.pad);
            fy += g.footerLine;
        }
    });
}

// The A4 layout is set before report::printedPages reads the span; pages sets it again on the same
// device.
int TfiPrnMYF::print(QPrinter& printer) const {
    report::setA4Page(printer, QPageLayout::Portrait);
    printer.setDocName(reportTitle());
    const report::PageSpan span = report::printedPages(printer);
    return paint(printer, span.from, span.to);
}

int TfiPrnMYF::print(const report::PrintSetup& setup, QWidget* parent) const {
    return report::printWith(setup, [this](QPrinter& printer) { return print(printer); }, parent);
}

// The first callback paints through print; the second only sets the page and document name,
// without painting.
int TfiPrnMYF::preview(const report::PrintSetup& setup, QWidget* parent) const {
    return report::runPreview(
        setup, parent, [this](QPrinter& printer) { return print(printer); },
        [this](QPrinter& printer) {
            report::setA4Page(printer, QPageLayout::Portrait);
            printer.setDocName(reportTitle());
        });
}

bool TfiPrnMYF::writePdf(const QString& path) const {
    return report::paintPdf(path, QPageLayout::Portrait, reportTitle(), [this](QPagedPaintDevice& d) { return paint(d); });
}

// ---- Cover sheet ------------------------------------------------------------------------------

QString TfiPerilipsi::reportTitle() const { return QStringLiteral("Εκτύπωση Συνοδευτικής Σελίδας Πελίληψης"); }

// Always exactly one page (count, from and to all 1); the row data of TfiPrnMYF plays no part
// here.
int TfiPerilipsi::paint(QPagedPaintDevice& device) const {
    report::setA4Page(device, QPageLayout::Portrait);
    return report::paintPages(device, 1, 1, 1, [&](QPainter& p, int) {
        const double mm = report::dotsPerMm(device);
        const double width = device.width();
        const QFont title = font(12, true), text = font(10), bold = font(10, true);
        // One text line plus 1.5 mm; every vertical step on the sheet is a multiple of it.
        const double line = QFontMetricsF(text, &device).height() + 1.5 * mm;
        double y = 0;
        p.setPen(Qt::black);
        // The title box is two lines tall so a long title can wrap, and y then moves three lines
        // down, leaving a gap below it.
        drawTrimmed(p, title, QRectF(0, y, width, 2 * line), QStringLiteral("ΣΥΝΟΔΕΥΤΙΚΗ ΚΑΤΑΣΤΑΣΗ ΗΛΕΚΤΡΟΝΙΚΟΥ ΑΡΧΕΙΟΥ ΣΕ ΜΑΓΝΗΤΙΚΟ ΜΕΣΟ"),
                    Qt::AlignHCenter, 0);
        y += 3 * line;
        // Draws a bold caption in the left 45% and its value in the right 55%, then moves the
        // captured y down one line; the calls below rely on that order.
        const auto pair = [&](const QString& caption, const QString& value) {
            drawTrimmed(p, bold, QRectF(0, y, width * 0.45, line), caption, Qt::AlignLeft, 0);
            drawTrimmed(p, text, QRectF(width * 0.45, y, width * 0.55, line), value, Qt::AlignLeft, 0);
            y += line;
        };
        pair(QStringLiteral("Ετος Χρήσης"), listYear);
        pair(QStringLiteral("Όνομα αρχείου :"), sheet.fileNames);
        pair(QStringLiteral("Προς ΔΟΥ :"), doyCode + QStringLiteral(" - ") + doyName);
        pair(QStringLiteral("Αρ. Φορολ. Μητρώου "), afm);
        pair(QStringLiteral("Ον/μο ή Επωνυμία"), name);
        pair(QStringLiteral("Επάγγελμα"), job);
        pair(QStringLiteral("Διεύθυνση  "), address);
        pair(QStringLiteral("Τηλέφωνο "), phone);
        y += line;
        // The counts and values arrive as ready-made strings in sheet and are drawn as they are;
        // each block is followed by a blank line.
        if (sheet.debit) {
            pair(QStringLiteral("Αριθμός Χρεωστικών Τιμολογίων Πελατών"), sheet.debitCustCount);
            pair(QStringLiteral("Συνολική Αξία Χρεωστικών Τιμολογίων Πελατών"), sheet.debitCustValue);
            pair(QStringLiteral("Αριθμός Χρεωστικών Τιμολογίων Προμηθευτών"), sheet.debitSuppCount);
            pair(QStringLiteral("Συνολική Αξία Χρεωστικών Τιμολογίων Προμηθευτών"), sheet.debitSuppValue);
            y += line;
        }
        if (sheet.credit) {
            pair(QStringLiteral("Αριθμός Πιστωικών Υπολοίπων Πελατών"), sheet.creditCustCount);
            pair(QStringLiteral("Συνολική Αξία Πιστωτικών Υπολοίπων Πελατών"), sheet.creditCustValue);
            pair(QStringLiteral("Αριθμός Πιστωικών Υπολοίπων Προμηθευτών"), sheet.creditSuppCount);
            pair(QStringLiteral("Συνολική Αξία Πιστωτικών Υπολοίπων Προμηθευτών"), sheet.creditSuppValue);
            y += line;
        }
        // The signature block starts two lines below the last shown block, whether or not the
        // debit and credit blocks were drawn.
        y += 2 * line;
        drawTrimmed(p, bold, QRectF(0, y, width / 2, line), QStringLiteral("O ΥΠΟΧΡΕΟΣ"), Qt::AlignHCenter, 0);
        drawTrimmed(p, bold, QRectF(width / 2, y, width / 2, line), QStringLiteral("ΗΜ.ΝΙΑ ΠΑΡΑΛΑΒΗΣ ..........................."),
                    Qt::AlignHCenter, 0);
        y += line;
        drawTrimmed(p, bold, QRectF(width / 2, y, width / 2, line), QStringLiteral("Ο ΠΡΟΙΣΤΑΜΕΝΟΣ Δ.Ο.Υ."), Qt::AlignHCenter, 0);
        y += 3 * line;
        drawTrimmed(p, text, QRectF(0, y, width, line),
                    QStringLiteral("Η Ανάλυση των Συγκεντρωτικών Καταστάσεων Υποβλήθηκε σε Μαγνητικά Μέσα"), Qt::AlignHCenter, 0);
    });
}

// Unlike the statement's print, no page range is read from the printer: paint sets A4 itself and
// always paints its single page.
int TfiPerilipsi::print(QPrinter& printer) const {
    printer.setDocName(reportTitle());
    return paint(printer);
}

int TfiPerilipsi::print(const report::PrintSetup& setup, QWidget* parent) const {
    return report::printWith(setup, [this](QPrinter& printer) { return print(printer); }, parent);
}

// The PDF is painted through the same single-page paint as the printer.
bool TfiPerilipsi::writePdf(const QString& path) const {
    return report::paintPdf(path, QPageLayout::Portrait, reportTitle(), [this](QPagedPaintDevice& d) { return paint(d); });
}

}  // namespace vlt::kepyo
