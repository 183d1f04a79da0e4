/*
 * Builds, inside a DataRoot, a company with one fiscal year and the rows the F1 computations read,
 * and gives a test helpers to add tax accounts, documents, document lines and stored periodic
 * returns. The constructor must run first: it creates the company, writes its master and year
 * rows, binds year 1 into the session's current company, signs in at level D, and only then writes
 * the shared rows. document() numbers documents from a private counter and resets the line
 * counter, so line() numbers the lines of the most recently written document. The caller passes
 * the id returned by document() to line() as its aa.
 */
#pragma once
// A small company for the F1 computations: one fiscal year (code 1) bound, the company's master
// row and parameters, its own document types (a sale, a purchase and a credit note), counterparties
// of the three kinds, and documents and lines written as rows.
#include <QVariantList>
#include <initializer_list>
#include <utility>

#include "platform/Storage.h"
#include "support/TestSupport.h"
#include "vat/ReturnRecords.h"
#include "vat/ReturnStore.h"

namespace vlt::test {

class F1Company {
public:
    static constexpr const char* kAfm = "094014201";
    // The three counterparty numbers are registered by the constructor with CountryType 0, 1 and 2
    // respectively, each with the number also stored as the last name; document() uses kGreek
    // unless told otherwise.
    static constexpr const char* kGreek = "094019245";
    static constexpr const char* kEu = "DE123456789";
    static constexpr const char* kThird = "US99";

