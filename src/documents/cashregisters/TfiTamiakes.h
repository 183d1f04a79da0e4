#pragma once
// The list 'Διαχείριση Ταμειακών Μηχανών' over the data module's cursor tblTamiakes, which its
// caller opens and closes: add, change (with the rename of a code through the documents of the
// active fiscal year) and delete of the company's cash registers. It serves as the register
// picker too: the caller hides the three editing buttons, and the select button, Enter in the
// grid or a double click close with OK, leaving the cursor on the chosen register.
#include <QDialog>

class QPushButton;

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::lists {
class ListGrid;
}

namespace vlt::cashregisters {

class TfiTamiakes : public QDialog {
    Q_OBJECT
public:
    explicit TfiTamiakes(QWidget* parent = nullptr);

    StringGrid* DBGrid1 = nullptr;      // "Κωδικός Ταμειακής" (Code), "Περιγραφή Ταμειακής" (Descr)
    QPushButton* btInsert = nullptr;    // "Εισαγωγή"
    QPushButton* btChange = nullptr;    // "Μεταβολή"
    QPushButton* btDelete = nullptr;    // "Διαγραφή"
    QPushButton* btSelect = nullptr;    // "Επιλογή Ταμειακής", the default button
    QPushButton* btExit = nullptr;      // "Έξοδος    "
    lists::ListGrid* grid = nullptr;

    // Reads the rows of the cursor into the grid and marks the cursor's row; nothing while the
    // cursor is closed (the window may be made before its table is opened).
    void LoadRows();

    void btInsertClick();
    void btChangeClick();
    void btDeleteClick();
    // Closes with OK.
    void btSelectClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vlt::cashregisters
