#include "platform/report/Report.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QVariant>
#include <algorithm>

#include "platform/GreekFormat.h"
#include "platform/Table.h"
#include "platform/report/Printout.h"
#include "platform/report/ReportLayout.h"

namespace vlt::report {

namespace {

constexpr double kDetailPoints = 9;
// The detail and sum lines of a report too wide for its page shrink down to this share of their size.
constexpr double kLeastScale = 0.45;

// What the columns must show whole besides their headings, gathered once per layout: for each
// column the widest candidates among its printed amounts (the largest and the most negative
// amount, and the longest cells that are no number) and the texts of its group and grand sums;
// and the captions of the sum lines.
struct FitTexts {
    Plan sums;
    QList<QStringList> cells;
    QList<QStringList> sumTexts;
    QList<QStringList> texts;  // the longest cells of each text column
    QStringList captions;
};

FitTexts fitTextsOf(const Report& r) {
    FitTexts f;
    summarise(r, f.sums);
    const int n = int(r.columns.size());
    f.cells.resize(n);
    f.sumTexts.resize(n);
    f.texts.resize(n);
    for (int c = 0; c < n; ++c) {
        const Column& col = r.columns[c];
        if (!col.amount && !col.sum) {
            // The three longest by their characters: a fair pick of the widest.
            const int cell = cellOf(col, c);
            QStringList& longest = f.texts[c];
            for (const QStringList& row : r.rows) {
                const QString text = cellAt(row, cell);
                if (longest.size() == 3 && text.size() <= longest.last().size()) continue;
                if (longest.contains(text)) continue;
                longest << text;
                std::sort(longest.begin(), longest.end(),
                          [](const QString& a, const QString& b) { return a.size() > b.size(); });
                if (longest.size() > 3) longest.removeLast();
            }
            continue;
        }
        const int cell = cellOf(col, c);
        std::optional<double> largest, lowest;
        QString longestText;
        for (const QStringList& row : r.rows) {
            const QString stored = cellAt(row, col.storedCell);
            if (!stored.isEmpty()) {
                if (stored.size() > longestText.size()) longestText = stored;
                continue;
            }
            const QString text = cellAt(row, cell);
            if (const auto v = readAmount(text)) {
                if (!largest || *v > *largest) largest = v;
                if (!lowest || *v < *lowest) lowest = v;
            } else if (text.size() > longestText.size()) {
                longestText = text;
            }
        }
        for (const auto& v : {largest, lowest})
            if (v) f.cells[c] << greek::formatFixed(*v, col.decimals);
        if (!longestText.isEmpty()) f.cells[c] << longestText;
        if (col.sum) {
            for (const Group& g : f.sums.groups) f.sumTexts[c] << greek::formatFixed(g.sums.value(c), col.decimals);
            f.sumTexts[c] << greek::formatFixed(f.sums.totals.value(c), col.decimals);
        }
    }
    if (r.group.footer)
        for (const Group& g : f.sums.groups) f.captions << r.group.footer(r.rows[g.last]);
    if (r.totals) f.captions << r.totalsCaption;
    return f;
}

// Fonts, band heights and column positions of a report on one device. scale shrinks the fonts
// of the column headings, detail rows and sums, for a report whose columns cannot show their
// amounts whole at the full size.
class Geometry {
public:
    Geometry(const Report& r, const QPaintDevice& device, const FitTexts& fit, double scale = 1.0)
        : detailFont(fitted(font(kDetailPoints * scale), scale)),
          boldFont(fitted(font(kDetailPoints * scale, true), scale)),
          groupFont(font(9.5, true)),
          footerFont(font(8)),
          detail(detailFont, &device),
          bold(boldFont, &device),
          group(groupFont, &device),
          footer(footerFont, &device),
          width(device.width()),
          m_mm(dotsPerMm(device)) {
        pad = mm(0.8 * qMax(scale, 0.6));
        lineWidth = mm(0.2);
        for (int i = 0; i < r.title.size(); ++i) {
            titleFonts << (i == 0 ? font(11, true) : i == 1 ? font(14, true) : font(10));
            const QFontMetricsF fm(titleFonts.last(), &device);
            // A title line wider than the page goes on over as many lines as it needs.
            titleLines << wrapTitle(fm, r.title[i], width - 2 * pad);
            heights.title << titleLines.last().size() * fm.height() + mm(0.8);
        }
        heights.titleGap = mm(3);
        heights.groupHeader = group.height() + 2 * pad + mm(1.5);
        heights.detail = detail.height() + pad;
        heights.groupFooter = bold.height() + 2 * pad + mm(1);
        heights.totals = bold.height() + 2 * pad + mm(2);
        heights.summaryLine = detail.height() + pad;
        heights.pageFooter = footer.height() + mm(4);
        placeColumns(r);
        // The columns are sized (and the type scaled) for the longest texts up to a quarter of
        // the page each; what the columns have to spare then goes to the text columns, each up to
        // the most of the page that its longest texts need.
        fitHeadings(r, needs(r, fit), textNeeds(r, fit, width * 0.6));
        int lines = 1;
        for (const QStringList& h : headings) lines = qMax(lines, int(h.size()));
        heights.pageHeader = lines * bold.height() + 2 * pad + mm(0.5);
    }

