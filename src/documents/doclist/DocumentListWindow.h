#pragma once
// What the two 'Διαχείριση Κινήσεων' windows share: the document list (TfiIndexKin) and the myDATA
// window (TfiMdIndexKin). Both filter the documents of a period by company branch, document type
// and counterparty, show the chosen document's lines, totals and counterparty, and change, delete
// and print documents. Each window lays the parts out and fills its own document grid; this base
// makes the parts, keeps the branch chosen and runs the commands whose logic is the same.
//
// The branch chosen is also kept in the main window's BookBranchCode / BookBranchDescr; the
// period comes from its PeriodStartDate / PeriodEndDate (the active fiscal year's dates when
// there is no main window).
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "core/StoredAmount.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt {
class StringGrid;
class TMaskEditDate;
}  // namespace vlt

namespace vlt::documents {

class DocumentListWindow : public QDialog {
public:
    // ---- Filter.
    TMaskEditDate* edBookStartDate = nullptr;
    TMaskEditDate* edBookEndDate = nullptr;
    QComboBox* cbYpokat = nullptr;          // "Έδρα", then the fiscal year's branches
    QLineEdit* edParCat = nullptr;          // document type code
    QPushButton* sbSelectParCat = nullptr;  // the document-type picker
    QLineEdit* edCustAFM = nullptr;         // counterparty tax number
    QPushButton* sbSelectCust = nullptr;    // the counterparty picker
    QPushButton* btGo = nullptr;            // applies the filter and refills

    // ---- The chosen document.
    StringGrid* dbKiniseis = nullptr;  // the lines of the current document
    QLabel* lblKathariAxia = nullptr;
    QLabel* lblAxiaFpa = nullptr;
    QLabel* lblTotalAxia = nullptr;
    QLabel* lblEidikosForosDescr = nullptr;
    QLabel* lblEidikosForosPoso = nullptr;
    QLabel* lblEidikosForosDescr2 = nullptr;
    QLabel* lblEidikosForosPoso2 = nullptr;
    QLabel* lbSynName = nullptr;
    QLabel* lbSynAFM = nullptr;
    QLabel* lbSynJob = nullptr;
    QLabel* lbSxolia = nullptr;  // the reason of a document without counterparty

    // ---- Commands (action list aclKin) and their buttons.
    QAction* acChange = nullptr;  // "Μεταβολή" (F3)
    QAction* acDel = nullptr;     // "Διαγραφή" (Delete)
    QAction* acExit = nullptr;    // "Έξοδος" (Esc)
    QPushButton* btChange = nullptr;
    QPushButton* btDel = nullptr;
    QPushButton* btExit = nullptr;
    QPushButton* ToolButton2 = nullptr;  // "Εκτύπωση"

    // The branch chosen: 0 the head office ("ΕΔΡΑ"), else Ypokat.AA ("Υποκατ." + its Descr).
    int BookBranchCode = 0;
    QString BookBranchDescr;

protected:
    explicit DocumentListWindow(QWidget* parent);

    static QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = {});

    // The filter's edits and buttons, made in the order of the window's focus chain; the window
    // lays them out.
    enum class FilterOrder { DatesFirst, BranchFirst };
    void createFilterWidgets(FilterOrder order);
    // dbKiniseis with the lines' headings, amounts right-aligned.
    void createLinesGrid();
    // The "Σύνολα Παραστατικού" box with the totals' labels, and the "Συναλλασσόμενος" box.
    QGroupBox* createTotalsBox();
    QGroupBox* createCounterpartyBox();
    // The three actions, then the four command buttons (each window may make buttons of its own
    // between the two); Έξοδος closes the window, the buttons trigger their actions.
    void createActions();
    void createCommandButtons();

    // The head office chosen, the branches of the active fiscal year in cbYpokat and the period in
    // the date edits; returns the period ("yyyy/mm/dd").
    std::pair<QString, QString> loadBranchesAndPeriod();
    void setBranch(int code, const QString& descr);
    // The branch of cbYpokat's current entry becomes the one chosen.
    void takeBranchOfCombo();
    // The pickers: true when a choice went into edParCat / edCustAFM.
    bool pickDocumentTypeToFilter();
    bool pickCounterpartyToFilter();

    // The totals and special taxes of a document.
    // Each amount as stored: one the reading refuses is shown as it stands.
    struct Totals {
        StoredAmount kathariAxia, axiaFpa, totalAxia;
        QString eForosDescr;
        StoredAmount eForosPoso;
        QString eForosDescr2;
        StoredAmount eForosPoso2;
    };
    void clearTotals();
    void showTotals(const Totals& t);

    // Deletes document aa of the current row (its grid cells AAArticle and InvoiceMark given):
    // the delete right, the finalisation and myDATA-mark refusal and the question, then the
    // deletion in one transaction; refusals and failures are told (missingMessage when the
    // document is not stored). A document awaiting its myDATA answer is refused first, with what
    // to do (AwaitingMyData when the store found it so after the question). NotDone when nothing
    // was tried; Failed when the storage failed.
    enum class DeleteOutcome { NotDone, Failed, Deleted, RefusedFinal, Missing, AwaitingMyData };
    DeleteOutcome deleteChosenDocument(qint64 aa, const QString& aaArticle, const QString& invoiceMark,
                                       const QString& missingMessage);

    // Asks for the printer and prints the journal of movements of the grid rows given (their
    // first twelve columns as in the document list's grid) for the branch and period chosen.
    // `damage` names the documents left out of it (core/DamageNotice), shown once the printer is
    // chosen.
    void printJournal(const QList<QStringList>& gridRows, const QString& damage = {});

    // The period of the rows the grid shows ("yyyy/mm/dd"), as they were read: the printout's
    // heading names it, whatever the date fields hold since.
    QString m_rowsStart, m_rowsEnd;

private:
    QList<int> m_branchCodes;  // the branch of each entry of cbYpokat after "Έδρα"
};

}  // namespace vlt::documents
