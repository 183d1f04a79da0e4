/*
 * Reads, writes and lays out for printing a company's Synalag movements: counterparty and cash
 * movements, cheques, and the balances built from them. The reads walk the table in KinDate then
 * KinAA order and carry a running balance into each row's Ypoloipo; the counterparty card also
 * sorts the amounts into before, inside and after a period. Saves go through write, which inserts
 * or updates one row in a transaction. For a row tied to a document (ParAA != 0), write keeps the
 * row's date. Amounts the stored-amount reading refuses are named through unreadMovement rather
 * than written over. The printouts fill the TempPrn buffer and read its cells back.
 */
#include "documents/movements/MovementBook.h"

#include <functional>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/DateReading.h"
#include "core/PrintBuffer.h"
#include "core/StoredAmount.h"
#include "platform/GreekFormat.h"
#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::movements {

namespace {

// Used both to qualify the table and by storedRow, which takes the bare table name.
const QString kMovementTable = QStringLiteral("Synalag");

QString movementTable(Database& db) { return db.qualified(Scope::Company, kMovementTable); }

// "KinisiType IN (..)" of a set of kinds (codes of the program, no outside input).
template <typename Pred>
QString kindCondition(Pred inSet) {
    // Kinds run from 1 to 12 and inSet picks among them: a predicate true for 3 to 8 gives
    // "KinisiType IN (3,4,5,6,7,8)".
    QStringList codes;
    for (int k = 1; k <= 12; ++k)
        if (inSet(k)) codes << QString::number(k);
    return QStringLiteral("KinisiType IN (%1)").arg(codes.join(QLatin1Char(',')));
}

QString money(double x) { return greek::formatFixed(x, 2); }

// Writes a date into the row's stored date and its shown twin: a stored date kept as it stands
// keeps its shown form as stored too (a new row has none).
void setDate(QString& date, QString& shown, const QString& to) {
    // shownFormToWrite reads the row's old date, so it has to run before that date is overwritten.
    shown = shownFormToWrite(to, date, shown);
    date = to;
}

// The columns a change writes, with the row's values. An amount kept as stored (the row's own,
// which the reading refuses, left untouched) stays as the row holds it now.
void setFields(SynalagRec& r, const MovementInput& in, bool keepDate) {
    // keepDate comes from write and is true for a movement tied to a document, whose date stays as
    // it is.
    if (!keepDate) setDate(r.KinDate, r.KinDateForShow, in.kinDate);
    // A kept unread amount leaves Poso and PosoUnread untouched; otherwise the typed amount
    // replaces it and the unread mark is dropped.
    if (in.posoUnread) return;
    r.Poso = in.poso;
    r.PosoUnread.reset();
}

void update(Database& db, const SynalagRec& r) {
    // cols and vals must stay in the same order; Poso sits at index 2 in both, which the removal
    // below relies on.
    QStringList cols = {QStringLiteral("KinDate"),        QStringLiteral("KinDateForShow"),
                        QStringLiteral("Poso"),           QStringLiteral("KinisiType"),
                        QStringLiteral("KinisiTypeStr"),  QStringLiteral("EpitagiBank"),
                        QStringLiteral("EpitagiNbr"),     QStringLiteral("EpitagiEkdDate"),
                        QStringLiteral("EpitagiEkdDateForShow"), QStringLiteral("EpitagiLixiDate"),
                        QStringLiteral("EpitagiLixiDateForShow"), QStringLiteral("ParInfo")};
    QVariantList vals = {r.KinDate,     r.KinDateForShow, r.Poso,           r.KinisiType,
                         r.KinisiTypeStr, r.EpitagiBank,  r.EpitagiNbr,     r.EpitagiEkdDate,
                         r.EpitagiEkdDateForShow, r.EpitagiLixiDate, r.EpitagiLixiDateForShow, r.ParInfo};
    // An amount the reading refuses as stored is not written: the row keeps it.
    if (r.PosoUnread) {
        cols.removeAt(2);
        vals.removeAt(2);
    }
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
    // The bound values are built from the column names and values; KinAA is appended last to match
    // the WHERE placeholder.
    QVariantList binds = Database::storedRow(Scope::Company, kMovementTable, cols, vals);
    binds << r.KinAA;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE KinAA = ?").arg(movementTable(db), sets.join(QStringLiteral(", "))), binds);
}

// A new row has no stored amount to keep: one handed over as kept is refused by name.
QString newRowKeepsNothing(qint64 kinAA, const MovementInput& in) {
    // Only a new row (kinAA 0) that hands over an unread amount is refused; an edit may keep its
    // own unread amount.
    if (kinAA != 0 || !in.posoUnread) return {};
    return unreadAmount(msg::movementAmountName(), *in.posoUnread) + u' ' + typeTheRightAmount();
}

// Writes the new row or the change, in one transaction.
MovementWrite write(Database& db, qint64 kinAA, SynalagRec fresh, const std::function<void(SynalagRec&, bool)>& fill) {
    Transaction tx(db);
    MovementWrite out;
    if (kinAA == 0) {
        fill(fresh, false);
        out.kinAA = insertMovement(db, fresh);
    } else {
        SynalagRec r = movement(db, kinAA);
        // The row was deleted after it was read: kinAA 0 and a message are returned before any
        // write or commit.
        if (r.KinAA == 0) return {0, msg::movementGone()};
        // The date is kept for a movement tied to a document (ParAA != 0).
        fill(r, r.ParAA != 0);
        update(db, r);
        out.kinAA = kinAA;
    }
    tx.commit();
    return out;
}

}  // namespace

