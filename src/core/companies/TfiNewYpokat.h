#pragma once
// "Δημιουργία Υποκαταστήματος": the editor of one branch of a fiscal year. EditedBranchCode 0
// makes a new branch (it takes the next free code of the company); otherwise the branch of
// that code in XrisiCode is changed. Shown modally through Dialogs::execModal; it closes with
// Accepted once the branch is stored.
#include <QDialog>

#include "core/companies/Branches.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace vlt {

class TEditInt;
class TRadioGroupBox;

class TfiNewYpokat : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewYpokat(QWidget* parent = nullptr);

    int EditedBranchCode = 0;
    int XrisiCode = 0;  // the fiscal year the branch belongs to

    TEditInt* edArYpokat = nullptr;
    QLineEdit* edDescr = nullptr;
    QLineEdit* edDhmos = nullptr;
    QLineEdit* edOdos = nullptr;
    QLineEdit* edArithmos = nullptr;
    QLineEdit* edTK = nullptr;
    TRadioGroupBox* rgKatFpa = nullptr;  // "Κανονικό", "Μειωμένο"
    QToolButton* sbBook1 = nullptr;      // "Α"
    QToolButton* sbBook2 = nullptr;      // "Β"
    QToolButton* sbBook3 = nullptr;      // "Γ"
    QPushButton* btSave = nullptr;       // "Αποθήκευση Υποκαταστήματος"
    QPushButton* btExit = nullptr;       // "Έξοδος"

    // Shows a stored branch for a change; with documents its VAT regime cannot be changed.
    void LoadBranch(const BranchRec& b, bool hasDocuments);
    // The branch as the controls show it (XrisiCode and EditedBranchCode as its key).
    BranchRec shownBranch() const;

    void btSaveClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QWidget*> m_edits;
};

}  // namespace vlt