    double mm(double v) const { return v * m_mm; }

    // A report's columns at a smaller scale take the narrow cut of the typeface first.
    static QFont fitted(QFont f, double scale) {
        if (scale < 1.0) f.setStretch(QFont::Condensed);
        return f;
    }

    // The font scale at which the columns of the report need no more than the page's width.
    static double fitScale(const Report& r, const QPaintDevice& device, const FitTexts& fit) {
        // Full size; else the narrow cut, at the full size or smaller until the columns fit.
        double scale = 1.0;
        for (int round = 0; round < 6; ++round) {
            const Geometry g(r, device, fit, scale);
            double total = 0;
            const QList<double> need = g.needs(r, fit), text = g.textNeeds(r, fit);
            for (int c = 0; c < need.size(); ++c) total += qMax(need[c], text.value(c));
            if (total <= g.width + 1e-6 || scale <= kLeastScale) break;
            scale = qMax(kLeastScale, qMin(0.999, scale * g.width / total * 0.995));
        }
        return scale;
    }

    // The width each column needs: the longest word of its heading and its amounts and sums whole,
    // with the padding; the columns before the first summed one together need the sum lines'
    // captions (the last of them takes what they lack).
    QList<double> needs(const Report& r, const FitTexts& fit) const {
        const int n = int(r.columns.size());
        const double padding = 2 * pad + mm(0.3);
        QList<double> need;
        int firstSum = -1;
        for (int c = 0; c < n; ++c) {
            double longest = 0;
            for (const QString& word : r.columns[c].title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                longest = qMax(longest, bold.horizontalAdvance(word));
            for (const QString& t : fit.cells.value(c)) longest = qMax(longest, detail.horizontalAdvance(t));
            for (const QString& t : fit.sumTexts.value(c)) longest = qMax(longest, bold.horizontalAdvance(t));
            need << (longest > 0 ? longest + padding : 0.0);
            if (firstSum < 0 && r.columns[c].sum) firstSum = c;
        }
        if (firstSum > 0) {
            double caption = 0;
            for (const QString& t : fit.captions) caption = qMax(caption, bold.horizontalAdvance(t));
            double before = 0;
            for (int c = 0; c < firstSum; ++c) before += need[c];
            if (caption > 0 && caption + padding > before) need[firstSum - 1] += caption + padding - before;
        }
        return need;
    }

    // The width the longest text cells of each text column need (up to `most`, a quarter of the
    // page unless told).
    QList<double> textNeeds(const Report& r, const FitTexts& fit, double most = -1) const {
        if (most < 0) most = width / 4;
        QList<double> need;
        for (int c = 0; c < r.columns.size(); ++c) {
            double widest = 0;
            for (const QString& t : fit.texts.value(c)) widest = qMax(widest, detail.horizontalAdvance(t));
            need << (widest > 0 ? qMin(widest + 2 * pad + mm(0.3), most) : 0.0);
        }
        return need;
    }

    // A text cell or summary line wider than its room goes on over as many lines as it needs:
    // the lines of every such text, and the heights of the rows and summary lines they make
    // taller. Amounts never wrap (their columns are sized for them).
    void wrapTexts(const Report& r, const QList<Group>& groups) {
        const int n = int(r.columns.size());
        // A text of no more characters than this fits its room whatever its letters are: only
        // longer ones are measured.
        double widestLetter = 0;
        for (const QChar ch : QStringLiteral("W@%…Ω—ΜΨШЖ")) widestLetter = qMax(widestLetter, detail.horizontalAdvance(ch));
        QList<double> room;
        QList<int> safe;
        for (int c = 0; c < n; ++c) {
            room << right[c] - left[c] - 2 * pad;
            safe << (widestLetter > 0 ? int(room[c] / widestLetter) : 0);
        }
        for (int i = 0; i < r.rows.size(); ++i) {
            const QStringList& row = r.rows[i];
            QList<QStringList> lines;
            int most = 1;
            for (int c = 0; c < n; ++c) {
                const Column& col = r.columns[c];
                const QString text = cellAt(row, cells[c]);
                if (col.amount || col.sum || text.size() <= safe[c] || room[c] <= 0 ||
                    detail.horizontalAdvance(text) <= room[c]) {
                    continue;
                }
                if (lines.isEmpty()) lines.resize(n);
                lines[c] = wrapText(detail, text, room[c]);
                most = qMax(most, int(lines[c].size()));
            }
            if (lines.isEmpty()) continue;
            if (heights.detailRows.isEmpty()) heights.detailRows = QList<double>(r.rows.size(), heights.detail);
            heights.detailRows[i] = most * detail.height() + pad;
            wrappedRows.insert(i, lines);
        }
        if (r.group.keyCell >= 0) {
            for (int g = 0; g < groups.size(); ++g) {
                const QString caption = r.group.header ? r.group.header(r.rows[groups[g].first]) : groups[g].key;
                groupTexts << wrapText(group, caption, width - 2 * pad);
                if (groupTexts.last().size() > 1) {
                    if (heights.groupHeaders.isEmpty()) heights.groupHeaders = QList<double>(groups.size(), heights.groupHeader);
                    heights.groupHeaders[g] = heights.groupHeader + (groupTexts.last().size() - 1) * group.height();
                }
            }
        }
        for (int i = 0; i < r.summary.size(); ++i) {
            summaryTexts << wrapText(detail, r.summary[i], width - 2 * pad);
            heights.summaryLines << qMax<qsizetype>(1, summaryTexts.last().size()) * detail.height() + pad;
        }
    }

    // The text broken between words into lines no wider than room; a word wider than room is
    // broken between its letters. A text that fits stays one line.
    static QStringList wrapText(const QFontMetricsF& fm, const QString& text, double room) {
        if (fm.horizontalAdvance(text) <= room) return {text};
        QStringList lines;
        QString line;
        const auto addWord = [&](QString word) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(longer) <= room) {
                line = longer;
                return;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            // A word wider than the room on a line of its own is broken where the line ends.
            while (fm.horizontalAdvance(word) > room && word.size() > 1) {
                int fits = 1;
                while (fits < word.size() && fm.horizontalAdvance(word.left(fits + 1)) <= room) ++fits;
                lines << word.left(fits);
                word = word.mid(fits);
            }
            line = word;
        };
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) addWord(word);
        if (!line.isEmpty() || lines.isEmpty()) lines << line;
        return lines;
    }

