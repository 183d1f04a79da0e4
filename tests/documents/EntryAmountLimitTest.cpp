// The entry window and the store share one amount limit: every amount the store keeps shows whole
// in the line fields and the totals, and an amount beyond it (typed, or made by the line's VAT or
// the document's totals) is refused at the field with the store's own words, never rounded or cut.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <functional>
#include <QTest>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "support/WindowFit.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/LineMath.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/GreekFormat.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

struct Line {
    const char* account;
    const char* net;  // as typed
};

// A sale of type ΤΠ with its lines typed through the keys, each net left by Tab.
void typeSale(test::EntryDesk& d, const std::vector<Line>& lines) {
    d.fill(d.w->edParCat, u8("ΤΠ"));
    d.header(QStringLiteral("17"), true);
    int n = 0;
    for (const Line& l : lines) {
        d.pickAccount(++n, QString::fromLatin1(l.account));
        d.net(n, QString::fromLatin1(l.net));
    }
}

// The header totals as shown, and whatever of them does not show whole.
QStringList totals(TfiTimologia* w) {
    return {w->edKathariAxia->text(), w->edAxiaFpa->text(), w->edTotalAxia->text()};
}
QStringList cutTotals(TfiTimologia* w) {
    QStringList cut;
    static const QRegularExpression header(QStringLiteral("^vlt::TEditReal ed(KathariAxia|AxiaFpa|TotalAxia|KathariAxia\\d+|AxiaFPA\\d+|TotalAxia\\d+): "));
    for (const QString& t : test::unfitTexts(*w))
        if (header.match(t).hasMatch()) cut << t;
    return cut;
}

QStringList storedHeader(test::EntryDesk& d, int aa) {
    QStringList r;
    for (const QVariant& v : d.co.db()
                                 .select(QStringLiteral("SELECT KathariAxia, AxiaFPA, TotalAxia FROM %1 WHERE AA = ?")
                                             .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                                         {aa})
                                 .value(0))
        r << greek::formatFixed(v.toDouble(), 2, true);
    return r;
}

