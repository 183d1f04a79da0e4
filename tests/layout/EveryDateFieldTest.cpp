// Every date field of every window takes a pasted date as one date or none: found by what it is (a
// date edit) or by what it holds (a line edit showing a date), each is pasted into with Ctrl+V over
// a date it holds, the caret placed by Home, by a click inside, by End or over a selection, and
// left by Tab. A date pasted is the date the field then reads, never the one it held, a mixture or
// another century; a text that is no date is refused where it was pasted, named.
// An undo after a paste, taken or refused, gives back the date the field held, never an empty
// field; a field that holds the full year reads two year digits as the clerk means them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <iostream>

#include "core/Common.h"
#include "core/DateReading.h"
#include "core/widgets/QxEdits.h"
#include "layout/EveryWindow.h"
#include "platform/GreekQtTexts.h"
#include "support/TestSupport.h"

namespace vlt::test {
namespace {

class EveryWindowInputDates : public everywindow::EveryWindow {
protected:
    QStringList dateFields;   // "<command> > <window> > <field>", each visited once
    QStringList notShown;     // found, but not shown by bringing its pages forward
    QStringList notEditable;  // disabled or read-only as the window opened
    // Opens every window and hands every date field it finds, shown, editable and focused, to
    // visit with its place; each is then left holding 16/03/2024 for the window's other checks.
    void visitEveryDateField(const std::function<void(QLineEdit*, const QString&)>& visit);
};

// A line edit that holds a date: a date edit, or any other whose text is a date as shown.
bool holdsDate(QLineEdit* e) {
    if (qobject_cast<TMaskEditDate*>(e)) return true;
    static const QRegularExpression shown(QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}/\\d{4}\\s*$"));
    return shown.match(e->text()).hasMatch();
}

// The field shown: each page (a tab, a stack's page) it lies on brought forward.
bool bringForward(QWidget* field) {
    for (QWidget* w = field; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
            else stack->setCurrentWidget(w);
        }
    }
    QCoreApplication::processEvents();
    return field->isVisible();
}

// The texts pasted, and the date each names ("dd/mm/yyyy"; none: refused, named as pasted).
struct PastedCase {
    const char* pasted;
    const char* date;
};
const PastedCase kPastedCases[] = {
    {"16-03-2024", "16/03/2024"}, {"16.03.2024", "16/03/2024"}, {" 16/03/2024 ", "16/03/2024"},
    {"2024-03-16", "16/03/2024"}, {"160324", "16/03/2024"},     {"31-02-2024", nullptr},
};

// What the field shows as a date ("dd/mm/yyyy"), or its text as it stands.
QString readingOf(QLineEdit* e) {
    if (auto* d = qobject_cast<TMaskEditDate*>(e)) return d->showsPastedText() ? d->text() : d->shownDate();
    return e->text();
}

// Pastes every case into the field and leaves it; what went wrong, each named by `where`, to
// faults, and the dates the window itself refused (its own rules: a period, a fiscal year) to
// windowRefusals.
void pasteEveryCase(QLineEdit* e, const QString& where, QStringList& faults, QStringList& windowRefusals) {
    auto* date = qobject_cast<TMaskEditDate*>(e);
    const QString held = QStringLiteral("10/04/2024");
    for (const PastedCase& c : kPastedCases) {
        for (const Caret caret : kCarets) {
            const QString what = where + QStringLiteral(": «") + QString::fromUtf8(c.pasted) + QStringLiteral("» after ") +
                                 QString::fromLatin1(caretName(caret));
            // The field holds another date, typed over what it held.
            e->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (QApplication::focusWidget() != e) {
                faults << what + QStringLiteral(": the field takes no focus");
                return;
            }
            const QString before = date ? date->DateStr() : QString();
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, QStringLiteral("10042024"));
            if (readingOf(e) != held) {
                faults << what + QStringLiteral(": typed 10042024, reads «") + readingOf(e) + QStringLiteral("»");
                continue;
            }
            placeCaret(e, caret);
            const qsizetype said = dialogs().messages.size();
            while (dialogs().answers.size() < 4) dialogs().answers.enqueue(Answer::No);
            ctrlV(QString::fromUtf8(c.pasted));
            const QString pasted = QString::fromUtf8(c.pasted).trimmed();
            // What the field shows at once: the date pasted, or the text as pasted.
            const QString shown = readingOf(e);
            if (shown != (c.date ? QString::fromLatin1(c.date) : pasted)) {
                faults << what + QStringLiteral(": shows «") + e->displayText() + QStringLiteral("»");
                continue;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            const QStringList messages = dialogs().messages.mid(said);
            const bool stayed = QApplication::focusWidget() == e;
            if (!c.date) {
                // Refused where it was pasted, named, kept as pasted; the date held before kept.
                if (!stayed || messages.isEmpty() || !messages.first().contains(pasted) || e->text() != pasted ||
                    (date && date->DateStr() != before))
                    faults << what + QStringLiteral(": not refused as pasted (shows «") + e->displayText() +
                                  QStringLiteral("», says «") + messages.join(QStringLiteral(" | ")) + QStringLiteral("»)");
                continue;
            }
            const QString taken = date ? FlipDateOrder(date->DateStr()) : e->text();
            if (taken == QString::fromLatin1(c.date) && !stayed) continue;
            // The date shown as pasted, and refused or put back by the window's own rule, said.
            if (!messages.isEmpty())
                windowRefusals << what + QStringLiteral(": ") + messages.join(QStringLiteral(" | "));
            else
                faults << what + QStringLiteral(": taken as «") + taken + QStringLiteral("», shows «") + e->displayText() +
                              QStringLiteral("»");
        }
    }
}

void EveryWindowInputDates::visitEveryDateField(const std::function<void(QLineEdit*, const QString&)>& visit) {
    alsoVisit = [&](QWidget& w, const QString& command) {
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
            if (!holdsDate(e)) continue;
            const QString where = command + QStringLiteral(" > ") + w.objectName() + QStringLiteral(" > ") + e->objectName() +
                                  (qobject_cast<TMaskEditDate*>(e) ? QString() : QStringLiteral(" (a plain line edit)"));
            if (!e->isEnabled() || e->isReadOnly()) {
                if (!notEditable.contains(where)) notEditable << where;
                continue;
            }
            if (dateFields.contains(where)) continue;
            dateFields << where;
            w.window()->activateWindow();
            if (!QTest::qWaitForWindowActive(w.window()) || !bringForward(e)) {
                notShown << where;
                continue;
            }
            visit(e, where);
            e->setFocus(Qt::TabFocusReason);
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, QStringLiteral("16032024"));
            QTest::keyClick(e, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
    };
    QStringList found, opened, unopened;
    openEveryWindow(found, opened, unopened);
    alsoVisit = nullptr;
    dialogs().reset();
}

TEST_F(EveryWindowInputDates, EveryDateFieldTakesAPasteAsOneDateOrNone) {
    QStringList faults, windowRefusals;
    visitEveryDateField([&](QLineEdit* e, const QString& where) { pasteEveryCase(e, where, faults, windowRefusals); });
    if (qEnvironmentVariableIsSet("VELTRANO_LIST_WINDOWS"))
        std::cout << dateFields.join(QLatin1Char('\n')).toStdString() << "\n-- refused by the window's own rules:\n"
                  << windowRefusals.join(QLatin1Char('\n')).toStdString() << "\n-- not shown:\n"
                  << notShown.join(QLatin1Char('\n')).toStdString() << "\n-- disabled or read-only as opened:\n"
                  << notEditable.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " pastes not read as one date:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(notShown.isEmpty()) << notShown.join(QLatin1Char('\n')).toStdString();
    // The document, the cash movement, the asset card, the company's and the E3's dates among them.
    for (const char* field : {" > fiTimologia > edParDate", " > fiNewKinisiTameioy > ", " > fiNewComp > ", " > fiE3 > edDiaxApo",
                              " > fiE3 > edStartDate"})
        EXPECT_TRUE(std::any_of(dateFields.cbegin(), dateFields.cend(), [&](const QString& f) { return f.contains(QString::fromLatin1(field)); }))
            << field << "\n" << dateFields.join(QLatin1Char('\n')).toStdString();
}

// The Greek captions of Qt's own menus, for the scope.
struct GreekFieldMenus {
    GreekQtTexts* texts = new GreekQtTexts(qApp);
    GreekFieldMenus() {
        EXPECT_TRUE(texts->read(GreekQtTexts::shippedFile()));
        QCoreApplication::installTranslator(texts);
    }
    ~GreekFieldMenus() {
        QCoreApplication::removeTranslator(texts);
        delete texts;
    }
    GreekFieldMenus(const GreekFieldMenus&) = delete;
    GreekFieldMenus& operator=(const GreekFieldMenus&) = delete;
};

// Opens the field's own menu by the menu key and clicks its «Αναίρεση»; false when it has none
// enabled.
bool undoByFieldMenu(QLineEdit* e) {
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, e->rect().center(), e->mapToGlobal(e->rect().center()));
    QCoreApplication::sendEvent(e, &menuKey);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    QAction* undo = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Αναίρεση"))) undo = a;
    const bool enabled = undo && undo->isEnabled();
    if (enabled) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(undo).center());
    else menu->close();
    QCoreApplication::processEvents();
    if (!e->window()->isActiveWindow()) {
        e->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(e->window())) return false;
    }
    return enabled;
}

