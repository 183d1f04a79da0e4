/*
 * Paints the program's icon in code: paintIcon draws one square pixmap with every coordinate
 * scaled by its size, and applicationIcon gathers seven sizes into one QIcon.
 */
#include "platform/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vlt {

namespace {

// A dark blue ledger page with a white "V" and three ruled lines.
QPixmap paintIcon(int size) {
    QPixmap pm(size, size);
    // Transparent first, so the corners outside the rounded page stay see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath page;
    page.addRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.16, s * 0.16);
    p.fillPath(page, QColor(0x1f, 0x4e, 0x79));
    // Widths have a floor: at 16 pixels s * 0.05 is 0.8, so the lines are drawn one pixel wide.
    p.setPen(QPen(QColor(0xf2, 0xc1, 0x4e), qMax(1.0, s * 0.05)));
    for (int i = 0; i < 3; ++i) {
        const qreal y = s * (0.62 + 0.1 * i);
        p.drawLine(QPointF(s * 0.58, y), QPointF(s * 0.84, y));
    }
    p.setPen(QPen(Qt::white, qMax(1.5, s * 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath v;
    v.moveTo(s * 0.2, s * 0.24);
    v.lineTo(s * 0.38, s * 0.78);
    v.lineTo(s * 0.56, s * 0.24);
    p.drawPath(v);
    return pm;
}

}  // namespace

QIcon applicationIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(paintIcon(size));
    return icon;
}

}  // namespace vlt
