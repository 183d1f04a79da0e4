// Every picker follows the keys: it opens with the focus in its grid on the row it shows as current,
// Down moves the mark, Enter chooses the row marked, and the default button chooses it too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/DataModule.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "reference/chart/TfiOpenLog.h"
#include "reference/counterparties/CounterpartyPickers.h"
#include "reference/doctypes/TfiViewPar.h"
#include "reference/eforoi/SpecialTaxes.h"
#include "reference/eforoi/TfiSelectEForo.h"
#include "reference/entrypickers/EntryPickers.h"
#include "reference/items/TfiSelectEidos.h"
#include "reference/lists/ListPickers.h"
#include "reference/scenarios/ScenarioWindows.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

using test::press;
using test::str;
using test::u8;

// Checks that each reference picker can be driven from the keyboard: a queued handler takes the
// place of the picker's modal run, confirms the focus sits in its StringGrid on the selected
// current row, presses Down twice, then chooses by Enter, the default button or a named button.
// kPickers pairs each picker with optional seeding of the rows it offers, a lambda that runs it
// and returns the chosen text, and the ways of choosing that apply. The test walks every picker
// and each of its ways, queueing the handler before calling pick. It then checks that the handler
// was used and that the chosen text is among the cells taken from the marked row.
enum class Way { Enter, DefaultButton, ChooseButton };

// Gives the text used by SCOPED_TRACE and the failure messages; the empty string after the switch
// only covers values outside the three enumerators.
const char* nameOf(Way way) {
    switch (way) {
    case Way::Enter: return "Enter";
    case Way::DefaultButton: return "the default button";
    case Way::ChooseButton: return "the choose button";
    }
    return "";
}

// The answer to the picker's showing: shown and active as exec shows it, it must have the focus in
// its grid on the row it marks; Down, Down, then the way of choosing. `row` gets the cells of the row
// marked then.
std::function<int(QDialog&)> downDownAndChoose(Way way, const char* chooseButton, QStringList& row) {
    // Captures row by reference, so the caller's list must outlive the handler; in the test it
    // lives across p.pick(), which is what uses the queued handler.
    return [way, chooseButton, &row](QDialog& d) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        // The application takes the activation over from the window system a little later.
        for (int i = 0; i < 50 && QApplication::activeWindow() != &d; ++i) QTest::qWait(20);
        QWidget* focus = QApplication::focusWidget();
        auto* grid = qobject_cast<StringGrid*>(focus);
        // Without a grid there is nothing to press keys on, so it records the failure, hides the
        // dialog and returns Rejected, which each pick lambda turns into empty text.
        if (!grid) {
            ADD_FAILURE() << "the focus is not in the grid but on "
                          << (focus ? focus->metaObject()->className() + std::string(" ") + str(focus->objectName()) : "nothing");
            d.hide();
            return int(QDialog::Rejected);
        }
        // The next check ties row() to the model's current row plus fixedRows(): with one fixed
        // row, model row 0 is grid row 1.
        const int start = grid->row();
        EXPECT_TRUE(grid->selectionModel()->isSelected(grid->currentIndex()));  // marked as current
        EXPECT_EQ(grid->currentIndex().row() + grid->fixedRows(), start);
        // Two moves down need row start + 2 to exist. For example, start 1 needs at least 4 rows,
        // which is why the seeded tables hold four rows, or three below one fixed row.
        EXPECT_GE(grid->rowCount(), start + 3) << "too few rows to move two down";
        press(grid, Qt::Key_Down);
        press(grid, Qt::Key_Down);
        EXPECT_EQ(grid->row(), start + 2);
        // Taken before choosing, so it holds the marked row's cells even if choosing closes the
        // dialog or moves the table.
        row = grid->rowCells(grid->row());
        QPushButton* button = nullptr;
        // If several buttons match, the last one found wins; for Way::Enter no button is needed.
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if ((way == Way::DefaultButton && b->isDefault()) ||
                (way == Way::ChooseButton && b->objectName() == QString::fromLatin1(chooseButton)))
                button = b;
        if (way == Way::Enter) press(grid, Qt::Key_Return);
        else if (button) button->click();
        else ADD_FAILURE() << "no button for " << nameOf(way);
        // The result is read before hiding and returned as the modal result the picker acts on.
        const int result = d.result();
        d.hide();
        return result;
    };
}

