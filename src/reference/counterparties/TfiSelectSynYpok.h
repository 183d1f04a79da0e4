#pragma once
// "Επιλογή Υποκαταστήματος": the picker of a counterparty's branch over the data module's cursor
// tblSynYpok, which the caller opens (linked to tblSyn positioned on the counterparty, or filtered
// to its AFM) before and closes after. "Επιλογή Υποκαταστήματος", Enter or a double click close
// it with OK and leave the cursor on the chosen branch; "Έξοδος    " or Esc close it without.
#include <QDialog>

class QPushButton;

namespace vlt {
class StringGrid;
class Table;
namespace lists {
class ListGrid;
}
}  // namespace vlt

namespace vlt::counterparties {

class TfiSelectSynYpok : public QDialog {
    Q_OBJECT
public:
    explicit TfiSelectSynYpok(QWidget* parent = nullptr);

    StringGrid* dbgSynYpok = nullptr;  // "Ονομασία Υποκαταστήματος"
    QPushButton* btSelect = nullptr;   // "Επιλογή Υποκαταστήματος"
    QPushButton* btExit = nullptr;     // "Έξοδος    "
    lists::ListGrid* grid = nullptr;

    // Closes with OK when the list has a row; the cursor stands on the marked row.
    void btSelectClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vlt::counterparties
