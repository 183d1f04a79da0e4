// The number of an E3 auxiliary table's row (the percentage of 037 and 038, the rent of 060, the
// shares of 038) as an older version or another program stored it: a text that is no number,
// nothing, a real where a whole number is kept, or a number.
// The table's grid and the printed first page show it as it stands, the row editor shows it and
// keeps it through a save that changes another field (or, for the percentage of 037, refuses it by
// name), a typed value replaces it, and the declaration's total leaves it out and names it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "E3Fixture.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3AuxTables.h"
#include "e3/E3PrintForms.h"
#include "e3/TfiE3.h"
#include "e3/TfiE3Plus.h"
#include "platform/StringGrid.h"
#include "support/ActiveWindow.h"
#include "support/KeptAmounts.h"

namespace vlt::e3 {
namespace {

using test::dialogs;
using test::kStoredForms;
using test::StoredForm;
using test::u8;

const char* const kRent[] = {"ΚΑΤΑΣΤΗΜΑ", "01/01/2024", "31/12/2024", "ΕΚΜΙΣΘΩΤΗΣ", "094019245", "ΟΧΙ"};

class E3AuxStoredNumbers : public test::E3Company, public ::testing::Test {
protected:
    void SetUp() override {
        dialogs().reset();
        TheE3Record().clear();
        EdraRec& c = company();
        c.LastNameA = u8("ΠΑΠΑΔΟΠΟΥΛΟΣ");
        c.Name = u8("ΓΙΑΝΝΗΣ");
        c.Kad1 = QStringLiteral("47111000");
        c.SubmitDoy = u8("Α' ΑΘΗΝΩΝ");
        c.Code005 = QStringLiteral("1101");
        c.Code019 = QStringLiteral("1");
        c.XrisiDescr = QStringLiteral("2024");
    }
    void TearDown() override { TheE3Record().clear(); }

    // The E3 window, its year stored, shown and active.
    std::unique_ptr<TfiE3> openStored() {
        auto w = std::make_unique<TfiE3>();
        dialogs().answers.enqueue(Answer::No);
        w->FormCreate();
        w->miSaveClick();
        dialogs().reset();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // A row of 060 at `address`, its rent as given.
    void rent(const char* address, double amount = 0) {
        test::saveAuxRow(db(), test::kE3CompanyAfm, 60,
                         {address, "123456", kRent[0], kRent[1], kRent[2], kRent[3], kRent[4], kRent[5]}, amount);
    }
    // The number (ColNum1, or `number`) of the rows of `table` whose `column` is `text`, set by SQL
    // to the stored form.
    void plant(int table, const char* column, const char* text, const StoredForm& f, const char* number = "ColNum1") {
        AuxTableFile file(db(), test::kE3CompanyAfm, 1);
        db().exec(QStringLiteral("UPDATE e3plus.E3Plus SET %4 = %1 WHERE PinaxNum = %2 AND %3 = ?")
                      .arg(QString::fromLatin1(f.sql))
                      .arg(table)
                      .arg(QString::fromLatin1(column), QString::fromLatin1(number)),
                  {u8(text)});
    }
    // That number of that row as SQLite quotes it: its kind and value.
    QString stored(int table, const char* column, const char* text, const char* number = "ColNum1") {
        AuxTableFile file(db(), test::kE3CompanyAfm, 1);
        return db()
            .scalar(QStringLiteral("SELECT quote(%3) FROM e3plus.E3Plus WHERE PinaxNum = %1 AND %2 = ?")
                        .arg(table)
                        .arg(QString::fromLatin1(column), QString::fromLatin1(number)),
                    {u8(text)})
            .toString();
    }
    QString quoted(const StoredForm& f) {
        return db().scalar(QStringLiteral("SELECT quote(%1)").arg(QString::fromLatin1(f.sql))).toString();
    }
    void clearAux() {
        AuxTableFile file(db(), test::kE3CompanyAfm, 1);
        db().exec(QStringLiteral("DELETE FROM e3plus.E3Plus"));
    }

    // The grid's line `row` clicked and «Μεταβολή Εγγραφής» pressed.
    static void modify(TfiE3Plus& grid, int row) {
        StringGrid* lines = grid.dbgPlusDetails;
        const QRect line = lines->visualRect(lines->model()->index(row - lines->fixedRows(), 0));
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, line.center());
        test::clickAsDesktop(grid.btModifyRec);
    }
    // The row editor shown and active.
    static void activate(TfiE3PlusDet& ed) {
        ed.show();
        QTest::qWait(0);
        ed.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ed));
    }
    static void typeInto(QWidget* field, const QString& keys) {
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }

