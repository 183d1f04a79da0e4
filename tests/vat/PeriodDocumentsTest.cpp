// The period's documents as the periodic returns read them: in date order (by key within a date),
// each with its lines in number order whatever order the lines lie in and whichever walk the
// period's span asks for, and each with its type's sign, its counterparty's kind and its branch's
// book category.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Storage.h"
#include "support/TestSupport.h"
#include "vat/PeriodDocuments.h"

namespace vlt::vat {
namespace {

const QString kAfm = QStringLiteral("094014201");

struct Books {
    test::DataRoot root;
    Database& db = root.db();

    Books() {
        root.createCompany(kAfm);
        root.createYear(kAfm, 1);
        const QString syn = db.qualified(Scope::Shared, QStringLiteral("Syn"));
        for (const auto& [afm, country] : std::vector<std::pair<QString, int>>{
                 {QStringLiteral("GR1"), 0}, {QStringLiteral("EU1"), 1}, {QStringLiteral("XX1"), 2}, {QStringLiteral("ODD"), 3}})
            db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Afm, LastName, CountryType) VALUES (?, 'S', ?)").arg(syn), {afm, country});
        const QString parCat = db.qualified(Scope::Shared, QStringLiteral("ParCat"));
        db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo) VALUES ('Q+', 'T', 1, '')").arg(parCat));
        db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo) VALUES ('Q-', 'C', 1, '-')").arg(parCat));
        db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, AA, Descr, BookType) VALUES (1, 7, 'B', 1)")
                    .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))));
    }

    void document(qint64 aa, const QString& date, const QString& type = QStringLiteral("Q+"),
                  const QString& afm = QStringLiteral("GR1"), int noSyn = 0, int branch = 0) {
        db.exec(QStringLiteral("INSERT INTO %1 (AA, ParType, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, CustAFM, "
                               "NoSyn) VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?)")
                    .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                {aa, branch, date, type, QString::number(aa), afm, noSyn});
    }
    // A line whose net is aa.nbr, so that the read shows which it is.
    void line(qint64 aa, int nbr) {
        db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogType, LogPrimeLog, LogSecLog, KathariAxia, LogCode) "
                               "VALUES (?, ?, 1, '70', '00', ?, ?)")
                    .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                {aa, nbr, double(aa) + nbr / 100.0, QStringLiteral("70.00.%1").arg(nbr)});
    }

    // What readPeriodLines hands over, in its order: "d<AA> <date>" per document (with its sign,
    // kind and branch's category when asked), "l<net> <code>" per line.
    QStringList read(const QString& from, const QString& to, bool details = false, bool branches = false) {
        QStringList out;
        readPeriodLines(
            db, 1, from, to, branches,
            [&](const PeriodDocument& d) {
                QString s = QStringLiteral("d%1 %2").arg(d.AA).arg(QString::fromLatin1(d.ParDate));
                if (details) s += QStringLiteral(" sign %1 kind %2 books %3").arg(d.sign).arg(d.kind).arg(d.branchBookType);
                out << s;
            },
            [&](const PeriodDocument&, const PeriodLine& l) {
                out << QStringLiteral("l%1 %2").arg(l.KathariAxia, 0, 'f', 2).arg(QString::fromLatin1(l.LogCode));
            });
        return out;
    }
};

QString day(int d) { return QStringLiteral("2024/%1/%2").arg(1 + d / 28, 2, 10, QLatin1Char('0')).arg(1 + d % 28, 2, 10, QLatin1Char('0')); }

