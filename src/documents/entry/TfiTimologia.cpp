// The document entry window as a whole: its areas, opening and closing, the header (type, date,
// series and number, cash register), the counterparty with the branches and the VAT regime, the
// save and the keys of the header. The lines and totals are in TfiTimologiaLines.cpp.
#include "documents/entry/TfiTimologia.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/DateReading.h"
#include "core/Session.h"
#include "core/SharedRecords.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/cashregisters/CashRegisterPicker.h"
#include "documents/doclist/DocumentList.h"
#include "documents/entry/DocumentPrint.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/EntryContext.h"
#include "documents/entry/EntryRules.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"
#include "reference/counterparties/Counterparties.h"
#include "reference/counterparties/CounterpartyPickers.h"
#include "reference/counterparties/TfiNewSyn.h"
#include "reference/doctypes/DocumentTypes.h"
#include "reference/doctypes/TfiViewPar.h"
#include "reference/entrypickers/EntryPickers.h"

namespace vlt {

using documents::DateCheck;
namespace entrymsg = documents::entrymsg;

namespace {

Table& tbl(const char* component) { return dmTables().tbl(QString::fromLatin1(component)); }

QLabel* fieldLabel(QWidget* parent, const QString& objectName, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

QxEdit* makeField(QWidget* parent, const QString& objectName, int maxLength) {
    auto* e = new QxEdit(parent);
    e->setObjectName(objectName);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

// The picker button of a field: part of the field, as F3 in it (setPickerOf).
QPushButton* pickerButton(QWidget* parent, QWidget* field, const QString& objectName, const QString& hint) {
    QPushButton* b = makeButton(parent, objectName, QStringLiteral("..."));
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    setPickerOf(b, field);
    b->setFixedWidth(28);
    return b;
}

// Whether the table holds no row (none with MYF = 1 when `frequentOnly`, the document types
// offered by the type picker).
bool holdsNoRow(Scope scope, const char* table, bool frequentOnly = false) {
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1%2")
                            .arg(db().qualified(scope, QString::fromLatin1(table)),
                                 frequentOnly ? QStringLiteral(" WHERE MYF = 1") : QString());
    return db().scalar(sql).toInt() == 0;
}

}  // namespace

// =============================================================================================
// Construction

TfiTimologia::TfiTimologia(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fiTimologia"));
    setWindowTitle(QStringLiteral("Καταχώριση Κινήσεων"));

    auto* top = new QHBoxLayout;
    top->addWidget(buildScenarioPanel());
    top->addWidget(buildHeaderGroup(), 3);
    top->addWidget(buildCounterpartyGroup(), 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildLineArea(), 1);
    layout->addWidget(buildTotalsArea());
    buildMenuAndStatus();
    layout->addWidget(sbTimol);

    connectHandlers();
    connectScenarioHandlers();
    ResetDocument();
    ClearMyDataLabels();
    Modified = false;
}

TfiTimologia::~TfiTimologia() = default;

QWidget* TfiTimologia::buildScenarioPanel() {
    auto* box = new QGroupBox(QStringLiteral("Έτοιμα Σενάρια"), this);
    box->setObjectName(QStringLiteral("pnSenaria"));
    pnSenaria = box;
    auto* v = new QVBoxLayout(box);
    const struct {
        const char* name;
        const char* caption;
    } buttons[7] = {{"btZ", "Ημερήσιο Ζ"},        {"btSales", "Πωλήσεις"},  {"btAgores", "Αγορές"},
                    {"btEnergy", "Ρεύμα"},        {"btTelephone", "Τηλεφωνία"}, {"btNero", "Ύδρευση"},
                    {"btEmployees", "Προσωπικό"}};
    for (int i = 0; i < 7; ++i) {
        btSenaria[size_t(i)] =
            makeButton(box, QString::fromLatin1(buttons[i].name), QString::fromUtf8(buttons[i].caption));
        btSenaria[size_t(i)]->setFocusPolicy(Qt::ClickFocus);
        v->addWidget(btSenaria[size_t(i)]);
    }
    v->addStretch();
    return box;
}

QWidget* TfiTimologia::buildHeaderGroup() {
    gbParItems = new QGroupBox(QStringLiteral("Γενικά Στοιχεία Κίνησης"), this);
    gbParItems->setObjectName(QStringLiteral("gbParItems"));
    auto* v = new QVBoxLayout(gbParItems);

    pnGeneral = new QWidget(gbParItems);
    pnGeneral->setObjectName(QStringLiteral("pnGeneral"));
    auto* g = new QGridLayout(pnGeneral);
    g->setContentsMargins(0, 0, 0, 0);

    // Created in the order of entry, which is also the order of the Tab key.
    edParDate = new TMaskEditDate(pnGeneral);
    edParDate->setObjectName(QStringLiteral("edParDate"));
    edParCat = makeField(pnGeneral, QStringLiteral("edParCat"), 7);
    sbSelectParCat = pickerButton(pnGeneral, edParCat, QStringLiteral("sbSelectParCat"), QStringLiteral("Επιλογή Τύπου Παραστατικού"));
    edParCatDescr = fieldLabel(pnGeneral, QStringLiteral("edParCatDescr"), QString());
    edSenario = makeField(pnGeneral, QStringLiteral("edSenario"), 100);
    sbSelectSenario = pickerButton(pnGeneral, edSenario, QStringLiteral("sbSelectSenario"), QStringLiteral("Επιλογή έτοιμου σεναρίου"));
    sbSelectSenarioComp = pickerButton(pnGeneral, edSenario, QStringLiteral("sbSelectSenarioComp"), QString());
    sbSelectSenarioComp->hide();
    edTamiakiCode = makeReadOnlyEdit(pnGeneral, QStringLiteral("edTamiakiCode"));
    sbSelectTamiaki = pickerButton(pnGeneral, edTamiakiCode, QStringLiteral("sbSelectTamiaki"), QStringLiteral("Επιλογή Ταμειακής Μηχανής"));
    edParSeira = makeField(pnGeneral, QStringLiteral("edParSeira"), 5);
    edParNbr = makeField(pnGeneral, QStringLiteral("edParNbr"), 30);
    edYpokat = makeField(pnGeneral, QStringLiteral("edYpokat"), 100);
    edYpokat->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    sbSelectCompYpok =
        pickerButton(pnGeneral, edYpokat, QStringLiteral("sbSelectCompYpok"), QStringLiteral("Επιλογή Υποκαταστήματος Εταιρείας"));
    lbInvoiceMARK = fieldLabel(pnGeneral, QStringLiteral("lbInvoiceMARK"), QStringLiteral("ΜΑΡΚ :"));
    lbInvoiceMARK->hide();
    edParAA = makeReadOnlyEdit(pnGeneral, QStringLiteral("edParAA"));
    edParAA->setFocusPolicy(Qt::NoFocus);
    edParAA->hide();

    int row = 0;
    g->addWidget(fieldLabel(pnGeneral, QStringLiteral("lbParDate"), QStringLiteral("Ημερομηνία :")), row, 0);
    g->addWidget(edParDate, row, 1);
    g->addWidget(fieldLabel(pnGeneral, QStringLiteral("lbYpokat"), QStringLiteral("Υποκατάστημα Εταιρείας :")), row, 2);
    g->addWidget(edYpokat, row, 3);
    g->addWidget(sbSelectCompYpok, row, 4);
    ++row;
    g->addWidget(fieldLabel(pnGeneral, QStringLiteral("lbParCat"), QStringLiteral("Είδος Παραστατικού :")), row, 0);
    g->addWidget(edParCat, row, 1);
    g->addWidget(sbSelectParCat, row, 2, Qt::AlignLeft);
    g->addWidget(edParCatDescr, row, 3, 1, 2);
    ++row;
    g->addWidget(fieldLabel(pnGeneral, QStringLiteral("lbSenario"), QStringLiteral("Σενάριο :")), row, 0);
    g->addWidget(edSenario, row, 1, 1, 3);
    auto* scenarioButtons = new QHBoxLayout;
    scenarioButtons->addWidget(sbSelectSenario);
    scenarioButtons->addWidget(sbSelectSenarioComp);
    g->addLayout(scenarioButtons, row, 4);
    ++row;
    g->addWidget(fieldLabel(pnGeneral, QStringLiteral("lbTamiakiCode"), QStringLiteral("Ταμειακή Μηχανή :")), row, 0);
    g->addWidget(edTamiakiCode, row, 1, 1, 3);
    g->addWidget(sbSelectTamiaki, row, 4);
    ++row;
    g->addWidget(fieldLabel(pnGeneral, QStringLiteral("lbParSeira"), QStringLiteral("Παραστατικό - Σειρά :")), row, 0);
    g->addWidget(edParSeira, row, 1);
    g->addWidget(fieldLabel(pnGeneral, QStringLiteral("lbParNbr"), QStringLiteral("Αριθμός :")), row, 2);
    g->addWidget(edParNbr, row, 3, 1, 2);
    ++row;
    g->addWidget(lbInvoiceMARK, row, 0, 1, 5);
    v->addWidget(pnGeneral);

    pnButtons = new QWidget(gbParItems);
    pnButtons->setObjectName(QStringLiteral("pnButtons"));
    btOpenParastatiko = makeButton(pnButtons, QStringLiteral("btOpenParastatiko"), QStringLiteral("Προβολή Καταχωρήσεων"));
    btClearParastatiko = makeButton(pnButtons, QStringLiteral("btClearParastatiko"), QStringLiteral("Νέα Καταχώρηση"));
    btPrintParastatiko =
        makeButton(pnButtons, QStringLiteral("btPrintParastatiko"), QStringLiteral("Εκτύπωση Παραστατικού"));
    auto* b = new QHBoxLayout(pnButtons);
    b->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {btOpenParastatiko, btClearParastatiko, btPrintParastatiko}) {
        button->setFocusPolicy(Qt::ClickFocus);  // none is a tab stop
        b->addWidget(button);
    }
    v->addWidget(pnButtons);
    return gbParItems;
}

QWidget* TfiTimologia::buildCounterpartyGroup() {
    gbSyn = new QGroupBox(QStringLiteral("Στοιχεία Συναλλασσόμενου"), this);
    gbSyn->setObjectName(QStringLiteral("gbSyn"));
    auto* v = new QVBoxLayout(gbSyn);

    pnSyn = new QWidget(gbSyn);
    pnSyn->setObjectName(QStringLiteral("pnSyn"));
    auto* g = new QGridLayout(pnSyn);
    g->setContentsMargins(0, 0, 0, 0);
    // As many characters as the document stores and the counterparty file holds: a tax number
    // typed while the counterparty repeats (F9) is stored as typed, so it must never be cut
    // shorter than the field showed it.
    edCustAFM = makeField(pnSyn, QStringLiteral("edCustAFM"), 12);
    sbCustAfm = pickerButton(pnSyn, edCustAFM, QStringLiteral("sbCustAfm"), QStringLiteral("Επιλογή Συναλλασσόμενου"));
    edCustLastName = makeReadOnlyEdit(pnSyn, QStringLiteral("edCustLastName"));
    edCustLastName->setFocusPolicy(Qt::ClickFocus);
    edCustJob = makeEdit(pnSyn, QStringLiteral("edCustJob"), 30);
    edCustAddress = makeEdit(pnSyn, QStringLiteral("edCustAddress"), 40);
    edCustPhone1 = makeEdit(pnSyn, QStringLiteral("edCustPhone1"), 15);
    edSynYpok = makeField(pnSyn, QStringLiteral("edSynYpok"), 100);
    sbSelectSynYpok =
        pickerButton(pnSyn, edSynYpok, QStringLiteral("sbSelectSynYpok"), QStringLiteral("Επιλογή Υποκαταστήματος Εταιρείας"));
    edCustDOY = makeReadOnlyEdit(pnSyn, QStringLiteral("edCustDOY"));
    edCustDOY->setFocusPolicy(Qt::NoFocus);
    edCustDOY->hide();

    const struct {
        const char* label;
        const char* text;
        QWidget* field;
        QWidget* button;
    } rows[] = {{"lbCustAFM", "Α.Φ.Μ. :", edCustAFM, sbCustAfm},
                {"lbCustLastName", "Επωνυμία :", edCustLastName, nullptr},
                {"lbCustJob", "Επάγγελμα :", edCustJob, nullptr},
                {"lbCustAddress", "Διεύθυνση :", edCustAddress, nullptr},
                {"lbCustPhone1", "Τηλέφωνο  :", edCustPhone1, nullptr},
                {"lbSynYpok", "Υποκατάστημα :", edSynYpok, sbSelectSynYpok}};
    int row = 0;
    for (const auto& r : rows) {
        g->addWidget(fieldLabel(pnSyn, QString::fromLatin1(r.label), QString::fromUtf8(r.text)), row, 0);
        g->addWidget(r.field, row, 1);
        if (r.button) g->addWidget(r.button, row, 2);
        ++row;
    }
    g->addWidget(edCustDOY, row, 1);
    v->addWidget(pnSyn);

    cbF9 = new QCheckBox(QStringLiteral("Ο συναλλασσόμενος να επαναλαμβάνεται σε διαδοχικές καταχωρήσεις"), gbSyn);
    cbF9->setObjectName(QStringLiteral("cbF9"));
    cbF9->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    v->addWidget(cbF9);

    pnAitia = new QWidget(gbSyn);
    pnAitia->setObjectName(QStringLiteral("pnAitia"));
    auto* a = new QGridLayout(pnAitia);
    a->setContentsMargins(0, 0, 0, 0);
    cbNoSyn = new QCheckBox(QStringLiteral("Χωρίς Χρήση Συναλλασσόμενου"), pnAitia);
    cbNoSyn->setObjectName(QStringLiteral("cbNoSyn"));
    lbAitia = fieldLabel(pnAitia, QStringLiteral("lbAitia"), QStringLiteral("Αιτιολογία :"));
    edAitia = makeEdit(pnAitia, QStringLiteral("edAitia"), 100);
    lbAitia->hide();
    edAitia->hide();
    pnSendMyData = new QWidget(pnAitia);
    pnSendMyData->setObjectName(QStringLiteral("pnSendParToMyData"));
    cbSendParToMyData = new QCheckBox(QStringLiteral("Το παραστατικό να αποσταλεί στο myData"), pnSendMyData);
    cbSendParToMyData->setObjectName(QStringLiteral("cbSendParToMyData"));
    pnSendMyData->hide();
    a->addWidget(cbNoSyn, 0, 0, 1, 2);
    a->addWidget(lbAitia, 1, 0);
    a->addWidget(edAitia, 1, 1);
    a->addWidget(pnSendMyData, 2, 0, 1, 2);
    v->addWidget(pnAitia);

    pnTimMyData = new QWidget(gbSyn);
    pnTimMyData->setObjectName(QStringLiteral("pnTimMyData"));
    auto* m = new QHBoxLayout(pnTimMyData);
    m->setContentsMargins(0, 0, 0, 0);
    lbParMyDataTitle = fieldLabel(pnTimMyData, QStringLiteral("lbMyDataEidosParTitle"), QStringLiteral("Είδος Παραστατικού"));
    lbMyDataEidosPar = fieldLabel(pnTimMyData, QStringLiteral("lbMyDataEidosPar"), QString());
    m->addWidget(lbParMyDataTitle);
    m->addWidget(lbMyDataEidosPar, 1);
    v->addWidget(pnTimMyData);
    v->addStretch();
    return gbSyn;
}

void TfiTimologia::buildMenuAndStatus() {
    sbTimol = new QStatusBar(this);
    sbTimol->setObjectName(QStringLiteral("sbTimol"));
    sbTimol->setSizeGripEnabled(false);
    sbTimolKeys = fieldLabel(sbTimol, QStringLiteral("sbTimolPanel1"), entrymsg::statusKeysLists());
    sbTimolAutoNet = fieldLabel(sbTimol, QStringLiteral("sbTimolPanel2"), entrymsg::statusKeysAutoNet());
    sbTimol->addWidget(sbTimolKeys);
    sbTimol->addWidget(sbTimolAutoNet);

    // Attached to no control: the main toolbar fires its items on the active window.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    miClearDocument = item("miClearDocument", QStringLiteral("Εκκαθάριση"));
    miSave = item("miSave", QStringLiteral("Αποθήκευση"));  // no key: the main window's F2 reaches it
    miSaveAs = item("miSaveAs", QStringLiteral("Αποθήκευση Ως..."));
    miPreview = item("miPreview", QStringLiteral("Προεπισκόπηση"));
    miPrint = item("miPrint", QStringLiteral("Εκτύπωση"));
    miClose = item("miClose", QStringLiteral("Κλείσιμο"));
    setClosesWindow(miClose);
}

void TfiTimologia::connectHandlers() {
    connect(edParDate, &QxEdit::exited, this, [this] { edParDateExit(); ShowMyDataClassification(); });
    connect(edParNbr, &QxEdit::exited, this, [this] { edParNbrExit(); });
    connect(edParSeira, &QxEdit::exited, this, [this] { edParSeiraExit(); });
    connect(edParCat, &QxEdit::exited, this, [this] { edParCatExit(); ShowMyDataClassification(); });
    connect(edYpokat, &QxEdit::entered, this, [this] { YpokatOnEnter = edYpokat->text(); });
    connect(edYpokat, &QxEdit::exited, this, [this] { edYpokatExit(); });
    connect(edCustAFM, &QxEdit::entered, this, [this] { edCustAFMEnter(); });
    connect(edCustAFM, &QxEdit::exited, this, [this] { edCustAFMExit(); });
    connect(edSynYpok, &QxEdit::entered, this, [this] { SynYpokOnEnter = edSynYpok->text(); });
    connect(edSynYpok, &QxEdit::exited, this, [this] { edSynYpokExit(); ShowMyDataClassification(); });
    connect(sbSelectParCat, &QPushButton::clicked, this, [this] { sbSelectParCatClick(); });
    connect(sbSelectCompYpok, &QPushButton::clicked, this, [this] { sbSelectCompYpokClick(); });
    connect(sbSelectTamiaki, &QPushButton::clicked, this, [this] { sbSelectTamiakiClick(); });
    connect(sbCustAfm, &QPushButton::clicked, this, [this] { sbCustAfmClick(); });
    connect(sbSelectSynYpok, &QPushButton::clicked, this, [this] { sbSelectSynYpokClick(); ShowMyDataClassification(); });
    connect(btOpenParastatiko, &QPushButton::clicked, this, [this] { btOpenParastatikoClick(); });
    connect(btClearParastatiko, &QPushButton::clicked, this, [this] { btClearParastatikoClick(); });
    connect(btPrintParastatiko, &QPushButton::clicked, this, [this] { documents::btPrintParastatikoClick(*this); });
    // A change of the tick runs the handler, as a click does.
    connect(cbNoSyn, &QCheckBox::toggled, this, [this] { cbNoSynClick(); });
    connect(miSave, &QAction::triggered, this, [this] { miSaveClick(); });
    connect(miClose, &QAction::triggered, this, [this] { miCloseClick(); });

    // One change handler for the header and counterparty controls.
    for (QxEdit* e : {edParCat, edParSeira, edParNbr, static_cast<QxEdit*>(edParDate), edYpokat, edSenario, edCustAFM,
                      edSynYpok})
        connect(e, &QxEdit::changed, this, [this] { EditsChange(); });
    for (QLineEdit* e : {edTamiakiCode, edCustLastName, edCustJob, edCustAddress, edCustPhone1, edCustDOY, edAitia})
        connect(e, &QLineEdit::textChanged, this, [this] { EditsChange(); });
    for (QCheckBox* c : {cbNoSyn, cbSendParToMyData})
        connect(c, &QCheckBox::toggled, this, [this] { EditsChange(); });

    HeaderControls = {edParDate, edParCat, edSenario, edTamiakiCode, edParSeira, edParNbr, edYpokat,
                      edCustAFM, edCustLastName, edCustJob, edCustAddress, edCustPhone1, edSynYpok,
                      cbNoSyn,   edAitia};
    for (QObject* c : std::as_const(HeaderControls)) c->installEventFilter(this);
}

// =============================================================================================
// Keys

void TfiTimologia::moveFocus(bool forward) { vlt::moveFocus(*this, forward); }

void TfiTimologia::focusFirstLineAccount() {
    if (L[1].edLogCode->isEnabled()) L[1].edLogCode->setFocus(Qt::OtherFocusReason);
}

bool TfiTimologia::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (const int n = lineOf(watched)) return lineKeyPress(n, watched, key);
        if (HeaderControls.contains(watched)) return headerKeyPress(watched, key);
    } else if (event->type() == QEvent::InputMethod && (watched == edParCat || watched == edSenario)) {
        // Letters composed by an input method are typed keys as well.
        auto* ime = static_cast<QInputMethodEvent*>(event);
        QString text = ime->commitString();
        for (QChar& c : text) c = GreekUpperKey(c);
        if (text != ime->commitString()) ime->setCommitString(text, ime->replacementStart(), ime->replacementLength());
    }
    return QWidget::eventFilter(watched, event);
}

