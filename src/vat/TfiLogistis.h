#pragma once
// "Καθορισμός στοιχείων Λογιστών": the editor of the accountants' file. Two visible groups, one
// per accountant, each with the portal user name and password of its accountant (slots 3 and 4,
// the password in password mode); the groups of slots 3 and 4 exist hidden. Menu "Αρχείο":
// "Καταχώριση ", "Διαγραφή", "Έξοδος ".
#include <QDialog>
#include <array>

#include "vat/Logistis.h"

class QAction;
class QGroupBox;
class QLineEdit;

namespace vlt::vat {

class TfiLogistis : public QDialog {
    Q_OBJECT
public:
    explicit TfiLogistis(QWidget* parent = nullptr);

    LogistisData Data;  // the file's image while the editor is open

    // The edit of a field and slot (1 to 4): "edBigName1" .. "edAdeia4".
    QLineEdit* edit(LogistisRec::FieldId f, int slot) const { return m_edits[f][slot - 1]; }
    QGroupBox* gbLogistis[4] = {};
    QAction* miSave = nullptr;    // "Καταχώριση "
    QAction* miDelete = nullptr;  // "Διαγραφή"
    QAction* miExit = nullptr;    // "Έξοδος "

    // Copies the 28 fields to and from the edits (reading cuts each text to its field's width).
    void ShowLogistisData();
    void ReadLogistisData();
    // LoadLogistisFile then ShowLogistisData; a read failure is shown.
    void Activate();

    void miSaveClick();
    void miDeleteClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::array<std::array<QLineEdit*, 4>, LogistisRec::FieldCount> m_edits{};
};

}  // namespace vlt::vat
