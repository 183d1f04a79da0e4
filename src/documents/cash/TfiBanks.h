#pragma once
// The bank list behind the cheque fields (shared table Banks, one column Descr), over the data
// module's cursor tblBanks, which the caller opens and closes: 'Επιλογή Τράπεζας' of the main
// window with its insert and delete, and the picker TfiSelectBank of the movement dialog, which
// closes with OK leaving the cursor on the chosen bank. Movements keep the bank name they were
// saved with.
#include <QDialog>

class QPushButton;

namespace vlt {
class Database;
class StringGrid;
}  // namespace vlt

namespace vlt::lists {
class ListGrid;
}

namespace vlt::documents {

namespace bankmsg {
QString exists(const QString& name);
QString noneToDelete();
QString deleteQuestion(const QString& name);
}  // namespace bankmsg

// Whether a bank of that name exists, and its insert (the name cut to its column, blanks
// around dropped); false when the name was already there.
bool bankExists(Database& db, const QString& name);
bool insertBank(Database& db, const QString& name);
void deleteBank(Database& db, const QString& name);

class TfiBanks : public QDialog {
    Q_OBJECT
public:
    explicit TfiBanks(QWidget* parent = nullptr);

    StringGrid* dbgBanks = nullptr;     // "Ονομασία Τράπεζας", in the box "Διαθέσιμες Τράπεζες"
    QPushButton* btInsert = nullptr;    // "Εισαγωγή Τράπεζας"
    QPushButton* btDelete = nullptr;    // "Διαγραφή Τράπεζας"
    QPushButton* btExit = nullptr;      // "Έξοδος"
    lists::ListGrid* grid = nullptr;

    void btInsertClick();
    void btDeleteClick();
};

class TfiSelectBank : public QDialog {
    Q_OBJECT
public:
    explicit TfiSelectBank(QWidget* parent = nullptr);

    StringGrid* dbgBanks = nullptr;     // in the box "Τράπεζες"
    QPushButton* btSelect = nullptr;    // "Επιλογή Τράπεζας"
    QPushButton* btExit = nullptr;      // "Έξοδος    "
    lists::ListGrid* grid = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vlt::documents
