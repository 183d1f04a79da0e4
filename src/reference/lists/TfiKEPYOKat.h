#pragma once
// The counterparty categories of the customer/supplier lists: the list 'Κατηγορίες για Μ.Υ.Φ.'
// over the data module's cursor tblKEPYOKat (opened and closed by its command), its editor and
// the picker 'Επιλογή Κατηγορίας για Μ.Υ.Φ.'. A category that a counterparty names keeps its
// code and cannot be deleted; its description may change.
#include <QDialog>

#include "reference/lists/ListEntry.h"

class QKeyEvent;
class QPushButton;

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::lists {

class ListGrid;

class TfiNewKepyoKat : public ListEntry {
    Q_OBJECT
public:
    // New mode: both edits empty.
    explicit TfiNewKepyoKat(QWidget* parent = nullptr);

    QString OldCode;  // change mode: the code the row has

    // Change mode with the row's code and description; the code is disabled when a counterparty
    // uses the category.
    void SetChange(const QString& code, const QString& descr, bool codeInUse);
    // New mode: empty code, empty description, existing code are refused. Change mode: an empty
    // code, or the code of another category, is refused; an empty description is accepted.
    void btSaveClick() override;
};

// The grid of the category windows: "Κωδικός Μ.Υ.Φ.", "Περιγραφή Κατηγορίας Μ.Υ.Φ.".
class TfiKEPYOKat : public QDialog {
    Q_OBJECT
public:
    explicit TfiKEPYOKat(QWidget* parent = nullptr);

    StringGrid* dbgKEPYOKat = nullptr;
    QPushButton* btNew = nullptr;
    QPushButton* btChange = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btExit = nullptr;
    ListGrid* grid = nullptr;

    void btNewClick();
    void btChangeClick();
    void btDeleteClick();
};

class TfiSelectKEPYOKat : public QDialog {
    Q_OBJECT
public:
    explicit TfiSelectKEPYOKat(QWidget* parent = nullptr);

    StringGrid* dbgKEPYOKat = nullptr;
    QPushButton* btSelect = nullptr;
    QPushButton* btExit = nullptr;
    ListGrid* grid = nullptr;

    // Closes with OK when the list has a row; the cursor stands on the marked row.
    void btSelectClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vlt::lists
