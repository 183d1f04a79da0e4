// The entry window and the change of the fiscal year, as the clerk meets them through the main
// window: while the window is open the change is not offered (its menu item, toolbar button and
// key are off) and the command, however it is run, changes nothing, so the window goes on in the
// year it was opened in; the clerk closes it, changes the year and opens it again in the new one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTest>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/companies/CompanyCommands.h"
#include "core/companies/FiscalYears.h"
#include "core/companies/TfiSelectXrisi.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/StringGrid.h"
#include "support/TestSupport.h"

namespace vlt {
namespace {

using test::EntryDesk;
using test::str;
using test::u8;

test::ScriptedDialogs& dlg() { return test::dialogs(); }
QString joined(const QStringList& l) { return l.join(QLatin1Char('|')); }

// A purchase of goods on credit from the supplier, number `nbr`, dated as typed (ddmmyyyy), its
// account picked with F3; saved through the main window: its key (0 when refused).
int enterPurchase(EntryDesk& d, const QString& typedDate, const QString& nbr) {
    TfiTimologia* w = d.w;
    d.fill(w->edParCat, u8("ΤΑ"));
    if (!typedDate.isEmpty()) d.fill(w->edParDate, typedDate);
    d.fill(w->edParNbr, nbr);
    d.fill(w->edCustAFM, EntryDesk::kSupplier);
    d.pickAccount(1, QStringLiteral("20.00.024"));
    d.net(1, QStringLiteral("100"));
    return d.save();
}

// The documents of the bound fiscal year: date and number of each.
QStringList storedDocuments(EntryDesk& d) {
    Database& db = d.co.db();
    QStringList out;
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT ParDate, ParNbr FROM %1 ORDER BY AA").arg(db.qualified(Scope::Year, QStringLiteral("Parastat")))))
        out << r.value(0).toString() + u' ' + r.value(1).toString();
    return out;
}

// The fiscal-year picker's next showing: counts it and chooses the row below the active year.
void answerYearPicker(int& shown) {
    dlg().modals.enqueue([&shown](QDialog& dialog) {
        ++shown;
        auto& p = dynamic_cast<TfiSelectXrisi&>(dialog);
        p.show();
        QTest::keyClick(p.dbXrisi, Qt::Key_Down);
        QTest::keyClick(p.dbXrisi, Qt::Key_Return);
        return p.result();
    });
}

// The company keeps 2024 (code 1, active) and 2025 (code 2). With the entry window open and a
// document of 2024 saved in it, the change of year is not offered and the command, run by its
// key, its action or directly (as a tile runs a command), shows no picker and changes nothing:
// the next document, on the date kept from the last one, is saved in 2024 with its account picked
// by F3. Closed, the window lets the change through: the picker chooses 2025, and the window
// opened again takes a date of 2025, its account picked by F3, and saves the document in 2025.
TEST(EntryFiscalYear, TheYearChangesOnlyWithTheWindowClosedAndTheWindowOpenedAgainWorksInTheNewYear) {
    EntryDesk d(2024, installCompanyHooks);
    XrisiInput in;
    in.Descr = QStringLiteral("2025");
    in.StartDateKey = QStringLiteral("2025/01/01");
    in.EndDateKey = QStringLiteral("2025/12/31");
    ASSERT_EQ(SaveXrisi(d.co.root.dm(), d.co.session().CurrentCompany.AFM, in), 2);
    const EdraRec& company = d.co.session().CurrentCompany;
    ASSERT_EQ(company.CurrentXrisiCode, 1);
    ASSERT_NE(enterPurchase(d, QStringLiteral("30032024"), QStringLiteral("1")), 0) << str(joined(dlg().messages));

    int shown = 0;
    QAction* change = d.main->action(QStringLiteral("acSelectXrisi"));
    ASSERT_NE(change, nullptr);
    EXPECT_FALSE(change->isEnabled());
    answerYearPicker(shown);
    d.w->edParNbr->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    change->trigger();
    d.main->runCommand(QStringLiteral("acSelectXrisi"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 0);
    dlg().modals.clear();
    EXPECT_EQ(company.CurrentXrisiCode, 1);
    EXPECT_EQ(d.co.db().boundYear(), 1);

    // The next document on the date kept from the last one.
    dlg().reset();
    EXPECT_EQ(d.w->edParDate->text(), QStringLiteral("30/03/2024"));
    EXPECT_NE(enterPurchase(d, QString(), QStringLiteral("2")), 0) << str(joined(dlg().messages));
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
    EXPECT_EQ(storedDocuments(d), (QStringList{QStringLiteral("2024/03/30 1"), QStringLiteral("2024/03/30 2")}));

    // Closed, the window lets the change through; opened again it works in 2025.
    d.main->runCommand(QStringLiteral("acCloseMdiForm"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.main->mdiChildCount(), 0);
    EXPECT_TRUE(change->isEnabled());
    answerYearPicker(shown);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(d.main.get()), Qt::Key_F5);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(company.CurrentXrisiCode, 2);
    EXPECT_EQ(d.co.db().boundYear(), 2);
    d.main->action(QStringLiteral("acNewKinPolisi"))->trigger();
    d.w = d.main->findChild<TfiTimologia*>(QStringLiteral("fiTimologia"));
    ASSERT_NE(d.w, nullptr);
    dlg().reset();
    EXPECT_NE(enterPurchase(d, QStringLiteral("10032025"), QStringLiteral("3")), 0) << str(joined(dlg().messages));
    EXPECT_TRUE(dlg().messages.isEmpty()) << str(joined(dlg().messages));
    EXPECT_EQ(storedDocuments(d), QStringList{QStringLiteral("2025/03/10 3")});
}

}  // namespace
}  // namespace vlt
