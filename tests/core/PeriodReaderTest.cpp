// The period reader: the documents chosen, in key and in date order whatever walk the span asks
// for, and their lines joined to them in key order whatever walk is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/PeriodReader.h"
#include "platform/Schema.h"
#include "platform/ShortText.h"
#include "support/LooseTables.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

const QString kAfm = QStringLiteral("094019245");

struct Fixture {
    test::DataRoot root;
    Database& db = root.db();

    Fixture() {
        root.createCompany(kAfm);
        root.createYear(kAfm, 1);
    }

    void document(qint64 aa, const QString& date, int branch = 0, int year = 1) {
        db.exec(QStringLiteral("INSERT INTO xrisi.Parastat (AA, XrisiCode, CompYpokCode, ParDate, ParNbr) VALUES (?, ?, ?, ?, ?)"),
                {aa, year, branch, date, QString::number(aa)});
    }
    void line(qint64 aa, int nbr, double net) {
        db.exec(QStringLiteral("INSERT INTO xrisi.Kiniseis (ParAA, KinisiNbr, KathariAxia) VALUES (?, ?, ?)"), {aa, nbr, net});
    }

    // The keys read by key, and every line as "key/number/net" in the order given.
    QStringList linesOf(PeriodReader& r) {
        QStringList out;
        r.readLines(QStringLiteral("k.KathariAxia"), [&](const Row& row, size_t doc) {
            EXPECT_EQ(r.keys()[doc], row.integer(0));
            out << QStringLiteral("%1/%2/%3").arg(row.integer(0)).arg(row.integer(1)).arg(row.number(2));
        });
        return out;
    }
};

std::vector<qint64> readByKey(PeriodReader& r, const DocumentFilter& f = {}, bool within = false) {
    r.readDocuments(QStringLiteral("p.ParNbr"), [](const Row&) { return true; }, f, within);
    return {r.keys().begin(), r.keys().end()};
}

}  // namespace

TEST(PeriodReader, DocumentsOfTheChoiceInKeyOrder) {
    Fixture x;
    x.document(1, QStringLiteral("2026/01/05"));
    x.document(2, QStringLiteral("2026/03/01"), 1);
    x.document(3, QStringLiteral("2026/01/31"));
    x.document(4, QStringLiteral("2026/02/01"), 0, 2);
    x.document(5, QStringLiteral("2026/12/31"));
    struct Case {
        PeriodChoice choice;
        DocumentFilter filter;
        std::vector<qint64> keys;
    } cases[] = {
        // No fiscal year chosen: the one bound (1), so document 4 of fiscal year 2 is not taken.
        {{}, {}, {1, 2, 3, 5}},
        {{QStringLiteral("2026/01/01"), QStringLiteral("2026/01/31")}, {}, {1, 3}},
        {{QString(), QStringLiteral("2026/02/01")}, {}, {1, 3}},
        {{QString(), QString(), 2}, {}, {4}},
        {{QStringLiteral("2026/03/01"), QString()}, {}, {2, 5}},
        {{QString(), QString(), 1}, {}, {1, 2, 3, 5}},
        {{QString(), QString(), 1, 0}, {}, {1, 3, 5}},
        {{}, {QStringLiteral("p.ParNbr <> ?"), {QStringLiteral("3")}}, {1, 2, 5}},
        // A filter tested first, its values bound before the choice's.
        {{QStringLiteral("2026/01/01"), QStringLiteral("2026/12/31"), 1, 0}, {QStringLiteral("p.ParNbr <> ?"), {QStringLiteral("3")}, true}, {1, 5}},
        {{QStringLiteral("2026/01/06"), QString(), std::nullopt, 1}, {QStringLiteral("p.ParNbr <> ?"), {QStringLiteral("9")}, true}, {2}},
    };
    for (const Case& c : cases) {
        PeriodReader r(x.db, c.choice);
        EXPECT_EQ(readByKey(r, c.filter), c.keys) << test::str(c.choice.from) << " " << test::str(c.choice.to);
        PeriodReader bounded(x.db, c.choice);
        EXPECT_EQ(readByKey(bounded, c.filter, true), c.keys);
    }
    PeriodReader none(x.db, {QStringLiteral("2027/01/01"), QStringLiteral("2027/12/31")});
    EXPECT_TRUE(readByKey(none, {}, true).empty());
    EXPECT_EQ(none.periodKeys().count, 0);
}

TEST(PeriodReader, LinesJoinedInKeyOrderWhateverTheWalk) {
    Fixture x;
    // 40 documents, each of two lines; document 7 given a third line last, stored after the rest.
    for (int aa = 1; aa <= 40; ++aa) {
        x.document(aa, QStringLiteral("2026/01/%1").arg(1 + aa % 28, 2, 10, QChar('0')), aa == 20 ? 1 : 0);
        x.line(aa, 1, aa);
        x.line(aa, 2, aa + 0.5);
    }
    x.line(7, 3, 99);
    const auto expected = [](const std::vector<qint64>& keys) {
        QStringList out;
        for (const qint64 aa : keys) {
            out << QStringLiteral("%1/1/%2").arg(aa).arg(double(aa)) << QStringLiteral("%1/2/%2").arg(aa).arg(aa + 0.5);
            if (aa == 7) out << QStringLiteral("7/3/99");
        }
        return out;
    };
    {
        // The whole table, as the lines lie: document 7's third line comes last.
        PeriodReader r(x.db, {});
        readByKey(r, {QStringLiteral("p.AA <> 20"), {}});
        QStringList lines = x.linesOf(r);
        ASSERT_EQ(lines.size(), 79);
        EXPECT_EQ(lines.last(), QStringLiteral("7/3/99"));
    }
    {
        // A narrow span: through the key, in key order.
        PeriodReader r(x.db, {});
        const auto keys = readByKey(r, {QStringLiteral("p.AA BETWEEN 5 AND 12"), {}});
        EXPECT_EQ(x.linesOf(r), expected(keys));
    }
    {
        // A few documents of a wide span: the list of their keys joined to their lines.
        PeriodReader r(x.db, {});
        const auto keys = readByKey(r, {QStringLiteral("p.AA IN (2, 7, 39)"), {}});
        EXPECT_EQ(x.linesOf(r), expected(keys));
    }
    {
        // Lines tested, and a walk stopped by the caller, in each plan.
        for (const QString& taken : {QStringLiteral("p.AA <> 20"), QStringLiteral("p.AA BETWEEN 5 AND 12"),
                                     QStringLiteral("p.AA IN (2, 7, 39)")}) {
            PeriodReader r(x.db, {});
            readByKey(r, {taken, {}});
            QStringList seconds;
            r.readLines(QString(), [&](const Row& row, size_t) { seconds << QString::number(row.integer(0)); }, QStringLiteral("k.KinisiNbr = 2"));
            EXPECT_EQ(qsizetype(seconds.size()), qsizetype(r.keys().size())) << test::str(taken);
            int seen = 0;
            r.readLines(QString(), [&](const Row&, size_t) { return ++seen < 3; });
            EXPECT_EQ(seen, 3) << test::str(taken);
        }
    }
    {
        // Lines of documents not taken are passed over.
        PeriodReader r(x.db, {QString(), QString(), std::nullopt, 1});
        EXPECT_EQ(x.linesOf(r), QStringList{});
        readByKey(r);
        EXPECT_EQ(x.linesOf(r), expected({20}));
    }
}

// Lines whose key no document holds, before the table's first key and after its last, are
// passed over whether the walk tests the lines' keys or not.
TEST(PeriodReader, LinesWithoutTheirDocumentPassedOver) {
    Fixture x;
    x.line(0, 1, 0.5);
    for (int aa = 1; aa <= 3; ++aa) {
        x.document(aa, QStringLiteral("2026/01/0%1").arg(aa));
        x.line(aa, 1, aa);
    }
    x.line(9, 1, 9.5);
    struct Case {
        QString taken;
        QString lineTests;
        QStringList lines;
    } cases[] = {
        {QString(), QString(), {QStringLiteral("1/1/1"), QStringLiteral("2/1/2"), QStringLiteral("3/1/3")}},
        {QString(), QStringLiteral("k.KathariAxia > 1.5"), {QStringLiteral("2/1/2"), QStringLiteral("3/1/3")}},
        {QStringLiteral("p.AA <> 1"), QString(), {QStringLiteral("2/1/2"), QStringLiteral("3/1/3")}},
        {QStringLiteral("p.AA <> 3"), QString(), {QStringLiteral("1/1/1"), QStringLiteral("2/1/2")}},
    };
    for (const Case& c : cases) {
        PeriodReader r(x.db, {});
        readByKey(r, {c.taken, {}});
        QStringList lines;
        r.readLines(QStringLiteral("k.KathariAxia"), [&](const Row& row, size_t doc) {
            EXPECT_EQ(r.keys()[doc], row.integer(0));
            lines << QStringLiteral("%1/%2/%3").arg(row.integer(0)).arg(row.integer(1)).arg(row.number(2));
        }, c.lineTests);
        EXPECT_EQ(lines, c.lines) << test::str(c.taken) << " " << test::str(c.lineTests);
    }
}

