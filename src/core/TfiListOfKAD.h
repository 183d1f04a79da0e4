#pragma once
// The activity-code picker: lists the activity codes (ΚΑΔ) with their descriptions, searches them
// by code or by words, sorts them by a column and returns the chosen code.
//
// A caller fills sgKAD (rows 1, 2, ...: code, description), calls SortByColumn(0), shows the
// window modally and, on QDialog::Accepted, reads edCode->text() and lbDescr->text().
// FillFromAllKAD does the filling and the first sort from the shared table AllKAD.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt {

class StringGrid;
class TdmTables;

class TfiListOfKAD : public QDialog {
    Q_OBJECT
public:
    explicit TfiListOfKAD(QWidget* parent = nullptr);

    StringGrid* sgKAD = nullptr;          // code, description; one header row
    QLineEdit* edSearchStr = nullptr;
    QPushButton* btSearchNext = nullptr;  // "Επομ. εύρεση"
    QPushButton* btSearchPrev = nullptr;  // "Προηγ. εύρεση"
    QPushButton* btSelectKAD = nullptr;   // "Επιλογή Κ.Α.Δ."
    QGroupBox* gbSelectedKAD = nullptr;   // "Επιλεγμένος Κ.Α.Δ."
    QLineEdit* edCode = nullptr;          // the selected code (read-only)
    QLabel* lbDescr = nullptr;            // the selected description

    // Sorts the grid by a column as text, ascending, and remembers the column.
    void SortByColumn(int col);
    int sortedColumn() const { return m_sortedCol; }

    // Looks for the search text from startRow on, forwards or backwards: a text that begins with
    // a digit matches the codes that begin with it, any other text the descriptions that contain
    // it, whatever their case and accents (GreekSearchContains). The first match becomes the
    // current row; true when there was one.
    bool SearchKAD(int startRow, bool forward);

    void sgKADClick();
    void sgKADDblClick();
    void sgKADHeaderRelease(int col);
    void edSearchStrChange();
    void btSearchNextClick();
    void btSearchPrevClick();
    void btSelectKADClick();
    // Closes the list with the code chosen, unless it is a section of the list (said).
    void acceptChoice();

    // Runs the window modally through the dialog service; true when a code was chosen.
    bool Execute();

    // Fills the window with every row of the shared table AllKAD, in key order, and sorts it by
    // the code. Throws DbError.
    static void FillFromAllKAD(TfiListOfKAD& window, TdmTables& dm);
    static void FillFromAllKAD(TfiListOfKAD& window);  // the session's data module

    // The whole search over the session's activity codes: filled from AllKAD, shown modally over
    // the parent; true with the chosen code and description. A storage failure shows its
    // message and chooses nothing.
    static bool Pick(QWidget* parent, QString& code, QString& descr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_sortedCol = 0;
};

}  // namespace vlt
