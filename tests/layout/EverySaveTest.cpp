// Every save of every window reads the field being typed in first. In each window the main
// window's commands open (and the windows their buttons open), the saves and the number fields are
// found by what they are; a number beyond what the field takes is typed or pasted into each field
// and the window saved at once, by each of its saves: the field's message comes, the window stays
// open with the focus back in the field, and nothing is written. A quantity or rate typed at the
// largest number it takes, whose derived amounts would pass the limit, is refused so too, or saved
// with every amount within the limit.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <iostream>

#include "assets/AssetDialogs.h"
#include "core/companies/TfiNewXrisi.h"
#include "core/companies/TfiNewYpokat.h"
#include "core/widgets/QxEdits.h"
#include "documents/cash/TfiNewKinisiTameioy.h"
#include "e3/E3AuxTables.h"
#include "e3/E3Record.h"
#include "e3/TfiE3Plus.h"
#include "e3/TfiE3PlusPinCodesDet.h"
#include "layout/EveryWindow.h"
#include "platform/AmountLimit.h"
#include "reference/counterparties/TfiSynYpokat.h"
#include "reference/efk/TfiEFKSyntsList.h"
#include "reference/items/Items.h"
#include "support/TestSupport.h"

namespace vlt::test {
namespace {

// Lets what the program queued run: a focus given back, a box's end.
void letQueuedRun() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// What the program has written: the rows its connection inserted, changed or deleted (SQLite's
// count), and the size and time of every file under the data root (its work folder among them),
// where the databases of other connections lie too.
struct WrittenSoFar {
    qint64 changes = 0;
    QMap<QString, QPair<qint64, qint64>> files;
    bool operator==(const WrittenSoFar& o) const { return changes == o.changes && files == o.files; }
};

WrittenSoFar writtenSoFar(Database& db, const QString& root) {
    WrittenSoFar w;
    w.changes = db.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo f(it.next());
        w.files.insert(f.filePath(), {f.size(), f.lastModified().toMSecsSinceEpoch()});
    }
    return w;
}

// A number field: the whole numbers, amounts, rates and quantities of the edit layer, and the
// spin boxes of numbers.
bool isNumberField(const QWidget* w) {
    return qobject_cast<const TEditInt*>(w) || qobject_cast<const TEditReal*>(w) || qobject_cast<const QSpinBox*>(w) ||
           qobject_cast<const QDoubleSpinBox*>(w);
}

QString kindOf(const QWidget* w) {
    if (qobject_cast<const TEditInt*>(w)) return QStringLiteral("whole number");
    if (qobject_cast<const TEditRate*>(w)) return QStringLiteral("rate or quantity");
    if (qobject_cast<const TEditReal*>(w)) return QStringLiteral("amount");
    return QStringLiteral("spin box");
}

QString captionOf(const QObject* c) {
    QString t;
    if (const auto* b = qobject_cast<const QAbstractButton*>(c)) t = b->text();
    else if (const auto* a = qobject_cast<const QAction*>(c)) t = a->text();
    t.remove(u'&');
    return t.trimmed();
}

// Whether the button's click accepts its dialog (clicked() connected to QDialog::accept()): found
// by disconnecting it, true only when there was such a connection, made again at once.
bool acceptsItsDialog(QAbstractButton* b) {
    auto* dialog = qobject_cast<QDialog*>(b->window());
    if (!dialog || !QObject::disconnect(b, &QAbstractButton::clicked, dialog, &QDialog::accept)) return false;
    QObject::connect(b, &QAbstractButton::clicked, dialog, &QDialog::accept);
    return true;
}

// A command that writes what its window holds, known by what it is, never one that closes its
// window: named as a save (btSave…, miSave…, acSave), captioned as one («Αποθήκευση…»,
// «Καταχώριση…», «Δημιουργία…» of a record or a file, «Αποδοχή»), or a dialog's accepting button
// (of its button box, or one whose click accepts it).
bool savesWindow(QObject* c) {
    if (closesWindow(c)) return false;
    const QString name = c->objectName(), caption = captionOf(c);
    if (name.startsWith(QLatin1String("btSave")) || name.startsWith(QLatin1String("miSave")) || name == QLatin1String("acSave"))
        return true;
    for (const char* start : {"Αποθήκευση", "Καταχώριση", "Καταχώρηση", "Δημιουργία", "Αποδοχή", "Save"})
        if (caption.startsWith(QString::fromUtf8(start))) return true;
    auto* b = qobject_cast<QAbstractButton*>(c);
    if (!b) return false;
    if (auto* box = qobject_cast<QDialogButtonBox*>(b->parentWidget())) {
        const QDialogButtonBox::ButtonRole role = box->buttonRole(b);
        return role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole || role == QDialogButtonBox::ApplyRole;
    }
    return acceptsItsDialog(b);
}

// One way the clerk saves a window, run with the focus in the field typed in.
struct SaveWay {
    QString name;
    std::function<void(QWidget* field)> run;
};

// What is typed into a field: beyond what it takes, typed key by key or pasted, and how the
// field's refusal names it.
struct BeyondText {
    QString text;
    bool pasted = false;
    QString named;
};

QList<BeyondText> beyondTexts(const QWidget* field, int n) {
    const QString tooLarge = QStringLiteral("99999999999"), decimal = QStringLiteral("12,5");
    if (qobject_cast<const TEditInt*>(field)) return {{tooLarge, n % 2 == 1, tooLarge}, {decimal, n % 2 == 0, decimal}};
    if (qobject_cast<const QAbstractSpinBox*>(field)) return {{tooLarge, false, tooLarge}};
    // An amount beyond the limit, typed as a clerk types it or pasted as a spreadsheet gives it.
    const QString amount = QStringLiteral("999.999.999.999,99");
    return {n % 2 == 1 ? BeyondText{amount, true, amount} : BeyondText{QStringLiteral("999999999999,99"), false, amount}};
}

QString textOf(const QWidget* field) {
    if (const auto* e = qobject_cast<const QLineEdit*>(field)) return e->text();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(field)) return s->text();
    return {};
}

