/*
 * Draws and prints the reports' pages. It provides fonts, column placement in millimetres, and
 * fitting a text into a cell. paintPages paints a span of pages on any paged device, and there are
 * routes to a PDF file, a printer or Qt's print preview, with Greek texts. Each drawn text is
 * recorded by noteDrawn and each elided one by noteCut, into the innermost live DrawLog or CutLog.
 * These logs stack through their constructors and destructors, so they must end in reverse order
 * of creation. While paintPages runs, pageBeingPainted tags the drawn entries with the output
 * page.
 */
#include "platform/report/Printout.h"

#include "platform/GreekFormat.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRectF>

#include "platform/Dialogs.h"
#include "platform/OutputFile.h"
#include "platform/report/PrintSetup.h"

namespace vlt::report {

namespace {

// Greek texts for the preview window's own commands.
void greekPreviewTexts(QPrintPreviewDialog& dialog) {
    // The table is keyed by Qt's English action texts; an action whose text is not in it keeps its
    // text.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("Next page"), QStringLiteral("Επόμενη σελίδα")},
        {QStringLiteral("Previous page"), QStringLiteral("Προηγούμενη σελίδα")},
        {QStringLiteral("First page"), QStringLiteral("Πρώτη σελίδα")},
        {QStringLiteral("Last page"), QStringLiteral("Τελευταία σελίδα")},
        {QStringLiteral("Fit width"), QStringLiteral("Προσαρμογή στο πλάτος")},
        {QStringLiteral("Fit page"), QStringLiteral("Προσαρμογή στη σελίδα")},
        {QStringLiteral("Zoom in"), QStringLiteral("Μεγέθυνση")},
        {QStringLiteral("Zoom out"), QStringLiteral("Σμίκρυνση")},
        {QStringLiteral("Portrait"), QStringLiteral("Κατακόρυφος προσανατολισμός")},
        {QStringLiteral("Landscape"), QStringLiteral("Οριζόντιος προσανατολισμός")},
        {QStringLiteral("Show single page"), QStringLiteral("Μία σελίδα")},
        {QStringLiteral("Show facing pages"), QStringLiteral("Αντικριστές σελίδες")},
        {QStringLiteral("Show overview of all pages"), QStringLiteral("Όλες οι σελίδες")},
        {QStringLiteral("Print"), QStringLiteral("Εκτύπωση")},
        {QStringLiteral("Page setup"), QStringLiteral("Διαμόρφωση σελίδας")},
    };
    for (QAction* a : dialog.findChildren<QAction*>()) {
        const auto it = texts.constFind(a->text());
        if (it != texts.constEnd()) a->setText(*it);
    }
}

}  // namespace

// The size is in points, so the text scales with the device's logical resolution.
QFont font(double points, bool bold, bool italic, bool underline) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

QColor silver() { return QColor(192, 192, 192); }

// The vertical DPI is used for both axes. For example, 1200 dpi gives about 47.24 dots per
// millimetre.
double dotsPerMm(const QPaintDevice& device) { return device.logicalDpiY() / 25.4; }

QString pageFooterText(int number, int count) { return QStringLiteral("Σελίδα %1 από %2").arg(number).arg(count); }

// A column of positive width takes that many millimetres, and a 0 column takes the room left over.
// For example, 20, 0 and 30 mm at 10 dots/mm across 1000 dots give 0–200, 200–700 and 700–1000.
// Edges are appended to left and right, which are not cleared first.
void placeColumns(const QList<double>& millimetres, double width, double dotsPerMm, QList<double>& left,
                  QList<double>& right) {
    double fixed = 0;
    for (const double v : millimetres) fixed += v * dotsPerMm;
    // Fixed widths wider than the page leave 0 for the flexible column rather than a negative
    // width.
    const double rest = qMax(0.0, width - fixed);
    double x = 0;
    for (const double v : millimetres) {
        left << x;
        x += v > 0 ? v * dotsPerMm : rest;
        right << x;
    }
}

void drawPageFooter(QPainter& p, const QFont& f, const QRectF& band, int number, int count) {
    p.setPen(Qt::black);
    drawTrimmed(p, f, band, pageFooterText(number, count), Qt::AlignHCenter, 0);
}

// Columns span the device's full width in its own pixels, at its vertical dots per millimetre.
PageGeometry::PageGeometry(const QPaintDevice& device, const QList<double>& columnMillimetres, double padMm)
    : width(device.width()), m_mm(dotsPerMm(device)) {
    pad = mm(padMm);
    placeColumns(columnMillimetres, width, m_mm, left, right);
}

