#pragma once
// The branch picker 'Επιλογή Υποκαταστήματος' over the data module's cursor tblYpokat, as the
// caller opened it (and closes it after). A double click or "Επιλογή Υποκαταστήματος" close it
// with OK and leave the cursor on the chosen branch; "Έξοδος" or Esc close it with Cancel.
// Neither button is the default and the grid has no keys of its own, so Enter chooses nothing.
#include <QDialog>

class QPushButton;

namespace vlt {
class StringGrid;
}

namespace vlt::lists {
class ListGrid;
}

namespace vlt::entrypickers {

class TfiSelectCompYpok : public QDialog {
    Q_OBJECT
public:
    explicit TfiSelectCompYpok(QWidget* parent = nullptr);

    StringGrid* dbgEntypa = nullptr;  // "Ονομασία Υποκαταστήματος"
    QPushButton* btSelectYpok = nullptr;
    QPushButton* btExit = nullptr;
    lists::ListGrid* grid = nullptr;

    void btSelectYpokClick();
    void btExitClick();
};

}  // namespace vlt::entrypickers
