#pragma once
// The budget's item editor ("Εισαγωγή Νέου Είδους Προϋπολογισμού"): a new item of the category
// KatCode (IsNew) or a change of the item ItemCode, with the same caption in both modes.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vlt {
class TEditReal;
struct StoredAmount;
}

namespace vlt::budget {

class BudgetStore;

class TfiNewProipKatItem : public QDialog {
    Q_OBJECT
public:
    TfiNewProipKatItem(BudgetStore& store, int katCode, QWidget* parent = nullptr);

    bool IsNew = true;
    int KatCode = 0;
    int ItemCode = 0;  // the item changed (IsNew false); the new one's after a save

    QLineEdit* edDescr = nullptr;  // "Περιγραφή Είδους Προϋπολογισμού :"
    TEditReal* edPoso = nullptr;   // "Προϋπολογισθέν Ποσό Είδους :"
    QPushButton* btSaveProipKatItem = nullptr;
    QPushButton* btExit = nullptr;

    // Shows an item to change; a budget the reading refuses as it stands, kept by a save while the
    // clerk leaves it alone.
    void setItem(int itemCode, const QString& descr, const StoredAmount& poso);

    void btSaveProipKatItemClick();
    void btExitClick();

private:
    BudgetStore& m_store;
};

}  // namespace vlt::budget
