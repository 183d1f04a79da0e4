#pragma once
// The computations behind the account chooser: the three account lists, the ledger card's rows
// and the trial balance. No widget here: the chooser window gathers its input, calls these and
// hands the results to the two printouts.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace vlt {
class Database;
class TdmTables;
}  // namespace vlt

namespace vlt::ledger {

// What the printouts read: the fiscal year, the branch (-1 all, 0 head office, else Ypokat.AA)
// and the period in stored form ("yyyy/mm/dd").
struct LedgerSelection {
    int xrisiCode = 0;
    int branchCode = -1;
    QString periodStart;
    QString periodEnd;
};

// ---- The chooser's lists ----------------------------------------------------------------------

struct ChooserLists {
    QStringList prime;  // "64 - ΑΓΟΡΕΣ"
    QStringList sec;    // "64.00 - <group> <category> "
    QStringList logs;   // "64.00.024 - <descr>" or "01.00.024(ΕΣΟΔΩΝ) - <descr>"
};

// The code part of an item: the text before " - " (marks included), trimmed.
QString itemCode(const QString& item);
// The description part of an item: the text after the first "- ".
QString itemDescr(const QString& item);

// FillLedgerCardLists / FillTrialBalanceLists / FillTrialBalanceListsYear: the accounts that the
// documents of the year (and branch) moved, in the period or, with wholeYear, in the whole year.
// The trial balance keeps a tax-only account (code starting with "0") only when the chart routes
// it to income or expenses, and marks it. Each list is sorted as text.
ChooserLists FillChooserLists(TdmTables& dm, const LedgerSelection& sel, bool trialBalance, bool wholeYear);

// ---- Ledger card --------------------------------------------------------------------------------

// One row of qrKartelaLog: an account and a document, with the net of the document's lines on it.
struct KartelaRow {
    QString LogCode, ParDate, ParNbr, ParCatType, CustAFM, Aitia, Descr, Prosimo, LogPrimeLog, LogSecLog;
    int LogFPAKat = 0;
    int LogFPAType = 0;
    double SumKathariAxia = 0;
};

// qrKartelaLog: the accounts are those written in Col1 of the print buffer TempPrn; the rows
// come in the order account, date, document number. Documents whose type is missing are left out.
QList<KartelaRow> qrKartelaLog(Database& db, const LedgerSelection& sel);

// The amount a card row shows: the sum, negated when the type's Prosimo is not "+".
double KartelaAmount(const KartelaRow& row);

// ---- Trial balance ------------------------------------------------------------------------------

struct TotalLogAxiaRec {
    QString Code;
    QString Descr;
    double PrevAmount = 0;
    double PeriodAmount = 0;
    double TotalAmount = 0;
};

// The 93 rows of VAT accounts that the working rows always end with (30 codes repeated).
const QList<TotalLogAxiaRec>& BuiltInVatAccounts();

// The working rows: ticked first-level items, second-level items, accounts, then BuiltInVatAccounts.
QList<TotalLogAxiaRec> BuildWorkingRows(const QStringList& prime, const QStringList& sec, const QStringList& logs);

// The VAT account that a line feeds; empty when none. taxisFpaPerCode is the chart's code of a
// tax-only account (code starting with "0").
QString VatAccountOf(const QString& logCode, int ekpFpa, const QString& taxisFpaPerCode);

// 1 debit, 2 credit, 0 neither (printed without amounts), by a row's code.
int BalanceSide(const QString& code);

struct TrialBalanceRun {
    QList<TotalLogAxiaRec> rows;
    // CountryTotals[13..24]; 0..12 unused.
    std::array<double, 25> CountryTotals{};
};

// btIsozygioClick's walk: one streamed query over the year's documents and lines, in date order.
void RunTrialBalance(Database& db, const LedgerSelection& sel, TrialBalanceRun& run);

// The printed rows (Col1..Col8 as cells 0..7) of the working rows that moved, in list order;
// sets each row's TotalAmount.
QList<QStringList> TrialBalancePrintRows(QList<TotalLogAxiaRec>& rows);

// TrialBalanceTotals[1..12] gathered from printed rows (cells Col1..Col8), read back from the texts.
std::array<double, 13> TrialBalanceTotals(const QList<QStringList>& printRows);

}  // namespace vlt::ledger