// The tab widget whose page the widget is, or null.
QTabWidget* tabsOfPage(const QWidget* page) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// Whether the clerk reaches the field: it and every widget above it shown, but the pages of tab
// widgets, whose tabs are shown and enabled.
bool reachable(const QWidget* field) {
    for (const QWidget* p = field; p && !p->isWindow(); p = p->parentWidget()) {
        if (const QTabWidget* tabs = tabsOfPage(p)) {
            const int tab = tabs->indexOf(p);
            if (!tabs->isTabVisible(tab) || !tabs->isTabEnabled(tab)) return false;
        } else if (p->isHidden()) {
            return false;
        }
    }
    return true;
}

// Shows the page a field lies on: the tab of every tab widget above it, the scroll areas scrolled
// to it. True when the field is then shown.
bool showPageOf(QWidget* field) {
    for (QWidget* p = field; p && !p->isWindow(); p = p->parentWidget())
        if (QTabWidget* tabs = tabsOfPage(p); tabs && tabs->currentWidget() != p) tabs->setCurrentWidget(p);
    for (QWidget* p = field->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(field);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return field->isVisible();
}

// The amount fields of the window (not rates or quantities) that hold an amount beyond the limit.
QStringList amountsBeyondLimit(QWidget& w) {
    QStringList beyond;
    for (TEditReal* e : w.findChildren<TEditReal*>())
        if (!qobject_cast<TEditRate*>(e) && !withinAmountLimit(e->Value())) beyond << e->objectName() + QStringLiteral(" ") + e->text();
    return beyond;
}

class EveryWindowInputSaves : public everywindow::EveryWindow {
protected:
    void SetUp() override {
        EveryWindow::SetUp();
        // An item of a unit price at which a large quantity makes a value beyond the limit, in the
        // inventory of the warehouse: the inventory window opens its line.
        const QString code = QStringLiteral("Χ1");
        ASSERT_TRUE(items::insertItem(co.db(), items::Item{code, QStringLiteral("ΒΙΔΑ"), QStringLiteral("ΤΕΜ"), 200000, {}, 0}).ok);
        const items::InventoryLine line{1, QStringLiteral("ΚΕΝΤΡΙΚΗ ΑΠΟΘΗΚΗ"), code, 1, 200000};
        ASSERT_TRUE(items::insertLine(co.db(), line).ok);
    }

    QStringList listed;       // "<command> > <window>: <saves>; <fields>" of every window tried
    QStringList faults;       // what went wrong, each led by where
    QStringList notReached;   // windows whose number fields or saves the check could not reach
    QStringList tried;        // "<window> > <field>" of every field typed in and saved
    QStringList atLargest;    // "<command> > <window> > <field> (<kind>, <save>)": each rate or quantity at its largest
    QStringList closedAnsweredYes;  // "<window> > <field>" closed with the save question answered «Ναι»
    QStringList seen;         // the windows visited (class, name and saves), each once
    bool visiting = false;

    WrittenSoFar written() { return writtenSoFar(co.db(), co.root.path()); }

    // What was found (listed under VELTRANO_LIST_WINDOWS), and no save past the field typed in.
    void reportFaults() const {
        if (qEnvironmentVariableIsSet("VELTRANO_LIST_WINDOWS")) {
            std::cout << listed.join(QLatin1Char('\n')).toStdString() << std::endl;
            std::cout << notReached.join(QLatin1Char('\n')).toStdString() << std::endl;
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " saves went past the field typed in:\n"
                                      << faults.join(QLatin1Char('\n')).toStdString();
    }

    static void keepAnswering() {
        if (dialogs().answers.size() < 20) answerNo(20);
    }

    // The save ways of the window, each as the clerk reaches it: a save button clicked; a save
    // item of an MDI window through the main window's command that runs it (its toolbar button);
    // another action through its menu or its key; and the key F2, which saves an entry window or
    // dialog and, through the main window, an MDI window.
    QList<SaveWay> saveWaysOf(QWidget& w, QStringList& unreachable) {
        QList<SaveWay> ways;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            if (b->window() != w.window() || !b->isVisible() || !b->isEnabled() || !savesWindow(b)) continue;
            const QPointer<QAbstractButton> button = b;
            ways << SaveWay{b->objectName() + QStringLiteral(" «") + captionOf(b) + QStringLiteral("»"), [button](QWidget*) {
                                if (button) click(button);
                            }};
        }
        const bool mdi = qobject_cast<QMdiSubWindow*>(w.parentWidget()) != nullptr;
        for (QAction* a : w.findChildren<QAction*>()) {
            if (!savesWindow(a)) continue;
            const QString name = a->objectName() + QStringLiteral(" «") + captionOf(a) + QStringLiteral("»");
            // The main window's command of the same name runs an MDI window's item (miSave: acSave).
            QToolButton* mainButton = nullptr;
            if (mdi && a->objectName().startsWith(QLatin1String("mi")))
                for (QToolButton* t : m->findChildren<QToolButton*>())
                    if (t->defaultAction() && t->defaultAction()->objectName() == QStringLiteral("ac") + a->objectName().mid(2) &&
                        t->isVisible())
                        mainButton = t;
            if (mainButton) {
                const QPointer<QToolButton> t = mainButton;
                ways << SaveWay{name + QStringLiteral(" through the main window's ") + mainButton->defaultAction()->objectName(),
                                [t](QWidget*) {
                                    if (t) click(t);
                                }};
                continue;
            }
            QMenuBar* bar = nullptr;
            QAction* title = nullptr;
            for (QMenuBar* b : w.findChildren<QMenuBar*>())
                for (QAction* top : b->actions())
                    if (top->menu() && top->menu()->actions().contains(a)) bar = b, title = top;
            if (bar && bar->isVisible()) {
                const QPointer<QMenuBar> menuBar = bar;
                const QPointer<QAction> item = a, menuTitle = title;
                ways << SaveWay{name + QStringLiteral(" through its menu"), [menuBar, item, menuTitle](QWidget*) {
                                    if (!menuBar || !item || !menuTitle) return;
                                    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(menuTitle).center());
                                    QMenu* menu = menuTitle->menu();
                                    if (menu && menu->isVisible())
                                        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                                }};
            } else if (!a->shortcut().isEmpty()) {
                const QKeySequence key = a->shortcut();
                ways << SaveWay{name + QStringLiteral(" by ") + key.toString(), [key](QWidget* field) { QTest::keySequence(field, key); }};
            } else {
                unreachable << name;
            }
        }
        if (!ways.isEmpty())
            ways << SaveWay{QStringLiteral("F2"), [](QWidget* field) { QTest::keyClick(field, Qt::Key_F2); }};
        return ways;
    }

    // The number fields the clerk can type in: enabled, not read-only, on a page the window shows
    // when its tab is chosen. Those that stay hidden or disabled are counted in `left`.
    static QList<QWidget*> numberFieldsOf(QWidget& w, int& left) {
        QList<QWidget*> fields;
        for (QWidget* f : w.findChildren<QWidget*>()) {
            if (f->window() != w.window() || !isNumberField(f)) continue;
            const auto* e = qobject_cast<const QLineEdit*>(f);
            const auto* s = qobject_cast<const QAbstractSpinBox*>(f);
            if (!f->isEnabled() || (e && e->isReadOnly()) || (s && s->isReadOnly()) || !(f->focusPolicy() & Qt::ClickFocus) ||
                !reachable(f)) {
                ++left;
                continue;
            }
            fields << f;
        }
        return fields;
    }

    static bool focusIn(const QWidget* field) {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == field || field->isAncestorOf(focus));
    }

    // The clerk clicks into the field, unless the focus is there already, and selects its text
    // (End, then Shift+Home), so that what is typed next replaces it.
    static bool placeIn(QWidget* field) {
        if (!focusIn(field)) {
            if (!showPageOf(field)) return false;
            if (!field->window()->isActiveWindow()) {
                field->window()->activateWindow();
                if (!QTest::qWaitForWindowActive(field->window())) return false;
            }
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
            letQueuedRun();
            if (!focusIn(field)) return false;
        }
        QWidget* keys = QApplication::focusWidget();
        QTest::keyClick(keys, Qt::Key_End);
        QTest::keyClick(keys, Qt::Key_Home, Qt::ShiftModifier);
        return true;
    }

    // Puts back the text the field held: selected whole and replaced (pasted), or deleted.
    static void putBack(QWidget* field, const QString& text) {
        if (!placeIn(field)) return;
        QWidget* keys = QApplication::focusWidget();
        if (text.isEmpty()) QTest::keyClick(keys, Qt::Key_Backspace);
        else typeOrPaste(keys, text, true);
    }

    // The window back on the screen after a save closed it, so that its other fields are tried.
    static void showAgain(QWidget& w) {
        if (w.isVisible()) return;
        if (auto* d = qobject_cast<QDialog*>(&w)) d->setResult(0);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget())) sub->show();
        w.show();
        letQueuedRun();
    }

    // Types the text into the field and saves the window at once the given way; what went wrong,
    // or nothing.
    QStringList saveOver(QWidget& w, QWidget* field, const BeyondText& typed, const SaveWay& way) {
        QStringList wrong;
        auto* dialog = qobject_cast<QDialog*>(&w);
        const bool spin = qobject_cast<QAbstractSpinBox*>(field) != nullptr;
        keepAnswering();
        if (dialog) dialog->setResult(-1);
        const WrittenSoFar before = written();
        const qsizetype said = dialogs().messages.size();
        typeOrPaste(QApplication::focusWidget(), typed.text, typed.pasted);
        if (!spin && textOf(field) != typed.text)
            return {QStringLiteral("the field took «%1» as «%2»").arg(typed.text, textOf(field))};
        way.run(field);
        letQueuedRun();
        if (spin) {
            // A spin box takes no number beyond its range: what it holds is within it.
            const auto* s = static_cast<QSpinBox*>(field);
            if (qobject_cast<QSpinBox*>(field) && (s->value() > s->maximum() || s->value() < s->minimum()))
                wrong << QStringLiteral("the spin box holds %1").arg(s->value());
            return wrong;
        }
        if (dialogs().messages.size() == said) wrong << QStringLiteral("no message");
        else if (!dialogs().messages[said].contains(typed.named))
            wrong << QStringLiteral("the first message is not the field's: ") + dialogs().messages[said];
        if (!w.isVisible()) wrong << QStringLiteral("the window closed");
        if (dialog && dialog->result() == QDialog::Accepted) wrong << QStringLiteral("the dialog was accepted");
        if (!focusIn(field)) {
            const QWidget* focus = QApplication::focusWidget();
            wrong << QStringLiteral("the focus is on ") + (focus ? focus->objectName() + QStringLiteral(" (") +
                                                                        QString::fromLatin1(focus->metaObject()->className()) + u')'
                                                                  : QStringLiteral("nothing"));
        }
        if (!(written() == before)) wrong << QStringLiteral("something was written");
        return wrong;
    }

    // A rate or quantity at the largest number it takes, saved at once: refused as above, or saved
    // with every amount the window shows within the limit.
    QStringList saveAtLargest(QWidget& w, QWidget* field, const SaveWay& way) {
        auto* dialog = qobject_cast<QDialog*>(&w);
        keepAnswering();
        if (dialog) dialog->setResult(-1);
        const qsizetype said = dialogs().messages.size();
        typeOrPaste(QApplication::focusWidget(), QStringLiteral("99.999.999.999,99"), true);
        way.run(field);
        letQueuedRun();
        const bool refused = dialogs().messages.size() > said && w.isVisible() && focusIn(field) &&
                             !(dialog && dialog->result() == QDialog::Accepted);
        if (refused) return {};
        const QStringList beyond = amountsBeyondLimit(w);
        if (beyond.isEmpty()) return {};
        return {QStringLiteral("saved with amounts beyond the limit: ") + beyond.join(QStringLiteral(", "))};
    }

    // Types beyond the limit into the field of an MDI window and closes the window by the main
    // window's «Κλείσιμο Φόρμας» (its toolbar button), the save question answered «Ναι»: refused,
    // the window stays with the focus in the field, nothing written. Returns what went wrong;
    // `asked` tells whether the window asked at all.
    QStringList closeAnsweringYes(QWidget& w, QWidget* field, bool& asked) {
        auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget());
        asked = false;
        if (!sub || !placeIn(field)) return {};
        keepAnswering();
        dialogs().answers.prepend(Answer::Yes);
        const qsizetype answersBefore = dialogs().answers.size();
        const qsizetype said = dialogs().messages.size();
        const WrittenSoFar before = written();
        typeOrPaste(QApplication::focusWidget(), QStringLiteral("999.999.999.999,99"), true);
        QToolButton* closeForm = nullptr;
        for (QToolButton* t : m->findChildren<QToolButton*>())
            if (t->defaultAction() && t->defaultAction()->objectName() == QLatin1String("acCloseMdiForm") && t->isVisible())
                closeForm = t;
        if (!closeForm) {
            dialogs().answers.removeFirst();
            return {QStringLiteral("the main window shows no «Κλείσιμο Φόρμας»")};
        }
        click(closeForm);
        letQueuedRun();
        asked = dialogs().answers.size() < answersBefore;
        if (!asked) dialogs().answers.removeFirst();
        QStringList wrong;
        if (dialogs().messages.size() == said || !dialogs().messages[said].contains(QStringLiteral("999.999.999.999,99")))
            wrong << QStringLiteral("the field's message did not come first");
        if (asked && !w.isVisible()) wrong << QStringLiteral("the window closed");
        if (asked && !focusIn(field)) wrong << QStringLiteral("the focus is not in the field");
        if (!(written() == before)) wrong << QStringLiteral("something was written");
        showAgain(w);
        return wrong;
    }

    void visit(QWidget& w, const QString& command) {
        const QString where = command + QStringLiteral(" > ") + w.objectName();
        // Qt's own windows (the print dialog) are left, and each window of ours is tried once with
        // each set of saves it shows (a new record's and a stored one's).
        if (visiting || w.objectName().isEmpty()) return;
        QStringList unreachable;
        const QList<SaveWay> ways = saveWaysOf(w, unreachable);
        QString kind = QString::fromLatin1(w.metaObject()->className()) + u' ' + w.objectName();
        for (const SaveWay& s : ways) kind += QStringLiteral(" / ") + s.name;
        if (seen.contains(kind)) return;
        seen << kind;
        visiting = true;
        int left = 0;
        const QList<QWidget*> fields = numberFieldsOf(w, left);
        QStringList wayNames;
        for (const SaveWay& s : ways) wayNames << s.name;
        if (ways.isEmpty() && fields.isEmpty() && unreachable.isEmpty()) {
            visiting = false;
            return;
        }
        listed << where + QStringLiteral(": saves [") + wayNames.join(QStringLiteral(", ")) + QStringLiteral("]; ") +
                      QString::number(fields.size()) + QStringLiteral(" number fields") +
                      (left ? QStringLiteral(", %1 disabled, read-only or hidden").arg(left) : QString());
        if (!unreachable.isEmpty()) notReached << where + QStringLiteral(": saves not reached: ") + unreachable.join(QStringLiteral(", "));
        if (ways.isEmpty() || fields.isEmpty()) {
            if (ways.isEmpty() && !fields.isEmpty()) notReached << where + QStringLiteral(": number fields but no save");
            if (!ways.isEmpty() && left > 0) notReached << where + QStringLiteral(": saves, but no number field the clerk can type in");
            visiting = false;
            return;
        }
        // Every field once and every way once at least: field k with way k.
        const qsizetype turns = std::max(fields.size(), ways.size());
        for (qsizetype k = 0; k < turns; ++k) {
            QWidget* field = fields[k % fields.size()];
            const SaveWay& way = ways[k % ways.size()];
            const QString at = where + QStringLiteral(" > ") + field->objectName() + QStringLiteral(" (") + kindOf(field) +
                               QStringLiteral(", ") + way.name + u')';
            const QString original = textOf(field);
            if (!placeIn(field)) {
                notReached << at + QStringLiteral(": the field takes no click");
                continue;
            }
            tried << w.objectName() + QStringLiteral(" > ") + field->objectName();
            for (const BeyondText& t : beyondTexts(field, int(k))) {
                if (!placeIn(field)) break;
                const QStringList wrong = saveOver(w, field, t, way);
                if (!wrong.isEmpty())
                    faults << at + QStringLiteral(" «") + t.text + (t.pasted ? QStringLiteral("» pasted: ") : QStringLiteral("» typed: ")) +
                                  wrong.join(QStringLiteral(", "));
                showAgain(w);
                putBack(field, original);
            }
            if (qobject_cast<TEditRate*>(field) && placeIn(field)) {
                atLargest << at;
                const QStringList wrong = saveAtLargest(w, field, way);
                if (!wrong.isEmpty()) faults << at + QStringLiteral(" at its largest: ") + wrong.join(QStringLiteral(", "));
                showAgain(w);
                putBack(field, original);
            }
        }
        // An MDI window closed with its save question answered «Ναι» over the first field.
        if (qobject_cast<QMdiSubWindow*>(w.parentWidget())) {
            bool asked = false;
            const QStringList wrong = closeAnsweringYes(w, fields.first(), asked);
            if (!wrong.isEmpty())
                faults << where + QStringLiteral(" > ") + fields.first()->objectName() + QStringLiteral(" closed, «Ναι»: ") +
                              wrong.join(QStringLiteral(", "));
            if (asked) closedAnsweredYes << w.objectName() + QStringLiteral(" > ") + fields.first()->objectName();
            putBack(fields.first(), QString());
        }
        keepAnswering();
        visiting = false;
    }
};

