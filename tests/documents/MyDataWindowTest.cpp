// The myDATA window against the mock platform on 127.0.0.1: readiness of each row, sending the
// ticked documents (answers, rejections, an unreachable platform), cancelling by mark, and the
// gates of change and delete. Also the readiness rules and XmlTagValue on their own.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QLabel>
#include <limits>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <memory>

#include "DocumentFixture.h"
#include "core/Rights.h"
#include "core/widgets/QxEdits.h"
#include "core/companies/CompanyCommands.h"
#include "core/startup/TfiMain.h"
#include "documents/DocumentHooks.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/TfiTimologia.h"
#include "documents/mydata/TfiMdIndexKin.h"
#include "mydataclient/MyDataClient.h"
#include "platform/Paths.h"
#include "platform/StringGrid.h"
#include "reference/ReferenceHooks.h"
#include "support/DamageChecks.h"
#include "support/LooseTables.h"
#include "support/MockMyData.h"

using namespace vlt;
using namespace vlt::documents;

namespace {

using test::str;
using test::u8;

// Written into the company's W_Name in SetUp. The sending tests expect it as the aade-user-id
// header of each request.
const QString kUser = QStringLiteral("mydata_user");
// Written into the company's W_LastName in SetUp. The tests expect it as the
// ocp-apim-subscription-key header, and never in the XML or response memo.
const QString kKey = QStringLiteral("5ecret-subscription-key");

// Each test gets its own document company and mock platform. SetUp points the client at the mock
// through settings, and TearDown removes those settings so that they cannot reach another test.
struct MyDataWindow : ::testing::Test {
    test::DocumentCompany co;
    test::MockMyDataPlatform mock;

    // The settings are written before any window is opened, so every send in the test goes to the
    // mock.
    void SetUp() override {
        paths::settings().setValue(mydataclient::serviceSetting(), mock.base());
        // A timeout of 5000 ms bounds each call, including the refused connection in the
        // unreachable-platform test.
        paths::settings().setValue(mydataclient::timeoutSetting(), 5000);
        // The platform credentials are read from the current company record: W_Name is the user
        // and W_LastName is the subscription key.
        EdraRec& c = co.session().CurrentCompany;
        c.W_Name = kUser;
        c.W_LastName = kKey;
    }
    // The panel-code setting is removed as well, since TheHiddenPanelOpensWithItsCode writes it.
    void TearDown() override {
        paths::settings().remove(mydataclient::serviceSetting());
        paths::settings().remove(mydataclient::timeoutSetting());
        // Without this, a panel code stored by one test would change what the hidden panel accepts
        // in the next.
        paths::settings().remove(myDataPanelCodeSetting());
    }

    // A sales invoice "ΤΠ" to the Greek customer on account 70.00 at VAT class `fpaKat`.
    int sale(const QString& date, const QString& nbr, int fpaKat = 1, const char* afm = test::DocumentCompany::kCustomerAfm) {
        // VAT class 0 also sets the document's VAT to 0. That yields the sale with no exemption
        // reason, which reads as 99.12.
        const double vat = fpaKat == 0 ? 0 : 24;
        // Net 100 with VAT 24 makes the total 124,00 that the later tests read.
        ParastatRec p = test::listDocument(u8("ΤΠ"), 1, date, nbr, QString::fromLatin1(afm), 100, vat);
        p.line(1) = test::listLine(1, 1, "70", "00", 1, fpaKat, 100, vat);
        // PayType and series are needed by the sent XML; the series is checked there as <series>.
        p.PayType = 1;
        p.ParSeira = u8("ΑΒ");
        return test::storeListDocument(p);
    }
    // Reads InvoiceMark straight from the year's Parastat table, so the tests see what was stored
    // rather than what the grid shows.
    QString markOf(qint64 aa) {
        return co.db()
            .scalar(QStringLiteral("SELECT InvoiceMark FROM %1 WHERE AA = ?").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                    {aa})
            .toString();
    }
    // Stores a mark with a fixed UID, as if the document had already been sent.
    void setMark(qint64 aa, const QString& mark) { storeInvoiceMark(co.db(), aa, mark, QStringLiteral("UID")); }

    // Builds the window and fills its document grid. The tests read cells only after this has run.
    std::unique_ptr<TfiMdIndexKin> open() {
        auto w = std::make_unique<TfiMdIndexKin>();
        w->FillDocumentGrid();
        return w;
    }
    // Grid row 0 is the header, so the first document is row 1.
    static QString cell(TfiMdIndexKin& w, int col, int row) { return w.sgParastatika->cell(col, row); }
    // Calls the grid's mouse handler directly with the tick column and a left button, without
    // drawing the window.
    static void tick(TfiMdIndexKin& w, int row) { w.sgParastatikaMouseDown(mdcol::Tick, row, Qt::LeftButton); }
    // The window writes its XML files into the current directory. A missing file reads as empty
    // bytes.
    static QByteArray fileBytes(const QString& name) {
        QFile f(QDir::current().filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(MyDataWindow, RowsShowTheirTypeOrReadinessAndOnlySendableOnesTakeATick) {
    sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));                        // 1.1
    sale(QStringLiteral("16/03/2024"), QStringLiteral("2"), 0);                     // exemption 99: 99.12
    sale(QStringLiteral("17/03/2024"), QStringLiteral("3"), 1, test::DocumentCompany::kForeignAfm);  // no address: 99.9
    auto w = open();
    // Three documents plus the header row.
    ASSERT_EQ(w->sgParastatika->rowCount(), 4);
    // The type column shows the code with its description. TypeCode and TypeNr hold the bare code
    // and the number.
    EXPECT_EQ(cell(*w, mdcol::MyDataType, 1), u8("1.1 Τιμολόγιο Πώλησης"));
    EXPECT_EQ(cell(*w, mdcol::TypeCode, 1), QStringLiteral("1.1"));
    EXPECT_EQ(cell(*w, mdcol::TypeNr, 1), QStringLiteral("1"));
    // The VAT-free sale has no exemption reason. It is listed as 99.12, and its type column still
    // begins with that code.
    EXPECT_EQ(cell(*w, mdcol::TypeCode, 2), QStringLiteral("99.12"));
    EXPECT_TRUE(cell(*w, mdcol::MyDataType, 2).startsWith(QStringLiteral("99.12 ")));
    // The foreign customer without an address resolves to 99.9. Its type column stays empty, and
    // this is the row that refuses the tick.
    EXPECT_EQ(cell(*w, mdcol::TypeCode, 3), QStringLiteral("99.9"));
    EXPECT_TRUE(cell(*w, mdcol::MyDataType, 3).isEmpty());
    // Amounts are shown with a decimal comma.
    EXPECT_EQ(cell(*w, mdcol::KathariAxia, 1), QStringLiteral("100,00"));

    // The ready row takes a tick (and loses it again), the orange one too, the red one never.
    tick(*w, 1);
    // A ticked row holds the text "1" in the tick column.
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QStringLiteral("1"));
    EXPECT_EQ(w->sbInfoPanel1->text(), u8("Παραστατικό έτοιμο προς αποστολή στην πλατφόρμα myDATA"));
    // A second left click on the same row removes the tick.
    tick(*w, 1);
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QString());
    // A right click never ticks.
    w->sgParastatikaMouseDown(mdcol::Tick, 1, Qt::RightButton);
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QString());
    // The 99.12 row can be ticked, even though a later send does not post it.
    tick(*w, 2);
    EXPECT_EQ(cell(*w, mdcol::Tick, 2), QStringLiteral("1"));
    // The 99.9 row stays unticked. The status bar takes the colour (247, 111, 0) and readiness
    // code 9's description.
    tick(*w, 3);
    EXPECT_EQ(cell(*w, mdcol::Tick, 3), QString());
    EXPECT_EQ(w->sbInfo->palette().color(QPalette::Window), QColor(247, 111, 0));
    EXPECT_EQ(w->sbInfoPanel1->text(), mydata::MyDataReadinessCode(9).Descr);
    // Clicking the row loads its counterparty into the name label.
    EXPECT_EQ(w->lbSynName->text(), QStringLiteral("LIEFERANT GMBH"));
    // None of these clicks raised a message box.
    EXPECT_EQ(test::dialogs().messages, QStringList{});
}

