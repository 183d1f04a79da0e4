/*
 * Runs the group manager and its category dialog over ChartStore. TfiLogTables reads all groups
 * into m_groups, and reads the categories of the current group into m_categories whenever a group
 * is clicked. Both grids show their list from row 1 under the title row, so grid row r is list
 * index r-1. The insert, change and delete buttons check rights, then open TfiNewSecLog or ask the
 * store to delete, and afterwards refill the categories and work out again which buttons are
 * enabled. TfiNewSecLog inserts or changes one category of a fixed group and shows the refusal or
 * confirmation that the store's Outcome carries.
 */
#include "reference/chart/TfiLogTables.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/Rights.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "core/widgets/EntryKeys.h"

namespace vlt::chart {

// ---- TfiNewSecLog ------------------------------------------------------------------------------

TfiNewSecLog::TfiNewSecLog(const QString& groupCode, const QString& groupDescr, QWidget* parent)
    : QDialog(parent), m_store(dmTables()) {
    setObjectName(QStringLiteral("fiNewSecLog"));
    setWindowTitle(QStringLiteral("Δημιουργία Κατηγορίας Δευτεροβάθμιων Λογαριασμών"));

    auto* gbGroup = new QGroupBox(QStringLiteral("Στοιχεία Ομάδας Λογαριασμού (Πρωτοβάθμια Κατηγορία)"), this);
    gbGroup->setObjectName(QStringLiteral("gbGroup"));
    edGroupCode = new QLineEdit(groupCode, gbGroup);
    edGroupCode->setObjectName(QStringLiteral("edGroupCode"));
    edGroupCode->setReadOnly(true);
    edGroupDescr = new QLineEdit(groupDescr, gbGroup);
    edGroupDescr->setObjectName(QStringLiteral("edGroupDescr"));
    edGroupDescr->setReadOnly(true);
    auto* g = new QFormLayout(gbGroup);
    g->addRow(QStringLiteral("Κωδικός"), edGroupCode);
    g->addRow(QStringLiteral("Περιγραφή"), edGroupDescr);

    auto* gbSec = new QGroupBox(QStringLiteral("Δώστε Στοιχεία Δευτεροβάθμιας Ομάδας προς Εισαγωγή"), this);
    gbSec->setObjectName(QStringLiteral("gbSecLog"));
    edCode = new QLineEdit(gbSec);
    edCode->setObjectName(QStringLiteral("edCode"));
    // Together with the validator, at most two digits can be typed; a one-digit code can still
    // reach the store, whose refusal sends the focus back here.
    edCode->setMaxLength(2);
    // Digits only (Backspace edits as usual).
    edCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edCode));
    edDescr = new QLineEdit(gbSec);
    edDescr->setObjectName(QStringLiteral("edDescr"));
    edDescr->setMaxLength(100);
    auto* s = new QFormLayout(gbSec);
    s->addRow(QStringLiteral("Κωδικός"), edCode);
    s->addRow(QStringLiteral("Περιγραφή"), edDescr);

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Εισαγωγή Δευτεροβάθμιας Ομάδας"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbGroup);
    layout->addWidget(gbSec);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiNewSecLog::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // No save action is given, so F2 does nothing in this dialog; Enter, the arrows and Esc work
    // as in other entry windows.
    auto* keys = new EntryKeys(this, {});
    keys->watch(edCode);
    keys->watch(edDescr);
    edCode->setFocus();
}

void TfiNewSecLog::SetChange(const QString& code, const QString& descr) {
    // Meant to be called before the dialog runs: the code edit is disabled so the category's key
    // stays and only the description can change.
    ChangeMode = true;
    edCode->setText(code);
    edCode->setEnabled(false);
    edDescr->setText(descr);
    btSave->setText(QStringLiteral("Μεταβολή"));
}

