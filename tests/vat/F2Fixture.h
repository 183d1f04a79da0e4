#pragma once
// A company for the F2 return: one fiscal year (code 1) of the given calendar year, head office
// with category-2 books, a sales type, a credit type ("-"), a Greek, an EU and a third-country
// counterparty, a tax-only account routed to box 402; documents are written straight into the
// year's tables.
#include <QString>
#include <vector>

#include "core/Records.h"
#include "core/Session.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"

namespace vlt::test {

inline const QString kF2CompanyAfm = QStringLiteral("094014201");
inline const QString kF2GreekAfm = QStringLiteral("094019245");
inline const QString kF2EuAfm = QStringLiteral("DE123456789");
inline const QString kF2ThirdAfm = QStringLiteral("US99887766");

struct F2Line {
    int logType;
    const char* prime;
    int fpaType;
    int fpaKat;
    double net;
    double vat;
    double rate = 0;
    int ekpFpa = 0;
    const char* mskk = "";
    const char* logCode = "";
};

class F2Company {
public:
    // With a model (model()), the data root starts as a copy of its databases: they are found made,
    // and completed and opened as the program does with a company's files that exist.
    explicit F2Company(int year, const QString& rights = QStringLiteral("D"), const QString& model = QString())
        : root(model) {
        root.createCompany(kF2CompanyAfm);
        root.createYear(kF2CompanyAfm, 1);
        Database& d = db();
        // The company's rows in one transaction.
        Transaction rows(d);
        d.exec(QStringLiteral("INSERT INTO %1 (AFM, LastNameA, Name, Code005, SubmitDoy, Odos, Arithmos, Code019, "
                              "Code072) VALUES (?, ?, ?, '1104', ?, ?, '12', '2', '1')")
                   .arg(d.qualified(Scope::Company, QStringLiteral("Edra"))),
               {kF2CompanyAfm, u8("ΕΤΑΙΡΕΙΑ"), u8("ΔΟΚΙΜΗΣ"), u8("Α΄ ΑΘΗΝΩΝ"), u8("ΕΡΜΟΥ")});
        d.exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate, StartDateForShow, EndDateForShow) "
                              "VALUES (1, ?, ?, ?, ?, ?)")
                   .arg(d.qualified(Scope::Company, QStringLiteral("Xrisi"))),
               {QString::number(year), QStringLiteral("%1/01/01").arg(year), QStringLiteral("%1/12/31").arg(year),
                QStringLiteral("01/01/%1").arg(year), QStringLiteral("31/12/%1").arg(year)});
        EdraRec& c = root.session().CurrentCompany;
        c.AFM = kF2CompanyAfm;
        c.LastNameA = u8("ΕΤΑΙΡΕΙΑ");
        c.Name = u8("ΔΟΚΙΜΗΣ");
        c.Code019 = QStringLiteral("2");
        c.Code072 = QStringLiteral("1");
        c.XrisiStartDate = QStringLiteral("%1/01/01").arg(year);
        c.XrisiEndDate = QStringLiteral("%1/12/31").arg(year);
        c.CurrentXrisiCode = 1;
        root.signIn(rights);

        const QString syn = d.qualified(Scope::Shared, QStringLiteral("Syn"));
        const QString insSyn = QStringLiteral("INSERT OR REPLACE INTO %1 (Afm, LastName, CountryType) VALUES (?, ?, ?)").arg(syn);
        d.exec(insSyn, {kF2GreekAfm, u8("ΠΕΛΑΤΗΣ ΑΕ"), 0});
        d.exec(insSyn, {kF2EuAfm, QStringLiteral("LIEFERANT GMBH"), 1});
        d.exec(insSyn, {kF2ThirdAfm, QStringLiteral("IMPORTS INC"), 2});
        const QString parCat = d.qualified(Scope::Shared, QStringLiteral("ParCat"));
        d.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo) VALUES ('F2T', 'T', 1, '')").arg(parCat));
        d.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo) VALUES ('F2C', 'C', 1, '-')").arg(parCat));
        taxOnlyAccount("54", "402", 2);
        rows.commit();
    }

    Database& db() { return root.db(); }
    Session& session() { return root.session(); }

    // The databases of a new data root with this company's folder and fiscal year 1, tables only,
    // made once per test process and kept as a model for the companies a test makes by the dozen.
    static const QString& model() {
        static QTemporaryDir folder;
        static const QString path = [] {
            DataRoot r;
            r.createCompany(kF2CompanyAfm);
            r.createYear(kF2CompanyAfm, 1);
            r.saveModel(folder.path());
            return folder.path();
        }();
        return path;
    }

    // A tax-only account (side 3, group prime, category "09", mainland, exempt) routed to code.
    void taxOnlyAccount(const char* prime, const char* code, int taxisType) {
        db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, IsActive, TaxisType, "
                                 "TaxisFPAPer, TaxisFPAPerCode) VALUES (3, ?, '09', 1, 0, 1, ?, 1, ?)")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("Log"))),
                  {QString::fromUtf8(prime), taxisType, QString::fromUtf8(code)});
    }

    // A tax-only account (side 3, group prime, category "09", mainland, exempt) with two signed
    // routing codes ("-" lowers); feeds the return only with taxisFpaPer.
    void taxOnlyAccount2(const char* prime, const char* code1, const char* sign1, const char* code2,
                         const char* sign2, int taxisType, bool taxisFpaPer = true) {
        db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, IsActive, TaxisType, "
                                 "TaxisFPAPer, TaxisFPAPerCode, TaxisFPAPerCodeProsimo, TaxisFPAPerCode2, "
                                 "TaxisFPAPerCode2Prosimo) VALUES (3, ?, '09', 1, 0, 1, ?, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("Log"))),
                  {QString::fromLatin1(prime), taxisType, taxisFpaPer ? 1 : 0, QString::fromLatin1(code1),
                   QString::fromLatin1(sign1), QString::fromLatin1(code2), QString::fromLatin1(sign2)});
    }

    void addBranch(int aa, int bookType) {
        db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, AA, Descr, BookType) VALUES (1, ?, 'B', ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Ypokat"))),
                  {aa, bookType});
    }

    void setHeadOfficeCategory(const char* c) {
        db().exec(QStringLiteral("UPDATE %1 SET Code019 = ?").arg(db().qualified(Scope::Company, QStringLiteral("Edra"))),
                  {QString::fromLatin1(c)});
        session().CurrentCompany.Code019 = QString::fromLatin1(c);
    }

    void addActivity(const char* code, double f4, double f5) {
        db().exec(QStringLiteral("INSERT INTO %1 (Descr, F2, F4, F5) VALUES ('A', ?, ?, ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Mskk"))),
                  {QString::fromLatin1(code), f4, f5});
    }

    // A document dated "yyyy/mm/dd" with its lines; afm empty: no counterparty.
    void document(const QString& date, int parType, const QString& afm, const std::vector<F2Line>& lines,
                  const char* type = "F2T", int branch = 0) {
        Database& d = db();
        d.exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, CustAFM, "
                              "NoSyn) VALUES (?, 1, ?, ?, ?, ?, ?, ?)")
                   .arg(d.qualified(Scope::Year, QStringLiteral("Parastat"))),
               {parType, branch, date, QString::fromLatin1(type), QString::number(++m_nbr), afm, afm.isEmpty() ? 1 : 0});
        const qint64 aa =
            d.scalar(QStringLiteral("SELECT MAX(AA) FROM %1").arg(d.qualified(Scope::Year, QStringLiteral("Parastat"))))
                .toLongLong();
        int n = 0;
        for (const F2Line& l : lines)
            d.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogType, LogPrimeLog, LogSecLog, LogFPAType, "
                                  "LogFPAKat, KathariAxia, AxiaFPA, FPAValue, EkpFPA, MSKKCode, LogCode) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(d.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                   {aa, ++n, l.logType, QString::fromUtf8(l.prime),
                    l.logType == 3 ? QStringLiteral("09") : QStringLiteral("00"), l.fpaType, l.fpaKat, l.net, l.vat,
                    l.rate, l.ekpFpa, QString::fromUtf8(l.mskk), QString::fromUtf8(l.logCode)});
    }

    // The documents of the golden quarter 01/04/2012-30/06/2012 (and one of 01/07/2012).
    void goldenQuarter() {
        document(QStringLiteral("2012/04/01"), 1, kF2GreekAfm, {{1, "70", 1, 1, 1000, 230, 23}});
        document(QStringLiteral("2012/04/10"), 1, kF2GreekAfm, {{1, "70", 1, 2, 200, 26, 13}});
        document(QStringLiteral("2012/04/20"), 1, kF2GreekAfm, {{1, "70", 1, 1, 100, 23, 23}}, "F2C");
        document(QStringLiteral("2012/05/02"), 2, kF2GreekAfm, {{2, "20", 1, 1, 500, 115, 23}});
        document(QStringLiteral("2012/05/03"), 2, kF2GreekAfm, {{2, "64", 1, 1, 100, 23, 23}});
        document(QStringLiteral("2012/05/04"), 2, kF2GreekAfm, {{2, "64", 1, 1, 50, 11.5, 23, 1}});
        document(QStringLiteral("2012/05/05"), 2, kF2EuAfm, {{2, "20", 1, 1, 1000, 230, 23}});
        document(QStringLiteral("2012/06/01"), 1, kF2EuAfm, {{1, "73", 1, 0, 300, 0}});
        document(QStringLiteral("2012/06/02"), 1, kF2ThirdAfm, {{1, "70", 1, 0, 400, 0}});
        document(QStringLiteral("2012/06/30"), 2, {}, {{3, "54", 1, 0, 20, 0}});
        document(QStringLiteral("2012/07/01"), 1, kF2GreekAfm, {{1, "70", 1, 1, 5000, 1150, 23}});
    }

    DataRoot root;

