/*
 * A window that lists the documents of one branch, period, document type and tax number, shows
 * whether each is ready for myDATA, and sends the ticked ones to the platform or cancels the
 * current one. FillDocumentGrid reads the documents into m_docs and mirrors them in sgParastatika,
 * so grid row r always stands for m_docs[r-1]. Clicking a row classifies it again and shows its
 * lines, totals and status. Sending rereads each ticked document, checks it, writes its XML and
 * marks the request as pending in the database before posting it. A request whose answer is lost
 * stays pending, so the next send or cancellation first asks the platform what it already holds.
 */
#include "documents/mydata/TfiMdIndexKin.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "core/Common.h"
#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/TfiWait.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/entry/DocumentStore.h"
#include "mydataclient/MyDataClient.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "platform/Paths.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "reference/mydata/MyDataCodes.h"
#include "platform/OutputFile.h"

namespace vlt::documents {

namespace {

using namespace Qt::StringLiterals;

// The shared documents table; acChangeExecute leaves it on the chosen document when it accepts the
// window.
Table& parastat() { return dmTables().tbl(u"tblParastat"_s); }


// Row and status colours: red for a row with no myDATA type, orange for a type starting "99", blue
// for a status bar that is ready or already sent, and light green for the tick of a ticked row
// that has no MARK.
const QColor kRed(255, 0, 0);
const QColor kOrange(247, 111, 0);
const QColor kBlue(51, 153, 255);
const QColor kTicked(200, 240, 200);
// A document held back by damaged rows of its own: neither a readiness code's red or orange nor
// the default of a document that may be sent.
const QColor kHeldBack(112, 48, 160);

// Whether a damaged row is a line of its document (its amount or its number).
bool isLineFault(const DamagedRow& r) {
    // Amount faults belong to a line only when the damaged row is not the document's own header
    // row. Faults in a line number always belong to a line. Any other fault, such as a date fault,
    // belongs to the document.
    switch (r.fault) {
    case RowFault::textAmount:
    case RowFault::infiniteAmount:
    case RowFault::noAmount:
    case RowFault::beyondLimit: return !r.ofDocument;
    case RowFault::noLineNumber:
    case RowFault::badLineNumber: return true;
    default: return false;
    }
}

// The width an edit needs to show a date "dd/mm/yyyy" whole in its font: the widest digit eight
// times, two slashes, a blank for the caret, the text margins and the frame.
int wholeDateWidth(const QLineEdit& e) {
    const QFontMetrics fm(e.font());
    int digit = 0;
    // Each of the eight digits is counted at the widest digit's advance, so no date is clipped
    // whatever digits it holds.
    for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, fm.horizontalAdvance(QLatin1Char(c)));
    const QMargins m = e.textMargins();
    // Worked example: with a digit of 7, a slash of 4, a blank of 3, no margins and a frame of 1,
    // the width is 56 + 8 + 3 + 0 + 2 + 4 = 73 pixels.
    const int frame = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &e) : 0;
    // QLineEdit keeps 2 pixels of its own on each side of the text.
    return 8 * digit + 2 * fm.horizontalAdvance(QLatin1Char('/')) + fm.horizontalAdvance(QLatin1Char(' ')) + m.left() +
           m.right() + 2 * frame + 4;
}

// Auto-fill makes the bar paint its Window colour; the labels get the same palette so their text
// takes the given font colour too.
void paintBar(QStatusBar* bar, const QColor& back, const QColor& font) {
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, font);
    bar->setPalette(pal);
    bar->setAutoFillBackground(true);
    for (QLabel* l : bar->findChildren<QLabel*>()) l->setPalette(pal);
}

}  // namespace

// The settings key of the code that opens the raw XML panel; lbErrorCodeDblClick supplies the
// default when the key is absent.
QString myDataPanelCodeSetting() { return u"MyDataPanelCode"_s; }

