#pragma once
// Reading the older customer/supplier list files back: the declarant, the customer and supplier
// records and their totals, into the read-back tables DiskCust and DiskProm. No widget here.
#include <QList>
#include <QString>
#include <QStringList>

namespace vlt {
class Database;
}

namespace vlt::kepyo {

// One record 2 or 4 as the read-back tables hold it.
struct DiskPartyRow {
    qint64 AA = 0;
    QString AFM, Name, Job, MhYpoxr, City, Odos, Arithmos, ZipCode;
    qint64 ArFSt = 0;
    double Axia = 0;
};

// Record 1's fields, as the viewer shows them.
struct DiskDeclarant {
    QString etos, doyCode, fakelosAE, name, afm, job, city, odos, arithmos, zipCode, phone, fax, email, eidos;
};

struct KepyoFileContents {
    DiskDeclarant declarant;
    QList<DiskPartyRow> customers, suppliers;
    // The totals of records 3 and 5 as read (empty when the record is missing).
    QString totalParCust, totalAxiaCust, totalParProm, totalAxiaProm;
    // The messages of the reading, in order ("Λάθος αναγνωριστικό Record1", ...).
    QStringList messages;
};

// ReadKepyoFile: the contents of a list file's text (Windows Greek decoded). A field that is no
// number where a number is read, or a record whose serial number an earlier record of its kind
// has, ends the reading with a message (naming the file fileName); what was read before stays.
KepyoFileContents readKepyoText(const QString& text, const QString& fileName = {});
// Empties DiskCust and DiskProm and stores the rows read, in one transaction.
void storeKepyoRows(Database& db, const KepyoFileContents& contents);
// The rows of DiskCust or DiskProm in serial order.
QList<DiskPartyRow> loadDiskRows(Database& db, bool suppliers);

QString wrongRecord1Message();  // "Λάθος αναγνωριστικό Record1"

// The five largest customer turnovers: for each row in order, it goes above the first kept entry
// whose amount is not greater than its own; five lines "Noς Πελάτης : (AFM -  name) με τζίρο : x".
QStringList topFiveTurnovers(const QList<DiskPartyRow>& customers);

// What the cover sheet prints for the list folder: the file names and the four bands' figures.
struct CoverSheet {
    QString fileNames;  // "IL01", " IL01.PIS" or both
    bool debit = false, credit = false;
    QString debitCustCount, debitCustValue, debitSuppCount, debitSuppValue;
    QString creditCustCount, creditCustValue, creditSuppCount, creditSuppValue;
};
CoverSheet readCoverSheet(const QString& folder);

}  // namespace vlt::kepyo
