/*
 * Lays out replica form pages as lists of positioned items and draws them on screen, on a printer
 * or into a PDF. PageBuilder keeps a running vertical position m_y: each builder call appends
 * items framed at m_y to its ReplicaLayout and then moves m_y down, so the order of the calls is
 * the order of the blocks down the page. paintPicture draws the blank form from a layout.
 * ReplicaPageWidget shows that picture. TReplicaPrn paints the same picture in black and white and
 * then writes over it the texts in labels, keyed by item name, by name plus square digit for
 * nine-square boxes, or by label for check squares. paintAll sets an A4 portrait page and paints
 * one page per TReplicaPrn.
 */
#include "kepyo/forms/ReplicaPage.h"

#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include "platform/report/Printout.h"

namespace vlt::kepyo {

namespace {

// kGap is also taken off the bottom of each frame, so stacked rows keep the same gap vertically as
// cells keep side by side.
constexpr int kGap = 4;         // between the cells of a row
constexpr int kCaptionH = 13;   // the caption line of a field
constexpr int kValueH = 19;     // the value line of a field
constexpr int kSquareW = 18;    // a square of a nine-square box
constexpr int kTickW = 16;      // a check square
constexpr int kTickH = 20;
// The step from one line of check squares to the next: kTickH plus 3 px of space.
constexpr int kTickLineH = 23;  // a line of check squares

// The pixel size is rounded to the nearest whole pixel and is never below 1, so 8.5 becomes 9 and
// 7.5 becomes 8.
QFont pictureFont(double px, bool bold = false) {
    QFont f(TReplicaPrn::drawnFont());
    f.setPixelSize(std::max(1, int(px + 0.5)));
    f.setBold(bold);
    return f;
}

// The picture's font at px, made smaller (down to 6.5 px) until the text fits the width.
QFont fittedFont(const QString& text, int width, double px) {
    QFont f = pictureFont(px);
    while (px > 6.5 && QFontMetrics(f).horizontalAdvance(text) > width) {
        px -= 0.5;
        f.setPixelSize(std::max(1, int(px + 0.5)));
    }
    return f;
}

// The width and place of each cell of a row, by weight.
QList<QPair<int, int>> spread(const QList<Cell>& cells, int left, int width) {
    double total = 0;
    for (const Cell& c : cells) total += c.weight;
    const int usable = width - kGap * (int(cells.size()) - 1);
    QList<QPair<int, int>> out;
    double x = left;
    for (const Cell& c : cells) {
        const int w = int(usable * c.weight / total);
        out.append({int(x), w});
        x += w + kGap;
    }
    return out;
}

// The number of lines of check squares a tick cell needs, rounded up. For example, 5 ticks in 2
// columns need 3 lines. Columns of 0 or less put all ticks on one line. Cells of any other kind
// need none.
int tickLines(const Cell& c) {
    if (c.kind != ItemKind::Tick || c.ticks.isEmpty()) return 0;
    const int perLine = c.columns > 0 ? c.columns : int(c.ticks.size());
    return (int(c.ticks.size()) + perLine - 1) / perLine;
}

}  // namespace

// Maps a check square's name to the key its printed text is stored under. For example,
// "sbDrast1Eidos_2" becomes "edDrast1Eidos_2". A name without the "sb" prefix stays as it is.
QString tickLabelName(const QString& button) {
    return button.startsWith(QLatin1String("sb")) ? QStringLiteral("ed") + button.mid(2) : button;
}

// A linear search that returns the first item with the name, or nullptr. The pointer points into
// items.
const ReplicaItem* ReplicaLayout::item(const QString& name) const {
    for (const ReplicaItem& i : items)
        if (i.name == name) return &i;
    return nullptr;
}

// The names of the items that carry text values (Box, Nine and Line), in layout order. Check
// squares are listed separately by ticks().
QStringList ReplicaLayout::boxes() const {
    QStringList out;
    for (const ReplicaItem& i : items)
        if (i.kind == ItemKind::Box || i.kind == ItemKind::Nine || i.kind == ItemKind::Line) out << i.name;
    return out;
}

QStringList ReplicaLayout::ticks() const {
    QStringList out;
    for (const ReplicaItem& i : items)
        if (i.kind == ItemKind::Tick) out << i.name;
    return out;
}

Cell box(const QString& name, int maxLength, const QString& caption, double weight, Qt::Alignment align) {
    Cell c;
    c.kind = ItemKind::Box;
    c.name = name;
    c.maxLength = maxLength;
    c.caption = caption;
    c.weight = weight;
    c.align = align;
    return c;
}

// Built as a box and then retyped. It draws as nine squares of kSquareW, and its printed text is
// read per square under the name plus a digit 1 to 9.
Cell nine(const QString& name, int maxLength, const QString& caption, double weight) {
    Cell c = box(name, maxLength, caption, weight);
    c.kind = ItemKind::Nine;
    return c;
}

// A framed caption with no value rectangle, used for fields the office fills in by hand.
Cell office(const QString& caption, double weight) {
    Cell c;
    c.kind = ItemKind::Office;
    c.caption = caption;
    c.weight = weight;
    return c;
}

Cell note(const QString& text, double weight) {
    Cell c;
    c.kind = ItemKind::Text;
    c.caption = text;
    c.weight = weight;
    return c;
}

// A group of check squares under one caption. A columns value of 0 puts every square on a single
// line, as tickLines and row() both read it.
Cell ticks(const QString& caption, TickKind kind, const QList<Tick>& ticks, double weight, int columns) {
    Cell c;
    c.kind = ItemKind::Tick;
    c.caption = caption;
    c.tickKind = kind;
    c.ticks = ticks;
    c.weight = weight;
    c.columns = columns;
    return c;
}

// ---- Building ---------------------------------------------------------------------------------

PageBuilder::PageBuilder(int width, int height) {
    m_layout.width = width;
    m_layout.height = height;
}

// Returns the stored copy so the caller can adjust it. The reference is only good until the next
// append to items.
ReplicaItem& PageBuilder::add(const ReplicaItem& item) {
    m_layout.items << item;
    return m_layout.items.last();
}

// Each line is 1.45 times the pixel size tall, truncated, so a 15 px title advances m_y by 21 per
// line. A 4 px gap follows the whole block.
void PageBuilder::title(const QStringList& lines, double px) {
    for (const QString& l : lines) {
        ReplicaItem i;
        i.kind = ItemKind::Title;
        i.caption = l;
        i.textPx = px;
        i.bold = true;
        i.frame = QRect(kMargin, m_y, contentWidth(), int(px * 1.45));
        add(i);
        m_y += int(px * 1.45);
    }
    m_y += 4;
}

// The two state lines on the left are placed at top+4 and top+22 without moving m_y. m_y is then
// reset to top so that the right-hand rows sit beside them. After the two right-hand rows come the
// title lines, below both.
void PageBuilder::registryHead(const QStringList& titleLines, const QList<Cell>& right) {
    const int top = m_y;
    ReplicaItem state;
    state.kind = ItemKind::Text;
    state.bold = true;
    state.textPx = 11;
    state.caption = QStringLiteral("ΕΛΛΗΝΙΚΗ ΔΗΜΟΚΡΑΤΙΑ");
    state.frame = QRect(kMargin, top + 4, 330, 16);
    add(state);
    state.caption = QStringLiteral("ΥΠΟΥΡΓΕΙΟ ΟΙΚΟΝΟΜΙΑΣ ΚΑΙ ΟΙΚΟΝΟΜΙΚΩΝ");
    state.frame = QRect(kMargin, top + 22, 330, 16);
    add(state);
    // The right-hand block: the tax office, then the office's own fields.
    const int rightX = kMargin + 360;
    const int rightW = contentWidth() - 360;
    m_y = top;
    // Copies each cell's frame and value rectangle the same way, whatever its kind, and moves m_y
    // down by one kRowH per call.
    const auto place = [&](const QList<Cell>& cells) {
        const auto spots = spread(cells, rightX, rightW);
        for (int n = 0; n < cells.size(); ++n) {
            ReplicaItem i;
            i.kind = cells[n].kind;
            i.name = cells[n].name;
            i.caption = cells[n].caption;
            i.maxLength = cells[n].maxLength;
            i.date = cells[n].date;
            i.frame = QRect(spots[n].first, m_y, spots[n].second, kRowH - kGap);
            i.value = QRect(spots[n].first + 3, m_y + kCaptionH, spots[n].second - 6, kValueH);
            i.align = cells[n].align;
            add(i);
        }
        m_y += kRowH;
    };
    place(right);
    place({office(QStringLiteral("Αρ. Δήλωσης:")), office(QStringLiteral("Ημ/νία Δήλωσης:"))});
    m_y += 2;
    title(titleLines, 15);
}

// An 18 px band followed by a 4 px gap before the next block.
void PageBuilder::section(const QString& heading) {
    ReplicaItem i;
    i.kind = ItemKind::Section;
    i.caption = heading;
    i.frame = QRect(kMargin, m_y, contentWidth(), 18);
    add(i);
    m_y += 22;
}

// The row height is the largest of the requested height, kRowH and what the tallest tick group
// needs. For example, 5 ticks in 2 columns need 13 + 3·23 + 4 = 86.
void PageBuilder::row(const QList<Cell>& cells, int height) {
    int lines = 0;
    for (const Cell& c : cells) lines = std::max(lines, tickLines(c));
    const int h = std::max({height, kRowH, lines ? kCaptionH + lines * kTickLineH + 4 : 0});
    const auto spots = spread(cells, kMargin, contentWidth());
    for (int n = 0; n < cells.size(); ++n) {
        const Cell& c = cells[n];
        const int x = spots[n].first;
        const int w = spots[n].second;
        ReplicaItem i;
        i.kind = c.kind;
        i.name = c.name;
        i.caption = c.caption;
        i.maxLength = c.maxLength;
        i.date = c.date;
        i.align = c.align;
        i.frame = QRect(x, m_y, w, h - kGap);
        switch (c.kind) {
        case ItemKind::Box:
            i.value = QRect(x + 3, m_y + kCaptionH, w - 6, kValueH);
            add(i);
            break;
        case ItemKind::Nine:
            // The nine squares take 162 px whatever the cell's width.
            i.value = QRect(x + 3, m_y + kCaptionH, 9 * kSquareW, kValueH);
            add(i);
            break;
        case ItemKind::Office:
        case ItemKind::Text:
            i.textPx = 9;
            add(i);
            break;
        case ItemKind::Tick: {
            // The group's frame and caption, then one item per square.
            i.kind = ItemKind::Office;
            add(i);
            const int group = nextGroup();
            const int perLine = c.columns > 0 ? c.columns : int(c.ticks.size());
            const int colW = (w - 8) / std::max(1, perLine);
            for (int t = 0; t < c.ticks.size(); ++t) {
                const Tick& tk = c.ticks[t];
                ReplicaItem s;
                s.kind = ItemKind::Tick;
                s.name = tk.name;
                s.caption = tk.caption;
                s.letter = tk.letter;
                s.startsDown = tk.startsDown;
                s.group = group;
                s.tickKind = c.tickKind;
                // Without an explicit label, the printed text is keyed by the square's name mapped
                // by tickLabelName.
                s.label = tk.label.isEmpty() ? tickLabelName(tk.name) : tk.label;
                s.points = 14;
                s.align = Qt::AlignCenter;
                const int sx = x + 4 + (t % perLine) * colW;
                const int sy = m_y + kCaptionH + 1 + (t / perLine) * kTickLineH;
                s.value = QRect(sx, sy, kTickW, kTickH);
                // The caption sits right of the square and takes the rest of the column less 5 px.
                s.frame = QRect(sx + kTickW + 3, sy, colW - kTickW - 5, kTickH);
                add(s);
            }
            break;
        }
        default:
            add(i);
            break;
        }
    }
    m_y += h;
}

// Builds the activity table. Its columns are A/A 30 px, code 92 px, the kind of activity in 4
// columns of 34 px, the indication in 3 columns of 50 px, and the description taking whatever
// width is left. Row r yields items such as "edDrast2Code", "edDrast2Descr1".."edDrast2Descr3" and
// check squares "sbDrast2Eidos_1".."sbDrast2Eidos_4", each square with its label key in "ed" form.
void PageBuilder::activities(int count) {
    section(QStringLiteral("ΣΤΟΙΧΕΙΑ ΔΡΑΣΤΗΡΙΟΤΗΤΩΝ ΕΠΙΧΕΙΡΗΣΗΣ"));
    const QStringList eidos = {QStringLiteral("ΚΥΡΙΑ"), QStringLiteral("ΔΕΥΤ."), QStringLiteral("ΛΟΙΠΗ"),
                               QStringLiteral("ΒΟΗΘ.")};
    const QStringList endixi = {QStringLiteral("ΕΝΑΡΞΗ"), QStringLiteral("ΜΕΤΑΒΟΛΗ"), QStringLiteral("ΔΙΑΚΟΠΗ")};
    const int aaW = 30, codeW = 92, eidosCol = 34, endixiCol = 50;
    const int eidosW = eidosCol * 4, endixiW = endixiCol * 3;
    const int descrW = contentWidth() - aaW - codeW - eidosW - endixiW;
    const int x0 = kMargin, xCode = x0 + aaW, xDescr = xCode + codeW, xEidos = xDescr + descrW,
              xEndixi = xEidos + eidosW;
    const auto head = [&](int x, int w, int h, const QString& text, double px) {
        ReplicaItem i;
        i.kind = ItemKind::Office;
        i.caption = text;
        i.textPx = px;
        i.align = Qt::AlignCenter;
        i.frame = QRect(x, m_y, w, h);
        add(i);
    };
    head(x0, aaW, 34, QStringLiteral("A/A"), 9);
    head(xCode, codeW, 34, QStringLiteral("ΚΩΔΙΚΟΣ"), 9);
    head(xDescr, descrW, 34, QStringLiteral("ΠΕΡΙΓΡΑΦΗ ΔΡΑΣΤΗΡΙΟΤΗΤΑΣ"), 9);
    // These two headings cover only the upper 17 px, while the first three headings span both
    // tiers at 34 px. m_y then moves down 17 so that the sub-headings go underneath.
    head(xEidos, eidosW, 17, QStringLiteral("ΕΙΔΟΣ"), 9);
    head(xEndixi, endixiW, 17, QStringLiteral("ΕΝΔΕΙΞΗ"), 9);
    m_y += 17;
    for (int k = 0; k < 4; ++k) head(xEidos + k * eidosCol, eidosCol, 17, eidos[k], 7.5);
    for (int k = 0; k < 3; ++k) head(xEndixi + k * endixiCol, endixiCol, 17, endixi[k], 7.5);
    m_y += 17;
    // Three 17 px description lines plus 4 px, making 55 px per row.
    const int rowH = 3 * 17 + 4;
    for (int r = 1; r <= count; ++r) {
        const QString prefix = QStringLiteral("Drast%1").arg(r);
        ReplicaItem aa;
        aa.kind = ItemKind::Text;
        aa.caption = QString::number(r);
        aa.align = Qt::AlignCenter;
        aa.textPx = 11;
        aa.frame = QRect(x0, m_y, aaW, rowH);
        add(aa);
        ReplicaItem code;
        code.kind = ItemKind::Box;
        code.name = QStringLiteral("ed") + prefix + QStringLiteral("Code");
        code.maxLength = 30;
        code.align = Qt::AlignCenter;
        code.frame = QRect(xCode, m_y, codeW, rowH);
        // Vertically centred: (55 − 19) / 2 = 18 px below the row's top.
        code.value = QRect(xCode + 3, m_y + (rowH - kValueH) / 2, codeW - 6, kValueH);
        add(code);
        ReplicaItem frame;
        frame.kind = ItemKind::Office;
        frame.frame = QRect(xDescr, m_y, descrW, rowH);
        add(frame);
        for (int d = 1; d <= 3; ++d) {
            ReplicaItem descr;
            descr.kind = ItemKind::Box;
            descr.name = QStringLiteral("ed%1Descr%2").arg(prefix).arg(d);
            descr.maxLength = 40;
            descr.points = 9;
            // The three lines start at +2, +19 and +36, each 16 px tall. No frame is set, so only
            // the value box is drawn.
            descr.value = QRect(xDescr + 3, m_y + 2 + (d - 1) * 17, descrW - 6, 16);
            add(descr);
        }
        // Each call makes one exactly-one group per row: a framed column cell and a centred square
        // for each name. The captions here are the column names, but the null frame keeps them
        // from being drawn.
        const auto squares = [&](const QString& kind, int x, int colW, const QStringList& names) {
            const int group = nextGroup();
            for (int k = 0; k < names.size(); ++k) {
                ReplicaItem f;
                f.kind = ItemKind::Office;
                f.frame = QRect(x + k * colW, m_y, colW, rowH);
                add(f);
                ReplicaItem s;
                s.kind = ItemKind::Tick;
                // Produces names such as "sbDrast1Eidos_3", which is the prefix, the kind, an
                // underscore and a 1-based index.
                s.name = QStringLiteral("sb%1%2_%3").arg(prefix, kind).arg(k + 1);
                s.label = tickLabelName(s.name);
                s.caption = names[k];
                s.group = group;
                s.tickKind = TickKind::ExactlyOne;
                s.points = 14;
                s.align = Qt::AlignCenter;
                // Centred in its column. In a 34 px column it is (34 − 16) / 2 = 9 px across and
                // (55 − 20) / 2 = 17 px down.
                s.value = QRect(x + k * colW + (colW - kTickW) / 2, m_y + (rowH - kTickH) / 2, kTickW, kTickH);
                s.frame = QRect();  // the caption stands in the head of the column
                add(s);
            }
        };
        squares(QStringLiteral("Eidos"), xEidos, eidosCol, eidos);
        squares(QStringLiteral("Endixi"), xEndixi, endixiCol, endixi);
        m_y += rowH;
    }
    m_y += 6;
}

// The height is fixed by the caller, and the text is wrapped inside the frame when drawn.
void PageBuilder::paragraph(const QString& text, int height, double px) {
    ReplicaItem i;
    i.kind = ItemKind::Text;
    i.caption = text;
    i.textPx = px;
    i.frame = QRect(kMargin, m_y, contentWidth(), height);
    add(i);
    m_y += height;
}

// A dotted rule for a free text line. The courier and points values only take effect when the text
// is printed.
void PageBuilder::line(const QString& name, int maxLength, bool courier, double points) {
    ReplicaItem i;
    i.kind = ItemKind::Line;
    i.name = name;
    i.maxLength = maxLength;
    i.courier = courier;
    i.points = points;
    i.frame = QRect(kMargin, m_y, contentWidth(), 24);
    i.value = QRect(kMargin + 2, m_y + 2, contentWidth() - 4, 19);
    add(i);
    m_y += 24;
}

// Centred on the full page width, not on the content area between the margins.
void PageBuilder::emblem(int w, int h) {
    ReplicaItem i;
    i.kind = ItemKind::Emblem;
    i.frame = QRect((m_layout.width - w) / 2, m_y, w, h);
    add(i);
    m_y += h + 4;
}

// ---- Drawing ----------------------------------------------------------------------------------

namespace {

// Seven small ellipses per side, at angles 200° to 332° in 22° steps on 0.86 of the radii. Their
// sines are negative, so the leaves lie in the lower half, and the side factor mirrors the two
// branches. Without colour, the wreath and cross are black and the shield white.
void drawEmblem(QPainter& p, const QRect& r, bool colour) {
    // The emblem of the state: a shield with the cross inside a laurel wreath.
    p.save();
    const QColor blue = colour ? QColor(0, 94, 184) : Qt::black;
    const QColor green = colour ? QColor(0, 128, 0) : Qt::black;
    const QPointF c = QRectF(r).center();
    const double rx = r.width() / 2.0 - 2, ry = r.height() / 2.0 - 2;
    p.setPen(QPen(green, 1.6));
    for (int side : {-1, 1}) {
        for (int k = 0; k < 7; ++k) {
            const double a = (200 + k * 22) * M_PI / 180;
            const QPointF at(c.x() + side * rx * 0.86 * std::cos(a), c.y() - ry * 0.86 * std::sin(a));
            p.drawEllipse(at, 4.0, 2.2);
        }
    }
    // The shield's sides run straight down to 60% of its height, then two quadratic curves meet at
    // a point at the bottom centre.
    const QRectF shield(c.x() - rx * 0.45, c.y() - ry * 0.62, rx * 0.9, ry * 1.15);
    QPainterPath path;
    path.moveTo(shield.topLeft());
    path.lineTo(shield.topRight());
    path.lineTo(shield.right(), shield.top() + shield.height() * 0.6);
    path.quadTo(shield.right(), shield.bottom(), shield.center().x(), shield.bottom());
    path.quadTo(shield.left(), shield.bottom(), shield.left(), shield.top() + shield.height() * 0.6);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(colour ? QBrush(blue) : QBrush(Qt::white));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour ? QBrush(Qt::white) : QBrush(Qt::black));
    // The cross bars are 16% of the shield's width thick, with the crossbar centred at 38% of its
    // height.
    const double t = shield.width() * 0.16;
    p.drawRect(QRectF(shield.center().x() - t / 2, shield.top() + 3, t, shield.height() - 8));
    p.drawRect(QRectF(shield.left() + 3, shield.top() + shield.height() * 0.38 - t / 2, shield.width() - 6, t));
    p.restore();
}

}  // namespace

