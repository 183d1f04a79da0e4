/*
 * Runs pdftotext -bbox on a PDF and parses its word boxes into PdfWord records, which the other
 * functions then filter: words past the page margins, texts whose box does not hold exactly their
 * words, amounts printed without thousands grouping, and all word text joined together. The
 * BoxedText box check scales its boxes into points from the page's width and hands them to the
 * PlacedText check. When pdftotext is not found, pdfWords returns no words, and every check built
 * on it works from an empty list. seededChartAccounts is separate: it reads the shared Log table
 * and asks the data module for each account's code and description.
 */
#include "PaperFit.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/DataModule.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::test {

QList<PdfWord> pdfWords(const QString& pdf) {
    // The tool is looked up on PATH on every call, and a missing tool gives an empty list rather
    // than a test failure.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // EXPECT only records a timeout; parsing goes on with whatever output was read.
    EXPECT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // One pattern matches both tags: a page tag fills captures 1–2 and a word tag fills captures
    // 3–7, so a non-empty capture 1 tells them apart.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = 0;
    double width = 0, height = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            // Pages are counted as their tags appear, so the first page is 1 and each word takes
            // the size of the last page tag before it.
            ++page;
            width = m.captured(1).toDouble();
            height = m.captured(2).toDouble();
            continue;
        }
        PdfWord w;
        w.page = page;
        w.xMin = m.captured(3).toDouble();
        w.yMin = m.captured(4).toDouble();
        w.xMax = m.captured(5).toDouble();
        w.yMax = m.captured(6).toDouble();
        w.pageWidth = width;
        w.pageHeight = height;
        // The word's text is HTML-escaped in the output, so it is decoded here, turning an escaped
        // "&amp;" into "&".
        w.text = QTextDocumentFragment::fromHtml(m.captured(7)).toPlainText();
        words << w;
    }
    return words;
}

QStringList wordsOffPaper(const QString& pdf, double marginMm) {
    // Converts millimetres to points and takes half a point off, so a word touching the margin
    // line still passes; for the default 12 mm this gives 12·72/25.4 − 0.5 ≈ 33.52 pt on each
    // side.
    const double margin = marginMm * 72 / 25.4 - 0.5;
    QStringList out;
    for (const PdfWord& w : pdfWords(pdf))
        if (w.xMin < margin || w.xMax > w.pageWidth - margin || w.yMin < margin || w.yMax > w.pageHeight - margin)
            out << QStringLiteral("page %1: %2 (%3..%4 of %5)").arg(w.page).arg(w.text).arg(w.xMin).arg(w.xMax).arg(w.pageWidth);
    return out;
}

QStringList textsOutsideTheirBoxes(const QString& pdf, const QList<PlacedText>& texts) {
    const QList<PdfWord> words = pdfWords(pdf);
    QStringList out;
    for (const PlacedText& t : texts) {
        // A blank text has no words to find, so it is never reported.
        if (t.text.trimmed().isEmpty()) continue;
        QStringList found, outside;
        for (const PdfWord& w : words) {
            if (w.page != t.page) continue;
            // A word belongs to a text when the word's centre lies in the box. Only its horizontal
            // extent is then checked against the box, with half a point of tolerance.
            if (!t.box.contains(QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2))) continue;
            found << w.text;
            if (w.xMin < t.box.left() - 0.5 || w.xMax > t.box.right() + 0.5)
                outside << QStringLiteral("%1 (%2..%3 of %4..%5)").arg(w.text).arg(w.xMin).arg(w.xMax).arg(t.box.left()).arg(t.box.right());
        }
        // Compared letter for letter in their compatibility forms (a ligature as its letters), a
        // text of several lines word by word.
        const auto words = [](const QString& text) {
            static const QRegularExpression blanks(QStringLiteral("\\s+"));
            return text.normalized(QString::NormalizationForm_KC).split(blanks, Qt::SkipEmptyParts);
        };
        QStringList expected = words(t.text);
        QStringList shown = words(found.join(QLatin1Char(' ')));
        // Both lists are sorted so that the order in which pdftotext emits the words does not
        // matter, only which words there are. Ligatures such as "ﬁ" become "fi" under NFKC.
        expected.sort();
        shown.sort();
        // A word mismatch is reported in place of any out-of-box words, so each text yields at
        // most one line.
        if (expected != shown)
            out << QStringLiteral("page %1: «%2»: the box shows «%3»").arg(t.page).arg(t.text, found.join(QLatin1Char(' ')));
        else if (!outside.isEmpty())
            out << QStringLiteral("page %1: «%2»: out of its box: %3").arg(t.page).arg(t.text, outside.join(QStringLiteral(", ")));
    }
    return out;
}

