// The heating-oil statement: the gathering of the "@@@" quantities, the file's records typed from
// the layout tables, the refusals, the copy, the reading back, the printout and the command.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <limits>
#include <QTest>

#include "LegacyListFixture.h"
#include "core/PrintBuffer.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "kepyo/KepyoHooks.h"
#include "kepyo/forms/WithheldTax.h"
#include "kepyo/legacy/ExportFolder.h"
#include "kepyo/legacy/FixedWidth.h"
#include "kepyo/legacy/FuelStatement.h"
#include "kepyo/legacy/KepyoFiles.h"
#include "kepyo/legacy/TfiKatastFUEL.h"
#include "platform/Paths.h"
#include "support/DamageChecks.h"
#include "support/LooseTables.h"

using namespace vlt;
using namespace vlt::kepyo;
using namespace vlt::test;

namespace {

// The wrong-litres message is followed by the customer's tax number. For a customer's first bad
// line it also gets " στο παραστατικό <type> - <number>".
const char* const kWrongLitres = "Δεν υπάρχουν σωστά δεδομένα στις ποσότητες των λίτρων για τον πελάτη με ΑΦΜ :";
const char* const kFuelDiskette = "Θέλετε να αποθηκεύσετε το αρχείο ΠΕΤΡΕΛΑΙΟΥ ΘΕΡΜΑΝΣΗΣ σε δισκέτα;";

// This wraps a LegacyListCompany holding two counterparties: kFirst with FUELEidos 3 and kSecond
// with 0. number supplies each document's number.
struct FuelCompany {
    static constexpr const char* kFirst = "094019245";
    static constexpr const char* kSecond = "094077788";
    LegacyListCompany c;
    // number is incremented before it is used, so the first document made by doc() is 101, the
    // next 102, and so on. The messages naming "MTP - 101" or "MTP - 105" depend on this count.
    int number = 100;

    FuelCompany() {
        party(kFirst, "Παπαδόπουλος", "Γιώργος", "Συνταξιούχος", "Αθήνα", "Ερμού", "10", "10563", 3);
        party(kSecond, "Κωστάκη", "Ελένη", "", "Πάτρα", "Μαιζώνος", "122", "26222", 0);
    }
    Database& db() { return c.k.db(); }
    void party(const char* afm, const char* last, const char* first, const char* job, const char* city, const char* street,
               const char* nr, const char* tk, int kind) {
        // INSERT OR REPLACE lets a test call party() again for a tax number that is already on
        // file.
        db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Afm, LastName, Name, Profession, Dhmos, Odos, Arithmos, TK, FUELEidos) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("Syn"))),
                  {QString::fromLatin1(afm), u8(last), u8(first), u8(job), u8(city), u8(street), u8(nr), u8(tk), kind});
    }
    // A document with lines of (item text, net, account).
    int doc(const char* date, const char* type, const char* afm, const QList<std::tuple<const char*, double, const char*>>& lines) {
        // The header's net is the sum of the line nets. For example, lines of 60 and 30 give a
        // document net of 90.
        double net = 0;
        for (const auto& l : lines) net += std::get<1>(l);
        // The document number is taken from the counter, so the order of doc() calls fixes each
        // document's number.
        const int aa = c.doc(date, type, 1, afm, net, QByteArray::number(++number).constData());
        int n = 0;
        // Lines are numbered from 1, and each line stores the same value as both its net and its
        // total.
        for (const auto& [item, value, account] : lines)
            db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, EidosKinisis, KathariAxia, TotalAxia) VALUES (?, ?, ?, ?, ?, ?)")
                          .arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                      {aa, ++n, QString::fromLatin1(account), u8(item), value, value});
        return aa;
    }
    // The first customer: 100 and 50 litres at 60,00 and 30,00, then 200 at 120,00. The second:
    // 150,5 and 150.5 litres (beside a diesel line), then a credit of 50 litres at 30,00.
    void period() {
        // The first customer's litres are 100 + 50 + 200 = 350 at a value of 60 + 30 + 120 = 210,
        // over 2 documents.
        doc("2015/01/10", "MTP", kFirst, {{"ΠΕΤ@@@100", 60, "70.00.24"}, {"ΠΕΤ@@@50", 30, "70.00.24"}});
        doc("2015/02/10", "MTP", kFirst, {{"ΠΕΤ@@@200", 120, "70.00.24"}});
        // For the second customer, the comma and dot forms of 150.5 both count, and the 500 litres
        // marked ### are left out. The credit's 50 litres and 30,00 are subtracted: 301 − 50 = 251
        // litres and 180,60 − 30 = 150,60.
        doc("2015/01/12", "MTP", kSecond, {{"ΠΕΤ@@@150,5", 90.3, "70.01.24"}});
        doc("2015/03/12", "MTP", kSecond, {{"ΠΕΤ@@@150.5", 90.3, "70.01.24"}, {"ΠΕΤ###500", 300, "70.01.24"}});
        doc("2015/04/12", "LPT", kSecond, {{"ΠΕΤ@@@50", 30, "70.01.24"}});
        // This document has only a ### line, so it is not counted. The second customer has 3
        // documents: the two MTP and the LPT credit.
        doc("2015/04/13", "MTP", kSecond, {{"ΠΕΤ###80", 48, "70.01.24"}});  // diesel only
        // This date falls after 2015/06/30, so half() leaves the 999 litres out.
        doc("2015/07/01", "MTP", kFirst, {{"ΠΕΤ@@@999", 500, "70.00.24"}});  // after the half-year
    }

    // This is the request used by most tests: fiscal year 1 and the first half-year of 2015.
    FuelRequest half() const { return {1, QStringLiteral("2015/01/01"), QStringLiteral("2015/06/30")}; }

    // These are the five 150-character records the file must hold for period() with the figures
    // set by window(). Only the half-year mark and the installation field vary between tests.
    static QStringList records(const char* halfYear, const char* installation) {
        const QString blank;
        // Record 0 carries today's date, so the expected file changes with the day the test runs.
        return {rec({"0FUEL    ", LegacyListCompany::today()}),
                rec({"1", "2015", "1104", halfYear, fw("", 5), fw("Δοκιμή Άλφα ΑΕ", 18), "094014201", fw("Εμπόριο ειδών", 16),
                     fw("Αθήνα", 10), fw("Πανεπιστημίου", 16), fw("25", 3), "10679", "2101234567", "2107654321",
                     fw("info@example.gr", 34), installation}),
                rec({"2", "00001", "094019245", "0", fw("Παπαδόπουλος Γιώργος", 30), fw("Συνταξιούχος", 20), "3", fw("Αθήνα", 10),
                     fw("Ερμού", 16), fw("10", 5), "10563", "0000000350", "00", fw("", 10), "  ", "00000002", "0000000000210", "00"}),
                rec({"2", "00002", "094077788", "1", fw("Κωστάκη Ελένη", 30), fw("", 20), " ", fw("Πάτρα", 10),
                     fw("Μαιζώνος", 16), fw("122", 5), "26222", "0000000251", "00", fw("", 10), "  ", "00000003", "0000000000150",
                     "60"}),
                rec({"3", "00000000000012", "50", "00000000000040", "00", "0000000000000005", "00000000000033", "00",
                     "0000000000000010", "00000000000406", "10", "00000000000601", "00"})};
    }
};