namespace mdmsg {
// The window's user-facing texts, in Greek; the functions below build them, some with the
// document's name, MARK or a reason filled in.
QString noCredentials() {
    return u"Για να διαχειριστείτε το myData, ορίστε πρώτα στα στοιχεία της εταιρείας τα δεδομένα εισόδου. "
           "( Ονομα χρήστη και Subscription key )"_s;
}
QString sendQuestion() { return u"Να γίνει αποστολή στο myData των επιλεγμένων παραστατικών;"_s; }
QString nothingTicked() { return u"Δεν έχετε επιλέξει παραστατικά για αποστολή στο myData"_s; }
QString sendFailed() {
    return u"Η απόστολή των δεδομένων απέτυχε. Ελέγξτε το username και το subscription key που δηλώσατε στα "
           "στοιχεία της εταιρείας."_s;
}
QString cancelFailed() {
    return u"Η ακύρωση του παραστατικού απέτυχε. Ελέγξτε το username και το subscription key που δηλώσατε στα "
           "στοιχεία της εταιρείας."_s;
}
QString notSent() { return u"Δεν μπορεί να ακυρωθεί παραστατικό που δεν έχει αποσταλεί στο myData"_s; }
QString cancelQuestion(const QString& mark) { return u"Να γίνει ακύρωση του παραστατικού με ΜΑΡΚ "_s + mark; }
QString markNotStored() {
    return u"Το παραστατικό ενώ έχει πάρει ΜΑΡΚ δεν αποθηκεύθηκε στην ΑΑΔΕ. Θέλετε να γίνει Διαγραφή του ΜΑΡΚ για "
           "να το αποστείλετε εκ νέου;"_s;
}
QString documentsFileProblem() { return u"Πρόβλημα με το αρχείο των Παραστατικών"_s; }
// Flag 98 picks the text about a line with VAT in a document with a third country or of an
// intra-EU transaction. Any other flag picks the text about an exempt line with no exemption
// category the platform accepts. btSendToMyDataClick calls it only with 98 or 99.
QString exemptionRefused(const ParastatRec& doc, int flag) {
    if (flag == 98)
        return u"Το παραστατικό %1 %2 της %3 δεν αποστέλλεται στο myData: έχει γραμμή με ΦΠΑ, που δεν επιτρέπεται σε "
               "παραστατικό συναλλαγής με τρίτη χώρα ή ενδοκοινοτικής συναλλαγής."_s
            .arg(doc.ParCatType.str(), doc.ParNbr.str(), doc.ParDate.str());
    return u"Το παραστατικό %1 %2 της %3 δεν αποστέλλεται στο myData: έχει γραμμή απαλλασσόμενη από ΦΠΑ χωρίς "
           "κατηγορία εξαίρεσης ΦΠΑ που δέχεται η πλατφόρμα."_s
        .arg(doc.ParCatType.str(), doc.ParNbr.str(), doc.ParDate.str());
}
QString pendingSend() { return u"Το παραστατικό στάλθηκε στο myData, αλλά δεν ελήφθη απάντηση"_s; }
QString pendingCancel() { return u"Ζητήθηκε η ακύρωση του παραστατικού στο myData, αλλά δεν ελήφθη απάντηση"_s; }
QString stopWaiting() { return u"Διακοπή αναμονής"_s; }
namespace {
// Appended to every message that leaves a document "sent, answer not received". It tells the
// person that the next send asks the platform first.
QString nextSendAsks() {
    return u"Το παραστατικό σημειώθηκε «στάλθηκε, δεν ελήφθη απάντηση»: η επόμενη αποστολή του θα ρωτήσει πρώτα την "
           "πλατφόρμα και δεν θα το στείλει ξανά αν το έχει ήδη δεχτεί."_s;
}
}  // namespace
// With lost set, the text adds that the request may have reached the platform, followed by the
// note on what the next send does.
QString sendFailedBecause(const QString& what, const QString& reason, bool lost) {
    QString text = u"Η αποστολή του παραστατικού %1 στο myData απέτυχε: %2"_s.arg(what, reason);
    if (lost) text += u"\nΤο αίτημα μπορεί να έφτασε στην πλατφόρμα. "_s + nextSendAsks();
    return text;
}
// With lost set, the text says the MARK stays and that the next cancellation first asks the
// platform whether it already cancelled.
QString cancelFailedBecause(const QString& mark, const QString& reason, bool lost) {
    QString text = u"Η ακύρωση του παραστατικού με ΜΑΡΚ %1 στο myData απέτυχε: %2"_s.arg(mark, reason);
    if (lost)
        text += u"\nΤο αίτημα μπορεί να έφτασε στην πλατφόρμα. Το ΜΑΡΚ μένει στο παραστατικό: η επόμενη ακύρωση θα "
                "ρωτήσει πρώτα την πλατφόρμα αν το έχει ακυρώσει."_s;
    return text;
}
// The platform accepted the document but the MARK could not be stored; the document stays pending
// and the text ends with the note on the next send.
QString markNotKept(const QString& what, const QString& mark, const QString& reason) {
    return u"Η πλατφόρμα myData δέχτηκε το παραστατικό %1 με ΜΑΡΚ %2, αλλά το ΜΑΡΚ δεν αποθηκεύτηκε: %3\n"_s.arg(what, mark,
                                                                                                            reason) +
           nextSendAsks();
}
QString noMarkInAnswer(const QString& what) {
    return u"Η απάντηση της πλατφόρμας myData για το παραστατικό %1 δεν έχει ΜΑΡΚ.\n"_s.arg(what) + nextSendAsks();
}
// A lowercase reason fragment, passed as the reason of cancelFailedBecause when an answer is
// neither a success nor an error.
QString unclearAnswer() { return u"η απάντηση της πλατφόρμας δεν λέει αν έγινε."_s; }
QString lookupFailed(const QString& what, const QString& reason) {
    return u"Το παραστατικό %1 έχει σταλεί στο myData χωρίς να ληφθεί απάντηση, και η πλατφόρμα δεν μπόρεσε να ερωτηθεί "
           "αν το έχει δεχτεί: %2\nΤο παραστατικό δεν στάλθηκε ξανά."_s
        .arg(what, reason);
}
QString markRecovered(const QString& what, const QString& mark) {
    return u"Η πλατφόρμα myData είχε ήδη δεχτεί το παραστατικό %1 με ΜΑΡΚ %2: το ΜΑΡΚ αποθηκεύτηκε και το παραστατικό "
           "δεν στάλθηκε ξανά."_s
        .arg(what, mark);
}
QString notMarked(const QString& what, const QString& reason) {
    return u"Το παραστατικό %1 δεν στάλθηκε στο myData: η σημείωση της αποστολής του δεν αποθηκεύτηκε. %2"_s.arg(what, reason);
}
QString cancelNotMarked(const QString& mark, const QString& reason) {
    return u"Η ακύρωση του παραστατικού με ΜΑΡΚ %1 δεν ζητήθηκε: η σημείωση της ακύρωσης δεν αποθηκεύτηκε. %2"_s.arg(mark,
                                                                                                                  reason);
}
QString cancelLookupFailed(const QString& mark, const QString& reason) {
    return u"Η ακύρωση του παραστατικού με ΜΑΡΚ %1 έχει ζητηθεί χωρίς να ληφθεί απάντηση, και η πλατφόρμα myData δεν "
           "μπόρεσε να ερωτηθεί αν την έχει κάνει: %2\nΤο ΜΑΡΚ μένει στο παραστατικό."_s
        .arg(mark, reason);
}
QString cancellationFound(const QString& mark, const QString& cancellationMark) {
    return u"Η πλατφόρμα myData είχε ήδη ακυρώσει το παραστατικό με ΜΑΡΚ %1 (ΜΑΡΚ ακύρωσης %2): το ΜΑΡΚ αφαιρέθηκε "
           "από το παραστατικό."_s
        .arg(mark, cancellationMark);
}
QString fileNotWritten(const QString& name) { return u"Το αρχείο %1 δεν μπορεί να γραφτεί."_s.arg(name); }
QString notSentBecause(const QString& what, const QString& reason) {
    return u"Το παραστατικό %1 δεν στάλθηκε: %2"_s.arg(what, reason);
}
QString alreadySent(const QString& mark) { return u"έχει ήδη σταλεί στο myData (ΜΑΡΚ %1)"_s.arg(mark); }
QString heldBackShown(const QString& why) { return u"Δεν αποστέλλεται: "_s + why; }
QString heldBackStatus(const QString& why) { return u"Το παραστατικό δεν αποστέλλεται στο myData: "_s + why; }
QString lineLeftOut(const DamagedRow& row) {
    if (row.line != 0 && row.fault != RowFault::noLineNumber && row.fault != RowFault::badLineNumber)
        return u"Παραλείπεται η γραμμή %1"_s.arg(row.line);
    return u"Παραλείπεται μια γραμμή: "_s + damageReason(row);
}
}  // namespace mdmsg