// The tick column stands first, seen without scrolling, and is a check box on the rows that may
// be ticked (no text "1"); a click of the mouse ticks it; the send with nothing ticked says so
// and asks nothing; the period's dates show whole at the window's narrowest.
TEST_F(MyDataWindow, TheTickIsACheckBoxSeenFirstAndASendOfNothingIsSaid) {
    // Three sales: one ready, one foreign and unsendable, and one given a mark below.
    sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));                                         // ready
    sale(QStringLiteral("17/03/2024"), QStringLiteral("3"), 1, test::DocumentCompany::kForeignAfm);  // red
    setMark(sale(QStringLiteral("18/03/2024"), QStringLiteral("4")), QStringLiteral("400001"));     // sent
    auto w = open();
    // The whole year, so all three rows are listed.
    w->edBookStartDate->setDateStr(QStringLiteral("2024/01/01"));
    w->edBookEndDate->setDateStr(QStringLiteral("2024/12/31"));
    // A common screen size. The date check at the end also uses the minimum size hint.
    w->resize(1366, 768);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    StringGrid* g = w->sgParastatika;
    ASSERT_EQ(g->rowCount(), 4);

    // First, and whole within the grid's view without scrolling.
    EXPECT_EQ(g->horizontalHeader()->visualIndex(mdcol::Tick), 0);
    EXPECT_FALSE(g->isColumnHidden(mdcol::Tick));
    // Both edges of the tick column fall inside the viewport, so the column is whole without
    // scrolling.
    EXPECT_GE(g->columnViewportPosition(mdcol::Tick), 0);
    EXPECT_LE(g->columnViewportPosition(mdcol::Tick) + g->columnWidth(mdcol::Tick), g->viewport()->width());

    // Grid rows count the fixed header row and model rows do not, so the fixed rows are
    // subtracted.
    const auto at = [&](int row) { return g->model()->index(row - g->fixedRows(), mdcol::Tick); };
    // A real mouse click at the cell's centre. It goes through the view and its event handling
    // instead of calling the handler.
    const auto click = [&](int row) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(at(row)).center());
    };
    click(1);
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QStringLiteral("1"));
    // The tick is kept as the cell text "1", but the model shows it through CheckStateRole with an
    // empty display text.
    EXPECT_EQ(g->model()->data(at(1), Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_TRUE(g->model()->data(at(1), Qt::DisplayRole).toString().isEmpty()) << "a mark, not the text 1";
    EXPECT_TRUE(g->model()->flags(at(1)) & Qt::ItemIsUserCheckable);
    click(1);
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QString());
    // Unticked rows that may be ticked show Unchecked rather than no state, which keeps the box
    // drawn.
    EXPECT_EQ(g->model()->data(at(1), Qt::CheckStateRole), QVariant(Qt::Unchecked));
    // No box where no tick can be set: the red row, the row sent.
    for (int row : {2, 3}) {
        SCOPED_TRACE(row);
        click(row);
        EXPECT_EQ(cell(*w, mdcol::Tick, row), QString());
        EXPECT_FALSE(g->model()->data(at(row), Qt::CheckStateRole).isValid());
    }

    // Clears the recorded dialogs so that only the send's messages are compared.
    test::dialogs().reset();
    QTest::mouseClick(w->btSendToMyData, Qt::LeftButton);
    // With nothing ticked, the one message is nothingTicked. No question is asked and nothing
    // reaches the mock, so no answer needs queuing.
    EXPECT_EQ(test::dialogs().messages, QStringList{mdmsg::nothingTicked()});
    EXPECT_TRUE(test::dialogs().asked.isEmpty());
    EXPECT_TRUE(mock.requests.isEmpty());

    // The dates whole, at the window's own size and at its narrowest.
    for (const QSize size : {QSize(1366, 768), w->minimumSizeHint()}) {
        w->resize(size);
        // Lets the layout settle before widths are measured.
        QCoreApplication::processEvents();
        // The casts let one list hold both date edits.
        for (const QLineEdit* e : {static_cast<QLineEdit*>(w->edBookStartDate), static_cast<QLineEdit*>(w->edBookEndDate)}) {
            SCOPED_TRACE(str(e->objectName()) + " at " + std::to_string(w->width()));
            // A date such as 01/01/2024 is 10 characters.
            EXPECT_EQ(e->text().size(), 10);
            QStyleOptionFrame opt;
            opt.initFrom(e);
            opt.rect = e->rect();
            // Frame width as the style would draw it, so that the contents rect matches the one on
            // screen.
            opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
            // The area the text may occupy: inside the frame and without the edit's text margins.
            const QRect text = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
            // The edit keeps 2 pixels on each side of its text.
            EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()), text.width() - 4) << str(e->text());
        }
    }
}

// The first ticked document is rejected with code 101, the second accepted.
TEST_F(MyDataWindow, ARejectionThenASuccessEndWithTheErrorGroupHidden) {
    // Two ready sales. The mock answers them in the order their requests arrive.
    const int first = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    const int second = sale(QStringLiteral("16/03/2024"), QStringLiteral("2"));
    auto w = open();
    tick(*w, 1);
    tick(*w, 2);
    // The first reply rejects with code 101, and the second accepts with a mark.
    mock.reply(test::responseErrors({{QStringLiteral("101"), u8("Λάθος στοιχεία")}}));
    mock.reply(test::responseSuccess(QStringLiteral("UID-2"), QStringLiteral("400000000002")));
    // Answers the one confirmation question with Yes.
    test::dialogs().answers.enqueue(Answer::Yes);
    w->btSendToMyDataClick();

    // Only the question is shown. A rejection raises no message box of its own.
    EXPECT_EQ(test::dialogs().messages, QStringList{mdmsg::sendQuestion()});
    // The rejected document keeps its tick and has no mark, in either the grid or the table.
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QStringLiteral("1"));
    EXPECT_TRUE(cell(*w, mdcol::InvoiceMark, 1).isEmpty());
    EXPECT_TRUE(markOf(first).isEmpty());
    // The accepted document loses its tick, and its mark appears in both the grid and the table.
    EXPECT_EQ(cell(*w, mdcol::Tick, 2), QString());
    EXPECT_EQ(cell(*w, mdcol::InvoiceMark, 2), QStringLiteral("400000000002"));
    EXPECT_EQ(markOf(second), QStringLiteral("400000000002"));
    // The last answer was a success, so the error group is hidden again and page 0 is current.
    EXPECT_TRUE(w->gbMessageXML->isHidden());
    EXPECT_EQ(w->pcPages->currentIndex(), 0);

    // Both files written; the platform got each one's bytes with the company's user and key.
    ASSERT_EQ(mock.requests.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The files are named xml1.xml and xml2.xml, one per document in send order.
        const QByteArray xml = fileBytes(QStringLiteral("xml%1.xml").arg(i + 1));
        ASSERT_FALSE(xml.isEmpty()) << i;
        EXPECT_TRUE(xml.contains(u8("<series>ΑΒ</series>").toUtf8())) << xml.toStdString();
        // Validation runs only when the schema file is found and xmllint is present. Otherwise
        // that part of the check is left out.
        const QString xsd = test::myDataSchema(QStringLiteral("InvoicesDoc-v1.0.8.xsd"));
        if (!xsd.isEmpty()) {
            const QString verdict = test::validateXml(xsd, xml);
            if (verdict != QStringLiteral("no xmllint")) {
                EXPECT_TRUE(verdict.isEmpty()) << str(verdict);
            }
        }
        // The request body equals the written file byte for byte.
        EXPECT_EQ(mock.requests[i].body, xml) << i;
        EXPECT_EQ(mock.requests[i].target, "/myDATA/SendInvoices");
        EXPECT_EQ(mock.requests[i].headers.value("aade-user-id"), kUser.toUtf8());
        EXPECT_EQ(mock.requests[i].headers.value("ocp-apim-subscription-key"), kKey.toUtf8());
    }
    // The key reaches neither memo.
    EXPECT_FALSE(w->mmXml->toPlainText().contains(kKey));
    EXPECT_FALSE(w->mmResponse->toPlainText().contains(kKey));

    // The accepted document is never sent again, even when ticked once more by a stale grid.
    w->sgParastatika->setCell(mdcol::Tick, 2, QStringLiteral("1"));
    mock.reply(test::responseSuccess(QStringLiteral("UID-1"), QStringLiteral("400000000001")));
    w->sgParastatika->setCell(mdcol::Tick, 1, QString());
    test::dialogs().answers.enqueue(Answer::Yes);
    w->btSendToMyDataClick();
    // Still two requests, so a document that already has a mark is not sent again.
    EXPECT_EQ(mock.requests.size(), 2);
    // The send clears the stale tick.
    EXPECT_EQ(cell(*w, mdcol::Tick, 2), QString());
}

TEST_F(MyDataWindow, ASuccessThenARejectionLeaveTheErrorOnPageTwo) {
    sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    sale(QStringLiteral("16/03/2024"), QStringLiteral("2"));
    auto w = open();
    tick(*w, 1);
    tick(*w, 2);
    mock.reply(test::responseSuccess(QStringLiteral("UID-1"), QStringLiteral("400000000001")));
    // Two errors in one reply. The labels show the first error's code and message.
    mock.reply(test::responseErrors({{QStringLiteral("101"), u8("Λάθος στοιχεία")}, {QStringLiteral("102"), QStringLiteral("b")}}));
    test::dialogs().answers.enqueue(Answer::Yes);
    w->btSendToMyDataClick();
    // The last send failed, so the error group stays shown and the XML page is current.
    EXPECT_FALSE(w->gbMessageXML->isHidden());
    EXPECT_EQ(w->pcPages->currentWidget(), w->tbXML);
    EXPECT_EQ(w->lbErrorCode->text(), u8("Κωδικός Λάθους : 101"));
    EXPECT_EQ(w->lbMessageError->text(), u8("Λάθος στοιχεία"));
}

TEST_F(MyDataWindow, AnUnreachablePlatformIsToldForEachDocumentAndChangesNothing) {
    // Listens on a free local port and closes it when the block ends. Connections to that port are
    // then refused.
    quint16 port = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        port = s.serverPort();
    }
    // Points the client away from the mock, at the closed port.
    paths::settings().setValue(mydataclient::serviceSetting(), QStringLiteral("http://127.0.0.1:%1/myDATA/").arg(port));
    const int a = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    const int b = sale(QStringLiteral("16/03/2024"), QStringLiteral("2"));
    auto w = open();
    tick(*w, 1);
    tick(*w, 2);
    test::dialogs().answers.enqueue(Answer::Yes);
    // Both documents are tried, even after the first one fails.
    w->btSendToMyDataClick();
    // Each is told why, and that message does not blame the user name and key.
    const QString refused = u8("Η σύνδεση με την πλατφόρμα απορρίφθηκε.");
    // One failure message per document in grid order, each naming type, number and date, after the
    // one question.
    EXPECT_EQ(test::dialogs().messages,
              (QStringList{mdmsg::sendQuestion(), mdmsg::sendFailedBecause(u8("ΤΠ 1 της 15/03/2024"), refused, false),
                           mdmsg::sendFailedBecause(u8("ΤΠ 2 της 16/03/2024"), refused, false)}));
    // Spells out the first failure message in full, with its wording around the name and the
    // reason.
    EXPECT_EQ(mdmsg::sendFailedBecause(u8("ΤΠ 1 της 15/03/2024"), refused, false),
              u8("Η αποστολή του παραστατικού ΤΠ 1 της 15/03/2024 στο myData απέτυχε: Η σύνδεση με την πλατφόρμα "
                 "απορρίφθηκε."));
    // The general message that points at the user name and key. It is not among the messages shown
    // above.
    EXPECT_EQ(mdmsg::sendFailed(), u8("Η απόστολή των δεδομένων απέτυχε. Ελέγξτε το username και το subscription key "
                                      "που δηλώσατε στα στοιχεία της εταιρείας."));
    // Nothing is stored and the tick stays, so the same documents can be sent once the platform
    // answers.
    EXPECT_TRUE(markOf(a).isEmpty());
    EXPECT_TRUE(markOf(b).isEmpty());
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QStringLiteral("1"));
}

