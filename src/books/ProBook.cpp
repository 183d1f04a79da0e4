/*
 * Builds the numbered pages of the income and expense book in two forms. PrintProBookText writes
 * one text page per number through a TextPrintout, ending each page with a form feed. paintProBook
 * paints one portrait A4 page per number through the report helpers. Both use the numbers p.from
 * through p.to, padded with zeros to p.digits.
 */
#include "books/ProBook.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "books/TextPrintout.h"
#include "platform/report/Printout.h"

namespace vlt::books {

// Example: 1234 gives 4 and 7 gives 2; from 100000 up the answer stays 6.
int pageNumberDigits(int n) {
    if (n >= 100000) return 6;
    if (n >= 10000) return 5;
    if (n >= 1000) return 4;
    if (n >= 100) return 3;
    return 2;
}

// Example: number 7 with 3 digits gives 007. A number with more digits than asked is left whole,
// not cut.
QString pageNumberText(int number, int digits) { return QString::number(number).rightJustified(digits, QLatin1Char('0')); }

void PrintProBookText(TextPrintout& out, const ProBookPages& p, int w) {
    out.condensed();
    for (int n = p.from; n <= p.to; ++n) {
        out.line(p.title.size() < w ? QString((w - int(p.title.size())) / 2, QLatin1Char(' ')) + p.title : p.title);
        out.emptyLine();
        out.line(QStringLiteral("Επωνυμία : ") + p.name);
        QString afm = QStringLiteral("  Α.Φ.Μ. : ") + p.afm;
        // Pads the tax-number line to w - 10 characters, so the page number starts 10 columns
        // before the line end. With w = 135 and a 20-character line, 105 blanks follow.
        if (afm.size() < w) afm += QString(std::max(0, w - int(afm.size()) - 10), QLatin1Char(' '));
        out.line(afm + pageNumberText(n, p.digits));
        out.line(QStringLiteral("  Δ.Ο.Υ. : ") + p.doy);
        out.formFeed();
    }
}

void prepareProBookPrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    report::setPageMargins(printer, QPageLayout::Portrait);
}

int paintProBook(const ProBookPages& p, QPagedPaintDevice& device, int fromPage, int toPage) {
    report::setA4Page(device, QPageLayout::Portrait);
    const QRect page(0, 0, device.width(), device.height());
    const QFont title = report::font(18, true);
    const QFont label = report::font(10);
    const QFont number = report::font(10, true, true);
    // n counts the painted pages from 1, so page n carries the number p.from + n - 1.
    return report::paintPages(device, p.count(), fromPage, toPage, [&](QPainter& painter, int n) {
        const QFontMetricsF tm(title, &device), lm(label, &device);
        // A line wider than the page goes on over the lines below, between words.
        const auto wrapped = [&](double y, const QString& text, Qt::Alignment align, double least) {
            const int flags = int(align | Qt::AlignTop) | Qt::TextWordWrap;
            const QRectF box = painter.boundingRect(QRectF(0, y, page.width(), page.height()), flags, text);
            painter.drawText(QRectF(0, y, page.width(), qMax(least, box.height())), flags, text);
            return qMax(least, box.height());
        };
        double y = 0;
        painter.setFont(title);
        y += wrapped(y, p.title, Qt::AlignHCenter, tm.lineSpacing()) + lm.lineSpacing();
        painter.setFont(label);
        y += wrapped(y, QStringLiteral("Επωνυμία : ") + p.name, Qt::AlignLeft, lm.lineSpacing());
        // The tax number and the page number share one line: the number is right-aligned in the
        // same line box.
        painter.drawText(QPointF(0, y + lm.ascent()), QStringLiteral("Α.Φ.Μ. : ") + p.afm);
        painter.setFont(number);
        painter.drawText(QRectF(0, y, page.width(), lm.lineSpacing()), Qt::AlignRight | Qt::AlignVCenter,
                         pageNumberText(p.from + n - 1, p.digits));
        y += lm.lineSpacing();
        painter.setFont(label);
        wrapped(y, QStringLiteral("Δ.Ο.Υ. : ") + p.doy, Qt::AlignLeft, lm.lineSpacing());
    });
}

}  // namespace vlt::books