TfiMdIndexKin::TfiMdIndexKin(QWidget* parent) : DocumentListWindow(parent) {
    setObjectName(u"fiMdIndexKin"_s);
    setWindowTitle(u"Διαχείριση Κινήσεων"_s);
    resize(1100, 720);

    // ---- Filter row.
    createFilterWidgets(FilterOrder::BranchFirst);
    // The period's dates are shown whole ("dd/mm/yyyy"), however the row is squeezed.
    for (TMaskEditDate* e : {edBookStartDate, edBookEndDate}) e->setMinimumWidth(wholeDateWidth(*e));
    // The branch asks for room for 24 characters (a longer one shows whole in its tool tip and
    // its list), so the fields beside it keep theirs within the screen.
    cbYpokat->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbYpokat->setMinimumContentsLength(24);
    lbCancelFilters = makeButton(this, u"lbCancelFilters"_s, u"Ακύρωση όλων των φίλτρων"_s);
    lbCancelFilters->setFlat(true);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(u"Υποκατάστημα :"_s, this));
    filter->addWidget(cbYpokat, 1);
    filter->addWidget(new QLabel(u"Από :"_s, this));
    filter->addWidget(edBookStartDate);
    filter->addWidget(new QLabel(u"Έως :"_s, this));
    filter->addWidget(edBookEndDate);
    filter->addWidget(new QLabel(u"Τύπος :"_s, this));
    filter->addWidget(edParCat);
    filter->addWidget(sbSelectParCat);
    filter->addWidget(new QLabel(u"Α.Φ.Μ. :"_s, this));
    filter->addWidget(edCustAFM);
    filter->addWidget(sbSelectCust);
    filter->addWidget(btGo);
    filter->addWidget(lbCancelFilters);

    // ---- Documents.
    sgParastatika = new StringGrid(this);
    // The grid is built with all mdcol::Count columns. Row 0 holds the titles and the data rows
    // start at 1.
    setUpGrid(*sgParastatika, u"sgParastatika"_s, mdcol::Count, {}, {});
    const QStringList titles = {u"Ημερομηνία"_s, u"Τύπος"_s, u"Α/Α"_s, u"Α.Φ.Μ."_s, u"Καθαρή Αξία"_s, u"Φ.Π.Α."_s,
                                u"AA"_s, u"AAArticle"_s, u"ParType"_s, u"YpokDescr"_s, u"EForosDescr"_s, u"Aitia"_s,
                                u"Είδος Παραστατικού myDATA"_s, QString(), u"ΜΑΡΚ παραστατικού "_s, QString(), QString(),
                                QString()};
    for (int c = 0; c < mdcol::Count; ++c) sgParastatika->setCell(c, 0, titles[c]);
    const int widths[mdcol::Count] = {70, 60, 70, 64, 80, 50, 0, 0, 0, 0, 0, 0, 160, 31, 105, 0, 31, 0};
    for (int c = 0; c < mdcol::Count; ++c) {
        sgParastatika->setColWidth(c, widths[c]);
        // The columns from AA to Aitia, TypeCode and TypeNr stay hidden. The logic still reads
        // them through cell(): the document's key, article number and readiness code all live
        // there.
        sgParastatika->setColumnHidden(c, (c >= mdcol::AA && c <= mdcol::Aitia) || c == mdcol::TypeCode ||
                                              c == mdcol::TypeNr);
    }
    // Two rows: the title row and one empty data row until a list is read.
    sgParastatika->setRowCount(2);
    // The checks run in order. A row with no AA (the empty row) gets no style. A held-back
    // document overrides every readiness colour. An empty type is red, a "99" type is orange, and
    // only then does a ticked, unsent tick cell turn green. A held-back row's shown text is its
    // reason, not empty, so the early return is what keeps it from turning red.
    sgParastatika->setCellStyle([this](int col, int row, CellStyle& s) {
        const QString shown = sgParastatika->cell(mdcol::MyDataType, row);
        if (sgParastatika->cell(mdcol::AA, row).isEmpty()) return;
        if (col == mdcol::KathariAxia || col == mdcol::AxiaFPA) s.alignment = Qt::AlignRight | Qt::AlignVCenter;
        if (const MdDocument* d = documentOfRow(row); d && d->heldBack()) {
            s.background = kHeldBack;
            s.foreground = QColor(Qt::white);
            return;
        }
        if (shown.isEmpty()) {
            s.background = kRed;
            s.foreground = QColor(Qt::white);
        } else if (shown.startsWith(u"99"_s)) {
            s.background = kOrange;
            s.foreground = QColor(Qt::white);
        } else if (col == mdcol::Tick && sgParastatika->cell(mdcol::InvoiceMark, row).isEmpty() &&
                   sgParastatika->cell(mdcol::Tick, row) == u"1"_s) {
            s.background = kTicked;
        }
        // The tick of a document that may be ticked (no MARK, a myDATA type) is a check box.
        if (col == mdcol::Tick && !shown.isEmpty() && sgParastatika->cell(mdcol::InvoiceMark, row).isEmpty())
            s.checked = sgParastatika->cell(mdcol::Tick, row) == u"1"_s;
    });
    // The tick stands first, where it is seen without scrolling; the columns keep their numbers.
    sgParastatika->horizontalHeader()->moveSection(sgParastatika->horizontalHeader()->visualIndex(mdcol::Tick), 0);

    createLinesGrid();
    // Lines listed in m_leftOutLines (grid row numbers filled by showDocument) are painted in the
    // held-back colour.
    dbKiniseis->setCellStyle([this](int, int row, CellStyle& s) {
        if (std::find(m_leftOutLines.begin(), m_leftOutLines.end(), row) == m_leftOutLines.end()) return;
        s.background = kHeldBack;
        s.foreground = QColor(Qt::white);
    });
    QGroupBox* totals = createTotalsBox();
    QGroupBox* syn = createCounterpartyBox();

    sbInfo = new QStatusBar(this);
    sbInfo->setObjectName(u"sbInfo"_s);
    sbInfo->setSizeGripEnabled(false);
    sbInfoPanel0 = makeLabel(sbInfo, u"sbInfoPanel0"_s);
    sbInfoPanel1 = makeLabel(sbInfo, u"sbInfoPanel1"_s);
    sbInfo->addWidget(sbInfoPanel0);
    sbInfo->addWidget(sbInfoPanel1, 1);

    // ---- Pages.
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(u"pcPages"_s);
    auto* page1 = new QWidget(pcPages);
    page1->setObjectName(u"tbParastatika"_s);
    auto* side = new QHBoxLayout;
    side->addWidget(dbKiniseis, 3);
    side->addWidget(totals, 1);
    side->addWidget(syn, 1);
    auto* p1 = new QVBoxLayout(page1);
    p1->addWidget(sgParastatika, 3);
    p1->addLayout(side, 2);
    p1->addWidget(sbInfo);
    pcPages->addTab(page1, u"Παραστατικά"_s);

    tbXML = new QWidget(pcPages);
    tbXML->setObjectName(u"tbXML"_s);
    gbMessageXML = new QGroupBox(u"Αιτία απόρριψης αποστολής παραστατικού στο myData "_s, tbXML);
    gbMessageXML->setObjectName(u"gbMessageXML"_s);
    lbErrorCode = makeLabel(gbMessageXML, u"lbErrorCode"_s);
    lbMessageError = makeLabel(gbMessageXML, u"lbMessageError"_s);
    lbMessageError->setWordWrap(true);
    // A double-click on the error code opens the code prompt for the raw XML panel (see
    // eventFilter).
    lbErrorCode->installEventFilter(this);
    auto* eg = new QVBoxLayout(gbMessageXML);
    eg->addWidget(lbErrorCode);
    eg->addWidget(lbMessageError);
    // Shown only by showError, when the platform answers with an error.
    gbMessageXML->hide();
    pnSecretXML = new QWidget(tbXML);
    pnSecretXML->setObjectName(u"pnSecretXML"_s);
    mmXml = new QPlainTextEdit(pnSecretXML);
    mmXml->setObjectName(u"mmXml"_s);
    mmResponse = new QPlainTextEdit(pnSecretXML);
    mmResponse->setObjectName(u"mmResponse"_s);
    for (QPlainTextEdit* m : {mmXml, mmResponse}) m->setReadOnly(true);
    auto* sx = new QHBoxLayout(pnSecretXML);
    sx->addWidget(mmXml);
    sx->addWidget(mmResponse);
    // Hidden until lbErrorCodeDblClick accepts the code.
    pnSecretXML->hide();
    auto* p2 = new QVBoxLayout(tbXML);
    p2->addWidget(gbMessageXML);
    p2->addWidget(pnSecretXML, 1);
    p2->addStretch();
    pcPages->addTab(tbXML, u"Αποτελέσματα Αποστολής myData"_s);

    // ---- Commands.
    createActions();
    btSendToMyData = makeButton(this, u"btSendToMyData"_s, u"Αποστολή επιλεγμένων παραστατικών στο myData"_s);
    btCancelFromMyData = makeButton(this, u"btCancelFromMyData"_s, u"Ακύρωση παραστατικού από το myData"_s);
    createCommandButtons();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(pcPages, 1);
    layout->addLayout(buttonRow({btSendToMyData, btCancelFromMyData, ToolButton2, btChange, btDel, btExit}));

    // Each action and button is wired to its handler. activated on the branch combo fires on the
    // person's choice only, not on programmatic changes.
    connect(acChange, &QAction::triggered, this, [this] { acChangeExecute(); });
    connect(acDel, &QAction::triggered, this, [this] { acDelExecute(); });
    connect(ToolButton2, &QPushButton::clicked, this, &TfiMdIndexKin::ToolButton2Click);
    connect(btSendToMyData, &QPushButton::clicked, this, &TfiMdIndexKin::btSendToMyDataClick);
    connect(btCancelFromMyData, &QPushButton::clicked, this, &TfiMdIndexKin::btCancelFromMyDataClick);
    connect(btGo, &QPushButton::clicked, this, &TfiMdIndexKin::btGoClick);
    connect(lbCancelFilters, &QPushButton::clicked, this, &TfiMdIndexKin::lbCancelFiltersClick);
    connect(sbSelectParCat, &QPushButton::clicked, this, &TfiMdIndexKin::sbSelectParCatClick);
    connect(sbSelectCust, &QPushButton::clicked, this, &TfiMdIndexKin::sbSelectCustClick);
    connect(cbYpokat, &QComboBox::activated, this, [this](int) { cbYpokatSelect(); });
    // Both the grid and its viewport are filtered: keys and the wheel are swallowed, and presses
    // on the viewport go to sgParastatikaMouseDown.
    sgParastatika->installEventFilter(this);
    sgParastatika->viewport()->installEventFilter(this);

    auto* keys = new EntryKeys(this, {});
    for (QWidget* w : std::initializer_list<QWidget*>{edBookStartDate, edBookEndDate, cbYpokat}) keys->watch(w);

    // The window's data access is tied to the database and the current company; FormCreate runs
    // after it exists.
    m_data = std::make_unique<MyDataWindowData>(dmTables().db(), session().CurrentCompany);
    FormCreate();
}

TfiMdIndexKin::~TfiMdIndexKin() = default;

void TfiMdIndexKin::FormCreate() {
    // ApplyFilters only records the filter. Documents are read only by FillDocumentGrid, which
    // takes the dates from the date edits.
    const auto [start, end] = loadBranchesAndPeriod();
    ApplyFilters(0, start, end, QString(), QString());
    pcPages->setCurrentIndex(0);
}

void TfiMdIndexKin::ApplyFilters(int branch, const QString& start, const QString& end, const QString& type,
                                 const QString& afm) {
    // FillDocumentGrid overwrites start and end from the date edits before it reads.
    m_filter = MdFilter{branch, start, end, type, afm};
}

