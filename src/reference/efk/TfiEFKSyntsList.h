#pragma once
// The heating-oil excise rates: the list 'Συντελεστές Ε.Φ.Κ.' over the data module's cursor
// tblSyntsEFK (opened and closed by its command) and its editor 'Ορισμός Συντελεστή Ε.Φ.Κ.
// Πετρελαίου Θέρμανσης'. No level is checked.
#include <QDialog>

class QPushButton;

namespace vlt {
class StringGrid;
class TEditInt;
class TMaskEditDate;
class Table;
}  // namespace vlt

namespace vlt::lists {
class ListGrid;
}

namespace vlt::efk {

class TfiDefineEFKSynts : public QDialog {
    Q_OBJECT
public:
    // New mode: both edits empty.
    explicit TfiDefineEFKSynts(QWidget* parent = nullptr);
    // Change mode: the row's date (stored form, shown and disabled) and rate.
    void SetChange(const QString& syntDate, int rate);

    TMaskEditDate* edSyntDate = nullptr;  // "Ημερομηνία Ισχύος Ε.Φ.Κ. Πετρελαίου Θέρμανσης :"
    TEditInt* edSintelestis = nullptr;    // "Ανωτ. Συντελεστής Ε.Φ.Κ. Πετρελαίου Θέρμανσης :"
    QPushButton* btSave = nullptr;
    QPushButton* btExit = nullptr;
    bool ChangeMode = false;
    QString SavedDate;  // the stored date of the row written, once saved

    // Inserts (new mode) or changes (change mode) the row and closes with OK; a refusal shows its
    // message, moves the focus to its field and keeps the window open.
    void btSaveClick();
    // The date as typed, in the stored form; empty when the edit holds no complete, real date.
    QString typedDate() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_changeDate;
};

class TfiEFKSyntsList : public QDialog {
    Q_OBJECT
public:
    explicit TfiEFKSyntsList(QWidget* parent = nullptr);

    StringGrid* dbgSynts = nullptr;  // "Ημερομηνία Ισχύος", "Συντελεστής ανά Χιλιόλιτρο"
    QPushButton* btInsert = nullptr;
    QPushButton* btChange = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btClose = nullptr;
    lists::ListGrid* grid = nullptr;

    void btInsertClick();
    void btChangeClick();
    void btDeleteClick();

private:
    Table& rates();
};

}  // namespace vlt::efk
