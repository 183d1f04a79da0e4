#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiNewXrisiPrd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt {

TfiNewXrisiPrd::TfiNewXrisiPrd(PeriodList& periods, int xrisiCode, QWidget* parent)
    : TYearDialog(parent), m_periods(periods), m_xrisiCode(xrisiCode) {
    setObjectName(QStringLiteral("fiNewXrisiPrd"));
    setWindowTitle(QStringLiteral("Εισαγωγή Περιόδου"));

    edPeriod = new QLineEdit(this);
    edPeriod->setObjectName(QStringLiteral("edPeriod"));
    edPeriod->setReadOnly(true);
    edPeriod->setFocusPolicy(Qt::NoFocus);
    edStartDate = new TMaskEditDate(this);
    edStartDate->setObjectName(QStringLiteral("edStartDate"));
    edEndDate = new TMaskEditDate(this);
    edEndDate->setObjectName(QStringLiteral("edEndDate"));

    layOutRows({{"Περίοδος :", edPeriod}, {"Ημερ/νία Έναρξης :", edStartDate}, {"Ημερ/νία Λήξης :", edEndDate}},
               {edStartDate, edEndDate});
    connect(edStartDate, &TMaskEditDate::exited, this, &TfiNewXrisiPrd::edStartDateExit);
    connect(edEndDate, &TMaskEditDate::exited, this, &TfiNewXrisiPrd::edEndDateExit);
    connect(btSave, &QPushButton::clicked, this, &TfiNewXrisiPrd::btSaveClick);
}

void TfiNewXrisiPrd::SetupNewPeriod(const QString& xrisiStartShown, const QString& xrisiEndKey) {
    IsNewPeriod = true;
    PeriodNumber = m_periods.count() + 1;
    m_xrisiEndKey = xrisiEndKey;
    const QString start = m_periods.isEmpty() ? xrisiStartShown : NextDay(m_periods.last().EndDateForShow);
    StartDateKey = FlipDateOrder(start);
    EndDateKey.clear();
    edPeriod->setText(QString::number(PeriodNumber));
    edStartDate->setDateStr(StartDateKey);
    edEndDate->setDateStr(QString());
    edStartDate->setEnabled(false);
    edStartDate->setReadOnly(true);
    edEndDate->setFocus();
}

void TfiNewXrisiPrd::SetupChangePeriod(int period) {
    IsNewPeriod = false;
    PeriodNumber = period;
    const PeriodRec& p = m_periods.at(period - 1);
    m_storedStart = p.StartDate;
    m_storedEnd = p.EndDate;
    StartDateKey = p.StartDate;
    EndDateKey = p.EndDate;
    edPeriod->setText(QString::number(PeriodNumber));
    edStartDate->setDateStr(StartDateKey);
    edEndDate->setDateStr(EndDateKey);
    edStartDate->setEnabled(true);
    edStartDate->setReadOnly(false);
    edStartDate->setFocus();
}

void TfiNewXrisiPrd::edStartDateExit() {
    if (IsNewPeriod) return;  // the start of a new period is fixed
    QString s = DateKeyOf(edStartDate->displayText());
    if (!s.isEmpty()) {
        const bool inside = m_storedStart <= s && s <= m_storedEnd && (EndDateKey.isEmpty() || s <= EndDateKey);
        if (!inside) s = m_storedStart;
    }
    StartDateKey = s;
    edStartDate->setDateStr(s);
}

void TfiNewXrisiPrd::edEndDateExit() {
    QString e = DateKeyOf(edEndDate->displayText());
    if (IsNewPeriod) {
        if (!e.isEmpty() && (e > m_xrisiEndKey || e < StartDateKey)) e.clear();
        EndDateKey = e;
        edEndDate->setDateStr(e);
        if (e.isEmpty()) refuseLeaving(edEndDate);
        return;
    }
    if (!e.isEmpty()) {
        const bool inside = m_storedStart <= e && e <= m_storedEnd && (StartDateKey.isEmpty() || e >= StartDateKey);
        if (!inside) e = m_storedEnd;
    }
    EndDateKey = e;
    edEndDate->setDateStr(e);
}

void TfiNewXrisiPrd::btSaveClick() {
    QString refusal;
    QString failure;
    try {
        if (IsNewPeriod) {
            if (EndDateKey.isEmpty()) {
                Dialogs::message(yearmsg::noPeriodEnd(), Icon::Information, this);
                edEndDate->setFocus();
                return;
            }
            refusal = AddPeriod(dmTables(), m_xrisiCode, m_periods, PeriodRec::fromKeys(StartDateKey, EndDateKey));
        } else {
            if (StartDateKey.isEmpty() || EndDateKey.isEmpty()) {
                Dialogs::message(yearmsg::noPeriodDates(), Icon::Information, this);
                return;
            }
            refusal = SplitPeriod(dmTables(), m_xrisiCode, m_periods, PeriodNumber, FlipDateOrder(StartDateKey),
                                  FlipDateOrder(EndDateKey));
        }
    } catch (const DbError& e) {
        failure = e.message();
    }
    if (!failure.isEmpty()) {
        Dialogs::error(failure, this);
        return;
    }
    if (!refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Information, this);
        return;
    }
    accept();
}

}  // namespace vlt
