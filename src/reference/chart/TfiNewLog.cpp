/*
 * The account editor: a dialog that builds an AccountDraft from its lists and edits and hands it
 * to ChartStore, either as a new account or, after PresetFromTaxisRow, as a change of a tax-only
 * account's routing and myDATA columns. Choosing type, group, category, regime and class fills the
 * following lists from the store and sets the members LogType, PrimeLogCode, SecLogCode, FPAType
 * and FPAKat, which refreshDescr and draft read. The routing-code edits are checked when the user
 * leaves them (eventFilter, then CodeEditExit with a rule from routingRule over routingCodeLists)
 * and again on save, so a code no box of its return has is not stored. The myDATA lists store
 * positions, with 0 for nothing chosen.
 */
#include "reference/chart/TfiNewLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/CodeTables.h"
#include "core/RoutingCodes.h"
#include "core/Session.h"
#include "core/widgets/CodeField.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "core/widgets/EntryKeys.h"
#include "reference/mydata/MyDataCodes.h"

namespace vlt::chart {

namespace {

// The refusal of the E3 sub-table's line (the breakdown line, as typed; empty: the code alone)
// that the E3 code beside it does not take.
QString e3LineRefusal(const QString& code, const QString& line) {
    // Three cases in order: no E3 code to hold the line, a code typed without the line it needs,
    // and a line the code does not have.
    if (code.isEmpty()) return QStringLiteral("Δώστε πρώτα τον κωδικό του εντύπου Ε3 της γραμμής %1.").arg(line);
    if (line.isEmpty())
        return QStringLiteral("Το πεδίο %1 του εντύπου Ε3 παίρνει ποσά μόνο σε γραμμή υποπίνακα: δώστε τη γραμμή.").arg(code);
    return QStringLiteral("Δεν υπάρχει γραμμή %1 στο πεδίο %2 του εντύπου Ε3.").arg(line, code);
}

// What a box of a return that holds no amount is, in the words of the refusal.
QString valueWords(BoxValue value) {
    // Amount is no refusal and gives empty text; routingBoxRule calls this only for a value other
    // than Amount.
    switch (value) {
    case BoxValue::Rate: return QStringLiteral("συντελεστής Φ.Π.Α.");
    case BoxValue::Coefficient: return QStringLiteral("συντελεστής");
    case BoxValue::Percentage: return QStringLiteral("ποσοστό");
    case BoxValue::Amount: break;
    }
    return {};
}

// The rule of a routing-code edit: a code is one that some layout of its return has a box of
// (core/RoutingCodes.h); the text is the number, up to three digits. A box the return computes
// itself (computed: a list, or none) or one that holds a rate, a coefficient or a percentage
// (value: a list, or none) is refused by name: an amount routed there would vanish, or stand
// for that figure.
CodeFieldRule routingBoxRule(const QString& what, std::function<bool(int)> RoutingCodeLists::*list,
                             std::function<bool(int)> RoutingCodeLists::*computed = nullptr,
                             std::function<BoxValue(int)> RoutingCodeLists::*value = nullptr) {
    CodeFieldRule rule;
    rule.what = what;
    // The lookup gives an empty text for a code whose number is above 0 and is held by the
    // return's list function; for an unreadable number, a missing function or a code the list
    // lacks it gives none.
    rule.lookup = [list](const QString& code) -> std::optional<QString> {
        const std::function<bool(int)>& has = routingCodeLists().*list;
        const int n = routingCodeNumber(code);
        if (n > 0 && has && has(n)) return QString();
        return std::nullopt;
    };
    // Without a computed or value list no refusal is set here, and the rule keeps the refusal
    // CodeFieldRule starts with.
    if (computed || value)
        rule.refusal = [what, computed, value](const QString& code) {
            const int n = routingCodeNumber(code);
            // A box the return computes is named first, then a box whose value is not an amount;
            // every other code gets the general no-such-code message.
            if (n > 0 && computed) {
                const std::function<bool(int)>& isComputed = routingCodeLists().*computed;
                if (isComputed && isComputed(n))
                    return QStringLiteral("Το %1 με κωδικό %2 το υπολογίζει η ίδια η δήλωση: δεν παίρνει ποσά λογαριασμού.")
                        .arg(what, code);
            }
            if (n > 0 && value) {
                const std::function<BoxValue(int)>& valueOf = routingCodeLists().*value;
                // A return with no value function counts every box as an amount, so this branch
                // then refuses nothing.
                const BoxValue v = valueOf ? valueOf(n) : BoxValue::Amount;
                if (v != BoxValue::Amount)
                    return QStringLiteral("Το %1 με κωδικό %2 είναι %3: δεν παίρνει ποσά λογαριασμού.")
                        .arg(what, code, valueWords(v));
            }
            return codetables::noSuchCodeMessage(what, code);
        };
    return rule;
}


QLineEdit* codeEdit(const QString& name, QWidget* parent) {
    QLineEdit* e = makeEdit(parent, name, 3);
    e->setFixedWidth(50);
    return e;
}

// The sign of a routing code: "Θετικά" (chosen) or "Αρνητικά".
QComboBox* signList(const QString& name, QWidget* parent) {
    QComboBox* c = makeList(name, {QStringLiteral("Θετικά"), QStringLiteral("Αρνητικά")}, parent);
    // Entry 0, «Θετικά», is chosen, so a sign left untouched is stored as "+" through signOf.
    c->setCurrentIndex(0);
    return c;
}

TRadioGroupBox* radioGroup(const QString& name, const QString& title, const QStringList& items, QWidget* parent,
                           Qt::Orientation orientation = Qt::Vertical) {
    auto* box = new TRadioGroupBox(title, items, parent, orientation);
    box->setObjectName(name);
    // The first item is chosen, so ItemIndex reads 0 until the user picks another.
    box->setItemIndex(0);
    return box;
}

QString codeLine(const mydata::MyDataCodeRow& r) { return r.Code + QStringLiteral(" : ") + r.Descr; }

QStringList codeEntries(const QString& placeholder, const QList<mydata::MyDataCodeRow>& rows, int blanks) {
    QStringList out{placeholder};
    for (const auto& r : rows) out << codeLine(r);
    // The blank entries go after the codes; position reads them, like the placeholder, as 0.
    for (int i = 0; i < blanks; ++i) out << QString();
    return out;
}

// A list's stored position: the entry, or 0 for the placeholder, a blank entry or none.
int position(const QComboBox* c, int entries) {
    const int i = c->currentIndex();
    // With 45 entries, index 46 (a blank) or -1 gives 0, and index 3 gives 3, the third code.
    return i >= 1 && i <= entries ? i : 0;
}

// A stored value outside the list shows the placeholder, entry 0.
void setPosition(QComboBox* c, int value) { c->setCurrentIndex(value >= 0 && value < c->count() ? value : 0); }

QString signOf(const QComboBox* c) { return c->currentIndex() == 1 ? QStringLiteral("-") : QStringLiteral("+"); }
// An empty text or "+" chooses «Θετικά»; every other text chooses «Αρνητικά», which signOf stores
// back as "-".
void setSign(QComboBox* c, const QString& sign) { c->setCurrentIndex(!sign.isEmpty() && sign != QLatin1String("+") ? 1 : 0); }

}  // namespace

TfiNewLog::TfiNewLog(QWidget* parent) : QDialog(parent), m_store(dmTables()) {
    setObjectName(QStringLiteral("fiNewLog"));
    setWindowTitle(QStringLiteral("Νέος Τριτοβάθμιος Λογαριασμός"));

    // ---- General box.
    gbGeneral = new QGroupBox(QStringLiteral("Εισαγωγή Νέου Τριτοβάθμιου Λογαριασμού"), this);
    gbGeneral->setObjectName(QStringLiteral("gbGeneral"));
    // The entries follow LogType: cbLogTypeChange adds 1 to the index, so «Εσόδων» is Income (1),
    // «Εξόδων» Expense (2) and «Τάξης» Taxis (3).
    cbLogType = makeList(QStringLiteral("cbLogType"), {QStringLiteral("Εσόδων"), QStringLiteral("Εξόδων"), QStringLiteral("Τάξης")}, gbGeneral);
    cbLogTeam = makeList(QStringLiteral("cbLogTeam"), {}, gbGeneral);
    cbSaleType = makeList(QStringLiteral("cbSaleType"), {}, gbGeneral);
    cbKathestos = makeList(QStringLiteral("cbKathestos"), {QStringLiteral("Κανονικό Φ.Π.Α."), QStringLiteral("Μειωμένο Φ.Π.Α.")}, gbGeneral);
    // Entries are mapped to VAT classes by classOfEntry; the two empty entries at the end are for
    // cbFpaChange to ignore.
    cbFpa = makeList(QStringLiteral("cbFpa"),
                     {QStringLiteral("Κανονικός Συντελεστής Φ.Π.Α."), QStringLiteral("Χαμηλός Συντελεστής Φ.Π.Α."),
                      QStringLiteral("Μειωμένος Συντελεστής Φ.Π.Α."), QStringLiteral("Χωρίς Συντελεστή Φ.Π.Α."),
                      QStringLiteral("Κανονικός Συντελεστής πριν την 15/03/2010"),
                      QStringLiteral("Χαμηλός Συντελεστής πριν την 15/03/2010"),
                      QStringLiteral("Μειωμένος Συντελεστής πριν την 15/03/2010"), QString(), QString()},
                     gbGeneral);
    edDescr = makeReadOnlyEdit(gbGeneral, QStringLiteral("edDescr"));
    edLog1 = makeReadOnlyEdit(gbGeneral, QStringLiteral("edLog1"));
    edLog2 = makeReadOnlyEdit(gbGeneral, QStringLiteral("edLog2"));
    edLog3 = makeReadOnlyEdit(gbGeneral, QStringLiteral("edLog3"));
    for (QLineEdit* e : {edLog1, edLog2, edLog3}) e->setFixedWidth(50);
    // Two columns of fields, so that with the tax-only box below the window fits a small screen
    // (1366×768) in every account type.
    auto* general = new QGridLayout(gbGeneral);
    general->addWidget(new QLabel(QStringLiteral("Τύπος Λογαριασμού"), gbGeneral), 0, 0);
    general->addWidget(cbLogType, 0, 1);
    general->addWidget(new QLabel(QStringLiteral("Ομάδα Λογαριασμού"), gbGeneral), 1, 0);
    general->addWidget(cbLogTeam, 1, 1);
    general->addWidget(new QLabel(QStringLiteral("Κατηγορία"), gbGeneral), 2, 0);
    general->addWidget(cbSaleType, 2, 1);
    general->addWidget(new QLabel(QStringLiteral("Καθεστώς Φ.Π.Α."), gbGeneral), 0, 2);
    general->addWidget(cbKathestos, 0, 3);
    general->addWidget(new QLabel(QStringLiteral("Κατηγορία Φ.Π.Α."), gbGeneral), 1, 2);
    general->addWidget(cbFpa, 1, 3);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(edLog1);
    codeRow->addWidget(new QLabel(QStringLiteral("."), gbGeneral));
    codeRow->addWidget(edLog2);
    codeRow->addWidget(new QLabel(QStringLiteral("."), gbGeneral));
    codeRow->addWidget(edLog3);
    codeRow->addStretch(1);
    general->addWidget(new QLabel(QStringLiteral("Κωδικός"), gbGeneral), 2, 2);
    general->addLayout(codeRow, 2, 3);
    general->addWidget(new QLabel(QStringLiteral("Περιγραφή"), gbGeneral), 3, 0);
    general->addWidget(edDescr, 3, 1, 1, 3);
    general->setColumnStretch(1, 1);
    general->setColumnStretch(3, 1);

    // ---- Tax-only box.
    gbTaxis = new QGroupBox(QStringLiteral("Ειδικά Χαρακτηριστικά Λογαριασμού (συμπληρώνονται μόνο για λογαριασμούς ΤΑΞΗΣ)"), this);
    gbTaxis->setObjectName(QStringLiteral("gbTaxis"));
    rgTaxisType = radioGroup(QStringLiteral("rgTaxisType"), QStringLiteral("Ο λογαριασμός τάξης ενημερώνει"),
                             {QStringLiteral("Κανένα Βιβλίο"), QStringLiteral("Βιβλιό Εσόδων"), QStringLiteral("Βιβλίο Εξόδων")},
                             gbTaxis);
    chFPAPer = new QCheckBox(QStringLiteral("στο έντυπο περιοδικής Φ.Π.Α."), gbTaxis);
    chFPAPer->setObjectName(QStringLiteral("chFPAPer"));
    edFPAPerCode = codeEdit(QStringLiteral("edFPAPerCode"), gbTaxis);
    cbFPAPerProsimo = signList(QStringLiteral("cbFPAPerProsimo"), gbTaxis);
    edFPAPerCode2 = codeEdit(QStringLiteral("edFPAPerCode2"), gbTaxis);
    cbFPAPerCode2Prosimo = signList(QStringLiteral("cbFPAPerCode2Prosimo"), gbTaxis);
    chFPAEka = new QCheckBox(QStringLiteral("στο έντυπο εκκαθαριστικής Φ.Π.Α."), gbTaxis);
    chFPAEka->setObjectName(QStringLiteral("chFPAEka"));
    edFPAEkaCode = codeEdit(QStringLiteral("edFPAEkaCode"), gbTaxis);
    cbFPAEkaProsimo = signList(QStringLiteral("cbFPAEkaProsimo"), gbTaxis);
    edFPAEkaCode2 = codeEdit(QStringLiteral("edFPAEkaCode2"), gbTaxis);
    cbFPAEkaCode2Prosimo = signList(QStringLiteral("cbFPAEkaCode2Prosimo"), gbTaxis);
    chE3 = new QCheckBox(QStringLiteral("το έντυπο Ε3"), gbTaxis);
    chE3->setObjectName(QStringLiteral("chE3"));
    edE3Code = codeEdit(QStringLiteral("edE3Code"), gbTaxis);
    cbE3Prosimo = signList(QStringLiteral("cbE3Prosimo"), gbTaxis);
    edE3Code2 = codeEdit(QStringLiteral("edE3Code2"), gbTaxis);
    cbE3Code2Prosimo = signList(QStringLiteral("cbE3Code2Prosimo"), gbTaxis);
    // The clearance return and the sign of the E3 sub-table code are kept but never shown.
    for (QWidget* w : std::initializer_list<QWidget*>{chFPAEka, edFPAEkaCode, cbFPAEkaProsimo, edFPAEkaCode2, cbFPAEkaCode2Prosimo, cbE3Code2Prosimo})
        w->setVisible(false);
    rgTaxisEnimSyn = radioGroup(QStringLiteral("rgTaxisEnimSyn"),
                                QStringLiteral("Τα ποσά του λογαριασμός τάξης ενημερώνει την καρτέλα Συναλλασσόμενου"),
                                {QStringLiteral("Κανονικά"), QStringLiteral("Χρεώνει Συναλ/μενο"), QStringLiteral("Πιστώνει Συναλ/μενο"),
                                 QStringLiteral("Δεν ενημερώνει")},
                                gbTaxis, Qt::Horizontal);

    // myDATA panel.
    cbMyDataEidosPar = makeList(QStringLiteral("cbMyDataEidosPar"), {}, gbTaxis);
    // Position 0 is the placeholder, then the types with Nr 1..45 in list order, then one blank
    // entry; draft reads positions 1..45 as types and the blank as 0.
    cbMyDataEidosPar->addItem(QStringLiteral("-----------     Επιλέξτε είδος παραστατικού     -----------"));
    for (const auto& t : mydata::MyDataInvoiceTypes()) {
        if (t.Nr < 1 || t.Nr > 45) continue;
        cbMyDataEidosPar->addItem(t.Code.leftJustified(9) + QStringLiteral(":   ") + t.Descr);
    }
    cbMyDataEidosPar->addItem(QString());
    cbMyDataEidosPar->setCurrentIndex(0);
    chIncomeXar = new QCheckBox(QStringLiteral("Χαρακτηρισμός για έσοδα"), gbTaxis);
    chIncomeXar->setObjectName(QStringLiteral("chIncomeXar"));
    chExpenseXar = new QCheckBox(QStringLiteral("Χαρακτηρισμός για έξοδα"), gbTaxis);
    chExpenseXar->setObjectName(QStringLiteral("chExpenseXar"));
    const QString katPlaceholder = QStringLiteral("-----------     Επιλέξτε κατηγορία χαρακτηρισμού     -----------");
    const QString typePlaceholder = QStringLiteral("-----------     Επιλέξτε είδος χαρακτηρισμού     -----------");
    cbIncomeKat = makeList(QStringLiteral("cbIncomeKat"), codeEntries(katPlaceholder, mydata::MyDataIncomeCategories(), 0), gbTaxis);
    cbIncomeType = makeList(QStringLiteral("cbIncomeType"), codeEntries(typePlaceholder, mydata::MyDataIncomeTypes(), 0), gbTaxis);
    cbExpenseKat = makeList(QStringLiteral("cbExpenseKat"), codeEntries(katPlaceholder, mydata::MyDataExpenseCategories(), 0), gbTaxis);
    // The expense type list gets two blank entries after its codes; like the placeholder they
    // store 0.
    cbExpenseType = makeList(QStringLiteral("cbExpenseType"), codeEntries(typePlaceholder, mydata::MyDataExpenseTypes(), 2), gbTaxis);

    auto* taxis = new QGridLayout(gbTaxis);
    taxis->addWidget(rgTaxisType, 0, 0, 3, 1);
    taxis->addWidget(new QLabel(QStringLiteral("Ο λογαριασμός ενημερώνει"), gbTaxis), 0, 1);
    auto* per = new QHBoxLayout;
    per->addWidget(chFPAPer);
    per->addWidget(edFPAPerCode);
    per->addWidget(cbFPAPerProsimo);
    per->addWidget(edFPAPerCode2);
    per->addWidget(cbFPAPerCode2Prosimo);
    per->addWidget(chFPAEka);
    per->addWidget(edFPAEkaCode);
    per->addWidget(cbFPAEkaProsimo);
    per->addWidget(edFPAEkaCode2);
    per->addWidget(cbFPAEkaCode2Prosimo);
    per->addStretch(1);
    taxis->addLayout(per, 1, 1);
    auto* e3 = new QHBoxLayout;
    e3->addWidget(chE3);
    e3->addWidget(new QLabel(QStringLiteral("σε κεντρικό Πίνακα τον τριψήφιο κωδικό :"), gbTaxis));
    e3->addWidget(edE3Code);
    e3->addWidget(cbE3Prosimo);
    e3->addWidget(new QLabel(QStringLiteral("και σε Υποπίνακα τον τριψήφιο εσωτερικό κωδικό :"), gbTaxis));
    e3->addWidget(edE3Code2);
    e3->addWidget(cbE3Code2Prosimo);
    e3->addStretch(1);
    taxis->addLayout(e3, 2, 1);
    taxis->addWidget(rgTaxisEnimSyn, 3, 0, 1, 2);
    auto* mydataBox = new QGridLayout;
    mydataBox->addWidget(new QLabel(QStringLiteral("Είδος παραστατικού :"), gbTaxis), 0, 0);
    mydataBox->addWidget(cbMyDataEidosPar, 0, 1, 1, 2);
    mydataBox->addWidget(chIncomeXar, 1, 1);
    mydataBox->addWidget(chExpenseXar, 1, 2);
    mydataBox->addWidget(new QLabel(QStringLiteral("Κατηγορία χαρακτηρισμού :"), gbTaxis), 2, 0);
    // The income and expense lists share the same cells; showClassificationLists shows one pair at
    // a time.
    mydataBox->addWidget(cbIncomeKat, 2, 1, 1, 2);
    mydataBox->addWidget(cbExpenseKat, 2, 1, 1, 2);
    mydataBox->addWidget(new QLabel(QStringLiteral("Είδος χαρακτηρισμού :"), gbTaxis), 3, 0);
    mydataBox->addWidget(cbIncomeType, 3, 1, 1, 2);
    mydataBox->addWidget(cbExpenseType, 3, 1, 1, 2);
    taxis->addLayout(mydataBox, 4, 0, 1, 2);
    // The tax-only box stays hidden until the type «Τάξης» is chosen; with no tick, the income
    // pair is shown disabled.
    gbTaxis->setVisible(false);
    showClassificationLists();

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Λογαριασμού"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbGeneral);
    layout->addWidget(gbTaxis);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(cbLogType, &QComboBox::activated, this, &TfiNewLog::cbLogTypeChange);
    connect(cbLogTeam, &QComboBox::activated, this, &TfiNewLog::cbLogTeamChange);
    connect(cbSaleType, &QComboBox::activated, this, &TfiNewLog::cbSaleTypeChange);
    connect(cbKathestos, &QComboBox::activated, this, &TfiNewLog::cbKathestosChange);
    connect(cbFpa, &QComboBox::activated, this, &TfiNewLog::cbFpaChange);
    connect(chIncomeXar, &QCheckBox::clicked, this, &TfiNewLog::chIncomeXarClick);
    connect(chExpenseXar, &QCheckBox::clicked, this, &TfiNewLog::chExpenseXarClick);
    connect(btSave, &QPushButton::clicked, this, &TfiNewLog::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    // F2 saves through the same checks as the button.
    auto* keys = new EntryKeys(this, [this] { btSaveClick(); });
    // Every edit and list under the dialog, hidden ones included, gets the entry keys.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) keys->watch(w);
    // The dialog itself also watches focus on the routing-code edits, to check a code when it is
    // left.
    for (QLineEdit* e : {edFPAPerCode, edFPAPerCode2, edFPAEkaCode, edFPAEkaCode2, edE3Code, edE3Code2}) e->installEventFilter(this);
    // Only a user edit sets m_e3Typed; setText, as in PresetFromTaxisRow, emits no textEdited, so
    // preset codes do not trigger the E3 pair check on save.
    for (QLineEdit* e : {edE3Code, edE3Code2}) connect(e, &QLineEdit::textEdited, this, [this] { m_e3Typed = true; });
}

bool TfiNewLog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Entering an edit records its text; leaving it runs CodeEditExit only when the text differs
    // from that record or codeFieldTyped reports typing, so Tabbing through an untouched code
    // checks nothing.
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        auto* e = qobject_cast<QLineEdit*>(watched);
        const auto* focus = static_cast<QFocusEvent*>(event);
        // The window losing or getting back its activation (a message, another program) or a
        // popup is neither entering nor leaving the edit; a click on «Έξοδος» leaves the window.
        if (e && type == QEvent::FocusIn && focus->reason() != Qt::ActiveWindowFocusReason &&
            focus->reason() != Qt::PopupFocusReason)
            m_codeOnEntry.insert(e, e->text());
        else if (e && type == QEvent::FocusOut && leavesField(focus) &&
                 (e->text() != m_codeOnEntry.value(e) || codeFieldTyped(e)))
            CodeEditExit(e);
    }
    return QDialog::eventFilter(watched, event);
}

