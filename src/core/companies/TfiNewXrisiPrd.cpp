#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiNewXrisiPrd.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/DateReading.h"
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

void TfiNewXrisiPrd::SetupNewPeriod(const QString& xrisiStart, const QString& xrisiEnd) {
    IsNewPeriod = true;
    PeriodNumber = m_periods.count() + 1;
    // The limits as the windows show them (PeriodAddRefusal refuses them when they are no days).
    m_xrisiEndKey = readStoredDate(xrisiEnd);
    StartDateKey = NewPeriodStart(m_periods, xrisiStart);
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
    m_startLimit = PeriodLimitKey(p.StartDate);
    m_endLimit = PeriodLimitKey(p.EndDate);
    StartDateKey = p.StartDate;
    EndDateKey = p.EndDate;
    edPeriod->setText(QString::number(PeriodNumber));
    edStartDate->setDateStr(StartDateKey);
    edEndDate->setDateStr(EndDateKey);
    edStartDate->setEnabled(true);
    edStartDate->setReadOnly(false);
    edStartDate->setFocus();
}

namespace {

// The earlier / later of two limits that are dates, either one where the other is none (empty).
QString earlier(const QString& a, const QString& b) { return a.isEmpty() || (!b.isEmpty() && b < a) ? b : a; }
QString later(const QString& a, const QString& b) { return a.isEmpty() || (!b.isEmpty() && b > a) ? b : a; }

// A limit in a message as the window shows it: the date, or the period's own text when it bounds
// nothing.
QString limitShown(const QString& key, const QString& stored) { return storedDateShown(key.isEmpty() ? stored : key); }

}  // namespace

void TfiNewXrisiPrd::edStartDateExit() {
    if (IsNewPeriod) return;  // the start of a new period is fixed
    // The period's own date the field's reading refuses, left as it was shown, stands as it is.
    if (edStartDate->showsUnreadableGiven()) {
        StartDateKey = edStartDate->DateStr();
        return;
    }
    const QString typed = DateKeyOf(edStartDate->displayText());
    // Within the period's limits as the window shows them, and not after the end entered; a limit
    // that is no date bounds nothing.
    const QString to = earlier(m_endLimit, PeriodLimitKey(EndDateKey));
    const bool putBack =
        !typed.isEmpty() && ((!m_startLimit.isEmpty() && typed < m_startLimit) || (!to.isEmpty() && typed > to));
    StartDateKey = putBack ? m_storedStart : typed;
    edStartDate->setDateStr(StartDateKey);
    if (putBack) {
        Dialogs::message(yearmsg::periodDatePutBack(FlipDateOrder(typed), limitShown(m_startLimit, m_storedStart),
                                                    limitShown(to, m_storedEnd), storedDateShown(m_storedStart)),
                         Icon::Warning, this);
        valuePutBack(edStartDate);
    }
}

void TfiNewXrisiPrd::edEndDateExit() {
    const bool clickToClose = std::exchange(m_clickToClose, false);
    if (!IsNewPeriod && edEndDate->showsUnreadableGiven()) {
        EndDateKey = edEndDate->DateStr();  // the period's own date, left as it was shown
        return;
    }
    const QString typed = DateKeyOf(edEndDate->displayText());
    if (IsNewPeriod) {
        const bool inside = !typed.isEmpty() && typed <= m_xrisiEndKey && typed >= StartDateKey;
        EndDateKey = inside ? typed : QString();
        edEndDate->setDateStr(EndDateKey);
        if (inside) return;
        // The end edit keeps the focus until it holds an end within the fiscal year; a click on
        // «Έξοδος», which closes the window, is no reason to say so.
        if (clickToClose) return;
        Dialogs::message(typed.isEmpty() ? yearmsg::noPeriodEnd()
                                         : yearmsg::periodEndOutside(FlipDateOrder(typed), FlipDateOrder(StartDateKey),
                                                                     FlipDateOrder(m_xrisiEndKey)),
                         Icon::Warning, this);
        refuseLeaving(edEndDate);
        return;
    }
    // Within the period's limits as the window shows them, and not before the start entered; a
    // limit that is no date bounds nothing.
    const QString from = later(m_startLimit, PeriodLimitKey(StartDateKey));
    const bool putBack =
        !typed.isEmpty() && ((!from.isEmpty() && typed < from) || (!m_endLimit.isEmpty() && typed > m_endLimit));
    EndDateKey = putBack ? m_storedEnd : typed;
    edEndDate->setDateStr(EndDateKey);
    if (putBack) {
        Dialogs::message(yearmsg::periodDatePutBack(FlipDateOrder(typed), limitShown(from, m_storedStart),
                                                    limitShown(m_endLimit, m_storedEnd), storedDateShown(m_storedEnd)),
                         Icon::Warning, this);
        valuePutBack(edEndDate);
    }
}

bool TfiNewXrisiPrd::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the edit's own leaving (its exited()), which knows no reason.
    if (watched == edEndDate && event->type() == QEvent::FocusOut)
        m_clickToClose = !leavesField(static_cast<QFocusEvent*>(event));
    return TYearDialog::eventFilter(watched, event);
}

void TfiNewXrisiPrd::btSaveClick() {
    QString refusal;
    QString failure;
    try {
        if (IsNewPeriod) {
            if (StartDateKey.isEmpty()) {  // no day to start from (PeriodAddRefusal says why)
                Dialogs::message(yearmsg::noPeriodDates(), Icon::Information, this);
                return;
            }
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
            // A date of no date form (the period's own, kept) is handed on as it stands.
            refusal = SplitPeriod(dmTables(), m_xrisiCode, m_periods, PeriodNumber, storedDateShown(StartDateKey),
                                  storedDateShown(EndDateKey));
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