private:
    int m_nbr = 0;
};

// G1: the seven documents of the quarter 01/07/2024-30/09/2024 of a company of 2024, and two
// outside it; d5Vat: the VAT of D5.
inline void goldenQuarter2024(F2Company& b, double d5Vat = 96) {
    using L = F2Line;
    b.document(QStringLiteral("2024/07/01"), 1, kF2GreekAfm, {L{1, "70", 1, 1, 1000, 240, 24, 0, "", "70.00.024"}});
    b.document(QStringLiteral("2024/07/02"), 1, kF2GreekAfm, {L{1, "70", 1, 2, 500, 65, 13, 0, "", "70.00.013"}});
    b.document(QStringLiteral("2024/07/03"), 1, kF2EuAfm, {L{1, "70", 1, 1, 300, 0, 24, 0, "", "70.00.024"}});
    b.document(QStringLiteral("2024/08/01"), 1, kF2GreekAfm, {L{1, "70", 1, 1, 100, 24, 24, 0, "", "70.00.024"}}, "F2C");
    b.document(QStringLiteral("2024/08/02"), 2, kF2GreekAfm, {L{2, "20", 1, 1, 400, d5Vat, 24, 0, "", "20.00.024"}});
    b.document(QStringLiteral("2024/09/01"), 2, kF2GreekAfm, {L{2, "64", 1, 1, 100, 24, 24, 0, "", "64.00.024"}});
    b.document(QStringLiteral("2024/09/30"), 2, kF2GreekAfm, {L{2, "64", 1, 1, 50, 12, 24, 1, "", "64.00.024"}});
    // Outside the quarter.
    b.document(QStringLiteral("2024/10/01"), 1, kF2GreekAfm, {L{1, "70", 1, 1, 7000, 1680, 24}});
    b.document(QStringLiteral("2024/06/30"), 1, kF2GreekAfm, {L{1, "70", 1, 1, 9000, 2160, 24}});
}

}  // namespace vlt::test