// Builds one grid row in column order from the header. A held-back document shows its reason as
// its myDATA type and leaves TypeCode and TypeNr empty. A readiness number of 0 also leaves TypeNr
// empty.
QStringList TfiMdIndexKin::rowCells(const MdDocument& d, const MdReadiness& r) const {
    const MdHeader& p = d.rec;
    QStringList c(mdcol::Count);
    c[mdcol::ParDate] = p.ParDate;
    c[mdcol::ParCatType] = p.ParCatType;
    c[mdcol::ParNbr] = p.ParNbr;
    c[mdcol::CustAFM] = p.CustAFM;
    c[mdcol::KathariAxia] = greek::formatFixed(p.KathariAxia);
    c[mdcol::AxiaFPA] = greek::formatFixed(p.AxiaFPA);
    c[mdcol::AA] = QString::number(p.AA);
    c[mdcol::AAArticle] = QString::number(p.AAArticle);
    c[mdcol::ParType] = QString::number(p.ParType);
    c[mdcol::YpokDescr] = p.YpokDescr;
    c[mdcol::EForosDescr] = p.EForosDescr;
    c[mdcol::Aitia] = p.Aitia;
    c[mdcol::InvoiceMark] = p.InvoiceMARK;
    if (d.heldBack()) {
        c[mdcol::MyDataType] = mdmsg::heldBackShown(d.heldBackReason());
        return c;
    }
    c[mdcol::MyDataType] = r.shown;
    c[mdcol::TypeCode] = r.code;
    c[mdcol::TypeNr] = r.nr ? QString::number(r.nr) : QString();
    return c;
}

void TfiMdIndexKin::FillDocumentGrid() {
    m_docs.clear();
    std::vector<QStringList> rows;
    // Inside guarded, an exception ends the read and makes it return false; rows and m_docs are
    // then cleared together, so the grid and m_docs stay aligned.
    const bool read = guarded(this, [&] {
        // m_rowsStart and m_rowsEnd record the period actually read, beside the filter.
        m_filter.start = m_rowsStart = edBookStartDate->DateStr();
        m_filter.end = m_rowsEnd = edBookEndDate->DateStr();
        m_docs = m_data->readDocuments(m_filter);
        TfiWait wait(this);
        // Progress shows only past 500 documents and moves every 500th. For 1200 documents the
        // positions are 0, 41 and 83.
        const bool showWait = m_docs.size() > 500;
        if (showWait) wait.show();
        rows.reserve(size_t(m_docs.size()));
        for (qsizetype i = 0; i < m_docs.size(); ++i) {
            const MdDocument& d = m_docs[i];
            // Held-back documents are not classified; they get an empty readiness and show their
            // reason.
            rows.push_back(rowCells(d, d.heldBack() ? MdReadiness() : m_data->ClassifyRow(d)));
            if (showWait && i % 500 == 0) wait.setPosition(int(i * 100 / m_docs.size()));
        }
    });
    if (!read) {
        m_docs.clear();
        rows.clear();
    }
    // An empty list keeps one empty row.
    if (rows.empty()) rows.push_back(QStringList(mdcol::Count));
    sgParastatika->setRows(std::move(rows));
    // Selects the first data row and shows it. With an empty list documentOfRow(1) is null, so
    // only the panes are cleared.
    sgParastatika->setRow(1);
    showDocument(1);
    // Damaged rows are reported only after a read that succeeded.
    if (read) showDamage(m_data->damage(), this);
}

// Row 0 is the title row. Row r maps to m_docs[r-1]. The title row, the empty row of an empty list
// and any row past the list give null.
const MdDocument* TfiMdIndexKin::documentOfRow(int r) const {
    if (r < 1 || r > m_docs.size()) return nullptr;
    return &m_docs[r - 1];
}

// An empty or non-numeric AA cell gives 0; callers take 0 as "no document".
qint64 TfiMdIndexKin::currentAA() const { return sgParastatika->cell(mdcol::AA, sgParastatika->row()).toLongLong(); }

// Writes the readiness into the row's three readiness cells.
void TfiMdIndexKin::setRowReadiness(int r, const MdReadiness& m) {
    sgParastatika->setCell(mdcol::MyDataType, r, m.shown);
    sgParastatika->setCell(mdcol::TypeCode, r, m.code);
    sgParastatika->setCell(mdcol::TypeNr, r, m.nr ? QString::number(m.nr) : QString());
    // A row that cannot be sent keeps no tick.
    if (m.shown.isEmpty()) sgParastatika->setCell(mdcol::Tick, r, QString());
}

// Derives the row's readiness again from the document held in m_docs. If classification throws,
// the row keeps its former cells.
void TfiMdIndexKin::ClassifyRow(int r) {
    const MdDocument* d = documentOfRow(r);
    if (!d) return;
    if (d->heldBack()) {
        // Not classified over the lines it was read without: it says why it is held back, and
        // keeps no tick.
        setRowReadiness(r, MdReadiness());
        sgParastatika->setCell(mdcol::MyDataType, r, mdmsg::heldBackShown(d->heldBackReason()));
        return;
    }
    MdReadiness m;
    if (guarded(this, [&] { m = m_data->ClassifyRow(*d); })) setRowReadiness(r, m);
}

// Clears the counterparty labels, the lines and the left-out list first, so a null row leaves the
// panes empty.
void TfiMdIndexKin::showDocument(int r) {
    for (QLabel* l : {lbSynName, lbSynAFM, lbSynJob, lbSxolia}) l->clear();
    m_leftOutLines.clear();
    dbKiniseis->setRows({});
    const MdDocument* d = documentOfRow(r);
    if (d) {
        const MdHeader& p = d->rec;
        // The lines left out stand where their numbers put them among those shown; one without a
        // number that reads stands last.
        std::vector<const DamagedRow*> leftOut;
        for (const DamagedRow& row : d->damaged)
            if (isLineFault(row)) leftOut.push_back(&row);
        const auto place = [](const DamagedRow* row) {
            return row->fault == RowFault::noLineNumber || row->fault == RowFault::badLineNumber
                       ? std::numeric_limits<qint64>::max()
                       : row->line;
        };
        std::stable_sort(leftOut.begin(), leftOut.end(), [&](auto* a, auto* b) { return place(a) < place(b); });
        std::vector<QStringList> lines;
        size_t next = 0;
        // Adds every left-out row whose place is below number. The comparison is strict, so a
        // left-out row with the same number as a shown line follows that line. Its grid row
        // (offset by the fixed rows) goes into m_leftOutLines for the lines grid's cell style.
        const auto leaveOutUpTo = [&](qint64 number) {
            for (; next < leftOut.size() && place(leftOut[next]) < number; ++next) {
                m_leftOutLines.push_back(int(lines.size()) + dbKiniseis->fixedRows());
                lines.push_back({mdmsg::lineLeftOut(*leftOut[next])});
            }
        };
        for (const KinisiRec& l : d->lines) {
            leaveOutUpTo(l.KinisiNbr);
            lines.push_back({l.LogCode, greek::formatFixed(l.KathariAxia), greek::formatFixed(l.FPAValue), greek::formatFixed(l.AxiaFPA),
                             greek::formatFixed(l.TotalAxia), l.MSKKCode});
        }
        // Flushes the numbered left-out rows beyond the last shown line; the unnumbered ones have
        // the place max and are not less than it.
        leaveOutUpTo(std::numeric_limits<qint64>::max());
        // Those without a number that reads.
        for (; next < leftOut.size(); ++next) {
            m_leftOutLines.push_back(int(lines.size()) + dbKiniseis->fixedRows());
            lines.push_back({mdmsg::lineLeftOut(*leftOut[next])});
        }
        dbKiniseis->setRows(std::move(lines));
        // A document with a tax number shows the counterparty's name, tax number and profession.
        // One without shows its reason text in the remarks label.
        if (!p.CustAFM.isEmpty()) {
            guarded(this, [&] {
                if (const auto s = m_data->counterpartyLabels(p.CustAFM)) {
                    lbSynName->setText(s->LastName);
                    lbSynAFM->setText(s->Afm);
                    lbSynJob->setText(s->Profession);
                }
            });
        } else {
            lbSxolia->setText(p.Aitia);
        }
    }
    aclKinUpdate();
    ShowRowStatus();
}

