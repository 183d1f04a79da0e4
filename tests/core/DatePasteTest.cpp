// A text pasted into a date field (Ctrl+V, Shift+Insert, the field's menu, a drop, the middle
// button) replaces the whole field and is read as one date, whatever the caret or the selection;
// what is no date the field takes is shown as pasted and refused as the field is left, naming it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DateReading.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

using test::str;
using test::u8;

// The refusals of a pasted text: no date at all, a date that does not exist, a date of a year the
// document mask cannot show.
QString pasteNoDate(const char* pasted) {
    return u8("Το «%1» δεν είναι ημερομηνία: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε το.").arg(u8(pasted));
}
QString pasteNoSuchDate(const char* pasted) { return u8("Η ημερομηνία «%1» δεν υπάρχει.").arg(u8(pasted)); }
QString pasteOutsideCentury(const char* pasted) {
    return u8("Η ημερομηνία «%1» είναι εκτός των ετών 2000 έως 2099 που δέχεται το πεδίο.").arg(u8(pasted));
}

// A shown, active dialog: a date field holding 10/04/2024 (in the mask asked for), a plain field
// beside it (Tab's next stop) and a «Αποθήκευση» button that notes the date it finds.
struct DateDesk {
    std::unique_ptr<QDialog> window = std::make_unique<QDialog>();
    TMaskEditDate* date = new TMaskEditDate;
    QLineEdit* other = new QLineEdit;
    QPushButton* save = new QPushButton(QStringLiteral("Αποθήκευση"));
    QStringList saved;  // DateStr as each save found it

    explicit DateDesk(bool fullYear) {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(date);
        layout->addWidget(other);
        layout->addWidget(save);
        date->setFullYear(fullYear);
        date->setDateStr(QStringLiteral("2024/04/10"));
        QObject::connect(save, &QPushButton::clicked, window.get(), [this] { saved << date->DateStr(); });
        window->resize(320, 140);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        date->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), date);
        test::dialogs().reset();
    }
    void tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
};

using test::Caret;
using test::caretName;
using test::caretPoint;
using test::ctrlV;
using test::kCarets;

// Places the caret of the date field as the clerk does; the focus stays in the field.
void placeCaretInField(QLineEdit* e, Caret c) {
    test::placeCaret(e, c);
    ASSERT_EQ(QApplication::focusWidget(), e);
}