// The export-folder setting is removed both before and after each test. A folder stored by one
// test therefore never sends another test's copy elsewhere.
struct Fuel : ::testing::Test {
    void SetUp() override {
        dialogs().reset();
        paths::settings().remove(exportFolderSetting());
    }
    void TearDown() override { paths::settings().remove(exportFolderSetting()); }

    // The half-year button sets its dates first, and then fixed first-half dates override them.
    // The retail and lighting figures set here reappear in record 3.
    static std::unique_ptr<TfiKatastFUEL> window(int halfYear = 0) {
        auto w = std::make_unique<TfiKatastFUEL>();
        w->rgExamina->setItemIndex(halfYear);
        // The click handler is called directly after setItemIndex, so the half-year choice applies
        // its own dates before the explicit ones below.
        w->rgExaminaClick();
        w->edStartDate->setDateStr(QStringLiteral("2015/01/01"));
        w->edEndDate->setDateStr(QStringLiteral("2015/06/30"));
        w->edAxiaFwtistikoy->setValue(12.5);
        w->edLianikesPosotita->setValue(40);
        w->edLianikesStoixeia->setValue(5);
        w->edLianikesAxia->setValue(33);
        return w;
    }
    // The files are written under Disks/ named after the company's tax number, relative to the
    // current directory. 094014201 is the same number record 1 carries.
    static QString folder() { return QDir::current().filePath(QStringLiteral("Disks/094014201")); }
    static QByteArray file(const char* name) { return readAll(QDir(folder()).filePath(QString::fromLatin1(name))); }
    static void createFile(TfiKatastFUEL& w) {
        dialogs().answers.enqueue(Answer::No);  // the diskette
        w.btCreateFile->click();
    }
};

