#pragma once
// The activity picker 'Δραστηριότητες' over the data module's cursor tblMskk, which the caller
// opens before and closes after: one grid and no buttons. Enter in the grid or a double click
// close it with OK and leave the cursor on the chosen activity (on no row when the table is
// empty); Esc closes it with Cancel.
#include <QDialog>

class QKeyEvent;

namespace vlt {
class StringGrid;
}

namespace vlt::lists {
class ListGrid;
}

namespace vlt::entrypickers {

class TfiMSKK : public QDialog {
    Q_OBJECT
public:
    explicit TfiMSKK(QWidget* parent = nullptr);

    StringGrid* dbgMSKK = nullptr;  // "Περιγραφή", "Κ.Α.Δ."
    lists::ListGrid* grid = nullptr;

    void dbgMSKKDblClick();
    // Enter chooses, Esc leaves; true when the key goes no further.
    bool dbgMSKKKeyDown(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitWidthToColumns();
};

}  // namespace vlt::entrypickers
