// Shipped document types: the rows of data/DocumentTypes.tsv (built in as
// ":/data/DocumentTypes.tsv"), each with the account categories it allows. The allowed categories
// are given as rules over first-level group codes and resolved against the SecLog rows that the
// chart holds when the step runs (the starter chart is seeded by the step before).
#include <QStringList>

#include "core/schema/SeedFiles.h"
#include "platform/Storage.h"

namespace vlt::schema {

namespace {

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

}  // namespace

// Comment lines begin with "#"; then a header line and one type a line: Code, Descr, ParType,
// Prosimo, MYF, MYFNew, IsParoxi, ParEidosMyData and Groups, separated by tabs. A code already
// stored is left as it is, with its categories; for each type inserted, every SecLog category of
// its groups becomes a ParTeam row and its counter IsActive is raised once for that row.
void seedDocumentTypes(Database& db, const QString& schema) {
    const QString file = QStringLiteral("DocumentTypes.tsv");
    const QList<TsvRow> rows =
        readTsv(file, {QStringLiteral("Code"), QStringLiteral("Descr"), QStringLiteral("ParType"), QStringLiteral("Prosimo"),
                       QStringLiteral("MYF"), QStringLiteral("MYFNew"), QStringLiteral("IsParoxi"),
                       QStringLiteral("ParEidosMyData"), QStringLiteral("Groups")});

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

    for (const TsvRow& r : rows) {
        const QStringList& f = r.fields;
        const QString code = f[0];
        const QString descr = f[1];
        if (code.isEmpty() || code.size() > 7 || descr.isEmpty() || descr.size() > 40)
            badLine(file, r.line, QStringLiteral("code or description of a wrong width"));
        const int parType = number(file, r, 2, 1, 2);
        const QString prosimo = f[3];
        if (prosimo != QLatin1String("+") && prosimo != QLatin1String("-"))
            badLine(file, r.line, QStringLiteral("the sign is neither + nor -"));
        const int myf = number(file, r, 4, 1, 4);
        const int myfNew = number(file, r, 5, 1, 2);
        const int paroxi = number(file, r, 6, 0, 1);
        const int kind = number(file, r, 7, 0, 5);
        const QList<GroupRange> groups = parseGroups(f[8]);
        if (groups.isEmpty()) badLine(file, r.line, QStringLiteral("malformed groups"));

        if (db.execCount(insertType, {code, descr, parType, prosimo, myf, myfNew, paroxi, kind}) == 0) continue;
        for (const auto& [group, category] : categories) {
            if (!inGroups(groups, group)) continue;
            if (db.execCount(insertTeam, {code, group, category}) > 0) db.exec(raise, {group, category});
        }
    }
}

}  // namespace vlt::schema
