#include "reference/ledger/LedgerPrints.h"

#include <QHash>
#include <QSet>

#include "core/Common.h"
#include "core/DataModule.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::ledger {

namespace {

QString year(Database& db, const char* table) { return db.qualified(Scope::Year, QString::fromLatin1(table)); }
QString shared(Database& db, const char* table) { return db.qualified(Scope::Shared, QString::fromLatin1(table)); }

// The year's (and branch's) documents: the WHERE part and its bound values.
QString documentFilter(const LedgerSelection& sel, QVariantList& binds) {
    QString where = QStringLiteral("p.XrisiCode = ?");
    binds << sel.xrisiCode;
    if (sel.branchCode != -1) {
        where += QStringLiteral(" AND p.CompYpokCode = ?");
        binds << sel.branchCode;
    }
    return where;
}

QChar at(const QString& s, int i) { return i < s.size() ? s.at(i) : QChar(); }

}  // namespace

QString itemCode(const QString& item) {
    const qsizetype dash = item.indexOf(QStringLiteral(" - "));
    return (dash < 0 ? item : item.left(dash)).trimmed();
}

QString itemDescr(const QString& item) {
    const qsizetype dash = item.indexOf(QStringLiteral("- "));
    return dash < 0 ? QString() : item.mid(dash + 2);
}

// ---- Lists --------------------------------------------------------------------------------------

ChooserLists FillChooserLists(TdmTables& dm, const LedgerSelection& sel, bool trialBalance, bool wholeYear) {
    ChooserLists out;
    Database& db = dm.db();
    QVariantList binds;
    QString where = documentFilter(sel, binds);
    if (!wholeYear) {
        where += QStringLiteral(" AND p.ParDate >= ? AND p.ParDate <= ?");
        binds << sel.periodStart << sel.periodEnd;
    }
    const QString sql =
        QStringLiteral("SELECT k.LogCode, k.LogPrimeLog, k.LogSecLog, k.LogFPAKat, k.LogFPAType, p.ParDate, "
                       "COALESCE(l.TaxisType, 0) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                       "LEFT JOIN %3 l ON l.Type = 3 AND l.PrimeLog = k.LogPrimeLog AND l.SecLog = k.LogSecLog "
                       "AND l.FPAType = k.LogFPAType AND l.FPAKat = k.LogFPAKat "
                       "WHERE %4 ORDER BY p.ParDate, p.AA, k.KinisiNbr")
            .arg(year(db, "Parastat"), year(db, "Kiniseis"), shared(db, "Log"), where);
    struct Account {
        QString code, prime, sec, date, mark;
        int kat = 0, type = 0;
    };
    QList<Account> accounts;
    QSet<QString> seen;
    db.forEach(sql, binds, [&](const Row& r) {
        const QString code = r.text(0).trimmed();
        if (code.isEmpty() || seen.contains(code)) return true;
        QString mark;
        if (trialBalance && code.startsWith(QLatin1Char('0'))) {
            const qint64 taxis = r.integer(6);
            if (taxis == 1) mark = QStringLiteral("(ΕΣΟΔΩΝ)");
            else if (taxis == 2) mark = QStringLiteral("(ΕΞΟΔΩΝ)");
            else return true;  // a tax-only line routed nowhere is left out
        }
        seen.insert(code);
        accounts << Account{code, r.text(1), r.text(2), r.text(5), mark, int(r.integer(3)), int(r.integer(4))};
        return true;
    });

    Table& prime = dm.tbl(QStringLiteral("tblPrimeLog"));
    Table& sec = dm.tbl(QStringLiteral("tblSecLog"));
    OpenForCall openPrime(prime);
    OpenForCall openSec(sec);
    QSet<QString> primeSeen, secSeen;
    for (const Account& a : accounts) {
        const QString p = a.code.left(2);
        const QString s = a.code.left(5);
        if (!primeSeen.contains(p)) {
            primeSeen.insert(p);
            out.prime << p + QStringLiteral(" - ") + dm.PrimeLogDescr(a.prime);
        }
        if (!secSeen.contains(s)) {
            secSeen.insert(s);
            out.sec << s + QStringLiteral(" - ") + dm.LogDescr(a.prime, a.sec);
        }
        QString descr;
        dm.LogDescrWithVat(a.prime, a.sec, descr, a.kat, a.type, a.date);
        out.logs << a.code.left(9) + a.mark + QStringLiteral(" - ") + descr;
    }
    out.prime.sort();
    out.sec.sort();
    out.logs.sort();
    return out;
}

