#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiNewXrisi.h"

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

TfiNewXrisi::TfiNewXrisi(const QString& afm, const PeriodList& periods, QWidget* parent)
    : TYearDialog(parent), m_afm(afm), m_periods(periods) {
    setObjectName(QStringLiteral("fiNewXrisi"));
    setWindowTitle(QStringLiteral("Εισαγωγή Χρήσης"));

    edDescr = new QLineEdit(this);
    edDescr->setObjectName(QStringLiteral("edDescr"));
    edDescr->setMaxLength(50);
    edStartDate = new TMaskEditDate(this);
    edStartDate->setObjectName(QStringLiteral("edStartDate"));
    edEndDate = new TMaskEditDate(this);
    edEndDate->setObjectName(QStringLiteral("edEndDate"));
    edProrata = new TEditRate(this);
    edProrata->setObjectName(QStringLiteral("edProrata"));
    edProrata->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    layOutRows({{"Περιγραφή :", edDescr},
                {"Ημερ/νία Έναρξης :", edStartDate},
                {"Ημερ/νία Λήξης :", edEndDate},
                {"Pro-rata (%) :", edProrata}},
               {edDescr, edStartDate, edEndDate, edProrata});
    connect(edStartDate, &TMaskEditDate::exited, this, &TfiNewXrisi::edStartDateExit);
    connect(edEndDate, &TMaskEditDate::exited, this, &TfiNewXrisi::edEndDateExit);
    connect(btSave, &QPushButton::clicked, this, &TfiNewXrisi::btSaveClick);
    edDescr->setFocus();
}

bool TfiNewXrisi::LoadXrisi(int xrisiCode) {
    const auto row = ReadXrisi(dmTables(), xrisiCode);
    if (!row) return false;
    setWindowTitle(QStringLiteral("Μεταβολή Χρήσης"));
    EditedXrisiCode = row->AA;
    StartDateKey = row->StartDate;
    EndDateKey = row->EndDate;
    edDescr->setText(row->Descr);
    edStartDate->setDateStr(row->StartDate);
    edEndDate->setDateStr(row->EndDate);
    // A pro-rata the reading refuses as stored is shown as it stands and kept while untouched.
    edProrata->setStored(row->ProrataUnread ? *row->ProrataUnread : StoredAmount(row->Prorata));
    // The periods already cover the start: it stays.
    if (!m_periods.isEmpty()) edStartDate->setEnabled(false);
    return true;
}

void TfiNewXrisi::dateExit(TMaskEditDate* edit, QString& key) {
    // The year's own date the field's reading refuses, left as it was shown, stands as it is (the
    // save refuses it by name).
    if (edit->showsUnreadableGiven()) {
        key = edit->DateStr();
        return;
    }
    key = DateKeyOf(edit->displayText());
    // No date may lie before the end of the last period of the selected fiscal year, as the
    // period's window shows it (an end that is no date bounds nothing): the edit is emptied, and
    // the clerk told why.
    const QString lastEnd = m_periods.isEmpty() ? QString() : PeriodLimitKey(m_periods.last().EndDate);
    const bool beforeLastPeriod = !key.isEmpty() && !lastEnd.isEmpty() && key < lastEnd;
    const QString typed = key;
    if (beforeLastPeriod) key.clear();
    edit->setDateStr(key);
    if (beforeLastPeriod) {
        Dialogs::message(yearmsg::dateBeforeLastPeriod(FlipDateOrder(typed), FlipDateOrder(lastEnd)), Icon::Warning, this);
        valuePutBack(edit);
    }
}

void TfiNewXrisi::edStartDateExit() { dateExit(edStartDate, StartDateKey); }
void TfiNewXrisi::edEndDateExit() { dateExit(edEndDate, EndDateKey); }

void TfiNewXrisi::btSaveClick() {
    // The year's months and periods are made from its dates: a stored date the field's reading
    // refuses (an older version's year before 1900, a day that does not exist) is not saved again
    // as it stands; the clerk is told by the field's message, the focus there, and nothing is
    // written. (A start that periods hold fixed is kept: the window's own rules judge it.)
    for (TMaskEditDate* date : {edStartDate, edEndDate})
        if (date->refuseUnreadable()) return;
    XrisiInput in;
    in.EditedXrisiCode = EditedXrisiCode;
    in.Descr = edDescr->text();
    in.StartDateKey = StartDateKey;
    in.EndDateKey = EndDateKey;
    in.Prorata = edProrata->Value();
    if (edProrata->keepsStored()) in.ProrataUnread = edProrata->amountToKeep();
    const QString refusal = XrisiSaveRefusal(in);
    if (!refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Information, this);
        return;
    }
    int code = 0;
    QString failure;
    try {
        code = SaveXrisi(dmTables(), m_afm, in);
    } catch (const DbError& e) {
        failure = e.message();
    }
    if (!failure.isEmpty()) {
        Dialogs::error(failure, this);
        return;
    }
    m_savedCode = code;
    accept();
}

}  // namespace vlt
