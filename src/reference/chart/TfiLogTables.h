#pragma once
// The group manager 'Διαχείριση Βασικών αρχείων Λογαριασμών' (groups on the left, the current
// group's categories on the right) and its category dialog 'Δημιουργία Κατηγορίας
// Δευτεροβάθμιων Λογαριασμών'. New categories are made only under tax-only groups; a built-in
// category of another group cannot be deleted; a category in use is never deleted.
#include <QDialog>

#include "reference/chart/ChartStore.h"

class QLineEdit;
class QPushButton;

namespace vlt {
class StringGrid;
}

namespace vlt::chart {

class TfiNewSecLog : public QDialog {
    Q_OBJECT
public:
    // The group the category belongs to; in change mode also the category.
    TfiNewSecLog(const QString& groupCode, const QString& groupDescr, QWidget* parent = nullptr);

    bool ChangeMode = false;
    QLineEdit* edGroupCode = nullptr;   // read-only
    QLineEdit* edGroupDescr = nullptr;  // read-only
    QLineEdit* edCode = nullptr;        // two digits
    QLineEdit* edDescr = nullptr;
    QPushButton* btSave = nullptr;  // "Εισαγωγή Δευτεροβάθμιας Ομάδας", "Μεταβολή" in change mode
    QPushButton* btExit = nullptr;

    // Change mode: shows the category, the code fixed.
    void SetChange(const QString& code, const QString& descr);
    void btSaveClick();

private:
    ChartStore m_store;
};

class TfiLogTables : public QDialog {
    Q_OBJECT
public:
    explicit TfiLogTables(QWidget* parent = nullptr);

    StringGrid* sgPrimeLog = nullptr;  // "Ομάδα", "Περιγραφή"
    StringGrid* sgSecLog = nullptr;    // " Δευτεροβάθμιος", "Περιγραφή"
    QPushButton* btInsertSec = nullptr;
    QPushButton* btChangeSec = nullptr;
    QPushButton* btDeleteSec = nullptr;
    QPushButton* btExit = nullptr;

    void FillGroups();
    void FillCategories();  // of the current group
    void UpdateButtons();
    void btInsertSecClick();
    void btChangeSecClick();
    void btDeleteSecClick();

    std::optional<Group> currentGroup() const;
    std::optional<Category> currentCategory() const;

private:
    ChartStore m_store;
    QList<Group> m_groups;
    QList<Category> m_categories;
};

}  // namespace vlt::chart
