#include "core/schema/SeedFiles.h"

#include <QFile>

#include "platform/Storage.h"

namespace vlt::schema {

void badFile(const QString& file, const QString& detail) {
    throw DbError(dbmsg::failed(), file + QStringLiteral(": ") + detail);
}

void badLine(const QString& file, int line, const QString& what) {
    badFile(file, QStringLiteral("line %1: %2").arg(line).arg(what));
}

QList<TsvRow> readTsv(const QString& file, const QStringList& columns) {
    QFile f(QStringLiteral(":/data/") + file);
    if (!f.open(QIODevice::ReadOnly)) badFile(file, QStringLiteral("not built in"));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QList<TsvRow> rows;
    bool header = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty() || (header && line.startsWith(QLatin1Char('#')))) continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (header) {
            if (fields != columns) badFile(file, QStringLiteral("the header does not name the expected columns"));
            header = false;
            continue;
        }
        if (fields.size() != columns.size()) badLine(file, int(i + 1), QStringLiteral("wrong number of fields"));
        rows.append({int(i + 1), fields});
    }
    if (header) badFile(file, QStringLiteral("no header line"));
    return rows;
}

int number(const QString& file, const TsvRow& r, int field, int lo, int hi) {
    bool ok = false;
    const int v = r.fields[field].toInt(&ok);
    if (!ok || v < lo || v > hi)
        badLine(file, r.line, QStringLiteral("field %1 is not a number from %2 to %3").arg(field + 1).arg(lo).arg(hi));
    return v;
}

}  // namespace vlt::schema
