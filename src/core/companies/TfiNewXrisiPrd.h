#pragma once
// "Εισαγωγή Περιόδου": adds a VAT period after the last one of a fiscal year, or divides a
// period into two or three. It works on the company window's period list and rewrites the
// fiscal year's period rows from it (companies/FiscalYears.h).
#include <QString>

#include "core/companies/FiscalYears.h"
#include "core/companies/YearDialog.h"

class QLineEdit;

namespace vlt {

class TMaskEditDate;

class TfiNewXrisiPrd : public TYearDialog {
    Q_OBJECT
public:
    // periods: the list of the fiscal year xrisiCode, changed by a successful save.
    TfiNewXrisiPrd(PeriodList& periods, int xrisiCode, QWidget* parent = nullptr);

    int PeriodNumber = 0;
    bool IsNewPeriod = true;
    QString StartDateKey;  // "yyyy/mm/dd", empty when not valid
    QString EndDateKey;

    QLineEdit* edPeriod = nullptr;
    TMaskEditDate* edStartDate = nullptr;
    TMaskEditDate* edEndDate = nullptr;

    // A new period after the last one: it starts the day after the last period ends, or on the
    // fiscal year's start (NewPeriodStart); its end may reach the fiscal year's end. The year's
    // limits as stored, in either form.
    void SetupNewPeriod(const QString& xrisiStart, const QString& xrisiEnd);
    // Dividing period `period` (1-based): both dates editable within the period's own limits.
    void SetupChangePeriod(int period);

    void edStartDateExit();
    void edEndDateExit();
    void btSaveClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_clickToClose = false;  // the end edit is being left by a click on «Έξοδος»
    PeriodList& m_periods;
    int m_xrisiCode = 0;
    QString m_xrisiEndKey;
    // The stored limits of the period being divided, and the same as the window shows them
    // (PeriodLimitKey: empty for one that is no date).
    QString m_storedStart, m_storedEnd;
    QString m_startLimit, m_endLimit;
};

}  // namespace vlt