// ---- Ledger card --------------------------------------------------------------------------------

QList<KartelaRow> qrKartelaLog(Database& db, const LedgerSelection& sel) {
    QVariantList binds;
    QString where = documentFilter(sel, binds);
    where += QStringLiteral(" AND p.ParDate >= ? AND p.ParDate <= ?");
    binds << sel.periodStart << sel.periodEnd;
    // The documents of the period drive the walk (date index), each with its lines (key) and its
    // type. The lines come in card order, so the lines of one document on one account are
    // consecutive and are added up here (by the account's key); grouping by the document itself keeps two documents
    // apart even when their date, type and number agree.
    const QString sql =
        QStringLiteral("SELECT k.LogCode, p.ParDate, p.ParNbr, p.ParCatType, p.CustAFM, p.Aitia, c.Descr, c.Prosimo, "
                       "k.LogPrimeLog, k.LogSecLog, k.LogFPAKat, k.LogFPAType, k.KathariAxia, p.AA "
                       "FROM %1 p CROSS JOIN %2 k ON k.ParAA = p.AA CROSS JOIN %3 c ON c.Code = p.ParCatType "
                       "WHERE %4 AND k.LogCode IN (SELECT Col1 FROM %5) "
                       "ORDER BY k.LogCode, p.ParDate, p.ParNbr, p.AA, k.KinisiNbr")
            .arg(year(db, "Parastat"), year(db, "Kiniseis"), shared(db, "ParCat"), where,
                 db.qualified(Scope::Temp, QStringLiteral("TempPrn")));
    QList<KartelaRow> rows;
    qint64 lastAA = -1;
    QString lastCode;
    qsizetype runStart = 0;  // the first row of the current document on the current account
    db.forEach(sql, binds, [&](const Row& r) {
        const qint64 aa = r.integer(13);
        const QString code = r.text(0);
        const QString prime = r.text(8), sec = r.text(9);
        const int kat = int(r.integer(10)), type = int(r.integer(11));
        if (aa == lastAA && code == lastCode) {
            for (qsizetype i = rows.size() - 1; i >= runStart; --i) {
                KartelaRow& row = rows[i];
                if (row.LogPrimeLog == prime && row.LogSecLog == sec && row.LogFPAKat == kat && row.LogFPAType == type) {
                    row.SumKathariAxia += r.number(12);
                    return true;
                }
            }
        } else {
            lastAA = aa;
            lastCode = code;
            runStart = rows.size();
        }
        KartelaRow k;
        k.LogCode = code;
        k.ParDate = r.text(1);
        k.ParNbr = r.text(2);
        k.ParCatType = r.text(3);
        k.CustAFM = r.text(4);
        k.Aitia = r.text(5);
        k.Descr = r.text(6);
        k.Prosimo = r.text(7);
        k.LogPrimeLog = prime;
        k.LogSecLog = sec;
        k.LogFPAKat = kat;
        k.LogFPAType = type;
        k.SumKathariAxia = r.number(12);
        rows << std::move(k);
        return true;
    });
    return rows;
}

double KartelaAmount(const KartelaRow& row) {
    return row.Prosimo == QStringLiteral("+") ? row.SumKathariAxia : -row.SumKathariAxia;
}

// ---- Trial balance ------------------------------------------------------------------------------