void TfiNewLog::cbLogTypeChange() {
    // Changing the type clears the group, the category and the first two code parts below it;
    // regime, class and the rate part stay.
    LogType = cbLogType->currentIndex() + 1;
    cbLogTeam->clear();
    cbLogTeam->setCurrentIndex(-1);
    cbSaleType->clear();
    edLog1->clear();
    edLog2->clear();
    PrimeLogCode.clear();
    SecLogCode.clear();
    guarded(this, [&] {
        for (const Group& g : m_store.groupsOfType(LogType)) cbLogTeam->addItem(g.Code + QStringLiteral(" - ") + g.Descr);
    });
    // Set again after filling, because adding items to an empty QComboBox chooses the first one.
    cbLogTeam->setCurrentIndex(-1);
    gbTaxis->setVisible(LogType == Taxis);
    // The tax-only box has just been shown or hidden, so the window's size and place change with
    // it.
    fitOnScreen();
    refreshDescr();
}

void TfiNewLog::fitOnScreen() {
    // A window that is not shown yet has no frame to fit.
    if (!isVisible()) return;
    // The window takes the size of what it shows now (grown by the tax-only box, or back), and
    // stays on its screen: moved up and to the left as far as it must, never above or left of it.
    layout()->activate();
    adjustSize();
    const QScreen* s = screen();
    if (!s) return;
    const QRect room = s->availableGeometry();
    QRect frame = frameGeometry();
    // Bottom and right are moved first, then top and left, so a window larger than the room ends
    // with its top and left at the room's edge. With room 0..767 and a frame 700 tall at y 200,
    // the bottom 899 is past 767, so the frame moves up to top 68.
    if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
    if (frame.right() > room.right()) frame.moveRight(room.right());
    if (frame.top() < room.top()) frame.moveTop(room.top());
    if (frame.left() < room.left()) frame.moveLeft(room.left());
    move(frame.topLeft());
}

