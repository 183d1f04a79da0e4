/*
 * Shows the breakdown tables of E3 codes as grids of amount cells, one scrolling tab per breakdown
 * group, and copies them to and from an E3Record. Each group's block codes become columns and its
 * lines become rows, with element 0 of each column as the total under them. Cells of derived
 * columns and of the total row are disabled and filled only by PinCodesPlusCalculate, which reruns
 * whenever a line cell is left. LoadBreakdownTab and StoreBreakdownTab move the cells of the group
 * holding a code through the record's pin blocks. ShowOnlyTab hides every tab but TabCode, and
 * done keeps the dialog open on acceptance while any cell's amount cannot be kept exactly.
 */
#include "e3/TfiE3PlusPinCodesDet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3AmountEdit.h"
#include "e3/E3Layout.h"
#include "platform/Dialogs.h"

namespace vlt::e3 {

namespace {

// Background of the cells that are typed in; kPinMoneyGreen marks derived and total cells.
const QColor kPinInfoBk(255, 255, 225);
const QColor kPinMoneyGreen(0xC0, 0xDC, 0xC0);

// Pads to three digits: 7 gives 007.
QString pinColumnHead(int code) { return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')); }

}  // namespace

TfiE3PlusPinCodesDet::TfiE3PlusPinCodesDet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiE3PlusPinCodesDet"));
    setWindowTitle(QStringLiteral("Διαχείριση Πρόσθετων Πινάκων Εντύπου Ε3"));
    resize(1042, 574);
    auto* layout = new QVBoxLayout(this);
    pgE3PlusTabs = new QTabWidget(this);
    pgE3PlusTabs->setObjectName(QStringLiteral("pgE3PlusTabs"));
    layout->addWidget(pgE3PlusTabs, 1);
    for (const BreakdownGroup& g : breakdownGroups()) {
        auto* tab = new QScrollArea(pgE3PlusTabs);
        tab->setObjectName(QStringLiteral("tb") + QString::number(g.tab));
        tab->setProperty("Tag", g.tab);
        tab->setWidgetResizable(true);
        auto* content = new QWidget(tab);
        auto* grid = new QGridLayout(content);
        auto* title = new QLabel(g.caption.trimmed() + QStringLiteral(". ") + breakdownTitle(g.tab), content);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        // Grid rows: 0 is the title spanning the caption column and one column per block, 1 the
        // column heads, 2..lines+1 the lines, and lines+2 the totals.
        grid->addWidget(title, 0, 0, 1, int(g.blocks.size()) + 1);
        // Each line with its number and its words on the official table.
        const QList<QString> lines = breakdownLineCaptions(g.tab);
        for (int k = 1; k <= g.lines; ++k) {
            // lines.value gives an empty caption when the list is shorter than g.lines.
            auto* line = new QLabel(pinColumnHead(k) + QLatin1Char(' ') + lines.value(k - 1), content);
            line->setWordWrap(true);
            line->setMinimumWidth(260);
            grid->addWidget(line, k + 1, 0);
        }
        grid->addWidget(new QLabel(QStringLiteral("Σύνολο"), content), g.lines + 2, 0);
        // Column by column, so that the tab order runs down the lines of a column.
        for (int c = 0; c < g.blocks.size(); ++c) {
            const int code = g.blocks[c];
            auto* head = new QLabel(breakdownColumnCaption(g.tab, code), content);
            head->setAlignment(Qt::AlignCenter);
            grid->addWidget(head, 1, c + 1);
            const bool derived = g.derived.contains(code);
            for (int k = 1; k <= g.lines + 1; ++k) {
                // The extra pass k = lines + 1 is the total cell, element 0, placed on the Σύνολο
                // row.
                const int element = k <= g.lines ? k : 0;
                auto* e = new E3AmountEdit(content);
                e->setObjectName(QStringLiteral("edPinCode%1_%2").arg(code).arg(element));
                e->setFrame(false);
                e->setFont(bold);
                const bool green = derived || element == 0;
                QPalette p = e->palette();
                p.setColor(QPalette::Base, green ? kPinMoneyGreen : kPinInfoBk);
                p.setColor(QPalette::Disabled, QPalette::Base, green ? kPinMoneyGreen : kPinInfoBk);
                // Disabled text keeps the active text colour, so computed cells read like typed
                // ones.
                p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
                e->setPalette(p);
                e->setEnabled(!green);
                // Only line cells trigger the recalculation; totals are never typed in.
                if (element != 0) connect(e, &QxEdit::exited, this, [this] { PinCodesPlusCalculate(); });
                e->installEventFilter(this);
                // The code and element key is how value, put and the load and store methods find a
                // cell.
                m_edits.insert(key(code, element), e);
                grid->addWidget(e, k + 1, c + 1);
            }
        }
        // The stretch below the totals keeps the grid at the top of the tab.
        grid->setRowStretch(g.lines + 3, 1);
        tab->setWidget(content);
        pgE3PlusTabs->addTab(tab, g.caption);
    }
    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Καταχώριση δεδομένων"));
    btClose = makeButton(this, QStringLiteral("btClose"), QStringLiteral("Έξοδος"));
    // Save goes through accept and so through done, where the amounts are checked.
    connect(btSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btClose);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btSave);
    bottom->addStretch();
    bottom->addWidget(btClose);
    layout->addLayout(bottom);
}

