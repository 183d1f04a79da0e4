#pragma once
// The counterparty and cash movements of a company (table Synalag, all fiscal years together):
// the movement kinds with their codes, texts and sets, the sign rules as data, the balance and
// turnover over a sequence of movements, and the row writes of a document's save and delete.
//
// No balance is stored: a reader walks the rows of its view in date order (index KinDateIdx:
// KinDate, then KinAA) and applies the rule of each kind. The writes run as single statements,
// so a caller's open Transaction holds them; nothing here shows a message.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>
#include <optional>
#include <utility>

#include "core/StoredAmount.h"

namespace vlt {
class Database;
class Row;
}

namespace vlt::movements {

// Movement kinds (Synalag.KinisiType).
enum class Kind : int {
    Charge = 1,                 // a document charges the counterparty as customer
    Credit = 2,                 // a document credits the counterparty as supplier
    CustomerCash = 3,           // cash received from a customer
    CustomerCheque = 4,         // cheque received from a customer
    SupplierCash = 5,           // cash paid to a supplier
    SupplierCheque = 6,         // cheque given to a supplier
    OtherReceipt = 7,           // cash received without counterparty
    OtherPayment = 8,           // cash paid without counterparty
    CustomerOpeningDebit = 9,
    CustomerOpeningCredit = 10,
    SupplierOpeningDebit = 11,
    SupplierOpeningCredit = 12,
};

constexpr int code(Kind k) { return int(k); }
// Whether a stored KinisiType is one of the twelve kinds.
bool isKind(int kinisiType);

// The text a kind is shown with (KinisiTypeStr). Kinds 1 and 2 give "Χρέωση" and "Πίστωση", or
// "Επιστροφή" for a document whose type is negative (isReturn); kinds 7 and 8 carry the reason
// their writer gives and have no text of their own (empty); an unknown code gives an empty text.
QString kindText(int kinisiType, bool isReturn = false);
QString kindText(Kind k, bool isReturn = false);

// The views that show movements: a counterparty as customer or as supplier, and the cash book.
enum class View { Customer, Supplier, Cash };
// Whether rows of the kind belong to the view (customer 1, 3, 4, 9, 10; supplier 2, 5, 6, 11, 12;
// cash 3, 5, 7, 8).
bool inView(View view, int kinisiType);
// The kinds of a view, in code order.
QList<Kind> kindsOf(View view);

// The radio items of the counterparty window's movement dialog: 0 cash, 1 cheque, 2 opening
// debit, 3 opening credit; customer view 3, 4, 9, 10, supplier view 5, 6, 11, 12.
constexpr int kCounterpartyItems = 4;
// The kind of an item; -1 for an item outside 0..3 or the cash view.
int counterpartyKind(View view, int item);
// The item of a kind in the counterparty dialog (3, 5 -> 0; 4, 6 -> 1; 9, 11 -> 2; 10, 12 -> 3);
// -1 for the kinds the dialog does not offer (1, 2, 7, 8).
int counterpartyItem(int kinisiType);
// The item texts of the counterparty dialog in a view: the cash and cheque item and the two
// opening items ("Χρέωση Απογραφής", "Πίστωση Απογραφής"); each is also the kind's text.
QStringList counterpartyItemTexts(View view);

// The radio items of the cash window's movement dialog: 0 "Είσπραξη Μετρητών" (kind 7) and
// 1 "Πληρωμή Μετρητών" (kind 8).
int cashKind(int item);       // -1 outside 0..1
int cashItem(int kinisiType);  // 0 for kind 7, 1 otherwise (as the cash window fills its dialog)
QStringList cashItemTexts();

// Sign rules. The effect of a row's Poso on a counterparty's balance: +1 for 1, 2, 9, 12;
// -1 for 3, 4, 5, 6, 10, 11; 0 for 7, 8 (and unknown codes).
int counterpartyEffect(int kinisiType);
// The effect on the cash balance: +1 for 3, 4, 7; -1 for 5, 6, 8; 0 otherwise.
int cashEffect(int kinisiType);
// The sign a document save gives its amounts: -1 when the document type's Prosimo is "-",
// +1 for anything else.
int documentSign(const QString& prosimo);
// Whether a row counts in a counterparty's turnover (kinds 1, 2, 9, 12).
bool inTurnover(int kinisiType);

// What a balance walk reads of each row.
struct Amount {
    Amount() = default;
    Amount(int kinisiType, double poso, QString kinDate = {})
        : KinisiType(kinisiType), Poso(poso), KinDate(std::move(kinDate)) {}
    int KinisiType = 0;
    double Poso = 0;
    QString KinDate;  // "yyyy/mm/dd"; only the turnover reads it
};

enum class Rule { Counterparty, Cash };
int effect(Rule rule, int kinisiType);
// The balance after the rows, summed in the order given.
double balance(Rule rule, const QList<Amount>& rows);
// The running balance after each row, in the order given (what the windows write to Ypoloipo).
QList<double> runningBalances(Rule rule, const QList<Amount>& rows);
// The sum of Poso of the turnover rows dated from `from` to `to`, both included ("yyyy/mm/dd").
double turnover(const QList<Amount>& rows, const QString& from, const QString& to);

// One row of Synalag, every column.
struct SynalagRec {
    qint64 KinAA = 0;  // assigned by the table
    QString CompAFM;
    QString SynAFM;
    int CompYpokCode = 0;
    QString SynYpokDescr;
    QString KinDate;         // "yyyy/mm/dd"
    QString KinDateForShow;  // "dd/mm/yyyy"
    int KinisiType = 0;
    QString KinisiTypeStr;
    double Poso = 0;
    int PayType = 0;
    QString EpitagiBank;
    QString EpitagiNbr;
    QString EpitagiEkdDateForShow;
    QString EpitagiEkdDate;
    QString EpitagiLixiDate;
    QString EpitagiLixiDateForShow;
    qint64 ParAA = 0;  // AA of the document in its fiscal year's Parastat; 0 for a row entered by hand
    QString ParInfo;
    double Ypoloipo = 0;
    // Poso as stored where the reading refuses it (a text such as «12a», nothing, a number not
    // finite; Poso is then 0 and means nothing); none for an amount read. Such a movement is shown
    // with its amount as it stands and adds to no balance or turnover.
    std::optional<StoredAmount> PosoUnread = std::nullopt;

