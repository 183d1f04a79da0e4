/*
 * Turns the filled book tables of one side into display grids. BuildDetailGrid lays out the
 * columns (second-level accounts group by group, then the VAT rates) and the rows of each month:
 * carried forward, documents, branch totals, month total, progressive. BuildSummaryGrid shares the
 * detail's rows and adds up each group's and the VAT columns. BuildTotalsGrid keeps only the rows
 * that are not documents, and BuildPrintGrid takes its account and VAT columns from the detail or
 * the summary by the print parameters. Amounts live in one flat array, width cells per row, with
 * NaN for an empty cell. ComputeMonthlyBook reads the year once and runs both sides in turn.
 */
#include "books/BookGrid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/LargeArrays.h"
#include "core/DataModule.h"
#include "core/Common.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::books {

namespace {

// NaN is the empty cell. The code tests for it with v == v and cell != cell, since NaN equals
// nothing, itself included.
constexpr double kBookNoAmount = std::numeric_limits<double>::quiet_NaN();

// A total cell: a sum of 0 stays empty.
std::optional<double> totalCell(double sum) {
    // A negative sum is kept; only an exact 0 becomes empty.
    if (sum == 0.0) return std::nullopt;
    return sum;
}

BookRow totalRow(RowKind kind, const QString& text) {
    BookRow r;
    r.kind = kind;
    r.text = text;
    return r;
}

}  // namespace

// ---- Texts and amounts ---------------------------------------------------------------------------

int CountWords(const QString& text) {
    // Words are split on runs of spaces, tabs not counted. An empty or blank text still counts as
    // 1. Example: "Α  Β Γ" counts 3.
    QString rest = text.trimmed();
    int n = 1;
    for (;;) {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        if (blank < 0) break;
        ++n;
        rest = rest.mid(blank + 1);
        qsizetype i = 0;
        while (i < rest.size() && rest[i] == QLatin1Char(' ')) ++i;
        rest = rest.mid(i);
    }
    return n;
}

// The last word takes whatever is left, and an empty text yields one empty word. TitleWords and
// CountWords must split alike, since the count bounds this loop.
QStringList TitleWords(const QString& text) {
    QStringList words;
    QString rest = text.trimmed();
    const int n = CountWords(text);
    for (int k = 1; k <= n; ++k) {
        if (k == n) {
            words << rest.trimmed();
            break;
        }
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        words << rest.left(blank).trimmed();
        rest = rest.mid(blank + 1).trimmed();
    }
    return words;
}

QString formatAmount(double x) { return greek::formatFixed(x, 2, true); }

double shownAmount(double x) { return greek::roundShown(x, 2); }

QString monthName(int month) {
    static const char* names[] = {"ΙΑΝΟΥΑΡΙΟΣ", "ΦΕΒΡΟΥΑΡΙΟΣ", "ΜΑΡΤΙΟΣ",   "ΑΠΡΙΛΙΟΣ",  "ΜΑΙΟΣ",     "ΙΟΥΝΙΟΣ",
                                  "ΙΟΥΛΙΟΣ",    "ΑΥΓΟΥΣΤΟΣ",   "ΣΕΠΤΕΜΒΡΙΟΣ", "ΟΚΤΩΒΡΙΟΣ", "ΝΟΕΜΒΡΙΟΣ", "ΔΕΚΕΜΒΡΙΟΣ"};
    // A month outside 1 to 12 has no name and gives an empty text.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString monthRowText(int year, int month) {
    return QStringLiteral("ΣΥΝΟΛΟ ΜΗΝΑ ( ") + monthName(month) + QStringLiteral("  ") + QString::number(year) +
           QStringLiteral(" )");
}

QString branchRowText(int code, const QString& descr) {
    // Branch 0 has a fixed text. Any other branch shows its code and description, cut to 32
    // characters.
    if (code == 0) return QStringLiteral("(0)ΣΥΝΟΛΑ : ΕΔΡΑΣ");
    return (QStringLiteral("(") + QString::number(code) + QStringLiteral(")ΣΥΝΟΛΑ : ") + descr).left(32);
}

