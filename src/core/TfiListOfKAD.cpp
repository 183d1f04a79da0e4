/*
 * Builds the activity-code picker: a search row, a two-column grid of codes and descriptions, and
 * a box with the selected code beside a select button. A grid click copies the current row into
 * edCode and lbDescr. That copy is what acceptChoice checks and what Pick returns, so the box
 * holds the choice. Typing restarts the search from the first data row, and the next and previous
 * buttons search from beside the current row. An event filter turns typed characters into their
 * GreekUpperKey form before the line edit gets them. FillFromAllKAD loads the table and sorts by
 * code, and Pick runs filling, showing and reading in that order.
 */
#include "core/widgets/EntryKeys.h"
#include "core/TfiListOfKAD.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CodeTables.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/GridSort.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"

namespace vlt {

TfiListOfKAD::TfiListOfKAD(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiListOfKAD"));
    setWindowTitle(QStringLiteral("Αναζήτηση Κωδικού Αριθμού Δραστηριότητας"));
    resize(990, 600);

    auto* lbSearch = new QLabel(QStringLiteral("Αναζήτηση :"), this);
    edSearchStr = new QLineEdit(this);
    edSearchStr->setObjectName(QStringLiteral("edSearchStr"));
    btSearchNext = makeButton(this, QStringLiteral("btSearchNext"), QStringLiteral("Επομ. εύρεση"));
    btSearchPrev = makeButton(this, QStringLiteral("btSearchPrev"), QStringLiteral("Προηγ. εύρεση"));

    sgKAD = new StringGrid(this);
    setUpGrid(*sgKAD, QStringLiteral("sgKAD"), 2, {QStringLiteral("Κωδικός"), QStringLiteral("Περιγραφή")}, {116, 824});
    sgKAD->setDefaultRowHeight(18);
    sgKAD->setColAlignment(0, Qt::AlignHCenter | Qt::AlignTop);
    sgKAD->setColAlignment(1, Qt::AlignLeft | Qt::AlignTop);
    // The header mark starts on m_sortedCol, which is 0 until a sort changes it.
    sgKAD->setHeaderMark(m_sortedCol);

    gbSelectedKAD = new QGroupBox(QStringLiteral("Επιλεγμένος Κ.Α.Δ."), this);
    gbSelectedKAD->setObjectName(QStringLiteral("gbSelectedKAD"));
    edCode = new QLineEdit(gbSelectedKAD);
    edCode->setObjectName(QStringLiteral("edCode"));
    edCode->setReadOnly(true);
    edCode->setFixedWidth(116);
    lbDescr = new QLabel(gbSelectedKAD);
    lbDescr->setObjectName(QStringLiteral("lbDescr"));
    btSelectKAD = makeButton(this, QStringLiteral("btSelectKAD"), QStringLiteral("Επιλογή Κ.Α.Δ."));

    auto* top = new QHBoxLayout;
    top->addWidget(lbSearch);
    top->addWidget(edSearchStr, 1);
    top->addWidget(btSearchNext);
    top->addWidget(btSearchPrev);
    auto* selected = new QHBoxLayout(gbSelectedKAD);
    selected->addWidget(edCode);
    selected->addWidget(lbDescr, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(gbSelectedKAD, 1);
    bottom->addWidget(btSelectKAD);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sgKAD, 1);
    layout->addLayout(bottom);

    connect(sgKAD, &StringGrid::clicked, this, &TfiListOfKAD::sgKADClick);
    connect(sgKAD, &StringGrid::doubleClicked, this, &TfiListOfKAD::sgKADDblClick);
    connect(sgKAD, &StringGrid::headerReleased, this, &TfiListOfKAD::sgKADHeaderRelease);
    connect(edSearchStr, &QLineEdit::textChanged, this, &TfiListOfKAD::edSearchStrChange);
    connect(btSearchNext, &QPushButton::clicked, this, &TfiListOfKAD::btSearchNextClick);
    connect(btSearchPrev, &QPushButton::clicked, this, &TfiListOfKAD::btSearchPrevClick);
    connect(btSelectKAD, &QPushButton::clicked, this, &TfiListOfKAD::btSelectKADClick);
    // The filter sees the search box's keys and input-method text before the line edit does, so it
    // can convert or consume them.
    edSearchStr->installEventFilter(this);
    edSearchStr->setFocus();
}

void TfiListOfKAD::SortByColumn(int col) {
    // The row current before the sort is kept, so the code can tell whether the sort left the same
    // row number current.
    const int before = sgKAD->row();
    SortGridByColumn(*sgKAD, col, SortAsText, 0, true);
    m_sortedCol = col;
    sgKAD->setHeaderMark(col);
    // The sort leaves the first row current; when it was current already, a selection shown
    // must follow the row that now stands there.
    if (sgKAD->row() == before && !edCode->text().isEmpty()) sgKADClick();
}

bool TfiListOfKAD::SearchKAD(int startRow, bool forward) {
    const QString text = edSearchStr->text();
    if (text.isEmpty()) return false;
    // The first character picks the column: "01" looks among codes that start with "01", and any
    // text not starting with a digit looks inside descriptions.
    const bool byCode = text[0] >= u'0' && text[0] <= u'9';
    // Descriptions are written in small letters with accents, the typed text in capitals: both
    // are compared by their search keys.
    const auto matches = [&](int r) {
        return byCode ? sgKAD->cell(0, r).startsWith(text) : GreekSearchContains(sgKAD->cell(1, r), text);
    };
    int found = -1;
    if (forward) {
        // Forward search starts no earlier than the first non-fixed row, so header rows are
        // skipped, and it stops at the first match.
        for (int r = std::max(startRow, sgKAD->fixedRows()); r < sgKAD->rowCount() && found < 0; ++r)
            if (matches(r)) found = r;
    } else {
        // Backward search starts no later than the last row and stops above the fixed rows; a
        // startRow below them searches nothing and returns false.
        for (int r = std::min(startRow, sgKAD->rowCount() - 1); r >= sgKAD->fixedRows() && found < 0; --r)
            if (matches(r)) found = r;
    }
    // Without a match, the current row and the selection box stay as they were.
    if (found < 0) return false;
    if (found == sgKAD->row()) sgKADClick();  // a match on the current row selects it as well
    else sgKAD->setRow(found);
    sgKAD->viewport()->update();
    return true;
}

void TfiListOfKAD::sgKADClick() {
    // The selection box takes both cells of whatever row is current, so the description shown
    // always matches the code shown.
    const int r = sgKAD->row();
    edCode->setText(sgKAD->cell(0, r));
    lbDescr->setText(sgKAD->cell(1, r));
}

void TfiListOfKAD::sgKADDblClick() { acceptChoice(); }

void TfiListOfKAD::sgKADHeaderRelease(int col) {
    // Only a real column index sorts; any other index reported by the header is ignored.
    if (col >= 0 && col < sgKAD->colCount()) SortByColumn(col);
}

// Each change of the text searches again from row 1, so the first matching row wins; clearing the
// text moves nothing.
void TfiListOfKAD::edSearchStrChange() { SearchKAD(1, true); }
// Starting one past the current row stops a repeated search from finding the same row again; the
// previous search below starts one before it.
void TfiListOfKAD::btSearchNextClick() { SearchKAD(sgKAD->row() + 1, true); }
void TfiListOfKAD::btSearchPrevClick() { SearchKAD(sgKAD->row() - 1, false); }
void TfiListOfKAD::btSelectKADClick() { acceptChoice(); }

void TfiListOfKAD::acceptChoice() {
    // The list's section letters head its parts: no activity takes one as its code.
    const QString code = edCode->text();
    // An empty code skips this check, so the dialog closes accepted with nothing selected; a code
    // that fails officialActivityForm keeps the dialog open.
    if (!code.isEmpty() && !codetables::officialActivityForm(code)) {
        Dialogs::message(QStringLiteral("Ο «%1» είναι τομέας του καταλόγου, όχι Κ.Α.Δ.: επιλέξτε έναν κωδικό δραστηριότητας.")
                             .arg(code),
                         Icon::Warning, this);
        return;
    }
    accept();
}

bool TfiListOfKAD::Execute() { return Dialogs::execModal(*this) == QDialog::Accepted; }

bool TfiListOfKAD::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the search box selects the shown code and is consumed, so it is never typed.
    if (watched == edSearchStr && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            btSelectKADClick();
            return true;  // the Enter character goes no further
        }
        const QString typed = ke->text();
        // A single printable character is replaced by its GreekUpperKey form when that differs;
        // otherwise the key passes on unchanged.
        if (typed.size() == 1 && typed[0].isPrint()) {
            const QChar upper = GreekUpperKey(typed[0]);
            if (upper != typed[0]) {
                edSearchStr->insert(QString(upper));
                return true;
            }
        }
    }
    if (watched == edSearchStr && event->type() == QEvent::InputMethod) {
        // Letters composed by an input method (accents, dead keys) are typed keys as well.
        auto* ime = static_cast<QInputMethodEvent*>(event);
        // Committed input-method text is converted the same way and written back into the event,
        // which then continues to the line edit.
        QString text = ime->commitString();
        for (QChar& c : text) c = GreekUpperKey(c);
        if (text != ime->commitString()) ime->setCommitString(text, ime->replacementStart(), ime->replacementLength());
    }
    return QDialog::eventFilter(watched, event);
}