// The reading itself and the field that takes the paste: each text pasted with Ctrl+V at the end
// of a field holding 10/04/2024, in the document mask and in the full-year mask, is the one date
// it names or is refused, named as pasted; refused, it stays as pasted and the stored date stays.
TEST(DatePaste, EachTextIsOneDateOrRefusedInBothMasks) {
    struct Outcome {
        const char* date;  // "dd/mm/yyyy", "" for an empty field; null when refused
        QString refusal;
    };
    struct Case {
        const char* pasted;
        Outcome document, fullYear;
    };
    const auto date = [](const char* d) { return Outcome{d, {}}; };
    const auto refused = [](const QString& r) { return Outcome{nullptr, r}; };
    const std::vector<Case> cases = {
        {"16-03-2024", date("16/03/2024"), date("16/03/2024")},
        {"16.03.2024", date("16/03/2024"), date("16/03/2024")},
        {" 16/03/2024 ", date("16/03/2024"), date("16/03/2024")},
        {"2024-03-16", date("16/03/2024"), date("16/03/2024")},
        {"160324", date("16/03/2024"), date("16/03/2024")},
        {"16032024", date("16/03/2024"), date("16/03/2024")},
        {"31-02-2024", refused(pasteNoSuchDate("31-02-2024")), refused(pasteNoSuchDate("31-02-2024"))},
        {"16-03-24", date("16/03/2024"), date("16/03/2024")},
        {"1-3-2024", date("01/03/2024"), date("01/03/2024")},
        {"16/03/1999", refused(pasteOutsideCentury("16/03/1999")), date("16/03/1999")},
        {"16-03-1999", refused(pasteOutsideCentury("16-03-1999")), date("16/03/1999")},
        {"abc", refused(pasteNoDate("abc")), refused(pasteNoDate("abc"))},
        {"16/03", refused(pasteNoDate("16/03")), refused(pasteNoDate("16/03"))},
        // a spreadsheet's cell, a copy of a field's blanks, the stored order, mixed separators
        {"16/03/2024\r\n", date("16/03/2024"), date("16/03/2024")},
        {"5_/3_/2024", date("05/03/2024"), date("05/03/2024")},
        {"2024/03/16", date("16/03/2024"), date("16/03/2024")},
        {"16-03/2024", refused(pasteNoDate("16-03/2024")), refused(pasteNoDate("16-03/2024"))},
        {"1603202", refused(pasteNoDate("1603202")), refused(pasteNoDate("1603202"))},
        {"16/3/20245", refused(pasteNoDate("16/3/20245")), refused(pasteNoDate("16/3/20245"))},
        {"29.02.2023", refused(pasteNoSuchDate("29.02.2023")), refused(pasteNoSuchDate("29.02.2023"))},
        {"00/01/2024", refused(pasteNoSuchDate("00/01/2024")), refused(pasteNoSuchDate("00/01/2024"))},
        {"1/1/2100", refused(pasteOutsideCentury("1/1/2100")), date("01/01/2100")},
        // blanks only: an empty date, as the clerk emptying the field
        {"  ", date(""), date("")},
    };
    for (const bool fullYear : {false, true}) {
        for (const Case& c : cases) {
            const Outcome& o = fullYear ? c.fullYear : c.document;
            SCOPED_TRACE(std::string("«") + c.pasted + (fullYear ? "» in the full-year mask" : "» in the document mask"));
            const QString pasted = pastedText(u8(c.pasted));
            EXPECT_EQ(str(readPastedDate(pasted, !fullYear)), o.date ? o.date : "");
            EXPECT_EQ(str(pastedDateRefusal(pasted, !fullYear)), str(o.refusal));

            DateDesk d(fullYear);
            placeCaretInField(d.date, Caret::End);
            ctrlV(u8(c.pasted));
            // The whole field is what was pasted: the date (none: the empty mask), or the text as pasted.
            EXPECT_EQ(d.date->showsPastedText(), !o.date);
            EXPECT_EQ(str(d.date->shownDate()), o.date ? o.date : "");
            if (o.date && *o.date) EXPECT_EQ(str(d.date->displayText()), o.date);
            if (!o.date) EXPECT_EQ(str(d.date->displayText()), str(pasted));
            QSignalSpy exited(d.date, &QxEdit::exited);
            d.tab();
            EXPECT_EQ(test::dialogs().messages, o.refusal.isEmpty() ? QStringList() : QStringList{o.refusal});
            if (o.date) {
                EXPECT_EQ(str(d.date->DateStr()), *o.date ? str(FlipDateOrder(u8(o.date))) : "");
                EXPECT_EQ(QApplication::focusWidget(), d.other);
                EXPECT_EQ(exited.count(), 1);
                continue;
            }
            // Refused: kept as pasted, the stored date kept, the focus back; a save finds it so too.
            EXPECT_EQ(str(d.date->displayText()), str(pasted));
            EXPECT_EQ(str(d.date->DateStr()), "2024/04/10");
            EXPECT_EQ(QApplication::focusWidget(), d.date);
            EXPECT_EQ(exited.count(), 0);
            test::dialogs().reset();
            EXPECT_FALSE(leaveTypingField());
            EXPECT_EQ(test::dialogs().messages, QStringList{o.refusal});
            EXPECT_EQ(str(d.date->DateStr()), "2024/04/10");
        }
    }
}

