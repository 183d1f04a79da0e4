#pragma once
// 'Διαχείριση Συναλλαγών με Συναλλασσόμενους': one counterparty's movements as customer or as
// supplier, for one company branch or all, for a period, with the balance carried from before the
// period, the running balance of every row, the turnover and the net movement after the period;
// new, changed and deleted receipts, payments and opening balances through the movement dialog;
// the counterparty card. The computations are movements::ComputeCounterpartyBalance and
// movements::SaveCounterpartyMovement; every write is followed by a whole period refresh, so the
// running balances always include everything before the period.
#include <QDialog>
#include <QList>
#include <QString>

#include "documents/movements/MovementBook.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace vlt {
class StringGrid;
class TMaskEditDate;
}  // namespace vlt

namespace vlt::documents {

class TfiNewKinisiTameioy;

class TfiSynalages : public QDialog {
    Q_OBJECT
public:
    explicit TfiSynalages(QWidget* parent = nullptr);
    ~TfiSynalages() override;

    QLineEdit* edAFM = nullptr;
    QLineEdit* edBigName = nullptr;
    QToolButton* sbGetSyn = nullptr;
    QComboBox* cbYpokat = nullptr;       // "Έδρα", "Συνολικά (Έδρα + Υποκαταστήματα)", its branches
    QComboBox* cbXeirismos = nullptr;    // "Ως Πελάτη", "Ως Προμηθευτή"
    QLineEdit* edTziros = nullptr;       // turnover of the period
    QComboBox* cbCompYpokat = nullptr;   // "Έδρα", "Συνολικά (Έδρα + Υποκαταστήματα)", the year's branches
    TMaskEditDate* edDateApo = nullptr;
    TMaskEditDate* edDateEos = nullptr;
    QPushButton* btGo = nullptr;
    StringGrid* dbgKiniseis = nullptr;
    QWidget* pnBefore = nullptr;
    QLabel* lbDateApo = nullptr;
    QLineEdit* edYpoloipoBefore = nullptr;
    QLineEdit* edTzirosPrin = nullptr;
    QWidget* pnAfter = nullptr;
    QLabel* lbDateEos = nullptr;
    QLineEdit* edYpoloipoAfter = nullptr;
    QLineEdit* edTzirosMeta = nullptr;
    QPushButton* btNewKinisi = nullptr;
    QPushButton* btModifyKinisi = nullptr;
    QPushButton* btDeleteKinisi = nullptr;
    QPushButton* btPreviewKartelaSyn = nullptr;
    QPushButton* btPrintKartelaSyn = nullptr;
    QPushButton* btExit = nullptr;

    int CompBranchCode = 0;
    QString SynBranchDescr = movements::headOffice();

    // The company branches of the active fiscal year (AA, Descr) into cbCompYpokat.
    void LoadCompanyBranches();
    // The fiscal year's dates into the two date edits; both panels hidden.
    void ResetPeriod();

    void sbGetSynClick();
    void cbYpokatSelect();
    void cbXeirismosSelect();
    void cbCompYpokatSelect();
    // The period refresh: balance before, net movement after, the period's rows with their
    // running balances and the turnover.
    void btGoClick();
    void btNewKinisiClick();
    void btModifyKinisiClick();
    void btDeleteKinisiClick();
    void btPrintKartelaSynClick(bool preview);

    // What the window shows.
    const movements::CounterpartySelection& selection() const { return m_sel; }
    // The tax number of the counterparty shown (by the picker or a typed number looked up), or
    // empty: what a new movement, the dialog and the card take, whatever the field holds while
    // it is typed in.
    QString shownAfm() const { return m_sel.synAfm.value_or(QString()); }
    const movements::CounterpartyCard& card() const { return m_card; }
    // The movement under the grid's cursor, or null.
    const movements::SynalagRec* currentMovement() const;
    movements::View view() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void afterSelection();
    // The counterparty's branches in cbYpokat after "Έδρα" and "Συνολικά (Έδρα + Υποκαταστήματα)",
    // the first item chosen.
    void fillCounterpartyBranches(const QString& afm);
    // The counterparty part of the selection for the counterparty shown (its tax number, or none)
    // and the head office, the branch list on "Έδρα".
    void selectShownCounterparty();
    // The counterparty of the tax number shown, as the picker shows it.
    void showCounterparty(const QString& afm, const QString& name);
    // No counterparty shown: no name, no branches, no card, no new movement.
    void showNoCounterparty();
    // The tax-number box left (Tab, Enter, a click elsewhere, any command): a number other than
    // the counterparty's shown is looked up and its counterparty shown; an emptied box shows none;
    // a number of no counterparty shows none and is refused in place (the message, the focus back
    // in the box). False when refused. A number left unchanged shows nothing anew.
    bool edAFMExit();
    bool counterpartyChosen() const;
    // "Νέα Κίνηση" is offered for one counterparty branch and one company branch.
    void enableNewMovement();
    void currentRowChanged();
    void showPanels();
    // The dialog prepared for the view; opening items appended when asked.
    void prepareDialog(TfiNewKinisiTameioy& d, bool openingItems) const;
    void saveFrom(TfiNewKinisiTameioy& d, qint64 kinAA);

    movements::CounterpartySelection m_sel;
    movements::CounterpartyCard m_card;
    bool m_shown = false;  // nothing is shown before the first selection
    QString m_from, m_to;  // the period of the last refresh
    QList<int> m_branchCodes;
};

}  // namespace vlt::documents