void TfiNewLog::cbLogTeamChange() {
    if (cbLogTeam->currentIndex() < 0) return;
    cbSaleType->clear();
    SecLogCode.clear();
    edLog2->clear();
    // The group code is the first two characters of an entry "PP - description".
    PrimeLogCode = cbLogTeam->currentText().left(2);
    guarded(this, [&] {
        const QList<Category> cats = m_store.categories(PrimeLogCode);
        // A single category is taken at once and none gives category "00"; only with several is
        // the category list enabled, with nothing chosen.
        if (cats.size() == 1) {
            SecLogCode = cats[0].Code;
            edLog2->setText(SecLogCode);
            cbSaleType->setEnabled(false);
        } else if (cats.isEmpty()) {
            SecLogCode = QStringLiteral("00");
            edLog2->setText(SecLogCode);
            cbSaleType->setEnabled(false);
        } else {
            cbSaleType->setEnabled(true);
            for (const Category& c : cats) cbSaleType->addItem(c.Code + QStringLiteral(" - ") + c.Descr);
            cbSaleType->setCurrentIndex(-1);
        }
    });
    edLog1->setText(PrimeLogCode);
    refreshDescr();
}

void TfiNewLog::cbSaleTypeChange() {
    if (cbSaleType->currentIndex() < 0) return;
    SecLogCode = cbSaleType->currentText().left(2);
    edLog2->setText(SecLogCode);
    refreshDescr();
}

