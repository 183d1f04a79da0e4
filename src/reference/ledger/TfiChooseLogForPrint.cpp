/*
 * Window that gathers branch, period and ticked accounts, then runs the ledger computations and
 * presents the two printouts. The period lives in the main window when one exists, else in
 * m_start/m_end, and every branch or date change re-derives the period or refills the three lists
 * through fill. The list handlers share m_filling, so ticks made by code never cascade back
 * through itemChanged. Both print handlers pass their input to the computations through the
 * tblTempPrint buffer, then hand a report::Report to present, which keeps it in LastReport before
 * preview or printing.
 */
#include "reference/ledger/TfiChooseLogForPrint.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/DateReading.h"
#include "core/DocumentDates.h"
#include "core/PrintBuffer.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"

namespace vlt::ledger {

namespace {

// "yyyy/mm/dd" shown as "dd/mm/yyyy" and back.
QString shown(const QString& stored) { return stored.isEmpty() ? QString() : FlipDateOrder(stored); }

QListWidget* checkList(const QString& name) {
    auto* l = new QListWidget;
    l->setObjectName(name);
    return l;
}

// Every item starts unchecked; callers set m_filling first so these insertions do not reach the
// tick-propagation handlers.
void addChecked(QListWidget* list, const QStringList& items) {
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// A zero amount prints as a blank cell, any other with two decimals and grouping.
QString amountText(double x) { return x == 0 ? QString() : greek::formatFixed(x, 2, true); }

// The three company lines that follow the heading of both printouts.
QStringList companyLines() {
    const EdraRec& c = session().CurrentCompany;
    return {QStringLiteral("Επωνυμία : ") + companyPrintName(c.CompanyName, c.LastNameA, c.Name),
            QStringLiteral("Α.Φ.Μ. : ") + QString(c.AFM), QStringLiteral("Επάγγελμα : ") + QString(c.ActDescr)};
}

}  // namespace

TfiChooseLogForPrint::TfiChooseLogForPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiChooseLogForPrint"));
    setWindowTitle(QStringLiteral("Επιλογή Λογαριασμών"));
    auto* top = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Υποκατάστημα Εταιρείας :")));
    cbYpokat = new QComboBox;
    cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
    // Index 0 means every branch and index 1 the head office; the year's branches from Ypokat
    // follow from index 2, which cbYpokatSelect relies on.
    cbYpokat->addItems({QStringLiteral("Συνολικά (Έδρα και Υποκ/τα)"), QStringLiteral("Έδρα")});
    head->addWidget(cbYpokat, 1);
    head->addWidget(new QLabel(QStringLiteral("Από")));
    edBookStartDate = new TMaskEditDate;
    edBookStartDate->setObjectName(QStringLiteral("edBookStartDate"));
    head->addWidget(edBookStartDate);
    head->addWidget(new QLabel(QStringLiteral("Έως")));
    edBookEndDate = new TMaskEditDate;
    edBookEndDate->setObjectName(QStringLiteral("edBookEndDate"));
    head->addWidget(edBookEndDate);
    top->addLayout(head);

    rgLogSet = new QGroupBox;
    rgLogSet->setObjectName(QStringLiteral("rgLogSet"));
    rgLogSetButtons = new QButtonGroup(this);
    auto* rgLayout = new QHBoxLayout(rgLogSet);
    const QString sets[] = {QStringLiteral("Μόνο οι κινηθέντες το επιλεγμένο διάστημα"), QStringLiteral("Ολοι οι λογαριασμοί")};
    // The button ids are the set choice: 0 the accounts moved in the period, 1 all accounts, which
    // RefillLists turns into the whole-year trial balance lists.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(sets[i]);
        rgLogSetButtons->addButton(b, i);
        rgLayout->addWidget(b);
    }
    rgLogSetButtons->button(0)->setChecked(true);
    top->addWidget(rgLogSet);

