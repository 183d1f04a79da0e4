#include "core/CodeTables.h"

#include <QRegularExpression>

#include "platform/Storage.h"

namespace vlt::codetables {

namespace {

// The length of an activity class's code ("47.11"), the first four digits of every longer code.
constexpr qsizetype kActivityClassLength = 5;

// The name column of the row whose Code is the code, in a shared table.
std::optional<QString> nameByCode(Database& db, const char* table, const char* nameColumn, const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT %1 FROM %2 WHERE Code = ? LIMIT 1")
                      .arg(QLatin1String(nameColumn), db.qualified(Scope::Shared, QLatin1String(table))),
                  {code});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first().value(0).toString();
}

}  // namespace

QString codeAsRead(const QString& code) { return code.trimmed().toUpper(); }

bool officialActivityForm(const QString& code) {
    static const QRegularExpression form(QStringLiteral("^[0-9]{2}(\\.[0-9]([0-9](\\.[0-9]([0-9](\\.[0-9]{2})?)?)?)?)?$"));
    return form.match(code).hasMatch();
}

std::optional<QString> taxOfficeName(Database& db, const QString& code) {
    return nameByCode(db, "DOYS", "Name", codeAsRead(code));
}

std::optional<QString> activityDescr(Database& db, const QString& code) {
    const QString c = codeAsRead(code);
    // Only activity codes: the list's section letters ("Α", "Ζ") head its parts and are none.
    if (!officialActivityForm(c)) return std::nullopt;
    if (std::optional<QString> own = nameByCode(db, "AllKAD", "Descr", c)) return own;
    // A code the shipped list lacks is taken only within a class it holds (the first four
    // digits, "47.11"), with the name of its nearest parent the list has ("47.11.10.01":
    // 47.11.10, 47.11.1, else the class's own); a code of no class it holds is nobody's.
    for (qsizetype n = c.size() - 1; n >= kActivityClassLength; --n) {
        const QString parent = c.left(n);
        if (!officialActivityForm(parent)) continue;
        if (std::optional<QString> name = nameByCode(db, "AllKAD", "Descr", parent)) return name;
    }
    return std::nullopt;
}

std::optional<QString> countryDescr(Database& db, const QString& code) {
    return nameByCode(db, "CtryCode", "Descr", codeAsRead(code));
}

QString taxOfficeWhat() { return QStringLiteral("Δ.Ο.Υ."); }
QString activityWhat() { return QStringLiteral("Κ.Α.Δ."); }
QString countryWhat() { return QStringLiteral("χώρα"); }

QString noSuchCodeMessage(const QString& what, const QString& code) {
    QString text = QStringLiteral("Δεν υπάρχει %1 με κωδικό %2.").arg(what, code);
    // What the clerk may have meant: the table's own code of Greece, the official form of a code.
    if (what == countryWhat()) text += QStringLiteral(" Ο πίνακας των χωρών γράφει την Ελλάδα EL.");
    if (what == activityWhat())
        text += QStringLiteral(" Ο Κ.Α.Δ. γράφεται με τις ομάδες ψηφίων του επίσημου καταλόγου, π.χ. 47.11.10.01.");
    return text;
}

}  // namespace vlt::codetables
