#pragma once
// The warehouse editor 'Καταχώριση Νέας Αποθήκης' (box 'Στοιχεία Αποθήκης'): description, city,
// street, number and postal code (10 characters typed, 6 stored). New mode checks the
// description within the fiscal year before it closes with OK; change mode (description
// disabled) closes with OK without checks. The inventory window writes the row.
#include <QDialog>

#include "reference/items/Items.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vlt::items {

class TfiNewApothiki : public QDialog {
    Q_OBJECT
public:
    // xrisiCode: the fiscal year the warehouse belongs to.
    explicit TfiNewApothiki(int xrisiCode, QWidget* parent = nullptr);

    bool IsNew = true;
    int XrisiCode = 0;

    QGroupBox* gbApothiki = nullptr;
    QLineEdit* edDescr = nullptr;
    QLineEdit* edCity = nullptr;
    QLineEdit* edOdos = nullptr;
    QLineEdit* edArithmos = nullptr;
    QLineEdit* edTK = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btExit = nullptr;

    // Change mode: the warehouse's fields, the description disabled, the save button recaptioned.
    void ShowWarehouse(const Warehouse& w);
    Warehouse warehouse() const;

    void btSaveClick();
};

}  // namespace vlt::items