// The lines of documents scattered over their span, each document joined to its lines: in key
// order, a document the caller did not take has none read, the line tests and a stop kept.
TEST(PeriodReader, LinesOfScatteredDocumentsInKeyOrder) {
    Fixture x;
    // 30 documents of two lines, every third of January; the first lines of documents 9 and 10
    // stored last.
    for (int aa = 1; aa <= 30; ++aa) {
        x.document(aa, aa % 3 == 0 ? QStringLiteral("2026/01/15") : QStringLiteral("2026/02/15"));
        if (aa != 9 && aa != 10) x.line(aa, 1, aa);
        x.line(aa, 2, aa + 0.5);
    }
    x.line(9, 1, 9);
    x.line(10, 1, 10);
    const auto through = [&](PeriodReader& r, const QString& tests = {}) {
        QStringList out;
        r.readLines(QStringLiteral("k.KathariAxia"), [&](const Row& row, size_t doc) {
            EXPECT_EQ(r.keys()[doc], row.integer(0));
            out << QStringLiteral("%1/%2/%3").arg(row.integer(0)).arg(row.integer(1)).arg(row.number(2));
        }, tests);
        return out;
    };
    const auto lines = [](const std::vector<qint64>& keys, bool firsts = true) {
        QStringList out;
        for (const qint64 aa : keys) {
            if (firsts) out << QStringLiteral("%1/1/%2").arg(aa).arg(double(aa));
            out << QStringLiteral("%1/2/%2").arg(aa).arg(aa + 0.5);
        }
        return out;
    };
    for (const bool within : {false, true}) {
        PeriodReader r(x.db, {QStringLiteral("2026/01/01"), QStringLiteral("2026/01/31"), std::nullopt, std::nullopt});
        r.readDocuments(QString(), [](const Row& row) { return row.integer(0) != 12; }, {}, within);
        EXPECT_EQ(through(r), lines({3, 6, 9, 15, 18, 21, 24, 27, 30}));
        EXPECT_EQ(through(r, QStringLiteral("k.KinisiNbr = 2")), lines({3, 6, 9, 15, 18, 21, 24, 27, 30}, false));
        int seen = 0;
        r.readLines(QString(), [&](const Row&, size_t) { return ++seen < 4; });
        EXPECT_EQ(seen, 4);
    }
    {
        // Most of the span's keys: the whole table as the lines lie.
        PeriodReader r(x.db, {QStringLiteral("2026/02/01"), QStringLiteral("2026/02/28"), std::nullopt, std::nullopt});
        readByKey(r);
        QStringList all = through(r);
        ASSERT_EQ(all.size(), 40);
        EXPECT_EQ(all.last(), QStringLiteral("10/1/10"));
    }
}

TEST(PeriodReader, DocumentsByDateWhateverTheWalk) {
    Fixture x;
    // Dense keys 1..30 in date order but for 12, entered late with an earlier date.
    for (int aa = 1; aa <= 30; ++aa) x.document(aa, QStringLiteral("2026/02/%1").arg(aa % 28 + 1, 2, 10, QChar('0')));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET ParDate = '2026/02/03' WHERE AA = 12"));
    // Sparse: a few dated in March among many keys.
    for (int aa = 100; aa <= 200; aa += 50) x.document(aa, QStringLiteral("2026/03/%1").arg(30 - aa / 50, 2, 10, QChar('0')));
    for (int aa = 101; aa <= 199; ++aa)
        if (aa != 150) x.document(aa, QStringLiteral("2026/04/01"));

    struct Case {
        QString from, to;
        bool restarts;
    } cases[] = {
        {QStringLiteral("2026/02/01"), QStringLiteral("2026/02/28"), true},    // dense, a date goes back
        {QStringLiteral("2026/02/13"), QStringLiteral("2026/02/28"), false},   // dense, in order
        {QStringLiteral("2026/03/01"), QStringLiteral("2026/03/31"), false},   // sparse: the date index
        {QString(), QStringLiteral("2026/03/31"), false},                      // sparse, open at its start
        {QStringLiteral("2026/03/01"), QString(), true},                       // dense, open at its end, a date goes back
    };
    for (const Case& c : cases) {
        const QList<QVariantList> want =
            x.db.select(QStringLiteral("SELECT AA FROM xrisi.Parastat WHERE ParDate BETWEEN ? AND ? AND AA % 5 <> 0 "
                                       "ORDER BY ParDate, AA"),
                        {c.from.isNull() ? QStringLiteral("") : c.from, c.to.isNull() ? QStringLiteral("9") : c.to});
        PeriodReader r(x.db, {c.from, c.to, 1});
        std::vector<qint64> added, kept;
        bool restarted = false;
        const auto order = r.readDocumentsByDate(
            QString(),
            [&](const Row& row, bool keeping) {
                if (row.integer(0) % 5 == 0) return false;
                (keeping ? kept : added).push_back(row.integer(0));
                return true;
            },
            [&] {
                restarted = true;
                added.clear();
            });
        EXPECT_EQ(restarted, c.restarts) << test::str(c.from);
        EXPECT_EQ(order.has_value(), c.restarts);
        if (order) {
            EXPECT_TRUE(added.empty());
            for (const quint32 i : *order) added.push_back(kept[i]);
        }
        ASSERT_EQ(qsizetype(added.size()), want.size()) << test::str(c.from);
        for (qsizetype i = 0; i < want.size(); ++i) EXPECT_EQ(added[size_t(i)], want[i][0].toLongLong());
    }
}

namespace {

// The damage noted, one "key/line/fault" a row, in key order.
QStringList noted(const PeriodReader& r) {
    QStringList out;
    for (const DamagedRow& d : r.damage().rows()) out << QStringLiteral("%1/%2/%3").arg(d.key).arg(d.line).arg(int(d.fault));
    out.sort();
    return out;
}

QString fault(qint64 key, qint64 line, RowFault f) { return QStringLiteral("%1/%2/%3").arg(key).arg(line).arg(int(f)); }

}  // namespace

