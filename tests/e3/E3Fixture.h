#pragma once
// A company for the E3: fiscal year 2024 (code 1) active, a sales type and a credit type ("-"),
// a Greek and an EU counterparty; documents are written straight into the year's tables, each
// line on an account code "GG.SS" of the chart (tax-only accounts on group "08").
#include <QString>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Records.h"
#include "core/Session.h"
#include "e3/E3AuxTables.h"
#include "e3/E3Computation.h"
#include "e3/E3Record.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"

namespace vlt::test {

inline const QString kE3CompanyAfm = QStringLiteral("094014201");
inline const QString kE3GreekAfm = QStringLiteral("094019245");
inline const QString kE3EuAfm = QStringLiteral("DE123456789");

struct E3Line {
    const char* account;  // "GG.SS"
    double net;
    double vat = 0;
    int ekpFpa = 0;
    const char* mskk = "";
};

class E3Company {
public:
    E3Company() {
        root.createCompany(kE3CompanyAfm);
        Database& d = db();
        d.exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate, StartDateForShow, EndDateForShow) "
                              "VALUES (1, '2024', '2024/01/01', '2024/12/31', '01/01/2024', '31/12/2024')")
                   .arg(d.qualified(Scope::Company, QStringLiteral("Xrisi"))));
        root.createYear(kE3CompanyAfm, 1);
        EdraRec& c = company();
        c.AFM = kE3CompanyAfm;
        c.XrisiStartDate = QStringLiteral("2024/01/01");
        c.XrisiEndDate = QStringLiteral("2024/12/31");
        c.CurrentXrisiCode = 1;
        const QString insSyn = QStringLiteral("INSERT OR REPLACE INTO %1 (Afm, LastName, CountryType) VALUES (?, ?, ?)")
                                   .arg(d.qualified(Scope::Shared, QStringLiteral("Syn")));
        d.exec(insSyn, {kE3GreekAfm, u8("ΠΕΛΑΤΗΣ ΑΕ"), 0});
        d.exec(insSyn, {kE3EuAfm, QStringLiteral("KUNDE GMBH"), 1});
        const QString parCat = d.qualified(Scope::Shared, QStringLiteral("ParCat"));
        d.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo) VALUES ('E3T', 'T', 1, '')").arg(parCat));
        d.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo) VALUES ('E3C', 'C', 1, '-')").arg(parCat));
    }

    Database& db() { return root.db(); }
    EdraRec& company() { return root.session().CurrentCompany; }

    // The tax-only account 08.00 (mainland, exempt) with its E3 routing.
    void taxOnlyRouting(const char* code, const char* line, const char* sign) {
        db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, IsActive, TaxisE3, "
                                 "TaxisE3Code, TaxisE3Prosimo, TaxisE3Code2) VALUES (3, '08', '00', 1, 0, 1, 1, ?, ?, ?)")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("Log"))),
                  {QString::fromLatin1(code), QString::fromLatin1(sign), QString::fromLatin1(line)});
    }

    void activity(const char* code, const char* kind) {
        db().exec(QStringLiteral("INSERT INTO %1 (Descr, F2, F3) VALUES ('A', ?, ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Mskk"))),
                  {QString::fromLatin1(code), QString::fromLatin1(kind)});
    }

    // A document of the year dated "yyyy/mm/dd"; afm empty: no counterparty. Lines on "08" are
    // tax-only (side 3, exempt), on "7x" income (side 1), on any other group expenses (side 2).
    // The year G4 of the computation's golden test: sales, a credit note, purchases, expenses and
    // stock counts.
    void goldenYear() {
        document(QStringLiteral("2024/01/10"), kE3GreekAfm, {{"70.00", 1000, 240}});
        document(QStringLiteral("2024/02/10"), kE3GreekAfm, {{"70.01", 200, 48}});
        document(QStringLiteral("2024/03/10"), kE3EuAfm, {{"70.00", 300}});
        document(QStringLiteral("2024/04/10"), kE3GreekAfm, {{"70.00", 100, 24}}, "E3C");
        document(QStringLiteral("2024/05/10"), kE3GreekAfm, {{"20.00", 600, 144}});
        document(QStringLiteral("2024/06/10"), kE3GreekAfm, {{"62.04", 100, 24, 1}});
        document(QStringLiteral("2024/07/10"), kE3GreekAfm, {{"60.00", 400, 96}});
        document(QStringLiteral("2024/08/10"), {}, {{"66.00", 50}});
        document(QStringLiteral("2024/12/31"), {}, {{"20.05", 100}});
        document(QStringLiteral("2024/12/31"), {}, {{"20.06", 150}});
    }

    void document(const QString& date, const QString& afm, const std::vector<E3Line>& lines, const char* type = "E3T") {
        Database& d = db();
        d.exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, NoSyn) "
                              "VALUES (?, 1, ?, ?, ?, ?, ?)")
                   .arg(d.qualified(Scope::Year, QStringLiteral("Parastat"))),
               {lines.empty() || lines[0].account[0] == '7' ? 1 : 2, date, QString::fromLatin1(type),
                QString::number(++m_nbr), afm, afm.isEmpty() ? 1 : 0});
        const qint64 aa = d.scalar(QStringLiteral("SELECT MAX(AA) FROM %1").arg(d.qualified(Scope::Year, QStringLiteral("Parastat"))))
                              .toLongLong();
        int n = 0;
        for (const E3Line& l : lines) {
            const QString account = QString::fromLatin1(l.account);
            const int side = account.startsWith(u'0') ? 3 : account.startsWith(u'7') ? 1 : 2;
            d.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogType, LogPrimeLog, LogSecLog, LogFPAType, "
                                  "LogFPAKat, KathariAxia, AxiaFPA, TotalAxia, EkpFPA, MSKKCode) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)")
                       .arg(d.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                   {aa, ++n, account + (side == 3 ? QStringLiteral(".000") : QStringLiteral(".024")), side,
                    account.left(2), account.mid(3, 2), side == 3 ? 0 : 1, l.net, l.vat, l.net + l.vat, l.ekpFpa,
                    QString::fromLatin1(l.mskk)});
        }
    }

    // ComputeE3FromBooks over the fiscal year, on rec as it stands.
    void compute(e3::E3Record& r) {
        e3::ComputeE3FromBooks(db(), company(), QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"), r);
    }

    DataRoot root;

private:
    int m_nbr = 0;
};

