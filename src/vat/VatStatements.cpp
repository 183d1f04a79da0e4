#include "vat/VatStatements.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <span>
#include <vector>

#include "core/BatchedLookup.h"
#include "core/Common.h"
#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/DateRanking.h"
#include "core/DocumentTypeFacts.h"
#include "core/PeriodReader.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "statements/Statements.h"
#include "vat/F2Computation2015.h"
#include "vat/F2Layouts.h"
#include "vat/PeriodDocuments.h"
#include "vat/ReturnStore.h"

namespace vlt::vat {

namespace {

QString vstTable(Database& db, Scope scope, const char* name) { return db.qualified(scope, QString::fromLatin1(name)); }

constexpr quint32 kVstAbsent = OpenTable<QByteArrayView, BytesHash>::kAbsent;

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


// Whether every document's date lies in start..end (the whole fiscal year): its documents are
// then the table's, walked whole without a walk of the date index for the period's keys.
bool vstEveryDate(Database& db, const QString& start, const QString& end) {
    const QString parastat = vstTable(db, Scope::Year, "Parastat");
    const QVariant first = db.scalar(QStringLiteral("SELECT min(ParDate) FROM %1").arg(parastat));
    if (first.isNull()) return false;
    const QString last = db.scalar(QStringLiteral("SELECT max(ParDate) FROM %1").arg(parastat)).toString();
    return start <= first.toString() && last <= end;
}

// The sign of each document type (-1 for a type that counts negative), read once.
class VstTypeSigns {
public:
    explicit VstTypeSigns(Database& db) : m_types(db) {}
    int signOf(QByteArrayView type) const { return m_types.of(type).sign; }

private:
    DocumentTypeTable m_types;
};

// The first two characters of a UTF-8 text, as SQL's substr(text, 1, 2) takes them (a lead byte
// and the continuation bytes after it make a character; the text ends at a zero byte).
QByteArrayView vstFirstTwoCharacters(QByteArrayView t) {
    qsizetype i = 0;
    for (int n = 0; n < 2 && i < t.size() && t[i] != '\0'; ++n)
        if (uchar(t[i++]) >= 0xc0)
            while (i < t.size() && (uchar(t[i]) & 0xc0) == 0x80) ++i;
    return t.first(i);
}

// The documents of a VAT check: those the reader takes (the range's, of the branch), in key
// order, each with its sign, its counterparty's kind and its rank in the order the check adds
// them (by key; for one branch, by date, type and number, as that branch's documents are kept in
// order by the unique index, ties by key).
class VstCheckDocuments {
public:
    struct Document {
        qint32 rank = -1;
        qint8 sign = 1;
        qint8 country = 0;  // the counterparty's CountryType (0 when it is none or unknown); 3 any other
    };

