/*
 * Runs one statement window whose widgets depend on its StatementKind: a date range, and for some
 * kinds a print-type choice, a grouping checkbox and a branch combo. Opening the window with a
 * branch combo fills the branch list and sets the dates to the span of the documents, and picking
 * a branch moves the dates to that branch's span. Preview or Print checks both dates and builds a
 * Period that carries a local damage string. build then picks the builder and report for the kind.
 * The click afterwards shows any damage message, keeps the result in LastReport and prints or
 * previews it.
 */
#include "statements/TfiStatement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"

namespace vlt::statements {

namespace {

// Gives each kind its fixed object name; a value outside the enum falls through to an empty name.
const char* objectNameOf(StatementKind k) {
    switch (k) {
    case StatementKind::ItemSales: return "fiKatastPwlAnaEidos";
    case StatementKind::CostCentres: return "fiKatastKentrwnKostoys";
    case StatementKind::Kad: return "fiKatastKinAnaMSKK";
    case StatementKind::ItemCheck: return "fiKatastKinAnaEidos";
    case StatementKind::NonDeductibleVat: return "fiKatastKinMhEkpFPA";
    case StatementKind::IntraCommunity: return "fiKatastEndok";
    case StatementKind::Adjustment: return "fiKatastKinAnaAnamorfosi";
    }
    return "";
}

QString captionOf(StatementKind k) {
    switch (k) {
    case StatementKind::ItemSales: return QStringLiteral("Κατάσταση Αγορών - Πωλήσεων ανά Είδος");
    case StatementKind::CostCentres: return QStringLiteral("Κατάσταση Κέντρων Κόστους");
    case StatementKind::Kad: return QStringLiteral("Κατάσταση Κινήσεων ανά Κ.Α.Δ.");
    case StatementKind::ItemCheck: return QStringLiteral("Κατάσταση Ελέγχου Κινήσεων ανά Είδος");
    case StatementKind::NonDeductibleVat: return QStringLiteral("Κατάσταση Κινήσεων μη Εκπιπτόμενου ΦΠΑ");
    case StatementKind::IntraCommunity: return QStringLiteral("Κατάσταση");
    case StatementKind::Adjustment: return QStringLiteral("Κατάσταση Κινήσεων ανά Συντελεστή Αναμόρφωσης");
    }
    return {};
}

// Only these three kinds get the branch combo; every other kind is built with branch -1 (all
// branches) in btPrintApodosiClick.
bool hasBranchCombo(StatementKind k) {
    return k == StatementKind::ItemSales || k == StatementKind::Kad || k == StatementKind::Adjustment;
}

// The windows of the older design say "κατάσταση" in small letters and name their buttons
// after the "Apodosi" form.
bool olderButtons(StatementKind k) {
    return k == StatementKind::NonDeductibleVat || k == StatementKind::IntraCommunity;
}

}  // namespace

// Optional widgets are created only for the kinds that use them. Later code tells whether a window
// has one by testing its pointer: rgPrintType in build, cbYpokat in the click and the constructor.
TfiStatement::TfiStatement(StatementKind kind, QWidget* parent) : QDialog(parent), Kind(kind) {
    setObjectName(QString::fromLatin1(objectNameOf(kind)));
    setWindowTitle(captionOf(kind));
    auto* top = new QVBoxLayout(this);

    const DateRangeRow dates = makeDateRangeRow();
    edStartDate = dates.start;
    edEndDate = dates.end;
    top->addLayout(dates.layout);

    // Index 0 is the detailed form and index 1 the summary; build treats only index 1 as summary.
    if (kind == StatementKind::Kad || kind == StatementKind::ItemCheck || kind == StatementKind::Adjustment) {
        const bool kad = kind == StatementKind::Kad;
        rgPrintType = new TRadioGroupBox(
            QStringLiteral("Τρόπος Εκτύπωσης"),
            {kad ? QStringLiteral("ΑΝΑΛΥΤΙΚΑ (η εκτύπωση θα περιλαμβάνει αξίες ανά παραστατικό και ανά Κ.Α.Δ.)")
                 : QStringLiteral("ΑΝΑΛΥΤΙΚΑ (η εκτύπωση θα περιλαμβάνει αξίες ανά παραστατικό)"),
             kad ? QStringLiteral("ΣΥΝΟΠΤΙΚΑ (η εκτύπωση θα περιλαμβάνει ΜΟΝΟ συνολικές αξίες ανά Κ.Α.Δ.)")
                 : QStringLiteral("ΣΥΝΟΠΤΙΚΑ (η εκτύπωση θα περιλαμβάνει ΜΟΝΟ συνολικές αξίες)")},
            this);
        rgPrintType->setObjectName(QStringLiteral("rgPrintType"));
        rgPrintType->setItemIndex(0);
        // ItemCheck shows the choice but disabled, so it stays on the detailed form; build uses
        // one builder for this kind in any case.
        if (kind == StatementKind::ItemCheck) rgPrintType->setEnabled(false);
        top->addWidget(rgPrintType);
    }
    if (kind == StatementKind::Kad) {
        cbNoMikto = new QCheckBox(QStringLiteral("Στην κατάσταση να μη συμπεριλαμβάνεται στήλη μεικτού κέρδους"), this);
        cbNoMikto->setObjectName(QStringLiteral("cbNoMikto"));
        cbNoMikto->setChecked(true);
        cbNoMikto->hide();
    }
    if (kind == StatementKind::Adjustment) {
        cbAnaAnamorfosiCode = new QCheckBox(QStringLiteral("Ομαδοποίηση Κινήσεων ανά Κατηγορία Αναμόρφωσης"));
        cbAnaAnamorfosiCode->setObjectName(QStringLiteral("cbAnaAnamorfosiCode"));
        top->addWidget(cbAnaAnamorfosiCode);
    }
    if (hasBranchCombo(kind)) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Υποκατάστημα Εταιρείας :")));
        cbYpokat = new QComboBox;
        cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
        row->addWidget(cbYpokat, 1);
        top->addLayout(row);
    }

