/*
 * Modal chooser of the month the book is printed for. It lists the fiscal year's months with their
 * printed mark and offers the head office or a branch, plus the account and VAT column styles. On
 * acceptance it stores the month, branch and print parameters in the main window and the session.
 * Choosing a branch re-marks the printed months for it, and only the next month to print is
 * accepted. acThBookEEExecute runs the chooser and opens the book window only when the chooser is
 * accepted.
 */
#include "books/TfiChooseThBookPeriod.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "books/TfiBookEE.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"

namespace vlt::books {

namespace {

// Marks the printed months for a branch and keeps the first one not printed in the main window.
void markFor(TfiMain& fiMain, int branch) {
    // The branch's finalised month from OristikDates sets where MarkPrintedMonths starts; the next
    // month it returns is kept for btAcceptClick's check.
    const EdraRec& c = session().CurrentCompany;
    int year = 0, month = 0;
    finalisedMonthOf(c.OristikDates, branch, year, month);
    const NextMonth next = MarkPrintedMonths(dmTables().db(), c.CurrentXrisiCode, year, month);
    fiMain.NextMonthToPrint = next.month;
    fiMain.NextYearToPrint = next.year;  // NextMonthToPrintYear
}

}  // namespace

TfiChooseThBookPeriod::TfiChooseThBookPeriod(TfiMain& fiMain, QWidget* parent) : QDialog(parent), m_main(fiMain) {
    setObjectName(QStringLiteral("fiChooseThBookPeriod"));
    setWindowTitle(QStringLiteral("Περίοδος χρήσης Βιβλίου"));
    resize(620, 460);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnMonths"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(166, 202, 240));
    panel->setPalette(pal);
    auto* caption = new QLabel(QStringLiteral("Επιλέξτε Μήνα Χρήσης"), panel);
    dbgXrisiMon = makeGrid(panel, QStringLiteral("dbgXrisiMon"),
                           {QStringLiteral("Έτος"), QStringLiteral("Μήνας"), QStringLiteral("Ημερ/νία Έναρξης"),
                            QStringLiteral("Ημερ/νία Λήξης"), QStringLiteral("Εκτυπώθηκε")});
    auto* pl = new QVBoxLayout(panel);
    pl->addWidget(caption);
    pl->addWidget(dbgXrisiMon, 1);

    // Item 0 is the head office and FormCreate appends the branches after it, so combo index i
    // maps to m_branchCodes[i - 1].
    cbYpokat = makeList(QStringLiteral("cbYpokat"), {QStringLiteral("Έδρα")}, this);
    cbYpokat->setCurrentIndex(0);
    cbPrintLogType = makeList(QStringLiteral("cbPrintLogType"), {QStringLiteral("Αναλυτικά"), QStringLiteral("Συνοπτικά")}, this);
    cbPrintLogType->setCurrentIndex(0);
    cbPrintFPAType = makeList(QStringLiteral("cbPrintFPAType"), {QStringLiteral("Αναλυτικά"), QStringLiteral("Συνοπτικά")}, this);
    cbPrintFPAType->setCurrentIndex(0);
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Υποκατάστημα Εταιρείας :"), this), 0, 0);
    form->addWidget(cbYpokat, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Παρουσίαση στηλών λογαριασμών : "), this), 1, 0);
    form->addWidget(cbPrintLogType, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Παρουσίαση στηλών Φ.Π.Α. : "), this), 2, 0);
    form->addWidget(cbPrintFPAType, 2, 1);

    btAccept = makeButton(this, QStringLiteral("btAccept"), QStringLiteral("Επιλογή Μήνα Χρήσης"));
    btAccept->setDefault(true);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btAccept, btExit}));

    connect(btAccept, &QPushButton::clicked, this, &TfiChooseThBookPeriod::btAcceptClick);
    connect(btExit, &QPushButton::clicked, this, &TfiChooseThBookPeriod::btExitClick);
    setClosesWindow(btExit);
    connect(dbgXrisiMon, &StringGrid::doubleClicked, this, &TfiChooseThBookPeriod::btAcceptClick);
    // activated fires only on a user choice, so filling the list in FormCreate does not re-mark
    // months; guarded reports any error.
    connect(cbYpokat, &QComboBox::activated, this, [this] { guarded(this, [this] { cbYpokatSelect(); }); });
    for (QWidget* w : {static_cast<QWidget*>(dbgXrisiMon), static_cast<QWidget*>(cbYpokat),
                       static_cast<QWidget*>(cbPrintLogType), static_cast<QWidget*>(cbPrintFPAType)})
        w->installEventFilter(this);
    FormCreate();
    showMonths();
    opensOnGrid(*this, dbgXrisiMon);
}

// Resets the main window's branch to the head office, with its category from Code019. It then adds
// the current fiscal year's branches in AA order, keeping their codes in m_branchCodes in step
// with the combo items after item 0.
void TfiChooseThBookPeriod::FormCreate() {
    const EdraRec& c = session().CurrentCompany;
    m_main.BookBranchCode = 0;
    m_main.BookBranchDescr = QStringLiteral("ΕΔΡΑ");
    m_main.BookBranchCategory = c.Code019.str().toInt();
    Database& db = dmTables().db();
    db.forEach(QStringLiteral("SELECT AA, Descr FROM %1 WHERE XrisiCode = ? ORDER BY XrisiCode, AA")
                   .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
               {c.CurrentXrisiCode}, [&](const Row& r) {
                   m_branchCodes.push_back(int(r.integer(0)));
                   cbYpokat->addItem(r.text(1));
                   return true;
               });
}

