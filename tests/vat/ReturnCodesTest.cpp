// The codes a periodic return reads: an account routed to a box the return computes itself is
// named, with its amounts, as the return is built; the tax-office code of each return window's
// header is looked up as it is left and at the save, as the company's is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "F2Fixture.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "support/TestSupport.h"
#include "vat/F2Computation.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF1.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"

namespace vlt::vat {
namespace return_codes_test {

using test::dialogs;
using test::u8;

// The edit of the header field bound to the record's field.
QLineEdit* headerField(TReturnForm& f, const char* field) {
    for (const PageItem& item : f.pageTable().items)
        if (item.field == QLatin1String(field)) return f.findChild<QLineEdit*>(item.name);
    return nullptr;
}

class ReturnCodesTest : public ::testing::Test {
protected:
    test::F2Company co{2024};
    TfiMain* main() {
        if (!m_main) {
            m_main = std::make_unique<TfiMain>();
            m_main->NewF2Initial = true;
        }
        return m_main.get();
    }

    // The F2 of the third quarter of 2024, as the return command shows a new one.
    std::unique_ptr<TfiF2Periodic> newF2() {
        main();
        auto f = makeF2Form(F2Layout::TfiF2_2016_New);
        f->CarriedSmallDebit = 0;
        f->F2().clear();
        f->ComputeFromBooks(1, 3, QStringLiteral("01/07/2024"), QStringLiteral("30/09/2024"), 0, 0, 0);
        f->ClearEdits();
        f->ClearSpeedButtons();
        f->RecordToControls();
        f->RecalculateReturn();
        f->Modified = false;
        return f;
    }

