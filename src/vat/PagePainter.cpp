#include "vat/PagePainter.h"

#include "platform/report/Printout.h"

#include <QPainter>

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

}  // namespace

QString formFontFamily() { return QStringLiteral("Arial"); }

double captionFontMm(const PageItem& i) { return i.fontMm > 0 ? i.fontMm : std::min(3.0, i.mm.height() * 0.6); }

QFont captionFont(const PageItem& i, double scale) { return fontOf(captionFontMm(i), scale, i.name.isEmpty()); }

void paintPage(QPainter& p, const PageTable& table, int page, double scale, const ValueOf& values) {
    p.save();
    p.setPen(QPen(Qt::black, std::max(1.0, 0.2 * scale)));
    for (const PageItem* i : table.itemsOf(page)) {
        const QRectF r = scaled(i->mm, scale);
        switch (i->kind) {
        case BoxKind::Caption: {
            // A named caption is a printed label: its text comes with the values.
            const QString text = values && !i->name.isEmpty() ? values(*i) : i->caption;
            const QFont font = fontOf(captionFontMm(*i), scale, i->name.isEmpty());
            if (text.contains(QLatin1Char('\n'))) {  // the form's own lines
                p.setFont(font);
                p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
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
            if (!i->caption.isEmpty() && i->kind != BoxKind::XBox) {
                p.setFont(fontOf(2.4, scale));
                p.drawText(QRectF(r.x(), r.y() - 3.4 * scale, std::max(r.width(), 40 * scale), 3.2 * scale), Qt::AlignLeft | Qt::AlignBottom,
                           i->caption);
            }
            if (i->kind == BoxKind::Amount && i->ruled) {  // a box kept out of sight is not drawn
                const QRectF code(r.x() - kCodeW * scale, r.y(), (kCodeW - 0.5) * scale, r.height());
                p.fillRect(code, QColor(230, 230, 230));
                p.drawRect(code);
                p.setFont(fontOf(2.6, scale, true));
                p.drawText(code, Qt::AlignCenter, i->code);
            }
            if (values) {
                const QString v = values(*i);
                if (!v.isEmpty()) {
                    p.setFont(fontOf(i->kind == BoxKind::Label ? 2.8 : 3.0, scale));
                    const QRectF inner = r.adjusted((0.8 + i->valueInsetMm) * scale, 0, -0.8 * scale, 0);
                    int a = Qt::AlignVCenter | (i->kind == BoxKind::Amount ? Qt::AlignRight
                                                : i->kind == BoxKind::XBox ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft);
                    if (i->kind == BoxKind::Label) {
                        p.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, v);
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

ReturnPage::ReturnPage(const PageTable& table, int page, QWidget* parent)
    : QWidget(parent), m_table(table), m_page(page), m_scale(kWidthPx / table.widthMm) {
    setFixedSize(kWidthPx, int(table.heightMm * m_scale));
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