    const bool older = olderButtons(kind);
    btPreview = makeButton(this, older ? QStringLiteral("btPreviewApodosi") : QStringLiteral("btPreviewKatastasi"),
                           older ? QStringLiteral("Προεπισκόπιση κατάστασης") : QStringLiteral("Προεπισκόπηση Κατάστασης"));
    btPrint = makeButton(this, older ? QStringLiteral("btPrintApodosi") : QStringLiteral("btPrintKatastasi"),
                         older ? QStringLiteral("Εκτύπωση κατάστασης") : QStringLiteral("Εκτύπωση Κατάστασης"));
    btExit = makeButton(this, QStringLiteral("btExit"),
                        kind == StatementKind::Adjustment ? QStringLiteral("Έξοδος    ") : QStringLiteral("Έξοδος"));
    // The tag tells the shared click handler what to do: 1 prints, and any other value (here 2)
    // previews.
    btPreview->setProperty("Tag", 2);
    btPrint->setProperty("Tag", 1);
    top->addLayout(buttonRow({btPreview, btPrint, btExit}));

    // The lambda reads Tag when clicked, so the handler gets 2 for Preview and 1 for Print.
    for (QPushButton* b : {btPreview, btPrint})
        connect(b, &QPushButton::clicked, this, [this, b] { btPrintApodosiClick(b->property("Tag").toInt()); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    auto* keys = new EntryKeys(this, {});
    keys->watch(edStartDate);
    keys->watch(edEndDate);
    if (cbYpokat) {
        keys->watch(cbYpokat);
        connect(cbYpokat, &QComboBox::activated, this, [this](int index) { cbYpokatSelect(index); });
    }

    // FormCreate writes to cbYpokat, so it runs only where the combo exists; the other windows
    // keep the dates makeDateRangeRow gave them.
    if (cbYpokat) guarded(this, [this] { FormCreate(); });
}

// Fills the combo and selects choice 0, which is all branches (BranchCode -1). The dates become
// the first and last document dates over all branches. With no documents at all, they fall back to
// the current company's fiscal-year dates.
void TfiStatement::FormCreate() {
    Database& db = dmTables().db();
    cbYpokat->clear();
    cbYpokat->addItems(branchChoices(db));
    cbYpokat->setCurrentIndex(0);
    BranchCode = -1;
    const auto span = documentDateSpan(db, -1);
    if (span.first.isEmpty())
        setDates(session().CurrentCompany.XrisiStartDate, session().CurrentCompany.XrisiEndDate);
    else
        setDates(span.first, span.second);
}

void TfiStatement::setDates(const QString& start, const QString& end) {
    edStartDate->setDateStr(start);
    edEndDate->setDateStr(end);
}

// branchOfChoice gets both the index and the shown text, so it can resolve a branch by its
// description. A branch with no documents gets both dates empty, and then Preview or Print stops
// at the missing start date.
void TfiStatement::cbYpokatSelect(int index) {
    guarded(this, [&] {
        Database& db = dmTables().db();
        BranchCode = branchOfChoice(db, index, cbYpokat->itemText(index));
        const auto span = documentDateSpan(db, BranchCode);
        setDates(span.first, span.second);
    });
}

// analytic is true unless a print-type group exists and stands on index 1. For example, Kad on the
// summary choice uses BuildKadTotalsStatement with TfiPrnKinAnaMSKKTotals. IsDeliveries picks the
// deliveries or acquisitions builder and is passed on to the report. For Adjustment, the checkbox
// decides whether rows group by category or by coefficient.
StatementReport TfiStatement::build(const Period& p) {
    TdmTables& dm = dmTables();
    const bool analytic = !rgPrintType || rgPrintType->ItemIndex() != 1;
    switch (Kind) {
    case StatementKind::ItemSales: return TfiPrnPwlAnaEidos(BuildItemSalesStatement(dm, p), p.start, p.end);
    case StatementKind::CostCentres: return TfiPrnKentraKostoys(BuildCostCentreStatement(dm, p), p.start, p.end);
    case StatementKind::Kad:
        return analytic ? TfiPrnKinAnaMSKK(BuildKadStatement(dm, p), p.start, p.end)
                        : TfiPrnKinAnaMSKKTotals(BuildKadTotalsStatement(dm, p), p.start, p.end);
    case StatementKind::ItemCheck: return TfiPrnKinAnaEidos(BuildItemCheckStatement(dm, p), p.start, p.end);
    case StatementKind::NonDeductibleVat: return TfiPrnMhEkpFPA(BuildNonDeductibleVatStatement(dm, p), p.start, p.end);
    case StatementKind::IntraCommunity:
        return TfiPrnEndokParad(IsDeliveries ? BuildIntraCommunityDeliveries(dm, p)
                                             : BuildIntraCommunityAcquisitions(dm, p),
                                p.start, p.end, IsDeliveries);
    case StatementKind::Adjustment: {
        const bool byCategory = cbAnaAnamorfosiCode->isChecked();
        return analytic ? TfiPrnKinAnaAnamorfosi(BuildAdjustmentStatement(dm, p, byCategory), p.start, p.end)
                        : TfiPrnKinAnaAnamorfosiTotals(BuildAdjustmentTotals(dm, p, byCategory), p.start, p.end,
                                                       byCategory);
    }
    }
    // Reached only for a kind outside the enum; the result is an empty report.
    return {};
}

void TfiStatement::btPrintApodosiClick(int tag) {
    // The start date is checked before the end date, so only one warning shows per click.
    if (edStartDate->DateStr().isEmpty()) {
        Dialogs::message(QStringLiteral("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"), Icon::Warning, this);
        return;
    }
    if (edEndDate->DateStr().isEmpty()) {
        Dialogs::message(QStringLiteral("Δεν έχετε πληκτρολογήσει τελική ημερομηνία"), Icon::Warning, this);
        return;
    }
    // The branch applies only where the window offers the choice.
    QString damage;
    // p.damage points at the local damage string, which the builders fill during build and
    // showDamage reads after it.
    const Period p{edStartDate->DateStr(), edEndDate->DateStr(), cbYpokat ? BranchCode : -1, &damage};
    StatementReport s;
    // The WaitCursor lives inside the lambda, so the cursor is restored as soon as build ends,
    // whether it succeeded or not.
    const bool built = guarded(this, [&] {
        WaitCursor wait;
        s = build(p);
    });
    // When guarded returns false, nothing is shown, stored or printed.
    if (!built) return;
    // Damage is shown before the empty check, so the user learns which lines were left out even
    // when there is nothing to print.
    showDamage(damage, this);
    // Only the non-deductible VAT statement refuses an empty result; the other kinds go on to
    // print or preview an empty report.
    if (Kind == StatementKind::NonDeductibleVat && s.report.rows.isEmpty()) {
        Dialogs::message(
            QStringLiteral("Δεν υπάρχουν κινήσεις με μη εκπιπτόμενο Φ.Π.Α. για το διάστημα που επιλέξατε"),
            Icon::Information, this);
        return;
    }
    LastReport = s;
    HasReport = true;
    // Any tag other than 1 previews, so Print (tag 1) prints and Preview (tag 2) previews.
    printOrPreviewReport(s.report, tag != 1, this);
}

}  // namespace vlt::statements