void TfiListOfKAD::FillFromAllKAD(TfiListOfKAD& window, TdmTables& dm) {
    Table& t = dm.tbl(QStringLiteral("tblAllKAD"));
    // The rows arrive ordered by the table's key columns joined as an ORDER BY list.
    const QString order = t.def().key.join(QStringLiteral(", "));
    std::vector<QStringList> rows;
    dm.db().forEach(QStringLiteral("SELECT Code, Descr FROM %1 ORDER BY %2").arg(t.qualifiedName(), order), {},
                    [&](const Row& r) {
                        rows.push_back({r.text(0), r.text(1)});
                        return true;
                    });
    // The collected rows are moved into the grid at once; the sort that follows sets the header
    // mark and m_sortedCol to the code column.
    window.sgKAD->setRows(std::move(rows));
    window.SortByColumn(0);
}

void TfiListOfKAD::FillFromAllKAD(TfiListOfKAD& window) { FillFromAllKAD(window, dmTables()); }

bool TfiListOfKAD::Pick(QWidget* parent, QString& code, QString& descr) {
    TfiListOfKAD list(parent);
    try {
        FillFromAllKAD(list);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), parent);
        return false;
    }
    if (!list.Execute()) return false;
    // The dialog is a local that is still alive after Execute, so its selection box can be read
    // here.
    code = list.edCode->text();
    descr = list.lbDescr->text();
    return true;
}

}  // namespace vlt
