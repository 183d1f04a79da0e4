// A text pasted into a date field (Ctrl+V, Shift+Insert, the field's menu, a drop, the middle
// button) replaces the whole field and is read as one date, whatever the caret or the selection;
// what is no date the field takes is shown as pasted and refused as the field is left, naming it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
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
#include "platform/GreekQtTexts.h"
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
// The refusals of a year of four digits a full-year field does not take, pasted and typed.
QString pasteOutsideFullYears(const char* pasted) {
    return u8("Η ημερομηνία «%1» είναι εκτός των ετών 1900 έως 2099 που δέχεται το πεδίο.").arg(u8(pasted));
}
QString typedOutsideFullYears(const char* typed) {
    return u8("Η ημερομηνία %1 είναι εκτός των ετών 1900 έως 2099 που δέχεται το πεδίο.").arg(u8(typed));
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
        {"1/1/2100", refused(pasteOutsideCentury("1/1/2100")), refused(pasteOutsideFullYears("1/1/2100"))},
        {"01/01/1900", refused(pasteOutsideCentury("01/01/1900")), date("01/01/1900")},
        {"31.12.1899", refused(pasteOutsideCentury("31.12.1899")), refused(pasteOutsideFullYears("31.12.1899"))},
        {"16/03/0024", refused(pasteOutsideCentury("16/03/0024")), refused(pasteOutsideFullYears("16/03/0024"))},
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
            if (o.date && *o.date) {
                EXPECT_EQ(str(d.date->displayText()), o.date);
            }
            if (!o.date) {
                EXPECT_EQ(str(d.date->displayText()), str(pasted));
            }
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

// ---- Two year digits where the field holds the full year ------------------------------------

// Two year digits in a field that holds the full year name a year of the hundred years that run
// from 80 before the current year to 19 after it, typed (as the full-year mask shows them) or
// pasted; the edges move with the current year. The document mask's fixed "20" reads the same
// pasted digits as 20yy whatever the year.
TEST(DateReading, TwoYearDigitsOfAFullYearFieldFallInTheHundredYearsAroundTheCurrentYear) {
    const struct {
        int currentYear;
        const char* shown;     // the digits typed, as the full-year mask shows them
        const char* pasted;
        const char* date;      // read by a full-year field
        const char* document;  // the paste read by the document mask
    } cases[] = {
        {2026, "01/01/46__", "010146", "01/01/1946", "01/01/2046"},  // the first year of the hundred
        {2026, "31/12/45__", "31-12-45", "31/12/2045", "31/12/2045"},  // the last
        {2026, "16/03/80__", "16/03/80", "16/03/1980", "16/03/2080"},
        {2026, "15/03/95__", "150395", "15/03/1995", "15/03/2095"},
        {2026, "31/12/24__", "311224", "31/12/2024", "31/12/2024"},
        {2026, "31/12/30__", "311230", "31/12/2030", "31/12/2030"},
        {2026, "01/01/00__", "1.1.00", "01/01/2000", "01/01/2000"},
        {2026, "29/02/00__", "290200", "29/02/2000", "29/02/2000"},
        {2000, "01/01/20__", "010120", "01/01/1920", "01/01/2020"},
        {2000, "31/12/19__", "311219", "31/12/2019", "31/12/2019"},
        {2080, "01/01/00__", "010100", "01/01/2000", "01/01/2000"},
        {2080, "31/12/99__", "311299", "31/12/2099", "31/12/2099"},
        {1990, "01/01/10__", "010110", "01/01/1910", "01/01/2010"},
        {1990, "31/12/09__", "31/12/09", "31/12/2009", "31/12/2009"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " in " + std::to_string(c.currentYear));
        EXPECT_EQ(yearOfTwoDigits(QString::fromLatin1(c.shown).mid(6, 2).toInt(), c.currentYear),
                  QString::fromLatin1(c.date).right(4).toInt());
        EXPECT_EQ(str(readTypedDate(u8(c.shown), true, c.currentYear)), c.date);
        EXPECT_EQ(str(typedDateRefusal(u8(c.shown), true, c.currentYear)), "");
        EXPECT_EQ(str(readPastedDate(pastedText(u8(c.pasted)), false, c.currentYear)), c.date);
        EXPECT_EQ(str(pastedDateRefusal(pastedText(u8(c.pasted)), false, c.currentYear)), "");
        EXPECT_EQ(str(readPastedDate(pastedText(u8(c.pasted)), true, c.currentYear)), c.document);
    }
    // The day read in the year the digits name: 29/02 of 1900 and of 1947 does not exist.
    EXPECT_EQ(str(typedDateRefusal(QStringLiteral("29/02/00__"), true, 1970)), str(u8("Η ημερομηνία 29/02/1900 δεν υπάρχει.")));
    EXPECT_EQ(str(typedDateRefusal(QStringLiteral("29/02/47__"), true, 2026)), str(u8("Η ημερομηνία 29/02/1947 δεν υπάρχει.")));
    EXPECT_EQ(str(pastedDateRefusal(QStringLiteral("29.02.00"), false, 1970)), str(pasteNoSuchDate("29.02.00")));
    // The fields read with the clock's year.
    const int thisYear = QDate::currentDate().year();
    for (const char* shown : {"16/03/80__", "31/12/45__", "01/01/46__"}) {
        EXPECT_EQ(str(readTypedDate(u8(shown), true)), str(readTypedDate(u8(shown), true, thisYear))) << shown;
        EXPECT_EQ(str(TMaskEditDate::normalized(u8(shown), true)), str(readTypedDate(u8(shown), true, thisYear))) << shown;
    }
    for (const char* pasted : {"160380", "31-12-45", "010146"})
        EXPECT_EQ(str(readPastedDate(u8(pasted), false)), str(readPastedDate(u8(pasted), false, thisYear))) << pasted;
}

// Four year digits in a field that holds the full year: 1900 to 2099 are taken, any other year is
// refused by name, typed or pasted. The document mask (its fixed "20") reads what it shows.
TEST(DateReading, AFullYearFieldTakesFourYearDigitsFrom1900To2099) {
    const struct {
        const char* shown;
        bool taken;
    } cases[] = {{"01/01/1900", true},  {"31/12/2099", true},  {"31/12/1899", false}, {"01/01/2100", false},
                 {"16/03/0024", false}, {"16/03/0001", false}, {"16/03/9999", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(str(readTypedDate(u8(c.shown), true, 2026)), c.taken ? c.shown : "");
        EXPECT_EQ(str(typedDateRefusal(u8(c.shown), true, 2026)), c.taken ? "" : str(typedOutsideFullYears(c.shown)));
        EXPECT_EQ(str(readPastedDate(u8(c.shown), false, 2026)), c.taken ? c.shown : "");
        EXPECT_EQ(str(pastedDateRefusal(u8(c.shown), false, 2026)), c.taken ? "" : str(pasteOutsideFullYears(c.shown)));
    }
    // A year of no day: 31/02 does not exist, whatever the year.
    EXPECT_EQ(str(typedDateRefusal(QStringLiteral("31/02/0024"), true, 2026)), str(u8("Η ημερομηνία 31/02/0024 δεν υπάρχει.")));
    EXPECT_EQ(str(readTypedDate(QStringLiteral("16/03/2080"), false, 2026)), "16/03/2080");
    // A record's date a full-year field is given to show: read as typed, or shown as it stands.
    EXPECT_EQ(str(fullYearDateToShow(QStringLiteral("16/03/80"))), str(readTypedDate(QStringLiteral("16/03/80__"), true)));
    EXPECT_EQ(str(fullYearDateToShow(QStringLiteral("16/03/0024"))), "16/03/0024");
    EXPECT_EQ(str(fullYearDateToShow(QStringLiteral("16/03/1985"))), "16/03/1985");
    EXPECT_EQ(str(fullYearDateToShow(QStringLiteral("abc"))), "");
}

// Typed or pasted into a field that holds the full year, a date of two year digits is the date a
// clerk means (the rows hold for a current year from 2011 to 2060) and shows its four year digits
// once left; a year of four digits outside 1900 to 2099 is refused by name and the date held
// stays. The document mask reads the same keys as it always has.
TEST(DateTwoDigitYear, TypedOrPastedIntoEitherMask) {
    struct Outcome {
        const char* dateStr;  // null: refused
        QString refusal;
    };
    const auto date = [](const char* d) { return Outcome{d, {}}; };
    const auto refused = [](const QString& r) { return Outcome{nullptr, r}; };
    const struct {
        const char* text;
        Outcome fullTyped, fullPasted, documentTyped, documentPasted;
    } cases[] = {
        {"160380", date("1980/03/16"), date("1980/03/16"), date("2080/03/16"), date("2080/03/16")},
        {"16/03/80", date("1980/03/16"), date("1980/03/16"), date("2080/03/16"), date("2080/03/16")},
        {"150395", date("1995/03/15"), date("1995/03/15"), date("2095/03/15"), date("2095/03/15")},
        {"311224", date("2024/12/31"), date("2024/12/31"), date("2024/12/31"), date("2024/12/31")},
        {"311230", date("2030/12/31"), date("2030/12/31"), date("2030/12/31"), date("2030/12/31")},
        {"16/03/0024", refused(typedOutsideFullYears("16/03/0024")), refused(pasteOutsideFullYears("16/03/0024")),
         date("2000/03/16"), refused(pasteOutsideCentury("16/03/0024"))},
    };
    for (const bool fullYear : {true, false}) {
        for (const bool pasted : {false, true}) {
            for (const auto& c : cases) {
                const Outcome& o = fullYear ? (pasted ? c.fullPasted : c.fullTyped) : (pasted ? c.documentPasted : c.documentTyped);
                SCOPED_TRACE(std::string("«") + c.text + (pasted ? "» pasted" : "» typed") +
                             (fullYear ? " into the full-year mask" : " into the document mask"));
                DateDesk d(fullYear);
                test::typeOrPaste(QApplication::focusWidget(), QString::fromLatin1(c.text), pasted);
                d.tab();
                EXPECT_EQ(test::dialogs().messages, o.refusal.isEmpty() ? QStringList() : QStringList{o.refusal});
                if (!o.dateStr) {
                    EXPECT_EQ(QApplication::focusWidget(), d.date);
                    EXPECT_EQ(str(d.date->DateStr()), "2024/04/10");
                    continue;
                }
                EXPECT_EQ(QApplication::focusWidget(), d.other);
                EXPECT_EQ(str(d.date->DateStr()), o.dateStr);
                EXPECT_EQ(str(d.date->displayText()), str(FlipDateOrder(QString::fromLatin1(o.dateStr))));
            }
        }
    }
}

// ---- Undo: what the field held, never an empty field it did not hold -------------------------

// The Greek captions of Qt's own menus, for the scope.
struct GreekMenus {
    GreekQtTexts* texts = new GreekQtTexts(qApp);
    GreekMenus() {
        EXPECT_TRUE(texts->read(GreekQtTexts::shippedFile()));
        QCoreApplication::installTranslator(texts);
    }
    ~GreekMenus() {
        QCoreApplication::removeTranslator(texts);
        delete texts;
    }
    GreekMenus(const GreekMenus&) = delete;
    GreekMenus& operator=(const GreekMenus&) = delete;
};

// Opens the field's own menu by the menu key and clicks its item whose caption begins with
// `caption` («&Αναίρεση», «Διαγραφή»); false when the item is missing or disabled.
bool clickMenuItem(QLineEdit* e, const QString& caption) {
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, e->rect().center(), e->mapToGlobal(e->rect().center()));
    QCoreApplication::sendEvent(e, &menuKey);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(caption)) item = a;
    const bool enabled = item && item->isEnabled();
    if (enabled) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    else menu->close();
    QCoreApplication::processEvents();
    if (!e->window()->isActiveWindow()) {
        e->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(e->window()));
    }
    return enabled;
}