// Damaged documents and lines are never handed on, in any walk, and each is noted once: those a
// walk meets where it meets them, those beyond the table's keys or dates wherever the walk goes.
TEST(PeriodReader, DamagedRowsLeftOutAndNotedOnceWhateverTheWalk) {
    Fixture x;
    for (int aa = 1; aa <= 40; ++aa) {
        if (aa == 30) continue;  // a gap, whose lines have no document
        x.document(aa, QStringLiteral("2026/01/%1").arg(1 + aa % 28, 2, 10, QChar('0')));
        x.line(aa, 1, aa);
    }
    x.line(30, 1, 30);
    x.document(41, QStringLiteral(""));
    x.document(42, QStringLiteral("2026-01-05"));
    x.document(43, QStringLiteral("2026/01/07"));
    x.document(44, QStringLiteral("2026/02/29"));
    for (int aa = 41; aa <= 44; ++aa) x.line(aa, 1, aa);
    // Missing values, as a file written by other means may hold them.
    test::allowNulls(x.db, QStringLiteral("Parastat"));
    test::allowNulls(x.db, QStringLiteral("Kiniseis"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET ParDate = NULL WHERE AA = 43"));
    x.db.exec(QStringLiteral("INSERT INTO xrisi.Kiniseis (ParAA, KinisiNbr, KathariAxia) VALUES "
                             "(5, NULL, 1), (6, 2, 'abc'), (8, 2, 9e999), (9, 2, -9e999), (NULL, 4, 1), (100, 1, 1)"));
    const QStringList always = {fault(0, 4, RowFault::noDocumentKey), fault(41, 0, RowFault::noDate),
                                fault(43, 0, RowFault::noDate), fault(100, 0, RowFault::noDocument)};
    struct Case {
        QString taken;
        QStringList met;  // besides those always noted
    } cases[] = {
        {QString(), {fault(5, 0, RowFault::noLineNumber), fault(6, 2, RowFault::textAmount), fault(8, 2, RowFault::infiniteAmount),
                     fault(9, 2, RowFault::infiniteAmount), fault(30, 0, RowFault::noDocument), fault(42, 0, RowFault::badDate),
                     fault(44, 0, RowFault::badDate)}},
        {QStringLiteral("p.AA BETWEEN 5 AND 12"), {fault(5, 0, RowFault::noLineNumber), fault(6, 2, RowFault::textAmount),
                                                   fault(8, 2, RowFault::infiniteAmount), fault(9, 2, RowFault::infiniteAmount)}},
        {QStringLiteral("p.AA IN (2, 6, 39)"), {fault(6, 2, RowFault::textAmount)}},
        {QStringLiteral("p.AA >= 35"), {fault(42, 0, RowFault::badDate), fault(44, 0, RowFault::badDate)}},
    };
    for (const Case& c : cases) {
        PeriodReader r(x.db, {});
        const std::vector<qint64> keys = readByKey(r, {c.taken, {}});
        for (const qint64 k : keys) EXPECT_TRUE(k <= 40) << k;
        QStringList lines;
        r.readLines(QStringLiteral("k.KathariAxia"), [&](const Row& row, size_t doc) {
            EXPECT_EQ(r.keys()[doc], row.integer(0));
            lines << QStringLiteral("%1/%2").arg(row.integer(0)).arg(row.integer(1));
        }, {}, {2});
        QStringList want;
        for (const qint64 k : keys) want << QStringLiteral("%1/1").arg(k);
        EXPECT_EQ(lines, want) << test::str(c.taken);
        QStringList all = always + c.met;
        all.sort();
        EXPECT_EQ(noted(r), all) << test::str(c.taken);
        // Read again: nothing noted twice.
        readByKey(r, {c.taken, {}});
        x.linesOf(r);
        EXPECT_EQ(noted(r), all) << test::str(c.taken);
    }
    // By date: the damaged documents neither handed on nor make the walk start again.
    PeriodReader r(x.db, {QString(), QStringLiteral("2026/12/31")});
    std::vector<qint64> added;
    const auto order = r.readDocumentsByDate(
        QString(), [&](const Row& row, bool) { added.push_back(row.integer(0)); return true; }, [&] { added.clear(); });
    for (const qint64 k : added) EXPECT_TRUE(k <= 40) << k;
    EXPECT_EQ(added.size(), 39u);
    EXPECT_TRUE(r.damage().rows().size() >= 4u);
    EXPECT_TRUE(noted(r).contains(fault(42, 0, RowFault::badDate)));
}

// A document dated outside the fiscal year that is bound is damaged too, found wherever the
// period lies; the message names each by type, number and key, ten then how many more.
TEST(PeriodReader, DatesOutsideTheFiscalYearAndTheMessage) {
    Fixture x;
    x.db.exec(QStringLiteral("INSERT INTO comp.Xrisi (AA, StartDate, EndDate) VALUES (1, '2026/01/01', '2026/12/31')"));
    x.document(1, QStringLiteral("2026/03/01"));
    x.document(2, QStringLiteral("2025/12/31"));
    x.document(3, QStringLiteral("2027/01/01"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET ParCatType = 'ΤΠΥ', ParNbrPart2 = 'Α' WHERE AA = 2"));
    PeriodReader r(x.db, {QStringLiteral("2026/03/01"), QStringLiteral("2026/03/31")});
    EXPECT_EQ(readByKey(r), std::vector<qint64>{1});
    EXPECT_EQ(noted(r), (QStringList{fault(2, 0, RowFault::outOfYear), fault(3, 0, RowFault::outOfYear)}));
    const QString message = r.damage().message(x.db);
    EXPECT_TRUE(message.contains(QStringLiteral("Παραστατικό «ΤΠΥ 2Α» (κλειδί 2): ημερομηνία 31/12/2025 εκτός της χρήσης")))
        << test::str(message);
    EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 3): ημερομηνία 01/01/2027 εκτός της χρήσης"))) << test::str(message);

    // Chosen by fiscal year, a document of another one is not this year's: its dates are its own
    // year's, and it is neither read nor named.
    x.document(4, QStringLiteral("2027/01/05"), 0, 2);
    x.document(5, QStringLiteral("2025/06/30"), 0, 2);
    x.document(6, QStringLiteral("2026/05/05"), 0, 2);
    PeriodReader ofYear(x.db, {QString(), QString(), 1});
    EXPECT_EQ(readByKey(ofYear), std::vector<qint64>{1});
    EXPECT_EQ(noted(ofYear), (QStringList{fault(2, 0, RowFault::outOfYear), fault(3, 0, RowFault::outOfYear)}));
    // Chosen without a fiscal year, the fiscal year bound is taken: the same documents are read
    // and named, by every walk, and the period's dates change nothing of it.
    for (const bool within : {false, true}) {
        PeriodReader anyYear(x.db, {QString(), QString()});
        EXPECT_EQ(anyYear.choice().xrisiCode, std::optional<qint64>(1));
        EXPECT_EQ(readByKey(anyYear, {}, within), std::vector<qint64>{1});
        EXPECT_EQ(noted(anyYear), (QStringList{fault(2, 0, RowFault::outOfYear), fault(3, 0, RowFault::outOfYear)}));
        PeriodReader march(x.db, {QStringLiteral("2026/03/01"), QStringLiteral("2026/05/31")});
        EXPECT_EQ(readByKey(march, {}, within), std::vector<qint64>{1});
        EXPECT_EQ(noted(march), (QStringList{fault(2, 0, RowFault::outOfYear), fault(3, 0, RowFault::outOfYear)}));
    }
    x.db.exec(QStringLiteral("DELETE FROM xrisi.Parastat WHERE AA > 3"));

    RowDamage many;
    for (int k = 1; k <= 12; ++k) many.note({k, 0, RowFault::badDate, "x"});
    many.note({1, 0, RowFault::badDate, "x"});
    const QStringList lines = many.message(x.db).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.last(), QStringLiteral("και άλλα 2"));
    EXPECT_TRUE(RowDamage().message(x.db).isEmpty());
}

TEST(PeriodReader, DateFaults) {
    struct Case {
        const char* date;
        bool faulty;
        RowFault fault;
    } cases[] = {
        {"2026/01/31", false, {}},       {"2024/02/29", false, {}},           {"", true, RowFault::noDate},
        {"          ", true, RowFault::noDate}, {"2026/1/31", true, RowFault::badDate}, {"2026-01-31", true, RowFault::badDate},
        {"2026/13/01", true, RowFault::badDate}, {"2026/00/10", true, RowFault::badDate}, {"2026/04/31", true, RowFault::badDate},
        {"2026/02/29", true, RowFault::badDate}, {"1900/02/29", true, RowFault::badDate}, {"0000/01/01", true, RowFault::badDate},
        {"2026/01/31 ", true, RowFault::badDate}, {"2023/12/31", true, RowFault::outOfYear}, {"2027/01/01", true, RowFault::outOfYear},
    };
    for (const Case& c : cases) {
        RowFault f = RowFault::noDate;
        const bool faulty = dateFault(QByteArrayView(c.date), "2024/01/01", "2026/12/31", f);
        EXPECT_EQ(faulty, c.faulty) << c.date;
        if (c.faulty) {
            EXPECT_EQ(int(f), int(c.fault)) << c.date;
        }
    }
}

// Document keys and line numbers at the ends of 64 bits: the spans hold, every walk gives the
// lines in key order, and lines whose numbers agree in their low 32 bits go by the whole number.
TEST(PeriodReader, KeysAndLineNumbersAtTheEndsOf64Bits) {
    constexpr qint64 lo = std::numeric_limits<qint64>::min(), hi = std::numeric_limits<qint64>::max();
    EXPECT_EQ((DocumentKeySpan{lo + 1, hi}.width()), hi);
    EXPECT_EQ((DocumentKeySpan{lo, hi}.width()), hi);
    EXPECT_EQ((DocumentKeySpan{0, hi}.width()), hi);
    EXPECT_EQ((DocumentKeySpan{2, hi}.width()), hi - 1);
    EXPECT_EQ((DocumentKeySpan{lo, -2}.width()), hi);
    EXPECT_EQ((DocumentKeySpan{lo, lo}.width()), 1);
    EXPECT_EQ((DocumentKeySpan{5, 4}.width()), 0);

    Fixture x;
    const std::vector<qint64> keys = {lo + 1, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, hi};
    for (const qint64 aa : keys) {
        x.document(aa, QStringLiteral("2026/05/05"));
        x.line(aa, 1, 1);
    }
    // Document 0's lines stored out of number order, two of them equal in their low 32 bits.
    for (const qint64 nbr : {(qint64(1) << 32) + 1, lo + 1, hi, qint64(2)})
        x.db.exec(QStringLiteral("INSERT INTO xrisi.Kiniseis (ParAA, KinisiNbr, KathariAxia) VALUES (0, ?, 2)"), {nbr});
    EXPECT_EQ(x.db.select(QStringLiteral("SELECT count(*) FROM xrisi.Kiniseis"))[0][0].toInt(), 16);
    QStringList whole;
    for (const qint64 aa : keys) {
        if (aa == 0)
            for (const qint64 nbr : {lo + 1, qint64(1), qint64(2), (qint64(1) << 32) + 1, hi}) whole << QStringLiteral("0/%1").arg(nbr);
        else
            whole << QStringLiteral("%1/1").arg(aa);
    }
    for (const QString& taken : {QString(), QStringLiteral("p.AA BETWEEN -6 AND 3"), QStringLiteral("p.AA IN (-6, 0, 2)"),
                                 QStringLiteral("p.AA >= 0")}) {
        PeriodReader r(x.db, {});
        EXPECT_EQ(r.tableKeys().width(), hi) << test::str(taken);
        const std::vector<qint64> read = readByKey(r, {taken, {}});
        // The lines put in key order as the book puts them.
        struct Doc {
            quint32 firstLine = 0, lineCount = 0;
        };
        std::vector<Doc> docs(read.size());
        std::vector<qint64> numbers, parents;
        KeyOrderedLines order;
        r.readLines(QString(), [&](const Row& row, size_t doc) {
            order.take(docs, doc, row.integer(1), numbers.size(), 64);
            numbers.push_back(row.integer(1));
            parents.push_back(row.integer(0));
        });
        std::vector<quint32> places(numbers.size());
        for (quint32 i = 0; i < places.size(); ++i) places[i] = i;
        order.putInOrder(docs, places, [&](quint32 line) { return numbers[line]; });
        QStringList got, want;
        for (const quint32 p : places) got << QStringLiteral("%1/%2").arg(parents[p]).arg(numbers[p]);
        for (const QString& w : whole)
            if (std::find(read.begin(), read.end(), w.section(QLatin1Char('/'), 0, 0).toLongLong()) != read.end()) want << w;
        EXPECT_EQ(got, want) << test::str(taken);
        EXPECT_TRUE(r.damage().empty());
    }

    // The lines as they lie, out of number order (the whole table taken), and through the key.
    Fixture y;
    for (int aa = 1; aa <= 3; ++aa) y.document(aa, QStringLiteral("2026/05/05"));
    for (const qint64 nbr : {(qint64(1) << 32) + 1, qint64(1), hi, lo + 1}) y.line(2, 0, 0), y.db.exec(
        QStringLiteral("UPDATE xrisi.Kiniseis SET KinisiNbr = ? WHERE ParAA = 2 AND KinisiNbr = 0"), {nbr});
    for (const QString& taken : {QString(), QStringLiteral("p.AA = 2")}) {
        PeriodReader r(y.db, {});
        readByKey(r, {taken, {}});
        struct Doc {
            quint32 firstLine = 0, lineCount = 0;
        };
        std::vector<Doc> docs(r.keys().size());
        std::vector<qint64> numbers;
        KeyOrderedLines order;
        r.readLines(QStringLiteral("k.KathariAxia"), [&](const Row& row, size_t doc) {
            order.take(docs, doc, row.integer(1), numbers.size(), 64);
            numbers.push_back(row.integer(1));
        });
        EXPECT_EQ(order.outOfOrder(), taken.isNull());
        EXPECT_TRUE(order.wideNumbers());
        std::vector<quint32> places(numbers.size());
        for (quint32 i = 0; i < places.size(); ++i) places[i] = i;
        order.putInOrder(docs, places, [&](quint32 line) { return numbers[line]; });
        std::vector<qint64> got;
        for (const quint32 p : places) got.push_back(numbers[p]);
        EXPECT_EQ(got, (std::vector<qint64>{lo + 1, 1, (qint64(1) << 32) + 1, hi})) << test::str(taken);
    }
}

// The one test of a stored number, as amount and as line number, over values as SQLite holds
// them: its fast path (the stored types) passes only integers and finite reals, and the closer
// look passes a text that reads whole as a number too.
TEST(PeriodReader, StoredNumbersTestedByOneRoutine) {
    Fixture x;
    struct Case {
        const char* sql;
        std::optional<RowFault> asAmount, asNumber;
        const char* shown;  // what the fault keeps (both ways, where either faults)
        bool fast;          // passed by the stored types alone
    } cases[] = {
        {"12", std::nullopt, std::nullopt, "", true},
        {"-2.0", std::nullopt, RowFault::badLineNumber, "-2", true},
        {"12.5", std::nullopt, RowFault::badLineNumber, "12.5", true},
        {"9e999", RowFault::infiniteAmount, RowFault::badLineNumber, "+inf", false},
        {"-9e999", RowFault::infiniteAmount, RowFault::badLineNumber, "-inf", false},
        {"NULL", RowFault::noAmount, RowFault::noLineNumber, "", false},
        {"'abc'", RowFault::textAmount, RowFault::badLineNumber, "abc", false},
        {"'1,5'", RowFault::textAmount, RowFault::badLineNumber, "1,5", false},
        {"'inf'", RowFault::textAmount, RowFault::badLineNumber, "inf", false},
        {"'1e999'", RowFault::textAmount, RowFault::badLineNumber, "1e999", false},
        {"''", RowFault::textAmount, RowFault::badLineNumber, "", false},
        {"x'00ff'", RowFault::textAmount, RowFault::badLineNumber, "BLOB", false},
        {"' 7 '", std::nullopt, std::nullopt, "", false},
        {"'12.5'", std::nullopt, RowFault::badLineNumber, "12.5", false},
    };
    for (const Case& c : cases) {
        x.db.forEach(QStringLiteral("SELECT %1").arg(QLatin1String(c.sql)), {}, [&](const Row& r) {
            for (const bool whole : {false, true}) {
                QByteArray shown;
                const std::optional<RowFault> fault = storedNumberFault(r, 0, whole, shown);
                const std::optional<RowFault> want = whole ? c.asNumber : c.asAmount;
                EXPECT_EQ(fault.has_value(), want.has_value()) << c.sql << " " << whole;
                if (fault && want) {
                    EXPECT_EQ(int(*fault), int(*want)) << c.sql << " " << whole;
                    if (*fault != RowFault::noAmount && *fault != RowFault::noLineNumber) {
                        EXPECT_EQ(shown, QByteArray(c.shown)) << c.sql << " " << whole;
                    }
                }
            }
            EXPECT_EQ(r.storedAsNumbers(1, 0), c.fast) << c.sql;
            if (c.fast) {
                EXPECT_EQ(r.storedAsNumbers(0, 1), !c.asNumber.has_value()) << c.sql;
            }
            return false;
        });
    }
}

// A document's own amounts are tested wherever a document is read, every one of them, in every
// walk, whatever the computation asks for: none of them, one as it stands, bare or in another
// case, under another name or within an expression. What the computation asked for is handed on
// at its places as it asked for it.
TEST(PeriodReader, DocumentAmountsTestedWhereverADocumentIsRead) {
    Fixture x;
    for (int aa = 1; aa <= 6; ++aa) x.document(aa, QStringLiteral("2026/01/%1").arg(aa, 2, 10, QChar('0')));
    test::allowNulls(x.db, QStringLiteral("Parastat"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET KathariAxia = AA * 10"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET KathariAxia = 'abc' WHERE AA = 2"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET TotalAxia = 9e999 WHERE AA = 3"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET EForosPoso2 = -9e999 WHERE AA = 4"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET AxiaFPA = ? WHERE AA = 5"), {std::numeric_limits<double>::quiet_NaN()});
    const QStringList faults{fault(2, 0, RowFault::textAmount), fault(3, 0, RowFault::infiniteAmount),
                             fault(4, 0, RowFault::infiniteAmount), fault(5, 0, RowFault::noAmount)};

    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* columns;
        double first;  // what the first column asked for reads as for document 1 (NaN: none asked for)
    } cases[] = {
        {"", kNone},
        {"p.ParNbr", 1},
        {"p.KathariAxia, p.ParNbr", 10},
        {"p.ParNbr, p.EForosPoso2", 1},
        {"COALESCE((SELECT max(1, 2)), 3), p.TotalAxia", 2},
        {"p.KathariAxia AS net", 10},
        {"ROUND(p.KathariAxia, 2)", 10},
        {"KathariAxia", 10},
        {"P.KATHARIAXIA", 10},
        {"p.KathariAxia + 0, 'p.KathariAxia'", 10},
        {"CAST(p.AxiaFPA AS TEXT) AS vat, p.ParNbr", 0},
    };
    for (const Case& c : cases) {
        const QString columns = QString::fromLatin1(c.columns);
        const auto firstOf = [&](const Row& row) {
            if (row.integer(0) == 1 && !std::isnan(c.first)) {
                EXPECT_EQ(row.number(2), c.first) << c.columns;
            }
        };
        PeriodReader r(x.db, {});
        std::vector<qint64> keys;
        r.readDocuments(columns, [&](const Row& row) {
            keys.push_back(row.integer(0));
            firstOf(row);
            return true;
        });
        EXPECT_EQ(keys, (std::vector<qint64>{1, 6})) << c.columns;
        EXPECT_EQ(noted(r), faults) << c.columns;
        // Every walk by date leaves them out too.
        for (const QString& to : {QStringLiteral("2026/01/31"), QStringLiteral("2026/01/03")}) {
            PeriodReader byDate(x.db, {QString(), to});
            std::vector<qint64> added;
            byDate.readDocumentsByDate(columns, [&](const Row& row, bool) {
                firstOf(row);
                added.push_back(row.integer(0));
                return true;
            }, [&] { added.clear(); });
            EXPECT_EQ(added, (to.endsWith(u"31") ? std::vector<qint64>{1, 6} : std::vector<qint64>{1})) << c.columns;
        }
    }
    PeriodReader r(x.db, {});
    r.readDocuments(QStringLiteral("p.ParNbr"), [](const Row&) { return true; });
    const QString message = r.damage().message(x.db);
    EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 2): ποσό που δεν είναι αριθμός («abc»)"))) << test::str(message);
    EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 3): ποσό που δεν είναι πεπερασμένο (+inf)"))) << test::str(message);
    EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 5): ποσό που λείπει"))) << test::str(message);
    EXPECT_FALSE(message.contains(QStringLiteral("γραμμή"))) << test::str(message);
}

