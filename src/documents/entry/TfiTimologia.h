#pragma once
// The document entry window 'Καταχώριση Κινήσεων' (component "fiTimologia"): an MDI child of the
// main window in which income and expense documents are entered one after another, and in which
// a stored document is shown and changed. It edits the one global document
// Session::current().CurrentParastat.
//
// The class is implemented in three files:
//   TfiTimologia.cpp        the window as a whole, the header (type, series, number, date, cash
//                           register, settlement), the counterparty, the branches and the VAT
//                           regime, the save and the close question, the keys of the header;
//   TfiTimologiaLines.cpp   the twenty lines, their amounts and VAT, the totals and the special
//                           taxes, the account and activity pickers, the line commands and keys;
//   TfiTimologiaMyData.cpp  the myDATA type and line classification labels;
//   EntryCommands.cpp       the main-window command that opens the window.
#include <QList>
#include <QString>
#include <optional>
#include <QStringList>
#include <QWidget>
#include <array>

#include "core/Records.h"
#include "documents/entry/DocumentStore.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QStatusBar;

namespace vlt::mydata {
struct MyDataInvoiceTypeRow;
}

namespace vlt {

class QxEdit;
class TEditReal;
class TMaskEditDate;
class TRadioGroupBox;

namespace scenarios {
struct ScenarioRec;
struct ScenarioAccount;
}  // namespace scenarios

namespace documents::lines {
struct LineAmounts;
}

// One account group a document type allows.
struct TypeGroup {
    QString PrimeLog;
    QString SecLog;
};

// The controls of one line n (1..20); their component names are the name followed by n
// ("edKathariAxia7").
struct LineControls {
    QLabel* AA = nullptr;                // caption n; red when the line stays out of the lists
    QLineEdit* edLogCode = nullptr;      // read-only account code "PP.SS.rrr"
    QPushButton* sbLogCode = nullptr;    // "Επιλογή Λογαριασμού", shown on the current line only
    QLineEdit* edLogDescr = nullptr;     // read-only account description
    TEditReal* edFPAValue = nullptr;     // VAT rate, disabled
    TEditReal* edKathariAxia = nullptr;  // net
    TEditReal* edAxiaFPA = nullptr;      // VAT
    TEditReal* edTotalAxia = nullptr;    // total
    TEditReal* edMSKK = nullptr;         // the activity's coefficient, or the real value
    QPushButton* sbMSKK = nullptr;       // "Επιλογή Κ.Α.Δ. ή Κωδ. Αναμόρφωσης"
    QLineEdit* edMSKKCode = nullptr;     // read-only activity code; hint = its description
    QLabel* lbMSKKDescr = nullptr;       // hidden activity description
    QComboBox* cbFPA = nullptr;          // "NAI" / "OXI": VAT deductibility (EkpFPA)
    QComboBox* cbExeresiFPA = nullptr;   // VAT exemption (ExeresiFPA), 28 entries
    QLabel* lbMyDataXarKat = nullptr;    // myDATA classification category
    QLabel* lbMyDataXarType = nullptr;   // myDATA classification type
};

class TfiMain;

class TfiTimologia : public QWidget {
    Q_OBJECT
public:
    explicit TfiTimologia(QWidget* parent = nullptr);
    ~TfiTimologia() override;

    // ================================================================ TfiTimologia.cpp
    // ---- Header (group gbParItems "Γενικά Στοιχεία Κίνησης", panel pnGeneral).
    QGroupBox* gbParItems = nullptr;
    QWidget* pnGeneral = nullptr;
    QWidget* pnSenaria = nullptr;  // "Έτοιμα Σενάρια": the seven ready-scenario buttons
    std::array<QPushButton*, 7> btSenaria{};
    QxEdit* edParCat = nullptr;            // document type code, typed as Greek capitals
    QPushButton* sbSelectParCat = nullptr;  // "Επιλογή Τύπου Παραστατικού"
    QLabel* edParCatDescr = nullptr;
    QxEdit* edParSeira = nullptr;  // 5 characters
    QxEdit* edParNbr = nullptr;    // 30 characters
    TMaskEditDate* edParDate = nullptr;
    QxEdit* edYpokat = nullptr;  // company branch; empty = head office; not a tab stop
    QPushButton* sbSelectCompYpok = nullptr;
    QxEdit* edSenario = nullptr;
    QPushButton* sbSelectSenario = nullptr;
    QPushButton* sbSelectSenarioComp = nullptr;  // hidden, reached by F4
    QLineEdit* edTamiakiCode = nullptr;           // read-only
    QPushButton* sbSelectTamiaki = nullptr;
    QLabel* lbInvoiceMARK = nullptr;  // hidden "ΜΑΡΚ : ..."
    QLineEdit* edParAA = nullptr;     // hidden: AA of the stored document shown, empty for a new one
    QWidget* pnButtons = nullptr;
    QPushButton* btOpenParastatiko = nullptr;   // "Προβολή Καταχωρήσεων"
    QPushButton* btClearParastatiko = nullptr;  // "Νέα Καταχώρηση"
    QPushButton* btPrintParastatiko = nullptr;  // "Εκτύπωση Παραστατικού"

