/*
 * The special-tax editor gathers a name, rate, myDATA kind and category, and calculation type,
 * above fixed texts that explain the three types. A tax is loaded by choosing it through
 * pickSpecialTax into ShowRecord. It is saved by FormRecord feeding saveTax, which may run twice
 * with the overwrite question between, and every completed save clears the form. The kind list's
 * index is the kind and the category list's index is the category, so fillCategories must refill
 * the categories whenever the kind is set. m_loadedName keeps the loaded tax's stored name, tying
 * an untouched unread rate to that tax alone.
 */
#include "reference/eforoi/TfiEForoi.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"
#include "reference/eforoi/TfiSelectEForo.h"

namespace vlt::eforoi {

namespace {

// Builds a named label, optionally in bold, owned by the parent.
QLabel* label(QWidget* parent, const QString& name, const QString& text, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The group of fixed texts that explain the three calculation types.
QGroupBox* infoGroup(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Πληροφορίες τύπων υπολογισμού ειδικών φόρων"), parent);
    box->setObjectName(QStringLiteral("gbInfo"));
    auto* v = new QVBoxLayout(box);
    v->addWidget(label(box, QStringLiteral("lbType1"), QStringLiteral("Τύπος 1 (π.χ. Φόρος Ελευθέρων Επαγγελματιών)"), true));
    v->addWidget(label(box, QStringLiteral("lbType1Rule"),
                       QStringLiteral("Οι ειδικοί Φόροι Τύπου 1 υπολογίζονται ως ποσοστό επί της καθαρής αξίας :")));
    v->addWidget(label(box, QStringLiteral("lbType1Formula"),
                       QStringLiteral("Καθαρή Αξία x Ποσοστό Ειδικού Φόρου = Ποσό Ειδικού Φόρος Τύπου 1")));
    v->addSpacing(6);
    v->addWidget(label(box, QStringLiteral("lbType2"), QStringLiteral("Τύπος 2"), true));
    v->addWidget(label(box, QStringLiteral("lbType2Rule"),
                       QStringLiteral("Οι ειδικοί Φόροι Τύπου 2 υπολογίζονται ως εσωτερική υφαίρεση της μεικτής αξίας :")));
    v->addWidget(label(box, QStringLiteral("lbType2Formula"),
                       QStringLiteral("Μεικτή Αξία x Ποσοστό Ειδικού Φόρου = Ποσό Ειδικού Φόρος Τύπου 2")));
    v->addSpacing(6);
    v->addWidget(label(box, QStringLiteral("lbType3"), QStringLiteral("Τύπος 3 (π.χ. Δημοτικός Φόρος)"), true));
    v->addWidget(label(box, QStringLiteral("lbType3Rule"),
                       QStringLiteral("Οι ειδικοί Φόροι Τύπου 3 υπολογίζονται ως ποσοστό επί της μεικτής αξίας :")));
    // "Καθαρή Αξία -" before the fraction, "= Ποσό ..." after it.
    auto* fraction = new QGridLayout;
    fraction->setHorizontalSpacing(6);
    fraction->setVerticalSpacing(0);
    // The left and right texts span all three rows, so they sit level with the numerator, bar and
    // denominator stacked in column 1.
    fraction->addWidget(label(box, QStringLiteral("lbType3Net"), QStringLiteral("Καθαρή Αξία -")), 0, 0, 3, 1,
                        Qt::AlignVCenter);
    fraction->addWidget(label(box, QStringLiteral("lbType3Numerator"), QStringLiteral("Καθαρή Αξία")), 0, 1,
                        Qt::AlignHCenter);
    auto* bar = new QFrame(box);
    bar->setObjectName(QStringLiteral("lnType3Bar"));
    bar->setFrameShape(QFrame::HLine);
    fraction->addWidget(bar, 1, 1);
    fraction->addWidget(label(box, QStringLiteral("lbType3Denominator"), QStringLiteral("(1 + Ποσοστό Ειδικού Φόρου)")),
                        2, 1, Qt::AlignHCenter);
    fraction->addWidget(label(box, QStringLiteral("lbType3Result"), QStringLiteral("= Ποσό Ειδικού Φόρου Τύπου 3")), 0,
                        2, 3, 1, Qt::AlignVCenter);
    // The stretch on the empty column 3 keeps the fraction packed to the left.
    fraction->setColumnStretch(3, 1);
    v->addLayout(fraction);
    return box;
}

}  // namespace

TfiEForoi::TfiEForoi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiEForoi"));
    setWindowTitle(QStringLiteral("Επεξεργασία Ειδικών Φόρων"));