    // Types text over the field's whole text, as the clerk does after Tab brought him there.
    static void typeOver(QLineEdit* field, const QString& text) {
        field->setFocus();
        QCoreApplication::processEvents();
        field->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

private:
    std::unique_ptr<TfiMain> m_main;
};

// A stored account routed to box 307 or 337 (the outputs' total and their VAT, which the return
// computes) puts its amounts in no box: the F2 names it with them as it is built. One routed to
// 304 is in box 304 and named nowhere.
TEST_F(ReturnCodesTest, AnAccountRoutedToAComputedBoxIsNamedWhenTheF2IsBuilt) {
    const struct {
        const char* code;
        bool named;
    } cases[] = {{"307", true}, {"337", true}, {"304", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        test::F2Company company{2024};
        company.taxOnlyAccount("55", c.code, 1);
        company.document(QStringLiteral("2024/07/15"), 1, test::kF2GreekAfm, {{3, "55", 1, 0, 1000, 240}});
        dialogs().reset();
        auto f = newF2();
        // The account's VAT stays in the books' output VAT: the difference from the books counts it.
        const QString line = u8("Λογαριασμός 55.09, κωδικός %1 (πεδίο που υπολογίζει η ίδια η δήλωση): καθαρή αξία "
                                "1.000,00· ο Φ.Π.Α. 240,00 λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία (κωδ. 422: "
                                "240,00)")
                                 .arg(QString::fromLatin1(c.code));
        if (c.named) {
            ASSERT_EQ(dialogs().messages.size(), 1);
            EXPECT_EQ(dialogs().messages.first(), u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\n") + line)
                << test::str(dialogs().messages.first());
            EXPECT_EQ(f->amountEdit(422)->text(), QStringLiteral("240,00"));
            EXPECT_EQ(f->amountEdit(307)->text(), QString());
        } else {
            EXPECT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(f->amountEdit(304)->text(), QStringLiteral("1.000,00"));
        }
    }
}

// The same through the F3, whose 307 and 337 are its own totals too.
TEST_F(ReturnCodesTest, AnAccountRoutedToAComputedBoxIsNamedWhenTheF3IsBuilt) {
    test::F2Company company{2011};
    company.taxOnlyAccount("55", "337", 1);
    company.document(QStringLiteral("2011/02/15"), 1, test::kF2GreekAfm, {{3, "55", 1, 0, 500, 115}});
    dialogs().reset();
    TfiF3 f;
    f.F3().clear();
    f.ComputeFromBooks(1, 1, QStringLiteral("01/01/2011"), QStringLiteral("31/03/2011"), 0, 0, 0);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages.first(),
              u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\nΛογαριασμός 55.09, κωδικός 337 (πεδίο που υπολογίζει η "
                 "ίδια η δήλωση): καθαρή αξία 500,00· ο Φ.Π.Α. 115,00 λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία "
                 "(κωδ. 412: 115,00)"))
        << test::str(dialogs().messages.first());
}

// And through the window of the F2 of the periods before 2015/04, whose 307 is its outputs' total
// too; 304 is named nowhere.
TEST_F(ReturnCodesTest, AnAccountRoutedToAComputedBoxIsNamedWhenTheOlderF2IsBuilt) {
    for (const char* code : {"307", "304"}) {
        SCOPED_TRACE(code);
        test::F2Company company{2012};
        company.taxOnlyAccount("55", code, 1);
        company.document(QStringLiteral("2012/04/15"), 1, test::kF2GreekAfm, {{3, "55", 1, 0, 1000, 230}});
        dialogs().reset();
        TfiF2 f;
        f.applyBookCategory(2);
        f.F2().clear();
        f.ComputeFromBooks(1, 2, QStringLiteral("01/04/2012"), QStringLiteral("30/06/2012"), 0, 0, 0);
        if (QLatin1String(code) == QLatin1String("307"))
            EXPECT_EQ(dialogs().messages,
                      QStringList{u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\nΛογαριασμός 55.09, κωδικός 307 "
                                     "(πεδίο που υπολογίζει η ίδια η δήλωση): καθαρή αξία 1.000,00· ο Φ.Π.Α. 230,00 "
                                     "λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία (κωδ. 412: 230,00)")})
                << test::str(dialogs().messages.join(QLatin1Char('\n')));
        else
            EXPECT_TRUE(dialogs().messages.isEmpty()) << dialogs().messages.join(QLatin1Char('\n')).toStdString();
    }
}

// A stored account routed to a box of page 2 that holds a rate (601), a coefficient (631) or a
// percentage (731) reaches none: the return is built with the box as the computation fills it (the
// group's rate, the activity's percentage, or nothing) and names the account with its amounts and
// what the box holds. Through the F3's window and through the older F2, whose page 2 is the same.
TEST_F(ReturnCodesTest, AnAccountRoutedToARateIsNamedWhenTheReturnIsBuilt) {
    const struct {
        const char* name;
        int year;
        const char* code;
        double kept;  // the box as the computation fills it from the activity's purchase
        const char* why;
    } cases[] = {
        {"F3", 2011, "601", 21, "πεδίο συντελεστή Φ.Π.Α., όχι ποσού"},
        {"F3", 2011, "631", 0, "πεδίο συντελεστή, όχι ποσού"},
        {"F3", 2011, "731", 25, "πεδίο ποσοστού, όχι ποσού"},
        {"F2 of 2012", 2012, "601", 21, "πεδίο συντελεστή Φ.Π.Α., όχι ποσού"},
        {"F2 of 2012", 2012, "741", 20, "πεδίο ποσοστού, όχι ποσού"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.code);
        test::F2Company company{c.year};
        const QString day = c.year == 2011 ? QStringLiteral("2011/02/15") : QStringLiteral("2012/05/15");
        if (c.year == 2012) company.setHeadOfficeCategory("1");  // the older F2 fills page 2 for books of category 1
        company.addActivity("A", 25, 20);
        company.document(day, 2, test::kF2GreekAfm, {{2, "20", 1, 1, 1000, 230, 23, 0, "A"}});
        company.taxOnlyAccount("55", c.code, 1);
        company.document(day, 1, test::kF2GreekAfm, {{3, "55", 1, 0, 500, 120}});
        const QString line = u8("Λογαριασμός 55.09, κωδικός %1 (%2): καθαρή αξία 500,00, Φ.Π.Α. 120,00")
                                 .arg(QString::fromLatin1(c.code), u8(c.why));
        const int box = QString::fromLatin1(c.code).toInt();
        dialogs().reset();
        if (c.year == 2011) {
            TfiF3 f;
            f.F3().clear();
            f.ComputeFromBooks(1, 1, QStringLiteral("01/01/2011"), QStringLiteral("31/03/2011"), 0, 0, 0);
            ASSERT_EQ(dialogs().messages.size(), 1);
            EXPECT_EQ(dialogs().messages.first(), u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\n") + line);
            EXPECT_EQ(f.F3().Amounts(box), c.kept);
            continue;
        }
        TfiF2 f;
        f.applyBookCategory(1);
        f.F2().clear();
        f.ComputeFromBooks(1, 2, QStringLiteral("01/04/2012"), QStringLiteral("30/06/2012"), 0, 0, 0);
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(dialogs().messages.first(), u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\n") + line);
        EXPECT_EQ(f.F2().Amounts(box), c.kept);
    }
}

// Each return window's tax-office code: a code of nobody is refused as Tab leaves it (the text
// kept, the focus back), a code typed with a blank before it is kept without it and shows the
// office's name; the save refuses a code of nobody typed and never left, and stores nothing.
TEST_F(ReturnCodesTest, TheTaxOfficeCodeOfEveryReturnWindowIsLookedUp) {
    main();
    const struct {
        const char* name;
        std::function<std::unique_ptr<TReturnForm>()> make;
    } windows[] = {
        {"F2", [] { return std::unique_ptr<TReturnForm>(makeF2Form(F2Layout::TfiF2_2016_New)); }},
        {"F2 2015", [] { return std::unique_ptr<TReturnForm>(makeF2Form(F2Layout::TfiF2_2015)); }},
        {"F3", [] { return std::unique_ptr<TReturnForm>(new TfiF3); }},
        {"F1", [] { return std::unique_ptr<TReturnForm>(new TfiF1); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<TReturnForm> f = w.make();
        f->show();
        QCoreApplication::processEvents();
        QLineEdit* code = headerField(*f, "DoyCode");
        QLineEdit* name = headerField(*f, "DoyDescr");
        ASSERT_NE(code, nullptr);
        ASSERT_NE(name, nullptr);
        dialogs().reset();
        typeOver(code, QStringLiteral("99999"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν υπάρχει Δ.Ο.Υ. με κωδικό 99999.")});
        EXPECT_EQ(QApplication::focusWidget(), code);
        EXPECT_EQ(code->text(), QStringLiteral("99999"));

        typeOver(code, QStringLiteral(" 1101"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(code->text(), QStringLiteral("1101"));
        EXPECT_EQ(name->text(), u8("Α' ΑΘΗΝΩΝ"));
        EXPECT_NE(QApplication::focusWidget(), code);

        // Typed and saved at once (the save's shortcut pressed in the field).
        dialogs().reset();
        typeOver(code, QStringLiteral("99999"));
        f->miSave->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν υπάρχει Δ.Ο.Υ. με κωδικό 99999.")});
        EXPECT_EQ(lastReturn(co.db(), f->record().layout()), std::nullopt);
        f->Modified = false;
        code->setModified(false);
    }
}

// Under real message boxes, as on a desktop: a click on another header field after a code of
// nobody gets the refusal in a real box, and the focus stays in the code.
TEST_F(ReturnCodesTest, TheTaxOfficeRefusalUnderARealBox) {
    main();
    auto f = makeF2Form(F2Layout::TfiF2_2016_New);
    f->show();
    QCoreApplication::processEvents();
    QLineEdit* code = headerField(*f, "DoyCode");
    QLineEdit* other = headerField(*f, "Name");
    ASSERT_NE(code, nullptr);
    ASSERT_NE(other, nullptr);
    dialogs().reset();
    test::RealBoxes boxes;
    typeOver(code, QStringLiteral("99999"));
    test::clickAsDesktop(other);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown(), 1);
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν υπάρχει Δ.Ο.Υ. με κωδικό 99999.")});
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(code->text(), QStringLiteral("99999"));
    f->Modified = false;
    code->setModified(false);
}

}  // namespace return_codes_test
}  // namespace vlt::vat
