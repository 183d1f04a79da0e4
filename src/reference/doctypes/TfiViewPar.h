#pragma once
// The list of document types ('Είδη Παραστατικών'), also the document-type picker of every
// window that needs one.
//
// It works on the data module's cursor tblParCat. The caller opens it (normally with the filter
// MYF = 1, which matches the first grouping entry, or uses SetGrouping), places the cursor where
// the list should start, creates the list and runs it with Execute(); on true the tblParCat cursor
// stands on the chosen type. A caller that only picks calls UsePickerCaption: the change button
// then reads the given caption with the selection glyph, and the delete button is hidden.
// PickDocumentType does the whole sequence for such a caller.
#include <QDialog>
#include <QStringList>
#include <optional>

#include "reference/doctypes/DocumentTypes.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt {

class StringGrid;
class Table;

namespace lists {
class ListGrid;
}

class TfiViewPar : public QDialog {
    Q_OBJECT
public:
    explicit TfiViewPar(QWidget* parent = nullptr);

    QGroupBox* rgSelectParastatType = nullptr;  // the grouping radio, entries 0..3 = MYF 1..4
    QButtonGroup* rgSelectParastatTypeItems = nullptr;
    StringGrid* dbgParCat = nullptr;  // "Κωδικός", "Περιγραφή"
    QLineEdit* edFastFind = nullptr;  // 'Γρήγορη Αναζήτηση'
    QPushButton* btChange = nullptr;  // "Μεταβολή Παραστατικού": chooses
    QPushButton* btDelete = nullptr;  // "Διαγραφή Παραστατικού"
    QPushButton* btExit = nullptr;    // "Έξοδος"
    QLabel* imgSelect = nullptr;      // hidden: the selection glyph of a picker's choose button
    lists::ListGrid* grid = nullptr;  // dbgParCat over tblParCat, keyed by Code

    // Recaptions the change button for choosing, gives it the selection glyph and hides the
    // delete button.
    void UsePickerCaption(const QString& caption);
    // Checks grouping entry n (0..3) and filters tblParCat with MYF = n + 1.
    void SetGrouping(int n);
    int Grouping() const;
    // The codes in the grid, in order.
    QStringList Codes() const;
    // The code of the marked row (the cursor's), empty when the list is empty.
    QString CurrentCode() const;

    // Handlers.
    void rgSelectParastatTypeClick(int n);
    void edFastFindChange();
    void btChangeClick();
    void btDeleteClick();

    // Runs the list modally through the dialog service; true when a type was chosen.
    bool Execute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Table& parCat();
};

// The picker sequence for a caller that only picks: filters tblParCat on MYF = 1 and opens it
// (unless the caller has it open), shows "emptyMessage" when no type of that category exists, runs
// the list with the change button captioned chooseCaption and the delete button hidden, and
// returns the chosen type. Afterwards the filter is removed and the cursor closed again when the
// call opened it. Storage errors are shown as messages.
std::optional<reference::DocumentType> PickDocumentType(
    QWidget* parent, const QString& chooseCaption = QStringLiteral("Επιλογή Παραστατικού"),
    const QString& emptyMessage = QStringLiteral("Το αρχείο των παραστατικών δεν περιέχει εγγραφές"));

}  // namespace vlt
