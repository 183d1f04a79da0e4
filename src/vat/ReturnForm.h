#pragma once
// The return form: a replica of the official paper form on which the user fills a VAT return.
// Its pages are drawn from the layout's page table; an edit or an X-box lies over every box.
// The form owns its record; the dispatcher of the return command fills it and calls, in this
// order, ClearEdits, ClearSpeedButtons, RecordToControls and RecalculateReturn, then clears
// Modified and, for a stored return, SaveAllowed.
//
// Every exit from an amount edit recalculates the whole return (ControlsToRecord, AutoCalcVat,
// ClearEdits, RecordToControls). The save writes the record into its table in one transaction;
// a return saved before is overwritten only while it is the table's last row.
#include <QFont>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/StoredAmount.h"
#include "vat/ReturnPages.h"
#include "vat/ReturnPortal.h"
#include "vat/ReturnRecords.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vlt {
class Database;
class QxEdit;
class TEditInt;
class TEditReal;
class TMaskEditDate;
}  // namespace vlt

namespace vlt::vat {

class ReturnPage;
class TfiPrnParams;

// What distinguishes one layout's form from another.
struct FormTraits {
    QString objectName;    // "fiF1"
    QString caption;       // "Φ1"
    QString pageControl;   // "pcF1"
    bool clearRecordFirst = false;  // ControlsToRecord starts from an empty record
    bool stampEntryDate = false;    // ControlsToRecord sets KataxDate to today every time
    QStringList unwatchedEdits;     // header edits whose change does not mark the return changed
    QString pdfName;                // "F1.pdf", in the data root
};

// The fonts a return's pages draw on the screen (its captions, and its boxes' controls in the
// fonts of their heights), for the fonts readied before the first return opens.
QList<QFont> screenFontsOf(const PageTable& pages);

// A written PDF file passes; one that could not be written is said in an error box over parent
// (naming the file). Returns written.
bool writtenOrSaid(bool written, const QString& path, QWidget* parent);

class TReturnForm : public QWidget {
    Q_OBJECT
public:
    TReturnForm(const FormTraits& traits, const PageTable& pages, std::unique_ptr<ReturnRecord> record,
                QWidget* parent = nullptr);
    ~TReturnForm() override;

    ReturnRecord& record() { return *m_record; }
    const PageTable& pageTable() const { return m_pages; }

    // Modified: the user changed something since the return was shown or saved (also named
    // ReturnChanged). SaveAllowed: false for a stored return shown again (ReturnEditable).
    bool Modified = false;
    bool SaveAllowed = true;

    QTabWidget* pcPages = nullptr;  // objectName from the traits ("pcF1"); tabs ts1, ts2, ..., ts3 last
    QList<QWidget*> tabs;           // the form's page tabs
    QWidget* ts3 = nullptr;         // the tax-portal tab
    QWidget* Panel3 = nullptr;
    QLineEdit* edUserName = nullptr;
    QLineEdit* edPassword = nullptr;  // password mode
    QPushButton* btLoadForm = nullptr;
    QPushButton* btFillForm = nullptr;
    QCheckBox* cbCalcOff = nullptr;
    QLabel* lbOlografos = nullptr;
    TEditInt* edEkproth = nullptr;
    QMenu* pmMenu = nullptr;  // attached to no control
    // The tax-portal automation of this window (the idle driver until the portal installs one);
    // each layout attaches it once built.
    std::unique_ptr<ReturnPortalDriver> Portal;
    QAction* miInitSb = nullptr;
    QAction* miInitEd = nullptr;
    QAction* miSave = nullptr;
    QAction* miPreview = nullptr;  // only on the forms with a preview (addPreviewItem)
    QAction* miPrint = nullptr;
    QAction* miClose = nullptr;

    // Controls by component name (null when the form has none of that name and kind).
    TEditReal* amountEdit(int code) const { return m_amounts.value(code); }
    QList<TEditReal*> amountEdits() const;
    QToolButton* speedButton(const QString& name) const;
    QLineEdit* headerEdit(const QString& name) const;
    TMaskEditDate* dateEdit(const QString& name) const;
    ReturnPage* page(int n) const { return m_pageWidgets.value(n - 1); }