const QList<TotalLogAxiaRec>& BuiltInVatAccounts() {
    static const QList<TotalLogAxiaRec> rows = [] {
        QList<TotalLogAxiaRec> r;
        r << TotalLogAxiaRec{QStringLiteral("54"), QStringLiteral("ΥΠΟΧΡΕΩΣΕΙΣ ΑΠΟ ΦΟΡΟΥΣ - ΤΕΛΗ")}
          << TotalLogAxiaRec{QStringLiteral("54.00"), QStringLiteral("Φ.Π.Α.")}
          << TotalLogAxiaRec{QStringLiteral("63.98.900"), QStringLiteral("Φ.Π.Α. ΔΑΠΑΝΩΝ ΜΗ ΕΚΠΙΠΤΟΜΕΝΟ")};
        // Rate as written, and its two-character suffix.
        static const char* const kRates[][2] = {{"3", "03"},   {"4", "04"},   {"4,5", "45"}, {"5", "05"},
                                                {"5,5", "55"}, {"6", "06"},   {"6,5", "65"}, {"7", "07"},
                                                {"8", "08"},   {"9", "09"},   {"10", "10"},  {"11", "11"},
                                                {"13", "13"},  {"15", "15"},  {"16", "16"},  {"17", "17"},
                                                {"19", "19"},  {"21", "21"},  {"23", "23"},  {"24", "24"}};
        for (const auto& rate : kRates) {
            const QString text = QString::fromLatin1(rate[0]) + QStringLiteral(" %");
            const QString suffix = QString::fromLatin1(rate[1]);
            r << TotalLogAxiaRec{QStringLiteral("54.00.2") + suffix, QStringLiteral("Φ.Π.Α. ΑΓΟΡΩΝ ") + text}
              << TotalLogAxiaRec{QStringLiteral("54.00.6") + suffix, QStringLiteral("Φ.Π.Α. ΔΑΠΑΝΩΝ ") + text}
              << TotalLogAxiaRec{QStringLiteral("54.00.7") + suffix, QStringLiteral("Φ.Π.Α. ΠΩΛΗΣΕΩΝ ") + text};
        }
        return r;
    }();
    return rows;
}

QList<TotalLogAxiaRec> BuildWorkingRows(const QStringList& prime, const QStringList& sec, const QStringList& logs) {
    QList<TotalLogAxiaRec> rows;
    for (const QString& item : prime) rows << TotalLogAxiaRec{item.left(2), itemDescr(item)};
    for (const QString& item : sec) rows << TotalLogAxiaRec{item.left(5), itemDescr(item)};
    for (const QString& item : logs) rows << TotalLogAxiaRec{itemCode(item), itemDescr(item)};
    rows << BuiltInVatAccounts();
    return rows;
}

QString VatAccountOf(const QString& logCode, int ekpFpa, const QString& taxisFpaPerCode) {
    if (ekpFpa >= 1) return QStringLiteral("63.98.900");
    QString suffix;
    const QChar c7 = at(logCode, 6);
    if (c7 == QLatin1Char('4')) suffix = QStringLiteral("45");
    else if (c7 == QLatin1Char('5')) suffix = QStringLiteral("55");
    else if (c7 == QLatin1Char('6')) suffix = QStringLiteral("65");
    else suffix = logCode.mid(7, 2);
    const QChar first = at(logCode, 0);
    if (first == QLatin1Char('1') || first == QLatin1Char('2')) return QStringLiteral("54.00.2") + suffix;
    if (first == QLatin1Char('6')) return QStringLiteral("54.00.6") + suffix;
    if (first == QLatin1Char('7')) return QStringLiteral("54.00.7") + suffix;
    if (first == QLatin1Char('0')) {
        const QString& t = taxisFpaPerCode;
        if (t >= QStringLiteral("301") && t <= QStringLiteral("306")) return QStringLiteral("54.00.7") + suffix;
        if ((t >= QStringLiteral("351") && t <= QStringLiteral("357")) ||
            (t >= QStringLiteral("361") && t <= QStringLiteral("366")))
            return QStringLiteral("54.00.2") + suffix;
    }
    return {};
}

int BalanceSide(const QString& code) {
    const QChar first = at(code, 0);
    const QChar c7 = at(code, 6);
    const bool taxOnly = first == QLatin1Char('0') && code.size() > 9;
    if (first == QLatin1Char('1') || first == QLatin1Char('2') || first == QLatin1Char('6') ||
        c7 == QLatin1Char('1') || c7 == QLatin1Char('2') || (c7 == QLatin1Char('6') && at(code, 7) != QLatin1Char(',')) ||
        (taxOnly && code.contains(QStringLiteral("ΕΞΟΔΩΝ"))))
        return 1;
    if (first == QLatin1Char('7') || c7 == QLatin1Char('7') || (taxOnly && code.contains(QStringLiteral("ΕΣΟΔΩΝ"))))
        return 2;
    return 0;
}

