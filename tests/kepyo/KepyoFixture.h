#pragma once
// A company with one quarter of documents for the customer/supplier list: fiscal year 2015
// (code 1), document types of its own, counterparties of every list category, and the documents
// whose list the golden files of golden/ give (typed from the list's line table).
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "../documents/DocumentFixture.h"
#include "support/MockMyData.h"

namespace vlt::test {

struct KepyoCompany {
    static constexpr const char* kCustomer = "094019245";   // listed customer, invoices and credits
    static constexpr const char* kUnknown = "998877665";    // not in the counterparty table
    static constexpr const char* kRetail = "123456783";     // category "ΛΙΑΝΙΚΗ"
    static constexpr const char* kUtility = "090000045";    // category "ΔΕΚΟ"
    static constexpr const char* kPrivate = "134567890";    // category "ΙΔΙΩΤΗΣ"
    static constexpr const char* kSupplier = "099887766";   // listed supplier
    static constexpr const char* kForeign = "DE123456789";  // abroad

    explicit KepyoCompany(int startYear = 2015, const QString& startMonthDay = QStringLiteral("01/01"))
        : co(startYear) {
        if (startMonthDay != QLatin1String("01/01")) {
            // A fiscal year that starts later in the year runs twelve months.
            const QString start = QStringLiteral("%1/%2").arg(startYear).arg(startMonthDay);
            co.session().CurrentCompany.XrisiStartDate = start;
            co.session().CurrentCompany.XrisiEndDate = QStringLiteral("%1/%2").arg(startYear + 1).arg(startMonthDay);
        }
        co.session().CurrentCompany.CurrentXrisiCode = 1;
        // Document types: side, sign, list category, in the list or not.
        type("MTP", 1, "+", 1, 1);   // sales invoice
        type("MPT", 1, "-", 2, 1);   // sales credit note
        type("MAL", 1, "+", 1, 1);   // retail receipt
        type("MALP", 1, "-", 2, 1);  // retail return
        type("MTA", 2, "+", 1, 1);   // purchase invoice
        type("MPA", 2, "-", 2, 1);   // purchase credit note
        type("MEI", 2, "+", 3, 1);   // special purchase document
        type("MNO", 1, "+", 1, 2);   // not for the list
        party(kRetail, "ΠΕΛΑΤΗΣ ΛΙΑΝΙΚΗΣ", 0, "ΛΙΑΝΙΚΗ");
        party(kUtility, "ΗΛΕΚΤΡΙΣΜΟΣ ΑΕ", 0, "ΔΕΚΟ");
        party(kPrivate, "ΙΔΙΩΤΗΣ ΠΑΡΑΓΩΓΟΣ", 0, "ΙΔΙΩΤΗΣ");
        party(kSupplier, "ΠΡΟΜΗΘΕΥΤΗΣ ΕΠΕ", 0, "");
    }

    // The quarter of the golden files: documents in January, February and March 2015.
    void goldenQuarter() {
        doc("2015/01/05", "MNO", 1, kCustomer, 777, 178.71);  // a type outside the list
        doc("2015/01/10", "MTP", 1, kCustomer, 1000, 230);
        doc("2015/01/12", "MTA", 2, kSupplier, 300, 69);
        doc("2015/01/20", "MAL", 1, "", 100, 23);  // retail without a register code
        doc("2015/01/25", "MAL", 1, "", 60, 13.8, "ΤΑΜ<2>&");
        doc("2015/01/31", "MTA", 2, kUtility, 100, 13);
        doc("2015/02/01", "MAL", 1, "", 40, 9.2, "ABC01");
        doc("2015/02/02", "MTP", 1, kUnknown, 120, 27.6);
        doc("2015/02/05", "MTA", 2, kForeign, 700, 0);
        doc("2015/02/10", "MTA", 2, kPrivate, 400, 0);
        doc("2015/02/15", "MTP", 1, kCustomer, 500.5, 115.12);
        doc("2015/02/20", "MALP", 1, "", 150, 34.5);
        doc("2015/02/28", "MPA", 2, kUtility, 150, 19.5);
        doc("2015/03/05", "MPT", 1, kCustomer, 200, 46);
        doc("2015/03/10", "MAL", 1, kRetail, 80, 18.4, "ABC01");
        // Every line left out: under a type of list category 1 the document is left out, under
        // another it counts whole.
        const int out1 = doc("2015/03/15", "MTP", 1, kUnknown, 250, 57.5);
        line(out1, 1, "70.00.01", 250, 57.5, 2);
        const int out2 = doc("2015/03/16", "MEI", 2, kUnknown, 80, 18.4);
        line(out2, 1, "64.00.01", 80, 18.4, 2);
        doc("2015/03/20", "MPA", 2, kSupplier, 50, 11.5);
        // A line left out on a "10.14" account, and one on "10.14" that is kept.
        const int assets = doc("2015/03/25", "MTA", 2, kSupplier, 1000, 230);
        line(assets, 1, "64.00.01", 500, 115, 0);
        line(assets, 2, "10.14.01", 300, 69, 2);
        line(assets, 3, "10.14.02", 200, 46, 0);
        doc("2015/04/01", "MTP", 1, kCustomer, 999, 229.77);  // after the quarter
    }