QString vatColumnTitle(RateKey rate) { return QStringLiteral("Φ.Π.Α. ") + formatAmount(rateOf(rate)) + QLatin1Char('%'); }

QString branchCodeProblem() { return QStringLiteral("Λάθος Κωδικός Υποκαταστήματος / Έδρας"); }

// Row 0 gives the titles, columns 0 to 2 the row's texts, and every later column its amount
// formatted, or empty.
QString BookGrid::cellText(int col, int row) const {
    if (row == 0) return col >= 0 && col < titles.size() ? titles[col] : QString();
    const BookRow* r = this->row(row);
    if (!r) return {};
    switch (col) {
    case 0: return r->date;
    case 1: return r->document.toString();
    case 2: return r->text;
    default: {
        const std::optional<double> v = amountAt(col, row);
        return v ? formatAmount(*v) : QString();
    }
    }
}

QString BookRow::key() const {
    // A row without AA has no key. Otherwise the key is "AA-article", e.g. AA 12 and article 3
    // give "12-3".
    if (keyAA == 0) return {};
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%lld-%d", static_cast<long long>(keyAA), keyArticle);
    return QString::fromLatin1(buf, n);
}

// Lays the amounts out again at the new width: cells held under both widths are kept and new cells
// are empty. Nothing is moved when the width stays the same.
void BookGrid::setWidth(int cells) {
    cells = std::max(0, cells);
    if (cells == m_width) return;
    Amounts moved(rows.size() * size_t(cells), kBookNoAmount);
    for (size_t i = 0; i < std::min(rows.size(), rowsWithAmounts()); ++i)
        for (int c = 0; c < std::min(cells, m_width); ++c)
            moved[i * size_t(cells) + size_t(c)] = m_amounts[i * size_t(m_width) + size_t(c)];
    m_amounts = std::move(moved);
    m_width = cells;
}

void BookGrid::reserveRows(size_t count) {
    rows.reserve(count);
    m_amounts.reserve(count * size_t(m_width));
}

// The amounts are sized by this grid's current width and all emptied, so the width is set before
// the rows are shared.
void BookGrid::shareRows(const BookGrid& other) {
    rows = other.rows;
    m_amounts.assign(rows.size() * size_t(m_width), kBookNoAmount);
}

// Each new row gets width empty cells.
size_t BookGrid::addRow(BookRow row) {
    rows.push_back(std::move(row));
    m_amounts.resize(rows.size() * size_t(m_width), kBookNoAmount);
    return rows.size() - 1;
}

// Copies as many cells as this grid's width holds, from column 3 on.
size_t BookGrid::addRowFrom(const BookGrid& other, size_t index) {
    const size_t at = addRow(other.rows[index]);
    for (int c = 0; c < m_width; ++c) setAmount(at, c + 3, other.amount(index, c + 3));
    return at;
}

void BookGrid::setAmount(size_t index, int col, std::optional<double> v) {
    const int c = col - 3;
    // Column numbers count from the grid's start, amounts from column 3. A column or row out of
    // range is ignored, so a column not found (-1) writes nothing.
    if (c < 0 || c >= m_width || index >= rowsWithAmounts()) return;
    m_amounts[index * size_t(m_width) + size_t(c)] = v ? *v : kBookNoAmount;
}

void BookGrid::addAmount(size_t index, int col, double x) {
    const int c = col - 3;
    if (c < 0 || c >= m_width || index >= rowsWithAmounts()) return;
    double& cell = m_amounts[index * size_t(m_width) + size_t(c)];
    // An empty cell counts as 0. Example: empty + 5 gives 5, then + 2 gives 7.
    cell = (cell != cell ? 0.0 : cell) + x;
}


// Branch descriptions of the year by their AA, for the branch total rows' texts.
QHash<int, QString> branchNames(TdmTables& dm, int xrisiCode) {
    QHash<int, QString> out;
    Database& db = dm.db();
    db.forEach(QStringLiteral("SELECT AA, Descr FROM %1 WHERE XrisiCode = ?").arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
               {xrisiCode}, [&](const Row& r) {
                   out.insert(int(r.integer(0)), r.text(1));
                   return true;
               });
    return out;
}

