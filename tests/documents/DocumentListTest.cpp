// The document list 'Διαχείριση Κινήσεων' offscreen: its grid and filters, the chosen document's
// lines, totals and counterparty, delete and change with their refusals, the journal printout,
// and the main window's command that hands the chosen document to the entry window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QPrinter>
#include <QTest>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

#include "DocumentFixture.h"
#include "core/DateReading.h"
#include "core/Rights.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/DocumentHooks.h"
#include "documents/doclist/DocumentList.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/doclist/TfiPrnKin.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/RowGrid.h"
#include "platform/StringGrid.h"
#include "reference/counterparties/TfiIndexSyn.h"
#include "reference/doctypes/TfiViewPar.h"
#include "reference/lists/ListGrid.h"

using namespace vlt;
using namespace vlt::documents;

namespace {

using test::str;
using test::u8;

// The customer's tax number as a QString; documents 101, 7 and 900 carry it, so filtering by it
// leaves those three in date order.
const QString kCustomer = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
// The foreign supplier's tax number; only document 12345678901234 carries it, which makes it a
// one-row filter.
const QString kForeign = QString::fromLatin1(test::DocumentCompany::kForeignAfm);

// Each test gets a new company and a new main window; the list runs modally through the scripted
// dialogs, so everything that looks at the open window has to happen inside the drive callback
// given to run.
class DocumentList : public ::testing::Test {
protected:
    // Signed in at level "D", which lets delete through; single tests sign in again as "I" or "V"
    // to see the refusals.
    test::DocumentCompany co{2024, QStringLiteral("D")};
    std::unique_ptr<TfiMain> main;