// edTimKeyDown, with NonEnterBip and the key-press handlers of the type and scenario fields.
bool TfiTimologia::headerKeyPress(QObject* control, QKeyEvent* key) {
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: moveFocus(true); return true;
    case Qt::Key_Up: moveFocus(false); return true;
    case Qt::Key_Escape: closeWindow(); return true;
    case Qt::Key_F3:
        if (control == edCustAFM) sbCustAfmClick();
        else if (control == edParCat) sbSelectParCatClick();
        else if (control == edYpokat) sbSelectCompYpokClick();
        else if (control == edTamiakiCode) sbSelectTamiakiClick();
        else if (control == edSenario) sbSelectSenarioClick();
        else if (control == edSynYpok) sbSelectSynYpokClick();  // as its picker button
        return true;
    case Qt::Key_F4:
        if (control == edSenario) sbSelectSenarioCompClick();
        return true;
    case Qt::Key_F7:
        if (control == edCustAFM) editCounterparty();
        return true;
    case Qt::Key_F9: cbF9->setChecked(!cbF9->isChecked()); return true;
    default: break;
    }
    if (control == edParCat || control == edSenario) {
        // Typed keys become unaccented Greek capitals.
        const QString typed = key->text();
        if (typed.size() == 1 && typed[0].isPrint()) {
            const QChar upper = GreekUpperKey(typed[0]);
            if (upper != typed[0]) {
                static_cast<QLineEdit*>(control)->insert(QString(upper));
                return true;
            }
        }
    }
    return false;
}