QString headOffice() { return QStringLiteral("Έδρα"); }

namespace msg {
QString noCounterparty() {
    return QStringLiteral("Δεν έχετε επιλέξει Συναλλασσόμενο. Παρακαλώ επιλέξτε πρώτα τον Συναλλασσόμενο της κίνησης");
}
QString movementGone() {
    return QStringLiteral("Η κίνηση δεν υπάρχει πια (διαγράφηκε από άλλο σταθμό). Η διαδικασία ακυρώνεται");
}
QString deleteQuestion(const QString& kinisiTypeStr, const StoredAmount& poso) {
    // A refused amount is shown as it stands in storage, not formatted.
    return QStringLiteral("Θέλετε να διαγράψετε τη κίνηση \"") + kinisiTypeStr + QStringLiteral("\" - του ποσού των \"") +
           (poso.sound() ? money(poso.value) : poso.asStored) + QStringLiteral("\" €;");
}
QString movementAmountName() { return QStringLiteral("Το ποσό της κίνησης"); }
}  // namespace msg

QString unreadMovement(const SynalagRec& r) {
    // Names the movement by its KinAA, then its shown date and kind text when they are present,
    // then its amount as stored.
    QString name = QStringLiteral("Κίνηση Α/Α %1").arg(r.KinAA);
    if (!r.KinDateForShow.isEmpty()) name += QStringLiteral(", ") + r.KinDateForShow;
    if (!r.KinisiTypeStr.isEmpty()) name += QStringLiteral(", «") + r.KinisiTypeStr + u'»';
    return name + QStringLiteral(": ") + unreadAmount(msg::movementAmountName(), r.posoAsStored());
}

QStringList unreadMovements(const QList<SynalagRec>& rows) {
    QStringList out;
    for (const SynalagRec& r : rows)
        if (r.PosoUnread) out << unreadMovement(r);
    return out;
}

// ---- Counterparty window -------------------------------------------------------------------------