// After a paste the field refuses (no date, a date that does not exist) or takes, over a date it
// holds, Ctrl+Z or its menu's «Αναίρεση» gives that date back, never an empty field: Tab takes
// it (or the window's own rule says why not).
TEST_F(EveryWindowInputDates, EveryDateFieldUndoesAPasteToTheDateItHeld) {
    GreekFieldMenus greek;
    QStringList faults, windowRefusals;
    const QString held = QStringLiteral("10/04/2024");
    visitEveryDateField([&](QLineEdit* e, const QString& where) {
        auto* date = qobject_cast<TMaskEditDate*>(e);
        for (const char* pasted : {"abc", "31-02-2024", "16-03-2024"}) {
            for (const bool byMenu : {false, true}) {
                const QString what = where + QStringLiteral(": «") + QString::fromUtf8(pasted) + QStringLiteral("» undone by ") +
                                     (byMenu ? QStringLiteral("the menu's «Αναίρεση»") : QStringLiteral("Ctrl+Z"));
                e->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                if (QApplication::focusWidget() != e) {
                    faults << what + QStringLiteral(": the field takes no focus");
                    return;
                }
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(e, QStringLiteral("10042024"));
                if (readingOf(e) != held) {
                    faults << what + QStringLiteral(": typed 10042024, reads «") + readingOf(e) + QStringLiteral("»");
                    continue;
                }
                const qsizetype said = dialogs().messages.size();
                while (dialogs().answers.size() < 4) dialogs().answers.enqueue(Answer::No);
                ctrlV(QString::fromUtf8(pasted));
                const QString pastedShows = e->displayText();
                if (byMenu) {
                    if (!undoByFieldMenu(e)) {
                        faults << what + QStringLiteral(": no «Αναίρεση» to click in the field's menu");
                        continue;
                    }
                } else {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
                }
                if (e->displayText() != held || (date && date->showsPastedText())) {
                    faults << what + QStringLiteral(": shows «") + e->displayText() + QStringLiteral("»");
                    continue;
                }
                if (!byMenu) {
                    // Done again by Ctrl+Y, on every desktop, and undone again.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
                    if (e->displayText() != pastedShows)
                        faults << what + QStringLiteral(", Ctrl+Y: shows «") + e->displayText() + QStringLiteral("», not «") +
                                      pastedShows + QStringLiteral("»");
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
                    if (e->displayText() != held || (date && date->showsPastedText())) {
                        faults << what + QStringLiteral(", Ctrl+Y, Ctrl+Z: shows «") + e->displayText() + QStringLiteral("»");
                        continue;
                    }
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                const QStringList messages = dialogs().messages.mid(said);
                const QString taken = date ? FlipDateOrder(date->DateStr()) : e->text();
                if (taken == held && QApplication::focusWidget() != e && messages.isEmpty()) continue;
                if (!messages.isEmpty())
                    windowRefusals << what + QStringLiteral(": ") + messages.join(QStringLiteral(" | "));
                else
                    faults << what + QStringLiteral(": taken as «") + taken + QStringLiteral("»");
            }
        }
    });
    if (qEnvironmentVariableIsSet("VELTRANO_LIST_WINDOWS"))
        std::cout << "-- refused by the window's own rules:\n" << windowRefusals.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " undos that did not give back the date held:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(notShown.isEmpty()) << notShown.join(QLatin1Char('\n')).toStdString();
    // The company's duration, the E3's period and the document's date among them.
    for (const char* field : {" > fiNewComp > edDiarkeia", " > fiE3 > edDiaxApo", " > fiTimologia > edParDate"})
        EXPECT_TRUE(std::any_of(dateFields.cbegin(), dateFields.cend(), [&](const QString& f) { return f.contains(QString::fromLatin1(field)); }))
            << field << "\n" << dateFields.join(QLatin1Char('\n')).toStdString();
}

// Every date field given a record's date its reading refuses, as a window shows one an older
// version stored (a year before 1900 or after 2099, a day that does not exist, a text of no date
// form), shows it as it stands and, passed through by Tab untouched, keeps it exactly: never
// emptied or turned into another date without a word (a window's own rule may refuse it, saying so).
TEST_F(EveryWindowInputDates, EveryDateFieldKeepsARecordsDateItCannotReadWhenPassedThrough) {
    const char* const stored[] = {"0024/03/16", "1899/03/16", "2100/03/16", "2024/02/31", "16/3/24"};
    QStringList faults, windowRefusals;
    visitEveryDateField([&](QLineEdit* e, const QString& where) {
        auto* date = qobject_cast<TMaskEditDate*>(e);
        if (!date) return;
        for (const char* s : stored) {
            const QString given = QString::fromLatin1(s);
            const QString what = where + QStringLiteral(": «") + given + QStringLiteral("»");
            // Given as the field is entered (so that no other field's exit puts the window's own
            // period back meanwhile), as a window shows a record with the focus in a field.
            e->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (QApplication::focusWidget() != e) {
                faults << what + QStringLiteral(": the field takes no focus");
                return;
            }
            date->setDateStr(given);
            const QString shown = date->showsPastedText() ? date->text() : date->displayText();
            if (shown != storedDateShown(given)) faults << what + QStringLiteral(": shows «") + shown + QStringLiteral("»");
            const qsizetype said = dialogs().messages.size();
            while (dialogs().answers.size() < 4) dialogs().answers.enqueue(Answer::No);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            const QStringList messages = dialogs().messages.mid(said);
            if (date->DateStr() == given && QApplication::focusWidget() != e) continue;
            if (!messages.isEmpty())
                windowRefusals << what + QStringLiteral(": ") + messages.join(QStringLiteral(" | "));
            else
                faults << what + QStringLiteral(": kept as «") + date->DateStr() + QStringLiteral("»") +
                              (QApplication::focusWidget() == e ? QStringLiteral(", the focus kept") : QString());
        }
    });
    if (qEnvironmentVariableIsSet("VELTRANO_LIST_WINDOWS"))
        std::cout << dateFields.join(QLatin1Char('\n')).toStdString() << "\n-- refused by the window's own rules:\n"
                  << windowRefusals.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " records' dates not kept:\n" << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(notShown.isEmpty()) << notShown.join(QLatin1Char('\n')).toStdString();
    for (const char* field : {" > fiNewComp > edSistasi", " > fiE3 > edDiaxApo", " > fiTimologia > edParDate"})
        EXPECT_TRUE(std::any_of(dateFields.cbegin(), dateFields.cend(), [&](const QString& f) { return f.contains(QString::fromLatin1(field)); }))
            << field << "\n" << dateFields.join(QLatin1Char('\n')).toStdString();
}

// In every field that holds the full year, two year digits typed or pasted are the year a clerk
// means (the rows hold for a current year from 2011 to 2060), shown with four once left; a year
// of four digits outside 1900 to 2099 is refused by name where it was entered. The document
// mask's fields read six digits with their fixed "20" as always.
TEST_F(EveryWindowInputDates, EveryFullYearFieldReadsTwoYearDigitsAsTheClerkMeans) {
    const struct {
        const char* text;
        const char* fullYear;  // "dd/mm/yyyy"; null: refused
        const char* document;  // in the document mask; null: not tried there
    } rows[] = {
        {"160380", "16/03/1980", "16/03/2080"}, {"16/03/80", "16/03/1980", nullptr}, {"150395", "15/03/1995", nullptr},
        {"311224", "31/12/2024", "31/12/2024"}, {"311230", "31/12/2030", nullptr},   {"16/03/0024", nullptr, nullptr},
    };
    QStringList fullYearFields, faults, windowRefusals;
    visitEveryDateField([&](QLineEdit* e, const QString& where) {
        auto* date = qobject_cast<TMaskEditDate*>(e);
        if (!date) return;
        if (date->fullYear()) fullYearFields << where;
        for (const auto& row : rows) {
            const char* expected = date->fullYear() ? row.fullYear : row.document;
            if (!date->fullYear() && !expected) continue;
            for (const bool pasted : {false, true}) {
                const QString text = QString::fromLatin1(row.text);
                const QString what = where + QStringLiteral(": «") + text + (pasted ? QStringLiteral("» pasted") : QStringLiteral("» typed"));
                e->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                if (QApplication::focusWidget() != e) {
                    faults << what + QStringLiteral(": the field takes no focus");
                    return;
                }
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                const qsizetype said = dialogs().messages.size();
                while (dialogs().answers.size() < 4) dialogs().answers.enqueue(Answer::No);
                test::typeOrPaste(e, text, pasted);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                const QStringList messages = dialogs().messages.mid(said);
                const bool stayed = QApplication::focusWidget() == e;
                if (!expected) {
                    const QString refusal = QStringLiteral("Η ημερομηνία %1 είναι εκτός των ετών 1900 έως 2099 που δέχεται το πεδίο.")
                                                .arg(pasted ? QStringLiteral("«") + text + QStringLiteral("»") : text);
                    if (!stayed || messages.value(0) != refusal)
                        faults << what + QStringLiteral(": not refused by name (shows «") + e->displayText() + QStringLiteral("», says «") +
                                      messages.join(QStringLiteral(" | ")) + QStringLiteral("»)");
                    continue;
                }
                const QString meant = QString::fromLatin1(expected);
                const QString taken = FlipDateOrder(date->DateStr());
                if (taken == meant && e->displayText() == meant && !stayed) continue;
                // Taken or shown in another year is a fault whatever the window says; a window's own
                // rule (a date outside its period) may refuse the date meant, saying so.
                const auto otherYear = [&](const QString& d) { return d.left(6) == meant.left(6) && d != meant; };
                if (!messages.isEmpty() && !otherYear(taken) && !otherYear(e->displayText()))
                    windowRefusals << what + QStringLiteral(": ") + messages.join(QStringLiteral(" | "));
                else
                    faults << what + QStringLiteral(": taken as «") + taken + QStringLiteral("», shows «") + e->displayText() +
                                  QStringLiteral("», says «") + messages.join(QStringLiteral(" | ")) + QStringLiteral("»");
            }
        }
    });
    if (qEnvironmentVariableIsSet("VELTRANO_LIST_WINDOWS"))
        std::cout << fullYearFields.join(QLatin1Char('\n')).toStdString() << "\n-- refused by the window's own rules:\n"
                  << windowRefusals.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " dates not read as meant:\n" << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(notShown.isEmpty()) << notShown.join(QLatin1Char('\n')).toStdString();
    // The company's foundation and birth dates and the E3's period among the full-year fields.
    for (const char* field : {" > fiNewComp > edSistasi", " > fiNewComp > edBornDate", " > fiE3 > edDiaxApo"})
        EXPECT_TRUE(std::any_of(fullYearFields.cbegin(), fullYearFields.cend(),
                                [&](const QString& f) { return f.contains(QString::fromLatin1(field)); }))
            << field << "\n" << fullYearFields.join(QLatin1Char('\n')).toStdString();
}


}  // namespace
}  // namespace vlt::test