    // year: the fiscal year runs from year/01/01 to year/12/31; code019: the book category.
    explicit F1Company(int year = 2010, const char* code019 = "2") {
        const QString afm = QString::fromLatin1(kAfm);
        root.createCompany(afm);
        // Code019 goes both into this Edra row and into the session record below, so readers of
        // either see the same book category.
        db().exec(QStringLiteral("INSERT INTO %1 (AFM, Code005, SubmitDoy, CompanyName, LastNameA, LastNameB, Name, "
                                 "FatherName, Odos, Arithmos, Dhmos, TK, Phone, ATType, ATNbr, Title, ActDescr, Code019) "
                                 "VALUES (?, '1104', ?, '', ?, ?, ?, ?, ?, '12', ?, '10431', '2101234567', 'ΑΒ', "
                                 "'123456', ?, ?, ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Edra"))),
                  {afm, u8("Α΄ ΑΘΗΝΩΝ"), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"), u8("ΓΕΩΡΓΙΟΣ"), u8("ΝΙΚΟΣ"), u8("ΙΩΑΝΝΗΣ"),
                   u8("ΕΡΜΟΥ"), u8("ΑΘΗΝΑ"), u8("ΤΙΤΛΟΣ"), u8("ΕΜΠΟΡΙΟ ΕΙΔΩΝ"), QString::fromLatin1(code019)});
        // Dates are stored as yyyy/mm/dd and shown as dd/mm/yyyy in the ForShow columns; for year
        // 2010 the stored start is 2010/01/01 and the stored end is 2010/12/31.
        const QString start = QStringLiteral("%1/01/01").arg(year), end = QStringLiteral("%1/12/31").arg(year);
        db().exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate, StartDateForShow, EndDateForShow) "
                                 "VALUES (1, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Xrisi"))),
                  {QString::number(year), start, end, QStringLiteral("01/01/%1").arg(year),
                   QStringLiteral("31/12/%1").arg(year)});
        // The Xrisi row with AA 1 is written before createYear is called for the same code 1.
        root.createYear(afm, 1);
        // The session record is filled by hand to match the rows just written; a single default
        // OristikDatesRec gives it exactly one entry.
        EdraRec& c = root.session().CurrentCompany;
        c.AFM = afm;
        c.Code019 = QString::fromLatin1(code019);
        c.XrisiStartDate = start;
        c.XrisiEndDate = end;
        c.CurrentXrisiCode = 1;
        OristikDatesRec head;
        c.OristikDates = {head};
        // Signing in at level D comes after the company and year exist; the form tests show amount
        // edits enabled only at this level.
        root.signIn(QStringLiteral("D"));

        const QString parCat = db().qualified(Scope::Shared, QStringLiteral("ParCat"));
        // ΠΩΛ and ΠΙΣ get ParType 1, while ΑΓΟ and ΕΠΙ get 2; the Prosimo sign column is '-' for
        // ΠΙΣ and ΕΠΙ and '+' for the other two.
        for (const auto& [code, type, sign] : {std::tuple{"ΠΩΛ", 1, "+"}, std::tuple{"ΑΓΟ", 2, "+"},
                                              std::tuple{"ΠΙΣ", 1, "-"}, std::tuple{"ΕΠΙ", 2, "-"}})
            db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo) VALUES (?, ?, ?, ?)")
                          .arg(parCat),
                      {u8(code), u8(code), type, QString::fromLatin1(sign)});
        counterparty(kGreek, 0);
        counterparty(kEu, 1);
        counterparty(kThird, 2);
    }

    Database& db() { return root.db(); }
    EdraRec& company() { return root.session().CurrentCompany; }

    // INSERT OR REPLACE rewrites any row this insert conflicts with instead of failing.
    void counterparty(const char* afm, int countryType) {
        db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Afm, LastName, CountryType) VALUES (?, ?, ?)")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("Syn"))),
                  {QString::fromLatin1(afm), QString::fromLatin1(afm), countryType});
    }

    // A tax-only account (side 3) routed to the annual return by its codes.
    void taxOnlyAccount(const char* prime, const char* sec, const char* code, const char* code2 = "",
                        const char* prosimo = "", const char* prosimo2 = "") {
        // Type 3, FPAType 1, FPAKat 0 and TaxisFPAEka 1 are fixed; the empty-string defaults store
        // empty code and sign columns, not nulls.
        db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisFPAEka, "
                                 "TaxisFPAEkaCode, TaxisFPAEkaCode2, TaxisFPAEkaCodeProsimo, TaxisFPAEkaCode2Prosimo) "
                                 "VALUES (3, ?, ?, 1, 0, 1, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("Log"))),
                  {QString::fromLatin1(prime), QString::fromLatin1(sec), QString::fromLatin1(code),
                   QString::fromLatin1(code2), QString::fromLatin1(prosimo), QString::fromLatin1(prosimo2)});
    }

    // A document ("dd/mm/yyyy"); type one of ΠΩΛ, ΑΓΟ, ΠΙΣ, ΕΠΙ; no counterparty when afm is null.
    int document(const char* date, const char* type, const char* afm = kGreek) {
        const QString d = QString::fromLatin1(date);
        // Reorders dd/mm/yyyy to the stored yyyy/mm/dd by character position, so 05/03/2010
        // becomes 2010/03/05; this works only when day and month have two digits.
        const QString stored = d.mid(6, 4) + QLatin1Char('/') + d.mid(3, 2) + QLatin1Char('/') + d.left(2);
        const QString t = u8(type);
        // Any text other than ΠΩΛ or ΠΙΣ, including an unknown type, gets ParType 2.
        const int parType = t == u8("ΠΩΛ") || t == u8("ΠΙΣ") ? 1 : 2;
        // ParNbr counts up from 1 across every document of this fixture; a null afm stores an
        // empty CustAFM and sets NoSyn to 1.
        db().exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, NoSyn) "
                                 "VALUES (?, 1, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {parType, stored, t, QString::number(++m_number), afm ? QString::fromLatin1(afm) : QString(),
                   afm ? 0 : 1});
        // With the counter reset, the next line() call writes KinisiNbr 1.
        m_line = 0;
        // The new row's id is what line() expects as its aa argument.
        return int(db().lastInsertId());
    }

    // A line of the last document: side (1 income, 2 expense, 3 tax only), account, VAT class
    // (0 exempt), rate and amounts.
    void line(int aa, int logType, const char* prime, const char* sec, int fpaKat, double rate, double net,
              double vat = 0, int ekpFpa = 0, int fpaType = 1) {
        // LogCode joins the account parts with the VAT class padded to three digits: prime 70, sec
        // 00 and fpaKat 5 give 70.00.005. TotalAxia is always net + vat.
        db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogType, LogPrimeLog, LogSecLog, "
                                 "LogFPAType, LogFPAKat, FPAValue, KathariAxia, AxiaFPA, TotalAxia, EkpFPA) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                  {aa, ++m_line,
                   QStringLiteral("%1.%2.%3").arg(QString::fromLatin1(prime), QString::fromLatin1(sec)).arg(fpaKat, 3, 10, QLatin1Char('0')),
                   logType, QString::fromLatin1(prime), QString::fromLatin1(sec), fpaType, fpaKat, rate, net, vat,
                   net + vat, ekpFpa});
    }

    // A stored periodic return (F2 or F3 by the record) of fiscal year 1.
    void periodic(vat::ReturnRecord& r, int period, const QString& descr,
                  std::initializer_list<std::pair<int, double>> boxes) {
        // Clearing first keeps the amounts from an earlier periodic() call on the same record out
        // of this one; each pair then sets one box.
        r.clear();
        r.setXrisiCode(1);
        r.setPeriod(period);
        r.setDescr(descr);
        for (const auto& [box, v] : boxes) r.setAmounts(box, v);
        // The return is written to the database as soon as its boxes are set.
        vat::saveReturn(db(), r);
    }

    // Public, so tests can reach the session and the database directly.
    DataRoot root;

private:
    // Never reset, so document numbers stay unique for the fixture's whole life.
    int m_number = 0;
    // Line number within the last document; document() resets it to 0.
    int m_line = 0;
};

}  // namespace vlt::test
