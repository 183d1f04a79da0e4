#include "vat/PagePainter.h"

#include "platform/report/FormFont.h"
#include "platform/report/Printout.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace vlt::vat {

namespace {

constexpr double kCodeW = 7;

QFont fontOf(double heightMm, double scale, bool bold = false) {
    QFont f(formFontFamily());
    f.setPixelSize(std::max(1, int(heightMm * scale)));
    f.setBold(bold);
    return f;
}

QRectF scaled(const QRectF& mm, double sx, double sy) {
    return QRectF(mm.x() * sx, mm.y() * sy, mm.width() * sx, mm.height() * sy);
}

// Whether a box carries its caption on the line above it.
bool captionAbove(const PageItem& i) {
    return !i.caption.isEmpty() && i.kind != BoxKind::XBox && i.kind != BoxKind::Caption && i.kind != BoxKind::Frame &&
           i.kind != BoxKind::CheckBox;
}
QRectF captionLineMm(const PageItem& i) { return QRectF(i.mm.x(), i.mm.y() - 3.4, i.mm.width(), 3.2); }

// The line above a box that its caption may take, in millimetres: the box's width, or up to 40 mm
// where nothing else of the page (a box, its caption, a printed text) lies to the right on it.
QRectF captionRoomMm(const PageItem& i, const QList<const PageItem*>& items) {
    const QRectF line = captionLineMm(i);
    double right = line.x() + 40;
    for (const PageItem* o : items) {
        if (o == &i || o->kind == BoxKind::Frame || o->kind == BoxKind::CheckBox) continue;
        for (const QRectF& r : {o->mm, captionAbove(*o) ? captionLineMm(*o) : QRectF()}) {
            if (r.isEmpty() || r.bottom() <= line.top() || r.top() >= line.bottom()) continue;
            if (r.x() > line.x() + 0.01) right = std::min(right, r.x() - 0.5);
        }
    }
    return QRectF(line.x(), line.y(), std::max(line.width(), right - line.x()), line.height());
}

}  // namespace

QString formFontFamily() { return report::formFontFamily(); }

double captionFontMm(const PageItem& i) { return i.fontMm > 0 ? i.fontMm : std::min(3.0, i.mm.height() * 0.6); }

QFont captionFont(const PageItem& i, double scale) { return fontOf(captionFontMm(i), scale, i.name.isEmpty()); }

namespace {

// The texts of one item as pageCaptions gives them; `room` gives the line above the box that its
// caption may take (device units).
void captionsOf(const PageItem& i, double sx, double sy, const std::function<QRectF()>& room, QList<DrawnCaption>& out) {
    const QRectF r = scaled(i.mm, sx, sy);
    if (i.kind == BoxKind::Caption) {
        out << DrawnCaption{&i, i.caption, fontOf(captionFontMm(i), sy, i.name.isEmpty()), r, Qt::AlignLeft};
        return;
    }
    if (i.kind == BoxKind::Frame || i.kind == BoxKind::CheckBox) return;
    if (!i.caption.isEmpty() && i.kind != BoxKind::XBox)
        out << DrawnCaption{&i, i.caption, fontOf(2.4, sy), room(), Qt::AlignLeft | Qt::AlignBottom};
    if (i.kind == BoxKind::Amount && i.ruled)
        out << DrawnCaption{&i, i.code, fontOf(2.6, sy, true), QRectF(r.x() - kCodeW * sx, r.y(), (kCodeW - 0.5) * sx, r.height()),
                            Qt::AlignCenter};
}

}  // namespace

QList<DrawnCaption> pageCaptions(const PageTable& table, int page, double sx, double sy) {
    QList<DrawnCaption> out;
    const QList<const PageItem*> items = table.itemsOf(page);
    for (const PageItem* i : items)
        captionsOf(*i, sx, sy, [&] { return scaled(captionRoomMm(*i, items), sx, sy); }, out);
    return out;
}

QList<QFont> pageCaptionFonts(const PageTable& table, double sy) {
    QList<DrawnCaption> captions;
    for (const PageItem& i : table.items) captionsOf(i, sy, sy, [] { return QRectF(); }, captions);
    QList<QFont> fonts;
    for (const DrawnCaption& c : std::as_const(captions))
        if (!fonts.contains(c.font)) fonts << c.font;
    return fonts;
}

void paintPage(QPainter& p, const PageTable& table, int page, double scale, const ValueOf& values) {
    paintPage(p, table, page, scale, scale, values);
}