    // ---- Counterparty (group gbSyn "Στοιχεία Συναλλασσόμενου").
    QGroupBox* gbSyn = nullptr;
    QWidget* pnSyn = nullptr;
    QxEdit* edCustAFM = nullptr;
    QPushButton* sbCustAfm = nullptr;  // "Επιλογή Συναλλασσόμενου"
    QLineEdit* edCustLastName = nullptr;
    QLineEdit* edCustJob = nullptr;      // 30
    QLineEdit* edCustAddress = nullptr;  // 40
    QLineEdit* edCustPhone1 = nullptr;   // 15
    QxEdit* edSynYpok = nullptr;
    QPushButton* sbSelectSynYpok = nullptr;
    QLineEdit* edCustDOY = nullptr;  // hidden
    QCheckBox* cbF9 = nullptr;       // the counterparty repeats in the next entries
    QWidget* pnAitia = nullptr;
    QCheckBox* cbNoSyn = nullptr;  // "Χωρίς Χρήση Συναλλασσόμενου"
    QLineEdit* edAitia = nullptr;
    QLabel* lbAitia = nullptr;
    QCheckBox* cbSendParToMyData = nullptr;  // on a hidden panel
    QWidget* pnTimMyData = nullptr;
    QLabel* lbMyDataEidosPar = nullptr;

    // ---- Status bar and the menu the main toolbar fires.
    QStatusBar* sbTimol = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* miClearDocument = nullptr;  // "Εκκαθάριση"
    QAction* miSave = nullptr;           // "Αποθήκευση" (no key: the main window's F2 reaches it)
    QAction* miSaveAs = nullptr;         // "Αποθήκευση Ως..."
    QAction* miPreview = nullptr;        // "Προεπισκόπηση"
    QAction* miPrint = nullptr;          // "Εκτύπωση"
    QAction* miClose = nullptr;          // "Κλείσιμο"

    // ---- State.
    std::array<TypeGroup, 100> TypeGroups{};  // an entry with an empty PrimeLog ends the list
    bool Modified = false;
    bool ForeignCounterparty = false;
    bool SaveSucceeded = false;
    QString AfmOnEnter;
    bool AfmExitArmed = true;
    int TypeMyfDefault = 1;  // 1 with no type: nothing of a former type stays
    int BranchBookType = 0;

    // ---- Document as a whole.
    void ResetDocument();
    void ShowDocument();
    void LoadTypeGroups(const QString& typeCode);
    void LoadTypeHeader(const QString& typeCode);
    // What a new document takes from its type, the one step every start of a document runs (a
    // scenario, the type field or its picker, "Νέα Καταχώρηση", the repeat after a save): the
    // kind, description and services mark, the allowed account groups, the colours of the
    // amounts and the list participation of every line slot (TypeMyfDefault); with
    // `regime`, also the VAT regime from the company's side and the counterparty on screen.
    // Nothing of the type the window held before stays. An empty or unknown code is no type.
    void StartFromType(const QString& typeCode, bool regime);
    void PrepareNextDocument();
    // A new visit of every field: what a field remembered as the focus entered it (AfmOnEnter,
    // SynYpokOnEnter, YpokatOnEnter) is taken again from the field as the window now shows it,
    // so that no exit check compares the record now shown with the one before. Every reset of
    // the window for another record (a new one, a stored one shown) ends with it.
    void NewVisitOfFields();
    void LockDocumentEditing();
    // Shows the stored document on which tblParastat stands (tblKin open): LoadParastat, the
    // working VAT regimes and the branch field, ShowDocument, ColorAmountsBySign,
    // RefreshLineControls(0), ShowMyDataClassification and, with a MARK, the lock and its label.
    void ShowStoredDocument();
    // ---- myDATA labels (TfiTimologiaMyData.cpp).
    // The document type the shown document implies (its lines, type and counterparty).
    mydata::MyDataInvoiceTypeRow DeriveMyDataInvoiceType();
    // Recomputes the type label and the line labels; CurrentParastat is left as it was.
    void ShowMyDataClassification();
    // Empty captions on white in black (hints stay).
    void ClearMyDataLabels();
    // One shared change handler of the header, counterparty and line controls.
    void EditsChange();