// A code or element with no cell reads as 0, and put ignores it, so the calculation may name codes
// that have no cells here.
double TfiE3PlusPinCodesDet::value(int code, int k) const {
    const TEditReal* e = edit(code, k);
    return e ? e->Value() : 0;
}

void TfiE3PlusPinCodesDet::put(int code, int k, double v) {
    if (TEditReal* e = edit(code, k)) e->setValue(v);
}

void TfiE3PlusPinCodesDet::LoadBreakdownTab(const E3Record& rec, int code) {
    const BreakdownGroup* g = breakdownGroup(code);
    if (!g) return;
    for (int block : g->blocks) {
        // pinBlock is indexed by element: 0 is the total, 1..lines are the lines.
        const auto elements = rec.Details.pinBlock(block);
        // A line beyond what the record keeps to the cent shows as it was worked out.
        for (int k = 0; k <= g->lines; ++k) put(block, k, double(rec.amount(elements[size_t(k)])));
    }
}

void TfiE3PlusPinCodesDet::StoreBreakdownTab(E3Record& rec, int code) const {
    const BreakdownGroup* g = breakdownGroup(code);
    if (!g) return;
    for (int block : g->blocks) {
        const auto elements = rec.Details.pinBlock(block);
        // Totals are written back too, as the cells hold them after the last calculation.
        for (int k = 0; k <= g->lines; ++k) rec.setAmount(elements[size_t(k)], value(block, k));
    }
}

void TfiE3PlusPinCodesDet::ShowOnlyTab() {
    for (int i = 0; i < pgE3PlusTabs->count(); ++i) {
        const bool shown = pgE3PlusTabs->widget(i)->property("Tag").toInt() == TabCode;
        pgE3PlusTabs->setTabVisible(i, shown);
        if (shown) pgE3PlusTabs->setCurrentIndex(i);
    }
}

// The difference cells are filled before their columns are summed, so those totals include the new
// lines.
void TfiE3PlusPinCodesDet::PinCodesPlusCalculate() {
    const auto sumLines = [this](int code, int lines) {
        double s = 0;
        for (int k = 1; k <= lines; ++k) s += value(code, k);
        put(code, 0, s);
    };
    sumLines(102, 6);
    for (int code : {202, 302, 313}) sumLines(code, 5);
    // Income: a positive difference is the tax base over the accounting base.
    for (int k = 1; k <= 3; ++k) {
        const double a = value(706, k), b = value(714, k);
        // With a = 100 and b = 130, 722 gets 30 and 730 gets 0; with a = 130 and b = 100 the 30
        // goes to 730.
        put(722, k, b >= a ? b - a : 0);
        put(730, k, b >= a ? 0 : a - b);
    }
    for (int code : {706, 714, 722, 730}) sumLines(code, 3);
    // Expenses: a positive difference is the accounting base over the tax base.
    for (int k = 1; k <= 6; ++k) {
        const double a = value(707, k), b = value(715, k);
        // With a = 50 and b = 80, 723 gets 0 and 731 gets 30.
        put(723, k, b >= a ? 0 : a - b);
        put(731, k, b >= a ? b - a : 0);
    }
    for (int code : {707, 715, 723, 731}) sumLines(code, 6);
    // Each group named here must exist and have at least five blocks. The first four columns are
    // summed down, then the fifth gets their sum line by line (10 + 20 + 0 + 5 = 35), and at k = 0
    // the sum of their totals.
    for (int tab : {161, 181, 185, 198, 800, 801, 802, 803, 144, 150}) {
        const BreakdownGroup* g = breakdownGroup(tab);
        for (int c = 0; c < 4; ++c) sumLines(g->blocks[c], g->lines);
        for (int k = 0; k <= g->lines; ++k) {
            double s = 0;
            for (int c = 0; c < 4; ++c) s += value(g->blocks[c], k);
            put(g->blocks[4], k, s);
        }
    }
}

void TfiE3PlusPinCodesDet::done(int result) {
    // Only acceptance is checked; rejecting always closes.
    if (result == QDialog::Accepted && !amountsKeptExactly()) return;
    QDialog::done(result);
}

bool TfiE3PlusPinCodesDet::amountsKeptExactly() {
    // The line being typed in is left first: a value it refuses confirms nothing.
    if (!leaveTypingField()) return false;
    const BreakdownGroup* g = breakdownGroup(TabCode);
    // A TabCode with no group has nothing to check.
    if (!g) return true;
    // Totals are worked out again first, so the check sees what would be stored.
    PinCodesPlusCalculate();
    // A total worked out beyond what the record keeps to the cent is not taken changed.
    for (int block : g->blocks)
        for (int k = 0; k <= g->lines; ++k)
            if (TEditReal* e = edit(block, k); e && !e3KeepsExactly(e->Value())) {
                Dialogs::message(e3NotKeptMessage(e->Value()), Icon::Warning, this);
                return false;
            }
    return true;
}

bool TfiE3PlusPinCodesDet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Only keys with no modifier or from the keypad move focus; combinations with Shift, Ctrl
        // or Alt reach the cell.
        if ((k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) && moveFocusByKey(*this, *k))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::e3