// Totals come from the current row's header, not from adding up its lines.
void TfiMdIndexKin::aclKinUpdate() {
    clearTotals();
    const MdDocument* d = documentOfRow(sgParastatika->row());
    if (!d) return;
    const MdHeader& p = d->rec;
    showTotals({p.KathariAxia, p.AxiaFPA, p.TotalAxia, p.EForosDescr, p.EForosPoso, p.EForosDescr2, p.EForosPoso2});
}

// The bar reports one state, in this order: a pending request, then held back, then a "99"
// readiness code, then ready or sent.
void TfiMdIndexKin::ShowRowStatus() {
    const int r = sgParastatika->row();
    sbInfoPanel0->setText(u"Κατάσταση : "_s);
    // A request whose answer is not stored shows before any other state.
    if (const MdDocument* d = documentOfRow(r); d && d->pending != MdNone) {
        paintBar(sbInfo, kOrange, Qt::white);
        sbInfoPanel1->setText(d->pending == MdCancelPending ? mdmsg::pendingCancel() : mdmsg::pendingSend());
        return;
    }
    if (const MdDocument* d = documentOfRow(r); d && d->heldBack()) {
        paintBar(sbInfo, kHeldBack, Qt::white);
        sbInfoPanel1->setText(mdmsg::heldBackStatus(d->heldBackReason()));
        return;
    }
    const QString code = sgParastatika->cell(mdcol::TypeCode, r);
    // "99.1" is red with the text of type row 46. "99.2" to "99.13" are orange with the text of
    // that readiness code.
    if (code.contains(u"99"_s)) {
        if (code == u"99.1"_s) {
            paintBar(sbInfo, kRed, Qt::white);
            sbInfoPanel1->setText(mydata::MyDataInvoiceType(46).Descr);
        } else {
            paintBar(sbInfo, kOrange, Qt::white);
            for (int n = 2; n <= 13; ++n)
                if (code == u"99."_s + QString::number(n)) sbInfoPanel1->setText(mydata::MyDataReadinessCode(n).Descr);
        }
        return;
    }
    paintBar(sbInfo, kBlue, Qt::black);
    // With no "99" code the bar is blue, and the MARK cell alone decides between "sent" and "ready
    // to send".
    sbInfoPanel1->setText(!sgParastatika->cell(mdcol::InvoiceMark, r).isEmpty()
                              ? u"Το παραστατικό έχει αποσταλεί στο myData"_s
                              : u"Παραστατικό έτοιμο προς αποστολή στην πλατφόρμα myDATA"_s);
}

// Row numbers outside the data rows are ignored. Each click classifies the row again before the
// tick is toggled. The tick then follows the fresh readiness, and a row that has just lost its
// type also loses its tick in setRowReadiness.
void TfiMdIndexKin::sgParastatikaMouseDown(int col, int row, Qt::MouseButton button) {
    if (row < 1 || row >= sgParastatika->rowCount()) return;
    sgParastatika->setRow(row);
    const MdDocument* d = documentOfRow(row);
    if (!d) return;
    ClassifyRow(row);
    // Only a left click on the tick of a document that is not held back, has no MARK and has a
    // myDATA type toggles it, between "1" and empty.
    if (col == mdcol::Tick && button == Qt::LeftButton && !d->heldBack() &&
        sgParastatika->cell(mdcol::InvoiceMark, row).isEmpty() && !sgParastatika->cell(mdcol::MyDataType, row).isEmpty())
        sgParastatika->setCell(mdcol::Tick, row, sgParastatika->cell(mdcol::Tick, row) == u"1"_s ? QString() : u"1"_s);
    showDocument(row);
}

void TfiMdIndexKin::refill() {
    // The branch is the one held in BookBranchCode, set by the combo or the filter dialogs.
    ApplyFilters(BookBranchCode, edBookStartDate->DateStr(), edBookEndDate->DateStr(), edParCat->text(),
                 edCustAFM->text());
    FillDocumentGrid();
}

void TfiMdIndexKin::btGoClick() { refill(); }

void TfiMdIndexKin::cbYpokatSelect() {
    takeBranchOfCombo();
    refill();
}

void TfiMdIndexKin::sbSelectParCatClick() {
    if (pickDocumentTypeToFilter()) refill();
}

void TfiMdIndexKin::sbSelectCustClick() {
    if (pickCounterpartyToFilter()) refill();
}

void TfiMdIndexKin::lbCancelFiltersClick() {
    edParCat->clear();
    edCustAFM->clear();
    // The head office's documents again; the branch list and the branch chosen stay as they were.
    ApplyFilters(0, edBookStartDate->DateStr(), edBookEndDate->DateStr(), QString(), QString());
    FillDocumentGrid();
}

void TfiMdIndexKin::acChangeExecute() {
    const int r = sgParastatika->row();
    // The change is refused for any hidden article number other than "0".
    if (sgParastatika->cell(mdcol::AAArticle, r) != u"0"_s) {
        Dialogs::message(msg::changeRefusedFinal(), Icon::Warning, this);
        return;
    }
    if (!RightsGate(u"I"_s, this)) return;
    const qint64 aa = currentAA();
    // An AA of 0 means the row holds no document.
    if (aa == 0) return;
    bool found = false;
    guarded(this, [&] {
        Table& par = parastat();
        if (!par.active()) par.open();
        // findKey is given the AA alone, so the table is switched to its unnamed index first.
        if (!par.indexName().isEmpty()) par.setIndexName(QString());
        found = par.findKey({aa});
    });
    if (!found) {
        Dialogs::message(mdmsg::documentsFileProblem(), Icon::Warning, this);
        return;
    }
    // Accepting closes the window with the documents table on the chosen document.
    accept();
}

void TfiMdIndexKin::acDelExecute() {
    const int r = sgParastatika->row();
    // deleteChosenDocument decides and reports. The list is read again after any outcome except
    // NotDone.
    if (deleteChosenDocument(currentAA(), sgParastatika->cell(mdcol::AAArticle, r),
                             sgParastatika->cell(mdcol::InvoiceMark, r), mdmsg::documentsFileProblem()) ==
        DeleteOutcome::NotDone)
        return;
    FillDocumentGrid();
}

void TfiMdIndexKin::ToolButton2Click() {
    // The document list's printout reads the first twelve columns, which both grids share. A
    // document whose date no date field reads lies in no period: the journal leaves it out and
    // names it, as the document list's does.
    QList<QStringList> gridRows;
    RowDamage leftOut;
    for (int r = 1; r < sgParastatika->rowCount(); ++r) {
        if (const MdDocument* d = documentOfRow(r); d && d->unreadableDate) {
            for (const DamagedRow& row : d->damaged)
                if (dateOfDocumentFault(row.fault)) leftOut.note(row);
            continue;
        }
        // Columns 0 to 11 (date to reason) are taken, and the MARK follows as the thirteenth cell.
        QStringList cells = sgParastatika->rowCells(r).mid(0, mdcol::MyDataType);
        cells << sgParastatika->cell(mdcol::InvoiceMark, r);
        gridRows << cells;
    }
    QString damage;
    // The message about left-out documents is built only when some document was left out.
    if (!leftOut.empty()) guarded(this, [&] { damage = leftOut.message(dmTables().db()); });
    printJournal(gridRows, damage);
}

// Takes charge of the call: its results are copied out and the call is scheduled for deletion, so
// callers must not touch it afterwards.
TfiMdIndexKin::CallResult TfiMdIndexKin::runCall(mydataclient::MyDataCall* call) {
    if (!call->isFinished()) {
        // The wait window is application-modal: no command can start until the answer comes,
        // and the window closes itself when it does. The call ends by itself at its time-out;
        // the person may stop waiting sooner.
        TfiWait wait(this);
        auto* stop = new QPushButton(mdmsg::stopWaiting(), &wait);
        stop->setObjectName(u"btStopWaiting"_s);
        wait.layout()->addWidget(stop);
        // The stop button sits under the wait text; the size makes room for both.
        wait.setFixedSize(294, 120);
        connect(stop, &QPushButton::clicked, call, &mydataclient::MyDataCall::stop);
        connect(call, &mydataclient::MyDataCall::finished, &wait, [&wait] { wait.done(QDialog::Accepted); });
        // Checked again because the call may have finished while the window was being built, after
        // which finished would never fire for it.
        if (!call->isFinished()) wait.exec();
    }
    CallResult c;
    // lost means the request may have reached the platform without its answer arriving. Callers
    // then keep the pending mark.
    c.ok = !call->failed();
    c.failure = call->failure();
    c.lost = call->answerLost();
    c.answer = call->answer();
    c.reason = call->errorText();
    call->deleteLater();
    return c;
}