TEST_F(MyDataWindow, UnsendableTickedRowsAreNotSent) {
    // A VAT-free sale that is listed as 99.12 and accepts a tick.
    sale(QStringLiteral("15/03/2024"), QStringLiteral("7"), 0);  // exemption 99
    auto w = open();
    tick(*w, 1);
    ASSERT_EQ(cell(*w, mdcol::Tick, 1), QStringLiteral("1"));
    test::dialogs().answers.enqueue(Answer::Yes);
    // At send time the row turns out not to be sendable. No file is written and no request is
    // made.
    w->btSendToMyDataClick();
    EXPECT_TRUE(mock.requests.isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("xml1.xml")));
    // The send leaves 99 in the type code column and keeps the tick.
    EXPECT_EQ(cell(*w, mdcol::TypeCode, 1), QStringLiteral("99"));
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QStringLiteral("1"));
    // The question, then one message naming the document that was not sent.
    ASSERT_EQ(test::dialogs().messages.size(), 2);
    EXPECT_TRUE(test::dialogs().messages[1].contains(u8("ΤΠ 7 της 15/03/2024"))) << str(test::dialogs().messages[1]);
    // Classified again, the row shows its readiness code.
    w->sgParastatikaMouseDown(0, 1, Qt::LeftButton);
    EXPECT_EQ(cell(*w, mdcol::TypeCode, 1), QStringLiteral("99.12"));
}

TEST_F(MyDataWindow, ASuccessWithoutMarkLeavesTheRowSendable) {
    const int a = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    auto w = open();
    tick(*w, 1);
    // A success status with no invoiceMark element.
    mock.reply(test::responseDocOf({"<response><index>1</index><statusCode>Success</statusCode></response>"}));
    test::dialogs().answers.enqueue(Answer::Yes);
    w->btSendToMyDataClick();
    // Without a mark nothing is stored, and the row stays sendable.
    EXPECT_TRUE(markOf(a).isEmpty());
    EXPECT_TRUE(cell(*w, mdcol::InvoiceMark, 1).isEmpty());
    // Still ticked for sending; its next send asks the platform first.
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QStringLiteral("1"));
    // MdSendPending stays stored for the document, because no mark closed its request.
    EXPECT_EQ(pendingRequest(co.db(), a), MdSendPending);
}

TEST_F(MyDataWindow, CancellingByMark) {
    const int a = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    const int b = sale(QStringLiteral("16/03/2024"), QStringLiteral("2"));
    setMark(b, QStringLiteral("400000000777"));
    auto w = open();

    // Without a mark.
    w->sgParastatika->setRow(1);
    w->btCancelFromMyDataClick();
    // Cancelling needs a mark, so no request is made.
    EXPECT_EQ(test::dialogs().messages, QStringList{u8("Δεν μπορεί να ακυρωθεί παραστατικό που δεν έχει αποσταλεί στο myData")});
    EXPECT_TRUE(mock.requests.isEmpty());

    // Code 301 and Yes: the mark goes from row and document.
    test::dialogs().reset();
    // Row 2 is document b, which holds a mark.
    w->sgParastatika->setRow(2);
    // Error 301 from the cancel call.
    mock.reply(test::responseErrors({{QStringLiteral("301"), QStringLiteral("Invoice not found")}}));
    // Two answers are queued: one for the cancel question and one for the question raised by the
    // 301.
    test::dialogs().answers.enqueue(Answer::Yes);
    test::dialogs().answers.enqueue(Answer::Yes);
    w->btCancelFromMyDataClick();
    // The second question is markNotStored. Yes to it clears the mark locally.
    EXPECT_EQ(test::dialogs().messages, (QStringList{mdmsg::cancelQuestion(QStringLiteral("400000000777")), mdmsg::markNotStored()}));
    ASSERT_EQ(mock.requests.size(), 1);
    // The mark is sent as the query parameter of CancelInvoice.
    EXPECT_EQ(mock.requests[0].target, "/myDATA/CancelInvoice?mark=400000000777");
    EXPECT_EQ(mock.requests[0].headers.value("ocp-apim-subscription-key"), kKey.toUtf8());
    // The mark is gone from both the grid and the table after the 301 and Yes.
    EXPECT_TRUE(cell(*w, mdcol::InvoiceMark, 2).isEmpty());
    EXPECT_TRUE(markOf(b).isEmpty());
    // The error labels show the 301 even though the mark was cleared.
    EXPECT_EQ(w->lbErrorCode->text(), u8("Κωδικός Λάθους : 301"));

    // A cancellation accepted by the platform.
    setMark(a, QStringLiteral("400000000555"));
    w->FillDocumentGrid();
    w->sgParastatika->setRow(1);
    // An accepted cancellation reply that carries a mark of its own.
    mock.reply(test::responseCancelled(QStringLiteral("400000009999")));
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::Yes);
    w->btCancelFromMyDataClick();
    // The document's mark is cleared, and the status bar calls it ready to send again.
    EXPECT_TRUE(markOf(a).isEmpty());
    EXPECT_TRUE(cell(*w, mdcol::InvoiceMark, 1).isEmpty());
    EXPECT_EQ(w->sbInfoPanel1->text(), u8("Παραστατικό έτοιμο προς αποστολή στην πλατφόρμα myDATA"));

    // A failed call changes nothing.
    setMark(a, QStringLiteral("400000000556"));
    w->FillDocumentGrid();
    w->sgParastatika->setRow(1);
    // A gateway error page with HTTP status 502.
    mock.reply("<html>gateway</html>", 502);
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::Yes);
    w->btCancelFromMyDataClick();
    // The message after the question names the mark and the HTTP status.
    EXPECT_EQ(test::dialogs().messages.value(1),
              mdmsg::cancelFailedBecause(QStringLiteral("400000000556"), u8("Η πλατφόρμα απάντησε με σφάλμα HTTP 502."), false));
    // The mark stays, and no cancel request is left pending.
    EXPECT_EQ(markOf(a), QStringLiteral("400000000556"));
    EXPECT_EQ(pendingRequest(co.db(), a), MdNone);
}

TEST_F(MyDataWindow, ChangeAndDeleteKeepTheirGates) {
    // Document a is sent, because it holds a mark, and the other is plain.
    const int a = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    setMark(a, QStringLiteral("400000000001"));
    const int plain = sale(QStringLiteral("16/03/2024"), QStringLiteral("2"));
    auto w = open();
    // As V, a change is refused on rights.
    co.root.signIn(QStringLiteral("V"));
    w->sgParastatika->setRow(1);
    w->acChangeExecute();
    EXPECT_EQ(test::dialogs().messages, QStringList{rightsRefusalMessage()});
    // As I, a delete is refused on rights.
    co.root.signIn(QStringLiteral("I"));
    test::dialogs().reset();
    w->acDelExecute();
    EXPECT_EQ(test::dialogs().messages, QStringList{rightsRefusalMessage()});
    // As D, the delete passes the rights check. It is then refused because the document has a
    // mark.
    co.root.signIn(QStringLiteral("D"));
    test::dialogs().reset();
    w->acDelExecute();  // a sent document cannot be deleted
    EXPECT_EQ(test::dialogs().messages, QStringList{documents::msg::deleteRefusedFinal()});
    // Both documents are still stored.
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Parastat")), 2);
    test::dialogs().reset();
    // Row 2 is the plain document. After Yes it is deleted, and the grid is refilled to the header
    // plus one row.
    w->sgParastatika->setRow(2);
    test::dialogs().answers.enqueue(Answer::Yes);
    w->acDelExecute();
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Parastat"), QStringLiteral("AA = ?"), {plain}), 0);
    EXPECT_EQ(w->sgParastatika->rowCount(), 2);
}

