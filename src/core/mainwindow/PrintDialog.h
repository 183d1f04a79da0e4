#pragma once
// The main window's shared print dialog and open-file dialog. The print dialog shows and edits
// the session's print setup (printer, copies, page range); every report reads that setup.
#include <QString>

class QWidget;

namespace vlt::report {
struct Report;
}

namespace vlt {

class TPrintDialog {
public:
    // The pages the dialog offers (MinPage..MaxPage) and the range it proposes and returns
    // (FromPage..ToPage); 0 and 0: no page range. A report window sets them before Execute.
    int MinPage = 0;
    int MaxPage = 0;
    int FromPage = 0;
    int ToPage = 0;

    // Shows the print dialog over the session's print setup. Confirmed: the setup takes the
    // chosen printer, copies and pages (FromPage/ToPage follow), and true is returned. Cancelled:
    // nothing changes.
    bool Execute(QWidget* parent = nullptr);
    // Sets the offered and proposed range to from..to (1 to 20 for the chart printout).
    void setPages(int from, int to);
    // Back to no page range (0 and 0), in the dialog and in the print setup.
    void clearPages();
};

// The main window's print dialog (one of our own when there is no main window): true when it
// is confirmed.
bool executeMainPrintDialog(QWidget* parent);
// After the main window's print dialog is confirmed, the report is previewed or printed on the
// session's print setup; nothing when it is cancelled.
void printOrPreviewReport(const report::Report& r, bool preview, QWidget* parent);

class TOpenDialog {
public:
    QString InitialDir;  // where the dialog starts; the user's home folder unless set
    QString Filter;      // "Αρχεία κειμένου (*.txt)"
    QString Title;
    QString FileName;    // the chosen file after Execute

    // Shows the open-file dialog; true with FileName set when a file was chosen.
    bool Execute(QWidget* parent = nullptr);
};

}  // namespace vlt