    VstCheckDocuments(PeriodReader& period, bool byBranchOrder, bool withinPeriodKeys) {
        Database& db = period.db();
        const VstTypeSigns signs(db);
        InternedBytes afms, dates, types;
        std::vector<quint32> afmOf;  // by document: its tax number's number, or none
        struct Ranked {
            quint32 date = 0, type = 0;
            qsizetype nbrAt = 0, nbrSize = 0;
        };
        std::vector<Ranked> ranked;
        QByteArray nbrs;
        const QString columns = QStringLiteral("p.ParCatType, p.NoSyn, p.CustAFM, p.ParNbr");
        period.readDocuments(
            byBranchOrder ? columns : columns.left(columns.lastIndexOf(QLatin1Char(','))),
            [&](const Row& r) {
                Document& d = m_docs.emplace_back();
                d.rank = qint32(m_docs.size() - 1);
                d.sign = qint8(signs.signOf(r.utf8(2)));
                afmOf.push_back(r.integer(3) == 0 ? afms.insert(r.utf8(4)).first : kVstAbsent);
                if (byBranchOrder) {
                    const QByteArrayView nbr = r.utf8(5);
                    ranked.push_back({dates.insert(r.utf8(1)).first, types.insert(r.utf8(2)).first, nbrs.size(), nbr.size()});
                    nbrs.append(nbr.data(), nbr.size());
                }
                return true;
            },
            {}, withinPeriodKeys);
        // Each counterparty's kind, read 250 tax numbers at a time.
        std::vector<qint8> kindOf(afms.size(), 0);
        forEachByCodes(db, QStringLiteral("SELECT Afm, CountryType FROM %1 WHERE Afm IN (%2)").arg(vstTable(db, Scope::Shared, "Syn"), QStringLiteral("%1")),
                       afms, [&](const Row& s) {
                           const quint32 n = afms.find(s.utf8(0));
                           const qint64 c = s.integer(1);
                           if (n != kVstAbsent) kindOf[n] = c == 0 || c == 1 || c == 2 ? qint8(c) : qint8(3);
                           return true;
                       });
        for (size_t i = 0; i < m_docs.size(); ++i)
            if (afmOf[i] != kVstAbsent) m_docs[i].country = kindOf[afmOf[i]];
        if (!byBranchOrder) return;
        std::vector<quint32> order(m_docs.size());
        std::iota(order.begin(), order.end(), 0u);
        const auto nbrOf = [&](const Ranked& x) { return QByteArrayView(nbrs.constData() + x.nbrAt, x.nbrSize); };
        std::stable_sort(order.begin(), order.end(), [&](quint32 x, quint32 y) {
            const Ranked &a = ranked[x], &b = ranked[y];
            if (a.date != b.date) return dates.text(a.date) < dates.text(b.date);
            if (a.type != b.type) return types.text(a.type) < types.text(b.type);
            return nbrOf(a) < nbrOf(b);
        });
        for (size_t k = 0; k < order.size(); ++k) {
            m_docs[order[k]].rank = qint32(k);
            m_inKeyOrder = m_inKeyOrder && order[k] == k;
        }
    }
    const Document& at(size_t doc) const { return m_docs[doc]; }
    // Whether the ranks follow the keys (the lines as read then come in the check's order).
    bool inKeyOrder() const { return m_inKeyOrder; }

private:
    std::vector<Document> m_docs;  // by key
    bool m_inKeyOrder = true;
};

// A counted line of the VAT check: its place (its document's rank, then its whole line number),
// its amounts, the row it adds to and how.
struct VstCheckLine {
    qint64 nbr = 0;
    quint32 rank = 0;
    int slot = 0;
    double net = 0;
    double vat = 0;
    qint8 sign = 1;
    qint8 rate = 0;
};
bool vstBefore(const VstCheckLine& a, const VstCheckLine& b) { return a.rank != b.rank ? a.rank < b.rank : a.nbr < b.nbr; }

// One shared QString per distinct UTF-8 text of a column, with a number (in the order first
// seen): rows of many documents then share the texts that repeat instead of making each again.
class VstSharedTexts {
public:
    // The number of a text (its view need only live for the call).
    int idOf(QByteArrayView utf8) {
        const auto [n, fresh] = m_utf8.insert(utf8);
        if (fresh) m_texts.emplace_back();
        return int(n);
    }
    // The text of a number: made by `make` the first time (the text itself by default).
    template <typename Make>
    const QString& textOf(int id, Make make) {
        Made& t = m_texts[size_t(id)];
        if (!t.made) {
            t.text = make();
            t.made = true;
        }
        return t.text;
    }
    const QString& textOf(int id) {
        return textOf(id, [&] { return QString::fromUtf8(m_utf8.text(quint32(id))); });
    }
    int size() const { return int(m_utf8.size()); }
    QByteArrayView utf8Of(int id) const { return m_utf8.text(quint32(id)); }

private:
    struct Made {
        QString text;
        bool made = false;
    };
    InternedBytes m_utf8;
    std::vector<Made> m_texts;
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
    // The dates (distinct, so numbered alike) ranked by their bytes.
    DateRanking dateRanking;
    for (int i = 0; i < dates.size(); ++i) dateRanking.numberOf(dates.utf8Of(i));
    const std::vector<quint32> dateRank = dateRanking.ranks();
    std::vector<std::pair<quint64, qsizetype>> order;
    order.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order.emplace_back(taxRank[size_t(keys[i].tax)] << 32 | dateRank[size_t(keys[i].date)], qsizetype(i));
    std::sort(order.begin(), order.end());
    // The rows put in that order where they lie: a second list of a year's rows would be as much
    // new memory again, each page of it a first touch.
    std::vector<quint32> from(order.size());
    for (size_t k = 0; k < order.size(); ++k) from[k] = quint32(order[k].second);
    moveIntoOrder(std::span<QStringList>(rows.data(), size_t(rows.size())), from);
    return std::move(rows);
}

// The sums of the VAT check's rows over the documents of its range. Each line that counts is
// added to its row in the order of the documents, then of their line numbers; a row is made when
// its first line is added. The lines are added as they are read while they come in that order (as
// they are stored unless a document was saved again after later ones); else (and from the start
// where the documents' order is not their keys') they are read again, kept, sorted and added.
class VstCheckSummer {
public:
    VstCheckSummer(PeriodReader& period, const VatCheckOptions& o, const TaxOnlyAccounts& taxOnly, bool withinPeriodKeys)
        : m_period(period), m_o(o), m_taxOnly(taxOnly), m_docs(period, o.branch != -1, withinPeriodKeys) {}