// Items are drawn in layout order, so later items cover earlier ones. Without colour, the section
// bands turn white with black text and the value fields white.
void paintPicture(QPainter& p, const ReplicaLayout& layout, bool colour) {
    const QColor ink = colour ? QColor(0, 0, 128) : QColor(Qt::black);
    const QColor band = colour ? QColor(0, 128, 128) : QColor(Qt::white);
    const QColor bandText = colour ? QColor(Qt::white) : QColor(Qt::black);
    const QColor field = colour ? QColor(255, 255, 192) : QColor(Qt::white);
    p.save();
    p.fillRect(QRect(0, 0, layout.width, layout.height), Qt::white);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(PageBuilder::kMargin - 8, 8, layout.width - 2 * (PageBuilder::kMargin - 8), layout.height - 16));
    for (const ReplicaItem& i : layout.items) {
        switch (i.kind) {
        case ItemKind::Title:
        case ItemKind::Text:
            p.setPen(ink);
            // Titles are always centred horizontally, while plain texts use their own alignment. A
            // textPx of 0 or less falls back to 10 px.
            report::drawWrapped(p, pictureFont(i.textPx > 0 ? i.textPx : 10, i.bold), i.frame, i.caption,
                                i.kind == ItemKind::Title ? Qt::Alignment(Qt::AlignHCenter) : i.align, 0);
            break;
        case ItemKind::Section:
            p.setPen(QPen(ink, 1));
            p.setBrush(band);
            p.drawRect(i.frame);
            p.setBrush(Qt::NoBrush);
            p.setPen(bandText);
            report::drawTrimmed(p, pictureFont(11, true), i.frame.adjusted(6, 0, -6, 0), i.caption, Qt::AlignLeft, 0);
            break;
        case ItemKind::Office:
        case ItemKind::Box:
        case ItemKind::Nine:
            p.setPen(QPen(ink, 1));
            // Items without a frame, such as the activity description lines, draw only their value
            // box.
            if (!i.frame.isNull()) p.drawRect(i.frame);
            if (!i.caption.isEmpty()) {
                const QRect capRect = i.frame.adjusted(3, 1, -3, 0);
                const QFont captionFont = fittedFont(i.caption, capRect.width(), i.textPx > 0 ? i.textPx : 9);
                // Centred office captions such as the activity table headings wrap within the
                // whole frame. All other captions are cut to the single caption line at the top.
                if (i.align == Qt::AlignCenter && i.kind == ItemKind::Office)
                    report::drawWrapped(p, captionFont, capRect, i.caption, Qt::AlignCenter, 0);
                else
                    report::drawTrimmed(p, captionFont, QRect(capRect.x(), capRect.y(), capRect.width(), kCaptionH - 1),
                                        i.caption, Qt::AlignLeft, 0);
            }
            if (i.kind == ItemKind::Box) {
                p.fillRect(i.value, field);
                p.drawRect(i.value);
            } else if (i.kind == ItemKind::Nine) {
                for (int k = 0; k < 9; ++k) {
                    const QRect sq(i.value.x() + k * kSquareW, i.value.y(), kSquareW, i.value.height());
                    p.fillRect(sq, field);
                    p.drawRect(sq);
                }
            }
            break;
        case ItemKind::Tick:
            p.setPen(QPen(ink, 1));
            p.fillRect(i.value, Qt::white);
            // The square's outline is grown one pixel up and left around the white fill.
            p.drawRect(i.value.adjusted(-1, -1, 0, 0));
            if (!i.frame.isNull()) {
                report::drawWrapped(p, pictureFont(8.5), i.frame, i.caption, Qt::AlignLeft, 0);
            }
            break;
        case ItemKind::Line: {
            QPen dots(ink, 1, Qt::DotLine);
            p.setPen(dots);
            // Only the dotted rule 2 px above the frame's bottom is drawn. The text itself appears
            // only when printing.
            p.drawLine(i.frame.left(), i.frame.bottom() - 2, i.frame.right(), i.frame.bottom() - 2);
            break;
        }
        case ItemKind::Emblem:
            drawEmblem(p, i.frame, colour);
            break;
        }
    }
    p.restore();
}