void TfiNewLog::cbKathestosChange() {
    if (cbKathestos->currentIndex() < 0) return;
    // Entry 0 is regime 1 and entry 1 is regime 2; cbFpaChange then reads the rate part again for
    // the new regime.
    FPAType = cbKathestos->currentIndex() + 1;
    cbFpaChange();
}

void TfiNewLog::cbFpaChange() {
    const int entry = cbFpa->currentIndex();
    if (entry >= 0 && entry < classOfEntry().size()) FPAKat = classOfEntry()[entry];  // the blank entries change nothing
    // The rate part is shown only when both regime and class are known and the rate set in force
    // at farDate holds that rate; otherwise edLog3 keeps its former text.
    if (FPAType >= 1 && FPAKat >= 0) {
        guarded(this, [&] {
            if (const std::optional<QString> rate = m_store.rateCode(farDate(), FPAType, FPAKat)) edLog3->setText(*rate);
        });
    }
    refreshDescr();
}

void TfiNewLog::refreshDescr() {
    QString code, descr;
    // A description needs group, category, regime and class; until all four are there, descr stays
    // empty and so does edDescr.
    if (!PrimeLogCode.isEmpty() && !SecLogCode.isEmpty() && FPAType >= 0 && FPAKat >= 0)
        guarded(this, [&] { m_store.describe({LogType, PrimeLogCode, SecLogCode, FPAType, FPAKat}, farDate(), code, descr); });
    edDescr->setText(descr);
}

