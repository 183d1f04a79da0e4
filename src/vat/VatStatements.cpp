#include "vat/VatStatements.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "core/Common.h"
#include "core/DataModule.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "statements/Statements.h"
#include "vat/F2Computation2015.h"
#include "vat/PeriodDocuments.h"
#include "vat/ReturnCommands.h"
#include "vat/ReturnStore.h"

namespace vlt::vat {

namespace {

QString vstTable(Database& db, Scope scope, const char* name) { return db.qualified(scope, QString::fromLatin1(name)); }

// One row of the VAT check while it is summed: the amounts of Col3..Col19 by column number.
struct VatCheckSums {
    QByteArray group;  // the account group, two characters
    int suffix = 0;    // tax-only accounts: 1 output side, 2 input side; else 0
    std::array<double, 20> col{};
};

// The rate pair (the net's column) of a regime and class; 0 for none. Classes 4 to 6 count as
// 1 to 3.
int vstRateColumn(int regime, int vatClass) {
    if (vatClass >= 4 && vatClass <= 6) vatClass -= 3;
    if (regime == 1) {
        switch (vatClass) {
        case 0: return 7;  // net only
        case 1: return 18;
        case 2: return 14;
        case 3: return 10;
        default: return 0;
        }
    }
    if (regime == 2) {
        switch (vatClass) {
        case 1: return 16;
        case 2: return 12;
        case 3: return 8;
        default: return 0;  // exempt lines of the reduced regime have no rate column
        }
    }
    return 0;
}

// A two-character group as a number (70 .. 79 for income); -1 when it is no number.
int vstGroupNumber(QByteArrayView group) {
    const std::optional<int> n = wholeNumber(group);
    return n ? *n : -1;
}


// One shared QString per distinct UTF-8 text of a column, with a number (in the order first
// seen): rows of many documents then share the texts that repeat instead of making each again.
class VstSharedTexts {
public:
    // The number of a text (its view need only live for the call).
    int idOf(QByteArrayView utf8) {
        const auto it = m_ids.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
        if (it != m_ids.cend()) return *it;
        const int id = int(m_utf8.size());
        m_utf8.push_back(utf8.toByteArray());
        m_texts.push_back(QString());
        m_made.push_back(false);
        m_ids.insert(m_utf8.back(), id);
        return id;
    }
    // The text of a number: made by `make` the first time (the text itself by default).
    template <typename Make>
    const QString& textOf(int id, Make make) {
        if (!m_made[size_t(id)]) {
            m_texts[size_t(id)] = make();
            m_made[size_t(id)] = true;
        }
        return m_texts[size_t(id)];
    }
    const QString& textOf(int id) {
        return textOf(id, [&] { return QString::fromUtf8(m_utf8[size_t(id)]); });
    }
    int size() const { return int(m_utf8.size()); }
    const QByteArray& utf8Of(int id) const { return m_utf8[size_t(id)]; }

private:
    QHash<QByteArray, int> m_ids;
    std::vector<QByteArray> m_utf8;
    std::vector<QString> m_texts;
    std::vector<bool> m_made;
};

// The tax and the date of a special-tax row, by their numbers.
struct VstTaxRowKey {
    int tax = 0;
    int date = 0;
};

// The special-tax rows in the order the buffer's index reads them: by tax in the buffer's
// collation, then by date (texts of digits and "/" order alike by their bytes and in it), then
// in their given order. Only the speed of the buffer's fill depends on this order: the buffer
// gives its rows back in its index's order whatever the order they are written in.
QList<QStringList> vstInPrintedOrder(Database& db, QList<QStringList>& rows, const std::vector<VstTaxRowKey>& keys,
                                     VstSharedTexts& taxes, const VstSharedTexts& dates) {
    if (rows.size() < 2) return rows;
    const auto ranks = [](int count, const auto& before) {
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), before);
        std::vector<quint64> rank(static_cast<size_t>(count));
        for (size_t i = 0; i < order.size(); ++i) rank[size_t(order[i])] = i;
        return rank;
    };
    // The few tax names compared by the collation itself.
    const QString compare = QStringLiteral("SELECT CAST(? AS TEXT) < CAST(? AS TEXT) COLLATE GREEK");
    const std::vector<quint64> taxRank = ranks(taxes.size(), [&](int a, int b) {
        return db.scalar(compare, {taxes.textOf(a), taxes.textOf(b)}).toLongLong() != 0;
    });
    const std::vector<quint64> dateRank =
        ranks(dates.size(), [&](int a, int b) { return dates.utf8Of(a) < dates.utf8Of(b); });
    std::vector<std::pair<quint64, qsizetype>> order;
    order.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order.emplace_back(taxRank[size_t(keys[i].tax)] << 32 | dateRank[size_t(keys[i].date)], qsizetype(i));
    std::sort(order.begin(), order.end());
    QList<QStringList> sorted;
    sorted.reserve(rows.size());
    for (const auto& o : order) sorted << std::move(rows[o.second]);
    return sorted;
}
}  // namespace