    // The document hooks are installed into the hooks before TfiMain is built from them, so the
    // main window's commands can reach the list and the entry window.
    void SetUp() override {
        StartupHooks hooks;
        documents::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    Database& db() { return co.db(); }
    // Looks up a data-module table by name, so a test can check whether the list left it open and
    // which AA its cursor stands on.
    Table& tbl(const char* name) { return co.root.dm().tbl(QString::fromLatin1(name)); }

    // The documents of the tests, stored out of date order; returns the AA of each by number.
    QHash<QString, int> addDocuments() {
        // Branch codes 1 and 2; the branch combo lists them after the head office, in this order.
        co.addBranch(1, u8("ΥΠΟΚ. ΠΑΤΡΑΣ"));
        co.addBranch(2, u8("ΥΠΟΚ. ΒΟΛΟΥ"));
        QHash<QString, int> aa;
        // Document 101: its header amounts equal the sums of its two lines (1000 + 234.56 net, 240
        // + 56.29 VAT), and it alone has both special taxes.
        ParastatRec a = test::listDocument(u8("ΤΠ"), 1, QStringLiteral("20/02/2024"), QStringLiteral("101"), kCustomer,
                                           1234.56, 296.29);
        a.line(1) = test::listLine(1, 1, "70", "00", 1, 1, 1000, 240);
        a.line(2) = test::listLine(2, 1, "70", "00", 1, 2, 234.56, 56.29);
        a.line(2).MSKKCode = QStringLiteral("4711");
        a.EForosDescr = u8("ΤΕΛΟΣ ΧΑΡΤΟΣΗΜΟΥ");
        a.EForosPoso = 3.5;
        a.EForosDescr2 = u8("ΦΟΡΟΣ ΔΙΑΜΟΝΗΣ");
        a.EForosPoso2 = 1250;
        aa[QStringLiteral("101")] = test::storeListDocument(a);
        // Stored second but dated earliest, so it must come first in the grid; its 14-digit number
        // checks that the number column is wide enough.
        ParastatRec b = test::listDocument(u8("ΤΑ"), 2, QStringLiteral("05/01/2024"), QStringLiteral("12345678901234"),
                                           kForeign, 500, 0);
        b.line(1) = test::listLine(1, 2, "20", "00", 1, 1, 500, 0);
        aa[QStringLiteral("12345678901234")] = test::storeListDocument(b);
        // Document 7 has no lines and a credit type, so the printout shows its amounts negative.
        aa[QStringLiteral("7")] = test::storeListDocument(
            test::listDocument(u8("ΠΤ"), 1, QStringLiteral("10/03/2024"), QStringLiteral("7"), kCustomer, 100, 24));
        // An empty tax number sets NoSyn through listDocument; with branch code 1, document 55
        // appears only when branch 1 is chosen and shows its reason instead of a counterparty.
        ParastatRec d = test::listDocument(u8("ΤΠ"), 1, QStringLiteral("01/02/2024"), QStringLiteral("55"), QString(), 10, 2.4);
        d.CompYpokCode = 1;
        d.Aitia = u8("ΛΙΑΝΙΚΕΣ ΠΩΛΗΣΕΙΣ");
        aa[QStringLiteral("55")] = test::storeListDocument(d);
        // An expense to the customer, dated last in the year, so it is the final row at the head
        // office.
        aa[QStringLiteral("900")] = test::storeListDocument(
            test::listDocument(u8("ΤΑ"), 2, QStringLiteral("30/11/2024"), QStringLiteral("900"), kCustomer, 2000, 480));
        return aa;
    }

    // Runs the list as the main window does; `drive` works the shown window.
    bool run(const std::function<void(TfiIndexKin&)>& drive, const std::function<void()>& onChosen = {}) {
        // The handler runs when the list goes modal and returns the dialog's result, so whatever
        // accept or reject the drive caused becomes the result of the modal run.
        dlg().modals.enqueue([drive](QDialog& d) {
            drive(dynamic_cast<TfiIndexKin&>(d));
            return d.result();
        });
        // The result tells whether a document was handed on for change; onChosen runs only in that
        // case, while tblParastat still stands on the chosen document.
        const bool chosen = runDocumentList(nullptr, onChosen);
        // Every queued modal, nested pickers and print dialogs included, has to be used up; one
        // left over means the drive expected a dialog that never opened.
        EXPECT_TRUE(dlg().modals.isEmpty());
        return chosen;
    }

    // The six shown cells of every grid row, joined by "|".
    static QStringList shown(const TfiIndexKin& w) {
        // Row 0 holds the headers, so data rows start at 1; only the first six columns are
        // visible, the rest are hidden.
        QStringList out;
        for (int r = 1; r < w.sgParastatika->rowCount(); ++r) out << w.sgParastatika->rowCells(r).mid(0, 6).join(u'|');
        return out;
    }
    // The numbers of the grid rows.
    static QStringList numbers(const TfiIndexKin& w) {
        QStringList out;
        // An empty list keeps one blank row, so this returns {""} rather than an empty list.
        for (int r = 1; r < w.sgParastatika->rowCount(); ++r) out << w.sgParastatika->cell(gridcol::ParNbr, r);
        return out;
    }
    // Makes the row of the number current (the row click runs).
    static void select(TfiIndexKin& w, const QString& number) {
        // setRow on the row that is already current would not move the grid, so the click handler
        // is called directly to get the same refresh of lines and labels.
        for (int r = 1; r < w.sgParastatika->rowCount(); ++r)
            if (w.sgParastatika->cell(gridcol::ParNbr, r) == number) {
                if (w.sgParastatika->row() == r) w.sgParastatikaClick();
                else w.sgParastatika->setRow(r);
                return;
            }
        // Reported as a failure, not a crash, so the test goes on and shows the later mismatches
        // as well.
        ADD_FAILURE() << "no row " << str(number);
    }
    // Counts stored headers in the year's table directly, not through the grid, so a delete can be
    // checked on disk.
    int documents() { return co.count(Scope::Year, QStringLiteral("Parastat")); }
};

}  // namespace

// ---- Grid and filters ---------------------------------------------------------------------------

TEST_F(DocumentList, ShowsTheYearsDocumentsInDateOrderAndGreekFormats) {
    // The AA map is needed because the hidden cells of row 101 start with its AA.
    const QHash<QString, int> aa = addDocuments();
    QStringList rows, hidden, headers;
    QList<int> widths;
    QString start, end;
    bool filtered = false;
    // The window closes when run returns, so all it showed is copied out inside the callback.
    run([&](TfiIndexKin& w) {
        EXPECT_EQ(str(w.windowTitle()), "Διαχείριση Κινήσεων");
        start = w.edBookStartDate->text();
        end = w.edBookEndDate->text();
        rows = shown(w);
        // Row 2 is document 101, the second by date; its seven hidden cells begin with its AA and
        // hold its first special-tax description.
        hidden = w.sgParastatika->rowCells(2).mid(6);
        for (int c = 0; c < 6; ++c) headers << w.sgParastatika->cell(c, 0);
        // A hidden column is stored as -1, so the last seven entries show that exactly the columns
        // from the seventh on are hidden.
        for (int c = 0; c < gridcol::Count; ++c) widths << (w.sgParastatika->isColumnHidden(c) ? -1 : w.sgParastatika->colWidth(c));
        // The documents table is filtered and open only while the list is on screen.
        filtered = tbl("tblParastat").active();
    });
    EXPECT_TRUE(filtered);
    EXPECT_EQ(str(start), "01/01/2024");
    EXPECT_EQ(str(end), "31/12/2024");
    EXPECT_EQ(headers, (QStringList{u8("Ημερομηνία"), u8("Τύπος"), u8("Α/Α"), u8("Α.Φ.Μ."), u8("Καθαρή Αξία"), u8("Φ.Π.Α.")}));
    // The widths given are the least: a column is wider where its title or a number needs it.
    EXPECT_GE(widths[2], 70);
    EXPECT_GE(widths[4], 80);
    EXPECT_GE(widths[5], 50);
    EXPECT_EQ(widths.mid(6), QList<int>(7, -1));
    // The head office only (document 55 is the branch's); the long number in its two columns.
    EXPECT_EQ(rows, (QStringList{u8("05/01/2024|ΤΑ|12345678901234|DE123456789|500,00|0,00"),
                                 u8("20/02/2024|ΤΠ|101|094019245|1.234,56|296,29"),
                                 u8("10/03/2024|ΠΤ|7|094019245|100,00|24,00"),
                                 u8("30/11/2024|ΤΑ|900|094019245|2.000,00|480,00")}));
    EXPECT_EQ(hidden, (QStringList{QString::number(aa[QStringLiteral("101")]), QStringLiteral("0"), QStringLiteral("1"),
                                   QString(), u8("ΤΕΛΟΣ ΧΑΡΤΟΣΗΜΟΥ"), QString(), QString()}));
    // Afterwards the tables are closed and the filter gone.
    EXPECT_FALSE(tbl("tblParastat").active());
    EXPECT_FALSE(tbl("tblKin").active());
    EXPECT_FALSE(tbl("tblSyn").active());
    // Opened again with no filter it holds all five documents, which shows the list removed its
    // filter and did not only close the table.
    tbl("tblParastat").open();
    EXPECT_EQ(tbl("tblParastat").recordCount(), 5);
    tbl("tblParastat").close();
}

// The table filter and the date fields can disagree; the grid fill compares each row with the
// fields as well, so rows outside the typed dates never show.
TEST_F(DocumentList, RowsAlwaysLieBetweenTheTwoDatesWhicheverFilterWasAppliedLast) {
    addDocuments();
    QList<QStringList> seen;
    run([&](TfiIndexKin& w) {
        // Narrower dates under the whole year's filter: the walk keeps the rows between them.
        w.edBookStartDate->setDateStr(QStringLiteral("2024/02/01"));
        w.edBookEndDate->setDateStr(QStringLiteral("2024/03/31"));
        // Refills under the whole-year filter without applying the new dates; only 101 (20/02) and
        // 7 (10/03) fall in February–March at the head office, since 55 is the branch's.
        w.FillDocumentGrid();
        seen << numbers(w);
        // That filter applied, then the dates widened again without applying it.
        w.btGo->click();
        seen << numbers(w);
        w.edBookStartDate->setDateStr(QStringLiteral("2024/01/01"));
        w.edBookEndDate->setDateStr(QStringLiteral("2024/12/31"));
        // The dates are widened but only the grid is refilled, so the February–March filter still
        // applied keeps the result to 101 and 7.
        w.FillDocumentGrid();
        seen << numbers(w);
        // Dates without a document: one empty row.
        w.edBookStartDate->setDateStr(QStringLiteral("2024/04/01"));
        w.edBookEndDate->setDateStr(QStringLiteral("2024/04/30"));
        w.btGo->click();
        seen << numbers(w);
        // The header row plus the one blank row that stands for "no documents".
        EXPECT_EQ(w.sgParastatika->rowCount(), 2);
    });
    EXPECT_EQ(seen, (QList<QStringList>{{QStringLiteral("101"), QStringLiteral("7")},
                                        {QStringLiteral("101"), QStringLiteral("7")},
                                        {QStringLiteral("101"), QStringLiteral("7")},
                                        {QString()}}));
    EXPECT_TRUE(dlg().messages.isEmpty());
}

// Each case sets type, tax number and branch before cbYpokatSelect, which refills with all three
// at once; branch is the combo index, 0 being the head office.
TEST_F(DocumentList, BranchTypeAndCounterpartyNarrowTheList) {
    addDocuments();
    const struct {
        int branch;  // entry of cbYpokat
        const char* type;
        QString afm;
        QStringList numbers;
    } cases[] = {
        {1, "", {}, {QStringLiteral("55")}},
        {2, "", {}, {QString()}},
        {0, "ΤΑ", {}, {QStringLiteral("12345678901234"), QStringLiteral("900")}},
        {0, "", kCustomer, {QStringLiteral("101"), QStringLiteral("7"), QStringLiteral("900")}},
        {0, "ΠΤ", kCustomer, {QStringLiteral("7")}},
        {1, "ΤΑ", {}, {QString()}},
        {0, "Τ'Α", QStringLiteral("09' OR '1'='1"), {QString()}},  // typed quotes are values, not filter text
    };
    QStringList items;
    run([&](TfiIndexKin& w) {
        for (int i = 0; i < w.cbYpokat->count(); ++i) items << w.cbYpokat->itemText(i);
        for (const auto& c : cases) {
            w.edParCat->setText(u8(c.type));
            w.edCustAFM->setText(c.afm);
            w.cbYpokat->setCurrentIndex(c.branch);
            // Called directly because setCurrentIndex to an index that is already current would
            // not run the handler.
            w.cbYpokatSelect();
            EXPECT_EQ(numbers(w), c.numbers) << c.branch << " " << c.type << " " << str(c.afm);
        }
        // The go button applies what is typed, in the branch chosen.
        w.cbYpokat->setCurrentIndex(0);
        w.cbYpokatSelect();
        w.edParCat->setText(u8("ΤΠ"));
        w.edCustAFM->clear();
        // At the head office only 101 is of type ΤΠ; moving to branch 1 with ΤΠ still typed leaves
        // 55, so the typed filter goes along with the branch change.
        w.btGo->click();
        EXPECT_EQ(numbers(w), QStringList{QStringLiteral("101")});
        w.cbYpokat->setCurrentIndex(1);
        w.cbYpokatSelect();
        EXPECT_EQ(numbers(w), QStringList{QStringLiteral("55")});
    });
    // The head office comes first, then the branches in the order of their codes.
    EXPECT_EQ(items, (QStringList{u8("Έδρα"), u8("ΥΠΟΚ. ΠΑΤΡΑΣ"), u8("ΥΠΟΚ. ΒΟΛΟΥ")}));
    // The branch chosen last stays with the main window.
    EXPECT_EQ(main->BookBranchCode, 1);
    // A branch's description gets the "Υποκατ." prefix; the head office is stored as "ΕΔΡΑ".
    EXPECT_EQ(str(main->BookBranchDescr), "Υποκατ.ΥΠΟΚ. ΠΑΤΡΑΣ");
    // A new opening starts at the head office whatever branch the main window held, and closing it
    // writes the head office back to the main window.
    run([&](TfiIndexKin& w) {
        EXPECT_EQ(w.cbYpokat->currentIndex(), 0);
        EXPECT_EQ(w.BookBranchCode, 0);
    });
    EXPECT_EQ(main->BookBranchCode, 0);
    EXPECT_EQ(str(main->BookBranchDescr), "ΕΔΡΑ");
}

TEST_F(DocumentList, ThePickersFillTheFilterAndRefill) {
    addDocuments();
    run([&](TfiIndexKin& w) {
        // The document-type picker (types of the first category): "ΤΑ" chosen.
        dlg().modals.enqueue([](QDialog& d) {
            auto& p = dynamic_cast<TfiViewPar&>(d);
            EXPECT_EQ(str(p.btChange->text().trimmed()), "Επιλογή");
            EXPECT_TRUE(p.btDelete->isHidden());
            // moveTo puts the picker grid on the row with that key, and the change button confirms
            // it as the choice.
            EXPECT_TRUE(p.grid->moveTo(u8("ΤΑ")));
            p.btChangeClick();
            return d.result();
        });
        // The counterparty picker, sorted by name: the foreign supplier chosen.
        dlg().modals.enqueue([](QDialog& d) {
            auto& p = dynamic_cast<counterparties::TfiIndexSyn&>(d);
            EXPECT_EQ(str(p.windowTitle()), "Επιλογή Συναλλασσόμενου");
            // Index 1 sorts by name; the grid then has to find the supplier by tax number while
            // sorted that way.
            p.rgSort->setItemIndex(1);
            p.rgSortClick();
            EXPECT_TRUE(p.grid->moveTo(kForeign));
            p.btChangeClick();
            return d.result();
        });
        // Choosing a type writes it into the field and refills at once, with no press of the go
        // button.
        w.sbSelectParCat->click();
        EXPECT_EQ(str(w.edParCat->text()), "ΤΑ");
        EXPECT_EQ(numbers(w), (QStringList{QStringLiteral("12345678901234"), QStringLiteral("900")}));
        // The type is cleared first so the counterparty pick alone narrows the list, leaving only
        // the supplier's document.
        w.edParCat->clear();
        w.sbSelectCust->click();
        EXPECT_EQ(w.edCustAFM->text(), kForeign);
        EXPECT_EQ(numbers(w), QStringList{QStringLiteral("12345678901234")});
        // The row's counterparty is still found by its tax number.
        EXPECT_EQ(str(w.lbSynName->text()), "LIEFERANT GMBH");
    });
    EXPECT_TRUE(dlg().messages.isEmpty());
    // The type picker's table is closed again once the choice is made.
    EXPECT_FALSE(tbl("tblParCat").active());
}

// ---- The chosen document ------------------------------------------------------------------------

TEST_F(DocumentList, TheRowClickShowsTheDocumentsLinesTotalsAndCounterparty) {
    const QHash<QString, int> aa = addDocuments();
    run([&](TfiIndexKin& w) {
        select(w, QStringLiteral("101"));
        // A row click moves the documents table cursor to that document, which the change and
        // delete commands rely on.
        EXPECT_EQ(tbl("tblParastat").asInteger(QStringLiteral("AA")), aa[QStringLiteral("101")]);
        // The header row plus the two lines of document 101.
        ASSERT_EQ(w.dbKiniseis->rowCount(), 3);
        EXPECT_EQ(w.dbKiniseis->rowCells(0), (QStringList{u8("Λογ/σμός"), u8("Καθ. Αξία"), u8("Φ.Π.Α."), u8("Αξία Φ.Π.Α."),
                                                           u8("Συν. Αξία"), u8("Κ.Α.Δ.")}));
        EXPECT_EQ(w.dbKiniseis->rowCells(2), (QStringList{QStringLiteral("70.00.02"), QStringLiteral("234,56"),
                                                           QStringLiteral("0,00"), QStringLiteral("56,29"),
                                                           QStringLiteral("290,85"), QStringLiteral("4711")}));
        const QStringList labels = {w.lblKathariAxia->text(),       w.lblAxiaFpa->text(),
                                    w.lblTotalAxia->text(),         w.lblEidikosForosDescr->text(),
                                    w.lblEidikosForosPoso->text(),  w.lblEidikosForosDescr2->text(),
                                    w.lblEidikosForosPoso2->text(), w.lbSynName->text(),
                                    w.lbSynAFM->text(),             w.lbSynJob->text(),
                                    w.lbSxolia->text()};
        // The total 1.530,85 is 1234.56 + 296.29; the comments label stays empty because 101 has a
        // counterparty.
        EXPECT_EQ(labels, (QStringList{QStringLiteral("1.234,56"), QStringLiteral("296,29"), QStringLiteral("1.530,85"),
                                       u8("ΤΕΛΟΣ ΧΑΡΤΟΣΗΜΟΥ"), QStringLiteral("3,50"), u8("ΦΟΡΟΣ ΔΙΑΜΟΝΗΣ"),
                                       QStringLiteral("1.250,00"), u8("ΠΕΛΑΤΗΣ ΑΕ"), kCustomer, u8("ΕΜΠΟΡΙΟ"), QString()}));
        // A document without special taxes clears them.
        select(w, QStringLiteral("900"));
        EXPECT_EQ(str(w.lblTotalAxia->text()), "2.480,00");
        EXPECT_TRUE(w.lblEidikosForosDescr->text().isEmpty());
        EXPECT_TRUE(w.lblEidikosForosPoso2->text().isEmpty());
        // Document 900 was stored without lines, so only the header row is left.
        EXPECT_EQ(w.dbKiniseis->rowCount(), 1);
        // Without counterparty: the reason.
        w.cbYpokat->setCurrentIndex(1);
        w.cbYpokatSelect();
        EXPECT_TRUE(w.lbSynName->text().isEmpty());
        EXPECT_EQ(str(w.lbSxolia->text()), "ΛΙΑΝΙΚΕΣ ΠΩΛΗΣΕΙΣ");
        EXPECT_EQ(str(w.lblKathariAxia->text()), "10,00");
    });
    EXPECT_TRUE(dlg().messages.isEmpty());
}

TEST_F(DocumentList, ARowWhoseDocumentIsGoneSaysSo) {
    const QHash<QString, int> aa = addDocuments();
    run([&](TfiIndexKin& w) {
        select(w, QStringLiteral("101"));
        // Removed behind the list's back while its row is still shown, so the next row click finds
        // no record.
        db().exec(QStringLiteral("DELETE FROM xrisi.Parastat WHERE AA = ?"), {aa[QStringLiteral("7")]});
        // The labels are emptied, the lines grid keeps only its header, and exactly one message is
        // shown.
        select(w, QStringLiteral("7"));
        EXPECT_TRUE(w.lblKathariAxia->text().isEmpty());
        EXPECT_EQ(w.dbKiniseis->rowCount(), 1);
    });
    EXPECT_EQ(dlg().messages, QStringList{documentMissingMessage()});
    EXPECT_EQ(str(documentMissingMessage()), "Πρόβλημα με το αρχείο το παραστατικών");
}

// ---- Delete and change --------------------------------------------------------------------------

TEST_F(DocumentList, DeleteNeedsLevelDAndAsksBeforeRemoving) {
    const QHash<QString, int> aa = addDocuments();
    // Level "I" may open the list but not delete: the delete command shows the rights message and
    // removes nothing.
    co.root.signIn(QStringLiteral("I"));
    run([&](TfiIndexKin& w) {
        select(w, QStringLiteral("101"));
        w.acDel->trigger();
    });
    EXPECT_EQ(dlg().messages, QStringList{rightsRefusalMessage()});
    EXPECT_EQ(documents(), 5);

    dlg().reset();
    co.root.signIn(QStringLiteral("D"));
    QStringList after;
    // Answers are used in order: No for the button's question, then Yes for the action's.
    dlg().answers.enqueue(Answer::No);
    dlg().answers.enqueue(Answer::Yes);
    run([&](TfiIndexKin& w) {
        select(w, QStringLiteral("101"));
        // The button asks the same question as the action; with No the document stays.
        w.btDel->click();
        EXPECT_EQ(documents(), 5);
        select(w, QStringLiteral("101"));
        w.acDel->trigger();
        // The grid is read after the delete, still inside the open window.
        after = numbers(w);
    });
    EXPECT_EQ(dlg().messages, QStringList(2, u8("Να γίνει Διαγραφή του Παραστατικού;")));
    EXPECT_EQ(after, (QStringList{QStringLiteral("12345678901234"), QStringLiteral("7"), QStringLiteral("900")}));
    EXPECT_EQ(documents(), 4);
    // Both the header and its lines, matched by ParAA, are gone.
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Parastat"), QStringLiteral("AA = ?"), {aa[QStringLiteral("101")]}), 0);
    EXPECT_EQ(co.count(Scope::Year, QStringLiteral("Kiniseis"), QStringLiteral("ParAA = ?"), {aa[QStringLiteral("101")]}), 0);
}

namespace {

// What the list shows: every cell of every row, the current row, the chosen document's lines,
// totals, special taxes and counterparty.
struct ListView {
    // Compared as a whole through the defaulted operator==, so any difference in rows, current
    // row, lines or labels fails.
    QList<QStringList> rows;
    int current = 0;
    QList<QStringList> lines;
    QStringList labels;
    bool operator==(const ListView&) const = default;
};

ListView viewOf(const TfiIndexKin& w) {
    ListView v;
    // Includes the hidden cells too, unlike shown(), so hidden values left over from a deleted row
    // would show up.
    for (int r = 1; r < w.sgParastatika->rowCount(); ++r) v.rows << w.sgParastatika->rowCells(r);
    v.current = w.sgParastatika->row();
    for (int r = 1; r < w.dbKiniseis->rowCount(); ++r) v.lines << w.dbKiniseis->rowCells(r);
    for (const QLabel* l : {w.lblKathariAxia, w.lblAxiaFpa, w.lblTotalAxia, w.lblEidikosForosDescr, w.lblEidikosForosPoso,
                            w.lblEidikosForosDescr2, w.lblEidikosForosPoso2, w.lbSynName, w.lbSynAFM, w.lbSynJob, w.lbSxolia})
        v.labels << l->text();
    return v;
}

}  // namespace

// Each delete has to leave the window in the very state a fresh list would show on the same row.
TEST_F(DocumentList, AfterADeleteTheListShowsWhatAFreshOpeningShows) {
    addDocuments();
    // Deleted in turn: a middle row (the next one shows), the last row (the one before it shows),
    // the first row, and the only row left (the empty row stays).
    const struct {
        const char* number;
        const char* shownAfter;  // the number of the current row afterwards
    } cases[] = {{"101", "7"}, {"900", "7"}, {"12345678901234", "7"}, {"7", ""}};
    run([&](TfiIndexKin& w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.number);
            select(w, QString::fromLatin1(c.number));
            dlg().answers.enqueue(Answer::Yes);
            // The action handler is called directly; the queued Yes answers its question.
            w.acDelExecute();
            const ListView after = viewOf(w);
            EXPECT_EQ(str(w.sgParastatika->cell(gridcol::ParNbr, w.sgParastatika->row())), c.shownAfter);
            // The documents table stands on the shown document, for the commands that follow.
            if (w.currentAA() != 0) {
                EXPECT_EQ(tbl("tblParastat").asInteger(QStringLiteral("AA")), w.currentAA());
            }
            // A fresh list over the same filter, on the same row.
            TfiIndexKin fresh;
            fresh.FillDocumentGrid();
            fresh.sgParastatika->setRow(after.current);
            EXPECT_EQ(after, viewOf(fresh));
        }
    });
    EXPECT_EQ(dlg().messages, QStringList(4, u8("Να γίνει Διαγραφή του Παραστατικού;")));
    // Only the branch's document 55 is left, as the head-office list never showed it.
    EXPECT_EQ(documents(), 1);  // the branch's document
}