    std::vector<VatCheckSums> run() {
        m_keep = !m_docs.inKeyOrder();
        if (!m_keep) readLines();
        if (m_keep || m_outOfOrder) {
            m_rows.clear();
            m_rowOfGroup.assign(m_groups.size(), -1);
            m_keep = true;
            readLines();
            std::sort(m_kept.begin(), m_kept.end(), vstBefore);
            for (const VstCheckLine& l : m_kept) add(l);
        }
        return std::move(m_rows);
    }

private:
    // The lines of the check's documents, each handed to read().
    void readLines() {
        m_period.readLines(QStringLiteral("k.LogType, k.LogCode, k.LogPrimeLog, k.LogSecLog, k.LogFPAType, k.LogFPAKat, k.EkpFPA, "
                                          "k.KathariAxia, k.AxiaFPA"),
                           [this](const Row& r, size_t doc) { return read(r, m_docs.at(doc)); }, {}, {9, 10});
    }

    // A line as read: added (or kept) when it counts. False to stop the walk, when it comes
    // before one added already.
    bool read(const Row& r, const VstCheckDocuments::Document& d) {
        const int logType = int(r.integer(2));
        const QByteArrayView group = vstFirstTwoCharacters(r.utf8(3));
        if (!counts(r, d, logType, group)) return true;
        const int regime = int(r.integer(6));
        const int vatClass = int(r.integer(7));
        // A tax-only account's group: its side from the chart (a group before "10" on another
        // side counts as an input).
        int suffix = 0;
        if (group < QByteArrayView("10")) {
            const TaxOnlyRouting* t = routing(r, logType);
            suffix = t && t->TaxisType == 1 ? 1 : 2;
        }
        const VstCheckLine l{r.integer(1), quint32(d.rank), slotOf(group, suffix), r.number(9), r.number(10),
                             qint8(d.sign), qint8(vstRateColumn(regime, vatClass))};
        if (m_keep) {
            m_kept.push_back(l);
            return true;
        }
        if (m_added && !vstBefore(m_last, l)) {
            m_outOfOrder = true;
            return false;
        }
        m_added = true;
        m_last = l;
        add(l);
        return true;
    }

    // Whether a line counts: a tax-only line only on an account the chart sends to the return;
    // an intra-community delivery's income and non-deductible VAT only when asked for.
    bool counts(const Row& r, const VstCheckDocuments::Document& d, int logType, QByteArrayView group) {
        if (logType == 3) {
            const TaxOnlyRouting* t = routing(r, 3);
            return t && t->TaxisFPAPer;
        }
        if (d.country == 1) {
            const int n = vstGroupNumber(group);
            return !(n >= 70 && n <= 79 && !m_o.includeEndok);
        }
        if (d.country != 2)
            return !(group >= QByteArrayView("60") && group <= QByteArrayView("69") && r.integer(8) == 1 && !m_o.includeNoEkpFPA);
        return true;
    }