// ---- VAT check ----------------------------------------------------------------------------------

QList<QStringList> BuildVatCheckRows(TdmTables& dm, const VatCheckOptions& o) {
    Database& db = dm.db();
    const TaxOnlyAccounts taxOnly(db);
    std::vector<VatCheckSums> rows;
    QHash<int, int> rowOf;  // by group bytes and suffix, the index in rows

    if (!o.start.isEmpty() && !o.end.isEmpty()) {
        const QString parastat = vstTable(db, Scope::Year, "Parastat");
        // The documents' keys in the range from the date index alone; the documents and lines are
        // then read in key order (a page at a time rather than at random through the date index).
        qint64 firstAA = 0, lastAA = -1;
        db.forEach(QStringLiteral("SELECT min(AA), max(AA) FROM %1 WHERE ParDate >= ? AND ParDate <= ?").arg(parastat),
                   {o.start, o.end}, [&](const Row& r) {
                       firstAA = r.integer(0);
                       lastAA = r.integer(1);
                       return false;
                   });
        QString sql = QStringLiteral(
                          "SELECT CASE WHEN c.Prosimo = '-' THEN -1 ELSE 1 END, "
                          "CASE WHEN p.NoSyn = 0 AND s.Afm IS NOT NULL THEN s.CountryType ELSE 0 END, "
                          "k.LogType, substr(k.LogCode, 1, 2), k.LogPrimeLog, k.LogSecLog, k.LogFPAType, k.LogFPAKat, "
                          "k.EkpFPA, k.KathariAxia, k.AxiaFPA "
                          "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM LEFT JOIN %3 c ON c.Code = p.ParCatType "
                          "JOIN %4 k ON k.ParAA = p.AA "
                          "WHERE p.AA >= ? AND p.AA <= ? AND +p.ParDate >= ? AND +p.ParDate <= ?")
                          .arg(parastat, vstTable(db, Scope::Shared, "Syn"), vstTable(db, Scope::Shared, "ParCat"),
                               vstTable(db, Scope::Year, "Kiniseis"));
        QVariantList binds{firstAA, lastAA, o.start, o.end};
        if (o.branch != -1) {
            sql += QStringLiteral(" AND p.CompYpokCode = ?");
            binds << o.branch;
        }
        PeriodLine key;
        db.forEach(sql, binds, [&](const Row& r) {
            const int sign = int(r.integer(0));
            const qint64 country = r.integer(1);
            const int logType = int(r.integer(2));
            const QByteArrayView group = r.utf8(3);
            const int regime = int(r.integer(6));
            const int vatClass = int(r.integer(7));
            int suffix = 0;
            if (logType == 3) {
                key.LogType = 3;
                key.LogPrimeLog = r.utf8(4);
                key.LogSecLog = r.utf8(5);
                key.LogFPAType = regime;
                key.LogFPAKat = vatClass;
                const TaxOnlyRouting* t = taxOnly.find(key);
                if (!t || !t->TaxisFPAPer) return true;
            } else if (country == 1) {
                const int n = vstGroupNumber(group);
                if (n >= 70 && n <= 79 && !o.includeEndok) return true;  // an intra-community delivery
            } else if (country != 2) {
                if (group >= QByteArrayView("60") && group <= QByteArrayView("69") && r.integer(8) == 1 &&
                    !o.includeNoEkpFPA)
                    return true;  // non-deductible VAT
            }
            if (group < QByteArrayView("10")) {
                // A tax-only account's group: its side from the chart (a group before "10" on
                // another side counts as an input).
                key.LogType = logType;
                key.LogPrimeLog = r.utf8(4);
                key.LogSecLog = r.utf8(5);
                key.LogFPAType = regime;
                key.LogFPAKat = vatClass;
                const TaxOnlyRouting* t = taxOnly.find(key);
                suffix = t && t->TaxisType == 1 ? 1 : 2;
            }
            const int packed = (group.size() > 0 ? uchar(group[0]) << 16 : 0) |
                               (group.size() > 1 ? uchar(group[1]) << 8 : 0) | suffix;
            auto it = rowOf.constFind(packed);
            if (it == rowOf.cend()) {
                it = rowOf.insert(packed, int(rows.size()));
                VatCheckSums s;
                s.group = group.first(qMin<qsizetype>(group.size(), 2)).toByteArray();
                s.suffix = suffix;
                rows.push_back(s);
            }
            VatCheckSums& s = rows[size_t(*it)];
            const double net = r.number(9);
            const double vat = r.number(10);
            if (sign == 1)
                s.col[3] += net;
            else
                s.col[4] += net;
            s.col[6] += vat * sign;
            const int rate = vstRateColumn(regime, vatClass);
            if (rate == 7) {
                s.col[7] += net * sign;
            } else if (rate > 0) {
                s.col[size_t(rate)] += net * sign;
                s.col[size_t(rate) + 1] += vat * sign;
            }
            return true;
        });
    }

    QList<QStringList> out;
    out.reserve(qsizetype(rows.size()));
    for (VatCheckSums& s : rows) {
        QString section;
        if (s.suffix != 0) {
            section = QString::number(s.suffix);
        } else {
            const int n = vstGroupNumber(s.group);
            section = n >= 70 && n <= 79 ? QStringLiteral("1") : QStringLiteral("2");
        }
        s.col[5] = s.col[3] - s.col[4];
        QStringList row{section, QString::fromUtf8(s.group)};
        for (int c = 3; c <= 19; ++c) row << statements::printedAmount(s.col[size_t(c)]);
        out << row;
    }
    return statements::fillBuffer(dm, QStringLiteral("tblTempPrint"), out, QStringLiteral("Col1_2Idx"), 19);
}

