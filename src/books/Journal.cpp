#include "books/Journal.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/DataModule.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "books/OpenWhileRunning.h"

namespace vlt::books {

namespace {

// "yyyy/mm/dd" <-> "dd/mm/yyyy".
QString flip(const QString& d) {
    if (d.size() < 10) return d;
    // Written in place: one allocation for each of the year's rows.
    QString out(10, Qt::Uninitialized);
    QChar* o = out.data();
    const QChar* i = d.constData();
    o[0] = i[8], o[1] = i[9], o[2] = QLatin1Char('/'), o[3] = i[5], o[4] = i[6], o[5] = QLatin1Char('/');
    o[6] = i[0], o[7] = i[1], o[8] = i[2], o[9] = i[3];
    return out;
}

// True when every byte is plain ASCII (then one byte is one character).
bool ascii(QByteArrayView v) {
    for (char c : v)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// LogPrimeLog's integer value, -1 when it is no number (the text trimmed, as QString::toInt
// reads it). Plain digits are read from the stored bytes; anything else goes through QString.
int groupOf(const Row& row, int col) {
    QByteArrayView v = row.utf8(col);
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t')) v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t')) v = v.chopped(1);
    if (!v.isEmpty() && v.size() <= 9) {
        int n = 0;
        bool digits = true;
        for (char c : v) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (digits) return n;
    }
    bool ok = false;
    const int g = row.text(col).trimmed().toInt(&ok);
    return ok && g >= 0 ? g : -1;
}

// secKey of a stored LogSecLog, from its bytes when they are plain ASCII.
SecKey secKeyOf(const Row& row, int col) {
    const QByteArrayView v = row.utf8(col);
    if (!ascii(v)) return secKey(row.text(col));
    const SecKey first = v.size() > 0 ? SecKey(static_cast<unsigned char>(v[0])) : 0;
    const SecKey second = v.size() > 1 ? SecKey(static_cast<unsigned char>(v[1])) : 0;
    return first * 65536 + second;
}
QString storedOf(const QString& shown) {
    if (shown.size() < 10) return shown;
    return shown.mid(6, 4) + QLatin1Char('/') + shown.mid(3, 2) + QLatin1Char('/') + shown.mid(0, 2);
}

// A sum of shown cents, to the cent.
double cents(double x) {
    const double c = std::round(x * 100.0);
    return c == 0.0 ? 0.0 : c / 100.0;
}

std::optional<double> nonZero(double x) {
    if (x == 0.0) return std::nullopt;
    return x;
}

using Line = JournalLine;
using Document = JournalDocument;

}  // namespace

std::vector<JournalDocument> ReadJournalYear(TdmTables& dm, const JournalRequest& r) {
    Database& db = dm.db();
    QVariantList binds{r.xrisiCode};
    QString where = QStringLiteral("p.XrisiCode = ?");
    if (r.branchCode >= 0) {
        where += QStringLiteral(" AND p.CompYpokCode = ?");
        binds << r.branchCode;
    }
    std::vector<Document> docs;
    QHash<qint64, size_t> byAA;
    db.forEach(QStringLiteral("SELECT p.AA, p.ParType, p.ParDate, p.ParCatType, p.ParNbr || p.ParNbrPart2, p.AAArticle, "
                              "CASE WHEN p.CustAFM = '' THEN p.Aitia ELSE COALESCE(s.LastName, '') END, "
                              "CASE WHEN c.Prosimo = '-' THEN -1 ELSE 1 END "
                              "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM LEFT JOIN %3 c ON c.Code = p.ParCatType "
                              "WHERE %4 ORDER BY p.ParDate, p.AA")
                   .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                        db.qualified(Scope::Shared, QStringLiteral("Syn")),
                        db.qualified(Scope::Shared, QStringLiteral("ParCat")), where),
               binds, [&](const Row& row) {
                   Document d;
                   d.aa = row.integer(0);
                   d.parType = int(row.integer(1));
                   d.stored = row.text(2);
                   d.type = row.text(3);
                   d.nbr = row.text(4);
                   d.article = int(row.integer(5));
                   d.cust = row.text(6);
                   d.sign = int(row.integer(7));
                   byAA.insert(d.aa, docs.size());
                   docs.push_back(std::move(d));
                   return true;
               });
    if (docs.empty()) return docs;
    db.forEach(QStringLiteral("SELECT k.ParAA, k.LogPrimeLog, k.LogSecLog, k.TaxisType, k.KathariAxia, k.AxiaFPA, k.FPAValue "
                              "FROM %1 k JOIN %2 p ON p.AA = k.ParAA WHERE %3 ORDER BY k.ParAA, k.KinisiNbr")
                   .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")),
                        db.qualified(Scope::Year, QStringLiteral("Parastat")), where),
               binds, [&](const Row& row) {
                   const auto at = byAA.constFind(row.integer(0));
                   if (at == byAA.constEnd()) return true;
                   Line l;
                   l.group = groupOf(row, 1);
                   l.sec = secKeyOf(row, 2);
                   l.taxisType = int(row.integer(3));
                   l.net = row.number(4);
                   l.vat = row.number(5);
                   l.rate = row.number(6);
                   docs[*at].lines.push_back(l);
                   return true;
               });
    return docs;
}