// A computation that reads many columns: the amounts are tested wherever they lie in the row,
// within the places the row's fast test reaches (64 columns) or past them, asked for or not.
TEST(PeriodReader, WideColumnListsAreTestedWhole) {
    Fixture x;
    for (int aa = 1; aa <= 2; ++aa) x.document(aa, QStringLiteral("2026/03/0%1").arg(aa));
    test::allowNulls(x.db, QStringLiteral("Parastat"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET KathariAxia = 12.5 WHERE AA = 1"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET KathariAxia = 'abc' WHERE AA = 2"));
    // The amount at the last place the fast test reaches (63), the first past it, far past it, and
    // not asked for after lists that fill the places.
    for (const int before : {61, 62, 70}) {
        for (const bool asked : {true, false}) {
            QStringList items(before, QStringLiteral("p.ParNbr"));
            if (asked) items << QStringLiteral("p.KathariAxia");
            PeriodReader r(x.db, {});
            std::vector<qint64> keys;
            r.readDocuments(items.join(QStringLiteral(", ")), [&](const Row& row) {
                keys.push_back(row.integer(0));
                if (asked) {
                    EXPECT_EQ(row.number(2 + before), 12.5) << before;
                }
                return true;
            });
            EXPECT_EQ(keys, std::vector<qint64>{1}) << before << " " << asked;
            EXPECT_EQ(noted(r), QStringList{fault(2, 0, RowFault::textAmount)}) << before << " " << asked;
        }
    }
}