// ---- Detail grid ---------------------------------------------------------------------------------

BookGrid BuildDetailGrid(BookTables& t, const BookRequest& request, const QHash<int, QString>& branches,
                         QStringList& problems) {
    // Each message is kept once across the whole book.
    const auto problem = [&](const QString& text) {
        if (!problems.contains(text)) problems << text;
    };
    BookGrid g;
    g.titles = {QStringLiteral("Ημερ/νία"), QStringLiteral("Παραστατικό"), QStringLiteral("Σχόλια")};

    // Account columns, group by group, then one column per VAT rate in ascending order.
    int c = 3;
    // A group met twice is reported but still walked. Its second-level accounts are found from the
    // first key of the group on; an account already placed is reported and gets no column.
    for (const QString& omada : t.PwlMast) {
        if (!t.PwlThesiMast.insert(omada).second)
            problem(QStringLiteral("Πρόβλημα .. Προσπάθεια εισαγωγής στις θέσεις στηλών του ίδιου 1βάθμιου"));
        for (auto it = t.PwlDet.lower_bound(ThesiKey{omada, {}}); it != t.PwlDet.end() && it->first.Omada == omada; ++it) {
            if (!t.PwlThesiDet.emplace(it->first, c).second) {
                problem(QStringLiteral("Πρόβλημα .. Προσπάθεια εισαγωγής στις θέσεις στηλών του ίδιου 2βάθμιου"));
                continue;
            }
            g.titles << it->second;
            // titleLines is the most words in any account title.
            g.titleLines = std::max(g.titleLines, CountWords(it->second));
            ++c;
        }
    }
    // The last account column; it is 2 when the side has no accounts.
    g.lastAccountCol = c - 1;
    for (RateKey rate : t.BookStilesFPA) {
        if (!t.FPAThesi.emplace(rate, c).second) {
            problem(QStringLiteral("Πρόβλημα .. Προσπάθεια εισαγωγής στις θέσεις στηλών του ίδιου Φ.Π.Α. "));
            continue;
        }
        g.titles << vatColumnTitle(rate);
        ++c;
    }
    // Example: two groups of 3 and 2 accounts and two rates: c runs 3 to 9 for the columns and
    // ends at 10, so cells is 7 and lastAccountCol is 7.
    const int cells = c - 3;
    // The positions by the group's number, for the lookups of every cell: a side has a few dozen
    // accounts and a few rates, searched in a sorted array.
    std::vector<std::pair<AccountKey, int>> positions;
    {
        std::map<AccountKey, int> byNumber;
        // Keyed by the group's integer (QString::toInt gives 0 for no number) and sorted by the
        // map. Of equal keys, emplace keeps the first position.
        for (const auto& [k, col] : t.PwlThesiDet) byNumber.emplace(AccountKey{k.Omada.toInt(), k.SecLog}, col);
        positions.assign(byNumber.begin(), byNumber.end());
    }
    const std::vector<std::pair<RateKey, int>> ratePositions(t.FPAThesi.begin(), t.FPAThesi.end());
    // A binary search over the sorted positions. An account without a column is reported once and
    // gives -1, which every caller then ignores.
    const auto accountCol = [&](int omada, SecKey sec) -> int {
        const AccountKey key{omada, sec};
        const auto it = std::lower_bound(positions.begin(), positions.end(), key,
                                         [](const std::pair<AccountKey, int>& p, const AccountKey& k) { return p.first < k; });
        if (it == positions.end() || key < it->first) {
            problem(QStringLiteral("Δεν βρέθηκε η θέση του Grid στο αρχείο PwlThesiDet"));
            return -1;
        }
        return it->second;
    };
    const auto vatCol = [&](RateKey rate) -> int {
        const auto it = std::lower_bound(ratePositions.begin(), ratePositions.end(), rate,
                                         [](const std::pair<RateKey, int>& p, RateKey r) { return p.first < r; });
        if (it == ratePositions.end() || rate < it->first) {
            problem(QStringLiteral("Δεν βρέθηκε η θέση του Grid στο αρχείο FPAThesi"));
            return -1;
        }
        return it->second;
    };
    // The width is set before the first row, so every row gets its cells.
    g.setWidth(cells);

    const bool finalised = request.finalisedMonth > 0;
    // f is the finalised month's monthIndex; with no finalised month it stays 0 and the checks on
    // it are not reached.
    const int f = finalised ? monthIndex(request.finalisedYear, request.finalisedMonth) : 0;

    // The sums over every branch of the month (or cumulative) totals of month w.
    const auto sumsRow = [&](RowKind kind, const QString& text, const std::map<TotalsDetKey, double>& det,
                             const std::map<TotalsFpaKey, double>& vat, int w) {
        // Sums every branch's entries of month w: INT_MIN as the lowest branch and group starts
        // the search at the month's first entry. A column not found is left out, and a zero sum
        // leaves its cell empty.
        const size_t r = g.addRow(totalRow(kind, text));
        std::vector<double> sums(size_t(cells), 0.0);
        for (auto it = det.lower_bound(TotalsDetKey{w, INT_MIN, INT_MIN, 0}); it != det.end() && it->first.MinasAA == w; ++it) {
            const int col = accountCol(it->first.Omada, it->first.SecLog);
            if (col >= 3) sums[size_t(col - 3)] += it->second;
        }
        for (auto it = vat.lower_bound(TotalsFpaKey{w, INT_MIN, 0}); it != vat.end() && it->first.MinasAA == w; ++it) {
            const int col = vatCol(it->first.FPADescr);
            if (col >= 3) sums[size_t(col - 3)] += it->second;
        }
        for (int i = 0; i < cells; ++i) g.setAmount(r, i + 3, totalCell(sums[size_t(i)]));
    };

    // Room for every row at once: the shown months' documents and at most three total rows per
    // month besides the branch totals.
    {
        // Every branch total row of the year, plus three rows a month, plus each shown month's
        // documents.
        size_t rowsNeeded = t.TotalsPwlisewnMast.size();
        for (const auto& [w, month] : t.MinesBiblioy) {
            rowsNeeded += 3;
            if (finalised && monthIndex(month.CurEtos, month.CurMinas) <= f) continue;
            rowsNeeded += t.BookPars.month(w).size();
        }
        g.reserveRows(rowsNeeded);
    }
    // Example: March finalised over January to May. January and February give no rows, March one
    // carried-forward row of its cumulative totals, April and May their documents and totals.
    for (const auto& [w, month] : t.MinesBiblioy) {
        const int m = monthIndex(month.CurEtos, month.CurMinas);
        if (finalised && m < f) continue;
        if (finalised && m == f) {
            sumsRow(RowKind::CarriedForward, carriedForwardText(), t.TotalsEkMetafPolDet, t.TotalsEkMetafFPA, w);
            continue;
        }
        // The month's documents.
        for (const BookParsRow& p : t.BookPars.month(w)) {
            // (The texts copied as the row is made: no assignment over empty texts.)
            double* amounts = g.amountsOf(
                g.addRow(BookRow{RowKind::Document, 0, 0, 0, t.BookPars.date(p), t.BookPars.document(p), t.BookPars.cust(p)}));
            // A cell adds to what is there (an empty cell counts as 0); a column not found takes nothing.
            const auto add = [&](int col, double v) {
                if (col < 3 || col - 3 >= cells) return;
                double& cell = amounts[col - 3];
                cell = (cell != cell ? 0.0 : cell) + v;
            };
            for (const auto& [k, v] : t.BookPars.accounts(p))
                if (v != 0.0) add(accountCol(k.Omada, k.SecLog), v);
            for (const auto& [rate, v] : t.BookPars.vat(p)) add(vatCol(rate), v);
        }
        // One total row per branch, in ascending branch order.
        const size_t firstBranchRow = g.rows.size();
        // The set is ordered by month and then branch. Comparing with the last row added leaves
        // one row for each branch of the month.
        for (auto it = t.TotalsPwlisewnMast.lower_bound(TotalsMastKey{w, INT_MIN, INT_MIN});
             it != t.TotalsPwlisewnMast.end() && it->MinasAA == w; ++it) {
            if (g.rows.size() > firstBranchRow && g.rows.back().branchCode == it->YpokCode) continue;
            BookRow r = totalRow(RowKind::BranchTotal, branchRowText(it->YpokCode, branches.value(it->YpokCode)));
            r.branchCode = it->YpokCode;
            g.addRow(std::move(r));
        }
        // A linear search over the month's branch rows only.
        const auto branchRow = [&](int code) -> std::optional<size_t> {
            for (size_t i = firstBranchRow; i < g.rows.size(); ++i)
                if (g.rows[i].branchCode == code) return i;
            return std::nullopt;
        };
        for (auto it = t.TotalsPwlisewnDet.lower_bound(TotalsDetKey{w, INT_MIN, INT_MIN, 0});
             it != t.TotalsPwlisewnDet.end() && it->first.MinasAA == w; ++it) {
            // An account total of a branch without a row is dropped without a message, whereas the
            // VAT totals below report it.
            if (it->second == 0.0) continue;
            if (const auto r = branchRow(it->first.YpokCode)) g.addAmount(*r, accountCol(it->first.Omada, it->first.SecLog), it->second);
        }
        for (auto it = t.TotalsFPA.lower_bound(TotalsFpaKey{w, INT_MIN, 0}); it != t.TotalsFPA.end() && it->first.MinasAA == w; ++it) {
            if (it->second == 0.0) continue;
            const auto r = branchRow(it->first.YpokCode);
            if (!r) {
                problem(branchCodeProblem());
                continue;
            }
            g.addAmount(*r, vatCol(it->first.FPADescr), it->second);
        }
        // The month total sums the month's totals; the progressive row sums the cumulative totals
        // of the same month.
        sumsRow(RowKind::MonthTotal, monthRowText(month.CurEtos, month.CurMinas), t.TotalsPwlisewnDet, t.TotalsFPA, w);
        sumsRow(RowKind::Progressive, progressiveText(), t.TotalsEkMetafPolDet, t.TotalsEkMetafFPA, w);
    }
    return g;
}

