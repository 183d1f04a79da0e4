// Heating-oil excise rates: the editor's checks, change and delete in the list, and the command.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/StringGrid.h"
#include "reference/ReferenceHooks.h"
#include "reference/efk/EfkRates.h"
#include "reference/efk/TfiEFKSyntsList.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::efk;

namespace {

using test::u8;

// Each test signs in and empties the shared SyntsEFK table, so rows() sees only what the test
// planted or what the editor and list wrote.
class EfkRates : public ::testing::Test {
protected:
    test::DataRoot root;

    void SetUp() override {
        root.signIn(QStringLiteral("V"));  // no level is checked
        db().exec(QStringLiteral("DELETE FROM ") + table());
    }
    Database& db() { return root.db(); }
    QString table() { return db().qualified(Scope::Shared, QStringLiteral("SyntsEFK")); }
    // This is the data module's component for the same rates. The tests that build the list open
    // it first, and the command test checks that it is open only while the list is shown.
    Table& tbl() { return root.dm().tbl(QStringLiteral("tblSyntsEFK")); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }

    // Stores the sortable yyyy/mm/dd date and its dd/mm/yyyy display form side by side, the way
    // the editor is expected to store them.
    void addRate(const char* date, int rate) {
        db().exec(QStringLiteral("INSERT INTO %1 (SyntDate, SyntDateForShow, Sintelestis) VALUES (?, ?, ?)").arg(table()),
                  {QString::fromLatin1(date), FlipDate(date), rate});
    }
    // Assumes fixed-width yyyy/mm/dd input. "2023/10/15" gives mid(8,2)="15", mid(5,2)="10" and
    // left(4)="2023", so the result is "15/10/2023".
    static QString FlipDate(const char* date) {
        const QString d = QString::fromLatin1(date);
        return d.mid(8, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.left(4);
    }
    // "SyntDate SyntDateForShow Sintelestis" of every row in date order.
    QStringList rows() {
        QStringList out;
        // Sorting the yyyy/mm/dd text by SyntDate also sorts the rows chronologically.
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT SyntDate, SyntDateForShow, Sintelestis FROM %1 ORDER BY SyntDate").arg(table())))
            out << QStringLiteral("%1 %2 %3").arg(r[0].toString(), r[1].toString(), r[2].toString());
        return out;
    }
};

TEST_F(EfkRates, NewRateIsCheckedAndStored) {
    addRate("2024/01/01", 150);
    const struct {
        const char* typedDate;  // digits typed into the date mask
        const char* rate;
        QString message;        // empty: stored
        QStringList after;
    } cases[] = {
        {"010124", "200", msg::dateExists(), {"2024/01/01 01/01/2024 150"}},
        {"", "200", msg::noDate(), {"2024/01/01 01/01/2024 150"}},
        {"310224", "200", msg::noDate(), {"2024/01/01 01/01/2024 150"}},
        {"010224", "", msg::noRate(), {"2024/01/01 01/01/2024 150"}},
        {"010224", "-", msg::noRate(), {"2024/01/01 01/01/2024 150"}},
        {"010224", "0", {}, {"2024/01/01 01/01/2024 150", "2024/02/01 01/02/2024 0"}},
    };
    // Resetting the scripted dialogs and building a fresh editor for each case keeps one case's
    // messages and dialog result out of the next.
    for (const auto& c : cases) {
        dlg().reset();
        TfiDefineEFKSynts editor;
        editor.edSyntDate->setFocus();
        // The digits fill the date mask. "010124" becomes 2024/01/01, which clashes with the
        // planted rate. "310224" is no real date and is refused like an empty date. A rate of ""
        // or "-" is refused, while "0" is stored as 0.
        QTest::keyClicks(editor.edSyntDate, QString::fromLatin1(c.typedDate));
        editor.edSintelestis->setText(QString::fromLatin1(c.rate));
        editor.btSave->click();
        // When a case expects no message, none at all may appear; otherwise exactly that one
        // message appears.
        EXPECT_EQ(dlg().messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.typedDate << c.rate;
        EXPECT_EQ(editor.result(), int(c.message.isEmpty() ? QDialog::Accepted : QDialog::Rejected)) << c.typedDate;
        EXPECT_EQ(rows(), c.after) << c.typedDate << c.rate;
    }
}

TEST_F(EfkRates, F2InTheDateEditSavesTheDateItShows) {
    TfiDefineEFKSynts editor;
    // The editor is shown and made active so that the typed keys and F2 go through real focus
    // handling rather than straight to the widget.
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.edSintelestis->setFocus();
    QTest::keyClicks(editor.edSintelestis, QStringLiteral("330"));
    editor.edSyntDate->setFocus();
    QTest::keyClicks(editor.edSyntDate, QStringLiteral("151024"));
    // F2 is pressed while the focus is still in the date edit, with the rate already typed. The
    // save must use the date the mask shows.
    QTest::keyClick(editor.edSyntDate, Qt::Key_F2);
    EXPECT_TRUE(dlg().messages.isEmpty());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("2024/10/15 15/10/2024 330")});
    EXPECT_EQ(editor.result(), int(QDialog::Accepted));
}

TEST_F(EfkRates, ChangeKeepsTheDateAndWritesTheRate) {
    addRate("2023/10/15", 330);
    addRate("2024/01/01", 0);
    tbl().open();
    TfiEFKSyntsList list;
    list.show();
    // cell() takes the column first. With the rows in date order, grid row 2 holds the 2024 rate.
    EXPECT_EQ(list.dbgSynts->cell(0, 2), QStringLiteral("01/01/2024"));
    // Runs as the modal editor that the double click opens. Returning its result lets the list see
    // whether the change was saved.
    dlg().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiDefineEFKSynts&>(d);
        EXPECT_FALSE(e.edSyntDate->isEnabled());
        EXPECT_EQ(e.edSyntDate->DateStr(), QStringLiteral("2024/01/01"));
        EXPECT_EQ(e.edSintelestis->text(), QStringLiteral("0"));  // a stored 0 shows as such
        e.edSintelestis->setText(QStringLiteral("410"));
        e.btSave->click();
        return e.result();
    });
    // Model row 1 is grid row 2, the 2024 rate. The single click makes it current, and the double
    // click opens the editor on it.
    const QPoint cell = list.dbgSynts->visualRect(list.dbgSynts->model()->index(1, 0)).center();
    QTest::mouseClick(list.dbgSynts->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list.dbgSynts->viewport(), Qt::LeftButton, {}, cell);
    // An empty queue proves the editor really opened and consumed the script.
    EXPECT_TRUE(dlg().modals.isEmpty());
    // Only Sintelestis changes; both stored date forms stay as they were.
    EXPECT_EQ(rows(), (QStringList{"2023/10/15 15/10/2023 330", "2024/01/01 01/01/2024 410"}));
    EXPECT_EQ(list.dbgSynts->cell(1, 2), QStringLiteral("410"));
    // The cursor stays on the row that was changed.
    EXPECT_EQ(list.dbgSynts->row(), 2);
}

