#include "core/companies/TfiNewMSKK.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TfiListOfKAD.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt {

namespace {

TEditFloat* coefficientEdit(QWidget* parent, const char* name) {
    auto* e = new TEditFloat(parent);
    e->setObjectName(QLatin1String(name));
    e->setDecimalDigits(4);
    e->hide();
    return e;
}

}  // namespace

TfiNewMSKK::TfiNewMSKK(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiNewMSKK"));
    setWindowTitle(QStringLiteral("Επεξεργασία Δραστηριοτήτων"));

    // The code column keeps 20 characters (the official codes have at most 12), so the edit
    // takes no more than the column keeps.
    edCode = makeEdit(this, QStringLiteral("edCode"), activities::kCodeWidth);
    edDescr = makeEdit(this, QStringLiteral("edDescr"), 100);
    sbMSKK = new QToolButton(this);
    sbMSKK->setObjectName(QStringLiteral("sbMSKK"));
    sbMSKK->setText(QStringLiteral("..."));
    sbMSKK->setFocusPolicy(Qt::NoFocus);
    sbMSKK->setToolTip(QStringLiteral("Κατάλογος Κ.Α.Δ."));
    setPickerOf(sbMSKK, edCode);

    rgDrast = new TRadioGroupBox(
        QStringLiteral("Επιλέξτε σε ποια κατηγορία δραστηριότητας της επιχείρησης αναφέρεται ο ΚΑΔ"),
        {QStringLiteral("Εμπορική δραστηριότητα"), QStringLiteral("Παραγωγική δραστηριότητα"),
         QStringLiteral("Αγροτική - Βιολογική δραστηριότητα"), QStringLiteral("Παροχή Υπηρεσιών")},
        this);
    rgDrast->setObjectName(QStringLiteral("rgDrast"));
    rgDrast->setItemIndex(-1);

    edAgora = coefficientEdit(this, "edAgora");
    edPwlisi = coefficientEdit(this, "edPwlisi");
    edJob = makeEdit(this, QStringLiteral("edJob"), 150);
    edJob->hide();

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(edCode);
    codeRow->addWidget(sbMSKK);
    codeRow->addStretch();
    edCode->setMinimumWidth(160);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Κωδικός"), codeRow);
    form->addRow(QStringLiteral("Περιγραφή Δραστηριότητας"), edDescr);
    edDescr->setMinimumWidth(520);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rgDrast);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiNewMSKK::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    connect(sbMSKK, &QToolButton::clicked, this, &TfiNewMSKK::sbMSKKClick);

    m_edits = {edCode, edDescr, edAgora, edPwlisi, edJob};
    for (QWidget* e : m_edits) e->installEventFilter(this);
    setTabOrder(edCode, edDescr);
    edCode->setFocus();
}

void TfiNewMSKK::LoadActivity(const ActivityRec& row) {
    Change = true;
    EditedRow = row.RowNo;
    edDescr->setText(row.Descr);
    edCode->setText(row.F2);
    if (!row.F3.isEmpty()) {
        bool ok = false;
        const int kind = row.F3.toInt(&ok);
        rgDrast->setItemIndex(ok ? kind - 1 : -1);  // a kind outside 1..4 chooses nothing
    }
    // A coefficient the reading refuses as stored is shown as it stands and kept while untouched.
    edAgora->setStored(row.F4Unread ? *row.F4Unread : StoredAmount(row.F4));
    edPwlisi->setStored(row.F5Unread ? *row.F5Unread : StoredAmount(row.F5));
    m_agora = {row.F4, edAgora->Value()};
    m_pwlisi = {row.F5, edPwlisi->Value()};
}

double TfiNewMSKK::coefficient(const TEditFloat* edit, const Loaded& loaded) {
    return edit->Value() == loaded.shown ? loaded.exact : edit->Value();
}

ActivityInput TfiNewMSKK::shownInput() const {
    ActivityInput in;
    in.Descr = edDescr->text();
    in.Code = edCode->text();
    in.Kind = rgDrast->ItemIndex() + 1;
    in.Agora = coefficient(edAgora, m_agora);
    in.Pwlisi = coefficient(edPwlisi, m_pwlisi);
    in.Job = edJob->text();
    if (edAgora->keepsStored()) in.AgoraUnread = edAgora->amountToKeep();
    if (edPwlisi->keepsStored()) in.PwlisiUnread = edPwlisi->amountToKeep();
    return in;
}

void TfiNewMSKK::btSaveClick() {
    const ActivityInput in = shownInput();
    const QString refusal = activities::saveRefusal(in);
    if (!refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Information, this);
        if (in.Descr.isEmpty()) edDescr->setFocus();
        return;
    }
    const ActivityRec row = activities::rowOf(in);
    try {
        if (Change) {
            if (!activities::change(dmTables(), EditedRow, row))
                throw DbError(QStringLiteral("Η δραστηριότητα δεν βρέθηκε. Η αποθήκευση ακυρώνεται"));
        } else {
            EditedRow = activities::add(dmTables(), row);
        }
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    accept();
}

void TfiNewMSKK::sbMSKKClick() {
    QString code, descr;
    if (!TfiListOfKAD::Pick(this, code, descr)) return;
    edCode->setText(code);
    edDescr->setText(descr);
}

bool TfiNewMSKK::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_edits.contains(qobject_cast<QWidget*>(watched))) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_F3 && !(ke->modifiers() & Qt::ControlModifier)) {
            sbMSKKClick();
            return true;
        }
        if (handleEntryKey(*this, event)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt
