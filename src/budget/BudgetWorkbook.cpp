/*
 * Builds the budget export's file path and writes the workbook. WriteBudgetWorkbook first lays the
 * whole sheet out in an in-memory xlsx::Workbook through layOutBudgetWorkbook, which calls
 * WriteBudgetSheetHeader for the top rows, and only then saves it to the path. Each amount goes in
 * as a number when its stored form reads soundly, otherwise as its stored text, so nothing the
 * reading refuses is lost.
 */
#include "budget/BudgetWorkbook.h"

#include <QDir>
#include <cmath>

#include "platform/GreekFormat.h"
#include "platform/Workbook.h"
#include "platform/Paths.h"

namespace vlt::budget {

// mid(6, 4) relies on the fixed "dd/mm/yyyy" layout of shownStart; a shorter string gives a short
// or empty year folder, since QString::mid clips at the end of the string.
QString budgetWorkbookPath(const QString& afm, const QString& shownStart, const QString& shownEnd) {
    // The argument is copied first because QString::remove changes the string in place and d is
    // const.
    const auto digits = [](const QString& d) { return QString(d).remove(QLatin1Char('/')); };
    return QDir(paths::dataRoot())
        .filePath(QStringLiteral("Books/") + shownStart.mid(6, 4) + QLatin1Char('/') + afm + QStringLiteral("_Proipologismos_") +
                  digits(shownStart) + QLatin1Char('_') + digits(shownEnd) + QStringLiteral(".xlsx"));
}

QString budgetInUseMessage() {
    return QStringLiteral("Έχετε ήδη ανοικτό ένα αρχείο excel με τον προϋπολογισμό του ίδιου έτους. Παρακαλούμε κλείστε το "
                          "ανοικτό αρχείο excel και προσπαθείστε ξανά");
}

// Rows here are 0-based and columns start at 1, so column A stays empty. Each merge spans columns
// 1 to lastColumn - 1, row 3 is merged with an empty string as a blank spacer, and the four column
// titles go in row 4 (sheet row 5), columns 1 to 4.
void WriteBudgetSheetHeader(xlsx::Workbook& wb, int sheet, const QString& sheetName, int lastColumn,
                            const BudgetCompany& company) {
    xlsx::CellStyle title;
    title.bold = true;
    title.size = 12;
    title.centre = true;
    xlsx::CellStyle bold10;
    bold10.bold = true;
    bold10.size = 10;
    // With lastColumn 5 this gives 4, which is column E when counting from 0.
    const int last = lastColumn - 1;  // 0-based
    wb.merge(sheet, 0, 1, last, QStringLiteral("Παρακολούθηση Εκτέλεσης Προϋπολογισμού  (") + sheetName + QLatin1Char(')'), title);
    wb.merge(sheet, 1, 1, last, QStringLiteral("ΕΠΩΝΥΜΙΑ : ") + company.name, bold10);
    wb.merge(sheet, 2, 1, last, QStringLiteral("Α.Φ.Μ.   : ") + company.afm + QStringLiteral(" ,       Δ.Ο.Υ. : ") + company.doy,
             bold10);
    wb.merge(sheet, 3, 1, last, QString());
    xlsx::CellStyle heading;
    heading.bold = true;
    const QStringList titles = {QStringLiteral("Περιγραφή Κατηγορίας Προϋπολογισμού"), QStringLiteral("Προϋπολογισθέντα Ποσά"),
                                QStringLiteral("Εκτελεσθέντα Ποσά"), QStringLiteral("Υπολοιπόμενα Ποσά")};
    for (int i = 0; i < titles.size(); ++i) wb.text(sheet, 4, 1 + i, titles[i], heading);
}

void layOutBudgetWorkbook(xlsx::Workbook& wb, const BudgetCompany& company, const QList<BudgetCategoryRows>& rows) {
    const QString name = QStringLiteral("ΕΣΟΔΑ");
    const int sheet = wb.addSheet(name);
    WriteBudgetSheetHeader(wb, sheet, name, 5, company);
    xlsx::CellStyle bold10;
    bold10.bold = true;
    bold10.size = 10;
    xlsx::CellStyle amount;
    amount.numberFormat = QStringLiteral("#,##0.00");
    xlsx::CellStyle negative = amount;
    negative.red = true;
    // Each category first advances two rows, so the first one lands on 0-based row 6 (sheet row
    // 7), leaving a blank row under the titles. Each item then advances two more, e.g. items on
    // rows 8 and 10.
    int row = 4;  // sheet row 5, 0-based
    for (const BudgetCategoryRows& c : rows) {
        row += 2;
        wb.text(sheet, row, 1, c.category.KatDescr, bold10);
        // Item numbering restarts at 1 in every category.
        int n = 0;
        for (const ProipItem& i : c.items) {
            row += 2;
            wb.text(sheet, row, 1, QString::number(++n) + QStringLiteral(". ") + i.ItemDescr);
            // An amount the reading refuses goes as it stands, a text.
            const auto cell = [&](int col, const StoredAmount& a, const xlsx::CellStyle& style) {
                if (a.sound()) wb.number(sheet, row, col, a.value, style);
                else wb.text(sheet, row, col, a.asStored, style);
            };
            cell(2, i.ItemPoso, amount);
            cell(3, i.ItemPosoDone, amount);
            // The red style is chosen from the remaining value rounded to two decimals, not from
            // the raw double, and it is chosen from value even when the cell itself ends up as
            // stored text.
            cell(4, i.ItemPosoRest, greek::roundShown(i.ItemPosoRest.value, 2) < 0 ? negative : amount);
        }
    }
    wb.autoFit(sheet, 1, 5);
}

// Nothing touches the disk until the full layout exists; save reports any failure through error.
bool WriteBudgetWorkbook(const QString& path, const BudgetCompany& company, const QList<BudgetCategoryRows>& rows,
                         QString& error) {
    xlsx::Workbook wb;
    layOutBudgetWorkbook(wb, company, rows);
    return wb.save(path, error);
}

}  // namespace vlt::budget
