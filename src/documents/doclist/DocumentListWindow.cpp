/*
 * The document list window's building blocks. Each create* method builds and names one group of
 * widgets: the filter edits and branch combo, the lines grid, the totals box, the counterparty
 * box, the actions and the command buttons. createActions must run before createCommandButtons,
 * whose buttons trigger the actions, and loadBranchesAndPeriod needs the combo, the date edits and
 * the totals labels to exist already. The chosen branch is kept here and mirrored into the main
 * window. The remaining methods fill the filter edits from pickers, show a document's totals, run
 * the checked delete of one document, and print the journal of the grid rows.
 */
#include "documents/doclist/DocumentListWindow.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/doclist/TfiPrnKin.h"
#include "documents/entry/DocumentStore.h"
#include "platform/AmountLimit.h"
#include "platform/Dialogs.h"
#include "platform/FitWidth.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "platform/WaitCursor.h"
#include "reference/counterparties/CounterpartyPickers.h"
#include "reference/doctypes/TfiViewPar.h"

namespace vlt::documents {

namespace {

// The combo item of the head office; the title below is the branch description kept for code 0.
QString headOfficeItem() { return QStringLiteral("Έδρα"); }
QString headOfficeTitle() { return QStringLiteral("ΕΔΡΑ"); }


QAction* makeAction(QWidget* parent, const QString& name, const QString& caption, const QKeySequence& key) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(name);
    a->setShortcut(key);
    // Adding the action to the window makes its shortcut work while the window is active.
    parent->addAction(a);
    return a;
}

// The width an edit needs to show `widest` whole in its font: the text, a blank for the caret,
// the text margins, the edit's own 2 pixels a side and its frame.
int wholeWidth(const QLineEdit& e, const QString& widest) {
    const QFontMetrics fm(e.font());
    const QMargins m = e.textMargins();
    const int frame = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &e) : 0;
    // The final 4 is the edit's two pixels on each side.
    return fm.horizontalAdvance(widest) + fm.horizontalAdvance(QLatin1Char(' ')) + m.left() + m.right() + 2 * frame + 4;
}

}  // namespace

DocumentListWindow::DocumentListWindow(QWidget* parent) : QDialog(parent) {}

QLabel* DocumentListWindow::makeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

void DocumentListWindow::createFilterWidgets(FilterOrder order) {
    // The lambda lets the branch combo be created before or after the date edits. In Qt the
    // creation order of the children sets the default tab order.
    const auto makeBranch = [this] {
        cbYpokat = new QComboBox(this);
        cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
    };
    if (order == FilterOrder::BranchFirst) makeBranch();
    edBookStartDate = new TMaskEditDate(this);
    edBookStartDate->setObjectName(QStringLiteral("edBookStartDate"));
    edBookEndDate = new TMaskEditDate(this);
    edBookEndDate->setObjectName(QStringLiteral("edBookEndDate"));
    if (order == FilterOrder::DatesFirst) makeBranch();
    edParCat = makeEdit(this, QStringLiteral("edParCat"), 7);
    sbSelectParCat = makeButton(this, QStringLiteral("sbSelectParCat"), QStringLiteral("..."));
    edCustAFM = makeEdit(this, QStringLiteral("edCustAFM"), 12);
    sbSelectCust = makeButton(this, QStringLiteral("sbSelectCust"), QStringLiteral("..."));
    btGo = makeButton(this, QStringLiteral("btGo"), QStringLiteral("Εμφάνιση ➜"));
    for (QPushButton* b : {sbSelectParCat, sbSelectCust}) b->setFixedWidth(30);
    // The document type's code and the tax number show whole at their longest, however much a
    // long branch in the same row asks for.
    edParCat->setMinimumWidth(wholeWidth(*edParCat, QString(edParCat->maxLength(), QChar(u'Μ'))));
    edCustAFM->setMinimumWidth(wholeWidth(*edCustAFM, QString(edCustAFM->maxLength(), QLatin1Char('0'))));
    setPickerOf(sbSelectParCat, edParCat);
    setPickerOf(sbSelectCust, edCustAFM);
}

