// A field's own picker button («...») is part of the field: pressed while the field holds partly
// typed text it opens the same picker as F3 in the field, with the same text, runs none of the
// field's exit work first and clears nothing; cancelled, the field stays as it was.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/widgets/QxEdits.h"
#include "documents/cash/TfiSynalages.h"
#include "documents/entry/TfiTimologia.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

// What a picker window showed when it opened: its kind, its edits' texts and its lists' rows.
QStringList snapshot(QDialog& d) {
    QStringList r{QString::fromLatin1(d.metaObject()->className())};
    for (const QLineEdit* e : d.findChildren<QLineEdit*>()) r << e->objectName() + QLatin1Char('=') + e->text();
    for (const QAbstractItemView* v : d.findChildren<QAbstractItemView*>())
        r << v->objectName() + QStringLiteral(" row ") + QString::number(v->currentIndex().row());
    return r;
}

// One way of opening a field's picker, and everything it opened and said.
struct Opened {
    QStringList picker;
    QStringList messages;
};

Opened open(const std::function<void()>& how) {
    test::dialogs().reset();
    Opened o;
    test::dialogs().modals.enqueue([&o](QDialog& d) {
        o.picker = snapshot(d);
        return int(QDialog::Rejected);
    });
    how();
    test::dialogs().modals.clear();  // a picker that says why it does not open leaves it
    o.messages = test::dialogs().messages;
    return o;
}

TEST(PickerButtons, EveryPickerOfTheEntryWindowIsTheFieldsF3WithTheTypedText) {
    test::EntryDesk d;
    d.co.addBranch(1, u8("ΥΠΟΚ. ΒΟΛΟΥ"));
    TfiTimologia* w = d.w;
    // A purchase with line 1 at 100,00: what must not be cleared.
    d.fill(w->edParCat, u8("ΤΑ"));
    d.header(QStringLiteral("503"), true);
    d.pickAccount(1, QStringLiteral("20.00.024"));
    d.net(1, QStringLiteral("100"));
    ASSERT_EQ(w->L[1].edKathariAxia->text(), u8("100,00"));

    const struct Case {
        QWidget* field;
        QAbstractButton* button;
        QString typed;  // partly typed (empty for a field that only shows)
    } cases[] = {
        {w->edParCat, w->sbSelectParCat, u8("Τ")},
        {w->edSenario, w->sbSelectSenario, u8("ΑΓ")},
        {w->edCustAFM, w->sbCustAfm, QStringLiteral("0940")},
        {w->edSynYpok, w->sbSelectSynYpok, u8("ΥΠ")},
        {w->edYpokat, w->sbSelectCompYpok, u8("ΥΠ")},
        {w->edTamiakiCode, w->sbSelectTamiaki, QString()},
        {w->L[1].edLogCode, w->L[1].sbLogCode, QString()},
    };
    // Every shown picker button of the window is in the table.
    QList<QAbstractButton*> pickers;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (pickerField(b) && b->isVisible() && pickerField(b)->isVisible()) pickers << b;
    QList<QAbstractButton*> listed;
    for (const Case& c : cases) listed << c.button;
    for (QAbstractButton* b : pickers) EXPECT_TRUE(listed.contains(b)) << str(b->objectName());

    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.button->objectName()));
        EXPECT_EQ(pickerField(c.button), c.field);
        auto* edit = qobject_cast<QLineEdit*>(c.field);
        ASSERT_NE(edit, nullptr);
        const QString before = edit->text();
        const auto typeInto = [&] {
            c.field->setFocus(Qt::TabFocusReason);
            if (c.typed.isEmpty()) return;
            edit->selectAll();
            test::type(edit, c.typed);
        };
        const QString shown = c.typed.isEmpty() ? before : c.typed;
        typeInto();
        const Opened byKey = open([&] { test::press(c.field, Qt::Key_F3); });
        EXPECT_EQ(edit->text(), shown);
        typeInto();
        const Opened byButton = open([&] { QTest::mouseClick(c.button, Qt::LeftButton); });
        EXPECT_FALSE(byButton.picker.isEmpty() && byButton.messages.isEmpty()) << "nothing opened";
        EXPECT_EQ(byButton.picker, byKey.picker);
        EXPECT_EQ(byButton.messages, byKey.messages);
        // Cancelled: the field as typed, in the focus; the type and the lines as they were.
        EXPECT_EQ(edit->text(), shown);
        // (The account picker sends the focus on to the line's net, chosen or not.)
        if (!c.typed.isEmpty()) {
            EXPECT_TRUE(c.field->hasFocus());
        }
        EXPECT_EQ(w->edParCat->text(), c.field == w->edParCat ? shown : u8("ΤΑ"));
        EXPECT_EQ(w->L[1].edLogCode->text(), QStringLiteral("20.00.024"));
        EXPECT_EQ(w->L[1].edKathariAxia->text(), u8("100,00"));
        // Back to what the field held, left with Tab.
        if (!c.typed.isEmpty()) {
            edit->selectAll();
            test::type(edit, before);
        }
        w->edParSeira->setFocus(Qt::TabFocusReason);
        test::dialogs().reset();
    }
}

// The counterparty of the statement of movements: its «...» is its F3, with the typed text.
TEST(PickerButtons, TheCounterpartyPickerOfTheMovementsWindowIsItsF3) {
    test::DocumentCompany co;
    documents::TfiSynalages w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(pickerField(w.sbGetSyn), w.edAFM);
    const auto typeInto = [&] {
        w.edAFM->setFocus(Qt::TabFocusReason);
        w.edAFM->selectAll();
        test::type(w.edAFM, QStringLiteral("0940"));
    };
    typeInto();
    const Opened byKey = open([&] { test::press(w.edAFM, Qt::Key_F3); });
    typeInto();
    // The field is not left: no editing of it ends before the picker.
    QSignalSpy finished(w.edAFM, &QLineEdit::editingFinished);
    const Opened byButton = open([&] { QTest::mouseClick(w.sbGetSyn, Qt::LeftButton); });
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(byButton.picker.isEmpty()) << str(byButton.messages.join(QLatin1Char('|')));
    EXPECT_EQ(byButton.picker, byKey.picker);
    EXPECT_EQ(byButton.messages, byKey.messages);
    EXPECT_EQ(w.edAFM->text(), QStringLiteral("0940"));
    EXPECT_TRUE(w.edAFM->hasFocus());
}

}  // namespace
}  // namespace vlt
