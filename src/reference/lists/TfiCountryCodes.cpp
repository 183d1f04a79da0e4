#include "reference/lists/TfiCountryCodes.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "reference/lists/ListGrid.h"

namespace vlt::lists {

namespace {

const QString kCode = QStringLiteral("Code");
const QString kDescr = QStringLiteral("Descr");

}  // namespace

// ---- TfiNewCountry ------------------------------------------------------------------------------

TfiNewCountry::TfiNewCountry(QWidget* parent)
    : ListEntry({QStringLiteral("fiNewCountry"), QStringLiteral("Επεξεργασία Χωρών"), QStringLiteral("Κωδικός Χώρας :"),
                 QStringLiteral("Περιγραφή Χώρας :"), 5, 20, QStringLiteral("Αποθήκευση Στοιχείων Χώρας"),
                 QStringLiteral("Έξοδος    ")},
                parent) {}

void TfiNewCountry::SetChange(const QString& code, const QString& descr) {
    ChangeMode = true;
    edCode->setText(code);
    edCode->setEnabled(false);
    edDescr->setText(descr);
    edDescr->setFocus();
}

void TfiNewCountry::btSaveClick() {
    if (ChangeMode) {
        accept();
        return;
    }
    guarded(this, [&] { acceptIf(checkNewCountry(dmTables().db(), edCode->text(), edDescr->text())); });
}

// ---- TfiCountryCodes ----------------------------------------------------------------------------

TfiCountryCodes::TfiCountryCodes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiCountryCodes"));
    setWindowTitle(QStringLiteral("Χώρες και Κωδικοί Χωρών"));
    resize(520, 520);

    auto* gbCountries = new QGroupBox(QStringLiteral("Διαθέσιμοι Κωδικοί Χωρών"), this);
    gbCountries->setObjectName(QStringLiteral("gbCountries"));
    dbgCountries = makeGrid(gbCountries, QStringLiteral("dbgCountries"),
                            {QStringLiteral("Κωδικός Χώρας"), QStringLiteral("Περιγραφή Χώρας")});
    dbgCountries->setColWidth(0, 110);
    dbgCountries->setColWidth(1, 300);
    dbgCountries->setDefaultRowHeight(20);
    auto* g = new QVBoxLayout(gbCountries);
    g->addWidget(dbgCountries);
    grid = new ListGrid(dbgCountries, [this]() -> Table& { return countries(); }, {kCode, kDescr}, kCode);

    btNew = makeButton(this, QStringLiteral("btNew"), QStringLiteral("Νέα Χώρα"));
    btChange = makeButton(this, QStringLiteral("btChange"), QStringLiteral("Μεταβολή Χώρας"));
    btDelete = makeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή Χώρας"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbCountries, 1);
    layout->addLayout(buttonRow({btNew, btChange, btDelete, btExit}));

    connect(btNew, &QPushButton::clicked, this, &TfiCountryCodes::btNewClick);
    connect(btChange, &QPushButton::clicked, this, &TfiCountryCodes::btChangeClick);
    connect(btDelete, &QPushButton::clicked, this, &TfiCountryCodes::btDeleteClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    guarded(this, [&] {
        Table& t = countries();
        t.setIndexName({});
        if (t.active()) t.first();
    });
    grid->reload();
    dbgCountries->setFocus();
}

Table& TfiCountryCodes::countries() { return dmTables().tbl(QStringLiteral("tblCtryCode")); }

void TfiCountryCodes::btNewClick() {
    TfiNewCountry editor(this);
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    const QString code = editor.edCode->text();
    Outcome o;
    guarded(this, [&] { o = insertCountry(dmTables().db(), code, editor.edDescr->text()); });
    if (!o.ok && !o.message.isEmpty()) Dialogs::message(o.message, Icon::Warning, this);
    grid->refresh(o.ok ? code : QString());
}

void TfiCountryCodes::btChangeClick() {
    if (grid->count() == 0) {
        Dialogs::message(msg::noCountryToChange(), Icon::Information, this);
        return;
    }
    const QString code = grid->currentKey();
    TfiNewCountry editor(this);
    editor.SetChange(code, grid->currentValue(kDescr));
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    guarded(this, [&] { changeCountryDescr(dmTables().db(), code, editor.edDescr->text()); });
    grid->refresh(code);
}

void TfiCountryCodes::btDeleteClick() {
    if (grid->count() == 0) {
        Dialogs::message(msg::noCountryToDelete(), Icon::Information, this);
        return;
    }
    const QString code = grid->currentKey();
    if (Dialogs::ask(msg::countryDeleteQuestion(grid->currentValue(kDescr)), Buttons::YesNo, this) != Answer::Yes) return;
    guarded(this, [&] { deleteCountry(dmTables().db(), code); });
    grid->refresh();
}

}  // namespace vlt::lists
