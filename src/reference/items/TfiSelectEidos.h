#pragma once
// The item picker 'Επιλογή Είδους' over the data module's cursor tblEidh, which the caller
// opens before and closes after. "Επιλογή Είδους", Enter or a double click close with OK and
// leave the cursor on the chosen item; Esc and "Έξοδος" close without a choice.
#include <QDialog>
#include <optional>

#include "reference/items/Items.h"

class QPushButton;

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::lists {
class ListGrid;
}

namespace vlt::items {

class TfiSelectEidos : public QDialog {
    Q_OBJECT
public:
    explicit TfiSelectEidos(QWidget* parent = nullptr);

    StringGrid* dbgEidh = nullptr;  // "Κωδικός", "Περιγραφή "
    QPushButton* btSelect = nullptr;
    QPushButton* btExit = nullptr;
    lists::ListGrid* grid = nullptr;

    void btSelectClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Table& eidh();
};

// Opens tblEidh (when closed), shows the picker and reads the item the cursor is left on, by its
// code (findItem); closes the table again when it opened it. Empty when nothing was chosen.
std::optional<Item> pickItem(QWidget* parent);

}  // namespace vlt::items
