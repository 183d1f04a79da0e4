#pragma once
// The window that creates a company ("Δημιουργία Εταιρείας") or, in rename mode, renames the
// company under the cursor of the company chooser ("Μετονομασία Εταιρείας").
//
// Create mode: the create button (also F2 in either edit) checks the tax number and the name,
// creates the company (createCompany) and closes with OK; after each message the window stays.
// Rename mode: the tax number is shown disabled; the button writes a non-empty name into the
// Comps row under the cursor of the table given to setRenameTarget and closes with OK.
//
// Keys in the edits (a key with Ctrl as the only modifier is left to the edit): Enter and Down
// move to the next control, Up to the previous one, Esc closes the window, F2 runs the button;
// the Enter character is swallowed.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vlt {

class TEditAFM;
class Table;

class TfiCreateComp : public QDialog {
    Q_OBJECT
public:
    explicit TfiCreateComp(bool renameMode = false, QWidget* parent = nullptr);

    TEditAFM* edAfm = nullptr;         // at most 12 characters
    QLineEdit* edCompName = nullptr;   // at most 100 characters
    QPushButton* btCreate = nullptr;   // "Δημιουργία Εταιρείας" / "Μετονομασία"
    QPushButton* btExit = nullptr;     // "Έξοδος    "
    const bool RenameMode;
    QString StationId;  // create mode: the station that takes the new company's lock

    // Rename mode: the Comps cursor whose current row is renamed; shows its tax number and name.
    void setRenameTarget(Table& comps);

    void btCreateClick();
    void btExitClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Table* m_comps = nullptr;
};

}  // namespace vlt