CounterpartyCard ComputeCounterpartyBalance(Database& db, const CounterpartySelection& sel, const QString& from,
                                            const QString& to) {
    // Each optional filter adds its condition and its bound value in the same order, so the
    // placeholders and the binds line up.
    QStringList where = {kindCondition([&](int k) { return inView(sel.view, k); })};
    QVariantList binds;
    if (sel.synAfm) {
        where << QStringLiteral("SynAFM = ?");
        binds << *sel.synAfm;
    }
    if (sel.synBranch) {
        where << QStringLiteral("SynYpokDescr = ?");
        binds << *sel.synBranch;
    }
    if (sel.compBranch) {
        where << QStringLiteral("CompYpokCode = ?");
        binds << *sel.compBranch;
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY KinDate, KinAA")
                            .arg(movementColumns(), movementTable(db), where.join(QStringLiteral(" AND ")));
    CounterpartyCard card;
    // The running balance counts every row from the first, including those before from, so the
    // first row shown already carries balanceBefore.
    double running = 0;
    // Texts that repeat from row to row (the parties, the kind's text) are kept once and shared.
    QString lastCompAfm, lastSynAfm, lastBranch, lastKindText;
    // An equal text reuses the previous row's QString, so repeated texts share one implicitly
    // shared copy instead of one per row.
    const auto share = [](QString& value, QString& last) {
        if (value == last) value = last;
        else last = value;
    };
    db.forEach(sql, binds, [&](const Row& row) {
        // Columns 5, 7 and 9: KinDate, KinisiType, Poso (movementColumns' order).
        const QString date = row.text(5);
        const int kind = int(row.integer(7));
        // An amount the reading refuses (0 here) adds to nothing; the movement is named.
        const StoredAmount stored = storedAmount(row, 9);
        if (!stored.sound()) card.unread << unreadMovement(movementFromRow(row));
        const double poso = stored.value;
        // signedPoso drives the balances, while turnover adds the unsigned amount for the kinds
        // inTurnover accepts.
        const double signedPoso = counterpartyEffect(kind) * poso;
        running += signedPoso;
        // Dates are compared as text: a row before from adds only to balanceBefore, and one after
        // to adds only to after; only rows inside the period reach card.rows.
        if (date < from) {
            card.balanceBefore += signedPoso;
            if (inTurnover(kind)) card.turnoverBefore += poso;
        } else if (date > to) {
            card.after += signedPoso;
            if (inTurnover(kind)) card.turnoverAfter += poso;
        } else {
            SynalagRec r = movementFromRow(row);
            r.Ypoloipo = running;
            share(r.CompAFM, lastCompAfm);
            share(r.SynAFM, lastSynAfm);
            share(r.SynYpokDescr, lastBranch);
            share(r.KinisiTypeStr, lastKindText);
            card.rows << std::move(r);
            if (inTurnover(kind)) card.turnover += poso;
        }
        return true;
    });
    return card;
}

MovementWrite SaveCounterpartyMovement(Database& db, View view, qint64 kinAA, const QString& companyAfm,
                                       const QString& synAfm, const QString& synBranch, int compBranch,
                                       const MovementInput& in) {
    // An item that maps to no kind (below 0) returns kinAA 0 with the movementGone text.
    const int kind = counterpartyKind(view, in.item);
    if (kind < 0) return {0, msg::movementGone()};
    if (const QString refusal = newRowKeepsNothing(kinAA, in); !refusal.isEmpty()) return {0, refusal};
    // A counterparty is required only for a new row; an edit keeps the row's own SynAFM, which the
    // fill does not set.
    if (kinAA == 0 && synAfm.trimmed().isEmpty()) return {0, msg::noCounterparty()};
    // fresh is used only for an insert; an update fills the row read from the table, so an edit
    // never changes CompAFM, SynAFM, the branch or ParAA.
    SynalagRec fresh;
    fresh.CompAFM = companyAfm;
    fresh.SynAFM = synAfm;
    fresh.SynYpokDescr = synBranch;
    fresh.CompYpokCode = compBranch;
    fresh.ParAA = 0;
    return write(db, kinAA, fresh, [&](SynalagRec& r, bool keepDate) {
        setFields(r, in, keepDate);
        r.KinisiType = kind;
        r.KinisiTypeStr = kindText(kind);
        r.EpitagiBank = in.bank;
        r.EpitagiNbr = in.chequeNbr;
        // The cheque dates are written even when keepDate keeps the movement's date.
        setDate(r.EpitagiEkdDate, r.EpitagiEkdDateForShow, in.issueDate);
        setDate(r.EpitagiLixiDate, r.EpitagiLixiDateForShow, in.maturityDate);
        r.ParInfo = in.text;
    });
}

MovementWrite SaveCashMovement(Database& db, qint64 kinAA, const QString& companyAfm, int compBranch,
                               const MovementInput& in) {
    const int kind = cashKind(in.item);
    if (kind < 0) return {0, msg::movementGone()};
    if (const QString refusal = newRowKeepsNothing(kinAA, in); !refusal.isEmpty()) return {0, refusal};
    SynalagRec fresh;
    fresh.CompAFM = companyAfm;
    fresh.CompYpokCode = compBranch;
    fresh.ParAA = 0;
    return write(db, kinAA, fresh, [&](SynalagRec& r, bool keepDate) {
        setFields(r, in, keepDate);
        r.KinisiType = kind;
        // A cash movement's kind text is the typed text, not kindText of its kind.
        r.KinisiTypeStr = in.text;
    });
}

bool deleteMovement(Database& db, qint64 kinAA) {
    // True only when a row with that KinAA was deleted.
    return db.execCount(QStringLiteral("DELETE FROM %1 WHERE KinAA = ?").arg(movementTable(db)), {kinAA}) > 0;
}

// ---- Cash book -----------------------------------------------------------------------------------

bool inCashView(CashView view, int kinisiType) {
    switch (view) {
    case CashView::Cash: return inView(View::Cash, kinisiType);
    case CashView::ChequesReceived: return kinisiType == code(Kind::CustomerCheque);
    case CashView::ChequesGiven: return kinisiType == code(Kind::SupplierCheque);
    // The All view covers the kinds 3 to 8.
    case CashView::All: return kinisiType >= 3 && kinisiType <= 8;
    }
    // Reached only for a value outside the enum's cases.
    return false;
}

QList<SynalagRec> ComputeCashBalance(Database& db, const CashSelection& sel) {
    QStringList where = {kindCondition([&](int k) { return inCashView(sel.view, k); })};
    QVariantList binds;
    if (sel.compBranch) {
        where << QStringLiteral("CompYpokCode = ?");
        binds << *sel.compBranch;
    }
    where << QStringLiteral("KinDate >= ?") << QStringLiteral("KinDate <= ?");
    binds << sel.from << sel.to;
    QList<SynalagRec> out;
    double running = 0;
    db.forEach(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY KinDate, KinAA")
                   .arg(movementColumns(), movementTable(db), where.join(QStringLiteral(" AND "))),
               binds, [&](const Row& row) {
                   SynalagRec r = movementFromRow(row);
                   running += cashEffect(r.KinisiType) * r.Poso;
                   r.Ypoloipo = running;
                   out << std::move(r);
                   return true;
               });
    return out;
}

std::pair<QString, QString> cashBookDates(Database& db) {
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT MIN(KinDate), MAX(KinDate) FROM %1 WHERE CompYpokCode = 0 AND %2")
                      .arg(movementTable(db), kindCondition([](int k) { return inView(View::Cash, k); })));
    if (rows.isEmpty()) return {};
    return {rows.first().value(0).toString(), rows.first().value(1).toString()};
}

