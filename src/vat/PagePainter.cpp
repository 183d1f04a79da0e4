#include "vat/PagePainter.h"

#include "platform/report/Printout.h"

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

QRectF scaled(const QRectF& mm, double s) { return QRectF(mm.x() * s, mm.y() * s, mm.width() * s, mm.height() * s); }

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

QString formFontFamily() { return QStringLiteral("Arial"); }

double captionFontMm(const PageItem& i) { return i.fontMm > 0 ? i.fontMm : std::min(3.0, i.mm.height() * 0.6); }

QFont captionFont(const PageItem& i, double scale) { return fontOf(captionFontMm(i), scale, i.name.isEmpty()); }

void paintPage(QPainter& p, const PageTable& table, int page, double scale, const ValueOf& values) {
    p.save();
    p.setPen(QPen(Qt::black, std::max(1.0, 0.2 * scale)));
    const QList<const PageItem*> items = table.itemsOf(page);
    for (const PageItem* i : items) {
        const QRectF r = scaled(i->mm, scale);
        switch (i->kind) {
        case BoxKind::Caption: {
            // A named caption is a printed label: its text comes with the values.
            const QString text = values && !i->name.isEmpty() ? values(*i) : i->caption;
            const QFont font = fontOf(captionFontMm(*i), scale, i->name.isEmpty());
            if (text.contains(QLatin1Char('\n'))) {  // the form's own lines
                report::drawWrapped(p, font, r, text, Qt::AlignLeft, 0);
            } else {
                // A text longer than its box is drawn smaller (or on two lines) within it.
                report::drawTrimmed(p, font, r, text, Qt::AlignLeft, 0);
            }
            break;
        }
        case BoxKind::Frame:
            p.drawRect(r);
            break;
        case BoxKind::CheckBox:
            break;  // a control of the screen only
        default: {
            if (i->ruled) p.drawRect(r);
            if (!i->caption.isEmpty() && i->kind != BoxKind::XBox)
                report::drawTrimmed(p, fontOf(2.4, scale), scaled(captionRoomMm(*i, items), scale), i->caption,
                                    Qt::AlignLeft | Qt::AlignBottom, 0);
            if (i->kind == BoxKind::Amount && i->ruled) {  // a box kept out of sight is not drawn
                const QRectF code(r.x() - kCodeW * scale, r.y(), (kCodeW - 0.5) * scale, r.height());
                p.fillRect(code, QColor(230, 230, 230));
                p.drawRect(code);
                report::drawTrimmed(p, fontOf(2.6, scale, true), code, i->code, Qt::AlignCenter, 0);
            }
            if (values) {
                const QString v = values(*i);
                if (!v.isEmpty()) {
                    const QRectF inner = r.adjusted((0.8 + i->valueInsetMm) * scale, 0, -0.8 * scale, 0);
                    int a = Qt::AlignVCenter | (i->kind == BoxKind::Amount ? Qt::AlignRight
                                                : i->kind == BoxKind::XBox ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft);
                    if (i->kind == BoxKind::Label) {
                        report::drawWrapped(p, fontOf(2.8, scale), inner, v, Qt::AlignLeft | Qt::AlignTop, 0);
                    } else {
                        // A value longer than its box is drawn smaller (or on two lines) within it.
                        report::drawTrimmed(p, fontOf(i->kind == BoxKind::Label ? 2.8 : 3.0, scale), inner, v,
                                            Qt::Alignment(a & Qt::AlignHorizontal_Mask), 0);
                    }
                }
            }
        }
        }
    }
    p.restore();
}

ReturnPage::ReturnPage(const PageTable& table, int page, int widthPx, QWidget* parent)
    : QWidget(parent), m_table(table), m_page(page), m_scale(std::max(widthPx, kWidthPx) / table.widthMm) {
    setFixedSize(int(table.widthMm * m_scale + 0.5), int(table.heightMm * m_scale));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

QRect ReturnPage::place(const QRectF& mm) const { return scaled(mm, m_scale).toRect(); }

void ReturnPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintPage(p, m_table, m_page, m_scale);
}

}  // namespace vlt::vat
