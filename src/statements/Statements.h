#pragma once
// The statements over a period's documents: each builder reads the period's documents (and
// lines) with one query in date order, sums in memory by its keys, writes the finished rows to
// the print buffer TempPrn in one transaction and returns them as the report reads them (the
// buffer reopened on its printing index). Amounts are printed with thousands grouping and two
// decimals; an amount of 0 is an empty cell.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vlt {
class Database;
class TdmTables;
}  // namespace vlt

namespace vlt::statements {

// The period ("yyyy/mm/dd", inclusive, compared as text) and the branch: -1 all branches, 0 the
// head office, else the branch's AA.
struct Period {
    QString start;
    QString end;
    int branch = -1;
    // Where a statement puts the message naming the damaged documents and lines it left out
    // (left empty when none was; nowhere when null).
    QString* damage = nullptr;
};

// One line of a selected document.
struct SelectedLine {
    QString EidosKinisis;
    QString LogCode;
    int TaxisType = 0;
    double KathariAxia = 0;
    double AxiaFPA = 0;
    int EkpFPA = 0;
    QString MSKKCode;
    double MSKK = 0;
};

// A selected document with its sign (-1 when its type has Prosimo "-", else +1) and its lines.
struct SelectedDocument {
    qint64 AA = 0;
    int ParType = 0;
    QString ParDate;
    QString ParCatType;
    QString ParNbr;
    QString ParNbrPart2;
    QString CustAFM;
    QString Aitia;
    double KathariAxia = 0;
    int sign = 1;
    QList<SelectedLine> lines;

    // ParCatType + " - " + ParNbr + ParNbrPart2.
    QString reference() const;
};

// The document selection shared by the statements: the active fiscal year's documents of the
// period and branch in date order (then AA), each with its lines in line order when withLines
// (a line whose net or VAT, or with withCoefficient its MSKK, is not a finite number is left out,
// named in period.damage).
void forEachDocument(Database& db, const Period& period, bool withLines,
                     const std::function<void(const SelectedDocument&)>& visit, bool withCoefficient = false);

// An amount as printed: grouped, two decimals; empty when it rounds to 0.
QString printedAmount(double x);
// The first and last ParDate of the active fiscal year's documents of a branch (-1 all); both
// empty when it has none.
QPair<QString, QString> documentDateSpan(Database& db, int branch);
// The branch list of the statement windows: "Συνολικά (Έδρα και Υποκ/τα)", "Έδρα", then the active
// fiscal year's branches in order; the first chosen.
QStringList branchChoices(Database& db);
// The branch of the choice at index in that list: -1 all, 0 the head office (also for a branch no
// longer found by its description), else the branch's AA.
int branchOfChoice(Database& db, int index, const QString& shown);

// Empties the buffer (component "tblTempPrint" or "tblGenPrn"), writes the rows (Col1, Col2, ...)
// in one transaction, reopens it on the index (empty: in the order written) and returns
// Col1..Col<readColumns> of every row in that order. inIndexOrder: the rows are given in the
// index's order already (they are then written as they stand, the cheapest way; the rows read
// back are in the index's order in any case).
QList<QStringList> fillBuffer(TdmTables& dm, const QString& component, const QList<QStringList>& rows,
                              const QString& index, int readColumns, bool inIndexOrder = false);

// ---- The statements (rows as printed, Col1 first) ----------------------------------------------

// BuildItemSalesStatement: per stock item, Col1 code, Col2 description, Col3 net purchases,
// Col4 net sales, Col5 gross profit; in item-code order.
QList<QStringList> BuildItemSalesStatement(TdmTables& dm, const Period& period);
// BuildCostCentreStatement: per cost centre (every branch), Col1 code, Col2 description, Col3
// net expenses, Col4 net sales, Col5 result.
QList<QStringList> BuildCostCentreStatement(TdmTables& dm, const Period& period);
// BuildKadStatement: per activity code and document, Col1 code, Col2 date "yyyy/mm/dd", Col3
// document, Col4 net amount; by code, then in date order.
QList<QStringList> BuildKadStatement(TdmTables& dm, const Period& period);
// BuildKadTotalsStatement: per activity code of the income documents, Col1 code + " - " +
// activity description, Col2 net sales, Col3 empty (no gross profit).
QList<QStringList> BuildKadTotalsStatement(TdmTables& dm, const Period& period);
// The item check: per document (every branch) with item lines, in date order: Col1 AA, Col2
// date, Col3 document, Col4 net of all lines, Col5 net of the item lines.
QList<QStringList> BuildItemCheckStatement(TdmTables& dm, const Period& period);
// BuildNonDeductibleVatStatement: per document (every branch) with lines of non-deductible VAT,
// in date order: Col1 date, Col2 date, Col3 document, Col4 counterparty or reason, Col5 net,
// Col6 VAT of those lines.
QList<QStringList> BuildNonDeductibleVatStatement(TdmTables& dm, const Period& period);
// BuildIntraCommunityDeliveries / BuildIntraCommunityAcquisitions: per EU counterparty (by its
// current row), in AFM order: Col1 AFM, Col2 name, Col3 country, Col4 country prefix, Col5 net.
QList<QStringList> BuildIntraCommunityDeliveries(TdmTables& dm, const Period& period);
QList<QStringList> BuildIntraCommunityAcquisitions(TdmTables& dm, const Period& period);
// BuildAdjustmentStatement: per expense document and group (the coefficient "5,00", or the
// category's description byCategory), in text order of the group: Col1 group, Col2 date, Col3
// document, Col4 net, Col5 non-deductible amount, Col6 the same (not printed).
QList<QStringList> BuildAdjustmentStatement(TdmTables& dm, const Period& period, bool byCategory);
// BuildAdjustmentTotals: per coefficient (Col1 "05,00", "10,00"; empty for 0) or category
// (Col1 code + " - " + description + " (" + coefficient + "%)"), Col2 net, Col3 non-deductible.
QList<QStringList> BuildAdjustmentTotals(TdmTables& dm, const Period& period, bool byCategory);

}  // namespace vlt::statements
