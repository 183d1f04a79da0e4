#include "documents/doclist/TfiIndexKin.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/doclist/TfiPrnKin.h"
#include "documents/entry/DocumentStore.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/RowGrid.h"
#include "platform/StringGrid.h"
#include "platform/WaitCursor.h"
#include "reference/counterparties/CounterpartyPickers.h"
#include "reference/doctypes/TfiViewPar.h"
#include "reference/lists/ListGrid.h"

namespace vlt::documents {

namespace {

Table& parastat() { return dmTables().tbl(QStringLiteral("tblParastat")); }
Table& lines() { return dmTables().tbl(QStringLiteral("tblKin")); }
Table& synTable() { return dmTables().tbl(QStringLiteral("tblSyn")); }

QString headOfficeItem() { return QStringLiteral("Έδρα"); }
QString headOfficeTitle() { return QStringLiteral("ΕΔΡΑ"); }

QString amountText(double x) { return greek::formatFixed(x, 2); }

// The fields of a line the lines grid shows, in its column order.
const QStringList& lineFields() {
    static const QStringList f = {QStringLiteral("LogCode"),  QStringLiteral("KathariAxia"), QStringLiteral("FPAValue"),
                                  QStringLiteral("AxiaFPA"),  QStringLiteral("TotalAxia"),   QStringLiteral("MSKKCode")};
    return f;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QAction* makeAction(QWidget* parent, const QString& name, const QString& caption, const QKeySequence& key) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(name);
    a->setShortcut(key);
    parent->addAction(a);
    return a;
}

}  // namespace

QString documentMissingMessage() { return QStringLiteral("Πρόβλημα με το αρχείο το παραστατικών"); }

TfiIndexKin::TfiIndexKin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiIndexKin"));
    setWindowTitle(QStringLiteral("Διαχείριση Κινήσεων"));
    resize(980, 680);

    // ---- Filter row.
    edBookStartDate = new TMaskEditDate(this);
    edBookStartDate->setObjectName(QStringLiteral("edBookStartDate"));
    edBookEndDate = new TMaskEditDate(this);
    edBookEndDate->setObjectName(QStringLiteral("edBookEndDate"));
    cbYpokat = new QComboBox(this);
    cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
    edParCat = makeEdit(this, QStringLiteral("edParCat"), 7);
    sbSelectParCat = makeButton(this, QStringLiteral("sbSelectParCat"), QStringLiteral("..."));
    sbSelectParCat->setToolTip(QStringLiteral("Επιλογή Τύπου Παραστατικού"));
    edCustAFM = makeEdit(this, QStringLiteral("edCustAFM"), 12);
    sbSelectCust = makeButton(this, QStringLiteral("sbSelectCust"), QStringLiteral("..."));
    sbSelectCust->setToolTip(QStringLiteral("Επιλογή Συναλλασσόμενου"));
    btGo = makeButton(this, QStringLiteral("btGo"), QStringLiteral("Εμφάνιση ➜"));
    for (QWidget* e : std::initializer_list<QWidget*>{edBookStartDate, edBookEndDate, edCustAFM})
        e->setMinimumWidth(95);
    edParCat->setMaximumWidth(70);
    for (QPushButton* b : {sbSelectParCat, sbSelectCust}) b->setFixedWidth(30);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Από :"), this));
    filter->addWidget(edBookStartDate);
    filter->addWidget(new QLabel(QStringLiteral("Έως :"), this));
    filter->addWidget(edBookEndDate);
    filter->addWidget(new QLabel(QStringLiteral("Υποκατάστημα :"), this));
    filter->addWidget(cbYpokat, 1);
    filter->addWidget(new QLabel(QStringLiteral("Τύπος :"), this));
    filter->addWidget(edParCat);
    filter->addWidget(sbSelectParCat);
    filter->addWidget(new QLabel(QStringLiteral("Α.Φ.Μ. :"), this));
    filter->addWidget(edCustAFM);
    filter->addWidget(sbSelectCust);
    filter->addWidget(btGo);

