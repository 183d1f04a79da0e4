#include "books/BookTextReport.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "books/TextPrintout.h"
#include "platform/report/Printout.h"

namespace vlt::books {

namespace {

QFont monoFont(double points, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void setPage(QPagedPaintDevice& device, bool a3) {
    device.setPageSize(QPageSize(a3 ? QPageSize::A3 : QPageSize::A4));
    report::setPageMargins(device, a3 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

}  // namespace

QList<QList<int>> BookTextReport::paginate(const QStringList& lines, int perPage, int firstPage) {
    QList<QList<int>> pages(1);
    perPage = std::max(1, perPage);
    firstPage = std::max(1, firstPage);
    const QString ff = formFeedLine(), condensed = condensedLine();
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (l == condensed) continue;
        if (l == ff) {
            pages.append(QList<int>());
            continue;
        }
        const int room = pages.size() == 1 ? firstPage : perPage;
        if (pages.last().size() >= room) pages.append(QList<int>());
        pages.last().append(i);
    }
    // A form feed near the end opens no page that would hold only blank lines.
    const auto blank = [&](const QList<int>& page) {
        return std::all_of(page.begin(), page.end(), [&](int i) { return lines[i].trimmed().isEmpty(); });
    };
    while (pages.size() > 1 && blank(pages.last())) pages.removeLast();
    return pages;
}

void BookTextReport::preparePrinter(QPrinter& printer) const { setPage(printer, a3); }

int BookTextReport::paint(QPagedPaintDevice& device, int fromPage, int toPage) const {
    setPage(device, a3);
    const QFont body = monoFont(fontPoints);
    const QFont head = monoFont(10);
    const QFont big = monoFont(16, true);
    const QFontMetricsF fm(body, &device);
    const QFontMetricsF hm(head, &device);
    const QFontMetricsF bm(big, &device);
    const QRect page(0, 0, device.width(), device.height());
    const double lineHeight = fm.lineSpacing();
    const double blockHeight = companyBlock ? bm.lineSpacing() + 4 * hm.lineSpacing() : 0;
    const int perPage = std::max(1, int(page.height() / lineHeight));
    const int firstPage = std::max(1, int((page.height() - blockHeight) / lineHeight));
    const QList<QList<int>> pages = paginate(lines, perPage, firstPage);
    return report::paintPages(device, int(pages.size()), fromPage, toPage, [&](QPainter& p, int n) {
        double y = 0;
        if (n == 1 && companyBlock) {
            p.setFont(big);
            p.drawText(QRectF(0, y, page.width(), bm.lineSpacing()), Qt::AlignHCenter | Qt::AlignVCenter, title);
            y += bm.lineSpacing() + hm.lineSpacing();
            p.setFont(head);
            const QList<std::pair<QString, QString>> labels = {{QStringLiteral("Α.Φ.Μ. :"), afm},
                                                               {QStringLiteral("Επωνυμία :"), bigName},
                                                               {QStringLiteral("Δ.Ο.Υ. :"), doy}};
            for (const auto& [label, value] : labels) {
                p.drawText(QPointF(0, y + hm.ascent()), label + QLatin1Char(' ') + value);
                y += hm.lineSpacing();
            }
        }
        p.setFont(body);
        for (int i : pages[n - 1]) {
            p.drawText(QPointF(0, y + fm.ascent()), lines[i]);
            y += lineHeight;
        }
    });
}

}  // namespace vlt::books
