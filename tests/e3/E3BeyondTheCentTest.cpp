// Amounts beyond what the declaration's 6-byte reals keep to the cent, worked through the E3 window
// as a clerk works: a year whose gross profit over a cent of cost is a percentage far above that
// limit is stored, its percentage as the record holds it; books whose sales pass the limit show
// and print every amount as worked out and say so as the window opens and prints; a row of an
// auxiliary table is stored with the declaration's count of it or not at all; each picker of the
// window fills the box it stands beside.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "E3Fixture.h"
#include "core/DataModule.h"
#include "core/TfiListOfKAD.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3AuxTables.h"
#include "e3/E3PrintForms.h"
#include "e3/TfiE3.h"
#include "e3/TfiE3Plus.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"

namespace vlt::e3::beyondcent {

using test::dialogs;
using test::str;
using test::u8;

std::string joined(const QStringList& messages) { return str(messages.join(QStringLiteral(" | "))); }

// The amount as a 6-byte real holds it, to the cent.
double held(long double amount) {
    Real48 r;
    r.set(amount);
    return greek::roundShown(r.value(), 2);
}

// The E3 window as an MDI child of the main window, opened with the refresh question answered.
class E3BeyondWindow : public test::E3Company, public ::testing::Test {
protected:
    void SetUp() override { dialogs().reset(); }
    void TearDown() override {
        if (w) w->Modified = false;
        e3PrintOptions() = nullptr;
        dialogs().reset();
    }

    void open(Answer refresh) {
        main = std::make_unique<TfiMain>();
        main->show();
        w = new TfiE3;
        dialogs().answers.enqueue(refresh);
        w->FormCreate();
        sub = main->addMdiChild(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // Into the code's box as Tab goes there; the text typed as a clerk types it, then Tab.
    void typeInto(int code, const QString& text) {
        w->PageControl->setCurrentIndex(amountPage(code));
        w->amountEdit(code)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w->amountEdit(code));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        else
            QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(0);
    }
    int amountPage(int code) {
        for (int i = 0; i < 4; ++i)
            if (w->sbPage[size_t(i)]->isAncestorOf(w->amountEdit(code))) return i;
        return 0;
    }
    // F2 in the field that has the focus, as a clerk saves.
    void pressSave() {
        QWidget* in = QApplication::focusWidget();
        if (!in || !w->isAncestorOf(in)) {
            w->PageControl->setCurrentIndex(1);
            w->amountEdit(103)->setFocus(Qt::TabFocusReason);
            in = QApplication::focusWidget();
        }
        QTest::keyClick(in, Qt::Key_F2);
        QTest::qWait(0);
    }
    std::unique_ptr<E3Record> storedRecord() {
        auto r = test::newRecord();
        if (!LoadE3Year(dmTables().tbl(QStringLiteral("tblE3")), 1, *r)) return nullptr;
        return r;
    }
    QString shown(int code) const { return w->amountEdit(code)->text(); }

    std::unique_ptr<TfiMain> main;
    QPointer<TfiE3> w;
    QPointer<QMdiSubWindow> sub;
};

// Sales of 1.000.000,00 on a cost of sales of 0,01: the gross profit over cost (131) is a
// percentage of 9.999.999.900, above the amounts' limit; the year is stored all the same, its
// percentages as the record holds them, and stored again; a percentage typed with the calculation
// switched off is taken as typed.
TEST_F(E3BeyondWindow, AYearWithACentOfCostOfSalesIsStoredItsPercentagesAsTheRecordHoldsThem) {
    document(QStringLiteral("2024/03/10"), test::kE3GreekAfm, {{"70.00", 1000000}});
    document(QStringLiteral("2024/05/10"), test::kE3GreekAfm, {{"20.00", 0.01}});
    open(Answer::Yes);
    EXPECT_EQ(joined(dialogs().messages), joined({e3RefreshQuestion()})) << "a sound year is named for nothing";
    EXPECT_EQ(str(shown(120)), "0,01");
    EXPECT_EQ(str(shown(121)), "999.999,99");
    const long double percentage = (1000000.0L - 0.01L) / 0.01L * 100;
    ASSERT_GT(double(percentage), kE3LargestExactAmount);
    EXPECT_EQ(w->record().Details.Codes[131].value(), held(percentage));

    dialogs().reset();
    pressSave();
    EXPECT_EQ(joined(dialogs().messages), joined({e3SavedMessage()}));
    auto r = storedRecord();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Details.Codes[131].value(), held(percentage));
    EXPECT_EQ(greek::roundShown(r->Details.Codes[121].value(), 2), 999999.99);
    EXPECT_EQ(greek::roundShown(r->Details.Codes[120].value(), 2), 0.01);
    EXPECT_FALSE(w->Modified);