// =============================================================================================
// The document as a whole

void TfiTimologia::EditsChange() { Modified = true; }

void TfiTimologia::ResetDocument() {
    ParastatRec& p = doc();
    p = ParastatRec{};
    TypeGroups = {};
    p.CompVatCategory = S().CurrentCompany.KatFpaCode;
    // A new document belongs to the head office, whose regime is the company's.
    p.IssuerVatCategory = S().CurrentCompany.KatFpaCode;
    ForeignCounterparty = false;
    TypeMyfDefault = 1;
    ApplyTypeMyfDefault();
    RefreshLineControls(0);
    // The company-branch picker filters the branches of the active fiscal year for each run
    // (sbSelectCompYpokClick), so no filter stays on tblYpokat while the window is open.
    NewVisitOfFields();
}

void TfiTimologia::NewVisitOfFields() {
    startNewVisit(this);
    AfmOnEnter = edCustAFM->text();
    AfmExitArmed = true;
    SynYpokOnEnter = edSynYpok->text();
    YpokatOnEnter = edYpokat->text();
}

void TfiTimologia::ShowDocument() {
    ParastatRec& p = doc();
    edParAA->setText(p.AA ? QString::number(p.AA) : QString());
    edParCat->setText(p.ParCatType);
    // As it stands: a stored date the field's reading refuses is shown and kept as stored.
    edParDate->setShownDate(p.ParDate);
    edParNbr->setText(p.ParNbr);
    edParSeira->setText(p.ParSeira);
    edCustAFM->setText(p.CustAFM);
    edSynYpok->setText(p.YpokDescr);
    edAitia->setText(p.Aitia);
    cbNoSyn->setChecked(p.NoSyn);  // a change runs cbNoSynClick
    edSenario->setText(p.Senario);
    edTamiakiCode->setText(p.TamiakiCode);
    cbSendParToMyData->setChecked(p.SendParToMyData == 1);

    LoadTypeGroups(p.ParCatType);
    LoadTypeHeader(p.ParCatType);
    edParCatDescr->setText(p.ParCatDescr);

    std::optional<counterparties::SynRec> syn;
    if (!p.CustAFM.isEmpty()) guarded(this, [&] { syn = counterparties::loadCounterparty(db(), p.CustAFM); });
    if (syn) {
        edCustLastName->setText(syn->LastName);
        edCustJob->setText(syn->Profession);
        edCustAddress->setText(syn->Odos + syn->Arithmos);
        edCustPhone1->setText(syn->Tel1);
        edCustDOY->setText(syn->DOY);
        ForeignCounterparty = syn->CountryType > 0;
    }

    // An amount the reading refuses as stored, as it stands.
    edKathariAxia->setStored(storedOrRead(p.KathariAxiaStored, p.KathariAxia));
    edAxiaFpa->setStored(storedOrRead(p.AxiaFPAStored, p.AxiaFPA));
    edTotalAxia->setStored(storedOrRead(p.TotalAxiaStored, p.TotalAxia));

    const bool firstTax = !p.EForosDescr.isEmpty();
    lbEForosDescr->setText(firstTax ? p.EForosDescr.str() : QString());
    edEForosPoso->setStored(firstTax ? storedOrRead(p.EForosPosoStored, p.EForosPoso) : StoredAmount());
    gbeForos->setVisible(firstTax);
    const bool secondTax = !p.EForosDescr2.isEmpty();
    lbEForosDescr2->setText(secondTax ? p.EForosDescr2.str() : QString());
    edEForosPoso2->setStored(secondTax ? storedOrRead(p.EForosPoso2Stored, p.EForosPoso2) : StoredAmount());

    rgPayType->setItemIndex(p.PayType - 1);

    {
        // The document's own totals, shown above, stay: a stored header is shown as stored.
        const LineAmountsBatch batch(*this, true);
        ShowLinesFromRecord();
    }
    TaxAmountsShownFor(taxBase());  // the special taxes shown are the document's, for its lines
    // The activity description of each line, from the company's activities.
    guarded(this, [&] {
        for (int n = 1; n <= kMaxLines; ++n) {
            const KinisiRec& k = p.line(n);
            if (k.KinisiNbr == 0 || !L[size_t(n)].lbMSKKDescr) continue;
            QString descr;
            if (!k.MSKKCode.isEmpty()) {
                const QList<QVariantList> rows =
                    db().select(QStringLiteral("SELECT Descr FROM %1 WHERE F2 = ? LIMIT 1")
                                    .arg(db().qualified(Scope::Company, QStringLiteral("Mskk"))),
                                {k.MSKKCode.str()});
                if (!rows.isEmpty()) descr = rows.first().value(0).toString();
            }
            L[size_t(n)].lbMSKKDescr->setText(descr);
        }
    });
    // Another record: the fields are visited anew.
    NewVisitOfFields();
    Modified = false;
}

