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
    : QDialog(parent), m_afm(afm), m_periods(periods) {
    setObjectName(QStringLiteral("fiNewXrisi"));
    setWindowTitle(QStringLiteral("Εισαγωγή Χρήσης"));

    edDescr = new QLineEdit(this);
    edDescr->setObjectName(QStringLiteral("edDescr"));
    edDescr->setMaxLength(50);
    edStartDate = new TMaskEditDate(this);
    edStartDate->setObjectName(QStringLiteral("edStartDate"));
    edEndDate = new TMaskEditDate(this);
    edEndDate->setObjectName(QStringLiteral("edEndDate"));
    edProrata = new TEditReal(this);
    edProrata->setObjectName(QStringLiteral("edProrata"));
    edProrata->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* grid = new QGridLayout(this);
    const std::pair<const char*, QWidget*> rows[] = {{"Περιγραφή :", edDescr},
                                                     {"Ημερ/νία Έναρξης :", edStartDate},
                                                     {"Ημερ/νία Λήξης :", edEndDate},
                                                     {"Pro-rata (%) :", edProrata}};
    int r = 0;
    for (const auto& [caption, edit] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        grid->addWidget(edit, r++, 1);
    }

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    grid->addLayout(buttonRow({btSave, btExit}), r, 0, 1, 2);

    connect(edStartDate, &TMaskEditDate::exited, this, &TfiNewXrisi::edStartDateExit);
    connect(edEndDate, &TMaskEditDate::exited, this, &TfiNewXrisi::edEndDateExit);
    connect(btSave, &QPushButton::clicked, this, &TfiNewXrisi::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(edDescr, edStartDate);
    setTabOrder(edStartDate, edEndDate);
    setTabOrder(edEndDate, edProrata);
    setTabOrder(edProrata, btSave);
    setTabOrder(btSave, btExit);
    for (QWidget* w : {static_cast<QWidget*>(edDescr), static_cast<QWidget*>(edStartDate),
                       static_cast<QWidget*>(edEndDate), static_cast<QWidget*>(edProrata)})
        w->installEventFilter(this);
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
    edProrata->setValue(row->Prorata);
    // The periods already cover the start: it stays.
    if (!m_periods.isEmpty()) edStartDate->setEnabled(false);
    return true;
}

void TfiNewXrisi::dateExit(TMaskEditDate* edit, QString& key) {
    key = DateKeyOf(edit->displayText());
    // No date may lie before the end of the last period of the selected fiscal year.
    if (!key.isEmpty() && !m_periods.isEmpty() && key < m_periods.last().EndDate) key.clear();
    edit->setDateStr(key);
}

void TfiNewXrisi::edStartDateExit() { dateExit(edStartDate, StartDateKey); }
void TfiNewXrisi::edEndDateExit() { dateExit(edEndDate, EndDateKey); }

void TfiNewXrisi::btSaveClick() {
    XrisiInput in;
    in.EditedXrisiCode = EditedXrisiCode;
    in.Descr = edDescr->text();
    in.StartDateKey = StartDateKey;
    in.EndDateKey = EndDateKey;
    in.Prorata = edProrata->Value();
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

bool TfiNewXrisi::eventFilter(QObject* watched, QEvent* event) {
    if (watched->isWidgetType() && handleEntryKey(*this, event)) return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt
