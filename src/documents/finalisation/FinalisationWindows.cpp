#include "documents/finalisation/FinalisationWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/SharedRecords.h"
#include "core/companies/CompanyStore.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "documents/finalisation/Finalisation.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"
#include "platform/WaitCursor.h"

namespace vlt::finalisation {

namespace {

const QString kHeadOffice = QStringLiteral("Έδρα");

EdraRec& company() { return Session::current().CurrentCompany; }
Database& db() { return dmTables().db(); }

QString shown(const QString& storedDate) {
    const QDate d = QDate::fromString(storedDate, QStringLiteral("yyyy/MM/dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
QString storedFromShown(const QString& shownDate) {
    const QDate d = QDate::fromString(shownDate, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// "Έδρα", then the branches of the active fiscal year in the order of their description.
void fillBranches(QComboBox* cb) {
    cb->addItem(kHeadOffice);
    const int year = company().CurrentXrisiCode;
    guarded(cb, [&] {
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT Descr FROM %1 WHERE XrisiCode = ? ORDER BY Descr COLLATE GREEK, AA")
                             .arg(db().qualified(Scope::Company, QStringLiteral("Ypokat"))),
                         {year}))
            cb->addItem(r.value(0).toString());
    });
    cb->setCurrentIndex(0);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The company state read again after an undo: its Edra row and the active fiscal year, with the
// finalisation dates and the period count of that year. The year the undo worked in stays the
// active one, so the window, the status bar and the entry window all go on showing the year whose
// dates were moved; only when that year is gone does the company's last one become active.
void reloadCompanyState() {
    const QString afm = company().AFM;  // the folder the company was opened by
    const int activeYear = company().CurrentXrisiCode;
    Table& edra = dmTables().tbl(QStringLiteral("tblEdra"));
    {
        ClosedAfter closer(edra);
        edra.open();
        if (edra.first()) LoadEdra();
    }
    company().AFM = afm;
    Table& xrisi = dmTables().tbl(QStringLiteral("tblXrisi"));
    bool found = false;
    {
        // switchFiscalYear closes the cursor itself; this closes it on any other way out.
        ClosedAfter closer(xrisi);
        xrisi.open();
        found = activeYear > 0 && xrisi.locate({Cond{QStringLiteral("AA"), Cond::Eq, activeYear}});
        if (!found) found = xrisi.last();
        if (found) switchFiscalYear(xrisi);
    }
    if (!found) {
        clearYearFields(company());
        dmTables().BindCompanyTables(company().AFM);
    }
}

}  // namespace

int branchOfDescription(const QString& descr) {
    if (descr == kHeadOffice) return 0;
    const QVariant aa = db().scalar(QStringLiteral("SELECT AA FROM %1 WHERE XrisiCode = ? AND Descr = ? ORDER BY AA LIMIT 1")
                                        .arg(db().qualified(Scope::Company, QStringLiteral("Ypokat"))),
                                    {company().CurrentXrisiCode, descr});
    return aa.isValid() ? aa.toInt() : 0;
}

// ---- TfiPerKin -----------------------------------------------------------------------------

TfiPerKin::TfiPerKin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiPerKin"));
    setWindowTitle(QStringLiteral("Οριστικοποίηση Κινήσεων"));
    resize(560, 260);
    cbYpokat = new QComboBox(this);
    cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
    lbKeimeno = label(this, QStringLiteral("lbKeimeno"));
    lbLastOristik = label(this, QStringLiteral("lbLastOristik"));
    lbFirstNewOristik = label(this, QStringLiteral("lbFirstNewOristik"));
    edEosDate = new TMaskEditDate(this);
    edEosDate->setObjectName(QStringLiteral("edEosDate"));
    btAccept = makeButton(this, QStringLiteral("btAccept"), QStringLiteral("Οριστικοποίηση"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Υποκατάστημα :"), cbYpokat);
    auto* state = new QHBoxLayout;
    state->addWidget(lbKeimeno);
    state->addWidget(lbLastOristik);
    state->addStretch();
    form->addRow(state);
    form->addRow(QStringLiteral("Οριστικοποίηση από :"), lbFirstNewOristik);
    form->addRow(QStringLiteral("έως :"), edEosDate);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttonRow({btAccept, btExit}));

    fillBranches(cbYpokat);
    connect(cbYpokat, &QComboBox::activated, this, [this] { cbYpokatSelect(); });
    connect(btAccept, &QPushButton::clicked, this, &TfiPerKin::btAcceptClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    connect(edEosDate, &QxEdit::exited, this, &TfiPerKin::edEosDateExit);
    edEosDate->installEventFilter(this);
    ShowFinalisationState();
}

void TfiPerKin::ShowFinalisationState() {
    FirstOpenDate.clear();
    std::optional<BranchState> state;
    if (!guarded(this, [&] { state = branchState(db(), company().CurrentXrisiCode, SelBranchCode); })) return;
    if (!state) return;
    if (!state->OristikKinDate.isEmpty()) {
        lbKeimeno->setText(msg::finalisedUpTo());
        lbLastOristik->setText(shown(state->OristikKinDate));
        lbLastOristik->setVisible(true);
    } else {
        lbKeimeno->setText(msg::noneFinalised());
        lbLastOristik->setVisible(false);
    }
    FirstOpenDate = firstOpenDate(state, company().XrisiStartDate);
    lbFirstNewOristik->setText(shown(FirstOpenDate));
}

void TfiPerKin::cbYpokatSelect() {
    SelBranchCode = 0;
    guarded(this, [&] { SelBranchCode = branchOfDescription(cbYpokat->currentText()); });
    FinaliseToDate.clear();
    edEosDate->setDateStr(QString());
    ShowFinalisationState();
}

void TfiPerKin::edEosDateExit() {
    const bool leftToClose = std::exchange(m_leftToClose, false);
    const QString typed = edEosDate->shownDate();
    FinaliseToDate = checkedEndDate(typed, FirstOpenDate);
    if (typed.isEmpty() || !FinaliseToDate.isEmpty()) return;
    // A date before the first open day: said and refused in place, the date kept as typed. A
    // click on a command that closes the window («Έξοδος») is no reason to say so.
    if (!isVisible() || leftToClose) return;
    Dialogs::message(msg::endDateRefused(typed, shown(FirstOpenDate)), Icon::Warning, this);
    refuseLeaving(edEosDate);
}

bool TfiPerKin::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the field's own leaving (its exited()), which knows no reason.
    if (watched == edEosDate && event->type() == QEvent::FocusOut)
        m_leftToClose = !leavesField(static_cast<QFocusEvent*>(event));
    if (watched == edEosDate && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Enter and Down move on, as Tab does: the field's leaving checks the date.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down) {
            moveFocus(*this, true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Finalises up to the date accepted; after documents were numbered the window is drawn again
// from the stored state.
void TfiPerKin::btAcceptClick() {
    if (Dialogs::ask(msg::finaliseQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
    int numbered = 0;
    bool ok = false;
    {
        WaitCursor wait;
        ok = guarded(this, [&] {
            numbered = finaliseDocuments(db(), company().CurrentXrisiCode, SelBranchCode, FinaliseToDate);
            if (numbered > 0) LoadOristikDates(company().CurrentXrisiCode);
        });
    }
    if (numbered > 0) {
        // The window shows the state it left: the new last finalised date, the first date open
        // from the day after it, and no end date, so that the next finalisation starts from there.
        FinaliseToDate.clear();
        edEosDate->setDateStr(QString());
        ShowFinalisationState();
    }
    if (!ok) return;
    Dialogs::message(numbered > 0 ? msg::finaliseDone() : msg::nothingToFinalise(), Icon::Information, this);
}

// ---- TfiDeOristik --------------------------------------------------------------------------

TfiDeOristik::TfiDeOristik(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiDeOristik"));
    setWindowTitle(QStringLiteral("Ακύρωση Οριστικοποιημένων Κινήσεων"));
    resize(620, 260);
    cbYpokat = new QComboBox(this);
    cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
    lbKeimeno = label(this, QStringLiteral("lbKeimeno"));
    lbLastOristik = label(this, QStringLiteral("lbLastOristik"));
    lb1 = label(this, QStringLiteral("lb1"),
                QStringLiteral("Η ακύρωση της οριστικοποίησης θα αφορά τον τελευταίο οριστικοποιημένο μήνα :"));
    lb2 = label(this, QStringLiteral("lb2"), QStringLiteral("Δηλαδή τις κινήσεις από :"));
    lb3 = label(this, QStringLiteral("lb3"), QStringLiteral("έως :"));
    lbStartDeOristikDate = label(this, QStringLiteral("lbStartDeOristikDate"));
    lbEndDeOristikDate = label(this, QStringLiteral("lbEndDeOristikDate"));
    btAccept = makeButton(this, QStringLiteral("btAccept"), QStringLiteral("Ακύρωση Οριστικοποίησης"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* layout = new QVBoxLayout(this);
    auto* branch = new QHBoxLayout;
    branch->addWidget(new QLabel(QStringLiteral("Υποκατάστημα :"), this));
    branch->addWidget(cbYpokat, 1);
    layout->addLayout(branch);
    auto* state = new QHBoxLayout;
    state->addWidget(lbKeimeno);
    state->addWidget(lbLastOristik);
    state->addStretch();
    layout->addLayout(state);
    layout->addWidget(lb1);
    auto* range = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(lb2), static_cast<QWidget*>(lbStartDeOristikDate),
                       static_cast<QWidget*>(lb3), static_cast<QWidget*>(lbEndDeOristikDate)})
        range->addWidget(w);
    range->addStretch();
    layout->addLayout(range);
    layout->addStretch();
    layout->addLayout(buttonRow({btAccept, btExit}));

    fillBranches(cbYpokat);
    connect(cbYpokat, &QComboBox::activated, this, [this] { cbYpokatSelect(); });
    connect(btAccept, &QPushButton::clicked, this, &TfiDeOristik::btAcceptClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    ShowLastFinalizedMonth();
}

// A branch without its Oristiks row is drawn as one with nothing finalised, so that the dates of
// the branch shown before never stay on screen for this one.
void TfiDeOristik::ShowLastFinalizedMonth() {
    std::optional<UndoRange> range;
    guarded(this, [&] { range = lastFinalisedMonth(db(), company().CurrentXrisiCode, SelBranchCode); });
    const bool any = range.has_value();
    lbKeimeno->setText(any ? msg::finalisedUpTo() : msg::noneFinalised());
    lbLastOristik->setText(any ? shown(range->end) : QString());
    lbLastOristik->setVisible(any);
    lbStartDeOristikDate->setText(any ? shown(range->start) : QString());
    lbEndDeOristikDate->setText(any ? shown(range->end) : QString());
    for (QLabel* l : {lb1, lb2, lb3}) l->setVisible(any);
    btAccept->setEnabled(any);
}

void TfiDeOristik::cbYpokatSelect() {
    SelBranchCode = 0;
    guarded(this, [&] { SelBranchCode = branchOfDescription(cbYpokat->currentText()); });
    ShowLastFinalizedMonth();
}

// The undo works on the month shown, in the active fiscal year, which stays active; the window
// is then drawn again from the stored state, so a further click reopens the month before (or,
// with nothing finalised left, finds its button disabled). A month shown that is no longer the
// branch's last finalised one moves nothing and says so.
void TfiDeOristik::btAcceptClick() {
    const UndoRange range{storedFromShown(lbStartDeOristikDate->text()), storedFromShown(lbEndDeOristikDate->text())};
    if (range.start.isEmpty() || range.end.isEmpty()) {
        Dialogs::message(msg::nothingToUndo(), Icon::Information, this);
        return;
    }
    if (Dialogs::ask(msg::undoQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
    std::optional<int> reopened;
    std::optional<documents::AwaitingMyData> awaiting;
    bool ok = false;
    {
        WaitCursor wait;
        ok = guarded(this, [&] {
            reopened = undoLastMonth(db(), company().CurrentXrisiCode, SelBranchCode, range, company().XrisiStartDate,
                                     &awaiting);
            if (reopened && !awaiting) reloadCompanyState();
        });
    }
    if (TfiMain* m = TfiMain::instance()) m->UpdateStatusBar();
    ShowLastFinalizedMonth();
    if (!ok) return;
    if (awaiting) {
        Dialogs::message(documents::awaitingMyDataMessage(*awaiting, documents::AwaitingRefusal::UndoFinalisation),
                         Icon::Warning, this);
        return;
    }
    if (!reopened) {
        Dialogs::message(btAccept->isEnabled() ? msg::undoStateChanged() : msg::nothingToUndo(), Icon::Warning, this);
        return;
    }
    Dialogs::message(msg::undoDone(), Icon::Information, this);
}

}  // namespace vlt::finalisation
