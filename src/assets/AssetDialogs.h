#pragma once
// The three dialogs of the fixed-asset manager. Each only gathers and checks what is typed and
// closes with OK; the manager writes. Keys of TfiNewPagio and TfiNewAposv: Enter and Down move to
// the next field, Up to the previous one, Esc closes without OK, nothing happens while Ctrl alone
// is held; F2 saves in TfiNewPagio. The Enter character never reaches an edit.
#include <QDialog>

#include "core/StoredAmount.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt {
class TEditReal;
class TEditFloat;
class TMaskEditDate;
}  // namespace vlt

namespace vlt::assets {

struct AssetInput;

// "Επεξεργασία Παγίου": one asset, new (edAA empty) or existing.
class TfiNewPagio : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewPagio(QWidget* parent = nullptr);

    QLineEdit* edCode = nullptr;          // 20 characters
    QLineEdit* edDescr = nullptr;         // 100 characters
    TEditFloat* edSynt = nullptr;         // yearly rate in percent
    TEditReal* edAxiaAgoras = nullptr;    // purchase value
    TEditReal* edRestAxia = nullptr;      // residual value
    TMaskEditDate* edBuyDate = nullptr;   // purchase date
    QLineEdit* edAA = nullptr;            // hidden: empty for a new asset
    QPushButton* btSave = nullptr;        // "Αποθήκευση Παγίου"
    QPushButton* btExit = nullptr;        // "Έξοδος"

    // Fills the fields from an existing asset; with locked, the purchase value, residual and date
    // are read-only, in the button-face colour, and skipped by Tab. A figure the reading refuses as
    // stored is shown as it stands (TEditReal::setStored).
    void setAsset(const AssetInput& in, bool locked);
    // What the fields hold. The purchase date as stored while its field shows what setAsset put
    // there: a stored date the field's reading refuses (a year before 1900, as an older version
    // could store) is kept when the clerk does not touch it, never read as an empty date. So is a
    // figure the reading refuses (amountToKeep): the save keeps the rate, and refuses the purchase
    // value or the residual by name where it writes them, the focus in the field.
    AssetInput input() const;
    bool amountsLocked() const { return m_locked; }

    // Checks the fields (checkAsset: the store's own checks); closes with OK, or shows the
    // refusal and stays, the focus in the field it names.
    void btSaveClick();
    void btExitClick() { reject(); }
    // Leaving the purchase value of a new asset copies it into the residual.
    void edAxiaAgorasExit();

private:
    bool m_locked = false;
    double m_axiaOnEntry = 0;  // the purchase value as its field was entered
    QString m_storedBuyDate;   // the purchase date setAsset gave, "yyyy/mm/dd"
};

// "Μεταβολή Αποσβεσθείσας Αξίας": the new amount of an asset's last depreciation.
class TfiNewAposv : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewAposv(QWidget* parent = nullptr);

    QGroupBox* gbGeneral = nullptr;      // "Γενικά Στοιχεία Παγίου"
    QLineEdit* edCode = nullptr;
    QLineEdit* edDescr = nullptr;
    TEditFloat* edSynt = nullptr;
    TEditReal* edAxiaAgoras = nullptr;
    TMaskEditDate* edBuyDate = nullptr;
    TEditReal* edRestAxia = nullptr;     // the residual before this depreciation
    TEditReal* edNewAnaposv = nullptr;   // "Τροποποημένη Αναπόσβεστη Αξία"
    QLineEdit* edAA = nullptr;           // hidden
    QGroupBox* gbAposv = nullptr;        // "Αξία Απόσβεσης Παγίου"
    QLineEdit* edXrisi = nullptr;        // the fiscal year of the row
    TEditReal* edNewAposv = nullptr;     // "Νέα Αξία Απόσβεσης :"
    QPushButton* btSave = nullptr;       // "Μεταβολή Αποσβεσθείσας Αξίας"
    QPushButton* btExit = nullptr;       // "Έξοδος"

    // Leaving the amount: above 0 and not above the residual before, the new residual is the
    // difference; otherwise the amount becomes 0 and the residual stays the one before, the clerk
    // told why when an amount was typed.
    void edNewAposvExit();
    // An amount not above 0 is refused and the focus goes back to it; else OK.
    void btSaveClick();
    void btExitClick() { reject(); }

private:
    // The amount applied as leaving it does; false when it was put back to 0.
    bool applyNewAposv();
};

// "Πώληση Παγίου": the sale date and value of an asset.
class TfiPagioSold : public QDialog {
    Q_OBJECT
public:
    explicit TfiPagioSold(QWidget* parent = nullptr);

    TMaskEditDate* edPagioSoldDate = nullptr;  // "Ημερομηνία Πώλησης Παγίου :"
    TEditReal* edAxiaSold = nullptr;           // "Αξία Πώλησης Παγίου :"
    QPushButton* btApodoxi = nullptr;          // "Αποδοχή", the default button
    QPushButton* btExit = nullptr;             // "Έξοδος"

    // Shows the asset's stored sale, its value as it stands when the reading refuses it (kept while
    // the clerk leaves it, edAxiaSold->amountToKeep()).
    void setSale(const QString& soldDate, const StoredAmount& axiaSold);
    // The sale date to store, "yyyy/mm/dd": as stored while its field shows what setSale put
    // there (a stored date the field's reading refuses is kept), else the date the field shows.
    QString soldDate() const;

    // A date with an amount above 0, or neither (the sale is undone): OK; otherwise the message
    // and the dialog stays, the focus in the sale value.
    void btApodoxiClick();
    void btExitClick() { reject(); }
};

}  // namespace vlt::assets