const QString kUndoItem = QStringLiteral("&Αναίρεση");

void ctrlZ() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier); }
void ctrlY() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier); }

bool blankMask(const QString& shown) { return shown.isEmpty() || shown == u"__/__/____" || shown == u"__/__/20__"; }

// What the field shows after each Ctrl+Z, until one changes nothing (at most 20).
QStringList undoneToTheStart(TMaskEditDate* e) {
    QStringList shown;
    for (int i = 0; i < 20; ++i) {
        const QString before = e->displayText();
        ctrlZ();
        if (e->displayText() == before) break;
        shown << e->displayText();
    }
    return shown;
}

// An undo after a paste, taken or refused, gives back the date the field held, in its mask, by
// Ctrl+Z and by the «Αναίρεση» of the field's own menu: Tab takes it without a word and a save at
// once finds it.
TEST(DateUndo, AnUndoAfterAPasteGivesBackTheDateHeld) {
    GreekMenus greek;
    const struct {
        const char* name;
        std::function<void(TMaskEditDate*)> undo;
    } ways[] = {
        {"Ctrl+Z", [](TMaskEditDate*) { ctrlZ(); }},
        {"the menu's «Αναίρεση»", [](TMaskEditDate* e) { EXPECT_TRUE(clickMenuItem(e, kUndoItem)); }},
    };
    for (const bool fullYear : {false, true}) {
        for (const auto& way : ways) {
            for (const char* pasted : {"abc", "31-02-2024", "16-03-2024", "16/03/1999", "16/03/0024", "   "}) {
                for (const bool save : {false, true}) {
                    SCOPED_TRACE(std::string("«") + pasted + "» undone by " + way.name + (fullYear ? " in the full-year mask" : "") +
                                 (save ? ", saved at once" : ", left by Tab"));
                    DateDesk d(fullYear);
                    placeCaretInField(d.date, Caret::End);
                    ctrlV(u8(pasted));
                    ASSERT_NE(str(d.date->displayText()), "10/04/2024");
                    way.undo(d.date);
                    ASSERT_EQ(QApplication::focusWidget(), d.date);
                    EXPECT_EQ(str(d.date->displayText()), "10/04/2024");
                    EXPECT_FALSE(d.date->showsPastedText());
                    EXPECT_EQ(str(d.date->selectedText()), "10/04/2024");  // typing replaces it
                    if (save) {
                        test::click(d.save);
                        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                        EXPECT_EQ(d.saved, QStringList{QStringLiteral("2024/04/10")});
                    } else {
                        d.tab();
                        EXPECT_EQ(QApplication::focusWidget(), d.other);
                    }
                    EXPECT_TRUE(test::dialogs().messages.isEmpty()) << str(test::dialogs().messages.join(u'|'));
                    EXPECT_EQ(str(d.date->DateStr()), "2024/04/10");
                }
            }
        }
    }
}