// Documents dated by the table (of the day numbers above), their lines written in the order given;
// the period's documents must come in date order, each with its lines in number order.
TEST(PeriodDocuments, DocumentsInDateOrderAndLinesInNumberOrderWhateverTheWalk) {
    struct Case {
        const char* what;
        std::vector<int> days;                  // document i + 1 is dated day(days[i])
        std::vector<std::pair<int, int>> disk;  // (document, line number) in the order written
        int from, to;                           // the period, in days
    };
    const Case cases[] = {
        {"the period most of the table, lines last first and interleaved",
         {5, 3, 5, 1, 4},
         {{2, 2}, {1, 3}, {2, 1}, {1, 1}, {4, 1}, {1, 2}, {5, 2}, {5, 1}},
         1,
         5},
        {"a narrow period of a long year (through the key)",
         {1, 2, 3, 4, 5, 6, 7, 9, 8, 10, 11, 12, 13, 14, 15, 16},
         {{9, 2}, {8, 1}, {9, 1}, {8, 3}, {8, 2}, {1, 1}, {16, 1}, {10, 1}},
         8,
         10},
        {"two documents of a wide span (each through the key)",
         {50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 50},
         {{25, 2}, {1, 1}, {2, 1}, {25, 1}, {1, 3}, {1, 2}},
         40,
         60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Books b;
        for (size_t i = 0; i < c.days.size(); ++i) b.document(qint64(i + 1), day(c.days[i]));
        for (const auto& [doc, nbr] : c.disk) b.line(doc, nbr);
        // Expected: by date then key; each document's lines by number.
        std::vector<int> docs;
        for (size_t i = 0; i < c.days.size(); ++i)
            if (c.days[i] >= c.from && c.days[i] <= c.to) docs.push_back(int(i + 1));
        std::stable_sort(docs.begin(), docs.end(), [&](int x, int y) { return c.days[size_t(x - 1)] < c.days[size_t(y - 1)]; });
        QStringList expected;
        for (const int aa : docs) {
            expected << QStringLiteral("d%1 %2").arg(aa).arg(day(c.days[size_t(aa - 1)]));
            std::vector<int> nbrs;
            for (const auto& [doc, nbr] : c.disk)
                if (doc == aa) nbrs.push_back(nbr);
            std::sort(nbrs.begin(), nbrs.end());
            for (const int n : nbrs) expected << QStringLiteral("l%1 70.00.%2").arg(aa + n / 100.0, 0, 'f', 2).arg(n);
        }
        EXPECT_EQ(b.read(day(c.from), day(c.to)), expected);
    }
}

// The sign of the document's type ("-" lowers; a type not found counts +1), the kind of its
// counterparty (1 EU, 2 third country; none, NoSyn, not found or another country type 0) and the
// book category of its branch in the fiscal year (0 without its row, or when not asked for).
TEST(PeriodDocuments, SignKindAndBranchOfEachDocument) {
    Books b;
    b.document(1, day(1), QStringLiteral("Q-"), QStringLiteral("EU1"));
    b.document(2, day(1), QStringLiteral("QX"), QStringLiteral("XX1"), 0, 7);
    b.document(3, day(1), QStringLiteral("Q+"), QStringLiteral("EU1"), 1, 7);
    b.document(4, day(1), QStringLiteral("Q-"), QStringLiteral("NONE"), 0, 8);
    b.document(5, day(1), QStringLiteral("Q+"), QStringLiteral("ODD"));
    b.document(6, day(1), QStringLiteral("Q+"), QString(), 1);
    b.document(7, day(1), QStringLiteral("Q-"), QStringLiteral("EU1"), 0, 7);
    b.line(2, 1);
    const QString date = day(1);
    EXPECT_EQ(b.read(date, date, true, true),
              (QStringList{QStringLiteral("d1 %1 sign -1 kind 1 books 0").arg(date), QStringLiteral("d2 %1 sign 1 kind 2 books 1").arg(date),
                           QStringLiteral("l2.01 70.00.1"), QStringLiteral("d3 %1 sign 1 kind 0 books 1").arg(date),
                           QStringLiteral("d4 %1 sign -1 kind 0 books 0").arg(date), QStringLiteral("d5 %1 sign 1 kind 0 books 0").arg(date),
                           QStringLiteral("d6 %1 sign 1 kind 0 books 0").arg(date), QStringLiteral("d7 %1 sign -1 kind 1 books 1").arg(date)}));
    EXPECT_EQ(b.read(date, date, true, false).first(), QStringLiteral("d1 %1 sign -1 kind 1 books 0").arg(date));
    EXPECT_EQ(b.read(date, date, true, false).at(1), QStringLiteral("d2 %1 sign 1 kind 2 books 0").arg(date));
    EXPECT_TRUE(b.read(day(2), day(3)).isEmpty());
}

}  // namespace
}  // namespace vlt::vat
