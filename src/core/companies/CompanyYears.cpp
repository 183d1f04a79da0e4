#include "core/companies/CompanyYears.h"

#include <QDialog>
#include <QWidget>

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/companies/TfiNewXrisi.h"
#include "core/companies/TfiNewXrisiPrd.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"

namespace vlt {

CompanyYears::CompanyYears(const QString& afm, QWidget* parent) : QObject(parent), m_afm(afm), m_parent(parent) {}

void CompanyYears::selectXrisi(int xrisiCode) {
    m_xrisiCode = xrisiCode;
    if (xrisiCode > 0)
        FillPeriodList(dmTables(), xrisiCode, m_periods);
    else
        m_periods.clear();
    m_period = m_periods.isEmpty() ? 0 : 1;
}

bool CompanyYears::refused(const QString& refusal) {
    if (refusal.isEmpty()) return false;
    Dialogs::message(refusal, Icon::Information, m_parent);
    return true;
}

void CompanyYears::btNewXrisiClick() {
    if (!RightsGate(insertRight(), m_parent)) return;
    TfiNewXrisi dlg(m_afm, m_periods, m_parent);
    dlg.EditedXrisiCode = 0;
    if (Dialogs::execModal(dlg) != QDialog::Accepted || dlg.SavedXrisiCode() == 0) return;
    // The year is stored: the window re-reads its grids even when its periods cannot be read.
    guarded(m_parent, [&] { selectXrisi(dlg.SavedXrisiCode()); });
    emit changed();
}

void CompanyYears::btChangeXrisiClick() {
    if (!RightsGate(insertRight(), m_parent)) return;
    if (m_xrisiCode <= 0) return;
    TfiNewXrisi dlg(m_afm, m_periods, m_parent);
    bool loaded = false;
    if (!guarded(m_parent, [&] { loaded = dlg.LoadXrisi(m_xrisiCode); }) || !loaded) return;
    if (Dialogs::execModal(dlg) != QDialog::Accepted) return;
    // A fiscal year without periods gets its quarters on save.
    guarded(m_parent, [&] { selectXrisi(m_xrisiCode); });
    emit changed();
}

void CompanyYears::btDeleteXrisiClick() {
    if (!RightsGate(deleteRight(), m_parent)) return;
    if (m_xrisiCode <= 0) return;
    bool deleted = false;
    guarded(m_parent, [&] {
        const auto row = ReadXrisi(dmTables(), m_xrisiCode);
        if (!row) return;
        if (refused(XrisiDeleteRefusal(dmTables(), m_xrisiCode))) return;
        if (Dialogs::ask(XrisiDeleteQuestion(row->Descr), Buttons::YesNo, m_parent) != Answer::Yes) return;
        DeleteXrisi(dmTables(), m_xrisiCode);
        deleted = true;
    });
    if (!deleted) return;
    // The grid moves to the next fiscal year, or to the previous one after the last. The year
    // is gone: the window re-reads its grids even when the others cannot be read.
    guarded(m_parent, [&] {
        int next = 0;
        for (int c : XrisiCodes(dmTables())) {
            if (c > m_xrisiCode) {
                next = c;
                break;
            }
            next = c;
        }
        selectXrisi(next);
    });
    emit changed();
}

void CompanyYears::btNewPeriodClick() {
    if (!RightsGate(insertRight(), m_parent)) return;
    if (m_xrisiCode <= 0) return;
    std::optional<XrisiRow> row;
    if (!guarded(m_parent, [&] { row = ReadXrisi(dmTables(), m_xrisiCode); }) || !row) return;
    // The year's limits as its window shows them (its stored dates, either form).
    if (refused(PeriodAddRefusal(m_periods, row->StartDate, row->EndDate))) return;
    TfiNewXrisiPrd dlg(m_periods, m_xrisiCode, m_parent);
    dlg.SetupNewPeriod(row->StartDate, row->EndDate);
    if (Dialogs::execModal(dlg) != QDialog::Accepted) return;
    m_period = m_periods.count();
    emit changed();
}

void CompanyYears::btChangePeriodClick() {
    if (!RightsGate(insertRight(), m_parent)) return;
    if (m_periods.isEmpty() || m_period <= 0 || m_period > m_periods.count()) return;
    QString refusal;
    if (!guarded(m_parent, [&] { refusal = PeriodSplitRefusal(dmTables(), m_xrisiCode, m_periods, m_period); })) return;
    if (refused(refusal)) return;
    TfiNewXrisiPrd dlg(m_periods, m_xrisiCode, m_parent);
    dlg.SetupChangePeriod(m_period);
    if (Dialogs::execModal(dlg) != QDialog::Accepted) return;
    emit changed();
}

void CompanyYears::btDeletePeriodClick() {
    if (!RightsGate(deleteRight(), m_parent)) return;
    QString refusal;
    const bool finished = guarded(m_parent, [&] {
        const auto row = ReadXrisi(dmTables(), m_xrisiCode);
        refusal = row ? DeletePeriod(dmTables(), m_xrisiCode, m_periods, m_period, row->StartDate)
                      : yearmsg::noPeriodToDelete();
    });
    if (!finished || refused(refusal)) return;
    m_period = qMin(m_period, m_periods.count());
    emit changed();
}

}  // namespace vlt