// No documents are added, so the grid has only the blank row and currentAA is 0.
TEST_F(DocumentList, AnEmptyListDeletesNothingAndRefusesAChange) {
    bool chosen = true;
    chosen = run([&](TfiIndexKin& w) {
        EXPECT_EQ(w.sgParastatika->rowCount(), 2);
        EXPECT_EQ(w.currentAA(), 0);
        // With no document delete asks nothing; change refuses with the finalised message and
        // closes the window rejected.
        w.acDel->trigger();
        EXPECT_TRUE(dlg().messages.isEmpty());
        w.acChange->trigger();
        EXPECT_EQ(w.result(), int(QDialog::Rejected));
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(dlg().messages, QStringList{msg::changeRefusedFinal()});
    EXPECT_EQ(str(msg::changeRefusedFinal()),
              "Το παραστατικό που επιλέξατε για Μεταβολή είναι οριστικοποιημένο ή έχει αποσταλεί στο myData. Η "
              "διαδικασία ακυρώνεται");
}

TEST_F(DocumentList, FinalisedDocumentsAreRefusedAndTransmittedOnesOnlyForDeletion) {
    const QHash<QString, int> aa = addDocuments();
    // With AAArticle set, 101 counts as finalised; 7, given an InvoiceMark, counts as transmitted.
    db().exec(QStringLiteral("UPDATE xrisi.Parastat SET AAArticle = 4 WHERE AA = ?"), {aa[QStringLiteral("101")]});
    db().exec(QStringLiteral("UPDATE xrisi.Parastat SET InvoiceMark = '400001' WHERE AA = ?"), {aa[QStringLiteral("7")]});
    const auto refusedBoth = [&](TfiIndexKin& w) {
        select(w, QStringLiteral("101"));
        w.acDel->trigger();
        w.acChange->trigger();
        select(w, QStringLiteral("7"));
        w.acDel->trigger();
    };
    EXPECT_FALSE(run(refusedBoth));
    // Three refusals in order: delete and change of 101, then delete of 7; nothing is removed.
    EXPECT_EQ(dlg().messages, (QStringList{msg::deleteRefusedFinal(), msg::changeRefusedFinal(), msg::deleteRefusedFinal()}));
    EXPECT_EQ(str(msg::deleteRefusedFinal()),
              "Το παραστατικό που επιλέξατε για Διαγραφή είναι οριστικοποιημένο ή έχει αποσταλεί στο myData. Η "
              "διαδικασία ακυρώνεται");
    EXPECT_EQ(documents(), 5);

    // A change of the transmitted document is accepted: the caller gets it under the cursor.
    dlg().reset();
    int chosenAA = 0;
    const bool chosen = run([&](TfiIndexKin& w) {
        select(w, QStringLiteral("7"));
        w.acChange->trigger();
    }, [&] { chosenAA = tbl("tblParastat").asInteger(QStringLiteral("AA")); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(chosenAA, aa[QStringLiteral("7")]);
    EXPECT_TRUE(dlg().messages.isEmpty());
}

TEST_F(DocumentList, ChangeNeedsLevelIAndIsReachedByEnterAndDoubleClick) {
    const QHash<QString, int> aa = addDocuments();
    // Level "V" is refused change with the rights message and nothing is chosen.
    co.root.signIn(QStringLiteral("V"));
    EXPECT_FALSE(run([&](TfiIndexKin& w) { w.btChange->click(); }));
    EXPECT_EQ(dlg().messages, QStringList{rightsRefusalMessage()});
    co.root.signIn(QStringLiteral("I"));
    const struct {
        const char* how;
        std::function<void(TfiIndexKin&)> act;
    } cases[] = {
        {"Enter", [](TfiIndexKin& w) { test::press(w.sgParastatika, Qt::Key_Return); }},
        {"double click", [](TfiIndexKin& w) { emit w.sgParastatika->doubleClicked(); }},
        {"F3", [](TfiIndexKin& w) { w.acChange->trigger(); }},
    };
    for (const auto& c : cases) {
        int chosenAA = 0;
        const bool chosen = run([&](TfiIndexKin& w) {
            select(w, QStringLiteral("900"));
            c.act(w);
        }, [&] { chosenAA = tbl("tblParastat").asInteger(QStringLiteral("AA")); });
        EXPECT_TRUE(chosen) << c.how;
        EXPECT_EQ(chosenAA, aa[QStringLiteral("900")]) << c.how;
    }
    // Only the refusal at level "V" was shown; none of the three changes at "I" asks anything.
    EXPECT_EQ(dlg().messages.size(), 1);
}

// ---- Printout -----------------------------------------------------------------------------------

TEST_F(DocumentList, ThePrintoutsBufferSignsCreditTypesNegative) {
    addDocuments();
    QTemporaryDir pdfDir;
    run([&](TfiIndexKin& w) {
        // A cancelled print dialog fills nothing.
        dlg().modals.enqueue([](QDialog& d) {
            EXPECT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
            return int(QDialog::Rejected);
        });
        // Printed into a PDF file chosen in the print dialog: the file is written.
        dlg().modals.enqueue([&](QDialog& d) {
            static_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdfDir.filePath(QStringLiteral("kiniseis.pdf")));
            return int(QDialog::Accepted);
        });
        w.ToolButton2->click();
        EXPECT_EQ(co.count(Scope::Temp, QStringLiteral("TempPrn")), 0);
        // The buffer is emptied and refilled in one transaction.
        int commits = 0;
        // Counts commits on the raw SQLite handle while the second print runs; the hook returns 0
        // so each commit goes ahead.
        sqlite3_commit_hook(db().handle(), [](void* n) { return ++*static_cast<int*>(n), 0; }, &commits);
        w.ToolButton2->click();
        sqlite3_commit_hook(db().handle(), nullptr, nullptr);
        // A single commit shows that emptying and refilling the buffer share one transaction.
        EXPECT_EQ(commits, 1);
        EXPECT_GT(QFileInfo(pdfDir.filePath(QStringLiteral("kiniseis.pdf"))).size(), 0);
    });
    QStringList rows;
    // The buffer is read after the window is closed; Col1 holds the date as yyyy/mm/dd, so
    // ordering by it gives date order.
    for (const QVariantList& r : db().select(QStringLiteral(
             "SELECT Col1, Col2, Col3, Col4, Col5, Col6, Col7, Col8, Col9, Col10, Col11 FROM temp.TempPrn ORDER BY Col1"))) {
        QStringList cells;
        for (const QVariant& v : r) cells << v.toString();
        rows << cells.join(u'|');
    }
    // Income amounts go to Col7 and expenses to Col8; credit type ΠΤ turns 7 into -100,00, -24,00
    // and -124,00, and branch document 55 is left out.
    EXPECT_EQ(rows,
              (QStringList{u8("2024/01/05|05/01/2024|ΤΑ|12345678901234|DE123456789|LIEFERANT GMBH||500,00|0,00|500,00|"),
                           u8("2024/02/20|20/02/2024|ΤΠ|101|094019245|ΠΕΛΑΤΗΣ ΑΕ|1.234,56||296,29|1.530,85|"),
                           u8("2024/03/10|10/03/2024|ΠΤ|7|094019245|ΠΕΛΑΤΗΣ ΑΕ|-100,00||-24,00|-124,00|"),
                           u8("2024/11/30|30/11/2024|ΤΑ|900|094019245|ΠΕΛΑΤΗΣ ΑΕ||2.000,00|480,00|2.480,00|")}));
    // The print table is closed again, while the temp buffer keeps its rows for reading here.
    EXPECT_FALSE(tbl("tblTempPrint").active());
    EXPECT_TRUE(dlg().messages.isEmpty());
}

// The printout's heading names the period of the rows printed, not dates typed since without
// «Εμφάνιση» (which the print leaves as Tab does, but does not apply).
TEST_F(DocumentList, ThePrintoutNamesThePeriodOfTheRowsItPrints) {
    // Reading the PDF's text needs pdftotext, so the test is skipped without it.
    if (!test::havePdfToText()) GTEST_SKIP() << "pdftotext is missing";
    addDocuments();
    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("kiniseis.pdf"));
    run([&](TfiIndexKin& w) {
        // Shown and made active so that typed keys and the mouse click go through real focus
        // changes.
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.edBookStartDate->setFocus(Qt::TabFocusReason);
        // Six digits typed as ddmmyy give 2024/06/01 in the field, which is never applied.
        test::type(w.edBookStartDate, QStringLiteral("010624"));
        dlg().modals.enqueue([&](QDialog& d) {
            static_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        // Clicking the print button takes focus from the date field as Tab would, yet the grid
        // still holds all four head-office rows.
        QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
        EXPECT_TRUE(dlg().modals.isEmpty());
        EXPECT_EQ(w.edBookStartDate->DateStr(), QStringLiteral("2024/06/01"));  // left, not applied
        EXPECT_EQ(numbers(w).size(), 4);
    });
    const QStringList pages = test::pdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    // The heading carries the period of the rows printed, not the typed June date.
    EXPECT_TRUE(pages[0].contains(u8("Απο : 01/01/2024"))) << str(pages[0]);
    EXPECT_FALSE(pages[0].contains(QStringLiteral("01/06/2024"))) << str(pages[0]);
}

// The list tells a date no date field reads as the fields do (isReadableStoredDate): such a
// document is listed first whatever the period, here a June without documents; one whose date
// reads keeps to the period, however near the edge of what the fields take it lies.
TEST_F(DocumentList, ADateTheFieldsRefuseIsListedWhateverThePeriodAndNoOther) {
    const QHash<QString, int> aa = addDocuments();
    // Document 7's date is rewritten for each case; the period is June, which has no other
    // documents.
    const int seven = aa[QStringLiteral("7")];
    const struct {
        const char* stored;
        bool listed;
    } cases[] = {{"2024/02/29", false}, {"2000/02/29", false}, {"1900/01/01", false}, {"2099/12/31", false},
                 {"2023/02/29", true},  {"1900/02/29", true},  {"1899/12/31", true},  {"2100/01/01", true},
                 {"2024/04/31", true},  {"2024/13/01", true},  {"2024/00/10", true},  {"2024/04/00", true},
                 {"2024/1/05", true},   {"2024-04-19", true},  {"19/04/2024", true},  {" 2024/04/19", true},
                 {"2024/04/19 ", true}, {"abc", true},         {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = QString::fromLatin1(c.stored);
        // Makes sure the case table agrees with isReadableStoredDate, so the list is checked
        // against the same rule the fields use.
        ASSERT_EQ(c.listed, !isReadableStoredDate(stored));
        db().exec(QStringLiteral("UPDATE %1 SET ParDate = ? WHERE AA = ?").arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {stored, seven});
        QStringList listed;
        run([&](TfiIndexKin& w) {
            w.edBookStartDate->setDateStr(QStringLiteral("2024/06/01"));
            w.edBookEndDate->setDateStr(QStringLiteral("2024/06/30"));
            w.btGo->click();
            listed = numbers(w);
        });
        EXPECT_EQ(listed, c.listed ? QStringList{QStringLiteral("7")} : QStringList{QString()});
    }
}

// A document whose date no date field reads is listed whatever the period, but lies in none: the
// journal printout leaves it out and names it in the one message of the rows left out.
TEST_F(DocumentList, ThePrintoutLeavesOutADocumentWhoseDateNoFieldReadsAndNamesIt) {
    const QHash<QString, int> aa = addDocuments();
    // A dashed date that no date field reads, on document 7.
    db().exec(QStringLiteral("UPDATE %1 SET ParDate = '2024-04-19' WHERE AA = ?").arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
              {aa[QStringLiteral("7")]});
    QTemporaryDir pdfDir;
    QStringList listed;
    run([&](TfiIndexKin& w) {
        listed = numbers(w);
        dlg().modals.enqueue([&](QDialog& d) {
            static_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdfDir.filePath(QStringLiteral("kiniseis.pdf")));
            return int(QDialog::Accepted);
        });
        w.ToolButton2->click();
    });
    // Document 7 is listed first whatever the period; the others follow in date order.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("7"), QStringLiteral("12345678901234"), QStringLiteral("101"), QStringLiteral("900")}));
    QStringList printed;
    for (const QVariantList& r : db().select(QStringLiteral("SELECT Col4 FROM temp.TempPrn ORDER BY Col1"))) printed << r.value(0).toString();
    // The printout holds only the three documents with readable dates.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("12345678901234"), QStringLiteral("101"), QStringLiteral("900")}));
    // One message with one heading line, naming type and number, the AA as key and the stored date
    // as stored.
    EXPECT_EQ(str(dlg().messages.join(u'|')),
              str(u8("Βρέθηκαν εγγραφές με σφάλμα, που δεν περιλαμβάνονται στον υπολογισμό:\n") +
                  u8("Παραστατικό «ΠΤ 7» (κλειδί %1): μη έγκυρη ημερομηνία «2024-04-19»").arg(aa[QStringLiteral("7")])));
}

// The sign is applied to the text: -1 adds a minus to a positive amount and removes it from a
// negative one, so "0,00" becomes "-0,00".
TEST(DocumentListStore, TheSignOfAnAmountText) {
    const struct {
        const char* text;
        int sign;
        const char* expected;
    } cases[] = {{"1.234,56", 1, "1.234,56"}, {"1.234,56", -1, "-1.234,56"}, {"0,00", -1, "-0,00"},
                 {"-5,00", -1, "5,00"},       {"-5,00", 1, "-5,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(str(signedAmountText(QString::fromUtf8(c.text), c.sign)), c.expected) << c.text << " " << c.sign;
}

TEST_F(DocumentList, TheJournalPrintoutCarriesItsHeadingsAndTotals) {
    addDocuments();
    QList<QStringList> gridRows;
    run([&](TfiIndexKin& w) {
        for (int r = 1; r < w.sgParastatika->rowCount(); ++r) gridRows << w.sgParastatika->rowCells(r);
    });
    // The buffer is filled from the grid rows as shown, hidden cells included, and the report
    // reads it.
    TfiPrnKin report(fillJournalBuffer(co.root.dm(), gridRows));
    EdraRec company = co.session().CurrentCompany;
    company.ActDescr = u8("ΕΜΠΟΡΙΟ ΕΙΔΩΝ ΔΩΡΩΝ");
    report.setHeading(company, u8("ΕΔΡΑ"), QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"));
    // Tax number, surname and name joined by a blank, activity, the title with the branch in
    // parentheses, then the two dates.
    EXPECT_EQ(report.titleLines(),
              (QStringList{QString::fromLatin1(test::DocumentCompany::kCompanyAfm), u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"),
                           u8("ΕΜΠΟΡΙΟ ΕΙΔΩΝ ΔΩΡΩΝ"), u8("HΜΕΡΟΛΟΓΙΟ ΚΙΝΗΣΕΩΝ (ΕΔΡΑ)"), u8("Απο : 01/01/2024"),
                           u8("Εως : 31/12/2024")}));
    EXPECT_EQ(report.qrlTitle.at(0), QLatin1Char('H'));  // a Latin letter, as printed
    EXPECT_EQ(str(report.ReportTitle), "Εκτύπωση Παραστατικών");
    EXPECT_EQ(str(TfiPrnKin::summaryCaption()), "Σ Υ Ν Ο Λ Ο  Α Ξ Ι Α Σ ");
    EXPECT_EQ(TfiPrnKin::lowerHeads(), (QStringList{u8("Ημερομηνία"), u8("Τύπος"), u8("Αριθμός"), u8("Α.Φ.Μ."), u8("Επωνυμία"),
                                                     u8("Καθ. Αξία"), u8("Καθ. Αξία"), u8("Φ.Π.Α."), u8("Μικτή Αξία")}));
    EXPECT_EQ(TfiPrnKin::upperHeads().mid(4, 3), (QStringList{u8("Συναλλασσόμενος"), u8("Ε Σ Ο Δ Ω Ν"), u8("Ε Ξ Ο Δ Ω Ν")}));
    // Income net 1234.56 - 100 = 1.134,56; expense net 500 + 2000 = 2.500,00; VAT 296.29 - 24 +
    // 480 = 752,29; gross 1530.85 - 124 + 500 + 2480 = 4.386,85.
    EXPECT_EQ((QStringList{report.qrTotal(1), report.qrTotal(2), report.qrTotal(3), report.qrTotal(4)}),
              (QStringList{QStringLiteral("1.134,56"), QStringLiteral("2.500,00"), QStringLiteral("752,29"),
                           QStringLiteral("4.386,85")}));

    // The rows white and silver in turn, starting white, the summary after the last row.
    report::Heights h;
    // Equal heights for every band, with 120 as the page height in the same units, make the layout
    // easy to predict.
    h.title = {10, 10, 10, 10, 10};
    h.pageHeader = h.detail = h.summaryLine = h.pageFooter = 10;
    const report::Plan plan = TfiPrnKin::plan(report.rows(), 120, h);
    QList<bool> silver;
    for (const report::Page& p : plan.pages)
        for (const report::Band& b : p.bands)
            if (b.kind == report::Band::Detail) silver << b.silver;
    // The four detail bands alternate, the first one white.
    EXPECT_EQ(silver, (QList<bool>{false, true, false, true}));
    // The summary line lands on the last page.
    EXPECT_EQ(plan.pageOf(report::Band::SummaryLine, 0), plan.pageCount());

    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("journal.pdf"));
    ASSERT_TRUE(report.writePdf(pdf));
    QProcess p;
    // -layout keeps the columns on their lines, and "-" sends the text to standard output.
    p.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // Waits up to 60 seconds for the extractor.
    ASSERT_TRUE(p.waitForFinished(60000));
    // The text extractor closes up letters set apart by blanks: compared without blanks.
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.remove(u' ');
    // s is taken by value, so removing its blanks leaves the list untouched and matches the text
    // with its blanks removed.
    for (QString s : {u8("HΜΕΡΟΛΟΓΙΟ ΚΙΝΗΣΕΩΝ (ΕΔΡΑ)"), u8("Απο : 01/01/2024"), u8("Εως : 31/12/2024"),
                      u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"), u8("ΕΜΠΟΡΙΟ ΕΙΔΩΝ ΔΩΡΩΝ"), u8("Ε Σ Ο Δ Ω Ν"), u8("Ε Ξ Ο Δ Ω Ν"),
                      u8("Ημερομηνία"), u8("Μικτή Αξία"), QStringLiteral("12345678901234"), u8("LIEFERANT GMBH"),
                      QStringLiteral("DE123456789"), QStringLiteral("-124,00"), u8("Σ Υ Ν Ο Λ Ο  Α Ξ Ι Α Σ 1.134,56"),
                      QStringLiteral("4.386,85"), u8("Σελίδα 1 από 1")})
        EXPECT_TRUE(text.contains(s.remove(u' '))) << str(s) << "\n" << str(text);
}

// ---- The main window's command ------------------------------------------------------------------

TEST_F(DocumentList, TheCommandShowsTheChosenDocumentInTheOneEntryWindow) {
    addDocuments();
    // Queues the list's handler, then runs the main window's command, which opens the list modally
    // and gets 101's row changed.
    const auto change = [&](const char* number) {
        dlg().modals.enqueue([number](QDialog& d) {
            auto& w = dynamic_cast<TfiIndexKin&>(d);
            select(w, QString::fromUtf8(number));
            w.acChange->trigger();
            return d.result();
        });
        main->runCommand(QStringLiteral("acViewKinhseis"));
    };
    // Collects the entry windows among the MDI children, to check that only one ever exists.
    const auto entryWindows = [&] {
        QList<TfiTimologia*> out;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (auto* e = qobject_cast<TfiTimologia*>(sub->widget())) out << e;
        return out;
    };
    change("101");
    ASSERT_EQ(entryWindows().size(), 1);
    TfiTimologia* entry = entryWindows().first();
    // The entry window keeps this object name.
    EXPECT_EQ(str(entry->objectName()), "fiTimologia");
    // After the hand-over the documents table is closed again.
    EXPECT_FALSE(tbl("tblParastat").active());

    // Another window in front; the entry window holds changes.
    auto* other = new QWidget;
    other->setObjectName(QStringLiteral("fiOther"));
    main->addMdiChild(other);
    // The widget of the current subwindow, to see whether the entry window came to the front.
    const auto front = [&] { return main->mdiArea()->currentSubWindow()->widget(); };
    ASSERT_EQ(front(), other);
    const struct {
        Answer answer;
        const char* number;
        bool goesOn;
    } cases[] = {{Answer::Cancel, "900", false}, {Answer::Yes, "7", false}, {Answer::No, "900", true}};
    for (const auto& c : cases) {
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(other->parentWidget()));
        // Marked as changed, so handing a new document on first asks whether to save.
        entry->Modified = true;
        // Yes saves what the entry window holds: without a date that save is refused, so the
        // list cannot go on.
        if (c.answer == Answer::Yes) entry->edParDate->clear();
        dlg().reset();
        dlg().answers.enqueue(c.answer);
        change(c.number);
        // In every case the first message is the save question.
        EXPECT_EQ(dlg().messages.value(0), u8("Έχετε κάνει αλλαγές.Θέλετε να αποθηκευτούν;")) << c.number;
        EXPECT_EQ(front() == entry, c.goesOn) << int(c.answer);
        // No case opens a second entry window; the existing one is reused.
        EXPECT_EQ(entryWindows().size(), 1);
        EXPECT_FALSE(tbl("tblParastat").active());
    }
}
