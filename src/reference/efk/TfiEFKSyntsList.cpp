/*
 * Two dialogs maintain the heating-oil excise rates, one row per effective date. TfiEFKSyntsList
 * shows the cursor "tblSyntsEFK" in a grid through ListGrid, keyed on the stored date. Insert and
 * change open TfiDefineEFKSynts modally, and on acceptance the list refreshes onto the row's date.
 * Delete asks first, then calls deleteRate and refreshes. The editor saves through insertRate or
 * changeRate and closes only when the returned Outcome is ok. SetChange must run before the editor
 * is shown, because btSaveClick reads ChangeMode and m_changeDate.
 */
#include "reference/efk/TfiEFKSyntsList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "reference/efk/EfkRates.h"
#include "reference/lists/ListGrid.h"

namespace vlt::efk {

namespace {

// The key column of the grid. currentKey yields this stored date, and the editor, refresh and
// deleteRate all take it.
const QString kDate = QStringLiteral("SyntDate");
// The date as displayed. It fills the first grid column and names the row in the delete question.
const QString kShownDate = QStringLiteral("SyntDateForShow");
// The rate column. btChangeClick reads it back with toInt to seed the editor.
const QString kRate = QStringLiteral("Sintelestis");

}  // namespace

// ---- TfiDefineEFKSynts --------------------------------------------------------------------------

TfiDefineEFKSynts::TfiDefineEFKSynts(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiDefineEFKSynts"));
    setWindowTitle(QStringLiteral("Ορισμός Συντελεστή Ε.Φ.Κ. Πετρελαίου Θέρμανσης"));

    edSyntDate = new TMaskEditDate(this);
    edSyntDate->setObjectName(QStringLiteral("edSyntDate"));
    edSintelestis = new TEditInt(this);
    edSintelestis->setObjectName(QStringLiteral("edSintelestis"));
    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Ημερομηνία Ισχύος Ε.Φ.Κ. Πετρελαίου Θέρμανσης :"), this), 0, 0,
                    Qt::AlignRight);
    form->addWidget(edSyntDate, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Ανωτ. Συντελεστής Ε.Φ.Κ. Πετρελαίου Θέρμανσης :"), this), 1, 0,
                    Qt::AlignRight);
    form->addWidget(edSintelestis, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("ανά Χιλιόλιτρο"), this), 1, 2);
    form->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiDefineEFKSynts::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // A save key pressed in either watched edit runs the same btSaveClick as the button.
    auto* keys = new EntryKeys(this, [this] { btSaveClick(); });
    keys->watch(edSyntDate);
    keys->watch(edSintelestis);
    edSyntDate->setFocus();
}

// The date edit is disabled and the stored date kept in m_changeDate, so a change always writes to
// the row it was opened on, whatever the edit displays.
void TfiDefineEFKSynts::SetChange(const QString& syntDate, int rate) {
    ChangeMode = true;
    m_changeDate = syntDate;
    edSyntDate->setDateStr(syntDate);
    edSyntDate->setEnabled(false);
    // Shown as a number also when it is 0, so that a stored 0 is saved again as it stands.
    edSintelestis->setText(QString::number(rate));
    edSintelestis->setFocus();
}

QString TfiDefineEFKSynts::typedDate() const {
    // Read from the text, so that F2 pressed inside the date edit saves what it shows.
    const QString shown = edSyntDate->shownDate();
    // Only a non-empty shown date is flipped into the stored order. An empty edit passes an empty
    // date on to insertRate.
    return shown.isEmpty() ? QString() : FlipDateOrder(shown);
}

void TfiDefineEFKSynts::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus on the rate edit is set again once the window shows, since in change mode the date
    // edit is disabled.
    if (ChangeMode) edSintelestis->setFocus();
}

void TfiDefineEFKSynts::btSaveClick() {
    // Both the raw text and the edit's value are handed over. An empty optional is passed on
    // unchanged, and insertRate or changeRate decide what it means.
    const std::optional<int> rate = rateOfText(edSintelestis->text(), edSintelestis->Value());
    const QString date = ChangeMode ? m_changeDate : typedDate();
    Database& db = dmTables().db();
    Outcome o;
    // guarded returns false when the lambda fails. The dialog then stays open, and nothing more is
    // done here.
    if (!guarded(this, [&] { o = ChangeMode ? changeRate(db, date, rate) : insertRate(db, date, rate); })) return;
    if (!o.ok) {
        Dialogs::message(o.message, Icon::Warning, this);
        // The Outcome names the refused field, so the focus goes back to the edit that needs
        // correcting.
        if (o.field == Outcome::Date) edSyntDate->setFocus();
        else if (o.field == Outcome::Rate) edSintelestis->setFocus();
        return;
    }
    // The list refreshes onto this stored date. In change mode it equals the row's own key.
    SavedDate = date;
    accept();
}

