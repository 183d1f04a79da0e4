#pragma once
// The E3 declaration window "Δήλωση Ε3": the four pages of the declaration with an edit or tick
// box over every box, and the fifth tab of the portal transfer. The window works on the process's
// one E3Record (TheE3Record): it reads every control into the record (keeping only the breakdown
// blocks) before each recalculation, save and print, and shows the record again afterwards.
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

#include "e3/E3Record.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace vlt {
class Database;
class TEditInt;
class TEditReal;
class TMaskEditDate;
}  // namespace vlt

namespace vlt::e3 {

// What the portal transfer does when the window closes (step 3 and 4 of the closing); the
// default does nothing. The portal's own code installs its steps here.
struct E3PortalSteps {
    std::function<void(class TfiE3&)> closeBrowser;
    // Lays out the portal tab's commands when the window is built.
    std::function<void(class TfiE3&)> attach;
    // Before the closing question (FormCloseQuery).
    std::function<void(class TfiE3&)> closeQuery;
};
E3PortalSteps& e3PortalSteps();

// The print options of the E3 printout, opened by the print command after the record was read
// from the window; unset, the command reads the window and opens nothing.
std::function<void(class TfiE3&)>& e3PrintOptions();

class TfiE3 : public QWidget {
    Q_OBJECT
public:
    explicit TfiE3(QWidget* parent = nullptr);
    ~TfiE3() override;

    // The opening sequence after construction (FormCreate): loads the year's row, asks whether
    // to refresh it from the books, recalculates, counts the auxiliary tables, fills the header.
    // False, after a message and with nothing shown, when the stored row holds an amount beyond
    // kE3StoredAmountLimit: the caller closes the window.
    bool FormCreate();

    E3Record& record() { return TheE3Record(); }

    bool Modified = false;
    // Which tables the portal transfer sends (TfiE3ExtraPinakes): [0] delete first, [1..17].
    std::array<int, 18> SelectedAuxTables{};

    QTabWidget* PageControl = nullptr;
    std::array<QScrollArea*, 4> sbPage{};  // sbPage1 .. sbPage4
    QScrollArea* ScrollBox2 = nullptr;     // the portal tab's
    QCheckBox* cbFP = nullptr;
    QLineEdit* edUserName = nullptr;
    QLineEdit* edPassword = nullptr;
    QToolButton* sbCalcOff = nullptr;
    QToolButton* sbCompIsAtomiki = nullptr;
    QPushButton* btEpimerismos = nullptr;
    QLabel* lbEtosXrisis = nullptr;
    QLabel* lbPrevEti1 = nullptr;
    QLabel* lbPrevEti2 = nullptr;
    QLabel* lbPrevEti3 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* miSave = nullptr;
    QAction* miSaveAs = nullptr;
    QAction* miPrint = nullptr;
    QAction* miPreview = nullptr;
    QAction* miEka2003 = nullptr;

    // Controls by name.
    TEditReal* amountEdit(int code) const { return m_amounts.value(code); }
    const QHash<int, TEditReal*>& amountEdits() const { return m_amounts; }
    QLineEdit* textEdit(const QString& name) const;
    TEditInt* intEdit(const QString& name) const;
    TEditReal* realEdit(const QString& name) const;  // the amounts that are not "edPP"
    TMaskEditDate* dateEdit(const QString& name) const;
    QToolButton* tickButton(const QString& name) const;
    QToolButton* picture(int code) const { return m_pictures.value(code); }  // "img" + code
    QLabel* auxLabel(const QString& name) const;

    // Record and controls.
    void ShowE3Record();
    void ReadE3Screen();
    void ClearE3Edits();
    void CalculateOnAction();
    void FillE3HeaderFromCompany();
    void SetComputedEditsLocked();
    void LockBrokenDownCodes();
    // Writes the record again when the year is stored, silently (after a breakdown or an
    // auxiliary table).
    void StoreE3Declaration();

    // Commands and handlers.
    // True when the declaration was written (No at the overwrite question writes nothing). The
    // code being typed in is left first; a value it refuses, or an amount of the declaration
    // beyond what the record keeps to the cent (said), writes nothing.
    bool miSaveClick();
    void miSaveAsClick() { miSaveClick(); }
    void miPrintClick();
    void sbCalcOffClick();
    void sbCompIsAtomikiClick();
    void ImgPinCodeClick(int tab);
    void OpenPinaxPlusClick(int table);
    void btEpimerismosClick();
    void sbKad021Click(int tag);
    void sbDOY1Click();
    void NextPage();
    void PreviousPage();
    // Escape: asks when modified whether to leave without saving; Yes closes storing nothing and
    // without the closing question.
    void CloseWithQuestion();