TEST_F(EveryWindowInputSaves, EverySaveRefusesANumberBeyondItsFieldAndWritesNothing) {
    alsoVisit = [this](QWidget& w, const QString& command) { visit(w, command); };
    QStringList found, opened, unopened;
    openEveryWindow(found, opened, unopened);
    alsoVisit = nullptr;
    dialogs().reset();
    reportFaults();
    // The check found the saves and fields of the editors, the returns and the E3: the inventory
    // line, an item, a cash movement, a budget item, a special tax, an import layout among them.
    for (const char* field : {"fiNewApografi > edPosotita", "fiNewApografi > edTotal", "fiNewEidos > edTimiMonadas",
                              "fiNewKinisiTameioy > edPoso", "fiNewProipKatItem > edPoso", "fiEForoi > edForosPososto",
                              "fiDefineProtFile > edLinesPerRec"})
        EXPECT_TRUE(tried.contains(QString::fromLatin1(field))) << field << "\n" << listed.join(QLatin1Char('\n')).toStdString();
    // The inventory line of an item priced at 200.000,00: its quantity at the largest number makes a
    // value beyond the limit, saved by the stored line's «Μεταβολή Απογραφής Είδους».
    EXPECT_TRUE(std::any_of(atLargest.cbegin(), atLargest.cend(), [](const QString& t) {
        return t.contains(QStringLiteral("fiNewApografi > edPosotita")) && t.contains(QStringLiteral("Μεταβολή Απογραφής Είδους"));
    })) << atLargest.join(QLatin1Char('\n')).toStdString();
    for (const char* window : {"fiF1 > ", "fiF2 > ", "fiF3 > ", "fiE3 > "})
        EXPECT_TRUE(std::any_of(tried.cbegin(), tried.cend(), [&](const QString& t) { return t.startsWith(QString::fromLatin1(window)); }))
            << window;
    // Each return and the E3 asked whether to save as it closed, and «Ναι» was refused.
    for (const char* window : {"fiF2 > ", "fiF3 > ", "fiE3 > "})
        EXPECT_TRUE(std::any_of(closedAnsweredYes.cbegin(), closedAnsweredYes.cend(),
                                [&](const QString& t) { return t.startsWith(QString::fromLatin1(window)); }))
            << window << "\n" << closedAnsweredYes.join(QLatin1Char('\n')).toStdString();
}

