#pragma once
// What the document list 'Διαχείριση Κινήσεων' computes and reads, without widgets: the filter of
// the documents table, the rows of its grid, the branches of the fiscal year and the print buffer
// of its journal printout.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/RowSource.h"
#include "platform/RowStore.h"
#include "platform/Table.h"

namespace vlt {
class Database;
class TdmTables;
}  // namespace vlt

namespace vlt::documents {

// The columns of the document grid (sgParastatika); the first six are shown.
namespace gridcol {
constexpr int ParDate = 0;      // "dd/mm/yyyy"
constexpr int ParCatType = 1;
constexpr int ParNbr = 2;       // ParNbr followed by ParNbrPart2
constexpr int CustAFM = 3;
constexpr int KathariAxia = 4;  // "1.234,56"
constexpr int AxiaFPA = 5;
constexpr int AA = 6;
constexpr int AAArticle = 7;    // whole number ("0" when not finalised)
constexpr int ParType = 8;      // whole number ("1" income)
constexpr int YpokDescr = 9;
constexpr int EForosDescr = 10;
constexpr int Aitia = 11;
constexpr int InvoiceMark = 12;
constexpr int Count = 13;
}  // namespace gridcol

// The conditions the list puts on the documents of the fiscal year: the company branch and, when
// given, the document type and the counterparty's tax number. Every value is bound; nothing typed
// becomes filter text. The period is not among them: the list reads the documents of its dates
// itself (DocumentListRows::load), so that the documents table reaches, for the list's commands, a
// document whose date no date field reads, which the list shows whatever its period.
QList<Cond> documentFilter(int branch, const QString& afm, const QString& type);

// One document of the list as the grid keeps it: values, its texts in the list's pool. The
// grid's cells are made from it when shown (DocumentListRows::text).
struct DocumentListRow {
    TextPool::Ref ParDate;  // as stored, "yyyy/mm/dd"
    TextPool::Ref ParCatType;
    TextPool::Ref ParNbr;   // ParNbr followed by ParNbrPart2
    TextPool::Ref CustAFM;
    TextPool::Ref YpokDescr;
    TextPool::Ref EForosDescr;
    TextPool::Ref Aitia;
    TextPool::Ref InvoiceMark;
    double KathariAxia = 0;
    double AxiaFPA = 0;
    qint64 AA = 0;
    qint32 AAArticle = 0;
    qint32 ParType = 0;
    bool FromEmporiko = false;  // written by the import of a commercial program's file
    bool UnreadableDate = false;  // a date no date field reads as it stands (isReadableStoredDate)
};

// The rows of the document grid (sgParastatika), each kept once.
class DocumentListRows : public RowSource {
public:
    // Reads the documents the open cursor sees: first those whose date no date field reads (an
    // older version's «2024-04-19», a year before 1900, a text, nothing), whatever their dates, in
    // the order of their stored texts, so that they can be found, opened, mended or deleted; then
    // the others dated from start to end ("yyyy/mm/dd", compared as text) in date order (index
    // ParDateIdx), in one streamed statement. The cursor's index is left as it was; its position
    // is not used.
    void load(Table& parastat, const QString& start, const QString& end);
    void clear();

    int count() const override { return m_rows.size(); }
    // The grid's cell of the column (gridcol): dates "dd/mm/yyyy" (one no date field reads as it
    // stands, turned round only when it is of digits: storedDateShown), amounts "1.234,56", whole
    // numbers as digits. An imported document keeps its counterparty as the commercial program
    // wrote it, in its reason: when that is a tax number (nine digits), the tax number column
    // shows it.
    QString text(int col, int index) const override;
    void removeAt(int index) override { m_rows.removeAt(index); }

    const DocumentListRow& at(int index) const { return m_rows[index]; }
    // The row's date as stored.
    QString storedDate(int index) const { return m_texts.text(m_rows[index].ParDate); }

private:
    // The document of a row of the grid's fields (gridFields), appended.
    void append(const Row& v, bool unreadableDate);

    RowStore<DocumentListRow> m_rows;
    TextPool m_texts;
};

// A branch of the company in a fiscal year.
struct YearBranch {
    int AA = 0;
    QString Descr;
};
// The branches of the fiscal year in their key order.
QList<YearBranch> yearBranches(Database& db, int xrisiCode);

// Fills the print buffer TempPrn from grid rows (rows without AA are passed over) as the journal
// printout reads it: Col1 the date "yyyy/mm/dd" (the sort key), Col2 the date shown, Col3 the
// type, Col4 the number, Col5 the tax number, Col6 the counterparty's name, Col7 the net of an
// income document or Col8 that of any other, Col9 the VAT and Col10 the gross (net + VAT) with
// two decimals and grouping. A document whose type is found with a Prosimo other than "+" counts
// negative: its amounts get a leading "-" and its gross is negative. Returns Col2..Col10 of the
// rows in the order of the buffer's index Col1Idx; the buffer is closed afterwards.
QList<QStringList> fillJournalBuffer(TdmTables& dm, const QList<QStringList>& gridRows);

// An amount text of the grid with the document's sign: a leading "-" for sign -1 (an amount that
// is already negative loses its "-" instead).
QString signedAmountText(const QString& text, int sign);

}  // namespace vlt::documents