    Amount amount() const { return {KinisiType, Poso, KinDate}; }
    // The amount as a window shows it and a save keeps it.
    StoredAmount posoAsStored() const { return PosoUnread ? *PosoUnread : StoredAmount(Poso); }
};

// The columns a read of whole rows selects ("KinAA, CompAFM, ..., Ypoloipo", the table's order),
// and a row read with them. Poso and Ypoloipo are read through the one test of a stored number
// (core/StoredAmount.h), never as the number a text's first characters make: a Poso the reading
// refuses is kept in PosoUnread; a stored Ypoloipo, which no window shows, is 0 then.
QString movementColumns();
SynalagRec movementFromRow(const Row& r);

// Inserts the row (its KinAA is ignored; texts are cut to their columns' widths) and returns the
// KinAA the table gave it.
qint64 insertMovement(Database& db, const SynalagRec& row);
// The same for the movement of a document save, which fills SynAFM, CompYpokCode, SynYpokDescr,
// KinDate, KinDateForShow, KinisiType, KinisiTypeStr, Poso, ParAA and ParInfo of `row` and no
// other column: the row stored is the one insertMovement stores from it when the others are
// empty (CompAFM, PayType, the cheque columns, Ypoloipo), with fewer values to bind.
qint64 insertDocumentMovement(Database& db, const SynalagRec& row);
// The row with that number; KinAA 0 in the result when there is none.
SynalagRec movement(Database& db, qint64 kinAA);
// The rows of a document: ParAA equal to the document's AA and KinDate equal to its date
// ("yyyy/mm/dd"), in the order they were written. A row of another fiscal year's document with
// the same AA has another date and is not one of them; AA 0 (rows entered by hand) has none.
QList<SynalagRec> documentMovements(Database& db, qint64 parAA, const QString& parDate);
// DeleteCounterpartyMovements: deletes the rows documentMovements finds; returns how many.
int deleteDocumentMovements(Database& db, qint64 parAA, const QString& parDate);

// The dates a document's rows may lie under besides its own stored date, for a document whose
// stored date no date field reads (an older version's «2024-04-19», a damaged cell), which the
// rows written before that date was damaged do not repeat: every date from..to ("yyyy/mm/dd", both
// included: its fiscal year) but those of `owned`, under which the rows of other documents of the
// same AA lie (the company's other fiscal years' documents, by their dates).
struct FurtherDates {
    QString from, to;
    QStringList owned;
};
// The SQL condition on the date column `column` of a document's rows: equal to the one date bound
// first, or, with `further`, one of its dates (their values appended to binds after that one).
QString documentDateCondition(const QString& column, const FurtherDates* further, QVariantList& binds);
// The same rows as deleteDocumentMovements above, and those of its AA dated with one of
// `further`'s dates.
int deleteDocumentMovements(Database& db, qint64 parAA, const QString& parDate, const FurtherDates& further);

}  // namespace vlt::movements

// Rows are moved in memory as they stand when a list of them grows (texts and numbers only).
Q_DECLARE_TYPEINFO(vlt::movements::SynalagRec, Q_RELOCATABLE_TYPE);
