#pragma once
// "Διαχείριση Συναλλασσόμενου": the editor of one counterparty and its branches. It works over
// the data module's cursors tblSyn and tblSynYpok (the branches of tblSyn's row), which the
// command that shows it opens before and closes after.
//
// States: "new" (AFM editable, branch panel hidden) until a save or a load, then "existing"
// (AFM disabled, branch panel shown); "Νέος Συναλλασσόμενος" returns to "new". Modified is set by
// every change the user makes and cleared by a load and by a save; closing with a change asks
// whether to save it, and stays open when that save writes nothing.
//
// The tax-office and country codes are looked up as the clerk leaves them: a code of nobody is
// refused there, and by the save.
//
// Keys in the controls: nothing while Ctrl is held; Enter and Down to the next control, Up to the
// previous one, Esc closes, F2 saves, F3 opens the tax-office list in the two tax-office edits and
// the counterparty list elsewhere.
#include <QDialog>

#include "reference/counterparties/Counterparties.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vlt {
class StringGrid;
class Table;
class TEditAFM;
class TRadioGroupBox;
namespace lists {
class ListGrid;
}
}  // namespace vlt

namespace vlt::counterparties {

class TfiNewSyn : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewSyn(QWidget* parent = nullptr);

    bool Modified = false;

    // "Στοιχεία Συναλλασσόμενου"
    TEditAFM* edAfm = nullptr;
    QPushButton* btList = nullptr;  // the counterparty list
    QLineEdit* edLastName = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edFatherName = nullptr;
    QLineEdit* edAT = nullptr;
    QLineEdit* edProfession = nullptr;
    TRadioGroupBox* rgKatFpa = nullptr;  // "Κανονικό", "Μειωμένο"
    QLineEdit* edDOY = nullptr;
    QLineEdit* edDOYCode = nullptr;
    QPushButton* btDOY = nullptr;
    // "Στοιχεία για Μ.Υ.Φ."
    QCheckBox* cbMYF = nullptr;
    QLineEdit* edKEPYOCode = nullptr;  // read-only: filled by the category picker
    QPushButton* btKEPYO = nullptr;
    QLabel* lbKEPYODescr = nullptr;
    QCheckBox* cbFUELEidos = nullptr;  // ticked: no obligation to send detailed records to myDATA
    // "Στοιχεία Έδρας"
    QComboBox* cbCountryType = nullptr;  // "Ελλαδικό Χώρο", "Ευρωπαϊκή Ένωση", "Τρίτες Χώρες"
    QLineEdit* edCountry = nullptr;
    QLineEdit* edCountryCode = nullptr;
    QPushButton* btCountry = nullptr;
    QLineEdit* edDhmos = nullptr;
    QLineEdit* edOdos = nullptr;
    QLineEdit* edArithmos = nullptr;
    QLineEdit* edTK = nullptr;
    QLineEdit* edTel1 = nullptr;
    QLineEdit* edTel2 = nullptr;
    QLineEdit* edFax = nullptr;
    // "Παρατηρήσεις"
    QPlainTextEdit* mmComments = nullptr;
    // "Υποκαταστήματα"
    QGroupBox* gbYpokat = nullptr;
    StringGrid* dbgSynYpok = nullptr;
    lists::ListGrid* ypokGrid = nullptr;
    QPushButton* btNewYpok = nullptr;
    QPushButton* btChangeYpok = nullptr;
    QPushButton* btDeleteYpok = nullptr;

    QPushButton* btSave = nullptr;  // "Αποθήκευση Συναλλασσόμενου"
    QPushButton* btNew = nullptr;   // "Νέος Συναλλασσόμενος"
    QPushButton* btExit = nullptr;  // "Έξοδος    "

    // Shows the counterparty on tblSyn's current row, with its branches; "existing" state.
    void ShowCurrentSyn();
    // The counterparty as the controls show it.
    SynRec shownCounterparty() const;
    bool isExisting() const;

    // Leaving the AFM edit: an AFM that Syn holds loads that counterparty.
    void edAfmExit();
    // The counterparty list on the primary order; a choice is loaded.
    void btListClick();
    void btDOYClick();
    void btKEPYOClick();
    void btCountryClick();
    // Unticked: no list category, and its picker disabled.
    void cbMYFClick();
    // Level "I". A blank AFM is refused; a new AFM is inserted; the counterparty shown is
    // overwritten after the question. An AFM that another counterparty holds while the editor
    // shows a new one writes nothing: that counterparty is shown instead, to be overwritten only
    // once its own values are on screen. True when a row was written.
    bool btSaveClick();
    // Level "I": empties the controls of the next entry.
    void btNewClick();
    void btNewYpokClick();     // level "I"
    void btChangeYpokClick();  // level "I"
    void btDeleteYpokClick();  // level "D"

    // Closing: the field being typed in is left first (a stored AFM shows its counterparty);
    // then, with a change, asks whether to save it. A save that writes nothing keeps the editor
    // open with what was typed.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Table& syn();
    Table& synYpok();
    void setExisting(bool existing);
    // Puts tblSyn on the counterparty and shows its branches.
    void positionOn(const QString& afm);
    // The branch editor, empty or showing the branch; a save shows the branches again, marking it.
    void editBranch(const std::optional<SynYpokRec>& branch);
    void changed();
    template <class F>
    void loading(F&& work);

    bool m_loading = false;
};

}  // namespace vlt::counterparties
