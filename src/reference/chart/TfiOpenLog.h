#pragma once
// The account picker 'Επιλογή Λογαριασμου', shared by document entry and the posting scenarios.
//
// The simple way in is Pick(): give it the document type's allowed (group, category) pairs, the
// book side and the reference date; it opens on the tax-only page when no allowed group is "10"
// or above (also when there is none: then only the tax-only accounts of no book and of the
// side's book are offered), and returns the chosen account or nothing.
//
// Grid layouts (read by column): sgLogs, 7 columns (code, description, Type, PrimeLog, SecLog,
// FPAType, FPAKat); sgTaxis, 16 columns (the same seven, then TaxisType, TaxisFPAPer "1"/"0",
// TaxisFPAPerCode, TaxisFPAEka "1"/"0", TaxisFPAEkaCode, TaxisE3 "1"/"0", TaxisE3Code,
// TaxisE3Prosimo, TaxisEnimSyn). Only code and description are shown.
#include <QDialog>
#include <optional>

#include "reference/chart/ChartStore.h"

class QPushButton;
class QTabWidget;

namespace vlt {
class StringGrid;
}

namespace vlt::chart {

// What the caller takes from the chosen row. From the first page only the key, code and
// description; from the tax-only page also the routing fields.
struct PickedAccount {
    LogKey key;
    QString code;
    QString descr;
    bool fromTaxisPage = false;
    int TaxisType = 0;
    bool TaxisFPAPer = false;
    QString TaxisFPAPerCode;
    bool TaxisFPAEka = false;
    QString TaxisFPAEkaCode;
    bool TaxisE3 = false;
    QString TaxisE3Code;
    QString TaxisE3Prosimo;
    int TaxisEnimSyn = 0;

    // Copies the routing fields into a document line or a scenario account, when the row came
    // from the tax-only page; otherwise the target keeps its own.
    template <class T>
    void copyRoutingTo(T& to) const {
        if (!fromTaxisPage) return;
        to.TaxisType = TaxisType;
        to.TaxisFPAPer = TaxisFPAPer;
        to.TaxisFPAPerCode = TaxisFPAPerCode;
        to.TaxisFPAEka = TaxisFPAEka;
        to.TaxisFPAEkaCode = TaxisFPAEkaCode;
        to.TaxisE3 = TaxisE3;
        to.TaxisE3Code = TaxisE3Code;
        to.TaxisE3Prosimo = TaxisE3Prosimo;
        to.TaxisEnimSyn = TaxisEnimSyn;
    }
};

class TfiOpenLog : public QDialog {
    Q_OBJECT
public:
    explicit TfiOpenLog(QWidget* parent = nullptr);

    // The date ("yyyy/mm/dd") at which codes, descriptions and rates are taken.
    QString ReferenceDate = farDate();

    QTabWidget* pcLogs = nullptr;  // page 0 sgLogs ("Λογαριασμοί Εσόδων"/"Λογαριασμοί Εξόδων"), page 1 sgTaxis
    StringGrid* sgLogs = nullptr;
    StringGrid* sgTaxis = nullptr;
    QPushButton* btSelect = nullptr;  // "Επιλογή Λογαριασμού"
    QPushButton* btExit = nullptr;    // "Έξοδος"

    // Fills both grids with the accounts of the filter that have a code at ReferenceDate.
    void FillAccountLists(const AccountFilter& filter);
    // Choose: closes with Accepted when the current row of the active page holds an account.
    void btSelectClick();
    // The current row of the active page's grid.
    std::optional<PickedAccount> chosen() const;

    // Creates the picker, fills it, shows it modally and returns the choice.
    static std::optional<PickedAccount> Pick(const AccountFilter& filter, const QString& referenceDate,
                                             QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChartStore m_store;
};

}  // namespace vlt::chart