// ---- TfiEFKSyntsList ----------------------------------------------------------------------------

TfiEFKSyntsList::TfiEFKSyntsList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiEFKSyntsList"));
    setWindowTitle(QStringLiteral("Συντελεστές Ε.Φ.Κ."));
    resize(480, 420);

    auto* gbSynts = new QGroupBox(QStringLiteral("Διαθέσιμοι Συντελεστές ανά Ημερομηνία"), this);
    gbSynts->setObjectName(QStringLiteral("gbSynts"));
    dbgSynts = makeGrid(gbSynts, QStringLiteral("dbgSynts"),
                        {QStringLiteral("Ημερομηνία Ισχύος"), QStringLiteral("Συντελεστής ανά Χιλιόλιτρο")});
    dbgSynts->setColWidth(0, 150);
    dbgSynts->setColWidth(1, 200);
    dbgSynts->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    dbgSynts->setDefaultRowHeight(20);
    auto* g = new QVBoxLayout(gbSynts);
    g->addWidget(dbgSynts);
    // The grid reads through a getter rather than a held reference, so each reload looks the
    // cursor up again.
    grid = new lists::ListGrid(dbgSynts, [this]() -> Table& { return rates(); }, {kShownDate, kRate}, kDate);

    btInsert = makeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή"));
    btChange = makeButton(this, QStringLiteral("btChange"), QStringLiteral("Μεταβολή"));
    btDelete = makeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή"));
    btClose = makeButton(this, QStringLiteral("btClose"), QStringLiteral("Κλείσιμο"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbSynts, 1);
    layout->addLayout(buttonRow({btInsert, btChange, btDelete, btClose}));

    connect(btInsert, &QPushButton::clicked, this, &TfiEFKSyntsList::btInsertClick);
    connect(btChange, &QPushButton::clicked, this, &TfiEFKSyntsList::btChangeClick);
    connect(dbgSynts, &StringGrid::doubleClicked, this, &TfiEFKSyntsList::btChangeClick);
    connect(btDelete, &QPushButton::clicked, this, &TfiEFKSyntsList::btDeleteClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btClose);

    // Any index order is cleared and the cursor moved to its first row, when open, before reload
    // reads it. A failure is reported by guarded, and the grid still reloads.
    guarded(this, [&] {
        Table& t = rates();
        t.setIndexName({});
        if (t.active()) t.first();
    });
    grid->reload();
    dbgSynts->setFocus();
}

// Looked up by name in the data module on every call.
Table& TfiEFKSyntsList::rates() { return dmTables().tbl(QStringLiteral("tblSyntsEFK")); }

void TfiEFKSyntsList::btInsertClick() {
    TfiDefineEFKSynts editor(this);
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    // Refreshes and stands on the row whose key is the date just saved.
    grid->refresh(editor.SavedDate);
}

void TfiEFKSyntsList::btChangeClick() {
    // With no rows there is no current key to edit.
    if (grid->count() == 0) {
        Dialogs::message(msg::noRows(), Icon::Information, this);
        return;
    }
    // The key is captured before the editor opens, so the refresh returns to the same row.
    const QString date = grid->currentKey();
    TfiDefineEFKSynts editor(this);
    // The rate comes from the grid's text; a text that is no number gives 0 here.
    editor.SetChange(date, grid->currentValue(kRate).toInt());
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    grid->refresh(date);
}

void TfiEFKSyntsList::btDeleteClick() {
    if (grid->count() == 0) {
        Dialogs::message(msg::noRows(), Icon::Information, this);
        return;
    }
    const QString date = grid->currentKey();
    // The question shows the displayed date, while the delete uses the stored key taken above.
    if (Dialogs::ask(msg::deleteQuestion(grid->currentValue(kShownDate)), Buttons::YesNo, this) != Answer::Yes) return;
    guarded(this, [&] { deleteRate(dmTables().db(), date); });
    // The grid refreshes whether or not the delete succeeded.
    grid->refresh();
}

}  // namespace vlt::efk