    // ---- Header handlers.
    void edParDateExit();
    void edParNbrExit();
    void edParSeiraExit();
    void sbSelectParCatClick();
    void edParCatExit();
    void sbSelectTamiakiClick();
    void btOpenParastatikoClick();
    void btClearParastatikoClick();

    // ---- Counterparty, branches and VAT regime.
    void sbCustAfmClick();
    void edCustAFMEnter();
    void edCustAFMExit();
    void editCounterparty();  // F7 in edCustAFM
    void sbSelectSynYpokClick();
    void edSynYpokExit();
    bool SetCounterpartyBranch(int regime, const QString& descr);
    void sbSelectCompYpokClick();
    void edYpokatExit();
    bool SetCompanyBranch(int regime, int branch);
    void cbNoSynClick();
    int ResolveVatRegime(int companySide, int counterpartySide);

    // ---- Save and close.
    void miSaveClick();
    // The close question when the window holds unsaved changes: Yes saves (true only when the
    // save succeeded), No drops them (true), Cancel keeps them (false). True without changes.
    bool unsavedChangesMayGo();
    void miCloseClick();

    // ================================================================ TfiTimologiaScenarios.cpp
    // ---- Posting scenarios.
    void sbSelectSenarioClick();      // button sbSelectSenario, F3 in edSenario
    void sbSelectSenarioCompClick();  // F4 in edSenario
    // Fills the document from the shared scenario (the row the picker or a ready button chose).
    void FillFromSharedScenario(const scenarios::ScenarioRec& s, bool typeChosenBefore);
    // The ready-scenario buttons (btZClick .. btEmployeesClick): the shared scenario of the name.
    void ApplyReadyScenario(const QString& name);
    // Line k from a scenario's account at the date ("yyyy/mm/dd"), with an activity when given.
    // False, line k left as it was, when the account's VAT rate is one the reading refuses as
    // stored (said in leftOut, a line of the scenario's notice) or cannot be read (said at once).
    bool FillLineFromScenario(int k, const scenarios::ScenarioAccount& a, const QString& date, QStringList& leftOut,
                              const QString& activityCode = {}, double activityCoefficient = 0,
                              const QString& activityDescr = {});

    // ================================================================ TfiTimologiaLines.cpp
    // ---- Lines (panel pnEidh) and totals (group gbAxia).
    QWidget* pnEidh = nullptr;
    QScrollArea* sbEidh = nullptr;
    QLabel* pnMSKKAKat = nullptr;  // column head "Κ.Α.Δ."
    QWidget* pnMSKK = nullptr;     // the extra column's head
    QLabel* lbMSKK = nullptr;
    // The column heads of the line area, left to right (the extra column's head is pnMSKK).
    std::array<QLabel*, 12> LineHeads{};
    std::array<LineControls, kMaxLines + 1> L{};  // L[1]..L[20]; L[0] unused
    QMenu* pmEdit = nullptr;
    QAction* miInsert = nullptr;  // "Εισαγωγή Γραμμής"
    QAction* miCopy = nullptr;    // "Αντιγραφή Γραμμής"
    QAction* miPaste = nullptr;   // "Επικόληση Γραμμής"
    QAction* miClear = nullptr;   // "Καθαρισμός Γραμμής"
    QAction* miDelete = nullptr;  // "Διαγραφή Γραμμής"

    QGroupBox* gbAxia = nullptr;
    TEditReal* edKathariAxia = nullptr;  // "Αξία :"
    TEditReal* edAxiaFpa = nullptr;      // "Φ.Π.Α. :"
    TEditReal* edTotalAxia = nullptr;    // "ΣΥΝΟΛΟ :"
    QLabel* lbEuro1 = nullptr;
    QLabel* lbEuro2 = nullptr;
    QLabel* lbEuro3 = nullptr;
    QWidget* gbeForos = nullptr;  // the special taxes, hidden unless one applies
    QLabel* lbEForosDescr = nullptr;
    QLabel* lbEForosDescr2 = nullptr;
    TEditReal* edEForosPoso = nullptr;
    TEditReal* edEForosPoso2 = nullptr;
    TRadioGroupBox* rgPayType = nullptr;  // "Τρόπος Εξόφλησης": "Μετρητά" (0), "Με Πίστωση"

    int SelectedLine = 0;
    KinisiRec LineBuffer;
    int m_amountBatches = 0;        // LineAmountsBatch: how many are open
    bool m_amountsChanged = false;  // a line's amount changed while a batch was open
    // The amount fields the clerk has typed in whose exit has not yet taken what was typed.
    QList<const QObject*> m_typedAmounts;