// Pastes one after another, refused and taken, are undone one at a time back to the date held
// first, each with the mask it had, and done again by Ctrl+Y; an undo past the first paste changes
// nothing. What is left is taken or refused as it stands.
TEST(DateUndo, RepeatedPastesUndoOneAtATimeAndRedoAgain) {
    for (const bool fullYear : {false, true}) {
        SCOPED_TRACE(fullYear ? "full-year mask" : "document mask");
        DateDesk d(fullYear);
        const char* pastes[] = {"abc", "16-03-2024", "31-02-2024", "20.05.2024"};
        QStringList shown{QStringLiteral("10/04/2024")};
        QList<bool> asPasted{false};
        for (const char* p : pastes) {
            ctrlV(u8(p));
            shown << d.date->displayText();
            asPasted << d.date->showsPastedText();
        }
        EXPECT_EQ(shown, (QStringList{"10/04/2024", "abc", "16/03/2024", "31-02-2024", "20/05/2024"}));
        for (qsizetype i = shown.size() - 2; i >= 0; --i) {
            ctrlZ();
            EXPECT_EQ(d.date->displayText(), shown[i]) << "undo to " << i;
            EXPECT_EQ(d.date->showsPastedText(), asPasted[i]) << "undo to " << i;
        }
        ctrlZ();
        EXPECT_EQ(str(d.date->displayText()), "10/04/2024");
        for (qsizetype i = 1; i < shown.size(); ++i) {
            ctrlY();
            EXPECT_EQ(d.date->displayText(), shown[i]) << "redo to " << i;
            EXPECT_EQ(d.date->showsPastedText(), asPasted[i]) << "redo to " << i;
        }
        ctrlY();
        EXPECT_EQ(str(d.date->displayText()), "20/05/2024");
        // Back to the refused paste: refused as it stands; back to the date before: taken.
        ctrlZ();
        d.tab();
        EXPECT_EQ(test::dialogs().messages, QStringList{pasteNoSuchDate("31-02-2024")});
        ASSERT_EQ(QApplication::focusWidget(), d.date);
        test::dialogs().reset();
        ctrlZ();
        d.tab();
        EXPECT_TRUE(test::dialogs().messages.isEmpty()) << str(test::dialogs().messages.join(u'|'));
        EXPECT_EQ(str(d.date->DateStr()), "2024/03/16");
        // A paste after an undo is a new step: nothing left to do again.
        d.date->setFocus(Qt::TabFocusReason);
        ctrlZ();
        EXPECT_EQ(str(d.date->displayText()), "abc");
        ctrlV(QStringLiteral("01/02/2024"));
        ctrlY();
        EXPECT_EQ(str(d.date->displayText()), "01/02/2024");
        ctrlZ();
        EXPECT_EQ(str(d.date->displayText()), "abc");
    }
}