    void type(const char* code, int parType, const char* prosimo, int myf, int myfNew) {
        db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo, MYF, MYFNew) VALUES (?, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("ParCat"))),
                  {QString::fromLatin1(code), QString::fromLatin1(code), parType, QString::fromLatin1(prosimo), myf, myfNew});
    }
    void party(const char* afm, const char* name, int countryType, const char* category) {
        db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Afm, LastName, CountryType, MYF, MYFCategory) VALUES (?, ?, ?, 1, ?)")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("Syn"))),
                  {QString::fromLatin1(afm), u8(name), countryType, u8(category)});
    }
    // A document of the fiscal year; returns its AA.
    int doc(const char* date, const char* type, int parType, const char* afm, double net, double vat,
            const char* register_ = "") {
        db().exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, KathariAxia, "
                                 "AxiaFPA, TotalAxia, TamiakiCode) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {parType, QString::fromLatin1(date), QString::fromLatin1(type), QString::number(++m_number),
                   u8(afm), net, vat, net + vat, u8(register_)});
        return int(db().lastInsertId());
    }
    void line(int aa, int nbr, const char* logCode, double net, double vat, int goToMyf) {
        db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, AxiaFPA, TotalAxia, GoToMYF) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                  {aa, nbr, QString::fromLatin1(logCode), net, vat, net + vat, goToMyf});
    }

    // The documents' keys, in key order.
    QList<int> keys() {
        QList<int> out;
        for (const QVariantList& r : db().select(QStringLiteral("SELECT AA FROM %1 ORDER BY AA").arg(db().qualified(Scope::Year, QStringLiteral("Parastat")))))
            out << r.value(0).toInt();
        return out;
    }
    // Enters the documents again in the order given (their keys, first to last), each with new
    // keys in that order, and writes every line anew in reverse key order: the rows then stand in
    // an order other than their dates' and their keys'.
    void reenter(const QList<int>& order) {
        const QString p = db().qualified(Scope::Year, QStringLiteral("Parastat"));
        const QString k = db().qualified(Scope::Year, QStringLiteral("Kiniseis"));
        Transaction t(db());
        const int base = 100000;
        for (int i = 0; i < order.size(); ++i) {
            db().exec(QStringLiteral("UPDATE %1 SET AA = ? WHERE AA = ?").arg(p), {base + i, order[i]});
            db().exec(QStringLiteral("UPDATE %1 SET ParAA = ? WHERE ParAA = ?").arg(k), {base + i, order[i]});
        }
        db().exec(QStringLiteral("CREATE TEMP TABLE reenteredLines AS SELECT * FROM %1").arg(k));
        db().exec(QStringLiteral("DELETE FROM %1").arg(k));
        db().exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.reenteredLines ORDER BY ParAA DESC, KinisiNbr DESC").arg(k));
        db().exec(QStringLiteral("DROP TABLE temp.reenteredLines"));
        t.commit();
    }

    Database& db() { return co.db(); }
    Session& session() { return co.session(); }

    DocumentCompany co;
    int m_number = 0;
};

// A file of the tree (tests/kepyo/...), whole.
inline QByteArray kepyoFile(const QString& relative) {
    QFile f(repositoryRoot() + QStringLiteral("/tests/kepyo/") + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The list's published schema (in sharedReference()); a path that does not exist when there is none.
inline QString myfSchema() { return sharedReference() + QStringLiteral("/myf/gsis_packages_schema.xsd"); }

// What the schema says of a list file: empty when valid, and when the published schema is not
// beside the tree (the file is then checked against its golden copy only).
inline QString myfSchemaVerdict(const QByteArray& xml) {
    if (!QFileInfo::exists(myfSchema())) return {};
    return validateXml(myfSchema(), xml);
}

}  // namespace vlt::test