// Every line read has its number, its amounts, its rate and its coefficient tested, whatever the
// computation asks for (none of them, one as it stands, under another name or within an
// expression), through readLines and readIndexedLines alike.
TEST(PeriodReader, EveryLineReadHasItsNumberAndAmountsTested) {
    Fixture x;
    for (int aa = 1; aa <= 3; ++aa) x.document(aa, QStringLiteral("2026/02/0%1").arg(aa));
    x.db.exec(QStringLiteral("INSERT INTO xrisi.Kiniseis (ParAA, KinisiNbr, KathariAxia, AxiaFPA, TotalAxia, FPAValue, GoToMYF) VALUES "
                             "(1, 1, 10, 2.4, 12.4, 24, 0), (1, 2, 999, 1, 'abc', 24, 0), (1, 3, 30, 0, 30, 0, 0), "
                             "(2, 1, 20, 0, 20, 'x', 0), (2, 'y', 5, 0, 5, 0, 0), (3, 2.5, 5, 0, 5, 0, 0), (3, 3, 7, 'abc', 7, 0, 2), "
                             "(3, 4, 8, 0, 8, 0, 2)"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET MSKK = 9e999 WHERE ParAA = 1 AND KinisiNbr = 3"));
    QStringList faults{fault(1, 2, RowFault::textAmount),  fault(1, 3, RowFault::infiniteAmount), fault(2, 0, RowFault::badLineNumber),
                       fault(2, 1, RowFault::textAmount),  fault(3, 0, RowFault::badLineNumber),  fault(3, 3, RowFault::textAmount)};
    faults.sort();
    for (const char* columns : {"k.KathariAxia", "k.KathariAxia, k.FPAValue", "k.KathariAxia AS net", "ROUND(k.KathariAxia, 2)",
                                "KathariAxia", "k.KathariAxia, ROUND(k.FPAValue) AS rate, k.MSKK * 1", "k.KathariAxia, MSKK"}) {
        PeriodReader r(x.db, {});
        readByKey(r);
        QStringList out;
        r.readLines(QString::fromLatin1(columns), [&](const Row& row, size_t) {
            out << QStringLiteral("%1/%2/%3").arg(row.integer(0)).arg(row.integer(1)).arg(row.number(2));
        });
        EXPECT_EQ(out, (QStringList{"1/1/10", "3/4/8"})) << columns;
        EXPECT_EQ(noted(r), faults) << columns;
    }
    {
        PeriodReader r(x.db, {});
        readByKey(r);
        r.readLines(QStringLiteral("k.FPAValue"), [](const Row&, size_t) {});
        const QString message = r.damage().message(x.db);
        EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 2): αριθμός γραμμής που δεν είναι ακέραιος («y»)"))) << test::str(message);
        EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 3): αριθμός γραμμής που δεν είναι ακέραιος («2.5»)"))) << test::str(message);
        EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 1), γραμμή 2: ποσό που δεν είναι αριθμός («abc»)"))) << test::str(message);
        EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 1), γραμμή 3: συντελεστής ΜΣΚΚ που δεν είναι πεπερασμένος (+inf)"))) << test::str(message);
        EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 2), γραμμή 1: συντελεστής ΦΠΑ που δεν είναι αριθμός («x»)"))) << test::str(message);
    }
    for (const char* columns : {"k.KathariAxia", "k.AxiaFPA AS vat", "1"}) {
        // The lines left out of the lists, through their index: the damaged one handed on as
        // such, for the computation to leave its document out; nothing noted.
        PeriodReader r(x.db, {});
        QStringList out, damaged;
        r.readIndexedLines(QString::fromLatin1(columns), QStringLiteral("ListLinesIdx"), QStringLiteral("GoToMYF = 2"),
                           [&](const Row& row, const DamagedRow* d) {
                               if (d) damaged << fault(d->key, d->line, d->fault);
                               else out << QStringLiteral("%1/%2").arg(row.integer(0)).arg(row.integer(1));
                               return true;
                           });
        EXPECT_EQ(out, QStringList{QStringLiteral("3/4")}) << columns;
        EXPECT_EQ(damaged, QStringList{fault(3, 3, RowFault::textAmount)}) << columns;
        EXPECT_TRUE(noted(r).isEmpty()) << columns;
    }
}