void TfiTimologia::LoadTypeGroups(const QString& typeCode) {
    TypeGroups = {};
    if (typeCode.isEmpty()) return;
    QList<reference::AllowedCategory> groups;
    guarded(this, [&] { groups = reference::allowedCategories(db(), typeCode); });
    for (qsizetype i = 0; i < groups.size() && i < qsizetype(TypeGroups.size()); ++i)
        TypeGroups[size_t(i)] = {groups[i].PrimeLog, groups[i].SecLog};
}

void TfiTimologia::LoadTypeHeader(const QString& typeCode) {
    ParastatRec& p = doc();
    p.ParType = 0;
    p.ParCatDescr.clear();
    std::optional<reference::DocumentType> type;
    if (!typeCode.isEmpty()) guarded(this, [&] { type = reference::findDocumentType(db(), typeCode); });
    // Without a type the lines take part in the lists (the type's own default), so that nothing
    // of a former type's choice reaches the next document; a type's value other than "not
    // listed" (2) is "listed" (1).
    TypeMyfDefault = 1;
    if (type) {
        p.ParType = type->ParType;
        p.ParCatDescr = type->Descr;
        edParCatDescr->setText(type->Descr);
        TypeMyfDefault = type->MYFNew == 2 ? 2 : 1;
    }
    ApplyTypeMyfDefault();
}

void TfiTimologia::StartFromType(const QString& typeCode, bool regime) {
    ParastatRec& p = doc();
    std::optional<reference::DocumentType> type;
    if (!typeCode.isEmpty()) guarded(this, [&] { type = reference::findDocumentType(db(), typeCode); });
    p.IsParoxi = type && type->IsParoxi;
    LoadTypeGroups(type ? typeCode : QString());
    LoadTypeHeader(type ? typeCode : QString());
    for (KinisiRec& slot : p.Lines) slot.GoToMYF = TypeMyfDefault;
    ColorAmountsBySign();
    // No type, no regime yet, as in a fresh window: the type that comes sets it.
    if (regime) p.KathFPA = type ? ResolveVatRegime(companySideRegime(), p.CounterpartyVatCategory) : 0;
}

void TfiTimologia::PrepareNextDocument() {
    ParastatRec& p = doc();
    const ParastatRec before = p;
    p = ParastatRec{};
    p.IssuerVatCategory = before.IssuerVatCategory;
    p.CompYpokCode = before.CompYpokCode;

    const bool scenario = !before.Senario.isEmpty();
    if (scenario) {
        p.ParDate = before.ParDate;
        p.Senario = before.Senario;
        p.ParType = before.ParType;
        p.ParCatType = before.ParCatType;
        p.ParCatDescr = before.ParCatDescr;
        p.NoSyn = before.NoSyn;
        p.Aitia = before.Aitia;
        p.PayType = before.PayType;
        p.IsParoxi = before.IsParoxi;
        p.TamiakiCode = before.TamiakiCode;
        if (cbF9->isChecked()) {
            p.SynVatCategory = before.SynVatCategory;
            p.KathFPA = before.KathFPA;
            p.CounterpartyVatCategory = before.CounterpartyVatCategory;
        }
        p.Lines = before.Lines;
        for (KinisiRec& k : p.Lines) {
            k.KathariAxia = k.AxiaFPA = k.TotalAxia = 0;
            k.EkpFPA = 0;
            k.ExeresiFPA = 0;
        }
        if (p.ParType == 1) {
            if (const std::optional<QString> next = documents::advanceDocumentNumber(before.ParNbr)) {
                edParNbr->setText(*next);
                p.ParNbr = *next;
            }
        }
    } else {
        for (QLineEdit* e : {static_cast<QLineEdit*>(edSenario), static_cast<QLineEdit*>(edParCat), edAitia,
                             static_cast<QLineEdit*>(edParNbr), static_cast<QLineEdit*>(edParSeira), edTamiakiCode})
            e->clear();
        edParCatDescr->clear();
        cbNoSyn->setChecked(false);
        cbSendParToMyData->setChecked(false);
    }

    const bool counterpartyStays = !edSenario->text().isEmpty() && cbF9->isChecked();
    // A counterparty that repeats stays what it is; otherwise the next one decides.
    if (!counterpartyStays) ForeignCounterparty = false;
    edParAA->clear();
    if (!counterpartyStays) clearCounterpartyFields();

    // The next document starts from its type as a first one would: the repeated lines too take
    // the type's list participation, whatever the former document chose for them, and without
    // a counterparty that stays the regime is the type's from the company's side.
    StartFromType(p.ParCatType, !counterpartyStays);
    {
        const LineAmountsBatch batch(*this);
        if (scenario) {
            for (int n = 1; n <= kMaxLines; ++n) {
                L[size_t(n)].edKathariAxia->setValue(0);
                L[size_t(n)].edAxiaFPA->setValue(0);
                L[size_t(n)].edTotalAxia->setValue(0);
            }
            edKathariAxia->setValue(0);
            edAxiaFpa->setValue(0);
            edTotalAxia->setValue(0);
        } else {
            ClearLineControls();
        }
    }
    RefreshLineControls(0);
    // The next document is a new visit of every field: as the focus leaves the field it was in,
    // its exit compares with what the field holds now, never with the document just saved.
    NewVisitOfFields();
    edParDate->setFocus(Qt::OtherFocusReason);
}