namespace {
// Holds the innermost live CutLog, or null. Each CutLog saves the one before it and puts it back
// when destroyed.
CutLog*& innermostCutLog() {
    static CutLog* log = nullptr;
    return log;
}
}  // namespace

CutLog::CutLog() : m_outer(innermostCutLog()) { innermostCutLog() = this; }
CutLog::~CutLog() { innermostCutLog() = m_outer; }

// With no live log, the note is dropped.
void noteCut(const QString& text) {
    if (CutLog* log = innermostCutLog()) log->cut << text;
}

namespace {
DrawLog*& innermostDrawLog() {
    static DrawLog* log = nullptr;
    return log;
}
// The page paintPages paints now (1 outside it).
int& pageBeingPainted() {
    static int page = 1;
    return page;
}

}  // namespace

// Records the cell in points from the paper's edge. The painter's transform maps it to device
// pixels, k and ky turn pixels into points, and a paged device adds its paint rect's top-left. For
// example, x 600 px at 1200 dpi with a 10 mm margin gives 36 + 28.35 = 64.35 pt.
void noteDrawn(const QPainter& p, const QRectF& cell, const QString& text, const QFont& font) {
    DrawLog* log = innermostDrawLog();
    if (!log) return;
    const QPaintDevice* device = p.device();
    const QRectF mapped = p.transform().mapRect(cell);
    // A device that reports no DPI leaves the coordinates unscaled.
    const double k = device && device->logicalDpiX() > 0 ? 72.0 / device->logicalDpiX() : 1.0;
    const double ky = device && device->logicalDpiY() > 0 ? 72.0 / device->logicalDpiY() : 1.0;
    QPointF origin;
    if (const auto* paged = dynamic_cast<const QPagedPaintDevice*>(device))
        origin = paged->pageLayout().paintRect(QPageLayout::Point).topLeft();
    log->drawn << DrawLog::Entry{text, pageBeingPainted(),
                                 QRectF(origin.x() + mapped.left() * k, origin.y() + mapped.top() * ky, mapped.width() * k,
                                        mapped.height() * ky),
                                 font};
}

// DrawLogs nest the same way CutLogs do; only the innermost one receives entries.
DrawLog::DrawLog() : m_outer(innermostDrawLog()) { innermostDrawLog() = this; }
DrawLog::~DrawLog() { innermostDrawLog() = m_outer; }

namespace {
// The vertical alignment asked for, centred when none is.
Qt::Alignment verticalOf(Qt::Alignment align) {
    // When the caller gives a vertical flag, nothing is added, because the caller ORs in its own
    // align; otherwise the text is centred vertically.
    return (align & Qt::AlignVertical_Mask) ? Qt::Alignment() : Qt::Alignment(Qt::AlignVCenter);
}
// A font's size, in points or (for a font sized in pixels) in pixels, and the font at another.
double sizeOf(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(); }
// The font keeps its unit. A pixel-sized font takes the whole part of the size, at least 1; for
// example, 7.8 becomes 7 px.
void resize(QFont& f, double size) {
    if (f.pointSizeF() > 0) f.setPointSizeF(size);
    else f.setPixelSize(qMax(1, int(size)));
}
}  // namespace

