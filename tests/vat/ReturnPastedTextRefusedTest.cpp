// A text that is no number pasted into a box of a return is refused as the box is left, and no
// save stores it as 0: neither F2 pressed at once, nor the toolbar's save, nor the closing
// question answered «Ναι».
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <memory>

#include "F2Fixture.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "vat/TfiF1.h"
#include "vat/TfiF2_2015.h"

namespace vlt::vat::pastedbox {

using test::dialogs;
using test::str;

std::string joinedMessages() { return str(dialogs().messages.join(QStringLiteral(" | "))); }

// The data of one case: the company of its return.
struct PastedData {
    std::unique_ptr<test::F2Company> company;
    std::unique_ptr<test::DataRoot> root;
    Database& db() { return company ? company->db() : root->db(); }
};

// A new return, shown as the return command shows it.
void showPastedReturn(TReturnForm& f) {
    f.ClearEdits();
    f.ClearSpeedButtons();
    f.RecordToControls();
    f.RecalculateReturn();
    f.Modified = false;
}

struct PastedForm {
    const char* what;
    const char* table;
    std::function<TReturnForm*(PastedData&)> open;
};

const std::vector<PastedForm>& pastedForms() {
    static const std::vector<PastedForm> forms = {
        {"F2", "F2",
         [](PastedData& d) -> TReturnForm* {
             d.company = std::make_unique<test::F2Company>(2024);
             auto* f = new TfiF2_2016_New;
             f->CarriedSmallDebit = 0;
             f->F2().clear();
             f->ComputeFromBooks(1, 3, QStringLiteral("01/07/2024"), QStringLiteral("30/09/2024"), 0, 0, 0);
             showPastedReturn(*f);
             return f;
         }},
        {"F1", "F1",
         [](PastedData& d) -> TReturnForm* {
             d.root = std::make_unique<test::DataRoot>();
             d.root->createCompany(QStringLiteral("094014201"));
             d.root->signIn(QStringLiteral("D"));
             auto* f = new TfiF1;
             f->F1().clear();
             f->F1().setXrisiCode(1);
             f->F1().setAfm(QStringLiteral("094014201"));
             f->F1().setText(QStringLiteral("DateApo"), QStringLiteral("01/01/2010"));
             f->F1().setText(QStringLiteral("DateEos"), QStringLiteral("31/12/2010"));
             showPastedReturn(*f);
             return f;
         }},
    };
    return forms;
}

TEST(ReturnPastedText, ATextThatIsNoNumberInBox423IsRefusedAndNoSaveStoresIt) {
    enum class Save { F2Key, ToolbarSave, CloseAnsweredYes };
    const struct {
        const char* what;
        Save save;
    } saves[] = {{"F2 at once", Save::F2Key}, {"toolbar save", Save::ToolbarSave}, {"close, Yes", Save::CloseAnsweredYes}};
    const QString pasted = QStringLiteral("12a,5");
    for (const PastedForm& form : pastedForms()) {
        for (const auto& s : saves) {
            SCOPED_TRACE(std::string(form.what) + ", " + s.what);
            PastedData data;
            QPointer<TReturnForm> f = form.open(data);
            TfiMain main;
            main.show();
            QPointer<QMdiSubWindow> sub = main.addMdiChild(f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
            dialogs().reset();
            TEditReal* box = f->amountEdit(423);
            ASSERT_TRUE(box);
            box->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), box);
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(str(box->text()), "12a,5");
            switch (s.save) {
            case Save::F2Key: QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); break;
            case Save::ToolbarSave:
                QTest::mouseClick(main.tlbMain->widgetForAction(main.action(QStringLiteral("acSave"))), Qt::LeftButton);
                break;
            case Save::CloseAnsweredYes:
                dialogs().answers.enqueue(Answer::Yes);
                sub->close();
                break;
            }
            QTest::qWait(0);
            QStringList expected{notANumber(pasted)};
            if (s.save == Save::CloseAnsweredYes) expected << closeQuestion();
            EXPECT_EQ(joinedMessages(), str(expected.join(QStringLiteral(" | "))));
            EXPECT_TRUE(dialogs().answers.isEmpty());
            const QList<QVariantList> rows = data.db().select(
                QStringLiteral("SELECT * FROM %1").arg(data.db().qualified(Scope::Company, QString::fromLatin1(form.table))));
            EXPECT_TRUE(rows.isEmpty()) << "nothing stored, 0 least of all";
            ASSERT_TRUE(f && f->isVisible());
            EXPECT_EQ(str(box->text()), "12a,5");
            EXPECT_EQ(QApplication::focusWidget(), box);
            f->Modified = false;
        }
    }
}

}  // namespace vlt::vat::pastedbox
