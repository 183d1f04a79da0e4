#pragma once
// The data module: the one storage connection and every shared table component.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "core/Records.h"
#include "core/StoredAmount.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt {

// A table component of the data module: its name, the table it reaches and its default link.
struct ComponentDef {
    QString component;  // "tblEdra"
    Scope scope;
    QString table;      // "Edra"
    QString master;     // master component of a detail link, empty when none
    QStringList masterFields;
    QStringList detailFields;
};

// Every component of the module (declared in core/schema/Components.cpp).
const QList<ComponentDef>& componentDefs();

// A rate of the VAT-rate table (FpaValues) the reading refuses as stored: its row (the last day of
// its set, its regime and class) and what it holds.
struct UnreadVatRate {
    QString setDate;  // FPADate, "yyyy/mm/dd"
    int fpaType = 0;
    int fpaKat = 0;
    StoredAmount stored;
    bool operator==(const UnreadVatRate&) const = default;
};
// The six rates of GetVatRates, in its order: each one the reading refuses, none for one read or
// missing.
using UnreadVatRates = std::array<std::optional<UnreadVatRate>, 6>;

// What is wrong with it, a sentence: «Ο συντελεστής ΦΠΑ (καθεστώς 1, κατηγορία 2) των
// συντελεστών σε ισχύ έως 31/12/2099 έχει αποθηκευτεί ως «12a», που δεν είναι αριθμός.»
QString unreadVatRate(const UnreadVatRate& rate);

// A VAT rate as read: the rate, 0 where the set holds no row for it; or the one the reading
// refuses, named (value then 0 and meaning nothing).
struct VatRateRead {
    double value = 0;
    std::optional<UnreadVatRate> unread;
};

class TdmTables {
public:
    TdmTables();
    ~TdmTables();

    // Opens the storage: the shared tables under dataRoot/Tables and the station work folder.
    void open(const QString& dataRoot, const QString& workFolder);
    Database& db() { return m_db; }

    // The component of that name ("tblParastat"); throws for an unknown name.
    Table& tbl(const QString& component);
    bool hasComponent(const QString& component) const { return m_tables.contains(component); }

    // Re-points the company and fiscal-year components to the company's folders and the
    // fiscal year in the session's CurrentCompany.CurrentXrisiCode (0: the company folder).
    // Every company and fiscal-year component must be closed.
    void BindCompanyTables(const QString& afm);
    // Creates the missing tables of a new company folder ("Data/" + AFM) or fiscal-year folder.
    // Existing tables and their rows are kept.
    void CreateCompanyFiles(const QString& folder);
    void CreateXrisiFiles(const QString& folder);

    // Folder names (relative to the data root) the components reach now.
    QString fileOf(const QString& component) const;

    // Lookups over the chart of accounts, the counterparties and the VAT rates (core/Lookups.cpp).
    // LogDescr, PrimeLogDescr and the two VAT lookups expect tblPrimeLog and tblSecLog open,
    // SynLastName tblSyn and GetLogTaxisCodes tblLog; each leaves them positioned on what it found.
    // A missing row gives an empty text, zero rates or an all-zero record, without a message.

    // "<group description> <category description> " of a group and category. A first-level code
    // that is no whole number raises greek::ConversionError; the books' tax-only groups 80..89
    // and 30..39 fold to "00".."09".
    QString LogDescr(const QString& primeLog, const QString& secLog);
    // The group's description (same folding); empty for an empty code.
    QString PrimeLogDescr(const QString& primeLog);
    // The account's description with its VAT rate in force on date ("yyyy/mm/dd"):
    // "<group> <category> ( με ΦΠΑ 24% )". Reads tblFpaValues: the caller's open cursor, or one
    // opened for the lookup and closed again.
    void LogDescrWithVat(const QString& primeLog, const QString& secLog, QString& descr, int fpaKat, int fpaType,
                         const QString& date);
    // The same, and the account's code "PP.SS.rrr" (rate left-filled with "0" to three characters).
    // A rate the reading refuses as stored (a text such as «12a» in FpaValues.Value, nothing, a
    // number not finite) is written in both as it stands (accountRateCode), never as 0.
    void LogDescrAndCode(const QString& primeLog, const QString& secLog, QString& descr, QString& code, int fpaKat,
                         int fpaType, const QString& date);
    // The counterparty's name by tax number.
    QString SynLastName(const QString& afm);
    // The six rates in force on date ("dd/mm/yyyy"): regime 1 classes 1..3, then regime 2 classes 1..3.
    // Opens tblFpaValues for itself and closes it before returning, also when the caller had it open.
    // Each rate is read through the one test of a stored number: one the reading refuses as stored
    // (a text such as «12a», nothing, a number not finite) is 0 in rates and named in unread, in
    // the same place, so that no caller works a figure out of it; the forms without unread are
    // for callers that do not compute at the rates.
    void GetVatRates(const QString& date, std::array<double, 6>& rates, UnreadVatRates& unread);
    void GetVatRates(const QString& date, std::array<double, 6>& rates);
    void GetVatRates(const QString& date, double (&rates)[6]);
    // The routing codes of the account with that key.
    LogTaxisRec GetLogTaxisCodes(int type, const QString& primeLog, const QString& secLog, int fpaType, int fpaKat);

private:
    void createFiles(Scope scope, const QString& folder, const QString& failure);

    Database m_db;
    QHash<QString, Table*> m_tables;
    std::vector<std::unique_ptr<Table>> m_owned;
};

// The VAT-rate set in force at a date ("yyyy/mm/dd"): the smallest FpaValues.FPADate not before
// it, else the last set; empty when there are no rates (core/Lookups.cpp).
QString vatRateSetAt(Database& db, const QString& storedDate);
// The rate of regime fpaType and class fpaKat in the set in force at the date ("yyyy/mm/dd"),
// read through the one test of a stored number; 0 when the set holds no such row.
VatRateRead vatRateAt(Database& db, const QString& storedDate, int fpaType, int fpaKat);

// A VAT rate as the account texts write it: no decimals when the first decimal is 0, else one
// ("24", "6,5"); one the reading refuses as stored, as it stands.
QString accountRateText(const StoredAmount& rate);
// The rate part of an account's code: accountRateText left-filled with "0" to three characters
// ("024", "006", "6,5"); one the reading refuses as it stands, unfilled.
QString accountRateCode(const StoredAmount& rate);

// Declares the tables of the schema once.
void registerCoreSchema();

}  // namespace vlt
