#pragma once
// The frame the two windows of a fiscal year share ("Εισαγωγή Χρήσης", "Εισαγωγή Περιόδου"):
// each caption beside its edit, one under the other, then "Αποθήκευση" (btSave) and "Έξοδος"
// (btExit, which closes the window). Tab runs through the edits named and then the two buttons,
// and the keys of an entry window (Enter, arrows, Esc) work in each of those edits.
#include <QDialog>
#include <initializer_list>
#include <utility>

class QPushButton;

namespace vlt {

class TYearDialog : public QDialog {
public:
    QPushButton* btSave = nullptr;  // "Αποθήκευση"
    QPushButton* btExit = nullptr;  // "Έξοδος"

protected:
    using QDialog::QDialog;
    // Lays out the rows and makes the buttons; `edits` in their Tab order.
    void layOutRows(std::initializer_list<std::pair<const char*, QWidget*>> rows, std::initializer_list<QWidget*> edits);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vlt