// The damaged amounts of documents and lines are found through the tables' partial indexes, and
// by a read of each table where a database lacks them or holds indexes of those names that are
// not this version's: the same documents and lines handed on and the same faults named, each amount of
// each table (a text, an infinity either way), and a line number that is not whole. A text that
// reads as a number is sound; the least integer lies beyond the largest amount stored, and a row
// holding it is written (the index's test never fails on it) and named.
TEST(PeriodReader, DamagedAmountsFoundThroughTheirIndexesOrTheTablesAlike) {
    Fixture x;
    // The indexes hold the columns the reader tests (all it reads of them), no more and no fewer.
    for (const auto& [table, tested] :
         {std::pair{QStringLiteral("Parastat"), QStringList{"KathariAxia", "AxiaFPA", "TotalAxia", "EForosPoso", "EForosPoso2"}},
          std::pair{QStringLiteral("Kiniseis"), QStringList{"KathariAxia", "AxiaFPA", "TotalAxia", "FPAValue", "MSKK"}}}) {
        const TableDef* def = Schema::instance().find(Scope::Year, table);
        ASSERT_NE(def, nullptr) << test::str(table);
        const Index* index = def->index(QStringLiteral("UnsoundAmountsIdx"));
        ASSERT_NE(index, nullptr) << test::str(table);
        EXPECT_EQ(index->fields, tested) << test::str(table);
    }

    const QStringList documentAmounts{"KathariAxia", "AxiaFPA", "TotalAxia", "EForosPoso", "EForosPoso2"};
    const QStringList lineAmounts{"KathariAxia", "AxiaFPA", "TotalAxia", "FPAValue", "MSKK"};
    for (int aa = 1; aa <= 14; ++aa) {
        x.document(aa, QStringLiteral("2026/04/%1").arg(aa, 2, 10, QChar('0')));
        for (int nbr = 1; nbr <= 11; ++nbr) x.line(aa, nbr, nbr);
    }
    QStringList faults;
    // Documents 2..6 a text in one amount each, 7..11 an infinity (+, -, ...); lines 2..6 of
    // document 1 a text, 7..11 an infinity.
    for (int i = 0; i < 5; ++i) {
        x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET %1 = 'abc' WHERE AA = ?").arg(documentAmounts[i]), {2 + i});
        x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET %1 = ? WHERE AA = ?").arg(documentAmounts[i]),
                  {i % 2 ? -HUGE_VAL : HUGE_VAL, 7 + i});
        x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET %1 = 'x1' WHERE ParAA = 1 AND KinisiNbr = ?").arg(lineAmounts[i]), {2 + i});
        x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET %1 = ? WHERE ParAA = 1 AND KinisiNbr = ?").arg(lineAmounts[i]),
                  {i % 2 ? -HUGE_VAL : HUGE_VAL, 7 + i});
        faults << fault(2 + i, 0, RowFault::textAmount) << fault(7 + i, 0, RowFault::infiniteAmount)
               << fault(1, 2 + i, RowFault::textAmount) << fault(1, 7 + i, RowFault::infiniteAmount);
    }
    // A line number that is not whole (a sound one written as text beside it).
    x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET KinisiNbr = 2.5 WHERE ParAA = 13 AND KinisiNbr = 11"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET KinisiNbr = '10' WHERE ParAA = 13 AND KinisiNbr = 10"));
    faults << fault(13, 0, RowFault::badLineNumber) << fault(14, 0, RowFault::beyondLimit);
    faults.sort();
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET EForosPoso = '12.5' WHERE AA = 12"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET MSKK = '0.5' WHERE ParAA = 12 AND KinisiNbr = 1"));
    x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET KathariAxia = ? WHERE AA = 14"), {std::numeric_limits<qint64>::min()});
    x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET TotalAxia = ? WHERE ParAA = 14 AND KinisiNbr = 1"), {std::numeric_limits<qint64>::min()});
    EXPECT_EQ(x.db.scalar(QStringLiteral("SELECT KathariAxia FROM xrisi.Parastat WHERE AA = 14")).toDouble(),
              double(std::numeric_limits<qint64>::min()));

    const std::vector<qint64> soundDocuments{1, 12, 13};
    const auto readAll = [&](const char* state) {
        for (const char* columns : {"p.ParNbr", "p.KathariAxia AS net, p.EForosPoso"}) {
            PeriodReader r(x.db, {});
            std::vector<qint64> keys;
            r.readDocuments(QString::fromLatin1(columns), [&](const Row& row) {
                keys.push_back(row.integer(0));
                return true;
            });
            EXPECT_EQ(keys, soundDocuments) << state << " " << columns;
            int lines = 0, ofFirst = 0;
            r.readLines(QStringLiteral("k.LogCode"), [&](const Row& row, size_t) {
                ++lines;
                if (row.integer(0) == 1) ++ofFirst;
            });
            EXPECT_EQ(lines, 3 * 11 - 10 - 1) << state;
            EXPECT_EQ(ofFirst, 1) << state;
            EXPECT_EQ(noted(r), faults) << state << " " << columns;
        }
        // The lines of a partial index read alone have theirs named too.
        x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET GoToMYF = 2 WHERE KinisiNbr IN (1, 2)"));
        PeriodReader r(x.db, {});
        QStringList handed, damaged;
        r.readIndexedLines(QStringLiteral("k.KathariAxia"), QStringLiteral("ListLinesIdx"), QStringLiteral("GoToMYF = 2"),
                           [&](const Row& row, const DamagedRow* d) {
                               if (d) damaged << fault(d->key, d->line, d->fault);
                               else handed << QStringLiteral("%1/%2").arg(row.integer(0)).arg(row.integer(1));
                               return true;
                           });
        EXPECT_EQ(handed.size(), 14 * 2 - 2) << state;
        EXPECT_FALSE(handed.contains(QStringLiteral("1/2"))) << state;
        EXPECT_EQ(damaged, (QStringList{fault(1, 2, RowFault::textAmount), fault(14, 1, RowFault::beyondLimit)})) << state;
        x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET GoToMYF = 0"));
    };
    readAll("indexed");
    x.db.exec(QStringLiteral("DROP INDEX xrisi.Parastat_UnsoundAmountsIdx"));
    x.db.exec(QStringLiteral("DROP INDEX xrisi.Kiniseis_UnsoundAmountsIdx"));
    readAll("without the indexes");
    x.db.exec(QStringLiteral("CREATE INDEX xrisi.Parastat_UnsoundAmountsIdx ON Parastat (AA) WHERE typeof(KathariAxia) = 'text'"));
    x.db.exec(QStringLiteral("CREATE INDEX xrisi.Kiniseis_UnsoundAmountsIdx ON Kiniseis (ParAA) WHERE MSKK = 9e999"));
    readAll("with indexes of another version");

    // A line number that is not whole where no amount is damaged (no line looked up by its amounts).
    Fixture y;
    for (int aa = 1; aa <= 2; ++aa) {
        y.document(aa, QStringLiteral("2026/05/0%1").arg(aa));
        y.line(aa, 1, 1);
        y.line(aa, 2, 2);
    }
    y.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET KinisiNbr = 'y' WHERE ParAA = 2 AND KinisiNbr = 2"));
    PeriodReader r(y.db, {});
    readByKey(r);
    EXPECT_EQ(y.linesOf(r), (QStringList{"1/1/1", "1/2/2", "2/1/1"}));
    EXPECT_EQ(noted(r), QStringList{fault(2, 0, RowFault::badLineNumber)});
}

