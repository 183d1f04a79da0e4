// A date pasted into the document date of the entry window, wherever the clerk left the caret,
// is the date the document is filed under when it is saved at once; a paste that is no date the
// field takes files nothing and is named.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/widgets/QxEdits.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

// How the clerk saves at once: F2 in the field, or the toolbar's save.
enum class SaveBy { F2, Toolbar };

// A daily Z of 100,00 dated 10/04/2024, its date field entered by a click, the caret placed.
void dailyZWithTheCaretPlaced(test::EntryDesk& d, test::Caret caret) {
    TfiTimologia* w = d.w;
    QTest::mouseClick(w->btSenaria[0], Qt::LeftButton);  // a daily Z
    d.fill(w->edParDate, QStringLiteral("10042024"));
    d.fill(w->edParNbr, QStringLiteral("1"));
    d.net(1, QStringLiteral("100"));
    QTest::mouseClick(w->edParDate, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w->edParDate);
    test::placeCaret(w->edParDate, caret);
    ASSERT_EQ(w->edParDate->displayText(), QStringLiteral("10/04/2024"));
}

int saveAtOnce(test::EntryDesk& d, SaveBy by) {
    if (by == SaveBy::Toolbar) return d.save();
    const int before = d.lastAA();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCoreApplication::processEvents();
    const int after = d.lastAA();
    return after != before ? after : 0;
}

TEST(DatesPasted, TheDocumentIsFiledUnderTheDatePastedWhereverTheCaretWas) {
    for (const test::Caret caret : test::kCarets)
        for (const SaveBy by : {SaveBy::F2, SaveBy::Toolbar}) {
            SCOPED_TRACE(std::string(test::caretName(caret)) + (by == SaveBy::F2 ? ", F2" : ", the toolbar"));
            test::EntryDesk d;
            dailyZWithTheCaretPlaced(d, caret);
            test::ctrlV(QStringLiteral("20-05-2024"));
            const int aa = saveAtOnce(d, by);
            ASSERT_NE(aa, 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
            EXPECT_EQ(d.co.db()
                          .scalar(QStringLiteral("SELECT ParDate FROM %1 WHERE AA = ?")
                                      .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                                  {aa})
                          .toString(),
                      QStringLiteral("2024/05/20"));
        }
}

TEST(DatesPasted, APasteThatIsNoDateOfTheFieldFilesNothingAndIsNamed) {
    const struct {
        const char* pasted;
        const char* refusal;
    } cases[] = {
        {"16-03-1999", "Η ημερομηνία «16-03-1999» είναι εκτός των ετών 2000 έως 2099 που δέχεται το πεδίο."},
        {"31-02-2024", "Η ημερομηνία «31-02-2024» δεν υπάρχει."},
    };
    for (const auto& c : cases)
        for (const SaveBy by : {SaveBy::F2, SaveBy::Toolbar}) {
            SCOPED_TRACE(std::string(c.pasted) + (by == SaveBy::F2 ? ", F2" : ", the toolbar"));
            test::EntryDesk d;
            dailyZWithTheCaretPlaced(d, test::Caret::End);
            test::ctrlV(QString::fromLatin1(c.pasted));
            EXPECT_EQ(saveAtOnce(d, by), 0);
            QCoreApplication::processEvents();
            EXPECT_EQ(test::dialogs().messages, QStringList{u8(c.refusal)});
            EXPECT_EQ(QApplication::focusWidget(), d.w->edParDate);
            EXPECT_EQ(d.w->edParDate->text(), QString::fromLatin1(c.pasted));
            // Mended by a date typed over it whole, the document is filed under that date.
            test::dialogs().reset();
            test::type(QApplication::focusWidget(), QStringLiteral("21052024"));
            EXPECT_NE(saveAtOnce(d, by), 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
        }
}

// The next document holds nothing of the one before: Ctrl+Z in its date, after the document
// before was dated by a paste and filed, gives back no date of that document.
TEST(DatesPasted, AnUndoInTheNextDocumentGivesBackNothingOfTheOneFiled) {
    for (const SaveBy by : {SaveBy::F2, SaveBy::Toolbar}) {
        SCOPED_TRACE(by == SaveBy::F2 ? "F2" : "the toolbar");
        test::EntryDesk d;
        dailyZWithTheCaretPlaced(d, test::Caret::End);
        test::ctrlV(QStringLiteral("20-05-2024"));
        ASSERT_NE(saveAtOnce(d, by), 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
        QCoreApplication::processEvents();
        const QString shown = d.w->edParDate->displayText();
        d.w->edParDate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(d.w->edParDate->displayText(), shown);
    }
}

}  // namespace
}  // namespace vlt