void TfiTimologia::LockDocumentEditing() { setAreasEnabled(false); }

void TfiTimologia::setAreasEnabled(bool on) {
    for (QWidget* w : {pnGeneral, pnSenaria, pnEidh, static_cast<QWidget*>(gbSyn), static_cast<QWidget*>(gbAxia)})
        if (w) w->setEnabled(on);
}

void TfiTimologia::clearCounterpartyFields() {
    for (QLineEdit* e : {static_cast<QLineEdit*>(edCustAFM), edCustLastName, edCustJob, edCustAddress, edCustPhone1,
                         static_cast<QLineEdit*>(edSynYpok), edCustDOY})
        e->clear();
}

void TfiTimologia::fillWorkingRegimes() {
    ParastatRec& p = doc();
    const EdraRec& c = S().CurrentCompany;
    bool branchFound = false;
    if (p.CompYpokCode != 0) {
        const QList<QVariantList> rows =
            db().select(QStringLiteral("SELECT KatFpaCode, ArYpokat, Descr, BookType FROM %1 WHERE XrisiCode = ? AND AA = ?")
                            .arg(db().qualified(Scope::Company, QStringLiteral("Ypokat"))),
                        {c.CurrentXrisiCode, p.CompYpokCode});
        if (!rows.isEmpty()) {
            const QVariantList& r = rows.first();
            p.CompBranchVatCategory = p.IssuerVatCategory = r[0].toInt();
            p.CompBranchNumber = r[1].toInt();
            edYpokat->setText(r[2].toString());
            BranchBookType = r[3].toInt();
            branchFound = true;
        }
    }
    if (!branchFound) {
        p.CompVatCategory = p.IssuerVatCategory = c.KatFpaCode;
        p.CompBranchNumber = 0;
        edYpokat->clear();
        BranchBookType = 0;
    }
    if (p.CustAFM.isEmpty()) return;
    if (const auto syn = counterparties::loadCounterparty(db(), p.CustAFM)) {
        p.SynVatCategory = p.CounterpartyVatCategory = syn->KatFpaCode;
        p.SynBranchNumber = 0;
    }
    if (p.YpokDescr.isEmpty()) return;
    if (const auto branch = counterparties::loadBranch(db(), p.CustAFM, p.YpokDescr)) {
        p.SynBranchVatCategory = p.CounterpartyVatCategory = branch->KatFpaCode;
        p.SynBranchNumber = branch->ArYpokat;
    }
}

void TfiTimologia::ShowStoredDocument() {
    // Whatever the window held gives way to the stored document.
    ResetDocument();
    ClearMyDataLabels();
    btClearParastatikoClick();
    if (!guarded(this, [&] {
            LoadParastat();
            fillWorkingRegimes();
        }))
        return;
    ShowDocument();
    ColorAmountsBySign();
    RefreshLineControls(0);
    ShowMyDataClassification();
    const ParastatRec& p = doc();
    if (!p.InvoiceMARK.isEmpty()) {
        LockDocumentEditing();
        lbInvoiceMARK->setText(entrymsg::markLabel(p.InvoiceMARK));
        lbInvoiceMARK->show();
    }
}

// =============================================================================================
// Header

void TfiTimologia::edParDateExit() {
    ParastatRec& p = doc();
    DateRefused = false;
    // The stored document's own date, left as it was shown though the field's reading refuses it,
    // stands as it is: never emptied by a Tab the clerk typed nothing before.
    if (edParDate->showsUnreadableGiven()) return;
    const QString previous = p.ParDate;  // "dd/mm/yyyy", or a stored text the reading refuses
    p.ParDate.clear();
    const DateCheck check = documents::checkDocumentDate(edParDate->displayText(), p.CompYpokCode, S().CurrentCompany);
    const auto restore = [&] {
        p.ParDate = previous;
        edParDate->setShownDate(previous);
    };
    switch (check.outcome) {
    case DateCheck::Emptied: edParDate->setDateStr({}); return;
    case DateCheck::Refused:
        restore();
        DateRefused = true;
        Dialogs::message(check.message, Icon::Warning, this);
        refuseLeaving(edParDate);
        return;
    case DateCheck::Accepted: break;
    }
    edParDate->setDateStr(check.stored);
    p.ParDate = check.shown;
    // A date before it that the reading refuses (a stored document's, typed over) names no VAT
    // rates to compare with, as no date does: the lines stay as they are.
    if (!isReadableStoredDate(shownDateStored(previous)) || previous == check.shown) return;
    QString before, after;
    if (!guarded(this, [&] {
            before = vatRateSetAt(db(), FlipDateOrder(previous));
            after = vatRateSetAt(db(), check.stored);
        }))
        return;
    if (before == after) return;
    if (Dialogs::ask(entrymsg::vatRatesChanged(), Buttons::YesNo, this) == Answer::Yes) {
        ClearLinesFrom(edParDate);
    } else {
        // The date typed is not taken: a command that left the field waits for the clerk.
        restore();
        valuePutBack(edParDate);
    }
}

void TfiTimologia::edParNbrExit() {
    doc().ParNbr = edParNbr->text();
    if (cbF9->isChecked() && !cbNoSyn->isChecked()) focusFirstLineAccount();
}

void TfiTimologia::edParSeiraExit() { doc().ParSeira = edParSeira->text(); }

// The document type's regime is worked out from this side, not from the company's own regime:
// a document of a branch under other rates (an island branch) keeps the branch's rates.
int TfiTimologia::companySideRegime() const {
    const int issuer = doc().IssuerVatCategory;
    return issuer > 0 ? issuer : S().CurrentCompany.KatFpaCode;
}

void TfiTimologia::takeDocumentType(const QString& code, const QString& descr, bool isParoxi) {
    ParastatRec& p = doc();
    lbEForosDescr->clear();
    lbEForosDescr2->clear();
    gbeForos->hide();
    p.EForosToSyn = 0;
    edParCat->setText(code);
    edParCatDescr->setText(descr);
    // Another type starts the document anew; the same type again keeps its lines as they are.
    const bool newType = p.ParCatType.str() != code;
    if (newType) ClearLinesFrom(edParCat);
    p.ParCatType = code;
    p.Senario.clear();
    edSenario->clear();
    if (newType) {
        StartFromType(code, true);
    } else {
        ColorAmountsBySign();
        LoadTypeGroups(code);
        LoadTypeHeader(code);
        p.KathFPA = ResolveVatRegime(companySideRegime(), p.CounterpartyVatCategory);
    }
    p.IsParoxi = isParoxi;
}

void TfiTimologia::sbSelectParCatClick() {
    bool none = false;
    if (!guarded(this, [&] { none = holdsNoRow(Scope::Shared, "ParCat", true); })) return;
    if (none) {
        Dialogs::message(entrymsg::noDocumentTypes(), Icon::Information, this);
        return;
    }
    const std::optional<reference::DocumentType> type =
        PickDocumentType(this, QStringLiteral("Επιλογή Παραστατικού"), entrymsg::noDocumentTypes());
    if (!type) return;  // cancelled: the field stays as it was, with the focus and what was typed
    takeDocumentType(type->Code, type->Descr, type->IsParoxi);
    RefreshLineControls(0);
    // The scenario comes next.
    edSenario->setFocus(Qt::OtherFocusReason);
    ShowMyDataClassification();
}

