/*
 * Builds the account list dialog: three grids on tabs, a read-only information panel and the
 * action buttons. FillAccountGrids reads every account at farDate from ChartStore, puts each on a
 * page by its type, and keeps m_keys in step with the grid rows, so keyAt can map a grid row back
 * to an account key (row 0 is the title, row 1 the first account). ShowCurrentAccount fills the
 * panel from the current row of the active grid. pcLogsChange shows the tax-only group and enables
 * the change button only on page 2 and only for the admin user. Insert, change and delete each
 * pass a rights check first and rebuild the grids and panel afterwards.
 */
#include "reference/chart/TfiViewLog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Rights.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "core/widgets/EntryKeys.h"
#include "reference/chart/TfiNewLog.h"

namespace vlt::chart {

namespace {

// All three grids share these two titles and widths; every column after the description stays
// hidden.
const QStringList kTitles = {QStringLiteral("Κωδικός"), QStringLiteral(" Περιγραφή Λογαριασμού ")};
const QList<int> kWidths = {60, 530};

// A read-only field of an information panel, in its own row of the panel's form.
QLineEdit* panelField(QFormLayout* form, const QString& label, const QString& name) {
    // The edit is created read-only under the form's parent widget and added as one labelled row;
    // the caller keeps the pointer in a member.
    QLineEdit* e = makeReadOnlyEdit(form->parentWidget(), name);
    form->addRow(label, e);
    return e;
}

QString num(int v) { return QString::number(v); }

// The 22 cells follow the header's order. ShowCurrentAccount reads them by index (4 book; 5, 16,
// 15, 17 periodic VAT; 7, 8, 13, 14 E3; 9 counterparty), and btChangeClick passes the whole row to
// the editor. Reordering them breaks both.
QStringList taxisRow(const Account& a) {
    const Routing& t = a.routing;
    return {a.code,
            a.descr,
            num(a.key.FPAType),
            num(a.key.FPAKat),
            num(t.TaxisType),
            t.TaxisFPAPerCode,
            t.TaxisFPAEkaCode,
            t.TaxisE3Code,
            t.TaxisE3Prosimo,
            num(t.TaxisEnimSyn),
            t.TaxisFPAEkaCode2,
            t.TaxisFPAEkaCodeProsimo,
            t.TaxisFPAEkaCode2Prosimo,
            t.TaxisE3Code2,
            t.TaxisE3Code2Prosimo,
            t.TaxisFPAPerCode2,
            t.TaxisFPAPerCodeProsimo,
            t.TaxisFPAPerCode2Prosimo,
            num(t.MyDataEidosPar),
            num(t.MyDataKorapiXarType),
            num(t.MyDataKatXar),
            num(t.MyDataTypeXar)};
}

// "Κωδικό : 303(+)" and " και     312(-)" for the routing codes of a return.
QString routingText(const QString& code, const QString& sign, const QString& code2, const QString& sign2) {
    // routingText("303", "+", "312", "-") gives "Κωδικό : 303(+) και     312(-)". An empty first
    // code gives "Κανένα Κωδικό", and a second code is still appended when present.
    QString text = code.isEmpty() ? QStringLiteral("Κανένα Κωδικό")
                                   : QStringLiteral("Κωδικό : ") + code + QLatin1Char('(') + sign + QLatin1Char(')');
    if (!code2.isEmpty()) text += QStringLiteral(" και     ") + code2 + QLatin1Char('(') + sign2 + QLatin1Char(')');
    return text;
}

}  // namespace

TfiViewLog::TfiViewLog(QWidget* parent) : QDialog(parent), m_store(dmTables()) {
    setObjectName(QStringLiteral("fiViewLog"));
    setWindowTitle(QStringLiteral("Προβολή Λογαριασμών"));
    resize(1100, 640);

    pcLogs = new QTabWidget(this);
    pcLogs->setObjectName(QStringLiteral("pcLogs"));
    sgLogsEs = new StringGrid(this);
    sgLogsEx = new StringGrid(this);
    sgLogsTaxis = new StringGrid(this);
    // The income and expense grids get 4 columns and the tax-only grid 22, but only the first two
    // columns get a title and a width.
    setUpGrid(*sgLogsEs, QStringLiteral("sgLogsEs"), 4, kTitles, kWidths);
    setUpGrid(*sgLogsEx, QStringLiteral("sgLogsEx"), 4, kTitles, kWidths);
    setUpGrid(*sgLogsTaxis, QStringLiteral("sgLogsTaxis"), 22, kTitles, kWidths);
    pcLogs->addTab(sgLogsEs, QStringLiteral("Λογαριασμοί ΕΣΟΔΩΝ"));
    pcLogs->addTab(sgLogsEx, QStringLiteral("Λογαριασμοί ΑΓΟΡΩΝ - ΔΑΠΑΝΩΝ"));
    pcLogs->addTab(sgLogsTaxis, QStringLiteral("Λογαριασμοί ΤΑΞΗΣ"));

    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("gbAccount"));
    auto* form = new QFormLayout(panel);
    edCode = panelField(form, QStringLiteral("Κωδικός"), QStringLiteral("edCode"));
    edDescr = panelField(form, QStringLiteral("Περιγραφή"), QStringLiteral("edDescr"));
    edType = panelField(form, QStringLiteral("Τύπος Λογαρισμού)"), QStringLiteral("edType"));
    edFpa = panelField(form, QStringLiteral("Κατηγορία ΦΠΑ"), QStringLiteral("edFpa"));
    gbTaxis = new QGroupBox(QStringLiteral("Ειδικά Χαρακτηριστικά"), this);
    gbTaxis->setObjectName(QStringLiteral("gbTaxis"));
    auto* taxis = new QFormLayout(gbTaxis);
    edTaxisBook = panelField(taxis, QStringLiteral("Ενημερώνει Βιβλίο"), QStringLiteral("edTaxisBook"));
    edTaxisPer = panelField(taxis, QStringLiteral("Ενημερώνει Περιοδική ΦΠΑ"), QStringLiteral("edTaxisPer"));
    edTaxisE3 = panelField(taxis, QStringLiteral("Ενημερώνει Έντυπο Ε3"), QStringLiteral("edTaxisE3"));
    edTaxisSyn = panelField(taxis, QStringLiteral("Ενημερώνει Συναλλασσόμενο"), QStringLiteral("edTaxisSyn"));
    // Page 0 is active at start, so the group starts hidden; pcLogsChange shows it on page 2.
    gbTaxis->setVisible(false);

