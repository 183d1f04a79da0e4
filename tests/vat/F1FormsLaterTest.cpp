// The F1 forms on the computation: the 2010 form computed from the books as the dispatcher shows a
// new return, and the forms of 2011 to 2014 and of 2016 with their page 2, printed codes and rate
// captions.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QLineEdit>

#include "F1Fixture.h"
#include "core/Common.h"
#include "core/widgets/QxEdits.h"
#include "vat/F1Printout.h"
#include "vat/TfiF1.h"
#include "vat/TfiF1_2011.h"

namespace vlt::vat {
namespace {

using test::dialogs;
using test::F1Company;
using test::u8;

// The dispatcher's part for a new initial return.
template <class Form>
void showNew(Form& f) {
    // Clearing the record first means only what ComputeFromBooks writes can reach the edits below.
    f.F1().clear();
    f.ComputeFromBooks(1, 0);
    // Edits and speed buttons are emptied before RecordToControls, so every control shows the
    // computed record and none keeps a value it held before.
    f.ClearEdits();
    f.ClearSpeedButtons();
    f.RecordToControls();
    // Recalculation runs only after the controls are filled, so derived boxes such as 811 in the
    // 2010 test are worked out from the computed amounts.
    f.RecalculateReturn();
    // Reset last so the new return opens unmodified, as NewReturnOf2010FromTheBooks checks.
    f.Modified = false;
}

// The box indexes expected as amount edits on the 2011 layout; the 2016 form is checked against
// the same set.
QSet<int> indexesOf2011() {
    QSet<int> s;
    // add inserts every index from `from` to `to` inclusive, so add(423, 423) adds 423 alone.
    const auto add = [&s](int from, int to) {
        for (int c = from; c <= to; ++c) s.insert(c);
    };
    // The ranges add up to 188 indexes, for example 166 to 219 gives 54 and 601 to 614 gives 14;
    // that total is the count the test expects from amountEdits().
    add(166, 219); add(301, 306); add(331, 336); add(351, 353); add(357, 359); add(371, 373); add(377, 379);
    add(401, 409); add(423, 423); add(501, 507); add(531, 536); add(551, 553); add(557, 559); add(571, 573);
    add(577, 579); add(601, 614); add(631, 637); add(641, 642); add(644, 647); add(651, 653); add(657, 659);
    add(663, 668); add(671, 673); add(677, 679); add(683, 684); add(688, 688); add(701, 710); add(801, 803);
    add(811, 813); add(901, 911);
    return s;
}

// The 2011 and 2016 forms go through the same checks; in this test they differ only in the
// expected rate captions and in whether ts3 is enabled.
TEST(F1Forms, PageTwoOfTheLaterForms) {
    test::DataRoot root;
    root.signIn(QStringLiteral("D"));
    for (bool y2016 : {false, true}) {
        // TfiF1_2016 is held through a TfiF1_2011 pointer, so it has to derive from it.
        std::unique_ptr<TfiF1_2011> f = y2016 ? std::make_unique<TfiF1_2016>() : std::make_unique<TfiF1_2011>();
        EXPECT_EQ(f->windowTitle(), u8("Φ1"));
        QSet<int> indexes;
        // Edit names are "edF1" plus the index, so mid(4) turns "edF1601" into 601.
        for (TEditReal* e : f->amountEdits()) indexes.insert(e->objectName().mid(4).toInt());
        // The size check also catches two edits with the same index, which the set comparison
        // below would merge.
        EXPECT_EQ(f->amountEdits().size(), 188);
        EXPECT_EQ(indexes, indexesOf2011());
        const PageTable& t = f->pageTable();
        // Printed codes beside their indexes.
        const QList<QPair<int, const char*>> printed = {{601, "301"}, {631, "331"}, {603, "603"}, {301, "101"},
                                                        {501, "201"}, {651, "361"}, {677, "377"}, {559, "259"},
                                                        {605, "305"}, {813, "813"}};
        // The printed code can differ from the index: edF1601 prints as 301 and edF1501 as 201,
        // while edF1603 and edF1813 keep their own numbers.
        for (const auto& [index, code] : printed) {
            const PageItem* i = t.item(QStringLiteral("edF1%1").arg(index));
            // ASSERT stops the test here, since the two lines below dereference the item.
            ASSERT_NE(i, nullptr) << index;
            EXPECT_EQ(i->page, 2) << index;
            EXPECT_EQ(i->code, QString::fromLatin1(code)) << index;
        }
        // Rate captions of the rows: beside the base edit, between it and the VAT edit.
        const auto rateBeside = [&t](int index) {
            const PageItem* base = t.item(QStringLiteral("edF1%1").arg(index));
            // A caption matches when its top is within 0.01 of the base edit's top and its left
            // edge is right of the edit but less than 4 past it; the first match among page 2's
            // items is returned.
            for (const PageItem* c : t.itemsOf(2))
                if (c->kind == BoxKind::Caption && qAbs(c->mm.top() - base->mm.top()) < 0.01 && c->mm.left() > base->mm.right() &&
                    c->mm.left() < base->mm.right() + 4)
                    return c->caption;
            // "?" means no caption was found, which stays distinct from the empty caption expected
            // on the 2016 rows 601 and 602.
            return QStringLiteral("?");
        };
        EXPECT_EQ(rateBeside(601), y2016 ? QString() : QStringLiteral("13"));
        EXPECT_EQ(rateBeside(602), y2016 ? QString() : QStringLiteral("6,5"));
        EXPECT_EQ(rateBeside(603), y2016 ? QStringLiteral("24") : QStringLiteral("23"));
        EXPECT_EQ(rateBeside(505), y2016 ? QStringLiteral("4") : QStringLiteral("4"));
        EXPECT_EQ(rateBeside(659), y2016 ? QStringLiteral("17") : QStringLiteral("16"));
        EXPECT_EQ(rateBeside(551), y2016 ? QStringLiteral("13") : QStringLiteral("10"));
        // ts3 is enabled on the 2011 form and disabled on the 2016 one.
        EXPECT_EQ(f->ts3->isEnabled(), !y2016);
        EXPECT_NE(f->speedButton(QStringLiteral("sb080_5")), nullptr);
        EXPECT_NE(f->lbOlografos, nullptr);
        EXPECT_NE(f->edEkproth, nullptr);
    }
}

TEST(F1Forms, NewReturnOf2010FromTheBooks) {
    F1Company co(2010, "2");
    // A document with a line of 1000 and VAT 190, then an EU document with a line of 500 and VAT
    // 20; the checks below expect them in boxes 303/333 and 561/581.
    int d = co.document("10/02/2010", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 19, 1000, 190);
    d = co.document("05/05/2010", "ΑΓΟ", F1Company::kEu);
    co.line(d, 2, "20", "00", 2, 4, 500, 20);
    TfiF1 f;
    showNew(f);
    // No message means every computed line found a box.
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_EQ(f.amountEdit(303)->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.amountEdit(333)->text(), QStringLiteral("190,00"));
    EXPECT_EQ(f.amountEdit(561)->text(), QStringLiteral("500,00"));
    EXPECT_EQ(f.amountEdit(581)->text(), QStringLiteral("20,00"));
    // Box 811 comes out at 190, the same as box 333.
    EXPECT_EQ(f.amountEdit(811)->text(), QStringLiteral("190,00"));
    // The amount in words is expected to be AmountInWords(190), the same amount as box 811.
    EXPECT_EQ(f.lbOlografos->text(), AmountInWords(190));
    EXPECT_TRUE(f.speedButton(QStringLiteral("sb033_1"))->isChecked());
    EXPECT_EQ(f.headerEdit(QStringLiteral("edAfm"))->text(), QStringLiteral("094014201"));
    // showNew clears Modified last, so computing and filling leave the form unmodified.
    EXPECT_FALSE(f.Modified);
}

TEST(F1Forms, NewReturnOf2012ListsTheLinesLeftOut) {
    F1Company co(2012, "2");
    const int d = co.document("10/03/2012", "ΠΩΛ");
    // The line at rate 13 fills boxes 601/631; the line of 20 at rate 24 has no row on this layout
    // and is named in the single message checked below.
    co.line(d, 1, "70", "00", 1, 13, 1000, 130);
    co.line(d, 1, "70", "00", 1, 24, 20, 4.8);
    TfiF1_2011 f;
    showNew(f);
    EXPECT_EQ(f.amountEdit(601)->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.amountEdit(631)->text(), QStringLiteral("130,00"));
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].contains(u8("ποσό 20,00 (συντελεστής Φ.Π.Α. 24%)")));
}

