// The monthly book over every combination of branch, finalised month, period, month without
// documents and fiscal year on one small company, each book checked against sums taken straight
// from the company's documents: the month, progressive and carried-forward totals, the branch
// totals of every month and the document rows.
#include <gtest/gtest.h>

#include <QDate>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "BookFixture.h"
#include "books/BookComputation.h"
#include "books/BookGrid.h"
#include "platform/Storage.h"

namespace vlt::test {
namespace {

using books::BookGrid;
using books::BookRow;
using books::MonthlyBook;
using books::RowKind;

// What a document brings to one side of the book: the amounts of its account columns and of its
// VAT columns, signed.
struct SideSums {
    double accounts = 0, vat = 0;
    SideSums& operator+=(const SideSums& o) {
        accounts += o.accounts;
        vat += o.vat;
        return *this;
    }
};

struct FixtureDocument {
    int month = 0;   // fiscal month, 0 the first
    int branch = 0;
    int parType = 1;
    SideSums income, expense;
};

// The company: head office and branches 1, 2 and 3 (3 without documents); in every fiscal month
// but the empty ones, each of 0, 1 and 2 sells (a second account and rate every third month), buys
// every other month (the months differ by branch, so the expense side of a branch starts with
// months of sales only), and branch 1 issues a credit note in month 2.
class CombinationCompany {
public:
    CombinationCompany(bool acrossTheYear, const std::set<int>& emptyMonths) : m_across(acrossTheYear) {
        co.addBranch(2, u8("ΘΕΣΣΑΛΟΝΙΚΗ"));
        co.addBranch(3, u8("ΠΑΤΡΑ"));
        if (acrossTheYear) co.setFiscalYear(QStringLiteral("2024/07/01"), QStringLiteral("2025/06/30"));
        int number = 0;
        Transaction tx(co.db());  // one commit for the whole year
        for (int m = 0; m < 12; ++m) {
            if (emptyMonths.count(m)) continue;
            for (int b = 0; b <= 2; ++b) {
                const double net = 100 * (m + 1) + 10 * b + 0.25;
                const double vat = 24 + m + b + 0.06;
                std::vector<BookLine> sale = {{"70", "00", net, vat, 24}};
                if (m % 3 == 1) sale.push_back({"73", "00", 5.5, 0.72, 13});
                add(m, b, u8("ΤΠ"), 1, 1, ++number, date(m, 10 + b), sale);
                if ((m + b) % 2 == 1)
                    add(m, b, u8("ΤΑ"), 2, 1, ++number, date(m, 5 + b),
                        {{"20", "00", 50.0 + m, 12.5 + b, 24}, {"64", "00", 7.0, 1.68, 24, 0, 1}});
                if (m == 2 && b == 1) add(m, b, u8("ΠΤ"), 1, -1, ++number, date(m, 20), {{"70", "00", 30, 7.2, 24}});
            }
        }
        tx.commit();
    }