void TfiTimologia::edParCatExit() {
    ParastatRec& p = doc();
    const QString typed = edParCat->text();
    if (typed == p.ParCatType.str()) return;
    bool empty = false;
    std::optional<reference::DocumentType> type;
    guarded(this, [&] {
        empty = holdsNoRow(Scope::Shared, "ParCat");
        if (!typed.isEmpty()) type = reference::findDocumentType(db(), typed);
    });
    if (empty) Dialogs::message(entrymsg::noDocumentTypes(), Icon::Information, this);
    if (!type && !typed.isEmpty()) {
        // A code of no type is refused where it was typed: the document keeps its type, lines and
        // scenario, and the clerk mends the code or opens the list (F3).
        if (!empty) Dialogs::message(entrymsg::noDocumentType(typed), Icon::Warning, this);
        refuseLeaving(edParCat);
        return;
    }
    if (type) {
        takeDocumentType(type->Code, type->Descr, type->IsParoxi);
    } else {
        // An unknown code empties the type; the names of the special taxes stay.
        p.EForosToSyn = 0;
        edParCat->clear();
        edParCatDescr->clear();
        p.ParCatType.clear();
        p.ParCatDescr.clear();
        p.ParType = 0;
    }
    edSenario->clear();
    p.Senario.clear();
    ClearLinesFrom(edParCat);
    StartFromType(p.ParCatType, true);
    RefreshLineControls(0);
}

void TfiTimologia::sbSelectTamiakiClick() {
    bool none = false;
    if (!guarded(this, [&] { none = holdsNoRow(Scope::Company, "Tamiakes"); })) return;
    if (none) {
        Dialogs::message(entrymsg::noCashRegisters(), Icon::Information, this);
        return;
    }
    QString code = edTamiakiCode->text();
    if (cashregisters::pickCashRegister(this, code)) edTamiakiCode->setText(code);
}

bool TfiTimologia::unsavedChangesMayGo() {
    if (!Modified) return true;
    switch (Dialogs::ask(entrymsg::closeQuestion(), Buttons::YesNoCancel, this)) {
    case Answer::Yes:
        SaveSucceeded = false;
        miSaveClick();
        return SaveSucceeded;
    case Answer::No: return true;
    default: return false;
    }
}

void TfiTimologia::btOpenParastatikoClick() {
    // A document typed and not saved is not dropped without asking.
    if (!unsavedChangesMayGo()) return;
    documents::runDocumentList(this, [this] { ShowStoredDocument(); });
}

void TfiTimologia::btClearParastatikoClick() {
    edSenario->clear();
    gbeForos->hide();
    edEForosPoso->setValue(0);
    edEForosPoso2->setValue(0);
    lbEForosDescr->clear();
    lbEForosDescr2->clear();
    setAreasEnabled(true);
    lbInvoiceMARK->hide();
    lbInvoiceMARK->clear();
    PrepareNextDocument();
    ClearMyDataLabels();
    Modified = false;
    edParDate->setFocus(Qt::OtherFocusReason);
}

// =============================================================================================
// Counterparty, branches and VAT regime

int TfiTimologia::regimeOf(int companySide, int counterpartySide, int fallback) {
    const ParastatRec& p = doc();
    int r = fallback;
    guarded(this, [&] {
        r = documents::resolveVatRegime(db(), {p.ParType, p.IsParoxi, companySide, counterpartySide, fallback});
    });
    return r;
}

int TfiTimologia::ResolveVatRegime(int companySide, int counterpartySide) {
    return regimeOf(companySide, counterpartySide, doc().IssuerVatCategory);
}

bool TfiTimologia::takeCounterparty(int katFpaCode, int countryType, const QStringList& shown) {
    ParastatRec& p = doc();
    const int formerSyn = p.SynVatCategory;
    p.SynVatCategory = katFpaCode;
    const int r = ResolveVatRegime(p.IssuerVatCategory, p.SynVatCategory);
    bool clear = false;
    if (p.KathFPA == 0) {
        p.KathFPA = r;
    } else if (r == p.KathFPA && countryType <= 0) {
        // the same regime: nothing to ask
    } else if (Dialogs::ask(entrymsg::counterpartyRegimeQuestion(), Buttons::YesNo, this) == Answer::Yes) {
        p.KathFPA = r;
        clear = true;
    } else {
        p.SynVatCategory = formerSyn;  // nothing is taken
        return false;
    }
    // The counterparty's own regime is in force: its branch field is emptied below.
    p.CounterpartyVatCategory = p.SynVatCategory;
    p.SynBranchVatCategory = 0;
    edCustLastName->setText(shown.value(0));
    edCustAFM->setText(shown.value(1));
    edCustJob->setText(shown.value(2));
    edCustAddress->setText(shown.value(3));
    edCustPhone1->setText(shown.value(4));
    edCustDOY->setText(shown.value(5));
    edSynYpok->clear();
    edSynYpok->setFocus(Qt::OtherFocusReason);
    ForeignCounterparty = countryType > 0;
    RefreshLineControls(0);
    if (clear) ClearLinesFrom(edCustAFM);
    return true;
}

void TfiTimologia::sbCustAfmClick() {
    Table& syn = tbl("tblSyn");
    std::optional<counterparties::SynRec> chosen;
    guarded(this, [&] {
        syn.setIndexName({});
        syn.open();
        if (!edCustAFM->text().isEmpty()) syn.findNearest({edCustAFM->text()});
        if (counterparties::pickCounterparty(this)) chosen = counterparties::counterpartyFromRow(syn);
    });
    guarded(this, [&] {
        syn.close();
        syn.setIndexName({});
    });
    if (chosen) {
        AfmExitArmed = false;  // the exit of the AFM field that follows does nothing
        const counterparties::SynRec& s = *chosen;
        takeCounterparty(s.KatFpaCode, s.CountryType,
                         {s.LastName, s.Afm, s.Profession, s.Odos + QLatin1Char(' ') + s.Arithmos, s.Tel1, s.DOY});
        ShowMyDataClassification();
        focusFirstLineAccount();
    }
    // Cancelled, the field stays as it was, with the focus and what was typed in it.
}

void TfiTimologia::edCustAFMEnter() {
    AfmOnEnter = edCustAFM->text();
    // A new visit of the field always deserves its exit handler, whatever a picker left.
    AfmExitArmed = true;
}

void TfiTimologia::edCustAFMExit() {
    const QString typed = edCustAFM->text();
    // Passing through the field without a change keeps the counterparty (and its branch) as it is.
    // A number typed over a counterparty that repeats (F9) is looked up as any other: the window
    // shows, and files, one counterparty whole.
    if (AfmExitArmed && typed != AfmOnEnter) {
        std::optional<counterparties::SynRec> found;
        const bool read = guarded(this, [&] {
            if (!typed.isEmpty()) found = counterparties::loadCounterparty(db(), typed);
        });
        const bool taken =
            found && takeCounterparty(found->KatFpaCode, found->CountryType,
                                      {found->LastName, found->Afm, found->Profession, found->Odos + found->Arithmos,
                                       found->Tel1, found->DOY});
        if (!taken) {
            // Not found (or its regime declined): the field gets back what it held, the clerk is
            // told, and a command that left the field waits.
            edCustAFM->setText(AfmOnEnter);
            if (read && !found)
                Dialogs::message(typed.isEmpty() ? entrymsg::counterpartyAfmNotEmptied() : entrymsg::noCounterpartyWithAfm(typed),
                                 Icon::Warning, this);
            valuePutBack(edCustAFM);
        }
        ShowMyDataClassification();
    }
    AfmExitArmed = true;
}

void TfiTimologia::editCounterparty() {
    const QString afm = edCustAFM->text();
    if (afm.isEmpty()) return;
    Table& syn = tbl("tblSyn");
    Table& synYpok = tbl("tblSynYpok");
    guarded(this, [&] {
        syn.setIndexName({});
        syn.open();
        synYpok.open();
        if (!syn.findKey({afm})) return;
        counterparties::TfiNewSyn editor(this);
        editor.ShowCurrentSyn();
        Dialogs::execModal(editor);
    });
    guarded(this, [&] {
        synYpok.close();
        syn.close();
    });
}

