/*
 * A dialog for the VAT check statement: the user picks a branch, a date range and whether moves
 * with non-deductible VAT and intra-community deliveries are included, then prints or previews.
 * FormCreate fills the branch list and the dates, and choosing a branch sets BranchCode and resets
 * the dates to that branch's document span. A print or preview click checks both dates, then
 * BuildVatCheckStatement builds the rows with BuildVatCheckRows under a wait cursor and keeps the
 * result in LastPrintout before showing it.
 */
#include "vat/TfiApodosiFPA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"
#include "statements/Statements.h"
#include "vat/VatStatements.h"

namespace vlt::vat {

TfiApodosiFPA::TfiApodosiFPA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiApodosiFPA"));
    setWindowTitle(QStringLiteral("Κατάσταση Ελέγχου Φ.Π.Α."));
    resize(516, 215);
    auto* top = new QVBoxLayout(this);

    auto* branchRow = new QHBoxLayout;
    branchRow->addWidget(new QLabel(QStringLiteral("Υποκατάστημα Εταιρείας :")));
    cbYpokat = new QComboBox;
    cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
    branchRow->addWidget(cbYpokat, 1);
    top->addLayout(branchRow);

    const DateRangeRow dates = makeDateRangeRow();
    edStartDate = dates.start;
    edEndDate = dates.end;
    top->addLayout(dates.layout);

    cbIncludeNoEkpFPA = new QCheckBox(QStringLiteral("Να περιλαμβάνονται κινήσεις με μη εκπιπτόμενο Φ.Π.Α."), this);
    cbIncludeNoEkpFPA->setObjectName(QStringLiteral("cbIncludeNoEkpFPA"));
    cbEndok = new QCheckBox(QStringLiteral("Να περιλαμβάνονται κινήσεις ενδοκοινοτικών παραδόσεων"), this);
    cbEndok->setObjectName(QStringLiteral("cbEndok"));
    top->addWidget(cbIncludeNoEkpFPA);
    top->addWidget(cbEndok);

    btPrintApodosi = makeButton(this, QStringLiteral("btPrintApodosi"), QStringLiteral("Εκτύπωση κατάστασης"));
    btPreviewApodosi = makeButton(this, QStringLiteral("btPreviewApodosi"), QStringLiteral("Προεπισκόπιση κατάστασης"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    // The Tag tells the two buttons apart in their shared handler: 1 prints, any other value
    // previews.
    btPrintApodosi->setProperty("Tag", 1);
    btPreviewApodosi->setProperty("Tag", 2);
    top->addLayout(buttonRow({btPrintApodosi, btPreviewApodosi, btExit}));
    for (QPushButton* b : {btPrintApodosi, btPreviewApodosi})
        connect(b, &QPushButton::clicked, this, [this, b] { btPrintApodosiClick(b->property("Tag").toInt()); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    // Enter moves on, Esc closes; the branch list takes no typed keys.
    auto* keys = new EntryKeys(this, {});
    for (QWidget* w : std::initializer_list<QWidget*>{cbYpokat, edStartDate, edEndDate, cbIncludeNoEkpFPA, cbEndok})
        keys->watch(w);
    // activated is emitted only for a choice made by the user, so FormCreate's setCurrentIndex(0)
    // never reaches cbYpokatSelect and BranchCode keeps its -1.
    connect(cbYpokat, &QComboBox::activated, this, [this](int index) { cbYpokatSelect(index); });

    guarded(this, [this] { FormCreate(); });
}

void TfiApodosiFPA::FormCreate() {
    // BranchCode stays -1 until a branch is chosen, and the first dates shown are
    // documentDateSpan's for -1.
    BranchCode = -1;
    Database& db = dmTables().db();
    cbYpokat->clear();
    cbYpokat->addItems(statements::branchChoices(db));
    cbYpokat->setCurrentIndex(0);
    setDatesOf(-1);
}

void TfiApodosiFPA::setDatesOf(int branch) {
    const auto span = statements::documentDateSpan(dmTables().db(), branch);
    edStartDate->setDateStr(span.first);
    edEndDate->setDateStr(span.second);
}

void TfiApodosiFPA::cbYpokatSelect(int index) {
    guarded(this, [&] {
        Database& db = dmTables().db();
        // The code comes from both the chosen index and its text; the dates follow only after it
        // is set, inside the same guarded call.
        BranchCode = statements::branchOfChoice(db, index, cbYpokat->itemText(index));
        setDatesOf(BranchCode);
    });
}

void TfiApodosiFPA::btPrintApodosiClick(int tag) {
    // The start date is checked first, so with both edits empty only its message shows and nothing
    // is built.
    if (edStartDate->DateStr().isEmpty()) {
        Dialogs::message(noStartDateMessage(), Icon::Warning, this);
        return;
    }
    if (edEndDate->DateStr().isEmpty()) {
        Dialogs::message(noEndDateMessage(), Icon::Warning, this);
        return;
    }
    // Tag 1 becomes mode 1 (print); every other tag becomes mode 2 (preview).
    BuildVatCheckStatement(edStartDate->DateStr(), edEndDate->DateStr(), tag == 1 ? 1 : 2);
}

void TfiApodosiFPA::BuildVatCheckStatement(const QString& start, const QString& end, int mode) {
    VatCheckOptions o;
    o.start = start;
    o.end = end;
    o.branch = BranchCode;
    o.includeNoEkpFPA = cbIncludeNoEkpFPA->isChecked();
    o.includeEndok = cbEndok->isChecked();
    QList<QStringList> rows;
    const bool built = guarded(this, [&] {
        WaitCursor wait;
        rows = BuildVatCheckRows(dmTables(), o);
    });
    // When guarded reports failure the method returns before touching LastPrintout, so HasPrintout
    // and any earlier printout stay as they were.
    if (!built) return;
    // The printout takes the rows with the dates, BranchCode and the branch text shown in the
    // list.
    LastPrintout = TfiPrnApodosiFPA(rows, start, end, BranchCode, cbYpokat->currentText());
    HasPrintout = true;
    // A preview needs no printer choice: the preview's own print command asks for one.
    if (mode != 1)
        report::preview(LastPrintout.report, session().PrintSetup, this);
    else
        printOrPreviewReport(LastPrintout.report, false, this);
}

}  // namespace vlt::vat
