#pragma once
// The floor of a PDF render: the rows written bare, one line each, joined by two blanks, in
// 9-point DejaVu Sans on A4 pages with 12 mm margins, a new page when one is full.
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

namespace vlt::bench {

inline void writeBarePdf(const QList<QStringList>& rows, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter p(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    p.setFont(font);
    const double line = p.fontMetrics().height();
    double y = line;
    for (const QStringList& row : rows) {
        if (y > writer.height()) {
            writer.newPage();
            y = line;
        }
        p.drawText(QPointF(0, y), row.join(QStringLiteral("  ")));
        y += line;
    }
    p.end();
}

}  // namespace vlt::bench