TEST(F1Forms, TypedVatAndSurchargeOn2016) {
    F1Company co(2016, "2");
    const int d = co.document("10/06/2016", "ΠΩΛ");
    // A line of 250 at rate 24 gives VAT 60, expected in box 633.
    co.line(d, 1, "70", "00", 1, 24, 250, 60);
    TfiF1_2016 f;
    showNew(f);
    EXPECT_EQ(f.amountEdit(633)->text(), QStringLiteral("60,00"));
    // Values typed into box 331 and edEkproth must survive the recalculation: 331 stays 5 and 637
    // becomes 60 + 5 = 65.
    f.amountEdit(331)->setValue(5);
    f.edEkproth->setValue(3);
    f.RecalculateReturn();
    EXPECT_EQ(f.amountEdit(331)->text(), QStringLiteral("5,00"));
    EXPECT_EQ(f.amountEdit(637)->text(), QStringLiteral("65,00"));
    // Box 812 is expected as 637 × 0.015 × edEkproth, 65 × 0.015 × 3 = 2.925, and 813 as 65 +
    // 2.925 = 67.925; EXPECT_NEAR allows for floating-point error.
    EXPECT_NEAR(f.F1().Amounts(812), 65 * 0.015 * 3, 1e-9);
    EXPECT_NEAR(f.F1().Amounts(813), 65 + 65 * 0.015 * 3, 1e-9);
}

TEST(F1Forms, LaterFormsPrintTheRatesOfTheirRows) {
    test::DataRoot root;
    F1Rec rec;
    EdraRec company;
    company.XrisiEndDate = QStringLiteral("2013/12/31");
    LogistisData logistis;
    // With the year ending in 2013 and the default captions, qr601 prints "11"; after
    // setLaterRateCaptions(true) the same record prints 13, 6,5, 9 and 5 for rows 601, 602, 657
    // and 658.
    F1Printout plain(rec, company, logistis, 0);
    EXPECT_EQ(plain.fillPage2().value(QStringLiteral("qr601")), QStringLiteral("11"));
    F1Printout later(rec, company, logistis, 0);
    later.setLaterRateCaptions(true);
    const QHash<QString, QString> v = later.fillPage2();
    EXPECT_EQ(v.value(QStringLiteral("qr601")), QStringLiteral("13"));
    EXPECT_EQ(v.value(QStringLiteral("qr602")), QStringLiteral("6,5"));
    EXPECT_EQ(v.value(QStringLiteral("qr657")), QStringLiteral("9"));
    EXPECT_EQ(v.value(QStringLiteral("qr658")), QStringLiteral("5"));
}

}  // namespace
}  // namespace vlt::vat
