/*
 * Builds the document-type list over the data module's cursor tblParCat and runs it as a list or
 * as a picker. The grouping radio sets a filter on MYF, the ListGrid redraws from the cursor, and
 * the fast-find edit moves the cursor to the nearest code; key presses in the grid are fed into
 * that edit by the event filter. Choosing moves the cursor to the marked code and accepts, so the
 * caller reads its choice from tblParCat afterwards. Deleting checks the rights and whether the
 * type is in use before it asks. PickDocumentType wraps opening, filtering, running and closing
 * for callers that only pick.
 */
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "reference/doctypes/TfiViewPar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "reference/lists/ListGrid.h"

namespace vlt {

using reference::DocumentType;

namespace {

// Captions of the four grouping radios; entry i is filtered with MYF = i + 1 in
// rgSelectParastatTypeClick.
const char* const kGroupings[] = {
    "Παραστατικά που χρησιμοποιούνται συχνά",
    "Πιστωτικά ή ακυρωτικά παραστατικά",
    "Ειδικά παραστατικά (π.χ. Τεχν. Εταιρείες, Λαχαναγορά κλπ.)",
    "Λοιπά παραστατικά χωρίς κατηγοριοποίηση",
};

// Equality condition on MYF, shared by the grouping filter and the picker's fixed MYF = 1 filter.
Cond myfIs(int myf) { return Cond{QStringLiteral("MYF"), Cond::Eq, myf}; }

}  // namespace

TfiViewPar::TfiViewPar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiViewPar"));
    setWindowTitle(QStringLiteral("Είδη Παραστατικών"));
    resize(640, 560);

    rgSelectParastatType =
        new QGroupBox(QStringLiteral("Επιλέξτε τα παραστατικά που θέλετε να εμφανιστούν στη λίστα"), this);
    rgSelectParastatType->setObjectName(QStringLiteral("rgSelectParastatType"));
    rgSelectParastatTypeItems = new QButtonGroup(this);
    auto* radios = new QGridLayout(rgSelectParastatType);
    // Two radios per row: row i / 2, column i % 2, so entry 3 sits at row 1, column 1; the button
    // id i is what idClicked passes on.
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kGroupings[i]), rgSelectParastatType);
        r->setObjectName(QStringLiteral("rgSelectParastatType%1").arg(i));
        rgSelectParastatTypeItems->addButton(r, i);
        radios->addWidget(r, i / 2, i % 2);
    }
    // Checking it from code emits no idClicked, so no filter is set here; entry 0 only matches the
    // MYF = 1 filter a caller normally sets.
    rgSelectParastatTypeItems->button(0)->setChecked(true);

    dbgParCat = makeGrid(this, QStringLiteral("dbgParCat"), {QStringLiteral("Κωδικός"), QStringLiteral("Περιγραφή")});
    dbgParCat->setColWidth(0, 110);
    dbgParCat->setColWidth(1, 440);
    dbgParCat->setDefaultRowHeight(20);
    // The lambda fetches tblParCat on each use, so every reload shows the cursor's current filter
    // and rows.
    grid = new lists::ListGrid(dbgParCat, [this]() -> Table& { return parCat(); },
                               {QStringLiteral("Code"), QStringLiteral("Descr")}, QStringLiteral("Code"));

    auto* lbFastFind = new QLabel(QStringLiteral("Γρήγορη Αναζήτηση"), this);
    edFastFind = new QLineEdit(this);
    edFastFind->setObjectName(QStringLiteral("edFastFind"));

    btChange = makeButton(this, QStringLiteral("btChange"), QStringLiteral("Μεταβολή Παραστατικού"));
    btDelete = makeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή Παραστατικού"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    imgSelect = new QLabel(this);
    imgSelect->setObjectName(QStringLiteral("imgSelect"));
    // The label stays hidden and only keeps the glyph that UsePickerCaption puts on the change
    // button.
    imgSelect->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    imgSelect->hide();

    auto* search = new QHBoxLayout;
    search->addWidget(lbFastFind);
    search->addWidget(edFastFind, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btChange);
    buttons->addWidget(btDelete);
    buttons->addStretch(1);
    buttons->addWidget(btExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgSelectParastatType);
    layout->addWidget(dbgParCat, 1);
    layout->addLayout(search);
    layout->addLayout(buttons);

    connect(rgSelectParastatTypeItems, &QButtonGroup::idClicked, this, &TfiViewPar::rgSelectParastatTypeClick);
    connect(dbgParCat, &StringGrid::doubleClicked, this, &TfiViewPar::btChangeClick);
    connect(edFastFind, &QLineEdit::textChanged, this, &TfiViewPar::edFastFindChange);
    connect(btChange, &QPushButton::clicked, this, &TfiViewPar::btChangeClick);
    connect(btDelete, &QPushButton::clicked, this, &TfiViewPar::btDeleteClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    dbgParCat->installEventFilter(this);
    edFastFind->installEventFilter(this);

    // Filled once with whatever filter the caller set before creating the list.
    grid->reload();
    opensOnGrid(*this, dbgParCat);
}

Table& TfiViewPar::parCat() { return dmTables().tbl(QStringLiteral("tblParCat")); }

void TfiViewPar::UsePickerCaption(const QString& caption) {
    btChange->setText(caption);
    btChange->setIcon(QIcon(imgSelect->pixmap()));
    btDelete->hide();
}

void TfiViewPar::SetGrouping(int n) {
    // An out-of-range entry falls back to 0: SetGrouping(7) shows MYF = 1.
    if (n < 0 || n > 3) n = 0;
    rgSelectParastatTypeItems->button(n)->setChecked(true);
    // Called directly because setChecked does not emit idClicked.
    rgSelectParastatTypeClick(n);
}