namespace {

struct DocRow {
    QString stored, type;  // the working key: date as stored, type,
    QString sortNbr;       // and ParNbr, or ParNbr + "-" + the month's row count for a repeated key
    BookRow row;
    DocumentColumns cols;
};

struct Month {
    bool read = false;  // a document of the side's reading falls in it
    std::vector<DocRow> docs;
    QSet<QString> keys;  // the month's working keys
    std::map<AccountKey, double> accounts;
    std::map<RateKey, double> vat;
};

}  // namespace

QString journalCellText(const BookGrid& g, int col, int row) {
    if (col == 0) {
        if (row == 0) return journalKeyTitle();
        const BookRow* r = g.row(row);
        return r ? r->key : QString();
    }
    return g.cellText(col - 1, row);
}

bool NoJournalDocuments(TdmTables& dm, const JournalRequest& r, Side side) {
    Database& db = dm.db();
    QVariantList binds{r.xrisiCode, side == Side::Income ? 1 : 2};
    QString where = QStringLiteral("XrisiCode = ? AND ParType = ?");
    if (r.branchCode >= 0) {
        where += QStringLiteral(" AND CompYpokCode = ?");
        binds << r.branchCode;
    }
    const QVariant first = db.scalar(
        QStringLiteral("SELECT MIN(ParDate) FROM %1 WHERE %2").arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), where),
        binds);
    return first.isNull() || first.toString() > r.periodEnd;
}

BookGrid BuildJournalYearGrid(TdmTables& dm, const JournalRequest& r, Side side, JournalPositions& positions,
                              QStringList& problems) {
    return BuildJournalYearGrid(dm, r, side, ReadJournalYear(dm, r), positions, problems);
}

