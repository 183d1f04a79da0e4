#pragma once
// The older customer/supplier list files: debit invoices ("IL01_WEB", "IL01") and credit balances
// ("IL01_WEB.PIS", "IL01.PIS") of a period, one record per listed customer or supplier, in Windows
// Greek and in DOS Greek. No widget here: the list window gathers its inputs and calls these.
#include <QList>
#include <QString>
#include <QStringList>

namespace vlt {
class Database;
}

namespace vlt::kepyo {

// The declarant as the list window's hidden edits hold it.
struct ListDeclarant {
    QString doyCode, fakelosAE, name, afm, job, city, odos, arithmos, zipCode, phone, fax, email, eidos;
};

struct KepyoFilesRequest {
    int xrisiCode = 0;
    QString startDate, endDate;  // "yyyy/mm/dd"
    QString listYear;            // "yyyy"
    ListDeclarant declarant;
    double limit = 300;          // a document is listed only above it
    double lianikes = 0;         // total retail sales
    double noAnalitika = 0;      // customers not listed line by line
    QString today;               // "yyyymmdd" of record 0
    QString folder;              // where the four files go (it exists)
};

// One listed customer or supplier: the sums of its listed documents.
struct KepyoParty {
    int kind = 1;  // 1 customer, 2 supplier
    QString afm;
    QString lastName, profession, dhmos, odos, arithmos, tk;
    qint64 documents = 0;
    double value = 0;  // signed, to the cent
    QString firstKey;  // suppliers: date-type-number of the first listed document
};

// Gathers the period's listed documents per customer and per supplier, in kind and tax-number
// order (the documents taken in date order: read in key order when they fill most of their key
// span, added as read while their dates do not go back, else kept and sorted; through the date
// index otherwise. The lines left out of the lists found apart beforehand through their own
// index).
// damage (when given) gets the message naming the damaged documents left out (empty: none).
QList<KepyoParty> gatherKepyoParties(Database& db, const KepyoFilesRequest& request, QString* damage = nullptr);
// The work rows of the print buffer "tblTempPrint" (Col1 kind, Col2 AFM, Col3..Col8 the
// counterparty, Col9 documents, Col10 the signed total grouped, Col11 a supplier's first key).
void fillKepyoWorkRows(const QList<KepyoParty>& parties);
// Empties the print buffer "tblTempPrint" and writes the rows (Col1, Col2, ... of each) in one
// transaction.
void writeWorkRows(const QList<QStringList>& rows);

// The records of the two files (Windows Greek text, each line 150 characters).
struct KepyoRecords {
    QStringList debit;   // IL01_WEB / IL01
    QStringList credit;  // IL01_WEB.PIS / IL01.PIS
    QString error;       // Greek; set when an amount does not fit its field (no records then)
};
KepyoRecords buildKepyoRecords(const KepyoFilesRequest& request, const QList<KepyoParty>& parties);

struct KepyoOutcome {
    bool written = false;
    QString message;  // Greek, when not written
    QString damage = {};  // the damaged documents left out of the lists, named (empty: none)
};

// WriteKepyoFiles: gathers the period, fills the work rows and writes the four files whole (each
// through a side file; the earlier files stay unless all four were written). An amount that does
// not fit its field stops the run before anything is written, naming the counterparty.
KepyoOutcome WriteKepyoFiles(Database& db, const KepyoFilesRequest& request);

// Names of the files in the list folder.
QString debitFileName();        // "IL01_WEB"
QString creditFileName();       // "IL01_WEB.PIS"
QString debitDosFileName();     // "IL01"
QString creditDosFileName();    // "IL01.PIS"

}  // namespace vlt::kepyo