int TfiViewPar::Grouping() const { return rgSelectParastatTypeItems->checkedId(); }

QStringList TfiViewPar::Codes() const {
    QStringList codes;
    // Column 0 of each data row below the fixed rows.
    for (int i = 0; i < grid->count(); ++i) codes << dbgParCat->cell(0, dbgParCat->fixedRows() + i);
    return codes;
}

QString TfiViewPar::CurrentCode() const { return grid->currentKey(); }

void TfiViewPar::rgSelectParastatTypeClick(int n) {
    guarded(this, [&] {
        Table& t = parCat();
        // The new filter takes the place of the old one: entry 2 shows MYF = 3. The cursor is
        // moved to the first row only when it is open.
        t.setFilter({myfIs(n + 1)});
        if (t.active()) t.first();
    });
    grid->reload();
}

void TfiViewPar::edFastFindChange() {
    const QString text = edFastFind->text();
    // An empty search moves nothing, so clearing the edit leaves the cursor where it is.
    if (text.isEmpty()) return;
    guarded(this, [&] {
        Table& t = parCat();
        if (!t.active()) return;
        t.findNearest({text});
        // Scrolls the grid to the row that findNearest put the cursor on.
        grid->showCursorRow();
    });
}

void TfiViewPar::btChangeClick() {
    const QString code = CurrentCode();
    if (code.isEmpty()) return;  // nothing to choose
    // Puts the tblParCat cursor on the chosen code, which is what the caller reads after Execute
    // returns true.
    grid->moveTo(code);
    accept();
}

void TfiViewPar::btDeleteClick() {
    // Deleting needs the "D" right.
    if (!RightsGate(QStringLiteral("D"), this)) return;
    const QString code = CurrentCode();
    if (code.isEmpty()) {
        Dialogs::message(QStringLiteral("Δεν υπάρχουν τύποι παραστατικού προς διαγραφή. Η διαδικασία ακυρώνεται"),
                         Icon::Information, this);
        return;
    }
    try {
        Database& db = dmTables().db();
        // A type that documents, scenarios, import mappings or budget items name stays.
        if (const auto use = reference::findDocumentTypeUse(db, code)) {
            Dialogs::message(reference::documentTypeInUseMessage(code, *use), Icon::Warning, this);
            return;
        }
        const QString question =
            QStringLiteral("Θέλετε να διαγράψετε τον τύπο παραστατικού \"") + code + QStringLiteral("\";");
        // Only Yes deletes.
        if (Dialogs::ask(question, Buttons::YesNo, this) != Answer::Yes) return;
        reference::deleteDocumentType(db, code);
        Table& t = parCat();
        // Re-reads the open cursor so that it no longer holds the deleted row.
        if (t.active()) t.refresh();
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
    }
    // Reached after a delete or a storage error; the early returns leave the grid as it was.
    grid->reload();
}

bool TfiViewPar::Execute() {
    // Reloaded so that the rows follow the filter and cursor the caller set after construction.
    grid->reload();
    return Dialogs::execModal(*this) == QDialog::Accepted;
}

bool TfiViewPar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* ke = static_cast<QKeyEvent*>(event);
    const int key = ke->key();
    const auto choose = [this] { btChangeClick(); };
    // In the edit, only what pickerGridKeyPress takes is handled here; every other key reaches the
    // edit as typing.
    if (watched == edFastFind) return lists::pickerGridKeyPress(*this, *ke, choose);
    if (watched != dbgParCat) return QDialog::eventFilter(watched, event);
    if (lists::pickerGridKeyPress(*this, *ke, choose)) return true;
    // Backspace empties the whole search instead of taking back one character.
    if (key == Qt::Key_Backspace) {
        edFastFind->clear();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
        // The search is emptied so that the next character starts a new search from where the
        // arrows left the cursor.
        edFastFind->clear();
        return false;  // the grid moves as usual
    }
    const QString typed = ke->text();
    // A printable character typed without Ctrl goes to the search: typing "1" and then "2" sets
    // the edit to "12", and textChanged then looks up "12".
    if (typed.size() == 1 && typed[0].unicode() >= 0x20 && !(ke->modifiers() & Qt::ControlModifier)) {
        // A character from "0" on searches on; any lower one (a blank, a quote) starts afresh.
        if (typed[0] >= QLatin1Char('0'))
            edFastFind->setText(edFastFind->text() + typed);
        else
            edFastFind->clear();
        return true;
    }
    return false;
}

std::optional<DocumentType> PickDocumentType(QWidget* parent, const QString& chooseCaption,
                                             const QString& emptyMessage) {
    std::optional<DocumentType> chosen;
    Table& t = dmTables().tbl(QStringLiteral("tblParCat"));
    // Remembers whether this call opened the cursor, so that only then is it closed at the end.
    const bool opened = !t.active();
    guarded(parent, [&] {
        t.setFilter({myfIs(1)});
        if (opened) t.open();
        t.first();
        // Emptiness is judged under the MYF = 1 filter, so a table whose types all fall in other
        // groupings still gets the message.
        if (t.isEmpty()) {
            Dialogs::message(emptyMessage, Icon::Information, parent);
        } else {
            TfiViewPar list(parent);
            list.UsePickerCaption(chooseCaption);
            // A type is returned only when the list was accepted and the cursor stands on a row.
            if (list.Execute() && t.hasRow()) chosen = reference::currentDocumentType(t);
        }
    });
    // The filter is cleared even when the caller had the cursor open.
    t.clearFilter();
    if (opened) t.close();
    return chosen;
}

}  // namespace vlt