class PickerKeys : public ::testing::Test {
protected:
    test::DataRoot root;

    // Signs in with rights "D" and creates a company before each test, so the pickers have a
    // session and both shared and company tables can be filled.
    void SetUp() override {
        root.signIn(QStringLiteral("D"));
        root.createCompany(QStringLiteral("094019245"));
    }

public:
    Database& db() { return root.db(); }
    // The table's rows: these alone.
    void insert(Scope scope, const char* table, const QString& columns, const QList<QVariantList>& rows) {
        // Deleting first makes the table hold exactly the given rows, whatever an earlier picker
        // or the shipped data left there.
        const QString into = db().qualified(scope, QString::fromLatin1(table));
        db().exec(QStringLiteral("DELETE FROM ") + into);
        QString marks;
        // The placeholder count comes from the first row: three values give "?, ?, ?". Every row
        // must have that length and match columns; with no rows nothing is inserted.
        for (qsizetype i = 0; i < rows.value(0).size(); ++i) marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
        for (const QVariantList& r : rows)
            db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(into, columns, marks), r);
    }
};

struct Picker {
    const char* name;
    std::function<void(PickerKeys&)> rows;  // the rows it offers (none: the shipped ones)
    std::function<QString()> pick;          // runs it as its window does: the text chosen, or empty
    // enterChooses, hasDefault and chooseButton decide which Way values the test tries for this
    // picker.
    bool enterChooses;
    bool hasDefault;
    const char* chooseButton;  // the button that chooses, where neither Enter nor a default one does
};

// Turns a false result into empty text, so a cancelled or failed pick fails the test's non-empty
// check.
QString picked(bool ok, const QString& text) { return ok ? text : QString(); }

