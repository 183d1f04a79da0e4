// The list's gathering and its two writers: the golden files of one quarter, the schema, and the
// runs that write nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <limits>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "KepyoFixture.h"
#include "support/DamageChecks.h"
#include "support/LooseTables.h"
#include "kepyo/MyfList.h"

using namespace vlt;
using namespace vlt::kepyo;
using namespace vlt::test;

namespace {

struct MyfList : ::testing::Test {
    KepyoCompany k;
    MyfRequest quarter{QStringLiteral("094014201"), 1, QStringLiteral("2015/01/01"), QStringLiteral("2015/03/31")};
    QString file = QDir::current().filePath(QStringLiteral("MYF.xml"));

    MyfOutcome write(bool layout2015, const MyfRequest& r) {
        return layout2015 ? WriteMyfXml2015(k.db(), r, file) : WriteMyfXml(k.db(), r, file);
    }
    void plant(const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Both layouts of the company's quarter written, each equal to its golden file.
    void writesTheGoldenFiles(KepyoCompany& c) {
        for (const bool layout2015 : {false, true}) {
            QFile::remove(file);
            ASSERT_EQ((layout2015 ? WriteMyfXml2015(c.db(), quarter, file) : WriteMyfXml(c.db(), quarter, file)).result,
                      MyfResult::Written);
            EXPECT_EQ(readAll(file), kepyoFile(layout2015 ? QStringLiteral("golden/myf2015.xml") : QStringLiteral("golden/myf2014.xml")))
                << layout2015;
        }
    }
};

TEST_F(MyfList, EachWriterWritesItsGoldenFileWhateverTheLocale) {
    k.goldenQuarter();
    for (const bool layout2015 : {false, true}) {
        const QByteArray golden = kepyoFile(layout2015 ? QStringLiteral("golden/myf2015.xml") : QStringLiteral("golden/myf2014.xml"));
        ASSERT_FALSE(golden.isEmpty());
        EXPECT_EQ(myfSchemaVerdict(golden), QString()) << layout2015;
        for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German), QLocale(QLocale::English, QLocale::UnitedStates)}) {
            SCOPED_TRACE(str(locale.name()) + (layout2015 ? " 2015" : " 2014"));
            QLocale::setDefault(locale);
            QFile::remove(file);
            const MyfOutcome o = write(layout2015, quarter);
            EXPECT_EQ(o.result, MyfResult::Written) << str(o.message);
            const QByteArray written = readAll(file);
            EXPECT_EQ(written, golden);
            EXPECT_EQ(myfSchemaVerdict(written), QString());
        }
        QLocale::setDefault(QLocale::c());
    }
    // Nothing is left beside the file.
    EXPECT_EQ(QDir::current().entryList({QStringLiteral("MYF*")}, QDir::Files | QDir::Hidden), QStringList{QStringLiteral("MYF.xml")});
}

TEST_F(MyfList, DocumentsOfOtherPeriodsAndYearsAmongThePeriodsOwnChangeNothing) {
    // Documents of June entered before and after the quarter's, each with a line left out, and a
    // document of another fiscal year dated in the quarter with one too: the quarter's documents
    // then take a small part of the year's keys (few documents before), or most of them. With
    // many other counterparties on file the quarter has fewer documents than counterparties.
    const auto june = [](KepyoCompany& c, int n) {
        for (int i = 0; i < n; ++i) {
            const int aa = c.doc("2015/06/10", "MTP", 1, KepyoCompany::kCustomer, 100, 23);
            c.line(aa, 1, "70.00.01", 60, 13.8, 2);
            c.line(aa, 2, "10.14.01", 40, 9.2, 0);
        }
    };
    for (const auto& [before, others] : {std::pair{0, 0}, {1, 0}, {60, 0}, {0, 100}, {60, 100}}) {
        SCOPED_TRACE(testing::Message() << before << " before, " << others << " other counterparties");
        KepyoCompany c;
        for (int i = 0; i < others; ++i)
            c.party(QByteArray::number(200000000 + i).constData(), "ΑΛΛΟΣ", i % 2, i % 3 == 0 ? "ΔΕΚΟ" : "");
        june(c, before);
        c.goldenQuarter();
        c.db().exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, KathariAxia, "
                                   "AxiaFPA, TotalAxia) VALUES (1, 2, '2015/02/11', 'MTP', '1', ?, 500, 115, 615)")
                        .arg(c.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                    {QString::fromLatin1(KepyoCompany::kCustomer)});
        c.line(int(c.db().lastInsertId()), 1, "70.00.01", 500, 115, 2);
        june(c, 3);
        writesTheGoldenFiles(c);
    }
}