// ---- Summary and totals grids --------------------------------------------------------------------

BookGrid BuildSummaryGrid(TdmTables& dm, const BookTables& t, const BookGrid& detail) {
    BookGrid s;
    s.titles = detail.titles.mid(0, 3);
    s.titleLines = detail.titleLines;
    struct Span {
        int first, last;
    };
    std::vector<Span> groups;
    {
        // tblPrimeLog is opened only when closed, for the group descriptions, and put back as it
        // was.
        Table& prime = dm.tbl(QStringLiteral("tblPrimeLog"));
        const bool wasOpen = prime.active();
        if (!wasOpen) prime.open();
        // Each group's span runs from its first to its last detail column. A group with no columns
        // gets no cell and no title.
        for (const QString& omada : t.PwlThesiMast) {
            int first = INT_MAX, last = INT_MIN;
            for (auto it = t.PwlThesiDet.lower_bound(ThesiKey{omada, {}}); it != t.PwlThesiDet.end() && it->first.Omada == omada; ++it) {
                first = std::min(first, it->second);
                last = std::max(last, it->second);
            }
            if (first > last) continue;
            groups.push_back({first, last});
            s.titles << dm.PrimeLogDescr(omada);
        }
        if (!wasOpen) prime.close();
    }
    // One account column per group after the three text columns.
    s.lastAccountCol = 2 + int(groups.size());
    s.titles << vatTotalTitle();
    int vatFirst = INT_MAX, vatLast = INT_MIN;
    for (const auto& [rate, col] : t.FPAThesi) {
        vatFirst = std::min(vatFirst, col);
        vatLast = std::max(vatLast, col);
    }
    // The groups' cells and one VAT total cell. Without any VAT column that cell keeps its title
    // but stays empty.
    const size_t cells = groups.size() + 1;
    s.setWidth(int(cells));
    // The detail columns of each cell, kept inside the detail's amounts.
    const int detailWidth = detail.width();
    // Turns grid columns into cell indices, clamped to the detail's width. Example: span 3 to 5
    // becomes cells 0 to 2.
    const auto inside = [&](Span span) { return Span{std::max(span.first, 3) - 3, std::min(span.last, detailWidth + 2) - 3}; };
    std::vector<Span> spans;
    for (const Span& g : groups) spans.push_back(inside(g));
    const bool vatCell = vatFirst <= vatLast;
    const Span vatSpan = vatCell ? inside(Span{vatFirst, vatLast}) : Span{0, -1};
    // Each cell is rounded as shown before it is added, so a summary cell matches the sum of the
    // detail amounts on screen rather than of the raw values.
    const auto shownSum = [](const double* from, Span span) {
        double sum = 0.0;
        for (int c = span.first; c <= span.last; ++c)
            if (const double v = from[c]; v == v) sum += shownAmount(v);
        return sum;
    };
    const auto cell = [](double sum) { return sum == 0.0 ? std::numeric_limits<double>::quiet_NaN() : sum; };
    // The detail's rows themselves, shared; only the amounts are the summary's own.
    s.shareRows(detail);
    for (size_t d = 0; d < detail.rows.size(); ++d) {
        double* out = s.amountsOf(d);
        const double* from = detail.amountsOf(d);
        if (!from || !out) continue;  // a row without amounts: every cell empty
        for (size_t i = 0; i < spans.size(); ++i) out[i] = cell(shownSum(from, spans[i]));
        if (vatCell) out[spans.size()] = cell(shownSum(from, vatSpan));
    }
    return s;
}