namespace {

// Where an item draws at `sx` and `sy`: its box with the code beside it and the line above that
// its caption may take, with a caption line's height of room all round.
QRectF drawnArea(const PageItem& i, double sx, double sy) {
    const QRectF r = scaled(i.mm, sx, sy);
    const double room = 3.4 * std::max(sx, sy) + std::max(1.0, 0.2 * sy);
    return QRectF(r.x() - kCodeW * sx, r.y() - 3.4 * sy, std::max(r.width(), 40 * sx) + kCodeW * sx, r.height() + 3.4 * sy)
        .adjusted(-room, -room, room, room);
}

// The page's items as paintPage draws them, those whose area meets `within` alone when it is given.
void paintItems(QPainter& p, const PageTable& table, int page, double sx, double sy, const ValueOf& values,
                const QRectF& within) {
    p.save();
    p.setPen(QPen(Qt::black, std::max(1.0, 0.2 * sy)));
    const QList<const PageItem*> all = table.itemsOf(page);
    QList<const PageItem*> items;
    for (const PageItem* i : all)
        if (within.isEmpty() || drawnArea(*i, sx, sy).intersects(within)) items << i;
    for (const PageItem* i : std::as_const(items)) {
        const QRectF r = scaled(i->mm, sx, sy);
        switch (i->kind) {
        case BoxKind::Caption:
        case BoxKind::CheckBox:  // a control of the screen only
            break;
        case BoxKind::Frame:
            p.drawRect(r);
            break;
        default: {
            if (i->ruled) p.drawRect(r);
            if (i->kind == BoxKind::Amount && i->ruled) {  // a box kept out of sight is not drawn
                const QRectF code(r.x() - kCodeW * sx, r.y(), (kCodeW - 0.5) * sx, r.height());
                p.fillRect(code, QColor(230, 230, 230));
                p.drawRect(code);
            }
            if (values) {
                const QString v = values(*i);
                if (!v.isEmpty()) {
                    const QRectF inner = r.adjusted((0.8 + i->valueInsetMm) * sx, 0, -0.8 * sx, 0);
                    int a = Qt::AlignVCenter | (i->kind == BoxKind::Amount ? Qt::AlignRight
                                                : i->kind == BoxKind::XBox ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft);
                    if (i->kind == BoxKind::Label) {
                        report::drawWrapped(p, fontOf(2.8, sy), inner, v, Qt::AlignLeft | Qt::AlignTop, 0);
                    } else {
                        // A value longer than its box is drawn smaller (or on two lines) within it.
                        report::drawTrimmed(p, fontOf(3.0, sy), inner, v, Qt::Alignment(a & Qt::AlignHorizontal_Mask), 0);
                    }
                }
            }
        }
        }
    }
    QList<DrawnCaption> captions;
    for (const PageItem* i : std::as_const(items))
        captionsOf(*i, sx, sy, [&] { return scaled(captionRoomMm(*i, all), sx, sy); }, captions);
    for (const DrawnCaption& c : std::as_const(captions)) {
        // A named caption is a printed label: its text comes with the values.
        const bool label = c.item->kind == BoxKind::Caption && !c.item->name.isEmpty();
        const QString text = values && label ? values(*c.item) : c.text;
        if (c.item->kind == BoxKind::Caption && text.contains(QLatin1Char('\n')))  // the form's own lines
            report::drawWrapped(p, c.font, c.box, text, c.align, 0);
        else  // a text longer than its box is drawn smaller (or on two lines) within it
            report::drawTrimmed(p, c.font, c.box, text, c.align, 0);
    }
    p.restore();
}

}  // namespace

void paintPage(QPainter& p, const PageTable& table, int page, double sx, double sy, const ValueOf& values) {
    paintItems(p, table, page, sx, sy, values, QRectF());
}

ReturnPage::ReturnPage(const PageTable& table, int page, QWidget* parent)
    : QWidget(parent), m_table(table), m_page(page), m_scaleY(kWidthPx / table.widthMm) {
    setFont(pageFont());
    setMinimumWidth(kWidthPx);
    setFixedHeight(int(table.heightMm * m_scaleY));
    resize(kWidthPx, height());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

QFont ReturnPage::pageFont() { return report::formFont(12); }

QSize ReturnPage::sizeHint() const {
    return QSize(std::max(minimumWidth(), std::min(int(kWidthPx), maximumWidth())), height());
}

QRect ReturnPage::place(const QRectF& mm) const { return placeAt(mm, scaleX(), m_scaleY); }

QRect ReturnPage::placeAt(const QRectF& mm, double sx, double sy) { return scaled(mm, sx, sy).toRect(); }

void ReturnPage::addLayout(std::function<void()> lay) {
    lay();
    m_layouts << std::move(lay);
}

void ReturnPage::layOut() {
    if (m_laidOutWidth == width()) return;
    m_laidOutWidth = width();
    for (const auto& lay : std::as_const(m_layouts)) lay();
}

void ReturnPage::resizeEvent(QResizeEvent*) { layOut(); }

void ReturnPage::showEvent(QShowEvent*) { layOut(); }

void ReturnPage::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // What a repaint asks for alone (a control over the page repainted, the page scrolled): the
    // page's texts are laid out anew on every paint, and a form holds hundreds of them.
    paintItems(p, m_table, m_page, scaleX(), m_scaleY, {}, QRectF(e->rect()));
}

}  // namespace vlt::vat
