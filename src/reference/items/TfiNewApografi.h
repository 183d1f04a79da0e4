#pragma once
// The inventory line editor 'Απογραφή Ειδών Αποθήκης': the warehouse (read-only), the item
// (read-only, chosen with the item button or F3 in the quantity or value field), and the
// quantity and value. Leaving the quantity sets the value to quantity x unit price (when the
// quantity or the item's price changed since); a value beyond the program's amount limit refuses
// the quantity there, with its message, and the value stays as it was. The value stays editable.
// An item's price the reading refuses as stored is shown as it stands and makes no value: leaving
// the quantity empties the value and says so (the command that left it does not run). A stored
// line's quantity or value the reading refuses is shown as it stands; left alone, the quantity is
// kept as stored and the value refused by name at the save (the warehouse's total is made from it).
// New mode checks the item before it closes with OK; change mode (item button disabled) closes
// with OK without checks but the amounts' limit; details mode only shows. The inventory window
// writes, through SaveLine, while the editor is open: a line the store refuses (a warehouse total
// beyond the limit) is told and the editor stays open with what was typed, for the clerk to mend.
#include <QDialog>
#include <functional>

#include "reference/items/Items.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vlt {
class TEditReal;
}

namespace vlt::items {

class TfiNewApografi : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewApografi(QWidget* parent = nullptr);

    bool IsNew = true;
    int XrisiCode = 0;
    QString ApothikiDescr;
    QString EidosCode;         // the chosen item; empty while none
    StoredAmount TimiMonadas;  // its unit price, as stored
    // The write of the line the save hands on once the editor's own checks pass; the editor closes
    // with OK only when it is taken. A refusal with a message is shown here; one without (a storage
    // failure, told by the writer) keeps the editor open silently. Unset, the save only closes.
    std::function<Outcome(const InventoryLine&)> SaveLine;

    QGroupBox* gbApothiki = nullptr;
    QLineEdit* edApothikiDescr = nullptr;
    QLineEdit* edApothikiCity = nullptr;
    QLineEdit* edApothikiOdos = nullptr;
    QLineEdit* edApothikiArithmos = nullptr;
    QLineEdit* edApothikiTK = nullptr;
    QGroupBox* gbEidos = nullptr;
    QLineEdit* edEidosCode = nullptr;
    QLineEdit* edEidosDescr = nullptr;
    QLineEdit* edEidosMonMetr = nullptr;
    QLineEdit* edEidosTimi = nullptr;
    QPushButton* btSelectEidos = nullptr;
    QWidget* pnPosotita = nullptr;
    TEditReal* edPosotita = nullptr;
    TEditReal* edTotal = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btExit = nullptr;

    void ShowWarehouse(const Warehouse& w);
    // The item box; an empty item (missing from the item file) leaves it empty.
    void ShowItem(const std::optional<Item>& item);
    // Change mode: the line's quantity and value as stored, the item button disabled, the save
    // recaptioned.
    void ShowLine(const QString& code, const StoredAmount& quantity, const StoredAmount& value);
    // Details mode: as change mode, without the save button, quantity and value not editable.
    void SetDetailsMode();
    InventoryLine line() const;

    void btSelectEidosClick();
    void edPosotitaExit();
    void btSaveClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double m_posotitaOnEntry = 0;  // the quantity as its field was entered
    // The quantity's leaving refused the value it made: worked out again on the next leaving,
    // though the quantity is the same, and the entry keeps the quantity before.
    bool m_quantityRefused = false;
    // The unit price the value was last worked out with (a stored line's: its item's). Leaving the
    // quantity works the value out again when the quantity changed since it was entered or the
    // item chosen since has another price; else the value stays as typed or stored.
    StoredAmount m_valuePrice;
};

}  // namespace vlt::items