TEST_F(MyDataWindow, FiltersAreValuesAndCancellingThemShowsTheHeadOfficeAgain) {
    // A branch with code 1. The second sale below is given to it.
    co.addBranch(1, u8("ΚΑΤΑΣΤΗΜΑ"));
    sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    ParastatRec p = test::listDocument(u8("ΤΠ"), 1, QStringLiteral("16/03/2024"), QStringLiteral("9"),
                                       QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 100, 24);
    // CompYpokCode ties this sale to branch 1.
    p.CompYpokCode = 1;
    p.line(1) = test::listLine(1, 1, "70", "00", 1, 1, 100, 24);
    test::storeListDocument(p);
    auto w = open();
    // Each listing holds one document plus the header row.
    ASSERT_EQ(w->sgParastatika->rowCount(), 2);
    // Choosing index 1 in the branch combo lists only that branch's document, number 9.
    w->cbYpokat->setCurrentIndex(1);
    w->cbYpokatSelect();
    ASSERT_EQ(w->sgParastatika->rowCount(), 2);
    EXPECT_EQ(cell(*w, mdcol::ParNbr, 1), QStringLiteral("9"));
    // The window keeps a description of the chosen branch for its heading.
    EXPECT_EQ(w->BookBranchDescr, u8("Υποκατ.ΚΑΤΑΣΤΗΜΑ"));
    // A quote in a filter is a value like any other: nothing matches, nothing breaks.
    w->edCustAFM->setText(QStringLiteral("' OR 1=1 --"));
    w->btGoClick();
    // No document matches the quoted AFM, so the first data row is empty.
    EXPECT_TRUE(cell(*w, mdcol::AA, 1).isEmpty());
    w->edParCat->setText(u8("ΤΠ"));
    // Cancelling the filters empties both filter texts and lists document 1 again, while the
    // branch combo stays on index 1.
    w->lbCancelFiltersClick();
    EXPECT_TRUE(w->edCustAFM->text().isEmpty());
    EXPECT_TRUE(w->edParCat->text().isEmpty());
    EXPECT_EQ(cell(*w, mdcol::ParNbr, 1), QStringLiteral("1"));
    EXPECT_EQ(w->cbYpokat->currentIndex(), 1);
    // No message: the filter text raised no error.
    EXPECT_EQ(test::dialogs().messages, QStringList{});
}

TEST_F(MyDataWindow, TheHiddenPanelOpensWithItsCode) {
    auto w = open();
    // A wrong code leaves the panel hidden.
    test::dialogs().inputs.enqueue(QStringLiteral("36"));
    w->lbErrorCodeDblClick();
    EXPECT_TRUE(w->pnSecretXML->isHidden());
    // With no code in settings, 37 opens the panel.
    test::dialogs().inputs.enqueue(QStringLiteral("37"));
    w->lbErrorCodeDblClick();
    EXPECT_FALSE(w->pnSecretXML->isHidden());
    // The prompt for the code is recorded as the first message.
    EXPECT_EQ(test::dialogs().messages.value(0), u8("Δώστε Κωδικό :"));
    // A code stored in settings replaces 37, so in a new window the same input no longer opens the
    // panel.
    paths::settings().setValue(myDataPanelCodeSetting(), QStringLiteral("4242"));
    auto w2 = open();
    test::dialogs().inputs.enqueue(QStringLiteral("37"));
    w2->lbErrorCodeDblClick();
    EXPECT_TRUE(w2->pnSecretXML->isHidden());
}

// Adds a main window built with the company, reference and document startup hooks, so that
// acViewMyData runs as it does from the menu.
struct MyDataCommand : MyDataWindow {
    std::unique_ptr<TfiMain> m;
    void SetUp() override {
        // The base fixture's settings and credentials are put in place before the main window is
        // built.
        MyDataWindow::SetUp();
        StartupHooks hooks;
        installCompanyHooks(hooks);
        reference::installStartupHooks(hooks);
        documents::installStartupHooks(hooks);
        m = std::make_unique<TfiMain>(hooks);
    }
};

TEST_F(MyDataCommand, WithoutKeyNothingOpens) {
    // Empties the subscription key, which the command checks before it opens anything.
    co.session().CurrentCompany.W_LastName.clear();
    m->runCommand(QStringLiteral("acViewMyData"));
    EXPECT_EQ(test::dialogs().messages,
              QStringList{u8("Για να διαχειριστείτε το myData, ορίστε πρώτα στα στοιχεία της εταιρείας τα δεδομένα "
                             "εισόδου. ( Ονομα χρήστη και Subscription key )")});
    // No MDI child is opened.
    EXPECT_EQ(m->mdiChildCount(), 0);
}

TEST_F(MyDataCommand, ASentDocumentOpensLockedInTheEntryWindow) {
    const int a = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    setMark(a, QStringLiteral("400000000001"));
    // The myDATA window runs modally. This handler acts inside it: it picks row 1 and asks for a
    // change, and its result ends the dialog.
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& w = static_cast<TfiMdIndexKin&>(d);
        EXPECT_EQ(w.sgParastatika->cell(mdcol::InvoiceMark, 1), QStringLiteral("400000000001"));
        w.sgParastatika->setRow(1);
        w.acChangeExecute();
        return w.result();
    });
    m->runCommand(QStringLiteral("acViewMyData"));
    // The change opens the entry window on the same document as the active MDI child.
    auto* entry = qobject_cast<TfiTimologia*>(m->activeMdiChild());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(co.session().CurrentParastat.AA, a);
    // The entry window shows the document's mark, so the document opens locked.
    EXPECT_EQ(entry->lbInvoiceMARK->text(), u8("ΜΑΡΚ : 400000000001"));
    EXPECT_FALSE(entry->lbInvoiceMARK->isHidden());
}

TEST(MyDataTags, XmlTagValueTakesTheFirstElementAsWritten) {
    const QString answer = QStringLiteral(
        "<ResponseDoc><response><statusCode>ValidationError</statusCode><errors><error><message>a</message>"
        "<code>101</code></error><error><message>b</message><code>102</code></error></errors></response></ResponseDoc>");
    // The value of the first element with that exact name.
    EXPECT_EQ(XmlTagValue(answer, QStringLiteral("statusCode")), QStringLiteral("ValidationError"));
    // Of two errors, the first one's code and message are returned.
    EXPECT_EQ(XmlTagValue(answer, QStringLiteral("code")), QStringLiteral("101"));
    EXPECT_EQ(XmlTagValue(answer, QStringLiteral("message")), QStringLiteral("a"));
    // A name not present gives an empty string.
    EXPECT_EQ(XmlTagValue(answer, QStringLiteral("invoiceMark")), QString());
    // An element never closed gives nothing.
    EXPECT_EQ(XmlTagValue(QStringLiteral("<a>open"), QStringLiteral("a")), QString());
    // A prefixed element is not matched by its bare name.
    EXPECT_EQ(XmlTagValue(QStringLiteral("<ns:a>1</ns:a>"), QStringLiteral("a")), QString());
    // An opening tag with attributes does not match. The second, plain element is the first match,
    // so its value is returned.
    EXPECT_EQ(XmlTagValue(QStringLiteral("<a x=\"1\">1</a><a>2</a>"), QStringLiteral("a")), QStringLiteral("2"));
}

