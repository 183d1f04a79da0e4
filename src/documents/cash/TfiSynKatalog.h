#pragma once
// 'Εκτύπωση Καταλόγου Συναλλασσόμενων': the printed list of customers or suppliers, without or
// with their balances, or only those with a balance, in name order (TfiPrintSynKatalog).
#include <QDialog>

class QPushButton;

namespace vlt {
class TRadioGroupBox;
}

namespace vlt::documents {

class TfiPrintSynKatalog;

class TfiSynKatalog : public QDialog {
    Q_OBJECT
public:
    explicit TfiSynKatalog(QWidget* parent = nullptr);

    TRadioGroupBox* rgSynKat = nullptr;     // "Πελάτες", "Προμηθευτές"
    TRadioGroupBox* rgPrintType = nullptr;  // the three print choices
    QPushButton* btPreview = nullptr;       // "Προεπισκόπιση"
    QPushButton* btPrint = nullptr;         // "Εκτύπωση"
    QPushButton* btExit = nullptr;          // "Έξοδος"

    // BuildCounterpartyList and the report with its labels, ready to print; false on a storage
    // failure (shown). Movements whose amount the reading refuses as stored, which no balance
    // holds, are named first (unreadAmountsNotice).
    bool BuildReport(TfiPrintSynKatalog& rep);
    // BuildReport, then the print dialog and the preview (true) or the print.
    void PrintCounterpartyList(bool preview);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vlt::documents
