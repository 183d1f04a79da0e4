#pragma once
// The fixed-asset manager "Διαχείριση Παγίων" (modal): the branch combo, the asset list of the
// fiscal year shown with its buttons, the asset's depreciation rows with theirs, and the register
// printout buttons. Every change is written at once (the store in FixedAssets.h); the lists are
// read again after it.
#include <QDialog>
#include <memory>

#include "assets/FixedAssets.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vlt {
class Database;
class StringGrid;
struct CellStyle;
}  // namespace vlt

namespace vlt::assets {

class TfiPagia : public QDialog {
    Q_OBJECT
public:
    // The manager of the fiscal year for the branch, with the opening selection (FormCreate and
    // the opening of `TfiMain.OpenFixedAssets`). Storage failures escape (DbError).
    TfiPagia(Database& db, const AssetYear& year, int branch, QWidget* parent = nullptr);
    ~TfiPagia() override;

    int BranchCode = 0;        // the branch shown and given to new assets
    bool GroupByCode = false;  // the answer to the printout's grouping question

    QComboBox* cbYpokat = nullptr;     // under "Υποκατάστημα Εταιρείας :"; "Έδρα" then the year's branches
    StringGrid* DBGrid1 = nullptr;     // the assets; a hidden last column holds AA
    QLineEdit* dbedAA = nullptr;       // hidden: the current asset's AA
    StringGrid* sgPagAposv = nullptr;  // "Χρήση", "Αποσβ. Αξία", hidden PagioAA and XrisiCode
    QPushButton* btInsertPag = nullptr;     // "Εισαγωγή Παγίου"
    QPushButton* btModifyPagio = nullptr;   // "Μεταβολή Παγίου"
    QPushButton* btDeletePagio = nullptr;   // "Διαγραφή Παγίου"
    QPushButton* btPagioSold = nullptr;     // "Πώληση Παγίου"
    QPushButton* btModifyAposv = nullptr;   // "Μεταβολή"
    QPushButton* btDeleteAposv = nullptr;   // "Διαγραφή"
    QPushButton* btPreviewPagia = nullptr;  // "Προεπισκόπιση Μητρώου Παγίων", Tag 1
    QPushButton* btPrintPagia = nullptr;    // "Εκτύπωση Μητρώου Παγίων", Tag 0
    QPushButton* btExit = nullptr;          // "Έξοδος"

    const AssetList& list() const { return *m_list; }
    // The current asset's index in the list (-1 while it is empty) and its row.
    int currentIndex() const;
    AssetRow currentAsset() const;
    // Makes the first asset bought on or after the date current (the first for an empty date).
    void locateNearest(const QString& startBuyDate);

    void btInsertPagClick();
    void btModifyPagioClick();
    void btDeletePagioClick();
    void btPagioSoldClick();
    void btModifyAposvClick();
    void btDeleteAposvClick();
    // Both printout buttons: the pressed one's Tag 1 is the preview.
    void btPrintPagiaClick(QPushButton* sender);
    void cbYpokatSelect();
    void dbedAAChange();
    void btExitClick() { accept(); }
    void sgPagAposvDrawCell(int col, int row, CellStyle& style);

private:
    void FormCreate();
    void fillBranches(int branch);
    void SaveAsset(const AssetInput& in);
    void FillDepreciationGrid();
    // Shows the list again with the asset at index current (kept within the list).
    void showList(int current);
    // Reads the list again and shows the asset aa (or the one now at index fallback).
    void reloadOn(int aa, int fallback);
    // The grid row selected in the depreciation grid, checked as the asset's last row; -1 with
    // the refusal shown (or no row selected).
    int lastSelectedCode(const QString& refusal, DepreciationRow* last);

    Database& m_db;
    std::unique_ptr<AssetList> m_list;
};

// TfiMain.OpenFixedAssets: opens the manager for the active fiscal year and the branch,
// positioned on the first asset bought on or after startBuyDate ("yyyy/mm/dd"; the first asset
// when empty), and returns when it closes. A storage failure shows its message.
void OpenFixedAssets(QWidget* parent, int branchCode, const QString& startBuyDate);

}  // namespace vlt::assets
