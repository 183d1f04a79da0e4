#pragma once
// The pickers of the stored templates, each over a data-module cursor that the caller opens
// before and closes after: "Επιλογή Προτύπου" (`TfiSelectProtFile`, the layouts; pointed at
// tblEidProtF it lists the items layouts) and "Επιλογή Προτύπου Συσχέτισης" (`TfiSelectPSysx`,
// the mapping templates in the order of creation). The choose button, Enter and a double click
// close with OK and leave the cursor on the chosen row; Esc and "Έξοδος    " close without.
#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::lists {
class ListGrid;
}

namespace vlt::import {

class TemplatePicker : public QDialog {
    Q_OBJECT
public:
    QGroupBox* gbTemplates = nullptr;   // "Ενεργά Πρότυπα"
    StringGrid* dbgEntypa = nullptr;    // one column "ProtypoDescr"
    QPushButton* btSelect = nullptr;
    QPushButton* btExit = nullptr;      // "Έξοδος    "
    lists::ListGrid* grid = nullptr;

    // Points the grid at another component with a column ProtypoDescr and shows its rows.
    void setDataSource(const QString& component);
    QString dataSource() const { return m_component; }

    void btSelectClick();
    void btExitClick();

protected:
    TemplatePicker(QWidget* parent, const QString& component, const QString& title, const QString& columnTitle,
                   const QString& selectName);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Table& table();
    QString m_component;
};

class TfiSelectProtFile : public TemplatePicker {
    Q_OBJECT
public:
    // Over tblProtFile unless the caller points it elsewhere (setDataSource).
    explicit TfiSelectProtFile(QWidget* parent = nullptr);
    void btSelectProtFileClick() { btSelectClick(); }
};

class TfiSelectPSysx : public TemplatePicker {
    Q_OBJECT
public:
    explicit TfiSelectPSysx(QWidget* parent = nullptr);
    void btSelectPSysxClick() { btSelectClick(); }
};

}  // namespace vlt::import