    // The auxiliary tables' counts on page 1.
    void ShowAuxTableCount(const QString& code);
    void RefreshAuxTableCounts();

    // Whether a flag-locked or calculation-locked edit is green (computed) now.
    static bool isGreen(const QWidget* edit);
    // The face of the declaration's pages, the forms' face at 12 pixels, and the fonts the pages
    // draw: it and its bold (the amounts and the headings).
    static QFont pageFont();
    static QList<QFont> screenFonts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPage1(QWidget* page);
    void buildAmountPage(int page, QWidget* content);
    void buildPortalTab();
    void buildMenu();
    QWidget* newPage(int n, const QString& name, const QString& caption);
    TEditReal* addAmount(QWidget* parent, int code);
    QLineEdit* addText(QWidget* parent, const QString& name, int width);
    TEditInt* addInt(QWidget* parent, const QString& name, bool computed = false, bool hidden = false);
    TEditReal* addReal(QWidget* parent, const QString& name, bool computed = false);
    TMaskEditDate* addDate(QWidget* parent, const QString& name);
    // The management period's dates of the header, kept by the record as "dd/mm/yyyy": date edits
    // of the full year, among the header's texts too.
    TMaskEditDate* addPeriodDate(QWidget* parent, const QString& name);
    QToolButton* addTick(QWidget* parent, const QString& name, int group, const QString& caption = {});
    QToolButton* addPicture(QWidget* parent, int code, int tab);
    void tickClicked(QToolButton* button);
    // A change of an edit's text: the user's, unless the window is recalculating.
    void markChanged();
    void watch(QWidget* control);
    Database* database() const;
    bool yearStored();
    // Whether every amount of the record is one it keeps to the cent; else says which is not.
    bool amountsKeptExactly();
    // The first amount of the record it cannot keep to the cent (named as e3AmountBeyond), or empty.
    QString amountNotKept();
    // Names every amount of the record it cannot keep to the cent, with the amount and why, as the
    // window opens or prints; nothing when there is none. The fields in approximate are known only
    // as the stored row holds them.
    void sayAmountsNotKept(bool opening, const QStringList& approximate = {});

    QHash<int, TEditReal*> m_amounts;
    QHash<QString, QLineEdit*> m_texts;
    QHash<QString, TEditInt*> m_ints;
    QHash<QString, TEditReal*> m_reals;
    QHash<QString, TMaskEditDate*> m_dates;
    QHash<QString, QToolButton*> m_ticks;
    QHash<QToolButton*, int> m_tickGroups;
    QHash<int, QToolButton*> m_pictures;
    QHash<QString, QLabel*> m_auxLabels;
    QList<QWidget*> m_pages;  // the four page contents
    bool m_closing = false;
    bool m_leavingUnsaved = false;  // closing after Yes to "the changes will not be saved"
    bool m_recalculating = false;
};

// Messages of the window.
QString e3RefreshQuestion();    // "Θέλετε να ενημερωθεί το Ε3 με τα δεδομένα ..."
QString e3OverwriteQuestion(const QString& xrisiDescr);
QString e3SavedMessage();       // "Η αποθήκευση ολοκληρώθηκε με επιτυχία"
QString e3LeaveQuestion();      // "Οι αλλαγές που κάνατε δεν θα αποθηκευτόυν. Να συνεχιστεί η έξοδος ;"
QString e3CloseQuestion();      // "Έχετε κάνει μεταβολές στη Δήλωση. Να αποθηκευτούν πρίν από την έξοδo;"
// Asked (default No) before releasing "Η ΕΠΙΧΕΙΡΗΣΗ ΕΙΝΑΙ ΑΤΟΜΙΚΗ" would empty a taxable result.
QString e3ReleaseAtomikiQuestion();
// Whether the table of taxable results or one of its breakdowns holds an amount other than 0.
bool e3TaxableResultsHoldAmounts(const E3Record& rec);

}  // namespace vlt::e3
