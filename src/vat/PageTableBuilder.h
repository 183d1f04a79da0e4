#pragma once
// The pieces every return form's page table is built from: captions, header controls, X-boxes
// and rows of amount boxes, positions in millimetres. Internal to the vat library.
#include <QList>
#include <QStringList>
#include <span>

#include "vat/ReturnPages.h"

namespace vlt::vat {

class PageTableBuilder {
public:
    static constexpr double kBoxH = 5.5;  // height of a box
    static constexpr double kCodeW = 7;   // width of the code cell left of an amount box

    // `amountPrefix` names the amount edits: prefix + the three-digit code ("edF1" + "301").
    explicit PageTableBuilder(QString amountPrefix) : m_amountPrefix(std::move(amountPrefix)) {}

    PageTable t;
    int page = 1;

    void caption(double x, double y, double w, const QString& text, double h = 4.5) {
        PageItem i;
        i.page = page;
        i.kind = BoxKind::Caption;
        i.mm = QRectF(x, y, w, h);
        i.caption = text;
        t.items << i;
    }
    // A header control with its caption drawn above the box.
    PageItem& control(BoxKind kind, const QString& name, const QString& field, double x, double y, double w,
                      const QString& cap, int maxLength = 0, double h = kBoxH) {
        PageItem i;
        i.page = page;
        i.kind = kind;
        i.name = name;
        i.field = field;
        i.mm = QRectF(x, y + 3.5, w, h);
        i.caption = cap;
        i.maxLength = maxLength;
        t.items << i;
        return t.items.last();
    }
    // One X-box: flag `flag` of the flags field `field`, drawn with `glyph`.
    void xbox(const QString& name, const QString& field, int flag, const QString& code, double x, double y,
              int group, bool fixed, const QString& glyph = QStringLiteral("X")) {
        PageItem i;
        i.page = page;
        i.kind = BoxKind::XBox;
        i.name = name;
        i.field = field;
        i.flag = flag;
        i.code = code;
        i.caption = glyph;
        i.mm = QRectF(x, y, 6, kBoxH);
        i.group = group;
        i.fixedGroup = fixed;
        t.items << i;
    }
    // An amount box with its code cell at x.
    void amount(int code, double x, double y, double w) {
        PageItem i;
        i.page = page;
        i.kind = BoxKind::Amount;
        i.amount = code;
        i.code = QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
        i.name = m_amountPrefix + i.code;
        i.mm = QRectF(x + kCodeW, y, w, kBoxH);
        t.items << i;
    }
    // Boxes left to right from `left`, `perRow` a row; a code of 0 leaves its cell empty.
    // `columns`: what the boxes of each column hold (none: amounts). Returns the top of the next row.
    double amounts(const QList<int>& codes, double y, int perRow, double cellW, double left = 10,
                   std::span<const BoxValue> columns = {}) {
        int col = 0;
        for (int code : codes) {
            if (code > 0) {
                amount(code, left + col * cellW, y, cellW - kCodeW - 2);
                if (size_t(col) < columns.size()) t.items.last().value = columns[size_t(col)];
            }
            if (++col == perRow) {
                col = 0;
                y += 6.5;
            }
        }
        return col ? y + 6.5 : y;
    }

private:
    QString m_amountPrefix;
};

// What the columns of the tables of page 2 hold, left to right, in the older F2 and in the F3
// alike. Β1: the row's VAT rate, the inputs, the wholesale and exempt outputs, the coefficient
// "1 + gross margin", the wholesale cost, the cost of the destroyed goods, the inputs to convert.
// Β2: the rate, the inputs to convert, the business's coefficient "1 + gross margin", the
// activity's percentages on purchases and on sales, their ratio (4) : (5), the outputs. Γ1: the
// rate, the presumed retail sales, the wholesale sales, the other taxable income, the total. The
// totals' row of a table lies in the columns it sums.
inline constexpr BoxValue kTableB1Columns[] = {BoxValue::Rate,        BoxValue::Amount, BoxValue::Amount,
                                               BoxValue::Coefficient, BoxValue::Amount, BoxValue::Amount,
                                               BoxValue::Amount};
inline constexpr BoxValue kTableB2Columns[] = {BoxValue::Rate,       BoxValue::Amount,     BoxValue::Coefficient,
                                               BoxValue::Percentage, BoxValue::Percentage, BoxValue::Coefficient,
                                               BoxValue::Amount};
inline constexpr BoxValue kTableG1Columns[] = {BoxValue::Rate, BoxValue::Amount, BoxValue::Amount, BoxValue::Amount,
                                               BoxValue::Amount};

// The box codes from `from` to `to`, every `step`.
inline QList<int> codeRange(int from, int to, int step = 1) {
    QList<int> r;
    for (int c = from; c <= to; c += step) r << c;
    return r;
}

}  // namespace vlt::vat