    QFont detailFont, boldFont, groupFont, footerFont;
    QList<QFont> titleFonts;
    QList<QStringList> titleLines;  // each title line as printed, wrapped at the page's width
    QFontMetricsF detail, bold, group, footer;
    double width;  // of the printable area
    double pad = 0;
    double lineWidth = 0;
    Heights heights;
    QList<double> left, right;  // column edges
    QList<int> cells;           // the row cell each column shows
    QList<QStringList> headings;  // each column's heading in the lines it is printed on
    // The rows with a wrapped text cell: for each column the lines of its cell (empty where the
    // cell shows on one line as usual); the summary lines as printed.
    QHash<int, QList<QStringList>> wrappedRows;
    QList<QStringList> summaryTexts;
    QList<QStringList> groupTexts;  // each group's header caption as printed

private:
    // The text broken between words into lines no wider than room; a text that fits, or a single
    // word wider than room, stays one line.
    static QStringList wrapTitle(const QFontMetricsF& fm, const QString& text, double room) {
        if (fm.horizontalAdvance(text) <= room) return {text};
        QStringList lines;
        QString line;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.isEmpty() || lines.isEmpty()) lines << line;
        return lines;
    }

    // Millimetre columns first (shrunk together when they overflow), then the shares of the rest.
    void placeColumns(const Report& r) {
        double fixed = 0, shares = 0;
        for (const Column& c : r.columns) (c.width.millimetres ? fixed : shares) += qMax(0.0, c.width.value);
        fixed = mm(fixed);
        const double scale = fixed > width ? width / fixed : 1.0;
        const double rest = qMax(0.0, width - fixed * scale);
        double x = 0;
        for (int i = 0; i < r.columns.size(); ++i) {
            const Column& c = r.columns[i];
            const double v = qMax(0.0, c.width.value);
            left << x;
            x += c.width.millimetres ? mm(v) * scale : (shares > 0 ? rest * v / shares : 0);
            right << x;
            cells << cellOf(c, i);
        }
    }