BookGrid BuildJournalYearGrid(TdmTables& dm, const JournalRequest& r, Side side, const std::vector<JournalDocument>& docs,
                              JournalPositions& positions, QStringList& problems) {
    positions = {};
    BookGrid g;
    g.titles = {QStringLiteral("Ημερ/νία"), QStringLiteral("Κ.Κ.-Παρ/κό"), QStringLiteral("Σχόλια")};
    // The pre-check: the side's first document of its own type, in date order, up to the period's end.
    const int ownType = side == Side::Income ? 1 : 2;
    const auto firstOwn = std::find_if(docs.begin(), docs.end(), [&](const Document& d) { return d.parType == ownType; });
    if (firstOwn == docs.end() || firstOwn->stored > r.periodEnd) return g;
    const int endMonth = r.periodEnd.size() >= 10 ? monthIndexOf(r.periodEnd) : 0;

    std::map<int, Month> months;
    std::set<AccountKey> used;  // the accounts the side's lines touch, by the group's number
    std::set<RateKey> rates;
    bool notANumber = false;
    for (const Document& d : docs) {
        if (side == Side::Income && d.parType != 1) continue;
        const int m = monthIndexOf(d.stored);
        Month& month = months[m];
        month.read = true;
        DocRow dr;
        bool taken = side == Side::Income || d.parType == 2;
        for (const Line& l : d.lines) {
            if (l.group < 0) {
                notANumber = true;
                continue;
            }
            if (side == Side::Expense && d.parType != 2 && l.group >= 10) continue;
            const int omada = omadaOf(side, l.group, l.taxisType);
            if (omada == 0) continue;
            taken = true;
            const double net = l.net * d.sign;
            dr.cols.account(AccountKey{omada, l.sec}) += net;
            month.accounts[AccountKey{omada, l.sec}] += net;
            used.insert(AccountKey{omada, l.sec});
            const RateKey rate = rateKey(l.rate);
            if (rate <= 0) continue;
            const double v = l.vat * d.sign;
            dr.cols.vat(rate) += v;
            month.vat[rate] += v;
            rates.insert(rate);
        }
        if (!taken) continue;
        dr.row.kind = RowKind::Document;
        dr.row.key = QString::number(d.aa) + QLatin1Char('-') + QString::number(d.article);
        dr.row.date = flip(d.stored);
        dr.row.document = d.type + QLatin1Char(' ') + d.nbr;
        dr.row.text = d.cust;
        dr.stored = d.stored;
        dr.type = d.type;
        dr.sortNbr = d.nbr;
        const QChar sep(0x1f);
        QString key = d.stored + sep + d.type + sep + d.nbr;
        if (month.keys.contains(key)) {
            dr.sortNbr = d.nbr + QLatin1Char('-') + QString::number(month.docs.size());
            key = d.stored + sep + d.type + sep + dr.sortNbr;
        }
        month.keys.insert(std::move(key));
        month.docs.push_back(std::move(dr));
    }
    if (notANumber) problems << notANumberGroupProblem();
    // (Omada as text, SecLog): the column order.
    std::set<std::pair<QString, SecKey>> accounts;
    for (const AccountKey& k : used) accounts.insert({omadaText(k.Omada), k.SecLog});

    // Columns: accounts by group then second-level account, then the rates.
    {
        OpenWhileRunning prime(dm, "tblPrimeLog");
        OpenWhileRunning sec(dm, "tblSecLog");
        int c = 3;
        for (const auto& [omada, s] : accounts) {
            positions.mast.insert(omada);
            positions.det.emplace(ThesiKey{omada, s}, c++);
            const QString title = dm.LogDescr(omada, secLogText(s));
            g.titles << title;
            g.titleLines = std::max(g.titleLines, CountWords(title));
        }
        g.lastAccountCol = c - 1;
        for (RateKey rate : rates) {
            positions.fpa.emplace(rate, c++);
            g.titles << vatColumnTitle(rate);
        }
    }
    const size_t cells = size_t(g.colCount() - 3);
    std::map<AccountKey, int> accountCols;  // by the group's number, for the lookups of every cell
    for (const auto& [k, col] : positions.det) accountCols.emplace(AccountKey{k.Omada.toInt(), k.SecLog}, col - 3);
    const auto accountCol = [&](const AccountKey& k) { return accountCols.at(k); };
    const auto vatCol = [&](RateKey rate) { return positions.fpa.at(rate) - 3; };

    // Months from the first one read: those with documents of the side, and those without any
    // document read up to the period's end month.
    const int first = months.begin()->first;
    const int last = std::max(months.rbegin()->first, endMonth);
    std::vector<double> cumulative(cells, 0.0);
    size_t rowCount = 0;
    for (const auto& [m, month] : months) rowCount += month.docs.size();
    g.rows.reserve(rowCount + 2 * size_t(last - first + 1));
    for (int m = first; m <= last; ++m) {
        const auto it = months.find(m);
        const bool empty = it == months.end();
        if (empty && m > endMonth) continue;
        if (!empty && it->second.docs.empty()) continue;  // read, but nothing of the side
        BookRow total;
        total.kind = RowKind::MonthTotal;
        total.text = monthRowText(m / 12, m % 12 + 1);
        total.cells.resize(cells);
        if (!empty) {
            Month& month = it->second;
            std::stable_sort(month.docs.begin(), month.docs.end(), [](const DocRow& a, const DocRow& b) {
                if (a.stored != b.stored) return a.stored < b.stored;
                if (a.type != b.type) return a.type < b.type;
                return a.sortNbr < b.sortNbr;
            });
            for (DocRow& dr : month.docs) {
                dr.row.cells.resize(cells);
                for (const auto& [k, v] : dr.cols.StilesPwlisewnDet)
                    if (v != 0.0) dr.row.cells[size_t(accountCol(k))] = v;
                for (const auto& [rate, v] : dr.cols.StilesFPA) dr.row.cells[size_t(vatCol(rate))] = v;
                g.rows.push_back(std::move(dr.row));
            }
            for (const auto& [k, v] : month.accounts) {
                total.cells[size_t(accountCol(k))] = nonZero(v);
                cumulative[size_t(accountCol(k))] += v;
            }
            for (const auto& [rate, v] : month.vat) {
                total.cells[size_t(vatCol(rate))] = nonZero(v);
                cumulative[size_t(vatCol(rate))] += v;
            }
        }
        g.rows.push_back(std::move(total));
        BookRow progressive;
        progressive.kind = RowKind::Progressive;
        progressive.text = progressiveText();
        progressive.cells.resize(cells);
        for (size_t i = 0; i < cells; ++i) progressive.cells[i] = nonZero(cumulative[i]);
        g.rows.push_back(std::move(progressive));
    }
    return g;
}