    btInsert = makeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή Λογαριασμού"));
    btChange = makeButton(this, QStringLiteral("btChange"), QStringLiteral("Μεταβολή Λογαριασμού"));
    btDelete = makeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή Λογαριασμού"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    // Stays disabled until pcLogsChange sees the tax-only page and the admin user.
    btChange->setEnabled(false);

    auto* side = new QVBoxLayout;
    side->addWidget(panel);
    side->addWidget(gbTaxis);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(pcLogs, 3);
    top->addLayout(side, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btInsert);
    buttons->addWidget(btChange);
    buttons->addWidget(btDelete);
    buttons->addStretch(1);
    buttons->addWidget(btExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // A click on any grid refreshes the panel from the active page.
    for (StringGrid* g : {sgLogsEs, sgLogsEx, sgLogsTaxis}) connect(g, &StringGrid::clicked, this, &TfiViewLog::ShowCurrentAccount);
    connect(pcLogs, &QTabWidget::currentChanged, this, &TfiViewLog::pcLogsChange);
    connect(btInsert, &QPushButton::clicked, this, &TfiViewLog::btInsertClick);
    connect(btChange, &QPushButton::clicked, this, &TfiViewLog::btChangeClick);
    connect(btDelete, &QPushButton::clicked, this, &TfiViewLog::btDeleteClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    // The grids are filled before ShowCurrentAccount, so the panel reads the first row of page 0.
    FillAccountGrids();
    ShowCurrentAccount();
}

// Any page other than 0 and 1 maps to the tax-only grid, including -1.
StringGrid* TfiViewLog::grid(int page) const {
    switch (page) {
    case 0: return sgLogsEs;
    case 1: return sgLogsEx;
    default: return sgLogsTaxis;
    }
}

std::optional<LogKey> TfiViewLog::keyAt(int page, int row) const {
    // Row 1 maps to m_keys[page][0]. The title row, the placeholder row of an empty page and any
    // out-of-range page give nothing.
    const int i = row - 1;
    if (page < 0 || page > 2 || i < 0 || i >= m_keys[size_t(page)].size()) return std::nullopt;
    return m_keys[size_t(page)][i];
}

void TfiViewLog::FillAccountGrids(bool keepRows) {
    // The current rows are saved before setRows replaces the grid contents.
    std::array<int, 3> former{};
    for (int p = 0; p < 3; ++p) former[size_t(p)] = grid(p)->row();
    std::array<std::vector<QStringList>, 3> rows;
    // Keys and rows are appended together in the loop below, so m_keys[p][i] always belongs to
    // data row i + 1 of page p.
    for (auto& k : m_keys) k.clear();
    guarded(this, [&] {
        for (const Account& a : m_store.accounts(farDate())) {
            // Income goes to page 0 and Expense to page 1; every other type goes to the tax-only
            // page.
            const int page = a.key.Type == Income ? 0 : a.key.Type == Expense ? 1 : 2;
            // Income and expense accounts without a description (no rate in force) stay out.
            if (page < 2 && a.descr.isEmpty()) continue;
            // Income and expense rows get 4 cells; tax-only rows get the 22 of taxisRow.
            rows[size_t(page)].push_back(page < 2 ? QStringList{a.code, a.descr, num(a.key.FPAType), num(a.key.FPAKat)}
                                                  : taxisRow(a));
            m_keys[size_t(page)].append(a.key);
        }
    });
    for (int p = 0; p < 3; ++p) {
        std::vector<QStringList>& r = rows[size_t(p)];
        // The blank row gives an empty page a current row. keyAt returns nothing for it, because
        // that page's keys are empty.
        if (r.empty()) r.push_back(QStringList());  // the title row and one empty row
        StringGrid* g = grid(p);
        // Blocking signals keeps the rebuild from reaching ShowCurrentAccount while a grid is only
        // half set.
        g->blockSignals(true);
        g->setRows(std::move(r));
        // The former row is clamped to the last row. If row 7 was current and the grid now has
        // rowCount 6, the current row becomes 5.
        if (keepRows) g->setRow(qMin(former[size_t(p)], g->rowCount() - 1));
        g->blockSignals(false);
    }
}

void TfiViewLog::ShowCurrentAccount() {
    const int page = pcLogs->currentIndex();
    const StringGrid* g = grid(page);
    const int r = g->row();
    const QString code = g->cell(0, r);
    edCode->setText(code);
    edDescr->setText(g->cell(1, r));
    static const QStringList types = {QStringLiteral("Εσόδων"), QStringLiteral("Αγορών - Δαπανών"), QStringLiteral("Τάξης")};
    edType->setText(types.value(page));
    // The empty code of a blank row leaves the rate field empty without asking rateShown.
    edFpa->setText(code.isEmpty() ? QString() : rateShown(code));
    // On pages 0 and 1 the tax-only fields keep their old text, but their group is hidden there.
    if (page != 2) return;
    const auto col = [&](int c) { return g->cell(c, r); };
    static const QStringList books = {QStringLiteral("Κανένα Βιβλίο"), QStringLiteral("Βιβλίο Εσόδων"), QStringLiteral("Βιβλίο Εξόδων")};
    const QString book = col(4);
    // Column 4 (TaxisType): "0", "1" and "2" name a book; any other value leaves the field blank.
    edTaxisBook->setText(book == QLatin1String("0") ? books[0] : book == QLatin1String("1") ? books[1] : book == QLatin1String("2") ? books[2] : QString());
    // Periodic VAT: code in col 5 with its sign in 16, second code in 15 with its sign in 17. E3
    // below: 7 with 8, then 13 with 14.
    edTaxisPer->setText(routingText(col(5), col(16), col(15), col(17)));
    edTaxisE3->setText(routingText(col(7), col(8), col(13), col(14)));
    const QString syn = col(9);
    // Column 9 (TaxisEnimSyn): empty or "0" is normal, "1" debits, "2" credits, and any other
    // value does not update the counterparty.
    edTaxisSyn->setText(syn.isEmpty() || syn == QLatin1String("0") ? QStringLiteral("Κανονικά")
                        : syn == QLatin1String("1")                 ? QStringLiteral("Χρεώνει Συναλλασσόμενο")
                        : syn == QLatin1String("2")                 ? QStringLiteral("Πιστώνει Συναλλασσόμενο")
                                                                    : QStringLiteral("Δεν Ενημερώνει"));
}

void TfiViewLog::pcLogsChange() {
    const bool taxis = pcLogs->currentIndex() == 2;
    gbTaxis->setVisible(taxis);
    // Change is offered only on the tax-only page and only to the user named adminUserName().
    btChange->setEnabled(taxis && QString(session().CurrentUser.UserName) == adminUserName());
    ShowCurrentAccount();
}

void TfiViewLog::btInsertClick() {
    // Insert and change both need right "I"; delete needs "D".
    if (!RightsGate(QStringLiteral("I"), this)) return;
    {
        // The editor lives in its own block, so it is destroyed before the grids are refilled.
        TfiNewLog editor(this);
        Dialogs::execModal(editor);
    }
    // keepRows returns each grid to about where it was, clamped if rows were removed.
    FillAccountGrids(true);
    ShowCurrentAccount();
}

void TfiViewLog::btChangeClick() {
    if (!RightsGate(QStringLiteral("I"), this)) return;
    // Reads the tax-only grid whatever the active tab, which matches the button being enabled only
    // on page 2.
    const int row = sgLogsTaxis->row();
    const std::optional<LogKey> key = keyAt(2, row);
    if (!key) return;  // an empty page: nothing to change
    {
        TfiNewLog editor(this);
        editor.ChangeMode = true;
        // The editor is preset from the key and the grid's 22 cells, so it reads taxisRow's column
        // order.
        editor.PresetFromTaxisRow(*key, sgLogsTaxis->rowCells(row));
        Dialogs::execModal(editor);
    }
    FillAccountGrids(true);
    ShowCurrentAccount();
}

void TfiViewLog::btDeleteClick() {
    if (!RightsGate(QStringLiteral("D"), this)) return;
    const int page = pcLogs->currentIndex();
    const int row = grid(page)->row();
    const std::optional<LogKey> key = keyAt(page, row);
    if (!key) return;  // an empty page: nothing to delete
    // Code and description are read before the guarded block, for both the question and the
    // warning.
    const QString code = grid(page)->cell(0, row), descr = grid(page)->cell(1, row);
    guarded(this, [&] {
        // The account is read again here. A missing account, or one still in use, gets the in-use
        // warning and no delete question.
        const bool found = m_store.account(*key).has_value();
        if (found && !m_store.accountInUse(*key)) {
            // A Yes followed by a refused delete also ends in the in-use warning.
            if (Dialogs::ask(msg::deleteAccountQuestion(code, descr), Buttons::YesNo, this) == Answer::Yes &&
                !m_store.deleteAccount(*key))
                Dialogs::message(msg::accountInUse(code, descr), Icon::Warning, this);
        } else {
            Dialogs::message(msg::accountInUse(code, descr), Icon::Warning, this);
        }
    });
    FillAccountGrids();  // after a deletion the grids start at their first rows
    ShowCurrentAccount();
}

}  // namespace vlt::chart
