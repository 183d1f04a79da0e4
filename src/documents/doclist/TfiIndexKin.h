#pragma once
// The document list 'Διαχείριση Κινήσεων' (modal): the documents of the active fiscal year for a
// period and a company branch, optionally of one document type and one counterparty, with the
// lines, totals and counterparty of the chosen document. From it a document is deleted with all
// it put into other tables, handed to the entry window for a change (the window closes with OK,
// tblParastat standing on it) or the list is printed as a journal of movements.
//
// It works on the data module's tblParastat (filtered by the list), tblKin (its lines) and tblSyn,
// which its caller opens before and closes after (runDocumentList). The branch chosen is kept in
// the main window's BookBranchCode / BookBranchDescr; the period comes from its PeriodStartDate /
// PeriodEndDate (the active fiscal year's dates when there is no main window).
#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt {
class RowGrid;
class StringGrid;
class TMaskEditDate;
}  // namespace vlt

namespace vlt::documents {

class DocumentListRows;

class TfiIndexKin : public QDialog {
    Q_OBJECT
public:
    explicit TfiIndexKin(QWidget* parent = nullptr);
    ~TfiIndexKin() override;

    // ---- Filter.
    TMaskEditDate* edBookStartDate = nullptr;
    TMaskEditDate* edBookEndDate = nullptr;
    QComboBox* cbYpokat = nullptr;            // "Έδρα", then the fiscal year's branches
    QLineEdit* edParCat = nullptr;            // document type code
    QPushButton* sbSelectParCat = nullptr;    // the document-type picker
    QLineEdit* edCustAFM = nullptr;           // counterparty tax number
    QPushButton* sbSelectCust = nullptr;      // the counterparty picker
    QPushButton* btGo = nullptr;              // applies the filter and refills

    // ---- Documents and the chosen document.
    // 13 columns, 6..12 hidden (see DocumentListStore.h), over the rows of m_rows.
    RowGrid* sgParastatika = nullptr;
    StringGrid* dbKiniseis = nullptr;     // the lines of the current document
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
    QAction* acChange = nullptr;  // "Μεταβολή" (F3; Enter in the grid, double click)
    QAction* acDel = nullptr;     // "Διαγραφή" (Delete)
    QAction* acExit = nullptr;    // "Έξοδος" (Esc)
    QPushButton* btChange = nullptr;
    QPushButton* btDel = nullptr;
    QPushButton* btExit = nullptr;
    QPushButton* ToolButton2 = nullptr;  // "Εκτύπωση"

    // The branch chosen: 0 the head office ("ΕΔΡΑ"), else Ypokat.AA ("Υποκατ." + its Descr).
    int BookBranchCode = 0;
    QString BookBranchDescr;

    // Filters tblParastat: branch, dates from..to ("yyyy/mm/dd"), and the type and tax number
    // when given (bound values, never filter text).
    void ApplyDocumentFilter(int branch, const QString& start, const QString& afm, const QString& type,
                             const QString& end);
    // Refills the grid from the filtered tblParastat in date order, keeping the rows dated between
    // the two date edits, and shows the first row's document. Storage errors are shown (the grid
    // is then empty).
    void FillDocumentGrid();

    // Handlers.
    void sgParastatikaClick();  // tblParastat to the row's document; lines, totals, counterparty
    void aclKinUpdate();        // the totals and special taxes of the current document
    void cbYpokatSelect();
    void btGoClick();
    void sbSelectParCatClick();
    void sbSelectCustClick();
    void acDelExecute();
    void acChangeExecute();
    void ToolButton2Click();

    // The hidden AA of the current grid row; 0 when the row has none.
    int currentAA() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void setBranch(int code, const QString& descr);
    void refilter();
    void clearDocument();
    void showLines();

    std::unique_ptr<DocumentListRows> m_rows;  // the documents the grid shows
    QList<int> m_branchCodes;  // the branch of each entry of cbYpokat after "Έδρα"
    bool m_filling = false;    // the grid is being refilled: its clicks wait for the end
};

// The message of a grid row whose document is no longer in the table.
QString documentMissingMessage();

}  // namespace vlt::documents
