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
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = 0;
    double width = 0, height = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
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
        w.text = QTextDocumentFragment::fromHtml(m.captured(7)).toPlainText();
        words << w;
    }
    return words;
}

QStringList wordsOffPaper(const QString& pdf, double marginMm) {
    const double margin = marginMm * 72 / 25.4 - 0.5;
    QStringList out;
    for (const PdfWord& w : pdfWords(pdf))
        if (w.xMin < margin || w.xMax > w.pageWidth - margin || w.yMin < margin || w.yMax > w.pageHeight - margin)
            out << QStringLiteral("page %1: %2 (%3..%4 of %5)").arg(w.page).arg(w.text).arg(w.xMin).arg(w.xMax).arg(w.pageWidth);
    return out;
}

QString pdfWordText(const QString& pdf) {
    QStringList words;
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
                   if (groups.isEmpty() || groups.contains(r.text(0)))
                       logs << QVariantList{r.text(0), r.text(1), r.integer(2), r.integer(3)};
                   return true;
               });
    // The lookups read the groups and categories through the data module's open cursors.
    QList<Table*> opened;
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
        if (!code.isEmpty())
            out << QStringList{code, descr, l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString()};
    }
    for (Table* t : opened) t->close();
    std::stable_sort(out.begin(), out.end(), [](const QStringList& a, const QStringList& b) { return a[1].size() > b[1].size(); });
    return out;
}

}  // namespace vlt::test