    // A column heading, an amount or a sum is never cut: a column too narrow for the longest word
    // of its heading or for its widest amount is widened within the page, taking the room from the
    // columns that have some to spare (text columns of a share first); then each heading is broken
    // between words into as many lines as its column needs.
    void fitHeadings(const Report& r, const QList<double>& need, const QList<double>& textNeed) {
        const int n = int(r.columns.size());
        QList<double> widths;
        for (int c = 0; c < n; ++c) widths << right[c] - left[c];
        widen(r, widths, need);
        // Then the text cells, from what the columns have beyond their own needs: a cell too long
        // even so is trimmed, never an amount.
        QList<double> both = need;
        for (int c = 0; c < n; ++c) both[c] = qMax(need[c], textNeed.value(c));
        widen(r, widths, both);
        double x = 0;
        for (int c = 0; c < n; ++c) {
            left[c] = x;
            x += widths[c];
            right[c] = x;
        }
        for (int c = 0; c < n; ++c) {
            const double room = widths[c] - 2 * pad;
            QStringList lines;
            for (const QString& word : r.columns[c].title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (!lines.isEmpty() && bold.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= room)
                    lines.last() += QLatin1Char(' ') + word;
                else
                    lines << word;
            }
            headings << lines;
        }
    }

    // Widens the columns narrower than their need, taking the room from the columns that have some
    // to spare beyond theirs (text columns of a share first, each keeping 15 mm).
    void widen(const Report& r, QList<double>& widths, const QList<double>& need) const {
        const int n = int(r.columns.size());
        double deficit = 0;
        for (int c = 0; c < n; ++c) deficit += qMax(0.0, need[c] - widths[c]);
        for (int pass = 0; pass < 2 && deficit > 1e-6; ++pass) {
            // Pass 0 takes from share columns, pass 1 from any column.
            QList<double> spare(n, 0.0);
            double total = 0;
            for (int c = 0; c < n; ++c) {
                if (need[c] > widths[c] || (pass == 0 && r.columns[c].width.millimetres)) continue;
                spare[c] = qMax(0.0, widths[c] - qMax(need[c], mm(pass == 0 ? 15 : 0)));
                total += spare[c];
            }
            if (total <= 1e-6) continue;
            const double take = qMin(deficit, total);
            for (int c = 0; c < n; ++c) widths[c] -= spare[c] * take / total;
            const double share = take / deficit;
            for (int c = 0; c < n; ++c)
                if (need[c] > widths[c]) widths[c] += (need[c] - widths[c]) * share;
            deficit -= take;
        }
    }

    double m_mm;
};