// A damaged document or line of the year: the heating-oil statement, the older list files and
// the withheld-tax certificate and declaration each name it once where they meet it and give the
// figures they give without it (only the heating-oil statement reads lines; each of them reads the
// documents, and leaves out one whose own amount is damaged).
TEST_F(Fuel, DamagedRowsAreNamedOnceAndLeftOut) {
    FuelCompany f;
    f.period();
    f.c.quarter();
    Database& db = f.db();
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kiniseis = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const QString tax = u8("ΦΜΥ");
    // Every document with ParType 2 gets the withheld tax ΦΜΥ at a fifth of its net. This gives
    // the certificate and declaration non-zero totals to compare.
    db.exec(QStringLiteral("UPDATE %1 SET EForosDescr = ?, EForosPoso = KathariAxia / 5 WHERE ParType = 2").arg(parastat), {tax});
    struct Figures {
        QStringList fuel, parties, withheld;
        QString fuelDamage, listDamage, certificateDamage, declarationDamage;
    };
    // Each run flattens all four gatherings into strings. A damaged run can then be compared field
    // by field with the clean baseline.
    const auto figures = [&] {
        Figures out;
        const FuelGathering g = collectFuelSales(db, f.half());
        for (const FuelCustomer& c : g.customers)
            out.fuel << c.afm + u'|' + QString::number(c.litres) + u'|' + QString::number(c.documents) + u'|' + QString::number(c.value);
        out.fuelDamage = g.damage;
        KepyoFilesRequest r;
        r.xrisiCode = 1;
        r.startDate = QStringLiteral("2015/01/01");
        r.endDate = QStringLiteral("2015/06/30");
        for (const KepyoParty& p : gatherKepyoParties(db, r, &out.listDamage))
            out.parties << QString::number(p.kind) + u'|' + p.afm + u'|' + QString::number(p.documents) + u'|' + QString::number(p.value);
        // The certificate covers the supplier's documents only. The declaration also fills the
        // print buffer, which is cleared before and closed after.
        const WithheldTotals certificate = certificateTotals(db, 1, QString::fromLatin1(KepyoCompany::kSupplier), tax);
        out.certificateDamage = certificate.damage;
        PrintBuffer rows(QStringLiteral("tblTempPrint"));
        rows.clear();
        const WithheldTotals declaration = declarationTotals(db, 1, tax, r.startDate, r.endDate, rows);
        rows.close();
        out.declarationDamage = declaration.damage;
        out.withheld << QString::number(certificate.net) << QString::number(certificate.tax) << QString::number(declaration.net)
                     << QString::number(declaration.tax);
        return out;
    };
    // The baseline must be non-empty and free of damage. Otherwise "left out" could not be told
    // apart from "nothing there".
    const Figures clean = figures();
    ASSERT_FALSE(clean.fuel.isEmpty());
    ASSERT_FALSE(clean.parties.isEmpty());
    ASSERT_NE(clean.withheld[0], QStringLiteral("0"));
    ASSERT_TRUE(clean.fuelDamage.isEmpty() && clean.listDamage.isEmpty() && clean.certificateDamage.isEmpty() &&
                clean.declarationDamage.isEmpty());

    // Everything each case adds lies above this AA. The cleanup at the end of the loop deletes
    // above it.
    const int last = db.scalar(QStringLiteral("SELECT MAX(AA) FROM %1").arg(parastat)).toInt();
    // This creates a supplier's MTA with net 5000 and withheld tax 1000, plus one 900-litre
    // heating-oil line. All four readers meet it, so a bad date on it must be named by each.
    const auto supplierDocument = [&](const char* date) {
        const int aa = f.c.doc(date, "MTA", 2, KepyoCompany::kSupplier, 5000, "Z9");
        db.exec(QStringLiteral("UPDATE %1 SET EForosDescr = ?, EForosPoso = 1000 WHERE AA = ?").arg(parastat), {tax, aa});
        db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, EidosKinisis, KathariAxia, TotalAxia) "
                               "VALUES (?, 1, '70.00.24', ?, 5000, 5000)")
                    .arg(kiniseis),
                {aa, u8("ΠΕΤ@@@900")});
        return aa;
    };
    const int firstFuel = db.scalar(QStringLiteral("SELECT MIN(AA) FROM %1").arg(parastat)).toInt();
    // The net is spliced into the SQL text rather than bound, so it can be stored as text or as
    // 9e999, which overflows to infinity. The line is always number 9 of the first document.
    const auto fuelLine = [&](const char* net) {
        db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, EidosKinisis, KathariAxia, TotalAxia) "
                               "VALUES (%2, 9, '70.00.24', ?, %3, 1)")
                    .arg(kiniseis)
                    .arg(firstFuel)
                    .arg(QString::fromUtf8(net)),
                {u8("ΠΕΤ@@@70")});
        return firstFuel;
    };
    // A supplier's document of the period without lines, one of its amounts then stored as SQL
    // (with its bound values).
    const auto damagedHeader = [&](const char* column, const char* value, const QVariantList& binds = {}) {
        const int aa = supplierDocument("2015/02/10");
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA = ?").arg(kiniseis), {aa});
        // Column and value are spliced into the statement, so '?' with binds can store NaN through
        // the driver.
        db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE AA = %4").arg(parastat, QLatin1String(column), QLatin1String(value)).arg(aa),
                binds);
        return aa;
    };
    struct Case {
        const char* name;
        std::function<int()> damage;  // answers the damaged row's document
        QString said;                 // %1 its key
        bool document;                // a document: the older list files and the withheld tax meet it
    };
    const std::vector<Case> cases = {
        {"document dated after the year", [&] { return supplierDocument("2016/01/05"); },
         QStringLiteral("(κλειδί %1): ημερομηνία 05/01/2016 εκτός της χρήσης"), true},
        {"malformed date", [&] { return supplierDocument("2015-02-10"); },
         QStringLiteral("(κλειδί %1): μη έγκυρη ημερομηνία «2015-02-10»"), true},
        {"heating-oil net that is text", [&] { return fuelLine("'12,5 ευρώ'"); },
         QStringLiteral("(κλειδί %1), γραμμή 9: ποσό που δεν είναι αριθμός («12,5 ευρώ»)"), false},
        {"infinite heating-oil net", [&] { return fuelLine("9e999"); },
         QStringLiteral("(κλειδί %1), γραμμή 9: ποσό που δεν είναι πεπερασμένο (+inf)"), false},
        {"heating-oil line number that is text",
         [&] {
             db.exec(QStringLiteral("UPDATE %1 SET KinisiNbr = 'x' WHERE ParAA = %2 AND KinisiNbr = 9").arg(kiniseis).arg(fuelLine("5")));
             return firstFuel;
         },
         QStringLiteral("(κλειδί %1): αριθμός γραμμής που δεν είναι ακέραιος («x»)"), false},
        {"document net that is text", [&] { return damagedHeader("KathariAxia", "'abc'"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι αριθμός («abc»)"), true},
        {"infinite document net", [&] { return damagedHeader("KathariAxia", "9e999"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι πεπερασμένο (+inf)"), true},
        {"minus infinite document net", [&] { return damagedHeader("KathariAxia", "-9e999"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι πεπερασμένο (-inf)"), true},
        {"infinite withheld tax", [&] { return damagedHeader("EForosPoso", "9e999"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι πεπερασμένο (+inf)"), true},
        {"document total that is text", [&] { return damagedHeader("TotalAxia", "'abc'"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι αριθμός («abc»)"), true},
        {"NaN document net",
         [&] {
             // Nulls are allowed in the table first. The expected message reports the NaN net as a
             // missing amount.
             allowNulls(db, QStringLiteral("Parastat"));
             return damagedHeader("KathariAxia", "?", {std::numeric_limits<double>::quiet_NaN()});
         },
         QStringLiteral("(κλειδί %1): ποσό που λείπει"), true},
    };
    for (const Case& c : cases) {
        // damage() runs once, and its returned key fills %1 of the expected message.
        const QString said = c.said.arg(c.damage());
        const Figures got = figures();
        // Damage must not change any figure: the damaged row is left out rather than counted or
        // allowed to stop the gathering.
        EXPECT_EQ(got.fuel, clean.fuel) << c.name;
        EXPECT_EQ(got.parties, clean.parties) << c.name;
        EXPECT_EQ(got.withheld, clean.withheld) << c.name;
        expectDamageNamedOnce({got.fuelDamage}, said, c.name);
        // Document faults must also be named by the list files, the certificate and the
        // declaration. Line faults must stay silent there, since only the fuel gathering reads
        // lines.
        for (const QString& other : {got.listDamage, got.certificateDamage, got.declarationDamage}) {
            if (c.document) {
                expectDamageNamedOnce({other}, said, c.name);
            } else {
                EXPECT_TRUE(other.isEmpty()) << c.name << ": " << str(other);
            }
        }
        db.exec(QStringLiteral("DELETE FROM %1 WHERE AA > ?").arg(parastat), {last});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA > ? OR KinisiNbr = 9 OR typeof(KinisiNbr) <> 'integer'").arg(kiniseis), {last});
    }
}

// The half-year and quarter buttons set the calendar half-year or quarter that lies within the
// active fiscal year: in a year from July 2015 the 1st half-year is January-June 2016.
TEST_F(Fuel, TheHalfYearsAndQuartersLieWithinTheFiscalYear) {
    // The fiscal year runs from July 2015 to June 2016.
    KepyoCompany k(2015, QStringLiteral("07/01"));
    k.session().CurrentCompany.XrisiEndDate = QStringLiteral("2016/06/30");
    TfiKatastFUEL w;
    const auto dates = [&] { return w.edStartDate->DateStr() + QLatin1Char('-') + w.edEndDate->DateStr(); };
    // Button 0, the first half-year, gives January–June 2016; button 1 gives July–December 2015.
    const char* const halves[] = {"2016/01/01-2016/06/30", "2015/07/01-2015/12/31"};
    // The buttons are clicked in descending order, so each click after the first changes the
    // choice. The groups only reset dates on a change.
    for (int h : {1, 0}) {
        QTest::mouseClick(w.rgExamina->button(h), Qt::LeftButton);
        EXPECT_EQ(dates(), QString::fromLatin1(halves[h])) << h;
    }
    // Quarters 0 and 1 fall in 2016 and quarters 2 and 3 in 2015, always as calendar quarters
    // inside the fiscal year.
    const char* const quarters[] = {"2016/01/01-2016/03/31", "2016/04/01-2016/06/30", "2015/07/01-2015/09/30",
                                    "2015/10/01-2015/12/31"};
    for (int q : {3, 2, 1, 0}) {
        QTest::mouseClick(w.rgTrimina->button(q), Qt::LeftButton);
        EXPECT_EQ(dates(), QString::fromLatin1(quarters[q])) << q;
    }
}

TEST_F(Fuel, EachCustomerGathersItsLitresDocumentsAndValue) {
    FuelCompany f;
    f.period();
    const FuelGathering g = collectFuelSales(f.db(), f.half());
    EXPECT_EQ(g.messages, QStringList{});
    ASSERT_EQ(g.customers.size(), 2);
    const FuelCustomer& a = g.customers[0];
    EXPECT_EQ(a.afm, QStringLiteral("094019245"));
    // col2 is "0" for this customer, whose lines are on 70.00.24. The second customer's lines on
    // 70.01.24 give "1".
    EXPECT_EQ(a.col2, QStringLiteral("0"));
    EXPECT_EQ(a.name, u8("Παπαδόπουλος Γιώργος"));
    // The address is city, street, number and postal code joined by single spaces.
    EXPECT_EQ(a.address, u8("Αθήνα Ερμού 10 10563"));
    EXPECT_DOUBLE_EQ(a.litres, 350);
    EXPECT_EQ(a.documents, 2);
    EXPECT_DOUBLE_EQ(a.value, 210);
    EXPECT_EQ(a.fuelEidos, QStringLiteral("3"));
    const FuelCustomer& b = g.customers[1];
    EXPECT_EQ(b.col2, QStringLiteral("1"));
    // The value 150,60 is 90,30 + 90,30 − 30. EXPECT_NEAR allows for rounding in the double sum.
    EXPECT_DOUBLE_EQ(b.litres, 251);  // 150,5 + 150.5 - 50; the diesel lines not taken
    EXPECT_EQ(b.documents, 3);
    EXPECT_NEAR(b.value, 150.6, 1e-9);
    // The FUELEidos 0 of the second customer comes out as a blank.
    EXPECT_EQ(b.fuelEidos, QStringLiteral(" "));

    // The work rows as the statement prints them.
    fillFuelWorkRows(g.customers);
    PrintBuffer buf(QStringLiteral("tblTempPrint"));
    buf.reopen(QStringLiteral("Col1Idx"));
    EXPECT_EQ(buf.rows({QStringLiteral("Col1"), QStringLiteral("Col5"), QStringLiteral("Col6"), QStringLiteral("Col7")}),
              (QList<QStringList>{{"094019245", "350,00", "2", "210,00"}, {"094077788", "251,00", "3", "150,60"}}));
}

TEST_F(Fuel, ACreditNetsOffAndWhenFirstStartsBelowZero) {
    FuelCompany f;
    // A credit alone gives negative litres and value, −50 and −30, rather than being dropped.
    f.doc("2015/01/05", "LPT", FuelCompany::kFirst, {{"ΠΕΤ@@@50", 30, "70.00.24"}});
    FuelGathering g = collectFuelSales(f.db(), {1, QStringLiteral("2015/01/01"), QStringLiteral("2015/01/31")});
    ASSERT_EQ(g.customers.size(), 1);
    EXPECT_DOUBLE_EQ(g.customers[0].litres, -50);
    EXPECT_DOUBLE_EQ(g.customers[0].value, -30);
    f.doc("2015/02/05", "MTP", FuelCompany::kFirst, {{"ΠΕΤ@@@200", 120, "70.00.24"}});
    // After a 200-litre sale, the total is 200 − 50 = 150 litres and 120 − 30 = 90, from 2
    // documents; the credit counts as a document.
    g = collectFuelSales(f.db(), {1, QStringLiteral("2015/01/01"), QStringLiteral("2015/02/28")});
    EXPECT_DOUBLE_EQ(g.customers[0].litres, 150);
    EXPECT_DOUBLE_EQ(g.customers[0].value, 90);
    EXPECT_EQ(g.customers[0].documents, 2);
}

TEST_F(Fuel, TheLinesCountInDateOrderWhateverTheOrderOfEntry) {
    // Each customer's first document by date entered after a later one: its first line by date
    // (not by entry) gives the account's mark and names its document when its quantity is wrong.
    // With few counterparties on file, and with many beside the customers; a tax number with a
    // quote and a backslash is found as well.
    for (const int others : {0, 200}) {
        // Both runs must agree: one with only the fixture's parties, one with 200 more.
        SCOPED_TRACE(others);
        FuelCompany f;
        // Only the party inserts are batched, and they are committed before any document is made.
        Transaction t(f.db());
        for (int i = 0; i < others; ++i)
            f.party(QByteArray::number(300000000 + i).constData(), "Άλλος", "", "", "", "", "", "", 0);
        f.party("AB\"C\\D", "Ζήτα", "", "", "Λάρισα", "", "", "", 0);
        t.commit();
        // The documents are numbered 101 to 107 in this order. The first customer's earliest
        // document by date is 105 and 998877665's is 107, which the messages below name.
        f.doc("2015/02/09", "MTP", "AB\"C\\D", {{"ΠΕΤ@@@7", 4, "70.00.24"}});
        f.doc("2015/02/10", "MTP", FuelCompany::kFirst, {{"ΠΕΤ@@@200", 120, "70.01.24"}});
        f.doc("2015/02/11", "MTP", "998877665", {{"ΠΕΤ@@@20", 12, "70.01.24"}});
        f.doc("2015/02/12", "MTP", FuelCompany::kSecond, {{"ΠΕΤ@@@30", 18, "70.00.24"}});
        // The grouped "1.234,5" is wrong, so the first customer is marked. Its first line is on
        // 70.00.24, which gives col2 "0", while its earlier-entered document is on 70.01.24.
        f.doc("2015/01/05", "MTP", FuelCompany::kFirst, {{"ΠΕΤ@@@1.234,5", 60, "70.00.24"}, {"ΠΕΤ@@@5", 3, "70.01.24"}});
        f.doc("2015/01/06", "MTP", FuelCompany::kSecond, {{"ΠΕΤ@@@10", 6, "70.01.24"}});
        f.doc("2015/01/07", "MTP", "998877665", {{"ΠΕΤ@@@x", 6, "70.00.24"}});
        const FuelGathering g = collectFuelSales(f.db(), {1, QStringLiteral("2015/01/01"), QStringLiteral("2015/03/31")});
        EXPECT_EQ(g.messages, (QStringList{u8(kWrongLitres) + QStringLiteral("094019245") + u8(" στο παραστατικό MTP - 105"),
                                           u8(kWrongLitres) + QStringLiteral("998877665") + u8(" στο παραστατικό MTP - 107")}));
        ASSERT_EQ(g.customers.size(), 4);
        const FuelCustomer& a = g.customers[0];
        EXPECT_EQ(a.afm, QStringLiteral("094019245"));
        EXPECT_EQ(a.col2, QStringLiteral("0"));
        EXPECT_EQ(a.name, u8("Παπαδόπουλος Γιώργος"));
        EXPECT_EQ(a.fuelEidos, QStringLiteral("3"));
        EXPECT_TRUE(a.badLitres);
        EXPECT_EQ(a.documents, 2);
        // Value and documents are still summed for a marked customer: 120 + 60 + 3 = 183 over 2
        // documents.
        EXPECT_DOUBLE_EQ(a.value, 183);
        const FuelCustomer& b = g.customers[1];
        EXPECT_EQ(b.col2, QStringLiteral("1"));
        EXPECT_EQ(b.address, u8("Πάτρα Μαιζώνος 122 26222"));
        // The second customer has 30 + 10 = 40 litres. col2 is "1" from the Jan 6 line on
        // 70.01.24, not from the Feb 12 line entered first on 70.00.24.
        EXPECT_DOUBLE_EQ(b.litres, 40);
        EXPECT_EQ(b.documents, 2);
        const FuelCustomer& c = g.customers[2];
        EXPECT_EQ(c.afm, QStringLiteral("998877665"));
        EXPECT_EQ(c.col2, QStringLiteral("0"));
        // 998877665 is not on file, so its name is empty and its eidos blank. Its "x" still marks
        // it.
        EXPECT_EQ(c.name, QString());
        EXPECT_EQ(c.fuelEidos, QStringLiteral(" "));
        EXPECT_TRUE(c.badLitres);
        // The tax number containing a quote and a backslash is matched to its counterparty; its
        // city comes from the file. The customers come out in ascending tax-number order here.
        EXPECT_EQ(g.customers[3].afm, QStringLiteral("AB\"C\\D"));
        EXPECT_EQ(g.customers[3].city, u8("Λάρισα"));
    }
}

TEST_F(Fuel, QuantitiesReadEitherSeparatorAndAGroupedOneIsWrong) {
    // Either a comma or a dot is taken as the decimal separator, and surrounding spaces are
    // trimmed.
    EXPECT_EQ(fuelLitres(QStringLiteral("150,5")), 150.5);
    EXPECT_EQ(fuelLitres(QStringLiteral("150.5")), 150.5);
    EXPECT_EQ(fuelLitres(QStringLiteral(" 20 ")), 20.0);
    // A thousands separator, an empty string, letters, an exponent or a trailing unit each give no
    // value.
    for (const char* bad : {"1.234,5", "", "abc", "1e3", "12,5l"}) EXPECT_FALSE(fuelLitres(QString::fromLatin1(bad))) << bad;

    FuelCompany f;
    // Document 101's only line is grouped, so the message names document 101. Document 102's "x"
    // is on a later line of an already marked customer, so it adds no message.
    f.doc("2015/01/05", "MTP", FuelCompany::kFirst, {{"ΠΕΤ@@@1.234,5", 700, "70.00.24"}});
    f.doc("2015/01/06", "MTP", FuelCompany::kFirst, {{"ΠΕΤ@@@10", 6, "70.00.24"}, {"ΠΕΤ@@@x", 6, "70.00.24"}});
    // The second customer's wrong "1.5.0" is a later line in its first document. It is reported
    // once, without a document.
    f.doc("2015/01/07", "MTP", FuelCompany::kSecond, {{"ΠΕΤ@@@10", 6, "70.00.24"}, {"ΠΕΤ@@@1.5.0", 6, "70.00.24"}});
    const FuelGathering g = collectFuelSales(f.db(), {1, QStringLiteral("2015/01/01"), QStringLiteral("2015/01/31")});
    // The first line of a customer names its document; a later one does not; a marked customer
    // says so once.
    EXPECT_EQ(g.messages, (QStringList{u8(kWrongLitres) + QStringLiteral("094019245") + u8(" στο παραστατικό MTP - 101"),
                                       u8(kWrongLitres) + QStringLiteral("094077788")}));
    ASSERT_EQ(g.customers.size(), 2);
    EXPECT_TRUE(g.customers[0].badLitres);
    EXPECT_EQ(g.customers[0].documents, 2);
    // Value counts every line despite the bad quantities: 700 + 6 + 6 = 712.
    EXPECT_DOUBLE_EQ(g.customers[0].value, 712);
    EXPECT_TRUE(g.customers[1].badLitres);
}

TEST_F(Fuel, TheFilesEqualTheRecordsTypedFromTheLayout) {
    FuelCompany f;
    f.period();
    auto w = window();
    createFile(*w);
    EXPECT_EQ(dialogs().messages, QStringList{u8(kFuelDiskette)});
    // "   0" is the installation field for a company without a branch entry.
    const QStringList records = FuelCompany::records("1", "   0");
    // Each record is 150 characters. The byte offsets below use 152, the record plus its two
    // line-end bytes.
    for (const QString& r : records) ASSERT_EQ(r.size(), 150) << str(r);
    // Both files hold the same records: FUEL_WEB in code page 1253 and FUEL in code page 737.
    EXPECT_EQ(file("FUEL_WEB"), cp1253(records));
    EXPECT_EQ(file("FUEL"), cp737(records));
    // The error file is written even when there are no errors, and then it is empty.
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("ErrFUEL.txt"))));
    EXPECT_EQ(file("ErrFUEL.txt"), QByteArray());
    // ό of "Παπαδόπουλος": 230 in code page 737.
    EXPECT_EQ(uchar(file("FUEL")[2 * 152 + 16 + 5]), 230);
    // Record 3: the documents' total in columns 66-81.
    EXPECT_EQ(QString::fromLatin1(file("FUEL_WEB").mid(4 * 152 + 65, 16)), QStringLiteral("0000000000000010"));
}

TEST_F(Fuel, TheHalfYearAndTheBranchesMarkRecordOne) {
    FuelCompany f;
    f.period();
    // The second half-year chosen, whatever the dates; a company with a branch entry.
    f.c.k.session().CurrentCompany.OristikDates = {OristikDatesRec{0, 0, 0, {}, {}}, OristikDatesRec{1, 0, 0, {}, {}}};
    // The second half-year is chosen, then the dates are set back to the first half. Record 1
    // still carries "2", so the mark follows the button, not the dates.
    auto w = window(1);
    w->edStartDate->setDateStr(QStringLiteral("2015/01/01"));
    w->edEndDate->setDateStr(QStringLiteral("2015/06/30"));
    createFile(*w);
    EXPECT_EQ(file("FUEL_WEB"), cp1253(FuelCompany::records("2", "   E")));
    // Only the head office: "   0".
    f.c.k.session().CurrentCompany.OristikDates = {OristikDatesRec{0, 0, 0, {}, {}}};
    dialogs().reset();
    // The files from the first run exist now. The overwrite question takes this Yes, and
    // createFile adds the No for the diskette.
    dialogs().answers.enqueue(Answer::Yes);  // overwrite
    createFile(*w);
    // Offset 152 + 146 is columns 147–150 of record 1, the installation field. Offset 152 + 9 is
    // its column 10, the half-year.
    EXPECT_EQ(QString::fromLatin1(file("FUEL_WEB").mid(152 + 146, 4)), QStringLiteral("   0"));
    EXPECT_EQ(file("FUEL_WEB").at(152 + 9), '2');
}

TEST_F(Fuel, AMarkedCustomerPrintsItsMarkerButTheFileIsRefused) {
    FuelCompany f;
    f.period();
    auto w = window();
    // This earlier file is the baseline the refused run must leave untouched.
    createFile(*w);  // an earlier file
    const QByteArray earlier = file("FUEL");
    // A grouped quantity marks the first customer. A new counterparty with "x" is marked too.
    f.doc("2015/05/01", "MTP", FuelCompany::kFirst, {{"ΠΕΤ@@@1.234,5", 700, "70.00.24"}});
    f.party("094055566", "Τρίτος", "", "", "", "", "", "", 0);
    f.doc("2015/05/02", "MTP", "094055566", {{"ΠΕΤ@@@x", 10, "70.00.24"}});
    dialogs().reset();
    dialogs().answers.enqueue(Answer::Yes);  // overwrite; no diskette question follows a refusal
    w->btCreateFile->click();
    // Four messages appear: the second is a wrong-litres one, and the fourth lists both marked tax
    // numbers, separated by a comma.
    ASSERT_EQ(dialogs().messages.size(), 4);
    EXPECT_TRUE(dialogs().messages[1].startsWith(u8(kWrongLitres)));
    EXPECT_TRUE(dialogs().messages[3].contains(QStringLiteral("094019245, 094055566"))) << str(dialogs().messages[3]);
    // The refusal wrote nothing; FUEL still holds the earlier bytes.
    EXPECT_EQ(file("FUEL"), earlier);

    // The statement prints the marker, and the others' totals.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fuel.pdf"));
    // The printout goes to a PDF file. The queued handler accepts the one modal the print opens.
    f.c.k.session().PrintSetup.output = report::PrintSetup::PdfFile;
    f.c.k.session().PrintSetup.outputFileName = pdf;
    dialogs().reset();
    dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    w->btPrintKatast->click();
    EXPECT_EQ(dialogs().messages.size(), 2);
    ASSERT_TRUE(QFile::exists(pdf));
    // The text checks only run when a PDF-to-text tool is present. The file's existence is checked
    // either way.
    if (havePdfToText()) {
        const QString page = pdfPages(pdf).value(0);
        // The page must show the marker for the marked customer and the second customer's 251,00,
        // along with the heading, the period start and the company's address.
        for (const QString& t : {u8("ΚΑΤΑΣΤΑΣΗ ΠΩΛΗΣΕΩΝ ΠΕΤΡΕΛΑΙΟΥ ΘΕΡΜΑΝΣΗΣ"), u8("ΛΑΘΟΣ ΛΙΤΡΑ"), u8("251,00"), u8("Από : 01/01/2015"),
                                 u8("Διεύθυνση : Αθήνα, Πανεπιστημίου 25, 10679"), u8("Παπαδόπουλος Γιώργος")})
            EXPECT_TRUE(page.contains(t)) << str(t) << "\n" << str(page);
    }
}

TEST_F(Fuel, ANegativeCustomerStopsTheFileNamingIt) {
    FuelCompany f;
    // The second customer has only a 50-litre credit in the period, which makes it negative.
    f.doc("2015/01/05", "LPT", FuelCompany::kSecond, {{"ΠΕΤ@@@50", 30, "70.00.24"}});
    f.doc("2015/01/06", "MTP", FuelCompany::kFirst, {{"ΠΕΤ@@@50", 30, "70.00.24"}});
    auto w = window();
    w->btCreateFile->click();
    // The refusal is the only message: no overwrite or diskette question, and no file is written.
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].contains(QStringLiteral("094077788"))) << str(dialogs().messages[0]);
    EXPECT_TRUE(dialogs().messages[0].contains(u8("Κωστάκη Ελένη")));
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("FUEL_WEB"))));
}

TEST_F(Fuel, APeriodWithoutRowsHasNothingToPrintOrWrite) {
    FuelCompany f;
    auto w = window();
    w->btPrintKatast->click();
    // With no sales in the period, printing stops with this one message.
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν υπάρχουν δεδομένα προς εκτύπωση")});
    dialogs().reset();
    createFile(*w);
    // Creating the file shows the same message and then still asks about the diskette, but no FUEL
    // file is written.
    EXPECT_EQ(dialogs().messages, (QStringList{u8("Δεν υπάρχουν δεδομένα προς εκτύπωση"), u8(kFuelDiskette)}));
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("FUEL"))));
    // Empty dates stop first.
    dialogs().reset();
    // With an empty start date, the date check stops the run before any gathering or question.
    w->edStartDate->setDateStr(QString());
    w->btCreateFile->click();
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία")});
}

TEST_F(Fuel, TheCopyLandsInTheExportFolderOrSaysItFailed) {
    FuelCompany f;
    f.period();
    QTemporaryDir exportDir;
    auto w = window();
    // The queued folder answers the folder chooser, and Yes answers the diskette question. The
    // copy must match FUEL byte for byte.
    dialogs().files.enqueue(exportDir.path());
    dialogs().answers.enqueue(Answer::Yes);
    w->btCreateFile->click();
    EXPECT_EQ(dialogs().messages, (QStringList{u8(kFuelDiskette), copySucceededMessage()}));
    EXPECT_EQ(readAll(QDir(exportDir.path()).filePath(QStringLiteral("FUEL"))), file("FUEL"));
    // A folder that cannot be written.
    paths::settings().setValue(exportFolderSetting(), QDir::current().filePath(QStringLiteral("missing/folder")));
    dialogs().reset();
    // The first Yes answers the overwrite question; the files from the previous run are still
    // there.
    dialogs().answers.enqueue(Answer::Yes);  // overwrite
    dialogs().answers.enqueue(Answer::Yes);  // the diskette
    w->btCreateFile->click();
    EXPECT_EQ(dialogs().messages.last(), copyFailedMessage());
}

// The file's viewer shows the customers' litres and values grouped in thousands.
TEST_F(Fuel, TheFileViewerShowsLitresAndValuesGrouped) {
    FuelCompany f;
    // A single customer has 1500 litres worth 1800, so both figures need a thousands separator.
    f.doc("2015/02/10", "MTP", FuelCompany::kFirst, {{"ΠΕΤ@@@1500", 1800, "70.00.24"}});
    auto w = window();
    createFile(*w);
    dialogs().reset();
    QStringList cells;
    dialogs().modals.enqueue([&](QDialog& d) {
        auto& v = dynamic_cast<TfiViewDisk&>(d);
        // Every non-empty cell of the first row is collected. The test checks only that the
        // grouped litres and value appear somewhere in it.
        for (int c = 0; c < v.grFuel->columnCount(); ++c)
            if (QTableWidgetItem* i = v.grFuel->item(0, c)) cells << i->text();
        return int(QDialog::Rejected);
    });
    w->btViewDisk->click();
    EXPECT_TRUE(cells.contains(QStringLiteral("1.500,00"))) << cells.join(u'|').toStdString();
    EXPECT_TRUE(cells.contains(QStringLiteral("1.800,00"))) << cells.join(u'|').toStdString();
}

TEST_F(Fuel, TheWrittenFileReadsBack) {
    FuelCompany f;
    f.period();
    auto w = window();
    createFile(*w);
    dialogs().reset();
    bool shown = false;
    dialogs().modals.enqueue([&](QDialog& d) {
        shown = true;
        auto& v = dynamic_cast<TfiViewDisk&>(d);
        EXPECT_EQ(v.objectName(), QStringLiteral("fiViewDisk"));
        // The header shows the company's figures read back from record 1. The totals repeat record
        // 3: 10 documents, 406,10, 601,00 litres, lighting 12,50 and retail count 5.
        EXPECT_EQ(v.edEtos->text(), QStringLiteral("2015"));
        EXPECT_EQ(v.edTrimino->text(), QStringLiteral("1"));
        EXPECT_EQ(v.edAFM->text(), QStringLiteral("094014201"));
        EXPECT_EQ(v.edEidos->text(), QStringLiteral("   0"));
        EXPECT_EQ(v.grFuel->rowCount(), 2);
        EXPECT_EQ(v.edTotalPars->text(), QStringLiteral("10"));
        EXPECT_EQ(v.edTotalAxia->text(), u8("406,10"));
        EXPECT_EQ(v.edFUEL_lt->text(), u8("601,00"));
        EXPECT_EQ(v.edAxiaFwtistikoy->text(), u8("12,50"));
        EXPECT_EQ(v.edLianikesStoixeia->text(), QStringLiteral("5"));
        return int(QDialog::Rejected);
    });
    w->btViewDisk->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs().messages, QStringList{});
    // After viewing, the table holds the file's two customers. Each AA is its serial in the file,
    // and TimOrApod repeats col2.
    const QList<DiskFuelRow> rows = loadFuelRows(f.db());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AA, 1);
    EXPECT_EQ(rows[0].AFM, QStringLiteral("094019245"));
    EXPECT_EQ(rows[0].TimOrApod, 0);
    EXPECT_EQ(rows[0].Name, u8("Παπαδόπουλος Γιώργος"));
    EXPECT_EQ(rows[0].Job, u8("Συνταξιούχος"));
    EXPECT_EQ(rows[0].EidosAkin, 3);
    EXPECT_EQ(rows[0].Arithmos, QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(rows[0].FUEL_lt, 350);
    EXPECT_DOUBLE_EQ(rows[0].Diesel_lt, 0);
    EXPECT_EQ(rows[0].ArFSt, 2);
    EXPECT_DOUBLE_EQ(rows[0].Axia, 210);
    // The second customer's blank eidos reads back as 0.
    EXPECT_EQ(rows[1].EidosAkin, 0);
    EXPECT_EQ(rows[1].TimOrApod, 1);
    EXPECT_DOUBLE_EQ(rows[1].Diesel_lt, 0);
    EXPECT_DOUBLE_EQ(rows[1].Axia, 150.6);

    // Faults of the file: a wrong second line, no totals.
    const QStringList r = FuelCompany::records("1", "   0");
    // Record 1 is replaced by "x" and record 3 by "9". Both faults are reported, and the two
    // customer records are still read.
    FuelFileContents c = readFuelText((QStringList{r[0], QStringLiteral("x"), r[2], r[3], QStringLiteral("9")}).join(QStringLiteral("\r\n")));
    EXPECT_EQ(c.messages, (QStringList{u8("Λάθος αναγνωριστικό Record1"), u8("Δεν υπάρχουν σωστά σύνολα Record3")}));
    EXPECT_EQ(c.rows.size(), 2);
    // Without the file.
    QFile::remove(QDir(folder()).filePath(QStringLiteral("FUEL_WEB")));
    dialogs().reset();
    w->btViewDisk->click();
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("Δεν έχετε δημιουργήσει ηλεκτρονικό αρχείο για τη συγκεκριμένη εταιρεία. Η διαδικασία ακυρώνεται ")});
}

