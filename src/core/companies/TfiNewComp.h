#pragma once
// "Καταχώριση στοιχείων Εταιρείας": the MDI child in which the user keeps the open company's
// master data (page 1, the record CurrentCompany, written to the company's Edra row by Save) and
// its fiscal years, periods, branches and activities (page 2, each written at once by its own
// button). Only one instance exists; the main window's launcher creates it, fills it with
// LoadCompanyForm and clears Modified (core/companies/CompanyWindowCommands.h).
//
// The main window's Save and Close reach the window through its actions miSave and miClose.
// F2 in any edit saves, Esc closes, Page Down / Page Up show the next / previous page, Enter and
// Down move to the next control, Up to the previous one.
//
// The tax-office code and the two activity codes are looked up as the clerk leaves them: a code
// of nobody is refused there, and by the save.
//
// Closing with changes asks whether to save them; a save that is refused then keeps the window
// open with its edits. The window emits formClosed() once it has agreed to close; the launcher
// then reloads the company record and the active fiscal year (companyform::reloadAfterWindow).
#include <QList>
#include <QSet>
#include <QWidget>

#include "core/companies/Activities.h"
#include "core/companies/CompanyBranches.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace vlt {

class CompanyYears;
class PeriodList;
class StringGrid;
class TEditAFM;
class TMaskEditDate;
class TRadioGroupBox;

class TfiNewComp : public QWidget {
    Q_OBJECT
public:
    explicit TfiNewComp(QWidget* parent = nullptr);
    ~TfiNewComp() override;

    // Set by every change of a control of page 1; cleared after loading and after a save.
    bool Modified = false;
    // The periods of the fiscal year selected on page 2.
    const PeriodList& periodList() const;

    // The 28 entries of cb007; entry n stands for Code007 "n".
    static QStringList exemptionEntries();

    // ---- Pages.
    QTabWidget* pcCompany = nullptr;
    QScrollArea* ScrollBox1 = nullptr;  // page 1, "Βασικά στοιχεία Εταιρείας - Επιχείρησης"
    QWidget* tsPage2 = nullptr;         // "Περίοδοι Χρήσης - Υποκαταστήματα - Δραστηριότητες"

    // ---- "Στοιχεία Φορολογούμενου".
    TEditAFM* edAFM = nullptr;
    QLineEdit* edCompanyName = nullptr;
    QLineEdit* edKAD1 = nullptr;
    QToolButton* sbKAD1 = nullptr;  // activity-code picker for edKAD1
    QLineEdit* edKAD2 = nullptr;
    QToolButton* sbKAD2 = nullptr;  // activity-code picker for edKAD2 and edActDescr
    QLineEdit* edActDescr = nullptr;
    QLineEdit* edLastNameA = nullptr;
    QLineEdit* edLastNameB = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edFatherName = nullptr;
    QLineEdit* edGEMINbr = nullptr;  // characters 41-60 of KatDhmos
    QLineEdit* edAEK = nullptr;
    // ---- "Στοιχεία Πρόσβασης στο myData".
    QLineEdit* edW_LastName = nullptr;  // subscription key (password mode)
    QLineEdit* edW_Name = nullptr;
    // ---- "Στοιχεία Τήρησης Βιβλίων".
    QToolButton* sbBook1 = nullptr;  // "Απλογραφικά": Code019 "1"
    QToolButton* sbBook2 = nullptr;  // "Διπλόγραφικά": "2"
    QToolButton* sbBook3 = nullptr;  // "Μή υπόχρεοι ": "3"
    QLineEdit* edSubmitDoy = nullptr;
    QToolButton* sbDOY = nullptr;    // tax-office picker
    QLineEdit* ed005 = nullptr;
    TRadioGroupBox* rgKatFpa = nullptr;
    QCheckBox* cbHasMskk = nullptr;
    QCheckBox* cbNoFPA = nullptr;
    QCheckBox* cbFreeAgent = nullptr;
    QCheckBox* cbEdraYpokTogether = nullptr;
    QCheckBox* cbFarmakeia = nullptr;
    QComboBox* cb007 = nullptr;
    // ---- "Κατηγορίες δραστηριοτήτων επιχείρησης".
    QCheckBox* cb726 = nullptr;  // "Εμπορική δραστηριότητα"
    QCheckBox* cb727 = nullptr;  // "Παραγωγική δραστηριότητα"
    QCheckBox* cb075 = nullptr;  // "Αγροτική - Βιολογική δραστηριότητα"
    QCheckBox* cb020 = nullptr;  // "Παροχή Υπηρεσιών"
    // ---- "Κωδικοί Πρόσβασης Πελάτη (TaxisNet)".
    QLineEdit* edTaxisUserName = nullptr;
    QLineEdit* edTaxisPassword = nullptr;  // password mode
    // ---- "Στοιχεία Έδρας".
    QLineEdit* edDhmos = nullptr;
    QLineEdit* edOdos = nullptr;
    QLineEdit* edArithmos = nullptr;
    QLineEdit* edTK = nullptr;
    QLineEdit* edPhone = nullptr;
    QLineEdit* edFAX = nullptr;
    QLineEdit* edKinito = nullptr;
    QLineEdit* edemail = nullptr;
    TMaskEditDate* edSistasi = nullptr;
    TMaskEditDate* edEnarxi = nullptr;
    TMaskEditDate* edDiarkeia = nullptr;
    QLineEdit* edKatast = nullptr;
    // ---- "Ειδικά Συμπληρωματικά Στοιχεία (Φυσικού Προσώπου)".
    QLineEdit* edATType = nullptr;
    QLineEdit* edATNbr = nullptr;
    TMaskEditDate* edBornDate = nullptr;
    QLineEdit* edBornPlace = nullptr;
    QLineEdit* edKatPlace = nullptr;
    QLineEdit* edM_BigName = nullptr;
    QLineEdit* edM_Name = nullptr;
    QLineEdit* edKatDhmos = nullptr;  // characters 1-40 of KatDhmos
    QLineEdit* edKatOdos = nullptr;
    QLineEdit* edKatArithmos = nullptr;
    QLineEdit* edKatTK = nullptr;
    QComboBox* cbFamilyType = nullptr;
    QLineEdit* edNationality = nullptr;
    // ---- Never shown: kept so that their fields survive a save.
    QWidget* pnHidden = nullptr;
    QLineEdit* edPreSubmitDoy = nullptr;
    QLineEdit* ed017 = nullptr;
    QLineEdit* edW_AFM = nullptr;
    QLineEdit* edW_FatherName = nullptr;
    QLineEdit* edTitle = nullptr;
    QGroupBox* gb044 = nullptr;  // "Πληροφοριακά Στοιχεία Εκκαθαριστικής Φ.Π.Α."
    QToolButton* sb044_1 = nullptr;  // Code063 "1"
    QToolButton* sb044_2 = nullptr;  // Code063 "2"