BookGrid BuildTotalsGrid(const BookGrid& source) {
    BookGrid g;
    g.titles = source.titles;
    // The date and document titles are blanked, as are the same texts on each kept row; row texts
    // and amounts stay.
    if (g.titles.size() > 0) g.titles[0].clear();
    if (g.titles.size() > 1) g.titles[1].clear();
    g.lastAccountCol = source.lastAccountCol;
    g.titleLines = source.titleLines;
    g.setWidth(source.width());
    for (size_t i = 0; i < source.rows.size(); ++i) {
        if (source.rows[i].kind == RowKind::Document) continue;
        const size_t at = g.addRowFrom(source, i);
        g.rows[at].date.clear();
        g.rows[at].document.clear();
    }
    return g;
}

// ---- Print grids ---------------------------------------------------------------------------------

std::vector<BranchTotalsEntry> CollectBranchTotals(int accountPresentation, int vatPresentation,
                                                   const BookGrid& detail, const BookGrid& summary) {
    // 1 takes the detail, anything else the summary, for the accounts and for VAT alike.
    const BookGrid& acc = accountPresentation == 1 ? detail : summary;
    const BookGrid& vat = vatPresentation == 1 ? detail : summary;
    std::vector<BranchTotalsEntry> entries;
    for (size_t i = 0; i < acc.rows.size(); ++i) {
        const BookRow& r = acc.rows[i];
        if (r.kind != RowKind::BranchTotal) continue;
        BranchTotalsEntry e;
        e.code = r.branchCode;
        const qsizetype close = r.text.indexOf(QLatin1Char(')'));
        // Drops the "(code)" prefix: "(3)ΣΥΝΟΛΑ : X" becomes "ΣΥΝΟΛΑ : X".
        e.text = close >= 0 ? r.text.mid(close + 1) : r.text;
        for (int c = 3; c <= acc.lastAccountCol; ++c) e.accounts.push_back(acc.amount(i, c));
        // The VAT amounts are read from the same row index of the other grid; the summary holds
        // the detail's rows, so the indices match.
        if (i < vat.rows.size())
            for (int c = vat.lastAccountCol + 1; c < vat.colCount(); ++c) e.vat.push_back(vat.amount(i, c));
        // Every BranchTotal row of every month is collected into this one list.
        entries.push_back(std::move(e));
    }
    // By branch code, ascending, by the exchange sort of the printout.
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].code < entries[i].code) std::swap(entries[i], entries[j]);
    return entries;
}

