#pragma once
// The inventory book of one warehouse 'Εκτύπωση Βιβλίου Απογραφής' (A4 across): the heading
// "ΒΙΒΛΙΟ ΑΠΟΓΡΑΦΗΣ ΑΠΟΘΗΚΗΣ" with the company's name and tax number, the warehouse's
// description, city, street and postal code; one row per inventory line (code, description,
// unit, quantity, unit price, value) rows white and silver in turn; and the warehouse's total.
// On a certified form (pre-stamped paper) the heading, the name and the tax number are left
// blank, so that the warehouse lines keep their place. report() is exactly what is painted.
#include <QList>
#include <optional>
#include <QStringList>

#include "platform/report/PrintSetup.h"
#include "platform/report/Report.h"

class QWidget;

namespace vlt {
class TdmTables;
struct EdraRec;
}  // namespace vlt

namespace vlt::items {

class TfiPrnApografi {
public:
    // rows: Col1..Col6 of the print buffer.
    explicit TfiPrnApografi(QList<QStringList> rows);

    QString ReportTitle = QStringLiteral("Εκτύπωση Βιβλίου Απογραφής");
    bool Certified = false;
    QString qrlEpwnymia;
    QString qrlAFM;
    QString qrlValueTitle;  // "Αξία Απογραφής την (dd/mm/yyyy)"
    QString qrlTotal;       // the warehouse's total, two decimals
    QString qrlApothiki;
    QString qrlCity;
    QString qrlOdos;        // street " - " number
    QString qrlTK;

    report::Report report() const;
    int preview(const report::PrintSetup& setup, QWidget* parent = nullptr) const;
    int print(const report::PrintSetup& setup) const;

    const QList<QStringList>& rows() const { return m_rows; }

private:
    QList<QStringList> m_rows;
};

// The inventory book of one warehouse of the fiscal year, its labels set from the company
// record and the warehouse; empty when there is no such warehouse.
std::optional<TfiPrnApografi> InventoryBook(TdmTables& dm, const EdraRec& company, int xrisiCode, const QString& warehouse,
                                            bool certified);

// The value column's title for a fiscal year that ends on the date ("yyyy/mm/dd").
QString inventoryValueTitle(const QString& xrisiEndDate);

}  // namespace vlt::items
