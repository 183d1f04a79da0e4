#pragma once
// What the periodic returns (F2 of every layout, F3) share in reading a period from the books:
// the period's documents in date order with their lines, each document's sign and counterparty
// kind, the routing of the tax-only accounts, the strict reading of routing codes and account
// groups, the VAT of a base at a rate (VatAmount) and the period box of the return's header.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace vlt {
class Database;
}

namespace vlt::vat {

class ReturnRecord;

// The key of an account of the chart (type, first and second level, VAT regime and class) in the
// maps of tax-only accounts that the computations over the books read once.
QByteArray accountKey(qint64 type, QByteArrayView prime, QByteArrayView sec, qint64 fpaType, qint64 fpaKat);

// One document of the period.
struct PeriodDocument {
    qint64 AA = 0;
    QByteArray ParDate;  // "yyyy/mm/dd"
    int ParType = 0;     // 1 income, 2 expense
    int sign = 1;        // -1 when its type's Prosimo is "-", else +1 (also for a missing type)
    int kind = 0;        // counterparty: 0 domestic, 1 EU, 2 third country (NoSyn or missing: 0)
    int CompYpokCode = 0;   // 0 head office
    int branchBookType = 0;  // the branch's BookType in the fiscal year; 0 when its row is missing
};

// One line of a document; the texts are valid only during the call that hands it over.
struct PeriodLine {
    QByteArrayView MSKKCode;
    QByteArrayView LogPrimeLog;
    QByteArrayView LogSecLog;
    QByteArrayView LogCode;
    int LogType = 0;
    int LogFPAType = 0;
    int LogFPAKat = 0;
    int EkpFPA = 0;
    double KathariAxia = 0;
    double AxiaFPA = 0;
    double FPAValue = 0;
};

// Steps through the documents dated fromStored..toStored ("yyyy/mm/dd", both included) of the
// fiscal year's table, every branch, in (ParDate, AA) order: onDocument once per document, then
// onLine for each of its lines in key order. The documents are read once in the order of their
// keys and their lines once as the period's span asks (DatedDocuments), each document's type,
// counterparty and branch looked up once, and put in date order in memory (every handler runs
// after the read).
// withBranches also reads each branch's book category of fiscal year xrisiCode. A storage error
// passes on as DbError.
void readPeriodLines(Database& db, int xrisiCode, const QString& fromStored, const QString& toStored,
                     bool withBranches, const std::function<void(const PeriodDocument&)>& onDocument,
                     const std::function<void(const PeriodDocument&, const PeriodLine&)>& onLine);

// A tax-only account's routing for the periodic returns.
struct TaxOnlyRouting {
    bool TaxisFPAPer = false;
    QString TaxisFPAPerCode;
    QString TaxisFPAPerCode2;
    int sign1 = 1;  // -1 when TaxisFPAPerCodeProsimo is "-"
    int sign2 = 1;  // -1 when TaxisFPAPerCode2Prosimo is "-"
    int TaxisType = 0;
};

// The tax-only accounts of the chart (Type 3), read once with one query; looked up by the line's
// account key.
class TaxOnlyAccounts {
public:
    explicit TaxOnlyAccounts(Database& db);
    // Null when the chart has no such account.
    const TaxOnlyRouting* find(const PeriodLine& line) const;

private:
    QHash<QByteArray, TaxOnlyRouting> m_accounts;
};

// A computation that cannot go on: its message is shown as it stands and no return is opened.
class ReturnComputeError : public std::runtime_error {
public:
    explicit ReturnComputeError(const QString& message) : std::runtime_error("return"), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A whole number as the routing codes and account groups are written: blanks around it, an
// optional sign, digits; nothing for anything else (an empty text included).
std::optional<int> wholeNumber(QByteArrayView text);
std::optional<int> wholeNumber(const QString& text);

// The company's activities (Mskk), each code with the coefficients on purchases (F4) and sales
// (F5) of its first row in table order. A coefficient the reading refuses as stored is 0 here and
// the code is in `unread`, with what names it (unreadAmount): page 2's tables leave that
// activity's purchases out by name, never working them out at 0.
struct ActivityCoefficients {
    QHash<QByteArray, std::pair<double, double>> values;
    QHash<QByteArray, QString> unread;
};
ActivityCoefficients readActivityCoefficients(Database& db);

// The account of a line as the user knows it: its code when the line keeps one, else group and
// category ("54.09").
QString lineAccount(const PeriodLine& line);

// The group of a line's account as a number; a group that is no number stops the computation
// with a message naming the document's date and the account.
int lineGroup(const PeriodDocument& doc, const PeriodLine& line);

// The routing code of a tax-only account as a number; a code that is no number stops the
// computation with a message naming the account.
int routingCode(const PeriodLine& line, const QString& code);

// The VAT of base at rate percent as the return forms compute it: base x rate / 100 rounded to
// cents by the forms' cents routine, so a negative base loses a cent whenever the tax has a
// fraction of a cent below one half, or none.
double VatAmount(double base, double rate);

// "dd/mm/yyyy" as "yyyy/mm/dd"; empty for anything else.
QString storedDate(const QString& shown);
// "yyyy/mm/dd" as "dd/mm/yyyy"; the text as it is for anything else.
QString shownDate(const QByteArray& stored);

// The period box of a return's header, by the period's dates ("dd/mm/yyyy"): a period of one
// calendar month is that month (1..12), any other the quarter in which it starts. Both are 0 when
// the dates are not dates.
struct PeriodBox {
    int month = 0;
    int quarter = 0;
};
PeriodBox periodBoxOf(const QString& from, const QString& to);

// A return's header from the company's record (`Edra`): AFM, tax office code and name, the name
// (the company's, or the person's two surnames), first and father's names; with `address` also
// the title, address, municipality, postcode, phone and identity document, its type cut to
// `atTypeWidth` characters (0: whole).
void fillReturnHeader(Database& db, ReturnRecord& rec, bool address, int atTypeWidth = 0);

// The arguments of a periodic return computed from the books (the F2 of the layouts from
// 2015/04, the F3).
struct PeriodicComputeArgs {
    int XrisiCode = 0;
    int Period = 0;
    QString DateFrom;  // "dd/mm/yyyy"
    QString DateTo;    // "dd/mm/yyyy"
    double CarriedCredit = 0;  // box 401
    double PreviousDebit = 0;  // box 403
    double Box412Amount = 0;   // box 412: the small debit the previous period left unpaid
};

// The reading both those computations start with: rec's header (fillReturnHeader with or
// without the address), XrisiCode, Period, DateApo and DateEos, boxes 401, 403 and 412 from
// args and box 110 on "ΟΧΙ" (sb110 2); then the documents of the period in date order (of fiscal
// year xrisiCodeOfYear), each line handed to onLine with the tax-only accounts. A document of an
// acquisition from the European Union puts box 110 on "ΝΑΙ" (sb110 1) before its lines.
void readReturnPeriod(Database& db, int xrisiCodeOfYear, const PeriodicComputeArgs& args, ReturnRecord& rec,
                      bool address,
                      const std::function<void(const PeriodDocument&, const PeriodLine&, const TaxOnlyAccounts&)>& onLine);

}  // namespace vlt::vat
