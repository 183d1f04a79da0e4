#pragma once
// The windows of the E3 auxiliary tables: the grid of one table's rows (TfiE3Plus), the row
// editor with its checks (TfiE3PlusDet) and the choice of the tables the portal transfer sends
// (TfiE3ExtraPinakes).
#include <QDialog>
#include <QHash>
#include <array>

#include "e3/E3AuxTables.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vlt {
class StringGrid;
}

namespace vlt::e3 {

class TfiE3Plus : public QDialog {
    Q_OBJECT
public:
    TfiE3Plus(AuxTableFile& file, int pinaxNo, QWidget* parent = nullptr);

    int PinaxNo = 0;
    QGroupBox* gbPinaxE3Plus = nullptr;
    StringGrid* dbgPlusDetails = nullptr;
    QPushButton* btInsertRec = nullptr;
    QPushButton* btModifyRec = nullptr;
    QPushButton* btDeteleRec = nullptr;
    QPushButton* btPrintRecs = nullptr;  // "Κλείσιμο Παραθύρου"

    // The title, columns and widths of the table's grid, and its rows.
    void SetupAuxTableGrid();
    void reload();
    const QList<AuxRow>& rows() const { return m_rows; }

    void btInsertRecClick();
    void btModifyRecClick();
    void btDeteleRecClick();

private:
    AuxTableFile& m_file;
    QList<AuxRow> m_rows;
};

class TfiE3PlusDet : public QDialog {
    Q_OBJECT
public:
    // editMode 1: a new row of table pinaxNo; 2: a change of row.
    TfiE3PlusDet(AuxTableFile& file, int pinaxNo, int editMode, const AuxRow& row, QWidget* parent = nullptr);

    int PinaxNo = 0;
    int EditMode = 1;
    QTabWidget* pgE3PlusTabs = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btClose = nullptr;

    // The editor's field by name ("edStr1_037"), or null.
    QWidget* field(const QString& name) const { return m_fields.value(name); }
    // Shows the table's tab and, for a change, the row's values.
    void ShowAuxRowEditor();
    // The row as the fields hold it.
    AuxRow rowFromFields() const;
    // Checks and writes the row; closes with OK when written.
    void btSaveClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AuxTableFile& m_file;
    AuxRow m_row;
    QHash<QString, QWidget*> m_fields;
};

class TfiE3ExtraPinakes : public QDialog {
    Q_OBJECT
public:
    // selected: the E3 window's SelectedAuxTables, which the send button fills.
    explicit TfiE3ExtraPinakes(std::array<int, 18>& selected, QWidget* parent = nullptr);

    QCheckBox* cbSendWithDel = nullptr;
    std::array<QCheckBox*, 18> boxes{};  // [0] cbSendWithDel, [1..17] cbCode037 .. cbCode198
    QLabel* lbYpomnima1 = nullptr;
    QLabel* lbYpomnima2 = nullptr;
    QPushButton* btSendToTaxis = nullptr;
    QPushButton* btCancel = nullptr;

    void btSendToTaxisClick();

private:
    std::array<int, 18>& m_selected;
};

}  // namespace vlt::e3
