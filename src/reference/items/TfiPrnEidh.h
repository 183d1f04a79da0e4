#pragma once
// The item catalogue 'Εκτύπωση καταλόγου Ειδών Εταιρείας' (A4 across): the heading
// "ΚΑΤΑΛΟΓΟΣ ΕΙΔΩΝ ΕΤΑΙΡΕΙΑΣ" with the company's name and tax number, then one row per item
// (code, description, unit, unit price) from the rows that items::fillCatalogue returns, rows
// white and silver in turn. report() is exactly what previewing or printing paints.
#include <QList>
#include <QStringList>

#include "platform/report/PrintSetup.h"
#include "platform/report/Report.h"

class QWidget;

namespace vlt {
class TdmTables;
struct EdraRec;
}  // namespace vlt

namespace vlt::items {

class TfiPrnEidh {
public:
    // rows: Col1, Col2, Col3, Col5 of the print buffer.
    explicit TfiPrnEidh(QList<QStringList> rows);

    QString ReportTitle = QStringLiteral("Εκτύπωση καταλόγου Ειδών Εταιρείας");
    QString qrlEpwnymia;  // the company's name
    QString qrlAFM;

    report::Report report() const;
    int preview(const report::PrintSetup& setup, QWidget* parent = nullptr) const;
    int print(const report::PrintSetup& setup) const;

    const QList<QStringList>& rows() const { return m_rows; }

private:
    QList<QStringList> m_rows;
};

// The catalogue of the open company's items, its labels set from the company record.
TfiPrnEidh ItemCatalogue(TdmTables& dm, const EdraRec& company);

// The item list's "Εκτύπωση Ειδών": fills the print buffer, sets the labels from the open
// company and, when the main window's print dialog is confirmed, shows the preview.
void PrintItemCatalogue(QWidget* parent);

}  // namespace vlt::items
