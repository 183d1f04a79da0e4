#include "books/BookComputation.h"

#include <algorithm>
#include <climits>

#include "core/DataModule.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::books {

namespace {

// "yyyy/mm/dd" -> "dd/mm/yyyy".
QString shownDate(const QString& stored) {
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.mid(0, 4);
}

// Opens a data-module table for the run and leaves it as it found it.
class OpenWhileRunning {
public:
    OpenWhileRunning(TdmTables& dm, const char* component) : m_t(dm.tbl(QString::fromLatin1(component))) {
        m_wasOpen = m_t.active();
        if (!m_wasOpen) m_t.open();
    }
    ~OpenWhileRunning() {
        if (!m_wasOpen) {
            try {
                m_t.close();
            } catch (...) {
            }
        }
    }

private:
    Table& m_t;
    bool m_wasOpen = false;
};

// The side's documents up to the end of the period: the filter of the side, on the period end.
QString sideFilter(const BookRequest& r, Side side, QVariantList& binds) {
    QString where = QStringLiteral("p.XrisiCode = ? AND p.ParDate <= ?");
    binds << r.xrisiCode << r.periodEnd;
    if (r.branchCode != 0) {
        where += QStringLiteral(" AND p.CompYpokCode = ?");
        binds << r.branchCode;
    }
    if (side == Side::Income) where += QStringLiteral(" AND p.ParType = 1");
    return where;
}

class SideWalk {
public:
    SideWalk(TdmTables& dm, const BookRequest& r, Side side, BookTables& t)
        : m_dm(dm), m_r(r), m_side(side), m_t(t), m_endMonth(monthIndexOf(r.periodEnd)) {}

    SideRun run() {
        Database& db = m_dm.db();
        QVariantList binds;
        const QString where = sideFilter(m_r, m_side, binds);
        const QString sql =
            QStringLiteral(
                "SELECT p.AA, p.ParType, p.CompYpokCode, p.ParDate, p.ParCatType, p.ParNbr, p.ParNbrPart2, "
                "p.AAArticle, p.CustAFM, p.Aitia, COALESCE(s.LastName, ''), COALESCE(c.Prosimo, ''), "
                "k.ParAA IS NOT NULL, k.LogPrimeLog, k.LogSecLog, k.TaxisType, k.KathariAxia, k.AxiaFPA, "
                "k.FPAValue, k.EkpFPA "
                "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM LEFT JOIN %3 c ON c.Code = p.ParCatType "
                "LEFT JOIN %4 k ON k.ParAA = p.AA WHERE %5 ORDER BY p.ParDate, p.AA, k.KinisiNbr")
                .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), db.qualified(Scope::Shared, QStringLiteral("Syn")),
                     db.qualified(Scope::Shared, QStringLiteral("ParCat")),
                     db.qualified(Scope::Year, QStringLiteral("Kiniseis")), where);
        db.forEach(sql, binds, [this](const Row& row) {
            const int aa = int(row.integer(0));
            if (aa != m_docAA) startDocument(row, aa);
            if (row.integer(12) != 0) takeLine(row);
            return true;
        });
        if (m_started) {
            closeMonth();
            fillEmptyMonths(m_lastClosed + 1, m_endMonth);
        }
        return m_result;
    }

