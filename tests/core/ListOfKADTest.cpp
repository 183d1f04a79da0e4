/*
 * Tests the activity-code search dialog TfiListOfKAD. They cover its layout when created, sorting
 * by either column, search by typing and by the next and previous buttons, how keys and
 * input-method commits become Greek capitals, the ways a code is chosen or left, the refusal of
 * section rows, and filling from the AllKAD table of a fresh data root. Most tests start from the
 * Window helper, which fills seven codes in a scrambled order and sorts them by code, as a caller
 * does. Modal runs go through test::dialogs(): a queued handler gets the dialog when Execute runs
 * it and returns the result that Execute reports, and messages shown to the user collect in
 * dlgs().messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/TfiListOfKAD.h"
#include "platform/StringGrid.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

test::ScriptedDialogs& dlgs() { return test::dialogs(); }

// The codes in code order; the window is filled in another order and sorted by its caller.
const QStringList kCodes = {QStringLiteral("01.47"), QStringLiteral("10.71"), QStringLiteral("46.11"),
                            QStringLiteral("47.11"), QStringLiteral("47.19"), QStringLiteral("56.10"),
                            QStringLiteral("62.01")};
// Index-aligned with kCodes. 47.11 and 47.19 share one description, so sorting by description
// shows whether equal keys keep their order.
const QStringList kDescrs = {QStringLiteral("ΕΚΤΡΟΦΗ ΠΟΥΛΕΡΙΚΩΝ"),
                             QStringLiteral("ΑΡΤΟΠΟΙΙΑ"),
                             QStringLiteral("ΧΟΝΔΡΙΚΟ ΕΜΠΟΡΙΟ ΜΕΣΩ ΠΡΑΚΤΟΡΩΝ"),
                             QStringLiteral("ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ ΣΕ ΚΑΤΑΣΤΗΜΑΤΑ"),
                             QStringLiteral("ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ ΣΕ ΚΑΤΑΣΤΗΜΑΤΑ"),
                             QStringLiteral("ΕΣΤΙΑΤΟΡΙΑ"),
                             QStringLiteral("ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΣ Η/Υ")};

// A window filled as a caller fills it: row count, codes and descriptions, sort by column 0.
struct Window {
    TfiListOfKAD w;
    Window() {
        // One extra row because grid row 0 is the fixed header, so the seven codes occupy rows 1
        // to 7.
        w.sgKAD->setRowCount(int(kCodes.size()) + 1);
        // Indices into kCodes: row 1 gets 56.10, row 2 gets 47.11, and so on. Index 3 (47.11) is
        // filled before index 4 (47.19), so a stable sort by description keeps 47.11 first.
        const int fillOrder[] = {5, 3, 0, 6, 2, 4, 1};  // 47.11 before 47.19, as in the table
        int r = 1;
        for (int i : fillOrder) {
            w.sgKAD->setCell(0, r, kCodes[i]);
            w.sgKAD->setCell(1, r, kDescrs[i]);
            ++r;
        }
        // The sort brings the rows into kCodes order, which codes() is compared against in the
        // tests.
        w.SortByColumn(0);
    }
    QStringList codes() const {
        QStringList c;
        // Starts at 1 to skip the header row.
        for (int r = 1; r < w.sgKAD->rowCount(); ++r) c << w.sgKAD->cell(0, r);
        return c;
    }
    QString current() const { return w.sgKAD->cell(0, w.sgKAD->row()); }
    void clickRow(int row) {
        // Grid row r is model row r - 1 because the header is not a model row. For example,
        // clickRow(5) clicks model row 4, which is grid row 5, code 47.19.
        const QRect rect = w.sgKAD->visualRect(w.sgKAD->model()->index(row - 1, 1));
        QTest::mouseClick(w.sgKAD->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void clickHeader(int col) {
        // Clicks 20 pixels inside the section, halfway down the header, so the click lands on that
        // column rather than on a section border.
        QHeaderView* h = w.sgKAD->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col) + 20, h->height() / 2));
    }
};

TEST(TfiListOfKAD, CreationShowsTheListWindow) {
    TfiListOfKAD w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Αναζήτηση Κωδικού Αριθμού Δραστηριότητας"));
    EXPECT_EQ(w.sgKAD->cell(0, 0), QStringLiteral("Κωδικός"));
    EXPECT_EQ(w.sgKAD->cell(1, 0), QStringLiteral("Περιγραφή"));
    EXPECT_EQ(w.sgKAD->colCount(), 2);
    EXPECT_EQ(w.sgKAD->fixedRows(), 1);
    EXPECT_EQ(w.sgKAD->colWidth(0), 116);
    EXPECT_EQ(w.sgKAD->colWidth(1), 824);
    EXPECT_EQ(w.sgKAD->defaultRowHeight(), 18);
    EXPECT_TRUE(w.sgKAD->rowSelect());
    // The dialog is already sorted by code when created, before any call to SortByColumn.
    EXPECT_EQ(w.sortedColumn(), 0);
    EXPECT_EQ(w.btSearchNext->text(), QStringLiteral("Επομ. εύρεση"));
    EXPECT_EQ(w.btSearchPrev->text(), QStringLiteral("Προηγ. εύρεση"));
    EXPECT_EQ(w.btSelectKAD->text(), QStringLiteral("Επιλογή Κ.Α.Δ."));
    EXPECT_EQ(w.gbSelectedKAD->title(), QStringLiteral("Επιλεγμένος Κ.Α.Δ."));
    EXPECT_TRUE(w.edCode->isReadOnly());
    // The children are looked up by object name, so renaming a widget fails this check even if the
    // member still exists.
    for (const char* name : {"sgKAD", "edSearchStr", "btSearchNext", "btSearchPrev", "btSelectKAD", "edCode", "lbDescr"})
        EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST(TfiListOfKAD, SortingByDescriptionAndBackRestoresCodeOrder) {
    Window t;
    EXPECT_EQ(t.codes(), kCodes);
    // headerMark tells which column's header carries the sort mark, here the code column.
    EXPECT_EQ(t.w.sgKAD->headerMark(), 0);

    // Descriptions in Greek alphabetical order: ΑΡΤΟΠΟΙΙΑ (10.71), ΕΚΤΡΟΦΗ (01.47), ΕΣΤΙΑΤΟΡΙΑ
    // (56.10), the two ΛΙΑΝΙΚΟ rows, ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΣ and ΧΟΝΔΡΙΚΟ.
    t.w.SortByColumn(1);
    EXPECT_EQ(t.w.sortedColumn(), 1);
    EXPECT_EQ(t.w.sgKAD->headerMark(), 1);
    // Equal descriptions keep their order: 47.11 stays before 47.19.
    EXPECT_EQ(t.codes(), (QStringList{QStringLiteral("10.71"), QStringLiteral("01.47"), QStringLiteral("56.10"),
                                      QStringLiteral("47.11"), QStringLiteral("47.19"), QStringLiteral("62.01"),
                                      QStringLiteral("46.11")}));
    t.w.SortByColumn(0);
    EXPECT_EQ(t.codes(), kCodes);
}

// For a code, the search matches from the start of the code; for a description, anywhere inside
// it. "6" finds 62.01 and not 56.10, which only contains a 6.
TEST(TfiListOfKAD, TypedSearchMatchesCodeBeginningsOrDescriptionWords) {
    struct Case {
        const char* text;
        const char* found;  // the current code afterwards; nullptr: the row stays
    };
    const Case cases[] = {
        {"47", "47.11"},       // begins with 47; 01.47 merely contains it
        {"6", "62.01"},
        {"ΕΜΠΟΡΙΟ", "46.11"},  // the first description that contains it
        {"ΣΤΙΑΤ", "56.10"},
        {"εμπόριο", "46.11"},  // whatever the case and accents
        {"ΕΣΤΊΑΤ", "56.10"},
        {"99", nullptr},
        {"ΠΛΟΙΑ", nullptr},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, so one case's search cannot move the row seen by the next.
        Window t;
        // Row 3 and an empty code box make a failed search visible: the row must stay at 3 and
        // nothing must be written into edCode.
        t.w.sgKAD->setRow(3);
        t.w.edCode->clear();
        // setText rather than typing, so the search runs on the text as given, without the key
        // conversion to capitals.
        t.w.edSearchStr->setText(QString::fromUtf8(c.text));
        if (c.found) {
            EXPECT_EQ(t.current(), QString::fromUtf8(c.found)) << c.text;
            EXPECT_EQ(t.w.edCode->text(), QString::fromUtf8(c.found)) << c.text;
            EXPECT_EQ(t.w.lbDescr->text(), t.w.sgKAD->cell(1, t.w.sgKAD->row())) << c.text;
        } else {
            EXPECT_EQ(t.w.sgKAD->row(), 3) << c.text;
            EXPECT_EQ(t.w.edCode->text(), QString()) << c.text;
        }
    }
}

TEST(TfiListOfKAD, NextAndPreviousSearchWalkTheMatches) {
    Window t;
    t.w.edSearchStr->setText(QStringLiteral("ΕΜΠΟΡΙΟ"));
    EXPECT_EQ(t.current(), QStringLiteral("46.11"));
    QTest::mouseClick(t.w.btSearchNext, Qt::LeftButton);
    EXPECT_EQ(t.current(), QStringLiteral("47.11"));
    QTest::mouseClick(t.w.btSearchNext, Qt::LeftButton);
    EXPECT_EQ(t.current(), QStringLiteral("47.19"));
    // With 47.19 the last row containing ΕΜΠΟΡΙΟ, the next search finds nothing and the current
    // row stays.
    QTest::mouseClick(t.w.btSearchNext, Qt::LeftButton);  // no further match
    EXPECT_EQ(t.current(), QStringLiteral("47.19"));
    QTest::mouseClick(t.w.btSearchPrev, Qt::LeftButton);
    EXPECT_EQ(t.current(), QStringLiteral("47.11"));
    EXPECT_EQ(t.w.edCode->text(), QStringLiteral("47.11"));

    // Backwards from the second data row the first one can be found; from the first, nothing.
    t.w.edSearchStr->setText(QStringLiteral("ΕΚΤΡΟΦΗ"));
    // ΕΚΤΡΟΦΗ occurs only in row 1 (01.47).
    EXPECT_EQ(t.w.sgKAD->row(), 1);
    t.w.sgKAD->setRow(2);
    QTest::mouseClick(t.w.btSearchPrev, Qt::LeftButton);
    EXPECT_EQ(t.w.sgKAD->row(), 1);
    EXPECT_EQ(t.w.edCode->text(), QStringLiteral("01.47"));
    // A marker text shows that a search which finds nothing leaves the code box as it was.
    t.w.edCode->setText(QStringLiteral("unchanged"));
    QTest::mouseClick(t.w.btSearchPrev, Qt::LeftButton);
    EXPECT_EQ(t.w.sgKAD->row(), 1);
    EXPECT_EQ(t.w.edCode->text(), QStringLiteral("unchanged"));
}

TEST(TfiListOfKAD, KeysInTheSearchBoxBecomeGreekCapitals) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Latin letters map to Greek capitals ("e" becomes Ε), accents are dropped ("ά" becomes Α),
    // and digits and the dot pass through unchanged.
    const Case cases[] = {{"e", "Ε"}, {"emp", "ΕΜΠ"}, {"εμπ", "ΕΜΠ"}, {"ά", "Α"}, {"47.1", "47.1"}};
    for (const Case& c : cases) {
        TfiListOfKAD w;
        test::type(w.edSearchStr, QString::fromUtf8(c.typed));
        EXPECT_EQ(w.edSearchStr->text(), QString::fromUtf8(c.shown)) << c.typed;
        // The same letters committed by an input method (accents and dead keys come so).
        TfiListOfKAD composed;
        QInputMethodEvent commit;
        // A commit string inserts text without key presses, so the conversion must also apply to
        // input-method events.
        commit.setCommitString(QString::fromUtf8(c.typed));
        QApplication::sendEvent(composed.edSearchStr, &commit);
        EXPECT_EQ(composed.edSearchStr->text(), QString::fromUtf8(c.shown)) << c.typed << " (input method)";
    }
}

TEST(TfiListOfKAD, EnterAfterASearchChoosesTheFoundCode) {
    Window t;
    // The handler runs in place of the modal loop. "estia" becomes ΕΣΤΙΑ, which finds 56.10, and
    // Enter accepts it.
    dlgs().modals.enqueue([](QDialog& d) {
        auto& w = static_cast<TfiListOfKAD&>(d);
        test::type(w.edSearchStr, QStringLiteral("estia"));
        QTest::keyClick(w.edSearchStr, Qt::Key_Return);
        EXPECT_EQ(w.edSearchStr->text(), QStringLiteral("ΕΣΤΙΑ"));
        return w.result();
    });
    ASSERT_TRUE(t.w.Execute());
    EXPECT_EQ(t.w.edCode->text(), QStringLiteral("56.10"));
    EXPECT_EQ(t.w.lbDescr->text(), QStringLiteral("ΕΣΤΙΑΤΟΡΙΑ"));
    // The queued handler was used up, so Execute did reach the modal step.
    EXPECT_TRUE(dlgs().modals.isEmpty());
}

TEST(TfiListOfKAD, EscapeLeavesWithoutASelection) {
    Window t;
    dlgs().modals.enqueue([](QDialog& d) {
        // Shown first so that the Escape key reaches a visible dialog; Execute then reports a
        // rejection.
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    EXPECT_FALSE(t.w.Execute());
}

TEST(TfiListOfKAD, ClickAndDoubleClickAndTheButtonChoose) {
    {
        Window t;
        t.w.show();
        t.clickRow(5);
        EXPECT_EQ(t.w.edCode->text(), QStringLiteral("47.19"));
        EXPECT_EQ(t.w.lbDescr->text(), QStringLiteral("ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ ΣΕ ΚΑΤΑΣΤΗΜΑΤΑ"));
        // A sort from the header makes the new first row current and selected.
        t.clickHeader(1);
        EXPECT_EQ(t.w.sortedColumn(), 1);
        EXPECT_EQ(t.w.sgKAD->row(), 1);
        EXPECT_EQ(t.w.edCode->text(), QStringLiteral("10.71"));
        EXPECT_EQ(t.w.lbDescr->text(), QStringLiteral("ΑΡΤΟΠΟΙΙΑ"));
        // With the first row current and selected, a sort by code shows the row now first.
        t.clickHeader(0);
        EXPECT_EQ(t.w.edCode->text(), QStringLiteral("01.47"));
    }
    {
        Window t;
        t.w.show();
        // Model row 5 is grid row 6, code 56.10. The single click makes it current and the double
        // click accepts it.
        const QRect rect = t.w.sgKAD->visualRect(t.w.sgKAD->model()->index(5, 1));
        QTest::mouseClick(t.w.sgKAD->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(t.w.sgKAD->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_EQ(t.w.result(), QDialog::Accepted);
        EXPECT_EQ(t.w.edCode->text(), QStringLiteral("56.10"));
    }
    {
        // Chosen before any click event: the code is empty.
        Window t;
        t.w.show();
        // The button accepts even though nothing was chosen; the result is Accepted with empty
        // fields.
        QTest::mouseClick(t.w.btSelectKAD, Qt::LeftButton);
        EXPECT_EQ(t.w.result(), QDialog::Accepted);
        EXPECT_EQ(t.w.edCode->text(), QString());
        EXPECT_EQ(t.w.lbDescr->text(), QString());
    }
}

// A section letter of the list, chosen by the button, a double click or Enter, is refused: no
// activity takes it as its code; a code chosen after it is taken.
TEST(TfiListOfKAD, ASectionOfTheListIsNoChoice) {
    Window t;
    // The section row is appended after the sorted rows and is not sorted again, so it stays at
    // grid row 8.
    t.w.sgKAD->setRowCount(t.w.sgKAD->rowCount() + 1);
    t.w.sgKAD->setCell(0, t.w.sgKAD->rowCount() - 1, QStringLiteral("Ζ"));
    t.w.sgKAD->setCell(1, t.w.sgKAD->rowCount() - 1, QStringLiteral("ΧΟΝΔΡΙΚΟ ΚΑΙ ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ"));
    t.w.show();
    const QString refusal = QStringLiteral("Ο «Ζ» είναι τομέας του καταλόγου, όχι Κ.Α.Δ.: επιλέξτε έναν κωδικό δραστηριότητας.");
    const int section = t.w.sgKAD->rowCount() - 1;
    for (const char* how : {"button", "double click", "Enter"}) {
        SCOPED_TRACE(how);
        // Clears the messages from the previous pass, so each way of choosing must show the
        // refusal exactly once.
        dlgs().reset();
        t.clickRow(section);
        ASSERT_EQ(t.w.edCode->text(), QStringLiteral("Ζ"));
        // A result that is neither Accepted nor Rejected, so any Accepted seen afterwards comes
        // from this pass.
        t.w.setResult(-1);
        if (QLatin1String(how) == QLatin1String("button")) {
            QTest::mouseClick(t.w.btSelectKAD, Qt::LeftButton);
        } else if (QLatin1String(how) == QLatin1String("Enter")) {
            QTest::keyClick(t.w.edSearchStr, Qt::Key_Return);
        } else {
            // The model index is section - 1, matching the row numbering of clickRow.
            const QRect rect = t.w.sgKAD->visualRect(t.w.sgKAD->model()->index(section - 1, 1));
            QTest::mouseDClick(t.w.sgKAD->viewport(), Qt::LeftButton, {}, rect.center());
        }
        EXPECT_EQ(dlgs().messages, QStringList{refusal});
        EXPECT_NE(t.w.result(), QDialog::Accepted);
        EXPECT_TRUE(t.w.isVisible());
    }
    dlgs().reset();
    // Grid row 6 is 56.10. After the refusals, a real code is still accepted and no message is
    // shown.
    t.clickRow(6);
    QTest::mouseClick(t.w.btSelectKAD, Qt::LeftButton);
    EXPECT_TRUE(dlgs().messages.isEmpty());
    EXPECT_EQ(t.w.result(), QDialog::Accepted);
    EXPECT_EQ(t.w.edCode->text(), QStringLiteral("56.10"));
}

TEST(TfiListOfKAD, FillsFromTheSharedActivityCodes) {
    test::DataRoot root;
    Database& db = root.db();
    const int count = db.scalar(QStringLiteral("SELECT count(*) FROM AllKAD")).toInt();
    ASSERT_GT(count, 0);

    TfiListOfKAD w;
    TfiListOfKAD::FillFromAllKAD(w, root.dm());
    // One row per AllKAD record plus the header row.
    ASSERT_EQ(w.sgKAD->rowCount(), count + 1);
    EXPECT_EQ(w.sgKAD->cell(0, 0), QStringLiteral("Κωδικός"));
    // Each code is strictly greater than the one before it, so the list is sorted by code and
    // holds no duplicate code.
    for (int r = 2; r < w.sgKAD->rowCount(); ++r)
        EXPECT_LT(w.sgKAD->cell(0, r - 1), w.sgKAD->cell(0, r)) << r;
    EXPECT_EQ(w.sgKAD->row(), 1);
    // "01" finds the section code 01 itself. Its description is stored in small letters with
    // accents, unlike the capitals of the test rows.
    w.edSearchStr->setText(QStringLiteral("01"));
    EXPECT_EQ(w.edCode->text(), QStringLiteral("01"));
    EXPECT_EQ(w.lbDescr->text(), QStringLiteral("Φυτική και ζωική παραγωγή, θήρα και συναφείς δραστηριότητες"));
}

// The shipped descriptions are written in small letters with accents; the words are found in
// them however they are typed, pasted or composed, and Enter takes the row found.
TEST(TfiListOfKAD, FindsWordsOfTheShippedCodesWhateverTheirCaseAndAccents) {
    // One data root shared by all cases; each dialog is filled from it again.
    test::DataRoot root;
    struct Case {
        const char* text;
        const char* found;
    };
    const Case cases[] = {
        {"λιανικό εμπόριο", "45"},
        {"ΛΙΑΝΙΚΟ", "45"},
        {"λιανικο", "45"},
        {"λιανικό εμπόριο σε μη", "47.1"},
        {"ΛΙΑΝΙΚΌ ΕΜΠΟΡΊΟ ΜΕΡΏΝ", "45.32"},
        {"lianiko", "45"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text), found = QString::fromUtf8(c.found);
        {
            // Typed key by key (the keys become capitals), then Enter.
            TfiListOfKAD w;
            TfiListOfKAD::FillFromAllKAD(w, root.dm());
            dlgs().modals.enqueue([&](QDialog& d) {
                auto& list = static_cast<TfiListOfKAD&>(d);
                test::type(list.edSearchStr, text);
                QTest::keyClick(list.edSearchStr, Qt::Key_Return);
                return list.result();
            });
            // Execute is true only if Enter accepted the row the search found.
            ASSERT_TRUE(w.Execute()) << c.text;
            EXPECT_EQ(w.edCode->text(), found) << c.text;
            EXPECT_EQ(w.lbDescr->text(), w.sgKAD->cell(1, w.sgKAD->row())) << c.text;
        }
        {
            // Pasted as written.
            TfiListOfKAD w;
            TfiListOfKAD::FillFromAllKAD(w, root.dm());
            // setText skips the key conversion, so the search gets the text exactly as written and
            // must still find the same code.
            w.edSearchStr->setText(text);
            EXPECT_EQ(w.edCode->text(), found) << c.text << " (pasted)";
        }
    }
    // The next match of a word written in small letters is the next code that holds it.
    TfiListOfKAD w;
    TfiListOfKAD::FillFromAllKAD(w, root.dm());
    w.edSearchStr->setText(QStringLiteral("ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ"));
    // After 45, the next row whose description holds the words is 45.32.
    QTest::mouseClick(w.btSearchNext, Qt::LeftButton);
    EXPECT_EQ(w.edCode->text(), QStringLiteral("45.32"));
}

TEST(TfiListOfKAD, TheShippedCodesAreSeededWhole) {
    QFile f(QStringLiteral(":/data/AllKAD.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst(), QStringLiteral("Code\tDescr"));

    test::DataRoot root;
    QHash<QString, QString> stored;
    root.db().forEach(QStringLiteral("SELECT Code, Descr FROM AllKAD"), {}, [&](const Row& r) {
        stored.insert(r.text(0), r.text(1));
        return true;
    });
    // Together with the lookup of each line, an equal count means every line of the file was
    // stored. A code repeated in the file would shrink the hash and fail this check.
    EXPECT_EQ(stored.size(), lines.size());
    for (const QString& line : lines) {
        const QStringList f = line.split(u'\t');
        ASSERT_EQ(f.size(), 2) << line.toStdString();
        EXPECT_EQ(f[0], f[0].trimmed()) << line.toStdString();
        EXPECT_EQ(f[1], f[1].trimmed()) << line.toStdString();
        // Limits of 12 characters for a code and 255 for a description.
        EXPECT_LE(f[0].size(), 12) << line.toStdString();
        EXPECT_LE(f[1].size(), 255) << line.toStdString();
        EXPECT_EQ(stored.value(f[0]), f[1]) << line.toStdString();
    }
}

}  // namespace
