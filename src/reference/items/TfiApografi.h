#pragma once
// The inventory window 'Διαχείριση Απογραφής Αποθήκης' of the fiscal year active when it opens:
// the warehouses of that year (tblApothiki, filtered on the year) with their totals, the lines of
// the marked warehouse (tblApografi, its detail), their editors, the item list (without its
// delete) and the inventory book. It opens both tables when it is created; when it is freed it
// closes tblApografi, removes the filter and closes tblApothiki.
#include <QDialog>
#include <optional>

class QPushButton;

namespace vlt {
class Database;
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::lists {
class ListGrid;
}

namespace vlt::items {

struct InventoryLine;
struct Outcome;
struct Warehouse;
class TfiNewApografi;

class TfiApografi : public QDialog {
    Q_OBJECT
public:
    explicit TfiApografi(QWidget* parent = nullptr);
    ~TfiApografi() override;

    int XrisiCode = 0;

    StringGrid* dbgApothiki = nullptr;  // "Περιγραφή Αποθήκης", "Σύνολο Απογραφής"
    QPushButton* btNewApothiki = nullptr;
    QPushButton* btChangeApothiki = nullptr;
    QPushButton* btDeleteApothiki = nullptr;
    StringGrid* dbgApografi = nullptr;  // "Κωδικός Είδους", "Ποσότητα Είδους", "Αξία Απογραφής Είδους"
    QPushButton* btNewEidos = nullptr;
    QPushButton* btNewApografi = nullptr;
    QPushButton* btChangeApografi = nullptr;
    QPushButton* btDeleteApografi = nullptr;
    QPushButton* btDetails = nullptr;
    QPushButton* btPreview = nullptr;
    QPushButton* btPrint = nullptr;
    QPushButton* btExit = nullptr;
    lists::ListGrid* warehouses = nullptr;
    lists::ListGrid* lines = nullptr;

    void btNewApothikiClick();
    void btChangeApothikiClick();
    void btDeleteApothikiClick();
    void btNewEidosClick();
    void btNewApografiClick();
    void btChangeApografiClick();
    void btDeleteApografiClick();
    void btDetailsClick();
    void btPreviewClick() { printBook(true); }
    void btPrintClick() { printBook(false); }

private:
    Table& apothiki();
    Table& apografi();
    // The marked warehouse's description; empty (after the message) when the year has none.
    QString currentWarehouse();
    // The marked warehouse as stored now; nothing after the message of an empty year, or after
    // re-reading the grids when another station removed it meanwhile.
    std::optional<Warehouse> markedWarehouse();
    // The marked line's item code; empty (after the message) when the warehouse has none.
    QString currentLine();
    // Shows the line in the editor as change (details false) or details mode; the editor's result.
    int showLine(const QString& warehouse, const QString& code, bool details, TfiNewApografi& editor);
    // The write of an editor's line (insertLine or changeLine) under the window's guard; a storage
    // failure, shown by the guard, is a refusal without a message.
    Outcome writeLine(const InventoryLine& line, Outcome (*write)(Database&, const InventoryLine&));
    // Re-reads both grids after a write and marks the warehouse and the line with those keys.
    void refresh(const QString& warehouse, const QString& line = {});
    void printBook(bool preview);
};

}  // namespace vlt::items