    auto* lists = new QGroupBox(QStringLiteral("Επιλέξτε Λογαριασμούς για εκτύπωση"));
    auto* listsLayout = new QVBoxLayout(lists);
    auto* splitter = new QSplitter;
    clPrimeLog = checkList(QStringLiteral("clPrimeLog"));
    clSecLog = checkList(QStringLiteral("clSecLog"));
    clLogs = checkList(QStringLiteral("clLogs"));
    const QString titles[] = {QStringLiteral("Πρωτοβάθμιοι"), QStringLiteral("Δευτεροβάθμιοι"), QStringLiteral("Τριτοβάθμιοι")};
    QListWidget* all[] = {clPrimeLog, clSecLog, clLogs};
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        l->addWidget(new QLabel(titles[i]));
        l->addWidget(all[i]);
        splitter->addWidget(w);
    }
    listsLayout->addWidget(splitter);
    top->addWidget(lists, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(btKartela, "btKartela", QStringLiteral("Εκτύπωση Καρτέλας"));
    button(btKartelaPreview, "btKartelaPreview", QStringLiteral("Προβολή Καρτέλας"));
    button(btIsozygio, "btIsozygio", QStringLiteral("Εκτύπωση Ισοζυγίου"));
    button(btIsozygioPreview, "btIsozygioPreview", QStringLiteral("Προεπισκόπιση Ισοζυγίου"));
    button(btExit, "btExit", QStringLiteral("Έξοδος"));
    top->addLayout(buttons);

    connect(btKartela, &QPushButton::clicked, this, [this] { btKartelaClick(false); });
    connect(btKartelaPreview, &QPushButton::clicked, this, [this] { btKartelaClick(true); });
    connect(btIsozygio, &QPushButton::clicked, this, [this] { btIsozygioClick(false); });
    connect(btIsozygioPreview, &QPushButton::clicked, this, [this] { btIsozygioClick(true); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // Any change of set, branch or date goes back through RefillLists, which clears the ticks.
    connect(rgLogSetButtons, &QButtonGroup::idClicked, this, [this](int) { RefillLists(); });
    connect(cbYpokat, &QComboBox::activated, this, &TfiChooseLogForPrint::cbYpokatSelect);
    connect(edBookStartDate, &QxEdit::exited, this, &TfiChooseLogForPrint::edBookStartDateExit);
    connect(edBookEndDate, &QxEdit::exited, this, &TfiChooseLogForPrint::edBookEndDateExit);
    connect(clPrimeLog, &QListWidget::itemChanged, this, &TfiChooseLogForPrint::clPrimeLogClickCheck);
    connect(clSecLog, &QListWidget::itemChanged, this, &TfiChooseLogForPrint::clSecLogClickCheck);

    // FormCreate: the year's branches, then the period from the year's documents.
    BranchCode = -1;
    try {
        Database& db = dmTables().db();
        const auto branches = db.select(QStringLiteral("SELECT Descr FROM %1 WHERE XrisiCode = ? ORDER BY XrisiCode, AA")
                                            .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                                        {session().CurrentCompany.CurrentXrisiCode});
        for (const QVariantList& b : branches) cbYpokat->addItem(b.value(0).toString());
        // An error here leaves the combo with only its two fixed items and the period as it was.
        resetPeriodFromDocuments();
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
    }
}

LedgerSelection TfiChooseLogForPrint::selection() const {
    return {session().CurrentCompany.CurrentXrisiCode, BranchCode, periodStart(), periodEnd()};
}

// The main window's shared period wins whenever it exists, so a period set elsewhere is what this
// window prints.
QString TfiChooseLogForPrint::periodStart() const {
    return TfiMain::instance() ? QString(TfiMain::instance()->PeriodStartDate) : m_start;
}
QString TfiChooseLogForPrint::periodEnd() const {
    return TfiMain::instance() ? QString(TfiMain::instance()->PeriodEndDate) : m_end;
}
// Writes both stores and both fields in one step, keeping the fields, the shared period and the
// lists' basis in step.
void TfiChooseLogForPrint::setPeriod(const QString& start, const QString& end) {
    m_start = start;
    m_end = end;
    if (TfiMain* m = TfiMain::instance()) {
        m->PeriodStartDate = start;
        m->PeriodEndDate = end;
    }
    edBookStartDate->setDateStr(start);
    edBookEndDate->setDateStr(end);
}

void TfiChooseLogForPrint::resetPeriodFromDocuments() {
    // A BranchCode of -1 becomes no branch filter. The period spans the first to the last document
    // date of the year (and branch).
    const DocumentDates dates = documentDates(dmTables().db(), session().CurrentCompany.CurrentXrisiCode,
                                              BranchCode != -1 ? std::optional<qint64>(BranchCode) : std::nullopt);
    // With no documents the period is empty, and fill and both print handlers then return at once.
    if (dates.first.isNull()) setPeriod({}, {});
    else setPeriod(dates.first, dates.last);
}

bool TfiChooseLogForPrint::IsDateComplete(const QString& text) {
    // Positions 0-1, 3-4 and 6-9 hold day, month and year once mask underscores read as blanks: "1
    // /2 /2024" is complete, while "01/02/24__" is not, its year trimming to two characters.
    const QString t = QString(text).replace(QLatin1Char('_'), QLatin1Char(' '));
    return !t.mid(0, 2).trimmed().isEmpty() && !t.mid(3, 2).trimmed().isEmpty() && t.mid(6, 4).trimmed().size() == 4;
}

QString TfiChooseLogForPrint::NormalizeDate(const QString& text) { return readTypedDate(text); }

// A date left as the period has it (Tab through it, the window losing the focus) rewrites the
// text only: the lists are of that period already, and the accounts ticked in them stay. The
// field reads what was typed as every date field does, and refuses a date that does not exist
// or is not typed whole before this runs: the period is only ever a date the field shows.
void TfiChooseLogForPrint::edBookStartDateExit() {
    // Compared before setPeriod, which would make periodStart() equal the new text.
    const QString start = edBookStartDate->DateStr();
    const bool changed = start != periodStart();
    setPeriod(start, periodEnd());
    if (changed) RefillLists();
}

void TfiChooseLogForPrint::edBookEndDateExit() {
    const QString end = edBookEndDate->DateStr();
    const bool changed = end != periodEnd();
    setPeriod(periodStart(), end);
    if (changed) RefillLists();
}

void TfiChooseLogForPrint::cbYpokatSelect(int index) {
    try {
        // Index 0 (and -1, no item) means all branches.
        if (index <= 0) {
            BranchCode = -1;
        } else {
            Database& db = dmTables().db();
            // The combo holds only the branch descriptions, so the code is looked up by
            // description within the year. An item with no matching row, such as the head-office
            // item unless a branch bears that name, reads as 0.
            const QVariant aa = db.scalar(QStringLiteral("SELECT AA FROM %1 WHERE XrisiCode = ? AND Descr = ?")
                                              .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                                          {session().CurrentCompany.CurrentXrisiCode, cbYpokat->itemText(index)});
            BranchCode = aa.isValid() && !aa.isNull() ? aa.toInt() : 0;
        }
        resetPeriodFromDocuments();
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        // On an error the lists keep what they showed; only a successful change refills them.
        return;
    }
    RefillLists();
}

void TfiChooseLogForPrint::fill(bool trialBalance, bool wholeYear) {
    // Cleared first, so an empty period or a failing query leaves empty lists, never stale ticks.
    clPrimeLog->clear();
    clSecLog->clear();
    clLogs->clear();
    // The whole-year set needs no period and still fills with the dates empty.
    if (!wholeYear && (periodStart().isEmpty() || periodEnd().isEmpty())) return;
    try {
        WaitCursor wait;
        const ChooserLists l = FillChooserLists(dmTables(), selection(), trialBalance, wholeYear);
        // Set only around the insertions; the catch resets it too, so an exception thrown while
        // adding cannot leave the tick handlers silenced.
        m_filling = true;
        addChecked(clPrimeLog, l.prime);
        addChecked(clSecLog, l.sec);
        addChecked(clLogs, l.logs);
        m_filling = false;
        showDamage(l.damage, this);
    } catch (const DbError& e) {
        m_filling = false;
        Dialogs::error(e.message(), this);
    }
}

void TfiChooseLogForPrint::FillLedgerCardLists() { fill(false, false); }
void TfiChooseLogForPrint::FillTrialBalanceLists() { fill(true, false); }
void TfiChooseLogForPrint::FillTrialBalanceListsYear() { fill(true, true); }

void TfiChooseLogForPrint::RefillLists() {
    // The "all accounts" set always gives the whole-year trial balance lists, whatever PrintMode
    // is.
    if (rgLogSetButtons->checkedId() == 1) FillTrialBalanceListsYear();
    else if (PrintMode == 1) FillLedgerCardLists();
    else FillTrialBalanceLists();
}

void TfiChooseLogForPrint::SelectLogSet(int index) {
    rgLogSetButtons->button(index)->setChecked(true);
    RefillLists();
}

void TfiChooseLogForPrint::clPrimeLogClickCheck(QListWidgetItem* item) {
    if (m_filling || !item) return;
    // The two-character first-level code, e.g. "64" from "64 - ΑΓΟΡΕΣ", matches "64.00 - …" and
    // "64.00.024 - …" alike.
    const QString code = item->text().left(2);
    // Keeps clSecLog's own itemChanged handler from spreading these ticks a second time.
    m_filling = true;
    for (QListWidget* l : {clSecLog, clLogs})
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().left(2) == code) l->item(i)->setCheckState(item->checkState());
    m_filling = false;
}

void TfiChooseLogForPrint::clSecLogClickCheck(QListWidgetItem* item) {
    if (m_filling || !item) return;
    // The five-character second-level code, e.g. "64.00", covers the third-level items below it.
    const QString code = item->text().left(5);
    m_filling = true;
    for (int i = 0; i < clLogs->count(); ++i)
        if (clLogs->item(i)->text().left(5) == code) clLogs->item(i)->setCheckState(item->checkState());
    m_filling = false;
}

// Returns the ticked texts in list order, which is the sorted order FillChooserLists gave.
QStringList TfiChooseLogForPrint::ticked(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->text();
    return out;
}

void TfiChooseLogForPrint::present(const report::Report& r, bool preview) {
    // Kept before either path, so the last report stays available even when the print dialog is
    // cancelled.
    LastReport = r;
    if (preview) {
        report::preview(r, session().PrintSetup, this);
        return;
    }
    TfiMain* m = TfiMain::instance();
    // Printing needs the main window's print dialog; without a main window only preview shows
    // anything.
    if (!m || !m->PrintDialog.Execute(this)) return;
    report::print(r, session().PrintSetup);
}

void TfiChooseLogForPrint::btKartelaClick(bool preview) {
    if (periodStart().isEmpty() || periodEnd().isEmpty()) return;
    KartelaLog rows;
    try {
        PrintBuffer buf(QStringLiteral("tblTempPrint"));
        // The buffer is cleared and rewritten even when nothing is ticked, so a previous selection
        // never reaches qrKartelaLog.
        buf.clear();
        const QStringList items = ticked(clLogs);
        // For an item "64.00.024 - <descr>" the first nine characters are the code and the text
        // from position 12 on is the description after " - ". Col1 is what qrKartelaLog reads as
        // the card's accounts.
        for (const QString& item : items) buf.add({item.left(9), item.mid(12, 100)});
        // Closed before qrKartelaLog runs, which reads the accounts back from the buffer.
        buf.close();
        if (items.isEmpty()) {
            Dialogs::message(QStringLiteral("Δεν έχετε επιλέξει κανένα τριτοβάθμιο λογαριασμό"), Icon::Information, this);
            return;
        }
        WaitCursor wait;
        // The card is read for the window's current branch and period, not from the ticked lists
        // alone.
        rows = qrKartelaLog(dmTables().db(), selection());
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    // Damage is reported before the card is shown, even when the card still has rows.
    showDamage(rows.damage, this);
    present(TfiKartelaPerLog(rows, periodStart(), periodEnd()), preview);
}

void TfiChooseLogForPrint::btIsozygioClick(bool preview) {
    if (periodStart().isEmpty() || periodEnd().isEmpty()) return;
    const QStringList prime = ticked(clPrimeLog), sec = ticked(clSecLog), logs = ticked(clLogs);
    // Any one ticked item on any level is enough; BuildWorkingRows adds the built-in VAT rows
    // after them.
    if (prime.isEmpty() && sec.isEmpty() && logs.isEmpty()) {
        Dialogs::message(QStringLiteral("Δεν έχετε επιλέξει κανένα λογαριασμό"), Icon::Information, this);
        return;
    }
    QList<QStringList> printRows;
    QString damage;
    try {
        WaitCursor wait;
        TrialBalanceRun run;
        run.rows = BuildWorkingRows(prime, sec, logs);
        RunTrialBalance(dmTables().db(), selection(), run);
        // Kept on the window so the summary's country lines are available after this handler
        // returns.
        CountryTotals = run.CountryTotals;
        damage = run.damage;
        PrintBuffer buf(QStringLiteral("tblTempPrint"));
        buf.clear();
        // TrialBalancePrintRows also sets each working row's TotalAmount; only rows that moved
        // come out.
        for (const QStringList& row : TrialBalancePrintRows(run.rows)) buf.add(row);
        // Reopened on the Col1 index so the rows read back come in that index's order, not in
        // insertion order.
        buf.reopen(QStringLiteral("Col1Idx"));
        // The report and its summary use these read-back texts, so preview and print show the same
        // figures.
        printRows = buf.rows({QStringLiteral("Col1"), QStringLiteral("Col2"), QStringLiteral("Col3"), QStringLiteral("Col4"),
                              QStringLiteral("Col5"), QStringLiteral("Col6"), QStringLiteral("Col7"), QStringLiteral("Col8")});
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    showDamage(damage, this);
    present(TfiIsozigioPerLog(printRows, CountryTotals, periodStart(), periodEnd()), preview);
}

// ---- Reports ------------------------------------------------------------------------------------

namespace {

// The card's printout over any rows that read as KartelaRow (a card or a list of rows).
template <class Rows>
report::Report kartelaReport(const Rows& rows, const QString& periodStart, const QString& periodEnd) {
    report::Report r;
    const EdraRec& company = session().CurrentCompany;
    r.title = {companyPrintName(company.CompanyName, company.LastNameA, company.Name), QStringLiteral("ΕΛΕΓΧΟΣ ΚΙΝΗΣΗΣ ΛΟΓΑΡΙΑΣΜΟΥ"),
               QStringLiteral("Απο : ") + shown(periodStart) + QStringLiteral("   Εως : ") + shown(periodEnd)};
    r.title << companyLines();
    r.columns = {report::text(QStringLiteral("Ημερομηνία"), report::mm(22)),
                 report::text(QStringLiteral("Παραστατικό"), report::mm(25)),
                 report::text(QStringLiteral("Αιτιολογία"), report::share()),
                 report::text(QStringLiteral("Σχόλια"), report::share()),
                 report::amount(QStringLiteral("Αξία"), report::mm(28))};
    r.jobTitle = QStringLiteral("Εκτύπωση Λογαριασμού");
    r.group.keyCell = 5;
    // The group heading comes from the first row of each account: its code and description.
    r.group.header = [](const QStringList& first) { return first.value(5) + QStringLiteral("  ") + first.value(6); };
    r.group.footer = [](const QStringList&) { return QStringLiteral("Σ Υ Ν Ο Λ Ο  Π Ε Ρ Ι Ο Δ Ο Υ"); };
    r.totals = false;
    TdmTables& dm = dmTables();
    Table& prime = dm.tbl(QStringLiteral("tblPrimeLog"));
    Table& sec = dm.tbl(QStringLiteral("tblSecLog"));
    Table& syn = dm.tbl(QStringLiteral("tblSyn"));
    // Keeps the chart and counterparty tables open for all the LogDescrWithVat and SynLastName
    // lookups of the loop.
    OpenForCall o1(prime), o2(sec), o3(syn);
    for (const KartelaRow& k : rows) {
        QString descr;
        dm.LogDescrWithVat(k.LogPrimeLog, k.LogSecLog, descr, k.LogFPAKat, k.LogFPAType, k.ParDate);
        // The comment column names the counterparty when the row has a tax number, else shows the
        // document's reason.
        const QString comment = k.CustAFM.isEmpty() ? k.Aitia : dm.SynLastName(k.CustAFM);
        // KartelaAmount flips the sign for types whose Prosimo is not "+"; a zero amount prints
        // blank.
        const double amount = KartelaAmount(k);
        r.rows << QStringList{shown(k.ParDate), k.ParNbr, k.Descr, comment,
                              amount == 0 ? QString() : greek::formatFixed(amount, 2, true), k.LogCode, descr};
    }
    return r;
}

}  // namespace

// Walks the card through its iterator, building each row on demand.
report::Report TfiKartelaPerLog(const KartelaLog& card, const QString& periodStart, const QString& periodEnd) {
    return kartelaReport(card, periodStart, periodEnd);
}

// The same printout over rows already put together.
report::Report TfiKartelaPerLog(const QList<KartelaRow>& rows, const QString& periodStart, const QString& periodEnd) {
    return kartelaReport(rows, periodStart, periodEnd);
}

// t holds expenses and income at odd and even places: 1/2 previous, 3/4 period, 5/6 total, then
// the VAT pairs 7..12. c holds the intra-community and third-country pairs 13..24 the same way.
QStringList TrialBalanceSummary(const std::array<double, 13>& t, const std::array<double, 25>& c) {
    auto line = [](const char* caption, const char* side, double prev, double period, double total) {
        return QString::fromUtf8(caption) + QStringLiteral(" (") + QString::fromUtf8(side) +
               QStringLiteral(")   Προηγούμενη : ") + amountText(prev) + QStringLiteral("   Επιλεγμένη : ") +
               amountText(period) + QStringLiteral("   Σύνολο : ") + amountText(total);
    };
    return {line("ΣΥΝΟΛΟ ΕΞΟΔΩΝ", "Χρέωση", t[1], t[3], t[5]),
            line("ΣΥΝΟΛΟ ΕΣΟΔΩΝ", "Πίστωση", t[2], t[4], t[6]),
            line("ΣΥΝΟΛΟ Φ.Π.Α. ΕΞΟΔΩΝ", "Χρέωση", t[7], t[9], t[11]),
            line("ΣΥΝΟΛΟ Φ.Π.Α. ΕΣΟΔΩΝ", "Πίστωση", t[8], t[10], t[12]),
            line("ΕΝΔΟΚΟΙΝΟΤΙΚΕΣ ΑΠΟΚΤΗΣΕΙΣ", "Χρέωση", c[13], c[15], c[17]),
            line("ΕΝΔΟΚΟΙΝΟΤΙΚΕΣ ΠΑΡΑΔΟΣΕΙΣ", "Πίστωση", c[14], c[16], c[18]),
            line("ΑΠΟΚΤΗΣΕΙΣ ΑΠΟ ΤΡΙΤΕΣ ΧΩΡΕΣ", "Χρέωση", c[19], c[21], c[23]),
            line("ΠΑΡΑΔΟΣΕΙΣ ΣΕ ΤΡΙΤΕΣ ΧΩΡΕΣ", "Πίστωση", c[20], c[22], c[24])};
}

report::Report TfiIsozigioPerLog(const QList<QStringList>& printRows, const std::array<double, 25>& countryTotals,
                                 const QString& periodStart, const QString& periodEnd) {
    const EdraRec& company = session().CurrentCompany;
    // Stored yyyy/mm/dd texts, so the plain string comparison below orders them as dates.
    const QString yearStart = company.XrisiStartDate;
    report::Report r;
    r.title = {companyPrintName(company.CompanyName, company.LastNameA, company.Name),
               QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ ΠΕΡΙΟΔΟΥ"),
               QStringLiteral("Απο : ") + shown(periodStart) + QStringLiteral("   Εως : ") + shown(periodEnd)};
    r.title << companyLines();
    // A previous period exists only when the fiscal year starts before the chosen period;
    // otherwise that line says there is none.
    r.title << QStringLiteral("Προηγούμενη Περίοδος  ") +
                   (yearStart < periodStart ? QStringLiteral("Από : ") + shown(yearStart) + QStringLiteral("   Εως : ") +
                                                  shown(periodStart)
                                            : QStringLiteral("Δεν υπάρχει"));
    r.title << QStringLiteral("Επιλεγμένη Περίοδος  Από : ") + shown(periodStart) + QStringLiteral("   Εως : ") +
                   shown(periodEnd);
    r.title << QStringLiteral("Σύνολο  Από : ") + shown(yearStart) + QStringLiteral("   Εως : ") + shown(periodEnd);
    // Left to right: Col1, Col2, Col3, Col6, Col4, Col7, Col5, Col8.
    r.columns = {report::text(QStringLiteral("Κωδικός"), report::mm(18), report::Align::Left, 0),
                 report::text(QStringLiteral("Περιγραφή"), report::share(), report::Align::Left, 1),
                 report::amount(QStringLiteral("Προηγ. Χρέωση"), report::mm(20), false, 2, 2),
                 report::amount(QStringLiteral("Προηγ. Πίστωση"), report::mm(20), false, 2, 5),
                 report::amount(QStringLiteral("Περιόδου Χρέωση"), report::mm(20), false, 2, 3),
                 report::amount(QStringLiteral("Περιόδου Πίστωση"), report::mm(20), false, 2, 6),
                 report::amount(QStringLiteral("Σύνολο Χρέωση"), report::mm(20), false, 2, 4),
                 report::amount(QStringLiteral("Σύνολο Πίστωση"), report::mm(20), false, 2, 7)};
    r.titleOnEveryPage = true;
    r.jobTitle = QStringLiteral("Εκτύπωση Λογαριασμού");
    r.rows = printRows;
    r.totals = false;
    // The summary's totals are gathered from the printed texts, not from the working rows, so it
    // matches what the page shows.
    r.summary = TrialBalanceSummary(TrialBalanceTotals(printRows), countryTotals);
    return r;
}

}  // namespace vlt::ledger