// One row of an auxiliary table saved in the year's auxiliary file of the company (year 1):
// its texts in ColStr1.., ColNum1 and ColInt1. Returns the table's row count after it.
inline int saveAuxRow(Database& db, const QString& afm, int table, std::initializer_list<const char*> texts,
                      double num = 0, int integer = 0) {
    e3::AuxTableFile file(db, afm, 1);
    e3::AuxRow r;
    r.PinaxNum = table;
    int i = 0;
    for (const char* t : texts) r.ColStr[i++] = QString::fromUtf8(t);
    r.ColNum1 = num;
    r.ColInt1 = integer;
    file.save(r);
    return file.totals(table).count;
}

// "" when the two records are equal byte for byte, else the offset of the first difference
// inside the record (Details starts at byte 151).
inline std::string firstDifference(const e3::E3Record& a, const e3::E3Record& b) {
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (size_t i = 0; i < sizeof(e3::E3Record); ++i)
        if (x[i] != y[i]) return "records differ at byte " + std::to_string(i) + " (Details offset " +
                                 std::to_string(long(i) - long(offsetof(e3::E3Record, Details))) + ")";
    return {};
}

// A zeroed record of its own (records are large for the stack of a test).
inline std::unique_ptr<e3::E3Record> newRecord() {
    auto r = std::make_unique<e3::E3Record>();
    r->clear();
    return r;
}

}  // namespace vlt::test