// Later changes to the settings do not reach an existing client.
mydataclient::MyDataClient& TfiMdIndexKin::client() {
    // Made at the first call, with the settings of that moment.
    if (!m_client) m_client = std::make_unique<mydataclient::MyDataClient>(mydataclient::configFromSettings());
    return *m_client;
}

// Shows the error's code and message and switches to the results page.
void TfiMdIndexKin::showError(const QString& code, const QString& message) {
    lbErrorCode->setText(u"Κωδικός Λάθους : "_s + code);
    lbMessageError->setText(message);
    gbMessageXML->show();
    pcPages->setCurrentWidget(tbXML);
}

// Pages through the platform's list of transmitted documents for the query and returns the first
// invoice that wanted accepts. It returns NotFound when a page carries no continuation keys and
// Failed when a call fails, an answer cannot be read or the page limit is reached. reason is set
// only on Failed.
TfiMdIndexKin::Lookup TfiMdIndexKin::askPlatform(const QString& query,
                                                 const std::function<bool(const mydataclient::TransmittedInvoice&)>& wanted,
                                                 mydataclient::TransmittedInvoice& found, QString& reason) {
    const EdraRec& company = session().CurrentCompany;
    QString page = query;
    // The platform gives its list in pages; a page count far beyond any year's documents
    // ends a list that would never end.
    for (int pages = 0; pages < 10000; ++pages) {
        const CallResult c = runCall(client().RequestTransmittedDocs(company.W_Name.str(), company.W_LastName.str(), page));
        if (!c.ok) {
            reason = c.reason;
            return Lookup::Failed;
        }
        const std::optional<mydataclient::TransmittedDocs> docs = mydataclient::readRequestedDoc(c.answer.toUtf8());
        if (!docs) {
            reason = u"Η απάντηση που ήρθε δεν είναι απάντηση της πλατφόρμας myDATA."_s;
            return Lookup::Failed;
        }
        // The invoice is copied so that a cancellation listed apart in the same page can be
        // written into its cancelledByMark. wanted sees the invoice before that is filled in.
        for (mydataclient::TransmittedInvoice inv : docs->invoices) {
            if (!wanted(inv)) continue;
            for (const auto& [invoiceMark, cancellationMark] : docs->cancellations)
                if (invoiceMark == inv.mark && inv.cancelledByMark.isEmpty()) inv.cancelledByMark = cancellationMark;
            found = inv;
            return Lookup::Found;
        }
        if (docs->nextPartitionKey.isEmpty() && docs->nextRowKey.isEmpty()) return Lookup::NotFound;
        // Each next page is the original query plus the continuation keys, percent-encoded, not
        // the previous page's address.
        page = query + u"&nextPartitionKey="_s + QString::fromLatin1(QUrl::toPercentEncoding(docs->nextPartitionKey)) +
               u"&nextRowKey="_s + QString::fromLatin1(QUrl::toPercentEncoding(docs->nextRowKey));
    }
    reason = u"Η λίστα της πλατφόρμας myDATA δεν τελείωσε."_s;
    return Lookup::Failed;
}

// Stores the MARK and uid of an accepted document and clears its pending mark, in the file, in
// m_docs and in the grid, where the tick is removed. It returns false when the write throws (the
// document stays pending) or finds no such document.
bool TfiMdIndexKin::storeAccepted(int r, qint64 aa, const QString& mark, const QString& uid, const QString& what) {
    bool found = false;
    try {
        // The transaction waits out another station's lock for the busy wait before it gives up.
        found = storeInvoiceMark(dmTables().db(), aa, mark, uid);
    } catch (const DbError& e) {
        // The document stays "sent, answer not received": its next send takes the MARK from the
        // platform instead of sending it again.
        Dialogs::message(mdmsg::markNotKept(what, mark, e.message()), Icon::Warning, this);
        ShowRowStatus();
        return false;
    }
    if (!found) {
        Dialogs::message(mdmsg::documentsFileProblem(), Icon::Warning, this);
        return false;
    }
    if (r - 1 < m_docs.size()) {
        m_docs[r - 1].rec.InvoiceMARK = mark;
        m_docs[r - 1].invoiceUid = uid;
        m_docs[r - 1].pending = MdNone;
    }
    sgParastatika->setCell(mdcol::InvoiceMark, r, mark);
    sgParastatika->setCell(mdcol::Tick, r, QString());
    ShowRowStatus();
    return true;
}

// Clears the pending mark in the file, then in memory. A database error is swallowed and leaves
// both as they were.
void TfiMdIndexKin::forgetRequest(int r, qint64 aa) {
    // Left pending when this fails: the next request asks the platform first, which is safe.
    try {
        clearRequestLeft(dmTables().db(), aa);
        if (r - 1 < m_docs.size()) m_docs[r - 1].pending = MdNone;
    } catch (const DbError&) {
    }
}