    // Builds the line area and the totals area (called once by the constructor).
    QWidget* buildLineArea();
    QWidget* buildTotalsArea();

    void PickLineAccount(int n);
    void ComputeLineFromNet(int n);
    void RecalcTotals();
    // The two special taxes of the lines that bear them (CalcEForo 1). A tax whose rate the
    // reading refuses as stored is not worked out: its amount stays as it stands, and the save
    // refuses it by name while the lines that bear it are not those its amount was shown for.
    void ComputeSpecialTaxes();
    // The sums of the nets and of the totals of the lines that bear the special taxes.
    struct TaxBase {
        double net = 0;
        double total = 0;
        bool operator==(const TaxBase&) const = default;
    };
    TaxBase taxBase() const;
    // The special-tax amounts shown were given for lines of that base (a stored document's own, or
    // none for amounts of 0).
    void TaxAmountsShownFor(const TaxBase& base);
    // The save's check: a special tax that could not be worked out for the lines that bear it is
    // said (Dialogs) and true answered: the document is not saved.
    bool RefusedUnworkedTax();
    // For each special tax: the base its shown amount was worked out or stored for, and what
    // refuses the save while it cannot be worked out for the lines that bear it (empty: nothing).
    std::array<TaxBase, 2> m_taxShownFor{};
    std::array<QString, 2> m_taxUnworked{};
    // The totals follow the lines: every change of a line's net, VAT or total, by whatever path
    // (a picker, a scenario, a line command, the next document, code of any other window), works
    // them out again (RecalcTotals), except the clerk's typing in an amount field, which the
    // field's own exit takes once it has accepted it. While a LineAmountsBatch is open the
    // changes are gathered and the totals worked out once, when the last batch closes.
    void LineAmountChanged(QObject* field);
    class LineAmountsBatch {
    public:
        // keepShown: the totals the window shows stay as they are when the batch closes (a stored
        // document shown with its own totals, or a caller that works them out itself).
        explicit LineAmountsBatch(TfiTimologia& w, bool keepShown = false);
        ~LineAmountsBatch();
        LineAmountsBatch(const LineAmountsBatch&) = delete;
        LineAmountsBatch& operator=(const LineAmountsBatch&) = delete;

    private:
        TfiTimologia& m_w;
        bool m_keepShown;
    };
    void RefreshLineControls(int current);
    // Widens each column of the lines (and its head) to the texts its fields show, the width
    // the window gives the column being the least; called whenever the lines' texts change.
    void FitLineColumns();
    size_t m_fittedTexts = 0;  // FitLineColumns: the texts and font the widths were last fitted to
    void ColorAmountsBySign();
    void ReadDocumentFromControls();
    void ReadLinesFromControls();
    void ShowLinesFromRecord();
    void ClearLineControls();
    void ApplyTypeMyfDefault();
    // Empties the twenty slots and the line controls and recomputes the totals.
    void ClearLines();
    // The lines emptied by what the field's exit took (a new type, a date, counterparty or branch
    // of other VAT rates): lines that showed anything are a change beyond the field, so the
    // command that left the field stops and the clerk sees the emptied document first.
    void ClearLinesFrom(QWidget* field);
    // Whether any line shows an account or an amount.
    bool AnyLineShown() const;

    bool RefusedBeyondLimit(int n, const documents::lines::LineAmounts& a, QWidget* field);
    // A stored line whose own VAT rate the reading refuses (its rate field keeps it as stored):
    // the exit of its net or total (field) works nothing out at it. Left untouched, the line stays
    // as shown; typed, the amount stands, the clerk is told, and the totals follow it. True for
    // such a line (the exit's work is done).
    bool KeptLineAtUnreadRate(int n, TEditReal* field);
    // The save's check of the lines: a line whose VAT rate is kept as stored because the reading
    // refuses it is said (Dialogs), the focus goes to its account (picked again, the rate is read
    // from the rate table), and true answered: the document is not saved.
    bool RefusedUnreadLineRate();
    // A line whose amount the reading refuses as stored (its field keeps it as it stands): the
    // exit of one of its amounts (field) works nothing out of it. Left untouched, the line stays
    // as shown; a net typed works the line out from it; another amount typed stands, and the
    // totals follow it. True where the exit's work is done.
    bool KeptLineAmounts(int n, TEditReal* field);
    // The save's check of the lines' amounts: the first one kept as stored is said, the focus in
    // it, and true answered: the document is not saved until a number is typed over it.
    bool RefusedUnreadLineAmount();
    // What names the first rate or amount of the lines or the special taxes that its field keeps as
    // stored (the reading refuses it), as unreadAmount says it; empty when there is none.
    QString UnreadPrintedFigure() const;
    // A header amount (Αξία, Φ.Π.Α., Σύνολο) the field keeps as stored, and what it says of them.
    bool KeptHeaderAmounts() const;
    QString UnreadHeaderAmounts() const;
    void KathariExit(int n);
    void AxiaFPAExit(int n);
    void meiktiAxiaExit(int n);
    void sbMSKKClick(int n);
    void PickLineActivity(int n);
    void AutoNet(int n);                 // F8
    void ToggleListParticipation(int n);  // F12
    void EditLineItem(int n);            // F1
    void miInsertClick();
    void miCopyClick();
    void miPasteClick();
    void miClearClick();
    void miDeleteClick();