// A damaged document or line of the period: the list names it once when it is filled and shows
// the rest as it is without it; a document a line of which is damaged is listed held back, takes
// no tick and is not sent. (One whose date no date field reads is listed held back as well: see
// ADocumentWhoseDateNoFieldReadsIsListedFirstHeldBackByItsDate.)
TEST_F(MyDataWindow, DamagedRowsAreNamedOnceAndLeftOut) {
    // The first sale is the one whose line the line cases damage.
    const int first = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    sale(QStringLiteral("16/03/2024"), QStringLiteral("2"), 0);
    sale(QStringLiteral("17/03/2024"), QStringLiteral("3"));
    // Every data cell of every row, row after row, so that a whole listing can be compared.
    const auto cells = [](TfiMdIndexKin& w) {
        QStringList all;
        for (int r = 1; r < w.sgParastatika->rowCount(); ++r)
            for (int c = 0; c < mdcol::Count; ++c) all << w.sgParastatika->cell(c, r);
        return all;
    };
    test::dialogs().reset();
    // The baseline listing before any damage, which must raise no message.
    const QStringList clean = cells(*open());
    ASSERT_FALSE(clean.isEmpty());
    ASSERT_TRUE(test::dialogs().messages.isEmpty());

    Database& db = co.db();
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kiniseis = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    // Adds sale 9 and rewrites its stored date with the given text.
    const auto redate = [&](const char* date) {
        const int aa = sale(QStringLiteral("20/03/2024"), QStringLiteral("9"));
        db.exec(QStringLiteral("UPDATE %1 SET ParDate = ? WHERE AA = ?").arg(parastat), {QString::fromLatin1(date), aa});
        return aa;
    };
    const auto rawLine = [&](const char* net, const char* vat) {
        db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, KathariAxia, AxiaFPA, "
                               "TotalAxia, FPAValue, TaxisType, EkpFPA, LogType) VALUES (%2, 2, '70', '00', 1, 1, %3, %4, 1, 24, 0, 0, 1)")
                    .arg(kiniseis)
                    .arg(first)
                    .arg(QString::fromUtf8(net), QString::fromUtf8(vat)));
        // Returns the first sale's key, which the expected messages name.
        return first;
    };
    // A column of the first sale's line 2 (or of a new sale) then stored as SQL, with its bound values.
    const auto damagedLine = [&](const char* column, const char* value, const QVariantList& binds = {}) {
        rawLine("5", "1");
        db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE ParAA = %4 AND KinisiNbr = 2").arg(kiniseis, QLatin1String(column), QLatin1String(value)).arg(first),
                binds);
        return first;
    };
    // Adds sale 9 and overwrites one column of its header.
    const auto damagedSale = [&](const char* column, const char* value, const QVariantList& binds = {}) {
        const int aa = sale(QStringLiteral("20/03/2024"), QStringLiteral("9"));
        db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE AA = %4").arg(parastat, QLatin1String(column), QLatin1String(value)).arg(aa), binds);
        return aa;
    };
    // A NaN bound as a value. Each case that uses it first lets the table take NULLs.
    const QVariantList nan{std::numeric_limits<double>::quiet_NaN()};
    // One case: its name, the damage (which returns the key of the document hit) and the expected
    // notice.
    struct Case {
        const char* name;
        std::function<int()> damage;  // answers the damaged row's document
        // The expected notice, with %1 for the key.
        QString said;                 // %1 its key
        // True when the damage is on the first sale's line, which holds that document back. False
        // when it is on the added sale 9, which drops out of the listing.
        bool line;
    };
    const std::vector<Case> cases = {
        {"date after the year", [&] { return redate("2025/01/05"); }, QStringLiteral("(κλειδί %1): ημερομηνία 05/01/2025 εκτός της χρήσης"),
         false},
        {"net that is text", [&] { return rawLine("'12,5 ευρώ'", "3"); },
         QStringLiteral("(κλειδί %1), γραμμή 2: ποσό που δεν είναι αριθμός («12,5 ευρώ»)"), true},
        {"infinite VAT", [&] { return rawLine("5", "9e999"); },
         QStringLiteral("(κλειδί %1), γραμμή 2: ποσό που δεν είναι πεπερασμένο (+inf)"), true},
        {"net beyond the largest amount", [&] { return rawLine("1e308", "3"); },
         QStringLiteral("(κλειδί %1), γραμμή 2: ποσό (1 × 10^308) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)"),
         true},
        {"document net a cent beyond the largest amount", [&] { return damagedSale("KathariAxia", "100000000000"); },
         QStringLiteral("(κλειδί %1): ποσό (100.000.000.000,00) ξεπερνά"), false},
        {"line total that is text", [&] { return damagedLine("TotalAxia", "'abc'"); },
         QStringLiteral("(κλειδί %1), γραμμή 2: ποσό που δεν είναι αριθμός («abc»)"), true},
        {"line number that is text", [&] { return damagedLine("KinisiNbr", "'x'"); },
         QStringLiteral("(κλειδί %1): αριθμός γραμμής που δεν είναι ακέραιος («x»)"), true},
        {"document net that is text", [&] { return damagedSale("KathariAxia", "'abc'"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι αριθμός («abc»)"), false},
        {"infinite document VAT", [&] { return damagedSale("AxiaFPA", "9e999"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι πεπερασμένο (+inf)"), false},
        {"infinite withheld tax of the document", [&] { return damagedSale("EForosPoso2", "-9e999"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι πεπερασμένο (-inf)"), false},
        {"NaN line VAT",
         [&] {
             test::allowNulls(db, QStringLiteral("Kiniseis"));
             return damagedLine("AxiaFPA", "?", nan);
         },
         QStringLiteral("(κλειδί %1), γραμμή 2: ποσό που λείπει"), true},
        {"NaN document total",
         [&] {
             test::allowNulls(db, QStringLiteral("Parastat"));
             return damagedSale("TotalAxia", "?", nan);
         },
         QStringLiteral("(κλειδί %1): ποσό που λείπει"), false},
    };
    for (const Case& c : cases) {
        // Runs the damage and puts the key it returns into the expected notice.
        const QString said = c.said.arg(c.damage());
        test::dialogs().reset();
        auto w = open();
        // The notice must name the damage exactly once when the grid is filled.
        test::expectDamageNamedOnce(test::dialogs().messages, said, c.name);
        if (!c.line) {
            // Header damage leaves the listing exactly as before, since the damaged sale is not
            // shown.
            EXPECT_EQ(cells(*w), clean) << c.name;
        } else {
            // The other rows as they were; the first document's row says why it is held back.
            const QString why = said.mid(said.indexOf(u')') + 3);
            // cells() flattens rows in order, so an mdcol index in this list is the first data
            // row's column.
            QStringList expected = clean;
            // Only the first document's row changes: its type column gives the held-back reason
            // and its code columns are empty.
            expected[mdcol::MyDataType] = u8("Δεν αποστέλλεται: ") + why;
            expected[mdcol::TypeCode].clear();
            expected[mdcol::TypeNr].clear();
            EXPECT_EQ(cells(*w), expected) << c.name;
            // A held-back row refuses the tick, and the status bar gives the same reason.
            tick(*w, 1);
            EXPECT_EQ(cell(*w, mdcol::Tick, 1), QString()) << c.name;
            EXPECT_EQ(w->sbInfoPanel1->text(), u8("Το παραστατικό δεν αποστέλλεται στο myData: ") + why) << c.name;
            test::dialogs().reset();
            // The held-back document was the only one that could have been ticked, so the send
            // finds nothing ticked.
            w->btSendToMyDataClick();
            EXPECT_EQ(test::dialogs().messages, QStringList{mdmsg::nothingTicked()}) << c.name;
            EXPECT_TRUE(mock.requests.isEmpty()) << c.name;
            EXPECT_TRUE(markOf(first).isEmpty()) << c.name;
        }
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ParNbr = '9'").arg(parastat));
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA NOT IN (SELECT AA FROM %2) OR (ParAA = ? AND (KinisiNbr = 2 OR "
                               "typeof(KinisiNbr) <> 'integer'))")
                    .arg(kiniseis, parastat),
                {first});
    }
}

// A damaged row of another document (a document without a date, a line of no document) holds no
// ticked document back: every sound one is sent. A ticked document that a row of its own keeps
// from the platform, or that is gone or was sent from elsewhere since it was listed, is held back
// and named with why, all of them in one message after the send.
TEST_F(MyDataWindow, EverySoundTickedDocumentIsSentAndEachOneHeldBackIsNamedWithWhy) {
    Database& db = co.db();
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kiniseis = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    // Lets a line be stored without a line number, as the case below needs.
    test::allowNulls(db, QStringLiteral("Kiniseis"));
    // Inserts a line with its number and net pasted into the SQL text.
    const auto rawLine = [&](int aa, const char* nbr, const char* net) {
        db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, KathariAxia, AxiaFPA, "
                               "TotalAxia, FPAValue, TaxisType, EkpFPA, LogType) VALUES (%2, %3, '70', '00', 1, 1, %4, 0, 0, 24, 0, 0, 1)")
                    .arg(kiniseis)
                    .arg(aa)
                    .arg(QString::fromLatin1(nbr), QString::fromLatin1(net)));
    };
    // The damaged rows of other documents, there before the window opens and through every send.
    const int undated = sale(QStringLiteral("20/03/2024"), QStringLiteral("90"));
    db.exec(QStringLiteral("UPDATE %1 SET ParDate = '' WHERE AA = ?").arg(parastat), {undated});
    rawLine(99999, "1", "5");

    struct Case {
        const char* name;
        std::function<void(int)> meanwhile;  // done to the first document after it was ticked
        const char* why;                     // empty: it is sent too
    };
    const std::vector<Case> cases = {
        {"nothing of its own", [](int) {}, ""},
        {"its date emptied", [&](int aa) { db.exec(QStringLiteral("UPDATE %1 SET ParDate = '' WHERE AA = ?").arg(parastat), {aa}); },
         "χωρίς ημερομηνία"},
        {"a line whose net is a text", [&](int aa) { rawLine(aa, "2", "'abc'"); },
         "γραμμή 2: ποσό που δεν είναι αριθμός («abc»)"},
        {"a line without its number", [&](int aa) { rawLine(aa, "NULL", "5"); }, "γραμμή χωρίς αριθμό γραμμής"},
        {"deleted", [&](int aa) {
             db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA = ?").arg(kiniseis), {aa});
             db.exec(QStringLiteral("DELETE FROM %1 WHERE AA = ?").arg(parastat), {aa});
         }, "δεν βρέθηκε στο αρχείο των παραστατικών"},
        {"sent from another station", [&](int aa) { setMark(aa, QStringLiteral("400000000077")); },
         "έχει ήδη σταλεί στο myData (ΜΑΡΚ 400000000077)"},
    };
    // Running counters, so that each case's sale numbers and marks are new.
    int nbr = 0, mark = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString firstNbr = QString::number(++nbr), secondNbr = QString::number(++nbr);
        const int first = sale(QStringLiteral("15/03/2024"), firstNbr);
        const int second = sale(QStringLiteral("16/03/2024"), secondNbr);
        auto w = open();
        // Finds a document's row by its key instead of assuming row positions, since the damaged
        // rows are listed too.
        const auto rowOf = [&](int aa) {
            for (int r = 1; r < w->sgParastatika->rowCount(); ++r)
                if (cell(*w, mdcol::AA, r) == QString::number(aa)) return r;
            return -1;
        };
        ASSERT_GT(rowOf(first), 0);
        ASSERT_GT(rowOf(second), 0);
        tick(*w, rowOf(first));
        tick(*w, rowOf(second));
        // The damage comes after the ticks, so only the send can find it.
        c.meanwhile(first);
        // An empty why means the first document is expected to be sent as well.
        const bool held = *c.why != 0;
        const qsizetype before = mock.requests.size();
        // Marks 400000000101, 400000000102 and so on: the counter padded to two digits after a
        // fixed prefix.
        const QString firstMark = QStringLiteral("4000000001%1").arg(++mark, 2, 10, QChar(u'0'));
        const QString secondMark = QStringLiteral("4000000001%1").arg(++mark, 2, 10, QChar(u'0'));
        // The first document's reply is queued only when it will be sent. That way the second
        // document always meets its own reply.
        if (!held) mock.reply(test::responseSuccess(QStringLiteral("UID-A"), firstMark));
        mock.reply(test::responseSuccess(QStringLiteral("UID-B"), secondMark));
        test::dialogs().reset();
        test::dialogs().answers.enqueue(Answer::Yes);
        QTest::mouseClick(w->btSendToMyData, Qt::LeftButton);

        // One request when the first document is held back, two otherwise.
        EXPECT_EQ(mock.requests.size() - before, held ? 1 : 2);
        EXPECT_EQ(markOf(second), secondMark);
        QStringList said{mdmsg::sendQuestion()};
        if (held) {
            said << mdmsg::notSentBecause(u8("ΤΠ %1 της 15/03/2024").arg(firstNbr), u8(c.why));
            // Spells out the held-back message once, with the document's name and the reason.
            EXPECT_EQ(said[1], u8("Το παραστατικό ΤΠ %1 της 15/03/2024 δεν στάλθηκε: %2").arg(firstNbr, u8(c.why)));
            // Not equal rather than empty, because in the sent-from-elsewhere case the document
            // carries that other mark.
            EXPECT_NE(markOf(first), firstMark);
        } else {
            EXPECT_EQ(markOf(first), firstMark);
        }
        // The question, plus the held-back line when there is one, and no other message.
        EXPECT_EQ(test::dialogs().messages, said);
    }
}

// Two ticked documents held back by their own rows are named in the one message, a line each, in
// the order of the grid.
TEST_F(MyDataWindow, TheDocumentsHeldBackAreNamedInOneMessage) {
    Database& db = co.db();
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const int a = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    const int b = sale(QStringLiteral("16/03/2024"), QStringLiteral("2"));
    const int c = sale(QStringLiteral("17/03/2024"), QStringLiteral("3"));
    auto w = open();
    // All three rows are ticked before two of them are damaged.
    for (int r = 1; r <= 3; ++r) tick(*w, r);
    // A dashed date that no date field reads.
    db.exec(QStringLiteral("UPDATE %1 SET ParDate = '2024-03-15' WHERE AA = ?").arg(parastat), {a});
    // A date outside the fiscal year.
    db.exec(QStringLiteral("UPDATE %1 SET ParDate = '2031/03/17' WHERE AA = ?").arg(parastat), {c});
    mock.reply(test::responseSuccess(QStringLiteral("UID-B"), QStringLiteral("400000000002")));
    test::dialogs().answers.enqueue(Answer::Yes);
    QTest::mouseClick(w->btSendToMyData, Qt::LeftButton);
    // Only b is sent.
    EXPECT_EQ(mock.requests.size(), 1);
    EXPECT_EQ(markOf(b), QStringLiteral("400000000002"));
    EXPECT_TRUE(markOf(a).isEmpty());
    EXPECT_TRUE(markOf(c).isEmpty());
    // The two held-back documents are joined by a newline in one message, in grid order.
    EXPECT_EQ(test::dialogs().messages,
              (QStringList{mdmsg::sendQuestion(),
                           u8("Το παραστατικό ΤΠ 1 της 15/03/2024 δεν στάλθηκε: μη έγκυρη ημερομηνία «2024-03-15»\n"
                              "Το παραστατικό ΤΠ 3 της 17/03/2024 δεν στάλθηκε: ημερομηνία 17/03/2031 εκτός της χρήσης")}));
    // Still ticked, as every document not sent.
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(*w, mdcol::Tick, 3), QStringLiteral("1"));
}

// The colour a grid draws a data cell in, as the screen shows it (the row must not be the
// current one, whose selection is drawn over it).
QColor drawnColour(StringGrid& g, int col, int row) {
    // Grabs the viewport as drawn and reads a pixel 2 px inside the cell's top-left corner, away
    // from the grid lines.
    const QImage img = g.viewport()->grab().toImage();
    const QRect r = g.visualRect(g.model()->index(row - g.fixedRows(), col));
    return img.pixelColor(r.left() + 2, r.top() + 2);
}

// A document read without a damaged line of its own is listed held back: a colour of its own,
// the reason in its row and in the status bar, no tick, the lines grid naming the line it leaves
// out where its number puts it; the sound documents beside it are shown and sent as ever.
TEST_F(MyDataWindow, ADocumentWithADamagedLineIsShownHeldBackAndNeverSent) {
    Database& db = co.db();
    const QString kiniseis = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    // Inserts a line with its own account code and with net, VAT and total pasted into the SQL
    // text.
    const auto rawLine = [&](int aa, const char* nbr, const char* logCode, const char* net, const char* vat, const char* total) {
        db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, "
                               "KathariAxia, AxiaFPA, TotalAxia, FPAValue, TaxisType, EkpFPA, LogType) "
                               "VALUES (%2, %3, '%4', '70', '00', 1, 1, %5, %6, %7, 24, 0, 0, 1)")
                    .arg(kiniseis)
                    .arg(aa)
                    .arg(QString::fromLatin1(nbr), QString::fromLatin1(logCode), QString::fromLatin1(net),
                         QString::fromLatin1(vat), QString::fromLatin1(total)));
    };
    // The sound sale, dated 15 March, is listed first.
    const int sound = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    struct Case {
        const char* name;
        std::function<void(int)> lines;  // the document's lines besides its line 1 ("L1")
        const char* why;
        QStringList shownLines;  // column 0 of the lines grid
    };
    const std::vector<Case> cases = {
        {"a line total that is text between two sound lines",
         [&](int aa) {
             rawLine(aa, "2", "L2", "1200", "0", "'abc'");
             rawLine(aa, "3", "L3", "10", "2.4", "12.4");
         },
         "γραμμή 2: ποσό που δεν είναι αριθμός («abc»)", {QStringLiteral("L1"), u8("Παραλείπεται η γραμμή 2"), QStringLiteral("L3")}},
        {"an infinite net on the line before a sound one",
         [&](int aa) {
             db.exec(QStringLiteral("UPDATE %1 SET KinisiNbr = 5 WHERE ParAA = ?").arg(kiniseis), {aa});
             rawLine(aa, "4", "L4", "9e999", "0", "0");
         },
         "γραμμή 4: ποσό που δεν είναι πεπερασμένο (+inf)", {u8("Παραλείπεται η γραμμή 4"), QStringLiteral("L1")}},
        {"a line coefficient beyond the largest amount",
         [&](int aa) {
             rawLine(aa, "2", "L2", "10", "2.4", "12.4");
             // An MSKK coefficient far beyond the largest amount the program accepts.
             db.exec(QStringLiteral("UPDATE %1 SET MSKK = -1e300 WHERE ParAA = ? AND KinisiNbr = 2").arg(kiniseis), {aa});
         },
         "γραμμή 2: συντελεστής ΜΣΚΚ (-1 × 10^300) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)", {QStringLiteral("L1"), u8("Παραλείπεται η γραμμή 2")}},
        {"a line number that is text",
         [&](int aa) { rawLine(aa, "'x'", "LX", "5", "1.2", "6.2"); },
         "αριθμός γραμμής που δεν είναι ακέραιος («x»)",
         {QStringLiteral("L1"), u8("Παραλείπεται μια γραμμή: αριθμός γραμμής που δεν είναι ακέραιος («x»)")}},
    };
    // Each case gets its own sale dated 16, 17 and so on of March, numbered by that day.
    int day = 15;
    for (const Case& c : cases) {
        ++day;
        const int aa = sale(QStringLiteral("%1/03/2024").arg(day), QString::number(day));
        // Names the sale's own line L1, so that it can be told apart in the lines grid.
        db.exec(QStringLiteral("UPDATE %1 SET LogCode = 'L1' WHERE ParAA = ?").arg(kiniseis), {aa});
        c.lines(aa);
    }
    auto w = open();
    w->resize(1366, 768);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    StringGrid* g = w->sgParastatika;
    // The header, the sound sale and one row per case.
    ASSERT_EQ(g->rowCount(), 2 + int(cases.size()));
    const auto click = [&](int col, int row) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          g->visualRect(g->model()->index(row - g->fixedRows(), col)).center());
    };
    // The colour of held-back rows, both in the status bar and as drawn in the grids.
    const QColor heldBack(112, 48, 160);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Rows follow the dates: row 1 is the sound sale, and the cases follow from row 2.
        const int row = 2 + int(i);
        const QString why = u8(c.why);
        EXPECT_EQ(cell(*w, mdcol::MyDataType, row), u8("Δεν αποστέλλεται: ") + why);
        EXPECT_EQ(cell(*w, mdcol::TypeCode, row), QString());
        // The header's amounts as stored: the lines grid shows what it was read without.
        EXPECT_EQ(cell(*w, mdcol::KathariAxia, row), QStringLiteral("100,00"));
        click(mdcol::Tick, row);
        EXPECT_EQ(cell(*w, mdcol::Tick, row), QString());
        // The model row is one less than the grid row, because the header is a fixed row.
        EXPECT_FALSE(g->model()->data(g->model()->index(row - 1, mdcol::Tick), Qt::CheckStateRole).isValid());
        EXPECT_EQ(w->sbInfo->palette().color(QPalette::Window), heldBack);
        EXPECT_EQ(w->sbInfoPanel1->text(), u8("Το παραστατικό δεν αποστέλλεται στο myData: ") + why);
        QStringList shown;
        for (int r = 1; r < w->dbKiniseis->rowCount(); ++r) shown << w->dbKiniseis->cell(0, r);
        // The lines grid puts a left-out line in its place by number. A line whose number is not
        // an integer is named without one.
        EXPECT_EQ(shown, c.shownLines);
        for (int r = 2; r < w->dbKiniseis->rowCount(); ++r)  // line row 1 is the current one
            EXPECT_EQ(drawnColour(*w->dbKiniseis, 0, r) == heldBack, w->dbKiniseis->cell(0, r).startsWith(u8("Παραλείπεται")))
                << r;
    }
    // Drawn in its own colour, the ready row as before.
    click(mdcol::ParDate, 1);
    EXPECT_EQ(w->sbInfoPanel1->text(), u8("Παραστατικό έτοιμο προς αποστολή στην πλατφόρμα myDATA"));
    EXPECT_EQ(drawnColour(*g, mdcol::ParNbr, 2), heldBack);
    click(mdcol::ParDate, 2);
    // The sound row is not drawn in the held-back colour.
    EXPECT_NE(drawnColour(*g, mdcol::ParNbr, 1), heldBack);

    // Only the sound document goes.
    click(mdcol::Tick, 1);
    mock.reply(test::responseSuccess(QStringLiteral("UID-1"), QStringLiteral("400000000001")));
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::Yes);
    QTest::mouseClick(w->btSendToMyData, Qt::LeftButton);
    // No held-back message is shown, since no held-back document was ticked.
    EXPECT_EQ(test::dialogs().messages, QStringList{mdmsg::sendQuestion()});
    ASSERT_EQ(mock.requests.size(), 1);
    EXPECT_EQ(markOf(sound), QStringLiteral("400000000001"));
    // Exactly one document in the table holds a mark.
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Parastat"), QStringLiteral("InvoiceMark <> ''")), 1);
}