TEST_F(EfkRates, DeleteAsksWithTheShownDate) {
    addRate("2024/01/01", 150);
    tbl().open();
    TfiEFKSyntsList list;
    // The question quotes the dd/mm/yyyy form that the list shows, not the stored SyntDate.
    const QString question = u8("Είστε βέβαιοι ότι θέλετε να διαγράψετε τους συντελεστές της \" 01/01/2024 \";");
    // Each answer is consumed by one delete confirmation. "No" must leave the row in place.
    dlg().answers.enqueue(Answer::No);
    list.btDelete->click();
    EXPECT_EQ(dlg().messages, QStringList{question});
    EXPECT_EQ(rows().size(), 1);
    dlg().answers.enqueue(Answer::Yes);
    list.btDelete->click();
    EXPECT_TRUE(rows().isEmpty());
    // The grid still has one row even though the table is now empty.
    EXPECT_EQ(list.dbgSynts->rowCount(), 1);

    // An empty list has nothing to change or delete.
    dlg().reset();
    list.btChange->click();
    list.btDelete->click();
    // Each button reports noRows on its own, and neither opens a dialog or asks a question.
    EXPECT_EQ(dlg().messages, (QStringList{msg::noRows(), msg::noRows()}));
    EXPECT_EQ(msg::noRows(), u8("Δεν υπάρχουν εγγραφές προς επεξεργασία"));
}

TEST_F(EfkRates, InsertFromTheListMarksTheNewRow) {
    addRate("2024/01/01", 150);
    tbl().open();
    TfiEFKSyntsList list;
    dlg().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiDefineEFKSynts&>(d);
        EXPECT_TRUE(e.edSyntDate->isEnabled());
        EXPECT_TRUE(e.edSintelestis->text().isEmpty());
        e.edSyntDate->setDateStr(QStringLiteral("2023/06/01"));
        e.edSintelestis->setText(QStringLiteral("280"));
        e.btSave->click();
        return e.result();
    });
    list.btInsert->click();
    // The grid now has three rows: the planted rate, the new one and one more.
    EXPECT_EQ(list.dbgSynts->rowCount(), 3);
    // The 2023 date sorts before the planted 2024 rate, so the new row becomes grid row 1 and the
    // list marks it.
    EXPECT_EQ(list.dbgSynts->cell(0, 1), QStringLiteral("01/06/2023"));
    EXPECT_EQ(list.dbgSynts->row(), 1);
    // The table cursor is left on the inserted record too.
    EXPECT_EQ(tbl().asString(QStringLiteral("SyntDate")), QStringLiteral("2023/06/01"));
}

TEST_F(EfkRates, CommandShowsTheListOverItsOpenTable) {
    StartupHooks hooks;
    reference::installStartupHooks(hooks);
    TfiMain m(hooks);
    QString shown;
    bool open = false;
    dlg().modals.enqueue([&](QDialog& d) {
        shown = d.objectName();
        // The state is captured while the modal runs, because the command closes the table once
        // the list returns.
        open = tbl().active();
        return int(QDialog::Rejected);
    });
    m.runCommand(QStringLiteral("acSyntsEFK"));
    EXPECT_EQ(shown, QStringLiteral("fiEFKSyntsList"));
    EXPECT_TRUE(open);
    EXPECT_FALSE(tbl().active());
    EXPECT_TRUE(dlg().messages.isEmpty());
}

}  // namespace
