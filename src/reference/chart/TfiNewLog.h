#pragma once
// The account editor 'Νέος Τριτοβάθμιος Λογαριασμός': creates accounts (type, group, category,
// VAT regime and class, and for a tax-only account its routing and myDATA codes), and in change
// mode rewrites the routing and myDATA codes of one tax-only account.
//
// New mode: create, show modally; the window stays open after each save. Change mode: the
// account list sets ChangeMode, calls PresetFromTaxisRow with the account's key and its
// row of the tax-only grid and shows the window; a successful save closes it.
#include <QDialog>
#include <QHash>
#include <QStringList>

#include "core/widgets/CodeField.h"
#include "core/widgets/RadioGroupBox.h"
#include "reference/chart/ChartStore.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt::chart {

class TfiNewLog : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewLog(QWidget* parent = nullptr);

    bool ChangeMode = false;
    // The key being built: type 1..3 (-1 none), group and category codes, regime and class.
    int LogType = -1;
    QString PrimeLogCode;
    QString SecLogCode;
    int FPAType = -1;
    int FPAKat = -1;

    // General box.
    QGroupBox* gbGeneral = nullptr;
    QComboBox* cbLogType = nullptr;   // "Εσόδων", "Εξόδων", "Τάξης"
    QComboBox* cbLogTeam = nullptr;   // groups: code " - " description
    QComboBox* cbSaleType = nullptr;  // categories: code " - " description
    QComboBox* cbKathestos = nullptr; // "Κανονικό Φ.Π.Α.", "Μειωμένο Φ.Π.Α."
    QComboBox* cbFpa = nullptr;       // the seven classes, then two blank entries
    QLineEdit* edDescr = nullptr;
    QLineEdit* edLog1 = nullptr;
    QLineEdit* edLog2 = nullptr;
    QLineEdit* edLog3 = nullptr;

    // Tax-only box.
    QGroupBox* gbTaxis = nullptr;
    TRadioGroupBox* rgTaxisType = nullptr;  // items 0..2
    QCheckBox* chFPAPer = nullptr;
    QLineEdit* edFPAPerCode = nullptr;
    QLineEdit* edFPAPerCode2 = nullptr;
    QComboBox* cbFPAPerProsimo = nullptr;   // "Θετικά", "Αρνητικά"
    QComboBox* cbFPAPerCode2Prosimo = nullptr;
    QCheckBox* chFPAEka = nullptr;  // never shown
    QLineEdit* edFPAEkaCode = nullptr;
    QLineEdit* edFPAEkaCode2 = nullptr;
    QComboBox* cbFPAEkaProsimo = nullptr;
    QComboBox* cbFPAEkaCode2Prosimo = nullptr;
    QCheckBox* chE3 = nullptr;
    QLineEdit* edE3Code = nullptr;
    QComboBox* cbE3Prosimo = nullptr;
    QLineEdit* edE3Code2 = nullptr;
    QComboBox* cbE3Code2Prosimo = nullptr;  // never shown
    TRadioGroupBox* rgTaxisEnimSyn = nullptr;  // items 0..3

    // myDATA panel.
    QComboBox* cbMyDataEidosPar = nullptr;
    QCheckBox* chIncomeXar = nullptr;   // "Χαρακτηρισμός για έσοδα"
    QCheckBox* chExpenseXar = nullptr;  // "Χαρακτηρισμός για έξοδα"
    QComboBox* cbIncomeKat = nullptr;
    QComboBox* cbIncomeType = nullptr;
    QComboBox* cbExpenseKat = nullptr;
    QComboBox* cbExpenseType = nullptr;

    QPushButton* btSave = nullptr;  // "Αποθήκευση Λογαριασμού"
    QPushButton* btExit = nullptr;  // "Έξοδος"

    // Event handlers.
    void cbLogTypeChange();
    void cbLogTeamChange();
    void cbSaleTypeChange();
    void cbKathestosChange();
    void cbFpaChange();
    // A routing-code edit left with a code changed since it was entered or typed and not yet
    // looked up (the event filter calls it so): an empty edit is taken; a code must be a box of the
    // edit's return (core/RoutingCodes.h) that the return does not compute itself and that holds
    // an amount, not a rate, a coefficient or a percentage, else it is refused there (false, said,
    // naming a computed box or what the box holds, the focus back in the edit); two
    // characters or fewer name no box, but in the E3 line, which is read with its leading zeros
    // and shown in three digits; a code accepted ticks the box it belongs to.
    bool CodeEditExit(QLineEdit* edit);
    void chIncomeXarClick();
    void chExpenseXarClick();
    void btSaveClick();

    // Change mode: the controls from the account's row of the account list's tax-only grid
    // (22 columns); the key names the account also when its code is empty (no rate).
    void PresetFromTaxisRow(const LogKey& key, const QStringList& row);

    // What the controls hold, as the store takes it.
    AccountDraft draft() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshDescr();
    // After the tax-only box is shown or hidden: the window's size follows, within its screen.
    void fitOnScreen();
    // The lookup of each routing-code edit, and the check of every one typed, which the save runs.
    CodeFieldRule routingRule(const QLineEdit* edit) const;
    bool typedRoutingCodesAccepted();
    void showClassificationLists();
    // Each routing-code edit's text as the focus last entered it (or as the window set it): a
    // code left unchanged ticks nothing again, so a box unticked by hand stays unticked.
    QHash<const QLineEdit*, QString> m_codeOnEntry;
    // The E3 code or its sub-table's line typed since the window put the account's own there.
    bool m_e3Typed = false;
    ChartStore m_store;
};

}  // namespace vlt::chart