private:
    void startDocument(const Row& row, int aa) {
        m_docAA = aa;
        const QString date = row.text(3);
        const int month = monthIndexOf(date);
        if (!m_started) {
            m_started = true;
            m_current = month;
        } else if (month != m_current) {
            closeMonth();
            fillEmptyMonths(m_lastClosed + 1, std::min(month - 1, m_endMonth));
            m_current = month;
        }
        m_t.MinesBiblioy.try_emplace(m_w);
        m_result.tookDocuments = true;
        m_parType = int(row.integer(1));
        m_branch = int(row.integer(2));
        m_date = shownDate(date);
        m_type = row.text(4);
        m_nbr = row.text(5) + row.text(6);
        m_article = int(row.integer(7));
        const QString afm = row.text(8);
        m_cust = afm.isEmpty() ? row.text(9) : row.text(10);
        m_sign = row.text(11) == u"-" ? -1 : 1;
        m_cols = nullptr;
        if (m_side == Side::Income || m_parType == 2) writeDocumentRow();
    }

    void writeDocumentRow() {
        DocKey key{m_date, m_type, m_nbr};
        int& inMonth = m_rowsInMonth[m_w];
        if (m_t.BookPars.count(BookParsKey{m_w, key})) key.ParNbr += QLatin1Char('-') + QString::number(inMonth);
        BookParsRow row;
        row.AAArticle = m_article;
        row.ParCustLastName = m_cust;
        if (m_t.BookPars.emplace(BookParsKey{m_w, key}, row).second) ++inMonth;
        m_cols = &m_t.Stiles[key];
    }

    void takeLine(const Row& row) {
        bool ok = false;
        const int group = row.text(13).trimmed().toInt(&ok);
        if (!ok) return;
        const int taxis = int(row.integer(15));
        if (m_side == Side::Expense && m_parType != 2 && group >= 10) return;
        const int omada = omadaOf(m_side, group, taxis);
        if (omada == 0) return;
        if (!m_cols) writeDocumentRow();
        const QString sec = row.text(14);
        const double net = row.number(16), vat = row.number(17), rate = row.number(18);
        const bool gross = m_r.noFpa || (m_side == Side::Expense && row.integer(19) == 1);
        const double a = (gross ? net + vat : net) * m_sign;

        m_cols->StilesPwlisewnMast.insert(omada);
        m_cols->StilesPwlisewnDet[AccountKey{omada, sec}] += a;
        m_t.TotalsPwlisewnMast.insert(TotalsMastKey{m_w, m_branch, omada});
        m_t.TotalsPwlisewnDet[TotalsDetKey{m_w, m_branch, omada, sec}] += a;
        const QString text = omadaText(omada);
        m_t.PwlMast.insert(text);
        auto [det, isNew] = m_t.PwlDet.try_emplace(ThesiKey{text, sec});
        if (isNew) det->second = m_dm.LogDescr(text, sec);

        const RateKey key = rateKey(rate);
        if (gross || key <= 0) return;
        const double v = vat * m_sign;
        m_cols->StilesFPA[key] += v;
        m_t.TotalsFPA[TotalsFpaKey{m_w, m_branch, key}] += v;
        m_t.BookStilesFPA.insert(key);
    }

    // Closes month W: its calendar month, and its cumulative totals (its own totals plus the
    // cumulative totals of the month before).
    void closeMonth() {
        m_t.MinesBiblioy[m_w] = MonthRow{m_current / 12, m_current % 12 + 1};
        const int w = m_w;
        for (auto it = m_t.TotalsPwlisewnMast.lower_bound(TotalsMastKey{w, INT_MIN, INT_MIN});
             it != m_t.TotalsPwlisewnMast.end() && it->MinasAA == w; ++it)
            m_t.TotalsEkMetafPolMast.insert(*it);
        for (auto it = m_t.TotalsPwlisewnDet.lower_bound(TotalsDetKey{w, INT_MIN, INT_MIN, {}});
             it != m_t.TotalsPwlisewnDet.end() && it->first.MinasAA == w; ++it)
            m_t.TotalsEkMetafPolDet.insert(*it);
        for (auto it = m_t.TotalsFPA.lower_bound(TotalsFpaKey{w, INT_MIN, 0});
             it != m_t.TotalsFPA.end() && it->first.MinasAA == w; ++it)
            m_t.TotalsEkMetafFPA.insert(*it);
        if (w > 1) {
            for (const auto& [k, amount] : cumulativeAccounts(w - 1)) {
                TotalsDetKey at = k;
                at.MinasAA = w;
                auto [it, isNew] = m_t.TotalsEkMetafPolDet.try_emplace(at, amount);
                if (!isNew) it->second += amount;
                m_t.TotalsEkMetafPolMast.insert(TotalsMastKey{w, k.YpokCode, k.Omada});
            }
            for (const auto& [k, amount] : cumulativeVat(w - 1)) {
                TotalsFpaKey at = k;
                at.MinasAA = w;
                auto [it, isNew] = m_t.TotalsEkMetafFPA.try_emplace(at, amount);
                if (!isNew) it->second += amount;
            }
        }
        m_lastClosed = m_current;
        m_closedW = w;
        ++m_w;
    }

    // The work lists: the cumulative entries of month w (growable).
    std::vector<std::pair<TotalsDetKey, double>> cumulativeAccounts(int w) const {
        std::vector<std::pair<TotalsDetKey, double>> out;
        for (auto it = m_t.TotalsEkMetafPolDet.lower_bound(TotalsDetKey{w, INT_MIN, INT_MIN, {}});
             it != m_t.TotalsEkMetafPolDet.end() && it->first.MinasAA == w; ++it)
            out.push_back(*it);
        return out;
    }
    std::vector<std::pair<TotalsFpaKey, double>> cumulativeVat(int w) const {
        std::vector<std::pair<TotalsFpaKey, double>> out;
        for (auto it = m_t.TotalsEkMetafFPA.lower_bound(TotalsFpaKey{w, INT_MIN, 0});
             it != m_t.TotalsEkMetafFPA.end() && it->first.MinasAA == w; ++it)
            out.push_back(*it);
        return out;
    }

    // Months from..to (month indexes) without documents: zero month totals, carrying the
    // cumulative totals of the month closed last.
    void fillEmptyMonths(int from, int to) {
        for (int m = from; m <= to; ++m) {
            m_t.MinesBiblioy[m_w] = MonthRow{m / 12, m % 12 + 1};
            for (const auto& [k, amount] : cumulativeAccounts(m_closedW)) {
                TotalsDetKey at = k;
                at.MinasAA = m_w;
                if (m_t.TotalsPwlisewnDet.count(at) || m_t.TotalsEkMetafPolDet.count(at)) {
                    problem(emptyMonthProblem());
                    continue;
                }
                m_t.TotalsPwlisewnMast.insert(TotalsMastKey{m_w, k.YpokCode, k.Omada});
                m_t.TotalsPwlisewnDet.emplace(at, 0.0);
                m_t.TotalsEkMetafPolMast.insert(TotalsMastKey{m_w, k.YpokCode, k.Omada});
                m_t.TotalsEkMetafPolDet.emplace(at, amount);
            }
            for (const auto& [k, amount] : cumulativeVat(m_closedW)) {
                TotalsFpaKey at = k;
                at.MinasAA = m_w;
                if (m_t.TotalsFPA.count(at) || m_t.TotalsEkMetafFPA.count(at)) {
                    problem(emptyMonthVatProblem());
                    continue;
                }
                m_t.TotalsFPA.emplace(at, 0.0);
                m_t.TotalsEkMetafFPA.emplace(at, amount);
            }
            ++m_w;
        }
    }

    void problem(const QString& text) {
        if (!m_result.problems.contains(text)) m_result.problems << text;
    }

    TdmTables& m_dm;
    const BookRequest& m_r;
    Side m_side;
    BookTables& m_t;
    const int m_endMonth;
    SideRun m_result;

    bool m_started = false;
    int m_w = 1;
    int m_current = 0;     // month index being filled
    int m_lastClosed = 0;  // month index closed last
    int m_closedW = 0;     // its sequence number
    std::map<int, int> m_rowsInMonth;

    int m_docAA = -1;
    int m_parType = 0;
    int m_branch = 0;
    int m_article = 0;
    int m_sign = 1;
    QString m_date, m_type, m_nbr, m_cust;
    DocumentColumns* m_cols = nullptr;
};

}  // namespace