namespace {

// A MARK must be non-empty and consist of ASCII digits only. "1234" passes, while "" and "12-4"
// fail.
bool isMark(const QString& mark) {
    if (mark.isEmpty()) return false;
    for (const QChar c : mark)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Whether the platform's invoice is the one sent: the same uid where both have one, else the
// same issuer, branch, issue date, series, number and type. An answer that names no branch
// names the head office.
bool isSentInvoice(const mydataclient::TransmittedInvoice& t, const MdSentIdentity& sent) {
    if (!sent.uid.isEmpty() && !t.uid.isEmpty()) return t.uid == sent.uid;
    // Worked example: an answer whose branch is blank is taken as "0", which matches a sent
    // identity with branch 0.
    const QString branch = t.issuerBranch.trimmed().isEmpty() ? u"0"_s : t.issuerBranch.trimmed();
    return t.issuerVatNumber == sent.issuerVatNumber && branch == QString::number(sent.issuerBranch) &&
           t.series == sent.series && t.aa == sent.aa && t.issueDate == sent.issueDate &&
           t.invoiceType == sent.invoiceType;
}

// "ΤΠ 7 της 15/03/2024"
QString documentName(const ParastatRec& p) {
    return u"%1 %2 της %3"_s.arg(p.ParCatType.str(), p.ParNbr.str(), p.ParDate.str());
}
// The same "type number of date" name, built from the grid's header record.
QString documentName(const MdHeader& p) { return u"%1 %2 της %3"_s.arg(p.ParCatType, p.ParNbr, p.ParDate); }

}  // namespace

bool TfiMdIndexKin::askedForSent(int r, qint64 aa, const MdSentIdentity& sent, const QString& what) {
    const QString& date = sent.issueDate;
    // The stored issue date is read as "yyyy-mm-dd" and turned into the platform's day format:
    // "2024-03-15" becomes "15/03/2024". The query covers that one day.
    const QString day = date.mid(8, 2) + u'/' + date.mid(5, 2) + u'/' + date.left(4);
    mydataclient::TransmittedInvoice held;
    QString reason;
    const Lookup found = askPlatform(u"mark=0&dateFrom="_s + day + u"&dateTo="_s + day,
                                     [&](const mydataclient::TransmittedInvoice& t) {
                                         return isSentInvoice(t, sent) && t.cancelledByMark.isEmpty();
                                     },
                                     held, reason);
    // True means the document must not be sent now: either the lookup failed, or the platform
    // already held the invoice and its MARK was recovered.
    if (found == Lookup::Failed) {
        Dialogs::message(mdmsg::lookupFailed(what, reason), Icon::Warning, this);
        return true;
    }
    // Checked again because askPlatform may have filled in a cancellation that wanted did not see.
    // A cancelled invoice falls through to false, and the document is sent again.
    if (found == Lookup::Found && held.cancelledByMark.isEmpty()) {
        if (storeAccepted(r, aa, held.mark, held.uid, what))
            Dialogs::message(mdmsg::markRecovered(what, held.mark), Icon::Information, this);
        return true;
    }
    return false;
}

void TfiMdIndexKin::btSendToMyDataClick() {
    bool anyTicked = false;
    // Stops at the first ticked row.
    for (int r = 1; r < sgParastatika->rowCount() && !anyTicked; ++r) anyTicked = sgParastatika->cell(mdcol::Tick, r) == u"1"_s;
    if (!anyTicked) {
        Dialogs::message(mdmsg::nothingTicked(), Icon::Information, this);
        return;
    }
    if (Dialogs::ask(mdmsg::sendQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
    sbInfoPanel0->clear();
    sbInfoPanel1->clear();
    // The status bar goes back to the neutral button colours while sending.
    paintBar(sbInfo, palette().color(QPalette::Button), palette().color(QPalette::ButtonText));
    const EdraRec& company = session().CurrentCompany;
    // The company's two login fields are passed as the credentials of every call below.
    const QString user = company.W_Name.str(), key = company.W_LastName.str();
    // The ticked documents held back without a message of their own, each with why: said
    // together once the send is over.
    QStringList heldBack;
    // Collects one line per document skipped without a message of its own. They are shown together
    // after the loop.
    const auto holdBack = [&](int r, const QString& reason) {
        if (const MdDocument* d = documentOfRow(r)) heldBack << mdmsg::notSentBecause(documentName(d->rec), reason);
    };
    // "code description" of a type or readiness row, as held-back reasons show it.
    const auto readinessOf = [](const mydata::MyDataInvoiceTypeRow& t) { return t.Code + u' ' + t.Descr; };
    for (int r = 1; r < sgParastatika->rowCount(); ++r) {
        if (sgParastatika->cell(mdcol::Tick, r) != u"1"_s) continue;
        const qint64 aa = sgParastatika->cell(mdcol::AA, r).toLongLong();
        // Read again as stored now: only a damaged row of its own holds a document back.
        std::optional<MdDocument> stored;
        QString why;
        // A failing reread skips the row; guarded has already reported the error.
        if (!guarded(this, [&] { stored = m_data->rereadDocument(aa, &why); })) continue;
        // No document came back: why, from rereadDocument, says why it is skipped.
        if (!stored) {
            holdBack(r, why);
            continue;
        }
        // The row's document is replaced by the stored one, so every later check sees the database
        // as it is now.
        m_docs[r - 1] = std::move(*stored);
        const MdDocument* const doc = &m_docs[r - 1];
        sgParastatika->setRow(r);
        if (doc->heldBack()) {
            // Shown held back from now on, with its tick gone.
            ClassifyRow(r);
            showDocument(r);
            holdBack(r, doc->heldBackReason());
            continue;
        }
        // A document the platform has accepted is never sent again.
        if (!doc->rec.InvoiceMARK.isEmpty()) {
            sgParastatika->setCell(mdcol::InvoiceMark, r, doc->rec.InvoiceMARK);
            sgParastatika->setCell(mdcol::Tick, r, QString());
            holdBack(r, mdmsg::alreadySent(doc->rec.InvoiceMARK));
            continue;
        }
        // A document whose send left without an answer is never sent blindly: the platform is
        // asked first whether it holds the invoice as it was sent, whatever the document holds now.
        std::optional<MdSentIdentity> pendingSent;
        // The identity stored with the pending request is read. An empty identity means none was
        // stored; it stays set, and is checked again once the document has been prepared.
        if (doc->pending == MdSendPending) {
            std::optional<MdPendingRequest> request;
            if (!guarded(this, [&] { request = pendingRequestOf(dmTables().db(), aa); })) continue;
            // A request that cannot be found also gives an empty identity, which defers the
            // question to the document as it stands.
            pendingSent = request ? request->sent : MdSentIdentity();
            if (!pendingSent->isEmpty() && askedForSent(r, aa, *pendingSent, documentName(doc->rec))) continue;
        }
        ClassifyRow(r);
        showDocument(r);
        // A readiness code of the whole document (a red row) is never sent.
        if (sgParastatika->cell(mdcol::MyDataType, r).isEmpty()) {
            // The text is the type row of TypeNr, or the raw TypeCode when that row has no code.
            const mydata::MyDataInvoiceTypeRow t = mydata::MyDataInvoiceType(sgParastatika->cell(mdcol::TypeNr, r).toInt());
            holdBack(r, t.Code.isEmpty() ? sgParastatika->cell(mdcol::TypeCode, r) : readinessOf(t));
            continue;
        }
        const QString code = sgParastatika->cell(mdcol::TypeCode, r);
        const int nr = sgParastatika->cell(mdcol::TypeNr, r).toInt();
        MdPrepared prepared;
        QByteArray xml;
        if (!guarded(this, [&] { prepared = m_data->LoadDocumentForSend(*doc, code, nr); })) continue;
        const MdLineCheck check = MyDataWindowData::ValidateLines(prepared);
        // A document-level code from the line check holds the document back under that type row's
        // text.
        if (check.documentCode > 0) {
            holdBack(r, readinessOf(mydata::MyDataInvoiceType(check.documentCode)));
            continue;
        }
        if (check.lineFlag != 0) {
            // TypeCode "99" paints the row's status orange. Flags 98 and 99 get their own warning
            // at once; any other flag joins the held-back list under readiness code 10.
            sgParastatika->setCell(mdcol::TypeCode, r, u"99"_s);
            if (check.lineFlag == 98 || check.lineFlag == 99)
                Dialogs::message(mdmsg::exemptionRefused(prepared.rec, check.lineFlag), Icon::Warning, this);
            else
                holdBack(r, readinessOf(mydata::MyDataReadinessCode(10)));
            continue;
        }
        const QString what = documentName(prepared.rec);
        // The identity of the invoice as it will be posted; it is stored with the pending mark so
        // a later lookup can find exactly this invoice.
        const MdSentIdentity now = sentIdentity(prepared.invoice);
        // A request marked before what it posted was kept is asked for by the document as it
        // stands.
        if (pendingSent && pendingSent->isEmpty() && askedForSent(r, aa, now, what)) continue;
        xml = WriteInvoicesDocXml(prepared.rec, prepared.invoice);
        // One file per grid row in the working directory, as "xml3.xml" for row 3, replaced by the
        // next send from that row. A failed write skips the document before anything is marked.
        const QString name = u"xml"_s + QString::number(r) + u".xml"_s;
        if (!output::writeBytes(QDir::current().filePath(name), xml)) {
            Dialogs::message(mdmsg::fileNotWritten(name), Icon::Warning, this);
            continue;
        }
        mmXml->setPlainText(QString::fromUtf8(xml));
        // Marked durably before the request is posted: a request whose answer is lost (the
        // program killed, the machine stopped) leaves the document "sent, answer not received".
        try {
            markRequestLeft(dmTables().db(), aa, MdSendPending, QString(), now);
        } catch (const DbError& e) {
            Dialogs::message(mdmsg::notMarked(what, e.message()), Icon::Warning, this);
            continue;
        }
        // The in-memory copy follows the durable mark, so ShowRowStatus shows the request as
        // pending.
        m_docs[r - 1].pending = MdSendPending;
        const CallResult c = runCall(client().SendInvoices(user, key, xml));
        if (!c.ok) {
            mmResponse->setPlainText(c.reason + u'\n' + c.answer);
            // A failure that surely did not reach the platform clears the pending mark. A lost one
            // keeps it, so the next send asks first.
            if (!c.lost) forgetRequest(r, aa);
            // An authentication failure gets the credentials message; any other failure names the
            // document and the reason.
            Dialogs::message(c.failure == mydataclient::Failure::Auth ? mdmsg::sendFailed()
                                                                      : mdmsg::sendFailedBecause(what, c.reason, c.lost),
                             Icon::Warning, this);
            ShowRowStatus();
            continue;
        }
        mmResponse->setPlainText(c.answer);
        const auto responses = mydataclient::readResponseDoc(c.answer.toUtf8());
        // Only the first response is used. An unreadable or empty answer gives an empty response,
        // which falls to the last branch and leaves the document pending.
        const mydataclient::Response answer = responses && !responses->isEmpty() ? responses->first() : mydataclient::Response();
        if (answer.statusCode == u"Success"_s) {
            // A success without a MARK says nothing that can be stored: the document stays
            // "sent, answer not received" and its next send asks the platform.
            if (!isMark(answer.invoiceMark)) {
                Dialogs::message(mdmsg::noMarkInAnswer(what), Icon::Warning, this);
                ShowRowStatus();
                continue;
            }
            // storeAccepted reports its own failures; the result page is hidden either way.
            storeAccepted(r, aa, answer.invoiceMark, answer.invoiceUid, what);
            gbMessageXML->hide();
            pcPages->setCurrentIndex(0);
        } else if (answer.statusCode.contains(u"Error"_s)) {
            // An error answer means the platform took nothing, so the pending mark goes and the
            // first error is shown; value(0) gives an empty error when the answer lists none.
            forgetRequest(r, aa);
            const mydataclient::ResponseError e = answer.errors.value(0);
            showError(e.code, e.message);
        } else {
            // A status that is neither success nor error leaves the document pending, the same as
            // a lost answer.
            Dialogs::message(mdmsg::noMarkInAnswer(what), Icon::Warning, this);
            ShowRowStatus();
        }
    }
    // All held-back documents are reported in one message after the loop.
    if (!heldBack.isEmpty()) Dialogs::message(heldBack.join(u'\n'), Icon::Warning, this);
}

void TfiMdIndexKin::btCancelFromMyDataClick() {
    const int r = sgParastatika->row();
    // Only a row with a MARK in the grid can be cancelled.
    const QString mark = sgParastatika->cell(mdcol::InvoiceMark, r);
    if (mark.isEmpty()) {
        Dialogs::message(mdmsg::notSent(), Icon::Warning, this);
        return;
    }
    if (Dialogs::ask(mdmsg::cancelQuestion(mark), Buttons::YesNo, this) != Answer::Yes) return;
    const EdraRec& company = session().CurrentCompany;
    const qint64 aa = sgParastatika->cell(mdcol::AA, r).toLongLong();
    // Clears the MARK and uid in the file, in m_docs and in the grid. It returns false when the
    // write fails or the document is not in the file, and it never finds one for an AA of 0.
    const auto dropMark = [&] {
        bool found = false;
        if (!guarded(this, [&] { found = aa != 0 && storeInvoiceMark(dmTables().db(), aa, QString(), QString()); }))
            return false;
        if (!found) {
            Dialogs::message(mdmsg::documentsFileProblem(), Icon::Warning, this);
            return false;
        }
        if (r - 1 < m_docs.size()) {
            m_docs[r - 1].rec.InvoiceMARK.clear();
            m_docs[r - 1].invoiceUid.clear();
            m_docs[r - 1].pending = MdNone;
        }
        sgParastatika->setCell(mdcol::InvoiceMark, r, QString());
        sgParastatika->setCell(mdcol::Tick, r, QString());
        return true;
    };
    int pending = MdNone;
    // A failure to read the pending state stops the cancellation before anything is sent.
    if (aa != 0 && !guarded(this, [&] { pending = pendingRequest(dmTables().db(), aa); })) return;
    // A cancellation whose answer was lost: the platform says whether it took it, and the MARK
    // goes only when it did.
    if (pending == MdCancelPending && isMark(mark)) {
        mydataclient::TransmittedInvoice held;
        QString reason;
        // Queries the narrow range that ends at this MARK: "1000" asks for mark=999&maxMark=1000,
        // and wanted then picks the invoice whose MARK is exactly "1000".
        const QString query = u"mark=%1&maxMark=%2"_s.arg(mark.toLongLong() - 1).arg(mark);
        const Lookup found = askPlatform(query, [&](const mydataclient::TransmittedInvoice& t) { return t.mark == mark; },
                                         held, reason);
        if (found == Lookup::Failed) {
            Dialogs::message(mdmsg::cancelLookupFailed(mark, reason), Icon::Warning, this);
            return;
        }
        // Only a cancellation the platform confirms drops the MARK. NotFound, or an invoice that
        // is not cancelled, falls through to cancelling again.
        if (found == Lookup::Found && !held.cancelledByMark.isEmpty()) {
            if (dropMark()) {
                Dialogs::message(mdmsg::cancellationFound(mark, held.cancelledByMark), Icon::Information, this);
                ShowRowStatus();
            }
            return;
        }
    }
    if (aa != 0) {
        try {
            // Marked durably with the MARK before the request is posted, so a lost answer leads
            // the next cancellation to ask the platform first.
            markRequestLeft(dmTables().db(), aa, MdCancelPending, mark);
        } catch (const DbError& e) {
            Dialogs::message(mdmsg::cancelNotMarked(mark, e.message()), Icon::Warning, this);
            return;
        }
        if (r - 1 < m_docs.size()) m_docs[r - 1].pending = MdCancelPending;
    }
    // The MARK is percent-encoded into the cancel query.
    const QString query = u"mark="_s + QString::fromLatin1(QUrl::toPercentEncoding(mark));
    const CallResult c = runCall(client().CancelInvoice(company.W_Name.str(), company.W_LastName.str(), query));
    if (!c.ok) {
        mmResponse->setPlainText(c.reason + u'\n' + c.answer);
        // As with sending: the pending mark is cleared only when the request surely did not
        // arrive.
        if (!c.lost && aa != 0) forgetRequest(r, aa);
        Dialogs::message(c.failure == mydataclient::Failure::Auth ? mdmsg::cancelFailed()
                                                                  : mdmsg::cancelFailedBecause(mark, c.reason, c.lost),
                         Icon::Warning, this);
        ShowRowStatus();
        return;
    }
    mmResponse->setPlainText(c.answer);
    const auto responses = mydataclient::readResponseDoc(c.answer.toUtf8());
    const mydataclient::Response answer = responses && !responses->isEmpty() ? responses->first() : mydataclient::Response();
    if (answer.statusCode == u"Success"_s) {
        // On success the MARK is dropped and the status is shown again.
        if (dropMark()) ShowRowStatus();
    } else if (answer.statusCode.contains(u"Error"_s)) {
        if (aa != 0) forgetRequest(r, aa);
        const mydataclient::ResponseError e = answer.errors.value(0);
        // For error code 301 the person is asked whether to drop the MARK (the platform did not
        // store the document); Yes drops it, so the document can be sent again.
        if (e.code == u"301"_s && Dialogs::ask(mdmsg::markNotStored(), Buttons::YesNo, this) == Answer::Yes)
            dropMark();
        showError(e.code, e.message);
    } else {
        // An unclear answer is reported as possibly lost; the pending mark and the MARK both stay.
        Dialogs::message(mdmsg::cancelFailedBecause(mark, mdmsg::unclearAnswer(), true), Icon::Warning, this);
        ShowRowStatus();
    }
}

void TfiMdIndexKin::lbErrorCodeDblClick() {
    // A second double-click hides the panel without asking again.
    if (pnSecretXML->isVisible()) {
        pnSecretXML->hide();
        return;
    }
    const std::optional<QString> code = Dialogs::input(windowTitle(), u"Δώστε Κωδικό :"_s, QString(), true, this);
    // The code comes from the settings key, with the default used when the key is absent; any
    // other input leaves the panel hidden.
    const QString wanted = paths::settings().value(myDataPanelCodeSetting(), u"37"_s).toString();
    if (code && *code == wanted) pnSecretXML->show();
}

bool TfiMdIndexKin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbErrorCode && event->type() == QEvent::MouseButtonDblClick) {
        lbErrorCodeDblClick();
        return true;
    }
    // The documents grid is driven by the mouse alone: keys and the wheel are swallowed.
    if (watched == sgParastatika || watched == sgParastatika->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::Wheel: return true;  // the grid follows the mouse alone
        case QEvent::MouseButtonPress:
            if (watched == sgParastatika->viewport()) {
                const auto* me = static_cast<QMouseEvent*>(event);
                const QModelIndex at = sgParastatika->indexAt(me->position().toPoint());
                // The index's row is shifted by the grid's fixed rows to match the row numbering
                // the rest of the window uses. Presses outside any cell are swallowed too.
                if (at.isValid()) sgParastatikaMouseDown(at.column(), at.row() + sgParastatika->fixedRows(), me->button());
                return true;
            }
            break;
        default: break;
        }
    }
    // Events not handled here go on to the dialog's own filter.
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::documents