BookGrid BuildPrintGrid(int printLogType, int printFpaType, const BookGrid& detail, const BookGrid& summary) {
    const std::vector<BranchTotalsEntry> branches = CollectBranchTotals(printLogType, printFpaType, detail, summary);
    const BookGrid& acc = printLogType == 1 ? detail : summary;
    const BookGrid& vat = printFpaType == 1 ? detail : summary;
    // Print columns: 0 and 1 empty, 2 the text, 3 to L the accounts, then the VAT columns.
    // Example: L = 7 and 2 VAT columns give 5 + 2 = 7 cells.
    const int L = acc.lastAccountCol;
    const int vatCols = std::max(0, vat.colCount() - (vat.lastAccountCol + 1));
    BookGrid p;
    p.lastAccountCol = L;
    p.titleLines = detail.titleLines;
    p.titles = {QString(), QString()};
    for (int c = 2; c <= L; ++c) p.titles << acc.titles.value(c);
    for (int c = vat.lastAccountCol + 1; c < vat.colCount(); ++c) p.titles << vat.titles.value(c);
    const int cells = L - 2 + vatCols;
    p.setWidth(cells);
    // Every branch entry, sorted by code, goes in where the first BranchTotal row stands; the
    // later BranchTotal rows add nothing.
    bool branchesPlaced = false;
    for (size_t i = 0; i < acc.rows.size(); ++i) {
        const BookRow& r = acc.rows[i];
        if (r.kind == RowKind::BranchTotal) {
            if (branchesPlaced) continue;
            branchesPlaced = true;
            for (const BranchTotalsEntry& e : branches) {
                BookRow b;
                b.kind = RowKind::BranchTotal;
                b.branchCode = e.code;
                b.text = e.text;
                const size_t at = p.addRow(std::move(b));
                for (size_t k = 0; k < e.accounts.size() && int(k) < L - 2; ++k) p.setAmount(at, int(k) + 3, e.accounts[k]);
                for (size_t k = 0; k < e.vat.size() && int(k) < vatCols; ++k) p.setAmount(at, L + 1 + int(k), e.vat[k]);
            }
            continue;
        }
        // Documents are not printed. Every other row keeps its kind and text with no date or
        // document.
        if (r.kind == RowKind::Document) continue;
        BookRow out;
        out.kind = r.kind;
        out.text = r.text;
        const size_t at = p.addRow(std::move(out));
        for (int c = 3; c <= L; ++c) p.setAmount(at, c, acc.amount(i, c));
        if (i < vat.rows.size())
            for (int k = 0; k < vatCols; ++k) p.setAmount(at, L + 1 + k, vat.amount(i, vat.lastAccountCol + 1 + k));
    }
    return p;
}