// What Ctrl+Z undid, Ctrl+Y does again, as Ctrl+Shift+Z does, whichever of the two the desktop's
// own keys name: a date pasted, a text pasted that is no date (shown as pasted again), a key typed,
// in both masks; what is done again is left as it would have been, taken or refused by name.
TEST(DateUndo, CtrlYRedoesAsCtrlShiftZDoes) {
    const struct {
        const char* name;
        Qt::KeyboardModifiers mods;
        Qt::Key key;
    } redoKeys[] = {{"Ctrl+Y", Qt::ControlModifier, Qt::Key_Y}, {"Ctrl+Shift+Z", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z}};
    const struct {
        const char* name;
        std::function<void()> edit;
        const char* dateStr;  // taken on Tab; null: refused
        std::function<QString(bool fullYear)> refusal;
    } edits[] = {
        {"a date pasted", [] { ctrlV(QStringLiteral("16-03-2024")); }, "2024/03/16", {}},
        {"a text pasted that is no date", [] { ctrlV(QStringLiteral("abc")); }, nullptr, [](bool) { return pasteNoDate("abc"); }},
        {"a key typed",
         [] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
         },
         "2024/04/20", {}},
        {"a paste and a key typed after it",
         [] {
             ctrlV(QStringLiteral("16-03-2024"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
         },
         nullptr, [](bool fullYear) { return TMaskEditDate::dateRefusal(QStringLiteral("16/03/202_"), fullYear); }},
    };
    for (const auto& r : redoKeys) {
        for (const bool fullYear : {false, true}) {
            for (const auto& e : edits) {
                SCOPED_TRACE(std::string(e.name) + " done again by " + r.name + (fullYear ? " in the full-year mask" : " in the document mask"));
                DateDesk d(fullYear);
                const QString before = d.date->displayText();
                e.edit();
                const QString after = d.date->displayText();
                const bool afterPasted = d.date->showsPastedText();
                ASSERT_NE(str(after), str(before));
                // Undone to the start, then done again to the end.
                const QStringList back = undoneToTheStart(d.date);
                ASSERT_FALSE(back.isEmpty());
                EXPECT_EQ(str(back.last()), "10/04/2024");
                for (int i = 0; i < 20 && d.date->displayText() != after; ++i) {
                    const QString was = d.date->displayText();
                    QTest::keyClick(QApplication::focusWidget(), r.key, r.mods);
                    ASSERT_NE(str(d.date->displayText()), str(was)) << "nothing done again";
                }
                EXPECT_EQ(str(d.date->displayText()), str(after));
                EXPECT_EQ(d.date->showsPastedText(), afterPasted);
                // Nothing more to do again.
                QTest::keyClick(QApplication::focusWidget(), r.key, r.mods);
                EXPECT_EQ(str(d.date->displayText()), str(after));
                d.tab();
                if (e.dateStr) {
                    EXPECT_TRUE(test::dialogs().messages.isEmpty()) << str(test::dialogs().messages.join(u'|'));
                    EXPECT_EQ(str(d.date->DateStr()), e.dateStr);
                    EXPECT_EQ(QApplication::focusWidget(), d.other);
                } else {
                    EXPECT_EQ(test::dialogs().messages, QStringList{e.refusal(fullYear)});
                    EXPECT_EQ(str(d.date->DateStr()), "2024/04/10");
                    EXPECT_EQ(QApplication::focusWidget(), d.date);
                }
            }
        }
    }
}

// Keys typed undo as a line edit undoes them, and then each paste before them: typed over the
// date, typed to mend a refused paste, typed over a refused paste whole, deleted by the menu's
// «Διαγραφή». No undo shows an empty field where the clerk did not empty it.
TEST(DateUndo, TypedKeysUndoAsBeforeThenThePastes) {
    GreekMenus greek;
    const struct {
        const char* name;
        std::function<void(DateDesk&)> edit;
        QStringList milestones;  // shown on the way back, in order, before the date held
    } cases[] = {
        {"typed over the date", [](DateDesk&) { QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1603")); }, {}},
        {"a refused paste mended",
         [](DateDesk&) {
             ctrlV(QStringLiteral("31-02-2024"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("28"));
         },
         {"31-02-2024"}},
        {"a refused paste typed over whole",
         [](DateDesk&) {
             ctrlV(QStringLiteral("abc"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("050324"));
         },
         {"abc"}},
        {"a refused paste deleted by the menu",
         [](DateDesk& d) {
             ctrlV(QStringLiteral("abc"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
             EXPECT_TRUE(clickMenuItem(d.date, QStringLiteral("Διαγραφή")));
             EXPECT_EQ(str(d.date->text()), "");  // the clerk emptied it
         },
         {"abc"}},
        {"the date deleted by the menu, then a paste",
         [](DateDesk& d) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
             EXPECT_TRUE(clickMenuItem(d.date, QStringLiteral("Διαγραφή")));
             ctrlV(QStringLiteral("16-03-2024"));
         },
         {}},
    };
    for (const bool fullYear : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fullYear ? " in the full-year mask" : " in the document mask"));
            DateDesk d(fullYear);
            c.edit(d);
            const QStringList back = undoneToTheStart(d.date);
            ASSERT_FALSE(back.isEmpty());
            EXPECT_EQ(str(back.last()), "10/04/2024") << str(back.join(u'|'));
            qsizetype at = 0;
            for (const QString& m : c.milestones) {
                at = back.indexOf(m, at);
                EXPECT_NE(at, -1) << str(m) << " not on the way back: " << str(back.join(u'|'));
            }
            // Empty only where the clerk emptied it (the menu's «Διαγραφή»), never at the end.
            for (qsizetype i = 0; i + 1 < back.size(); ++i) {
                if (blankMask(back[i])) {
                    EXPECT_TRUE(QString::fromLatin1(c.name).contains(QStringLiteral("deleted"))) << str(back.join(u'|'));
                }
            }
            EXPECT_FALSE(blankMask(back.last()));
        }
    }
}

// A record the window shows starts the field's history anew: an undo never brings back the date
// of the record before.
TEST(DateUndo, ARecordShownStartsTheHistoryAnew) {
    DateDesk d(true);
    ctrlV(QStringLiteral("abc"));
    d.date->setDateStr(QStringLiteral("1985/06/15"));
    ctrlZ();
    EXPECT_EQ(str(d.date->displayText()), "15/06/1985");
    EXPECT_FALSE(d.date->showsPastedText());
}


}  // namespace
