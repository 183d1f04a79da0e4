#pragma once
// 'Διαχείριση Ταμείου Εταιρείας': the company's cash book for one company branch or all and a
// period, in four views (cash, cheques received, cheques given, cash and cheques together), with
// the running balance from the first row shown; the window's own cash receipts and payments
// (kinds 7 and 8) through the movement dialog in its cash mode; the cash card and the cheque
// register by maturity. Rows written by documents are shown and cannot be changed or deleted here.
#include <QDialog>
#include <QList>
#include <QString>

#include "documents/movements/MovementBook.h"

class QComboBox;
class QPushButton;

namespace vlt {
class StringGrid;
class TMaskEditDate;
}  // namespace vlt

namespace vlt::documents {

class TfiNewKinisiTameioy;

class TfiTameio : public QDialog {
    Q_OBJECT
public:
    explicit TfiTameio(QWidget* parent = nullptr);

    QComboBox* cbCompYpokat = nullptr;   // "Έδρα", "Συνολικά (Έδρα + Υποκαταστήματα)", the year's branches
    QComboBox* cbTameioType = nullptr;   // the four views
    TMaskEditDate* edStartDate = nullptr;
    TMaskEditDate* edEndDate = nullptr;
    QPushButton* btGo = nullptr;
    StringGrid* dbgKiniseis = nullptr;   // "Ημερ/νία", "Τύπος Συναλλαγής", "Ποσό", "Υπόλοιπο"
    QPushButton* btNewKinisi = nullptr;
    QPushButton* btModifyKinisi = nullptr;
    QPushButton* btDeleteKinisi = nullptr;
    QPushButton* btPreviewTameio = nullptr;
    QPushButton* btPrintTameio = nullptr;
    QPushButton* btExit = nullptr;

    int CompBranchCode = 0;

    // The opening: the period of the head office's cash rows, the branches, the balance.
    void Open();
    void LoadCompanyBranches();

    void cbCompYpokatSelect();
    void cbTameioTypeSelect();
    // The period of the two date edits; then ComputeCashBalance.
    void btGoClick();
    // Reads the rows of the selection with their running balance into the grid.
    void ComputeCashBalance();
    void btNewKinisiClick();
    void btModifyKinisiClick();
    void btDeleteKinisiClick();
    void btPrintTameioClick(bool preview);

    const movements::CashSelection& selection() const { return m_sel; }
    const QList<movements::SynalagRec>& shownRows() const { return m_rows; }
    const movements::SynalagRec* currentMovement() const;

private:
    void currentRowChanged();
    void updateNewButton();
    void takeShownDates();
    void saveFrom(TfiNewKinisiTameioy& d, qint64 kinAA);

    movements::CashSelection m_sel;
    QList<movements::SynalagRec> m_rows;
    QList<int> m_branchCodes;
};

}  // namespace vlt::documents