    // "yyyy/mm/dd" of a day of fiscal month m.
    QString date(int m, int day) const {
        const auto [y, mm] = calendar(m);
        return QStringLiteral("%1/%2/%3").arg(y).arg(mm, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
    }
    // The last day of fiscal month m.
    QString lastDay(int m) const {
        const auto [y, mm] = calendar(m);
        return QDate(y, mm, 1).addMonths(1).addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
    }
    std::pair<int, int> calendar(int m) const {
        const int first = m_across ? 6 : 0;  // July or January
        return {2024 + (first + m) / 12, (first + m) % 12 + 1};
    }

    // The sums of one side over the documents of the branch (0: every branch) in months from..to.
    SideSums sums(bool income, int branch, int from, int to, std::optional<int> ofBranch = std::nullopt) const {
        SideSums s;
        for (const FixtureDocument& d : m_documents) {
            if (d.month < from || d.month > to) continue;
            if (branch != 0 && d.branch != branch) continue;
            if (ofBranch && d.branch != *ofBranch) continue;
            s += income ? d.income : d.expense;
        }
        return s;
    }
    // The documents of a side in month m of the branch (0: every branch).
    int documents(bool income, int branch, int m) const {
        int n = 0;
        for (const FixtureDocument& d : m_documents)
            if (d.month == m && (branch == 0 || d.branch == branch) && d.parType == (income ? 1 : 2)) ++n;
        return n;
    }

    BookCompany co;

private:
    void add(int m, int branch, const QString& type, int parType, int sign, int number, const QString& day,
             const std::vector<BookLine>& lines) {
        co.addDocument(type, parType, day, QString::number(number), branch, lines);
        FixtureDocument d;
        d.month = m;
        d.branch = branch;
        d.parType = parType;
        for (const BookLine& l : lines) {
            if (parType == 1) {
                d.income.accounts += sign * l.net;
                d.income.vat += sign * l.vat;
            } else if (l.ekpFpa == 1) {
                d.expense.accounts += sign * (l.net + l.vat);  // gross, no VAT column
            } else {
                d.expense.accounts += sign * l.net;
                d.expense.vat += sign * l.vat;
            }
        }
        m_documents.push_back(d);
    }

    bool m_across;
    std::vector<FixtureDocument> m_documents;
};

// The account and VAT sums of a grid row (an empty cell counts 0).
SideSums rowSums(const BookGrid& g, size_t row) {
    SideSums s;
    for (int c = 3; c < g.colCount(); ++c) (c <= g.lastAccountCol ? s.accounts : s.vat) += g.amount(row, c).value_or(0);
    return s;
}

void expectSums(const SideSums& actual, const SideSums& expected, const std::string& where) {
    EXPECT_NEAR(actual.accounts, expected.accounts, 1e-6) << where;
    EXPECT_NEAR(actual.vat, expected.vat, 1e-6) << where;
}

struct Period {
    const char* name;
    int first, last;   // fiscal months
    int emptyBefore;   // the month left without documents before the period's last month
};

TEST(BookCombinations, EveryBookAddsUpToItsDocuments) {
    const Period periods[] = {{"month", 8, 8, 6}, {"quarter", 3, 5, 1}, {"year", 0, 11, 6}};
    for (const bool across : {false, true}) {
        for (const Period& p : periods) {
            for (const int emptyCase : {0, 1, 2}) {
                // No month without documents, one before the period's month, the period's month.
                std::set<int> empty;
                if (emptyCase == 1) empty.insert(p.emptyBefore);
                if (emptyCase == 2) empty.insert(p.last);
                CombinationCompany fx(across, empty);
                for (const int branch : {0, 1, 2, 3}) {
                    // Not finalised (-1), or finalised to any month up to the period's own.
                    for (int f = -1; f <= p.last; ++f) {
                        const std::string where = std::string(across ? "across " : "calendar ") + p.name + " empty " +
                                                  std::to_string(emptyCase) + " branch " + std::to_string(branch) +
                                                  " finalised " + std::to_string(f);
                        SCOPED_TRACE(where);
                        books::BookRequest r = fx.co.request(fx.lastDay(p.last), branch);
                        r.periodStart = fx.date(p.first, 1);
                        if (f >= 0) std::tie(r.finalisedYear, r.finalisedMonth) = fx.calendar(f);
                        MonthlyBook book;
                        books::BookTables t;
                        ASSERT_NO_THROW(book = books::ComputeMonthlyBook(fx.co.root.dm(), r, t));
                        EXPECT_TRUE(book.problems.isEmpty()) << str(book.problems.join(u'|'));
                        EXPECT_EQ(book.HasBookEntries, branch != 3);
                        for (const bool income : {true, false}) {
                            const BookGrid& g = income ? book.income.detail : book.expense.detail;
                            const std::string side = income ? " income" : " expense";
                            if (branch == 3) {
                                EXPECT_TRUE(g.rows.empty()) << side;
                                continue;
                            }
                            // The months the book shows: from the one after the finalised month
                            // (that one as the total carried forward) to the period's.
                            std::vector<int> months;
                            for (int m = f + 1; m <= p.last; ++m) months.push_back(m);
                            size_t at = 0;
                            if (f >= 0) {
                                ASSERT_GE(g.rows.size(), 1u) << side;
                                EXPECT_EQ(g.rows[0].kind, RowKind::CarriedForward) << side;
                                expectSums(rowSums(g, 0), fx.sums(income, branch, 0, f), where + side + " carried");
                                at = 1;
                            }
                            for (const int m : months) {
                                const std::string in = where + side + " month " + std::to_string(m);
                                int docs = 0;
                                std::set<int> branchesShown;
                                while (at < g.rows.size() && g.rows[at].kind != RowKind::MonthTotal) {
                                    const BookRow& row = g.rows[at];
                                    if (row.kind == RowKind::Document) {
                                        ++docs;
                                    } else {
                                        EXPECT_EQ(row.kind, RowKind::BranchTotal) << in;
                                        branchesShown.insert(row.branchCode);
                                        expectSums(rowSums(g, at), fx.sums(income, branch, m, m, row.branchCode),
                                                   in + " branch row " + std::to_string(row.branchCode));
                                    }
                                    ++at;
                                }
                                ASSERT_LT(at + 1, g.rows.size()) << in;
                                const auto [y, mm] = fx.calendar(m);
                                EXPECT_EQ(g.rows[at].text, books::monthRowText(y, mm)) << in;
                                expectSums(rowSums(g, at), fx.sums(income, branch, m, m), in + " month total");
                                EXPECT_EQ(g.rows[at + 1].kind, RowKind::Progressive) << in;
                                expectSums(rowSums(g, at + 1), fx.sums(income, branch, 0, m), in + " progressive");
                                at += 2;
                                EXPECT_EQ(docs, fx.documents(income, branch, m)) << in;
                                // Every branch with amounts in the month has its row.
                                for (int b = 0; b <= 3; ++b) {
                                    const SideSums s = fx.sums(income, branch, m, m, b);
                                    if (s.accounts != 0 || s.vat != 0) {
                                        EXPECT_TRUE(branchesShown.count(b)) << in << " branch " << b;
                                    }
                                }
                            }
                            EXPECT_EQ(at, g.rows.size()) << side;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vlt::test