ReplicaPageWidget::ReplicaPageWidget(const ReplicaLayout& layout, QWidget* parent)
    : QWidget(parent), m_layout(layout) {
    // The widget is exactly the layout's size, so one layout pixel is one screen pixel.
    setFixedSize(layout.width, layout.height);
    setFont(report::formFont(12));
}

void ReplicaPageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintPicture(p, m_layout, m_layout.colour);
}

// ---- Printing ---------------------------------------------------------------------------------

TReplicaPrn::TReplicaPrn(QString className, QString title, const ReplicaLayout& layout)
    : m_className(std::move(className)), m_title(std::move(title)), m_layout(layout) {}

// The scale is applied before the translation, so the 0.26 mm offset, about 0.98 px, is in layout
// pixels. The blank picture is drawn first, and the values are then written over it in black.
void TReplicaPrn::paintPage(QPainter& p, double dotsPerPx) const {
    p.save();
    // The picture 0.26 mm from the corner of the printable area, at 96 pixels an inch.
    const double offset = 0.26 / 25.4 * 96;
    p.scale(dotsPerPx, dotsPerPx);
    p.translate(offset, offset);
    paintPicture(p, m_layout, false);
    p.setPen(Qt::black);
    const auto draw = [&p](const QRect& r, const QString& text, double points, bool courier, Qt::Alignment align) {
        if (text.isEmpty()) return;
        QFont f(courier ? QStringLiteral("DejaVu Sans Mono") : drawnFont());
        // Points become pixels at 96/72, so 14 pt gives int(18.67 + 0.5) = 19 px. Empty text
        // returns early and draws nothing.
        f.setPixelSize(std::max(1, int(points * 96 / 72 + 0.5)));
        report::drawTrimmed(p, f, r.adjusted(2, 0, -1, 0), text, align, 0);
    };
    for (const ReplicaItem& i : m_layout.items) {
        switch (i.kind) {
        case ItemKind::Box:
        case ItemKind::Line:
            draw(i.value, labels.value(i.name), i.points, i.courier, i.align);
            break;
        case ItemKind::Nine:
            for (int k = 0; k < 9; ++k) {
                const QRect sq(i.value.x() + k * kSquareW, i.value.y(), kSquareW, i.value.height());
                // The square is widened 2 px left and 1 px right, which the helper's inset takes
                // back, so each digit is centred exactly in its square.
                draw(sq.adjusted(-2, 0, 1, 0), labels.value(i.name + QString::number(k + 1)), i.points, false,
                     Qt::AlignHCenter);
            }
            break;
        case ItemKind::Tick:
            // Looked up by label, not by name, so a check square's text is stored under its "ed"
            // form.
            draw(i.value.adjusted(-3, -1, 3, 1), labels.value(i.label), i.points, false, Qt::AlignHCenter);
            break;
        default:
            break;
        }
    }
    p.restore();
}

// A single page, painted through the same path as a set of pages.
int TReplicaPrn::paint(QPagedPaintDevice& device) const { return paintAll(device, {this}); }

// The page layout is set before the DPI is read. The margins are 8 mm left, 10 mm top, 5 mm right
// and 10 mm bottom. The page number passed to the callback counts from 1, as pages[n − 1] shows.
int TReplicaPrn::paintAll(QPagedPaintDevice& device, const QList<const TReplicaPrn*>& pages) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(8, 10, 5, 10),
                                     QPageLayout::Millimeter));
    const double dotsPerPx = device.logicalDpiX() / 96.0;
    const int count = int(pages.size());
    return report::paintPages(device, count, 1, count, [&](QPainter& p, int n) { pages[n - 1]->paintPage(p, dotsPerPx); });
}

// The PDF carries m_title and is painted through paint() as a single A4 portrait page.
bool TReplicaPrn::writePdf(const QString& path) const {
    return report::paintPdf(path, QPageLayout::Portrait, m_title, [this](QPagedPaintDevice& d) { return paint(d); });
}

}  // namespace vlt::kepyo
