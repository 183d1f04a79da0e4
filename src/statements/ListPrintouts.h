#pragma once
// The main window's list printouts that are not tied to a period: the document types with their
// allowed account groups (acPrnParastatika) and the office's client companies in five orders
// (acCompsBy...). Each fills the shared print buffer GenPrn and previews it after the main
// window's print dialog.
#include <QList>
#include <QStringList>

#include "platform/report/Report.h"

class QWidget;

namespace vlt {
class TdmTables;
class TfiMain;
}  // namespace vlt

namespace vlt::statements {

// The document types, one row per ParCat row in code order: Col1 code, Col2 description,
// Col3 "Εσόδων (+)" / "Εξόδων (-)", Col4 "NAI" when MYF = 1, Col5 "NAI" when IsParoxi, Col6
// empty, Col7..Col30 the allowed groups "PrimeLog.SecLog" (more than 24: "*****" in Col30).
QList<QStringList> FillDocumentTypeList(TdmTables& dm);

enum class CompanyOrder {
    LastAfmDigit,  // acCompsByAFM
    Doy,           // acCompsByDOY
    PostalCode,    // acCompsByTK
    Afm,           // acCompsByAFMKanonika
    Name,          // acCompsByLastName
};

// Every company of the installation (whatever the signed-in user), one row each, read from
// its own Edra: Col1 the group, Col2.. the cells of the order (see ListPrintouts.cpp), in the
// order they print.
QList<QStringList> FillCompanyList(TdmTables& dm, CompanyOrder order);

// The report forms. The company lists number their rows from 1 in every group.
report::Report TfiPrnParastatika(const QList<QStringList>& rows);
report::Report TfiCompsByAFM(const QList<QStringList>& rows, CompanyOrder order);
report::Report TfiCompsByTK(const QList<QStringList>& rows);

// acPrnParastatikaExecute and the five acCompsBy...Execute: fill, print dialog, preview.
void PrintDocumentTypes(TfiMain& fiMain);
void PrintCompanies(TfiMain& fiMain, CompanyOrder order);

}  // namespace vlt::statements
