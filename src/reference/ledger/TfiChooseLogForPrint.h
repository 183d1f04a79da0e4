#pragma once
// 'Επιλογή Λογαριασμών': branch, period and the accounts for the ledger card (TfiKartelaPerLog)
// and the trial balance (TfiIsozigioPerLog) of the open fiscal year. The period is the main
// window's shared PeriodStartDate / PeriodEndDate ("yyyy/mm/dd"): this window writes it.
#include <QDialog>
#include <array>

#include "platform/report/Report.h"
#include "reference/ledger/LedgerPrints.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vlt {
class TMaskEditDate;
}

namespace vlt::ledger {

class TfiChooseLogForPrint : public QDialog {
public:
    explicit TfiChooseLogForPrint(QWidget* parent = nullptr);

    int PrintMode = 0;    // 0 trial balance, 1 ledger card
    int BranchCode = -1;  // -1 all branches, 0 head office, else Ypokat.AA
    std::array<double, 25> CountryTotals{};

    QComboBox* cbYpokat = nullptr;
    TMaskEditDate* edBookStartDate = nullptr;
    TMaskEditDate* edBookEndDate = nullptr;
    QGroupBox* rgLogSet = nullptr;
    QButtonGroup* rgLogSetButtons = nullptr;
    QListWidget* clPrimeLog = nullptr;
    QListWidget* clSecLog = nullptr;
    QListWidget* clLogs = nullptr;
    QPushButton *btKartela = nullptr, *btKartelaPreview = nullptr, *btIsozygio = nullptr,
                *btIsozygioPreview = nullptr, *btExit = nullptr;

    void FillLedgerCardLists();
    void FillTrialBalanceLists();
    void FillTrialBalanceListsYear();
    void RefillLists();
    void SelectLogSet(int index);  // rgLogSet's item, then RefillLists

    // The period, in stored form.
    QString periodStart() const;
    QString periodEnd() const;
    void setPeriod(const QString& start, const QString& end);

    // A date as its field shows it ("1 /2 /2024"), read as every date field reads it: whether day,
    // month and year are typed whole; the date with day and month padded, empty when it is none.
    static bool IsDateComplete(const QString& text);
    static QString NormalizeDate(const QString& text);

    void edBookStartDateExit();
    void edBookEndDateExit();
    void cbYpokatSelect(int index);
    void clPrimeLogClickCheck(QListWidgetItem* item);
    void clSecLogClickCheck(QListWidgetItem* item);

    // The handlers of the two printouts: preview when `preview`, else the print dialog.
    void btKartelaClick(bool preview);
    void btIsozygioClick(bool preview);

    // The reports last built by the handlers (for a second pass and for tests).
    report::Report LastReport;

private:
    LedgerSelection selection() const;
    void resetPeriodFromDocuments();
    void fill(bool trialBalance, bool wholeYear);
    static QStringList ticked(const QListWidget* list);
    void present(const report::Report& r, bool preview);
    bool m_filling = false;
    QString m_start, m_end;  // used when no main window exists
};

// The ledger card report over the rows of qrKartelaLog.
report::Report TfiKartelaPerLog(const KartelaLog& card, const QString& periodStart, const QString& periodEnd);
report::Report TfiKartelaPerLog(const QList<KartelaRow>& rows, const QString& periodStart, const QString& periodEnd);
// The trial balance report over its printed rows; the summary lines come from the totals
// gathered from those rows, so every pass (preview, print) shows the same figures.
report::Report TfiIsozigioPerLog(const QList<QStringList>& printRows, const std::array<double, 25>& countryTotals,
                                 const QString& periodStart, const QString& periodEnd);
// The eight summary lines of the trial balance.
QStringList TrialBalanceSummary(const std::array<double, 13>& totals, const std::array<double, 25>& countryTotals);

}  // namespace vlt::ledger
