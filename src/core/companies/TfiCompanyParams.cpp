/*
 * Reads and writes the company's Params row per fiscal year and branch, and builds the dialog that
 * edits it. The four radio groups map to stored values counted from 1: item index + 1 is written,
 * and value - 1 is shown. The constructor loads the head office (branch 0) before filling the
 * branch combo, which starts on "Έδρα". Choosing another item sets YpokCode and reloads the groups
 * from the stored row. Saving writes the groups under the current fiscal year and YpokCode and
 * also copies them into the session's PrintParams.
 */
#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiCompanyParams.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/companies/Branches.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"

namespace vlt {

namespace companyparams {

// findKey places the cursor on the row keyed by the pair (XrisiCode, YpokCode); without such a row
// nothing is returned, so the caller can fall back to defaults. The two codes come from the
// arguments, the four values from the row as integers.
std::optional<PrintParamsRec> load(TdmTables& dm, int xrisiCode, int ypokCode) {
    OpenedTable t(dm.db(), Scope::Company, QStringLiteral("Params"));
    if (!t.findKey({xrisiCode, ypokCode})) return std::nullopt;
    PrintParamsRec p;
    p.XrisiCode = xrisiCode;
    p.YpokCode = ypokCode;
    p.PaperSize = t.asInteger(QStringLiteral("PaperSize"));
    p.PrintLogType = t.asInteger(QStringLiteral("PrintLogType"));
    p.PrintFPAType = t.asInteger(QStringLiteral("PrintFPAType"));
    p.PrinterType = t.asInteger(QStringLiteral("PrinterType"));
    return p;
}

// A found row is edited in place; otherwise a row is inserted and its two key fields set, which an
// existing row already holds. The four values are written in both cases, and post stores the row.
void save(TdmTables& dm, const PrintParamsRec& p) {
    OpenedTable t(dm.db(), Scope::Company, QStringLiteral("Params"));
    if (t.findKey({p.XrisiCode, p.YpokCode})) {
        t.edit();
    } else {
        t.insert();
        t.setValue(QStringLiteral("XrisiCode"), p.XrisiCode);
        t.setValue(QStringLiteral("YpokCode"), p.YpokCode);
    }
    t.setValue(QStringLiteral("PaperSize"), p.PaperSize);
    t.setValue(QStringLiteral("PrintLogType"), p.PrintLogType);
    t.setValue(QStringLiteral("PrintFPAType"), p.PrintFPAType);
    t.setValue(QStringLiteral("PrinterType"), p.PrinterType);
    t.post();
}

QString savedMessage() { return QStringLiteral(" Η Αποθήκευση των στοιχείων έγινε με επιτυχία"); }

}  // namespace companyparams

TfiCompanyParams::TfiCompanyParams(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiCompanyParams"));
    setWindowTitle(QStringLiteral("Καθορισμός παραμέτρων εταιρείας"));

    auto* gbBook = new QGroupBox(QStringLiteral("Εκτυπώσεις βιβλίου ΕΣΟΔΩΝ - ΕΞΟΔΩΝ"), this);
    gbBook->setObjectName(QStringLiteral("gbBook"));
    cbYpokat = new QComboBox(gbBook);
    cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
    cbYpokat->setEditable(false);
    rgPaperSize = new TRadioGroupBox(QStringLiteral("Μέγεθος χαρτιού για εκτύπωση "),
                                     {QStringLiteral("Α4"), QStringLiteral("Α3")}, gbBook);
    rgPaperSize->setObjectName(QStringLiteral("rgPaperSize"));
    rgPrintLogType = new TRadioGroupBox(QStringLiteral("Τύπος εκτύπωσης στηλών λογαριασμών"),
                                        {QStringLiteral("Αναλυτικά ( ως προς Δευτεροβάθμιο Λογαριασμό )"),
                                         QStringLiteral("Συνοπτικά ( ως προς Πρωτοβάθμιο Λογαριασμό )")},
                                        gbBook);
    rgPrintLogType->setObjectName(QStringLiteral("rgPrintLogType"));
    rgPrintFPAType = new TRadioGroupBox(QStringLiteral("Τύπος εκτύπωσης στηλών Φ.Π.Α."),
                                        {QStringLiteral("Αναλυτικά ( ανά συντελεστή Φ.Π.Α. )"),
                                         QStringLiteral("Συνοπτικά ( σύνολο Φ.Π.Α. σε μία στήλη )")},
                                        gbBook);
    rgPrintFPAType->setObjectName(QStringLiteral("rgPrintFPAType"));
    rgPrinterType = new TRadioGroupBox(QStringLiteral("Τύπος Εκτυπωτή"),
                                       {QStringLiteral("Κρουστικός"), QStringLiteral("InkJet ή Laser")}, gbBook);
    rgPrinterType->setObjectName(QStringLiteral("rgPrinterType"));

    auto* branchRow = new QFormLayout;
    branchRow->addRow(QStringLiteral("Υποκατάστημα Εταιρείας :"), cbYpokat);
    auto* groups = new QVBoxLayout(gbBook);
    groups->addLayout(branchRow);
    for (TRadioGroupBox* g : {rgPaperSize, rgPrintLogType, rgPrintFPAType, rgPrinterType}) groups->addWidget(g);

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbBook);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiCompanyParams::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    // YpokCode and the groups are set for the head office before the branches are listed.
    // activated is connected only after fillBranches, and it fires only on a user's choice, so the
    // setCurrentIndex(0) in fillBranches loads nothing a second time.
    YpokCode = 0;
    LoadControls(0);
    fillBranches();
    connect(cbYpokat, &QComboBox::activated, this, &TfiCompanyParams::cbYpokatChange);
}