// A ticked document whose line is damaged after it was listed is held back by the send, named
// with why, and shown held back from then on, its tick gone.
TEST_F(MyDataWindow, ATickedDocumentDamagedSinceIsHeldBackAndShownSo) {
    const int a = sale(QStringLiteral("15/03/2024"), QStringLiteral("7"));
    auto w = open();
    tick(*w, 1);
    ASSERT_EQ(cell(*w, mdcol::Tick, 1), QStringLiteral("1"));
    Database& db = co.db();
    // Adds a line whose total is text after the tick, so only the send can find it.
    db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, KathariAxia, AxiaFPA, "
                           "TotalAxia, FPAValue, TaxisType, EkpFPA, LogType) VALUES (?, 2, '70', '00', 1, 1, 1200, 0, 'abc', 24, 0, 0, 1)")
                .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
            {a});
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::Yes);
    QTest::mouseClick(w->btSendToMyData, Qt::LeftButton);
    const QString why = u8("γραμμή 2: ποσό που δεν είναι αριθμός («abc»)");
    // The question, then the held-back message naming the document and the reason.
    EXPECT_EQ(test::dialogs().messages,
              (QStringList{mdmsg::sendQuestion(), u8("Το παραστατικό ΤΠ 7 της 15/03/2024 δεν στάλθηκε: ") + why}));
    EXPECT_TRUE(mock.requests.isEmpty());
    EXPECT_TRUE(markOf(a).isEmpty());
    // The send clears the tick and redraws the row as held back.
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QString());
    EXPECT_EQ(cell(*w, mdcol::MyDataType, 1), u8("Δεν αποστέλλεται: ") + why);
    EXPECT_EQ(w->sbInfoPanel1->text(), u8("Το παραστατικό δεν αποστέλλεται στο myData: ") + why);
    EXPECT_EQ(w->dbKiniseis->cell(0, 2), u8("Παραλείπεται η γραμμή 2"));
    // A new tick is refused from then on.
    tick(*w, 1);
    EXPECT_EQ(cell(*w, mdcol::Tick, 1), QString());
}