void RunTrialBalance(Database& db, const LedgerSelection& sel, TrialBalanceRun& run) {
    run.CountryTotals.fill(0);
    // The first row of each code takes its amounts (the list is searched from its start);
    // a marked tax-only row is also found by its 9-character code.
    QHash<QString, int> first;
    QHash<QString, int> marked;
    for (int i = 0; i < run.rows.size(); ++i) {
        const QString& code = run.rows[i].Code;
        if (!first.contains(code)) first.insert(code, i);
        if (code.startsWith(QLatin1Char('0')) && code.size() > 9 && !marked.contains(code.left(9)))
            marked.insert(code.left(9), i);
    }
    auto rowOf = [&](const QString& code) { return first.value(code, -1); };
    // The rows a line of an account feeds, worked out once per account: its net goes to the
    // group, sub-group and account rows (a tax-only account: its marked row only), its VAT to
    // the rows of its VAT account (deductible or not).
    struct Targets {
        bool counted = false;
        bool taxOnly = false;
        std::array<int, 3> net{-1, -1, -1};
        std::array<int, 3> vat{-1, -1, -1};
        std::array<int, 3> vatNonDeductible{-1, -1, -1};
        int trade = 0;  // 1 acquisitions (1, 2, 6), 2 deliveries (7)
    };
    auto vatRows = [&](const QString& v) {
        std::array<int, 3> out{-1, -1, -1};
        if (!v.isEmpty()) out = {rowOf(v.left(2)), rowOf(v.left(5)), rowOf(v)};
        return out;
    };
    QHash<QString, Targets> plans;
    auto plan = [&](const QString& logCode) -> const Targets& {
        auto it = plans.constFind(logCode);
        if (it != plans.constEnd()) return *it;
        Targets t;
        t.taxOnly = logCode.startsWith(QLatin1Char('0'));
        if (t.taxOnly) {
            const int m = marked.value(logCode.left(9), -1);
            if (m >= 0) t.net = {m, -1, -1};
            else if (rowOf(logCode) >= 0) t.net = {rowOf(logCode), -1, -1};
            t.counted = t.net[0] >= 0;
        } else {
            t.counted = first.contains(logCode);
            t.net = {rowOf(logCode.left(2)), rowOf(logCode.left(5)), rowOf(logCode)};
            t.vat = vatRows(VatAccountOf(logCode, 0, QString()));
        }
        t.vatNonDeductible = vatRows(QStringLiteral("63.98.900"));
        const QChar c = at(logCode, 0);
        if (c == QLatin1Char('1') || c == QLatin1Char('2') || c == QLatin1Char('6')) t.trade = 1;
        else if (c == QLatin1Char('7')) t.trade = 2;
        return *plans.insert(logCode, t);
    };
    auto add = [&](const std::array<int, 3>& rows, bool prev, double amount) {
        for (int i : rows)
            if (i >= 0) (prev ? run.rows[i].PrevAmount : run.rows[i].PeriodAmount) += amount;
    };

    // The document types' signs and the tax-only accounts' routing codes are small tables, read
    // once; the walk reads a document's type when its first line comes.
    QHash<QString, double> signs;
    db.forEach(QStringLiteral("SELECT Code, Prosimo FROM %1").arg(shared(db, "ParCat")), {}, [&](const Row& r) {
        signs.insert(r.text(0), r.text(1) == QStringLiteral("-") ? -1.0 : 1.0);
        return true;
    });
    QHash<QString, QString> taxisCodes;  // "prime|sec|type|kat" of a type-3 account
    auto taxisKey = [](const QString& prime, const QString& sec, qint64 type, qint64 kat) {
        return prime + QLatin1Char('|') + sec + QLatin1Char('|') + QString::number(type) + QLatin1Char('|') +
               QString::number(kat);
    };
    db.forEach(QStringLiteral("SELECT PrimeLog, SecLog, FPAType, FPAKat, TaxisFPAPerCode FROM %1 WHERE Type = 3")
                   .arg(shared(db, "Log")),
               {}, [&](const Row& r) {
                   taxisCodes.insert(taxisKey(r.text(0), r.text(1), r.integer(2), r.integer(3)), r.text(4));
                   return true;
               });

    QVariantList binds{sel.periodStart};
    QString where = documentFilter(sel, binds);
    where += QStringLiteral(" AND p.ParDate <= ?");  // lines after the period end count nowhere
    binds << sel.periodEnd;
    // The country class is the counterparty's.
    const QString sql =
        QStringLiteral("SELECT p.AA, CASE WHEN p.ParDate < ? THEN 1 ELSE 0 END, p.ParCatType, COALESCE(s.CountryType, 0), "
                       "k.LogCode, k.KathariAxia, k.AxiaFPA, k.EkpFPA, k.LogPrimeLog, k.LogSecLog, k.LogFPAType, k.LogFPAKat "
                       "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM AND p.CustAFM <> '' "
                       "CROSS JOIN %3 k ON k.ParAA = p.AA "
                       "WHERE %4 ORDER BY p.ParDate, p.AA, k.KinisiNbr")
            .arg(year(db, "Parastat"), shared(db, "Syn"), year(db, "Kiniseis"), where);
    qint64 lastAA = -1;
    bool prev = false;
    double sign = 1;
    qint64 country = 0;
    db.forEach(sql, binds, [&](const Row& r) {
        const qint64 aa = r.integer(0);
        if (aa != lastAA) {
            lastAA = aa;
            prev = r.integer(1) != 0;
            sign = signs.value(r.text(2), 1.0);  // a missing type counts with +1
            country = r.integer(3);
        }
        const QString logCode = r.text(4);
        const Targets& t = plan(logCode);
        if (!t.counted) return true;
        const double net = r.number(5) * sign;
        add(t.net, prev, net);
        const double vat = r.number(6) * sign;
        if (r.integer(7) >= 1) add(t.vatNonDeductible, prev, vat);
        else if (t.taxOnly)
            add(vatRows(VatAccountOf(logCode, 0,
                                     taxisCodes.value(taxisKey(r.text(8), r.text(9), r.integer(10), r.integer(11))))),
                prev, vat);
        else add(t.vat, prev, vat);
        int slot = 0;
        if (country == 1 && t.trade == 1) slot = prev ? 13 : 15;
        else if (country == 1 && t.trade == 2) slot = prev ? 14 : 16;
        else if (country == 2 && t.trade == 1) slot = prev ? 19 : 21;
        else if (country == 2 && t.trade == 2) slot = prev ? 20 : 22;
        if (slot) run.CountryTotals[size_t(slot)] += net;
        return true;
    });
    auto& t = run.CountryTotals;
    t[17] = t[13] + t[15];
    t[18] = t[14] + t[16];
    t[23] = t[19] + t[21];
    t[24] = t[20] + t[22];
}