    // ---- Documents.
    m_rows = std::make_unique<DocumentListRows>();
    sgParastatika = new RowGrid(this);
    sgParastatika->setObjectName(QStringLiteral("sgParastatika"));
    {
        QFont f = sgParastatika->font();
        f.setPointSize(8);
        sgParastatika->setFont(f);
    }
    sgParastatika->setColumns(gridcol::Count,
                              {QStringLiteral("Ημερομηνία"), QStringLiteral("Τύπος"), QStringLiteral("Α/Α"),
                               QStringLiteral("Α.Φ.Μ."), QStringLiteral("Καθαρή Αξία"), QStringLiteral("Φ.Π.Α.")});
    sgParastatika->setRowSelect(true);
    sgParastatika->setDefaultRowHeight(20);
    sgParastatika->setSource(m_rows.get());
    sgParastatika->setColWidth(gridcol::ParDate, 85);
    sgParastatika->setColWidth(gridcol::CustAFM, 95);
    sgParastatika->setColWidth(gridcol::ParNbr, 70);
    sgParastatika->setColWidth(gridcol::KathariAxia, 80);
    sgParastatika->setColWidth(gridcol::AxiaFPA, 50);
    sgParastatika->setColAlignment(gridcol::KathariAxia, Qt::AlignRight | Qt::AlignVCenter);
    sgParastatika->setColAlignment(gridcol::AxiaFPA, Qt::AlignRight | Qt::AlignVCenter);

    // ---- Lines of the current document.
    dbKiniseis = makeGrid(this, QStringLiteral("dbKiniseis"),
                          {QStringLiteral("Λογ/σμός"), QStringLiteral("Καθ. Αξία"), QStringLiteral("Φ.Π.Α."),
                           QStringLiteral("Αξία Φ.Π.Α."), QStringLiteral("Συν. Αξία"), QStringLiteral("Κ.Α.Δ.")});
    dbKiniseis->setDefaultRowHeight(20);
    for (int c = 1; c <= 4; ++c) dbKiniseis->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    dbKiniseis->setColWidth(0, 90);
    for (int c = 1; c <= 4; ++c) dbKiniseis->setColWidth(c, 85);

    // ---- Totals and special taxes.
    auto* totals = new QGroupBox(QStringLiteral("Σύνολα Παραστατικού"), this);
    totals->setObjectName(QStringLiteral("gbTotals"));
    lblKathariAxia = makeLabel(totals, QStringLiteral("lblKathariAxia"));
    lblAxiaFpa = makeLabel(totals, QStringLiteral("lblAxiaFpa"));
    lblTotalAxia = makeLabel(totals, QStringLiteral("lblTotalAxia"));
    lblEidikosForosDescr = makeLabel(totals, QStringLiteral("lblEidikosForosDescr"));
    lblEidikosForosPoso = makeLabel(totals, QStringLiteral("lblEidikosForosPoso"));
    lblEidikosForosDescr2 = makeLabel(totals, QStringLiteral("lblEidikosForosDescr2"));
    lblEidikosForosPoso2 = makeLabel(totals, QStringLiteral("lblEidikosForosPoso2"));
    for (QLabel* l : {lblKathariAxia, lblAxiaFpa, lblTotalAxia, lblEidikosForosPoso, lblEidikosForosPoso2})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* tg = new QGridLayout(totals);
    tg->addWidget(new QLabel(QStringLiteral("Καθαρή Αξία :"), totals), 0, 0);
    tg->addWidget(lblKathariAxia, 0, 1);
    tg->addWidget(new QLabel(QStringLiteral("Φ.Π.Α. :"), totals), 1, 0);
    tg->addWidget(lblAxiaFpa, 1, 1);
    tg->addWidget(new QLabel(QStringLiteral("Συνολική Αξία :"), totals), 2, 0);
    tg->addWidget(lblTotalAxia, 2, 1);
    tg->addWidget(lblEidikosForosDescr, 3, 0);
    tg->addWidget(lblEidikosForosPoso, 3, 1);
    tg->addWidget(lblEidikosForosDescr2, 4, 0);
    tg->addWidget(lblEidikosForosPoso2, 4, 1);

    // ---- Counterparty.
    auto* syn = new QGroupBox(QStringLiteral("Συναλλασσόμενος"), this);
    syn->setObjectName(QStringLiteral("gbSyn"));
    lbSynName = makeLabel(syn, QStringLiteral("lbSynName"));
    lbSynAFM = makeLabel(syn, QStringLiteral("lbSynAFM"));
    lbSynJob = makeLabel(syn, QStringLiteral("lbSynJob"));
    lbSxolia = makeLabel(syn, QStringLiteral("lbSxolia"));
    lbSxolia->setWordWrap(true);
    auto* sg = new QVBoxLayout(syn);
    for (QLabel* l : {lbSynName, lbSynAFM, lbSynJob, lbSxolia}) sg->addWidget(l);
    sg->addStretch();