void TfiNewSecLog::btSaveClick() {
    Outcome o;
    // guarded reports false when a storage failure was shown; nothing more is done then.
    const bool finished = guarded(this, [&] {
        o = ChangeMode ? m_store.changeCategory(edGroupCode->text(), edCode->text(), edDescr->text())
                       : m_store.insertCategory(edGroupCode->text(), edCode->text(), edDescr->text());
    });
    if (!finished) return;
    if (!o.ok) {
        Dialogs::message(o.message, Icon::Warning, this);
        // The refusal is recognised by comparing its text with the store's messages, and the focus
        // goes to the field it is about; any other refusal leaves the focus where it is.
        if (o.message == msg::categoryCodeTooShort()) edCode->setFocus();
        else if (o.message == msg::categoryNoDescr()) edDescr->setFocus();
        return;
    }
    // A change closes the dialog with accept once it is saved; an insert keeps the dialog open.
    if (ChangeMode) {
        accept();
        return;
    }
    // The dialog stays open for further categories.
    edCode->clear();
    edDescr->clear();
    Dialogs::message(o.message, Icon::Information, this);
    edCode->setFocus();
}

// ---- TfiLogTables ------------------------------------------------------------------------------

TfiLogTables::TfiLogTables(QWidget* parent) : QDialog(parent), m_store(dmTables()) {
    setObjectName(QStringLiteral("fiLogTables"));
    setWindowTitle(QStringLiteral("Διαχείριση Βασικών αρχείων Λογαριασμών"));
    resize(900, 560);

    sgPrimeLog = new StringGrid(this);
    setUpGrid(*sgPrimeLog, QStringLiteral("sgPrimeLog"), 2, {QStringLiteral("Ομάδα"), QStringLiteral("Περιγραφή")}, {50, 330});
    sgSecLog = new StringGrid(this);
    setUpGrid(*sgSecLog, QStringLiteral("sgSecLog"), 2, {QStringLiteral(" Δευτεροβάθμιος"), QStringLiteral("Περιγραφή")}, {90, 330});
    btInsertSec = makeButton(this, QStringLiteral("btInsertSec"), QStringLiteral("Εισαγωγή Δευτεροβάθμιου"));
    btChangeSec = makeButton(this, QStringLiteral("btChangeSec"), QStringLiteral("Μεταβολή Δευτεροβάθμιου"));
    btDeleteSec = makeButton(this, QStringLiteral("btDeleteSec"), QStringLiteral("Διαγραφή Δευτεροβάθμιου"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* grids = new QHBoxLayout;
    grids->addWidget(sgPrimeLog, 1);
    grids->addWidget(sgSecLog, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btInsertSec);
    buttons->addWidget(btChangeSec);
    buttons->addWidget(btDeleteSec);
    buttons->addStretch(1);
    buttons->addWidget(btExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);

    // A click on a group first reloads its categories, because UpdateButtons reads the current
    // category from the refilled grid.
    connect(sgPrimeLog, &StringGrid::clicked, this, [this] {
        FillCategories();
        UpdateButtons();
    });
    connect(sgSecLog, &StringGrid::clicked, this, &TfiLogTables::UpdateButtons);
    connect(btInsertSec, &QPushButton::clicked, this, &TfiLogTables::btInsertSecClick);
    connect(btChangeSec, &QPushButton::clicked, this, &TfiLogTables::btChangeSecClick);
    connect(btDeleteSec, &QPushButton::clicked, this, &TfiLogTables::btDeleteSecClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    // Groups are filled first, since FillCategories takes the current group from sgPrimeLog.
    FillGroups();
    FillCategories();
    UpdateButtons();
}

void TfiLogTables::FillGroups() {
    guarded(this, [&] { m_groups = m_store.groups(); });
    std::vector<QStringList> rows;
    for (const Group& g : m_groups) rows.push_back({g.Code, g.Descr});
    // An empty result still gets one blank data row, so the grid keeps a row under the title;
    // currentGroup maps that row to nothing because m_groups is empty.
    if (rows.empty()) rows.push_back({});
    // Signals are blocked while the rows are replaced, so no signal from the grid reaches the
    // handlers in the meantime.
    sgPrimeLog->blockSignals(true);
    sgPrimeLog->setRows(std::move(rows));
    sgPrimeLog->blockSignals(false);
}

void TfiLogTables::FillCategories() {
    // The former row is kept when it still exists, or else the last row: row 5 with three
    // categories (rows 1..3, rowCount 4) becomes row min(5, 3) = 3.
    const int former = sgSecLog->row();
    m_categories.clear();
    if (const auto g = currentGroup()) guarded(this, [&] { m_categories = m_store.categories(g->Code); });
    std::vector<QStringList> rows;
    for (const Category& c : m_categories) rows.push_back({c.Code, c.Descr});
    if (rows.empty()) rows.push_back({});
    sgSecLog->blockSignals(true);
    sgSecLog->setRows(std::move(rows));
    sgSecLog->setRow(qMin(former, sgSecLog->rowCount() - 1));
    sgSecLog->blockSignals(false);
}

std::optional<Group> TfiLogTables::currentGroup() const {
    // Row 0 is the title row, so row 1 is m_groups[0]; the title row, the blank row of an empty
    // grid or any row past the list gives none.
    const int i = sgPrimeLog->row() - 1;
    if (i < 0 || i >= m_groups.size()) return std::nullopt;
    return m_groups[i];
}

std::optional<Category> TfiLogTables::currentCategory() const {
    const int i = sgSecLog->row() - 1;
    if (i < 0 || i >= m_categories.size()) return std::nullopt;
    return m_categories[i];
}

void TfiLogTables::UpdateButtons() {
    // Change is always enabled, and its click handler ignores a missing choice. Insert is enabled
    // only for a tax-only group. Delete is enabled for any row of a tax-only group and, in other
    // groups, unless the current category is built in (IsQxLog 1): an Income group's built-in
    // category leaves it disabled.
    btChangeSec->setEnabled(true);
    const auto g = currentGroup();
    const bool taxis = g && g->LogType == Taxis;
    btInsertSec->setEnabled(taxis);
    const auto c = currentCategory();
    btDeleteSec->setEnabled(taxis || !(c && c->IsQxLog == 1));
}

void TfiLogTables::btInsertSecClick() {
    if (!RightsGate(QStringLiteral("I"), this)) return;
    const auto g = currentGroup();
    // The rule of UpdateButtons is checked again here, so the dialog opens only for a tax-only
    // group whatever state the button was in.
    if (!g || g->LogType != Taxis) return;
    {
        // The braces end the dialog before the grids are refilled, so the refill sees what it
        // saved.
        TfiNewSecLog dialog(g->Code, g->Descr, this);
        Dialogs::execModal(dialog);
    }
    FillCategories();
    UpdateButtons();
}

void TfiLogTables::btChangeSecClick() {
    if (!RightsGate(QStringLiteral("I"), this)) return;
    const auto g = currentGroup();
    const auto c = currentCategory();
    if (!g || !c) return;
    {
        TfiNewSecLog dialog(g->Code, g->Descr, this);
        dialog.SetChange(c->Code, c->Descr);
        Dialogs::execModal(dialog);
    }
    FillCategories();
    UpdateButtons();
}

void TfiLogTables::btDeleteSecClick() {
    if (!RightsGate(QStringLiteral("D"), this)) return;
    const auto g = currentGroup();
    const auto c = currentCategory();
    if (!g || !c) return;
    // A built-in category of a group that is not tax-only never goes.
    if (g->LogType != Taxis && c->IsQxLog == 1) return;
    guarded(this, [&] {
        // The in-use test runs before the question, so a used category is refused without asking.
        // deleteCategory returns false when the row went or its counter rose after the question,
        // and that is shown with the same message.
        if (m_store.categoryInUse(c->PrimeLogCode, c->Code)) {
            Dialogs::message(msg::categoryInUse(), Icon::Warning, this);
            return;
        }
        if (Dialogs::ask(msg::deleteCategoryQuestion(c->Code, c->Descr), Buttons::YesNo, this) != Answer::Yes) return;
        if (!m_store.deleteCategory(c->PrimeLogCode, c->Code)) Dialogs::message(msg::categoryInUse(), Icon::Warning, this);
    });
    // The categories are refilled whether or not anything was deleted, and the former row is kept
    // where it still exists.
    FillCategories();
    UpdateButtons();
}

}  // namespace vlt::chart
