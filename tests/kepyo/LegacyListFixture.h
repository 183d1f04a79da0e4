#pragma once
// The older list files' fixture: the quarter 2015/01-03 of a company with a customer whose
// invoices exceed its credit notes, one the other way round, one not in the counterparty table,
// two suppliers (one with a repeated document key) and accented Greek names; and the records of
// its files typed from the layout tables.
#include <QDate>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include "KepyoFixture.h"
#include "core/Common.h"

namespace vlt::test {

// A field as the layout tables describe it: the text, then blanks to the width.
inline QString fw(const QString& text, int width) { return text + QString(width - text.size(), QLatin1Char(' ')); }
inline QString fw(const char* text, int width) { return fw(QString::fromUtf8(text), width); }
// A record typed from its fields, then blanks to 150.
inline QString rec(const QStringList& fields) { return fw(fields.join(QString()), 150); }

inline QByteArray cp1253(const QStringList& lines) {
    QByteArray out;
    QStringEncoder encode("windows-1253");
    for (const QString& l : lines) out += QByteArray(encode(l)) + "\r\n";
    return out;
}
inline QByteArray cp737(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += StrTo737(l) + "\r\n";
    return out;
}

struct LegacyListCompany {
    static constexpr const char* kBeta = "094077788";   // credit notes exceed invoices
    static constexpr const char* kGamma = "099111222";  // second supplier, accented name

    KepyoCompany k;

    LegacyListCompany() {
        EdraRec& c = k.session().CurrentCompany;
        c.CompanyName = u8("Δοκιμή Άλφα ΑΕ");
        c.Code005 = QStringLiteral("1104");
        c.SubmitDoy = u8("Δ ΑΘΗΝΩΝ");
        c.ActDescr = u8("Εμπόριο ειδών");
        c.Dhmos = u8("Αθήνα");
        c.Odos = u8("Πανεπιστημίου");
        c.Arithmos = QStringLiteral("25");
        c.TK = QStringLiteral("10679");
        c.Phone = QStringLiteral("2101234567");
        c.FAX = QStringLiteral("2107654321");
        c.email = QStringLiteral("info@example.gr");
        // A sales credit note of the lists' usual documents (the older files take those alone).
        k.type("LPT", 1, "-", 1, 1);
        party(KepyoCompany::kCustomer, "Άλφα Εμπορική ΑΕ", "Εμπόριο", "Αθήνα", "Ερμού", "10", "10563");
        party(kBeta, "ΒΗΤΑ ΟΕ", "", "", "", "", "");
        party(kGamma, "Γάμμα Ξυλεία", "Ξυλεμπόριο", "Πάτρα", "Μαιζώνος", "122", "26222");
    }

    void party(const char* afm, const char* name, const char* job, const char* city, const char* street, const char* number,
               const char* tk) {
        Database& db = k.db();
        db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Afm, LastName, Profession, Dhmos, Odos, Arithmos, TK, CountryType) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, 0)")
                    .arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))),
                {QString::fromLatin1(afm), u8(name), u8(job), u8(city), u8(street), u8(number), u8(tk)});
    }
    // A document with its own number; returns its AA.
    int doc(const char* date, const char* type, int parType, const char* afm, double net, const char* number) {
        Database& db = k.db();
        db.exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, KathariAxia, AxiaFPA, "
                               "TotalAxia) VALUES (?, 1, ?, ?, ?, ?, ?, 0, ?)")
                    .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                {parType, QString::fromLatin1(date), QString::fromLatin1(type), QString::fromLatin1(number),
                 QString::fromLatin1(afm), net, net});
        return int(db.lastInsertId());
    }

    void quarter() {
        doc("2015/01/10", "MTP", 1, KepyoCompany::kCustomer, 1000, "1");
        doc("2015/02/15", "MTP", 1, KepyoCompany::kCustomer, 500.5, "2");
        doc("2015/03/05", "LPT", 1, KepyoCompany::kCustomer, 400, "3");
        doc("2015/01/20", "MTP", 1, kBeta, 350, "4");
        doc("2015/02/20", "LPT", 1, kBeta, 1234.5, "5");
        doc("2015/02/21", "MPT", 1, kBeta, 5000, "5B");  // a credit note outside the usual documents
        doc("2015/02/02", "MTP", 1, KepyoCompany::kUnknown, 300.01, "6");
        doc("2015/02/03", "MTP", 1, "094055566", 300, "7");        // exactly the limit: not listed
        doc("2015/02/04", "MTP", 1, KepyoCompany::kForeign, 5000, "8");  // abroad
        doc("2015/02/05", "MTP", 1, "", 900, "9");                // no counterparty
        doc("2015/03/01", "MTA", 2, KepyoCompany::kSupplier, 700, "A1");
        doc("2015/03/01", "MTA", 2, KepyoCompany::kSupplier, 450, "A1");  // the same key again
        doc("2015/01/15", "MTA", 2, kGamma, 2000, "B7");
        doc("2015/01/16", "MEI", 2, kGamma, 800, "B8");  // list category 3
        doc("2015/04/02", "MTP", 1, KepyoCompany::kCustomer, 5000, "10");  // after the quarter
    }

    // The records, typed from the layout tables.
    static QString declarant() {
        return rec({"1", "2015", "1104", fw("", 6), fw("Δοκιμή Άλφα ΑΕ", 18), "094014201", fw("Εμπόριο ειδών", 16),
                    fw("Αθήνα", 10), fw("Πανεπιστημίου", 16), fw("25", 3), "10679", "2101234567", "2107654321",
                    fw("info@example.gr", 34), "    "});
    }
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }
    static QStringList debitRecords() {
        return {rec({"0IL01    ", today()}),
                declarant(),
                rec({"2", "00001", "094019245", fw("Άλφα Εμπορική ΑΕ", 27), fw("Εμπόριο", 15), "0", fw("Αθήνα", 10),
                     fw("Ερμού", 16), "10 ", "10563", "0000003", "00000000001100", "50"}),
                rec({"2", "00002", "998877665", fw("", 27), fw("", 15), "0", fw("", 10), fw("", 16), "   ", "     ", "0000001",
                     "00000000000300", "01"}),
                rec({"3 ", "0000000000000000", " ", "0000000000000000", "0000000000000004", "00000000001400", "51"}),
                rec({"4", "00001", "099111222", fw("Γάμμα Ξυλεία", 27), fw("Ξυλεμπόριο", 15), "0", fw("Πάτρα", 10),
                     fw("Μαιζώνος", 16), "122", "26222", "0000001", "00000000002000", "00"}),
                rec({"4", "00002", "099887766", fw("ΠΡΟΜΗΘΕΥΤΗΣ ΕΠΕ", 27), fw("", 15), "0", fw("", 10), fw("", 16), "   ",
                     "     ", "0000001", "00000000001150", "00"}),
                rec({"5 ", fw("", 17), "0000000000000000", "0000000000000002", "00000000003150", "00"})};
    }
    static QStringList creditRecords() {
        return {rec({"0IL01.PIS", today()}),
                declarant(),
                rec({"2", "00001", "094077788", fw("ΒΗΤΑ ΟΕ", 27), fw("", 15), "0", fw("", 10), fw("", 16), "   ", "     ",
                     "0000002", "00000000000884", "50"}),
                rec({"3 ", "0000000000000000", " ", "0000000000000000", "0000000000000002", "00000000000884", "50"})};
    }
};

}  // namespace vlt::test
