#pragma once
// The special-tax editor 'Επεξεργασία Ειδικών Φόρων': a form for one tax (name, rate, myDATA kind
// and category, calculation type) that saves it into the shared table EForoi (level "I" needed)
// and loads a stored tax through the picker (no level needed). A tax that documents use keeps its
// name, rate and type: its save writes only the myDATA kind and category.
#include <QDialog>

#include "reference/eforoi/SpecialTaxes.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vlt {
class TEditReal;
class TRadioGroupBox;
}  // namespace vlt

namespace vlt::eforoi {

class TfiEForoi : public QDialog {
    Q_OBJECT
public:
    explicit TfiEForoi(QWidget* parent = nullptr);

    QLineEdit* edForosDescr = nullptr;         // "Ονομασία :", at most kNameWidth characters
    TEditReal* edForosPososto = nullptr;       // "Ποσοστό Φόρου :"
    QWidget* pnEidosParMyData = nullptr;
    QComboBox* cbEidosForoyMyData = nullptr;   // "Είδος Φόρου :", the item index is the kind
    QComboBox* cbKatForoyMyData = nullptr;     // "Κατηγορία Φόρου :", the item index is the category
    TRadioGroupBox* rgForosCalcType = nullptr; // item index + 1 is the calculation type
    QPushButton* btSave = nullptr;
    QPushButton* btSelect = nullptr;
    QPushButton* btExit = nullptr;

    // The gate at "I", the blank-name refusal, then the save with its overwrite question; a save
    // that wrote clears the form. A rate the reading refuses as stored, shown untouched, is kept by
    // the save of the tax it was loaded from and refused by name otherwise (under another name, or
    // a new row), the focus in the rate.
    void btSaveClick();
    // Loads the tax chosen in the picker into the form.
    void btSelectClick();
    // Refills the category list for the kind chosen.
    void cbEidosForoyMyDataSelect();
    // Empties the form: name and rate empty, "Τύπος 1", no kind, the category list with its single
    // prompt and disabled; the focus goes to the name.
    void ClearForm();
    // The form as a record (IsActive 0); a stored rate the reading refuses, shown untouched, as
    // ForosPosostoUnread.
    SpecialTaxRec FormRecord() const;
    // Shows a record in the form, its category list filled for its kind; a rate the reading refuses
    // as stored is shown as it stands (TEditReal::setStored).
    void ShowRecord(const SpecialTaxRec& r);

    // Enter and Down move to the next control, Up to the previous one; Enter goes no further.
    bool editsKeyDown(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the category list of the kind and selects its prompt.
    void fillCategories(int kind);

    // The name of the tax ShowRecord loaded (stored form); empty after ClearForm. A rate kept as
    // stored is that tax's, which only its own save keeps.
    QString m_loadedName;
};

}  // namespace vlt::eforoi
