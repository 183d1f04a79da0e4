#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiNewYpokat.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/widgets/RadioGroupBox.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt {

namespace {

QToolButton* bookButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setFixedSize(32, 28);
    return b;
}

}  // namespace

TfiNewYpokat::TfiNewYpokat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiNewYpokat"));
    setWindowTitle(QStringLiteral("Δημιουργία Υποκαταστήματος"));

    edArYpokat = new TEditInt(this);
    edArYpokat->setObjectName(QStringLiteral("edArYpokat"));
    edDescr = makeEdit(this, QStringLiteral("edDescr"), 100);
    edDhmos = makeEdit(this, QStringLiteral("edDhmos"), 60);
    edOdos = makeEdit(this, QStringLiteral("edOdos"), 60);
    edArithmos = makeEdit(this, QStringLiteral("edArithmos"), 15);
    edTK = makeEdit(this, QStringLiteral("edTK"), 15);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Αριθμός Taxis"), edArYpokat);
    form->addRow(QStringLiteral("Περιγραφή"), edDescr);
    form->addRow(QStringLiteral("Δήμος"), edDhmos);
    form->addRow(QStringLiteral("Οδός"), edOdos);
    form->addRow(QStringLiteral("Αριθμός"), edArithmos);
    form->addRow(QStringLiteral("Τ.Κ."), edTK);

    rgKatFpa = new TRadioGroupBox(QStringLiteral("Καθεστώς Φ.Π.Α"),
                                  {QStringLiteral("Κανονικό"), QStringLiteral("Μειωμένο")}, this);
    rgKatFpa->setObjectName(QStringLiteral("rgKatFpa"));
    rgKatFpa->setItemIndex(0);

    auto* gbBook = new QGroupBox(QStringLiteral("Κατηγορία Βιβλίων"), this);
    gbBook->setObjectName(QStringLiteral("gbBook"));
    sbBook1 = bookButton(gbBook, "sbBook1", QStringLiteral("Α"));
    sbBook2 = bookButton(gbBook, "sbBook2", QStringLiteral("Β"));
    sbBook3 = bookButton(gbBook, "sbBook3", QStringLiteral("Γ"));
    sbBook2->setChecked(true);
    auto* bookLayout = new QHBoxLayout(gbBook);
    for (QToolButton* b : {sbBook1, sbBook2, sbBook3}) bookLayout->addWidget(b);
    bookLayout->addStretch();

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Υποκαταστήματος"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* options = new QHBoxLayout;
    options->addWidget(rgKatFpa);
    options->addWidget(gbBook);
    layout->addLayout(options);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiNewYpokat::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    m_edits = {edArYpokat, edDescr, edDhmos, edOdos, edArithmos, edTK};
    for (QWidget* e : m_edits) e->installEventFilter(this);
    for (int i = 1; i < m_edits.size(); ++i) setTabOrder(m_edits[i - 1], m_edits[i]);
    edArYpokat->setFocus();
}

void TfiNewYpokat::LoadBranch(const BranchRec& b, bool hasDocuments) {
    rgKatFpa->setEnabled(!hasDocuments);
    EditedBranchCode = b.AA;
    XrisiCode = b.XrisiCode;
    edDescr->setText(b.Descr);
    edDhmos->setText(b.Dhmos);
    edOdos->setText(b.Odos);
    edArithmos->setText(b.Arithmos);
    edTK->setText(b.TK);
    rgKatFpa->setItemIndex(b.KatFpaCode - 1);
    if (b.BookType == 1) sbBook1->setChecked(true);
    else if (b.BookType == 3) sbBook3->setChecked(true);
    else sbBook2->setChecked(true);
    edArYpokat->setValue(b.ArYpokat);
}

BranchRec TfiNewYpokat::shownBranch() const {
    BranchRec b;
    b.XrisiCode = XrisiCode;
    b.AA = EditedBranchCode;
    b.ArYpokat = edArYpokat->Value();
    b.Descr = edDescr->text();
    b.Dhmos = edDhmos->text();
    b.Odos = edOdos->text();
    b.Arithmos = edArithmos->text();
    b.TK = edTK->text();
    b.KatFpaCode = rgKatFpa->ItemIndex() + 1;
    b.BookType = sbBook1->isChecked() ? 1 : sbBook3->isChecked() ? 3 : 2;
    return b;
}

void TfiNewYpokat::btSaveClick() {
    BranchRec b = shownBranch();
    if (b.Descr.trimmed().isEmpty() || b.ArYpokat <= 0) {
        Dialogs::message(branches::missingNumberOrNameMessage(), Icon::Information, this);
        edDescr->setFocus();
        return;
    }
    try {
        if (EditedBranchCode != 0) branches::updateBranch(dmTables(), b);
        else EditedBranchCode = branches::insertBranch(dmTables(), b);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    accept();
}

bool TfiNewYpokat::eventFilter(QObject* watched, QEvent* event) {
    if (m_edits.contains(qobject_cast<QWidget*>(watched)) && handleEntryKey(*this, event, [this] { btSaveClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfiNewYpokat::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        btSaveClick();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc closes
}

}  // namespace vlt