    // Stored again, over itself.
    dialogs().reset();
    dialogs().answers.enqueue(Answer::Yes);
    pressSave();
    EXPECT_EQ(joined(dialogs().messages), joined({e3OverwriteQuestion(company().XrisiDescr)}));
    EXPECT_TRUE(dialogs().answers.isEmpty());

    // The calculation switched off, a percentage above the amounts' limit typed into 131: no
    // refusal as the box is left, and the save stores it.
    dialogs().reset();
    w->PageControl->setCurrentIndex(1);
    QTest::mouseClick(w->sbCalcOff, Qt::LeftButton);
    ASSERT_EQ(w->record().Details.CalcOff, 1);
    typeInto(131, QStringLiteral("9999999999,5"));
    EXPECT_TRUE(dialogs().messages.isEmpty()) << joined(dialogs().messages);
    dialogs().answers.enqueue(Answer::Yes);
    pressSave();
    EXPECT_EQ(joined(dialogs().messages), joined({e3OverwriteQuestion(company().XrisiDescr)}));
    EXPECT_EQ(storedRecord()->Details.Codes[131].value(), held(9999999999.5L));
}

// Books whose sales total 9.000.001.400,01, an amount the 6-byte real holds as ...400,02: the
// boxes, and the printed page, show it as the books give it, and the window says so as it opens
// and as it prints; the save refuses it. A 107 worked out from typed boxes beyond the limit shows
// the boxes' own total.
TEST_F(E3BeyondWindow, BooksBeyondTheLimitShowAndPrintAsWorkedOutAndAreNamedAtOpenAndPrint) {
    const double sales = 9000001400.01;
    ASSERT_NE(held(sales), sales) << "the record alone would show it a cent off";
    document(QStringLiteral("2024/03/10"), test::kE3GreekAfm, {{"70.00", sales}});
    open(Answer::Yes);
    ASSERT_EQ(dialogs().messages.size(), 2) << joined(dialogs().messages);
    const QString atOpen = dialogs().messages[1];
    for (const char* named : {"«κωδικός 100»: 9.000.001.400,01", "«κωδικός 161»: 9.000.001.400,01",
                              "«κωδικός 500»: 9.000.001.400,01", "8.589.934.592,00", "δεν αποθηκεύεται"})
        EXPECT_TRUE(atOpen.contains(QString::fromUtf8(named))) << named << "\n" << str(atOpen);
    EXPECT_FALSE(atOpen.contains(QStringLiteral("ίσως"))) << "every amount is known to the cent";
    for (int code : {100, 161, 500}) EXPECT_EQ(str(shown(code)), "9.000.001.400,01") << code;

    // 107 = 101 + 102 - 103 - 104 + 105 - 106, two boxes within the limit each.
    dialogs().reset();
    typeInto(103, QStringLiteral("8589934591,72"));
    typeInto(104, QStringLiteral("8589934591,71"));
    const double cost = -17179869183.43;
    ASSERT_NE(held(cost), cost);
    EXPECT_EQ(str(shown(107)), "-17.179.869.183,43");
    EXPECT_TRUE(dialogs().messages.isEmpty()) << joined(dialogs().messages);

    // Printed from the toolbar: the amounts as shown, and the message first.
    QMap<QString, QString> printed;
    e3PrintOptions() = [&](TfiE3&) {
        for (E3PrintFormKind kind : {E3PrintFormKind::Page1, E3PrintFormKind::Page2, E3PrintFormKind::Page3,
                                     E3PrintFormKind::Page4}) {
            E3PrintForm form(kind);
            FillE3PrintForm(form);
            for (const char* code : {"100", "161", "500", "107"})
                if (form.hasLabel(QStringLiteral("edPP") + QLatin1String(code)))
                    printed[QLatin1String(code)] = form.caption(QStringLiteral("edPP") + QLatin1String(code)) +
                                                   form.caption(QStringLiteral("edFPP") + QLatin1String(code));
        }
    };
    QTest::mouseClick(main->tlbMain->widgetForAction(main->action(QStringLiteral("acPrint"))), Qt::LeftButton);
    QTest::qWait(0);
    ASSERT_EQ(dialogs().messages.size(), 1) << joined(dialogs().messages);
    const QString atPrint = dialogs().messages[0];
    for (const char* named : {"«κωδικός 100»: 9.000.001.400,01", "«κωδικός 107»: -17.179.869.183,43", "8.589.934.592,00"})
        EXPECT_TRUE(atPrint.contains(QString::fromUtf8(named))) << named << "\n" << str(atPrint);
    EXPECT_EQ(str(printed.value(QStringLiteral("100"))), "9.000.001.400,01");
    EXPECT_EQ(str(printed.value(QStringLiteral("161"))), "9.000.001.400,01");
    EXPECT_EQ(str(printed.value(QStringLiteral("500"))), "9.000.001.400,01");
    EXPECT_EQ(str(printed.value(QStringLiteral("107"))), "-17.179.869.183,43");

    // The save names the first of them and stores nothing.
    dialogs().reset();
    pressSave();
    EXPECT_EQ(joined(dialogs().messages), joined({e3NotStoredMessage(QStringLiteral("κωδικός 100"))}));
    EXPECT_EQ(storedRecord(), nullptr);
}

// While a total of the declaration is beyond the limit, a rent row added to table 060 is refused
// with the declaration (a real message box, the click through the window system): neither the row
// nor a count of it is stored. Once the amounts are corrected the row and Code060 are stored
// together.
TEST_F(E3BeyondWindow, ARowOfTable060AndTheDeclarationsCountOfItAreStoredTogetherOrNotAtAll) {
    open(Answer::No);
    dialogs().reset();
    pressSave();
    ASSERT_EQ(joined(dialogs().messages), joined({e3SavedMessage()}));
    dialogs().reset();
    typeInto(103, QStringLiteral("8589934591,72"));
    typeInto(104, QStringLiteral("8589934591,71"));
    ASSERT_TRUE(dialogs().messages.isEmpty()) << joined(dialogs().messages);

    // The row editor of 060, its fields typed and «Καταχώριση δεδομένων» clicked; then «Έξοδος».
    struct Outcome {
        bool refusedAndStayed = false;
        bool accepted = false;
    } outcome;
    const auto addRent = [&](bool expectRefusal) {
        dialogs().modals.enqueue([](QDialog& d) {
            auto& grid = static_cast<TfiE3Plus&>(d);
            grid.show();
            test::clickAsDesktop(grid.btInsertRec);
            return int(QDialog::Rejected);
        });
        dialogs().modals.enqueue([&outcome, expectRefusal](QDialog& d) {
            auto& ed = static_cast<TfiE3PlusDet&>(d);
            ed.show();
            ed.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&ed));
            // (The editor, opened from a call, need not be the active window: the fields get the keys.)
            const auto typeField = [&](const char* name, const QString& text) {
                QWidget* field = ed.field(QLatin1String(name));
                field->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(field, text);
            };
            typeField("edStr1_060", QStringLiteral("ATHINA"));
            typeField("edNum1_060", QStringLiteral("1200"));
            test::clickAsDesktop(ed.btSave);
            QTest::qWait(0);
            outcome.accepted = ed.result() == QDialog::Accepted;
            outcome.refusedAndStayed = ed.isVisible() && !outcome.accepted;
            if (expectRefusal && ed.isVisible()) test::clickAsDesktop(ed.btClose);
            return ed.result();
        });
        QTest::mouseClick(w->auxLabel(QStringLiteral("lbPinaxTitle060")), Qt::LeftButton);
        QTest::qWait(0);
        EXPECT_TRUE(dialogs().modals.isEmpty());
    };
    const auto rowsOf060 = [this] {
        AuxTableFile file(db(), test::kE3CompanyAfm, 1);
        return file.totals(60).count;
    };

    {
        test::RealBoxes boxes;
        w->PageControl->setCurrentIndex(0);
        addRent(true);
        EXPECT_EQ(boxes.shown(), 1);
    }
    EXPECT_EQ(joined(dialogs().messages), joined({e3AuxRowNotStoredMessage(QStringLiteral("κωδικός 107"))}));
    EXPECT_TRUE(outcome.refusedAndStayed);
    EXPECT_EQ(rowsOf060(), 0) << "the row is not written";
    EXPECT_EQ(storedRecord()->Details.Code060.value(), 0);
    EXPECT_EQ(w->intEdit(QStringLiteral("edCode060"))->Value(), 0);
    EXPECT_TRUE(w->auxLabel(QStringLiteral("lbPinaxMsg060"))->isHidden());

    // Corrected: 104 emptied. The row and its count are stored at once.
    dialogs().reset();
    typeInto(104, QString());
    w->PageControl->setCurrentIndex(0);
    outcome = {};
    addRent(false);
    EXPECT_TRUE(dialogs().messages.isEmpty()) << joined(dialogs().messages);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(rowsOf060(), 1);
    const auto r = storedRecord();
    EXPECT_EQ(r->Details.Code060.value(), 1);
    EXPECT_DOUBLE_EQ(r->Details.TotalEnoikia.value(), 1200);
    EXPECT_EQ(greek::roundShown(r->Details.Codes[103].value(), 2), 8589934591.72);
    EXPECT_EQ(w->auxLabel(QStringLiteral("lbPinaxMsg060"))->text(), u8("Υπάρχει 1 καταχωρημένη εγγραφή"));
}

