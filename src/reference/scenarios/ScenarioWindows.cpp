#include "reference/scenarios/ScenarioWindows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/mainwindow/PrintDialog.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "platform/WaitCursor.h"
#include "platform/report/Report.h"
#include "reference/chart/ChartStore.h"
#include "reference/chart/TfiOpenLog.h"
#include "reference/eforoi/SpecialTaxes.h"
#include "reference/eforoi/TfiSelectEForo.h"

namespace vlt::scenarios {

namespace {

const QString kFarDate = QStringLiteral("2099/12/31");

Database& db() { return dmTables().db(); }

// Code and description of an account as the lists show them, at the far date.
QPair<QString, QString> accountText(const QString& prime, const QString& sec, int fpaKat, int fpaType) {
    QString code, descr;
    chart::ChartStore(dmTables()).describe({0, prime, sec, fpaType, fpaKat}, kFarDate, code, descr);
    return {code, descr};
}

}  // namespace

// =============================================================================================
// Editor

TScenarioEditor::TScenarioEditor(Kind k, QWidget* parent) : QDialog(parent), kind(k) {
    const bool shared = kind == Kind::Shared;
    setObjectName(shared ? QStringLiteral("fiSenaria") : QStringLiteral("fiSenariaComp"));
    setWindowTitle(shared ? QStringLiteral("Διαχείριση Σεναρίων ανά παραστατικό")
                          : QStringLiteral("Διαχείριση Σεναρίων Εταιρείας ανά παραστατικό "));
    resize(900, 640);

    auto* types = new QGroupBox(QStringLiteral("Είδη Παραστατικών"), this);
    auto* tv = new QVBoxLayout(types);
    if (shared) {
        rgSelectParastatType = new TRadioGroupBox(
            QStringLiteral("Επιλέξτε τα παραστατικά που θέλετε να εμφανιστούν στη λίστα"),
            {QStringLiteral("Παραστατικά που χρησιμοποιούνται συχνά"), QStringLiteral("Πιστωτικά ή ακυρωτικά παραστατικά"),
             QStringLiteral("Ειδικά παραστατικά (π.χ. Τεχν. Εταιρείες κλπ.)"),
             QStringLiteral("Λοιπά παραστατικά χωρίς κατηγοριοποίηση")},
            types);
        rgSelectParastatType->setObjectName(QStringLiteral("rgSelectParastatType"));
        rgSelectParastatType->setItemIndex(0);
        tv->addWidget(rgSelectParastatType);
        connect(rgSelectParastatType, &TRadioGroupBox::clicked, this, [this] { rgSelectParastatTypeClick(); });
    }
    dbgPeriod = makeGrid(types, QStringLiteral("dbgPeriod"), {QStringLiteral("Κωδικός"), QStringLiteral("Περιγραφή")});
    dbgPeriod->setColWidth(0, 90);
    dbgPeriod->setColWidth(1, 300);
    tv->addWidget(dbgPeriod, 1);

    auto* scen = new QGroupBox(QStringLiteral("Σενάρια ανά Είδος Παραστατικού"), this);
    auto* sv = new QVBoxLayout(scen);
    dbgEntypa = makeGrid(scen, QStringLiteral("dbgEntypa"), {QStringLiteral("Ονομασία Σεναρίου")});
    dbgEntypa->setColWidth(0, 360);
    btNewSenario = makeButton(scen, QStringLiteral("btNewSenario"), QStringLiteral("Νέο Σενάριο"));
    btDeleteSenario = makeButton(scen, QStringLiteral("btDeleteSenario"), QStringLiteral("Διαγραφή Σεναρίου"));
    sv->addWidget(dbgEntypa, 1);
    sv->addLayout(buttonRow({btNewSenario, btDeleteSenario}));

    gbSenLogs = new QGroupBox(QStringLiteral("Λογαριασμοί που συμμετέχουν στο Σενάριο :"), this);
    gbSenLogs->setObjectName(QStringLiteral("gbSenLogs"));
    auto* lv = new QVBoxLayout(gbSenLogs);
    sgLogs = new StringGrid(gbSenLogs);
    setUpGrid(*sgLogs, QStringLiteral("sgLogs"), 9, {QStringLiteral("Κωδικός"), QStringLiteral("Περιγραφή")}, {110, 560});
    lv->addWidget(sgLogs);
    gbSenLogs->hide();

    btInsertLog = makeButton(this, QStringLiteral("btInsertLog"), QStringLiteral("Εισαγωγή Λογαριασμού στο Σενάριο"));
    btDeleteLog = makeButton(this, QStringLiteral("btDeleteLog"), QStringLiteral("Διαγραφή Λογαριασμού από Σενάριο"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    btInsertLog->setEnabled(false);
    btDeleteLog->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(types, 1);
    top->addWidget(scen, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(gbSenLogs, 1);
    layout->addLayout(buttonRow({btInsertLog, btDeleteLog, btExit}));

    connect(btNewSenario, &QPushButton::clicked, this, &TScenarioEditor::btNewSenarioClick);
    connect(btDeleteSenario, &QPushButton::clicked, this, &TScenarioEditor::btDeleteSenarioClick);
    connect(btInsertLog, &QPushButton::clicked, this, &TScenarioEditor::btInsertLogClick);
    connect(btDeleteLog, &QPushButton::clicked, this, &TScenarioEditor::btDeleteLogClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    connect(dbgPeriod, &StringGrid::clicked, this, &TScenarioEditor::dbedParCodeChange);
    connect(dbgEntypa, &StringGrid::clicked, this, &TScenarioEditor::dbedSenDescrChange);
    LoadTypes(shared ? 1 : 0);
}

QString TScenarioEditor::currentType() const {
    const int r = dbgPeriod->row() - 1;
    return r >= 0 && r < m_types.size() ? m_types[r].value(0) : QString();
}

QString TScenarioEditor::currentScenario() const {
    const int r = dbgEntypa->row() - 1;
    return r >= 0 && r < m_scenarios.size() ? m_scenarios[r].Descr : QString();
}

bool TScenarioEditor::selectType(const QString& code) {
    for (int i = 0; i < m_types.size(); ++i)
        if (m_types[i].value(0) == code) {
            dbgPeriod->setRow(i + 1);
            dbedParCodeChange();
            return true;
        }
    return false;
}

bool TScenarioEditor::selectScenario(const QString& name) {
    for (int i = 0; i < m_scenarios.size(); ++i)
        if (m_scenarios[i].Descr == name) {
            dbgEntypa->setRow(i + 1);
            dbedSenDescrChange();
            return true;
        }
    return false;
}

void TScenarioEditor::rgSelectParastatTypeClick() { LoadTypes(rgSelectParastatType->ItemIndex() + 1); }

// The document types of the list category (0: every type), in code order. The data module's
// ParCat keeps the same filter while the editor is open.
void TScenarioEditor::LoadTypes(int myf) {
    m_types.clear();
    guarded(this, [&] {
        Table& parCat = dmTables().tbl(QStringLiteral("tblParCat"));
        if (parCat.active() && myf > 0) parCat.setFilter({Cond{QStringLiteral("MYF"), Cond::Eq, myf}});
        const QString table = db().qualified(Scope::Shared, QStringLiteral("ParCat"));
        const QList<QVariantList> rows =
            myf > 0 ? db().select(QStringLiteral("SELECT Code, Descr, ParType FROM %1 WHERE MYF = ? ORDER BY Code").arg(table), {myf})
                    : db().select(QStringLiteral("SELECT Code, Descr, ParType FROM %1 ORDER BY Code").arg(table));
        for (const QVariantList& r : rows) m_types.append({r[0].toString(), r[1].toString(), r[2].toString()});
    });
    std::vector<QStringList> cells;
    for (const QStringList& t : m_types) cells.push_back({t[0], t[1]});
    dbgPeriod->setRows(std::move(cells));
    if (!m_types.isEmpty()) dbgPeriod->setRow(1);
    dbedParCodeChange();
}

void TScenarioEditor::dbedParCodeChange() {
    m_scenarios.clear();
    const QString type = currentType();
    if (!type.isEmpty()) guarded(this, [&] { m_scenarios = scenariosOf(db(), kind, type); });
    std::vector<QStringList> cells;
    for (const ScenarioRec& s : m_scenarios) cells.push_back({s.Descr});
    dbgEntypa->setRows(std::move(cells));
    if (!m_scenarios.isEmpty()) dbgEntypa->setRow(1);
    btInsertLog->setEnabled(!m_scenarios.isEmpty());
    dbedSenDescrChange();
}

void TScenarioEditor::dbedSenDescrChange() {
    QList<ScenarioAccount> accounts;
    const QString name = currentScenario();
    if (!name.isEmpty()) guarded(this, [&] { accounts = scenarioAccounts(db(), kind, currentType(), name); });
    if (accounts.isEmpty()) {
        gbSenLogs->hide();
        btInsertLog->setEnabled(!name.isEmpty());
        btDeleteLog->setEnabled(false);
        sgLogs->setRows(std::vector<QStringList>{});
        return;
    }
    ShowScenarioAccounts();
    gbSenLogs->show();
    btDeleteLog->setEnabled(true);
}

void TScenarioEditor::ShowScenarioAccounts() {
    std::vector<QStringList> cells;
    guarded(this, [&] {
        for (const ScenarioAccount& a : scenarioAccounts(db(), kind, currentType(), currentScenario())) {
            const auto [code, descr] = accountText(a.LogPrimeLog, a.LogSecLog, a.LogFPAKat, a.LogFPAType);
            cells.push_back({code, descr, a.ParCatCode, a.Descr, QString::number(a.LogType), a.LogPrimeLog, a.LogSecLog,
                             QString::number(a.LogFPAType), QString::number(a.LogFPAKat)});
        }
    });
    sgLogs->setRows(std::move(cells));
    if (sgLogs->rowCount() > 1) sgLogs->setRow(1);
}

void TScenarioEditor::LoadTypeGroups() {
    TypeGroups.clear();
    guarded(this, [&] { TypeGroups = typeGroups(db(), currentType()); });
}

void TScenarioEditor::btNewSenarioClick() {
    if (!RightsGate(QStringLiteral("I"), this)) return;
    const QString type = currentType();
    if (type.isEmpty()) return;
    std::unique_ptr<TNewScenarioDialog> dialog(kind == Kind::Shared ? static_cast<TNewScenarioDialog*>(new TfiNewSenario(this))
                                                                    : new TfiNewSenarioComp(this));
    dialog->edParCode->setText(type);
    dialog->edParDescr->setText(m_types[dbgPeriod->row() - 1].value(1));
    Dialogs::execModal(*dialog);
    const QString keep = currentScenario();
    dbedParCodeChange();
    if (!keep.isEmpty()) selectScenario(keep);
}

void TScenarioEditor::btInsertLogClick() {
    if (!RightsGate(QStringLiteral("I"), this)) return;
    const QString type = currentType(), name = currentScenario();
    if (type.isEmpty() || name.isEmpty()) return;
    std::optional<ScenarioRec> scenario;
    Outcome limit;
    if (!guarded(this, [&] {
            scenario = findScenario(db(), kind, type, name);
            if (scenario) limit = checkAccountLimit(db(), kind, *scenario);
        }) ||
        !scenario)
        return;
    if (!limit.ok) {
        Dialogs::message(limit.message, Icon::Warning, this);
        return;
    }
    LoadTypeGroups();
    if (TypeGroups.isEmpty()) {
        Dialogs::message(msg::noTypeGroups(), Icon::Warning, this);
        return;
    }
    chart::AccountFilter filter;
    for (const auto& g : TypeGroups) filter.pairs.append({g.first, g.second});
    filter.side = m_types[dbgPeriod->row() - 1].value(2).toInt() == 1 ? chart::Income : chart::Expense;
    const std::optional<chart::PickedAccount> picked = chart::TfiOpenLog::Pick(filter, kFarDate, this);
    if (!picked) return;

    ScenarioAccount a;
    a.ParCatCode = type;
    a.Descr = name;
    a.LogType = picked->key.Type;
    a.LogPrimeLog = picked->key.PrimeLog;
    a.LogSecLog = picked->key.SecLog;
    a.LogFPAType = picked->key.FPAType;
    a.LogFPAKat = picked->key.FPAKat;
    picked->copyRoutingTo(a);
    bool exists = false;
    guarded(this, [&] {
        for (const ScenarioAccount& o : scenarioAccounts(db(), kind, type, name))
            exists = exists || (o.LogType == a.LogType && o.LogPrimeLog == a.LogPrimeLog && o.LogSecLog == a.LogSecLog &&
                                o.LogFPAType == a.LogFPAType && o.LogFPAKat == a.LogFPAKat);
    });
    if (exists) {
        Dialogs::message(msg::accountExists(), Icon::Warning, this);
        return;
    }
    if (!scenario->EForosDescr.isEmpty())
        a.CalcEForo = Dialogs::ask(msg::calcEForoQuestion(), Buttons::YesNo, this) == Answer::Yes ? 1 : 0;
    if (kind == Kind::Company && scenario->WithMSKK) {
        TfiMSKKForSenariaComp activities(this);
        if (Dialogs::execModal(activities) == QDialog::Accepted) a.MSKKCodes = activities.tickedCodes();
    }
    Outcome o;
    if (!guarded(this, [&] { o = addAccount(db(), kind, a); })) return;
    if (!o.ok) {
        Dialogs::message(o.message, Icon::Warning, this);
        return;
    }
    ShowScenarioAccounts();
    gbSenLogs->show();
    btDeleteLog->setEnabled(true);
}

void TScenarioEditor::btDeleteLogClick() {
    if (!RightsGate(QStringLiteral("D"), this)) return;
    const int r = sgLogs->row();
    if (r < 1 || r >= sgLogs->rowCount()) return;
    const QStringList c = sgLogs->rowCells(r);
    if (Dialogs::ask(msg::removeAccountQuestion(c[0], c[1]), Buttons::YesNo, this) == Answer::Yes) {
        ScenarioAccount key;
        key.ParCatCode = c[2];
        key.Descr = c[3];
        key.LogType = c[4].toInt();
        key.LogPrimeLog = c[5];
        key.LogSecLog = c[6];
        key.LogFPAType = c[7].toInt();
        key.LogFPAKat = c[8].toInt();
        Outcome o;
        if (guarded(this, [&] { o = removeAccount(db(), kind, key); })) {
            if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
        }
    }
    dbedSenDescrChange();
}

void TScenarioEditor::btDeleteSenarioClick() {
    if (!RightsGate(QStringLiteral("D"), this)) return;
    const QString type = currentType(), name = currentScenario();
    if (name.isEmpty()) return;
    if (kind == Kind::Shared && isBuiltInName(name)) {
        Dialogs::message(msg::builtInName(), Icon::Warning, this);
        return;
    }
    if (Dialogs::ask(msg::deleteQuestion(name, type, m_types[dbgPeriod->row() - 1].value(1)), Buttons::YesNo, this) !=
        Answer::Yes)
        return;
    Outcome o;
    if (guarded(this, [&] { o = deleteScenario(db(), kind, type, name); }) && !o.ok)
        Dialogs::message(o.message, Icon::Warning, this);
    dbedParCodeChange();
}

// =============================================================================================
// New scenario

TNewScenarioDialog::TNewScenarioDialog(Kind k, QWidget* parent) : QDialog(parent), kind(k) {
    const bool shared = kind == Kind::Shared;
    setObjectName(shared ? QStringLiteral("fiNewSenario") : QStringLiteral("fiNewSenarioComp"));
    setWindowTitle(shared ? QStringLiteral("Δημιουργία Νέου Σεναρίου") : QStringLiteral("Δημιουργία Νέου Σεναρίου Εταιρείας"));
    resize(620, 420);
    auto* par = new QGroupBox(QStringLiteral("Στοιχεία Παρασατατικού"), this);
    auto* pf = new QFormLayout(par);
    edParCode = makeReadOnlyEdit(par, QStringLiteral("edParCode"));
    edParDescr = makeReadOnlyEdit(par, QStringLiteral("edParDescr"));
    pf->addRow(QStringLiteral("Κωδικός :"), edParCode);
    pf->addRow(QStringLiteral("Περιγραφή :"), edParDescr);

    auto* sen = new QGroupBox(QStringLiteral("Δώστε Ονομασία Σεναρίου"), this);
    auto* sf = new QFormLayout(sen);
    edSenDescr = makeEdit(sen, QStringLiteral("edSenDescr"), 40);
    cbHasSyn = new QCheckBox(QStringLiteral("Το σενάριο να μην χρησιμοποιεί Συναλλασσόμενο"), sen);
    cbHasSyn->setObjectName(QStringLiteral("cbHasSyn"));
    const auto taxRow = [&](const QString& label, const QString& edName, const QString& btName, int tag, QLineEdit*& ed,
                            QPushButton*& bt) {
        ed = makeReadOnlyEdit(sen, edName);
        bt = makeButton(sen, btName, QStringLiteral("..."));
        bt->setToolTip(QStringLiteral("Επιλογή Ειδικού Φόρου"));
        setPickerOf(bt, ed);
        connect(bt, &QPushButton::clicked, this, [this, tag] { sbSelectEForoClick(tag); });
        auto* row = new QHBoxLayout;
        row->addWidget(ed, 1);
        row->addWidget(bt);
        sf->addRow(label, row);
    };
    sf->addRow(QStringLiteral("Ονομασία Σεναρίου :"), edSenDescr);
    sf->addRow(cbHasSyn);
    if (shared) {
        taxRow(QStringLiteral("1ος Ειδικός Φόρος :"), QStringLiteral("edEForosDescr"), QStringLiteral("sbSelectEForo"), 1,
               edEForosDescr, sbSelectEForo);
        taxRow(QStringLiteral("2ος Ειδικός Φόρος :"), QStringLiteral("edEForosDescr2"), QStringLiteral("sbSelectEForo2"), 2,
               edEForosDescr2, sbSelectEForo2);
    } else {
        taxRow(QStringLiteral("Ειδικός Φόρος :"), QStringLiteral("edEForosDescr"), QStringLiteral("sbSelectEForo"), 1,
               edEForosDescr, sbSelectEForo);
    }
    cbWithMSKK = new QCheckBox(QStringLiteral("Οι λογαριασμοί του σεναρίου να αναλύονται ως προς ΚΑΔ"), sen);
    cbWithMSKK->setObjectName(QStringLiteral("cbWithMSKK"));
    cbEForosToSyn = new QCheckBox(
        shared ? QStringLiteral("Το ποσό του/των ειδικών φόρων να επηρεάζει την καρτέλα του Συναλλασσόμενου")
               : QStringLiteral("Το ποσό του ειδικού φόρου να επηρεάζει την καρτέλα του Συναλλασσόμενου"),
        sen);
    cbEForosToSyn->setObjectName(QStringLiteral("cbEForosToSyn"));
    sf->addRow(cbWithMSKK);
    sf->addRow(cbEForosToSyn);

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Νέου Σεναρίου"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(par);
    layout->addWidget(sen, 1);
    layout->addLayout(buttonRow({btSave, btExit}));
    connect(btSave, &QPushButton::clicked, this, &TNewScenarioDialog::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    for (QWidget* w : {static_cast<QWidget*>(edSenDescr), static_cast<QWidget*>(cbHasSyn),
                       static_cast<QWidget*>(edEForosDescr), static_cast<QWidget*>(edEForosDescr2),
                       static_cast<QWidget*>(cbWithMSKK), static_cast<QWidget*>(cbEForosToSyn)})
        if (w) w->installEventFilter(this);
    edSenDescr->setFocus();
}

bool TNewScenarioDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == edEForosDescr) {
            sbSelectEForoClick(1);
            return true;
        }
        if (edEForosDescr2 && watched == edEForosDescr2) {
            sbSelectEForoClick(2);
            return true;
        }
    }
    if (handleEntryKey(*this, event)) return true;
    return QDialog::eventFilter(watched, event);
}

void TNewScenarioDialog::sbSelectEForoClick(int tag) {
    eforoi::SpecialTaxRec chosen;
    if (!eforoi::pickSpecialTax(this, chosen)) return;
    QLineEdit* target = tag == 2 && edEForosDescr2 ? edEForosDescr2 : edEForosDescr;
    target->setText(chosen.ForosDescr);
}

void TNewScenarioDialog::btSaveClick() {
    ScenarioRec s;
    s.ParCatCode = edParCode->text();
    s.Descr = edSenDescr->text();
    s.NoSyn = cbHasSyn->isChecked();
    s.WithMSKK = cbWithMSKK->isChecked();
    s.EForosDescr = edEForosDescr->text();
    if (edEForosDescr2) s.EForosDescr2 = edEForosDescr2->text();
    s.EForosToSyn = cbEForosToSyn->isChecked() ? 1 : 0;
    Outcome o;
    if (!guarded(this, [&] { o = insertScenario(db(), kind, s); })) return;
    if (!o.ok) {
        Dialogs::message(o.message, Icon::Warning, this);
        edSenDescr->setFocus();
        return;
    }
    edSenDescr->clear();
    Dialogs::message(msg::saved(), Icon::Information, this);
    edSenDescr->setFocus();
}

// =============================================================================================
// Picker

TScenarioPicker::TScenarioPicker(Kind k, const QList<ScenarioRec>& scenarios, QWidget* parent)
    : QDialog(parent), kind(k), m_rows(scenarios) {
    const bool shared = kind == Kind::Shared;
    setObjectName(shared ? QStringLiteral("fiSelectSenario") : QStringLiteral("fiSelectSenarioComp"));
    setWindowTitle(shared ? QStringLiteral("Επιλογή Σεναρίου") : QStringLiteral("Επιλογή Σεναρίου Εταιρείας"));
    resize(480, 520);
    auto* box = new QGroupBox(QStringLiteral("Σενάρια ανά Είδος Παραστατικού"), this);
    auto* bv = new QVBoxLayout(box);
    dbgEntypa = makeGrid(box, QStringLiteral("dbgEntypa"), {QStringLiteral("Ονομασία Σεναρίου")});
    dbgEntypa->setColWidth(0, 400);
    std::vector<QStringList> cells;
    for (const ScenarioRec& s : m_rows) cells.push_back({s.Descr});
    dbgEntypa->setRows(std::move(cells));
    if (!m_rows.isEmpty()) dbgEntypa->setRow(1);
    bv->addWidget(dbgEntypa, 1);
    auto* find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("Γρήγορη Αναζήτηση"), box));
    edFastFind = makeEdit(box, QStringLiteral("edFastFind"), 40);
    find->addWidget(edFastFind, 1);
    bv->addLayout(find);
    btSelectSen = makeButton(this, QStringLiteral("btSelectSen"), QStringLiteral("Επιλογή Σεναρίου"));
    btSelectSen->setDefault(true);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addLayout(buttonRow({btSelectSen, btExit}));
    connect(btSelectSen, &QPushButton::clicked, this, &TScenarioPicker::btSelectSenClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    connect(dbgEntypa, &StringGrid::doubleClicked, this, &TScenarioPicker::btSelectSenClick);
    connect(edFastFind, &QLineEdit::textChanged, this, &TScenarioPicker::edFastFindChange);
    dbgEntypa->installEventFilter(this);
    edFastFind->installEventFilter(this);
    opensOnGrid(*this, dbgEntypa);
}

std::optional<ScenarioRec> TScenarioPicker::chosen() const {
    const int r = dbgEntypa->row() - 1;
    if (r < 0 || r >= m_rows.size()) return std::nullopt;
    return m_rows[r];
}

void TScenarioPicker::btSelectSenClick() {
    if (chosen()) accept();
}

void TScenarioPicker::edFastFindChange() {
    const QString text = edFastFind->text();
    if (text.isEmpty()) return;
    // Names and typed text compared by their search keys, so small or accented letters typed
    // find the names written in capitals: the first name that begins with the text, else the
    // nearest one after it.
    const QString key = GreekSearchKey(text);
    int at = -1, after = -1;
    for (int i = 0; i < m_rows.size() && at < 0; ++i) {
        const QString name = GreekSearchKey(m_rows[i].Descr);
        if (name.startsWith(key)) at = i;
        else if (after < 0 && name > key) after = i;
    }
    if (at < 0) at = after >= 0 ? after : int(m_rows.size()) - 1;
    if (at >= 0) dbgEntypa->setRow(at + 1);
}

bool TScenarioPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: btSelectSenClick(); return true;
        case Qt::Key_Escape: reject(); return true;
        default: break;
        }
        if (watched == dbgEntypa) {
            switch (key->key()) {
            case Qt::Key_Backspace: edFastFind->clear(); return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right: edFastFind->clear(); return false;
            default: break;
            }
            const QString typed = key->text();
            if (typed.size() == 1) {
                if (typed[0].unicode() < 48) edFastFind->clear();
                else edFastFind->setText(edFastFind->text() + typed);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<ScenarioRec> PickScenario(Kind kind, const QString& type, QWidget* parent) {
    QList<ScenarioRec> rows;
    if (!guarded(parent, [&] { rows = scenariosOf(db(), kind, type); })) return std::nullopt;
    if (rows.isEmpty()) {
        Dialogs::message(msg::noScenarioForType(), Icon::Information, parent);
        return std::nullopt;
    }
    std::unique_ptr<TScenarioPicker> picker(kind == Kind::Shared
                                                ? static_cast<TScenarioPicker*>(new TfiSelectSenario(rows, parent))
                                                : new TfiSelectSenarioComp(rows, parent));
    if (Dialogs::execModal(*picker) != QDialog::Accepted) return std::nullopt;
    return picker->chosen();
}

// =============================================================================================
// Activities

TfiMSKKForSenariaComp::TfiMSKKForSenariaComp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiMSKKForSenariaComp"));
    setWindowTitle(QStringLiteral("Δραστηριότητες"));
    resize(520, 420);
    clbMSKK = new QListWidget(this);
    clbMSKK->setObjectName(QStringLiteral("clbMSKK"));
    clbMSKK->setSortingEnabled(true);
    btSelectMSKK = makeButton(this, QStringLiteral("btSelectMSKK"), QStringLiteral("Επιλογή Δραστηριότητας"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clbMSKK, 1);
    layout->addLayout(buttonRow({btSelectMSKK}));
    guarded(this, [&] {
        for (const QVariantList& r : db().select(
                 QStringLiteral("SELECT F2, Descr FROM %1").arg(db().qualified(Scope::Company, QStringLiteral("Mskk"))))) {
            auto* item = new QListWidgetItem(r[0].toString() + QLatin1Char('-') + r[1].toString(), clbMSKK);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    });
    clbMSKK->sortItems();
    // The row holds ten activity codes: more ticked are refused and the list stays open.
    connect(btSelectMSKK, &QPushButton::clicked, this, [this] {
        if (tickedCodes().size() > kMaxActivities) {
            Dialogs::message(msg::tooManyActivities(), Icon::Warning, this);
            return;
        }
        accept();
    });
}

QStringList TfiMSKKForSenariaComp::tickedCodes() const {
    QStringList codes;
    for (int i = 0; i < clbMSKK->count(); ++i) {
        const QListWidgetItem* item = clbMSKK->item(i);
        if (item->checkState() == Qt::Checked) codes << item->text().section(QLatin1Char('-'), 0, 0);
    }
    return codes;
}

// =============================================================================================
// Printout

void PrintScenarios(QWidget* parent) {
    report::Report r;
    if (!guarded(parent, [&] {
            WaitCursor wait;
            fillScenarioPrintBuffer(db());
            for (const QVariantList& v :
                 db().select(QStringLiteral("SELECT Col1, Col2, Col3, Col4, Col5, Col6, Col7, Col8, Col9, Col10, Col11, "
                                            "Col12 FROM %1 ORDER BY Col1, Col2")
                                 .arg(db().qualified(Scope::Temp, QStringLiteral("GenPrn"))))) {
                QStringList cells;
                for (const QVariant& c : v) cells << c.toString();
                r.rows.append(cells);
            }
        }))
        return;
    r.title = {QStringLiteral("ΔΙΑΘΕΣΙΜΑ ΣΕΝΑΡΙΑ"), QStringLiteral("Λογαριασμοί που συμμετέχουν στο σενάριο : Λογ. 1 - Λογ. 6")};
    r.titleOnEveryPage = true;
    r.columns = {report::text(QStringLiteral("Παρ/τικό"), report::mm(18)),
                 report::text(QStringLiteral("Περιγραφή Σεναρίου"), report::share()),
                 report::text(QStringLiteral("Χρησιμοποιεί Συν/μενο"), report::mm(20)),
                 report::text(QStringLiteral("Ειδικός Φόρος"), report::mm(30)),
                 report::text(QStringLiteral("Ανάλυση ανά Κ.Α.Δ."), report::mm(18)),
                 report::text(QStringLiteral("Ποσό Ε.Φ. Ενημερώνει Συν/μενο"), report::mm(22))};
    for (int i = 1; i <= 6; ++i) r.columns << report::text(QStringLiteral("Λογ. %1").arg(i), report::mm(17));
    r.totals = false;
    r.orientation = QPageLayout::Landscape;
    if (executeMainPrintDialog(parent)) report::preview(r, session().PrintSetup, parent);
}

}  // namespace vlt::scenarios
