// The management period's «από» of a stored E3 after a paste the field refuses or takes, undone by
// Ctrl+Z: the save stores the period date the field held, never an empty one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "E3Fixture.h"
#include "core/DataModule.h"
#include "core/widgets/QxEdits.h"
#include "e3/TfiE3.h"

namespace vlt::e3 {
namespace {

using test::dialogs;

class E3PeriodDateUndo : public test::E3Company, public ::testing::Test {
protected:
    void SetUp() override {
        dialogs().reset();
        company().XrisiDescr = QStringLiteral("2024");
    }
    // The stored row of the year, or null.
    std::unique_ptr<E3Record> storedYear() {
        auto r = test::newRecord();
        if (!LoadE3Year(dmTables().tbl(QStringLiteral("tblE3")), 1, *r)) return nullptr;
        return r;
    }
};

TEST_F(E3PeriodDateUndo, AnUndoAfterAPasteKeepsTheStoredPeriodDate) {
    auto w = std::make_unique<TfiE3>();
    dialogs().answers.enqueue(Answer::No);  // not refreshed from the books
    w->FormCreate();
    dialogs().reset();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->miSaveClick();
    ASSERT_EQ(dialogs().messages, QStringList{e3SavedMessage()});
    ASSERT_TRUE(storedYear());
    ASSERT_EQ(storedYear()->Details.DiaxApo.value(), QStringLiteral("01/01/2024"));
    TMaskEditDate* edit = w->dateEdit(QStringLiteral("edDiaxApo"));
    ASSERT_NE(edit, nullptr);
    for (const char* pasted : {"abc", "31-02-2024", "16-03-2024"}) {
        for (const bool tab : {true, false}) {
            SCOPED_TRACE(std::string("«") + pasted + (tab ? "» undone, Tab, save" : "» undone, save"));
            edit->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(edit->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            test::ctrlV(test::u8(pasted));
            ASSERT_NE(edit->displayText(), QStringLiteral("01/01/2024"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(edit->displayText(), QStringLiteral("01/01/2024"));
            if (tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            dialogs().reset();
            dialogs().answers.enqueue(Answer::Yes);  // the year stored: overwritten
            w->miSave->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(dialogs().messages, QStringList{e3OverwriteQuestion(company().XrisiDescr)});
            const std::unique_ptr<E3Record> row = storedYear();
            ASSERT_TRUE(row);
            EXPECT_EQ(row->Details.DiaxApo.value(), QStringLiteral("01/01/2024"));
            EXPECT_EQ(row->Details.DiaxEos.value(), QStringLiteral("31/12/2024"));
        }
    }
}

}  // namespace
}  // namespace vlt::e3
