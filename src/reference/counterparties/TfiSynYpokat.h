#pragma once
// "Υποκατάστημα Συναλλασσόμενου": the editor of one branch of a counterparty (Afm). It saves by
// itself: a branch name that the counterparty has already is overwritten after a question, any
// other name makes a new branch (so a renamed branch is saved beside the old one). It closes with
// Accepted once the branch is stored.
#include <QDialog>

#include "reference/counterparties/Counterparties.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace vlt {
class TEditInt;
class TRadioGroupBox;
}  // namespace vlt

namespace vlt::counterparties {

class TfiSynYpokat : public QDialog {
    Q_OBJECT
public:
    // Empty, with "ΕΛΛΑΔΑ" as country and the normal VAT regime.
    explicit TfiSynYpokat(QWidget* parent = nullptr);

    QString Afm;  // the counterparty whose branch this is

    QLineEdit* edDescr = nullptr;
    QLineEdit* edCountry = nullptr;
    QLineEdit* edDhmos = nullptr;
    QLineEdit* edOdos = nullptr;
    QLineEdit* edArithmos = nullptr;
    QLineEdit* edTK = nullptr;
    TRadioGroupBox* rgKatFpa = nullptr;  // "Κανονικό", "Μειωμένο"
    TEditInt* edArYpokat = nullptr;      // "Αριθμός Taxis"
    QPushButton* btSave = nullptr;       // "Αποθήκευση"
    QPushButton* btExit = nullptr;       // "Έξοδος"

    // Shows a stored branch (and takes its counterparty).
    void LoadBranch(const SynYpokRec& b);
    // The branch as the controls show it.
    SynYpokRec shownBranch() const;

    // An empty name is refused; an existing name is overwritten after the question (No keeps the
    // window open); a new name is inserted. Closes with Accepted after a write.
    void btSaveClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vlt::counterparties
