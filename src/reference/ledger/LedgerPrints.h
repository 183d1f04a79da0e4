#pragma once
// The computations behind the account chooser: the three account lists, the ledger card's rows
// and the trial balance. No widget here: the chooser window gathers its input, calls these and
// hands the results to the two printouts.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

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
    QString damage;     // the damaged documents and lines left out, named (empty: none)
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

// The rows of qrKartelaLog, in card order. A year's card has a row for nearly every line of its
// accounts, while the documents' dates, types and counterparties and the accounts' chart keys are
// few: each is kept once and a row refers to its document and account, so a card of a busy year
// stays a few megabytes. A row's columns are put together when it is read: the texts shared, the
// document number made from its stored bytes.
class KartelaLog {
public:
    // The damaged documents and lines left out of the card, named (empty: none).
    QString damage;

    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    KartelaRow row(qsizetype i) const;
    KartelaRow operator[](qsizetype i) const { return row(i); }
    // The row's account code and its KartelaAmount, without putting the row together.
    const QString& logCode(qsizetype i) const;
    double amount(qsizetype i) const;

    class const_iterator {
    public:
        const_iterator(const KartelaLog* log, qsizetype i) : m_log(log), m_i(i) {}
        KartelaRow operator*() const { return m_log->row(m_i); }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

    private:
        const KartelaLog* m_log;
        qsizetype m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    friend KartelaLog qrKartelaLog(Database& db, const LedgerSelection& sel);
    struct Type {
        QString code, descr, prosimo;
        int sign = 1;  // the type's signUnlessPlus
    };
    struct Document {
        int date = 0, type = 0, cust = 0, aitia = 0;  // in m_dates, m_types, m_custs, m_aitias
        quint32 nbrAt = 0, nbrSize = 0;                // ParNbr's stored bytes in m_nbrBytes
    };
    struct Account {  // an account code with the chart keys of its lines
        QString code, prime, sec;
        int kat = 0, type = 0;
    };
    struct Entry {
        int document = 0, account = 0;
        double sum = 0;
    };
    std::vector<QString> m_dates, m_custs, m_aitias;
    std::vector<Type> m_types;
    std::vector<Account> m_accounts;
    std::vector<Document> m_documents;
    std::string m_nbrBytes;
    std::vector<Entry> m_rows;      // in the order they were read
    std::vector<quint32> m_order;  // card order: the rows by their place in m_rows
};

// qrKartelaLog: the accounts are those written in Col1 of the print buffer TempPrn; the rows
// come in the order account, date, document number (the stored texts), document. Documents whose
// type is missing are left out.
KartelaLog qrKartelaLog(Database& db, const LedgerSelection& sel);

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
    QString damage;  // the damaged documents and lines left out, named (empty: none)
};

// btIsozygioClick's walk: one streamed query over the year's documents and lines, in date order.
void RunTrialBalance(Database& db, const LedgerSelection& sel, TrialBalanceRun& run);

// The printed rows (Col1..Col8 as cells 0..7) of the working rows that moved, in list order;
// sets each row's TotalAmount.
QList<QStringList> TrialBalancePrintRows(QList<TotalLogAxiaRec>& rows);

// TrialBalanceTotals[1..12] gathered from printed rows (cells Col1..Col8), read back from the texts.
std::array<double, 13> TrialBalanceTotals(const QList<QStringList>& printRows);

}  // namespace vlt::ledger
