#pragma once
// The two modal windows of finalisation: TfiPerKin ("Οριστικοποίηση Κινήσεων") numbers a
// branch's documents up to a date, TfiDeOristik ("Ακύρωση Οριστικοποιημένων Κινήσεων") reopens
// the branch's last finalised month. Both choose the branch in cbYpokat ("Έδρα" first, then the
// branches of the active fiscal year) and draw its state.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt {
class TMaskEditDate;
}

namespace vlt::finalisation {

class TfiPerKin : public QDialog {
    Q_OBJECT
public:
    explicit TfiPerKin(QWidget* parent = nullptr);

    int SelBranchCode = 0;   // 0 the head office, else Ypokat.AA
    QString FinaliseToDate;  // "yyyy/mm/dd", empty until a valid date is accepted
    QString FirstOpenDate;   // "yyyy/mm/dd", the first date that may be finalised

    QComboBox* cbYpokat = nullptr;
    QLabel* lbKeimeno = nullptr;
    QLabel* lbLastOristik = nullptr;
    QLabel* lbFirstNewOristik = nullptr;
    TMaskEditDate* edEosDate = nullptr;  // mask dd/mm/20yy
    QPushButton* btAccept = nullptr;
    QPushButton* btExit = nullptr;

    void ShowFinalisationState();
    void cbYpokatSelect();
    // The check of the end date, run when the focus leaves edEosDate holding a date or none (the
    // field itself refuses a date that does not exist or is not typed whole).
    void edEosDateExit();
    void btAcceptClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_leftToClose = false;  // the focus leaves edEosDate for a click that closes the window
};

class TfiDeOristik : public QDialog {
    Q_OBJECT
public:
    explicit TfiDeOristik(QWidget* parent = nullptr);

    int SelBranchCode = 0;

    QComboBox* cbYpokat = nullptr;
    QLabel* lbKeimeno = nullptr;
    QLabel* lbLastOristik = nullptr;
    QLabel* lb1 = nullptr;
    QLabel* lb2 = nullptr;
    QLabel* lb3 = nullptr;
    QLabel* lbStartDeOristikDate = nullptr;
    QLabel* lbEndDeOristikDate = nullptr;
    QPushButton* btAccept = nullptr;
    QPushButton* btExit = nullptr;

    void ShowLastFinalizedMonth();
    void cbYpokatSelect();
    void btAcceptClick();
};

// The branch chosen in a branch list: 0 for "Έδρα" or a text that names no branch of the year.
int branchOfDescription(const QString& descr);

}  // namespace vlt::finalisation