CodeFieldRule TfiNewLog::routingRule(const QLineEdit* edit) const {
    // The clearance return's codes only have to exist; no box is refused by name.
    if (edit == edFPAEkaCode || edit == edFPAEkaCode2)
        return routingBoxRule(QStringLiteral("πεδίο της εκκαθαριστικής δήλωσης Φ.Π.Α."), &RoutingCodeLists::clearanceBox);
    if (edit == edE3Code || edit == edE3Code2) {
        // The E3 code takes some line of its breakdown, or itself; the sub-table's code is the
        // line of the code beside it.
        const QLineEdit* code = edE3Code;
        const bool line = edit == edE3Code2;
        CodeFieldRule rule;
        rule.what = QStringLiteral("πεδίο του εντύπου Ε3");
        // For the code edit, j is -1 and the code alone is asked. For the line edit, n comes from
        // the E3 code beside it and j from the line: code 181 with line «002» asks cell(181, 2).
        rule.lookup = [code, line](const QString& text) -> std::optional<QString> {
            const auto& cell = routingCodeLists().e3Cell;
            const int n = routingCodeNumber(line ? code->text() : text);
            const int j = line ? routingCodeNumber(text) : -1;
            if (n > 0 && (!line || j >= 0) && cell && cell(n, j)) return QString();
            return std::nullopt;
        };
        // Only the line edit gets a named refusal, built from the code beside it.
        if (line) rule.refusal = [code](const QString& text) { return e3LineRefusal(code->text().trimmed(), text); };
        return rule;
    }
    // Every other edit is a periodic return code: boxes the return computes, or that hold a rate,
    // coefficient or percentage, are refused by name.
    return routingBoxRule(QStringLiteral("πεδίο της περιοδικής δήλωσης Φ.Π.Α."), &RoutingCodeLists::periodicBox,
                          &RoutingCodeLists::periodicComputed, &RoutingCodeLists::periodicValue);
}