// A document keyed beyond 32 bits, beside the document whose key its low bits are, is listed,
// ticked, read again, sent, answered, cancelled, opened for a change and deleted as itself; its
// line number beyond 32 bits reaches the platform whole.
TEST_F(MyDataWindow, ADocumentKeyedBeyond32BitsIsSentAndAnsweredAsItself) {
    // The low 32 bits of big are 7, matching the other document's key. bigLine is 2^32 + 3, which
    // is 4294967299.
    constexpr qint64 big = (qint64(1) << 32) + 7, seven = 7, bigLine = (qint64(1) << 32) + 3;
    Database& db = co.db();
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kiniseis = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    // Moves a document and its lines to a new key, so that both tables stay linked.
    const auto rekey = [&](int from, qint64 to) {
        db.exec(QStringLiteral("UPDATE %1 SET AA = ? WHERE AA = ?").arg(parastat), {to, from});
        db.exec(QStringLiteral("UPDATE %1 SET ParAA = ? WHERE ParAA = ?").arg(kiniseis), {to, from});
    };
    rekey(sale(QStringLiteral("15/03/2024"), QStringLiteral("1")), seven);
    rekey(sale(QStringLiteral("16/03/2024"), QStringLiteral("2")), big);
    // The line of big is renumbered beyond 32 bits.
    db.exec(QStringLiteral("UPDATE %1 SET KinisiNbr = ? WHERE ParAA = ?").arg(kiniseis), {bigLine, big});

    // What the pending requests were while each request was on its way.
    QList<std::pair<int, int>> pendingMeanwhile;
    // The mock calls this as each request arrives. It records the pending states of both documents
    // while the call is under way.
    mock.onRequest = [&](const test::MockRequest&) {
        pendingMeanwhile.append({pendingRequest(db, big), pendingRequest(db, seven)});
    };
    auto w = open();
    ASSERT_EQ(w->sgParastatika->rowCount(), 3);
    // The key is shown whole: 2^32 + 7 is 4294967303.
    EXPECT_EQ(cell(*w, mdcol::AA, 2), QStringLiteral("4294967303"));
    EXPECT_EQ(cell(*w, mdcol::ParNbr, 2), QStringLiteral("2"));
    // Row 2 is typed as a plain sale, like any other.
    EXPECT_EQ(cell(*w, mdcol::TypeCode, 2), QStringLiteral("1.1"));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    StringGrid* g = w->sgParastatika;
    // A real click on the tick of model row 1, which is grid row 2.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(g->model()->index(1, mdcol::Tick)).center());
    ASSERT_EQ(cell(*w, mdcol::Tick, 2), QStringLiteral("1"));
    // The window's current key is big, not its low 32 bits.
    EXPECT_EQ(w->currentAA(), big);

    mock.reply(test::responseSuccess(QStringLiteral("UID-BIG"), QStringLiteral("400000000042")));
    test::dialogs().answers.enqueue(Answer::Yes);
    QTest::mouseClick(w->btSendToMyData, Qt::LeftButton);
    EXPECT_EQ(test::dialogs().messages, QStringList{mdmsg::sendQuestion()});
    ASSERT_EQ(mock.requests.size(), 1);
    const QByteArray& sent = mock.requests[0].body;
    // The sent <aa> holds the document number 2, not the key.
    EXPECT_TRUE(sent.contains("<aa>2</aa>")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("<issueDate>2024-03-16</issueDate>")) << sent.toStdString();
    // The line number is sent whole.
    EXPECT_TRUE(sent.contains("<lineNumber>4294967299</lineNumber>")) << sent.toStdString();
    EXPECT_EQ(markOf(big), QStringLiteral("400000000042"));
    EXPECT_TRUE(markOf(seven).isEmpty());
    // The UID is stored on big's own record.
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Parastat"), QStringLiteral("InvoiceUid = 'UID-BIG' AND AA = ?"), {big}), 1);
    EXPECT_EQ(cell(*w, mdcol::InvoiceMark, 2), QStringLiteral("400000000042"));
    EXPECT_TRUE(cell(*w, mdcol::InvoiceMark, 1).isEmpty());

    // Cancelled by its mark: the mark goes from it alone.
    setMark(seven, QStringLiteral("400000000007"));
    w->sgParastatika->setRow(2);
    mock.reply(test::responseCancelled(QStringLiteral("400000009999")));
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::Yes);
    w->btCancelFromMyDataClick();
    ASSERT_EQ(mock.requests.size(), 2);
    // Big's own mark goes to CancelInvoice.
    EXPECT_EQ(mock.requests[1].target, "/myDATA/CancelInvoice?mark=400000000042");
    EXPECT_TRUE(markOf(big).isEmpty());
    EXPECT_EQ(markOf(seven), QStringLiteral("400000000007"));
    // During the send, big was send-pending and 7 had nothing pending. During the cancel, big was
    // cancel-pending.
    EXPECT_EQ(pendingMeanwhile, (QList<std::pair<int, int>>{{MdSendPending, MdNone}, {MdCancelPending, MdNone}}));
    // Nothing is left pending after the cancel.
    EXPECT_EQ(pendingRequest(db, big), MdNone);

    // Its change stands the documents' cursor on it, which loads it with its own line.
    co.root.signIn(QStringLiteral("D"));
    test::dialogs().reset();
    w->sgParastatika->setRow(2);
    // A change accepts the dialog without a message.
    w->acChangeExecute();
    EXPECT_TRUE(test::dialogs().messages.isEmpty()) << test::str(test::dialogs().messages.join(u'|'));
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    // The document cursor stands on big.
    EXPECT_EQ(dmTables().tbl(QStringLiteral("tblParastat")).asInteger64(QStringLiteral("AA")), big);
    LoadParastat();
    EXPECT_EQ(Session::current().CurrentParastat.AA, big);
    EXPECT_EQ(Session::current().CurrentParastat.ParNbr.str(), QStringLiteral("2"));
    EXPECT_EQ(Session::current().CurrentParastat.line(1).KinisiNbr, bigLine);
    EXPECT_EQ(Session::current().CurrentParastat.line(2).KinisiNbr, 0);

    // Its delete removes it with its line; document 7 and its line stay.
    w->setResult(0);
    w->sgParastatika->setRow(2);
    test::dialogs().answers.enqueue(Answer::Yes);
    w->acDelExecute();
    // The delete asks its question once, and on Yes it removes big's record and line.
    EXPECT_EQ(test::dialogs().messages, QStringList{msg::deleteQuestion()});
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Parastat"), QStringLiteral("AA = ?"), {big}), 0);
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Kiniseis"), QStringLiteral("ParAA = ?"), {big}), 0);
    // Document 7 and its line stay, and so does its mark.
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Parastat"), QStringLiteral("AA = 7")), 1);
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Kiniseis"), QStringLiteral("ParAA = 7")), 1);
    EXPECT_EQ(markOf(seven), QStringLiteral("400000000007"));
    ASSERT_EQ(w->sgParastatika->rowCount(), 2);
    // The grid is refilled with document 7 alone.
    EXPECT_EQ(cell(*w, mdcol::AA, 1), QStringLiteral("7"));
    mock.onRequest = nullptr;
}

