#pragma once
// The item editor 'Επεξεργασία Ειδών Αποθήκης' (box 'Στοιχεία Είδους'): code, description,
// unit of measure, unit price, Intrastat code and the cost-centre tick. New mode checks the
// code and the description before it closes with OK; change mode (code disabled) closes with OK
// without checks. The item list that opened it writes the row.
#include <QDialog>

#include "reference/items/Items.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt {
class TEditReal;
}

namespace vlt::items {

class TfiNewEidos : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewEidos(QWidget* parent = nullptr);

    bool IsNew = true;

    QGroupBox* gbEidos = nullptr;
    QLineEdit* edCode = nullptr;           // at most the width of Eidh.Code
    QLineEdit* edDescr = nullptr;
    QComboBox* cbMonMetr = nullptr;        // every unit, in table order; the first chosen
    TEditReal* edTimiMonadas = nullptr;
    QLabel* lbIntrastatCode = nullptr;     // 'Κωδικός Intrastat', not shown
    QLineEdit* edIntrastatCode = nullptr;
    QCheckBox* chEidosType = nullptr;      // "Το είδος αφορά διαχείριση ΚΕΝΤΡΟΥ ΚΟΣΤΟΥΣ"
    QPushButton* btSave = nullptr;
    QPushButton* btExit = nullptr;

    // Change mode: the item's fields, the code disabled, the save button recaptioned.
    void ShowItem(const Item& item);
    // The item as the fields hold it: a stored price the reading refuses, left alone, as it was given
    // (the change keeps it as stored).
    Item item() const;

    void btSaveClick();
};

}  // namespace vlt::items