QList<QStringList> TrialBalancePrintRows(QList<TotalLogAxiaRec>& rows) {
    QList<QStringList> out;
    auto text = [](double x) { return x == 0 ? QString() : greek::formatFixed(x, 2, true); };
    for (TotalLogAxiaRec& r : rows) {
        if (r.PrevAmount == 0 && r.PeriodAmount == 0) continue;
        r.TotalAmount = r.PrevAmount + r.PeriodAmount;
        QStringList cells(8);
        cells[0] = r.Code.left(9);
        cells[1] = r.Descr;
        const int side = BalanceSide(r.Code);
        if (side == 1) {
            cells[2] = text(r.PrevAmount);
            cells[3] = text(r.PeriodAmount);
            cells[4] = text(r.TotalAmount);
        } else if (side == 2) {
            cells[5] = text(r.PrevAmount);
            cells[6] = text(r.PeriodAmount);
            cells[7] = text(r.TotalAmount);
        }
        out << cells;
    }
    return out;
}

std::array<double, 13> TrialBalanceTotals(const QList<QStringList>& printRows) {
    std::array<double, 13> t{};
    for (const QStringList& row : printRows) {
        const QString c = row.value(0);
        const QChar first = at(c, 0);
        const QChar c7 = at(c, 6);
        auto amount = [&](int col) {
            const QString v = row.value(col - 1).trimmed();
            return v.isEmpty() ? 0.0 : ParseAmount(v);
        };
        const bool expense = c == QStringLiteral("63.98.900") || first == QLatin1Char('0') ||
                             (c.size() == 2 && (first == QLatin1Char('1') || first == QLatin1Char('2') ||
                                                first == QLatin1Char('6')));
        if (expense) {
            t[1] += amount(3);
            t[3] += amount(4);
            t[5] += amount(5);
        } else if (c7 == QLatin1Char('1') || c7 == QLatin1Char('2') ||
                   (c7 == QLatin1Char('6') && at(c, 7) != QLatin1Char(','))) {
            t[7] += amount(3);
            t[9] += amount(4);
            t[11] += amount(5);
        }
        const bool income = first == QLatin1Char('0') || (c.size() == 2 && first == QLatin1Char('7'));
        if (income) {
            t[2] += amount(6);
            t[4] += amount(7);
            t[6] += amount(8);
        } else if (c7 == QLatin1Char('7')) {
            t[8] += amount(6);
            t[10] += amount(7);
            t[12] += amount(8);
        }
    }
    return t;
}

}  // namespace vlt::ledger
