#pragma once
// The movement dialog 'Επεξεργασία Ταμειακής Κίνησης' of the counterparty window and, in its cash
// mode, of the cash book. The caller fills it and shows it modally; OK means that the fields
// passed the checks (date, amount and, for a counterparty's cheque, the cheque's fields); the
// caller writes the row.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vlt {
class TEditReal;
class TMaskEditDate;
class TRadioGroupBox;
}  // namespace vlt

namespace vlt::documents {


class TfiNewKinisiTameioy : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewKinisiTameioy(QWidget* parent = nullptr);

    bool CashMode = false;

    QGroupBox* gbSynData = nullptr;  // "Στοιχεία Πελάτη"
    QLineEdit* edAFM = nullptr;
    QLineEdit* edBigName = nullptr;
    QLineEdit* edYpokat = nullptr;
    TRadioGroupBox* rgKinisiType = nullptr;  // "Τύπος Κίνησης"
    TEditReal* edPoso = nullptr;
    TMaskEditDate* edKinDate = nullptr;
    QLabel* lbAitiologia = nullptr;  // "Αιτιολογία :"
    QLineEdit* edAitiologia = nullptr;
    QGroupBox* gbEpitagiData = nullptr;  // "Στοιχεία Επιταγής"
    TMaskEditDate* edEpitagiEkdDate = nullptr;
    TMaskEditDate* edEpitagiLixiDate = nullptr;
    QLineEdit* edEpitagiBank = nullptr;
    QToolButton* sbSelectBank = nullptr;
    QLineEdit* edEpitagiNbr = nullptr;
    QLineEdit* edAA = nullptr;  // hidden: the KinAA of a changed row, empty for a new one
    QPushButton* btSave = nullptr;  // "Αποθήκευση Κίνησης"
    QPushButton* btExit = nullptr;

    // The radio's items: the texts given, one radio button each (at most four).
    void SetItems(const QStringList& texts);
    QStringList Items() const;
    // The cash mode of the cash book: counterparty and cheque boxes hidden, the reason shown, the
    // radio "Επιλέξτε Είσπραξη / Πληρωμή" with "Είσπραξη Μετρητών" and "Πληρωμή Μετρητών".
    void SetCashMode();

    // The checks, then OK (F2 does the same). A changed movement's stored amount the reading
    // refuses (edPoso->setStored), left untouched, passes the amount check and is kept as stored;
    // one that shows nothing (an empty text, nothing stored) is refused by name, the focus there.
    void btSaveClick();
    // Item 1 (cheque) enables the cheque box; any other item disables it.
    void rgKinisiTypeClick();
    // The bank picker over tblBanks: the chosen bank into the bank edit.
    void sbSelectBankClick();

    static QString emptyDateMessage();
    static QString zeroAmountMessage();
    static QString incompleteChequeQuestion();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vlt::documents
