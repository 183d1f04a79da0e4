#pragma once
// What every printout of the program shares, whether it runs on the band engine of Report.h or
// paints its own bands: the typeface, the silver of shaded rows, the A4 page with 12 mm margins,
// text trimmed into a cell, the page footer's words, and the output wrappers (pages painted in a
// range, a printer's page range, PDF file, print on the setup's printer, print preview).
//
//   int MyPrintout::paint(QPagedPaintDevice& device, int from, int to) const {
//       ...plan the pages...
//       return report::paintPages(device, count, from, to, [&](QPainter& p, int n) { paintPage(p, n); });
//   }
//   bool MyPrintout::writePdf(const QString& path) const {
//       return report::paintPdf(path, QPageLayout::Landscape, title, [this](QPagedPaintDevice& d) { return paint(d); });
//   }
#include <QColor>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrintDialog;
class QPrintPreviewDialog;
class QPrinter;
class QRectF;
class QWidget;

namespace vlt::report {

struct PrintSetup;

// ---- Look -----------------------------------------------------------------------------------------

constexpr double kMarginMm = 12;  // on every side of the page

// The printouts' typeface at a size in points.
QFont font(double points, bool bold = false, bool italic = false, bool underline = false);
// The background of every other detail row.
QColor silver();
// Device units in a millimetre (vertical resolution).
double dotsPerMm(const QPaintDevice& device);
// "Σελίδα m από n".
QString pageFooterText(int number, int count);

// Column edges across the printable width, left to right: widths in millimetres, 0 for the one
// column that takes what the others leave (never less than nothing).
void placeColumns(const QList<double>& millimetres, double width, double dotsPerMm, QList<double>& left,
                  QList<double>& right);

// The common part of a painted form's geometry: the page's width, millimetres in device units,
// the cells' padding and the column edges placed from their widths (placeColumns).
class PageGeometry {
public:
    PageGeometry(const QPaintDevice& device, const QList<double>& columnMillimetres, double padMm = 0.8);
    double mm(double v) const { return v * m_mm; }