bool TfiNewLog::CodeEditExit(QLineEdit* edit) {
    // A blank edit is emptied, marked unmodified and accepted, and ticks nothing.
    if (edit->text().trimmed().isEmpty()) {
        edit->clear();
        edit->setModified(false);
        return true;
    }
    // A code no box of its return has (for the E3 sub-table's code: no line of the E3 code
    // beside it) is refused there, and ticks nothing. A code of two characters or fewer names
    // no box: it is refused as such, never emptied unseen.
    // The E3 sub-table's line is a number read with its leading zeros («1» = «01» = «001») and
    // kept in the declaration's three digits.
    CodeFieldRule rule = routingRule(edit);
    if (edit == edE3Code2) {
        const int line = routingCodeNumber(edit->text());
        // Only a readable number (>= 0) is rewritten, e.g. «7» becomes «007»; any other text stays
        // as typed for the rule to refuse.
        if (line >= 0) edit->setText(QStringLiteral("%1").arg(line, 3, 10, QLatin1Char('0')));
    } else if (edit->text().trimmed().size() <= 2) {
        rule.lookup = [](const QString&) -> std::optional<QString> { return std::nullopt; };
    }
    // A refused code stops here, so the return it belongs to is not ticked.
    if (!checkCodeField(edit, rule)) return false;
    // An accepted code ticks its return; an existing tick is never cleared here.
    if (edit == edFPAPerCode || edit == edFPAPerCode2) chFPAPer->setChecked(true);
    else if (edit == edFPAEkaCode || edit == edFPAEkaCode2) chFPAEka->setChecked(true);
    else if (edit == edE3Code || edit == edE3Code2) chE3->setChecked(true);
    return true;
}

