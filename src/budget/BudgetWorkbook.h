#pragma once
// The budget's Excel export, laid out in code (no template file): the sheet "ΕΣΟΔΑ" with the
// title, the company and the column titles in rows 1 to 5, then every category of the year and
// its numbered items two rows apart, the amounts as numbers of the last computation (a negative
// remaining amount in red). The workbook is written whole or not at all.
#include <QList>
#include <QString>

#include "budget/BudgetStore.h"

namespace vlt::xlsx {
class Workbook;
}

namespace vlt::budget {

struct BudgetCompany {
    QString name;  // CompanyName, or LastNameA + " " + Name
    QString afm;
    QString doy;   // SubmitDoy
};

struct BudgetCategoryRows {
    ProipCategory category;
    QList<ProipItem> items;
};

// "Books/" + year + "/" + AFM + "_Proipologismos_" + ddmmyyyy + "_" + ddmmyyyy + ".xlsx" under the
// data root, from the shown dates "dd/mm/yyyy" (the year is the start's).
QString budgetWorkbookPath(const QString& afm, const QString& shownStart, const QString& shownEnd);
QString budgetInUseMessage();

// `WriteBudgetSheetHeader`: rows 1 to 5 of the sheet; lastColumn counts from 1 (5: column E).
void WriteBudgetSheetHeader(xlsx::Workbook& wb, int sheet, const QString& sheetName, int lastColumn,
                            const BudgetCompany& company);
// Lays out the whole workbook.
void layOutBudgetWorkbook(xlsx::Workbook& wb, const BudgetCompany& company, const QList<BudgetCategoryRows>& rows);
// Writes it; false with a Greek message when it cannot, the previous file then whole.
bool WriteBudgetWorkbook(const QString& path, const BudgetCompany& company, const QList<BudgetCategoryRows>& rows,
                         QString& error);

}  // namespace vlt::budget
