#pragma once
// "Περίοδος χρήσης Βιβλίου": the monthly book's chooser of branch, column presentation and month.
// Only the first month of the fiscal year not yet printed for the chosen branch is accepted; the
// months' printed state follows the branch's finalisation each time the branch changes. On
// acceptance the main window's book members and the print parameters are set and the dialog
// closes with QDialog::Accepted.
#include <QDialog>
#include <vector>

#include "books/BookPeriod.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vlt {
class StringGrid;
class TfiMain;
}

namespace vlt::books {

class TfiChooseThBookPeriod : public QDialog {
    Q_OBJECT
public:
    explicit TfiChooseThBookPeriod(TfiMain& fiMain, QWidget* parent = nullptr);

    StringGrid* dbgXrisiMon = nullptr;  // Έτος, Μήνας, Ημερ/νία Έναρξης, Ημερ/νία Λήξης, Εκτυπώθηκε
    QComboBox* cbYpokat = nullptr;        // "Έδρα", then the fiscal year's branches
    QComboBox* cbPrintLogType = nullptr;  // "Αναλυτικά", "Συνοπτικά"
    QComboBox* cbPrintFPAType = nullptr;
    QPushButton* btAccept = nullptr;  // "Επιλογή Μήνα Χρήσης"
    QPushButton* btExit = nullptr;    // "Έξοδος    "

    void FormCreate();
    void cbYpokatSelect();
    void btAcceptClick();
    void btExitClick();
    // Reloads the month grid from XrisiMon, on its first row.
    void showMonths();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfiMain& m_main;
    std::vector<BookMonth> m_months;
    std::vector<int> m_branchCodes;  // of cbYpokat's items after "Έδρα"
};

// `TfiMain.acThBookEEExecute`: brings an open book forward, or marks the head office's printed
// months, asks for the period and opens the book.
void acThBookEEExecute(TfiMain& fiMain);

}  // namespace vlt::books