// Paints the bands of the planned pages.
class PagePainter {
public:
    PagePainter(const Report& r, const Plan& plan, const Geometry& g, QPainter& p) : m_r(r), m_plan(plan), m_g(g), m_p(p) {
        m_pen = QPen(Qt::black, g.lineWidth);
        for (int c = 0; c < r.columns.size(); ++c) {
            if (!r.columns[c].sum) continue;
            if (m_firstSum < 0) m_firstSum = c;
            m_lastSum = c;
        }
    }

    void paintPage(int number) {
        for (const Band& b : m_plan.pages[number - 1].bands) {
            switch (b.kind) {
            case Band::Title: title(b); break;
            case Band::PageHeader: pageHeader(b); break;
            case Band::GroupHeader: groupHeader(b); break;
            case Band::Detail: detail(b); break;
            case Band::GroupFooter: sums(b, m_plan.groups[b.index].sums, groupFooterCaption(b.index), false); break;
            case Band::Totals: sums(b, m_plan.totals, m_r.totalsCaption, true); break;
            case Band::SummaryLine: summaryLine(b); break;
            case Band::PageFooter: pageFooter(b, number); break;
            }
        }
    }

private:
    // Draws one line of text inside [left, right], vertically centred in the band's top `height`.
    void cell(const QFontMetricsF& fm, double left, double right, double top, double height, QString text, Align align) {
        if (text.isEmpty()) return;
        const double room = right - left - 2 * m_g.pad;
        if (room <= 0) return;
        noteDrawn(m_p, QRectF(left, top, right - left, height), text, m_p.font());
        double w = fm.horizontalAdvance(text);
        if (w > room) {
            noteCut(text);
            text = fm.elidedText(text, Qt::ElideRight, room);
            if (text.isEmpty()) return;
            w = fm.horizontalAdvance(text);
        }
        double x = left + m_g.pad;
        if (align == Align::Right) x = right - m_g.pad - w;
        else if (align == Align::Center) x = left + (right - left - w) / 2;
        m_p.drawText(QPointF(x, top + (height - fm.height()) / 2 + fm.ascent()), text);
    }

    void hline(double y, double from, double to) {
        m_p.setPen(m_pen);
        m_p.drawLine(QPointF(from, y), QPointF(to, y));
    }

    void title(const Band& b) {
        const QFont& f = m_g.titleFonts[b.index];
        m_p.setFont(f);
        const QFontMetricsF fm(f, m_p.device());
        const QStringList& lines = m_g.titleLines[b.index];
        const double line = (b.height - m_g.mm(0.8)) / qMax<qsizetype>(1, lines.size());
        for (int i = 0; i < lines.size(); ++i)
            cell(fm, 0, m_g.width, b.top + i * line, line + (i + 1 == lines.size() ? m_g.mm(0.8) : 0), lines[i],
                 Align::Center);
    }

    void pageHeader(const Band& b) {
        m_p.setFont(m_g.boldFont);
        const double line = m_g.bold.height();
        const int lines = qMax(1, int((b.height - m_g.mm(0.5) - 2 * m_g.pad) / line + 0.5));
        for (int c = 0; c < m_r.columns.size(); ++c) {
            const Column& col = m_r.columns[c];
            const QStringList& words = m_g.headings[c];
            // Headings of fewer lines stand on the rule, as one-line headings do.
            const double top = b.top + m_g.pad + (lines - words.size()) * line;
            for (int i = 0; i < words.size(); ++i)
                cell(m_g.bold, m_g.left[c], m_g.right[c], top + i * line, line, words[i],
                     col.amount || col.sum ? Align::Right : col.align);
        }
        hline(b.top + b.height - m_g.mm(0.5), 0, m_g.width);
    }

    void groupHeader(const Band& b) {
        const QStringList& lines = m_g.groupTexts[b.index];
        m_p.setFont(m_g.groupFont);
        const double gap = m_g.mm(1.5);
        if (lines.size() <= 1) {
            cell(m_g.group, 0, m_g.width, b.top + gap, b.height - gap, lines.value(0), Align::Left);
            return;
        }
        const double line = m_g.group.height();
        const double top = b.top + gap + (b.height - gap - lines.size() * line) / 2;
        for (int i = 0; i < lines.size(); ++i) cell(m_g.group, 0, m_g.width, top + i * line, line, lines[i], Align::Left);
    }