    auto* gbForos = new QGroupBox(QStringLiteral("Στοιχεία Ειδικού Φόρου"), this);
    gbForos->setObjectName(QStringLiteral("gbForos"));
    edForosDescr = new QLineEdit(gbForos);
    edForosDescr->setObjectName(QStringLiteral("edForosDescr"));
    // Typed names cannot exceed the stored width, so storedName never cuts a typed name.
    edForosDescr->setMaxLength(kNameWidth);
    edForosPososto = new TEditRate(gbForos);
    edForosPososto->setObjectName(QStringLiteral("edForosPososto"));
    edForosPososto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    pnEidosParMyData = new QFrame(gbForos);
    pnEidosParMyData->setObjectName(QStringLiteral("pnEidosParMyData"));
    // The items are the prompt and kinds 1..5, so currentIndex gives the kind directly.
    cbEidosForoyMyData = makeList(QStringLiteral("cbEidosForoyMyData"), kindItems(), pnEidosParMyData);
    // Starts empty; ClearForm fills it through fillCategories.
    cbKatForoyMyData = makeList(QStringLiteral("cbKatForoyMyData"), {}, pnEidosParMyData);
    auto* pn = new QGridLayout(pnEidosParMyData);
    pn->setContentsMargins(0, 0, 0, 0);
    pn->addWidget(new QLabel(QStringLiteral("Είδος Φόρου :"), pnEidosParMyData), 0, 0, Qt::AlignRight);
    pn->addWidget(cbEidosForoyMyData, 0, 1);
    pn->addWidget(new QLabel(QStringLiteral("Κατηγορία Φόρου :"), pnEidosParMyData), 1, 0, Qt::AlignRight);
    pn->addWidget(cbKatForoyMyData, 1, 1);
    pn->setColumnStretch(1, 1);
    cbKatForoyMyData->setMinimumWidth(420);

    rgForosCalcType = new TRadioGroupBox(QStringLiteral("Τύπος Υπολογισμού Ειδικού Φόρου"),
                                         {QStringLiteral("Τύπος 1"), QStringLiteral("Τύπος 2"), QStringLiteral("Τύπος 3")},
                                         gbForos, Qt::Horizontal);
    rgForosCalcType->setObjectName(QStringLiteral("rgForosCalcType"));