void DocumentListWindow::createLinesGrid() {
    dbKiniseis = makeGrid(this, QStringLiteral("dbKiniseis"),
                          {QStringLiteral("Λογ/σμός"), QStringLiteral("Καθ. Αξία"), QStringLiteral("Φ.Π.Α."),
                           QStringLiteral("Αξία Φ.Π.Α."), QStringLiteral("Συν. Αξία"), QStringLiteral("Κ.Α.Δ.")});
    // Columns 1 to 4 hold amounts and align right; columns 0 and 5 keep the default alignment.
    for (int c = 1; c <= 4; ++c) dbKiniseis->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

QGroupBox* DocumentListWindow::createTotalsBox() {
    auto* totals = new QGroupBox(QStringLiteral("Σύνολα Παραστατικού"), this);
    lblKathariAxia = makeLabel(totals, QStringLiteral("lblKathariAxia"));
    lblAxiaFpa = makeLabel(totals, QStringLiteral("lblAxiaFpa"));
    lblTotalAxia = makeLabel(totals, QStringLiteral("lblTotalAxia"));
    lblEidikosForosDescr = makeLabel(totals, QStringLiteral("lblEidikosForosDescr"));
    lblEidikosForosPoso = makeLabel(totals, QStringLiteral("lblEidikosForosPoso"));
    lblEidikosForosDescr2 = makeLabel(totals, QStringLiteral("lblEidikosForosDescr2"));
    lblEidikosForosPoso2 = makeLabel(totals, QStringLiteral("lblEidikosForosPoso2"));
    // A document's totals and taxes show the widest amount a document holds whole.
    for (QLabel* l : {lblKathariAxia, lblAxiaFpa, lblTotalAxia, lblEidikosForosPoso, lblEidikosForosPoso2}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Width is reserved for the widest amount text, so the labels keep their size whatever
        // amount they show.
        fit::reserveWidest(*l, widestAmountText());
    }
    auto* tg = new QGridLayout(totals);
    tg->addWidget(new QLabel(QStringLiteral("Καθαρή Αξία :"), totals), 0, 0);
    tg->addWidget(lblKathariAxia, 0, 1);
    tg->addWidget(new QLabel(QStringLiteral("Φ.Π.Α. :"), totals), 1, 0);
    tg->addWidget(lblAxiaFpa, 1, 1);
    tg->addWidget(new QLabel(QStringLiteral("Συνολική Αξία :"), totals), 2, 0);
    tg->addWidget(lblTotalAxia, 2, 1);
    // The two tax rows have no fixed caption; showTotals writes the descriptions into these
    // labels.
    tg->addWidget(lblEidikosForosDescr, 3, 0);
    tg->addWidget(lblEidikosForosPoso, 3, 1);
    tg->addWidget(lblEidikosForosDescr2, 4, 0);
    tg->addWidget(lblEidikosForosPoso2, 4, 1);
    return totals;
}

QGroupBox* DocumentListWindow::createCounterpartyBox() {
    auto* syn = new QGroupBox(QStringLiteral("Συναλλασσόμενος"), this);
    lbSynName = makeLabel(syn, QStringLiteral("lbSynName"));
    lbSynAFM = makeLabel(syn, QStringLiteral("lbSynAFM"));
    lbSynJob = makeLabel(syn, QStringLiteral("lbSynJob"));
    lbSxolia = makeLabel(syn, QStringLiteral("lbSxolia"));
    // The comments text wraps inside the box instead of widening it.
    lbSxolia->setWordWrap(true);
    auto* sg = new QVBoxLayout(syn);
    for (QLabel* l : {lbSynName, lbSynAFM, lbSynJob, lbSxolia}) sg->addWidget(l);
    // The stretch keeps the four labels at the top of the box.
    sg->addStretch();
    return syn;
}

void DocumentListWindow::createActions() {
    acChange = makeAction(this, QStringLiteral("acChange"), QStringLiteral("Μεταβολή"), QKeySequence(Qt::Key_F3));
    acDel = makeAction(this, QStringLiteral("acDel"), QStringLiteral("Διαγραφή"), QKeySequence(Qt::Key_Delete));
    // Escape closes the window through the same reject as the exit button.
    acExit = makeAction(this, QStringLiteral("acExit"), QStringLiteral("Έξοδος"), QKeySequence(Qt::Key_Escape));
    connect(acExit, &QAction::triggered, this, &QDialog::reject);
    setClosesWindow(acExit);
}

void DocumentListWindow::createCommandButtons() {
    ToolButton2 = makeButton(this, QStringLiteral("ToolButton2"), QStringLiteral("Εκτύπωση"));
    btChange = makeButton(this, QStringLiteral("btChange"), QStringLiteral("Μεταβολή"));
    btDel = makeButton(this, QStringLiteral("btDel"), QStringLiteral("Διαγραφή"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    // Each button triggers its action, so a click and the action's shortcut take one path.
    connect(btChange, &QPushButton::clicked, acChange, &QAction::trigger);
    connect(btDel, &QPushButton::clicked, acDel, &QAction::trigger);
    connect(btExit, &QPushButton::clicked, acExit, &QAction::trigger);
    setClosesWindow(btExit);
}

std::pair<QString, QString> DocumentListWindow::loadBranchesAndPeriod() {
    // Only the three main totals are cleared here; clearTotals clears all seven labels.
    for (QLabel* l : {lblKathariAxia, lblAxiaFpa, lblTotalAxia}) l->clear();
    // The head office is the branch until the combo says otherwise.
    setBranch(0, headOfficeTitle());
    const EdraRec& company = session().CurrentCompany;
    cbYpokat->addItem(headOfficeItem());
    // If reading the branches fails, the combo keeps only the head office and m_branchCodes stays
    // empty.
    guarded(this, [&] {
        for (const YearBranch& b : yearBranches(dmTables().db(), company.CurrentXrisiCode)) {
            cbYpokat->addItem(b.Descr);
            // m_branchCodes[k] is the code of combo item k + 1, since item 0 is the head office.
            m_branchCodes << b.AA;
        }
    });
    cbYpokat->setCurrentIndex(0);
    const TfiMain* fiMain = TfiMain::instance();
    // The main window's period is preferred over the fiscal year whenever a main window exists.
    const QString start = fiMain ? fiMain->PeriodStartDate.str() : company.XrisiStartDate.str();
    const QString end = fiMain ? fiMain->PeriodEndDate.str() : company.XrisiEndDate.str();
    edBookStartDate->setDateStr(start);
    edBookEndDate->setDateStr(end);
    return {start, end};
}

void DocumentListWindow::setBranch(int code, const QString& descr) {
    BookBranchCode = code;
    BookBranchDescr = descr;
    // The main window receives the same branch, so its own commands see the list's choice.
    if (TfiMain* fiMain = TfiMain::instance()) {
        fiMain->BookBranchCode = code;
        fiMain->BookBranchDescr = descr;
    }
}

void DocumentListWindow::takeBranchOfCombo() {
    const int i = cbYpokat->currentIndex();
    // Item i maps to m_branchCodes[i - 1]; item 2 gives m_branchCodes[1] and "Υποκατ." followed by
    // the item's text. Item 0, no selection (-1) or an index past the codes falls back to the head
    // office.
    if (i >= 1 && i <= m_branchCodes.size())
        setBranch(m_branchCodes[i - 1], QStringLiteral("Υποκατ.") + cbYpokat->itemText(i));
    else
        setBranch(0, headOfficeTitle());
}

bool DocumentListWindow::pickDocumentTypeToFilter() {
    // Cancelling the picker returns false and leaves the edit untouched.
    const std::optional<reference::DocumentType> t = PickDocumentType(this, QStringLiteral("Επιλογή"));
    if (!t) return false;
    edParCat->setText(t->Code);
    return true;
}

bool DocumentListWindow::pickCounterpartyToFilter() {
    bool chosen = false;
    QString afm;
    guarded(this, [&] {
        Table& syn = dmTables().tbl(QStringLiteral("tblSyn"));
        // OpenForCall keeps tblSyn open while the picker runs and while Afm is read from the row
        // it leaves. A failure inside guarded leaves chosen false.
        OpenForCall open(syn);
        chosen = counterparties::pickCounterparty(this);
        if (chosen) afm = syn.asString(QStringLiteral("Afm"));
    });
    if (!chosen) return false;
    edCustAFM->setText(afm);
    return true;
}

void DocumentListWindow::clearTotals() {
    for (QLabel* l : {lblKathariAxia, lblAxiaFpa, lblTotalAxia, lblEidikosForosDescr, lblEidikosForosPoso,
                      lblEidikosForosDescr2, lblEidikosForosPoso2})
        l->clear();
}

void DocumentListWindow::showTotals(const Totals& t) {
    // A sound amount is formatted; any other shows its stored text unchanged.
    const auto shown = [](const StoredAmount& a) { return a.sound() ? greek::formatFixed(a.value) : a.asStored; };
    lblKathariAxia->setText(shown(t.kathariAxia));
    lblAxiaFpa->setText(shown(t.axiaFpa));
    lblTotalAxia->setText(shown(t.totalAxia));
    // The tax rows are written only when a description is present; otherwise those labels keep
    // whatever they held.
    if (!t.eForosDescr.isEmpty()) {
        lblEidikosForosDescr->setText(t.eForosDescr);
        lblEidikosForosPoso->setText(shown(t.eForosPoso));
    }
    if (!t.eForosDescr2.isEmpty()) {
        lblEidikosForosDescr2->setText(t.eForosDescr2);
        lblEidikosForosPoso2->setText(shown(t.eForosPoso2));
    }
}

DocumentListWindow::DeleteOutcome DocumentListWindow::deleteChosenDocument(qint64 aa, const QString& aaArticle,
                                                                           const QString& invoiceMark,
                                                                           const QString& missingMessage) {
    // The delete right is checked before anything else, then a zero AA, which names no document.
    if (!RightsGate(QStringLiteral("D"), this)) return DeleteOutcome::NotDone;
    if (aa == 0) return DeleteOutcome::NotDone;
    // A document awaiting its myDATA answer says so before the other refusals: its remedy differs.
    std::optional<AwaitingMyData> awaiting;
    // The same reader serves both before the question and after a refused delete.
    const auto readAwaiting = [&] {
        return guarded(this, [&] { awaiting = awaitingMyData(dmTables().db(), DocumentSelection::document(aa)); });
    };
    // A failed read of the myDATA state stops the delete as Failed rather than NotDone.
    if (!readAwaiting()) return DeleteOutcome::Failed;
    if (awaiting) {
        Dialogs::message(awaitingMyDataMessage(*awaiting, AwaitingRefusal::Delete), Icon::Warning, this);
        return DeleteOutcome::NotDone;
    }
    // A finalised document (an AAArticle other than "0") or one with an invoice mark is refused
    // before the user is asked.
    if (aaArticle != QLatin1String("0") || !invoiceMark.isEmpty()) {
        Dialogs::message(msg::deleteRefusedFinal(), Icon::Warning, this);
        return DeleteOutcome::NotDone;
    }
    if (Dialogs::ask(msg::deleteQuestion(), Buttons::YesNo, this) != Answer::Yes) return DeleteOutcome::NotDone;
    DeleteStatus status = DeleteStatus::Deleted;
    const bool finished = guarded(this, [&] {
        WaitCursor wait;
        status = deleteDocument(aa);
    });
    // A delete that did not finish inside guarded reports Failed, and no status message is shown.
    if (!finished) return DeleteOutcome::Failed;
    // Told after the transaction has ended.
    switch (status) {
    case DeleteStatus::RefusedFinal:
        Dialogs::message(msg::deleteRefusedFinal(), Icon::Warning, this);
        return DeleteOutcome::RefusedFinal;
    case DeleteStatus::Missing:
        Dialogs::message(missingMessage, Icon::Warning, this);
        return DeleteOutcome::Missing;
    case DeleteStatus::AwaitingMyData:
        // Marked by another station while the question was open.
        if (readAwaiting() && awaiting)
            Dialogs::message(awaitingMyDataMessage(*awaiting, AwaitingRefusal::Delete), Icon::Warning, this);
        return DeleteOutcome::AwaitingMyData;
    default:
        recomputeOpenJournal();  // an open journal by document drops the deleted document at once
        return DeleteOutcome::Deleted;
    }
}

void DocumentListWindow::printJournal(const QList<QStringList>& gridRows, const QString& damage) {
    // When the print dialog is cancelled, nothing is filled or printed.
    if (!executeMainPrintDialog(this)) return;
    // The damage notice is shown before the buffer is filled.
    showDamage(damage, this);
    QList<QStringList> rows;
    // Only database and conversion errors are shown and stop the print here; anything else
    // propagates to the caller.
    try {
        WaitCursor wait;
        rows = fillJournalBuffer(dmTables(), gridRows);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    } catch (const greek::ConversionError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    TfiPrnKin report(rows);
    // The heading takes the company, the branch description and the loaded rows' period, each date
    // flipped to the shown order.
    report.setHeading(session().CurrentCompany, BookBranchDescr, FlipDateOrder(m_rowsStart), FlipDateOrder(m_rowsEnd));
    report.print(session().PrintSetup, this);
}

}  // namespace vlt::documents
