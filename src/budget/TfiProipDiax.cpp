/*
 * Budget management window with three chained grids: categories, the items of the current category
 * with budgeted, done and remaining amounts, and the documents linked to the current item. All
 * three read from a BudgetStore bound to the current company's fiscal year. Each show method
 * reloads its list from the store into a member list, fills its grid, selects the row of a given
 * key and then refreshes the grid below, so showCategories cascades down to the links. m_filling
 * is set while a grid is filled in code, which keeps the click handlers from starting a second
 * cascade. The period edits feed both CalcPosaProyp and the Excel export.
 */
#include "budget/TfiProipDiax.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Workbook.h"
#include "budget/BudgetWorkbook.h"
#include "budget/TfiNewProipKat.h"
#include "budget/TfiNewProipKatItem.h"
#include "core/Common.h"
#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "platform/WaitCursor.h"
#include "reference/doctypes/TfiViewPar.h"

namespace vlt::budget {

namespace {

QString amount(const StoredAmount& x) { return shownStoredAmount(x); }

// Maps the grid's current row to the member list by subtracting the header rows; e.g. fixedRows 1
// and row 3 give index 2. The result is null when no data row is current. The pointer points into
// the member list and goes stale once a show method reloads that list, which is why callers copy
// the record before refreshing.
template <typename T>
const T* at(const QList<T>& rows, const StringGrid* grid) {
    const int i = grid->row() - grid->fixedRows();
    return i >= 0 && i < rows.size() ? &rows[i] : nullptr;
}

}  // namespace

TfiProipDiax::TfiProipDiax(QWidget* parent)
    : QDialog(parent), m_store(dmTables().db(), session().CurrentCompany.CurrentXrisiCode) {
    setObjectName(QStringLiteral("fiProipDiax"));
    setWindowTitle(QStringLiteral("Διαχείριση Προϋπολογισμού Εσόδων - Εξόδων"));
    resize(1000, 680);

    auto* gbKat = new QGroupBox(QStringLiteral("Κατηγορίες Προϋπολογισμού Εσόδων - Εξόδων"), this);
    dbgProipMast = makeGrid(gbKat, QStringLiteral("dbgProipMast"), {QStringLiteral("Περιγραφή Κατηγορίας Προϋπολογισμού")});
    btNewProipKat = makeButton(gbKat, QStringLiteral("btNewProipKat"), QStringLiteral("Εισαγωγή Κατηγορίας"));
    btChangeProipKat = makeButton(gbKat, QStringLiteral("btChangeProipKat"), QStringLiteral("Μεταβολή Κατηγορίας"));
    btDelProipKat = makeButton(gbKat, QStringLiteral("btDelProipKat"), QStringLiteral("Διαγραφή Κατηγορίας"));
    auto* kl = new QVBoxLayout(gbKat);
    kl->addWidget(dbgProipMast, 1);
    kl->addLayout(buttonRow({btNewProipKat, btChangeProipKat, btDelProipKat}));

    auto* gbPar = new QGroupBox(QStringLiteral("Παραστατικά που συμμετέχουν στο Είδος Προϋπολογισμού"), this);
    dbgItemParast = makeGrid(gbPar, QStringLiteral("dbgItemParast"),
                             {QStringLiteral("Παραστατικό"), QStringLiteral("Περιγραφή Παραστατικού")});
    btInsertParast = makeButton(gbPar, QStringLiteral("btInsertParast"), QStringLiteral("Σύνδεση Παραστατικού με Είδος"));
    btDeleteParast = makeButton(gbPar, QStringLiteral("btDeleteParast"), QStringLiteral("Αποσύνδεση Παραστατικού από Είδος"));
    auto* pl = new QVBoxLayout(gbPar);
    pl->addWidget(dbgItemParast, 1);
    pl->addLayout(buttonRow({btInsertParast, btDeleteParast}));

    auto* gbItems = new QGroupBox(QStringLiteral("Είδη Προϋπολογισμού"), this);
    dbgEntypa = makeGrid(gbItems, QStringLiteral("dbgEntypa"),
                         {QStringLiteral("Περιγραφή Είδους Προϋπολογισμού"), QStringLiteral("Προϋπολογισθέν Ποσό"),
                          QStringLiteral("Πραγματοποιηθέν Ποσό"), QStringLiteral("Υπολοιπόμενο Ποσό")});
    // Columns 1 to 3 hold the amounts and are right-aligned.
    for (int c = 1; c <= 3; ++c) dbgEntypa->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    btNewProipItem = makeButton(gbItems, QStringLiteral("btNewProipItem"), QStringLiteral("Νέο Είδος"));
    btChangeProipItem = makeButton(gbItems, QStringLiteral("btChangeProipItem"), QStringLiteral("Μεταβολή Είδους"));
    btDeleteProipItem = makeButton(gbItems, QStringLiteral("btDeleteProipItem"), QStringLiteral("Διαγραφή Είδους"));
    btExportToExcel = makeButton(gbItems, QStringLiteral("btExportToExcel"), QStringLiteral("Εξαγωγή σε Excel"));
    edBookStartDate = new TMaskEditDate(gbItems);
    edBookStartDate->setObjectName(QStringLiteral("edBookStartDate"));
    edBookEndDate = new TMaskEditDate(gbItems);
    edBookEndDate->setObjectName(QStringLiteral("edBookEndDate"));
    btGo = makeButton(gbItems, QStringLiteral("btGo"), QStringLiteral(">"));
    btGo->setFixedWidth(32);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Από :"), gbItems));
    period->addWidget(edBookStartDate);
    period->addWidget(new QLabel(QStringLiteral("Εως :"), gbItems));
    period->addWidget(edBookEndDate);
    period->addWidget(btGo);
    period->addStretch(1);
    auto* il = new QVBoxLayout(gbItems);
    il->addLayout(period);
    il->addWidget(dbgEntypa, 1);
    il->addLayout(buttonRow({btNewProipItem, btChangeProipItem, btDeleteProipItem, btExportToExcel}));

    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    auto* top = new QHBoxLayout;
    top->addWidget(gbKat, 1);
    top->addWidget(gbPar, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 2);
    layout->addWidget(gbItems, 3);
    layout->addLayout(buttonRow({btExit}));

    // The helper connects each button to a void member handler. btExportToExcel is connected
    // separately because its handler returns bool and does not fit this pointer type.
    const auto on = [this](QPushButton* b, void (TfiProipDiax::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(btNewProipKat, &TfiProipDiax::btNewProipKatClick);
    on(btChangeProipKat, &TfiProipDiax::btChangeProipKatClick);
    on(btDelProipKat, &TfiProipDiax::btDelProipKatClick);
    on(btNewProipItem, &TfiProipDiax::btNewProipItemClick);
    on(btChangeProipItem, &TfiProipDiax::btChangeProipItemClick);
    on(btDeleteProipItem, &TfiProipDiax::btDeleteProipItemClick);
    on(btInsertParast, &TfiProipDiax::btInsertParastClick);
    on(btDeleteParast, &TfiProipDiax::btDeleteParastClick);
    on(btGo, &TfiProipDiax::btGoClick);
    on(btExit, &TfiProipDiax::btExitClick);
    setClosesWindow(btExit);
    connect(btExportToExcel, &QPushButton::clicked, this, [this] { btExportToExcelClick(); });
    // A click on a category reloads the items with no key, so the first item and its links become
    // current.
    connect(dbgProipMast, &StringGrid::clicked, this, [this] {
        if (!m_filling) guarded(this, [this] { showItems(0); });
    });
    connect(dbgEntypa, &StringGrid::clicked, this, [this] {
        if (!m_filling) guarded(this, [this] { showLinks({}); });
    });
    // FormCreate runs last, once every widget it fills exists.
    FormCreate();
}

const ProipCategory* TfiProipDiax::currentCategory() const { return at(m_cats, dbgProipMast); }
const ProipItem* TfiProipDiax::currentItem() const { return at(m_items, dbgEntypa); }
const ProipLink* TfiProipDiax::currentLink() const { return at(m_links, dbgItemParast); }

// The period edits start at the fiscal year's bounds. The categories are then shown and the
// amounts computed, so the first view already carries done and remaining amounts.
void TfiProipDiax::FormCreate() {
    const EdraRec& c = session().CurrentCompany;
    edBookStartDate->setDateStr(c.XrisiStartDate.str());
    edBookEndDate->setDateStr(c.XrisiEndDate.str());
    guarded(this, [this] {
        showCategories(0);
        CalcPosaProyp();
    });
}

BudgetPeriod TfiProipDiax::period() const {
    const EdraRec& c = session().CurrentCompany;
    return budgetPeriod(c.XrisiStartDate.str(), c.XrisiEndDate.str(), edBookStartDate->DateStr(), edBookEndDate->DateStr());
}

// damage is collected inside the guarded block but shown after it, once the WaitCursor has gone
// out of scope. The current item's code is read as the argument before showItems replaces m_items,
// the list the pointer points into, so the same item stays current after the recalculation.
void TfiProipDiax::CalcPosaProyp() {
    QString damage;
    guarded(this, [&] {
        WaitCursor wait;
        const BudgetPeriod p = period();
        damage = m_store.CalcPosaProyp(p.start, p.end);
        const ProipItem* i = currentItem();
        showItems(i ? i->ItemCode : 0);
    });
    showDamage(damage, this);
}

void TfiProipDiax::btGoClick() { CalcPosaProyp(); }
void TfiProipDiax::btExitClick() { reject(); }

// The grids from the store; the row of the key given (else the first) becomes current.
void TfiProipDiax::showCategories(int katCode) {
    m_cats = m_store.categories();
    std::vector<QStringList> rows;
    int current = 0;
    for (int i = 0; i < m_cats.size(); ++i) {
        rows.push_back({m_cats[i].KatDescr});
        if (m_cats[i].KatCode == katCode) current = i;
    }
    // The flag stays set while the rows are replaced and the current row is moved, so any click
    // signal fired meanwhile starts no nested reload.
    m_filling = true;
    dbgProipMast->setRows(std::move(rows));
    // With no categories no row is set, currentCategory yields null, and the cascade clears the
    // items and links.
    if (!m_cats.isEmpty()) dbgProipMast->setRow(dbgProipMast->fixedRows() + current);
    m_filling = false;
    showItems(0);
}

void TfiProipDiax::showItems(int itemCode) {
    const ProipCategory* c = currentCategory();
    // Without a current category the item grid is emptied.
    m_items = c ? m_store.items(c->KatCode) : QList<ProipItem>{};
    std::vector<QStringList> rows;
    int current = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        const ProipItem& it = m_items[i];
        rows.push_back({it.ItemDescr, amount(it.ItemPoso), amount(it.ItemPosoDone), amount(it.ItemPosoRest)});
        if (it.ItemCode == itemCode) current = i;
    }
    m_filling = true;
    dbgEntypa->setRows(std::move(rows));
    if (!m_items.isEmpty()) dbgEntypa->setRow(dbgEntypa->fixedRows() + current);
    m_filling = false;
    showLinks({});
}

void TfiProipDiax::showLinks(const QString& parastCode) {
    const ProipItem* i = currentItem();
    // Links are keyed by both the category and the item code.
    m_links = i ? m_store.links(i->KatCode, i->ItemCode) : QList<ProipLink>{};
    std::vector<QStringList> rows;
    int current = 0;
    for (int k = 0; k < m_links.size(); ++k) {
        rows.push_back({m_links[k].ParastCode, m_links[k].ParastDescr});
        if (m_links[k].ParastCode == parastCode) current = k;
    }
    m_filling = true;
    dbgItemParast->setRows(std::move(rows));
    if (!m_links.isEmpty()) dbgItemParast->setRow(dbgItemParast->fixedRows() + current);
    m_filling = false;
}

void TfiProipDiax::btNewProipKatClick() {
    // The editor lives on the stack; after Accepted its KatCode holds the new category, which
    // showCategories then selects.
    TfiNewProipKat editor(m_store, this);
    editor.IsNew = true;
    if (Dialogs::execModal(editor) == QDialog::Accepted) guarded(this, [&] { showCategories(editor.KatCode); });
}

void TfiProipDiax::btChangeProipKatClick() {
    const ProipCategory* c = currentCategory();
    if (!c) {
        Dialogs::message(msg::nothingToChange(), Icon::Information, this);
        return;
    }
    TfiNewProipKat editor(m_store, this);
    editor.IsNew = false;
    editor.setCategory(c->KatCode, c->KatDescr, c->KatType);
    if (Dialogs::execModal(editor) == QDialog::Accepted) guarded(this, [&] { showCategories(editor.KatCode); });
}

void TfiProipDiax::btDelProipKatClick() {
    const ProipCategory* c = currentCategory();
    if (!c) {
        Dialogs::message(msg::nothingToDelete(), Icon::Information, this);
        return;
    }
    // A copy is taken because showCategories, called inside the block, replaces m_cats and would
    // leave c dangling.
    const ProipCategory cat = *c;
    guarded(this, [&] {
        // A category that still has items is refused before the clerk is asked to confirm.
        if (m_store.categoryHasItems(cat.KatCode)) {
            Dialogs::message(msg::categoryHasItems(), Icon::Warning, this);
            return;
        }
        if (Dialogs::ask(msg::confirmDeleteCategory(cat.KatDescr), Buttons::YesNo, this) != Answer::Yes) return;
        if (const Refusal r = m_store.deleteCategory(cat.KatCode)) {
            Dialogs::message(r.message, Icon::Warning, this);
            return;
        }
        // The position is captured before the reload and then restored, clamped to the new last
        // row; e.g. deleting index 3 of four rows selects index 2. showItems runs again because
        // the current category has changed.
        const int row = dbgProipMast->row() - dbgProipMast->fixedRows();
        showCategories(0);
        if (!m_cats.isEmpty()) {
            m_filling = true;
            dbgProipMast->setRow(dbgProipMast->fixedRows() + std::min<int>(row, int(m_cats.size()) - 1));
            m_filling = false;
            showItems(0);
        }
    });
}

void TfiProipDiax::btNewProipItemClick() {
    const ProipCategory* c = currentCategory();
    if (!c) {
        Dialogs::message(msg::noCategory(), Icon::Information, this);
        return;
    }
    TfiNewProipKatItem editor(m_store, c->KatCode, this);
    editor.IsNew = true;
    if (Dialogs::execModal(editor) == QDialog::Accepted) guarded(this, [&] { showItems(editor.ItemCode); });
}

void TfiProipDiax::btChangeProipItemClick() {
    const ProipItem* i = currentItem();
    if (!i) {
        Dialogs::message(msg::nothingToChange(), Icon::Information, this);
        return;
    }
    TfiNewProipKatItem editor(m_store, i->KatCode, this);
    editor.IsNew = false;
    // The stored amount is passed as it stands, so the editor can keep a value the reading
    // refuses.
    editor.setItem(i->ItemCode, i->ItemDescr, i->ItemPoso);
    if (Dialogs::execModal(editor) == QDialog::Accepted) guarded(this, [&] { showItems(editor.ItemCode); });
}

void TfiProipDiax::btDeleteProipItemClick() {
    const ProipItem* i = currentItem();
    if (!i) {
        Dialogs::message(msg::nothingToDelete(), Icon::Information, this);
        return;
    }
    // A copy is taken because showItems replaces m_items.
    const ProipItem item = *i;
    guarded(this, [&] {
        // An item that still has linked documents is refused before any confirmation.
        if (m_store.itemHasLinks(item.KatCode, item.ItemCode)) {
            Dialogs::message(msg::itemHasLinks(), Icon::Warning, this);
            return;
        }
        if (Dialogs::ask(msg::confirmDeleteItem(item.ItemDescr), Buttons::YesNo, this) != Answer::Yes) return;
        if (const Refusal r = m_store.deleteItem(item.KatCode, item.ItemCode)) {
            Dialogs::message(r.message, Icon::Warning, this);
            return;
        }
        // The same clamped reselection as for categories, followed by a links refresh for the
        // newly current item.
        const int row = dbgEntypa->row() - dbgEntypa->fixedRows();
        showItems(0);
        if (!m_items.isEmpty()) {
            m_filling = true;
            dbgEntypa->setRow(dbgEntypa->fixedRows() + std::min<int>(row, int(m_items.size()) - 1));
            m_filling = false;
            showLinks({});
        }
    });
}

void TfiProipDiax::btInsertParastClick() {
    const ProipItem* i = currentItem();
    if (!i) {
        Dialogs::message(msg::noItem(), Icon::Information, this);
        return;
    }
    const ProipItem item = *i;
    // The frequently used document types (`MYF` = 1) in the picker; none: nothing happens.
    Table& parCat = dmTables().tbl(QStringLiteral("tblParCat"));
    const bool opened = !parCat.active();
    guarded(this, [&] {
        parCat.setFilter({{QStringLiteral("MYF"), Cond::Eq, 1}});
        if (opened) parCat.open();
        parCat.first();
        if (parCat.isEmpty()) return;
        TfiViewPar list(this);
        list.UsePickerCaption(QStringLiteral("Επιλογή Παραστατικού"));
        // A cancelled picker, or no current row in the table, leaves everything unchanged.
        // Otherwise the code and description are read from parCat's current row.
        if (!list.Execute() || !parCat.hasRow()) return;
        const QString code = parCat.asString(QStringLiteral("Code"));
        const QString descr = parCat.asString(QStringLiteral("Descr"));
        if (const Refusal r = m_store.insertLink(item.KatCode, item.ItemCode, code, descr)) {
            Dialogs::message(r.message, Icon::Warning, this);
            return;
        }
        // The newly linked document becomes the current row.
        showLinks(code);
    });
    // Clearing the filter sits in its own block so that it runs even when the first block returned
    // early.
    guarded(this, [&] {
        parCat.clearFilter();
        if (opened) parCat.close();
    });
}

void TfiProipDiax::btDeleteParastClick() {
    const ProipLink* l = currentLink();
    if (!l) {
        Dialogs::message(msg::nothingToUnlink(), Icon::Information, this);
        return;
    }
    const ProipLink link = *l;
    // The confirmation comes before the guarded block, and deleteLink's result is not checked.
    if (Dialogs::ask(msg::confirmUnlink(link.ParastDescr), Buttons::YesNo, this) != Answer::Yes) return;
    guarded(this, [&] {
        m_store.deleteLink(link.KatCode, link.ItemCode, link.ParastCode);
        showLinks({});
    });
}

// Returns true only when the workbook was written and then shown. The period's dates pass through
// FlipDateOrder before budgetWorkbookPath, which takes the year folder from characters 6 to 9 of
// the start.
bool TfiProipDiax::btExportToExcelClick() {
    const EdraRec& c = session().CurrentCompany;
    const BudgetPeriod p = period();
    const QString path = budgetWorkbookPath(c.AFM.str(), FlipDateOrder(p.start), FlipDateOrder(p.end));
    // The in-use check comes before anything is built, so while that file is open only the message
    // appears and nothing is written.
    if (xlsx::workbookInUse(path)) {
        Dialogs::message(budgetInUseMessage(), Icon::Warning, this);
        return false;
    }
    QList<BudgetCategoryRows> rows;
    bool written = false;
    QString error;
    guarded(this, [&] {
        // Every category and its items are read fresh from the store, not from the grids, so the
        // export does not depend on what is selected.
        for (const ProipCategory& cat : m_store.categories()) rows.append({cat, m_store.items(cat.KatCode)});
        const BudgetCompany company{companyPrintName(c.CompanyName.str(), c.LastNameA.str(), c.Name.str()), c.AFM.str(),
                                    c.SubmitDoy.str()};
        WaitCursor wait;
        written = WriteBudgetWorkbook(path, company, rows, error);
    });
    // When nothing was written and error is empty, no further message is shown here.
    if (!written) {
        if (!error.isEmpty()) Dialogs::error(error, this);
        return false;
    }
    // The written file is opened for the clerk only on success.
    xlsx::showWrittenWorkbook(path, this);
    return true;
}

}  // namespace vlt::budget