// The windows with saves and number fields that only other windows open, from buttons beyond the
// fixture's reach (the cards of the asset register, a fiscal year, a branch, a counterparty's
// branch, a heating-oil rate, a row and a breakdown of the E3's tables, a counterparty's movement):
// each opened as the window that opens it does, then its saves and fields found and tried as every
// window's are, under the program's real message boxes.
TEST_F(EveryWindowInputSaves, TheWindowsOtherWindowsOpenReadTheFieldTooBeforeTheirSaves) {
    const QString afm = QString::fromLatin1(DocumentCompany::kCompanyAfm);
    e3::AuxTableFile auxFile(co.db(), afm, 1);
    e3::E3Record e3Record;
    e3Record.clear();
    const struct {
        const char* name;
        std::function<QDialog*()> open;
    } windows[] = {
        {"asset", [] { return new assets::TfiNewPagio; }},
        {"asset's depreciation", [] { return new assets::TfiNewAposv; }},
        {"asset's sale", [] { return new assets::TfiPagioSold; }},
        {"fiscal year", [afm] { return new TfiNewXrisi(afm, PeriodList()); }},
        {"branch", [] { return new TfiNewYpokat; }},
        {"counterparty's branch", [] { return new counterparties::TfiSynYpokat; }},
        {"heating-oil rate", [] { return new efk::TfiDefineEFKSynts; }},
        {"E3 table row",
         [&auxFile] {
             auto* w = new e3::TfiE3PlusDet(auxFile, 60, 1, e3::AuxRow{});
             w->ShowAuxRowEditor();
             return w;
         }},
        {"E3 breakdown",
         [&e3Record] {
             auto* w = new e3::TfiE3PlusPinCodesDet;
             w->LoadBreakdownTab(e3Record, 161);
             w->TabCode = 161;
             w->ShowOnlyTab();
             return w;
         }},
        {"counterparty movement", [] { return new documents::TfiNewKinisiTameioy; }},
    };
    // The program's real modal boxes, each answered by a click through the window system, and the
    // save buttons clicked through it too.
    RealBoxes boxes;
    QStringList opened;
    for (const auto& win : windows) {
        SCOPED_TRACE(win.name);
        dialogs().reset();
        answerNo(20);
        const std::unique_ptr<QDialog> w(win.open());
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        opened << w->objectName();
        visit(*w, QString::fromUtf8(win.name));
    }
    EXPECT_GE(boxes.shown(), tried.size());
    dialogs().reset();
    reportFaults();
    // Every one of them had a save and a number field the clerk types in.
    for (const QString& name : std::as_const(opened))
        EXPECT_TRUE(std::any_of(tried.cbegin(), tried.cend(), [&](const QString& t) { return t.startsWith(name + QStringLiteral(" > ")); }))
            << str(name) << "\n" << listed.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace vlt::test