bool TfiNewLog::typedRoutingCodesAccepted() {
    // Each typed code is checked as if it were left now, and the first refusal stops the save.
    for (QLineEdit* e : {edFPAPerCode, edFPAPerCode2, edFPAEkaCode, edFPAEkaCode2, edE3Code, edE3Code2})
        if (codeFieldTyped(e) && !CodeEditExit(e)) return false;
    // The E3 code and its line, either typed: together they name a cell the declaration takes.
    const QString code = edE3Code->text().trimmed();
    // The pair is checked only after the user edited an E3 field, with E3 ticked and a code given.
    if (!m_e3Typed || !chE3->isChecked() || code.isEmpty()) return true;
    const QString line = edE3Code2->text().trimmed();
    const auto& cell = routingCodeLists().e3Cell;
    // An empty line is read as 0, so the code alone is asked for.
    if (cell && cell(routingCodeNumber(code), line.isEmpty() ? 0 : routingCodeNumber(line))) return true;
    Dialogs::message(e3LineRefusal(code, line), Icon::Warning, this);
    edE3Code2->setModified(true);
    refuseLeaving(edE3Code2);
    return false;
}

void TfiNewLog::showClassificationLists() {
    // The click handlers keep the two ticks apart. With neither ticked, the income pair shows
    // disabled. A pair not in use goes back to its placeholder, so it stores 0.
    const bool income = chIncomeXar->isChecked(), expense = chExpenseXar->isChecked();
    cbIncomeKat->setVisible(!expense);
    cbIncomeType->setVisible(!expense);
    cbIncomeKat->setEnabled(income);
    cbIncomeType->setEnabled(income);
    cbExpenseKat->setVisible(expense);
    cbExpenseType->setVisible(expense);
    cbExpenseKat->setEnabled(expense);
    cbExpenseType->setEnabled(expense);
    if (!income) {
        cbIncomeKat->setCurrentIndex(0);
        cbIncomeType->setCurrentIndex(0);
    }
    if (!expense) {
        cbExpenseKat->setCurrentIndex(0);
        cbExpenseType->setCurrentIndex(0);
    }
}

void TfiNewLog::chIncomeXarClick() {
    if (chIncomeXar->isChecked()) chExpenseXar->setChecked(false);
    showClassificationLists();
}

void TfiNewLog::chExpenseXarClick() {
    if (chExpenseXar->isChecked()) chIncomeXar->setChecked(false);
    showClassificationLists();
}

AccountDraft TfiNewLog::draft() const {
    AccountDraft d;
    d.type = LogType;
    d.group = PrimeLogCode;
    d.category = SecLogCode;
    d.regime = FPAType;
    d.kat = FPAKat;
    Routing& r = d.routing;
    // The whole routing is read from the tax-only box even when that box is hidden.
    r.TaxisType = rgTaxisType->ItemIndex();
    r.TaxisFPAPer = chFPAPer->isChecked();
    r.TaxisFPAPerCode = edFPAPerCode->text();
    r.TaxisFPAPerCode2 = edFPAPerCode2->text();
    r.TaxisFPAPerCodeProsimo = signOf(cbFPAPerProsimo);
    r.TaxisFPAPerCode2Prosimo = signOf(cbFPAPerCode2Prosimo);
    r.TaxisFPAEka = chFPAEka->isChecked();
    r.TaxisFPAEkaCode = edFPAEkaCode->text();
    r.TaxisFPAEkaCode2 = edFPAEkaCode2->text();
    r.TaxisFPAEkaCodeProsimo = signOf(cbFPAEkaProsimo);
    r.TaxisFPAEkaCode2Prosimo = signOf(cbFPAEkaCode2Prosimo);
    r.TaxisE3 = chE3->isChecked();
    r.TaxisE3Code = edE3Code->text();
    r.TaxisE3Prosimo = signOf(cbE3Prosimo);
    r.TaxisE3Code2 = edE3Code2->text();
    r.TaxisE3Code2Prosimo = signOf(cbE3Code2Prosimo);
    r.TaxisEnimSyn = rgTaxisEnimSyn->ItemIndex();
    // The blank entry after the 45 document types means no type, as the placeholder does.
    r.MyDataEidosPar = position(cbMyDataEidosPar, 45);
    // MyDataKorapiXarType is 1 for income and 2 for expense; with neither ticked the three
    // classification fields keep Routing's 0.
    if (chIncomeXar->isChecked()) {
        r.MyDataKorapiXarType = 1;
        r.MyDataKatXar = position(cbIncomeKat, int(mydata::MyDataIncomeCategories().size()));
        r.MyDataTypeXar = position(cbIncomeType, int(mydata::MyDataIncomeTypes().size()));
    } else if (chExpenseXar->isChecked()) {
        r.MyDataKorapiXarType = 2;
        r.MyDataKatXar = position(cbExpenseKat, int(mydata::MyDataExpenseCategories().size()));
        r.MyDataTypeXar = position(cbExpenseType, int(mydata::MyDataExpenseTypes().size()));
    }
    return d;
}

