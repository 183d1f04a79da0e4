// Every date field of every window takes a pasted date as one date or none: found by what it is (a
// date edit) or by what it holds (a line edit showing a date), each is pasted into with Ctrl+V over
// a date it holds, the caret placed by Home, by a click inside, by End or over a selection, and
// left by Tab. A date pasted is the date the field then reads, never the one it held, a mixture or
// another century; a text that is no date is refused where it was pasted, named.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <iostream>

#include "core/Common.h"
#include "core/DateReading.h"
#include "core/widgets/QxEdits.h"
#include "layout/EveryWindow.h"
#include "support/TestSupport.h"

namespace vlt::test {
namespace {

class EveryWindowInputDates : public everywindow::EveryWindow {};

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

TEST_F(EveryWindowInputDates, EveryDateFieldTakesAPasteAsOneDateOrNone) {
    QStringList dateFields, notShown, faults, windowRefusals, notEditable;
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
            pasteEveryCase(e, where, faults, windowRefusals);
            // Left with a date it takes, for the window's other checks.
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

}  // namespace
}  // namespace vlt::test