// A damaged value is shown by its first twenty characters, cut between two of them: never inside
// a letter's bytes, a surrogate pair or between a letter and its accent; what is kept of a long
// value is whole UTF-8.
TEST(PeriodReader, DamagedValuesShortenedBetweenCharacters) {
    Fixture x;
    x.document(1, QStringLiteral("2026/01/01"));
    const QString greek = QStringLiteral("ΧΙΛΙΑ ΕΚΑΤΟΝ ΔΕΚΑ ΕΥΡΩ ΚΑΙ ΠΕΝΗΝΤΑ ΛΕΠΤΑ");
    QString pairs, accents;
    for (int i = 0; i < 25; ++i) {
        pairs += QString::fromUcs4(U"\U0001D6E2");  // a mathematical capital alpha: two UTF-16 units
        accents += QStringLiteral("Α\u0301");          // a capital alpha and a combining acute accent
    }
    struct Case {
        RowFault fault;
        QString value;
        QString shown;
    } cases[] = {
        {RowFault::textAmount, greek, QStringLiteral("ποσό που δεν είναι αριθμός («ΧΙΛΙΑ ΕΚΑΤΟΝ ΔΕΚΑ ΕΥ…»)")},
        {RowFault::badDate, greek, QStringLiteral("μη έγκυρη ημερομηνία «ΧΙΛΙΑ ΕΚΑΤΟΝ ΔΕΚΑ ΕΥ…»")},
        {RowFault::badLineNumber, pairs, QStringLiteral("αριθμός γραμμής που δεν είναι ακέραιος («%1…»)").arg(pairs.left(40))},
        {RowFault::textAmount, accents, QStringLiteral("ποσό που δεν είναι αριθμός («%1…»)").arg(accents.left(40))},
        {RowFault::textAmount, QStringLiteral("ΕΙΚΟΣΙ ΓΡΑΜΜΑΤΑ ΑΚΡΙ"), QStringLiteral("(«ΕΙΚΟΣΙ ΓΡΑΜΜΑΤΑ ΑΚΡΙ»)")},
    };
    for (const Case& c : cases) {
        RowDamage d;
        d.note({1, 1, c.fault, c.value.toUtf8()});
        const QString message = d.message(x.db);
        EXPECT_TRUE(message.contains(c.shown)) << test::str(message);
        EXPECT_FALSE(message.contains(QChar(QChar::ReplacementCharacter))) << test::str(message);
    }
    EXPECT_EQ(shortenedText(pairs, 2), pairs.left(4) + QStringLiteral("…"));
    EXPECT_EQ(shortenedText(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_EQ(shortenedText(accents, 25), accents);

    // A stored text of 300 letters (600 bytes): what is kept of it ends on a whole letter.
    x.db.exec(QStringLiteral("INSERT INTO xrisi.Kiniseis (ParAA, KinisiNbr, TotalAxia) VALUES (1, 1, ?)"), {QString(300, QChar(u'Ω'))});
    PeriodReader r(x.db, {});
    readByKey(r);
    r.readLines(QStringLiteral("k.KathariAxia"), [](const Row&, size_t) {});
    ASSERT_EQ(r.damage().rows().size(), 1u);
    const QByteArray kept = r.damage().rows()[0].value;
    EXPECT_LT(kept.size(), 300);
    EXPECT_EQ(QString::fromUtf8(kept), QString(kept.size() / 2, QChar(u'Ω')));
}

// A line whose document key is not a whole number belongs to no document: it is named by its own
// row, and the sound line of the document its key reads as, with the same number, is handed on
// and not named, whatever the walk (the whole table, a key span, a list of keys) and whether its
// own amounts are damaged or sound; the lists' indexed lines hand it on last, with its fault.
TEST(PeriodReader, ALineOfAKeyNotWholeIsToldFromTheSoundLineItReadsAs) {
    struct Case {
        const char* name;
        const char* key;  // the damaged line's key as SQL
        const char* net;  // its net as SQL
        const char* shown;
    } cases[] = {
        {"text key, damaged net", "'1x'", "'abc'", "1x"},
        {"text key, sound net", "'1x'", "1000", "1x"},
        {"fractional key, damaged net", "1.5", "9e999", "1.5"},
        {"fractional key, sound net", "1.5", "1000", "1.5"},
        {"fractional key beyond the last document", "7.5", "1000", "7.5"},
    };
    for (const Case& c : cases) {
        Fixture x;
        for (int aa = 1; aa <= 7; ++aa) {
            x.document(aa, QStringLiteral("2026/03/0%1").arg(aa));
            x.line(aa, 1, aa);
            x.line(aa, 2, 10 * aa);
        }
        x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET GoToMYF = 2 WHERE KinisiNbr = 2"));
        x.db.exec(QStringLiteral("INSERT INTO xrisi.Kiniseis (ParAA, KinisiNbr, KathariAxia, GoToMYF) VALUES (%1, 2, %2, 2)")
                      .arg(QLatin1String(c.key), QLatin1String(c.net)));
        QStringList want;
        for (int aa = 1; aa <= 7; ++aa) want << QStringLiteral("%1/1/%2").arg(aa).arg(aa) << QStringLiteral("%1/2/%2").arg(aa).arg(10 * aa);
        for (const char* taken : {"", "p.AA <= 5", "p.AA IN (1, 4)"}) {
            PeriodReader r(x.db, {});
            const std::vector<qint64> keys = readByKey(r, {QString::fromLatin1(taken), {}});
            QStringList mine;
            for (const QString& l : want)
                if (std::find(keys.begin(), keys.end(), l.section(u'/', 0, 0).toLongLong()) != keys.end()) mine << l;
            EXPECT_EQ(x.linesOf(r), mine) << c.name << " " << taken;
            ASSERT_EQ(r.damage().rows().size(), 1u) << c.name << " " << taken << " " << test::str(noted(r).join(u' '));
            const DamagedRow& d = r.damage().rows()[0];
            EXPECT_EQ(d.fault, RowFault::badDocumentKey) << c.name;
            EXPECT_EQ(d.line, 2) << c.name;
            EXPECT_NE(d.rowId, 0) << c.name;
            EXPECT_TRUE(r.damage().message(x.db).contains(
                QStringLiteral("Γραμμή 2: κλειδί παραστατικού που δεν είναι ακέραιος («%1»)").arg(QLatin1String(c.shown))))
                << c.name << " " << test::str(r.damage().message(x.db));
        }
        // The lists' lines: the sound line of document 1 handed on as sound, the other last, with
        // its fault told by its own row, whatever the period; nothing noted.
        for (const auto& [from, to] : {std::pair{"2026/03/01", "2026/03/07"}, {"2026/03/04", "2026/03/04"}}) {
            PeriodReader r(x.db, {QString::fromLatin1(from), QString::fromLatin1(to)});
            QStringList handed;
            r.readIndexedLines(QStringLiteral("k.KathariAxia"), QStringLiteral("ListLinesIdx"), QStringLiteral("GoToMYF = 2"),
                               [&](const Row& row, const DamagedRow* d) {
                                   const bool ofItsRow = d && d->fault == RowFault::badDocumentKey && d->rowId != 0;
                                   if (d)
                                       handed << QStringLiteral("line %1: %2").arg(d->line).arg(ofItsRow ? "key not whole" : "?");
                                   else
                                       handed << QStringLiteral("%1/%2/%3").arg(row.integer(0)).arg(row.integer(1)).arg(row.number(2));
                                   return true;
                               });
            const QStringList sound = QString::fromLatin1(from) == QString::fromLatin1(to)
                                          ? QStringList{"4/2/40"}
                                          : QStringList{"1/2/10", "2/2/20", "3/2/30", "4/2/40", "5/2/50", "6/2/60", "7/2/70"};
            EXPECT_EQ(handed, sound + QStringList{"line 2: key not whole"}) << c.name << " " << from;
            EXPECT_TRUE(r.damage().empty()) << c.name;
        }
    }
    // Two lines of keys that are not whole and of one number: each named by its own row.
    Fixture x;
    x.document(1, QStringLiteral("2026/03/01"));
    x.line(1, 2, 1);
    x.db.exec(QStringLiteral("INSERT INTO xrisi.Kiniseis (ParAA, KinisiNbr, KathariAxia) VALUES ('1x', 2, 1), ('1y', 2, 1)"));
    PeriodReader r(x.db, {});
    readByKey(r);
    EXPECT_EQ(x.linesOf(r), QStringList{QStringLiteral("1/2/1")});
    EXPECT_EQ(r.damage().rows().size(), 2u);
}

// An amount beyond the largest the store accepts (99.999.999.999,99, as a field shows it) is
// damaged like one that is not a number: in each tested column of a document and of a line, as a
// real, an integer (the least and the largest of 64 bits) or a text that reads as one, found
// through the indexes and without them alike; the largest amount itself is sound either way.
TEST(PeriodReader, AmountsBeyondTheLargestStoredAreDamaged) {
    const QStringList documentAmounts{"KathariAxia", "AxiaFPA", "TotalAxia", "EForosPoso", "EForosPoso2"};
    const QStringList lineAmounts{"KathariAxia", "AxiaFPA", "TotalAxia", "FPAValue", "MSKK"};
    const QVariantList beyond{1e308, -1e308, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), 1e11,
                              qint64(-100000000000), 99999999999.995, QStringLiteral("1e308")};
    const QVariantList within{99999999999.99, -99999999999.99, qint64(99999999999), 99999999999.994, QStringLiteral("-99999999999.99")};
    for (const bool indexed : {true, false}) {
        Fixture x;
        if (!indexed) {
            x.db.exec(QStringLiteral("DROP INDEX xrisi.Parastat_UnsoundAmountsIdx"));
            x.db.exec(QStringLiteral("DROP INDEX xrisi.Kiniseis_UnsoundAmountsIdx"));
        }
        // Document 1 holds the lines; documents 2.. one amount each.
        x.document(1, QStringLiteral("2026/06/01"));
        qint64 aa = 1, nbr = 0;
        QStringList faults, soundDocuments{QStringLiteral("1")}, soundLines;
        for (const QString& column : documentAmounts) {
            for (const QVariant& v : beyond + within) {
                x.document(++aa, QStringLiteral("2026/06/02"));
                x.db.exec(QStringLiteral("UPDATE xrisi.Parastat SET %1 = ? WHERE AA = ?").arg(column), {v, aa});
                if (beyond.contains(v)) faults << fault(aa, 0, RowFault::beyondLimit);
                else soundDocuments << QString::number(aa);
            }
        }
        for (const QString& column : lineAmounts) {
            for (const QVariant& v : beyond + within) {
                x.line(1, ++nbr, 1);
                x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET %1 = ? WHERE ParAA = 1 AND KinisiNbr = ?").arg(column), {v, nbr});
                if (beyond.contains(v)) faults << fault(1, nbr, RowFault::beyondLimit);
                else soundLines << QStringLiteral("1/%1/%2").arg(nbr).arg(column == QLatin1String("KathariAxia") ? v.toDouble() : 1);
            }
        }
        faults.sort();
        PeriodReader r(x.db, {});
        QStringList documents;
        for (const qint64 k : readByKey(r)) documents << QString::number(k);
        EXPECT_EQ(documents, soundDocuments) << indexed;
        EXPECT_EQ(x.linesOf(r), soundLines) << indexed;
        EXPECT_EQ(noted(r), faults) << indexed;
        const QString message = r.damage().message(x.db, 1000);
        EXPECT_TRUE(message.contains(QStringLiteral(
            "γραμμή 1: ποσό (1 × 10^308) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)")))
            << test::str(message);
        EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 4): ποσό (9,22337 × 10^18) ξεπερνά"))) << test::str(message);
        EXPECT_TRUE(message.contains(QStringLiteral("(κλειδί 6): ποσό (100.000.000.000,00) ξεπερνά"))) << test::str(message);
    }
}

