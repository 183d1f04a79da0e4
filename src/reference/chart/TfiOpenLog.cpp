/*
 * A modal account picker with two tabs: the first lists income or expense accounts, the second
 * tax-only accounts, which also carry their routing flags and codes. Pick configures it,
 * FillAccountLists loads both grids from the store as rows of strings, and chosen() parses the
 * selected row back into a PickedAccount. ReferenceDate must be set before the lists are filled,
 * because the store query reads it. Select, Enter and double-click all go through btSelectClick,
 * which only accepts when a real row is chosen.
 */
#include "reference/chart/TfiOpenLog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "core/widgets/EntryKeys.h"
#include "reference/lists/ListGrid.h"

namespace vlt::chart {

namespace {
const QStringList kTitles = {QStringLiteral("Κωδικός"), QStringLiteral(" Περιγραφή Λογαριασμού ")};
const QList<int> kWidths = {60, 480};
// Booleans are stored in the grid as "1"/"0"; chosen() compares against "1" to read them back.
QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
}  // namespace

TfiOpenLog::TfiOpenLog(QWidget* parent) : QDialog(parent), m_store(dmTables()) {
    setObjectName(QStringLiteral("fiOpenLog"));
    setWindowTitle(QStringLiteral("Επιλογή Λογαριασμου"));
    resize(640, 520);

    pcLogs = new QTabWidget(this);
    pcLogs->setObjectName(QStringLiteral("pcLogs"));
    sgLogs = new StringGrid(this);
    sgTaxis = new StringGrid(this);
    // 7 and 16 match the number of cells in the rows FillAccountLists builds for the ordinary and
    // tax-only grids.
    setUpGrid(*sgLogs, QStringLiteral("sgLogs"), 7, kTitles, kWidths);
    setUpGrid(*sgTaxis, QStringLiteral("sgTaxis"), 16, kTitles, kWidths);
    pcLogs->addTab(sgLogs, QStringLiteral("Λογαριασμοί Εσόδων"));
    pcLogs->addTab(sgTaxis, QStringLiteral("Λογαριασμοί ΤΑΞΗΣ"));

    btSelect = makeButton(this, QStringLiteral("btSelect"), QStringLiteral("Επιλογή Λογαριασμού"));
    btSelect->setDefault(true);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcLogs, 1);
    layout->addLayout(buttonRow({btSelect, btExit}));

