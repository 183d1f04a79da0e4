/*
 * Shows the chooser dialog of a return kind. The master table (tblXrisi for F1, tblXrisiPer
 * otherwise) fills the period grid once, in the constructor. Choosing a period runs periodMoved,
 * which locates that master row and writes the period's number into the hidden edit. The edit's
 * textChanged signal runs UpdateButtons, which reloads the stored-returns grid from the detail
 * table through showReturns and enables the buttons to match. A new-return button sets one flag on
 * TfiMain through setNewFlag and accepts the dialog. Delete removes the selected row by AA and
 * refreshes. choice() packs the selection for the command.
 */
#include "vat/ReturnChoosers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "vat/ReturnRecords.h"

namespace vlt::vat {

// The quote stays open here; only the period overload closes it. Example: descr Αρχική gives
// …Δήλωσης "Αρχική, and with dates 01/01/2015 and 31/03/2015 it gives …"Αρχική" της περιόδου :
// 01/01/2015 - 31/03/2015.
QString deleteReturnQuestion(const QString& descr) {
    return QStringLiteral("Να γίνει η Διαγραφή της Δήλωσης ") + QLatin1Char('"') + descr;
}

QString deleteReturnQuestion(const QString& descr, const QString& startDateForShow, const QString& endDateForShow) {
    return deleteReturnQuestion(descr) + QLatin1Char('"') + QStringLiteral(" της περιόδου : ") + startDateForShow +
           QStringLiteral(" - ") + endDateForShow;
}

TReturnChooser::TReturnChooser(ReturnKind kind, TfiMain& fiMain, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_main(fiMain) {
    // Only the kind decides which widgets, captions and table columns are used; all three choosers
    // share this body.
    const bool f1 = kind == ReturnKind::F1;
    setObjectName(f1 ? QStringLiteral("fiChooseF1") : kind == ReturnKind::F2 ? QStringLiteral("fiChooseF2")
                                                                            : QStringLiteral("fiChooseF3"));
    setWindowTitle(f1 ? QStringLiteral("Διαχείριση Εκκαθαριστικής Δηλώσης")
                      : QStringLiteral("Διαχείριση Περιοδικών Δηλώσεων"));
    resize(860, 420);

    gbPeriod = new QGroupBox(f1 ? QStringLiteral("Τρέχουσα Χρήση") : QStringLiteral("Περίοδοι χρήσης"), this);
    gbPeriod->setObjectName(QStringLiteral("gbPeriod"));
    dbgPeriod = makeGrid(gbPeriod, QStringLiteral("dbgPeriod"),
                         {f1 ? QStringLiteral("Χρήση") : QStringLiteral("Περίοδος"), QStringLiteral("Ημερ/νία Έναρξης"),
                          QStringLiteral("Ημερ/νία Λήξης")});
    auto* pl = new QVBoxLayout(gbPeriod);
    pl->addWidget(dbgPeriod);

    gbEntypa = new QGroupBox(f1 ? QStringLiteral("Αποθηκευμένες Δηλώσεις Χρήσης")
                                : QStringLiteral("Αποθηκευμένες Δηλώσεις Περιόδου"),
                             this);
    gbEntypa->setObjectName(QStringLiteral("gbEntypa"));
    dbgEntypa = makeGrid(gbEntypa, QStringLiteral("dbgEntypa"),
                         {QStringLiteral("Είδος Δήλωσης"), QStringLiteral("Ημερ/νία Δημιουργίας")});
    auto* el = new QVBoxLayout(gbEntypa);
    el->addWidget(dbgEntypa);

    // The hidden edit over the period's number (F1: the year's AA) whose change runs UpdateButtons.
    dbePeriodAA = new QLineEdit(this);
    dbePeriodAA->setObjectName(f1 ? QStringLiteral("dbAAXrisi") : QStringLiteral("dbePeriodAA"));
    dbePeriodAA->setVisible(false);

    btFirstDilosi = makeButton(this, QStringLiteral("btFirstDilosi"), QStringLiteral("Αρχική Δήλωση"));
    btSimpDilosi = makeButton(this, QStringLiteral("btSimpDilosi"), QStringLiteral("Συμπληρωματική Δήλωση"));
    // For F1 btEktDilosi stays null, so the button list and the connect below test it before use.
    if (!f1) btEktDilosi = makeButton(this, QStringLiteral("btEktDilosi"), QStringLiteral("Έκτακτη Δήλωση"));
    btOpenDilosi = makeButton(this, QStringLiteral("btOpenDilosi"), QStringLiteral("Άνοιγμα Δήλωσης"));
    btDeleteDilosi = makeButton(this, QStringLiteral("btDeleteDilosi"), QStringLiteral("Διαγραφή Δήλωσης"));
    btExit = makeButton(this, QStringLiteral("btExit"),
                        kind == ReturnKind::F2 ? QStringLiteral("Έξοδος    ") : QStringLiteral("Έξοδος"));

    auto* grids = new QHBoxLayout;
    grids->addWidget(gbPeriod, 1);
    grids->addWidget(gbEntypa, 1);
    QList<QPushButton*> buttons{btFirstDilosi, btSimpDilosi};
    if (btEktDilosi) buttons << btEktDilosi;
    buttons << btOpenDilosi << btDeleteDilosi << btExit;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttonRow(buttons));

    connect(btFirstDilosi, &QPushButton::clicked, this, &TReturnChooser::btFirstDilosiClick);
    connect(btSimpDilosi, &QPushButton::clicked, this, &TReturnChooser::btSimpDilosiClick);
    if (btEktDilosi) connect(btEktDilosi, &QPushButton::clicked, this, &TReturnChooser::btEktDilosiClick);
    connect(btOpenDilosi, &QPushButton::clicked, this, &TReturnChooser::btOpenDilosiClick);
    connect(btDeleteDilosi, &QPushButton::clicked, this, &TReturnChooser::btDeleteDilosiClick);
    connect(btExit, &QPushButton::clicked, this, &TReturnChooser::btExitClick);
    setClosesWindow(btExit);
    // Besides the empty-period case and a delete, this signal is the only way UpdateButtons runs.
    connect(dbePeriodAA, &QLineEdit::textChanged, this, &TReturnChooser::UpdateButtons);
    connect(dbgPeriod, &StringGrid::clicked, this, &TReturnChooser::periodMoved);

    // The year or the periods as the command left the table, in its order.
    Table& t = periods();
    std::vector<QStringList> rows;
    if (f1) {
        for (const QVariantList& r : t.rows({QStringLiteral("AA"), QStringLiteral("Descr"),
                                             QStringLiteral("StartDateForShow"), QStringLiteral("EndDateForShow")})) {
            // An F1 row takes the year's AA as XrisiCode, Period 0 and no StartDate, and the grid
            // shows the year's Descr. For the other kinds the grid shows the period number.
            m_periods << PeriodRow{r.value(0).toInt(), 0, {}, r.value(2).toString(), r.value(3).toString()};
            rows.push_back({r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
        }
    } else {
        for (const QVariantList& r :
             t.rows({QStringLiteral("XrisiCode"), QStringLiteral("Period"), QStringLiteral("StartDate"),
                     QStringLiteral("StartDateForShow"), QStringLiteral("EndDateForShow")})) {
            m_periods << PeriodRow{r.value(0).toInt(), r.value(1).toInt(), r.value(2).toString(),
                                   r.value(3).toString(), r.value(4).toString()};
            // The grid rows and m_periods are pushed in the same order, so grid index i always
            // matches m_periods[i].
            rows.push_back({r.value(1).toString(), r.value(3).toString(), r.value(4).toString()});
        }
    }
    dbgPeriod->setRows(std::move(rows));
    // With no periods there is no period to move to, so the buttons are set directly. The returns
    // grid stays empty, and the new-return buttons end up enabled because no return is found.
    if (m_periods.isEmpty())
        UpdateButtons();
    else
        selectPeriod(0);
    dbgPeriod->setFocus();
}

Table& TReturnChooser::periods() const {
    return dmTables().tbl(m_kind == ReturnKind::F1 ? QStringLiteral("tblXrisi") : QStringLiteral("tblXrisiPer"));
}

Table& TReturnChooser::returns() const {
    switch (m_kind) {
    case ReturnKind::F1: return dmTables().tbl(QStringLiteral("tblF1"));
    case ReturnKind::F2: return dmTables().tbl(QStringLiteral("tblF2"));
    case ReturnKind::F3: break;
    }
    return dmTables().tbl(QStringLiteral("tblF3"));
}

const TReturnChooser::PeriodRow* TReturnChooser::currentPeriod() const {
    // The grid's header rows come first and are subtracted. A header row or an empty list gives an
    // out-of-range index and so null.
    const int i = dbgPeriod->row() - dbgPeriod->fixedRows();
    return i >= 0 && i < m_periods.size() ? &m_periods[i] : nullptr;
}

const TReturnChooser::StoredRow* TReturnChooser::currentReturn() const {
    const int i = dbgEntypa->row() - dbgEntypa->fixedRows();
    return i >= 0 && i < m_returns.size() ? &m_returns[i] : nullptr;
}

void TReturnChooser::selectPeriod(int index) {
    if (index < 0 || index >= m_periods.size()) return;
    dbgPeriod->setRow(dbgPeriod->fixedRows() + index);
    // periodMoved is called directly instead of waiting for the grid's clicked signal, so a
    // selection made in code refreshes the returns too.
    periodMoved();
}

void TReturnChooser::selectReturn(int index) {
    if (index < 0 || index >= m_returns.size()) return;
    // Only the grid row moves; nothing is reloaded, and choice() reads this row through
    // currentReturn.
    dbgEntypa->setRow(dbgEntypa->fixedRows() + index);
}

void TReturnChooser::periodMoved() {
    const PeriodRow* p = currentPeriod();
    if (!p) return;
    // The master moves to the period, and with it the stored returns its detail shows.
    guarded(this, [&] {
        Table& t = periods();
        if (m_kind == ReturnKind::F1)
            t.locate({Cond{QStringLiteral("AA"), Cond::Eq, p->XrisiCode}});
        else
            t.locate({Cond{QStringLiteral("XrisiCode"), Cond::Eq, p->XrisiCode},
                      Cond{QStringLiteral("Period"), Cond::Eq, p->Period}});
    });
    // F1 writes the year's AA, the others the period number. The textChanged connection then runs
    // UpdateButtons.
    dbePeriodAA->setText(QString::number(m_kind == ReturnKind::F1 ? p->XrisiCode : p->Period));
}

void TReturnChooser::showReturns() {
    // m_returns and the grid rows are rebuilt together in the detail table's row order, so their
    // indices match. With no current period both stay empty.
    m_returns.clear();
    std::vector<QStringList> rows;
    if (currentPeriod()) {
        guarded(this, [&] {
            for (const QVariantList& r :
                 returns().rows({QStringLiteral("AA"), QStringLiteral("Descr"), QStringLiteral("KataxDate")})) {
                m_returns << StoredRow{r.value(0).toInt(), r.value(1).toString()};
                rows.push_back({r.value(1).toString(), r.value(2).toString()});
            }
        });
    }
    dbgEntypa->setRows(std::move(rows));
    if (!m_returns.isEmpty()) dbgEntypa->setRow(dbgEntypa->fixedRows());
}

void TReturnChooser::UpdateButtons() {
    showReturns();
    const bool any = !m_returns.isEmpty();
    // F1 allows one initial return per year: "first" only while none is stored. Returning here
    // keeps the null btEktDilosi of F1 untouched.
    if (m_kind == ReturnKind::F1) {
        btFirstDilosi->setEnabled(!any);
        btSimpDilosi->setEnabled(any);
        btOpenDilosi->setEnabled(any);
        btDeleteDilosi->setEnabled(any);
        return;
    }
    // A period counts as having an initial return only if some stored Descr equals descrInitial().
    // Example: a period holding just an extraordinary return keeps "first" and "extraordinary"
    // enabled and "supplementary" disabled, while open and delete are enabled.
    const bool initial = std::any_of(m_returns.cbegin(), m_returns.cend(),
                                     [](const StoredRow& r) { return r.Descr == descrInitial(); });
    btFirstDilosi->setEnabled(!initial);
    btEktDilosi->setEnabled(!initial);
    btSimpDilosi->setEnabled(initial);
    btOpenDilosi->setEnabled(any);
    btDeleteDilosi->setEnabled(any);
}

// which is 0 for initial, 1 for supplementary and 2 for extraordinary, and every flag of the kind
// is assigned, so at most one stays true. F1 has no extraordinary flag, so which 2 would clear
// both F1 flags.
void TReturnChooser::setNewFlag(int which) {
    TfiMain& m = m_main;
    switch (m_kind) {
    case ReturnKind::F1:
        m.NewF1Initial = which == 0;
        m.NewF1Supplementary = which == 1;
        break;
    case ReturnKind::F2:
        m.NewF2Initial = which == 0;
        m.NewF2Supplementary = which == 1;
        m.NewF2Extraordinary = which == 2;
        break;
    case ReturnKind::F3:
        m.NewF3Initial = which == 0;
        m.NewF3Supplementary = which == 1;
        m.NewF3Extraordinary = which == 2;
        break;
    }
}

void TReturnChooser::btFirstDilosiClick() {
    // If the right check fails, the dialog stays open with no flag set.
    if (!RightsGate(QStringLiteral("I"), this)) return;
    setNewFlag(0);
    accept();
}

void TReturnChooser::btSimpDilosiClick() {
    if (!RightsGate(QStringLiteral("I"), this)) return;
    setNewFlag(1);
    accept();
}

void TReturnChooser::btEktDilosiClick() {
    // The F1 test covers a direct call, since F1 never creates this button.
    if (m_kind == ReturnKind::F1 || !RightsGate(QStringLiteral("I"), this)) return;
    setNewFlag(2);
    accept();
}

void TReturnChooser::btOpenDilosiClick() {
    // Without a selected stored return the click does nothing and the dialog stays open.
    if (!currentReturn()) return;
    accept();
}

void TReturnChooser::btDeleteDilosiClick() {
    if (!RightsGate(QStringLiteral("D"), this)) return;
    const StoredRow* r = currentReturn();
    const PeriodRow* p = currentPeriod();
    if (!r || !p) return;
    // F1 asks without the period, the periodic kinds with the period's shown dates.
    const QString question = m_kind == ReturnKind::F1
                                 ? deleteReturnQuestion(r->Descr)
                                 : deleteReturnQuestion(r->Descr, p->StartDateForShow, p->EndDateForShow);
    if (Dialogs::ask(question, Buttons::YesNo, this) == Answer::Yes) {
        const int aa = r->AA;
        guarded(this, [&] {
            Table& t = returns();
            // The row is located again by AA in the detail table. If it is gone, nothing is
            // removed.
            if (t.locate({Cond{QStringLiteral("AA"), Cond::Eq, aa}})) t.remove();
        });
    }
    // This runs on "No" too. It reloads the list and moves the selection back to the first return.
    UpdateButtons();
}

void TReturnChooser::btExitClick() { reject(); }

ReturnChoice TReturnChooser::choice() const {
    ReturnChoice c;
    // Fields not set here keep their defaults: 0, or an empty string, when nothing is selected.
    if (const PeriodRow* p = currentPeriod()) {
        c.XrisiCode = p->XrisiCode;
        c.Period = p->Period;
        c.StartDate = p->StartDate;
        c.StartDateForShow = p->StartDateForShow;
        c.EndDateForShow = p->EndDateForShow;
    }
    if (const StoredRow* r = currentReturn()) c.AA = r->AA;
    return c;
}

}  // namespace vlt::vat