    // ---- Page 2.
    StringGrid* sgXrisi = nullptr;    // "Πληροφορίες Χρήσης"
    StringGrid* sgPeriods = nullptr;  // "Περίοδοι Χρήσης"
    StringGrid* sgYpokat = nullptr;   // the branches of the selected fiscal year
    StringGrid* sgMskk = nullptr;     // "Δραστηριότητες"
    QPushButton* btNewXrisi = nullptr;
    QPushButton* btChangeXrisi = nullptr;
    QPushButton* btDeleteXrisi = nullptr;
    QPushButton* btNewPeriod = nullptr;
    QPushButton* btChangePeriod = nullptr;
    QPushButton* btDeletePeriod = nullptr;
    QPushButton* btQuarterly = nullptr;  // "Περίοδοι ανά Τρίμηνο", never shown
    QPushButton* btNewYpokat = nullptr;
    QPushButton* btChangeYpokat = nullptr;
    QPushButton* btDeleteYpokat = nullptr;
    QPushButton* btNewMskk = nullptr;
    QPushButton* btChangeMskk = nullptr;
    QPushButton* btDeleteMskk = nullptr;

    // ---- The pop-up menu with the items the main window reaches.
    QMenu* pmCompany = nullptr;
    QAction* miSave = nullptr;   // "Αποθήκευση"
    QAction* miClose = nullptr;  // "Κλείσιμο"

    // CurrentCompany -> controls / controls -> CurrentCompany (each text cut to its field).
    void LoadCompanyForm();
    void StoreCompanyForm();

    // Saves the record (access level "I"); true when it was written.
    bool Save();
    // Closes the window (its MDI frame, when it has one), asking first when there are changes.
    void CloseForm();

    // The fiscal year, period, branch and activity selected on page 2 (0 / none when none).
    int selectedXrisi() const;
    int selectedPeriod() const;
    int selectedBranch() const;
    const ActivityRec* selectedActivity() const;
    CompanyYears& years() { return *m_years; }

    // Pickers of page 1.
    void sbKAD1Click();
    void sbKAD2Click();
    void sbDOYClick();
    // Buttons of page 2 that are this window's own (the fiscal-year and period buttons call
    // CompanyYears, the branch buttons CompanyBranches).
    void btQuarterlyClick();
    void btNewYpokatClick();
    void btChangeYpokatClick();
    void btDeleteYpokatClick();
    void btNewMskkClick();
    void btChangeMskkClick();
    void btDeleteMskkClick();

    // Reread the grids of page 2 from their tables.
    void RefreshYears();
    void RefreshBranches();
    void RefreshActivities();

signals:
    // The window has agreed to close (emitted once).
    void formClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* buildPage1();
    QWidget* buildPage2();
    void watchChanges();
    // The tax-office and activity codes are looked up as they are left (core/widgets/CodeField.h).
    void watchCodes();
    void setModified() { Modified = true; }
    void moveFocus(bool forward);
    void showPeriods();
    void xrisiRowChanged();

    CompanyYears* m_years = nullptr;
    CompanyBranches m_branches;
    QButtonGroup* m_bookGroup = nullptr;
    QButtonGroup* m_044Group = nullptr;
    QSet<QWidget*> m_controls;    // the entry controls of page 1, which carry the window's keys
    QList<int> m_xrisiCodes;      // the fiscal year of each row of sgXrisi
    QList<int> m_branchCodes;     // the branch code of each row of sgYpokat
    QList<ActivityRec> m_activities;  // the activity of each row of sgMskk
    bool m_filling = false;       // grids are being refilled: their row changes are not choices
    bool m_closed = false;
};

}  // namespace vlt
