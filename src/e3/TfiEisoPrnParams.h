#pragma once
// "Παράμετροι Εκτύπωσης Δηλώσεων" of the E3: the paper (A4 page by page, or A3 sheets that fold
// into the four-page form), two-sided printing, copies, the pages, two extra margins and the print
// font; then a print on the session's printer or an export into "DilosiE3.Pdf" in the data root.
// It prints the global E3 record (TheE3Record()) as the E3 window left it; it stays open after a
// print or an export, until "Έξοδος".
//
// Every page or sheet printed on its own is a job of its own; a two-sided print is one job of two
// pages (A4: pages 1 and 2, or 3 and 4) or of the two A3 sheets (pages 4 and 1, then 2 and 3).
// The jobs go to e3PrintOutput() (E3PrintJob.h).
#include <QDialog>
#include <QSet>
#include <memory>

#include "e3/E3PrintForms.h"
#include "e3/E3PrintJob.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vlt {
class TEditReal;
}

namespace vlt::e3 {

class TfiEisoPrnParams : public QDialog {
    Q_OBJECT
public:
    explicit TfiEisoPrnParams(QWidget* parent = nullptr);  // runs FormCreate
    ~TfiEisoPrnParams() override;

    // The paper: item 0 A4 page by page, item 1 A3 sheets; a click runs SelectPages.
    QGroupBox* rgTipos = nullptr;
    QButtonGroup* rgTiposItems = nullptr;
    QCheckBox* cbDuplex = nullptr;
    QCheckBox* cbDupE2Ver = nullptr;
    QLabel* lbCopies = nullptr;
    // The copies: an edit with its up-down arrows (ud2).
    QSpinBox* edCopies = nullptr;
    QGroupBox* gbPageSelect = nullptr;
    QCheckBox* cbPage1 = nullptr;
    QCheckBox* cbPage2 = nullptr;
    QCheckBox* cbPage3 = nullptr;
    QCheckBox* cbPage4 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* cbLogistis1 = nullptr;
    QCheckBox* cbLogistis2 = nullptr;
    QLabel* lbLogistis1 = nullptr;
    QLabel* lbLogistis2 = nullptr;
    QCheckBox* cbColoredPrint = nullptr;  // kept for the user's eye: the output is the same
    QLabel* lbMoreMargin = nullptr;
    TEditReal* edMoreMargin = nullptr;
    QLabel* lbMoremarginLeft = nullptr;
    TEditReal* edMoreMarginLeft = nullptr;
    QPushButton* Label9 = nullptr;  // "Επιλογή Γραμματοσειράς", drawn as a link
    QLabel* lbFont = nullptr;
    QPushButton* btPrint = nullptr;
    QPushButton* ShowPdf = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // The item of rgTipos chosen (0 A4, 1 A3); setting it is a click on the item.
    int rgTiposItemIndex() const;
    void clickRgTipos(int index);

    void SetPrintKind(int Kind);
    void FormCreate();
    void SelectPages();
    void Label9Click();
    void btPrintClick();
    void ShowPdfClick();
    void BitBtn2Click();
    void ComposeDeclarationPrint();
    void PrepareE3Page1(bool PrintNow);
    void PrepareE3Page2(bool PrintNow);
    void PrepareE3Page3(bool PrintNow);
    void PrepareE3Page4(bool PrintNow);
    void PrepareE3Sheet41(bool PrintNow);
    void PrepareE3Sheet23(bool PrintNow);
    // The composite jobs' pages by CompositePages: A4 pages 1 to 4 in that order; A3 1 the sheet
    // of pages 4 and 1, 2 the sheet of pages 2 and 3.
    QList<const E3PrintForm*> qrCompRepA4AddReports() const;
    QList<const E3PrintForm*> qrCompRepA3AddReports() const;

    // The copies typed: below 1, or no number, count as 1.
    int copiesCount() const;
    // The extra top (T) and left (L) margins in millimetres.
    double moreMarginTop() const;
    double moreMarginLeft() const;

    // "DilosiE3.Pdf" and its place in the data root.
    static QString pdfFileName();
    static QString pdfFilePath();

private:
    struct Prepared {
        std::unique_ptr<E3PrintForm> form;
        QString title;
    };

    Prepared& slot(E3PrintFormKind kind);
    void prepare(E3PrintFormKind kind, const QString& title, bool PrintNow);
    // Prints the job, or appends it to the PDF in an export run.
    void sendJob(const E3PrintJob& job);
    void printComposite(E3Paper paper, const QList<const E3PrintForm*>& pages, E3Duplex duplex,
                        const QMarginsF& margins);
    void freeForms();
    bool choosePrinter();

    int PrintKind = 0;
    QSet<int> CompositePages;
    bool PdfExport = false;
    bool m_printFailed = false;
    Prepared m_forms[6];
};

// ApplyPrintFont: the print font of "WParams/Font.txt" ("Arial" without it) for every label of
// the form. "Arial", the forms' own face, is drawn in the program's face of Arial's metrics
// (report::formFamilyFor); any other font chosen is drawn as named.
void ApplyPrintFont(E3PrintForm& form);

// The margins in millimetres (left, top, right, bottom) of a page or sheet with the extra top
// margin T and left margin L, from its design margins: printed on its own, or in a two-sided job.
// None is below 0 (a larger extra margin takes the opposite one down to 0, no further).
QMarginsF e3SingleMargins(const E3PrintForm& form, double T, double L);
QMarginsF e3DuplexMargins(const E3PrintForm& form, double T, double L);

}  // namespace vlt::e3
