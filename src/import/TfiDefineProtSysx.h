#pragma once
// The editor of the document-code mappings, "Ορισμός Προτύπου Συσχέτισης Ονοματολογίας
// Παραστατικών", over the data module's cursors tblPSysx, tblSysxMast and tblSysxDet (the
// command opens them before and closes them after): the current template is the current row of
// tblPSysx; its document types and, under the current one, the commercial codes with their
// accounts show in two grids. Every insert and delete is written at once.
//
// `TfiSysxEmp`, "Συσχέτιση με κωδικό Εμπορικού", takes one commercial code with its two accounts.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::lists {
class ListGrid;
}

namespace vlt::import {

class TfiSysxEmp : public QDialog {
    Q_OBJECT
public:
    explicit TfiSysxEmp(QWidget* parent = nullptr);

    QLineEdit* edQxParCode = nullptr;   // disabled; filled by the caller
    QLineEdit* edEmpParCode = nullptr;  // at most 7 characters
    QLineEdit* edPrimeLog = nullptr;    // at most 2
    QLineEdit* edSecLog = nullptr;      // at most 2
    QPushButton* btSave = nullptr;      // "Συσχέτιση"
    QPushButton* btCancel = nullptr;    // "Ακύρωση"

    // The three fields must be given; closes with OK then.
    void btSaveClick();
    void btCancelClick() { reject(); }
};

class TfiDefineProtSysx : public QDialog {
    Q_OBJECT
public:
    explicit TfiDefineProtSysx(QWidget* parent = nullptr);

    QLineEdit* edProtypoDescr = nullptr;  // read-only: the current template's name
    QToolButton* sbSelectPSysx = nullptr;
    StringGrid* dbgSysxMast = nullptr;    // "Κωδικός Παραστατικού"
    StringGrid* dbgSysxDet = nullptr;     // "Κωδικός", "1/βάθμιος", "2/βάθμιος"
    QPushButton* btNewQxCode = nullptr;   // "Εισαγωγή Κωδικού"
    QPushButton* btSysxEmp = nullptr;     // "Νέα Συσχέτιση"
    QPushButton* btDelQxCode = nullptr;   // "Διαγραφή Κωδικού"
    QPushButton* btDelSysxEmp = nullptr;  // "Διαγραφή Συσχέτισης"
    QPushButton* btSave = nullptr;        // "Δημιουργία Νέου Προτύπου Συσχέτισης"
    QPushButton* btDelProtypo = nullptr;  // "Διαγραφή Προτύπου Συσχέτισης"
    QPushButton* Button2 = nullptr;       // "Κλείσιμο"
    lists::ListGrid* masterGrid = nullptr;
    lists::ListGrid* detailGrid = nullptr;

    // Shows the current template: its name and its two grids.
    void showTemplate();

    void sbSelectPSysxClick();
    void btNewQxCodeClick();
    void btSysxEmpClick();
    void btDelQxCodeClick();
    void btDelSysxEmpClick();
    void btSaveClick();
    void btDelProtypoClick();
    void Button2Click() { reject(); }

private:
    Table& psysx();
    Table& mast();
    Table& det();
    bool hasTemplate();
};

}  // namespace vlt::import
