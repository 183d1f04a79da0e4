#pragma once
// Copying the global records of the session to and from their tables: the company (Edra), the
// document being shown or entered (Parastat with its Kiniseis lines), the finalisation state of
// the branches (Oristiks) and the print parameters.
//
// Every routine works on Session::current() and on the components of its data module.
//
// Auxiliary tables: LoadParastat/LoadKinisi use tblMskk, SaveParastat uses tblEForoi,
// SaveKiniseis/SaveKinisi use tblLog and LoadOristikDates uses tblOristiks. Each of these
// routines opens its auxiliary table in key order and CLOSES it before returning, also when it
// fails and also when the caller had the table open (its index, range, filter and position are
// then lost, and a pending edit of the caller on it is cancelled). Callers do not hold these four
// tables open across the calls.
//
// Transactions: SaveKiniseis (lines and account counters) and SaveKinisi run inside a
// Transaction of their own, which becomes a savepoint when the caller already has one open.
// SaveParastat raises the special tax's counter inside a Transaction as well, but the header it
// writes is posted by the caller afterwards; so a document save wraps
//     tblParastat.insert()/edit(); SaveParastat(); tblParastat.post(); SaveKiniseis();
// in ONE Transaction of its own, or calls StoreNewDocument, which does exactly that.
//
// Errors pass to the caller as DbError.
#include <QList>
#include <QString>
#include <QVariant>

#include "core/Records.h"
#include "platform/Table.h"

namespace vlt {

// Refusal of a document that has more line rows than the twenty slots hold.
QString tooManyLinesMessage();

// Copies the current row of tblEdra into the Edra fields of CurrentCompany (the fiscal-year
// fields are left as they are). The caller stands on the company's row.
void LoadEdra();
// Writes the Edra fields of CurrentCompany into the current row of tblEdra, which the caller
// has put into insert or edit state; the caller posts it.
void SaveEdra();

// Fills CurrentParastat from the current row of tblParastat and the document's rows of tblKin
// (the twenty lines of smallest KinisiNbr; HasMoreLines tells that the document has more). The
// date "yyyy/mm/dd" is held "dd/mm/yyyy" (storedDateShown): a stored text of no such form stays
// as it stands, and the header written back (parastatHeaderValues) stores it as it stood.
// tblKin is opened for the call when it is closed, and closed again.
void LoadParastat();
// Copies the current row of tblKin into slot 1..20 of CurrentParastat.Lines. Reads only: a
// Mskk.F3 that is not a whole number gives ActivityKind 0 and the Mskk row stays as it is.
void LoadKinisi(int slot);

// Writes the header of CurrentParastat into the current row of tblParastat, which the caller
// has put into insert or edit state (the caller posts it), then raises the usage counter of the
// first special tax. Throws (before writing anything) for a document with HasMoreLines.
void SaveParastat();

// One column of a row with the value a routine writes into it.
struct ColumnValue {
    QString column;
    QVariant value;
    bool asStored = false;  // a value the reading refused, written back as it stands, unconverted
};
// The Parastat columns SaveParastat writes, in its order, with their values from `p` for fiscal
// year `xrisiCode`. AA, AAArticle, the myDATA columns and the other columns are not among them, so
// a stored header rewritten through this list keeps them.
QList<ColumnValue> parastatHeaderValues(const ParastatRec& p, int xrisiCode);

// Writes slot 1..20 of CurrentParastat.Lines into the current, inserted row of tblKin and
// raises the usage counter of the line's account.
void SaveKinisi(int slot);
// Inserts one Kiniseis row for every slot that is to be stored (KinisiNbr not 0, both account
// codes given, whatever its amounts) under CurrentParastat.AA, raising the account counters;
// all or nothing. The rows are those tblKin's own insert and post would store; a tblKin the
// caller holds open then stands on the last of them (when its range and filter show it).
// Throws for a document with HasMoreLines.
void SaveKiniseis();

// Stores CurrentParastat as a new document: header and lines with their counters in one
// transaction (a savepoint inside the caller's), all or nothing. Sets CurrentParastat.AA to the
// assigned key and returns it; tblParastat then stands on the new row. On failure
// CurrentParastat.AA keeps its former value and no row or counter is changed. tblParastat and
// tblKin are opened for the call when closed, and closed again.
qint64 StoreNewDocument();

// StoreNewDocument's work for a caller whose own Transaction holds the whole save (and is rolled
// back on any failure): made BEFORE that Transaction, so that it goes after it. write() stores
// CurrentParastat's header and lines with their counters as StoreNewDocument does, without a
// savepoint of its own, and returns the new AA; on failure CurrentParastat.AA keeps its former
// value and the cursors leave their insert state, and once the caller's transaction has rolled
// back (when this object goes) tblParastat leaves the row that is gone. tblParastat and tblKin
// are opened for the object's life when closed, and closed again; the rows of a cursor opened
// so are written by plain inserts (no one sees where it stands), and a cursor the caller holds
// open stands on the new header or the last new line afterwards.
class NewDocumentStore {
public:
    NewDocumentStore();
    ~NewDocumentStore();
    NewDocumentStore(const NewDocumentStore&) = delete;
    NewDocumentStore& operator=(const NewDocumentStore&) = delete;
    qint64 write();

private:
    Table& m_par;
    Table& m_kin;
    bool m_callerHoldsPar;  // tblParastat was open before: it is left standing on the new row
    bool m_callerHoldsKin;  // tblKin was open before: it is left standing on the last line written
    OpenForCall m_parOpen, m_kinOpen;
    bool m_posted = false;
    bool m_failed = false;
};

// Fills CurrentCompany.OristikDates from the Oristiks rows of the fiscal year, in branch order.
void LoadOristikDates(int xrisiCode);

// Sets the print parameters of the book printouts; reads no table, uses neither argument.
bool LoadPrintParams(int xrisiCode, int ypokCode);

}  // namespace vlt
