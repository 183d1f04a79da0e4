#pragma once
// Whether a printout keeps every word on its paper, read back from its PDF as poppler lays the
// words out (pdftotext -bbox).
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace vlt {
class TdmTables;
}

namespace vlt::test {

struct PdfWord {
    int page = 0;  // 1-based
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points
    double pageWidth = 0, pageHeight = 0;
    QString text;
};

// Every word of the PDF with its box; empty when pdftotext is missing.
QList<PdfWord> pdfWords(const QString& pdf);

// The words that leave the page's printable area (the margin in millimetres on every side, with
// half a point of tolerance), each as "page n: word (x..x)"; empty when every word is inside.
QStringList wordsOffPaper(const QString& pdf, double marginMm = 12);

// A text a printout paints in a box of its page (a painted form's field or heading).
struct BoxedText {
    QString text;
    QRectF box;
};
// The texts of page `page` that do not show whole in their boxes: the words whose middle lies in
// a text's box must be the text's words, each wholly inside the box (half a point of tolerance),
// so a text cut at the box's edges, running out of it or joined to its neighbour's words shows
// here. Boxes are in units of which the page is `pageUnits` wide; each text not shown so comes
// back as "«text»: ..." with what the PDF has there.
QStringList textsOutsideTheirBoxes(const QString& pdf, const QList<BoxedText>& texts, double pageUnits, int page = 1);
// The same for texts placed on several pages, their boxes in points (as report::DrawLog notes
// them).
struct PlacedText {
    QString text;
    int page = 1;
    QRectF box;  // points
};
QStringList textsOutsideTheirBoxes(const QString& pdf, const QList<PlacedText>& texts);

// The amounts of the PDF printed without their thousands points (four digits or more before the
// decimal comma, "1800,00"), each as "page n: word".
QStringList ungroupedAmounts(const QString& pdf);

// The text of the PDF's words in reading order, each page's words joined by blanks (for checks
// that a text prints whole across wrapped lines).
QString pdfWordText(const QString& pdf);

// The accounts of the shipped chart in the groups (all when none is named), each as its code,
// its description with the VAT rate in force on date ("yyyy/mm/dd"), its group, category, VAT
// class and VAT regime; the longest descriptions first.
QList<QStringList> seededChartAccounts(TdmTables& dm, const QStringList& groups = {},
                                       const QString& date = QStringLiteral("2024/03/31"));

}  // namespace vlt::test
