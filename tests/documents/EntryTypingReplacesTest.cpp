// What the clerk types into a field the entry window moved the focus to by itself replaces what
// the window carried there, and is what the document stores: after a ready-scenario button that
// follows each kind of document, after a save, after a picker left without a choice and after a
// refusal; and what a header field shows at its longest is what is stored. And the long names of
// the window (the company's branch, the counterparty) show their start, whole in their tooltip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <string>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/EntryRules.h"
#include "documents/entry/TfiTimologia.h"
#include "reference/counterparties/Counterparties.h"

namespace vlt {
namespace {

using test::EntryDesk;
using test::hoverTip;
using test::str;
using test::u8;

// The documents a ready-scenario button starts.
enum class Kind { DailyZ, Sale, Purchase };

struct KindKeys {
    const char* button;
    bool counterparty;
    const char* name;
};

KindKeys keysOf(Kind k) {
    switch (k) {
    case Kind::DailyZ: return {"btZ", false, "daily Z"};
    case Kind::Sale: return {"btSales", true, "sale"};
    case Kind::Purchase: return {"btAgores", true, "purchase"};
    }
    return {};
}

// The field that has the focus now, after checking that the window put it there with its whole
// text selected; the keys typed into it.
QWidget* typeIntoFocus(QWidget* expected, const QString& keys) {
    QWidget* f = QApplication::focusWidget();
    EXPECT_EQ(f, expected) << (f ? str(f->objectName()) : std::string("nothing"));
    if (auto* e = qobject_cast<QLineEdit*>(f)) { EXPECT_EQ(str(e->selectedText()), str(e->displayText())); }
    if (f) test::type(f, keys);
    return f;
}

// The rest of a document after its number: the date, the counterparty when it has one, a line.
void completeAfterNumber(EntryDesk& d, bool counterparty) {
    d.fill(d.w->edParDate, QStringLiteral("30032024"));
    if (counterparty) {
        if (d.w->cbNoSyn->isChecked()) {
            d.w->cbNoSyn->setFocus(Qt::TabFocusReason);
            QTest::keyClick(d.w->cbNoSyn, Qt::Key_Space);
        }
        d.fill(d.w->edCustAFM, EntryDesk::kSupplier);
    }
    d.net(1, QStringLiteral("100"));
}

// A document of the kind entered through its button and saved; its stored number (0: refused).
int enterByButton(EntryDesk& d, Kind k, const QString& number) {
    d.click(d.ready(keysOf(k).button));
    d.header(number, keysOf(k).counterparty);
    d.net(1, QStringLiteral("100"));
    return d.save();
}

QString stored(EntryDesk& d, const char* column, int aa) {
    return d.co.db()
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE AA = ?")
                    .arg(QString::fromLatin1(column), d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                {aa})
        .toString();
}

// The case first: after a sale numbered 5 the window prepares 6; «Ημερήσιο Ζ» puts the
// focus in «Αριθμός» with the 6 still there, and the 103 typed is the Z's number, not 6103.
TEST(EntryTypingReplaces, TheNumberTypedAfterAReadyScenarioButtonIsStoredAlone) {
    const Kind all[] = {Kind::Sale, Kind::DailyZ, Kind::Purchase};
    for (const Kind before : all) {
        for (const Kind next : all) {
            SCOPED_TRACE(std::string(keysOf(before).name) + " then the button of a " + keysOf(next).name);
            EntryDesk d;
            ASSERT_NE(enterByButton(d, before, before == Kind::DailyZ ? QStringLiteral("101") : QStringLiteral("5")), 0)
                << str(test::dialogs().messages.join(QLatin1Char('|')));
            d.click(d.ready(keysOf(next).button));
            const QString carried = d.w->edParNbr->text();
            typeIntoFocus(d.w->edParNbr, QStringLiteral("103"));
            EXPECT_EQ(str(d.w->edParNbr->text()), "103") << "carried: " << str(carried);
            completeAfterNumber(d, keysOf(next).counterparty);
            const int aa = d.save();
            ASSERT_NE(aa, 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
            EXPECT_EQ(str(stored(d, "ParNbr", aa)), "103");
        }
    }
}

// After a save the window moves to the date of the next document: the date typed there is the
// next document's, whatever the saved one had.
TEST(EntryTypingReplaces, TheDateTypedAfterASaveIsStoredAlone) {
    EntryDesk d;
    ASSERT_NE(enterByButton(d, Kind::Sale, QStringLiteral("5")), 0);
    ASSERT_EQ(str(d.w->edParDate->text()), "30/03/2024");
    typeIntoFocus(d.w->edParDate, QStringLiteral("15032024"));
    d.fill(d.w->edParNbr, QStringLiteral("6"));
    if (d.w->edCustAFM->text().isEmpty()) d.fill(d.w->edCustAFM, EntryDesk::kSupplier);
    d.net(1, QStringLiteral("100"));
    const int aa = d.save();
    ASSERT_NE(aa, 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
    EXPECT_EQ(str(stored(d, "ParDate", aa)), "2024/03/15");
    EXPECT_EQ(str(stored(d, "ParNbr", aa)), "6");
}

// A picker left without a choice leaves the field with the focus and the text that was typed:
// the clerk's next keys replace it.
TEST(EntryTypingReplaces, TheTextTypedAfterAPickerLeftWithoutAChoiceIsStoredAlone) {
    struct Case {
        const char* way;
        bool byKey;  // F3 in the field, or a click on its picker button
    };
    for (const Case& c : {Case{"F3 in the tax number", true}, Case{"its picker button", false}}) {
        SCOPED_TRACE(c.way);
        EntryDesk d;
        d.click(d.ready("btSales"));
        d.header(QStringLiteral("7"), false);
        if (d.w->cbNoSyn->isChecked()) {
            d.w->cbNoSyn->setFocus(Qt::TabFocusReason);
            QTest::keyClick(d.w->cbNoSyn, Qt::Key_Space);
        }
        d.w->edCustAFM->setFocus(Qt::TabFocusReason);
        test::type(d.w->edCustAFM, QStringLiteral("0940"));
        test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
        if (c.byKey) test::press(d.w->edCustAFM, Qt::Key_F3);
        else QTest::mouseClick(d.w->sbCustAfm, Qt::LeftButton);
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        EXPECT_EQ(str(d.w->edCustAFM->text()), "0940");
        typeIntoFocus(d.w->edCustAFM, EntryDesk::kSupplier);
        d.w->edParSeira->setFocus(Qt::TabFocusReason);
        d.net(1, QStringLiteral("100"));
        const int aa = d.save();
        ASSERT_NE(aa, 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
        EXPECT_EQ(stored(d, "CustAFM", aa), EntryDesk::kSupplier);
    }
}

// A number the save refuses (years from 2021 on take digits only): the window says why and moves
// the focus to the number, where what is typed is the number.
TEST(EntryTypingReplaces, TheNumberTypedAfterARefusalIsStoredAlone) {
    EntryDesk d;
    d.click(d.ready("btZ"));
    d.header(QStringLiteral("12A"), false);
    d.net(1, QStringLiteral("100"));
    d.w->edParDate->setFocus(Qt::TabFocusReason);
    test::press(d.w->edParDate, Qt::Key_F2);
    EXPECT_EQ(test::dialogs().messages, QStringList{documents::entrymsg::numberDigitsOnly()});
    EXPECT_EQ(d.lastAA(), 0);
    typeIntoFocus(d.w->edParNbr, QStringLiteral("12"));
    test::press(QApplication::focusWidget(), Qt::Key_F2);
    const int aa = d.lastAA();
    ASSERT_NE(aa, 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
    EXPECT_EQ(str(stored(d, "ParNbr", aa)), "12");
}

// ---- Long names ------------------------------------------------------------------------------

// The start of the field's text is in view: drawn, the caret (at 0) stands at its left edge.
void expectStartShown(QLineEdit* e, const QString& whole) {
    ASSERT_EQ(e->text(), whole);
    ASSERT_GT(e->fontMetrics().horizontalAdvance(whole), e->width()) << "the name fits: nothing to show";
    EXPECT_EQ(e->cursorPosition(), 0);
    e->grab();
    EXPECT_LT(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 10);
    EXPECT_EQ(e->toolTip(), whole);
    EXPECT_EQ(hoverTip(e), whole);
}

TEST(EntryLongNames, TheBranchAndTheCounterpartyShowTheirStartAndTheirWholeNameAsTooltip) {
    EntryDesk d;
    // Two branches that differ in their first words only.
    const QString tail = u8(" ΛΕΩΦΟΡΟΣ ΚΝΩΣΟΥ ΚΑΙ ΠΛΑΤΕΙΑ ΕΛΕΥΘΕΡΙΑΣ ΑΡΙΘΜΟΣ 125 ΗΡΑΚΛΕΙΟ ΚΡΗΤΗΣ");
    const QString first = u8("ΚΕΝΤΡΙΚΟ ΚΑΤΑΣΤΗΜΑ") + tail, second = u8("ΑΠΟΘΗΚΗ ΧΟΝΔΡΙΚΗΣ") + tail;
    d.co.addBranch(1, first, 1, 2);
    d.co.addBranch(2, second, 1, 2);
    const auto pickBranch = [&d](int n) {
        test::dialogs().modals.enqueue([n](QDialog&) {
            Table& t = dmTables().tbl(QStringLiteral("tblYpokat"));
            t.first();
            for (int i = 1; i < n; ++i) t.next();
            return int(QDialog::Accepted);
        });
    };
    // By the picker button, the focus elsewhere.
    d.w->edParNbr->setFocus(Qt::TabFocusReason);
    pickBranch(1);
    QTest::mouseClick(d.w->sbSelectCompYpok, Qt::LeftButton);
    expectStartShown(d.w->edYpokat, first);
    // By F3 in the field: the choice is selected whole, from its start.
    QTest::mouseClick(d.w->edYpokat, Qt::LeftButton);
    ASSERT_TRUE(d.w->edYpokat->hasFocus());
    pickBranch(2);
    test::press(d.w->edYpokat, Qt::Key_F3);
    expectStartShown(d.w->edYpokat, second);
    EXPECT_EQ(d.w->edYpokat->selectedText(), second);

    // The counterparty's name, from its tax number typed or picked.
    const QString name = u8("ΕΜΠΟΡΙΚΗ ΒΙΟΜΗΧΑΝΙΚΗ ΚΑΙ ΤΕΧΝΙΚΗ ΕΤΑΙΡΕΙΑ ΕΙΣΑΓΩΓΩΝ ΑΕ");
    ASSERT_LE(name.size(), 60);
    counterparties::SynRec r;
    r.Afm = QStringLiteral("123456783");
    r.LastName = name;
    r.KatFpaCode = 1;
    counterparties::saveCounterparty(d.co.db(), r, false);
    d.click(d.ready("btSales"));
    if (d.w->cbNoSyn->isChecked()) {
        d.w->cbNoSyn->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.w->cbNoSyn, Qt::Key_Space);
    }
    d.fill(d.w->edCustAFM, QStringLiteral("123456783"));
    expectStartShown(d.w->edCustLastName, name);
}

// Each header field typed beyond what it takes holds what the document stores: the longest number,
// series and tax number (typed while the counterparty repeats, when the field is not looked
// up) are stored as the field shows them, nothing cut shorter than the screen.
TEST(EntryTypingReplaces, TheLongestValuesAreStoredAsShown) {
    EntryDesk d;
    TfiTimologia* w = d.w;
    d.fill(w->edParCat, u8("ΤΑ"));
    d.header(QStringLiteral("1"), true);
    d.pickAccount(1, QStringLiteral("20.00.024"));
    d.net(1, QStringLiteral("100"));
    test::press(w->edParNbr, Qt::Key_F9);
    ASSERT_TRUE(w->cbF9->isChecked());
    const struct {
        QLineEdit* field;
        const char* column;
        QString keys;
    } cases[] = {
        {w->edParNbr, "ParNbr || ParNbrPart2", QString(40, QLatin1Char('7'))},
        {w->edParSeira, "ParSeira", QStringLiteral("ABCDEFGH")},
        {w->edCustAFM, "CustAFM", QStringLiteral("1234567890ABCDEFGH")},
    };
    for (const auto& c : cases) {
        c.field->setFocus(Qt::TabFocusReason);
        c.field->selectAll();
        test::type(c.field, c.keys);
        EXPECT_LT(c.field->text().size(), c.keys.size()) << c.column;
    }
    w->edParSeira->setFocus(Qt::TabFocusReason);
    QStringList shown;
    for (const auto& c : cases) shown << c.field->text();
    const int aa = d.save();
    ASSERT_NE(aa, 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(str(stored(d, cases[i].column, aa)), str(shown[i])) << cases[i].column;
}

}  // namespace
}  // namespace vlt
