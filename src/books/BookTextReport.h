#pragma once
// The report forms over the lines of a text printout (`TfiPnBookW` A4 portrait, `TfiPnBookWA3`
// A3 landscape): every line in a fixed-pitch font, one under the other; a line holding only the
// form feed starts a new page, one holding only the condensed-print character is not drawn; a line
// wider than the page goes on over the lines below (the form wraps its text). The
// A4 form may open with the company block (title, tax number, name, tax office) on its first
// page.
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class QFontMetricsF;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace vlt::books {

struct BookTextReport {
    QStringList lines;
    bool a3 = false;  // TfiPnBookWA3
    double fontPoints = 9;
    // The company block (`qrTitle`, `lbAFM`/`qrAFM`, `lbBigName`/`qrBigName`, `lbDOY`/`qrDOY`);
    // printed only when companyBlock is on.
    bool companyBlock = false;
    QString title = QStringLiteral("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ");
    QString afm, bigName, doy;

    // The lines of each page (indexes into lines), given how many lines a page holds and how
    // many the first page holds (fewer under the company block).
    static QList<QList<int>> paginate(const QStringList& lines, int perPage, int firstPage);
    // A line as the form prints it in the font across `width`: whole when it fits, else broken
    // at the last blank that fits (inside a word only when one word is wider than the line),
    // each piece after the first without its leading blanks.
    static QStringList wrapLine(const QString& line, const QFontMetricsF& fm, double width);
    // Every line wrapped so (form feeds and the condensed-print lines stay as they are).
    static QStringList wrappedLines(const QStringList& lines, const QFontMetricsF& fm, double width);

    // Paints pages from..to (1-based; 0 the last) on the device; returns the pages painted.
    int paint(QPagedPaintDevice& device, int fromPage = 1, int toPage = 0) const;
    // Sets the form's page (A4 portrait or A3 landscape) on a printer.
    void preparePrinter(QPrinter& printer) const;
};

}  // namespace vlt::books