    void detail(const Band& b) {
        if (b.silver) m_p.fillRect(QRectF(0, b.top, m_g.width, b.height), silver());
        if (m_p.font() != m_g.detailFont) m_p.setFont(m_g.detailFont);
        m_p.setPen(Qt::black);
        const QStringList& row = m_r.rows[b.index];
        const auto wrapped = m_g.wrappedRows.constFind(b.index);
        const bool tall = wrapped != m_g.wrappedRows.constEnd();
        // The cells of a row made taller by a wrapped cell stand on its first line.
        const double line = tall ? m_g.detail.height() : b.height;
        const double top = tall ? b.top + m_g.pad / 2 : b.top;
        for (int c = 0; c < m_r.columns.size(); ++c) {
            const Column& col = m_r.columns[c];
            QString text = cellAt(row, m_g.cells[c]);
            if (tall && !wrapped->at(c).isEmpty()) {
                const QStringList& lines = wrapped->at(c);
                for (int k = 0; k < lines.size(); ++k)
                    cell(m_g.detail, m_g.left[c], m_g.right[c], top + k * line, line, lines[k], col.align);
                continue;
            }
            if (col.amount || col.sum) {
                cell(m_g.detail, m_g.left[c], m_g.right[c], top, line, shownAmount(col, c, row), Align::Right);
            } else {
                cell(m_g.detail, m_g.left[c], m_g.right[c], top, line, text, col.align);
            }
        }
    }

    QString groupFooterCaption(int group) const {
        if (!m_r.group.footer) return {};
        return m_r.group.footer(m_r.rows[m_plan.groups[group].last]);
    }

    // A footer or total line: the caption left of the first summed column (right of the last one
    // when the first column sums), the sums below their columns, a rule above.
    void sums(const Band& b, const QList<double>& values, const QString& caption, bool grand) {
        const double gap = m_g.mm(grand ? 2 : 1);
        const double top = grand ? b.top + gap : b.top;
        const double height = b.height - gap;
        const double ruleFrom = m_firstSum >= 0 ? m_g.left[m_firstSum] : 0;
        hline(grand ? b.top + gap / 2 : b.top + m_g.lineWidth, grand ? 0 : ruleFrom, m_g.width);
        m_p.setFont(m_g.boldFont);
        m_p.setPen(Qt::black);
        if (m_firstSum == 0)
            cell(m_g.bold, m_g.right[m_lastSum], m_g.width, top, height, caption, Align::Left);
        else
            cell(m_g.bold, 0, m_firstSum > 0 ? m_g.left[m_firstSum] : m_g.width, top, height, caption, Align::Left);
        for (int c = 0; c < m_r.columns.size(); ++c)
            if (m_r.columns[c].sum &&
                !((m_r.positiveSumsOnly || m_r.columns[c].positiveSumOnly) && values[c] < 0.005) &&
                !(m_r.zeroSumsEmpty && greek::roundShown(values[c], m_r.columns[c].decimals) == 0))
                cell(m_g.bold, m_g.left[c], m_g.right[c], top, height, greek::formatFixed(values[c], m_r.columns[c].decimals),
                     Align::Right);
    }

    void summaryLine(const Band& b) {
        m_p.setFont(m_g.detailFont);
        m_p.setPen(Qt::black);
        const QStringList& lines = m_g.summaryTexts[b.index];
        const double line = lines.size() > 1 ? m_g.detail.height() : b.height;
        const double top = lines.size() > 1 ? b.top + m_g.pad / 2 : b.top;
        for (int k = 0; k < lines.size(); ++k) cell(m_g.detail, 0, m_g.width, top + k * line, line, lines[k], Align::Left);
    }