    // The chart's tax-only account of a line, taken as of the given kind; null for none.
    const TaxOnlyRouting* routing(const Row& r, int logType) {
        m_key.LogType = logType;
        m_key.LogPrimeLog = r.utf8(4);
        m_key.LogSecLog = r.utf8(5);
        m_key.LogFPAType = int(r.integer(6));
        m_key.LogFPAKat = int(r.integer(7));
        return m_taxOnly.find(m_key);
    }

    // The number of a group and side, made at its first line.
    int slotOf(QByteArrayView group, int suffix) {
        const int packed = (group.size() > 0 ? uchar(group[0]) << 16 : 0) | (group.size() > 1 ? uchar(group[1]) << 8 : 0) | suffix;
        auto it = m_slotOf.constFind(packed);
        if (it == m_slotOf.cend()) {
            it = m_slotOf.insert(packed, int(m_groups.size()));
            VatCheckSums s;
            s.group = group.first(qMin<qsizetype>(group.size(), 2)).toByteArray();
            s.suffix = suffix;
            m_groups.push_back(s);
        }
        return *it;
    }

    // A line into its row, the row made at its first line.
    void add(const VstCheckLine& l) {
        if (size_t(l.slot) >= m_rowOfGroup.size()) m_rowOfGroup.resize(m_groups.size(), -1);
        int& row = m_rowOfGroup[size_t(l.slot)];
        if (row < 0) {
            row = int(m_rows.size());
            m_rows.push_back(m_groups[size_t(l.slot)]);
        }
        VatCheckSums& s = m_rows[size_t(row)];
        const double net = l.net;
        const double vat = l.vat;
        const int sign = l.sign;
        if (sign == 1)
            s.col[3] += net;
        else
            s.col[4] += net;
        s.col[6] += vat * sign;
        const int rate = l.rate;
        if (rate == 7) {
            s.col[7] += net * sign;
        } else if (rate > 0) {
            s.col[size_t(rate)] += net * sign;
            s.col[size_t(rate) + 1] += vat * sign;
        }
    }

