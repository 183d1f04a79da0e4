#pragma once
// The item list 'Επεξεργασία Ειδών Αποθήκης' over the data module's cursor tblEidh, which it
// opens when it is created and closes when it is freed: new item, change (also a double
// click), delete (refused while an inventory line names the item) and the catalogue printout.
// The inventory window opens it with the delete button disabled.
#include <QDialog>

class QGroupBox;
class QPushButton;

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::lists {
class ListGrid;
}

namespace vlt::items {

class TfiEidh : public QDialog {
    Q_OBJECT
public:
    explicit TfiEidh(QWidget* parent = nullptr, bool allowDelete = true);
    ~TfiEidh() override;

    QGroupBox* gbEidh = nullptr;        // 'Διαθέσιμα Είδη'
    StringGrid* dbgEidh = nullptr;      // "Κωδικός Είδους", "Περιγραφή Είδους"
    QPushButton* btNew = nullptr;
    QPushButton* btChange = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btPrint = nullptr;
    QPushButton* btExit = nullptr;
    lists::ListGrid* grid = nullptr;

    void btNewClick();
    void btChangeClick();
    void btDeleteClick();
    void btPrintClick();

private:
    Table& eidh();
};

}  // namespace vlt::items