void TfiTimologia::sbSelectSynYpokClick() {
    const QString afm = edCustAFM->text();
    if (afm.isEmpty()) return;
    Table& t = tbl("tblSynYpok");
    bool none = false;
    std::optional<counterparties::SynYpokRec> chosen;
    guarded(this, [&] {
        t.setFilter({Cond{QStringLiteral("Afm"), Cond::Eq, afm}});
        t.open();
        if (t.isEmpty()) none = true;
        else if (counterparties::pickCounterpartyBranch(this) && t.hasRow()) chosen = counterparties::branchFromRow(t);
    });
    guarded(this, [&] { t.close(); });  // closing removes the filter
    if (none) Dialogs::message(entrymsg::noCounterpartyBranches(), Icon::Information, this);
    if (chosen && SetCounterpartyBranch(chosen->KatFpaCode, chosen->Descr)) {
        edSynYpok->setText(chosen->Descr);
        SynYpokOnEnter = chosen->Descr;  // what a refused emptying of the field puts back
    }
}

void TfiTimologia::edSynYpokExit() {
    const QString typed = edSynYpok->text();
    if (!typed.isEmpty()) {
        // Passed through, the branch stays. A typed description is one of the counterparty's
        // branches, taken as the picker takes it, or the field gets back what it held: the
        // document never keeps a branch the counterparty does not have.
        if (typed == SynYpokOnEnter) return;
        std::optional<counterparties::SynYpokRec> found;
        const bool read = guarded(this, [&] {
            if (!edCustAFM->text().isEmpty()) found = counterparties::loadBranch(db(), edCustAFM->text(), typed);
        });
        if (found && SetCounterpartyBranch(found->KatFpaCode, found->Descr)) {
            SynYpokOnEnter = found->Descr;
            return;
        }
        edSynYpok->setText(SynYpokOnEnter);
        if (read && !found)
            Dialogs::message(entrymsg::noCounterpartyBranch(edCustAFM->text(), typed), Icon::Warning, this);
        valuePutBack(edSynYpok);
        return;
    }
    // Emptying the field of a branch returns the document to the counterparty's own regime.
    if (SynYpokOnEnter.isEmpty() && doc().SynBranchVatCategory == 0) return;
    if (!SetCounterpartyBranch(doc().SynVatCategory, QString())) {
        edSynYpok->setText(SynYpokOnEnter);
        valuePutBack(edSynYpok);
    }
}

bool TfiTimologia::SetCounterpartyBranch(int regime, const QString& descr) {
    ParastatRec& p = doc();
    const int r = ResolveVatRegime(p.IssuerVatCategory, regime);
    bool clear = false;
    if (r != p.KathFPA) {
        if (Dialogs::ask(entrymsg::branchRegimeQuestion(), Buttons::YesNo, this) != Answer::Yes) return false;
        p.KathFPA = r;
        clear = true;
    }
    edSynYpok->setText(descr);
    p.CounterpartyVatCategory = regime;
    p.SynBranchVatCategory = descr.isEmpty() ? 0 : regime;
    RefreshLineControls(0);
    if (clear) ClearLinesFrom(edSynYpok);
    return true;
}

void TfiTimologia::sbSelectCompYpokClick() {
    Table& t = tbl("tblYpokat");
    bool none = false;
    std::optional<entrypickers::BranchChoice> chosen;
    guarded(this, [&] {
        t.setFilter({Cond{QStringLiteral("XrisiCode"), Cond::Eq, S().CurrentCompany.CurrentXrisiCode}});
        t.open();
        if (t.isEmpty()) none = true;
        else if (entrypickers::pickCompanyBranch(this) && t.hasRow()) chosen = entrypickers::branchOf(t);
    });
    guarded(this, [&] { t.close(); });  // closing removes the filter
    if (none) Dialogs::message(entrypickers::msg::noActiveBranches(), Icon::Information, this);
    if (chosen && SetCompanyBranch(chosen->KatFpaCode, chosen->AA)) {
        edYpokat->setText(chosen->Descr);
        YpokatOnEnter = chosen->Descr;  // what a refused emptying of the field puts back
        BranchBookType = chosen->BookType;
        RefreshLineControls(0);  // the extra column follows the new branch's book category
    }
}

void TfiTimologia::edYpokatExit() {
    const QString typed = edYpokat->text();
    if (!typed.isEmpty()) {
        // Passed through, the branch stays. A typed description is a branch of the fiscal year,
        // taken as the picker takes it, or the field gets back what it held: it never shows a
        // branch the document does not belong to.
        if (typed == YpokatOnEnter) return;
        std::optional<entrypickers::BranchChoice> found;
        const bool read = guarded(this, [&] {
            const QList<QVariantList> rows =
                db().select(QStringLiteral("SELECT AA, Descr, KatFpaCode, BookType FROM %1 WHERE XrisiCode = ? AND Descr = ?")
                                .arg(db().qualified(Scope::Company, QStringLiteral("Ypokat"))),
                            {S().CurrentCompany.CurrentXrisiCode, typed});
            if (!rows.isEmpty())
                found = entrypickers::BranchChoice{rows[0][0].toInt(), rows[0][1].toString(), rows[0][2].toInt(),
                                                   rows[0][3].toInt()};
        });
        if (found && SetCompanyBranch(found->KatFpaCode, found->AA)) {
            YpokatOnEnter = found->Descr;
            BranchBookType = found->BookType;
            RefreshLineControls(0);
        } else {
            edYpokat->setText(YpokatOnEnter);
            if (read && !found) Dialogs::message(entrymsg::noCompanyBranch(typed), Icon::Warning, this);
            valuePutBack(edYpokat);
        }
        return;
    }
    // Emptying the field returns the document to the head office.
    if (doc().CompYpokCode == 0) return;
    if (SetCompanyBranch(S().CurrentCompany.KatFpaCode, 0)) {
        BranchBookType = 0;
        RefreshLineControls(0);
    } else {
        edYpokat->setText(YpokatOnEnter);
        valuePutBack(edYpokat);
    }
}

bool TfiTimologia::SetCompanyBranch(int regime, int branch) {
    ParastatRec& p = doc();
    // Without a row for the pair the branch's own regime applies (the company side in force).
    const int r = regimeOf(regime, p.CounterpartyVatCategory, regime);
    bool clear = false;
    if (p.KathFPA == 0) {
        p.KathFPA = r;
        clear = true;
    } else if (r != p.KathFPA) {
        if (Dialogs::ask(entrymsg::branchRegimeQuestion(), Buttons::YesNo, this) != Answer::Yes) return false;
        p.KathFPA = r;
        clear = true;
    }
    p.CompYpokCode = branch;
    p.IssuerVatCategory = regime;
    p.CompBranchVatCategory = branch ? regime : 0;
    RefreshLineControls(0);
    if (clear) ClearLinesFrom(edYpokat);
    return true;
}

void TfiTimologia::cbNoSynClick() {
    ParastatRec& p = doc();
    if (cbNoSyn->isChecked()) {
        edAitia->show();
        lbAitia->show();
        pnSyn->hide();
        p.NoSyn = true;
        p.SynVatCategory = p.SynBranchVatCategory = p.CounterpartyVatCategory = 0;
        p.KathFPA = p.IssuerVatCategory;
        clearCounterpartyFields();
        edAitia->setFocus(Qt::OtherFocusReason);
        ForeignCounterparty = false;
        RefreshLineControls(0);
    } else {
        pnSyn->show();
        edAitia->hide();
        edAitia->clear();
        lbAitia->hide();
        p.Aitia.clear();
        p.NoSyn = false;
    }
    ShowMyDataClassification();
}

// =============================================================================================
// Save and close

bool TfiTimologia::firstLineInUse() const {
    const LineControls& l = L[1];
    return !l.edLogCode->text().isEmpty() && !l.edKathariAxia->text().isEmpty();
}

void TfiTimologia::recomputeOpenJournal() { documents::recomputeOpenJournal(); }