QStringList vatCheckRateCaptions(const QString& xrisiStart, const QString& end) {
    if (xrisiStart.size() < 3 || xrisiStart[2] < QLatin1Char('1'))
        return {QStringLiteral("Ποσά με ΦΠΑ 3%"),  QStringLiteral("Ποσά με ΦΠΑ 4,5%"), QStringLiteral("Ποσά με ΦΠΑ 6%"),
                QStringLiteral("Ποσά με ΦΠΑ 9%"),  QStringLiteral("Ποσά με ΦΠΑ 13%"),  QStringLiteral("Ποσά με ΦΠΑ 19%")};
    if (end <= QLatin1String("2010/03/31"))
        return {QStringLiteral("με ΦΠΑ 3% & 4%"),  QStringLiteral("με ΦΠΑ 4,5% & 5%"),  QStringLiteral("με ΦΠΑ 6% & 7%"),
                QStringLiteral("με ΦΠΑ 9% & 10%"), QStringLiteral("με ΦΠΑ 13% & 15%"), QStringLiteral("με ΦΠΑ 19% & 21%")};
    if (end <= QLatin1String("2010/12/31"))
        return {QStringLiteral("Ποσά με ΦΠΑ 4%"),  QStringLiteral("Ποσά με ΦΠΑ 5%"),  QStringLiteral("Ποσά με ΦΠΑ 7%"),
                QStringLiteral("Ποσά με ΦΠΑ 10%"), QStringLiteral("Ποσά με ΦΠΑ 15%"), QStringLiteral("Ποσά με ΦΠΑ 21%")};
    if (end <= QLatin1String("2015/09/30"))
        return {QStringLiteral("Ποσά με ΦΠΑ 4%"),  QStringLiteral("Ποσά με ΦΠΑ 5,5%"), QStringLiteral("Ποσά με ΦΠΑ 8%"),
                QStringLiteral("Ποσά με ΦΠΑ 11%"), QStringLiteral("Ποσά με ΦΠΑ 16%"),  QStringLiteral("Ποσά με ΦΠΑ 23%")};
    if (end <= QLatin1String("2016/03/31"))
        return {QStringLiteral("Ποσά με ΦΠΑ 4%"),  QStringLiteral("Ποσά με ΦΠΑ 6%"),  QStringLiteral("Ποσά με ΦΠΑ 9%"),
                QStringLiteral("Ποσά με ΦΠΑ 13%"), QStringLiteral("Ποσά με ΦΠΑ 16%"), QStringLiteral("Ποσά με ΦΠΑ 23%")};
    return {QStringLiteral("Ποσά με ΦΠΑ 4%"),  QStringLiteral("Ποσά με ΦΠΑ 6%"),   QStringLiteral("Ποσά με ΦΠΑ 9%"),
            QStringLiteral("Ποσά με ΦΠΑ 13%"), QStringLiteral("με ΦΠΑ 16% & 17%"), QStringLiteral("με ΦΠΑ 23% & 24%")};
}

