// Lookups of the data module: group and category descriptions, account descriptions and codes
// with their VAT rate, counterparty names, the VAT rates of a date and an account's routing codes.
#include <algorithm>

#include "core/Common.h"
#include "core/DataModule.h"
#include "platform/GreekFormat.h"

namespace vlt {

// Searches name the columns (Table::locate), so they find the row whatever index the caller has
// set; range, filter and master link apply.

namespace {

// The books list the tax-only groups "00".."09" as 80 + n (income side) and 30 + n (expense
// side); such a code stands for the group itself. Raises ConversionError for no whole number.
QString foldGroup(const QString& primeLog) {
    const qint64 n = greek::toIntOrThrow(primeLog);
    if (n >= 80) return QLatin1Char('0') + QString::number(n - 80);
    if (n >= 30 && n <= 39) return QLatin1Char('0') + QString::number(n - 30);
    return primeLog;
}

// On the rate set in force on date ("yyyy/mm/dd"): the set whose FPADate is the smallest one not
// before the date (the last set for a later date). Empty when the table has no rows.
QString rateSetOf(Table& fpa, const QString& date) {
    fpa.findNearest({date, 0, 0});
    return fpa.hasRow() ? fpa.asString(QStringLiteral("FPADate")) : QString();
}

}  // namespace

QString TdmTables::LogDescr(const QString& primeLog, const QString& secLog) {
    const QString group = foldGroup(primeLog);
    if (group.isEmpty() || secLog.isEmpty()) return {};
    Table& prime = tbl(QStringLiteral("tblPrimeLog"));
    Table& sec = tbl(QStringLiteral("tblSecLog"));
    if (!prime.locate({QStringLiteral("Code")}, {group})) return {};
    const QString result = prime.asString(QStringLiteral("Descr")) + QLatin1Char(' ');
    if (!sec.locate({QStringLiteral("PrimeLogCode"), QStringLiteral("Code")}, {group, secLog})) return {};
    return result + sec.asString(QStringLiteral("Descr")) + QLatin1Char(' ');
}

QString TdmTables::PrimeLogDescr(const QString& primeLog) {
    if (primeLog.isEmpty()) return {};
    const QString group = foldGroup(primeLog);
    Table& prime = tbl(QStringLiteral("tblPrimeLog"));
    if (!prime.locate({QStringLiteral("Code")}, {group})) return {};
    return prime.asString(QStringLiteral("Descr"));
}

void TdmTables::LogDescrWithVat(const QString& primeLog, const QString& secLog, QString& descr, int fpaKat,
                                int fpaType, const QString& date) {
    QString code;
    LogDescrAndCode(primeLog, secLog, descr, code, fpaKat, fpaType, date);
}

void TdmTables::LogDescrAndCode(const QString& primeLog, const QString& secLog, QString& descr, QString& code,
                                int fpaKat, int fpaType, const QString& date) {
    descr.clear();
    code.clear();
    if (primeLog.isEmpty() || secLog.isEmpty() || fpaKat < 0 || fpaType < 0) return;
    Table& prime = tbl(QStringLiteral("tblPrimeLog"));
    Table& sec = tbl(QStringLiteral("tblSecLog"));
    // Without its group an account has neither description nor code.
    if (!prime.locate({QStringLiteral("Code")}, {primeLog})) return;
    QString d = prime.asString(QStringLiteral("Descr")) + QLatin1Char(' ');
    QString c = prime.asString(QStringLiteral("Code")) + QLatin1Char('.');
    if (!sec.locate({QStringLiteral("PrimeLogCode"), QStringLiteral("Code")}, {primeLog, secLog})) return;
    d += sec.asString(QStringLiteral("Descr")) + QLatin1Char(' ');
    c += sec.asString(QStringLiteral("Code")) + QLatin1Char('.');

    // GetVatRates closes the rate table behind its callers; a closed one is opened for this lookup.
    Table& fpa = tbl(QStringLiteral("tblFpaValues"));
    OpenForCall open(fpa);
    const QString set = rateSetOf(fpa, date);
    if (!fpa.locate({QStringLiteral("FPADate"), QStringLiteral("FPAType"), QStringLiteral("FPAKat")},
                    {set, fpaType, fpaKat}))
        return;
    const StoredAmount rate = storedAmount(fpa.value(QStringLiteral("Value")));
    descr = d + QStringLiteral("( με ΦΠΑ ") + accountRateText(rate) + QStringLiteral("% )");
    code = c + accountRateCode(rate);
}

QString accountRateText(const StoredAmount& rate) {
    if (!rate.sound()) return rate.asStored;
    return greek::formatFixed(rate.value, FirstDecimalIsZero(rate.value) ? 0 : 1, false);
}

QString accountRateCode(const StoredAmount& rate) {
    const QString text = accountRateText(rate);
    return !rate.sound() || text.size() >= 3 ? text : text.rightJustified(3, QLatin1Char('0'));
}

QString TdmTables::SynLastName(const QString& afm) {
    Table& syn = tbl(QStringLiteral("tblSyn"));
    if (!syn.locate({QStringLiteral("Afm")}, {afm})) return {};
    return syn.asString(QStringLiteral("LastName"));
}

void TdmTables::GetVatRates(const QString& date, std::array<double, 6>& rates, UnreadVatRates& unread) {
    rates.fill(0);
    unread.fill(std::nullopt);
    Table& fpa = tbl(QStringLiteral("tblFpaValues"));
    // A fresh cursor: no range or filter the caller may have left on it.
    fpa.close();
    OpenForCall open(fpa);
    const QString set = rateSetOf(fpa, FlipDateOrder(date));
    static constexpr int kPairs[6][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    for (int i = 0; i < 6; ++i) {
        if (!fpa.locate({QStringLiteral("FPADate"), QStringLiteral("FPAType"), QStringLiteral("FPAKat")},
                        {set, kPairs[i][0], kPairs[i][1]}))
            continue;
        const StoredAmount rate = storedAmount(fpa.value(QStringLiteral("Value")));
        rates[size_t(i)] = rate.value;
        if (!rate.sound()) unread[size_t(i)] = UnreadVatRate{set, kPairs[i][0], kPairs[i][1], rate};
    }
}

void TdmTables::GetVatRates(const QString& date, std::array<double, 6>& rates) {
    UnreadVatRates unread;
    GetVatRates(date, rates, unread);
}

void TdmTables::GetVatRates(const QString& date, double (&rates)[6]) {
    std::array<double, 6> r{};
    GetVatRates(date, r);
    std::copy(r.begin(), r.end(), rates);
}

LogTaxisRec TdmTables::GetLogTaxisCodes(int type, const QString& primeLog, const QString& secLog, int fpaType,
                                        int fpaKat) {
    LogTaxisRec r;
    Table& log = tbl(QStringLiteral("tblLog"));
    if (!log.locate({QStringLiteral("Type"), QStringLiteral("PrimeLog"), QStringLiteral("SecLog"),
                     QStringLiteral("FPAType"), QStringLiteral("FPAKat")},
                    {type, primeLog, secLog, fpaType, fpaKat}))
        return r;
    r.TaxisType = log.asInteger(QStringLiteral("TaxisType"));
    r.TaxisFPAPer = log.asBoolean(QStringLiteral("TaxisFPAPer"));
    r.TaxisFPAPerCode = log.asString(QStringLiteral("TaxisFPAPerCode"));
    r.TaxisFPAEka = log.asBoolean(QStringLiteral("TaxisFPAEka"));
    r.TaxisFPAEkaCode = log.asString(QStringLiteral("TaxisFPAEkaCode"));
    r.TaxisE3 = log.asBoolean(QStringLiteral("TaxisE3"));
    r.TaxisE3Code = log.asString(QStringLiteral("TaxisE3Code"));
    r.TaxisE3Prosimo = log.asString(QStringLiteral("TaxisE3Prosimo"));
    r.TaxisE3Code2 = log.asString(QStringLiteral("TaxisE3Code2"));
    r.TaxisE3Code2Prosimo = log.asString(QStringLiteral("TaxisE3Code2Prosimo"));
    r.TaxisEnimSyn = log.asInteger(QStringLiteral("TaxisEnimSyn"));
    return r;
}

QString unreadVatRate(const UnreadVatRate& rate) {
    return unreadAmount(QStringLiteral("Ο συντελεστής ΦΠΑ (καθεστώς %1, κατηγορία %2) των συντελεστών σε ισχύ έως %3")
                            .arg(rate.fpaType)
                            .arg(rate.fpaKat)
                            .arg(FlipDateOrder(rate.setDate)),
                        rate.stored);
}

VatRateRead vatRateAt(Database& db, const QString& storedDate, int fpaType, int fpaKat) {
    const QString set = vatRateSetAt(db, storedDate);
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT Value FROM %1 WHERE FPADate = ? AND FPAType = ? AND FPAKat = ?")
                      .arg(db.qualified(Scope::Shared, QStringLiteral("FpaValues"))),
                  {set, fpaType, fpaKat});
    VatRateRead r;
    if (rows.isEmpty()) return r;
    const StoredAmount rate = storedAmount(rows.first().value(0));
    r.value = rate.value;
    if (!rate.sound()) r.unread = UnreadVatRate{set, fpaType, fpaKat, rate};
    return r;
}

QString vatRateSetAt(Database& db, const QString& storedDate) {
    const QString fpa = db.qualified(Scope::Shared, QStringLiteral("FpaValues"));
    return db.scalar(QStringLiteral("SELECT coalesce((SELECT min(FPADate) FROM %1 WHERE FPADate >= ?), "
                                    "(SELECT max(FPADate) FROM %1))")
                         .arg(fpa),
                     {storedDate})
        .toString();
}

}  // namespace vlt
