/*
 * Builds the two-page Φ3 quarterly return on the shared return-form base. The constructor removes
 * the portal tab, makes the page 2 edits mark the return changed only on exit, places the 402/412
 * checkbox under the notes and wires the three sb012 buttons to sb012Click, which keeps ed013
 * usable only for the third choice. Both book computations share computeFromBooks, which picks the
 * transitional or the regular vat function, and AutoCalcVat feeds the calculation the rates,
 * prorata and old-rate flag of the record's dates. afterRecordToControls then tidies the paired
 * marks of table Β2 once the record is on the controls.
 */
#include "vat/TfiF3.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "vat/PagePainter.h"
#include "vat/PeriodDocuments.h"

namespace vlt::vat {

FormTraits TfiF3::traits() {
    FormTraits s;
    s.objectName = QStringLiteral("fiF3");
    s.caption = QStringLiteral("Φ3");
    s.pageControl = QStringLiteral("pcF3");
    s.clearRecordFirst = true;
    s.stampEntryDate = true;
    s.unwatchedEdits = {QStringLiteral("edAtNum")};
    s.pdfName = QStringLiteral("F3.pdf");
    return s;
}

TfiF3::TfiF3(QWidget* parent) : TReturnForm(traits(), f3PageTable(), std::make_unique<F3Rec>(), parent) {
    if (ReturnPage* p1 = page(1)) p1->setObjectName(QStringLiteral("imF3_S3"));
    if (ReturnPage* p2 = page(2)) p2->setObjectName(QStringLiteral("imF3_S2"));
    // Two pages and no portal tab.
    pcPages->removeTab(pcPages->indexOf(ts3));
    ts3->hide();
    pcPages->setFocusPolicy(Qt::NoFocus);

    // The edits of page 2 do not mark the return changed as they are typed in; leaving one after
    // a change recalculates the return and marks it.
    for (TEditReal* e : amountEdits())
        if (e->parentWidget() == page(2)) markChangedOnExit(e);

    cbCalc402_412 = addCalc402_412Box();
    placeCalc402_412Box(cbCalc402_412, [this] {
        const QRect notes = headerEdit(QStringLiteral("meNotes"))->geometry();
        // The checkbox is placed 8 pixels under the bottom edge of the meNotes edit, aligned to
        // its left side.
        return QPoint(notes.x(), notes.bottom() + 8);
    });
    connect(cbCalc402_412, &QCheckBox::clicked, this, &TfiF3::cbCalc402_412Click);
    for (int n = 1; n <= 3; ++n)
        connect(speedButton(QStringLiteral("sb012_%1").arg(n)), &QToolButton::clicked, this, &TfiF3::sb012Click);

    // ed013 stays disabled until sb012_3 is pressed (see sb012Click).
    headerEdit(QStringLiteral("ed013"))->setEnabled(false);
    Sums = F3ReturnSums{};
    showFirstPageUnchanged();
}

bool TfiF3::ComputeFromBooks(int XrisiCode, int Period, const QString& DateFrom, const QString& DateTo,
                             double CarriedCredit, double PreviousDebit, double Box412Amount) {
    return computeFromBooks(false, XrisiCode, Period, DateFrom, DateTo, CarriedCredit, PreviousDebit, Box412Amount);
}

bool TfiF3::ComputeFromBooks2010(int XrisiCode, int Period, const QString& DateFrom, const QString& DateTo,
                                 double CarriedCredit, double PreviousDebit, double Box412Amount) {
    return computeFromBooks(true, XrisiCode, Period, DateFrom, DateTo, CarriedCredit, PreviousDebit, Box412Amount);
}

bool TfiF3::computeFromBooks(bool transitional, int XrisiCode, int Period, const QString& DateFrom,
                             const QString& DateTo, double CarriedCredit, double PreviousDebit, double Box412Amount) {
    const F3ComputeArgs a{XrisiCode, Period, DateFrom, DateTo, CarriedCredit, PreviousDebit, Box412Amount};
    return computeFromBooksWith([&](Database& db) {
        const EdraRec& company = Session::current().CurrentCompany;
        // The figures as this window shows and stores them.
        const F3ShownAs shownAs = shownAsOn<F3Rec>(Sums);
        // The transitional flag selects ComputeFromBooks2010; both receive the same arguments, the
        // session's company and the shared Sums.
        return transitional ? vat::ComputeFromBooks2010(db, company, a, F3(), Sums, shownAs)
                            : vat::ComputeFromBooks(db, company, a, F3(), Sums, shownAs);
    });
}

void TfiF3::AutoCalcVat() {
    F3Rec& rec = F3();
    const Session& s = Session::current();
    F3CalcOptions o;
    // The rates come from the record's DateApo and are stored in VatRates for later use.
    vatRatesAt(rec.text(QStringLiteral("DateApo")), VatRates, o.VatRatesUnread);
    o.VatRates = VatRates;
    o.XrisiProrata = prorataOfYear(o.XrisiProrataUnread);
    // An extraordinary return shows no period end: the old-rate rule reads the period's last day.
    QString end = storedDate(rec.text(QStringLiteral("DateEos")));
    // When DateEos holds no date, Sums.PeriodEnd stands in, so the old-rate rule always has a
    // period end to test when the books were computed.
    if (end.isEmpty()) end = storedDate(Sums.PeriodEnd);
    o.oldRates = IsF3OldRatePeriod(s.CurrentCompany, end);
    o.noCalc402_412 = cbCalc402_412->isChecked();
    vat::AutoCalcVat(rec, Sums, o);
}

QString TfiF3::descrFromControls() const {
    const auto down = [this](const QString& name) {
        const QToolButton* b = speedButton(name);
        return b && b->isChecked();
    };
    // The first pressed mark decides: amending, then revoking, then any of the three extraordinary
    // choices, otherwise initial.
    if (down(QStringLiteral("sb010_1"))) return descrAmending();
    if (down(QStringLiteral("sb010_2"))) return descrRevoking();
    for (int n = 1; n <= 3; ++n)
        if (down(QStringLiteral("sb012_%1").arg(n))) return descrExtraordinary();
    return descrInitial();
}

void TfiF3::afterRecordToControls() {
    // A pair of table Β2 shows its first mark when both are stored.
    for (int row = 201; row <= 209; ++row) {
        QToolButton* first = speedButton(QStringLiteral("sb%1_1").arg(row));
        QToolButton* second = speedButton(QStringLiteral("sb%1_2").arg(row));
        // When both marks of a row come back checked, the second is cleared, leaving the first; a
        // row with only the second checked keeps it.
        if (first->isChecked()) second->setChecked(false);
    }
}

void TfiF3::sb012Click() {
    const bool other = speedButton(QStringLiteral("sb012_3"))->isChecked();
    QLineEdit* e = headerEdit(QStringLiteral("ed013"));
    // Leaving the third choice clears ed013, so no text stays behind in a disabled edit.
    if (!other) e->clear();
    e->setEnabled(other);
}

void TfiF3::cbCalc402_412Click() { RecalculateReturn(); }

}  // namespace vlt::vat