// ---- VAT payable --------------------------------------------------------------------------------

PayableLayout payableLayoutOf(const QString& periodStart) {
    if (opensOlderF2(periodStart)) return PayableLayout::Older;
    return f2LayoutOf(periodStart) == F2Layout::TfiF2_2015 ? PayableLayout::F2_2015 : PayableLayout::Later;
}

QList<QStringList> BuildVatPayableRows(TdmTables& dm, int xrisiCode) {
    Database& db = dm.db();
    struct PeriodRow {
        QString start, shown;
    };
    QHash<int, PeriodRow> periods;
    db.forEach(QStringLiteral("SELECT Period, StartDate, StartDateForShow, EndDateForShow FROM %1 WHERE XrisiCode = ?")
                   .arg(vstTable(db, Scope::Company, "XrisiPrd")),
               {xrisiCode}, [&](const Row& r) {
                   periods.insert(int(r.integer(0)),
                                  PeriodRow{r.text(1), r.text(2) + QStringLiteral(" - ") + r.text(3)});
                   return true;
               });
    const auto amount = [](double x) { return greek::formatFixed(x, 2, true); };
    const auto positive = [&](double x) { return x > 0 ? amount(x) : QString(); };
    QList<QStringList> out;
    // The returns of the fiscal year's periods only, in (Period, AA) order.
    forEachReturn(db, f2Layout(), xrisiCode, [&](const ReturnRecord& rec) {
        const auto p = periods.constFind(rec.Period());
        if (p == periods.cend()) return true;
        double paid = 0;
        double input = 0;
        switch (payableLayoutOf(p->start)) {
        case PayableLayout::Older:
            input = rec.Amounts(378);
            paid = rec.Amounts(501) > 0 ? -rec.Amounts(501) : rec.Amounts(513);
            break;
        case PayableLayout::F2_2015:
            input = rec.Amounts(387);
            paid = rec.Amounts(501) > 0 ? -rec.Amounts(501) : rec.Amounts(511) > 30 ? rec.Amounts(511) : 0;
            break;
        case PayableLayout::Later:
            input = rec.Amounts(387);
            paid = rec.Amounts(502) > 0 ? -rec.Amounts(502) : rec.Amounts(511) > 30 ? rec.Amounts(511) : 0;
            break;
        }
        out << QStringList{QStringLiteral("%1").arg(out.size() + 1, 4, 10, QLatin1Char('0')),
                           p->shown,
                           rec.Descr(),
                           positive(rec.Amounts(337)),
                           positive(input),
                           amount(paid),
                           positive(rec.Amounts(411))};
        return true;
    });
    if (out.isEmpty()) return out;
    return statements::fillBuffer(dm, QStringLiteral("tblTempPrint"), out, QStringLiteral("Col1Idx"), 7);
}