TEST_F(Fuel, TwoCustomersWithOneSerialNameTheFileTheLineAndTheSerial) {
    FuelCompany f;
    f.period();
    auto w = window();
    createFile(*w);
    // The viewer reads FUEL_WEB: its second customer (line 4) takes the first one's serial.
    const QString path = QDir(folder()).filePath(QStringLiteral("FUEL_WEB"));
    // The file is decoded as Windows Greek and split into lines. Index 2 is the first customer
    // record, serial 00001.
    QStringList lines = fixed::splitLines(fixed::fromWindowsGreek(readAll(path)));
    ASSERT_GE(lines.size(), 5);
    ASSERT_TRUE(lines[2].startsWith(QStringLiteral("200001")) && lines[3].startsWith(QLatin1Char('2')));
    // Characters 2–6 of the file's fourth line are the serial, so the second customer now repeats
    // serial 00001.
    lines[3].replace(1, 5, QStringLiteral("00001"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The edited lines are written back in the same encoding, replacing the file.
        out.write(fixed::windowsGreek(lines));
    }
    dialogs().reset();
    int rows = -1;
    dialogs().modals.enqueue([&](QDialog& d) {
        rows = dynamic_cast<TfiViewDisk&>(d).grFuel->rowCount();
        return int(QDialog::Rejected);
    });
    w->btViewDisk->click();
    // The message gives the native path and the file's own line numbers, 4 and 3, counted from 1.
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("Στο αρχείο «") + QDir::toNativeSeparators(path) +
                          u8("» η γραμμή 4 έχει τον αύξοντα αριθμό 1, που έχει ήδη η γραμμή 3. Η ανάγνωση σταμάτησε.")});
    // Reading stops at the repeated serial: the grid and the stored rows both keep only the first
    // customer.
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(loadFuelRows(f.db()).size(), 1);
}