    void pageFooter(const Band& b, int number) {
        m_p.setFont(m_g.footerFont);
        m_p.setPen(Qt::black);
        const QString text = pageFooterText(number, m_plan.pageCount());
        cell(m_g.footer, 0, m_g.width, b.top + b.height - m_g.footer.height() - m_g.mm(1), m_g.footer.height(), text,
             Align::Center);
    }

    const Report& m_r;
    const Plan& m_plan;
    const Geometry& m_g;
    QPainter& m_p;
    QPen m_pen;
    int m_firstSum = -1;
    int m_lastSum = -1;
};

}  // namespace

Column text(const QString& title, Width width, Align align, int cell) {
    Column c;
    c.title = title;
    c.width = width;
    c.align = align;
    c.cell = cell;
    return c;
}

Column amount(const QString& title, Width width, bool sum, int decimals, int cell) {
    Column c;
    c.title = title;
    c.width = width;
    c.align = Align::Right;
    c.amount = true;
    c.sum = sum;
    c.decimals = decimals;
    c.cell = cell;
    return c;
}

QList<QStringList> rowsOf(Table& table, const QStringList& fields) {
    QList<QStringList> out;
    const QList<QVariantList> rows = table.rows(fields);
    out.reserve(rows.size());
    for (const QVariantList& row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant& v : row) {
            if (v.typeId() == QMetaType::Double)  // a number column: Greek decimals, no grouping
                cells << QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
            else
                cells << v.toString();
        }
        out << cells;
    }
    return out;
}

QString shownAmount(const Column& column, int position, const QStringList& row) {
    const QString stored = cellAt(row, column.storedCell);
    if (!stored.isEmpty()) return stored;
    return amountCell(cellAt(row, cellOf(column, position)), column.decimals);
}

std::optional<double> readAmount(const QString& text) { return greek::toAmount(QStringView(text).trimmed()); }

int pageCount(const Report& report, const QPagedPaintDevice& device) {
    const FitTexts fit = fitTextsOf(report);
    Geometry g(report, device, fit, Geometry::fitScale(report, device, fit));
    g.wrapTexts(report, fit.sums.groups);
    return makePlan(report, device.height(), g.heights).pageCount();
}

int paint(const Report& report, QPagedPaintDevice& device, int fromPage, int toPage) {
    const FitTexts fit = fitTextsOf(report);
    Geometry g(report, device, fit, Geometry::fitScale(report, device, fit));
    g.wrapTexts(report, fit.sums.groups);
    const Plan plan = makePlan(report, device.height(), g.heights);
    return paintPages(device, plan.pageCount(), fromPage, toPage,
                      [&](QPainter& p, int n) { PagePainter(report, plan, g, p).paintPage(n); });
}

// The document name of the report's print job, preview and PDF.
static QString documentName(const Report& report) {
    if (!report.jobTitle.isEmpty()) return report.jobTitle;
    return report.title.isEmpty() ? QString() : report.title.value(1, report.title.first());
}

bool writePdf(const Report& report, const QString& path) {
    return paintPdf(path, report.orientation.value_or(QPageLayout::Portrait), documentName(report),
                    [&report](QPagedPaintDevice& device) { return paint(report, device); });
}

QStringList cutTexts(const Report& report) {
    CutLog log;
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setA4Page(writer, report.orientation.value_or(QPageLayout::Portrait));
    paint(report, writer);
    return log.cut;
}

int print(const Report& report, QPrinter& printer) {
    if (!report.jobTitle.isEmpty()) printer.setDocName(report.jobTitle);
    setPageMargins(printer, report.orientation.value_or(printer.pageLayout().orientation()));
    const PageSpan pages = printedPages(printer);
    return paint(report, printer, pages.from, pages.to);
}

int print(const Report& report, const PrintSetup& setup, QWidget* parent) {
    return printWith(setup, [&report](QPrinter& printer) { return print(report, printer); }, parent);
}

int preview(const Report& report, const PrintSetup& setup, QWidget* parent) {
    return runPreview(setup, parent, [&report](QPrinter& printer) { return print(report, printer); },
                      [&report](QPrinter& printer) {
                          if (!report.jobTitle.isEmpty()) printer.setDocName(report.jobTitle);
                      });
}

}  // namespace vlt::report
