// Shipped document types: the rows of data/DocumentTypes.tsv (built in as
// ":/data/DocumentTypes.tsv"), each with the account categories it allows. The allowed categories
// are given as rules over first-level group codes and resolved against the SecLog rows that the
// chart holds when the step runs (the starter chart is seeded by the step before).
#include <QFile>
#include <QStringList>

#include "platform/Storage.h"

namespace vlt::schema {

namespace {

[[noreturn]] void badFile(const QString& detail) {
    throw DbError(dbmsg::failed(), QStringLiteral("DocumentTypes.tsv: ") + detail);
}

struct GroupRange {
    QString from, to;  // two-digit group codes, inclusive, compared as texts
};

bool isGroupCode(const QString& s) {
    return s.size() == 2 && s[0].isDigit() && s[1].isDigit() && s[0].unicode() < 128 && s[1].unicode() < 128;
}

// "70-79", "10-29,60-69", "66": ranges and single groups joined by ",". Empty on a malformed rule.
QList<GroupRange> parseGroups(const QString& rule) {
    QList<GroupRange> r;
    for (const QString& part : rule.split(QLatin1Char(','))) {
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        if (ends.size() > 2) return {};
        const QString from = ends.first().trimmed();
        const QString to = ends.last().trimmed();
        if (!isGroupCode(from) || !isGroupCode(to) || to < from) return {};
        r.append({from, to});
    }
    return r;
}

bool inGroups(const QList<GroupRange>& groups, const QString& group) {
    for (const GroupRange& g : groups)
        if (group >= g.from && group <= g.to) return true;
    return false;
}

int field(const QStringList& f, int i, int low, int high, int line) {
    bool ok = false;
    const int v = f.value(i).trimmed().toInt(&ok);
    if (!ok || v < low || v > high) badFile(QStringLiteral("line %1, column %2 is out of range").arg(line).arg(i + 1));
    return v;
}

}  // namespace

// Comment lines begin with "#"; then a header line and one type a line: Code, Descr, ParType,
// Prosimo, MYF, MYFNew, IsParoxi, ParEidosMyData and Groups, separated by tabs. A code already
// stored is left as it is, with its categories; for each type inserted, every SecLog category of
// its groups becomes a ParTeam row and its counter IsActive is raised once for that row.
void seedDocumentTypes(Database& db, const QString& schema) {
    QFile file(QStringLiteral(":/data/DocumentTypes.tsv"));
    if (!file.open(QIODevice::ReadOnly)) badFile(QStringLiteral("not built in"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    // The chart's categories as they stand now.
    QList<QPair<QString, QString>> categories;
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT PrimeLogCode, Code FROM %1.SecLog ORDER BY PrimeLogCode, Code").arg(schema)))
        categories.append({r[0].toString(), r[1].toString()});

    const QString insertType = QStringLiteral(
        "INSERT OR IGNORE INTO %1.ParCat (Code, Descr, ParType, Prosimo, MYF, MYFNew, IsParoxi, ParEidosMyData) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(schema);
    const QString insertTeam =
        QStringLiteral("INSERT OR IGNORE INTO %1.ParTeam (ParCatCode, PrimeLog, SecLog) VALUES (?, ?, ?)").arg(schema);
    const QString raise = QStringLiteral(
        "UPDATE %1.SecLog SET IsActive = CASE WHEN IsActive > 0 THEN IsActive + 1 ELSE 1 END "
        "WHERE PrimeLogCode = ? AND Code = ?").arg(schema);

    bool header = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (header) {
            header = false;
            continue;
        }
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 9) badFile(QStringLiteral("line %1 has %2 columns").arg(lineNo).arg(f.size()));
        const QString code = f[0];
        const QString descr = f[1];
        if (code.isEmpty() || code.size() > 7 || descr.isEmpty() || descr.size() > 40)
            badFile(QStringLiteral("line %1: code or description of a wrong width").arg(lineNo));
        const int parType = field(f, 2, 1, 2, lineNo);
        const QString prosimo = f[3];
        if (prosimo != QLatin1String("+") && prosimo != QLatin1String("-"))
            badFile(QStringLiteral("line %1: the sign is neither + nor -").arg(lineNo));
        const int myf = field(f, 4, 1, 4, lineNo);
        const int myfNew = field(f, 5, 1, 2, lineNo);
        const int paroxi = field(f, 6, 0, 1, lineNo);
        const int kind = field(f, 7, 0, 5, lineNo);
        const QList<GroupRange> groups = parseGroups(f[8]);
        if (groups.isEmpty()) badFile(QStringLiteral("line %1: malformed groups").arg(lineNo));

        if (db.execCount(insertType, {code, descr, parType, prosimo, myf, myfNew, paroxi, kind}) == 0) continue;
        for (const auto& [group, category] : categories) {
            if (!inGroups(groups, group)) continue;
            if (db.execCount(insertTeam, {code, group, category}) > 0) db.exec(raise, {group, category});
        }
    }
    if (header) badFile(QStringLiteral("no header line"));
}

}  // namespace vlt::schema