// The grid's rows from the first: date, type, number, key and the myDATA column, as shown.
QStringList listedRows(TfiMdIndexKin& w) {
    // Grid row 0 is the header, so the rows are read from 1.
    QStringList out;
    for (int r = 1; r < w.sgParastatika->rowCount(); ++r) {
        const QStringList c = w.sgParastatika->rowCells(r);
        // Cells are joined with '|', in the order the expected rows are written below.
        out << QStringList{c[mdcol::ParDate], c[mdcol::ParCatType], c[mdcol::ParNbr], c[mdcol::AA], c[mdcol::MyDataType]}.join(u'|');
    }
    return out;
}

// A document whose stored date no date field reads (an older version's «2024-04-19», a year
// before 1900, a day that does not exist, a text, nothing) cannot be sent: its date is the
// invoice's issue date. The window lists it first whatever the period, its date as it stands
// (turned round only where it is of digits), held back by that date: its row says why, it takes
// no tick, the status bar names the reason, its lines and totals show; the notice of the rows
// left out names it once. The sound document beside it is ticked and sent alone; the printout
// leaves the held-back one out and names it.
TEST_F(MyDataWindow, ADocumentWhoseDateNoFieldReadsIsListedFirstHeldBackByItsDate) {
    // One case: the date as stored, the date as the row shows it, and the reason.
    const struct {
        const char* stored;
        const char* shown;
        const char* why;
    } cases[] = {{"2024-04-19", "2024-04-19", "μη έγκυρη ημερομηνία «2024-04-19»"},
                 {"1899/12/30", "30/12/1899", "ημερομηνία 30/12/1899 εκτός της χρήσης"},
                 {"2024/02/31", "31/02/2024", "μη έγκυρη ημερομηνία «2024/02/31»"},
                 {"abc", "abc", "μη έγκυρη ημερομηνία «abc»"},
                 {"", "", "χωρίς ημερομηνία"}};
    Database& db = co.db();
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    int mark = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A sound sale 1 and sale 9, whose stored date is then overwritten.
        const int sound = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
        const int damaged = sale(QStringLiteral("20/03/2024"), QStringLiteral("9"));
        db.exec(QStringLiteral("UPDATE %1 SET ParDate = ? WHERE AA = ?").arg(parastat), {QString::fromLatin1(c.stored), damaged});
        const QString why = u8(c.why);
        // The expected held-back row: date as shown, type, number 9, key and the held-back text
        // with its reason.
        const QString heldRow =
            QStringLiteral("%1|%2|9|%3|%4").arg(QString::fromLatin1(c.shown), u8("ΤΠ")).arg(damaged).arg(u8("Δεν αποστέλλεται: ") + why);
        const QString soundRow = QStringLiteral("15/03/2024|%1|1|%2|%3").arg(u8("ΤΠ")).arg(sound).arg(u8("1.1 Τιμολόγιο Πώλησης"));

        // The fiscal year as the window opens, a May without documents, the March of both.
        test::dialogs().reset();
        auto w = open();
        // The notice names the damaged document exactly once when the window fills.
        test::expectDamageNamedOnce(test::dialogs().messages, QStringLiteral("(κλειδί %1): %2").arg(damaged).arg(why), c.stored);
        // Three listings: the period the window opens with, a May without documents, and March
        // with both.
        QStringList seen{listedRows(*w).join(u'\n')};
        // Each listing is taken after the period edits and a click of btGoClick.
        for (const auto& [from, to] : {std::pair{"2024/05/01", "2024/05/31"}, std::pair{"2024/03/01", "2024/03/31"}}) {
            w->edBookStartDate->setDateStr(QString::fromLatin1(from));
            w->edBookEndDate->setDateStr(QString::fromLatin1(to));
            w->btGoClick();
            seen << listedRows(*w).join(u'\n');
        }
        // The held-back row is first in all three, and it is alone in May.
        EXPECT_EQ(test::str(seen.join(u"\n--\n")),
                  test::str(QStringList{heldRow + u'\n' + soundRow, heldRow, heldRow + u'\n' + soundRow}.join(u"\n--\n")));

        // Its row takes no tick and says why; its line and totals show.
        tick(*w, 1);
        EXPECT_EQ(cell(*w, mdcol::Tick, 1), QString());
        EXPECT_EQ(w->sbInfoPanel1->text(), u8("Το παραστατικό δεν αποστέλλεται στο myData: ") + why);
        // Its line and totals show: 70.00.01 with 100,00 on the line, and a total of 124,00.
        EXPECT_EQ(w->dbKiniseis->rowCells(1).mid(0, 2), (QStringList{QStringLiteral("70.00.01"), QStringLiteral("100,00")}));
        EXPECT_EQ(w->lblTotalAxia->text(), QStringLiteral("124,00"));
        EXPECT_EQ(w->lbSynAFM->text(), QString::fromLatin1(test::DocumentCompany::kCustomerAfm));

        // The sound one, ticked, is sent alone.
        tick(*w, 2);
        // Marks 400000000201, 400000000202 and so on, one per case.
        const QString soundMark = QStringLiteral("4000000002%1").arg(++mark, 2, 10, QChar(u'0'));
        mock.reply(test::responseSuccess(QStringLiteral("UID-S"), soundMark));
        const qsizetype before = mock.requests.size();
        test::dialogs().reset();
        test::dialogs().answers.enqueue(Answer::Yes);
        QTest::mouseClick(w->btSendToMyData, Qt::LeftButton);
        EXPECT_EQ(test::dialogs().messages, QStringList{mdmsg::sendQuestion()});
        // One request, for the sound document only.
        EXPECT_EQ(mock.requests.size() - before, 1);
        EXPECT_EQ(markOf(sound), soundMark);
        EXPECT_TRUE(markOf(damaged).isEmpty());

        // The printout: the sound one alone, the other named.
        QTemporaryDir pdfDir;
        test::dialogs().reset();
        // The print dialog is answered by writing to a PDF in a temporary directory.
        test::dialogs().modals.enqueue([&](QDialog& d) {
            static_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdfDir.filePath(QStringLiteral("mydata.pdf")));
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
        // The queued dialog handler was used.
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        QStringList printed;
        // The printed rows are read from temp.TempPrn. Col4 holds each document's number.
        for (const QVariantList& r : db.select(QStringLiteral("SELECT Col4 FROM temp.TempPrn ORDER BY Col1"))) printed << r.value(0).toString();
        // Only document 1 is printed.
        EXPECT_EQ(printed, QStringList{QStringLiteral("1")});
        // The print names the left-out document once as well.
        test::expectDamageNamedOnce(test::dialogs().messages, QStringLiteral("(κλειδί %1): %2").arg(damaged).arg(why), c.stored);

        // Closes the window before the tables are emptied for the next case.
        w.reset();
        // MyDataPending is emptied too, so that no pending send from this case carries over.
        for (const char* table : {"Kiniseis", "Parastat", "MyDataPending"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(db.qualified(Scope::Year, QString::fromLatin1(table))));
    }
}

// Through the main window as the clerk works: such a document's row opens it in the entry window
// («Μεταβολή»), its date shown as it stands, so that the clerk mends it there; or deletes it
// («Διαγραφή», «Ναι») with its lines, the list read again without it.
TEST_F(MyDataCommand, ADocumentWhoseDateNoFieldReadsOpensFromItsRowAndIsDeletedFromIt) {
    Database& db = co.db();
    const int sound = sale(QStringLiteral("15/03/2024"), QStringLiteral("1"));
    const int damaged = sale(QStringLiteral("20/03/2024"), QStringLiteral("9"));
    db.exec(QStringLiteral("UPDATE %1 SET ParDate = '2024-04-19' WHERE AA = ?").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
            {damaged});
    // Queues a modal handler that picks the damaged document's row, does the given work and ends
    // the dialog with its result, then runs the command that opens the window.
    const auto onRow = [&](const std::function<void(TfiMdIndexKin&)>& work) {
        test::dialogs().modals.enqueue([&](QDialog& d) {
            auto& w = static_cast<TfiMdIndexKin&>(d);
            // The damaged document is listed first.
            EXPECT_EQ(w.sgParastatika->cell(mdcol::AA, 1), QString::number(damaged));
            w.sgParastatikaMouseDown(mdcol::ParNbr, 1, Qt::LeftButton);
            work(w);
            return w.result();
        });
        m->runCommand(QStringLiteral("acViewMyData"));
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
    };

    test::dialogs().reset();
    onRow([](TfiMdIndexKin& w) { w.acChangeExecute(); });
    auto* entry = qobject_cast<TfiTimologia*>(m->activeMdiChild());
    ASSERT_NE(entry, nullptr);
    // The entry window is on the damaged document.
    EXPECT_EQ(entry->edParAA->text(), QString::number(damaged));
    // Its date shows as stored, not turned round.
    EXPECT_EQ(entry->edParDate->text(), QStringLiteral("2024-04-19"));
    // Closes the entry window and deletes it at once, so that the next command starts without it.
    m->mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // As D, the delete passes the rights check.
    co.root.signIn(QStringLiteral("D"));
    test::dialogs().reset();
    QStringList after;
    onRow([&](TfiMdIndexKin& w) {
        test::dialogs().answers.enqueue(Answer::Yes);
        w.acDelExecute();
        // The listing as the window shows it right after the delete.
        after = listedRows(w);
    });
    // The delete asked its question.
    EXPECT_TRUE(test::dialogs().messages.contains(msg::deleteQuestion())) << test::str(test::dialogs().messages.join(u'|'));
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Parastat"), QStringLiteral("AA = ?"), {damaged}), 0);
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Kiniseis"), QStringLiteral("ParAA = ?"), {damaged}), 0);
    // Only the sound document is left listed.
    ASSERT_EQ(after.size(), 1);
    EXPECT_TRUE(after[0].contains(QStringLiteral("|%1|").arg(sound))) << test::str(after[0]);
}

}  // namespace