// Fits one line into the cell, padded left and right. The text is tried in f first; then condensed
// and shrunk down to a least size; then split into two lines at a blank; and only last elided,
// which noteCut records. The painter's font is set back to f afterwards.
void drawTrimmed(QPainter& p, const QFont& f, const QRectF& cell, const QString& text, Qt::Alignment align, double pad) {
    if (text.isEmpty()) return;
    noteDrawn(p, cell, text, f);
    const QRectF inner = cell.adjusted(pad, 0, -pad, 0);
    QFont font = f;
    QFontMetricsF fm(font, p.device());
    const double width = fm.horizontalAdvance(text);
    // A cell with no inner width skips fitting and goes straight to eliding.
    if (width > inner.width() && inner.width() > 0) {
        // Too long for its box: the narrow cut of the typeface, smaller as far as it needs, down
        // to the least size that stays legible; trimmed (and noted) only below that.
        font.setStretch(QFont::Condensed);
        const double full = sizeOf(f);
        // A text that cannot break (an amount, a code) may go as small as two lines would.
        const double least = full * (text.contains(QLatin1Char(' ')) ? kLeastTextScale : kLeastTwoLineScale);
        double size = full;
        for (int round = 0; round < 4; ++round) {
            fm = QFontMetricsF(font, p.device());
            const double w = fm.horizontalAdvance(text);
            if (w <= inner.width() || size <= least) break;
            // The size shrinks by the overflow ratio, 1% under, and never below least. For
            // example, 10 pt measuring 120 in a 100-wide box becomes 10 × 100/120 × 0.99 = 8.25
            // pt. At most four rounds run, each re-measuring.
            size = qMax(least, size * inner.width() / w * 0.99);
            resize(font, size);
        }
        // The text is measured again because the loop can end right after a resize.
        fm = QFontMetricsF(font, p.device());
        if (fm.horizontalAdvance(text) > inner.width()) {
            // Still too long: two lines, broken at the blank nearest the middle, in a size at
            // which both fit the box.
            const qsizetype mid = text.size() / 2;
            const qsizetype before = text.lastIndexOf(QLatin1Char(' '), mid);
            const qsizetype after = text.indexOf(QLatin1Char(' '), mid);
            // Takes the blank nearer the middle, the earlier one on a tie. For example, "abc de
            // fgh" has its middle at 5 and blanks at 3 and 6, so it breaks at 6 into "abc de" and
            // "fgh".
            const qsizetype at = before < 0 ? after : after < 0 ? before : (mid - before <= after - mid ? before : after);
            // With no blank, or only a leading one, there is no split, and the text falls through
            // to eliding.
            if (at > 0) {
                const QString lines[2] = {text.left(at).trimmed(), text.mid(at).trimmed()};
                QFont two = font;
                double twoSize = size;
                for (int round = 0; round < 6; ++round) {
                    const QFontMetricsF tm(two, p.device());
                    const double wide = qMax(tm.horizontalAdvance(lines[0]), tm.horizontalAdvance(lines[1]));
                    // This is the smaller of the width room and the height room for two line
                    // heights; 1 or more means both lines fit.
                    const double scale = qMin(inner.width() / wide, inner.height() / (2 * tm.height()));
                    if (scale >= 1) {
                        p.setFont(two);
                        const double top = inner.top() + (inner.height() - 2 * tm.height()) / 2;
                        for (int i = 0; i < 2; ++i)
                            p.drawText(QRectF(inner.left(), top + i * tm.height(), inner.width(), tm.height()),
                                       int((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), lines[i]);
                        p.setFont(f);
                        return;
                    }
                    // Two lines may shrink to the two-line least size; below that the text is
                    // elided on one line.
                    if (twoSize <= full * kLeastTwoLineScale) break;
                    twoSize = qMax(full * kLeastTwoLineScale, twoSize * scale * 0.99);
                    resize(two, twoSize);
                }
            }
        }
    }
    p.setFont(font);
    // elidedText leaves a fitting text unchanged, so noteCut fires only when characters are really
    // lost.
    const QString shown = fm.elidedText(text, Qt::ElideRight, inner.width());
    if (shown != text) noteCut(text);
    p.drawText(inner, int(align | verticalOf(align)), shown);
    if (font != f) p.setFont(f);
}

// When the whole text fits wrapped at blanks and at its own line ends, it is drawn that way.
// Otherwise drawTrimmed draws it on one line with the line ends made blanks, and records the
// drawing itself.
void drawWrapped(QPainter& p, const QFont& f, const QRectF& cell, const QString& text, Qt::Alignment align, double pad) {
    if (text.isEmpty()) return;
    const QRectF inner = cell.adjusted(pad, 0, -pad, 0);
    const int flags = int(align | verticalOf(align)) | Qt::TextWordWrap;
    const QFontMetricsF fm(f, p.device());
    // Whole in the cell when broken at its blanks (and at its own line ends): drawn so.
    const QRectF needed = fm.boundingRect(inner, flags, text);
    // The 0.01 tolerance absorbs rounding in boundingRect's floating-point result.
    if (needed.width() <= inner.width() + 0.01 && needed.height() <= inner.height() + 0.01) {
        noteDrawn(p, cell, text, f);
        p.setFont(f);
        p.drawText(inner, flags, text);
        return;
    }
    drawTrimmed(p, f, cell, QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), align, pad);
}

