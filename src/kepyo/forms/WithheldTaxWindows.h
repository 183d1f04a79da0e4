#pragma once
// The two modal windows of the withheld special taxes: the certificate for one counterparty
// (TfiFAEEP) and the declaration of withheld taxes paid with its analytic statement (TfiFErgol).
// Both compute from the active fiscal year's expense documents when a report button is pressed;
// nothing is stored.
#include <QDialog>

#include "platform/report/Report.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace vlt {
class TEditReal;
class TMaskEditDate;
}  // namespace vlt

namespace vlt::kepyo {

// "Βεβαιώσεις Απόδοσης Παρακρατηθέντων Φόρων ".
class TfiFAEEP : public QDialog {
    Q_OBJECT
public:
    explicit TfiFAEEP(QWidget* parent = nullptr);

    // "Στοιχεία Συναλλασσόμενου"
    QLineEdit* edBigName = nullptr;
    QLineEdit* edAFM = nullptr;
    QLineEdit* edJob = nullptr;
    QLineEdit* edDOY = nullptr;
    QLineEdit* edAddress = nullptr;
    QToolButton* sbGetSyn = nullptr;
    // "Γενικά Στοιχεία"
    QLineEdit* edEForosDescr = nullptr;
    QToolButton* sbGetEForo = nullptr;
    QLineEdit* edDiplotipo = nullptr;
    QLineEdit* edKategory = nullptr;
    TEditReal* edPososto = nullptr;
    QPushButton* btPreview = nullptr;  // tag 1
    QPushButton* btPrint = nullptr;    // tag 2
    QPushButton* btExit = nullptr;

    void sbGetSynClick();
    void sbGetEForoClick();
    // tag 1 previews the certificate, tag 2 prints it.
    void btPreviewClick(int tag);
    void btExitClick() { reject(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "Δήλωση Απόδοσης Παρακρατηθέντων Φόρων ".
class TfiFErgol : public QDialog {
    Q_OBJECT
public:
    explicit TfiFErgol(QWidget* parent = nullptr);

    TMaskEditDate* edStartDate = nullptr;
    TMaskEditDate* edEndDate = nullptr;
    QLineEdit* edEForosDescr = nullptr;
    QToolButton* sbGetEForo = nullptr;
    TEditReal* edPososto = nullptr;
    TEditReal* edProsthetosForos = nullptr;
    QPushButton* btPreview = nullptr;  // tag 1: the declaration
    QPushButton* btPrint = nullptr;    // tag 2: the analytic statement
    QPushButton* btExit = nullptr;

    void sbGetEForoClick();
    void btPreviewClick(int tag);
    void btExitClick() { reject(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vlt::kepyo