// The lines a list takes off its documents, read through their index, are handed on whatever
// period or fiscal year their document lies in, a damaged one with its fault: nothing is named
// until a computation takes its document.
TEST(PeriodReader, IndexedLinesNameNothingOfOtherPeriods) {
    Fixture x;
    x.document(1, QStringLiteral("2026/01/10"));
    x.document(2, QStringLiteral("2026/03/10"));
    x.document(3, QStringLiteral("2026/01/20"), 0, 2);
    x.document(4, QStringLiteral("2026/01/25"));
    for (int aa = 1; aa <= 4; ++aa) x.line(aa, 1, 1);
    x.db.exec(QStringLiteral("UPDATE xrisi.Kiniseis SET GoToMYF = 2, FPAValue = 'x' WHERE ParAA IN (2, 3)"));
    PeriodReader r(x.db, {QStringLiteral("2026/01/01"), QStringLiteral("2026/01/31")});
    QStringList damaged;
    r.readIndexedLines(QStringLiteral("k.KathariAxia"), QStringLiteral("ListLinesIdx"), QStringLiteral("GoToMYF = 2"),
                       [&](const Row&, const DamagedRow* d) {
                           if (d) damaged << fault(d->key, d->line, d->fault);
                           return true;
                       });
    EXPECT_EQ(damaged, (QStringList{fault(2, 1, RowFault::textAmount), fault(3, 1, RowFault::textAmount)}));
    readByKey(r);
    EXPECT_TRUE(noted(r).isEmpty()) << test::str(noted(r).join(u' '));
}

// A damaged stored number is named by what it is: a line's VAT rate and profit coefficient as
// such, every other amount of a line or of a document as an amount, whatever is wrong with it
// (a text, not finite, missing, beyond the largest amount), found through the indexes or without.
TEST(PeriodReader, ADamagedValueIsNamedByWhatItIs) {
    struct Column {
        const char* table;
        const char* name;
        const char* word;
        const char* finite;  // "finite" as it goes with the word
    } const columns[] = {
        {"Kiniseis", "KathariAxia", "ποσό", "πεπερασμένο"},
        {"Kiniseis", "AxiaFPA", "ποσό", "πεπερασμένο"},
        {"Kiniseis", "TotalAxia", "ποσό", "πεπερασμένο"},
        {"Kiniseis", "FPAValue", "συντελεστής ΦΠΑ", "πεπερασμένος"},
        {"Kiniseis", "MSKK", "συντελεστής ΜΣΚΚ", "πεπερασμένος"},
        {"Parastat", "KathariAxia", "ποσό", "πεπερασμένο"},
        {"Parastat", "AxiaFPA", "ποσό", "πεπερασμένο"},
        {"Parastat", "TotalAxia", "ποσό", "πεπερασμένο"},
        {"Parastat", "EForosPoso", "ποσό", "πεπερασμένο"},
        {"Parastat", "EForosPoso2", "ποσό", "πεπερασμένο"},
    };
    struct Value {
        const char* sql;
        const char* said;  // %1 the word, %2 "finite"
    } const values[] = {
        {"'abc'", "%1 που δεν είναι αριθμός («abc»)"},
        {"-9e999", "%1 που δεν είναι %2 (-inf)"},
        {"NULL", "%1 που λείπει"},
        {"1e11", "%1 (100.000.000.000,00) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)"},
    };
    for (const bool indexed : {true, false}) {
        Fixture x;
        test::allowNulls(x.db, QStringLiteral("Parastat"));
        test::allowNulls(x.db, QStringLiteral("Kiniseis"));
        if (!indexed) {
            x.db.exec(QStringLiteral("DROP INDEX xrisi.Parastat_UnsoundAmountsIdx"));
            x.db.exec(QStringLiteral("DROP INDEX xrisi.Kiniseis_UnsoundAmountsIdx"));
        }
        // One document for each column and value, with two lines: its own amount damaged, or its
        // line 2's.
        QStringList said;
        qint64 aa = 0;
        for (const Column& c : columns) {
            const bool ofLine = QLatin1String(c.table) == QLatin1String("Kiniseis");
            for (const Value& v : values) {
                x.document(++aa, QStringLiteral("2026/05/10"));
                x.line(aa, 1, 10);
                x.line(aa, 2, 20);
                x.db.exec(QStringLiteral("UPDATE xrisi.%1 SET %2 = %3 WHERE %4")
                              .arg(QLatin1String(c.table), QLatin1String(c.name), QLatin1String(v.sql),
                                   ofLine ? QStringLiteral("ParAA = %1 AND KinisiNbr = 2").arg(aa) : QStringLiteral("AA = %1").arg(aa)));
                said << QStringLiteral("(κλειδί %1)%2: ").arg(aa).arg(ofLine ? QStringLiteral(", γραμμή 2") : QString()) +
                            QString::fromUtf8(v.said)
                                .replace(QLatin1String("%1"), QString::fromUtf8(c.word))
                                .replace(QLatin1String("%2"), QString::fromUtf8(c.finite));
            }
        }
        PeriodReader r(x.db, {});
        readByKey(r);
        r.readLines(QStringLiteral("k.KathariAxia"), [](const Row&, size_t) {});
        const QString message = r.damage().message(x.db, 1000);
        for (const QString& s : said) EXPECT_EQ(message.count(s), 1) << test::str(s) << (indexed ? " indexed" : "");
        EXPECT_EQ(message.count(u'\n'), said.size()) << test::str(message);
    }
}