QStringList textsOutsideTheirBoxes(const QString& pdf, const QList<BoxedText>& texts, double pageUnits, int page) {
    // The page's width is taken from its first word. A page with no words leaves it at 0.
    double pageWidth = 0;
    for (const PdfWord& w : pdfWords(pdf))
        if (w.page == page) {
            pageWidth = w.pageWidth;
            break;
        }
    // k converts the caller's units into points: with pageUnits 210 on a 595.28 pt page, k ≈
    // 2.835, so a box at left 10 starts at 28.35 pt. If pageUnits is not positive, or the page has
    // no words, k is 0 and every box becomes an empty rectangle at the origin.
    const double k = pageUnits > 0 ? pageWidth / pageUnits : 0;
    QList<PlacedText> placed;
    for (const BoxedText& t : texts)
        placed << PlacedText{t.text, page, QRectF(t.box.left() * k, t.box.top() * k, t.box.width() * k, t.box.height() * k)};
    return textsOutsideTheirBoxes(pdf, placed);
}

QStringList ungroupedAmounts(const QString& pdf) {
    // An optional leading minus sign or opening parenthesis, four or more digits, a decimal comma,
    // digits, and an optional closing parenthesis. "1800,00" and "(12345,6)" match, while
    // "1.800,00" and "999,00" do not.
    static const QRegularExpression ungrouped(QStringLiteral(R"(^[-(]?\d{4,},\d+\)?$)"));
    QStringList out;
    for (const PdfWord& w : pdfWords(pdf))
        if (ungrouped.match(w.text).hasMatch()) out << QStringLiteral("page %1: %2").arg(w.page).arg(w.text);
    return out;
}

QString pdfWordText(const QString& pdf) {
    QStringList words;
    // The words come in the order pdftotext writes them, across all pages.
    for (const PdfWord& w : pdfWords(pdf)) words << w.text;
    return words.join(QLatin1Char(' '));
}

QList<QStringList> seededChartAccounts(TdmTables& dm, const QStringList& groups, const QString& date) {
    Database& db = dm.db();
    QList<QStringList> out;
    QList<QVariantList> logs;
    db.forEach(QStringLiteral("SELECT PrimeLog, SecLog, FPAKat, FPAType FROM %1 ORDER BY PrimeLog, SecLog")
                   .arg(db.qualified(Scope::Shared, QStringLiteral("Log"))),
               {}, [&](const Row& r) {
                   // An empty group list keeps every account. Otherwise the account's first key
                   // must be one of the named groups.
                   if (groups.isEmpty() || groups.contains(r.text(0)))
                       logs << QVariantList{r.text(0), r.text(1), r.integer(2), r.integer(3)};
                   return true;
               });
    // The lookups read the groups and categories through the data module's open cursors.
    QList<Table*> opened;
    // Only tables that were closed are opened here, and only those are closed again afterwards, so
    // a table the caller already had open stays open.
    for (const char* name : {"tblPrimeLog", "tblSecLog"}) {
        Table& t = dm.tbl(QString::fromLatin1(name));
        if (!t.active()) {
            t.open();
            opened << &t;
        }
    }
    for (const QVariantList& l : logs) {
        QString descr, code;
        dm.LogDescrAndCode(l[0].toString(), l[1].toString(), descr, code, l[2].toInt(), l[3].toInt(), date);
        // Accounts for which the lookup gives no code are left out.
        if (!code.isEmpty())
            out << QStringList{code, descr, l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString()};
    }
    for (Table* t : opened) t->close();
    // The sort is stable, so accounts whose descriptions have the same length keep the query's
    // PrimeLog/SecLog order.
    std::stable_sort(out.begin(), out.end(), [](const QStringList& a, const QStringList& b) { return a[1].size() > b[1].size(); });
    return out;
}

}  // namespace vlt::test
