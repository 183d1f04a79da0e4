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
#include <QString>
#include <memory>

#include "documents/doclist/DocumentListWindow.h"

namespace vlt {
class RowGrid;
}  // namespace vlt

namespace vlt::documents {

class DocumentListRows;

class TfiIndexKin : public DocumentListWindow {
    Q_OBJECT
public:
    explicit TfiIndexKin(QWidget* parent = nullptr);
    ~TfiIndexKin() override;

    // The filter, the chosen document's lines, totals and counterparty, the commands and the
    // branch chosen are DocumentListWindow's; Enter in the grid and a double click change too.

    // 13 columns, 6..12 hidden (see DocumentListStore.h), over the rows of m_rows.
    RowGrid* sgParastatika = nullptr;

    // Filters tblParastat: branch, and the type and tax number when given (bound values, never
    // filter text); the dates from..to ("yyyy/mm/dd") are kept for the rows the grid reads.
    void ApplyDocumentFilter(int branch, const QString& start, const QString& afm, const QString& type,
                             const QString& end);
    // Refills the grid from the filtered tblParastat: first the documents whose date no date field
    // reads, whatever the period, then in date order those dated between the filter's dates and
    // between the two date edits; and shows the first row's document. Storage errors are shown
    // (the grid is then empty).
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
    qint64 currentAA() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void refilter();
    void clearDocument();
    void showLines();

    std::unique_ptr<DocumentListRows> m_rows;  // the documents the grid shows
    // The dates of the filter applied last ("yyyy/mm/dd"): the rows listed lie between them and the
    // edits' dates, whatever those hold since (a document whose date no date field reads apart).
    QString m_filterStart, m_filterEnd;
    bool m_filling = false;    // the grid is being refilled: its clicks wait for the end
};

// The message of a grid row whose document is no longer in the table.
QString documentMissingMessage();

}  // namespace vlt::documents
