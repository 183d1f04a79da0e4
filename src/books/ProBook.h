#pragma once
// The pre-print of the income and expense book's pages: each page gets the title, the company's
// name, tax number and tax office, and its number with a fixed count of digits; as a text file
// for an impact printer or as one report page per number.
#include <QString>

class QPagedPaintDevice;
class QPrinter;

namespace vlt::books {

class TextPrintout;

// The digits a page number needs, at least 2 (`edApoNoExit`, `edEosNoExit`).
int pageNumberDigits(int number);
// The number with "0" in front up to the digits.
QString pageNumberText(int number, int digits);

struct ProBookPages {
    QString title, name, afm, doy;
    int from = 1;
    int to = 0;
    int digits = 2;
    int count() const { return to >= from ? to - from + 1 : 0; }
};

// The impact-printer text: the condensed line, then per page the title centred in the line
// width, the company lines with the number at the right of the tax number's line, a form feed.
void PrintProBookText(TextPrintout& out, const ProBookPages& pages, int lineWidth);

// `TfiPrnProBook`: one A4 page per number. Paints pages from..to of the range (1-based; 0 the
// last); returns the pages painted.
int paintProBook(const ProBookPages& pages, QPagedPaintDevice& device, int fromPage = 1, int toPage = 0);
void prepareProBookPrinter(QPrinter& printer);

}  // namespace vlt::books