    // ---- Commands.
    acChange = makeAction(this, QStringLiteral("acChange"), QStringLiteral("Μεταβολή"), QKeySequence(Qt::Key_F3));
    acDel = makeAction(this, QStringLiteral("acDel"), QStringLiteral("Διαγραφή"), QKeySequence(Qt::Key_Delete));
    acExit = makeAction(this, QStringLiteral("acExit"), QStringLiteral("Έξοδος"), QKeySequence(Qt::Key_Escape));
    ToolButton2 = makeButton(this, QStringLiteral("ToolButton2"), QStringLiteral("Εκτύπωση"));
    btChange = makeButton(this, QStringLiteral("btChange"), QStringLiteral("Μεταβολή"));
    btDel = makeButton(this, QStringLiteral("btDel"), QStringLiteral("Διαγραφή"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* side = new QHBoxLayout;
    side->addWidget(dbKiniseis, 3);
    side->addWidget(totals, 1);
    side->addWidget(syn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(sgParastatika, 3);
    layout->addLayout(side, 2);
    layout->addLayout(buttonRow({ToolButton2, btChange, btDel, btExit}));

    connect(acChange, &QAction::triggered, this, [this] { acChangeExecute(); });
    connect(acDel, &QAction::triggered, this, [this] { acDelExecute(); });
    connect(acExit, &QAction::triggered, this, &QDialog::reject);
    connect(btChange, &QPushButton::clicked, acChange, &QAction::trigger);
    connect(btDel, &QPushButton::clicked, acDel, &QAction::trigger);
    connect(btExit, &QPushButton::clicked, acExit, &QAction::trigger);
    connect(ToolButton2, &QPushButton::clicked, this, &TfiIndexKin::ToolButton2Click);
    connect(btGo, &QPushButton::clicked, this, &TfiIndexKin::btGoClick);
    connect(sbSelectParCat, &QPushButton::clicked, this, &TfiIndexKin::sbSelectParCatClick);
    connect(sbSelectCust, &QPushButton::clicked, this, &TfiIndexKin::sbSelectCustClick);
    connect(cbYpokat, &QComboBox::activated, this, [this](int) { cbYpokatSelect(); });
    connect(sgParastatika, &RowGrid::clicked, this, [this] {
        if (!m_filling) sgParastatikaClick();
    });
    connect(sgParastatika, &RowGrid::doubleClicked, this, &TfiIndexKin::acChangeExecute);
    sgParastatika->installEventFilter(this);

    auto* keys = new EntryKeys(this, {});
    for (QWidget* w : std::initializer_list<QWidget*>{edBookStartDate, edBookEndDate, cbYpokat, edParCat, edCustAFM})
        keys->watch(w);

    FormCreate();
}

TfiIndexKin::~TfiIndexKin() {
    // The grid goes with the window's children, after the rows: it must not ask them any more.
    sgParastatika->setSource(nullptr);
}

void TfiIndexKin::FormCreate() {
    for (QLabel* l : {lblKathariAxia, lblAxiaFpa, lblTotalAxia}) l->clear();
    setBranch(0, headOfficeTitle());
    const EdraRec& company = session().CurrentCompany;
    cbYpokat->addItem(headOfficeItem());
    guarded(this, [&] {
        for (const YearBranch& b : yearBranches(dmTables().db(), company.CurrentXrisiCode)) {
            cbYpokat->addItem(b.Descr);
            m_branchCodes << b.AA;
        }
    });
    cbYpokat->setCurrentIndex(0);
    const TfiMain* fiMain = TfiMain::instance();
    const QString start = fiMain ? fiMain->PeriodStartDate.str() : company.XrisiStartDate.str();
    const QString end = fiMain ? fiMain->PeriodEndDate.str() : company.XrisiEndDate.str();
    edBookStartDate->setDateStr(start);
    edBookEndDate->setDateStr(end);
    ApplyDocumentFilter(0, start, QString(), QString(), end);
}

void TfiIndexKin::setBranch(int code, const QString& descr) {
    BookBranchCode = code;
    BookBranchDescr = descr;
    if (TfiMain* fiMain = TfiMain::instance()) {
        fiMain->BookBranchCode = code;
        fiMain->BookBranchDescr = descr;
    }
}

void TfiIndexKin::ApplyDocumentFilter(int branch, const QString& start, const QString& afm, const QString& type,
                                      const QString& end) {
    parastat().setFilter(documentFilter(branch, start, afm, type, end));
}

void TfiIndexKin::FillDocumentGrid() {
    const bool read = guarded(this, [&] {
        Table& par = parastat();
        if (!par.active()) {
            m_rows->clear();
            return;
        }
        m_rows->load(par, edBookStartDate->DateStr(), edBookEndDate->DateStr());
        par.setIndexName(QString());
    });
    if (!read) m_rows->clear();
    m_filling = true;
    // An empty list keeps one empty row.
    sgParastatika->resetRows();
    sgParastatika->setRow(1);
    sgParastatika->scrollToTop();
    m_filling = false;
    sgParastatikaClick();
}

int TfiIndexKin::currentAA() const { return sgParastatika->cell(gridcol::AA, sgParastatika->row()).toInt(); }

void TfiIndexKin::clearDocument() {
    for (QLabel* l : {lbSynName, lbSynAFM, lbSynJob, lbSxolia, lblKathariAxia, lblAxiaFpa, lblTotalAxia,
                      lblEidikosForosDescr, lblEidikosForosPoso, lblEidikosForosDescr2, lblEidikosForosPoso2})
        l->clear();
    dbKiniseis->setRows({});
}

void TfiIndexKin::sgParastatikaClick() {
    clearDocument();
    const int aa = currentAA();
    // The empty row of an empty list stands for no document.
    if (aa == 0) return;
    const int row = sgParastatika->row();
    bool found = false;
    guarded(this, [&] {
        Table& par = parastat();
        if (!par.active()) return;
        if (!par.indexName().isEmpty()) par.setIndexName(QString());
        found = par.findKey({aa});
    });
    if (!found) {
        Dialogs::message(documentMissingMessage(), Icon::Warning, this);
        return;
    }
    guarded(this, [&] {
        const QString afm = sgParastatika->cell(gridcol::CustAFM, row);
        if (!afm.isEmpty()) {
            Table& syn = synTable();
            OpenForCall open(syn);
            // Searched in key order, whatever order the counterparty picker left.
            if (!syn.indexName().isEmpty()) syn.setIndexName(QString());
            if (syn.findKey({afm})) {
                lbSynName->setText(syn.asString(QStringLiteral("LastName")));
                lbSynAFM->setText(syn.asString(QStringLiteral("Afm")));
                lbSynJob->setText(syn.asString(QStringLiteral("Profession")));
            }
        } else {
            lbSxolia->setText(sgParastatika->cell(gridcol::Aitia, row));
        }
        showLines();
    });
    aclKinUpdate();
}

void TfiIndexKin::showLines() {
    Table& kin = lines();
    OpenForCall open(kin);
    std::vector<QStringList> rows;
    for (const QVariantList& v : kin.rows(lineFields())) {
        rows.push_back({v.value(0).toString(), amountText(v.value(1).toDouble()), amountText(v.value(2).toDouble()),
                        amountText(v.value(3).toDouble()), amountText(v.value(4).toDouble()), v.value(5).toString()});
    }
    dbKiniseis->setRows(std::move(rows));
}

void TfiIndexKin::aclKinUpdate() {
    for (QLabel* l : {lblKathariAxia, lblAxiaFpa, lblTotalAxia, lblEidikosForosDescr, lblEidikosForosPoso,
                      lblEidikosForosDescr2, lblEidikosForosPoso2})
        l->clear();
    if (currentAA() == 0) return;
    guarded(this, [&] {
        Table& par = parastat();
        if (!par.active() || !par.hasRow() || par.asInteger(QStringLiteral("AA")) != currentAA()) return;
        lblKathariAxia->setText(amountText(par.asFloat(QStringLiteral("KathariAxia"))));
        lblAxiaFpa->setText(amountText(par.asFloat(QStringLiteral("AxiaFPA"))));
        lblTotalAxia->setText(amountText(par.asFloat(QStringLiteral("TotalAxia"))));
        const QString tax1 = par.asString(QStringLiteral("EForosDescr"));
        if (!tax1.isEmpty()) {
            lblEidikosForosDescr->setText(tax1);
            lblEidikosForosPoso->setText(amountText(par.asFloat(QStringLiteral("EForosPoso"))));
        }
        const QString tax2 = par.asString(QStringLiteral("EForosDescr2"));
        if (!tax2.isEmpty()) {
            lblEidikosForosDescr2->setText(tax2);
            lblEidikosForosPoso2->setText(amountText(par.asFloat(QStringLiteral("EForosPoso2"))));
        }
    });
}

void TfiIndexKin::refilter() {
    ApplyDocumentFilter(BookBranchCode, edBookStartDate->DateStr(), edCustAFM->text(), edParCat->text(),
                        edBookEndDate->DateStr());
    FillDocumentGrid();
}

void TfiIndexKin::cbYpokatSelect() {
    const int i = cbYpokat->currentIndex();
    if (i >= 1 && i <= m_branchCodes.size())
        setBranch(m_branchCodes[i - 1], QStringLiteral("Υποκατ.") + cbYpokat->itemText(i));
    else
        setBranch(0, headOfficeTitle());
    refilter();
}

void TfiIndexKin::btGoClick() { refilter(); }

void TfiIndexKin::sbSelectParCatClick() {
    const std::optional<reference::DocumentType> t = PickDocumentType(this, QStringLiteral("Επιλογή"));
    if (!t) return;
    edParCat->setText(t->Code);
    refilter();
}

void TfiIndexKin::sbSelectCustClick() {
    bool chosen = false;
    QString afm;
    guarded(this, [&] {
        Table& syn = synTable();
        OpenForCall open(syn);
        chosen = counterparties::pickCounterparty(this);
        if (chosen) afm = syn.asString(QStringLiteral("Afm"));
    });
    if (!chosen) return;
    edCustAFM->setText(afm);
    refilter();
}

void TfiIndexKin::acDelExecute() {
    if (!RightsGate(QStringLiteral("D"), this)) return;
    const int aa = currentAA();
    if (aa == 0) return;
    const int row = sgParastatika->row();
    if (sgParastatika->cell(gridcol::AAArticle, row) != QLatin1String("0") ||
        !sgParastatika->cell(gridcol::InvoiceMark, row).isEmpty()) {
        Dialogs::message(msg::deleteRefusedFinal(), Icon::Warning, this);
        return;
    }
    if (Dialogs::ask(msg::deleteQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
    DeleteStatus status = DeleteStatus::Deleted;
    const bool finished = guarded(this, [&] {
        WaitCursor wait;
        status = deleteDocument(aa);
    });
    // Told after the transaction has ended.
    if (finished && status == DeleteStatus::RefusedFinal) Dialogs::message(msg::deleteRefusedFinal(), Icon::Warning, this);
    else if (finished && status == DeleteStatus::Missing) Dialogs::message(documentMissingMessage(), Icon::Warning, this);
    if (finished && status == DeleteStatus::Deleted) recomputeOpenJournal();
    if (finished && status != DeleteStatus::RefusedFinal) {
        // The document is no longer stored: its row goes and the next one shows, with its lines,
        // totals and counterparty. Nothing else of the list changed, so nothing is read again.
        m_filling = true;
        sgParastatika->removeRow(row);
        m_filling = false;
        sgParastatikaClick();
    } else {
        // A refusal found by the store, or a failure: the list shows what is stored now.
        FillDocumentGrid();
    }
}

void TfiIndexKin::acChangeExecute() {
    // The finalisation test comes first, so an empty row is refused as well.
    if (sgParastatika->cell(gridcol::AAArticle, sgParastatika->row()) != QLatin1String("0")) {
        Dialogs::message(msg::changeRefusedFinal(), Icon::Warning, this);
        return;
    }
    if (!RightsGate(QStringLiteral("I"), this)) return;
    const int aa = currentAA();
    if (aa == 0) return;
    // The caller reads the document on which tblParastat stands.
    bool found = false;
    guarded(this, [&] {
        Table& par = parastat();
        found = par.active() && ((par.hasRow() && par.asInteger(QStringLiteral("AA")) == aa) || par.findKey({aa}));
    });
    if (!found) {
        Dialogs::message(documentMissingMessage(), Icon::Warning, this);
        return;
    }
    accept();
}

void TfiIndexKin::ToolButton2Click() {
    TfiMain* fiMain = TfiMain::instance();
    TPrintDialog own;
    TPrintDialog& dialog = fiMain ? fiMain->PrintDialog : own;
    if (!dialog.Execute(this)) return;
    QList<QStringList> gridRows;
    for (int r = 1; r < sgParastatika->rowCount(); ++r) gridRows << sgParastatika->rowCells(r);
    QList<QStringList> rows;
    try {
        WaitCursor wait;
        rows = fillJournalBuffer(dmTables(), gridRows);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    } catch (const greek::ConversionError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    TfiPrnKin report(rows);
    report.setHeading(session().CurrentCompany, BookBranchDescr, FlipDateOrder(edBookStartDate->DateStr()),
                      FlipDateOrder(edBookEndDate->DateStr()));
    report.print(session().PrintSetup, this);
}

bool TfiIndexKin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgParastatika && event->type() == QEvent::KeyPress &&
        lists::isEnterKey(static_cast<QKeyEvent*>(event)->key())) {
        acChangeExecute();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::documents
