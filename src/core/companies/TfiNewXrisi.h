#pragma once
// "Εισαγωγή Χρήσης": enters a new fiscal year or changes one ("Μεταβολή Χρήσης"): description,
// start and end dates and the pro-rata percentage. Its save writes the fiscal year with
// everything it owns (companies/FiscalYears.h).
#include <QString>

#include "core/companies/FiscalYears.h"
#include "core/companies/YearDialog.h"

class QLineEdit;

namespace vlt {

class TEditReal;
class TMaskEditDate;

class TfiNewXrisi : public TYearDialog {
    Q_OBJECT
public:
    // afm: the company whose fiscal year is entered; periods: the periods of the fiscal year
    // selected in the company window, which no date may precede.
    TfiNewXrisi(const QString& afm, const PeriodList& periods, QWidget* parent = nullptr);

    int EditedXrisiCode = 0;  // 0 for a new fiscal year, else the AA being changed
    QString StartDateKey;     // the entered dates as "yyyy/mm/dd", empty when not valid
    QString EndDateKey;

    QLineEdit* edDescr = nullptr;
    TMaskEditDate* edStartDate = nullptr;
    TMaskEditDate* edEndDate = nullptr;
    TEditReal* edProrata = nullptr;

    // Loads the fiscal year for a change ("Μεταβολή Χρήσης"); false when it does not exist.
    bool LoadXrisi(int xrisiCode);
    // The code of the fiscal year written by the last successful save (0 before).
    int SavedXrisiCode() const { return m_savedCode; }

    void edStartDateExit();
    void edEndDateExit();
    void btSaveClick();

private:
    void dateExit(TMaskEditDate* edit, QString& key);

    QString m_afm;
    PeriodList m_periods;
    int m_savedCode = 0;
};

}  // namespace vlt