void documents::recomputeOpenJournal() {
    TfiMain* m = TfiMain::instance();
    if (!m || !m->mdiArea()) return;
    for (QMdiSubWindow* sub : m->mdiArea()->subWindowList()) {
        QWidget* w = sub->widget();
        if (w && w->objectName() == QStringLiteral("fiBookEEByParast"))
            QMetaObject::invokeMethod(w, "RecomputeJournal");
    }
}

void TfiTimologia::miSaveClick() {
    // Reached from the close's question too: a value the field being typed in refuses, or a
    // refusal the close met there, keeps the document from being saved.
    if (!leaveTypingField()) return;
    ParastatRec& p = doc();
    if (!p.InvoiceMARK.isEmpty()) {
        // Transmitted to myDATA: refused without a word, unless its cancellation awaits its
        // answer, which is told with what to do.
        std::optional<documents::AwaitingMyData> awaiting;
        if (!edParAA->text().isEmpty())
            guarded(this, [&] {
                awaiting = documents::awaitingMyData(dmTables().db(), documents::DocumentSelection::document(edParAA->text().toLongLong()));
            });
        if (awaiting)
            Dialogs::message(documents::awaitingMyDataMessage(*awaiting, documents::AwaitingRefusal::Change), Icon::Warning,
                             this);
        return;
    }
    // The stored document's own date that the field's reading refuses (an older version's
    // «2024-04-19», a day that does not exist, a year before 1900), left as it was shown: the
    // fiscal-year and duplicate checks, the movements, the fixed assets and the books are all made
    // from the date, so the document is not saved again on it. The field's message names it, the
    // focus is in the field, its text selected, and nothing is written until a date the field reads
    // is typed over it.
    if (edParDate->showsUnreadableGiven() && edParDate->refuseUnreadable()) return;
    // A stored line's VAT rate that the reading refuses (an older version's «12a»): the line's VAT,
    // which every return takes, is worked out of it, so the document is not saved again on it.
    if (RefusedUnreadLineRate()) return;
    // A stored amount of a line that the reading refuses: the totals, the books and the returns
    // are all worked out of the lines' amounts, so a number is typed over it first.
    if (RefusedUnreadLineAmount()) return;
    const QString refusal = documents::numberRefusal(S().CurrentCompany.XrisiStartDate, edParNbr->text());
    if (!refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Warning, this);
        edParNbr->setFocus(Qt::OtherFocusReason);
        return;
    }
    edParDateExit();
    // A date refused now has said why; the document stays for correction.
    if (!DateRefused) {
        edParNbrExit();
        edParSeiraExit();
        saveDocument();
    }
    edParDate->setFocus(Qt::OtherFocusReason);
}

void TfiTimologia::saveDocument() {
    ParastatRec& p = doc();
    const bool change = !edParAA->text().isEmpty();
    QString refusal;
    if (p.ParDate.isEmpty()) refusal = entrymsg::noDate();
    else if (edParNbr->text().isEmpty()) refusal = entrymsg::noNumber();
    else if (edCustAFM->text().isEmpty() && !p.NoSyn) refusal = entrymsg::noCounterparty();
    else if (change && !firstLineInUse()) refusal = entrymsg::noLines();
    if (!refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Warning, this);
        return;
    }
    if (!p.NoSyn) {
        if (const std::optional<QString> r = counterpartyRefusal()) {
            if (!r->isEmpty()) Dialogs::message(*r, Icon::Warning, this);
            return;
        }
    }

    if (RefusedUnworkedTax()) return;
    // The header's amounts are the sums of the lines: one stored as the reading refuses it is
    // named, and the sums are offered in its place.
    if (KeptHeaderAmounts()) {
        ReadDocumentFromControls();
        const documents::DocumentAmounts sums = documents::lineSums(p);
        if (Dialogs::ask(UnreadHeaderAmounts() + u'\n' + documents::headerFromLinesQuestion(sums), Buttons::YesNo, this) !=
            Answer::Yes)
            return;
        edKathariAxia->setValue(sums.net);
        edAxiaFpa->setValue(sums.vat);
        edTotalAxia->setValue(sums.total);
    }
    ReadDocumentFromControls();
    ParastatRec stored = p;
    if (change) stored.AA = edParAA->text().toLongLong();
    const documents::SaveContext ctx{ForeignCounterparty, &m_typeSigns};
    documents::SaveResult result;
    if (!guarded(this, [&] {
            result = change ? documents::rewriteDocument(stored, ctx) : documents::insertNewDocument(stored, ctx);
        }))
        return;
    switch (result.status) {
    case documents::SaveStatus::Inconsistent: {
        // A header that disagrees with its lines (an older import wrote such documents): the one
        // step that mends it is offered, the header taken from the sums of the lines.
        if (!firstLineInUse()) {
            Dialogs::message(result.refusal, Icon::Warning, this);
            return;
        }
        const documents::DocumentAmounts sums = documents::lineSums(stored);
        if (Dialogs::ask(result.refusal + u'\n' + documents::headerFromLinesQuestion(sums), Buttons::YesNo, this) !=
            Answer::Yes)
            return;
        edKathariAxia->setValue(sums.net);
        edAxiaFpa->setValue(sums.vat);
        edTotalAxia->setValue(sums.total);
        saveDocument();
        return;
    }
    case documents::SaveStatus::BadAmount: Dialogs::message(result.refusal, Icon::Warning, this); return;
    case documents::SaveStatus::Duplicate: Dialogs::message(documents::msg::duplicateDocument(), Icon::Warning, this); return;
    case documents::SaveStatus::Missing: Dialogs::message(documents::msg::storedDocumentMissing(), Icon::Warning, this); return;
    case documents::SaveStatus::AwaitingMyData:
        Dialogs::message(documents::awaitingMyDataMessage(*result.awaiting, documents::AwaitingRefusal::Change),
                         Icon::Warning, this);
        return;
    case documents::SaveStatus::Stored: break;
    }
    p.AA = result.AA;

    if (!change) S().CurrentUser.WorkMovementCount += 1;
    // A change rebuilds an open journal too: it never shows the document as it was.
    recomputeOpenJournal();
    if (result.fixedAssets > 0 &&
        Dialogs::ask(documents::msg::fixedAssetsQuestion(), Buttons::YesNo, this) == Answer::Yes) {
        if (const documents::FixedAssetsOpener& open = documents::fixedAssetsOpener())
            open(stored.CompYpokCode, FlipDateOrder(stored.ParDate));
        else
            Dialogs::message(documents::msg::fixedAssetsWindowMissing(), Icon::Information, this);
    }
    SaveSucceeded = true;
    PrepareNextDocument();
    ClearMyDataLabels();
    if (change) {
        gbeForos->hide();
    } else {
        if (edSenario->text().isEmpty()) gbeForos->hide();
        edEForosPoso->setValue(0);
        edEForosPoso2->setValue(0);
    }
    Modified = false;
}

// What keeps the counterparty shown from being filed: an AFM of nobody, or a branch the
// counterparty does not have (whatever path put them in the fields); none when it may be filed,
// an empty text when reading the tables failed (the failure has been told).
std::optional<QString> TfiTimologia::counterpartyRefusal() {
    const QString afm = edCustAFM->text();
    const QString branch = edSynYpok->text();
    std::optional<QString> refusal;
    if (!guarded(this, [&] {
            if (!counterparties::loadCounterparty(db(), afm)) refusal = entrymsg::noCounterpartyWithAfm(afm);
            else if (!branch.isEmpty() && !counterparties::loadBranch(db(), afm, branch))
                refusal = entrymsg::noCounterpartyBranch(afm, branch);
        }))
        return QString();
    return refusal;
}

void TfiTimologia::miCloseClick() { closeWindow(); }

void TfiTimologia::closeWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
    else close();
}

bool TfiTimologia::FormCloseQuery() { return unsavedChangesMayGo(); }

void TfiTimologia::closeEvent(QCloseEvent* event) {
    if (Closed) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    Closed = true;
    event->accept();
}

}  // namespace vlt
