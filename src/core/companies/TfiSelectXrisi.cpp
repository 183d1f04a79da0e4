/*
 * Builds the fiscal-year picker over a Table cursor held by reference. The constructor copies each
 * row's code and description into the grid and a parallel code list, then puts the grid on the row
 * of the cursor's current year. Choosing maps the grid row back to a code and moves the cursor
 * there with locate, and that cursor position is the window's result. Enter, Esc and double click
 * on the grid are routed through the event filter and the click handlers.
 */
#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiSelectXrisi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"

namespace vlt {

TfiSelectXrisi::TfiSelectXrisi(Table* xrisi, QWidget* parent)
    : QDialog(parent), m_xrisi(xrisi ? *xrisi : dmTables().tbl(QStringLiteral("tblXrisi"))) {
    setObjectName(QStringLiteral("fiSelectXrisi"));
    setWindowTitle(QStringLiteral("Επιλογή Διαχειριστικής Χρήσης"));
    resize(460, 360);

    gbXrisi = new QGroupBox(QStringLiteral("Διαθέσιμες Διαχειριστικές Χρήσεις"), this);
    gbXrisi->setObjectName(QStringLiteral("gbXrisi"));
    dbXrisi = makeGrid(gbXrisi, QStringLiteral("dbXrisi"), {QStringLiteral("Περιγραφή Χρήσης")});
    dbXrisi->setColWidth(0, 380);
    auto* inner = new QVBoxLayout(gbXrisi);
    inner->addWidget(dbXrisi);

    btSelectXrisi = makeButton(this, QStringLiteral("btSelectXrisi"), QStringLiteral("Επιλογή Χρήσης"));
    btSelectXrisi->setDefault(true);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbXrisi, 1);
    layout->addLayout(buttonRow({btSelectXrisi, btExit}));

    // The rows of the open cursor, in its order; the grid starts on the cursor's row.
    const int start = m_xrisi.hasRow() ? m_xrisi.asInteger(QStringLiteral("AA")) : 0;
    std::vector<QStringList> rows;
    // Codes and descriptions are appended together, so entry i of m_codes belongs to data row i of
    // the grid.
    for (const QVariantList& r : m_xrisi.rows({QStringLiteral("AA"), QStringLiteral("Descr")})) {
        m_codes << r.value(0).toInt();
        rows.push_back({r.value(1).toString()});
    }
    dbXrisi->setRows(std::move(rows));
    // Grid rows count the title rows too: with one fixed row, the code at index 2 is shown on grid
    // row 3. When the start code is not listed, the grid's own current row is left as it is.
    if (const int i = int(m_codes.indexOf(start)); i >= 0) dbXrisi->setRow(i + dbXrisi->fixedRows());

    connect(btSelectXrisi, &QPushButton::clicked, this, &TfiSelectXrisi::btSelectXrisiClick);
    connect(btExit, &QPushButton::clicked, this, &TfiSelectXrisi::btExitClick);
    setClosesWindow(btExit);
    connect(dbXrisi, &StringGrid::doubleClicked, this, &TfiSelectXrisi::btSelectXrisiClick);
    dbXrisi->installEventFilter(this);
    opensOnGrid(*this, dbXrisi);
}

void TfiSelectXrisi::btSelectXrisiClick() {
    // The reverse of the offset above; a title row or an empty grid gives an index out of range
    // and the window stays open.
    const int i = dbXrisi->row() - dbXrisi->fixedRows();
    if (i < 0 || i >= m_codes.size()) return;
    // When no row has that code, the cursor is not confirmed on a year, so the window does not
    // accept.
    if (!m_xrisi.locate({Cond{QStringLiteral("AA"), Cond::Eq, m_codes[i]}})) return;
    accept();
}

void TfiSelectXrisi::btExitClick() { reject(); }

bool TfiSelectXrisi::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbXrisi && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            btSelectXrisiClick();
            return true;
        }
        // Esc on the grid rejects here, before the dialog's own key handling sees it.
        if (ke->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt
