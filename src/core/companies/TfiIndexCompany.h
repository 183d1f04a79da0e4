#pragma once
// The company chooser ("Επιλογή Εταιρείας"): a read-only grid of the companies over the Comps
// cursor that the caller opened (with its index and filter), with choice, rename, deletion, a
// fast search and the choice of order.
//
// OpeningMode: "Επιλογή" (F3, Enter, double click) takes the company's lock and closes with OK;
// deletion is not offered. DeletionMode: "Διαγραφή" (Del) deletes the company after two
// questions and closes with OK; "Επιλογή" is disabled. On OK the Comps cursor stands on the
// chosen company (opening) or after the deleted one (deletion).
//
// The grid follows the cursor: its current row is the cursor's row. Typing a character from "0"
// upwards in the grid appends it to the fast search; a character below "0", Backspace or an
// arrow key empties the search. A search text starting with a digit switches the list to AFM
// order, any other text to name order; the cursor then goes to the nearest key at or after it.
#include <QDialog>
#include <QStringList>

class QAction;
class QGroupBox;
class QLineEdit;
class QToolBar;

namespace vlt {

class StringGrid;
class TRadioGroupBox;
class Table;

class TfiIndexCompany : public QDialog {
    Q_OBJECT
public:
    enum Mode { OpeningMode, DeletionMode };

    // comps: the Comps component, open. stationId: written into the lock of a chosen company.
    TfiIndexCompany(Table& comps, Mode mode, const QString& stationId, QWidget* parent = nullptr);

    StringGrid* dbCompany = nullptr;  // "ΑΦΜ", "Επωνυμία"
    QToolBar* tbActions = nullptr;
    QAction* acChoice = nullptr;  // "Επιλογή", F3
    QAction* acModify = nullptr;  // "Μετονομασία"
    QAction* acDel = nullptr;     // "Διαγραφή", Del
    QAction* acExit = nullptr;    // "Έξοδος", Esc
    QLineEdit* edFastFind = nullptr;
    TRadioGroupBox* rgTaksinomisi = nullptr;  // "Ταξινόμιση": 0 "Επωνυμία", 1 "ΑΦΜ"

    Mode mode() const { return m_mode; }
    // The chosen entry of the order group.
    int rgTaksinomisiItemIndex() const;
    // Chooses an entry of the order group as a click would: 0 name order, 1 AFM order.
    void setTaksinomisi(int item);
    // The tax numbers of the grid's rows, in the order shown.
    const QStringList& shownAfms() const { return m_afms; }
    // The tax number of the current row (empty without rows).
    QString currentAfm() const;

    void acChoiceExecute();
    void acModifyExecute();
    void acDelExecute();
    void acExitExecute();
    void rgTaksinomisiClick(int item);
    void edFastFindChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void showCursorRow();
    void syncCursor();
    void applyOrder(int item);
    bool gridKey(QKeyEvent* key);

    Table& m_comps;
    Mode m_mode;
    QString m_stationId;
    QStringList m_afms;
};

}  // namespace vlt