int monthIndexOf(const QString& storedDate) {
    return monthIndex(storedDate.mid(0, 4).toInt(), storedDate.mid(5, 2).toInt());
}

QString emptyMonthProblem() { return QStringLiteral("Πρόβλημα με την εισαγωγή των δεδομένων του κενού μήνα"); }
QString emptyMonthVatProblem() {
    return QStringLiteral("Πρόβλημα με την εισαγωγή των δεδομένων του κενού μήνα στο Φ.Π.Α.");
}

bool NoSideDocuments(TdmTables& dm, const BookRequest& request, Side side) {
    Database& db = dm.db();
    QVariantList binds;
    const QString where = sideFilter(request, side, binds);
    return !db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 p WHERE %2)")
                          .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), where),
                      binds)
                .toBool();
}

SideRun ComputeBookSide(TdmTables& dm, const BookRequest& request, Side side, BookTables& tables) {
    tables.requireOpen({QStringLiteral("MinesBiblioy"), QStringLiteral("BookPars"), QStringLiteral("StilesPwlisewnDet"),
                        QStringLiteral("StilesFPA"), QStringLiteral("PwlMast"), QStringLiteral("PwlDet"),
                        QStringLiteral("BookStilesFPA"), QStringLiteral("TotalsPwlisewnDet"),
                        QStringLiteral("TotalsFPA"), QStringLiteral("TotalsEkMetafPolDet"),
                        QStringLiteral("TotalsEkMetafFPA")});
    if (request.periodEnd.size() < 10 || NoSideDocuments(dm, request, side)) return {};
    OpenWhileRunning prime(dm, "tblPrimeLog");
    OpenWhileRunning sec(dm, "tblSecLog");
    return SideWalk(dm, request, side, tables).run();
}

}  // namespace vlt::books