// ---- Special taxes ------------------------------------------------------------------------------

QList<QStringList> BuildSpecialTaxRows(TdmTables& dm, const QString& start, const QString& end) {
    Database& db = dm.db();
    QList<QStringList> out;
    std::vector<VstTaxRowKey> keys;  // beside each row of out
    VstSharedTexts taxes, dates, parties, types, parts;
    if (!start.isEmpty() && !end.isEmpty() && start <= end) {
        // The keys of the range's documents from the date index alone; the documents are then
        // read in key order, a page at a time, rather than at random through the date index.
        const QString parastat = vstTable(db, Scope::Year, "Parastat");
        qint64 firstAA = 0, lastAA = -1;
        db.forEach(QStringLiteral("SELECT min(AA), max(AA) FROM %1 WHERE ParDate >= ? AND ParDate <= ?").arg(parastat),
                   {start, end}, [&](const Row& r) {
                       firstAA = r.integer(0);
                       lastAA = r.integer(1);
                       return false;
                   });
        const QString sql =
            QStringLiteral("SELECT p.ParDate, p.EForosDescr, p.EForosPoso, p.EForosDescr2, p.EForosPoso2, p.ParCatType, "
                           "p.ParNbr, p.ParNbrPart2, p.Aitia, s.Afm, s.LastName, s.Name, "
                           "CASE WHEN c.Prosimo = '-' THEN -1 ELSE 1 END "
                           "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM LEFT JOIN %3 c ON c.Code = p.ParCatType "
                           "WHERE p.AA >= ? AND p.AA <= ? AND +p.ParDate >= ? AND +p.ParDate <= ? "
                           "AND (p.EForosDescr <> '' OR p.EForosDescr2 <> '') ORDER BY p.AA")
                .arg(parastat, vstTable(db, Scope::Shared, "Syn"),
                     vstTable(db, Scope::Shared, "ParCat"));
        // The texts that repeat from document to document (dates, taxes, counterparties, document
        // types and number suffixes) are made once and shared by their rows.
        db.forEach(sql, {firstAA, lastAA, start, end}, [&](const Row& r) {
            const int date = dates.idOf(r.utf8(0));
            const QByteArrayView type = r.utf8(5);
            const QString& prefix = types.textOf(types.idOf(type), [&] { return r.text(5) + QStringLiteral(" - "); });
            QString document = prefix + r.text(6);
            const QByteArrayView part2 = r.utf8(7);
            if (!part2.isEmpty()) document += parts.textOf(parts.idOf(part2));
            // The counterparty (a row of Syn, by its AFM) by its surname and name, else the reason.
            const bool known = !r.utf8(9).isNull();
            const QString party = known ? parties.textOf(parties.idOf(r.utf8(9)),
                                                         [&] { return r.text(10) + QLatin1Char(' ') + r.text(11); })
                                        : r.text(8);
            const int sign = int(r.integer(12));
            for (int t = 0; t < 2; ++t) {
                const QByteArrayView name = r.utf8(1 + 2 * t);
                if (name.isEmpty()) continue;
                const double poso = r.number(2 + 2 * t);
                const int tax = taxes.idOf(name);
                out << QStringList{taxes.textOf(tax), dates.textOf(date), document, party,
                                   poso > 0 ? greek::formatFixed(sign * poso, 2, true) : QString()};
                keys.push_back(VstTaxRowKey{tax, date});
            }
            return true;
        });
    }
    // The report reads the rows by tax, then date, and within a date in key order: given to the
    // buffer in that order, each row is added at the end of its table and of its indexes.
    return statements::fillBuffer(dm, QStringLiteral("tblTempPrint"), vstInPrintedOrder(db, out, keys, taxes, dates),
                                  QStringLiteral("Col1_2Idx"), 5, true);
}

}  // namespace vlt::vat