// Every way of pasting, wherever the caret stands or whatever is selected: a date replaces the
// whole field (never dropped at the end, mixed into the date there or read with another century);
// a text that is no date the field takes replaces it too, as pasted, and is refused on leaving.
TEST(DatePaste, EveryWayOfPastingReplacesTheWholeField) {
    struct Way {
        const char* name;
        std::function<void(TMaskEditDate*, const QString&)> paste;
    };
    std::vector<Way> ways = {
        {"Ctrl+V", [](TMaskEditDate*, const QString& t) { ctrlV(t); }},
        {"the field's menu",
         [](TMaskEditDate* e, const QString& t) {
             QApplication::clipboard()->setText(t);
             // The menu key's menu, its «Paste» clicked.
             QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, e->rect().center(), e->mapToGlobal(e->rect().center()));
             QCoreApplication::sendEvent(e, &menuKey);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
             QAction* paste = nullptr;
             for (QAction* a : menu->actions())
                 if (!pasteKey.isEmpty() && a->text().endsWith(pasteKey)) paste = a;
             ASSERT_NE(paste, nullptr);
             ASSERT_TRUE(paste->isEnabled());
             QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
             QCoreApplication::processEvents();
             ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
             // The desktop gives the window back its activation as the menu goes.
             if (!e->window()->isActiveWindow()) {
                 e->window()->activateWindow();
                 ASSERT_TRUE(QTest::qWaitForWindowActive(e->window()));
             }
         }},
        {"a drop",
         [](TMaskEditDate* e, const QString& t) {
             QMimeData data;
             data.setText(t);
             const QPoint at = caretPoint(e, 2);
             QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(e, &enter);
             QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(e, &move);
             QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(e, &drop);
             EXPECT_TRUE(drop.isAccepted());
             EXPECT_EQ(drop.dropAction(), Qt::CopyAction);  // never taken away from where it came
         }},
    };
    // Shift+Insert where the desktop's keys paste with it.
    if (QKeySequence::keyBindings(QKeySequence::Paste).contains(QKeySequence(Qt::SHIFT | Qt::Key_Insert)))
        ways.push_back({"Shift+Insert", [](TMaskEditDate*, const QString& t) {
                            QApplication::clipboard()->setText(t);
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
                        }});
    // The middle button where the desktop keeps a selection to paste (X11; not the offscreen one).
    if (QApplication::clipboard()->supportsSelection())
        ways.push_back({"the middle button", [](TMaskEditDate* e, const QString& t) {
                            QApplication::clipboard()->setText(t, QClipboard::Selection);
                            QTest::mouseClick(e, Qt::MiddleButton, {}, caretPoint(e, 7));
                        }});
    const struct {
        const char* pasted;
        const char* shown;    // what the field shows after the paste
        const char* dateStr;  // after Tab
        QString refusal;
    } texts[] = {
        {"16-03-2024", "16/03/2024", "2024/03/16", {}},
        {"20/05/2024", "20/05/2024", "2024/05/20", {}},
        {"16-03-1999", "16-03-1999", "2024/04/10", pasteOutsideCentury("16-03-1999")},
    };
    for (const Way& way : ways) {
        for (const Caret caret : kCarets) {
            for (const auto& t : texts) {
                SCOPED_TRACE(std::string("«") + t.pasted + "» by " + way.name + " after " + caretName(caret));
                DateDesk d(false);
                placeCaretInField(d.date, caret);
                way.paste(d.date, u8(t.pasted));
                EXPECT_EQ(str(d.date->displayText()), t.shown);
                EXPECT_EQ(QApplication::focusWidget(), d.date);
                d.tab();
                EXPECT_EQ(test::dialogs().messages, t.refusal.isEmpty() ? QStringList() : QStringList{t.refusal});
                EXPECT_EQ(str(d.date->DateStr()), t.dateStr);
            }
        }
    }
}

