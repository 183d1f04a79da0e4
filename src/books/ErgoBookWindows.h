#pragma once
// The two modal windows of the text printouts beside the monthly book: the building cost book
// ("Βιβλίο Κοστολογίου Οικοδομών") and the pre-print of the book's pages ("Προεκτύπωση Βιβλίου
// Εσόδων - Εξόδων").
#include <QDialog>
#include <vector>

#include "books/ErgoBook.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vlt {
class EntryKeys;
class TEditInt;
class TMaskEditDate;
class TfiMain;
}  // namespace vlt

namespace vlt::books {

class TfiErgoBook : public QDialog {
    Q_OBJECT
public:
    explicit TfiErgoBook(TfiMain& fiMain, QWidget* parent = nullptr);

    int ProjectCode = 0;
    QComboBox* cbYpokat = nullptr;
    TMaskEditDate* edBookStartDate = nullptr;
    TMaskEditDate* edBookEndDate = nullptr;
    QCheckBox* cbOnThewrimeno = nullptr;
    QCheckBox* cbPrintOnKroystiko = nullptr;
    QPushButton* btBookPreview = nullptr;  // tag 1
    QPushButton* btBookPrint = nullptr;    // tag 2
    QPushButton* btExit = nullptr;

    void FormCreate();
    void cbYpokatSelect();
    // Both buttons: 1 preview, 2 print.
    void btBookPreviewClick(int tag);
    // The text mode: the "E" file to the print queue.
    void PrintTextBook(const std::vector<ErgoRow>& rows);
    // The rows of the last build (the print buffer's rows).
    std::vector<ErgoRow> Rows;

private:
    TfiMain& m_main;
    EntryKeys* m_keys = nullptr;
};

class TfiProBook : public QDialog {
    Q_OBJECT
public:
    explicit TfiProBook(TfiMain& fiMain, QWidget* parent = nullptr);

    QLineEdit* edEpwnymia = nullptr;
    QLineEdit* edAFM = nullptr;
    QLineEdit* edDOY = nullptr;
    QLineEdit* edTitle = nullptr;
    TEditInt* edApoNo = nullptr;
    TEditInt* edEosNo = nullptr;
    QSpinBox* edPsifia = nullptr;  // with its up-down (udPsifia)
    QPushButton* btPrintProBook = nullptr;    // tag 1
    QPushButton* btPreviewProBook = nullptr;  // tag 2
    QPushButton* btExit = nullptr;

    void edApoNoExit();
    void edEosNoExit();
    // Both buttons: 1 print, 2 preview.
    void btPrintProBookClick(int tag);

private:
    TfiMain& m_main;
    EntryKeys* m_keys = nullptr;
    int m_apoOnEntry = 0;  // the numbers as their fields were entered
    int m_eosOnEntry = 0;
};

}  // namespace vlt::books