    PeriodReader& m_period;
    const VatCheckOptions& m_o;
    const TaxOnlyAccounts& m_taxOnly;
    const VstCheckDocuments m_docs;
    QHash<int, int> m_slotOf;  // by group bytes and suffix, the index in groups
    std::vector<VatCheckSums> m_groups;
    std::vector<int> m_rowOfGroup;
    std::vector<VatCheckSums> m_rows;
    bool m_keep = false;        // keep the lines to sort them, rather than add them as read
    bool m_outOfOrder = false;  // a line came before one read earlier
    bool m_added = false;
    VstCheckLine m_last;  // the line added last
    std::vector<VstCheckLine> m_kept;
    PeriodLine m_key;
};

// The check's rows as printed: the section (1 income or output side, 2 else), the group, the
// amounts of Col3..Col19 (Col5 the net's balance).
QList<QStringList> vstPrintedRows(std::vector<VatCheckSums>& rows) {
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
    return out;
}
}  // namespace

// ---- VAT check ----------------------------------------------------------------------------------

QList<QStringList> BuildVatCheckRows(TdmTables& dm, const VatCheckOptions& o) {
    Database& db = dm.db();
    const TaxOnlyAccounts taxOnly(db);
    std::vector<VatCheckSums> rows;
    if (!o.start.isEmpty() && !o.end.isEmpty()) {
        PeriodChoice choice{o.start, o.end, std::nullopt, std::nullopt};
        if (o.branch != -1) choice.branch = o.branch;
        PeriodReader period(db, choice);
        rows = VstCheckSummer(period, o, taxOnly, !vstEveryDate(db, o.start, o.end)).run();
        const QString damage = period.damage().message(db);
        showDamage(damage);
    }
    return statements::fillBuffer(dm, QStringLiteral("tblTempPrint"), vstPrintedRows(rows), QStringLiteral("Col1_2Idx"), 19);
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
    VstSharedTexts taxes, dates, types, numberEnds, reasons;
    if (!start.isEmpty() && !end.isEmpty() && start <= end) {
        // The documents of the range that carry a special tax, in key order.
        PeriodReader period(db, PeriodChoice{start, end, std::nullopt, std::nullopt});
        const VstTypeSigns signs(db);
        InternedBytes afms;           // the counterparties' tax numbers
        std::vector<quint32> afmOf;   // beside each row of out
        QHash<quint64, QString> amounts;  // each amount's text, by the amount's bits
        // The texts that repeat from document to document (dates, taxes, document types, number
        // suffixes, reasons and amounts) are made once and shared by their rows.
        period.readDocuments(
            QStringLiteral("p.EForosDescr, p.EForosPoso, p.EForosDescr2, p.EForosPoso2, p.ParCatType, p.ParNbr, p.ParNbrPart2, "
                           "p.Aitia, p.CustAFM"),
            [&](const Row& r) {
                const int date = dates.idOf(r.utf8(1));
                const QByteArrayView type = r.utf8(6);
                const QString& prefix = types.textOf(types.idOf(type), [&] { return r.text(6) + QStringLiteral(" - "); });
                QString document = prefix + r.text(7);
                const QByteArrayView part2 = r.utf8(8);
                if (!part2.isEmpty()) document += numberEnds.textOf(numberEnds.idOf(part2));
                // The reason, until the counterparty on file names the row.
                const QString reason = reasons.textOf(reasons.idOf(r.utf8(9)));
                const quint32 afm = afms.insert(r.utf8(10)).first;
                const int sign = signs.signOf(type);
                for (int t = 0; t < 2; ++t) {
                    const QByteArrayView name = r.utf8(2 + 2 * t);
                    if (name.isEmpty()) continue;
                    const double poso = r.number(3 + 2 * t);
                    const int tax = taxes.idOf(name);
                    QString amount;
                    if (poso > 0) {
                        const double signed_ = sign * poso;
                        auto a = amounts.constFind(std::bit_cast<quint64>(signed_));
                        if (a == amounts.cend()) a = amounts.insert(std::bit_cast<quint64>(signed_), greek::formatFixed(signed_, 2, true));
                        amount = *a;
                    }
                    out << QStringList{taxes.textOf(tax), dates.textOf(date), document, reason, amount};
                    keys.push_back(VstTaxRowKey{tax, date});
                    afmOf.push_back(afm);
                }
                return false;  // no lines are read
            },
            {QStringLiteral("p.EForosDescr <> '' OR p.EForosDescr2 <> ''"), {}, true}, !vstEveryDate(db, start, end));
        showDamage(period.damage().message(db));
        // The counterparties on file by their surname and name, read 250 tax numbers at a time.
        std::vector<QString> names(afms.size());
        std::vector<bool> named(afms.size(), false);
        forEachByCodes(db, QStringLiteral("SELECT Afm, LastName, Name FROM %1 WHERE Afm IN (%2)").arg(vstTable(db, Scope::Shared, "Syn"), QStringLiteral("%1")),
                       afms, [&](const Row& s) {
                           const quint32 n = afms.find(s.utf8(0));
                           if (n != kVstAbsent && !named[n]) {
                               names[n] = s.text(1) + QLatin1Char(' ') + s.text(2);
                               named[n] = true;
                           }
                           return true;
                       });
        for (qsizetype i = 0; i < out.size(); ++i)
            if (named[afmOf[size_t(i)]]) out[i][3] = names[afmOf[size_t(i)]];
    }
    // The report reads the rows by tax, then date, and within a date in key order: given to the
    // buffer in that order, each row is added at the end of its table and of its indexes.
    return statements::fillBuffer(dm, QStringLiteral("tblTempPrint"), vstInPrintedOrder(db, out, keys, taxes, dates),
                                  QStringLiteral("Col1_2Idx"), 5, true);
}

}  // namespace vlt::vat
