#pragma once
// The fiscal-year and period buttons of the company window. The window owns one CompanyYears,
// tells it which fiscal year and period its grids show (selectXrisi, selectPeriod), calls the
// button handlers, and refreshes its grids on changed(). Each handler applies its access gate
// first and shows its messages over the parent window.
#include <QObject>
#include <QString>

#include "core/companies/FiscalYears.h"

class QWidget;

namespace vlt {

class CompanyYears : public QObject {
    Q_OBJECT
public:
    CompanyYears(const QString& afm, QWidget* parent);

    QString afm() const { return m_afm; }

    // The fiscal year selected in the grid (0: none); selecting fills the period list from its rows.
    int selectedXrisi() const { return m_xrisiCode; }
    void selectXrisi(int xrisiCode);
    // The period selected in the period grid (1-based; 0: none).
    int selectedPeriod() const { return m_period; }
    void selectPeriod(int period) { m_period = period; }
    // The periods of the selected fiscal year, as its rows hold them after every operation.
    const PeriodList& periods() const { return m_periods; }

    void btNewXrisiClick();      // "Νέα Χρήση"
    void btChangeXrisiClick();   // "Μεταβολή Χρήσης" (also double click on the grid)
    void btDeleteXrisiClick();   // "Διαγραφή Χρήσης"
    void btNewPeriodClick();     // "Νέα Περίοδος"
    void btChangePeriodClick();  // "Μεταβολή Περιόδου" (also double click)
    void btDeletePeriodClick();  // "Διαγραφή Περιόδου"

signals:
    // Fiscal years or periods were written; the selection may have moved.
    void changed();

private:
    // Shows the refusal over the parent window; true when there is one.
    bool refused(const QString& refusal);

    QString m_afm;
    QWidget* m_parent;
    int m_xrisiCode = 0;
    int m_period = 0;
    PeriodList m_periods;
};

}  // namespace vlt
