// The branch and activity pickers of document entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "platform/StringGrid.h"
#include "reference/entrypickers/EntryPickers.h"
#include "reference/entrypickers/TfiMSKK.h"
#include "reference/entrypickers/TfiSelectCompYpok.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::entrypickers;

namespace {

using test::u8;

// The row counts fixed rows, so the fixed row count is subtracted to reach the model index. With
// one fixed row, grid row 2 is model row 1. The click first makes the row current, then the double
// click acts on it.
void doubleClickRow(StringGrid* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row - grid->fixedRows(), 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

class EntryPickers : public ::testing::Test {
protected:
    test::DataRoot root;

    // Every table these tests read lives in the scope of this company.
    void SetUp() override { root.createCompany(QStringLiteral("094019245")); }
    Database& db() { return root.db(); }
    Table& tbl(const char* component) { return root.dm().tbl(QString::fromLatin1(component)); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    // Counts the rows straight through SQL, to show that picking writes nothing.
    int count(const char* table) {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db().qualified(Scope::Company, QString::fromLatin1(table)))
            .toInt();
    }
};

TEST_F(EntryPickers, BranchIsChosenByDoubleClickOrButtonNeverByEnter) {
    // Two fiscal years whose branches share their codes.
    for (const auto& [year, aa, descr, kat, book] :
         {std::tuple{1, 1, "Κατάστημα Πειραιά", 1, 2}, std::tuple{2, 1, "Κατάστημα Πάτρας", 3, 1}})
        db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, AA, Descr, KatFpaCode, BookType) VALUES (?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Ypokat"))),
                  {year, aa, u8(descr), kat, book});
    // The test opens Ypokat itself, and pickCompanyBranch must leave it open.
    Table& ypokat = tbl("tblYpokat");
    ypokat.open();

    const struct {
        const char* how;
        std::function<void(TfiSelectCompYpok&)> act;
        bool chosen;
        const char* descr;  // of the cursor's row afterwards
    } cases[] = {
        {"Enter, then Esc",
         [](TfiSelectCompYpok& w) {
             // Row 2 is the second branch. The result is set to -1 so it can be seen that neither
             // Return nor Enter closes the dialog. Esc then closes without a choice but leaves the
             // cursor on Πάτρας.
             w.dbgEntypa->setRow(2);
             w.setResult(-1);
             QTest::keyClick(w.dbgEntypa, Qt::Key_Return);
             QTest::keyClick(w.dbgEntypa, Qt::Key_Enter);
             EXPECT_EQ(w.result(), -1);  // still open
             QTest::keyClick(w.dbgEntypa, Qt::Key_Escape);
         },
         false, "Κατάστημα Πάτρας"},
        {"double click", [](TfiSelectCompYpok& w) { doubleClickRow(w.dbgEntypa, 2); }, true, "Κατάστημα Πάτρας"},
        {"button", [](TfiSelectCompYpok& w) { w.btSelectYpok->click(); }, true, "Κατάστημα Πειραιά"},
        {"exit", [](TfiSelectCompYpok& w) { w.btExit->click(); }, false, "Κατάστημα Πειραιά"},
    };
    for (const auto& c : cases) {
        // Each case starts on the first branch. The button and exit cases therefore end on
        // Πειραιά, and the other cases must move the cursor themselves.
        ypokat.first();
        dlg().modals.enqueue([&](QDialog& d) {
            auto& w = dynamic_cast<TfiSelectCompYpok&>(d);
            EXPECT_EQ(w.windowTitle(), u8("Επιλογή Υποκαταστήματος"));
            // Neither button is the default, which is why Enter in the grid cannot press either of
            // them.
            EXPECT_FALSE(w.btSelectYpok->isDefault() || w.btExit->isDefault());
            // Both fiscal years' branches are listed even though they share AA 1, and the grid
            // holds three rows.
            EXPECT_EQ(w.dbgEntypa->rowCount(), 3);
            w.show();
            c.act(w);
            return w.result();
        });
        // Only the double click and the button report a choice.
        EXPECT_EQ(pickCompanyBranch(nullptr), c.chosen) << c.how;
        EXPECT_TRUE(ypokat.active()) << c.how;  // the caller closes it
        EXPECT_EQ(ypokat.asString(QStringLiteral("Descr")), u8(c.descr)) << c.how;
    }
    // After the last case the cursor is on Πειραιά, so branchOf reads its year-1 values: AA 1,
    // KatFpaCode 1, BookType 2.
    const BranchChoice b = branchOf(ypokat);
    EXPECT_EQ(b.AA, 1);
    EXPECT_EQ(b.KatFpaCode, 1);
    EXPECT_EQ(b.BookType, 2);
    // Picking never adds or removes branches.
    EXPECT_EQ(count("Ypokat"), 2);
    EXPECT_EQ(msg::noActiveBranches(), u8("Δεν υπάρχουν ενεργά υποκαταστήματα στην Εταιρεία"));
}

TEST_F(EntryPickers, ActivityFillsTheCallerOnlyWhenConfirmed) {
    const QString mskk = db().qualified(Scope::Company, QStringLiteral("Mskk"));
    // These nonzero values match no planted row, so an untouched choice is easy to tell apart from
    // a filled one.
    const ActivityChoice before{0.5, QStringLiteral("9999"), u8("Προηγούμενη")};
    const struct {
        const char* how;
        bool withRows;
        int key;
        bool down;  // move to the second row first
        bool chosen;
        ActivityChoice after;
    } cases[] = {
        {"Esc", true, Qt::Key_Escape, true, false, before},
        {"Enter", true, Qt::Key_Return, true, true, {0.10, QStringLiteral("47111000"), u8("Λιανικό εμπόριο")}},
        {"Enter on the first", true, Qt::Key_Enter, false, true, {0.08, QStringLiteral("47111000"), u8("Λιανικό εμπόριο")}},
        {"Enter on no row", false, Qt::Key_Return, false, true, {}},
        {"Esc on no row", false, Qt::Key_Escape, false, false, before},
    };
    for (const auto& c : cases) {
        // Each case empties and replants Mskk, so the cases with and without rows do not depend on
        // the order they run in.
        db().exec(QStringLiteral("DELETE FROM ") + mskk);
        if (c.withRows)
            for (const double f5 : {0.08, 0.10})  // the same activity twice, told apart by its coefficient
                db().exec(QStringLiteral("INSERT INTO %1 (Descr, F2, F5) VALUES (?, '47111000', ?)").arg(mskk),
                          {u8("Λιανικό εμπόριο"), f5});
        dlg().modals.enqueue([&](QDialog& d) {
            auto& w = dynamic_cast<TfiMSKK&>(d);
            EXPECT_EQ(w.windowTitle(), u8("Δραστηριότητες"));
            // The picker opens tblMskk for the time it is shown, and it is closed again once
            // pickActivity returns.
            EXPECT_TRUE(tbl("tblMskk").active());
            // Down moves to the row with the 0.10 coefficient. Without it, Enter takes the first
            // row, 0.08, so F5 shows which row was picked.
            if (c.down) QTest::keyClick(w.dbgMSKK, Qt::Key_Down);
            QTest::keyClick(w.dbgMSKK, static_cast<Qt::Key>(c.key));
            return w.result();
        });
        // Esc leaves the choice as it came in. Enter on an empty list still reports a choice and
        // clears it to its defaults.
        ActivityChoice choice = before;
        EXPECT_EQ(pickActivity(nullptr, choice), c.chosen) << c.how;
        EXPECT_DOUBLE_EQ(choice.F5, c.after.F5) << c.how;
        EXPECT_EQ(choice.F2, c.after.F2) << c.how;
        EXPECT_EQ(choice.Descr, c.after.Descr) << c.how;
        EXPECT_FALSE(tbl("tblMskk").active()) << c.how;
        EXPECT_EQ(count("Mskk"), c.withRows ? 2 : 0) << c.how;
    }
}

// A long description is shown whole, and the code column beside it stays in sight.
TEST_F(EntryPickers, ActivityPickerShowsTheWholeDescriptionAndTheCode) {
    const QString mskk = db().qualified(Scope::Company, QStringLiteral("Mskk"));
    const QString longest = u8("Υπηρεσίες παροχής συμβουλών για θέματα επιχειρήσεων και διαχείρισης");
    db().exec(QStringLiteral("INSERT INTO %1 (Descr, F2, F5) VALUES (?, '70221101', 0.12)").arg(mskk), {longest});
    tbl("tblMskk").open();
    TfiMSKK w;
    w.show();
    // Lets the pending layout and column sizing after show() run before the widths are measured.
    QApplication::processEvents();
    const QFontMetrics fm(w.dbgMSKK->font());
    // The width is checked against the font's advance for the whole longest text, so it must not
    // be cut off.
    EXPECT_GE(w.dbgMSKK->columnWidth(0), fm.horizontalAdvance(longest));
    const QRect code = w.dbgMSKK->visualRect(w.dbgMSKK->model()->index(0, 1));
    EXPECT_TRUE(w.dbgMSKK->viewport()->rect().contains(code)) << code.x() << "+" << code.width() << " in "
                                                               << w.dbgMSKK->viewport()->width();
    EXPECT_GE(code.width(), fm.horizontalAdvance(QStringLiteral("70221101")));
    // TfiMSKK was built directly here rather than through pickActivity, so the test closes the
    // table it opened.
    tbl("tblMskk").close();
}

TEST_F(EntryPickers, ActivityGridShowsDescriptionAndCodeAndTakesADoubleClick) {
    const QString mskk = db().qualified(Scope::Company, QStringLiteral("Mskk"));
    db().exec(QStringLiteral("INSERT INTO %1 (Descr, F2, F5) VALUES (?, '56101100', 0.12)").arg(mskk), {u8("Εστιατόριο")});
    db().exec(QStringLiteral("INSERT INTO %1 (Descr, F2, F5) VALUES (?, '55101000', 0.2)").arg(mskk), {u8("Ξενοδοχείο")});
    dlg().modals.enqueue([](QDialog& d) {
        auto& w = dynamic_cast<TfiMSKK&>(d);
        w.show();
        // Row 0 carries the column titles, and each activity row shows its description and its
        // code.
        EXPECT_EQ(w.dbgMSKK->rowCells(0), (QStringList{u8("Περιγραφή"), u8("Κ.Α.Δ.")}));
        EXPECT_EQ(w.dbgMSKK->rowCells(2), (QStringList{u8("Ξενοδοχείο"), QStringLiteral("55101000")}));
        // A double click accepts the row under it just as Enter does. Its code and coefficient 0.2
        // are copied into the choice.
        doubleClickRow(w.dbgMSKK, 2);
        return w.result();
    });
    ActivityChoice choice;
    EXPECT_TRUE(pickActivity(nullptr, choice));
    EXPECT_EQ(choice.F2, QStringLiteral("55101000"));
    EXPECT_DOUBLE_EQ(choice.F5, 0.2);
}

}  // namespace
