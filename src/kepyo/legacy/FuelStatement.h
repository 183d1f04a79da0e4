#pragma once
// The heating-oil statement: per customer the heating oil sold in a period (the "@@@" quantities
// of the document lines), the number of documents and their net value; its fixed-width file
// ("FUEL_WEB" in Windows Greek, "FUEL" in DOS Greek) and the reading of that file back into
// DiskFUEL. No widget here: the window gathers its inputs and calls these.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vlt {
class Database;
}

namespace vlt::report {
struct Report;
}

namespace vlt::kepyo {

struct FuelRequest {
    int xrisiCode = 0;
    QString startDate, endDate;  // "yyyy/mm/dd"
};

// One customer row of the statement (the work rows of "tblTempPrint", Col1..Col15).
struct FuelCustomer {
    QString afm;         // Col1
    QString col2;        // "0" when the account of its first heating-oil line is "xx.00...", else "1"
    QString name;        // Col3: last name + " " + first name
    QString address;     // Col4: city + " " + street + " " + number + " " + postal code
    bool badLitres = false;  // Col5 "ΛΑΘΟΣ ΛΙΤΡΑ": a quantity that is no number
    double litres = 0;   // Col5
    qint64 documents = 0;  // Col6
    double value = 0;    // Col7
    QString city, street, number, postalCode, profession;  // Col10..Col14
    QString fuelEidos;   // Col15: the counterparty's kind, " " when unset
};

struct FuelGathering {
    QList<FuelCustomer> customers;  // in tax-number order
    QStringList messages;           // one per quantity that is no number
    QString damage;                 // the damaged documents and lines left out, named (empty: none)
};

// The marker of a customer whose quantities are no number.
QString wrongLitresMarker();  // "ΛΑΘΟΣ ΛΙΤΡΑ"
QString noFuelDataMessage();  // "Δεν υπάρχουν δεδομένα προς εκτύπωση"

// A quantity as typed after "@@@": "," and "." both read as the decimal separator; empty when
// it is then no number ("1.234,5").
std::optional<double> fuelLitres(const QString& typed);

// CollectFuelSales: the period's documents and their heating-oil lines through the period reader,
// the lines taken in the order of their documents' dates (ties in key order, each document's by
// number), the counterparties of those documents looked up many at once.
FuelGathering collectFuelSales(Database& db, const FuelRequest& request);
// The work rows of "tblTempPrint": Col5 and Col7 grouped with two decimals (empty when zero),
// Col5 the marker for a customer with a wrong quantity.
void fillFuelWorkRows(const QList<FuelCustomer>& customers);

// What the file takes beside the customers.
struct FuelFileInputs {
    int examina = 0;          // the half-year chosen (0 or 1)
    double lampOil = 0;       // edAxiaFwtistikoy
    double retailLitres = 0;  // edLianikesPosotita
    qint64 retailCount = 0;   // edLianikesStoixeia
    double retailValue = 0;   // edLianikesAxia
    QString today;            // "yyyymmdd"
    // The declarant.
    QString endYear, doyCode, name, afm, activity, city, street, number, postalCode, phone, fax, email;
    bool branches = false;    // the company keeps branches: "   E", else "   0"
};

struct FuelRecords {
    QStringList lines;  // records 0 to 3
    QString error;      // Greek; set when the file cannot hold the figures (no lines then)
};
// Refuses customers marked with a wrong quantity (one message naming them all), negative
// figures and figures whose integer part does not fit (naming the customer).
FuelRecords buildFuelRecords(const FuelFileInputs& inputs, const QList<FuelCustomer>& customers);

struct FuelOutcome {
    enum Result { Written, NoData, Refused, WriteFailed } result = Written;
    QString message;
    QString damage = {};  // the damaged documents and lines left out, named (empty: none)
};
// WriteFuelFile: collects the period, fills the work rows and writes "FUEL_WEB", "FUEL" and an
// empty "ErrFUEL.txt" into folder whole (the earlier files stay unless all three were written).
// The gathering's messages go to messages.
FuelOutcome WriteFuelFile(Database& db, const FuelRequest& request, const FuelFileInputs& inputs, const QString& folder,
                          QStringList* messages = nullptr);

// The statement's report (TfiPrnFUEL) over the work rows (Col1..Col7 in Col1 order).
struct FuelHeader {
    QString startDate, endDate;  // "yyyy/mm/dd"
    QString name, activity, afm, phone, dhmos, odos, arithmos, tk;
};
report::Report fuelReport(const FuelHeader& header, const QList<QStringList>& rows);
// "Dhmos, Odos Arithmos, TK" as the statement's header builds it.
QString fuelAddress(const FuelHeader& header);

// ---- Reading back ----------------------------------------------------------------------------

struct DiskFuelRow {
    qint64 AA = 0;
    QString AFM;
    qint64 TimOrApod = 0;
    QString Name, Job;
    qint64 EidosAkin = 0;  // 0: blank
    QString City, Odos, Arithmos, ZipCode;
    double FUEL_lt = 0, Diesel_lt = 0;
    qint64 ArFSt = 0;
    double Axia = 0;
};

struct FuelFileContents {
    // Record 1: year, tax-office code, half-year, name, AFM, activity, city, street, number,
    // postal code, phone, fax, e-mail, installation kind.
    QString etos, doyCode, trimino, name, afm, job, city, odos, arithmos, zipCode, phone, fax, email, eidos;
    QList<DiskFuelRow> rows;
    // Record 3 as shown: lamp oil, retail litres, retail count, retail value, documents, value, litres.
    QString axiaFwtistikoy, lianikesPosotita, lianikesStoixeia, lianikesAxia, totalPars, totalAxia, fuelLt;
    QStringList messages;
};
// ReadFuelFile: the contents of the file's text (Windows Greek decoded). A customer record whose
// serial number an earlier one has ends the reading with a message naming the file fileName.
FuelFileContents readFuelText(const QString& text, const QString& fileName = {});
// Empties DiskFUEL and stores the rows, in one transaction.
void storeFuelRows(Database& db, const QList<DiskFuelRow>& rows);
QList<DiskFuelRow> loadFuelRows(Database& db);

}  // namespace vlt::kepyo