    // ---- Operations of every layout.
    void RecordToControls();
    void ControlsToRecord();
    void ClearSpeedButtons();
    void ClearEdits();
    void RecalculateReturn();
    // The automatic calculation over the record; a layout without one leaves it as it is.
    virtual void AutoCalcVat() {}
    // The kind of the return (Descr) from the form's kind marks.
    virtual QString descrFromControls() const;

    // Save: true when the return was written. The box being typed in is left first; a text it
    // refuses writes nothing.
    bool miSaveClick();
    void miPrintClick();
    // A change typed into a box (none while the form recalculates: the boxes it rewrites are no
    // change of the user's).
    void EditsChange();
    // Leaving a box recalculates the return; a change typed into a box that marks its change on
    // leaving (markChangedOnExit) marks the return changed then.
    void EditsExit();
    // What the return command makes of a record it has filled before it shows the window (its
    // boxes cleared, filled from the record and read back, RecalculateReturn) and what a save then
    // stores, made on rec alone: the boxes read back as this window's controls hold them (two
    // decimals, only the boxes of its pages where it starts each read-back from an empty record),
    // calculated by the layout's AutoCalcVat with this window's options (its rates, check boxes,
    // the company's pro-rata), and read back again. No control is touched; the window's own record
    // is put back.
    void calculateAsShown(ReturnRecord& rec);
    // Page Up / Page Down over the form's pages.
    void showPreviousPage();
    void showNextPage();

protected:
    // The box marks the return changed when it is left after a change, not as it is typed in.
    void markChangedOnExit(QxEdit* e);
    // The check box "Χωρίς υπολογισμό διαφορών Φ.Π.Α. από βιβλία (κωδ. 402 και κωδ. 412)"
    // (cbCalc402_412) on page 1, for the layout to place and connect.
    QCheckBox* addCalc402_412Box();
    // Sets the box on its own line from `topLeft()` of page 1 (asked again whenever the page's
    // width changes), as wide as its text needs; a page too short for it grows below its drawn page.
    void placeCalc402_412Box(QCheckBox* box, const std::function<QPoint()>& topLeft);
    // The end of a layout's creation: the first tab shown, nothing changed, saving allowed.
    void showFirstPageUnchanged();
    // Runs a computation from the books over the open data: the notice it returns (when not
    // empty) is shown as a warning; a computation that stops (ReturnComputeError) is said as a
    // warning, a storage error as an error. False when it stopped or no data is open.
    bool computeFromBooksWith(const std::function<QString(Database& db)>& compute);
    // The calculation a computation asks of its figures: run on the record alone as calculateAsShown
    // runs it, with the figures given, and handed back in rec; the window's own record and sums are
    // put back after.
    template <class Rec, class Sums>
    std::function<void(Rec&, const Sums&)> shownAsOn(Sums& windowSums) {
        return [this, &windowSums](Rec& rec, const Sums& sums) {
            const Sums keptSums = windowSums;
            windowSums = sums;
            calculateAsShown(rec);
            windowSums = keptSums;
        };
    }