    auto* form = new QGridLayout(gbForos);
    form->addWidget(new QLabel(QStringLiteral("Ονομασία :"), gbForos), 0, 0, Qt::AlignRight);
    form->addWidget(edForosDescr, 0, 1, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Ποσοστό Φόρου :"), gbForos), 1, 0, Qt::AlignRight);
    form->addWidget(edForosPososto, 1, 1);
    form->addWidget(pnEidosParMyData, 2, 0, 1, 3);
    form->addWidget(rgForosCalcType, 3, 0, 1, 3);
    form->setColumnStretch(2, 1);

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Ειδικού Φόρου"));
    btSelect = makeButton(this, QStringLiteral("btSelect"), QStringLiteral("Κατάλογος / Ευρετήριο"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbForos);
    layout->addWidget(infoGroup(this));
    layout->addLayout(buttonRow({btSave, btSelect, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiEForoi::btSaveClick);
    connect(btSelect, &QPushButton::clicked, this, &TfiEForoi::btSelectClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // activated fires only on a user's choice. ClearForm and ShowRecord set the kind in code and
    // so call fillCategories themselves.
    connect(cbEidosForoyMyData, &QComboBox::activated, this, &TfiEForoi::cbEidosForoyMyDataSelect);

    // Lets eventFilter turn the entry keys on the two edits into focus moves.
    edForosDescr->installEventFilter(this);
    edForosPososto->installEventFilter(this);
    // The lists take no typed characters; Enter moves on, Up and Down choose.
    auto* listKeys = new EntryKeys(this, {});
    listKeys->watch(cbEidosForoyMyData);
    listKeys->watch(cbKatForoyMyData);

    // Also fills the category list for the first time.
    ClearForm();
}

// The prompt (index 0) is selected whenever the list has items. For Deductions the list is empty,
// so the index becomes −1, which FormRecord saves as category −1. The list is disabled for kinds 0
// and 5.
void TfiEForoi::fillCategories(int kind) {
    cbKatForoyMyData->clear();
    cbKatForoyMyData->addItems(categoryItems(kind));
    cbKatForoyMyData->setCurrentIndex(cbKatForoyMyData->count() > 0 ? 0 : -1);
    cbKatForoyMyData->setEnabled(kindHasCategories(kind));
}

// The kind list's index is the kind itself.
void TfiEForoi::cbEidosForoyMyDataSelect() { fillCategories(cbEidosForoyMyData->currentIndex()); }

void TfiEForoi::ClearForm() {
    edForosDescr->clear();
    edForosPososto->setValue(0);
    // A new tax has no loaded name, so an unread rate can be tied to no row.
    m_loadedName.clear();
    rgForosCalcType->setItemIndex(0);
    cbEidosForoyMyData->setCurrentIndex(NoKind);
    fillCategories(NoKind);
    edForosDescr->setFocus();
    startNewVisit(this);  // a new tax: the name the focus stays in is typed anew
}

SpecialTaxRec TfiEForoi::FormRecord() const {
    SpecialTaxRec r;
    r.ForosDescr = edForosDescr->text();
    r.ForosPososto = edForosPososto->Value();
    // When the rate edit still holds a stored amount it could not read, that amount travels with
    // the record, so saveTax keeps it or refuses it.
    if (edForosPososto->keepsStored()) r.ForosPosostoUnread = edForosPososto->amountToKeep();
    // Radio index 0..2 maps to calculation types 1..3.
    r.ForosCalcType = rgForosCalcType->ItemIndex() + 1;
    r.EidosForoyMyData = cbEidosForoyMyData->currentIndex();
    // The prompt selected gives 0 (none), and the empty Deductions list gives −1.
    r.KatForoyMyData = cbKatForoyMyData->currentIndex();
    return r;
}

void TfiEForoi::ShowRecord(const SpecialTaxRec& r) {
    edForosDescr->setText(r.ForosDescr);
    // An unread rate is shown in its stored form; otherwise the number is shown.
    edForosPososto->setStored(r.ForosPosostoUnread ? *r.ForosPosostoUnread : StoredAmount(r.ForosPososto));
    // Cut just as storedName cuts, so the comparison in btSaveClick matches the stored key.
    m_loadedName = r.ForosDescr.left(kNameWidth);
    rgForosCalcType->setItemIndex(r.ForosCalcType - 1);
    // A kind or category the lists do not hold shows as not chosen.
    const int kind = r.EidosForoyMyData >= NoKind && r.EidosForoyMyData <= Deductions ? r.EidosForoyMyData : NoKind;
    cbEidosForoyMyData->setCurrentIndex(kind);
    fillCategories(kind);
    // A category beyond the refilled list leaves the prompt selected; for Deductions nothing is
    // selected.
    if (r.KatForoyMyData > 0 && r.KatForoyMyData < cbKatForoyMyData->count())
        cbKatForoyMyData->setCurrentIndex(r.KatForoyMyData);
    startNewVisit(this);
}

void TfiEForoi::btSaveClick() {
    // The level is checked only here, before anything is read or written.
    if (!RightsGate(QStringLiteral("I"), this)) return;
    const SpecialTaxRec input = FormRecord();
    if (isBlankName(input.ForosDescr)) {
        Dialogs::message(msg::noName(), Icon::Warning, this);
        edForosDescr->setFocus();
        return;
    }
    // A stored rate the reading refuses, shown untouched, is the loaded tax's: no other row takes it.
    if (input.ForosPosostoUnread && input.ForosDescr.left(kNameWidth) != m_loadedName &&
        edForosPososto->refuseStored(msg::rateName()))
        return;
    Database& db = dmTables().db();
    std::optional<SaveResult> result;
    // guarded leaves result empty on failure, and the check below then returns with the form kept.
    guarded(this, [&] { result = saveTax(db, input, false); });
    if (result == SaveResult::NeedsOverwrite) {
        // Answering No writes nothing and keeps the form as typed.
        if (Dialogs::ask(msg::overwriteQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
        // Emptied so that a failed second call cannot leave the first NeedsOverwrite behind.
        result.reset();
        // Looked up again: the tax may have come into use or gone since the question.
        guarded(this, [&] { result = saveTax(db, input, true); });
    }
    // The tax is gone since it was loaded: a new row takes no rate the reading refuses.
    if (result == SaveResult::RateUnread) {
        // The save stops here whatever refuseStored returns.
        edForosPososto->refuseStored(msg::rateName());
        return;
    }
    if (!result) return;
    // Inserted, KindAndCategoryOnly and Overwritten all clear the form; only the first two also
    // show a message.
    ClearForm();
    if (result == SaveResult::Inserted) Dialogs::message(msg::saved(), Icon::Information, this);
    else if (result == SaveResult::KindAndCategoryOnly) Dialogs::message(msg::inUseKept(), Icon::Information, this);
}

void TfiEForoi::btSelectClick() {
    SpecialTaxRec chosen;
    if (pickSpecialTax(this, chosen)) ShowRecord(chosen);
}

bool TfiEForoi::editsKeyDown(const QKeyEvent& key) {
    switch (entryKeyOf(key)) {
    // Next and Previous are consumed as focus moves; any other key goes on to the edit.
    case EntryKey::Next: focusNextChild(); return true;
    case EntryKey::Previous: focusPreviousChild(); return true;
    default: return false;
    }
}

bool TfiEForoi::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the name and rate edits are handled; every other event takes the default
    // path.
    if ((watched == edForosDescr || watched == edForosPososto) && event->type() == QEvent::KeyPress)
        return editsKeyDown(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::eforoi
