/*
 * A dialog that picks customers or suppliers and one of three list choices, then previews or
 * prints the counterparty list. Each print button runs PrintCounterpartyList. That call fills a
 * TfiPrintSynKatalog through BuildReport and hands its report to previewOrPrint only when building
 * succeeded. BuildReport reads both radio groups at the moment of the call, so nothing is carried
 * from one print to the next.
 */
#include "documents/cash/TfiSynKatalog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/Records.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/cash/CashReports.h"
#include "documents/movements/MovementBook.h"
#include "platform/WaitCursor.h"

namespace vlt::documents {

TfiSynKatalog::TfiSynKatalog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSynKatalog"));
    setWindowTitle(QStringLiteral("Εκτύπωση Καταλόγου Συναλλασσόμενων"));
    // Item 0 is customers and item 1 suppliers. BuildReport treats index 1 as suppliers and every
    // other index as customers.
    rgSynKat = new TRadioGroupBox(QString(), {QStringLiteral("Πελάτες"), QStringLiteral("Προμηθευτές")}, this,
                                  Qt::Horizontal);
    rgSynKat->setObjectName(QStringLiteral("rgSynKat"));
    rgSynKat->setItemIndex(0);
    rgPrintType = new TRadioGroupBox(QString(),
                                     {QStringLiteral("Όλοι οι Συναλλασσόμενοι (χωρίς εμφάνιση υπολοίπων)"),
                                      QStringLiteral("Όλοι οι Συναλλασσόμενοι (με εμφάνιση υπολοίπων)"),
                                      QStringLiteral("Μόνο οι Συναλλασσόμενοι που έχουν υπόλοιπο")},
                                     this);
    rgPrintType->setObjectName(QStringLiteral("rgPrintType"));
    rgPrintType->setItemIndex(0);
    btPreview = makeButton(this, QStringLiteral("btPreview"), QStringLiteral("Προεπισκόπιση"));
    btPrint = makeButton(this, QStringLiteral("btPrint"), QStringLiteral("Εκτύπωση"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgSynKat);
    layout->addWidget(rgPrintType);
    layout->addLayout(buttonRow({btPreview, btPrint, btExit}));
    connect(btPreview, &QPushButton::clicked, this, [this] { PrintCounterpartyList(true); });
    connect(btPrint, &QPushButton::clicked, this, [this] { PrintCounterpartyList(false); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
}

bool TfiSynKatalog::BuildReport(TfiPrintSynKatalog& rep) {
    const bool suppliers = rgSynKat->ItemIndex() == 1;
    // qBound keeps the list choice within the three items. An index of -1, with no item chosen,
    // becomes 0; anything above 2 becomes 2.
    const auto choice = movements::ListChoice(qBound(0, rgPrintType->ItemIndex(), 2));
    QStringList unread;
    // On a failure the lambda's work is abandoned and guarded returns false, so no notice and no
    // labels follow and PrintCounterpartyList prints nothing. unread collects the movements whose
    // amount could not be read.
    const bool built = guarded(this, [&] {
        WaitCursor wait;
        rep.rows = movements::BuildCounterpartyList(dmTables(), suppliers ? movements::View::Supplier
                                                                          : movements::View::Customer,
                                                    choice, &unread);
    });
    if (!built) return false;
    // The balances leave out the amounts the reading refuses as stored: named before the print.
    showDamage(unreadAmountsNotice(unread), this);
    const EdraRec& c = session().CurrentCompany;
    rep.CompanyAFM = c.AFM;
    rep.CompanyName = c.LastNameA;
    rep.Title = suppliers ? QStringLiteral("ΚΑΤΑΛΟΓΟΣ ΠΡΟΜΗΘΕΥΤΩΝ") : QStringLiteral("ΚΑΤΑΛΟΓΟΣ ΠΕΛΑΤΩΝ");
    // Only the first choice prints without balances. The second and third both carry them.
    rep.WithBalances = choice != movements::ListChoice::AllWithoutBalances;
    return true;
}

void TfiSynKatalog::PrintCounterpartyList(bool preview) {
    TfiPrintSynKatalog rep;
    if (BuildReport(rep)) previewOrPrint(rep.report(), preview, this);
}

// Esc closes the dialog as a rejection, the same as «Έξοδος». Every other key gets QDialog's own
// handling.
void TfiSynKatalog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vlt::documents