// A text that greek::toAmount reads is rewritten with the given number of decimals; any other text
// is returned as it came.
QString amountCell(const QString& text, int decimals) {
    const auto v = greek::toAmount(QStringView(text).trimmed());
    return v ? greek::formatFixed(*v, decimals, true) : text;
}

void setPageMargins(QPagedPaintDevice& device, QPageLayout::Orientation orientation) {
    device.setPageOrientation(orientation);
    // Every edge gets kMarginMm, in millimetres.
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

void setA4Page(QPagedPaintDevice& device, QPageLayout::Orientation orientation) {
    device.setPageSize(QPageSize(QPageSize::A4));
    setPageMargins(device, orientation);
}

// Paints pages fromPage to toPage of count, 1-based and inclusive. A fromPage below 1 means 1, and
// a toPage of 0 or less means the last page. For example, 12 pages from 3 to 0 paints 3 through 12
// and returns 10. It returns 0 for an empty span or a device the painter cannot begin on.
int paintPages(QPagedPaintDevice& device, int count, int fromPage, int toPage,
               const std::function<void(QPainter&, int)>& paintPage) {
    const int first = qMax(1, fromPage);
    const int last = toPage <= 0 ? count : qMin(toPage, count);
    if (first > last) return 0;
    QPainter p;
    if (!p.begin(&device)) return 0;
    for (int n = first; n <= last; ++n) {
        // begin has already opened the first page, so a new page comes only between pages.
        if (n > first) device.newPage();
        pageBeingPainted() = n - first + 1;  // the page of the output, as a reader of it counts
        paintPage(p, n);
    }
    // Reset so that noteDrawn reports page 1 again outside paintPages.
    pageBeingPainted() = 1;
    p.end();
    return last - first + 1;
}

PageSpan printedPages(const QPrinter& printer) {
    // toPage is passed as the printer has it, and paintPages clamps it to the page count. Without
    // a range, the default span is returned.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) return {printer.fromPage(), printer.toPage()};
    return {};
}

// Paints an A4 PDF at the path output::writeFile hands over; the write counts as done only when
// paint reports at least one page.
bool paintPdf(const QString& path, QPageLayout::Orientation orientation, const QString& title,
              const std::function<int(QPagedPaintDevice&)>& paint) {
    return output::writeFile(path, [&](const QString& side) {
        QPdfWriter writer(side);
        setA4Page(writer, orientation);
        if (!title.isEmpty()) writer.setTitle(title);
        return paint(writer) > 0;
    });
}

// A native printer, or a PDF target with no name, prints directly. A named PDF target is printed
// to the path writeFile gives, and the printer's file name is put back afterwards, so the caller's
// printer still names its target.
int printThroughSide(QPrinter& printer, const std::function<int(QPrinter&)>& print) {
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty()) return print(printer);
    int pages = 0;
    output::writeFile(target, [&](const QString& side) {
        printer.setOutputFileName(side);
        pages = print(printer);
        printer.setOutputFileName(target);
        return pages > 0;
    });
    printer.setOutputFileName(target);
    return pages;
}

// Picks one of four messages: a PDF with no file name, a PDF that could not be written, no printer
// found, or a named printer that is unavailable.
QString printFailureMessage(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            return QStringLiteral("Η εκτύπωση δεν έγινε: δεν δόθηκε όνομα αρχείου για την εκτύπωση σε αρχείο.");
        return QStringLiteral("Η εκτύπωση δεν έγινε: δεν ήταν δυνατή η εγγραφή του αρχείου \"%1\". "
                              "Ελέγξτε ότι ο φάκελος υπάρχει και ότι επιτρέπεται η εγγραφή σε αυτόν.")
            .arg(QDir::toNativeSeparators(printer.outputFileName()));
    }
    const QString name = printer.printerName();
    if (name.isEmpty())
        return QStringLiteral("Η εκτύπωση δεν έγινε: δεν βρέθηκε εκτυπωτής. Επιλέξτε εκτύπωση σε αρχείο (PDF).");
    return QStringLiteral("Η εκτύπωση δεν έγινε: ο εκτυπωτής \"%1\" δεν είναι διαθέσιμος.").arg(name);
}

// Shows the error dialog when no page came out, and returns the page count either way.
int printWith(const PrintSetup& setup, const std::function<int(QPrinter&)>& print, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    setup.applyTo(printer);
    const int pages = printThroughSide(printer, print);
    if (pages <= 0) Dialogs::error(printFailureMessage(printer), parent);
    return pages;
}

