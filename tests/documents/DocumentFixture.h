#pragma once
// A company ready for document entry (counterparties live in the shared database): fiscal year 2024 (code 1) active, the shipped chart,
// document types and VAT rates, a Greek customer and a foreign supplier, signed in as "I".
#include <QString>
#include <QVariantList>

#include "core/Session.h"
#include "core/SharedRecords.h"
#include "reference/counterparties/Counterparties.h"
#include "support/TestSupport.h"

namespace vlt::test {

class DocumentCompany {
public:
    static constexpr const char* kCompanyAfm = "094014201";
    static constexpr const char* kCustomerAfm = "094019245";  // Greek, normal VAT regime
    static constexpr const char* kForeignAfm = "DE123456789";  // European Union, normal regime

    // startYear: the fiscal year runs from startYear/01/01 to startYear/12/31.
    explicit DocumentCompany(int startYear = 2024, const QString& rights = QStringLiteral("I")) {
        const QString afm = QString::fromLatin1(kCompanyAfm);
        root.createCompany(afm);
        root.db().exec(QStringLiteral("INSERT INTO %1 (AFM, LastNameA, Name, KatFpaCode, Code019, Code072) "
                                      "VALUES (?, ?, ?, 1, '2', '1')")
                           .arg(root.db().qualified(Scope::Company, QStringLiteral("Edra"))),
                       {afm, u8("ΕΤΑΙΡΕΙΑ"), u8("ΔΟΚΙΜΗΣ")});
        const QString start = QStringLiteral("%1/01/01").arg(startYear);
        const QString end = QStringLiteral("%1/12/31").arg(startYear);
        root.db().exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate, StartDateForShow, EndDateForShow) "
                                      "VALUES (1, ?, ?, ?, ?, ?)")
                           .arg(root.db().qualified(Scope::Company, QStringLiteral("Xrisi"))),
                       {QString::number(startYear), start, end, QStringLiteral("01/01/%1").arg(startYear),
                        QStringLiteral("31/12/%1").arg(startYear)});
        root.createYear(afm, 1);
        EdraRec& c = root.session().CurrentCompany;
        c.AFM = afm;
        c.LastNameA = u8("ΕΤΑΙΡΕΙΑ");
        c.Name = u8("ΔΟΚΙΜΗΣ");
        c.KatFpaCode = 1;
        c.Code019 = QStringLiteral("2");
        c.Code072 = QStringLiteral("1");
        c.XrisiStartDate = start;
        c.XrisiEndDate = end;
        c.XrisiDescr = QString::number(startYear);
        c.XrisiPeriodCount = 12;
        root.signIn(rights);

        counterparties::SynRec customer;
        customer.Afm = QString::fromLatin1(kCustomerAfm);
        customer.LastName = u8("ΠΕΛΑΤΗΣ ΑΕ");
        customer.Profession = u8("ΕΜΠΟΡΙΟ");
        customer.Odos = u8("ΕΡΜΟΥ");
        customer.Arithmos = QStringLiteral("10");
        customer.Tel1 = QStringLiteral("2101234567");
        customer.DOY = u8("Α ΑΘΗΝΩΝ");
        counterparties::saveCounterparty(root.db(), customer, false);

        counterparties::SynRec foreign;
        foreign.Afm = QString::fromLatin1(kForeignAfm);
        foreign.LastName = QStringLiteral("LIEFERANT GMBH");
        foreign.CountryType = 1;
        foreign.CountryCode = QStringLiteral("DE");
        counterparties::saveCounterparty(root.db(), foreign, false);
    }

    Database& db() { return root.db(); }
    Session& session() { return root.session(); }

    // A branch of the active fiscal year.
    void addBranch(int aa, const QString& descr, int katFpaCode = 1, int bookType = 2) {
        db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, AA, Descr, KatFpaCode, BookType) VALUES (1, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Ypokat"))),
                  {aa, descr, katFpaCode, bookType});
    }

    // A finalisation row of the active fiscal year ("yyyy/mm/dd"), loaded into CurrentCompany.
    void addFinalisation(int ypokCode, const QString& kinDate) {
        db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode, OristikDate, OristikKinDate) VALUES (1, ?, ?, ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Oristiks"))),
                  {ypokCode, kinDate, kinDate});
        LoadOristikDates(1);
    }

    // Number of rows of a table (qualified by its scope) that satisfy `where`.
    int count(Scope scope, const QString& table, const QString& where = QStringLiteral("1=1"),
              const QVariantList& binds = {}) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(db().qualified(scope, table), where),
                           binds)
            .toInt();
    }
    // IsActive of a counter row found by `where`.
    int counter(Scope scope, const QString& table, const QString& where, const QVariantList& binds) {
        return db().scalar(QStringLiteral("SELECT IsActive FROM %1 WHERE %2").arg(db().qualified(scope, table), where),
                           binds)
            .toInt();
    }

    DataRoot root;
};

// ---- Document list and delete (helper "list") --------------------------------------------------

// A line in slot n on the account (side, group, category, VAT regime and class) with its amounts.
inline KinisiRec listLine(int n, int type, const char* primeLog, const char* secLog, int fpaType, int fpaKat,
                          double net, double vat) {
    KinisiRec l;
    l.KinisiNbr = n;
    l.LogType = type;
    l.LogPrimeLog = QString::fromLatin1(primeLog);
    l.LogSecLog = QString::fromLatin1(secLog);
    l.LogFPAType = fpaType;
    l.LogFPAKat = fpaKat;
    l.LogCode = QStringLiteral("%1.%2.0%3").arg(QString::fromLatin1(primeLog), QString::fromLatin1(secLog)).arg(fpaKat);
    l.KathariAxia = net;
    l.AxiaFPA = vat;
    l.TotalAxia = net + vat;
    return l;
}

// A document header: type code, side (1 income, 2 expense), date "dd/mm/yyyy", number and
// counterparty, with its amounts; no lines.
inline ParastatRec listDocument(const QString& type, int parType, const QString& date, const QString& nbr,
                                const QString& afm, double net, double vat) {
    ParastatRec p;
    p.ParCatType = type;
    p.ParType = parType;
    p.ParDate = date;
    p.ParNbr = nbr;
    p.CustAFM = afm;
    p.NoSyn = afm.isEmpty();
    p.KathariAxia = net;
    p.AxiaFPA = vat;
    p.TotalAxia = net + vat;
    return p;
}

// Stores the document as the save does (header, lines, account and special-tax counters) and
// returns its AA.
inline int storeListDocument(const ParastatRec& doc) {
    Session::current().CurrentParastat = doc;
    return StoreNewDocument();
}

}  // namespace vlt::test