// ---- The whole book ------------------------------------------------------------------------------

MonthlyBook ComputeMonthlyBook(TdmTables& dm, const BookRequest& request, BookTables& tables) {
    MonthlyBook book;
    const QHash<int, QString> branches = branchNames(dm, request.xrisiCode);
    // The year is read once and serves both sides.
    const BookYear year = ReadBookYear(dm, request);
    const auto side = [&](Side s, BookSideGrids& grids) {
        // The tables are opened for each side and closed after it, on a throw as well, before the
        // exception goes on.
        tables.OpenBookTables();
        try {
            const SideRun run = ComputeBookSide(dm, request, s, year, tables);
            // True when either side took a document; the problems of both sides are merged, each
            // kept once.
            book.HasBookEntries = book.HasBookEntries || run.tookDocuments;
            for (const QString& p : run.problems)
                if (!book.problems.contains(p)) book.problems << p;
            grids.detail = BuildDetailGrid(tables, request, branches, book.problems);
            grids.summary = BuildSummaryGrid(dm, tables, grids.detail);
            grids.totals = BuildTotalsGrid(grids.detail);
            grids.totalsSummary = BuildTotalsGrid(grids.summary);
        } catch (...) {
            tables.CloseBookTables();
            throw;
        }
        tables.CloseBookTables();
    };
    side(Side::Income, book.income);
    side(Side::Expense, book.expense);
    // Made after both sides, from each side's own detail and summary.
    book.income.print = BuildPrintGrid(request.printLogType, request.printFpaType, book.income.detail, book.income.summary);
    book.expense.print = BuildPrintGrid(request.printLogType, request.printFpaType, book.expense.detail, book.expense.summary);
    return book;
}

}  // namespace vlt::books
