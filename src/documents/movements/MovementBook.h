#pragma once
// What the counterparty window, the cash book and the counterparty list compute over the
// movements table (Synalag), without windows: the selection of a view, the balance carried from
// before a period, the running balance of every row, the turnover, the net movement after the
// period; the writes of a movement entered by hand; the cheque register; and the counterparty
// list with balances.
//
// Each view is read with one query in date order (KinDate, then KinAA) and walked in C++ with
// the kinds' rules of Synalag.h. The running balances are returned with the rows (in
// SynalagRec::Ypoloipo) and are not written back: no balance is stored. Every value a user
// chose (tax number, branch, dates) reaches SQL as a bound value.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "documents/movements/Synalag.h"

namespace vlt {
class Database;
class TdmTables;
}  // namespace vlt

namespace vlt::movements {

// The head office's name among a counterparty's branches and the company's.
QString headOffice();  // "Έδρα"

// ---- Counterparty window -------------------------------------------------------------------------

// The rows one counterparty window shows (the three parts of its filter).
struct CounterpartySelection {
    View view = View::Customer;  // Customer or Supplier
    // The counterparty's tax number; none before a counterparty is chosen (then the rows of
    // every counterparty with the branch below).
    std::optional<QString> synAfm;
    // The counterparty branch by name (headOffice() for the head office); none: all of them.
    std::optional<QString> synBranch = headOffice();
    // The company branch (0 the head office); none: all of them.
    std::optional<int> compBranch = 0;
};

// The counterparty window after a period refresh.
struct CounterpartyCard {
    // The rows dated from..to, in date order; Ypoloipo holds the running balance over every row
    // of the selection, so it includes everything before the period.
    QList<SynalagRec> rows;
    double balanceBefore = 0;   // rows dated before `from`
    double turnoverBefore = 0;  // turnover kinds (1, 2, 9, 12) before `from`
    double after = 0;           // net movement dated after `to`
    double turnoverAfter = 0;
    double turnover = 0;        // turnover kinds dated from..to
    // The movements of the selection, before, in or after the period, whose amount the reading
    // refuses as stored: none of the figures above holds it; one line each (unreadMovement).
    QStringList unread;
};

// The period refresh with the running balances (btGoClick and ComputeCounterpartyBalance);
// dates "yyyy/mm/dd". A movement whose amount the reading refuses as stored (core/StoredAmount.h)
// adds to no balance or turnover and is named in `unread`.
CounterpartyCard ComputeCounterpartyBalance(Database& db, const CounterpartySelection& sel, const QString& from,
                                            const QString& to);

// What the movement dialog gives: the item chosen (0 cash, 1 cheque, 2 opening debit, 3 opening
// credit; in the cash book 0 receipt, 1 payment) and the fields typed. Dates "yyyy/mm/dd".
struct MovementInput {
    int item = 0;
    QString kinDate;
    double poso = 0;
    // A changed movement's stored amount the reading refuses, shown untouched: kept as stored (poso
    // is then 0 and is not written).
    std::optional<StoredAmount> posoUnread;
    QString text;  // counterparty movements: the document (ParInfo); cash: the reason (KinisiTypeStr)
    QString bank;
    QString chequeNbr;
    QString issueDate;
    QString maturityDate;
};

namespace msg {
// A counterparty movement asked for before a counterparty is chosen.
QString noCounterparty();
// The movement being changed or deleted is no longer there (another station removed it).
QString movementGone();
// The question before a delete: the movement's text and its amount (as it stands where the
// reading refuses it).
QString deleteQuestion(const QString& kinisiTypeStr, const StoredAmount& poso);
// What names a movement's amount in a message: "Το ποσό της κίνησης".
QString movementAmountName();
}  // namespace msg

// The line that names a movement whose amount the reading refuses as stored, for the notice of
// such amounts (unreadAmountsNotice): «Κίνηση Α/Α 12, 01/02/2024, «Χρέωση»: Το ποσό της κίνησης
// έχει αποθηκευτεί ως «12a», που δεν είναι αριθμός.»
QString unreadMovement(const SynalagRec& r);
// The lines of the rows whose amount the reading refuses, in their order.
QStringList unreadMovements(const QList<SynalagRec>& rows);

// The result of a write: the row's KinAA, or a refusal (KinAA 0 and its message).
struct MovementWrite {
    qint64 kinAA = 0;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};

// SaveCounterpartyMovement: a new row (kinAA 0) of the counterparty's branch `synBranch` and the
// company branch, or a change of the row kinAA. The kind is the item's in the view. A row a
// document wrote (ParAA not 0) keeps its date, so that the document's change or delete still
// finds it. Refused without a counterparty (empty tax number) and for a row no longer there. A
// stored amount kept untouched (posoUnread) stays as the row holds it.
MovementWrite SaveCounterpartyMovement(Database& db, View view, qint64 kinAA, const QString& companyAfm,
                                       const QString& synAfm, const QString& synBranch, int compBranch,
                                       const MovementInput& in);

// SaveCashMovement: a new cash receipt or payment (kinds 7 and 8) of the company branch, or a
// change of the row kinAA; the reason is its text.
MovementWrite SaveCashMovement(Database& db, qint64 kinAA, const QString& companyAfm, int compBranch,
                               const MovementInput& in);

// Deletes one movement; false when it was no longer there.
bool deleteMovement(Database& db, qint64 kinAA);

// ---- Cash book -----------------------------------------------------------------------------------

// The views of the cash book.
enum class CashView { Cash = 0, ChequesReceived = 1, ChequesGiven = 2, All = 3 };
// The kinds each view shows: 3, 5, 7, 8; 4; 6; 3 to 8.
bool inCashView(CashView view, int kinisiType);

struct CashSelection {
    CashView view = CashView::Cash;
    std::optional<int> compBranch = 0;  // none: all branches
    QString from, to;                   // "yyyy/mm/dd", both included
};

// ComputeCashBalance: the rows of the selection in date order, Ypoloipo the running cash
// balance from 0 at the first row shown; a row whose amount the reading refuses (PosoUnread) adds
// nothing to it.
QList<SynalagRec> ComputeCashBalance(Database& db, const CashSelection& sel);

// The first and last date of the head office's cash rows (view Cash), empty when there is none:
// the period the cash book opens on.
std::pair<QString, QString> cashBookDates(Database& db);

// The counterparties' names (Syn.LastName) by tax number.
QHash<QString, QString> counterpartyNames(Database& db);

// ---- Printouts (rows of the print buffer TempPrn, Col1 the sort key) ----------------------------

// The amounts of the printouts below: Col5 (Col6 in the cheque register) holds a movement's amount
// grouped with two decimals, or nothing where the reading refuses it as stored; Col7 holds such an
// amount as it stands (report::Column::storedCell), and the row's balance is then empty.
//
// The counterparty card: the balance before (when not 0), the shown rows, the net movement
// after (when not 0); returns Col2..Col7 in Col1 order.
QList<QStringList> fillCounterpartyCard(TdmTables& dm, const CounterpartyCard& card, const QString& from,
                                        const QString& to);
// The cash card: Col2..Col7 (date shown, counterparty name, text, amount, balance, amount as
// stored) by date.
QList<QStringList> fillCashCard(TdmTables& dm, const QList<SynalagRec>& rows);
// The cheque register: Col2..Col7 (maturity shown, bank, number, counterparty, amount, amount as
// stored) by maturity date.
QList<QStringList> fillChequeRegister(TdmTables& dm, const QList<SynalagRec>& rows);

// ---- Counterparty list ---------------------------------------------------------------------------

// The three print choices of the counterparty list.
enum class ListChoice { AllWithoutBalances = 0, AllWithBalances = 1, OnlyWithBalance = 2 };

// BuildCounterpartyList: every counterparty with a movement of the view (Customer or Supplier),
// its balance over all fiscal years and branches; under OnlyWithBalance a balance within
// ±0.001 leaves it out. Fills TempPrn and returns Col1..Col6 in name order. A movement whose
// amount the reading refuses as stored adds nothing to a balance and is named in `unread` when
// it is given (unreadMovement, in KinAA order).
QList<QStringList> BuildCounterpartyList(TdmTables& dm, View view, ListChoice choice, QStringList* unread = nullptr);

}  // namespace vlt::movements