std::optional<BookGrid> CutJournalPeriod(const BookGrid& y, const QString& start, const QString& end) {
    const auto dateOf = [&](size_t i) { return storedOf(y.rows[i].date); };
    const auto isDoc = [&](size_t i) { return y.rows[i].kind == RowKind::Document; };
    std::optional<size_t> firstDoc, lastDoc;
    for (size_t i = 0; i < y.rows.size(); ++i)
        if (isDoc(i)) {
            if (!firstDoc) firstDoc = i;
            lastDoc = i;
        }
    if (!firstDoc || dateOf(*firstDoc) > end || dateOf(*lastDoc) < start) return std::nullopt;

    BookGrid v;
    v.titles = y.titles;
    v.lastAccountCol = y.lastAccountCol;
    v.titleLines = y.titleLines;
    const size_t cells = size_t(std::max(0, y.colCount() - 3));

    // Carried forward: the documents before the range.
    std::vector<double> carried(cells, 0.0);
    size_t f = 0;
    for (; f < y.rows.size() && (!isDoc(f) || dateOf(f) < start); ++f)
        if (isDoc(f))
            for (size_t c = 0; c < cells && c < y.rows[f].cells.size(); ++c)
                if (y.rows[f].cells[c]) carried[c] += shownAmount(*y.rows[f].cells[c]);
    if (f > 0) {
        BookRow r;
        r.kind = RowKind::CarriedForward;
        r.text = carriedForwardText();
        r.cells.resize(cells);
        for (size_t c = 0; c < cells; ++c) r.cells[c] = nonZero(cents(carried[c]));
        v.rows.push_back(std::move(r));
    }
    // The last document of the range.
    size_t l = *lastDoc;
    while (!(isDoc(l) && dateOf(l) <= end)) --l;
    for (size_t i = f; i <= l && i < y.rows.size(); ++i) v.rows.push_back(y.rows[i]);

    size_t next = l + 1;
    if (next < y.rows.size() && !isDoc(next)) {
        // L closes its month: its month total and progressive rows follow.
        for (size_t i = next; i < y.rows.size() && i < next + 2; ++i) v.rows.push_back(y.rows[i]);
        return v;
    }
    // The month goes on after the range: its totals without the documents after L.
    std::vector<double> after(cells, 0.0);
    size_t i = next;
    for (; i < y.rows.size() && isDoc(i); ++i)
        for (size_t c = 0; c < cells && c < y.rows[i].cells.size(); ++c)
            if (y.rows[i].cells[c]) after[c] += shownAmount(*y.rows[i].cells[c]);
    for (size_t k = i; k < y.rows.size() && k < i + 2; ++k) {
        BookRow r;
        r.kind = y.rows[k].kind;
        r.text = y.rows[k].kind == RowKind::MonthTotal ? y.rows[k].text + QLatin1Char('*') : y.rows[k].text;
        r.cells.resize(cells);
        for (size_t c = 0; c < cells; ++c) {
            const double whole = c < y.rows[k].cells.size() && y.rows[k].cells[c] ? shownAmount(*y.rows[k].cells[c]) : 0.0;
            r.cells[c] = nonZero(cents(whole - after[c]));
        }
        v.rows.push_back(std::move(r));
    }
    return v;
}

BookGrid BuildJournalSummaryGrid(TdmTables& dm, const JournalPositions& positions, const BookGrid& detail) {
    BookTables t;
    t.PwlThesiMast = positions.mast;
    t.PwlThesiDet = positions.det;
    t.FPAThesi = positions.fpa;
    BookGrid s = BuildSummaryGrid(dm, t, detail);
    // Every row keeps the document it sums, for the double click.
    for (size_t i = 0; i < s.rows.size() && i < detail.rows.size(); ++i) s.rows[i].key = detail.rows[i].key;
    return s;
}

}  // namespace vlt::books