    connect(btSelect, &QPushButton::clicked, this, &TfiOpenLog::btSelectClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    for (StringGrid* g : {sgLogs, sgTaxis}) {
        connect(g, &StringGrid::doubleClicked, this, &TfiOpenLog::btSelectClick);
        g->installEventFilter(this);
    }
    // The window opens with focus on whichever grid belongs to the current tab.
    opensOnGrid(*this, [this]() -> QAbstractItemView* { return pcLogs->currentIndex() == 1 ? sgTaxis : sgLogs; });
}

bool TfiOpenLog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_F6) {
            // F6 flips between tab 0 and tab 1 and moves focus into the grid now shown.
            pcLogs->setCurrentIndex(1 - pcLogs->currentIndex());
            pcLogs->currentWidget()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (lists::pickerGridKeyPress(*this, *ke, [this] { btSelectClick(); })) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfiOpenLog::FillAccountLists(const AccountFilter& filter) {
    std::vector<QStringList> main, taxis;
    guarded(this, [&] {
        for (const Account& a : m_store.pickerAccounts(filter, ReferenceDate)) {
            QStringList row = {a.code,
                               a.descr,
                               QString::number(a.key.Type),
                               a.key.PrimeLog,
                               a.key.SecLog,
                               QString::number(a.key.FPAType),
                               QString::number(a.key.FPAKat)};
            // Types above Expense go to the tax-only grid and gain nine routing cells, 7 through
            // 15, in the order chosen() reads them.
            if (a.key.Type > Expense) {
                const Routing& t = a.routing;
                row << QString::number(t.TaxisType) << flag(t.TaxisFPAPer) << t.TaxisFPAPerCode << flag(t.TaxisFPAEka)
                    << t.TaxisFPAEkaCode << flag(t.TaxisE3) << t.TaxisE3Code << t.TaxisE3Prosimo << QString::number(t.TaxisEnimSyn);
                taxis.push_back(row);
            } else {
                main.push_back(row);
            }
        }
    });
    if (main.empty()) main.push_back({});  // the title row and one empty row
    if (taxis.empty()) taxis.push_back({});
    sgLogs->setRows(std::move(main));
    sgTaxis->setRows(std::move(taxis));
}

void TfiOpenLog::btSelectClick() {
    // Uses the current column, or column 0 when there is no valid index; the cell must be
    // non-empty and the row must lie below the fixed title rows.
    const StringGrid* g = pcLogs->currentIndex() == 1 ? sgTaxis : sgLogs;
    const QModelIndex current = g->currentIndex();
    const int col = current.isValid() ? current.column() : 0;
    if (!g->cell(col, g->row()).isEmpty() && g->row() >= g->fixedRows()) {
        accept();
        return;
    }
    Dialogs::message(msg::noAccountChosen(), Icon::Warning, this);
}

std::optional<PickedAccount> TfiOpenLog::chosen() const {
    const bool taxisPage = pcLogs->currentIndex() == 1;
    const StringGrid* g = taxisPage ? sgTaxis : sgLogs;
    const QStringList c = g->rowCells(g->row());
    // No account is returned on a title row or a row with an empty code, such as the placeholder
    // row added when a list is empty.
    if (g->row() < g->fixedRows() || c.value(0).isEmpty()) return std::nullopt;
    PickedAccount p;
    p.code = c.value(0);
    p.descr = c.value(1);
    // The key is rebuilt from cells 2–6: type, group, category, regime and class.
    p.key = {c.value(2).toInt(), c.value(3), c.value(4), c.value(5).toInt(), c.value(6).toInt()};
    p.fromTaxisPage = taxisPage;
    if (taxisPage) {
        p.TaxisType = c.value(7).toInt();
        p.TaxisFPAPer = c.value(8) == QLatin1String("1");
        p.TaxisFPAPerCode = c.value(9);
        p.TaxisFPAEka = c.value(10) == QLatin1String("1");
        p.TaxisFPAEkaCode = c.value(11);
        p.TaxisE3 = c.value(12) == QLatin1String("1");
        p.TaxisE3Code = c.value(13);
        p.TaxisE3Prosimo = c.value(14);
        p.TaxisEnimSyn = c.value(15).toInt();
    }
    return p;
}

std::optional<PickedAccount> TfiOpenLog::Pick(const AccountFilter& filter, const QString& referenceDate, QWidget* parent) {
    TfiOpenLog picker(parent);
    bool ordinaryGroup = false;
    // Group codes are compared as strings. With groups "01" and "05", no pair counts as ordinary
    // and the picker opens on the tax-only tab; a "20" keeps it on the first tab.
    for (const AccountFilter::Pair& p : filter.pairs) ordinaryGroup = ordinaryGroup || p.group >= QLatin1String("10");
    if (!ordinaryGroup) picker.pcLogs->setCurrentIndex(1);
    picker.pcLogs->setTabText(0, filter.side == Income ? QStringLiteral("Λογαριασμοί Εσόδων") : QStringLiteral("Λογαριασμοί Εξόδων"));
    picker.ReferenceDate = referenceDate;
    picker.FillAccountLists(filter);
    // Nothing is returned if the dialog is closed without accepting; otherwise the row under the
    // cursor of the current tab is parsed.
    if (Dialogs::execModal(picker) != QDialog::Accepted) return std::nullopt;
    return picker.chosen();
}

}  // namespace vlt::chart