QHash<QString, QString> counterpartyNames(Database& db) {
    QHash<QString, QString> out;
    db.forEach(QStringLiteral("SELECT Afm, LastName FROM %1").arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))), {},
               [&](const Row& r) {
                   // A tax number met twice keeps the last name read.
                   out.insert(r.text(0), r.text(1));
                   return true;
               });
    return out;
}

// ---- Printouts -----------------------------------------------------------------------------------

namespace {

// Empties TempPrn, adds the rows in one transaction, reopens it on Col1Idx and returns the cells.
QList<QStringList> fillTempPrn(TdmTables& dm, const QList<QStringList>& rows, const QStringList& fields) {
    // Clearing and adding run in one transaction, so the buffer holds either the old rows or all
    // the new ones.
    PrintBuffer buf(dm, QStringLiteral("tblTempPrint"));
    {
        Transaction tx(dm.db());
        buf.clear();
        for (const QStringList& r : rows) buf.add(r);
        tx.commit();
    }
    // Reopened on Col1Idx, the rows come back in that index's order, not the order they were
    // added.
    buf.reopen(QStringLiteral("Col1Idx"));
    return buf.rows(fields);
}

// A movement's amount cell, its balance cell with `balance`, and its amount as stored: the amount
// grouped and an empty stored cell, or, where the reading refuses the amount, an empty amount (and
// balance) and the amount as it stands.
QStringList amountCells(const SynalagRec& r, bool balance) {
    // Three cells with a balance and two without; the last cell holds the stored text only for a
    // refused amount, and the amount and balance cells stay empty then.
    QStringList cells;
    cells << (r.PosoUnread ? QString() : money(r.Poso));
    if (balance) cells << (r.PosoUnread ? QString() : money(r.Ypoloipo));
    cells << (r.PosoUnread ? r.PosoUnread->asStored : QString());
    return cells;
}

// cols(2, 7) gives Col2 to Col7, six names.
QStringList cols(int first, int last) {
    QStringList out;
    for (int c = first; c <= last; ++c) out << QStringLiteral("Col%1").arg(c);
    return out;
}

}  // namespace

