#pragma once
// The return choosers between the main window's return commands and the return windows:
// TfiChooseF1 (the active fiscal year and its stored F1 returns), TfiChooseF2 and TfiChooseF3 (the
// fiscal year's VAT periods and the stored F2 or F3 returns of the selected period). The command
// opens and filters the tables (tblXrisi and tblF1, or tblXrisiPer and tblF2 / tblF3) before it
// creates the chooser and closes them after; the chooser opens, closes and filters nothing.
//
// A button for a new return sets its flag on the main window (NewF1Initial, NewF2Supplementary,
// ...) and closes with Accepted; "Άνοιγμα Δήλωσης" closes with Accepted and no flag (open the
// selected stored return). The command then reads the keys of the choice (choice()).
#include <QDialog>
#include <QList>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vlt {
class StringGrid;
class Table;
class TfiMain;
}  // namespace vlt

namespace vlt::vat {

enum class ReturnKind { F1, F2, F3 };

// What the chooser hands its command: the period (for F1 the fiscal year, Period 0) and the
// stored return selected in it (AA 0 when the period has none).
struct ReturnChoice {
    int XrisiCode = 0;
    int Period = 0;
    int AA = 0;
    QString StartDate;         // "yyyy/mm/dd" (F2, F3)
    QString StartDateForShow;  // "dd/mm/yyyy"
    QString EndDateForShow;    // "dd/mm/yyyy"
};

class TReturnChooser : public QDialog {
    Q_OBJECT
public:
    ReturnKind kind() const { return m_kind; }

    QGroupBox* gbPeriod = nullptr;
    QGroupBox* gbEntypa = nullptr;
    StringGrid* dbgPeriod = nullptr;  // the fiscal year (F1) or its periods
    StringGrid* dbgEntypa = nullptr;  // the stored returns of the selected year or period
    QLineEdit* dbePeriodAA = nullptr;  // hidden: the selected period (F1: dbAAXrisi, the year)
    QPushButton* btFirstDilosi = nullptr;
    QPushButton* btSimpDilosi = nullptr;
    QPushButton* btEktDilosi = nullptr;  // F2 and F3 only
    QPushButton* btOpenDilosi = nullptr;
    QPushButton* btDeleteDilosi = nullptr;
    QPushButton* btExit = nullptr;

    void btFirstDilosiClick();
    void btSimpDilosiClick();
    void btEktDilosiClick();
    void btOpenDilosiClick();
    void btDeleteDilosiClick();
    void btExitClick();
    // The buttons by the stored returns of the selected year or period; the selection of the
    // returns goes back to the first.
    void UpdateButtons();

    // The selected period (grid index from 0) and stored return (index from 0 in AA order).
    void selectPeriod(int index);
    void selectReturn(int index);
    int returnCount() const { return int(m_returns.size()); }

    ReturnChoice choice() const;

protected:
    TReturnChooser(ReturnKind kind, TfiMain& fiMain, QWidget* parent);

private:
    struct PeriodRow {
        int XrisiCode = 0;
        int Period = 0;
        QString StartDate, StartDateForShow, EndDateForShow;
    };
    struct StoredRow {
        int AA = 0;
        QString Descr;
    };

    Table& periods() const;
    Table& returns() const;
    const PeriodRow* currentPeriod() const;
    const StoredRow* currentReturn() const;
    void periodMoved();
    void showReturns();
    // The flag of a new return of `which` kind set on the main window (the others cleared).
    void setNewFlag(int which);

    ReturnKind m_kind;
    TfiMain& m_main;
    QList<PeriodRow> m_periods;
    QList<StoredRow> m_returns;
};

class TfiChooseF1 : public TReturnChooser {
    Q_OBJECT
public:
    explicit TfiChooseF1(TfiMain& fiMain, QWidget* parent = nullptr) : TReturnChooser(ReturnKind::F1, fiMain, parent) {}
};

class TfiChooseF2 : public TReturnChooser {
    Q_OBJECT
public:
    explicit TfiChooseF2(TfiMain& fiMain, QWidget* parent = nullptr) : TReturnChooser(ReturnKind::F2, fiMain, parent) {}
};

class TfiChooseF3 : public TReturnChooser {
    Q_OBJECT
public:
    explicit TfiChooseF3(TfiMain& fiMain, QWidget* parent = nullptr) : TReturnChooser(ReturnKind::F3, fiMain, parent) {}
};

// The delete question of a stored return: F1 `Descr` after its opening quote; F2 and F3 also the
// period.
QString deleteReturnQuestion(const QString& descr);
QString deleteReturnQuestion(const QString& descr, const QString& startDateForShow, const QString& endDateForShow);

}  // namespace vlt::vat