    // The menu item "miPreview", made on the first call, for a layout whose printouts have a
    // preview to connect; the main window's Preview runs it.
    QAction* addPreviewItem();
    // Called at the end of RecordToControls, for what a layout shows beyond its boxes.
    virtual void afterRecordToControls() {}
    // Paints the chosen pages (1-based numbers) on the printer or, with pdfPath set, into that
    // PDF file; called after ControlsToRecord. False when the PDF could not be written (said in
    // an error box) or nothing was printed; the default prints nothing.
    virtual bool printPages(const QList<int>& pages, const TfiPrnParams& options, const QString& pdfPath);
    // The printer dialog: the main window's (keeping its printer between prints), or a fresh one
    // without a main window. False when cancelled.
    bool choosePrinter();
    // Number of printable pages the print options offer.
    virtual int printablePages() const { return int(tabs.size()); }

    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // The VAT rates at a date (TdmTables::GetVatRates, none without data) and which of them the
    // reading refuses as stored (the calculation works out no box at such a one); while a
    // computation from the books runs, each date's are read once. Each rate the reading refuses is
    // named once in the window, in one notice after the calculation or computation that met it.
    void vatRatesAt(const QString& date, std::array<double, 6>& rates, std::array<bool, 6>& unread);
    // The active fiscal year's pro-rata for the calculation of a periodic return (box 411 of 377),
    // and whether the reading refuses it as stored (unread: then it means nothing). Such a one is
    // named with the rates (nameUnreadRates) once in the window's life, where the return's 377 is
    // not 0 by then.
    double prorataOfYear(bool& unread);

private:
    // rec as RecordToControls and ControlsToRecord leave it, on the record alone.
    void readBackRecord(ReturnRecord& rec);
    // What of the record a control holds: an amount box, or the bytes of a text, a date, a
    // number or one flag (at: offset in the Details part), worked out once.
    struct BoundBytes {
        int amount = 0;
        int at = 0;
        int size = 0;
    };
    const std::vector<BoundBytes>& boundBytes();
    // Watches the header's tax-office code (the text edit of the record's DoyCode).
    void watchTaxOfficeCode();
    void buildPages();
    void buildPortalTab();
    void buildMenu();
    void drawGlyph(QToolButton* b, const QString& caption);
    void xboxClicked(QToolButton* b, bool checked);
    Database* database() const;
    // A tick of the form's check boxes changes the return.
    void markChanged();

    FormTraits m_traits;
    const PageTable& m_pages;
    std::unique_ptr<ReturnRecord> m_record;
    QList<ReturnPage*> m_pageWidgets;
    QHash<int, TEditReal*> m_amounts;
    QHash<QString, QWidget*> m_controls;  // by lower-case component name
    QHash<QToolButton*, const PageItem*> m_buttons;
    QList<QToolButton*> m_buttonOrder;
    bool m_recalculating = false;
    std::vector<BoundBytes> m_boundBytes;
    bool m_boundReady = false;
    bool m_boundAfm = false, m_boundLastName = false;
    bool m_keepRates = false;  // while a computation from the books runs
    struct KeptRates {
        std::array<double, 6> rates{};
        std::array<bool, 6> unread{};
    };
    QHash<QString, KeptRates> m_keptRates;
    // The rates the reading refuses met by vatRatesAt: each one's key once in the window's life
    // (m_unreadRatesNamed), and what says those not yet shown.
    QSet<QString> m_unreadRatesNamed;
    QStringList m_unreadRatesToName;
    // Whether the calculation reads the fiscal year's pro-rata (prorataOfYear), and whether the
    // one the reading refuses was named.
    bool m_readsProrata = false;
    bool m_unreadProrataNamed = false;
    // Shows the notice of the rates met and not yet named (unreadRatesNotice), once, and the
    // notice of a pro-rata the reading refuses where 377 is not 0 (unreadProrataNotice), once.
    void nameUnreadRates();
    bool m_changeOnExit = false;  // a box of markChangedOnExit was typed in since the last exit
};

// Messages of the save and the close.
QString storedReturnMessage();    // "ΠΡΟΣΟΧΗ!!!!!!.Δεν μπορείτε να τροποποιήσετε καταχωρημένη δήλωση. ..."
QString notLastReturnMessage();   // "ΠΡΟΣΟΧΗ!!!!! Η δήλωση που θέλετε να αποθηκεύσετε δεν είναι η τελευταία. ..."
QString overwriteQuestion();      // "Το έντυπο αυτό υπάρχει ήδη στο αρχείο. Να γίνει επικάλυψη των στοιχείων;"
// The notice of the VAT rates the reading refuses as stored (a line each, unreadVatRate): the VAT
// boxes worked out at them are not worked out and stay as they are.
QString unreadRatesNotice(const QStringList& rates);
// The notice of the fiscal year's pro-rata the reading refuses as stored: what it holds, that 411
// is not worked out of it and stays as it is, and where to type it again.
QString unreadProrataNotice(const StoredAmount& prorata);
QString savedMessage();           // "Η αποθήκευση ολοκληρώθηκε με επιτυχία"
QString overwrittenMessage();     // "Η μεταβολη των στοιχείων ολοκληρώθηκε με επιτυχία"
QString closeQuestion();          // "Έχετε κάνει μεταβολές στη Δήλωση. Να αποθηκευτούν πρίν από την έξοδo;"

}  // namespace vlt::vat