    double width;
    double pad;
    QList<double> left, right;

private:
    double m_mm;
};

// The widths in millimetres of a form's columns (any list of records with a member `mm`).
template <class Columns>
QList<double> millimetresOf(const Columns& columns) {
    QList<double> widths;
    for (const auto& c : columns) widths << c.mm;
    return widths;
}

// Records, while it lives, every text that a printout trims to fit its cell (drawTrimmed and the
// band engine's cells note each one): how a check finds out that a layout cuts nothing. Logs may
// nest; each text goes to the innermost.
class CutLog {
public:
    CutLog();
    ~CutLog();
    CutLog(const CutLog&) = delete;
    CutLog& operator=(const CutLog&) = delete;
    QStringList cut;  // each trimmed text, whole, in painting order

private:
    CutLog* m_outer;
};
// Notes a text trimmed to fit, in the innermost live CutLog (nothing when there is none).
void noteCut(const QString& text);

// Records, while it lives, every text that drawTrimmed, drawWrapped and the band engine's cells
// draw with the cell it must stay in, in points of the page (the painter's transform and the
// page's margins applied), the page it is on (paintPages numbers them; 1 outside it) and the font
// it is drawn in (before a text too long is made narrower or smaller): how a check finds a text
// drawn outside its box, or the fonts a page draws.
class DrawLog {
public:
    struct Entry {
        QString text;
        int page = 1;
        QRectF box;  // points from the page's top left
        QFont font;
    };
    DrawLog();
    ~DrawLog();
    DrawLog(const DrawLog&) = delete;
    DrawLog& operator=(const DrawLog&) = delete;
    QList<Entry> drawn;

private:
    DrawLog* m_outer;
};

// Notes a text drawn in its cell (in the painter's coordinates) in the font, in the innermost
// live DrawLog, in points of the page (nothing when there is none).
void noteDrawn(const QPainter& p, const QRectF& cell, const QString& text, const QFont& font);

// The least share of its size that a text too long for its box is made smaller to.
constexpr double kLeastTextScale = 0.6;
// And the least share for a text that goes on two lines in its box.
constexpr double kLeastTwoLineScale = 0.4;

// Draws one line of text in the font inside a cell less `pad` on the left and right, vertically
// centred; a text too long for the cell takes the narrow cut of the typeface and a smaller size
// (down to kLeastTextScale of the font's; kLeastTwoLineScale for a text without blanks), then
// two lines in a size at which both fit the cell (down to kLeastTwoLineScale), and only beyond that is trimmed with "…" (and noted in the cut
// log); nothing for an empty text. A vertical alignment in `align` places the line (bottom, top)
// instead of the centre.
void drawTrimmed(QPainter& p, const QFont& f, const QRectF& cell, const QString& text, Qt::Alignment align, double pad);
// A heading or caption of several words in a cell of several lines: broken at its blanks (and at
// its own line ends) when so it fits the cell whole, else as drawTrimmed draws it on one line or
// two. Noted in the draw log as drawTrimmed notes its texts.
void drawWrapped(QPainter& p, const QFont& f, const QRectF& cell, const QString& text, Qt::Alignment align, double pad);

// An amount cell as every printout shows it: the amount grouped in thousands with `decimals`
// decimals ("1234,5" shows "1.234,50"); a cell that is no amount (empty, a date, a word) as it
// stands.
QString amountCell(const QString& text, int decimals = 2);

// The page footer of a painted form: "Σελίδα m από n" in black, centred across the band.
void drawPageFooter(QPainter& p, const QFont& f, const QRectF& band, int number, int count);

// ---- Pages ----------------------------------------------------------------------------------------

// The orientation and the margins of the page (the page size stays).
void setPageMargins(QPagedPaintDevice& device, QPageLayout::Orientation orientation);
// An A4 page in the orientation, with the margins.
void setA4Page(QPagedPaintDevice& device, QPageLayout::Orientation orientation);

// Paints pages from..to (1-based, inclusive; 0: the last) of a printout of `count` pages, clamped
// to it: paintPage once a page, a new device page between. Returns the number of pages painted;
// nothing is begun on the device when that is 0.
int paintPages(QPagedPaintDevice& device, int count, int fromPage, int toPage,
               const std::function<void(QPainter&, int number)>& paintPage);

// The pages a printer asks for: its page range when it has one, else 1 to 0 (all).
struct PageSpan {
    int from = 1;
    int to = 0;
};
PageSpan printedPages(const QPrinter& printer);

// ---- Output ---------------------------------------------------------------------------------------

// Writes a PDF file on A4 pages in the orientation, with the document title when there is one;
// paint paints the pages and returns how many. False when none was painted (the file cannot be
// written).
bool paintPdf(const QString& path, QPageLayout::Orientation orientation, const QString& title,
              const std::function<int(QPagedPaintDevice&)>& paint);
// Why a print on the printer produced nothing, in Greek: a PDF file that cannot be written (or
// has no name), a printer that is missing or not available.
QString printFailureMessage(const QPrinter& printer);
// Prints on the printer or into the PDF file of the setup, with its copies, page range and
// orientation; returns what print returns (the pages painted). A print that paints nothing says
// why (printFailureMessage) in an error box over parent.
int printWith(const PrintSetup& setup, const std::function<int(QPrinter&)>& print, QWidget* parent = nullptr);
// Gives Qt's print dialog its Greek caption ("Εκτύπωση") and buttons ("Εκτύπωση", "Άκυρο"); Qt
// ships no Greek texts of its own.
void greekPrintDialogTexts(QPrintDialog& dialog);
// The preview's own print and page set-up commands open their windows through Dialogs::execModal
// (Qt's handlers run them by themselves, out of the tests' reach): the print dialog, in Greek,
// over the preview's printer and its pages; once it is confirmed the preview paints on the
// printer and closes accepted. A confirmed page set-up shows the preview again.
void routePreviewCommands(QPrintPreviewDialog& dialog, QPrinter& printer);
// Shows the print preview ("Προεπισκόπηση Εκτύπωσης", its commands in Greek), run through
// Dialogs::execModal, its commands routed by routePreviewCommands. Its printer is configured from the setup, then by prepare when given; print
// paints on it whenever the preview asks and returns the pages painted. A print from the preview
// that paints nothing says why, as printWith does. Returns the window's result.
int runPreview(const PrintSetup& setup, QWidget* parent, const std::function<int(QPrinter&)>& print,
               const std::function<void(QPrinter&)>& prepare = {});

}  // namespace vlt::report
