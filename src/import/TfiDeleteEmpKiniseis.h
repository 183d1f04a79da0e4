#pragma once
// "Διαγραφή Κινήσεων από Εμπορικό": removes, for a range of dates of the active fiscal year, every
// document the imports wrote, with its lines, in one transaction (`DeleteImported`). A range that
// holds a document sent to myDATA (carrying its MARK) or awaiting its myDATA answer is refused
// whole, naming the documents.
#include <QDialog>

class QPushButton;

namespace vlt {
class TMaskEditDate;
}

namespace vlt::import {

class TfiDeleteEmpKiniseis : public QDialog {
    Q_OBJECT
public:
    explicit TfiDeleteEmpKiniseis(QWidget* parent = nullptr);

    TMaskEditDate* edStartDate = nullptr;
    TMaskEditDate* edEndDate = nullptr;
    QPushButton* btDeleteKiniseis = nullptr;  // "Διαγραφή Κινήσεων"
    QPushButton* btExit = nullptr;            // "Έξοδος"
    int LastDeleted = -1;                     // documents the last deletion removed

    void btDeleteKiniseisClick();
    void btExitClick();
    void DeleteImported();
};

}  // namespace vlt::import