// A drop on a field the clerk is not in enters it first, so that its leaving reads what was dropped.
TEST(DatePaste, ADropOnAnotherFieldEntersIt) {
    DateDesk d(false);
    d.other->setFocus(Qt::TabFocusReason);
    QMimeData data;
    data.setText(QStringLiteral("16.03.2024"));
    QDragEnterEvent enter(caretPoint(d.date, 9), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d.date, &enter);
    QDropEvent drop(caretPoint(d.date, 9), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d.date, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(QApplication::focusWidget(), d.date);
    EXPECT_EQ(str(d.date->displayText()), "16/03/2024");
    d.tab();
    EXPECT_EQ(str(d.date->DateStr()), "2024/03/16");
}

// A refused paste stands until the clerk mends it: in place, as pasted text; typed over whole,
// through the mask as always; emptied. A record the window shows puts the mask back.
TEST(DatePaste, ARefusedPasteIsMendedTypedOverOrEmptied) {
    struct Case {
        const char* name;
        std::function<void(DateDesk&)> mend;
        const char* dateStr;
    };
    const std::vector<Case> cases = {
        {"mended in place",
         [](DateDesk& d) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("28"));
             EXPECT_EQ(str(d.date->displayText()), "28-02-2024");
         },
         "2024/02/28"},
        {"typed over whole",
         [](DateDesk& d) {
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("050324"));
             EXPECT_EQ(str(d.date->displayText()), "05/03/2024");  // the mask again
         },
         "2024/03/05"},
        {"typed over whole, day and month only first",
         [](DateDesk& d) {
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5/3/"));
             EXPECT_EQ(str(d.date->displayText()), "5_/3_/20__");
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25"));
         },
         "2025/03/05"},
        {"emptied",
         [](DateDesk&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
         },
         ""},
        {"pasted again", [](DateDesk&) { ctrlV(QStringLiteral("28/02/2024")); }, "2024/02/28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DateDesk d(false);
        ctrlV(QStringLiteral("31-02-2024"));
        d.tab();
        ASSERT_EQ(test::dialogs().messages, QStringList{pasteNoSuchDate("31-02-2024")});
        ASSERT_EQ(QApplication::focusWidget(), d.date);
        EXPECT_EQ(str(d.date->selectedText()), "31-02-2024");  // the focus back, the text selected
        test::dialogs().reset();
        c.mend(d);
        d.tab();
        EXPECT_TRUE(test::dialogs().messages.isEmpty()) << str(test::dialogs().messages.join(u'|'));
        EXPECT_EQ(str(d.date->DateStr()), c.dateStr);
        EXPECT_EQ(QApplication::focusWidget(), d.other);
        EXPECT_FALSE(d.date->showsPastedText());
    }
    // The window shows another record: the mask again, with the record's date.
    DateDesk d(false);
    ctrlV(QStringLiteral("abc"));
    ASSERT_TRUE(d.date->showsPastedText());
    d.date->setDateStr(QStringLiteral("2024/01/02"));
    EXPECT_FALSE(d.date->showsPastedText());
    EXPECT_EQ(str(d.date->displayText()), "02/01/2024");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0304"));
    EXPECT_EQ(str(d.date->displayText()), "03/04/20__");
}

// A save pressed at once after the paste, without Tab, leaves the field first: it finds the date
// pasted, or nothing when the paste is refused.
TEST(DatePaste, ASaveAtOnceFindsThePastedDate) {
    const struct {
        const char* pasted;
        bool taken;
    } cases[] = {{"16-03-2024", true}, {"16/03/1999", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        DateDesk d(false);
        placeCaretInField(d.date, Caret::End);
        ctrlV(u8(c.pasted));
        test::click(d.save);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        if (c.taken) {
            EXPECT_EQ(d.saved, QStringList{QStringLiteral("2024/03/16")});
            EXPECT_TRUE(test::dialogs().messages.isEmpty());
        } else {
            EXPECT_TRUE(d.saved.isEmpty());
            EXPECT_EQ(test::dialogs().messages, QStringList{pasteOutsideCentury(c.pasted)});
            EXPECT_EQ(QApplication::focusWidget(), d.date);
        }
    }
}

// The refusal of a paste in a real modal box, answered by a click through the window system: the
// click on «Αποθήκευση» that left the field meets the box with its release, the save never runs,
// and the field keeps what was pasted, the focus in it.
TEST(DatePaste, ARefusedPasteIsSaidInARealBox) {
    test::RealBoxes boxes;
    DateDesk d(false);
    placeCaretInField(d.date, Caret::End);
    ctrlV(QStringLiteral(" 31.02.2024 "));
    test::clickAsDesktop(d.save);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown(), 1);
    EXPECT_EQ(test::dialogs().messages, QStringList{pasteNoSuchDate("31.02.2024")});
    EXPECT_TRUE(d.saved.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), d.date);
    EXPECT_EQ(str(d.date->displayText()), "31.02.2024");
    EXPECT_EQ(str(d.date->DateStr()), "2024/04/10");
    // Mended and saved by the click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    test::clickAsDesktop(d.save);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown(), 1);
    EXPECT_EQ(d.saved, QStringList{QStringLiteral("2024/02/29")});
}

// A read-only date field takes no paste.
TEST(DatePaste, AReadOnlyFieldTakesNone) {
    DateDesk d(false);
    d.date->setReadOnly(true);
    placeCaretInField(d.date, Caret::End);
    ctrlV(QStringLiteral("abc"));
    EXPECT_EQ(str(d.date->displayText()), "10/04/2024");
    EXPECT_FALSE(d.date->showsPastedText());
}

}  // namespace