TEST(EntryAmountLimit, TotalsShowWholeEveryAmountTheStoreKeepsAndF2StoresThem) {
    const struct {
        const char* what;
        std::vector<Line> lines;
        QStringList shown;  // net, VAT and total of the header
    } cases[] = {
        {"one line at the largest amount",
         {{"70.00.000", "99999999999,99"}},
         {u8("99.999.999.999,99"), QString(), u8("99.999.999.999,99")}},
        {"two lines whose totals come to the largest amount",
         {{"70.00.000", "50000000000"}, {"70.00.000", "49999999999,99"}},
         {u8("99.999.999.999,99"), QString(), u8("99.999.999.999,99")}},
        {"a line whose VAT brings its total to a cent below the limit",
         {{"70.00.024", "80645161290,31"}},
         {u8("80.645.161.290,31"), u8("19.354.838.709,67"), u8("99.999.999.999,98")}},
        {"the largest credit",
         {{"70.00.000", "-99999999999,99"}},
         {u8("-99.999.999.999,99"), QString(), u8("-99.999.999.999,99")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::EntryDesk d;
        typeSale(d, c.lines);
        EXPECT_EQ(totals(d.w), c.shown);
        EXPECT_EQ(cutTotals(d.w), QStringList());
        EXPECT_EQ(test::dialogs().messages, QStringList());
        // F2 in the last net stores what the totals show.
        const int before = d.lastAA();
        QTest::keyClick(d.w->L[c.lines.size()].edKathariAxia, Qt::Key_F2);
        const int aa = d.lastAA();
        ASSERT_NE(aa, before) << str(test::dialogs().messages.join(u'|'));
        QStringList stored = c.shown;
        if (stored[1].isEmpty()) stored[1] = QStringLiteral("0,00");
        EXPECT_EQ(storedHeader(d, aa), stored);
        // The check sees a total that would not show whole (10^12 lost its leading digit here).
        d.w->edTotalAxia->setValue(1e12);
        EXPECT_EQ(cutTotals(d.w).size(), 1);
    }
}

TEST(EntryAmountLimit, AnAmountBeyondTheLimitIsRefusedAtTheFieldAsTheStoreRefusesIt) {
    const QString beyond = u8(") ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).");
    const struct {
        const char* what;
        std::vector<Line> before;  // typed and accepted first
        const char* account;       // of the line typed last
        const char* typed;         // its net
        QString refusal;
    } cases[] = {
        {"a net at the limit", {}, "70.00.000", "100000000000",
         u8("Το ποσό «Αξία» της γραμμής 1 (100.000.000.000,00") + beyond},
        {"a net that shows as the limit", {}, "70.00.000", "99999999999,995",
         u8("Το ποσό «Αξία» της γραμμής 1 (100.000.000.000,00") + beyond},
        {"a net of 10^12", {}, "70.00.000", "1000000000000",
         u8("Το ποσό «Αξία» της γραμμής 1 (1.000.000.000.000,00") + beyond},
        {"a net of 20 digits, neither rounded nor cut", {}, "70.00.000", "12345678901234567890",
         u8("Το ποσό «Αξία» της γραμμής 1 (1,23457 × 10^19") + beyond},
        {"a net whose VAT takes the line's total beyond", {}, "70.00.024", "99999999999,99",
         u8("Το ποσό «Σύνολο» της γραμμής 1 (123.999.999.999,99") + beyond},
        {"a second line that takes the document's totals beyond", {{"70.00.000", "60000000000"}}, "70.00.000",
         "50000000000", u8("Το ποσό «Αξία» του παραστατικού (110.000.000.000,00") + beyond},
        {"a credit beyond", {}, "70.00.000", "-100000000000",
         u8("Το ποσό «Αξία» της γραμμής 1 (-100.000.000.000,00") + beyond},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::EntryDesk d;
        TfiTimologia* w = d.w;
        typeSale(d, c.before);
        const QStringList shownBefore = totals(w);
        const size_t n = c.before.size() + 1;
        d.pickAccount(int(n), QString::fromLatin1(c.account));
        test::dialogs().reset();
        TEditReal* net = w->L[n].edKathariAxia;
        d.net(int(n), QString::fromLatin1(c.typed));
        // Said once, at the field, which keeps the focus and what was typed; nothing changed.
        EXPECT_EQ(test::dialogs().messages, QStringList{c.refusal}) << str(test::dialogs().messages.join(u'|'));
        EXPECT_EQ(QApplication::focusWidget(), net);
        // (A field refused for what its value makes keeps it as entered: "50000000000,00".)
        EXPECT_EQ(greek::toAmount(net->text()), greek::toAmount(QString::fromLatin1(c.typed))) << str(net->text());
        EXPECT_EQ(totals(w), shownBefore);
        EXPECT_EQ(w->L[n].edTotalAxia->text(), QString());

        // The store says the same of the same amounts, after the document's name.
        w->ReadDocumentFromControls();
        ParastatRec p = d.co.session().CurrentParastat;
        const documents::lines::LineAmounts a = documents::lines::fromNet(w->L[n].edFPAValue->Value(), net->Value());
        p.line(int(n)).KathariAxia = a.net;
        p.line(int(n)).AxiaFPA = a.vat;
        p.line(int(n)).TotalAxia = a.total;
        p.KathariAxia = p.AxiaFPA = p.TotalAxia = 0;
        for (int m = 1; m <= int(n); ++m) {
            p.KathariAxia += p.line(m).KathariAxia;
            p.AxiaFPA += p.line(m).AxiaFPA;
            p.TotalAxia += p.line(m).TotalAxia;
        }
        const QString store = documents::inconsistencyRefusal(p).value_or(QString());
        EXPECT_TRUE(store.endsWith(u8(": ") + c.refusal.at(0).toLower() + c.refusal.mid(1))) << str(store);

        // F2 leaves the field first: refused again, nothing stored.
        const int before = d.lastAA();
        test::dialogs().reset();
        QTest::keyClick(net, Qt::Key_F2);
        EXPECT_EQ(d.lastAA(), before);
        EXPECT_EQ(test::dialogs().messages, QStringList{c.refusal});
        EXPECT_EQ(QApplication::focusWidget(), net);

        // Mended, the field is left and the document stored.
        test::dialogs().reset();
        net->selectAll();
        test::type(net, QStringLiteral("1000"));
        QTest::keyClick(net, Qt::Key_F2);
        EXPECT_NE(d.lastAA(), before) << str(test::dialogs().messages.join(u'|'));
    }
}

// Left by Tab, a refused field keeps the focus without any exit running inside another (the next
// field's own check would refuse what the first holds, and take the focus back in turn): said once,
// the focus back in the field once the move has ended, and a sound value typed over it goes on.
// A line's amounts changed by another path than typing (an account of another rate, by F3 or its
// button, a pasted line, a credit line cleared or deleted from the pop-up menu of its number) are
// refused when they would take the line or the document beyond the limit: the line keeps what it
// held, so the totals never show an amount the save refuses, and F2 stores what they show.
// The line chosen by the pop-up menu of its number, as the right button opens it, and the command
// chosen in the menu with the keys.
void removeFromLineMenu(test::EntryDesk& d, int n, QAction* command) {
    QWidget* focused = QApplication::focusWidget();
    QLabel* number = d.w->L[size_t(n)].AA;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), number->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(number, &menu);
    EXPECT_EQ(d.w->SelectedLine, n);
    ASSERT_TRUE(d.w->pmEdit->isVisible());
    d.w->pmEdit->setActiveAction(command);
    QTest::keyClick(d.w->pmEdit, Qt::Key_Return);
    EXPECT_FALSE(d.w->pmEdit->isVisible());
    // The window the menu closed over is active again, as the desktop makes it (the offscreen
    // platform leaves no window active after a pop-up), with the focus where it was.
    d.w->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.w->window()));
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

