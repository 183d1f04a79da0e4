#pragma once
// The windows of the posting scenarios. The shared and the company's scenarios are edited by one
// editor class under two names (TfiSenaria, TfiSenariaComp), made by one dialog class
// (TfiNewSenario, TfiNewSenarioComp with one special tax) and picked by one picker
// (TfiSelectSenario, TfiSelectSenarioComp); TfiMSKKForSenariaComp ticks the activities of a
// company scenario's account.
#include <QDialog>
#include <QList>

#include "reference/scenarios/Scenarios.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vlt {
class StringGrid;
class TRadioGroupBox;
}  // namespace vlt

namespace vlt::scenarios {

// ---- Editor ----------------------------------------------------------------------------------

class TScenarioEditor : public QDialog {
    Q_OBJECT
public:
    TScenarioEditor(Kind kind, QWidget* parent);

    const Kind kind;
    TRadioGroupBox* rgSelectParastatType = nullptr;  // shared editor only
    StringGrid* dbgPeriod = nullptr;   // document types: "Κωδικός", "Περιγραφή"
    StringGrid* dbgEntypa = nullptr;   // scenarios: "Ονομασία Σεναρίου"
    QPushButton* btNewSenario = nullptr;
    QPushButton* btDeleteSenario = nullptr;
    QGroupBox* gbSenLogs = nullptr;
    StringGrid* sgLogs = nullptr;      // 9 columns, 2..8 hidden: the SenLogs key
    QPushButton* btInsertLog = nullptr;
    QPushButton* btDeleteLog = nullptr;
    QPushButton* btExit = nullptr;
    QList<QPair<QString, QString>> TypeGroups;  // the allowed (group, category) pairs of the type

    // The current document type and scenario (empty when none).
    QString currentType() const;
    QString currentScenario() const;
    // Moves to a type and to a scenario of it by name (for the caller and tests).
    bool selectType(const QString& code);
    bool selectScenario(const QString& name);

    void rgSelectParastatTypeClick();
    void LoadTypes(int myf);
    void dbedParCodeChange();
    void dbedSenDescrChange();
    void ShowScenarioAccounts();
    void LoadTypeGroups();
    void btNewSenarioClick();
    void btInsertLogClick();
    void btDeleteLogClick();
    void btDeleteSenarioClick();

private:
    QList<QStringList> m_types;  // Code, Descr, ParType
    QList<ScenarioRec> m_scenarios;
};

class TfiSenaria : public TScenarioEditor {
    Q_OBJECT
public:
    explicit TfiSenaria(QWidget* parent = nullptr) : TScenarioEditor(Kind::Shared, parent) {}
};

class TfiSenariaComp : public TScenarioEditor {
    Q_OBJECT
public:
    explicit TfiSenariaComp(QWidget* parent = nullptr) : TScenarioEditor(Kind::Company, parent) {}
};

// ---- New scenario ----------------------------------------------------------------------------

class TNewScenarioDialog : public QDialog {
    Q_OBJECT
public:
    TNewScenarioDialog(Kind kind, QWidget* parent);

    const Kind kind;
    QLineEdit* edParCode = nullptr;
    QLineEdit* edParDescr = nullptr;
    QLineEdit* edSenDescr = nullptr;
    QCheckBox* cbHasSyn = nullptr;
    QLineEdit* edEForosDescr = nullptr;
    QPushButton* sbSelectEForo = nullptr;
    QLineEdit* edEForosDescr2 = nullptr;  // shared scenarios only
    QPushButton* sbSelectEForo2 = nullptr;
    QCheckBox* cbWithMSKK = nullptr;
    QCheckBox* cbEForosToSyn = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btExit = nullptr;

    void btSaveClick();
    // The special-tax picker for the field of the tag (1 first, 2 second).
    void sbSelectEForoClick(int tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TfiNewSenario : public TNewScenarioDialog {
    Q_OBJECT
public:
    explicit TfiNewSenario(QWidget* parent = nullptr) : TNewScenarioDialog(Kind::Shared, parent) {}
};

class TfiNewSenarioComp : public TNewScenarioDialog {
    Q_OBJECT
public:
    explicit TfiNewSenarioComp(QWidget* parent = nullptr) : TNewScenarioDialog(Kind::Company, parent) {}
};

// ---- Picker ----------------------------------------------------------------------------------

class TScenarioPicker : public QDialog {
    Q_OBJECT
public:
    // The scenarios offered: those of the type, or of every type when it is empty.
    TScenarioPicker(Kind kind, const QList<ScenarioRec>& scenarios, QWidget* parent);

    const Kind kind;
    StringGrid* dbgEntypa = nullptr;  // "Ονομασία Σεναρίου"
    QLineEdit* edFastFind = nullptr;
    QPushButton* btSelectSen = nullptr;
    QPushButton* btExit = nullptr;

    // The scenario on which the list stands.
    std::optional<ScenarioRec> chosen() const;
    void btSelectSenClick();
    // Moves to the first name at or after the text (the fast find).
    void edFastFindChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<ScenarioRec> m_rows;
};

class TfiSelectSenario : public TScenarioPicker {
    Q_OBJECT
public:
    explicit TfiSelectSenario(const QList<ScenarioRec>& rows, QWidget* parent = nullptr)
        : TScenarioPicker(Kind::Shared, rows, parent) {}
};

class TfiSelectSenarioComp : public TScenarioPicker {
    Q_OBJECT
public:
    explicit TfiSelectSenarioComp(const QList<ScenarioRec>& rows, QWidget* parent = nullptr)
        : TScenarioPicker(Kind::Company, rows, parent) {}
};

// Offers the scenarios of the type (every type when empty); the chosen one, or nothing. Shows
// "Δεν υπάρχει Σενάριο για το συγκεκριμένο είδος παραστατικού" when there is none.
std::optional<ScenarioRec> PickScenario(Kind kind, const QString& type, QWidget* parent);

// ---- Activities of a company scenario's account ------------------------------------------------

class TfiMSKKForSenariaComp : public QDialog {
    Q_OBJECT
public:
    explicit TfiMSKKForSenariaComp(QWidget* parent = nullptr);

    QListWidget* clbMSKK = nullptr;  // "F2-Descr" of each activity, sorted, checkable
    QPushButton* btSelectMSKK = nullptr;

    // The codes (text before the first "-") of the ticked items in list order.
    QStringList tickedCodes() const;
};

// ---- Printout --------------------------------------------------------------------------------

// acPrnSenariaExecute with the printout TfiPrnSenaria: fills GenPrn and, when the main window's
// print dialog is confirmed, previews the list "ΔΙΑΘΕΣΙΜΑ ΣΕΝΑΡΙΑ" (A4 across).
void PrintScenarios(QWidget* parent);

}  // namespace vlt::scenarios
