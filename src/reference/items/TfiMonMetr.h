#pragma once
// The units of measure 'Μονάδες Μέτρησης' over the data module's cursor tblMonMetr, which it
// opens when it is created and closes when it is freed: a new unit through an input box, and
// the delete of the marked unit (items that carry it keep its text).
#include <QDialog>

class QPushButton;

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::lists {
class ListGrid;
}

namespace vlt::items {

class TfiMonMetr : public QDialog {
    Q_OBJECT
public:
    explicit TfiMonMetr(QWidget* parent = nullptr);
    ~TfiMonMetr() override;

    StringGrid* dbgMonMetr = nullptr;  // "Περιγραφή Μονάδας Μέτρησης"
    QPushButton* btNew = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btExit = nullptr;
    lists::ListGrid* grid = nullptr;

    void btNewClick();
    void btDeleteClick();

private:
    Table& monMetr();
};

}  // namespace vlt::items
