#pragma once
// The document-type editor ('Είδη Παραστατικών'): enters a new type or changes a stored one, and
// keeps the account categories the type allows.
//
// Two states. New type: the code is not stored; side, sign and services can be chosen and the two
// account boxes are hidden. Stored type (after a save, or once a stored type is shown): side, sign
// and services are fixed and the account boxes are shown. Categories added or removed are stored
// at once, each with its usage counter in the same transaction (see DocumentTypes.h), so nothing
// is left for the caller to do after the editor closes.
#include <QDialog>
#include <QStringList>

#include "reference/doctypes/DocumentTypes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vlt {

class StringGrid;

class TfiParCat : public QDialog {
    Q_OBJECT
public:
    explicit TfiParCat(QWidget* parent = nullptr);

    QLineEdit* edCode = nullptr;          // "Σύντομη Περιγραφή", 7 characters
    QToolButton* sbListParCat = nullptr;  // 'Κατάλογος Παραστατικών'
    QLineEdit* edDescr = nullptr;         // 40 characters
    QComboBox* cbParType = nullptr;       // "Εσόδων", "Εξόδων"; -1 while no side is chosen
    QComboBox* cbProsimo = nullptr;       // "Θετικό     (+)", "Αρνητικό (-)"
    QComboBox* cbMYFNew = nullptr;        // "ΝΑΙ", "ΟΧΙ"
    QComboBox* cbMYF = nullptr;           // placeholder, then the four categories (entry = MYF)
    QCheckBox* cbIsParoxi = nullptr;
    QComboBox* cbParEidosMyData = nullptr;  // placeholder, then the five kinds (entry = kind)

    QGroupBox* gbParTeam = nullptr;   // 'Το παραστατικό κινεί τους παρακάτω λογαριασμούς'
    StringGrid* dbgParTeam = nullptr;  // "Πρωτοβάθμιοι", "Δευτεροβάθμιοι"
    QPushButton* btDeleteTeam = nullptr;
    QGroupBox* gbAddTeam = nullptr;    // holds the add button and the panel of categories to add
    QPushButton* btInsertTeam = nullptr;
    QGroupBox* pnNewTeam = nullptr;    // 'Εισαγωγή Νέου Δευτεροβάθμιου Λογαρασμού ...'
    StringGrid* dbgPrimeLog = nullptr;  // "1/βάθμιος", "Περιγραφή"
    StringGrid* dbgSecLog = nullptr;    // "2/βάθμιος", "Περιγραφή"
    QPushButton* btSave = nullptr;     // "Αποθήκευση Παραστατικού" (also F2)
    QPushButton* btExit = nullptr;

    // Categories removed from types while the editor was open (their counters are lowered at once).
    int RemovedTeamCount = 0;

    // Shows the row under the tblParCat cursor.
    void ShowCurrentParCat();
    // Shows a type; side, sign and services are fixed when its code is stored.
    void ShowType(const reference::DocumentType& type);
    bool IsStoredState() const { return !m_storedCode.isEmpty(); }
    // The stored type the account boxes belong to (empty in the new-type state).
    QString StoredCode() const { return m_storedCode; }
    // The codes of the group grid, of the category grid and of the type's categories, in order.
    QStringList GroupCodes() const { return m_groups; }
    QStringList CategoryCodes() const { return m_categories; }
    QList<reference::AllowedCategory> TypeCategories() const { return m_team; }

    // Handlers.
    void edCodeExit();
    void cbParTypeChange();
    void dbgPrimeLogClick();
    void btSaveClick();
    void btInsertTeamClick();
    void btDeleteTeamClick();
    void sbListParCatClick();

    // Runs the editor modally through the dialog service.
    int Execute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The new-type state for the code: what was chosen for another type is emptied.
    void prepareNewType(const QString& code);
    void showAccountBoxes(bool shown);
    void fillGroups();
    void fillCategories();
    void fillTeam();

    QString m_storedCode;
    // The code whose type the form shows, stored or prepared as new (empty at the opening): the
    // code left unchanged prepares nothing anew, so what was typed for it stays.
    QString m_shownCode;
    QStringList m_groups;
    QStringList m_categories;
    QList<reference::AllowedCategory> m_team;
};

}  // namespace vlt