void TfiNewLog::btSaveClick() {
    // The field being typed in is left first; a typed code of nobody is never stored, whatever
    // path reached the save.
    if (!leaveTypingField() || !typedRoutingCodesAccepted()) return;
    const AccountDraft d = draft();
    Outcome o;
    // guarded reports false when a storage failure was shown; the message box of the outcome is
    // then skipped.
    if (!guarded(this, [&] { o = ChangeMode ? m_store.saveChangedAccount(d) : m_store.saveNewAccount(d); })) return;
    // An empty message shows nothing. A saved change closes the window, while a new account leaves
    // it open for the next one.
    if (!o.message.isEmpty()) Dialogs::message(o.message, o.ok ? Icon::Information : Icon::Warning, this);
    if (o.ok && ChangeMode) accept();
}

// The row's columns as read here: 0 code, 1 description, 4 TaxisType, 5/15 periodic codes with
// signs 16/17, 6/10 clearance codes with signs 11/12, 7 E3 code with sign 8, 13 E3 line with sign
// 14, 9 TaxisEnimSyn, 18 document type, 19 income or expense, 20/21 classification. A missing
// column reads as empty.
void TfiNewLog::PresetFromTaxisRow(const LogKey& key, const QStringList& row) {
    const auto col = [&](int i) { return row.value(i); };
    const QString code = col(0);
    LogType = Taxis;
    PrimeLogCode = key.PrimeLog;
    SecLogCode = key.SecLog;
    FPAType = key.FPAType;
    FPAKat = key.FPAKat;

    cbLogType->setCurrentIndex(2);
    cbLogTeam->clear();
    cbSaleType->clear();
    guarded(this, [&] {
        if (const auto g = m_store.group(PrimeLogCode)) cbLogTeam->addItem(g->Code + QStringLiteral(" - ") + g->Descr);
        if (const auto c = m_store.category(PrimeLogCode, SecLogCode)) cbSaleType->addItem(c->Code + QStringLiteral(" - ") + c->Descr);
    });
    cbLogTeam->setCurrentIndex(cbLogTeam->count() > 0 ? 0 : -1);
    cbSaleType->setCurrentIndex(cbSaleType->count() > 0 ? 0 : -1);
    cbKathestos->setCurrentIndex(FPAType == 2 ? 1 : 0);
    cbFpa->setCurrentIndex(entryOfClass(FPAKat));
    edDescr->setText(col(1));
    edLog1->setText(PrimeLogCode);
    edLog2->setText(SecLogCode);
    // The code is "PP.SS.rrr", so the text from index 6 on is the rate part: "54.00.024" gives
    // "024".
    edLog3->setText(code.mid(6));

    // An index with no button leaves the radio group at the choice it has.
    if (rgTaxisType->button(col(4).toInt())) rgTaxisType->setItemIndex(col(4).toInt());
    // Each return is ticked exactly when its first code is not empty.
    chFPAPer->setChecked(!col(5).isEmpty());
    edFPAPerCode->setText(col(5));
    edFPAPerCode2->setText(col(15));
    setSign(cbFPAPerProsimo, col(16));
    setSign(cbFPAPerCode2Prosimo, col(17));
    chFPAEka->setChecked(!col(6).isEmpty());
    edFPAEkaCode->setText(col(6));
    edFPAEkaCode2->setText(col(10));
    setSign(cbFPAEkaProsimo, col(11));
    setSign(cbFPAEkaCode2Prosimo, col(12));
    chE3->setChecked(!col(7).isEmpty());
    edE3Code->setText(col(7));
    setSign(cbE3Prosimo, col(8));
    edE3Code2->setText(col(13));
    setSign(cbE3Code2Prosimo, col(14));
    if (rgTaxisEnimSyn->button(col(9).toInt())) rgTaxisEnimSyn->setItemIndex(col(9).toInt());
    setPosition(cbMyDataEidosPar, col(18).toInt());
    chIncomeXar->setChecked(col(19) == QLatin1String("1"));
    chExpenseXar->setChecked(col(19) == QLatin1String("2"));
    // The classification lists are shown for the preset tick before their positions are set, so
    // the pair not in use goes back to its placeholder.
    showClassificationLists();
    if (col(19) == QLatin1String("1")) {
        setPosition(cbIncomeKat, col(20).toInt());
        setPosition(cbIncomeType, col(21).toInt());
    } else if (col(19) == QLatin1String("2")) {
        setPosition(cbExpenseKat, col(20).toInt());
        setPosition(cbExpenseType, col(21).toInt());
    }

    // Only the tax-only box stays editable; the key, and TaxisEnimSyn, which saveChangedAccount
    // keeps, are shown disabled.
    gbGeneral->setEnabled(false);
    rgTaxisEnimSyn->setEnabled(false);
    gbTaxis->setVisible(true);
    // Preset texts count as untyped, so the E3 pair check waits for a user edit.
    m_e3Typed = false;
    // The account's own codes and ticks: a code Tabbed through keeps the tick as the row has it.
    for (const QLineEdit* e : {edFPAPerCode, edFPAPerCode2, edFPAEkaCode, edFPAEkaCode2, edE3Code, edE3Code2})
        m_codeOnEntry.insert(e, e->text());
}

}  // namespace vlt::chart
