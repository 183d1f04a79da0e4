/*
 * Sets up a company for the statement tests on top of DocumentCompany. The constructor plants four
 * document types in ParCat, the item I01 and cost centre C01 in Eidh, the adjustment codes A1 and
 * A2 with coefficients 5 and 10, and branch 1. doc() writes a row of the year's Parastat and
 * returns its key. line() then adds movement rows to Kiniseis, numbered from a counter that doc()
 * resets. A document's lines should therefore be written before the next doc() call, or their
 * KinisiNbr numbers restart from where the newer document left them.
 */
#pragma once
// A company of 2024 (head office and one branch) with four document types of our own (income
// and expense, each with its credit type), an item I01, a cost centre C01, the adjustment codes
// A1 and A2 and documents written straight into the fiscal year's tables.
#include <QString>

#include "documents/DocumentFixture.h"
#include "platform/Storage.h"

namespace vlt::test {

class StatementCompany : public DocumentCompany {
public:
    static constexpr const char* kEuAfm = "DE123456789";  // the fixture's EU supplier

    StatementCompany() {
        const QString parCat = db().qualified(Scope::Shared, QStringLiteral("ParCat"));
        // Each entry gives the code, the ParType (1 income, 2 expense) and the sign kept in
        // Prosimo. The C types carry "-" as the credit types.
        const char* types[][3] = {{"ZZ1", "1", "+"}, {"ZZ1C", "1", "-"}, {"ZZ2", "2", "+"}, {"ZZ2C", "2", "-"}};
        // INSERT OR REPLACE overwrites a row that clashes on a unique key instead of failing. So
        // codes the base company may already hold do not stop the constructor.
        for (const auto& t : types)
            db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo) VALUES (?, ?, ?, ?)").arg(parCat),
                      {QString::fromLatin1(t[0]), QString::fromLatin1(t[0]), QString::fromLatin1(t[1]).toInt(),
                       QString::fromLatin1(t[2])});
        const QString eidh = db().qualified(Scope::Company, QStringLiteral("Eidh"));
        // EidosType 0 marks I01 as an item and EidosType 1 marks C01 as a cost centre.
        db().exec(QStringLiteral("INSERT INTO %1 (Code, Descr, EidosType) VALUES ('I01', ?, 0), ('C01', ?, 1)").arg(eidh),
                  {u8("ΕΙΔΟΣ ΕΝΑ"), u8("ΚΕΝΤΡΟ ΕΝΑ")});
        const QString anamorfosi = db().qualified(Scope::Shared, QStringLiteral("Anamorfosi"));
        // Synt is the adjustment coefficient. The adjustment test multiplies it with the net
        // amount: 400 at 5 gives 20.
        db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, Synt) VALUES ('A1', ?, 5), ('A2', ?, 10)")
                      .arg(anamorfosi),
                  {u8("ΑΥΤΟΚΙΝΗΤΑ"), u8("ΔΩΡΑ")});
        addBranch(1, u8("ΚΑΤΑΣΤΗΜΑ ΠΑΤΡΑΣ"));
    }

    // A document ("yyyy/mm/dd"), under the key aa when given (else the next); returns its AA.
    qint64 doc(const char* type, int parType, const char* date, const char* nbr, const QString& afm = {}, double net = 0,
               int branch = 0, const QString& aitia = {}, qint64 aa = 0) {
        // An aa of 0 or less binds NULL to AA, leaving the key to the table. XrisiCode is always
        // written as 1, the fiscal year the window tests treat as this year's.
        db().exec(QStringLiteral("INSERT INTO %1 (AA, ParType, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, CustAFM, "
                                 "KathariAxia, Aitia) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {aa > 0 ? QVariant(aa) : QVariant(), parType, branch, QString::fromLatin1(date), QString::fromLatin1(type),
                   QString::fromLatin1(nbr), afm, net, aitia});
        // The line counter restarts so the new document's lines are numbered from 1.
        m_line = 0;
        return db().lastInsertId();
    }

    // Every field has a default, so tests can write L{"70.00.24", 100, 0, "I01"} and leave the
    // adjustment, EkpFPA and TaxisType fields at zero or empty.
    struct Line {
        Line(const char* logCode = "", double net = 0, double vat = 0, const QString& eidos = {},
             const QString& mskkCode = {}, double mskk = 0, int ekpFpa = 0, int taxisType = 0)
            : logCode(logCode), net(net), vat(vat), eidos(eidos), mskkCode(mskkCode), mskk(mskk), ekpFpa(ekpFpa),
              taxisType(taxisType) {}
        const char* logCode;
        double net;
        double vat;
        QString eidos;
        QString mskkCode;
        double mskk;
        int ekpFpa;
        int taxisType;
    };
    // parAA is taken as given. Only KinisiNbr comes from the counter, 1, 2, … since the last
    // doc().
    void line(qint64 parAA, const Line& l) {
        db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, AxiaFPA, EidosKinisis, MSKKCode, "
                                 "MSKK, EkpFPA, TaxisType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                  {parAA, ++m_line, QString::fromLatin1(l.logCode), l.net, l.vat, l.eidos, l.mskkCode, l.mskk, l.ekpFpa,
                   l.taxisType});
    }

    // Writes one activity row to the company's Mskk table, code in F2.
    void activity(const QString& code, const QString& descr) {
        db().exec(QStringLiteral("INSERT INTO %1 (F2, Descr) VALUES (?, ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Mskk"))),
                  {code, descr});
    }

private:
    // The number of lines written since the last doc().
    int m_line = 0;
};

}  // namespace vlt::test