TEST(EntryAmountLimit, AnAccountOrAPastedLineBeyondTheLimitIsRefused) {
    const QString beyond = u8(") ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).");
    const struct {
        const char* what;
        std::vector<Line> lines;
        std::function<void(test::EntryDesk&)> change;
        QString refusal;
        QStringList shown;  // net, VAT and total of the header, before and after
        const char* account1;  // line 1's account after the change
    } cases[] = {
        {"F3 in the account, a rate that takes the line's total beyond",
         {{"70.00.000", "99999999999,99"}},
         [](test::EntryDesk& d) {
             test::answerAccountPicker(QStringLiteral("70.00.024"));
             d.w->L[1].edLogCode->setFocus(Qt::TabFocusReason);
             test::press(d.w->L[1].edLogCode, Qt::Key_F3);
         },
         u8("Το ποσό «Σύνολο» της γραμμής 1 (123.999.999.999,99") + beyond,
         {u8("99.999.999.999,99"), QString(), u8("99.999.999.999,99")}, "70.00.000"},
        {"the account's button, a rate that takes the document's total beyond",
         {{"70.00.000", "50000000000"}, {"70.00.000", "40000000000"}},
         [](test::EntryDesk& d) {
             test::answerAccountPicker(QStringLiteral("70.00.024"));
             d.w->L[1].edLogCode->setFocus(Qt::TabFocusReason);
             QTest::mouseClick(d.w->L[1].sbLogCode, Qt::LeftButton);
         },
         u8("Το ποσό «Σύνολο» του παραστατικού (102.000.000.000,00") + beyond,
         {u8("90.000.000.000,00"), QString(), u8("90.000.000.000,00")}, "70.00.000"},
        {"line 1 pasted over line 2",
         {{"70.00.000", "60000000000"}, {"70.00.000", "30000000000"}},
         [](test::EntryDesk& d) {
             d.w->SelectedLine = 1;
             d.w->miCopy->trigger();
             d.w->SelectedLine = 2;
             d.w->miPaste->trigger();
         },
         u8("Το ποσό «Αξία» του παραστατικού (120.000.000.000,00") + beyond,
         {u8("90.000.000.000,00"), QString(), u8("90.000.000.000,00")}, "70.00.000"},
        {"the credit line 2 among charges deleted",
         {{"70.00.000", "60000000000"}, {"70.00.000", "-60000000000"}, {"70.00.000", "60000000000"}},
         [](test::EntryDesk& d) { removeFromLineMenu(d, 2, d.w->miDelete); },
         u8("Το ποσό «Αξία» του παραστατικού (120.000.000.000,00") + beyond,
         {u8("60.000.000.000,00"), QString(), u8("60.000.000.000,00")}, "70.00.000"},
        {"the credit line 2 among charges cleared",
         {{"70.00.000", "60000000000"}, {"70.00.000", "-60000000000"}, {"70.00.000", "60000000000"}},
         [](test::EntryDesk& d) { removeFromLineMenu(d, 2, d.w->miClear); },
         u8("Το ποσό «Αξία» του παραστατικού (120.000.000.000,00") + beyond,
         {u8("60.000.000.000,00"), QString(), u8("60.000.000.000,00")}, "70.00.000"},
        {"line 3's net by F8",
         {{"70.00.000", "60000000000"}, {"70.00.000", "1000"}},
         [](test::EntryDesk& d) {
             d.pickAccount(3, QStringLiteral("70.00.000"));
             d.w->L[3].edLogCode->setFocus(Qt::TabFocusReason);
             QTest::keyClick(d.w->L[3].edLogCode, Qt::Key_F8);
         },
         u8("Το ποσό «Αξία» του παραστατικού (120.000.000.000,00") + beyond,
         {u8("60.000.001.000,00"), QString(), u8("60.000.001.000,00")}, "70.00.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::EntryDesk d;
        typeSale(d, c.lines);
        ASSERT_EQ(totals(d.w), c.shown);
        test::dialogs().reset();
        c.change(d);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        EXPECT_EQ(test::dialogs().messages, QStringList{c.refusal}) << str(test::dialogs().messages.join(u'|'));
        EXPECT_EQ(totals(d.w), c.shown);
        EXPECT_EQ(d.w->L[1].edLogCode->text(), QString::fromLatin1(c.account1));

        test::dialogs().reset();
        const int before = d.lastAA();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        const int aa = d.lastAA();
        ASSERT_NE(aa, before) << str(test::dialogs().messages.join(u'|'));
        QStringList stored = c.shown;
        if (stored[1].isEmpty()) stored[1] = QStringLiteral("0,00");
        EXPECT_EQ(storedHeader(d, aa), stored);
    }
}

TEST(EntryAmountLimit, AFieldRefusedOnTabIsRefusedOnceAndTheWindowGoesOn) {
    const QString beyond = u8(") ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).");
    const struct {
        const char* what;
        const char* account;  // of line 1, picked first
        std::function<QLineEdit*(TfiTimologia*)> field;
        const char* typed;
        QString refusal;
        const char* sound;
        const char* shown;  // by the field once left with the sound value
    } cases[] = {
        {"a net of 10^12", "70.00.000", [](TfiTimologia* w) -> QLineEdit* { return w->L[1].edKathariAxia; },
         "1000000000000", u8("Το ποσό «Αξία» της γραμμής 1 (1.000.000.000.000,00") + beyond, "1000", "1.000,00"},
        {"a net whose VAT takes the line's total beyond", "70.00.024",
         [](TfiTimologia* w) -> QLineEdit* { return w->L[1].edKathariAxia; }, "99999999999,99",
         u8("Το ποσό «Σύνολο» της γραμμής 1 (123.999.999.999,99") + beyond, "1000", "1.000,00"},
        {"a date outside the fiscal year", "70.00.000", [](TfiTimologia* w) -> QLineEdit* { return w->edParDate; },
         "01012025", u8(" Η ημερομηνία του παραστατικού δεν επιτρέπεται να είναι εκτός ορίων χρήσης."), "15032024",
         "15/03/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::EntryDesk d;
        typeSale(d, {});
        d.pickAccount(1, QString::fromLatin1(c.account));
        QLineEdit* field = c.field(d.w);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        test::dialogs().reset();
        test::type(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Tab);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(test::dialogs().messages, QStringList{c.refusal}) << str(test::dialogs().messages.join(u'|'));
        EXPECT_EQ(QApplication::focusWidget(), field);

        // The field, entered again, has its text selected: what is typed replaces it, and Tab goes on.
        test::dialogs().reset();
        test::type(field, QString::fromLatin1(c.sound));
        QTest::keyClick(field, Qt::Key_Tab);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(test::dialogs().messages, QStringList()) << str(test::dialogs().messages.join(u'|'));
        EXPECT_NE(QApplication::focusWidget(), field);
        EXPECT_EQ(str(field->text()), c.shown);
    }
}

TEST(EntryAmountLimit, EveryAmountFieldRefusesBeyondTheLimitWithoutRounding) {
    // A plain amount field outside the entry window says it in the general words.
    QWidget form;
    auto* amount = new TEditReal(&form);
    auto* other = new TEditReal(&form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const struct {
        const char* typed;
        QString refusal;  // empty: taken
        QString shown;
    } cases[] = {
        {"99999999999,99", {}, u8("99.999.999.999,99")},
        {"-99999999999,99", {}, u8("-99.999.999.999,99")},
        {"100000000000",
         u8("Το ποσό (100.000.000.000,00) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)."),
         u8("100000000000")},
        {"12345678901234567890",
         u8("Το ποσό (1,23457 × 10^19) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)."),
         u8("12345678901234567890")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        test::dialogs().reset();
        amount->setFocus(Qt::TabFocusReason);
        amount->selectAll();
        test::type(amount, QString::fromLatin1(c.typed));
        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();  // a refusal gives the focus back once the move has ended
        EXPECT_EQ(amount->text(), c.shown);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(test::dialogs().messages, QStringList());
            EXPECT_EQ(QApplication::focusWidget(), other);
        } else {
            EXPECT_EQ(test::dialogs().messages, QStringList{c.refusal});
            EXPECT_EQ(QApplication::focusWidget(), amount);
        }
    }
}

}  // namespace
}  // namespace vlt
