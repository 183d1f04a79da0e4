/*
 * Builds the company chooser over a Comps table cursor owned by the caller. A grid mirrors the
 * table's rows in its current index order, and m_afms holds each grid row's tax number so grid
 * rows and cursor rows can be matched. syncCursor moves the cursor to the grid row before any
 * action reads it; showCursorRow moves the grid to the cursor after a reload or a search. In
 * opening mode the delete action is hidden; otherwise choosing is disabled. Choosing takes the
 * company's lock under the station id before accepting.
 */
#include "core/companies/TfiIndexCompany.h"

#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/companies/CompanyLock.h"
#include "core/companies/CompanyStore.h"
#include "core/companies/TfiCreateComp.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"

namespace vlt {

namespace {

// This index gives name order; tax-number order is set with an empty index name (see applyOrder).
const QString kNameIndex = QStringLiteral("NameIdx");

QAction* makeAction(QWidget* owner, const QString& name, const QString& caption, const QKeySequence& key = {}) {
    auto* a = new QAction(caption, owner);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    return a;
}

// Ctrl must be the only modifier, the keypad flag aside: Ctrl+Up counts, Ctrl+Shift+Up does not.
bool ctrlOnly(const QKeyEvent* ke) { return (ke->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier; }

}  // namespace

TfiIndexCompany::TfiIndexCompany(Table& comps, Mode mode, const QString& stationId, QWidget* parent)
    : QDialog(parent), m_comps(comps), m_mode(mode), m_stationId(stationId) {
    setObjectName(QStringLiteral("fiIndexCompany"));
    setWindowTitle(QStringLiteral("Επιλογή Εταιρείας"));
    resize(720, 520);

    tbActions = new QToolBar(this);
    tbActions->setObjectName(QStringLiteral("tbActions"));
    tbActions->setToolButtonStyle(Qt::ToolButtonTextOnly);
    acChoice = makeAction(this, QStringLiteral("acChoice"), QStringLiteral("Επιλογή"), QKeySequence(Qt::Key_F3));
    acModify = makeAction(this, QStringLiteral("acModify"), QStringLiteral("Μετονομασία"));
    acDel = makeAction(this, QStringLiteral("acDel"), QStringLiteral("Διαγραφή"), QKeySequence(Qt::Key_Delete));
    acExit = makeAction(this, QStringLiteral("acExit"), QStringLiteral("Έξοδος"), QKeySequence(Qt::Key_Escape));
    for (QAction* a : {acChoice, acModify, acDel, acExit}) tbActions->addAction(a);
    // This mode split also governs the keyboard, because acChoiceExecute and acDelExecute check
    // their action's enabled state, which Enter, F3, Delete and double-click reach directly.
    if (mode == OpeningMode) {
        acDel->setEnabled(false);
        acDel->setVisible(false);
    } else {
        acChoice->setEnabled(false);
    }

    auto* lbFind = new QLabel(QStringLiteral("Γρήγορη Αναζήτηση"), this);
    edFastFind = new QLineEdit(this);
    edFastFind->setObjectName(QStringLiteral("edFastFind"));

    rgTaksinomisi = new TRadioGroupBox(QStringLiteral("Ταξινόμιση"), {QStringLiteral("Επωνυμία"), QStringLiteral("ΑΦΜ")},
                                       this, Qt::Horizontal);
    rgTaksinomisi->setObjectName(QStringLiteral("rgTaksinomisi"));
    rgTaksinomisi->setItemIndex(0);

    dbCompany = makeGrid(this, QStringLiteral("dbCompany"), {QStringLiteral("ΑΦΜ"), QStringLiteral("Επωνυμία")});
    dbCompany->setColWidth(0, 120);
    dbCompany->setColWidth(1, 520);

    auto* search = new QHBoxLayout;
    search->addWidget(lbFind);
    search->addWidget(edFastFind, 1);
    search->addWidget(rgTaksinomisi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbActions);
    layout->addLayout(search);
    layout->addWidget(dbCompany, 1);

    connect(acChoice, &QAction::triggered, this, &TfiIndexCompany::acChoiceExecute);
    connect(acModify, &QAction::triggered, this, &TfiIndexCompany::acModifyExecute);
    connect(acDel, &QAction::triggered, this, &TfiIndexCompany::acDelExecute);
    connect(acExit, &QAction::triggered, this, &TfiIndexCompany::acExitExecute);
    setClosesWindow(acExit);
    connect(rgTaksinomisi, &TRadioGroupBox::clicked, this, &TfiIndexCompany::rgTaksinomisiClick);
    connect(edFastFind, &QLineEdit::textChanged, this, &TfiIndexCompany::edFastFindChange);
    connect(dbCompany, &StringGrid::doubleClicked, this, &TfiIndexCompany::acChoiceExecute);
    connect(dbCompany, &StringGrid::clicked, this, &TfiIndexCompany::syncCursor);
    dbCompany->installEventFilter(this);
    edFastFind->installEventFilter(this);

    // reload fills the grid and puts its current row on the cursor's company before the grid takes
    // focus.
    reload();
    opensOnGrid(*this, dbCompany);
}

int TfiIndexCompany::rgTaksinomisiItemIndex() const { return rgTaksinomisi->ItemIndex(); }

void TfiIndexCompany::setTaksinomisi(int item) {
    // An index with no button is ignored, so an out-of-range item changes neither the group nor
    // the order.
    if (rgTaksinomisi->button(item)) {
        rgTaksinomisi->setItemIndex(item);
        rgTaksinomisiClick(item);
    }
}

QString TfiIndexCompany::currentAfm() const {
    // The grid row minus the fixed rows indexes m_afms. A fixed row, or an empty grid, yields an
    // empty text, which syncCursor treats as "do nothing".
    const int i = dbCompany->row() - dbCompany->fixedRows();
    return i >= 0 && i < m_afms.size() ? m_afms[i] : QString();
}

void TfiIndexCompany::reload() {
    // The cursor's tax number is read before the rows and located again afterwards, so the cursor
    // ends on the same company after a change of order or of names.
    const QString keep = m_comps.hasRow() ? m_comps.asString(QStringLiteral("Afm")) : QString();
    std::vector<QStringList> rows;
    m_afms.clear();
    for (const QVariantList& r : m_comps.rows({QStringLiteral("Afm"), QStringLiteral("CompName")})) {
        m_afms << r.value(0).toString();
        rows.push_back({r.value(0).toString(), r.value(1).toString()});
    }
    dbCompany->setRows(std::move(rows));
    if (!keep.isEmpty()) m_comps.locate({Cond{QStringLiteral("Afm"), Cond::Eq, keep}});
    showCursorRow();
}

void TfiIndexCompany::showCursorRow() {
    if (!m_comps.hasRow()) return;
    // A company not found among the listed tax numbers leaves the grid row where it was.
    const int i = int(m_afms.indexOf(m_comps.asString(QStringLiteral("Afm"))));
    if (i >= 0) dbCompany->setRow(i + dbCompany->fixedRows());
}

void TfiIndexCompany::syncCursor() {
    const QString afm = currentAfm();
    if (afm.isEmpty()) return;
    if (m_comps.hasRow() && m_comps.asString(QStringLiteral("Afm")) == afm) return;
    m_comps.locate({Cond{QStringLiteral("Afm"), Cond::Eq, afm}});
}

// Item 0 selects kNameIndex; item 1 selects the empty index name. An unchanged index returns at
// once. Otherwise the cursor is first moved to the grid row, so the reload keeps the user's
// company across the change of order.
void TfiIndexCompany::applyOrder(int item) {
    const QString index = item == 0 ? kNameIndex : QString();
    if (m_comps.indexName() == index) return;
    syncCursor();
    m_comps.setIndexName(index);
    reload();
}

void TfiIndexCompany::rgTaksinomisiClick(int item) { applyOrder(item); }

void TfiIndexCompany::edFastFindChange() {
    const QString text = edFastFind->text();
    // Clearing the text leaves the order and the cursor as they were.
    if (text.isEmpty()) return;
    // A first character that is a digit switches to tax-number order, anything else to name order:
    // text starting with 0 searches by ΑΦΜ, text starting with Α searches by name.
    const int item = text[0] >= u'0' && text[0] <= u'9' ? 1 : 0;
    rgTaksinomisi->setItemIndex(item);
    applyOrder(item);
    if (m_afms.isEmpty()) return;
    // findNearest is given the whole typed text as the key of the index just chosen; the grid then
    // follows the cursor.
    m_comps.findNearest({text});
    showCursorRow();
}

void TfiIndexCompany::acChoiceExecute() {
    // The early return also covers Enter, F3 and double-click, which call this function directly.
    // An empty list chooses nothing.
    if (!acChoice->isEnabled() || m_afms.isEmpty()) return;
    syncCursor();
    const QString afm = m_comps.asString(QStringLiteral("Afm"));
    const QString folder = dmTables().db().companyFolder(afm);
    // A tax number that names no folder of ours goes on to the opening, which reports it.
    if (!isCompanyFolderName(afm) || !QFileInfo(folder).isDir()) {
        accept();
        return;
    }
    // Taken and Ours both accept the choice. A lock held by another station, an unreadable lock or
    // a failed lock each shows its own message and keeps the chooser open.
    switch (takeCompanyLock(folder, m_stationId)) {
    case LockResult::Taken:
    case LockResult::Ours: accept(); return;
    case LockResult::Foreign: Dialogs::message(companyInUseMessage(), Icon::Information, this); return;
    case LockResult::Unreadable: Dialogs::message(companyLockUnreadableMessage(folder), Icon::Warning, this); return;
    case LockResult::Failed: Dialogs::error(companyLockFailedMessage(folder), this); return;
    }
}

void TfiIndexCompany::acModifyExecute() {
    if (m_afms.isEmpty()) return;
    // Renaming changes a company: it needs the level of changes.
    if (!RightsGate(QStringLiteral("I"), this)) return;
    syncCursor();
    // The rename window writes through this same cursor, and the grid is rebuilt only when that
    // window was accepted.
    TfiCreateComp w(true, this);
    w.setRenameTarget(m_comps);
    if (Dialogs::execModal(w) == QDialog::Accepted) reload();
}

void TfiIndexCompany::acDelExecute() {
    if (!acDel->isEnabled() || m_afms.isEmpty()) return;
    // Two separate confirmations are asked. A No at either stops before the cursor is moved or
    // anything is deleted.
    if (Dialogs::ask(deleteCompanyQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
    if (Dialogs::ask(deleteCompanyWarning(), Buttons::YesNo, this) != Answer::Yes) return;
    syncCursor();
    try {
        deleteCurrentCompany(m_comps);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    // A completed delete closes the chooser with OK.
    accept();
}

void TfiIndexCompany::acExitExecute() { reject(); }

// Returns true when the key has been consumed, so the grid never sees it; false lets the grid
// handle it as usual.
bool TfiIndexCompany::gridKey(QKeyEvent* ke) {
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: acChoiceExecute(); return true;
    case Qt::Key_Escape: acExitExecute(); return true;
    case Qt::Key_F3: acChoiceExecute(); return true;
    case Qt::Key_Delete: acDelExecute(); return true;
    case Qt::Key_Backspace: edFastFind->clear(); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: edFastFind->clear(); return false;  // the grid still moves
    default: break;
    }
    // A single printable character at or above '0' in code order, which covers digits and letters,
    // is appended to the search. Through textChanged, that runs edFastFindChange with the longer
    // text. Lower characters, such as a space or '-', clear the search. Either way the grid does
    // not receive the key.
    const QString typed = ke->text();
    if (typed.size() != 1 || !typed[0].isPrint()) return false;
    if (typed[0] >= u'0') edFastFind->setText(edFastFind->text() + typed);
    else edFastFind->clear();
    return true;
}

bool TfiIndexCompany::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Keys held with Ctrl alone bypass both the grid and the search handling.
        if (ctrlOnly(ke)) return QDialog::eventFilter(watched, event);
        if (watched == dbCompany) {
            if (gridKey(ke)) return true;
        } else if (watched == edFastFind) {
            // In the search edit only Enter, Esc and F3 are taken over; every other key types into
            // the edit.
            switch (ke->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: acChoiceExecute(); return true;
            case Qt::Key_Escape: acExitExecute(); return true;
            case Qt::Key_F3: acChoiceExecute(); return true;
            default: break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt
