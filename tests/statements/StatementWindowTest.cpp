// The statement windows: the launchers of the main window, the period and branch defaults, the
// date checks, and the print dialog before every preview or print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "StatementFixture.h"
#include "core/companies/CompanyCommands.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/report/Printout.h"
#include "documents/DocumentHooks.h"
#include "reference/ReferenceHooks.h"
#include "statements/StatementHooks.h"
#include "statements/TfiStatement.h"

using namespace vlt;
using namespace vlt::statements;
using test::u8;
using L = test::StatementCompany::Line;

namespace {

struct StatementWindows : ::testing::Test {
    test::StatementCompany co;
    std::unique_ptr<TfiMain> m;

    // Company, reference, document and statement hooks are installed, so runCommand knows every
    // command these tests use. The dialog script is reset after the main window is built.
    void SetUp() override {
        StartupHooks hooks;
        installCompanyHooks(hooks);
        reference::installStartupHooks(hooks);
        documents::installStartupHooks(hooks);
        statements::installStartupHooks(hooks);
        m = std::make_unique<TfiMain>(hooks);
        test::dialogs().reset();
    }
    // Start and end DateStr joined by a dash. Two empty dates give "-".
    static QString dates(TfiStatement& w) { return w.edStartDate->DateStr() + QLatin1Char('-') + w.edEndDate->DateStr(); }
};

// Each command opens its statement window modally, with its dates, caption and mode.
TEST_F(StatementWindows, EachCommandOpensItsWindowWithItsPeriod) {
    // One document at branch 1 on 2024/03/05 and one at the head office on 2024/02/10. Windows
    // with a branch combo propose the span over both: 2024/02/10 to 2024/03/05.
    co.doc("ZZ1", 1, "2024/03/05", "1", {}, 0, 1);
    co.doc("ZZ1", 1, "2024/02/10", "2");
    struct Row {
        const char* action;
        const char* window;
        const char* dates;
        const char* caption;  // empty: the window's own
        // Only the acquisitions command expects IsDeliveries false. Every other row keeps the
        // default.
        bool deliveries = true;
    };
    const Row rows[] = {
        // With a branch combo: the first and last document of the year.
        {"acPwlAnaEidos", "fiKatastPwlAnaEidos", "2024/02/10-2024/03/05", ""},
        {"acKinAnaMSKK", "fiKatastKinAnaMSKK", "2024/02/10-2024/03/05", ""},
        {"acKinAnaAnamorfosi", "fiKatastKinAnaAnamorfosi", "2024/02/10-2024/03/05", ""},
        // Without: the fiscal year's dates.
        {"acKentraKostoys", "fiKatastKentrwnKostoys", "2024/01/01-2024/12/31", ""},
        {"acKatastF1Check", "fiKatastKinAnaEidos", "2024/01/01-2024/12/31", ""},
        {"acKatastKinMhEkpFPA", "fiKatastKinMhEkpFPA", "2024/01/01-2024/12/31", ""},
        {"acEndokParad", "fiKatastEndok", "2024/01/01-2024/12/31", "Κατάσταση Ενδοκοινοτικών Παραδόσεων", true},
        {"acEndokApokt", "fiKatastEndok", "2024/01/01-2024/12/31", "Κατάσταση Ενδοκοινοτικών Αποκτήσεων", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.action);
        bool shown = false;
        test::dialogs().modals.enqueue([&](QDialog& d) {
            shown = true;
            EXPECT_EQ(d.objectName(), QString::fromLatin1(r.window));
            auto* w = dynamic_cast<TfiStatement*>(&d);
            EXPECT_NE(w, nullptr);
            // The window is rejected at once when the cast fails, so the checks below never
            // dereference a null pointer.
            if (!w) return int(QDialog::Rejected);
            EXPECT_EQ(dates(*w), QString::fromLatin1(r.dates));
            // An empty caption skips the title check for windows that keep their own title.
            if (*r.caption) {
                EXPECT_EQ(w->windowTitle(), u8(r.caption));
            }
            EXPECT_EQ(w->IsDeliveries, r.deliveries);
            return int(QDialog::Rejected);
        });
        m->runCommand(QString::fromLatin1(r.action));
        EXPECT_TRUE(shown);
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        EXPECT_EQ(test::dialogs().messages, QStringList{});
    }
}

TEST_F(StatementWindows, ABranchChoiceSetsTheDatesOfItsDocumentsOrEmptiesThem) {
    // Branch 2 is added without documents, to show what a branch with nothing in it proposes.
    co.addBranch(2, u8("ΑΠΟΘΗΚΗ"));
    co.doc("ZZ1", 1, "2024/03/05", "1", {}, 0, 1);
    co.doc("ZZ1", 1, "2024/04/07", "2", {}, 0, 1);
    co.doc("ZZ1", 1, "2024/02/10", "3");
    TfiStatement w(StatementKind::ItemSales);
    // The test treats index 1 as «Έδρα», 2 as branch 1 and 3 as branch 2, after one further entry.
    ASSERT_EQ(w.cbYpokat->count(), 4);
    EXPECT_EQ(dates(w), QStringLiteral("2024/02/10-2024/04/07"));
    // Setting the index does not run the handler here, so cbYpokatSelect is called directly.
    w.cbYpokat->setCurrentIndex(2);
    w.cbYpokatSelect(2);
    EXPECT_EQ(w.BranchCode, 1);
    // Branch 1 holds the documents of 2024/03/05 and 2024/04/07.
    EXPECT_EQ(dates(w), QStringLiteral("2024/03/05-2024/04/07"));
    w.cbYpokatSelect(1);  // "Έδρα"
    EXPECT_EQ(w.BranchCode, 0);
    // The head office holds only the document of 2024/02/10, so start and end are the same day.
    EXPECT_EQ(dates(w), QStringLiteral("2024/02/10-2024/02/10"));
    w.cbYpokatSelect(3);  // a branch without documents: no dates, and printing asks for them
    EXPECT_EQ(w.BranchCode, 2);
    EXPECT_EQ(dates(w), QStringLiteral("-"));
    // With no start date, printing stops at the start-date message and builds no report.
    w.btPrint->click();
    EXPECT_EQ(test::dialogs().messages, QStringList{u8("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία")});
    EXPECT_FALSE(w.HasReport);
}

// One document with a damaged date among the year's: the window proposes the first and last
// sound dates of the year, at opening and from the branch choice.
TEST_F(StatementWindows, TheProposedPeriodComesFromSoundDatesOnly) {
    co.doc("ZZ1", 1, "2024/03/05", "1");
    co.doc("ZZ1", 1, "2024/06/30", "2");
    const QString parastat = co.db().qualified(Scope::Year, QStringLiteral("Parastat"));
    // The list covers an empty text, a non-date, a day that does not exist, an impossible date and
    // dates just outside 2024. None may widen the span past 2024/03/05 to 2024/06/30.
    const char* const damaged[] = {"", "abc", "2024/02/30", "9999/99/99", "2023/12/31", "2025/01/01"};
    // Each damaged date is planted on document 3 and document 3 is deleted at the end of the pass.
    // So every pass sees only the two sound documents plus one damaged one.
    for (const char* date : damaged) {
        SCOPED_TRACE(date);
        co.doc("ZZ1", 1, "2024/04/01", "3");
        co.db().exec(QStringLiteral("UPDATE %1 SET ParDate = ? WHERE ParNbr = '3'").arg(parastat), {QString::fromLatin1(date)});
        TfiStatement w(StatementKind::ItemSales);
        EXPECT_EQ(dates(w), QStringLiteral("2024/03/05-2024/06/30"));
        w.cbYpokatSelect(1);  // "Έδρα"
        EXPECT_EQ(dates(w), QStringLiteral("2024/03/05-2024/06/30"));
        // documentDateSpan with -1 as the branch argument must give the same span the window
        // shows.
        EXPECT_EQ(documentDateSpan(co.db(), -1), (QPair<QString, QString>{QStringLiteral("2024/03/05"), QStringLiteral("2024/06/30")}));
        co.db().exec(QStringLiteral("DELETE FROM %1 WHERE ParNbr = '3'").arg(parastat));
    }
}

// Documents of another fiscal year kept in the year's tables, dated within this year's dates: the
// window proposes the dates of this fiscal year's own documents, at opening and from the branch
// choice.
TEST_F(StatementWindows, TheProposedPeriodComesFromTheFiscalYearsOwnDocuments) {
    co.doc("ZZ1", 1, "2024/07/07", "1");
    const int before = co.doc("ZZ1", 1, "2024/01/02", "2");
    const int after = co.doc("ZZ1", 1, "2024/12/18", "3");
    // Moving the documents of 2024/01/02 and 2024/12/18 to XrisiCode 2 leaves only 2024/07/07
    // under the fixture's year 1. Their dates are inside 2024, so they can only be told apart by
    // XrisiCode.
    co.db().exec(QStringLiteral("UPDATE %1 SET XrisiCode = 2 WHERE AA IN (?, ?)").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                 {before, after});
    TfiStatement w(StatementKind::ItemSales);
    EXPECT_EQ(dates(w), QStringLiteral("2024/07/07-2024/07/07"));
    w.cbYpokatSelect(1);  // "Έδρα"
    EXPECT_EQ(dates(w), QStringLiteral("2024/07/07-2024/07/07"));
    EXPECT_EQ(documentDateSpan(co.db(), -1), (QPair<QString, QString>{QStringLiteral("2024/07/07"), QStringLiteral("2024/07/07")}));
}

TEST_F(StatementWindows, TheDateChecksComeBeforeTheBuilder) {
    TfiStatement w(StatementKind::CostCentres);
    // An empty start on preview and then an empty end on print give the two messages in that
    // order, and no report is built.
    w.setDates({}, QStringLiteral("2024/12/31"));
    w.btPreview->click();
    w.setDates(QStringLiteral("2024/01/01"), {});
    w.btPrint->click();
    EXPECT_EQ(test::dialogs().messages, (QStringList{u8("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"),
                                                     u8("Δεν έχετε πληκτρολογήσει τελική ημερομηνία")}));
    EXPECT_FALSE(w.HasReport);
    // Preview carries Tag 2 and print carries Tag 1, the values the window's buttons are expected
    // to hold.
    EXPECT_EQ(w.btPreview->property("Tag").toInt(), 2);
    EXPECT_EQ(w.btPrint->property("Tag").toInt(), 1);
}

// The end date typed as a clerk types it, then «Προεπισκόπηση»: a date that does not exist or is
// not typed whole is refused by the field, named as typed, and said once (not also as no date
// typed); an empty field is the window's own refusal; eight and six digits are the same date.
TEST_F(StatementWindows, TheDatesTypedAreReadAsTypedOrRefusedOnce) {
    const int a = co.doc("ZZ1", 1, "2024/03/01", "1");
    // One document line gives the statement a row, so valid dates reach the print dialog.
    co.line(a, L{"70.00.24", 100, 0, QStringLiteral("I01")});
    const struct {
        const char* keys;
        QString message;
        const char* end;  // DateStr after the click
        bool built;       // the statement built (its print dialog shown)
    } cases[] = {
        {"310424", u8("Η ημερομηνία 31/04/2024 δεν υπάρχει."), "2024/12/31", false},
        {"1005", u8("Η ημερομηνία «10/05» δεν είναι πλήρης: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε την."),
         "2024/12/31", false},
        {"", u8("Δεν έχετε πληκτρολογήσει τελική ημερομηνία"), "", false},
        {"16032024", {}, "2024/03/16", true},
        {"160324", {}, "2024/03/16", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TfiStatement w(StatementKind::ItemSales);
        w.setDates(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"));
        w.show();
        w.activateWindow();
        // The window must be active for the key clicks to reach the field that has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        test::dialogs().reset();
        w.edEndDate->setFocus(Qt::TabFocusReason);
        // The keys go to whatever widget holds the focus after setFocus. Delete empties the field
        // for the case with no keys.
        if (*c.keys) QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.keys));
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        bool printDialog = false;
        // A handler is queued only when the statement should get as far as its print dialog.
        if (c.built)
            test::dialogs().modals.enqueue([&](QDialog&) {
                printDialog = true;
                return int(QDialog::Rejected);
            });
        QTest::mouseClick(w.btPreview, Qt::LeftButton);
        // Pending events are processed so the field's and the window's messages are all recorded
        // before the checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(test::dialogs().messages, c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << test::str(test::dialogs().messages.join(u'|'));
        EXPECT_EQ(w.edEndDate->DateStr(), QString::fromLatin1(c.end));
        EXPECT_EQ(printDialog, c.built);
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        if (!c.built) {
            EXPECT_FALSE(w.HasReport);
            // A refused date must leave the TempPrn buffer empty, so the builder never ran.
            EXPECT_EQ(co.count(Scope::Temp, QStringLiteral("TempPrn")), 0);
        }
    }
}

TEST_F(StatementWindows, APrintDialogComesFirstAndItsCancelPrintsNothing) {
    const int a = co.doc("ZZ1", 1, "2024/03/01", "1");
    co.line(a, L{"70.00.24", 100, 0, QStringLiteral("I01")});
    TfiStatement w(StatementKind::ItemSales);
    w.setDates(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"));
    QStringList shown;
    test::dialogs().modals.enqueue([&](QDialog& d) {
        shown << (qobject_cast<QPrintDialog*>(&d) ? QStringLiteral("print dialog") : d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    // The first click cancels the print dialog, so no preview follows. Yet the one row built is
    // left in TempPrn.
    w.btPreview->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("print dialog")});
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    // The buffer keeps the rows.
    EXPECT_EQ(co.count(Scope::Temp, QStringLiteral("TempPrn")), 1);

    // Confirmed: the preview follows, with the statement's rows.
    test::dialogs().modals.enqueue([&](QDialog&) { return int(QDialog::Accepted); });
    test::dialogs().modals.enqueue([&](QDialog& d) {
        shown << (qobject_cast<QPrintPreviewDialog*>(&d) ? QStringLiteral("preview") : d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    w.btPreview->click();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("print dialog"), QStringLiteral("preview")}));
    ASSERT_TRUE(w.HasReport);
    EXPECT_EQ(w.LastReport.jobTitle, u8("Εκτύπωση Βιβλίου Πωλήσεων ανά Είδος"));
    // The third cell is empty for I01. The last two cells show the line's net of 100 in the Greek
    // format.
    EXPECT_EQ(w.LastReport.report.rows,
              (QList<QStringList>{{QStringLiteral("I01"), u8("ΕΙΔΟΣ ΕΝΑ"), {}, QStringLiteral("100,00"),
                                   QStringLiteral("100,00")}}));
    EXPECT_EQ(test::dialogs().messages, QStringList{});
}

TEST_F(StatementWindows, OnlyDeductibleLinesGiveTheMessageAndNoReport) {
    const int a = co.doc("ZZ2", 2, "2024/03/01", "1");
    // The line's EkpFPA stays at its default 0. This test treats that as deductible, so the
    // statement has nothing to show.
    co.line(a, L{"64.00.24", 100, 24});
    TfiStatement w(StatementKind::NonDeductibleVat);
    w.setDates(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"));
    w.btPrint->click();
    EXPECT_EQ(test::dialogs().messages,
              QStringList{u8("Δεν υπάρχουν κινήσεις με μη εκπιπτόμενο Φ.Π.Α. για το διάστημα που επιλέξατε")});
    EXPECT_FALSE(w.HasReport);
}

// Document keys beyond 32 bits reach the item check whole: the document 2^32 + 7 is not the
// document 7 beside it.
TEST_F(StatementWindows, TheItemCheckKeepsDocumentKeysBeyondThirtyTwoBits) {
    // 2^32 + 7 = 4294967303. Cut to 32 bits it would become 7 and merge with the other document.
    const qint64 high = (qint64(1) << 32) + 7;
    // Key 7 is dated 2024/03/02 with 100, and the high key is dated 2024/03/01 with 250. The high
    // key's row is expected first, in date order.
    co.line(co.doc("ZZ1", 1, "2024/03/02", "1", {}, 0, 0, {}, 7), L{"70.00.24", 100, 0, QStringLiteral("I01")});
    co.line(co.doc("ZZ1", 1, "2024/03/01", "2", {}, 0, 0, {}, high), L{"70.00.24", 250, 0, QStringLiteral("I01")});
    TfiStatement w(StatementKind::ItemCheck);
    w.setDates(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"));
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btPrint->click();
    ASSERT_TRUE(w.HasReport);
    EXPECT_EQ(w.LastReport.report.rows,
              (QList<QStringList>{{QStringLiteral("4294967303"), QStringLiteral("01/03/2024"), QStringLiteral("ZZ1 - 2"),
                                   QStringLiteral("250,00"), QStringLiteral("250,00")},
                                  {QStringLiteral("7"), QStringLiteral("02/03/2024"), QStringLiteral("ZZ1 - 1"), QStringLiteral("100,00"),
                                   QStringLiteral("100,00")}}));
    EXPECT_EQ(test::dialogs().messages, QStringList{});
}

// The analytic adjustment statement starts a page for each group; the totals print the
// coefficient without its sort "0", and sums that are not above 0 print empty.
TEST_F(StatementWindows, AdjustmentReportsPageByGroupAndPrintTheCoefficient) {
    // Two lines: 400 under A1 and 100 under A2. Two groups make two pages in the analytic
    // statement.
    int a = co.doc("ZZ2", 2, "2024/02/01", "21");
    co.line(a, L{"64.00.24", 400, 0, {}, QStringLiteral("A1"), 5});
    co.line(a, L{"64.00.24", 100, 0, {}, QStringLiteral("A2"), 10});
    TfiStatement w(StatementKind::Adjustment);
    w.setDates(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"));
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btPrint->click();
    ASSERT_TRUE(w.HasReport);
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("a.pdf")));
    report::setA4Page(pdf, QPageLayout::Portrait);
    EXPECT_EQ(report::pageCount(w.LastReport.report, pdf), 2);

    // Item index 1 of the print type switches the window to the totals statement.
    w.rgPrintType->setItemIndex(1);
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btPrint->click();
    EXPECT_EQ(w.LastReport.jobTitle, u8("Εκτύπωση Κινήσεων ανά ΜΣΚΚ (Μόνο Σύνολα)"));
    // Each row holds the coefficient, the net and the net times the coefficient per cent: 400 × 5%
    // = 20 and 100 × 10% = 10.
    EXPECT_EQ(w.LastReport.report.rows,
              (QList<QStringList>{{QStringLiteral("5,00"), QStringLiteral("400,00"), QStringLiteral("20,00")},
                                  {QStringLiteral("10,00"), QStringLiteral("100,00"), QStringLiteral("10,00")}}));
    EXPECT_TRUE(w.LastReport.report.positiveSumsOnly);
}

}  // namespace

namespace {

// The acquisitions printout shows the supplier captions; the deliveries keep the buyer's.
TEST(StatementReports, IntraCommunityCaptionsFollowTheKind) {
    // A DataRoot is set up before building the reports. The rows stay empty because only captions
    // are compared.
    test::DataRoot root;
    const QList<QStringList> rows;
    const StatementReport deliveries = TfiPrnEndokParad(rows, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"), true);
    const StatementReport acquisitions =
        TfiPrnEndokParad(rows, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"), false);
    EXPECT_EQ(deliveries.report.title.value(1), u8("ΑΝΑΚΕΦΑΛΑΙΩΤΙΚΟΣ ΠΙΝΑΚΑΣ ΕΝΔΟΚΟΙΝΟΤΙΚΩΝ ΠΑΡΑΔΟΣΕΩΝ"));
    EXPECT_EQ(deliveries.report.columns[0].title, u8("Χώρα Αγοραστή"));
    EXPECT_TRUE(deliveries.report.title.contains(u8("Στοιχεία Αγοραστή")));
    EXPECT_EQ(acquisitions.report.title.value(1), u8("ΑΝΑΚΕΦΑΛΑΙΩΤΙΚΟΣ ΠΙΝΑΚΑΣ ΕΝΔΟΚΟΙΝΟΤΙΚΩΝ ΑΠΟΚΤΗΣΕΩΝ"));
    EXPECT_EQ(acquisitions.report.columns[0].title, u8("Χώρα Προμηθευτή"));
    EXPECT_TRUE(acquisitions.report.title.contains(u8("Στοιχεία Προμηθευτή")));
    EXPECT_EQ(acquisitions.jobTitle, u8("Εκτύπωση Ενδοκοικοινοτικών Αποκτήσεων"));
    // The second title line carries the period, turned from yyyy/mm/dd into dd/mm/yyyy.
    EXPECT_EQ(acquisitions.report.title.value(2), u8("Περίοδος από : 01/01/2024    έως : 31/12/2024"));
}

}  // namespace
