// Shipped starter chart of accounts: data/PrimeLog.tsv (groups), data/SecLog.tsv (categories),
// data/Log.tsv (income and expense accounts) and data/LogTaxis.tsv (tax-only accounts with their
// routing), built in as ":/data/<name>". Each file may open with comment lines ("#"), then a
// header line that must name the file's columns exactly, then one row a line, tab-separated.
// Every row is checked before anything is written; a damaged file stops the seed step.
#include <QHash>
#include <QSet>
#include <QStringList>

#include "core/schema/SeedFiles.h"
#include "platform/Storage.h"

namespace vlt::schema {

namespace {

bool isCode2(const QString& s) { return s.size() == 2 && s[0].isDigit() && s[1].isDigit(); }

QString codeField(const QString& file, const TsvRow& r, int field) {
    const QString& s = r.fields[field];
    if (!isCode2(s)) badLine(file, r.line, QStringLiteral("field %1 is not a two-digit code").arg(field + 1));
    return s;
}

QString textField(const QString& file, const TsvRow& r, int field, int width) {
    const QString& s = r.fields[field];
    if (s.trimmed().isEmpty() || s.size() > width)
        badLine(file, r.line, QStringLiteral("field %1 is empty or longer than %2").arg(field + 1).arg(width));
    return s;
}

// A routing code: empty or up to three digits.
QString routeCode(const QString& file, const TsvRow& r, int field) {
    const QString& s = r.fields[field];
    bool digits = s.size() <= 3;
    for (QChar c : s) digits = digits && c.isDigit();
    if (!digits) badLine(file, r.line, QStringLiteral("field %1 is no routing code").arg(field + 1));
    return s;
}

QString sign(const QString& file, const TsvRow& r, int field) {
    const QString& s = r.fields[field];
    if (s != QLatin1String("+") && s != QLatin1String("-")) badLine(file, r.line, QStringLiteral("field %1 is no sign").arg(field + 1));
    return s;
}

// The side a group code belongs to: 1 income (70..79), 2 expense (10..29, 60..69), 3 tax-only
// (below 10); 0 for any other code.
int sideOfGroup(const QString& code) {
    if (code < QLatin1String("10")) return 3;
    if ((code >= QLatin1String("10") && code <= QLatin1String("29")) || (code >= QLatin1String("60") && code <= QLatin1String("69")))
        return 2;
    if (code >= QLatin1String("70") && code <= QLatin1String("79")) return 1;
    return 0;
}

}  // namespace

void seedChart(Database& db, const QString& schema) {
    const QString primeFile = QStringLiteral("PrimeLog.tsv"), secFile = QStringLiteral("SecLog.tsv");
    const QString logFile = QStringLiteral("Log.tsv"), taxisFile = QStringLiteral("LogTaxis.tsv");

    // Groups.
    QHash<QString, int> groupType;
    const QList<TsvRow> groups = readTsv(primeFile, {QStringLiteral("Code"), QStringLiteral("LogType"), QStringLiteral("Descr")});
    for (const TsvRow& r : groups) {
        const QString code = codeField(primeFile, r, 0);
        const int type = number(primeFile, r, 1, 1, 3);
        textField(primeFile, r, 2, 100);
        if (sideOfGroup(code) != type) badLine(primeFile, r.line, QStringLiteral("the code is outside its type's range"));
        if (groupType.contains(code)) badLine(primeFile, r.line, QStringLiteral("repeated code"));
        groupType.insert(code, type);
    }

    // Categories.
    QHash<QString, int> accountsUnder;  // "PP.SS" -> number of shipped accounts
    const QList<TsvRow> cats = readTsv(secFile, {QStringLiteral("PrimeLogCode"), QStringLiteral("Code"), QStringLiteral("Descr")});
    for (const TsvRow& r : cats) {
        const QString key = codeField(secFile, r, 0) + QLatin1Char('.') + codeField(secFile, r, 1);
        textField(secFile, r, 2, 100);
        if (!groupType.contains(r.fields[0])) badLine(secFile, r.line, QStringLiteral("unknown group"));
        if (accountsUnder.contains(key)) badLine(secFile, r.line, QStringLiteral("repeated category"));
        accountsUnder.insert(key, 0);
    }

    // Accounts: the key is checked against the groups and categories of the files.
    QSet<QString> keys;
    const auto checkKey = [&](const QString& file, const TsvRow& r, int type, int first) {
        const QString group = codeField(file, r, first), category = codeField(file, r, first + 1);
        const int regime = number(file, r, first + 2, 1, 2);
        const int kat = number(file, r, first + 3, 0, 6);
        if (groupType.value(group) != type) badLine(file, r.line, QStringLiteral("the type does not match the group"));
        const QString cat = group + QLatin1Char('.') + category;
        if (!accountsUnder.contains(cat)) badLine(file, r.line, QStringLiteral("unknown category"));
        const QString key = QStringLiteral("%1.%2.%3.%4").arg(type).arg(cat).arg(regime).arg(kat);
        if (keys.contains(key)) badLine(file, r.line, QStringLiteral("repeated account"));
        keys.insert(key);
        ++accountsUnder[cat];
        return QVariantList{type, group, category, regime, kat};
    };

    QList<QVariantList> accounts;
    const QList<TsvRow> logs = readTsv(logFile, {QStringLiteral("Type"), QStringLiteral("PrimeLog"), QStringLiteral("SecLog"),
                                                 QStringLiteral("FPAType"), QStringLiteral("FPAKat")});
    for (const TsvRow& r : logs) {
        const int type = number(logFile, r, 0, 1, 2);
        accounts << checkKey(logFile, r, type, 1);
    }

    const QStringList taxisColumns = {
        QStringLiteral("PrimeLog"), QStringLiteral("SecLog"), QStringLiteral("FPAType"), QStringLiteral("FPAKat"),
        QStringLiteral("TaxisType"), QStringLiteral("TaxisFPAPer"), QStringLiteral("TaxisFPAPerCode"),
        QStringLiteral("TaxisFPAPerCodeProsimo"), QStringLiteral("TaxisFPAPerCode2"), QStringLiteral("TaxisFPAPerCode2Prosimo"),
        QStringLiteral("TaxisFPAEka"), QStringLiteral("TaxisFPAEkaCode"), QStringLiteral("TaxisFPAEkaCodeProsimo"),
        QStringLiteral("TaxisFPAEkaCode2"), QStringLiteral("TaxisFPAEkaCode2Prosimo"), QStringLiteral("TaxisE3"),
        QStringLiteral("TaxisE3Code"), QStringLiteral("TaxisE3Prosimo"), QStringLiteral("TaxisE3Code2"),
        QStringLiteral("TaxisE3Code2Prosimo"), QStringLiteral("TaxisEnimSyn"), QStringLiteral("MyDataEidosPar"),
        QStringLiteral("MyDataKorapiXarType"), QStringLiteral("MyDataKatXar"), QStringLiteral("MyDataTypeXar")};
    QList<QVariantList> taxisAccounts;
    for (const TsvRow& r : readTsv(taxisFile, taxisColumns)) {
        QVariantList v = checkKey(taxisFile, r, 3, 0);
        v << number(taxisFile, r, 4, 0, 2)                                               // TaxisType
          << number(taxisFile, r, 5, 0, 1) << routeCode(taxisFile, r, 6) << sign(taxisFile, r, 7)
          << routeCode(taxisFile, r, 8) << sign(taxisFile, r, 9)                         // periodic return
          << number(taxisFile, r, 10, 0, 1) << routeCode(taxisFile, r, 11) << sign(taxisFile, r, 12)
          << routeCode(taxisFile, r, 13) << sign(taxisFile, r, 14)                       // clearance return
          << number(taxisFile, r, 15, 0, 1) << routeCode(taxisFile, r, 16) << sign(taxisFile, r, 17)
          << routeCode(taxisFile, r, 18) << sign(taxisFile, r, 19)                       // E3
          << number(taxisFile, r, 20, 0, 3)                                              // TaxisEnimSyn
          << number(taxisFile, r, 21, 0, 45) << number(taxisFile, r, 22, 0, 2)           // myDATA
          << number(taxisFile, r, 23, 0, 15) << number(taxisFile, r, 24, 0, 86);
        // A ticked return needs its first code, as the account editor demands.
        if ((v[6].toInt() && v[7].toString().isEmpty()) || (v[11].toInt() && v[12].toString().isEmpty()) ||
            (v[16].toInt() && v[17].toString().isEmpty()))
            badLine(taxisFile, r.line, QStringLiteral("a ticked return without its code"));
        taxisAccounts << v;
    }

    // Everything read and checked: write. Rows already present are kept.
    for (const TsvRow& r : groups)
        db.exec(QStringLiteral("INSERT OR IGNORE INTO %1.PrimeLog (Code, Descr, LogType) VALUES (?, ?, ?)").arg(schema),
                {r.fields[0], r.fields[2], r.fields[1].toInt()});
    // A category's usage counter counts the accounts under it.
    for (const TsvRow& r : cats)
        db.exec(QStringLiteral("INSERT OR IGNORE INTO %1.SecLog (PrimeLogCode, Code, Descr, IsActive, IsQxLog) VALUES (?, ?, ?, ?, 1)")
                    .arg(schema),
                {r.fields[0], r.fields[1], r.fields[2], accountsUnder.value(r.fields[0] + QLatin1Char('.') + r.fields[1])});
    for (const QVariantList& a : accounts)
        db.exec(QStringLiteral("INSERT OR IGNORE INTO %1.Log (Type, PrimeLog, SecLog, FPAType, FPAKat, IsActive, TaxisType) "
                               "VALUES (?, ?, ?, ?, ?, 0, -1)")
                    .arg(schema),
                a);
    for (const QVariantList& a : taxisAccounts)
        db.exec(QStringLiteral("INSERT OR IGNORE INTO %1.Log (Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisType, TaxisFPAPer, "
                               "TaxisFPAPerCode, TaxisFPAPerCodeProsimo, TaxisFPAPerCode2, TaxisFPAPerCode2Prosimo, TaxisFPAEka, "
                               "TaxisFPAEkaCode, TaxisFPAEkaCodeProsimo, TaxisFPAEkaCode2, TaxisFPAEkaCode2Prosimo, TaxisE3, "
                               "TaxisE3Code, TaxisE3Prosimo, TaxisE3Code2, TaxisE3Code2Prosimo, TaxisEnimSyn, MyDataEidosPar, "
                               "MyDataKorapiXarType, MyDataKatXar, MyDataTypeXar, IsActive) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")
                    .arg(schema),
                a);
}

}  // namespace vlt::schema