QList<QStringList> fillCounterpartyCard(TdmTables& dm, const CounterpartyCard& card, const QString& from,
                                        const QString& to) {
    QList<QStringList> rows;
    // The carried-forward and after rows appear only when nonzero; their first cell is a period
    // date, in the same column as the rows' KinDate.
    if (card.balanceBefore != 0)
        rows << QStringList{from, {}, {}, QStringLiteral("εκ μεταφοράς πριν την :") + FlipDateOrder(from), {},
                            money(card.balanceBefore)};
    for (const SynalagRec& r : card.rows)
        rows << QStringList{r.KinDate, r.KinDateForShow, r.ParInfo, r.KinisiTypeStr} + amountCells(r, true);
    if (card.after != 0)
        rows << QStringList{to, {}, {}, QStringLiteral("Ποσό μετά την :") + FlipDateOrder(to), {}, money(card.after)};
    return fillTempPrn(dm, rows, cols(2, 7));
}

QList<QStringList> fillCashCard(TdmTables& dm, const QList<SynalagRec>& shown) {
    const QHash<QString, QString> names = counterpartyNames(dm.db());
    QList<QStringList> rows;
    for (const SynalagRec& r : shown)
        rows << QStringList{r.KinDate, r.KinDateForShow, r.SynAFM.isEmpty() ? QString() : names.value(r.SynAFM),
                            r.KinisiTypeStr} +
                    amountCells(r, true);
    return fillTempPrn(dm, rows, cols(2, 7));
}

QList<QStringList> fillChequeRegister(TdmTables& dm, const QList<SynalagRec>& shown) {
    const QHash<QString, QString> names = counterpartyNames(dm.db());
    QList<QStringList> rows;
    for (const SynalagRec& r : shown)
        rows << QStringList{r.EpitagiLixiDate, r.EpitagiLixiDateForShow, r.EpitagiBank, r.EpitagiNbr, names.value(r.SynAFM)} +
                    amountCells(r, false);
    return fillTempPrn(dm, rows, cols(2, 7));
}

// ---- Counterparty list ---------------------------------------------------------------------------

QList<QStringList> BuildCounterpartyList(TdmTables& dm, View view, ListChoice choice, QStringList* unread) {
    Database& db = dm.db();
    // Each counterparty's movements of the view in the order of AFMIdx (tax number, then KinAA):
    // read in KinAA order, every counterparty's sum still adds its rows in that order.
    QHash<QString, double> balances;
    QString last;
    double* sum = nullptr;
    db.forEach(QStringLiteral("SELECT SynAFM, KinisiType, Poso, KinAA, KinDateForShow, KinisiTypeStr FROM %1 WHERE %2 "
                              "ORDER BY KinAA")
                   .arg(movementTable(db), kindCondition([&](int k) { return inView(view, k); })),
               {}, [&](const Row& r) {
                   const QString afm = r.text(0);
                   if (!sum || afm != last) {
                       last = afm;
                       sum = &balances[afm];
                   }
                   // An amount the reading refuses adds nothing; the movement is named.
                   const StoredAmount poso = storedAmount(r, 2);
                   // A refused amount is named only when the caller passed a list, but it is added
                   // to the sum either way.
                   if (!poso.sound() && unread) {
                       SynalagRec m;
                       m.KinAA = r.integer(3);
                       m.KinDateForShow = r.text(4);
                       m.KinisiTypeStr = r.text(5);
                       m.PosoUnread = poso;
                       *unread << unreadMovement(m);
                   }
                   *sum += counterpartyEffect(int(r.integer(1))) * poso.value;
                   return true;
               });
    QList<QStringList> rows;
    db.forEach(QStringLiteral("SELECT Afm, LastName, Name, Profession, Odos, Arithmos, Dhmos, Tel1, Tel2 FROM %1")
                   .arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))),
               {}, [&](const Row& r) {
                   const auto b = balances.constFind(r.text(0));
                   // Counterparties with no movement of the view are left out.
                   if (b == balances.constEnd()) return true;
                   // OnlyWithBalance drops balances within 0.001 of zero, so rounding leftovers
                   // count as settled.
                   if (choice == ListChoice::OnlyWithBalance && qAbs(*b) <= 0.001) return true;
                   const QChar sp = QLatin1Char(' ');
                   // Six cells: full name, tax number, profession, address, phones and balance.
                   rows << QStringList{r.text(1) + sp + r.text(2),
                                       r.text(0),
                                       r.text(3),
                                       r.text(4) + sp + r.text(5) + sp + r.text(6),
                                       r.text(7) + sp + r.text(8),
                                       money(*b)};
                   return true;
               });
    // The list uses Col1 to Col6, since its first cell is the name rather than a date.
    return fillTempPrn(dm, rows, cols(1, 6));
}

}  // namespace vlt::movements
