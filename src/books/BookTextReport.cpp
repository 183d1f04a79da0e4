/*
 * Lays out a text book report on a paged paint device: the report's lines are wrapped to the page
 * width in a monospaced font, split into pages and painted page by page, with an optional company
 * block (title and three labelled lines) heading the first page. paint drives the flow: it sets
 * the page, measures its fonts against the device, wraps through wrappedLines and wrapLine, and
 * lets paginate choose which line indexes each page shows. The form-feed and condensed marker
 * lines pass through wrapping untouched so paginate still knows them.
 */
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

// The style hint and fixed pitch let Qt match another monospaced font when this family is missing,
// so columns laid out with blanks still line up.
QFont monoFont(double points, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A3 is laid out landscape and A4 portrait.
void setPage(QPagedPaintDevice& device, bool a3) {
    device.setPageSize(QPageSize(a3 ? QPageSize::A3 : QPageSize::A4));
    report::setPageMargins(device, a3 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

}  // namespace

// Returns, for each page, the indexes into lines of the lines it shows. The first page takes
// firstPage lines and the others perPage, both at least 1: perPage 3, firstPage 2 and five plain
// lines give [0,1] and [2,3,4]. A form-feed line opens a new page and shows on none.
QList<QList<int>> BookTextReport::paginate(const QStringList& lines, int perPage, int firstPage) {
    QList<QList<int>> pages(1);
    perPage = std::max(1, perPage);
    firstPage = std::max(1, firstPage);
    const QString ff = formFeedLine(), condensed = condensedLine();
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        // The condensed marker takes no room on any page.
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

// A line that fits once its trailing blanks are ignored comes back unchanged, blanks and all.
QStringList BookTextReport::wrapLine(const QString& line, const QFontMetricsF& fm, double width) {
    QString rest = line;
    while (rest.endsWith(QLatin1Char(' '))) rest.chop(1);
    if (fm.horizontalAdvance(rest) <= width) return {line};
    QStringList out;
    bool first = true;
    while (!rest.isEmpty()) {
        // Pieces after the first drop their leading blanks, since the break stands in for them.
        if (!first)
            while (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
        if (fm.horizontalAdvance(rest) <= width || rest.isEmpty()) {
            if (!rest.isEmpty() || first) out << rest;
            break;
        }
        // The most characters that fit, then back to the last blank among them (a word longer
        // than the line is broken where the line ends).
        int fits = 0;
        // Binary search for the longest prefix that fits, relying on the advance growing with the
        // prefix.
        for (int lo = 1, hi = int(rest.size()); lo <= hi;) {
            const int mid = (lo + hi) / 2;
            if (fm.horizontalAdvance(rest.left(mid)) <= width) {
                fits = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // At least one character per piece, so a character wider than the page still moves the
        // loop on.
        fits = std::max(1, fits);
        int cut = fits;
        // fits is below rest.size() here, because rest, free of trailing blanks, did not fit
        // whole.
        if (rest.at(fits) != QLatin1Char(' ')) {
            const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), fits - 1);
            // Blanks that only lead the line (the centring) are no place to break.
            if (blank > 0 && !rest.left(blank).trimmed().isEmpty()) cut = int(blank);
        }
        QString piece = rest.left(cut);
        while (piece.endsWith(QLatin1Char(' '))) piece.chop(1);
        out << piece;
        rest = rest.mid(cut);
        first = false;
    }
    return out;
}

// The two marker lines are kept as they are so paginate can still recognise them.
QStringList BookTextReport::wrappedLines(const QStringList& lines, const QFontMetricsF& fm, double width) {
    QStringList out;
    out.reserve(lines.size());
    const QString ff = formFeedLine(), condensed = condensedLine();
    for (const QString& l : lines) {
        if (l == ff || l == condensed) out << l;
        else out << wrapLine(l, fm, width);
    }
    return out;
}

void BookTextReport::preparePrinter(QPrinter& printer) const { setPage(printer, a3); }

int BookTextReport::paint(QPagedPaintDevice& device, int fromPage, int toPage) const {
    setPage(device, a3);
    const QFont body = monoFont(fontPoints);
    const QFont head = monoFont(10);
    const QFont big = monoFont(16, true);
    // Measured against the device, so widths and line spacing come in the device's own units.
    const QFontMetricsF fm(body, &device);
    const QFontMetricsF hm(head, &device);
    const QFontMetricsF bm(big, &device);
    const QRect page(0, 0, device.width(), device.height());
    const double lineHeight = fm.lineSpacing();
    // Every line wider than the page goes on over as many lines as it needs (the form wraps
    // its text): nothing leaves the page.
    const QStringList shown = wrappedLines(lines, fm, page.width());
    QStringList titleLines, labelLines;
    if (companyBlock) {
        titleLines = wrapLine(title, bm, page.width());
        for (const auto& [label, value] : {std::pair{QStringLiteral("Α.Φ.Μ. :"), afm},
                                           std::pair{QStringLiteral("Επωνυμία :"), bigName},
                                           std::pair{QStringLiteral("Δ.Ο.Υ. :"), doy}})
            labelLines << wrapLine(label + QLatin1Char(' ') + value, hm, page.width());
    }
    // The +1 is the head-font line left blank between the title and the labels.
    const double blockHeight =
        companyBlock ? titleLines.size() * bm.lineSpacing() + (labelLines.size() + 1) * hm.lineSpacing() : 0;
    const int perPage = std::max(1, int(page.height() / lineHeight));
    // The first page holds what the block leaves: a page 1000 high with a block of 150 and lines
    // of 20 takes 850 / 20, so 42 lines.
    const int firstPage = std::max(1, int((page.height() - blockHeight) / lineHeight));
    const QList<QList<int>> pages = paginate(shown, perPage, firstPage);
    // n counts pages from 1.
    return report::paintPages(device, int(pages.size()), fromPage, toPage, [&](QPainter& p, int n) {
        double y = 0;
        if (n == 1 && companyBlock) {
            p.setFont(big);
            for (const QString& t : titleLines) {
                p.drawText(QRectF(0, y, page.width(), bm.lineSpacing()), Qt::AlignHCenter | Qt::AlignVCenter, t);
                y += bm.lineSpacing();
            }
            y += hm.lineSpacing();
            p.setFont(head);
            for (const QString& l : labelLines) {
                // drawText places the baseline at the point, so the line's top y is moved down by
                // the ascent.
                p.drawText(QPointF(0, y + hm.ascent()), l);
                y += hm.lineSpacing();
            }
        }
        p.setFont(body);
        for (int i : pages[n - 1]) {
            p.drawText(QPointF(0, y + fm.ascent()), shown[i]);
            y += lineHeight;
        }
    });
}

}  // namespace vlt::books