// An empty rows function leaves the table as shipped; the others replace its contents before the
// picker runs.
const Picker kPickers[] = {
    {"account", {},
     [] {
         chart::AccountFilter f;
         f.pairs = {{QStringLiteral("70"), QStringLiteral("00")}};
         f.side = chart::Income;
         const auto a = chart::TfiOpenLog::Pick(f, chart::farDate());
         return a ? a->code : QString();
     },
     true, true, nullptr},
    {"tax office", {},
     [] {
         QString code, name;
         return picked(lists::pickTaxOffice(nullptr, code, name), name);
     },
     true, false, nullptr},
    {"country", {},
     [] {
         QString code, descr;
         return picked(lists::pickCountry(nullptr, code, descr), descr);
     },
     true, false, nullptr},
    {"list category",
     [](PickerKeys& k) {
         k.insert(Scope::Shared, "KepyoKat", QStringLiteral("Code, Descr"),
                  {{u8("01"), u8("Χονδρική")}, {u8("02"), u8("Λιανική")}, {u8("03"), u8("Υπηρεσίες")}, {u8("04"), u8("Λοιπά")}});
     },
     [] {
         QString code, descr;
         return picked(lists::pickListCategory(nullptr, code, descr), descr);
     },
     true, false, nullptr},
    {"document type", {},
     [] {
         const auto t = PickDocumentType(nullptr);
         return t ? t->Descr : QString();
     },
     true, false, nullptr},
    {"scenario", {},
     [] {
         const auto s = scenarios::PickScenario(scenarios::Kind::Shared, QString(), nullptr);
         return s ? s->Descr : QString();
     },
     true, true, nullptr},
    {"counterparty",
     [](PickerKeys& k) {
         k.insert(Scope::Shared, "Syn", QStringLiteral("Afm, LastName, KatFpaCode"),
                  {{u8("012345678"), u8("ΑΛΦΑ"), 1}, {u8("094019245"), u8("ΒΗΤΑ"), 1}, {u8("123456789"), u8("ΓΑΜΜΑ"), 1},
                   {u8("999999999"), u8("ΔΕΛΤΑ"), 1}});
         // Opened after the insert so the table sees the new rows; the pick reads the chosen Afm
         // from its current record once the picker returns.
         dmTables().tbl(QStringLiteral("tblSyn")).open();
     },
     [] {
         const bool ok = counterparties::pickCounterparty(nullptr);
         return picked(ok, dmTables().tbl(QStringLiteral("tblSyn")).asString(QStringLiteral("Afm")));
     },
     true, false, nullptr},
    {"activity",
     [](PickerKeys& k) {
         k.insert(Scope::Company, "Mskk", QStringLiteral("Descr, F2, F5"),
                  {{u8("Εστιατόριο"), u8("56101100"), 0.12}, {u8("Ξενοδοχείο"), u8("55101000"), 0.2},
                   {u8("Λιανικό εμπόριο"), u8("47111000"), 0.08}, {u8("Συμβουλές"), u8("70221101"), 0.12}});
     },
     [] {
         entrypickers::ActivityChoice c;
         return picked(entrypickers::pickActivity(nullptr, c), c.Descr);
     },
     true, false, nullptr},
    {"special tax",
     [](PickerKeys& k) {
         k.insert(Scope::Shared, "EForoi", QStringLiteral("ForosDescr, ForosPososto, ForosCalcType"),
                  {{u8("ΦΟΡΟΣ ΔΙΑΜΟΝΗΣ"), 0, 1}, {u8("ΤΕΛΟΣ ΚΙΝΗΤΗΣ"), 3.6, 2}, {u8("ΤΕΛΟΣ ΣΥΝΔΡΟΜΗΤΙΚΗΣ"), 10, 2},
                   {u8("ΧΑΡΤΟΣΗΜΟ"), 2.4, 2}});
     },
     [] {
         eforoi::SpecialTaxRec t;
         return picked(eforoi::pickSpecialTax(nullptr, t), t.ForosDescr);
     },
     true, true, nullptr},
    {"item",
     [](PickerKeys& k) {
         k.insert(Scope::Company, "Eidh", QStringLiteral("Code, Descr"),
                  {{u8("Α1"), u8("ΒΙΔΕΣ")}, {u8("Α2"), u8("ΠΑΞΙΜΑΔΙΑ")}, {u8("Α3"), u8("ΡΟΔΕΛΕΣ")}, {u8("Α4"), u8("ΚΑΡΦΙΑ")}});
     },
     [] {
         const auto i = items::pickItem(nullptr);
         return i ? i->Descr : QString();
     },
     true, false, nullptr},
    // Its grid has no keys of its own and neither button is the default one: its button chooses.
    {"company branch",
     [](PickerKeys& k) {
         k.insert(Scope::Company, "Ypokat", QStringLiteral("XrisiCode, AA, Descr"),
                  {{1, 1, u8("Κατάστημα Πειραιά")}, {1, 2, u8("Κατάστημα Πάτρας")}, {1, 3, u8("Κατάστημα Βόλου")}});
         // As with tblSyn, the chosen branch is read from this table's current record after the
         // picker closes.
         dmTables().tbl(QStringLiteral("tblYpokat")).open();
     },
     [] {
         const bool ok = entrypickers::pickCompanyBranch(nullptr);
         return picked(ok, dmTables().tbl(QStringLiteral("tblYpokat")).asString(QStringLiteral("Descr")));
     },
     false, false, "btSelectYpok"},
};

TEST_F(PickerKeys, EveryPickerOpensOnItsGridAndDownDownEnterChoosesTheThirdRow) {
    for (const Picker& p : kPickers) {
        SCOPED_TRACE(p.name);
        // Seeding runs once per picker, and the rows stay for all of its ways.
        if (p.rows) p.rows(*this);
        QList<Way> ways;
        if (p.enterChooses) ways << Way::Enter;
        if (p.hasDefault) ways << Way::DefaultButton;
        if (p.chooseButton) ways << Way::ChooseButton;
        for (const Way way : ways) {
            SCOPED_TRACE(nameOf(way));
            // Reset before each way so that no handler or message left from the previous way is
            // counted.
            test::dialogs().reset();
            QStringList row;
            // The handler must be queued before pick, because the picker's modal run is what takes
            // it from the queue.
            test::dialogs().modals.enqueue(downDownAndChoose(way, p.chooseButton, row));
            const QString chosen = p.pick();
            // An empty queue shows the picker did run a modal dialog and used the handler.
            EXPECT_TRUE(test::dialogs().modals.isEmpty());
            // Any messages shown during the run are joined into the failure text to explain an
            // empty choice.
            EXPECT_FALSE(chosen.isEmpty()) << str(test::dialogs().messages.join(u'|'));
            // The chosen text must be one of the marked row's cells: for the counterparty picker,
            // the Afm of the third row.
            EXPECT_TRUE(row.contains(chosen)) << str(chosen) << " not in " << str(row.join(u'|'));
        }
    }
}

}  // namespace