void TfiChooseThBookPeriod::showMonths() {
    // The months are re-read on each call, so printed marks set by markFor show at once.
    m_months = fiscalYearMonths(dmTables().db(), session().CurrentCompany.CurrentXrisiCode);
    std::vector<QStringList> rows;
    for (const BookMonth& m : m_months)
        rows.push_back({QString::number(m.Etos), QString::number(m.Minas), m.StartDateForShow, m.EndDateForShow,
                        m.IsPrintedForShow});
    dbgXrisiMon->setRows(std::move(rows));
    // The first row below the fixed header rows is selected when there is any month.
    if (!m_months.empty()) dbgXrisiMon->setRow(dbgXrisiMon->fixedRows());
}

void TfiChooseThBookPeriod::cbYpokatSelect() {
    // Combo index 0 gives -1, which means the head office; index 2 gives m_branchCodes[1].
    const int i = cbYpokat->currentIndex() - 1;
    const EdraRec& c = session().CurrentCompany;
    if (i >= 0 && i < int(m_branchCodes.size())) {
        const int code = m_branchCodes[size_t(i)];
        Database& db = dmTables().db();
        const QList<QVariantList> rows =
            db.select(QStringLiteral("SELECT Descr, BookType FROM %1 WHERE XrisiCode = ? AND AA = ?")
                          .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                      {c.CurrentXrisiCode, code});
        m_main.BookBranchCode = code;
        // A branch row that is not found still gets the "Υποκατ." prefix, with an empty
        // description and category 0.
        m_main.BookBranchDescr = QStringLiteral("Υποκατ.") + (rows.isEmpty() ? QString() : rows[0].value(0).toString());
        m_main.BookBranchCategory = rows.isEmpty() ? 0 : rows[0].value(1).toInt();
    } else {
        m_main.BookBranchCode = 0;
        m_main.BookBranchDescr = QStringLiteral("ΕΔΡΑ");
        m_main.BookBranchCategory = c.Code019.str().toInt();
    }
    // Months are re-marked for the new branch so the next month to print follows it.
    markFor(m_main, m_main.BookBranchCode);
    showMonths();
}

void TfiChooseThBookPeriod::btAcceptClick() {
    // When no data row is selected the index falls out of range and the click does nothing.
    const int i = dbgXrisiMon->row() - dbgXrisiMon->fixedRows();
    if (i < 0 || i >= int(m_months.size())) return;
    const BookMonth& m = m_months[size_t(i)];
    // Only the next month to print can be chosen, and a NextMonthToPrint of 0 refuses every month.
    // For example, with month 3 next, choosing month 4 of the same year shows the message.
    if (m_main.NextMonthToPrint == 0 || m.Etos != m_main.NextYearToPrint || m.Minas != m_main.NextMonthToPrint) {
        Dialogs::message(notNextMonthMessage(), Icon::Information, this);
        return;
    }
    PrintParamsRec& pp = session().PrintParams;
    // The session's print parameters are overwritten: paper size 1, printer type 2, and the column
    // styles as 1 for Αναλυτικά and 2 for Συνοπτικά.
    pp.PaperSize = 1;
    pp.PrintLogType = cbPrintLogType->currentIndex() + 1;
    pp.PrintFPAType = cbPrintFPAType->currentIndex() + 1;
    pp.PrinterType = 2;
    m_main.BookMonthXrisiCode = m.XrisiCode;
    m_main.BookMonthYear = m.Etos;
    m_main.BookMonthNumber = m.Minas;
    m_main.PeriodStartDate = m.StartDate;
    m_main.PeriodEndDate = m.EndDate;
    // The book window reads these main-window values after the dialog is accepted.
    m_main.BookBranchIndex = finalisationIndexOf(session().CurrentCompany.OristikDates, m_main.BookBranchCode);
    accept();
}

void TfiChooseThBookPeriod::btExitClick() { reject(); }

// Enter moves focus onward rather than pressing the default button, Escape rejects, and printable
// keys are swallowed everywhere except the months grid.
bool TfiChooseThBookPeriod::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            moveFocus(*this, true);
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // The lists change only by choosing from them.
        if (watched != dbgXrisiMon && !ke->text().isEmpty() && ke->text()[0].isPrint()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// An open window whose widget is named "fiBookEE" is activated instead of opening another.
void acThBookEEExecute(TfiMain& fiMain) {
    for (QMdiSubWindow* sub : fiMain.mdiArea()->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == u"fiBookEE") {
            fiMain.mdiArea()->setActiveSubWindow(sub);
            return;
        }
    }
    // Months are marked for branch 0 first, because the chooser starts on the head office; an
    // error here stops the command.
    if (!guarded(&fiMain, [&] { markFor(fiMain, 0); })) return;
    bool accepted = false;
    {
        TfiChooseThBookPeriod chooser(fiMain, &fiMain);
        // A Code069 of "1" locks the branch list on the head office.
        if (session().CurrentCompany.Code069.str() == u"1") chooser.cbYpokat->setEnabled(false);
        accepted = Dialogs::execModal(chooser) == QDialog::Accepted;
    }
    if (!accepted) return;
    auto* book = new TfiBookEE(fiMain);
    fiMain.addMdiChild(book)->showMaximized();
    fiMain.acmMainUpdate();
}

}  // namespace vlt::books