// Renames the title and the OK and Cancel buttons of every button box in the dialog.
void greekPrintDialogTexts(QPrintDialog& dialog) {
    dialog.setWindowTitle(QStringLiteral("Εκτύπωση"));
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("Εκτύπωση"));
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) cancel->setText(QStringLiteral("Άκυρο"));
    }
}

// Must run before greekPreviewTexts, because it finds the actions by Qt's own translated texts.
void routePreviewCommands(QPrintPreviewDialog& dialog, QPrinter& printer) {
    // Qt names its commands by these texts (in the language of the texts installed), before
    // greekPreviewTexts renames them.
    QAction *print = nullptr, *pageSetup = nullptr, *portrait = nullptr, *landscape = nullptr;
    for (QAction* a : dialog.findChildren<QAction*>()) {
        const QString text = a->text();
        const auto is = [&text](const char* source) {
            return text == QCoreApplication::translate("QPrintPreviewDialog", source);
        };
        if (is("Print")) print = a;
        else if (is("Page setup")) pageSetup = a;
        else if (is("Portrait")) portrait = a;
        else if (is("Landscape")) landscape = a;
    }
    const auto preview = [&dialog] { return dialog.findChild<QPrintPreviewWidget*>(); };
    if (print) {
        // Removes every connection from the action to the dialog, Qt's own print handler among
        // them, before adding this one.
        print->disconnect(&dialog);  // Qt's own handler
        QObject::connect(print, &QAction::triggered, &dialog, [&dialog, &printer, preview] {
            QPrintDialog d(&printer, &dialog);
            d.setOption(QAbstractPrintDialog::PrintPageRange, true);
            // The range offered is limited to the preview's pages, at least 1.
            if (QPrintPreviewWidget* p = preview()) d.setMinMax(1, qMax(1, p->pageCount()));
            greekPrintDialogTexts(d);
            if (Dialogs::execModal(d) != QDialog::Accepted) return;
            if (QPrintPreviewWidget* p = preview())  // paintRequested on the printer
                printThroughSide(printer, [p](QPrinter& target) {
                    p->print();
                    // The preview's print returns nothing, so a PDF is judged by its file: a
                    // missing or empty file counts as 0 pages and the write fails.
                    return target.outputFormat() == QPrinter::PdfFormat && QFileInfo(target.outputFileName()).size() <= 0 ? 0 : 1;
                });
            // The dialog is accepted even when the print failed; runPreview then judges the result
            // by the last paint.
            dialog.accept();
        });
    }
    if (pageSetup) {
        pageSetup->disconnect(&dialog);
        QObject::connect(pageSetup, &QAction::triggered, &dialog, [&dialog, &printer, preview, portrait, landscape] {
            QPageSetupDialog d(&printer, &dialog);
            d.setWindowTitle(QStringLiteral("Διαμόρφωση σελίδας"));
            if (Dialogs::execModal(d) != QDialog::Accepted) return;
            QPrintPreviewWidget* p = preview();
            if (!p) return;
            // The orientation may have changed: its command is checked and the pages painted again.
            if (p->orientation() == QPageLayout::Portrait) {
                if (portrait) portrait->setChecked(true);
                p->setPortraitOrientation();
            } else {
                if (landscape) landscape->setChecked(true);
                p->setLandscapeOrientation();
            }
        });
    }
}

// Shows the preview on a printer configured from setup, then from prepare when one is given. Each
// paint calls print and keeps its page count, so after an accepted close the last paint, the print
// itself, decides whether an error is shown. Returns the dialog's result.
int runPreview(const PrintSetup& setup, QWidget* parent, const std::function<int(QPrinter&)>& print,
               const std::function<void(QPrinter&)>& prepare) {
    QPrinter printer(QPrinter::HighResolution);
    setup.applyTo(printer);
    if (prepare) prepare(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Προεπισκόπηση Εκτύπωσης"));
    routePreviewCommands(dialog, printer);  // before the texts change
    greekPreviewTexts(dialog);
    // The preview paints on the printer for its pages and once more when the user prints from
    // it; the window closes accepted after that last paint only.
    int painted = 0;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&print, &painted](QPrinter* target) { painted = print(*target); });
    const int result = Dialogs::execModal(dialog);
    // A preview closed without printing is not accepted, so it shows no error.
    if (result == QDialog::Accepted && painted <= 0) Dialogs::error(printFailureMessage(printer), parent);
    return result;
}

}  // namespace vlt::report
