#pragma once
// The budget's category editor ("Εισαγωγή Νέας Κατηγορίας Προϋπολογισμού"): a new category
// (IsNew) or a change of the current one (KatCode), with the same caption in both modes.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vlt::budget {

class BudgetStore;

class TfiNewProipKat : public QDialog {
    Q_OBJECT
public:
    TfiNewProipKat(BudgetStore& store, QWidget* parent = nullptr);

    bool IsNew = true;
    int KatCode = 0;  // the category changed (IsNew false); the new one's after a save

    QLineEdit* edDescr = nullptr;      // "Περιγραφή Κατηγορίας :"
    QComboBox* cbKatType = nullptr;    // "Τύπος Κατηγορίας :", entry 0 "--- Επιλέξτε ... ---"
    QPushButton* btSaveProipKat = nullptr;
    QPushButton* btExit = nullptr;

    // Shows a category to change.
    void setCategory(int katCode, const QString& descr, int katType);

    void btSaveProipKatClick();
    void btExitClick();

private:
    BudgetStore& m_store;
};

}  // namespace vlt::budget