TEST_F(MyfList, TheOrderInWhichDocumentsAndLinesWereWrittenChangesNothing) {
    // The quarter entered in date order, backwards, and with two documents of the middle swapped
    // (the dates go back once, after some counterparties have their entries), and with its first
    // document, of a type the list does not take, entered last (the one date that goes back is
    // that of a document the list leaves out); every line written again after the documents, in
    // reverse.
    const auto inOrder = [](QList<int> keys) { return keys; };
    const auto backwards = [](QList<int> keys) {
        std::reverse(keys.begin(), keys.end());
        return keys;
    };
    const auto swapped = [](QList<int> keys) {
        keys.swapItemsAt(6, 12);
        return keys;
    };
    const auto typeOutsideLast = [](QList<int> keys) {
        keys.append(keys.takeFirst());
        return keys;
    };
    const std::pair<const char*, std::function<QList<int>(QList<int>)>> orders[] = {
        {"in date order", inOrder}, {"backwards", backwards}, {"two swapped", swapped}, {"a type outside the list last", typeOutsideLast}};
    for (const auto& [name, order] : orders) {
        SCOPED_TRACE(name);
        KepyoCompany c;
        c.goldenQuarter();
        c.reenter(order(c.keys()));
        writesTheGoldenFiles(c);
    }
}

