#pragma once
// The budget window ("Διαχείριση Προϋπολογισμού Εσόδων - Εξόδων"): the fiscal year's categories,
// the items of the current category with their budgeted, executed and remaining amounts over the
// period, and the document types linked to the current item; the editors, the links, the
// computation and the Excel export. The rows come from the budget store; every change is shown
// again from it.
#include <QDialog>
#include <QList>

#include "budget/BudgetStore.h"

class QLineEdit;
class QPushButton;

namespace vlt {
class StringGrid;
class TMaskEditDate;
}  // namespace vlt

namespace vlt::budget {

class TfiProipDiax : public QDialog {
    Q_OBJECT
public:
    explicit TfiProipDiax(QWidget* parent = nullptr);

    // "Κατηγορίες Προϋπολογισμού Εσόδων - Εξόδων"
    StringGrid* dbgProipMast = nullptr;
    QPushButton* btNewProipKat = nullptr;
    QPushButton* btChangeProipKat = nullptr;
    QPushButton* btDelProipKat = nullptr;
    // "Παραστατικά που συμμετέχουν στο Είδος Προϋπολογισμού"
    StringGrid* dbgItemParast = nullptr;
    QPushButton* btInsertParast = nullptr;
    QPushButton* btDeleteParast = nullptr;
    // "Είδη Προϋπολογισμού"
    StringGrid* dbgEntypa = nullptr;
    QPushButton* btNewProipItem = nullptr;
    QPushButton* btChangeProipItem = nullptr;
    QPushButton* btDeleteProipItem = nullptr;
    QPushButton* btExportToExcel = nullptr;
    TMaskEditDate* edBookStartDate = nullptr;  // "Από :"
    TMaskEditDate* edBookEndDate = nullptr;    // "Εως :"
    QPushButton* btGo = nullptr;
    QPushButton* btExit = nullptr;

    BudgetStore& store() { return m_store; }
    // The rows shown and the current ones (null when the grid is empty).
    const QList<ProipCategory>& categories() const { return m_cats; }
    const QList<ProipItem>& items() const { return m_items; }
    const QList<ProipLink>& links() const { return m_links; }
    const ProipCategory* currentCategory() const;
    const ProipItem* currentItem() const;
    const ProipLink* currentLink() const;
    // The computation's period ("yyyy/mm/dd"): the fields when both are filled, else the year.
    BudgetPeriod period() const;

    void FormCreate();
    void CalcPosaProyp();
    void btGoClick();
    void btExitClick();
    void btNewProipKatClick();
    void btChangeProipKatClick();
    void btDelProipKatClick();
    void btNewProipItemClick();
    void btChangeProipItemClick();
    void btDeleteProipItemClick();
    void btInsertParastClick();
    void btDeleteParastClick();
    // True when the workbook was written (and opened).
    bool btExportToExcelClick();

private:
    void showCategories(int katCode);
    void showItems(int itemCode);
    void showLinks(const QString& parastCode);

    BudgetStore m_store;
    QList<ProipCategory> m_cats;
    QList<ProipItem> m_items;
    QList<ProipLink> m_links;
    bool m_filling = false;
};

}  // namespace vlt::budget