void TfiCompanyParams::fillBranches() {
    cbYpokat->clear();
    // Index 0 always holds the head office with code 0; cbYpokatChange relies on that position.
    cbYpokat->addItem(QStringLiteral("Έδρα"), 0);
    try {
        // Only the branches of the session's current fiscal year are listed. A read error leaves
        // the head office as the only item.
        for (const BranchRec& b : branches::branchesOf(dmTables(), Session::current().CurrentCompany.CurrentXrisiCode))
            cbYpokat->addItem(b.Descr, b.AA);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
    }
    cbYpokat->setCurrentIndex(0);
}

void TfiCompanyParams::LoadControls(int ypokCode) {
    std::optional<PrintParamsRec> p;
    try {
        // On a DbError the message is shown and p stays empty, so the groups show defaults exactly
        // as for a branch with no row.
        p = companyparams::load(dmTables(), Session::current().CurrentCompany.CurrentXrisiCode, ypokCode);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
    }
    // A stored value outside a group's items shows its first item, as a missing row does.
    const auto show = [](TRadioGroupBox* g, int value) {
        g->setItemIndex(value >= 1 && value <= g->count() ? value - 1 : 0);
    };
    // Worked case: a stored PaperSize of 2 selects item 1 (Α3). Stored 0 or 3 is out of range and
    // shows item 0. A missing row passes 1, which also shows item 0.
    show(rgPaperSize, p ? p->PaperSize : 1);
    show(rgPrintLogType, p ? p->PrintLogType : 1);
    show(rgPrintFPAType, p ? p->PrintFPAType : 1);
    show(rgPrinterType, p ? p->PrinterType : 1);
}

void TfiCompanyParams::cbYpokatChange() {
    // Each item carries its branch code, so two branches of the same name stay apart.
    YpokCode = cbYpokat->currentIndex() > 0 ? cbYpokat->currentData().toInt() : 0;
    // The groups are reloaded from the stored row, so changes made for the previous branch and not
    // saved are lost.
    LoadControls(YpokCode);
}

void TfiCompanyParams::btSaveClick() {
    // Without right "I", nothing is written and the session keeps its current parameters.
    if (!RightsGate(QStringLiteral("I"), this)) return;
    Session& s = Session::current();
    PrintParamsRec p;
    p.XrisiCode = s.CurrentCompany.CurrentXrisiCode;
    p.YpokCode = YpokCode;
    // Indexes are stored counting from 1: Α4 is written as 1 and Α3 as 2, the inverse of the - 1
    // in LoadControls.
    p.PaperSize = rgPaperSize->ItemIndex() + 1;
    p.PrintLogType = rgPrintLogType->ItemIndex() + 1;
    p.PrintFPAType = rgPrintFPAType->ItemIndex() + 1;
    p.PrinterType = rgPrinterType->ItemIndex() + 1;
    // The session takes the new values before the write, so it holds them even when the save then
    // fails with a DbError.
    s.PrintParams = p;
    try {
        companyparams::save(dmTables(), p);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        // A failed save shows only the error, never the success message.
        return;
    }
    Dialogs::message(companyparams::savedMessage(), Icon::Information, this);
}

}  // namespace vlt