TEST_F(MyfList, ALineOnA1014AccountLosesItsVatWhateverItsListMark) {
    // The kept "10.14" line of the golden quarter, marked in the list (1), not (0), or with a mark
    // the program never writes: its VAT is taken off all the same.
    for (const QVariant& mark : {QVariant(0), QVariant(1), QVariant(7), QVariant(QStringLiteral("x"))}) {
        SCOPED_TRACE(str(mark.toString()));
        KepyoCompany c;
        c.goldenQuarter();
        c.db().exec(QStringLiteral("UPDATE %1 SET GoToMYF = ? WHERE LogCode = '10.14.02'").arg(c.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                    {mark});
        writesTheGoldenFiles(c);
    }
}

TEST_F(MyfList, ATaxNumberWithSpacesAroundItCountsUnderTheTaxNumberItself) {
    k.goldenQuarter();
    const auto customer = [&](const MyfGathering& g) {
        for (const OneCustMYFRec& r : g.totals.MyfRevenues)
            if (r.AFM == QLatin1String(KepyoCompany::kCustomer)) return r;
        return OneCustMYFRec{};
    };
    const MyfGathering before = gatherMyf(k.db(), quarter, true);
    // Dated before every other document and entered last, with its spaces: the customer's entry
    // now starts with it, under the tax number without the spaces.
    k.doc("2015/01/02", "MTP", 1, " 094019245 ", 10, 2.4);
    const MyfGathering after = gatherMyf(k.db(), quarter, true);
    ASSERT_EQ(after.totals.MyfRevenues.size(), before.totals.MyfRevenues.size());
    EXPECT_EQ(after.totals.MyfRevenues.front().AFM, QLatin1String(KepyoCompany::kCustomer));
    EXPECT_EQ(customer(after).NormalInvoices, customer(before).NormalInvoices + 1);
    EXPECT_DOUBLE_EQ(customer(after).NormalAmount, customer(before).NormalAmount + 10);
    EXPECT_DOUBLE_EQ(customer(after).NormalVat, customer(before).NormalVat + 2.4);
}

TEST_F(MyfList, AnAmountIsWrittenWithTwoDecimalsAfterACommaAndNoGrouping) {
    const std::pair<double, const char*> cases[] = {
        {1234.56, "1234,56"}, {-15.2, "-15,20"}, {0, "0,00"}, {1234567.891, "1234567,89"}, {-0.001, "0,00"}, {0.005, "0,01"}};
    for (const auto& [x, text] : cases) EXPECT_EQ(myfAmount(x), QString::fromLatin1(text)) << x;
}

TEST_F(MyfList, APeriodWithNothingToListLeavesNoFileAndRemovesTheEarlierOne) {
    k.goldenQuarter();
    const MyfRequest empty{quarter.companyAfm, 1, QStringLiteral("2015/05/01"), QStringLiteral("2015/06/30")};
    const MyfRequest backwards{quarter.companyAfm, 1, QStringLiteral("2015/03/01"), QStringLiteral("2015/01/31")};
    for (const MyfRequest& r : {empty, backwards}) {
        for (const bool layout2015 : {false, true}) {
            plant("<packages>\r\n</packages>\r\n");
            const MyfOutcome o = write(layout2015, r);
            EXPECT_EQ(o.result, MyfResult::NothingToList);
            EXPECT_EQ(o.message, nothingToListMessage());
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

TEST_F(MyfList, ATaxNumberThatIsNotNineDigitsStopsTheRunAndKeepsTheEarlierFile) {
    k.goldenQuarter();
    k.party("12345678", "ΚΟΝΤΟΣ ΑΦΜ", 0, "");
    k.doc("2015/03/30", "MTA", 2, "12345678", 10, 2.4);
    MyfRequest badCompany = quarter;
    badCompany.companyAfm = QStringLiteral("09401420");
    for (const bool layout2015 : {false, true}) {
        plant("earlier");
        MyfOutcome o = write(layout2015, quarter);
        EXPECT_EQ(o.result, MyfResult::BadAfm);
        EXPECT_EQ(o.message, badCounterpartyAfmMessage(QStringLiteral("12345678"), u8("ΚΟΝΤΟΣ ΑΦΜ")));
        EXPECT_TRUE(o.message.contains(QStringLiteral("12345678")));
        EXPECT_EQ(readAll(file), QByteArray("earlier"));
        o = write(layout2015, badCompany);
        EXPECT_EQ(o.message, badCompanyAfmMessage(QStringLiteral("09401420")));
        EXPECT_EQ(readAll(file), QByteArray("earlier"));
    }
    // Retail sales and other expenses are not listed by tax number: theirs is not checked.
    KepyoCompany other;
    other.doc("2015/01/10", "MAL", 1, "", 10, 2.4);
    other.party("1234", "ΔΕΚΟ ΜΕ ΚΟΝΤΟ ΑΦΜ", 0, "ΔΕΚΟ");
    other.doc("2015/01/11", "MTA", 2, "1234", 10, 2.4);
    EXPECT_EQ(WriteMyfXml2015(other.db(), quarter, file).result, MyfResult::Written);
}

TEST_F(MyfList, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
    k.goldenQuarter();
    // The file's place is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(file));
    const MyfOutcome o = write(true, quarter);
    EXPECT_EQ(o.result, MyfResult::WriteFailed);
    EXPECT_EQ(o.message, cannotWriteMessage(file));
    EXPECT_TRUE(QFileInfo(file).isDir());
    EXPECT_EQ(QDir::current().entryList({QStringLiteral("MYF*")}, QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(MyfList, EntriesWithoutANormalDocumentWriteNoDate) {
    // Only credits: the cash register and the other expenses carry no date line, and the file
    // still meets the schema.
    k.doc("2015/02/20", "MALP", 1, "", 150, 34.5);
    k.doc("2015/02/21", "MPA", 2, "", 30, 6.9);  // an expense without a tax number is an other expense
    for (const bool layout2015 : {false, true}) {
        ASSERT_EQ(write(layout2015, quarter).result, MyfResult::Written);
        const QByteArray written = readAll(file);
        EXPECT_FALSE(written.contains("<date>")) << written.constData();
        EXPECT_TRUE(written.contains("    <amount>-150,00</amount>\r\n    <tax>-34,50</tax>\r\n  </cashregister>\r\n"));
        EXPECT_TRUE(written.contains("<otherExpenses>\r\n  <amount>0,00</amount>\r\n  <tax>0,00</tax>\r\n</otherExpenses>\r\n"));
        EXPECT_EQ(myfSchemaVerdict(written), QString());
    }
}

TEST_F(MyfList, CounterpartiesAndRegistersAreUnlimitedAndKeepTheOrderOfTheirFirstDocument) {
    // More than the old fixed tables held (5000 parties, 50 registers), dated backwards by AFM.
    Transaction tr(k.db());
    for (int i = 0; i < 5100; ++i) {
        const QString afm = QStringLiteral("%1").arg(100000000 + i);
        k.db().exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, CustAFM, KathariAxia, AxiaFPA, "
                                   "TamiakiCode) VALUES (1, 1, ?, 'MTP', ?, 1, 0.24, '')")
                        .arg(k.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                    {QStringLiteral("2015/03/%1").arg(31 - i % 30, 2, 10, QLatin1Char('0')), afm});
    }
    for (int i = 0; i < 60; ++i) k.doc("2015/01/15", "MAL", 1, "", 1, 0.24, QString::number(i).toLatin1().constData());
    tr.commit();
    const MyfGathering g = gatherMyf(k.db(), quarter, true);
    ASSERT_EQ(g.totals.MyfRevenues.size(), 5100u);
    EXPECT_EQ(g.totals.MyfRevenues.front().AFM, QStringLiteral("100000029"));  // the first dated 2015/03/02
    ASSERT_EQ(g.totals.MyfCashRegisters.size(), 60u);
    EXPECT_EQ(g.totals.MyfCashRegisters[59].CashRegisterId, QStringLiteral("59"));
    EXPECT_EQ(g.month, 3);
    // The file, many times the piece it is written in, holds the list's bytes whole.
    ASSERT_EQ(write(true, quarter).result, MyfResult::Written);
    const QByteArray made = myfXml(g, quarter, true);
    EXPECT_GT(made.size(), 512 * 1024);
    EXPECT_EQ(readAll(file), made);
}

}  // namespace

// A customer's document whose own amount is damaged (a text, not finite, missing as a NaN is
// stored), its line sound: both layouts leave it out, name it once, and write the quarter as it is
// without it.
TEST_F(MyfList, ADocumentWithADamagedAmountIsNamedOnceAndLeftOut) {
    struct Case {
        const char* name;
        const char* column;
        const char* value;
        QVariantList binds;
        const char* said;  // %1 the document's key
    } cases[] = {
        {"infinite net", "KathariAxia", "9e999", {}, "(κλειδί %1): ποσό που δεν είναι πεπερασμένο (+inf)"},
        {"net that is text", "KathariAxia", "'abc'", {}, "(κλειδί %1): ποσό που δεν είναι αριθμός («abc»)"},
        {"minus infinite VAT", "AxiaFPA", "-9e999", {}, "(κλειδί %1): ποσό που δεν είναι πεπερασμένο (-inf)"},
        {"total that is a blob", "TotalAxia", "x'00ff'", {}, "(κλειδί %1): ποσό που δεν είναι αριθμός («BLOB»)"},
        {"NaN net", "KathariAxia", "?", {std::numeric_limits<double>::quiet_NaN()}, "(κλειδί %1): ποσό που λείπει"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KepyoCompany co;
        co.goldenQuarter();
        const int aa = co.doc("2015/02/20", "MTP", 1, KepyoCompany::kCustomer, 1200, 276);
        co.line(aa, 1, "70.00.01", 1200, 276, 0);
        allowNulls(co.db(), QStringLiteral("Parastat"));
        co.db().exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE AA = %4")
                         .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat")), QLatin1String(c.column), QLatin1String(c.value))
                         .arg(aa),
                     c.binds);
        for (const bool layout2015 : {false, true}) {
            QFile::remove(file);
            const MyfOutcome o = layout2015 ? WriteMyfXml2015(co.db(), quarter, file) : WriteMyfXml(co.db(), quarter, file);
            ASSERT_EQ(o.result, MyfResult::Written) << layout2015;
            EXPECT_EQ(readAll(file), kepyoFile(layout2015 ? QStringLiteral("golden/myf2015.xml") : QStringLiteral("golden/myf2014.xml")))
                << layout2015;
            expectDamageNamedOnce({o.damage}, QString::fromUtf8(c.said).arg(aa), c.name);
        }
    }
}

namespace {

// A damaged value of a line, as SQL over Kiniseis (line 2 of document %1) and as named.
struct LineDamage {
    const char* name;
    const char* set;
    const char* said;  // %1 the document's key; empty: a value the lists never read
};

const LineDamage kLineDamages[] = {
    {"rate that is text", "FPAValue = 'x'", ""},
    {"infinite coefficient", "MSKK = 9e999", ""},
    {"total beyond the largest amount", "TotalAxia = 1e308", ""},
    {"net that is text", "KathariAxia = 'abc'", "(κλειδί %1), γραμμή 2: ποσό που δεν είναι αριθμός («abc») (δεν περιλαμβάνεται όλο το παραστατικό)"},
    {"VAT beyond the largest amount", "AxiaFPA = 1e308",
     "(κλειδί %1), γραμμή 2: ποσό (1 × 10^308) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99) "
     "(δεν περιλαμβάνεται όλο το παραστατικό)"},
    {"net of the least integer", "KathariAxia = -9223372036854775808",
     "(κλειδί %1), γραμμή 2: ποσό (-9,22337 × 10^18) ξεπερνά"},
    {"fractional line number", "KinisiNbr = 2.5", "(κλειδί %1): αριθμός γραμμής που δεν είναι ακέραιος («2.5») (δεν περιλαμβάνεται όλο το παραστατικό)"},
};

void damageLine(KepyoCompany& co, int aa, const char* set) {
    co.db().exec(QStringLiteral("UPDATE %1 SET %2 WHERE ParAA = ? AND KinisiNbr = 2")
                     .arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis")), QLatin1String(set)),
                 {aa});
}

}  // namespace

// A customer's document with a line the list takes off its amounts (left out of the list, or in
// the 2015 layout on a "10.14" account) whose net, VAT or number is damaged: the list cannot take
// the line off, so it leaves the whole document out and names it once, and the quarter is written
// as it is without it (the customer's net and VAT not grown by the line's). A line damaged only in
// a value the list never reads (its rate, coefficient or total) is taken off as it stands: the
// list as with the line sound, nothing named. The 2014 layout reads no "10.14" line: there the
// document counts whole, as with the line sound, and nothing is named.
TEST_F(MyfList, ADamagedLineTakenOffItsDocumentLeavesTheWholeDocumentOut) {
    for (const bool on1014 : {false, true}) {
        for (const LineDamage& c : kLineDamages) {
            SCOPED_TRACE(std::string(c.name) + (on1014 ? " on 10.14" : " left out"));
            const auto company = [&](bool damaged) {
                auto co = std::make_unique<KepyoCompany>();
                co->goldenQuarter();
                const int aa = co->doc("2015/02/20", "MTP", 1, KepyoCompany::kCustomer, 1200, 276);
                co->line(aa, 1, "70.00.01", 1000, 230, 0);
                co->line(aa, 2, on1014 ? "10.14.01" : "70.00.01", 200, 46, on1014 ? 0 : 2);
                if (damaged) damageLine(*co, aa, c.set);
                return std::pair{std::move(co), aa};
            };
            auto [co, aa] = company(true);
            for (const bool layout2015 : {false, true}) {
                QFile::remove(file);
                const MyfOutcome o = layout2015 ? WriteMyfXml2015(co->db(), quarter, file) : WriteMyfXml(co->db(), quarter, file);
                ASSERT_EQ(o.result, MyfResult::Written) << layout2015;
                if ((on1014 && !layout2015) || !*c.said) {
                    const QByteArray written = readAll(file);
                    auto sound = company(false);
                    QFile::remove(file);
                    ASSERT_EQ((layout2015 ? WriteMyfXml2015(sound.first->db(), quarter, file) : WriteMyfXml(sound.first->db(), quarter, file)).result,
                              MyfResult::Written);
                    EXPECT_EQ(written, readAll(file));
                    expectNoDamage({o.damage}, c.name);
                    continue;
                }
                EXPECT_EQ(readAll(file), kepyoFile(layout2015 ? QStringLiteral("golden/myf2015.xml") : QStringLiteral("golden/myf2014.xml")))
                    << layout2015;
                expectDamageNamedOnce({o.damage}, QString::fromUtf8(c.said).arg(aa), c.name);
            }
        }
    }
}

// Damaged lines left out of the list, of documents the quarter does not take (one of June and one
// of another fiscal year dated in the quarter, both among the quarter's keys): nothing named, the
// quarter written as it is.
TEST_F(MyfList, DamagedLinesOfOtherPeriodsAndYearsAreNotNamed) {
    for (const LineDamage& c : kLineDamages) {
        SCOPED_TRACE(c.name);
        KepyoCompany co;
        co.goldenQuarter();
        const int june = co.doc("2015/06/10", "MTP", 1, KepyoCompany::kCustomer, 100, 23);
        co.db().exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, KathariAxia, "
                                    "AxiaFPA, TotalAxia) VALUES (1, 2, '2015/02/11', 'MTP', '1', ?, 100, 23, 123)")
                         .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                     {QString::fromLatin1(KepyoCompany::kCustomer)});
        const int otherYear = int(co.db().lastInsertId());
        for (const int aa : {june, otherYear}) {
            co.line(aa, 1, "70.00.01", 60, 13.8, 0);
            co.line(aa, 2, "70.00.01", 40, 9.2, 2);
            damageLine(co, aa, c.set);
        }
        co.doc("2015/03/30", "MNO", 1, KepyoCompany::kCustomer, 5, 1);  // a type outside the list, last of the keys
        for (const bool layout2015 : {false, true}) {
            QFile::remove(file);
            const MyfOutcome o = layout2015 ? WriteMyfXml2015(co.db(), quarter, file) : WriteMyfXml(co.db(), quarter, file);
            ASSERT_EQ(o.result, MyfResult::Written) << layout2015;
            EXPECT_EQ(readAll(file), kepyoFile(layout2015 ? QStringLiteral("golden/myf2015.xml") : QStringLiteral("golden/myf2014.xml")))
                << layout2015;
            expectNoDamage({o.damage}, c.name);
        }
    }
}

// Lines left out of the list whose document key is not a whole number (a text, a fraction, each
// reading as the key of the quarter's first invoice): the list cannot tell their document, so it
// takes them off none, writes the quarter as it is (the invoice keeps its full amounts), and
// names each line once, saying so.
TEST_F(MyfList, ALineLeftOutWhoseDocumentKeyIsNotWholeIsNamedAndTakenOffNone) {
    k.goldenQuarter();
    const int invoice = k.keys().value(1);  // the customer's invoice of 1.000,00 / 230,00
    const QString key = QString::number(invoice);
    k.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, AxiaFPA, TotalAxia, GoToMYF) VALUES "
                               "(?, 7, '70.00.01', 50, 6.5, 56.5, 2), (%2.5, 8, '70.00.01', 50, 6.5, 56.5, 2)")
                    .arg(k.db().qualified(Scope::Year, QStringLiteral("Kiniseis")), key),
                {key + QStringLiteral("x")});
    const QString notTakenOff = QString::fromUtf8(" (δεν αφαιρείται από το παραστατικό της, που δεν μπορεί να βρεθεί)");
    for (const bool layout2015 : {false, true}) {
        SCOPED_TRACE(layout2015 ? "2015" : "2014");
        QFile::remove(file);
        const MyfOutcome o = write(layout2015, quarter);
        ASSERT_EQ(o.result, MyfResult::Written);
        EXPECT_EQ(readAll(file), kepyoFile(layout2015 ? QStringLiteral("golden/myf2015.xml") : QStringLiteral("golden/myf2014.xml")));
        expectDamageNamedOnce({o.damage}, QString::fromUtf8("Γραμμή 7: κλειδί παραστατικού που δεν είναι ακέραιος («%1x»)").arg(key) + notTakenOff,
                              "text key");
        expectDamageNamedOnce({o.damage}, QString::fromUtf8("Γραμμή 8: κλειδί παραστατικού που δεν είναι ακέραιος («%1.5»)").arg(key) + notTakenOff,
                              "fractional key");
        EXPECT_EQ(o.damage.count(u'\n'), 2) << str(o.damage);
    }
}
