#pragma once
// The editor of one cash register, 'Επεξεργασία Ταμειακής Μηχανής'. A new register (IsNew) is
// checked on saving: empty code, empty description, a code another register has. A change shows
// the code disabled and the field of a new code; the description may be emptied, and a new
// code that another register already has is refused before anything is written. The editor
// only validates and closes with OK: the list window writes.
//
// Keys: Enter and Down move to the next control, Up to the previous one, Esc closes; Enter
// never reaches an edit as a character.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt::cashregisters {

class TfiNewTamiaki : public QDialog {
    Q_OBJECT
public:
    // A new register: both edits empty, the new-code field hidden.
    explicit TfiNewTamiaki(QWidget* parent = nullptr);

    bool IsNew = true;
    QString OldCode;  // a change: the code exactly as the register row holds it
    QLabel* lbCode = nullptr;
    QLineEdit* edCode = nullptr;        // "Κωδικός Ταμειακής :"
    QLabel* lbDescr = nullptr;
    QLineEdit* edDescr = nullptr;       // "Περιγραφή Ταμειακής :"
    QLabel* lbNewCode = nullptr;        // "Νέος Κωδικός  :"
    QLineEdit* edNewCode = nullptr;
    QPushButton* btSaveEidos = nullptr;  // "Καταχώριση Στοιχείων Ταμειακής"
    QPushButton* btExit = nullptr;       // "Έξοδος"

    // A change of the register with that code and description: IsNew cleared, the code disabled,
    // the new-code field shown, the focus on the description.
    void SetChange(const QString& code, const QString& descr);

    void btSaveEidosClick();
};

}  // namespace vlt::cashregisters
