#pragma once
// The countries and their codes: the list 'Χώρες και Κωδικοί Χωρών' over the data module's cursor
// tblCtryCode (opened and closed by its command) and its editor 'Επεξεργασία Χωρών'. Any user who
// reaches the list may add, change and delete; counterparties keep their own copies of a
// country's code and name, so nothing guards a delete.
#include <QDialog>

#include "reference/lists/ListEntry.h"

class QPushButton;

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::lists {

class ListGrid;

class TfiNewCountry : public ListEntry {
    Q_OBJECT
public:
    // New mode: both edits empty.
    explicit TfiNewCountry(QWidget* parent = nullptr);
    // Change mode: the country's code (disabled) and description.
    void SetChange(const QString& code, const QString& descr);
    // New mode checks an empty code, an empty description and an existing code; change mode
    // closes with OK without checks.
    void btSaveClick() override;
};

class TfiCountryCodes : public QDialog {
    Q_OBJECT
public:
    explicit TfiCountryCodes(QWidget* parent = nullptr);

    StringGrid* dbgCountries = nullptr;  // "Κωδικός Χώρας", "Περιγραφή Χώρας"
    QPushButton* btNew = nullptr;
    QPushButton* btChange = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btExit = nullptr;
    ListGrid* grid = nullptr;

    void btNewClick();
    void btChangeClick();
    void btDeleteClick();

private:
    Table& countries();
};

}  // namespace vlt::lists