    // A table of three rows, the number of the first two planted in form f and the third's
    // `third`, opened by its title in the E3 window: the grid lists each as it stands. The first
    // row is changed in its text only (its number entered and left by Tab on the way, nothing
    // said), the second's number typed over with 250; both saved. The first keeps its number as
    // stored, the second holds the number typed.
    struct KeptNumber {
        int table;
        const char* number;      // its column: ColNum1 or ColInt1
        int gridColumn;          // the grid's column of it
        const char* numberEdit;  // the row editor's field of it
        const char* keyColumn;   // the text column that tells the rows apart
        const char* second;      // the second row's text there
        const char* textEdit;    // the row editor's field of that text
        const char* renamed;     // the first row's new text
        const char* third;       // the third row's number as listed
        const char* typed;       // 250 as listed
        const char* typedStored; // ... and as SQLite quotes it
    };
    void keepOneReplaceOne(TfiE3& w, const KeptNumber& c, const StoredForm& f) {
        dialogs().reset();
        dialogs().modals.enqueue([&c, &f](QDialog& d) {
            auto& grid = static_cast<TfiE3Plus&>(d);
            grid.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
            EXPECT_EQ(test::str(grid.dbgPlusDetails->cell(c.gridColumn, 1)), f.shown);
            EXPECT_EQ(test::str(grid.dbgPlusDetails->cell(c.gridColumn, 2)), f.shown);
            EXPECT_EQ(test::str(grid.dbgPlusDetails->cell(c.gridColumn, 3)), c.third);
            modify(grid, 1);
            modify(grid, 2);
            EXPECT_EQ(test::str(grid.dbgPlusDetails->cell(c.gridColumn, 1)), f.shown);
            EXPECT_EQ(test::str(grid.dbgPlusDetails->cell(c.gridColumn, 2)), c.typed);
            test::clickAsDesktop(grid.btPrintRecs);
            return grid.result();
        });
        dialogs().modals.enqueue([&c, &f](QDialog& d) {
            auto& ed = static_cast<TfiE3PlusDet&>(d);
            activate(ed);
            QWidget* number = ed.field(QString::fromLatin1(c.numberEdit));
            EXPECT_EQ(test::str(static_cast<QLineEdit*>(number)->text()), f.shown);
            number->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialogs().messages.isEmpty()) << test::str(dialogs().messages.join(u'|'));
            typeInto(ed.field(QString::fromLatin1(c.textEdit)), QString::fromLatin1(c.renamed));
            test::clickAsDesktop(ed.btSave);
            QCoreApplication::processEvents();
            EXPECT_EQ(ed.result(), int(QDialog::Accepted));
            return ed.result();
        });
        dialogs().modals.enqueue([&c](QDialog& d) {
            auto& ed = static_cast<TfiE3PlusDet&>(d);
            activate(ed);
            typeInto(ed.field(QString::fromLatin1(c.numberEdit)), QStringLiteral("250"));
            test::clickAsDesktop(ed.btSave);
            QCoreApplication::processEvents();
            EXPECT_EQ(ed.result(), int(QDialog::Accepted));
            return ed.result();
        });
        QTest::mouseClick(w.auxLabel(QStringLiteral("lbPinaxTitle%1").arg(c.table, 3, 10, QLatin1Char('0'))), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs().modals.isEmpty());
        EXPECT_EQ(stored(c.table, c.keyColumn, c.renamed, c.number), quoted(f));
        EXPECT_EQ(stored(c.table, c.keyColumn, c.second, c.number), QString::fromLatin1(c.typedStored));
    }
};