    // The line a control belongs to (0: none) and the key handling of the line controls; true
    // when the key was used.
    int lineOf(const QObject* control) const;
    bool lineKeyPress(int n, QObject* control, QKeyEvent* key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    documents::TypeSigns m_typeSigns;  // the signs of the document types, read once for the window's saves
    // TfiTimologia.cpp
    bool headerKeyPress(QObject* control, QKeyEvent* key);
    // Whether the window may close now (the close question); false keeps it open.
    bool FormCloseQuery();

    // TfiTimologiaScenarios.cpp
    void connectScenarioHandlers();
    void takeScenarioHeader(const scenarios::ScenarioRec& s);
    void takeScenarioCounterparty(const scenarios::ScenarioRec& s);
    void takeScenarioType(const scenarios::ScenarioRec& s);
    // Before a scenario's lines: the document starts from its type (StartFromType, with the VAT
    // regime when the scenario chose the type), then the lines are cleared.
    void startScenarioLines(bool typeChosenBefore);
    // After a scenario's lines: the amounts' colours and the line controls, then one notice of the
    // lines left out for a rate or coefficient the reading refuses (FillLineFromScenario).
    void afterScenarioLines(QStringList leftOut);

    // ================================================================ TfiTimologia.cpp (private)
    QWidget* buildScenarioPanel();
    QWidget* buildHeaderGroup();
    QWidget* buildCounterpartyGroup();
    void buildMenuAndStatus();
    void connectHandlers();
    // Enter/Down and Up: the next or previous control of the window that takes the focus by Tab.
    void moveFocus(bool forward);
    void focusFirstLineAccount();
    // Closes the window, through its MDI frame when it has one.
    void closeWindow();
    // Enables or disables the areas a transmitted document locks (pnButtons stays usable).
    void setAreasEnabled(bool on);
    // Empties the counterparty's fields and its branch.
    void clearCounterpartyFields();
    // The regime rule with the fallback given (the company side in force).
    int regimeOf(int companySide, int counterpartySide, int fallback);
    // The company side's regime in force: the branch's, else the company's.
    int companySideRegime() const;
    // A document type taken from the picker or typed: the common steps of both.
    void takeDocumentType(const QString& code, const QString& descr, bool isParoxi);
    // The regime test of a counterparty and, when it is taken, its fields. False when refused.
    bool takeCounterparty(int katFpaCode, int countryType, const QStringList& shown);
    // Fills the working VAT regimes and the branch field of the document just loaded.
    void fillWorkingRegimes();
    // The save proper, after the number rule and the exit handlers (steps 4 and 5).
    void saveDocument();
    std::optional<QString> counterpartyRefusal();
    // Whether line 1 holds an account and a net amount.
    bool firstLineInUse() const;
    // Recomputes an open journal by document (an MDI child "fiBookEEByParast").
    void recomputeOpenJournal();
    // Asks the close question of a document with unsaved changes before it is replaced; false
    // when the user cancels or a save that was asked for did not succeed.

    QString YpokatOnEnter;   // edYpokat's text when it got the focus, or the branch picked since
    QString SynYpokOnEnter;  // edSynYpok's text when it got the focus, or the branch picked since
    bool DateRefused = false;  // the last run of edParDateExit refused the date
    bool Closed = false;       // the close question has been answered: the window goes
    QList<QObject*> HeaderControls;  // the controls whose keys edTimKeyDown handles
    QLabel* lbParMyDataTitle = nullptr;
    QWidget* pnSendMyData = nullptr;  // hidden panel of cbSendParToMyData
    QLabel* sbTimolKeys = nullptr;
    QLabel* sbTimolAutoNet = nullptr;
};

// The main window's entry window, or null: there is only ever one (EntryCommands.cpp).
TfiTimologia* openEntryWindow(TfiMain& fiMain);

}  // namespace vlt
