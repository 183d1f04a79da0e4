/*
 * Draws the official E3 pages as vector designs in millimetres, then fills them from the current
 * E3 record and paints them. Each page function drives an E3PrnDesign, which appends ruled marks
 * and named value labels to one page. e3PrnPage builds the four pages once and keeps them. An
 * E3PrintForm copies the labels of the pages it shows, shifted by each page's offset on the sheet,
 * into one list indexed by name. The Fill functions then set captions and tick states, and paint
 * draws each page's marks, then its enabled, non-empty labels, scaled by dots per millimetre; fill
 * must come first, because a design caption is only the label's name and every tick starts
 * disabled.
 */
#include "e3/E3PrintForms.h"

#include <QFileInfo>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <array>

#include "core/Common.h"
#include "core/DateReading.h"
#include "platform/report/FormFont.h"
#include "platform/report/Printout.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "e3/E3AuxTables.h"
#include "e3/E3Layout.h"
#include "e3/E3Record.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"

namespace vlt::e3 {

// ---- The page designs ---------------------------------------------------------------------------
//
// Each official page is drawn by us: ruled boxes, each code's number in a grey cell beside its
// box, the page's headings. Over the drawing lie the labels, in millimetres from the page's
// top-left corner. A sheet holds two pages side by side, each shifted by its offset.

namespace e3prn {

// The width of one page in millimetres; every x position and column width is laid out within it.
// For example, the five activity columns are 194.5 / 5 = 38.9 mm each.
constexpr double kE3PrnPageW = 194.5;
constexpr double kE3PrnCodeW = 6;     // the grey cell with a code's number
constexpr double kE3PrnDecW = 6;      // the decimals part of a split amount box
constexpr double kE3PrnDividerGap = 0.7;  // between the integer part and the divider
constexpr double kE3PrnCapH = 2.8;    // a field's caption above its box
// One point is 1/72 inch and an inch is 25.4 mm, so 7 pt is about 2.47 mm.
constexpr double kE3PrnMmPerPt = 25.4 / 72;

// The labels' default family; the ruled image's texts use kE3PrnImageFamily instead, so a later
// setFontFamily on the form changes only the values, not the printed headings.
const QString kE3PrnArial = QStringLiteral("Arial");
const QString kE3PrnImageFamily = QStringLiteral("DejaVu Sans");

// A named value slot over the image: the fill writes `caption` and, for ticks, `enabled`; paint
// skips a label that is disabled or has an empty caption. `mm` is in page millimetres, `pt` in
// points.
struct E3PrnLabel {
    QString name;
    QRectF mm;
    double pt = 7;
    bool bold = true;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString family = kE3PrnArial;
    QString caption;
    bool enabled = true;
};

// One element of the page image.
struct E3PrnMark {
    // Box is drawn as an outline, Shaded as a grey fill with no outline, Text in the image family,
    // and Line from one corner of `mm` to the other.
    enum Kind { Box, Shaded, Text, Line };
    Kind kind = Box;
    QRectF mm;  // a Line runs from the top-left to the bottom-right corner
    QString text;
    double pt = 5;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// A finished page: the marks are painted first and the labels over them. `heightMm` is set by the
// design's constructor.
struct E3PrnPage {
    double heightMm = 0;
    QList<E3PrnMark> marks;
    QList<E3PrnLabel> labels;
};

// Pads a code to three digits, so 7 gives "007", 70 gives "070" and 999 stays "999". The design's
// label names and the fill's lookups both come from this, so they stay in step.
QString e3PrnCode3(int code) { return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')); }

class E3PrnDesign {
public:
    // Each page opens with the same header: the form's title, "Ε3" in a box at the top right, the
    // page number beside it, and a rule across at 8.5 mm. The page's own content therefore starts
    // at y = 10.
    E3PrnDesign(int page, double heightMm) {
        pg.heightMm = heightMm;
        text(QRectF(0, 0, 150, 7.5), QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΟΙΚΟΝΟΜΙΚΩΝ ΣΤΟΙΧΕΙΩΝ ΑΠΟ ΕΠΙΧΕΙΡΗΜΑΤΙΚΗ ΔΡΑΣΤΗΡΙΟΤΗΤΑ"), 8,
             true);
        box(QRectF(kE3PrnPageW - 16, 0, 16, 7.5));
        text(QRectF(kE3PrnPageW - 16, 0, 16, 7.5), QStringLiteral("Ε3"), 14, true, Qt::AlignCenter);
        text(QRectF(kE3PrnPageW - 45, 0, 27, 7.5), QStringLiteral("Σελίδα ") + QString::number(page), 7, true,
             Qt::AlignRight | Qt::AlignVCenter);
        line(0, 8.5, kE3PrnPageW, 8.5);
    }

    // The page as built so far; each design function returns a copy of it.
    E3PrnPage pg;

    // The aggregate order is kind, mm, text, pt, bold, align. A Box or Shaded mark carries no
    // text.
    void box(const QRectF& r) { pg.marks << E3PrnMark{E3PrnMark::Box, r, {}, 0, false, {}}; }
    void shaded(const QRectF& r) { pg.marks << E3PrnMark{E3PrnMark::Shaded, r, {}, 0, false, {}}; }
    // The line's two ends are stored as the rectangle's corners, so a vertical divider has zero
    // width and a horizontal rule zero height.
    void line(double x1, double y1, double x2, double y2) {
        pg.marks << E3PrnMark{E3PrnMark::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)), {}, 0, false, {}};
    }
    void text(const QRectF& r, const QString& s, double pt, bool bold = false,
              Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        pg.marks << E3PrnMark{E3PrnMark::Text, r, s, pt, bold, a};
    }
    // A value label; its design caption is a placeholder (its name), which every fill replaces.
    E3PrnLabel& label(const QString& name, const QRectF& r, double pt = 7,
                      Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        // The caption starts as the label's own name, which is what prints if a fill never sets
        // this label.
        E3PrnLabel l;
        l.name = name;
        l.mm = r;
        l.pt = pt;
        l.align = a;
        l.caption = name;
        pg.labels << l;
        // The reference points into pg.labels. An append to a QList may reallocate, so callers
        // change the label at once, before the next mark or label is added, as tick and the page-4
        // design do.
        return pg.labels.last();
    }
    // Inset 0.5 mm on the left and 0.6 mm on the right, and right-aligned, so the last digit stays
    // clear of the box's right rule.
    E3PrnLabel& amountLabel(const QString& name, const QRectF& box, double pt = 7) {
        return label(name, box.adjusted(0.5, 0, -0.6, 0), pt, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Inset 0.6 mm on the left and 0.4 mm on the right, left-aligned.
    E3PrnLabel& textLabel(const QString& name, const QRectF& box, double pt = 7) {
        return label(name, box.adjusted(0.6, 0, -0.4, 0), pt);
    }

    // A shaded strip with a heading.
    void heading(double x, double y, double w, const QString& s, double h = 3.6) {
        // The shaded fill and the outline share the rectangle; the text is inset 1 mm on each
        // side.
        shaded(QRectF(x, y, w, h));
        box(QRectF(x, y, w, h));
        text(QRectF(x + 1, y, w - 2, h), s, 5.5, true);
    }
    // The grey cell of a code with its number.
    void codeCell(double x, double y, double h, const QString& code) {
        const QRectF r(x, y, kE3PrnCodeW, h);
        shaded(r);
        box(r);
        text(r, code, 5, true, Qt::AlignCenter);
    }
    // A field with its caption above the box; returns the box.
    QRectF captioned(double x, double y, double w, const QString& caption, double h = 4.2) {
        // The caption text is at least 45 mm wide, so a narrow box can have a caption longer than
        // itself. At paint time e3PrnOwnBox cuts it where the next caption on the same line
        // begins.
        text(QRectF(x, y, std::max(w, 45.0), kE3PrnCapH), caption, 4.5);
        // The box sits just below the caption strip, 2.8 mm lower. A text field therefore takes
        // 7.0 mm of height, and page 1's 7.6 mm row step leaves a 0.6 mm gap.
        const QRectF r(x, y + kE3PrnCapH, w, h);
        box(r);
        return r;
    }
    void textField(const QString& name, double x, double y, double w, const QString& caption) {
        textLabel(name, captioned(x, y, w, caption));
    }
    // A code's cell and its box; returns the box.
    QRectF coded(double x, double y, double w, const QString& code, double h = 4.2) {
        // The grey code cell takes the first 6 mm. The returned box starts right after it, so the
        // field's full width is w + 6.
        codeCell(x, y, h, code);
        const QRectF r(x + kE3PrnCodeW, y, w, h);
        box(r);
        return r;
    }
    void wholeAmount(int code, double x, double y, double w, double h = 4.2) {
        // A whole amount has one label, "edPP" plus the three-digit code, over the full box. Only
        // codes 070 to 081 on page 1 use it.
        amountLabel(QStringLiteral("edPP") + e3PrnCode3(code), coded(x, y, w, e3PrnCode3(code), h));
    }
    // The integer part with its decimal comma in the box's left part, the decimals right of the
    // divider, each clear of it so that no digit touches the rule.
    void splitAmount(int code, double x, double y, double w, double h = 4.4) {
        // Example with w = 30: the box runs from L = x + 6 to L + 30, and the divider is at cut =
        // L + 24. The integer label spans L + 0.5 to cut − 0.7, a width of 22.8. The decimals
        // label fills the 6 mm right of the divider.
        const QRectF r = coded(x, y, w, e3PrnCode3(code), h);
        const double cut = r.right() - kE3PrnDecW;
        line(cut, r.top(), cut, r.bottom());
        label(QStringLiteral("edPP") + e3PrnCode3(code),
              QRectF(r.left() + 0.5, r.top(), cut - kE3PrnDividerGap - r.left() - 0.5, h), 7,
              Qt::AlignRight | Qt::AlignVCenter);
        label(QStringLiteral("edFPP") + e3PrnCode3(code), QRectF(cut, r.top(), kE3PrnDecW, h), 7, Qt::AlignCenter);
    }
    // A tick: an "X" centred in its box, not printed until the fill enables it.
    void tick(const QString& name, const QRectF& r) {
        box(r);
        E3PrnLabel& l = label(name, r, 9, Qt::AlignCenter);
        l.caption = QStringLiteral("X");
        l.enabled = false;
    }
    // The tick group of a code: its cell, then n boxes numbered 1 to n ("sbCode" + code + k), or
    // one box "sbCode" + code. Returns the right edge.
    double tickGroup(const QString& code, int n, double x, double y, double h = 4.2) {
        codeCell(x, y, h, code);
        double at = x + kE3PrnCodeW + 0.8;
        for (int k = 1; k <= n; ++k) {
            QString name = QStringLiteral("sbCode") + code;
            if (n > 1) {
                // Only groups of more than one box get a suffix: code "005" with three boxes gives
                // sbCode0051 to sbCode0053, while "006" stays sbCode006.
                name += QString::number(k);
                text(QRectF(at, y, 2.2, h), QString::number(k), 4.5, false, Qt::AlignCenter);
                at += 2.2;
            }
            tick(name, QRectF(at, y, h, h));
            at += h + 0.8;
        }
        return at;
    }
    // A ruled table of `rows` rows under a heading: the row numbers in a first narrow column,
    // then the columns (label stem, width, right-aligned) of each row, named stem + row.
    struct Col {
        QString stem;
        double w;
        bool right = false;
    };
    // The table's width is 4 mm for the row numbers plus the column widths. Table 037, for
    // example, is 4 + 20 + 30 + 100 + 40.5 = 194.5, the full page. The returned y lies below the
    // last row.
    double table(double x, double y, const QString& title, int rows, const QList<Col>& cols, double rowH = 3.6,
                 double pt = 6) {
        double w = 4;
        for (const Col& c : cols) w += c.w;
        heading(x, y, w, title);
        // This matches the heading's default height of 3.6.
        y += 3.6;
        for (int r = 1; r <= rows; ++r, y += rowH) {
            text(QRectF(x, y, 4, rowH), QString::number(r), 4.5, false, Qt::AlignCenter);
            box(QRectF(x, y, 4, rowH));
            double at = x + 4;
            for (const Col& c : cols) {
                const QRectF cell(at, y, c.w, rowH);
                box(cell);
                // The row number is appended straight to the stem: table 037's ColStr1 in row 1 is
                // "edPinax037ColStr11". The fill builds the same names in e3PrnAuxName.
                const QString name = c.stem + QString::number(r);
                if (c.right)
                    amountLabel(name, cell, pt);
                else
                    textLabel(name, cell, pt);
                at += c.w;
            }
        }
        return y;
    }
};

// The activity columns of pages 2 to 4: the first digit of a code names its column.
constexpr double kE3PrnColW = kE3PrnPageW / 5;

// A 5 mm strip of five shaded headings. Pages 2 to 4 place it at y = 10 and start their rows at
// 16.5.
void e3PrnActivityHeadings(E3PrnDesign& d, double y) {
    for (int c = 0; c < 5; ++c) {
        const QRectF r(c * kE3PrnColW, y, kE3PrnColW, 5);
        d.shaded(r);
        d.box(r);
        d.text(r, activityHeadings()[c], 5.5, true, Qt::AlignCenter);
    }
}

// Rows of the five activity columns: a row for each last-two-digit number, a box where the code
// is printed. Returns the top of the next row.
double e3PrnActivityRows(E3PrnDesign& d, double y, int fromRow, int toRow, const QList<int>& codes, double step) {
    // Each row still advances by `step` even when none of its codes is in the list, so row gaps
    // keep the official spacing. On page 2, for example, rows 8 to 19 print only in some columns.
    for (int r = fromRow; r <= toRow; ++r, y += step)
        for (int c = 1; c <= 5; ++c) {
            // The code's first digit picks the column and its last two digits the row. For
            // example, r = 7 and c = 3 give code 307 in the third column, at x = 2 × 38.9 + 0.8 =
            // 78.6.
            const int code = c * 100 + r;
            // The box is 38.9 − 6 − 2.4 = 30.5 mm wide. Together with the cell and the 0.8 mm lead
            // this fills 37.3 mm, leaving 1.6 mm before the next column.
            if (codes.contains(code)) d.splitAmount(code, (c - 1) * kE3PrnColW + 0.8, y, kE3PrnColW - kE3PrnCodeW - 2.4);
        }
    return y;
}

// Each pair is inclusive at both ends, so {500, 500} yields only 500 and {100, 107} yields eight
// codes.
QList<int> e3PrnRanges(std::initializer_list<std::pair<int, int>> ranges) {
    QList<int> r;
    for (const auto& [from, to] : ranges)
        for (int c = from; c <= to; ++c) r << c;
    return r;
}

// Page 1 stacks its blocks top to bottom, keeping a running y: the business details, the tick and
// code rows, the three-year figures, the auxiliary tables, and codes 070 to 081.
E3PrnPage e3PrnDesignPage1() {
    E3PrnDesign d(1, 263.5);
    d.heading(0, 10, kE3PrnPageW, QStringLiteral("ΣΤΟΙΧΕΙΑ ΕΠΙΧΕΙΡΗΣΗΣ"));
    double y = 14.5;
    d.textField(QStringLiteral("edDoy"), 0, y, 70, QStringLiteral("Δ.Ο.Υ."));
    d.textField(QStringLiteral("edDoyCode"), 72, y, 20, QStringLiteral("Κωδ. Δ.Ο.Υ."));
    d.textField(QStringLiteral("edDiaxApo"), 112, y, 30, QStringLiteral("Διαχειριστική περίοδος από"));
    d.textField(QStringLiteral("edDiaxEos"), 152, y, 30, QStringLiteral("έως"));
    y += 7.6;
    d.textField(QStringLiteral("edAFM"), 0, y, 28, QStringLiteral("Α.Φ.Μ."));
    d.textField(QStringLiteral("edBigName"), 30, y, 82, QStringLiteral("Επώνυμο / Επωνυμία"));
    d.textField(QStringLiteral("edName"), 114, y, 80.5, QStringLiteral("Όνομα"));
    y += 7.6;
    d.textField(QStringLiteral("edBigNameB"), 0, y, 82, QStringLiteral("Επωνυμία (συνέχεια)"));
    d.textField(QStringLiteral("edFName"), 84, y, 40, QStringLiteral("Όνομα πατέρα"));
    d.textField(QStringLiteral("edSecName"), 126, y, 68.5, QStringLiteral("Διακριτικός τίτλος"));
    y += 7.6;
    d.textField(QStringLiteral("edStartFirstDate"), 0, y, 30, QStringLiteral("Ημερομηνία σύστασης"));
    d.textField(QStringLiteral("edStartDate"), 38, y, 30, QStringLiteral("Ημερομηνία έναρξης"));
    d.textField(QStringLiteral("edDiakopiDate"), 76, y, 30, QStringLiteral("Ημερομηνία διακοπής"));
    d.textField(QStringLiteral("edBigestDrast"), 114, y, 80.5, QStringLiteral("Κύρια δραστηριότητα"));
    // The tick rows use coded boxes 4.2 mm high; a step of 5.6 leaves 1.4 mm between rows.
    y += 8.8;
    d.tickGroup(QStringLiteral("005"), 3, 0, y);
    d.tickGroup(QStringLiteral("006"), 1, 34, y);
    d.tickGroup(QStringLiteral("007"), 1, 48, y);
    // Codes 008, 025, 026, 027, 047 and 048 print under "edCode" names, not "edPP", so the code
    // loop never touches them. e3PrnPage1Fields fills them instead.
    d.amountLabel(QStringLiteral("edCode008"), d.coded(62, y, 16, QStringLiteral("008")));
    d.tickGroup(QStringLiteral("009"), 3, 88, y);
    d.tickGroup(QStringLiteral("011"), 1, 122, y);
    y += 5.6;
    d.tickGroup(QStringLiteral("010"), 7, 0, y);
    d.textLabel(QStringLiteral("edKad021"), d.coded(70, y, 30, QStringLiteral("021")));
    d.textLabel(QStringLiteral("edKad022"), d.coded(110, y, 30, QStringLiteral("022")));
    d.amountLabel(QStringLiteral("edCode025"), d.coded(150, y, 16, QStringLiteral("025")));
    y += 5.6;
    d.amountLabel(QStringLiteral("edCode026"), d.coded(0, y, 16, QStringLiteral("026")));
    d.amountLabel(QStringLiteral("edCode027"), d.coded(26, y, 16, QStringLiteral("027")));
    d.tickGroup(QStringLiteral("043"), 2, 52, y);
    d.tickGroup(QStringLiteral("044"), 2, 78, y);
    d.tickGroup(QStringLiteral("046"), 3, 104, y);
    y += 5.6;
    d.tickGroup(QStringLiteral("049"), 6, 0, y);
    d.tickGroup(QStringLiteral("050"), 3, 60, y);
    d.amountLabel(QStringLiteral("edCode047"), d.coded(96, y, 36, QStringLiteral("047")));
    d.amountLabel(QStringLiteral("edCode048"), d.coded(146, y, 36, QStringLiteral("048")));
    y += 6.4;

    // Turnover, assets and average staff of the last three years.
    d.heading(0, y, kE3PrnPageW, QStringLiteral("ΣΤΟΙΧΕΙΑ ΤΩΝ ΤΡΙΩΝ ΤΕΛΕΥΤΑΙΩΝ ΧΡΗΣΕΩΝ"));
    y += 3.6;
    // These stems follow the column order of yearFigureHeadings. Row r + 1 is the r-th year in
    // yearHeadings, oldest first, and e3PrnPage1Fields fills label i from YearFigures[i − 1].
    static const std::array<const char*, 3> figureStems = {"edKiklos", "edEnergitiko", "edMOStaff"};
    for (int c = 0; c < 3; ++c)
        d.text(QRectF(44 + c * 50, y, 50, 3), yearFigureHeadings()[c], 4.5, true, Qt::AlignCenter);
    y += 3;
    for (int r = 0; r < 3; ++r, y += 4.2) {
        d.text(QRectF(0, y, 44, 4.2), yearHeadings()[r], 5);
        for (int c = 0; c < 3; ++c) {
            const QRectF cell(44 + c * 50, y, 50, 4.2);
            d.box(cell);
            d.amountLabel(QString::fromLatin1(figureStems[size_t(c)]) + QString::number(r + 1), cell);
        }
    }
    y += 2;

    // The auxiliary tables: the first rows of each.
    const auto stem = [](int table, const char* column) {
        // For example, stem(38, "ColInt1") is "edPinax038ColInt1". table() then appends the row
        // number.
        return QStringLiteral("edPinax") + e3PrnCode3(table) + QString::fromLatin1(column);
    };
    // The table's heading is its padded number and the title that auxTableTitle gives for it.
    const auto title = [](int table) { return e3PrnCode3(table) + QLatin1Char(' ') + auxTableTitle(table); };
    y = d.table(0, y, title(37), 3,
                {{stem(37, "ColStr1"), 20}, {stem(37, "ColStr2"), 30}, {stem(37, "ColStr3"), 100},
                 {stem(37, "ColNum1"), 40.5, true}});
    y += 1.5;
    y = d.table(0, y, title(38), 5,
                {{stem(38, "ColStr1"), 30},
                 {stem(38, "ColStr2"), 70},
                 {stem(38, "ColInt1"), 25, true},
                 {stem(38, "ColNum1"), 25, true},
                 {stem(38, "ColStr3"), 40.5}});
    // The totals row lines up under table 038's columns: ColInt1 spans 4 + 30 + 70 = 104 to 129,
    // and ColNum1 spans 129 to 154. That is where the two total boxes are placed.
    d.text(QRectF(40, y, 63.5, 4), QStringLiteral("Σύνολο"), 5, true, Qt::AlignRight | Qt::AlignVCenter);
    d.box(QRectF(104, y, 25, 4));
    d.amountLabel(QStringLiteral("edTotalMetoxes"), QRectF(104, y, 25, 4));
    d.box(QRectF(129, y, 25, 4));
    d.amountLabel(QStringLiteral("edTotalPososto"), QRectF(129, y, 25, 4));
    y += 5.5;
    // Two tables side by side: each is half = 95.75 mm wide, and the right one starts at 98.75,
    // leaving a 3 mm gap.
    const double half = (kE3PrnPageW - 3) / 2, right = half + 3;
    // Tables 039 and 042 have the same number of rows, so the left one's bottom serves for both.
    const double y39 = d.table(0, y, title(39), 3, {{stem(39, "ColStr1"), half - 4}});
    d.table(right, y, title(42), 3, {{stem(42, "ColStr1"), half - 4}});
    y = y39 + 1.5;
    // The last column takes up whatever is left of the half. Table 040: 4 + 25 + 40 + 26.75 =
    // 95.75. Table 045, below it: 4 + 12 + 20 + 35 + 24.75 = 95.75.
    double yLeft = d.table(0, y, title(40), 5, {{stem(40, "ColStr1"), 25}, {stem(40, "ColStr2"), 40}, {stem(40, "ColStr3"), half - 69}});
    yLeft = d.table(0, yLeft + 1.5, title(45), 4,
                    {{stem(45, "ColStr1"), 12}, {stem(45, "ColStr2"), 20}, {stem(45, "ColStr3"), 35},
                     {stem(45, "ColStr4"), half - 71}});
    // Table 041 has 11 rows on the right, beside 040 and 045 stacked on the left (5 + 4 rows). The
    // next block starts 1.5 mm below whichever side ends lower.
    const double yRight =
        d.table(right, y, title(41), 11, {{stem(41, "ColStr1"), 25}, {stem(41, "ColStr2"), 40}, {stem(41, "ColStr3"), half - 69}});
    y = std::max(yLeft, yRight) + 1.5;
    y = d.table(0, y, title(60), 4,
                {{stem(60, "ColStr1"), 18},
                 {stem(60, "ColStr2"), 22},
                 {stem(60, "ColStr3"), 50},
                 {stem(60, "ColStr4"), 20},
                 {stem(60, "ColStr5"), 22},
                 {stem(60, "ColStr6"), 22},
                 {stem(60, "ColStr7"), 8},
                 {stem(60, "ColNum1"), 28.5, true}});
    // Table 060's ColNum1 begins at 194.5 − 28.5 = 166, so the rent total sits directly under that
    // column.
    d.text(QRectF(100, y, 65, 4), QStringLiteral("Σύνολο ενοικίων"), 5, true, Qt::AlignRight | Qt::AlignVCenter);
    d.box(QRectF(166, y, 28.5, 4));
    d.amountLabel(QStringLiteral("edTotalEnoikia"), QRectF(166, y, 28.5, 4));
    y += 6;

    // Codes 070 to 081, whole amounts.
    d.heading(0, y, kE3PrnPageW, QStringLiteral("ΣΤΟΙΧΕΙΑ ΑΠΟΤΕΛΕΣΜΑΤΩΝ"));
    y += 4.4;
    // Three rows of four. For example, i = 5 gives code 075 in column 1 (x = 48.625) of row 1 (y +
    // 5.4). Each box is 194.5 / 4 − 6 − 3 = 39.625 mm wide.
    for (int i = 0; i < 12; ++i)
        d.wholeAmount(70 + i, (i % 4) * (kE3PrnPageW / 4), y + (i / 4) * 5.4, kE3PrnPageW / 4 - kE3PrnCodeW - 3);
    return d.pg;
}

E3PrnPage e3PrnDesignPage2() {
    E3PrnDesign d(2, 284.7);
    e3PrnActivityHeadings(d, 10);
    // Only the listed codes get boxes. Rows 0 to 32 cover every last-two-digit number used here,
    // so column 5 shows only 500 and 520 to 530.
    const QList<int> codes = e3PrnRanges({{100, 107}, {120, 132}, {200, 213}, {220, 232}, {300, 332}, {400, 401},
                                          {420, 432}, {500, 500}, {520, 530}});
    e3PrnActivityRows(d, 16.5, 0, 32, codes, 7.4);
    return d.pg;
}

E3PrnPage e3PrnDesignPage3() {
    E3PrnDesign d(3, 276.2);
    e3PrnActivityHeadings(d, 10);
    const QList<int> codes = e3PrnRanges({{140, 152}, {156, 158}, {160, 170}, {240, 252}, {256, 270}, {340, 352},
                                          {356, 358}, {360, 370}, {440, 453}, {456, 458}, {460, 470}, {540, 570}});
    // Page 3's activity rows are 40 to 70 at 5.8 mm each. A 2 mm gap follows before the 700 block.
    double y = e3PrnActivityRows(d, 16.5, 40, 70, codes, 5.8) + 2;
    // Codes 700 to 733: four columns of eight, the two totals below.
    d.heading(0, y, kE3PrnPageW, QStringLiteral("ΚΩΔΙΚΟΙ 700 - 733"));
    y += 4.6;
    const double w = kE3PrnPageW / 4;
    // Codes 716 to 721 and 724 to 729 get no box, so the code loop never fills them.
    const QList<int> printed = e3PrnRanges({{700, 715}, {722, 723}, {730, 731}});
    // Down each column first: code = 700 + c × 8 + k. For example, c = 1 and k = 2 give 710.
    // Column 2 (716 to 723) prints only 722 and 723, and column 3 (724 to 731) only 730 and 731.
    for (int k = 0; k < 8; ++k, y += 5.8)
        for (int c = 0; c < 4; ++c)
            if (printed.contains(700 + c * 8 + k)) d.splitAmount(700 + c * 8 + k, c * w + 0.8, y, w - kE3PrnCodeW - 3);
    // After the loop, y is one step below the eighth row. The two totals take that extra row in
    // columns 2 and 3.
    d.splitAmount(732, 2 * w + 0.8, y, w - kE3PrnCodeW - 3);
    d.splitAmount(733, 3 * w + 0.8, y, w - kE3PrnCodeW - 3);
    return d.pg;
}

E3PrnPage e3PrnDesignPage4() {
    E3PrnDesign d(4, 276.2);
    e3PrnActivityHeadings(d, 10);
    const QList<int> codes = e3PrnRanges({{180, 190}, {195, 198}, {280, 290}, {295, 298}, {380, 390}, {395, 396},
                                          {398, 398}, {480, 490}, {495, 498}, {580, 590}, {595, 598}});
    // Rows 80 to 90, then 95 to 98 after a 2 mm gap. Rows 91 to 94 are not drawn at all, so they
    // take no height.
    double y = e3PrnActivityRows(d, 16.5, 80, 90, codes, 5.8);
    y = e3PrnActivityRows(d, y + 2, 95, 98, codes, 5.8) + 1.5;
    d.heading(0, y, kE3PrnPageW, QStringLiteral("ΚΩΔΙΚΟΙ 650 - 670"));
    y += 4.6;
    const double w3 = kE3PrnPageW / 3;
    // Three columns of seven, filled downwards. For example, i = 10 gives code 660 in column 1 (x
    // = 65.63), row 3. Every box here is a fixed 42 mm wide.
    for (int i = 0; i < 21; ++i) d.splitAmount(650 + i, (i / 7) * w3 + 0.8, y + (i % 7) * 5.6, 42);
    y += 7 * 5.6 + 1.5;
    d.heading(0, y, kE3PrnPageW, QStringLiteral("ΚΩΔΙΚΟΙ 800 - 883"));
    y += 4.6;
    // Code 800 + c × 20 + k puts codes 80x, 82x, 84x, 86x and 88x in activity columns 0 to 4, rows
    // k = 0 to 3. For example, c = 4 and k = 3 give 883.
    for (int k = 0; k < 4; ++k, y += 5.6)
        for (int c = 0; c < 5; ++c) d.splitAmount(800 + c * 20 + k, c * kE3PrnColW + 0.8, y, kE3PrnColW - kE3PrnCodeW - 2.4);
    // After the loop, y is one step below row 3, so code 999 takes a fifth row in the last column.
    d.splitAmount(999, 4 * kE3PrnColW + 0.8, y, kE3PrnColW - kE3PrnCodeW - 2.4);
    y += 6.2;

    // Building contracts: contract and notary, location, net-profit coefficient.
    d.heading(0, y, kE3PrnPageW, QStringLiteral("ΣΤΟΙΧΕΙΑ ΟΙΚΟΔΟΜΙΚΩΝ ΕΠΙΧΕΙΡΗΣΕΩΝ"));
    y += 3.6;
    d.text(QRectF(4, y, 85, 3), QStringLiteral("Αριθμός συμβολαίου - Συμβολαιογράφος"), 4.5, true, Qt::AlignCenter);
    d.text(QRectF(89, y, 80, 3), QStringLiteral("Θέση ακινήτου"), 4.5, true, Qt::AlignCenter);
    d.text(QRectF(169, y, 25.5, 3), QStringLiteral("Συντελεστής"), 4.5, true, Qt::AlignCenter);
    y += 3;
    for (int r = 1; r <= 4; ++r, y += 3.8) {
        d.box(QRectF(0, y, 4, 3.8));
        d.text(QRectF(0, y, 4, 3.8), QString::number(r), 4.5, false, Qt::AlignCenter);
        d.box(QRectF(4, y, 85, 3.8));
        d.textLabel(QStringLiteral("edSymbolaio") + QString::number(r), QRectF(4, y, 85, 3.8), 6);
        d.box(QRectF(89, y, 80, 3.8));
        d.textLabel(QStringLiteral("edPlace") + QString::number(r), QRectF(89, y, 80, 3.8), 6);
        d.box(QRectF(169, y, 25.5, 3.8));
        d.textLabel(QStringLiteral("edKathSynt") + QString::number(r), QRectF(169, y, 25.5, 3.8), 6);
    }
    y += 1.5;

    // Group, ticks 671 and 672, the states of tax residence.
    d.text(QRectF(0, y, 24, 4.2), QStringLiteral("Όμιλος επιχειρήσεων"), 5, true);
    d.box(QRectF(24, y, 170.5, 4.2));
    d.textLabel(QStringLiteral("edOmilosDescr"), QRectF(24, y, 170.5, 4.2), 6);
    y += 5.4;
    // tickGroup returns the right edge of the 671 group (11.8 from x = 0). "ΝΑΙ" takes the next 8
    // mm, and the 672 group starts 1 mm after that.
    double x = d.tickGroup(QStringLiteral("671"), 1, 0, y);
    d.text(QRectF(x, y, 8, 4.2), QStringLiteral("ΝΑΙ"), 5, true);
    x = d.tickGroup(QStringLiteral("672"), 1, x + 9, y);
    d.text(QRectF(x, y, 8, 4.2), QStringLiteral("ΟΧΙ"), 5, true);
    d.text(QRectF(46, y, 26, 4.2), QStringLiteral("Κράτος φορολογικής κατοικίας"), 4.5);
    d.box(QRectF(72, y, 50, 4.2));
    d.textLabel(QStringLiteral("edKratosForol"), QRectF(72, y, 50, 4.2));
    d.text(QRectF(125, y, 19, 4.2), QStringLiteral("Κράτος υπαγωγής"), 4.5);
    d.box(QRectF(144.5, y, 50, 4.2));
    d.textLabel(QStringLiteral("edKratosYpov"), QRectF(144.5, y, 50, 4.2));
    y += 5.6;

    // Transactions.
    d.heading(0, y, kE3PrnPageW, QStringLiteral("ΣΤΟΙΧΕΙΑ ΣΥΝΑΛΛΑΓΩΝ"));
    y += 3.6;
    struct TxCol {
        const char* stem;
        const char* head;
        double w;
        bool right;
    };
    // The widths 55 + 55 + 20 + 30 + 30.5, plus the 4 mm row-number column, give the full 194.5.
    // The last three columns are right-aligned amounts.
    static const std::array<TxCol, 5> txCols = {TxCol{"edDrastiriotita", "Δραστηριότητα", 55, false},
                                                TxCol{"edEidosSinalagis", "Είδος συναλλαγής", 55, false},
                                                TxCol{"edPlithosSinal", "Πλήθος", 20, true},
                                                TxCol{"edSynoloAxias", "Συνολική αξία", 30, true},
                                                TxCol{"edSynoloAxiasMetr", "Αξία με μετρητά", 30.5, true}};
    x = 4;
    for (const TxCol& c : txCols) {
        d.text(QRectF(x, y, c.w, 3), QString::fromUtf8(c.head), 4.5, true, Qt::AlignCenter);
        x += c.w;
    }
    y += 3;
    for (int r = 1; r <= 4; ++r, y += 3.8) {
        d.box(QRectF(0, y, 4, 3.8));
        d.text(QRectF(0, y, 4, 3.8), QString::number(r), 4.5, false, Qt::AlignCenter);
        x = 4;
        for (const TxCol& c : txCols) {
            const QRectF cell(x, y, c.w, 3.8);
            d.box(cell);
            const QString name = QString::fromLatin1(c.stem) + QString::number(r);
            if (c.right)
                d.amountLabel(name, cell, 6);
            else
                d.textLabel(name, cell, 6);
            x += c.w;
        }
    }
    y += 1.5;

    // Comments (lines 1 to 3) and, beside them, the accountant's block as the form shows it.
    d.heading(0, y, 120, QStringLiteral("ΠΑΡΑΤΗΡΗΣΕΙΣ"));
    d.heading(123, y, kE3PrnPageW - 123, QStringLiteral("ΣΤΟΙΧΕΙΑ ΛΟΓΙΣΤΗ"));
    const double top = y + 3.6;
    for (int r = 1; r <= 3; ++r) {
        const QRectF cell(0, top + (r - 1) * 4.6, 120, 4.6);
        d.box(cell);
        E3PrnLabel& l = d.textLabel(QStringLiteral("edSxolia") + QString::number(r), cell, 8);
        // These three lines print in their own family. A later setFontFamily on the form overrides
        // it along with every other label.
        l.family = QStringLiteral("MS Sans Serif");
    }
    // Codes 090 to 092 get a cell and an empty box but no label, so no fill writes into them.
    for (int r = 0; r < 3; ++r) d.coded(123, top + r * 4.6, kE3PrnPageW - 123 - kE3PrnCodeW, e3PrnCode3(90 + r), 4.6);
    y = top + 3 * 4.6 + 2;

    // The footer goes at 270 mm, or lower if the comments block ends below that. Its caption is
    // set here and no fill changes it.
    E3PrnLabel& foot = d.label(QStringLiteral("lbFootText"), QRectF(0, std::max(y, 270.0), 120, 2.5), 4);
    foot.caption = QStringLiteral("ΥΠΟΥΡΓΕΙΟ ΟΙΚΟΝΟΜΙΚΩΝ ΓΓΠΣ - ΔΛΟΣΕΛΥ");
    return d.pg;
}

// The four designs are built once, on the first call, and then shared by every form. `page` must
// be 1 to 4, since it indexes the array as page − 1.
const E3PrnPage& e3PrnPage(int page) {
    static const std::array<E3PrnPage, 4> pages = {e3PrnDesignPage1(), e3PrnDesignPage2(), e3PrnDesignPage3(),
                                                   e3PrnDesignPage4()};
    return pages[size_t(page - 1)];
}

// The pages a form shows and the offset of each from the band's left edge.
struct E3PrnPlacement {
    int page;
    double x;
};

// The offsets are the left edge of each page on the band in millimetres. The two A3 sheets place
// their second page about 207 mm to the right: page 4 then 1 for Sheet41, page 2 then 3 for
// Sheet23.
QList<E3PrnPlacement> e3PrnPlacements(E3PrintFormKind kind) {
    switch (kind) {
    case E3PrintFormKind::Page1: return {{1, 0}};
    case E3PrintFormKind::Page2: return {{2, 0}};
    case E3PrintFormKind::Page3: return {{3, 0}};
    case E3PrintFormKind::Page4: return {{4, 0}};
    case E3PrintFormKind::Sheet41: return {{4, 1.9}, {1, 208.8}};
    case E3PrintFormKind::Sheet23: return {{2, 1.9}, {3, 209.0}};
    }
    return {};
}

// The point size becomes a pixel size: pt × 25.4 / 72 × dotsPerMm, rounded, and at least 1. For
// example, 7 pt at 300 dpi (11.81 dots per mm) gives 7 × 0.3528 × 11.81 ≈ 29 px.
QFont e3PrnFont(const QString& family, double pt, bool bold, double dotsPerMm) {
    QFont f(report::formFamilyFor(family));
    f.setPixelSize(std::max(1, qRound(pt * kE3PrnMmPerPt * dotsPerMm)));
    f.setBold(bold);
    return f;
}

QRectF e3PrnScaled(const QRectF& mm, double s) {
    return QRectF(mm.x() * s, mm.y() * s, mm.width() * s, mm.height() * s);
}

// The box of a printed text that is its own, in millimetres: its design box up to where the next
// text, box, rule or value box on its line begins, so that it takes in no neighbour's words.
QRectF e3PrnOwnBox(const E3PrnMark& m, const E3PrnPage& page) {
    // Only marks and labels that share this mark's line count: they must overlap it vertically by
    // more than 0.05 mm. Of those, the nearest left edge that lies right of this mark's left edge
    // becomes the new right edge.
    const QRectF r = m.mm;
    double right = r.right();
    const auto clip = [&](const QRectF& o) {
        // Something that only touches this mark's top or bottom edge, within 0.05 mm, is ignored.
        // A captioned field's box starts exactly at its caption's bottom, so it never cuts the
        // caption.
        if (o.bottom() <= r.top() + 0.05 || o.top() >= r.bottom() - 0.05) return;
        // Because `right` only shrinks, the nearest neighbour wins whatever the order of the scan.
        // Example: edDoyCode's caption at x = 72 is 45 mm wide (ending at 117), and edDiaxApo's
        // caption begins at 112, so the first caption is cut to 40 mm.
        if (o.left() > r.left() + 0.01 && o.left() < right) right = o.left();
    };
    for (const E3PrnMark& o : page.marks) {
        // The mark is compared by address, so an identical mark elsewhere on the page still counts
        // as a neighbour.
        if (&o == &m) continue;
        // A rule's "box" runs from one end to the other; a vertical one is a divider.
        clip(o.kind == E3PrnMark::Line ? QRectF(o.mm.topLeft(), o.mm.bottomRight()).normalized() : o.mm);
    }
    // Value labels cut the text as well, so a page's text never runs over a value box on its line.
    for (const E3PrnLabel& l : page.labels) clip(l.mm);
    return QRectF(r.left(), r.top(), right - r.left(), r.height());
}

}  // namespace e3prn

using namespace e3prn;

// ---- The form ---------------------------------------------------------------------------------------

struct E3PrintForm::Data {
    // `kind` fixes the pages shown; `family` is what setFontFamily last set.
    E3PrintFormKind kind;
    QString family = kE3PrnArial;
    QList<E3PrnPlacement> pages;
    // All pages' labels in one list, in page order then design order, with x already shifted by
    // their page's offset.
    QList<E3PrnLabel> labels;  // in band coordinates
    // Maps a label's name to its position in `labels`. insert keeps the last position for a name,
    // so if two shown pages had the same name, lookups would reach the later page's label.
    QHash<QString, qsizetype> index;
};

E3PrintForm::E3PrintForm(E3PrintFormKind kind) : d(std::make_unique<Data>()) {
    d->kind = kind;
    d->pages = e3PrnPlacements(kind);
    for (const E3PrnPlacement& at : d->pages)
        for (E3PrnLabel l : e3PrnPage(at.page).labels) {
            l.mm.translate(at.x, 0);
            d->index.insert(l.name, d->labels.size());
            d->labels << l;
        }
}
E3PrintForm::~E3PrintForm() = default;

E3PrintFormKind E3PrintForm::kind() const { return d->kind; }
bool E3PrintForm::isA3() const { return d->kind == E3PrintFormKind::Sheet41 || d->kind == E3PrintFormKind::Sheet23; }
// Margins in millimetres (left, top, right, bottom). The A3 sheets keep a 4 mm left margin, and
// the single pages 8 mm.
QMarginsF E3PrintForm::designMargins() const { return isA3() ? QMarginsF(4, 3.5, 8, 6.5) : QMarginsF(8, 3.5, 8, 6.5); }

QStringList E3PrintForm::labelNames() const {
    QStringList names;
    names.reserve(d->labels.size());
    for (const E3PrnLabel& l : d->labels) names << l.name;
    return names;
}
bool E3PrintForm::hasLabel(const QString& name) const { return d->index.contains(name); }
QString E3PrintForm::caption(const QString& name) const {
    const auto it = d->index.constFind(name);
    // An unknown name gives an empty string, the same as a label that has been blanked.
    return it == d->index.cend() ? QString() : d->labels[*it].caption;
}
void E3PrintForm::setCaption(const QString& name, const QString& caption) {
    const auto it = d->index.constFind(name);
    // Setting an unknown name does nothing. The fill routines rely on this: they set names for
    // every page, and only the labels on this form take the text.
    if (it != d->index.cend()) d->labels[*it].caption = caption;
}
bool E3PrintForm::isEnabled(const QString& name) const {
    const auto it = d->index.constFind(name);
    // An unknown name counts as disabled.
    return it != d->index.cend() && d->labels[*it].enabled;
}
void E3PrintForm::setEnabled(const QString& name, bool enabled) {
    const auto it = d->index.constFind(name);
    if (it != d->index.cend()) d->labels[*it].enabled = enabled;
}
// This changes every label, including page 4's comment lines with their own family. The image's
// texts stay in kE3PrnImageFamily.
void E3PrintForm::setFontFamily(const QString& family) {
    d->family = family;
    for (E3PrnLabel& l : d->labels) l.family = family;
}
QString E3PrintForm::fontFamily() const { return d->family; }

// Draws in device units at `dotsPerMm` per millimetre, from the band's top-left corner. The
// painter's state is saved and restored around the drawing, so the caller gets it back as it was.
void E3PrintForm::paint(QPainter& p, double dotsPerMm) const {
    const double s = dotsPerMm;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Rules are 0.18 mm thick, but never thinner than half a device unit at low resolutions.
    const QPen rule(Qt::black, std::max(0.5, 0.18 * s));
    // The grey of the code cells and headings.
    const QColor shade(225, 225, 225);
    for (const E3PrnPlacement& at : d->pages) {
        const E3PrnPage& page = e3PrnPage(at.page);
        for (const E3PrnMark& m : page.marks) {
            // Each mark is shifted by its page's offset and limited to its own box on the line,
            // then scaled from millimetres to device units.
            const QRectF r = e3PrnScaled(e3PrnOwnBox(m, page).translated(at.x, 0), s);
            switch (m.kind) {
            case E3PrnMark::Box:
                p.setPen(rule);
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
                break;
            case E3PrnMark::Shaded: p.fillRect(r, shade); break;
            case E3PrnMark::Line:
                p.setPen(rule);
                p.drawLine(QLineF(r.topLeft(), r.bottomRight()));
                break;
            case E3PrnMark::Text:
                // In its own box, narrower or on two lines when it would run into its neighbour.
                p.setPen(Qt::black);
                report::drawTrimmed(p, e3PrnFont(kE3PrnImageFamily, m.pt, m.bold, s),
                                    e3PrnScaled(e3PrnOwnBox(m, page).translated(at.x, 0), s), m.text, m.align, 0);
                break;
            }
        }
    }
    p.setPen(Qt::black);
    // A value longer than its label's box is drawn narrower, smaller or on two lines within it.
    for (const E3PrnLabel& l : d->labels) {
        // Disabled ticks, and values that are empty or were blanked as zeros, print nothing.
        if (!l.enabled || l.caption.isEmpty()) continue;
        // A label with no vertical alignment is drawn from the top of its box. The horizontal
        // alignment is kept as designed.
        const Qt::Alignment vertical = l.align & Qt::AlignVertical_Mask;
        report::drawTrimmed(p, e3PrnFont(l.family, l.pt, l.bold, s), e3PrnScaled(l.mm, s), l.caption,
                            (l.align & Qt::AlignHorizontal_Mask) | (vertical ? vertical : Qt::Alignment(Qt::AlignTop)), 0);
    }
    p.restore();
}

// ---- The fill routines ----------------------------------------------------------------------------

namespace {

// An amount in the Greek format, two decimals, thousands grouped: "1.234,50", "-12,50", "0,00".
QString e3PrnAmount(double v) { return greek::formatFixed(v, 2, true); }

// Each helper writes one label's caption, or for a tick its enabled state, and does nothing if the
// form has no label of that name.
void e3PrnText(E3PrintForm& f, const QString& name, const QString& text) { f.setCaption(name, text); }
void e3PrnInt(E3PrintForm& f, const QString& name, qint64 v) { f.setCaption(name, greek::formatInt(v)); }
void e3PrnWhole(E3PrintForm& f, const QString& name, double v) { f.setCaption(name, e3PrnAmount(v)); }
// Any nonzero byte prints the "X". Zero hides it.
void e3PrnTick(E3PrintForm& f, const QString& name, byte b) { f.setEnabled(name, b != 0); }
// Byte k − 1 goes to box k. For example, "005" with three bytes sets sbCode0051 to sbCode0053.
// `ticks` must hold at least n bytes.
void e3PrnTicks(E3PrintForm& f, const char* code, const byte* ticks, int n) {
    for (int k = 1; k <= n; ++k) e3PrnTick(f, QStringLiteral("sbCode") + QLatin1String(code) + QString::number(k), ticks[k - 1]);
}
// For example, ("edKiklos", 2) gives "edKiklos2".
QString e3PrnNumbered(const char* stem, int n) { return QLatin1String(stem) + QString::number(n); }

// The code loop: every code with an "edPP" label on the form, whole or split at the decimal comma
// into "edPP" (the integer part with the comma) and "edFPP" (the two decimals).
void e3PrnCodeLoop(E3PrintForm& f, const E3Record& rec, bool (*whole)(int code)) {
    const CodeAmounts& codes = rec.Details.Codes;
    // Every code from 001 to 999 is tried. Only those with an "edPP" label on this form print, so
    // the page designs alone decide which codes a form shows.
    for (int n = 1; n <= 999; ++n) {
        const QString code = e3PrnCode3(n);
        const QString pp = QStringLiteral("edPP") + code;
        if (!f.hasLabel(pp)) continue;
        // An amount beyond what the record keeps to the cent prints as it was worked out.
        const QString text = e3PrnAmount(double(rec.amount(codes[n])));
        // A whole code writes the full formatted amount to "edPP" and leaves "edFPP" alone.
        if (whole(n)) {
            f.setCaption(pp, text);
            continue;
        }
        // Example: "1.234,50" has its separator at index 5, so the integer part is "1.234," (comma
        // included) and the decimals are "50". "-12,50" gives "-12," and "50". Text without a
        // separator goes whole into "edPP", with empty decimals.
        const qsizetype comma = text.indexOf(greek::DecimalSeparator);
        QString integer = comma < 0 ? text : text.left(comma + 1);
        QString decimals = comma < 0 ? QString() : text.mid(comma + 1, 2);
        // A zero amount splits into "0," and "00". Both parts are emptied so the split box prints
        // blank, which the later blanking pass would not catch in this form.
        if (integer == QLatin1String("0,") && decimals == QLatin1String("00")) {
            integer.clear();
            decimals.clear();
        }
        f.setCaption(pp, integer);
        f.setCaption(QStringLiteral("edFPP") + code, decimals);
    }
}

// The three predicates tell the code loop which codes print whole. Page 1's form is all whole;
// pages 2, 3 and 4 are all split; Sheet41 prints 070 to 081 whole and page 4's codes split.
bool e3PrnAllWhole(int) { return true; }
bool e3PrnNoneWhole(int) { return false; }
bool e3PrnPage1Whole(int code) { return code >= 70 && code <= 81; }

// Page 1's fields, codes 070 to 081 aside.
void e3PrnPage1Fields(E3PrintForm& f, const E3Record& rec) {
    // The dates are shown through storedDateShown. The counts go through greek::formatInt, and the
    // amounts through e3PrnAmount, after the record's amount. A zero that comes out as "0" or
    // "0,00" is emptied by e3PrnBlankZeros, which every fill runs last.
    const E3Details& e = rec.Details;
    e3PrnText(f, QStringLiteral("edAFM"), rec.AFM.value());
    e3PrnText(f, QStringLiteral("edBigName"), rec.BigName.value());
    e3PrnText(f, QStringLiteral("edName"), rec.Name.value());
    e3PrnText(f, QStringLiteral("edSecName"), rec.Company.value());
    e3PrnText(f, QStringLiteral("edDoy"), e.Doy.value());
    e3PrnText(f, QStringLiteral("edDoyCode"), e.DoyCode.value());
    e3PrnText(f, QStringLiteral("edDiaxApo"), e.DiaxApo.value());
    e3PrnText(f, QStringLiteral("edDiaxEos"), e.DiaxEos.value());
    e3PrnText(f, QStringLiteral("edStartFirstDate"), storedDateShown(e.StartFirstDate.value()));
    e3PrnText(f, QStringLiteral("edStartDate"), storedDateShown(e.StartDate.value()));
    e3PrnText(f, QStringLiteral("edDiakopiDate"), storedDateShown(e.DiakopiDate.value()));
    e3PrnTicks(f, "005", e.Code005, 3);
    e3PrnTick(f, QStringLiteral("sbCode006"), e.Code006);
    e3PrnTick(f, QStringLiteral("sbCode007"), e.Code007);
    e3PrnInt(f, QStringLiteral("edCode008"), e.Code008.value());
    e3PrnTicks(f, "009", e.Code009, 3);
    e3PrnTick(f, QStringLiteral("sbCode011"), e.Code011);
    e3PrnTicks(f, "010", e.Code010, 7);
    e3PrnText(f, QStringLiteral("edKad021"), e.KAD021.value());
    e3PrnText(f, QStringLiteral("edKad022"), e.KAD022.value());
    e3PrnText(f, QStringLiteral("edBigestDrast"), e.BigestDrast.value());
    e3PrnText(f, QStringLiteral("edBigNameB"), e.BigNameB.value());
    e3PrnText(f, QStringLiteral("edFName"), e.FName.value());
    e3PrnInt(f, QStringLiteral("edCode025"), e.Code025.value());
    e3PrnInt(f, QStringLiteral("edCode026"), e.Code026.value());
    e3PrnInt(f, QStringLiteral("edCode027"), e.Code027.value());
    // Label i takes YearFigures[i − 1], matching row i of the design, oldest year first.
    for (int i = 1; i <= 3; ++i) {
        const YearFigure& y = e.YearFigures[i - 1];
        e3PrnWhole(f, e3PrnNumbered("edKiklos", i), double(rec.amount(y.Kiklos)));
        e3PrnWhole(f, e3PrnNumbered("edEnergitiko", i), double(rec.amount(y.Energitiko)));
        e3PrnWhole(f, e3PrnNumbered("edMOStaff", i), double(rec.amount(y.MOStaff)));
    }
    e3PrnInt(f, QStringLiteral("edTotalMetoxes"), e.TotalMetoxes.value());
    e3PrnWhole(f, QStringLiteral("edTotalPososto"), double(rec.amount(e.TotalPososto)));
    e3PrnTicks(f, "043", e.Code043, 2);
    e3PrnTicks(f, "044", e.Code044, 2);
    e3PrnTicks(f, "046", e.Code046, 3);
    e3PrnWhole(f, QStringLiteral("edCode047"), double(rec.amount(e.Code047)));
    e3PrnWhole(f, QStringLiteral("edCode048"), double(rec.amount(e.Code048)));
    e3PrnTicks(f, "049", e.Code049, 6);
    e3PrnTicks(f, "050", e.Code050, 3);
    e3PrnWhole(f, QStringLiteral("edTotalEnoikia"), double(rec.amount(e.TotalEnoikia)));
}

// Page 4's fields, its codes aside.
void e3PrnPage4Fields(E3PrintForm& f, const E3Record& rec) {
    const E3Details& e = rec.Details;
    // Contract rows 1 to 4 take BuildingContracts[0] to [3]. Their texts print as stored.
    for (int i = 1; i <= 4; ++i) {
        const BuildingContract& c = e.BuildingContracts[i - 1];
        e3PrnText(f, e3PrnNumbered("edSymbolaio", i), c.Symbolaio.value());
        e3PrnText(f, e3PrnNumbered("edPlace", i), c.Place.value());
        e3PrnText(f, e3PrnNumbered("edKathSynt", i), c.KathSynt.value());
    }
    e3PrnText(f, QStringLiteral("edOmilosDescr"), e.OmilosDescr.value());
    e3PrnTick(f, QStringLiteral("sbCode671"), e.Code671);
    e3PrnTick(f, QStringLiteral("sbCode672"), e.Code672);
    e3PrnText(f, QStringLiteral("edKratosForol"), e.KratosForol.value());
    e3PrnText(f, QStringLiteral("edKratosYpov"), e.KratosYpov.value());
    for (int i = 1; i <= 4; ++i) {
        const TransactionRow& t = e.Transactions[i - 1];
        e3PrnText(f, e3PrnNumbered("edDrastiriotita", i), t.Drastiriotita.value());
        e3PrnText(f, e3PrnNumbered("edEidosSinalagis", i), t.EidosSinalagis.value());
        const qint32 count = t.PlithosSinal.value();
        // A count below 1 prints empty, so zero and negative counts leave the cell blank.
        e3PrnText(f, e3PrnNumbered("edPlithosSinal", i), count < 1 ? QString() : greek::formatInt(count));
        // Only positive amounts print here. A zero or negative value or cash amount leaves its
        // cell empty.
        const double value = double(rec.amount(t.SynoloAxias)), cash = double(rec.amount(t.SynoloAxiasMetr));
        e3PrnText(f, e3PrnNumbered("edSynoloAxias", i), value > 0 ? e3PrnAmount(value) : QString());
        e3PrnText(f, e3PrnNumbered("edSynoloAxiasMetr", i), cash > 0 ? e3PrnAmount(cash) : QString());
    }
    for (int i = 1; i <= 3; ++i) e3PrnText(f, e3PrnNumbered("edSxolia", i), e.Sxolia[i - 1].value());
}

// The auxiliary tables page 1 prints: the rows of each and the labels of a row.
struct E3PrnAuxTable {
    // `number`, `rows` and `columns` mirror the table calls in e3PrnDesignPage1, so blanking and
    // filling reach exactly the labels the design made.
    int number;
    int rows;
    QList<const char*> columns;
};

// A table file may hold more rows than `rows`; only this many print per table.
const QList<E3PrnAuxTable>& e3PrnAuxTables() {
    static const QList<E3PrnAuxTable> t = {
        {37, 3, {"ColStr1", "ColStr2", "ColStr3", "ColNum1"}},
        {38, 5, {"ColStr1", "ColStr2", "ColInt1", "ColNum1", "ColStr3"}},
        {39, 3, {"ColStr1"}},
        {40, 5, {"ColStr1", "ColStr2", "ColStr3"}},
        {41, 11, {"ColStr1", "ColStr2", "ColStr3"}},
        {42, 3, {"ColStr1"}},
        {45, 4, {"ColStr1", "ColStr2", "ColStr3", "ColStr4"}},
        {60, 4, {"ColStr1", "ColStr2", "ColStr3", "ColStr4", "ColStr5", "ColStr6", "ColStr7", "ColNum1"}},
    };
    return t;
}

// For example, (38, "ColInt1", 2) gives "edPinax038ColInt12", the name table() made for that cell.
QString e3PrnAuxName(int table, const char* column, int row) {
    return QStringLiteral("edPinax") + e3PrnCode3(table) + QLatin1String(column) + QString::number(row);
}

// One row of an auxiliary table into its labels (row `row` of its table).
void e3PrnAuxRow(E3PrintForm& f, const AuxRow& a, int row) {
    // `row` is the 1-based position of this row within its own table, counted by the caller. The
    // table number chooses which columns are written.
    const int t = a.PinaxNum;
    // Setting a name that is not on the form does nothing, so a form without page 1 quietly takes
    // none of these.
    const auto set = [&](const char* column, const QString& text) { f.setCaption(e3PrnAuxName(t, column, row), text); };
    const QString* s = a.ColStr;
    switch (t) {
    case 37:
        set("ColStr1", s[0]);
        set("ColStr2", s[1]);
        set("ColStr3", s[2]);
        set("ColNum1", shownAuxNum1(a, 2));
        break;
    case 38:
        set("ColStr1", s[0]);
        set("ColStr2", s[1]);
        set("ColInt1", shownAuxInt1(a));
        set("ColNum1", shownAuxNum1(a, 2));
        set("ColStr3", s[2]);
        break;
    case 39:
    case 42: set("ColStr1", s[0]); break;
    case 40:
    case 41:
        set("ColStr1", s[0]);
        set("ColStr2", s[1]);
        set("ColStr3", s[2]);
        break;
    case 45:
        set("ColStr1", s[0]);
        set("ColStr2", s[1]);
        set("ColStr3", s[2]);
        set("ColStr4", s[3]);
        break;
    // Table 060 uses ColStr[0] to [7]: [3] and [4] merge into one cell, and [7] becomes a tick.
    case 60:
        set("ColStr1", s[0]);
        set("ColStr2", s[1]);
        set("ColStr3", s[2]);
        // The lease period "dd/mm/yyyy" - "dd/mm/yyyy" printed as day/month-day/month.
        set("ColStr4", s[3].left(5) + QLatin1Char('-') + s[4].left(5));
        set("ColStr5", s[5]);
        set("ColStr6", s[6]);
        set("ColStr7", s[7] == QStringLiteral("ΝΑΙ") ? QStringLiteral("X") : QString());
        set("ColNum1", shownAuxNum1(a, 2));
        break;
    default: break;
    }
}

// The schema name under which the year's file is attached. The query reads the E3Plus table
// through it.
const char* const kE3PrnAuxAlias = "e3plusprn";

// The first rows of the year's auxiliary tables. Every table label is emptied first; without the
// year's file (or without its table) the tables stay empty. The file is only read: attached for
// the read and detached after it.
void e3PrnAuxTables(E3PrintForm& f, const E3Record& rec) {
    // Every table cell is emptied first. A form filled again therefore shows no stale rows, and
    // the placeholder names never print when the file is missing.
    for (const E3PrnAuxTable& t : e3PrnAuxTables())
        for (int r = 1; r <= t.rows; ++r)
            for (const char* c : t.columns) f.setCaption(e3PrnAuxName(t.number, c, r), QString());
    // Without a data module in the session nothing is read, and the tables stay empty.
    TdmTables* dm = session().dmTables;
    if (!dm) return;
    Database& db = dm->db();
    // The file is chosen by the data root, the current company's tax number and the record's year
    // code. No file, or a path that is not a regular file, leaves the tables empty.
    const QString file = auxTableFile(db.dataRoot(), session().CurrentCompany.AFM, rec.XrisiCode.value());
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    const QString alias = QString::fromLatin1(kE3PrnAuxAlias);
    QList<AuxRow> rows;
    try {
        // A DbError from attach, from the query, or from detach is caught by the outer handler.
        db.attach(file, alias);
        // Any exception from the query first detaches the file and is then rethrown, so the alias
        // never stays attached.
        try {
            // A file without an E3Plus table reads no rows, and the tables stay empty.
            if (db.hasTable(alias, QStringLiteral("E3Plus")))
                db.forEach(QStringLiteral("SELECT PinaxNum, ColStr1, ColStr2, ColStr3, ColStr4, ColStr5, ColStr6, ColStr7, "
                                          "ColStr8, ColNum1, ColInt1 FROM %1.E3Plus ORDER BY PinaxNum, %2")
                               .arg(alias, QString::fromLatin1(Schema::kRowNo)),
                           {}, [&](const Row& r) {
                               AuxRow a;
                               a.PinaxNum = r.value(0).toInt();
                               for (int i = 0; i < 8; ++i) a.ColStr[i] = r.value(1 + i).toString();
                               // Columns 0 to 8 are the table number and ColStr1 to ColStr8.
                               // readAuxNumbers takes the rest starting at column 9.
                               readAuxNumbers(a, r, 9);
                               rows << a;
                               return true;
                           });
        } catch (...) {
            db.detach(alias);
            throw;
        }
        db.detach(alias);
    } catch (const DbError& e) {
        // A file that cannot be read prints no rows, and the user is told why.
        Dialogs::message(e.message(), Icon::Error);
        return;
    }
    // The query sorts by table number and then by row number, so counting the rows per table gives
    // each row's place. For example, if table 041 has 12 rows, rows 1 to 11 print and the 12th is
    // dropped.
    QHash<int, int> counters;
    for (const AuxRow& a : rows) {
        // A table number missing from e3PrnAuxTables is skipped and takes no counter.
        const auto it = std::find_if(e3PrnAuxTables().cbegin(), e3PrnAuxTables().cend(),
                                     [&](const E3PrnAuxTable& t) { return t.number == a.PinaxNum; });
        if (it == e3PrnAuxTables().cend()) continue;
        const int n = ++counters[a.PinaxNum];
        if (n <= it->rows) e3PrnAuxRow(f, a, n);
    }
}

// The blanking pass: a caption that is exactly "0,00" or "0" is emptied.
void e3PrnBlankZeros(E3PrintForm& f) {
    // This runs over every label on the form, text fields included. A text field whose content is
    // exactly "0" is emptied too. Tick captions ("X") and the footer are never affected.
    for (const QString& name : f.labelNames()) {
        const QString c = f.caption(name);
        if (c == QLatin1String("0,00") || c == QLatin1String("0")) f.setCaption(name, QString());
    }
}

// FillE3PrintPage2, FillE3PrintPage3 and FillE3PrintSheet23: the split code loop and the blanking.
void e3PrnFillCodesOnly(E3PrintForm& f) {
    // Pages 2 and 3 and the 2–3 sheet carry only code boxes, so the split code loop and the
    // blanking are all they need.
    e3PrnCodeLoop(f, TheE3Record(), e3PrnNoneWhole);
    e3PrnBlankZeros(f);
}

}  // namespace

// The steps run in order, with the blanking last, so that it sees the captions from every earlier
// step.
void FillE3PrintPage1(E3PrintForm& form) {
    const E3Record& rec = TheE3Record();
    e3PrnPage1Fields(form, rec);
    // All page 1's "edPP" labels are codes 070 to 081, which print whole. The codes on page 1 with
    // other label names were set by e3PrnPage1Fields.
    e3PrnCodeLoop(form, rec, e3PrnAllWhole);
    // Runs after the code loop. Its labels have "edPinax" names, so the two steps never write the
    // same label.
    e3PrnAuxTables(form, rec);
    e3PrnBlankZeros(form);
}

// The code loop uses TheE3Record(), the same record the other fills read.
void FillE3PrintPage2(E3PrintForm& form) { e3PrnFillCodesOnly(form); }
void FillE3PrintPage3(E3PrintForm& form) { e3PrnFillCodesOnly(form); }

void FillE3PrintPage4(E3PrintForm& form) {
    const E3Record& rec = TheE3Record();
    e3PrnPage4Fields(form, rec);
    e3PrnCodeLoop(form, rec, e3PrnNoneWhole);
    e3PrnBlankZeros(form);
}

// This sheet shows page 4 beside page 1, so both pages' fields are filled into one form.
void FillE3PrintSheet41(E3PrintForm& form) {
    const E3Record& rec = TheE3Record();
    e3PrnPage1Fields(form, rec);
    // On this sheet, codes 070 to 081 print whole and page 4's codes print split.
    e3PrnCodeLoop(form, rec, e3PrnPage1Whole);
    e3PrnPage4Fields(form, rec);
    e3PrnAuxTables(form, rec);
    e3PrnBlankZeros(form);
}

void FillE3PrintSheet23(E3PrintForm& form) { e3PrnFillCodesOnly(form); }

// Chooses the fill by the form's kind, the same kind that chose its pages in the constructor, so
// each fill meets the labels it expects.
void FillE3PrintForm(E3PrintForm& form) {
    switch (form.kind()) {
    case E3PrintFormKind::Page1: FillE3PrintPage1(form); break;
    case E3PrintFormKind::Page2: FillE3PrintPage2(form); break;
    case E3PrintFormKind::Page3: FillE3PrintPage3(form); break;
    case E3PrintFormKind::Page4: FillE3PrintPage4(form); break;
    case E3PrintFormKind::Sheet41: FillE3PrintSheet41(form); break;
    case E3PrintFormKind::Sheet23: FillE3PrintSheet23(form); break;
    }
}

}  // namespace vlt::e3