// Three rents: the first two as planted, the third 100. The first is changed in its address only
// (its rent entered and left on the way), the second's rent is typed over; the total of rents
// leaves out the one kept as stored and names it.
TEST_F(E3AuxStoredNumbers, TheRentOfALeaseIsListedKeptOrReplacedAndLeftOutOfTheTotalByName) {
    auto w = openStored();
    for (const StoredForm& f : kStoredForms) {
        if (test::beyondLimit(f)) continue;  // a total beyond the limit is refused by the declaration
        SCOPED_TRACE(f.name);
        clearAux();
        rent("ODOS 1");
        rent("ODOS 2");
        rent("ODOS 3", 100);
        plant(60, "ColStr1", "ODOS 1", f);
        plant(60, "ColStr1", "ODOS 2", f);
        keepOneReplaceOne(*w, {60, "ColNum1", 8, "edNum1_060", "ColStr1", "ODOS 2", "edStr1_060", "ERMOU 10", "100,00", "250,00", "250.0"},
                          f);
        const double kept = f.number ? test::numberOf(f) : 0;
        EXPECT_DOUBLE_EQ(w->realEdit(QStringLiteral("edTotalEnoikia"))->Value(), 350 + kept);
        const QStringList notice =
            f.number ? QStringList{}
                     : QStringList{u8(test::kUnreadAmountsNoticeHead) + u8("\nΠίνακας 060, εγγραφή 1 (ERMOU 10): ") +
                                   test::unreadAmount("Το ποσό", f)};
        EXPECT_EQ(dialogs().messages, notice);
    }
}

// Three shareholders: the shares of the first two as planted, the third's 100. The first is
// changed in its name only (its shares entered and left on the way), the second's shares are typed
// over; the total of shares leaves out the one kept as stored and names it.
TEST_F(E3AuxStoredNumbers, TheSharesOfAShareholderAreListedKeptOrReplacedAndLeftOutOfTheTotalByName) {
    auto w = openStored();
    for (const StoredForm& f : test::kStoredWholeForms) {
        SCOPED_TRACE(f.name);
        clearAux();
        test::saveAuxRow(db(), test::kE3CompanyAfm, 38, {"094019245", "ΜΕΤΟΧΟΣ 1", "Ονομαστικές"}, 10, 7);
        test::saveAuxRow(db(), test::kE3CompanyAfm, 38, {"094014201", "ΜΕΤΟΧΟΣ 2", "Ονομαστικές"}, 20, 8);
        test::saveAuxRow(db(), test::kE3CompanyAfm, 38, {"094014249", "ΜΕΤΟΧΟΣ 3", "Ανώνυμες"}, 30, 100);
        plant(38, "ColStr2", "ΜΕΤΟΧΟΣ 1", f, "ColInt1");
        plant(38, "ColStr2", "ΜΕΤΟΧΟΣ 2", f, "ColInt1");
        keepOneReplaceOne(*w, {38, "ColInt1", 2, "edInt1_038", "ColStr2", "ΜΕΤΟΧΟΣ 2", "edStr2_038", "NEW HOLDER", "100", "250", "250"},
                          f);
        EXPECT_EQ(w->intEdit(QStringLiteral("edTotalMetoxes"))->Value(), 350 + (f.number ? 12 : 0));
        EXPECT_DOUBLE_EQ(w->realEdit(QStringLiteral("edTotalPososto"))->Value(), 60);
        const QStringList notice =
            f.number ? QStringList{}
                     : QStringList{u8(test::kUnreadAmountsNoticeHead) + u8("\nΠίνακας 038, εγγραφή 1 (NEW HOLDER): ") +
                                   test::unreadWholeNumber("Ο αριθμός μετοχών", f)};
        EXPECT_EQ(dialogs().messages, notice);
    }
}

