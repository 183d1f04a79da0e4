#pragma once
// The customer/supplier list (MYF): one period's documents gathered into totals per customer,
// per supplier and per cash register, and the list's XML file in its two layouts (list years up
// to 2014, and 2015 on). No widget here: the list window calls these.
#include <QByteArray>
#include <QString>
#include <vector>

namespace vlt {
class Database;
}

namespace vlt::kepyo {

// The totals of one counterparty (or one cash register) for the period.
struct OneCustMYFRec {
    QString AFM;  // counterparty tax number; empty: not used
    double NormalAmount = 0;
    double CreditAmount = 0;
    double NormalVat = 0;
    double CreditVat = 0;
    int NormalInvoices = 0;
    int CreditInvoices = 0;
    QString NormalDate;  // "yyyy/mm/dd" of the last normal document added
    QString CreditDate;
    int NonObl = 0;          // supplier not obliged (category "ΙΔΙΩΤΗΣ"); expenses only
    QString CashRegisterId;  // the cash register's code (2015 layout)

    bool hasAmount() const { return NormalAmount > 0 || CreditAmount > 0; }
};

// The list categories of counterparties that the gathering knows (shipped rows of KepyoKat).
QString retailCategory();        // "ΛΙΑΝΙΚΗ": its sales count as cash-register sales
QString publicUtilityCategory(); // "ΔΕΚΟ": its documents count as other expenses
QString privatePersonCategory(); // "ΙΔΙΩΤΗΣ": listed as not obliged
// The code under which cash-register sales without a code of their own are gathered.
QString noCashRegisterCode();

// One month's totals. Counterparties and cash registers stand in the order of their first
// document; there is no limit on their number.
struct MyfMonth {
    std::vector<OneCustMYFRec> MyfRevenues;
    std::vector<OneCustMYFRec> MyfExpenses;
    std::vector<OneCustMYFRec> MyfCashRegisters;  // 2015 layout
    OneCustMYFRec MyfRetailSales;                 // layout up to 2014
    OneCustMYFRec MyfOtherExpenses;

    // Whether the month gives a package in the layout.
    bool hasData(bool layout2015) const;
};

// What a list is made of: the company, its active fiscal year and the period ("yyyy/mm/dd").
struct MyfRequest {
    QString companyAfm;
    int xrisiCode = 0;
    QString startDate;
    QString endDate;
};

// A gathered period. Every document is added under the period's end month.
struct MyfGathering {
    int month = 0;  // the end month
    MyfMonth totals;
    // The first listed counterparty whose tax number is not nine digits (empty when none) and
    // its name as the counterparty table has it.
    QString badAfm;
    QString badAfmName;
    // The message naming the damaged documents left out of the period (empty: none).
    QString damage;
};

// Gathers the period's documents of the fiscal year in date order: read in key order when they
// fill most of their key span (added as read while their dates do not go back, else kept and
// sorted), through the date index otherwise (document types read once, each counterparty looked
// up once, the lines that change a document's amounts found apart beforehand through their own
// index).
MyfGathering gatherMyf(Database& db, const MyfRequest& request, bool layout2015);

// The list's bytes: one line per element with its leading spaces, each ended by CR LF; empty
// when the period has nothing to list.
QByteArray myfXml(const MyfGathering& g, const MyfRequest& request, bool layout2015);

// An amount as the list writes it: two decimals after ",", no grouping ("1234,56", "-15,20").
QString myfAmount(double x);
// Whether a tax number is nine digits.
bool isNineDigitAfm(const QString& afm);

enum class MyfResult { Written, NothingToList, BadAfm, WriteFailed };
struct MyfOutcome {
    MyfResult result = MyfResult::Written;
    QString message;  // Greek, for every result but Written
    QString damage;   // the damaged documents left out of the list, named (empty: none)
};

// WriteMyfXml (layout up to 2014) and WriteMyfXml2015: gather the period and write the named
// file whole (under a temporary name, moved over the file only when complete). A period with
// nothing to list writes nothing and removes an earlier file of that name; a tax number that is
// not nine digits (the company's, or a listed counterparty's) stops the run before anything is
// written. Storage failures raise DbError.
MyfOutcome WriteMyfXml(Database& db, const MyfRequest& request, const QString& fileName);
MyfOutcome WriteMyfXml2015(Database& db, const MyfRequest& request, const QString& fileName);

// The messages of the runs.
QString nothingToListMessage();
QString badCompanyAfmMessage(const QString& afm);
QString badCounterpartyAfmMessage(const QString& afm, const QString& name);
QString cannotWriteMessage(const QString& path);

}  // namespace vlt::kepyo
