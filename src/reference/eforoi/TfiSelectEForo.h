#pragma once
// The special-tax picker 'Επιλογή Ειδικού Φόρου' over the data module's cursor tblEForoi, which
// the caller opens before and closes after. It shows every tax in name order; Enter in the grid,
// a double click or "Επιλογή Ειδικού Φόρου" (the default button) close it with OK and leave the
// cursor on the chosen tax; Esc or "Έξοδος" close it with Cancel. It never writes the table.
#include <QDialog>

class QPushButton;

namespace vlt {
class StringGrid;
}

namespace vlt::lists {
class ListGrid;
}

namespace vlt::eforoi {

struct SpecialTaxRec;

class TfiSelectEForo : public QDialog {
    Q_OBJECT
public:
    explicit TfiSelectEForo(QWidget* parent = nullptr);

    StringGrid* dbgEntypa = nullptr;  // "Ονομασία Ειδικού Φόρου"
    QPushButton* btSelectForo = nullptr;
    QPushButton* btExit = nullptr;
    lists::ListGrid* grid = nullptr;

    // Closes with OK when the list has a row.
    void btSelectForoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens tblEForoi when the caller has not (and closes it again after), runs the picker and, on
// OK, reads the chosen tax into `chosen`. True when a tax was chosen; `chosen` is left as it was
// otherwise.
bool pickSpecialTax(QWidget* parent, SpecialTaxRec& chosen);

}  // namespace vlt::eforoi