// The percentage of a related business is required: one the reading refuses is shown, entered and
// left without a word, and refused by name by the save until the clerk types it.
TEST_F(E3AuxStoredNumbers, ThePercentageOfARelatedBusinessIsShownAndRefusedByNameUntilTyped) {
    auto w = openStored();
    for (const StoredForm& f : kStoredForms) {
        if (f.number) continue;
        SCOPED_TRACE(f.name);
        clearAux();
        test::saveAuxRow(db(), test::kE3CompanyAfm, 37, {"ΕΛΛΑΔΑ (GR)", test::kE3GreekAfm.toUtf8().constData(), "ΣΥΝΔΕΔΕΜΕΝΗ ΑΕ"}, 25);
        plant(37, "ColStr3", "ΣΥΝΔΕΔΕΜΕΝΗ ΑΕ", f);
        dialogs().reset();
        QStringList refusals;
        dialogs().modals.enqueue([&f](QDialog& d) {
            auto& grid = static_cast<TfiE3Plus&>(d);
            grid.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
            EXPECT_EQ(test::str(grid.dbgPlusDetails->cell(3, 1)), f.shown);
            modify(grid, 1);
            EXPECT_EQ(test::str(grid.dbgPlusDetails->cell(3, 1)), "30");
            test::clickAsDesktop(grid.btPrintRecs);
            return grid.result();
        });
        dialogs().modals.enqueue([&f, &refusals](QDialog& d) {
            auto& ed = static_cast<TfiE3PlusDet&>(d);
            activate(ed);
            auto* percent = static_cast<QLineEdit*>(ed.field(QStringLiteral("edNum1_037")));
            EXPECT_EQ(test::str(percent->text()), f.shown);
            percent->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialogs().messages.isEmpty()) << test::str(dialogs().messages.join(u'|'));
            test::clickAsDesktop(ed.btSave);
            QCoreApplication::processEvents();
            EXPECT_NE(ed.result(), int(QDialog::Accepted));
            EXPECT_EQ(QApplication::focusWidget(), percent);
            refusals = dialogs().messages;
            dialogs().messages.clear();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
            test::clickAsDesktop(ed.btSave);
            QCoreApplication::processEvents();
            EXPECT_EQ(ed.result(), int(QDialog::Accepted));
            return ed.result();
        });
        QTest::mouseClick(w->auxLabel(QStringLiteral("lbPinaxTitle037")), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs().modals.isEmpty());
        EXPECT_EQ(refusals, QStringList{test::unreadAmount("Το ποσοστό", f) + u8(test::kTypeTheRightAmount)});
        EXPECT_EQ(stored(37, "ColStr3", "ΣΥΝΔΕΔΕΜΕΝΗ ΑΕ"), QStringLiteral("30.0"));
        EXPECT_TRUE(dialogs().messages.isEmpty()) << test::str(dialogs().messages.join(u'|'));
    }
}

// The printed first page prints each table's number as it stands.
TEST_F(E3AuxStoredNumbers, ThePrintedFirstPagePrintsTheNumbersAsTheyStand) {
    TheE3Record().XrisiCode.set(1);
    TheE3Record().AFM.set(test::kE3CompanyAfm);
    for (const StoredForm& f : kStoredForms) {
        SCOPED_TRACE(f.name);
        clearAux();
        test::saveAuxRow(db(), test::kE3CompanyAfm, 37, {"ΕΛΛΑΔΑ (GR)", "094019245", "ΣΥΝΔΕΔΕΜΕΝΗ ΑΕ"}, 25);
        test::saveAuxRow(db(), test::kE3CompanyAfm, 38, {"094019245", "ΜΕΤΟΧΟΣ", "Ονομαστικές"}, 10, 100);
        rent("ODOS 1");
        plant(37, "PinaxNum", "37", f);
        plant(38, "PinaxNum", "38", f);
        plant(60, "PinaxNum", "60", f);
        E3PrintForm page(E3PrintFormKind::Page1);
        FillE3PrintForm(page);
        for (const char* label : {"edPinax037ColNum11", "edPinax038ColNum11", "edPinax060ColNum11"})
            EXPECT_EQ(test::str(page.caption(QString::fromLatin1(label))), f.shown) << label;
        EXPECT_TRUE(dialogs().messages.isEmpty()) << test::str(dialogs().messages.join(u'|'));
    }
    // The shares of 038, a whole number.
    for (const StoredForm& f : test::kStoredWholeForms) {
        SCOPED_TRACE(f.name);
        clearAux();
        test::saveAuxRow(db(), test::kE3CompanyAfm, 38, {"094019245", "ΜΕΤΟΧΟΣ", "Ονομαστικές"}, 10, 100);
        plant(38, "PinaxNum", "38", f, "ColInt1");
        E3PrintForm page(E3PrintFormKind::Page1);
        FillE3PrintForm(page);
        EXPECT_EQ(test::str(page.caption(QStringLiteral("edPinax038ColInt11"))), f.shown);
        EXPECT_TRUE(dialogs().messages.isEmpty()) << test::str(dialogs().messages.join(u'|'));
    }
}

}  // namespace
}  // namespace vlt::e3