// The box a picker stands beside: the nearest text box to its left on its line.
QLineEdit* boxBeside(QWidget* window, QAbstractButton* picker) {
    const QRect p(picker->mapTo(window, QPoint(0, 0)), picker->size());
    QLineEdit* best = nullptr;
    int bestRight = -1;
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(window)) continue;
        const QRect r(e->mapTo(window, QPoint(0, 0)), e->size());
        if (r.bottom() < p.center().y() || r.top() > p.center().y() || r.right() > p.left()) continue;
        if (r.right() > bestRight) {
            bestRight = r.right();
            best = e;
        }
    }
    return best;
}

TEST_F(E3BeyondWindow, EachPickerFillsTheBoxItStandsBeside) {
    open(Answer::No);
    w->PageControl->setCurrentIndex(0);
    QTest::qWait(0);
    // Every picker of the window, and of the auxiliary tables' row editors, beside its own box.
    int pickers = 0;
    for (QToolButton* b : w->findChildren<QToolButton*>()) {
        if (!pickerField(b)) continue;
        ++pickers;
        EXPECT_EQ(boxBeside(w, b), pickerField(b)) << str(b->objectName()) << " stands beside "
                                                   << str(boxBeside(w, b) ? boxBeside(w, b)->objectName() : QString());
    }
    EXPECT_EQ(pickers, 3);
    {
        AuxTableFile file(db(), test::kE3CompanyAfm, 1);
        for (int table : {37, 45}) {
            TfiE3PlusDet editor(file, table, 1, AuxRow{}, nullptr);
            editor.ShowAuxRowEditor();
            editor.show();
            QTest::qWait(0);
            int own = 0;
            for (QToolButton* b : editor.findChildren<QToolButton*>()) {
                if (!pickerField(b) || !b->isVisibleTo(&editor)) continue;
                ++own;
                EXPECT_EQ(boxBeside(&editor, b), pickerField(b)) << table << " " << str(b->objectName());
            }
            EXPECT_EQ(own, 1) << table;
        }
    }

    // The activity-code pickers, clicked: each fills its own box (022 also the description).
    const auto choose = [](const QString& code) {
        dialogs().modals.enqueue([code](QDialog& d) {
            auto* list = qobject_cast<TfiListOfKAD*>(&d);
            EXPECT_NE(list, nullptr) << d.metaObject()->className();
            if (!list) return int(QDialog::Rejected);
            for (int r = 1; r < list->sgKAD->rowCount(); ++r)
                if (list->sgKAD->cell(0, r) == code) list->sgKAD->setRow(r);
            EXPECT_EQ(list->edCode->text(), code);
            list->btSelectKAD->click();
            return list->result();
        });
    };
    QLineEdit* kad021 = w->textEdit(QStringLiteral("edKAD021"));
    QLineEdit* kad022 = w->textEdit(QStringLiteral("edKAD022"));
    const QString before021 = kad021->text();
    const QString descr = db().scalar(QStringLiteral("SELECT Descr FROM main.AllKAD WHERE Code = ?"), {QStringLiteral("56.10")})
                              .toString();
    ASSERT_FALSE(descr.isEmpty());
    choose(QStringLiteral("56.10"));
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("sbKAD022")), Qt::LeftButton);
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_EQ(str(kad022->text()), "56.10");
    EXPECT_EQ(w->textEdit(QStringLiteral("edBigestDrast"))->text(), descr.left(40));
    EXPECT_EQ(kad021->text(), before021);
    choose(QStringLiteral("47.11"));
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("sbKad021")), Qt::LeftButton);
    EXPECT_EQ(str(kad021->text()), "47.11");
    EXPECT_EQ(str(kad022->text()), "56.10");
}

}  // namespace vlt::e3::beyondcent