TEST_F(Fuel, TheRadioGroupsSetTheirDatesOnlyWhenTheirChoiceChanges) {
    FuelCompany f;
    TfiKatastFUEL w;
    const struct {
        TRadioGroupBox* group;
        int item;
        const char* start;
        const char* end;
    } steps[] = {{w.rgExamina, 1, "2015/07/01", "2015/12/31"}, {w.rgTrimina, 0, "2015/01/01", "2015/03/31"},
                 {w.rgTrimina, 3, "2015/10/01", "2015/12/31"}, {w.rgExamina, 0, "2015/01/01", "2015/06/30"}};
    for (const auto& s : steps) {
        s.group->button(s.item)->click();
        EXPECT_EQ(w.edStartDate->DateStr(), QString::fromLatin1(s.start));
        EXPECT_EQ(w.edEndDate->DateStr(), QString::fromLatin1(s.end));
    }
    // The item already chosen changes nothing.
    w.edStartDate->setDateStr(QStringLiteral("2015/02/02"));
    // Button 0 is already chosen, so the hand-typed start date stays.
    w.rgExamina->button(0)->click();
    EXPECT_EQ(w.edStartDate->DateStr(), QStringLiteral("2015/02/02"));
}

TEST_F(Fuel, TheHiddenCommandOpensTheWindowWithItsDates) {
    FuelCompany f;
    StartupHooks hooks;
    kepyo::installStartupHooks(hooks);
    TfiMain main(hooks);
    // The command is reached by its name even though the test calls it hidden. Its action text
    // differs from the window title checked below.
    QAction* action = main.action(QStringLiteral("acFUEL"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), u8("Κατάσταση Ελέγχου Πετρελαίου Θέρμανσης"));
    bool shown = false;
    dialogs().modals.enqueue([&](QDialog& d) {
        shown = true;
        auto& w = dynamic_cast<TfiKatastFUEL&>(d);
        EXPECT_EQ(w.windowTitle(), u8("Κατάσταση Πωλήσεων Πετρελαίου Θέρμανσης"));
        // The window opens with half-year 0 and quarter 1. The edits show these dates in
        // day/month/year form.
        EXPECT_EQ(w.rgExamina->ItemIndex(), 0);
        EXPECT_EQ(w.rgTrimina->ItemIndex(), 1);
        EXPECT_EQ(w.edStartDate->text(), QStringLiteral("01/10/2005"));
        EXPECT_EQ(w.edEndDate->text(), QStringLiteral("30/06/2006"));
        return int(QDialog::Rejected);
    });
    // The command opens the window as a modal. The handler checks it and rejects it, and no
    // message appears.
    main.runCommand(QStringLiteral("acFUEL"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs().messages, QStringList{});
}

}  // namespace
