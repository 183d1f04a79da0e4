#pragma once
// "Διαχείριση Συναλλασσομένων": the list of counterparties over the data module's cursor tblSyn,
// which the caller opens (on the order it wants) before and closes after. The grid and the
// detail panel follow the cursor; characters typed into the grid build a quick search on the
// current order. "Μεταβολή" (F3, Enter, double click) closes with OK while there are rows, so
// that the cursor stands on the chosen counterparty; the window serves as the counterparty picker
// as it stands.
#include <QDialog>
#include <QHash>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt {
class StringGrid;
class Table;
class TRadioGroupBox;
namespace lists {
class ListGrid;
}
}  // namespace vlt

namespace vlt::counterparties {

class TfiIndexSyn : public QDialog {
    Q_OBJECT
public:
    explicit TfiIndexSyn(QWidget* parent = nullptr);

    // Entries of the order radio.
    enum { SortByAfm = 0, SortByLastName = 1 };

    StringGrid* dbgSyn = nullptr;      // "ΑΦΜ", "Επώνυμο", "Όνομα"
    QLineEdit* edSearch = nullptr;     // "Γρήγορη Αναζήτηση"
    TRadioGroupBox* rgSort = nullptr;  // "Ταξινόμιση": "ΑΦΜ", "Επώνυμο-ία"
    QPushButton* btChange = nullptr;   // "Μεταβολή"
    QPushButton* btDelete = nullptr;   // "Διαγραφή"
    QPushButton* btExit = nullptr;     // "Έξοδος"
    lists::ListGrid* grid = nullptr;
    // The detail panel: one label per column of the current row ("Afm", "LastName", ...).
    QHash<QString, QLabel*> details;

    // The look of the pickers of other windows: caption "Επιλογή Συναλλασσόμενου", the change
    // button captioned "Επιλογή", deletion disabled.
    void SetPickerLook();

    // The order of the checked entry; the cursor to the first row.
    void rgSortClick();
    // A non-empty search text moves the cursor to the nearest row of the current order.
    void edSearchChange();
    // Closes with OK when the list has a row.
    void btChangeClick();
    // Level "D"; refused for a counterparty in use; otherwise asks, then deletes it with its
    // branches.
    void btDeleteClick();
    // What a key pressed in the grid does; true when it goes no further.
    bool dbgSynKeyPress(const QKeyEvent& key);
    // Shows the columns of the cursor's row in the detail panel.
    void ShowDetails();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Table& syn();
    void reload();
};

}  // namespace vlt::counterparties
