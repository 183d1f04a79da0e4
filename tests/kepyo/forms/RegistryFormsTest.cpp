// The replica windows of the registry forms M1 to M6 and of the solemn declaration: their pages
// and boxes, the prefill from the company, the tick groups, the keys, the page fill of the
// printouts, the print and preview paths and the printed PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "support/TestSupport.h"
#include "core/DateReading.h"
#include "core/widgets/QxEdits.h"
#include "kepyo/forms/RegistryForms.h"
#include "vat/TfiPrnParams.h"

namespace vlt::kepyo {
namespace {

using test::u8;

// Builds each replica registry form against a company record filled in SetUp, then checks its
// pages, box limits, prefill, tick groups, keys, print-page labels and print and preview flows
// through the form's lookups by name (edit, button, value, editNames, buttonNames). Every modal
// the code opens is answered by a closure queued in test::dialogs().modals before the triggering
// action, in the order the dialogs appear, and the messages shown collect in
// test::dialogs().messages for comparison. pdfSetup points the session's print setup at a file
// under the data root, and the free function printed() combines it with the queued answers to
// return a printed form's text.
struct RegistryForms : ::testing::Test {
    test::DataRoot root;
    // A reference into the session's current company, not a copy, so the tests change fields here
    // and then build a fresh form to see what the prefill makes of them.
    EdraRec& c = root.session().CurrentCompany;

    void SetUp() override {
        // Clears queued answers and collected messages first, so nothing left by an earlier test
        // is consumed or compared here.
        test::dialogs().reset();
        c.AFM = QStringLiteral("094014201");
        // The tax office prefills edDoyDescr; the key test later checks that pressing Enter there
        // leaves this text untouched.
        c.SubmitDoy = u8("Δ ΑΘΗΝΩΝ");
        // LastNameA serves as the surname in several boxes: edFBigName on M1, the first part of
        // M6's edBigName, and the second part of the declaration's edFather.
        c.LastNameA = u8("ΠΑΠΑΔΟΠΟΥΛΟΣ");
        c.LastNameB = u8("ΓΕΩΡΓΙΟΥ");
        c.Name = u8("ΝΙΚΟΛΑΟΣ");
        c.FatherName = u8("ΙΩΑΝΝΗΣ");
        c.M_Name = u8("ΜΑΡΙΑ");
        c.M_Bigname = u8("ΚΩΝΣΤΑΝΤΙΝΟΥ");
        c.ActDescr = u8("ΕΜΠΟΡΙΟ ΕΙΔΩΝ");
        c.Title = u8("ΤΟ ΚΑΤΑΣΤΗΜΑ");
        c.Enarxi = QStringLiteral("01/02/2015");
        c.Odos = u8("ΣΤΑΔΙΟΥ");
        c.Arithmos = QStringLiteral("5");
        c.TK = QStringLiteral("10562");
        c.Dhmos = u8("ΑΘΗΝΑ");
        c.Phone = QStringLiteral("2101111111");
        c.FAX = QStringLiteral("2102222222");
        c.email = QStringLiteral("info@example.gr");
        // The four Kat fields make M1's two address lines: street and number become the first
        // line, and postcode, place and municipality joined by " - " become the second.
        c.KatOdos = u8("ΠΑΤΗΣΙΩΝ");
        c.KatArithmos = QStringLiteral("100");
        c.KatTK = QStringLiteral("11251");
        c.KatPlace = u8("ΚΥΨΕΛΗ");
        c.KatDhmos = u8("ΑΘΗΝΑΙΩΝ");
        c.BornDate = QStringLiteral("12/05/1970");
        c.BornPlace = u8("ΠΑΤΡΑ");
        c.ATType = u8("ΑΔΤ");
        c.ATNbr = QStringLiteral("ΑΒ123456");
        c.Nationality = u8("ΕΛΛΗΝΙΚΗ");
        c.W_AFM = QStringLiteral("1234567");
        // FamilyType 2 maps to the marital status "Έγγαμος"; the family table in the prefill test
        // covers the values 0 to 5.
        c.FamilyType = 2;
        // Code019 "2" presets the book category tick sbBook_2 on M2 and M3, which is why the
        // tick-group test finds sbBook_2 already down.
        c.Code019 = QStringLiteral("2");
        // Both fiscal year dates are stored year first, with slashes; M2's end-date box shows the
        // end day first.
        c.XrisiStartDate = QStringLiteral("2022/01/01");
        c.XrisiEndDate = QStringLiteral("2022/12/31");
    }

    // Box names are plain ASCII, so fromLatin1 is enough to build the lookup key.
    static QString text(TRegistryForm& f, const char* box) { return f.value(QString::fromLatin1(box)); }
    static int limit(TRegistryForm& f, const char* box) {
        // Reads the dynamic property set on the edit; toInt turns an absent property into 0, so a
        // box without a limit compares as 0.
        return f.edit(QString::fromLatin1(box))->property("typingLimit").toInt();
    }
    static bool down(TRegistryForm& f, const QString& button) { return f.button(button)->isChecked(); }
    // Walks buttonNames in the form's own order, so every expected list of pressed buttons is
    // written in that order and never sorted.
    static QStringList pressed(TRegistryForm& f) {
        QStringList out;
        for (const QString& b : f.buttonNames())
            if (f.button(b)->isChecked()) out << b;
        return out;
    }
    // The boxes that hold a value.
    static QStringList filled(TRegistryForm& f) {
        QStringList out;
        for (const QString& b : f.editNames())
            if (!f.value(b).isEmpty()) out << b;
        // Sorting makes the comparison independent of tab order, which is why the expected lists
        // in the M4 test are alphabetical.
        out.sort();
        return out;
    }
    QString pdfSetup(const char* name) {
        // The file goes under the test's data root, so it goes away with the root.
        const QString path = root.path() + QLatin1Char('/') + QString::fromLatin1(name);
        // Switches every later print in this test to PDF output, until another call changes it.
        root.session().PrintSetup.output = report::PrintSetup::PdfFile;
        root.session().PrintSetup.outputFileName = path;
        return path;
    }
    static void printDialog(bool confirm) {
        // Queues one answer for the next modal. The title check catches a different dialog
        // arriving first, and the returned code becomes that dialog's exec result.
        test::dialogs().modals.enqueue([confirm](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), u8("Εκτύπωση"));
            return int(confirm ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    // The page choice of the three-page forms: the pages ticked, then its print button (or
    // "Έξοδος" when none is given).
    static void pageChoice(const QList<int>& pages, bool exit = false) {
        // The reference dynamic_cast throws std::bad_cast if the next modal is not the
        // print-options dialog, which ends the test instead of ticking the wrong dialog.
        test::dialogs().modals.enqueue([=](QDialog& d) {
            auto& o = dynamic_cast<vat::TfiPrnParams&>(d);
            EXPECT_FALSE(o.gbPageSelect->isHidden());
            EXPECT_TRUE(o.gbLogist->isHidden());
            // Ticks index 0 to 2 must be offered and index 3 hidden, so a three-page form shows
            // exactly three page ticks.
            EXPECT_TRUE(o.cbPage[2]->isVisibleTo(&o));
            EXPECT_FALSE(o.cbPage[3]->isVisibleTo(&o));
            if (exit) {
                o.btExit->click();
                return 2;
            }
            // Pages are counted from 1 and the ticks from 0: the choice {1, 3} ticks cbPage[0] and
            // cbPage[2].
            for (int p : pages) o.cbPage[p - 1]->setChecked(true);
            o.btPrintClick();
            return o.result();  // 1 once closed; 0 while a refusal keeps it open
        });
    }
};

// ---- Pages and boxes ----------------------------------------------------------------------------

TEST_F(RegistryForms, WindowsCarryTheirNamesCaptionsPagesAndReportTitles) {
    // One row per window: its factory, object name, caption, and the report title and print class
    // expected for each page, in page order. The title count also gives the expected page count.
    struct Row {
        std::function<TRegistryForm*()> make;
        const char* object;
        const char* caption;
        QStringList titles;
        QStringList classes;
    };
    const QList<Row> rows = {
        {[] { return new TfiM1; }, "fiM1", "Μ1", {"M1 Σελ.1"}, {"TfiEntypoM11Prn"}},
        {[] { return new TfiM2; }, "fiM2", "Μ2", {"M2 Σελ.1", "M2 Σελ.2", "M2 Σελ.3"},
         {"TfiEntypoM21Prn", "TfiEntypoM22Prn", "TfiEntypoM23Prn"}},
        {[] { return new TfiM3; }, "fiM3", "M3", {"M3 Σελ.1", "M3 Σελ.2", "M3 Σελ.3"},
         {"TfiEntypoM31Prn", "TfiEntypoM32Prn", "TfiEntypoM33Prn"}},
        {[] { return new TfiM4; }, "fiM4", "Μ4", {"M4 Σελ.1"}, {"TfiEntypoM41Prn"}},
        {[] { return new TfiM6; }, "fiM6", "Μ6", {"M6 Σελ.1"}, {"TfiEntypoM61Prn"}},
        {[] { return new TfiEntypoN1599; }, "fiEntypoN1599", "Υπεύθυνη Δήλωση Ν. 1599", {"N1599 Σελ.1"},
         {"TfiEntypoN15991Prn"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.object);
        // Ownership passes to the unique_ptr, so each row's form is deleted before the next row is
        // built.
        std::unique_ptr<TRegistryForm> f(r.make());
        EXPECT_EQ(f->objectName(), QString::fromLatin1(r.object));
        EXPECT_EQ(f->windowTitle(), u8(r.caption));
        // ASSERT rather than EXPECT, because the page loop indexes titles and classes by the
        // form's page count and would read past a shorter list.
        ASSERT_EQ(f->pcPages->count(), r.titles.size());
        EXPECT_EQ(f->pcPages->currentIndex(), 0);
        for (int n = 1; n <= f->pageCount(); ++n) {
            EXPECT_EQ(f->pcPages->tabText(n - 1), QStringLiteral("Σελίδα %1").arg(n));
            // Page numbers start at 1; the tab for page n sits at index n - 1.
            const auto prn = f->FillPrintPage(n);
            EXPECT_EQ(prn->title(), r.titles[n - 1]);
            EXPECT_EQ(prn->className(), r.classes[n - 1]);
            // Every field, square and label lies inside its picture.
            const ReplicaLayout& layouts = f->page(n).layout;
            // Checks the screen picture and the paper picture of the page alike; a picture whose
            // item list is empty is skipped.
            for (const ReplicaLayout* l : {&layouts, &f->page(n).paper}) {
                if (l->items.isEmpty()) continue;
                const QRect picture(0, 0, l->width, l->height);
                for (const ReplicaItem& i : l->items) {
                    // A null rectangle means the item has no frame or no value area and passes;
                    // any other rectangle must lie wholly inside the picture.
                    EXPECT_TRUE(picture.contains(i.frame) || i.frame.isNull()) << test::str(i.name) << test::str(i.caption);
                    EXPECT_TRUE(picture.contains(i.value) || i.value.isNull()) << test::str(i.name);
                }
            }
        }
        // The main window finds the save, print and preview items by name.
        for (const char* item : {"miSave", "miPrint", "miPreview"})
            EXPECT_NE(f->findChild<QAction*>(QString::fromLatin1(item)), nullptr) << item;
        EXPECT_EQ(f->findChild<QAction*>(QStringLiteral("miExportToExcel")), nullptr);
    }
    // M1 has a single page, so asking for a second print page yields null.
    EXPECT_EQ(TfiM1().FillPrintPage2(), nullptr);
    EXPECT_EQ(TfiM1().page(1).layout.width, 741);
    EXPECT_EQ(TfiM1().page(1).layout.height, 1028);
    TfiEntypoN1599 n;
    // The declaration's screen picture and its paper picture have different sizes, so each is
    // checked on its own.
    EXPECT_EQ(QSize(n.page(1).layout.width, n.page(1).layout.height), QSize(736, 839));
    EXPECT_EQ(QSize(n.page(1).paper.width, n.page(1).paper.height), QSize(738, 1039));
}

TEST_F(RegistryForms, BoxesHaveTheirLengthsAndTabOrder) {
    TfiM1 m1;
    // The exact tab order of M1's boxes; adding, removing or moving a box changes this list.
    const QStringList m1Order = {"edMetaboliDate", "edDoyDescr",  "edAFM",        "edBigNameA",     "edName",
                                 "edBigNameB",     "edFBigName",  "edFName",      "edMBigName",     "edMName",
                                 "edBirthDate",    "edDeathDate", "edBornGreece", "edBornExwteriko", "edATEidos",
                                 "edATNum",        "edATDateIssue", "edATArxi",   "edIpikootita",   "edJob",
                                 "edKatastasi",    "edOikogKatastasi", "edOikogDate", "edSyzAFM",   "edSyzBigName",
                                 "edAddress1",     "edAddress2",  "edNomos",      "edPhone",        "edFAX",
                                 "edAddressExoterikoy"};
    EXPECT_EQ(m1.editNames(), m1Order);
    const QList<QPair<const char*, int>> lengths = {{"edMetaboliDate", 30}, {"edAFM", 15},     {"edJob", 100},
                                                    {"edMName", 20},        {"edATEidos", 5},  {"edAddress2", 125},
                                                    {"edSyzAFM", 15},       {"edOikogKatastasi", 50}};
    // Each limit is compared through limit(), so a box missing the typingLimit property shows up
    // as 0 against the expected length.
    for (const auto& [name, len] : lengths) EXPECT_EQ(limit(m1, name), len) << name;

    TfiM2 m2;
    EXPECT_EQ(limit(m2, "edNomos"), 30);
    // The page-2 tax number box takes 10 typed characters, while the page-3 footer of M3 is shown
    // later to hold an 11-digit prefill.
    EXPECT_EQ(limit(m2, "edAFMPage2"), 10);
    QStringList page3;
    // M2's third page holds six activity rows of four boxes each (code and three description
    // lines) plus the footer tax number: 6 × 4 + 1 = 25 boxes, in that order.
    for (int r = 1; r <= 6; ++r)
        page3 << QStringLiteral("edDrast%1Code").arg(r) << QStringLiteral("edDrast%1Descr1").arg(r)
              << QStringLiteral("edDrast%1Descr2").arg(r) << QStringLiteral("edDrast%1Descr3").arg(r);
    page3 << QStringLiteral("edAFMPage3");
    EXPECT_EQ(m2.page(3).layout.boxes(), page3);
    EXPECT_EQ(limit(m2, "edDrast6Code"), 30);
    EXPECT_EQ(limit(m2, "edDrast6Descr3"), 40);
    TfiM4 m4;
    EXPECT_EQ(m4.editNames().mid(0, 4), (QStringList{"edDiakopiDate", "edDoyDescr", "edAitiaDiakopis", "edAFM"}));
    EXPECT_EQ(limit(m4, "edCompArKat"), 30);
    TfiM3 m3;
    // The same box name has a different limit on M3 than on M4, so limits belong to each form's
    // layout and not to the name.
    EXPECT_EQ(limit(m3, "edCompArKat"), 40);
    EXPECT_EQ(m3.page(3).layout.boxes().mid(0, 4),
              (QStringList{"edEpimelitirioName", "edEpimelitirioNbr", "edEpimelitirioDate", "edErgo"}));
    // Four chamber boxes, three activity rows of four boxes, then the footer tax number: 4 + 12 +
    // 1 = 17.
    EXPECT_EQ(m3.page(3).layout.boxes().size(), 4 + 3 * 4 + 1);
    TfiM6 m6;
    EXPECT_EQ(m6.editNames().mid(0, 4), (QStringList{"edDoyDescr", "edAFM", "edBigName", "edDrast1Code"}));
    // M6's fifth activity row exists down to its third indication tick, while the kind ticks of a
    // sixth row do not exist.
    EXPECT_NE(m6.button(QStringLiteral("sbDrast5Endixi_3")), nullptr);
    EXPECT_EQ(m6.button(QStringLiteral("sbDrast6Eidos_1")), nullptr);
}

// ---- Prefill ------------------------------------------------------------------------------------

TEST_F(RegistryForms, PrefillComposesTheAddressesDatesAndNames) {
    TfiM1 m1;
    // Street plus number, separated by a space.
    EXPECT_EQ(text(m1, "edAddress1"), u8("ΠΑΤΗΣΙΩΝ 100"));
    // Postcode, place and municipality joined by " - ".
    EXPECT_EQ(text(m1, "edAddress2"), u8("11251 - ΚΥΨΕΛΗ - ΑΘΗΝΑΙΩΝ"));
    EXPECT_EQ(text(m1, "edFBigName"), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    EXPECT_EQ(text(m1, "edOikogKatastasi"), u8("Έγγαμος"));
    EXPECT_EQ(text(m1, "edJob"), u8("ΕΜΠΟΡΙΟ ΕΙΔΩΝ"));
    // The spouse's tax number is copied from W_AFM as it stands, 7 digits here.
    EXPECT_EQ(text(m1, "edSyzAFM"), QStringLiteral("1234567"));
    // The change date is never prefilled.
    EXPECT_EQ(text(m1, "edMetaboliDate"), QString());
    TfiM2 m2;
    // M2 uses the business address, not the Kat one, and its second line has no place: only
    // postcode and municipality.
    EXPECT_EQ(text(m2, "edAddress1"), u8("ΣΤΑΔΙΟΥ 5"));
    EXPECT_EQ(text(m2, "edAddress2"), u8("10562 - ΑΘΗΝΑ"));
    EXPECT_EQ(text(m2, "edMailAddress1"), u8("ΣΤΑΔΙΟΥ 5"));
    EXPECT_EQ(text(m2, "edMailAddress2"), u8("10562 - ΑΘΗΝΑ"));
    EXPECT_EQ(text(m2, "edMailPhone"), QStringLiteral("2101111111"));
    EXPECT_EQ(text(m2, "edMailFAX"), QStringLiteral("2102222222"));
    // No company field feeds the prefecture boxes, so both stay empty.
    EXPECT_EQ(text(m2, "edNomos"), QString());
    EXPECT_EQ(text(m2, "edMailNomos"), QString());
    // The fiscal year end is stored year first and shown here day first.
    EXPECT_EQ(text(m2, "edEndDate"), QStringLiteral("31/12/2022"));
    EXPECT_EQ(text(m2, "edCompStartDate"), QStringLiteral("01/02/2015"));
    EXPECT_EQ(text(m2, "edAFMPage2"), QStringLiteral("094014201"));
    EXPECT_EQ(text(m2, "edAFMPage3"), QStringLiteral("094014201"));
    TfiM6 m6;
    // With no company name, M6 joins the surname and the first name with a space.
    EXPECT_EQ(text(m6, "edBigName"), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ ΝΙΚΟΛΑΟΣ"));
    c.CompanyName = u8("ΕΜΠΟΡΙΚΗ ΑΕ");
    // Once CompanyName is set, M6 and M3 show it in place of the person's name; the temporary form
    // is destroyed at the end of the full expression.
    EXPECT_EQ(text(*std::make_unique<TfiM6>(), "edBigName"), u8("ΕΜΠΟΡΙΚΗ ΑΕ"));
    EXPECT_EQ(text(*std::make_unique<TfiM3>(), "edBigName"), u8("ΕΜΠΟΡΙΚΗ ΑΕ"));

    // Marital status by FamilyType; anything else leaves the box empty.
    const QList<QPair<int, const char*>> family = {{0, ""}, {1, "Άγαμος"}, {2, "Έγγαμος"}, {3, "Σε διάσταση"},
                                                   {4, "Σε χηρεία"}, {5, ""}};
    for (const auto& [type, status] : family) {
        // Each value builds a fresh M1, because the status is read only as the form is built; 0
        // and 5 both leave the box empty.
        c.FamilyType = type;
        EXPECT_EQ(text(*std::make_unique<TfiM1>(), "edOikogKatastasi"), u8(status)) << type;
    }
}

TEST_F(RegistryForms, M4FillsEitherTheNaturalPersonOrTheLegalEntity) {
    QStringList person = {"edAFM",     "edAddress1", "edAddress2", "edBigNameA", "edBigNameB",
                          "edDoyDescr", "edFAX",     "edFName",    "edName",     "edPhone"};
    // With no company name M4 fills only the natural-person boxes, listed sorted to match
    // filled().
    EXPECT_EQ(filled(*std::make_unique<TfiM4>()), person);
    c.CompanyName = u8("ΕΜΠΟΡΙΚΗ ΑΕ");
    c.Katast = u8("ΚΑΤ 15/2010");
    auto m4 = std::make_unique<TfiM4>();
    // With a company name M4 switches to the legal-entity boxes and keeps only the tax office of
    // the person boxes.
    EXPECT_EQ(filled(*m4), (QStringList{"edCompAFM", "edCompArKat", "edCompBigName", "edDoyDescr"}));
    EXPECT_EQ(text(*m4, "edCompBigName"), u8("ΕΜΠΟΡΙΚΗ ΑΕ"));
    EXPECT_EQ(text(*m4, "edCompArKat"), u8("ΚΑΤ 15/2010"));
}

TEST_F(RegistryForms, OpeningTicksThePresetsAndTheBookCategory) {
    const QList<QPair<const char*, QStringList>> byCode = {
        {"1", {"sbBook_1"}}, {"2", {"sbBook_2"}}, {"3", {}}, {"", {}}};
    for (const auto& [code, books] : byCode) {
        SCOPED_TRACE(code);
        c.Code019 = QString::fromLatin1(code);
        // M2 always presets the declaration type and first-start ticks, with the book tick after
        // them in button order.
        EXPECT_EQ(pressed(*std::make_unique<TfiM2>()), QStringList({"sbDilType_1", "sbCompFirstEnarxi_1"}) + books);
        // M3 presets the declaration type but not the first-start tick.
        EXPECT_EQ(pressed(*std::make_unique<TfiM3>()), QStringList({"sbDilType_1"}) + books);
    }
    c.Code019 = QStringLiteral("1");
    // With a code that ticks a book on M2 and M3, the one-page M1, M4 and M6 still open with
    // nothing pressed.
    EXPECT_EQ(pressed(*std::make_unique<TfiM1>()), QStringList());
    EXPECT_EQ(pressed(*std::make_unique<TfiM4>()), QStringList());
    EXPECT_EQ(pressed(*std::make_unique<TfiM6>()), QStringList());
}

TEST_F(RegistryForms, SolemnDeclarationPrefillAndLines) {
    TfiEntypoN1599 f;
    // Father's first name, a space, then the surname from LastNameA.
    EXPECT_EQ(text(f, "edFather"), u8("ΙΩΑΝΝΗΣ ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    // Mother's first name, a space, then her surname.
    EXPECT_EQ(text(f, "edMother"), u8("ΜΑΡΙΑ ΚΩΝΣΤΑΝΤΙΝΟΥ"));
    EXPECT_EQ(text(f, "edName"), u8("ΝΙΚΟΛΑΟΣ"));
    EXPECT_EQ(text(f, "edBigName"), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    // Place and number come from the Kat fields, not from the business address.
    EXPECT_EQ(text(f, "edTopos"), u8("ΚΥΨΕΛΗ"));
    EXPECT_EQ(text(f, "edNbr"), QStringLiteral("100"));
    EXPECT_EQ(text(f, "edemail"), QStringLiteral("info@example.gr"));
    EXPECT_EQ(text(f, "edPros"), QString());
    // The declaration has 29 boxes in all.
    EXPECT_EQ(f.editNames().size(), 15 + 14);
    // A line takes at most 92 typed characters.
    QLineEdit* line = f.edit(QStringLiteral("edLine14"));
    // Focus is set so the typing helper's key events reach this box.
    line->setFocus();
    test::type(line, QString(100, QLatin1Char('a')));
    // Of 100 typed characters, 92 remain.
    EXPECT_EQ(line->text().size(), 92);
    c.FatherName = QString();
    c.LastNameA = QString();
    c.M_Name = QString();
    c.M_Bigname = QString();
    TfiEntypoN1599 empty;
    // Both names empty leaves only the joining space: "" + " " + "" gives " ".
    EXPECT_EQ(text(empty, "edFather"), QStringLiteral(" "));
    EXPECT_EQ(text(empty, "edMother"), QStringLiteral(" "));
}

// ---- Ticks and keys -----------------------------------------------------------------------------

TEST_F(RegistryForms, TickGroupsOfTheThreeKinds) {
    TfiM2 f;
    // Each click goes through the button's click(), the same path as a mouse press, so the group
    // logic runs.
    const auto click = [&](const char* b) { f.button(QString::fromLatin1(b))->click(); };
    // Exactly one once chosen: an activity row's kind cannot return to none.
    click("sbDrast1Eidos_2");
    // The second click on the chosen kind leaves it down: this group never returns to none.
    click("sbDrast1Eidos_2");
    EXPECT_TRUE(down(f, QStringLiteral("sbDrast1Eidos_2")));
    click("sbDrast1Eidos_4");
    EXPECT_FALSE(down(f, QStringLiteral("sbDrast1Eidos_2")));
    EXPECT_TRUE(down(f, QStringLiteral("sbDrast1Eidos_4")));
    // Ticks of another activity row form their own group and stay as they were.
    EXPECT_FALSE(down(f, QStringLiteral("sbDrast2Eidos_4")));  // another row is another group
    click("sbCompFirstEnarxi_1");
    // The preset first-start tick belongs to an exactly-one group, so clicking it keeps it down.
    EXPECT_TRUE(down(f, QStringLiteral("sbCompFirstEnarxi_1")));
    // At most one: the pressed one is released by a click.
    click("sbDilType_2");
    // The preset sbDilType_1 is released when another tick of its group is clicked.
    EXPECT_FALSE(down(f, QStringLiteral("sbDilType_1")));
    click("sbDilType_2");
    // Clicking the pressed tick of an at-most-one group releases it, leaving the group empty.
    EXPECT_FALSE(down(f, QStringLiteral("sbDilType_2")));
    // Independent: each toggles alone.
    click("sbBook_1");
    EXPECT_TRUE(down(f, QStringLiteral("sbBook_1")));
    // sbBook_2 is still down from the Code019 preset, because independent ticks do not release
    // each other.
    EXPECT_TRUE(down(f, QStringLiteral("sbBook_2")));
    click("sbBook_2");
    EXPECT_FALSE(down(f, QStringLiteral("sbBook_2")));

    // The look: a white square when up, red with its white letter when down, the caption
    // moved into the picture.
    TfiM1 m1;
    QToolButton* sex = m1.button(QStringLiteral("sbSex_2"));
    // The button has no text of its own; the caption is drawn into the picture property instead.
    EXPECT_EQ(sex->text(), QString());
    const QImage cells = sex->property("picture").value<QPixmap>().toImage();
    // The picture is 64 by 20 pixels; the pixel checks below take fixed points in it, so a change
    // of size fails here first.
    ASSERT_EQ(cells.size(), QSize(64, 20));
    EXPECT_EQ(cells.pixelColor(60, 18), QColor(255, 0, 0));
    EXPECT_EQ(cells.pixelColor(48, 19), QColor(Qt::white));
    EXPECT_EQ(cells.pixelColor(14, 18), QColor(Qt::white));
    EXPECT_EQ(cells.pixelColor(20, 10), QColor(Qt::white));
    bool letter = false;
    // Scans the right 16 columns above the bottom row for any white pixel, the letter drawn on the
    // red square.
    for (int x = 48; x < 64; ++x)
        for (int y = 0; y < 19; ++y) letter |= cells.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(letter);
}

TEST_F(RegistryForms, EnterAndArrowsMoveThroughThePageAndPageKeysTurnPages) {
    TfiM2 f;
    // The window is shown so focus moves and focusWidget() report what a user would see.
    f.show();
    QLineEdit* first = f.edit(QStringLiteral("edDoyDescr"));
    first->setFocus();
    // Enter moves focus to the next box in tab order and is not typed into the box it leaves.
    test::press(first, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.edit(QStringLiteral("edAFM")));
    EXPECT_EQ(first->text(), u8("Δ ΑΘΗΝΩΝ"));  // the Enter itself reaches no box
    test::press(f.edit(QStringLiteral("edAFM")), Qt::Key_Up);
    EXPECT_EQ(f.focusWidget(), first);
    // Up from the first box of the page wraps to the page's last box; Down from the last wraps
    // back to the first.
    test::press(first, Qt::Key_Up);  // before the first box: the last of the page
    EXPECT_EQ(f.focusWidget(), f.edit(QStringLiteral("edMailFAX")));
    test::press(f.edit(QStringLiteral("edMailFAX")), Qt::Key_Down);
    EXPECT_EQ(f.focusWidget(), first);
    // PageDown turns to the next tab, and PageUp from the first tab wraps to the third.
    test::press(first, Qt::Key_PageDown);
    EXPECT_EQ(f.pcPages->currentIndex(), 1);
    f.pcPages->setCurrentIndex(0);
    test::press(first, Qt::Key_PageUp);
    EXPECT_EQ(f.pcPages->currentIndex(), 2);
    // PageDown on the last page wraps to the first.
    test::press(f.edit(QStringLiteral("edAFMPage3")), Qt::Key_PageDown);
    EXPECT_EQ(f.pcPages->currentIndex(), 0);
    // One-page forms keep the page keys for the box.
    TfiM1 m1;
    // On a one-page form the handler returns false, leaving the key to the box.
    EXPECT_FALSE(m1.EditsKeyDown(m1.edit(QStringLiteral("edAFM")), Qt::Key_PageDown));
}

// ---- Printing -----------------------------------------------------------------------------------

TEST_F(RegistryForms, PageFillPutsTaxNumbersInNineSquaresTicksAsXAndTypedValues) {
    // An 11-digit tax number shows that the printed squares take only the first nine digits.
    c.AFM = QStringLiteral("12345678901");
    TfiM1 m1;
    m1.edit(QStringLiteral("edName"))->setText(u8("ΚΩΣΤΑΣ"));
    m1.button(QStringLiteral("sbSex_1"))->click();
    m1.button(QStringLiteral("sbSxesi_2"))->click();
    auto prn = m1.FillPrintPage1();
    // Digit k goes into square edAFMk, so "12345678901" prints 1 to 9 and the tenth square does
    // not exist.
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(prn->labels.value(QStringLiteral("edAFM%1").arg(k)), QString::number(k));
    EXPECT_FALSE(prn->labels.contains(QStringLiteral("edAFM10")));
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(prn->labels.value(QStringLiteral("edSyzAFM%1").arg(k)), k <= 7 ? QString::number(k) : QString()) << k;
    EXPECT_EQ(prn->labels.value(QStringLiteral("edName")), u8("ΚΩΣΤΑΣ"));
    // A pressed tick prints "X" under a label named from its button with "sb" replaced by "ed";
    // for the sex ticks the label is spelled edSEX, and no edSex label exists.
    EXPECT_EQ(prn->labels.value(QStringLiteral("edSEX_1")), QStringLiteral("X"));
    EXPECT_EQ(prn->labels.value(QStringLiteral("edSEX_2")), QString());
    EXPECT_FALSE(prn->labels.contains(QStringLiteral("edSex_1")));
    EXPECT_EQ(prn->labels.value(QStringLiteral("edSxesi_2")), QStringLiteral("X"));
    // An unpressed tick of the same group prints as an empty label rather than being left out.
    EXPECT_EQ(prn->labels.value(QStringLiteral("edSxesi_1")), QString());

    TfiM3 m3;
    m3.button(QStringLiteral("sbCompIdiotita_3"))->click();
    m3.button(QStringLiteral("sbDrast2Endixi_2"))->click();
    m3.edit(QStringLiteral("edDrast2Code"))->setText(QStringLiteral("47.11.10.01"));
    EXPECT_EQ(m3.FillPrintPage1()->labels.value(QStringLiteral("edCompIdiotita_3")), QStringLiteral("X"));
    // The preset declaration type prints its X on page 1 without being clicked.
    EXPECT_EQ(m3.FillPrintPage1()->labels.value(QStringLiteral("edDilType_1")), QStringLiteral("X"));
    const auto page3 = m3.FillPrintPage3();
    EXPECT_EQ(page3->labels.value(QStringLiteral("edDrast2Endixi_2")), QStringLiteral("X"));
    EXPECT_EQ(page3->labels.value(QStringLiteral("edDrast2Eidos_1")), QString());
    // Activity rows print their tick labels even when nothing in the row was touched.
    EXPECT_TRUE(page3->labels.contains(QStringLiteral("edDrast3Endixi_3")));
    EXPECT_EQ(page3->labels.value(QStringLiteral("edDrast2Code")), QStringLiteral("47.11.10.01"));
    // The prefill is not held to the typing limit; typing cannot lengthen it.
    EXPECT_EQ(page3->labels.value(QStringLiteral("edAFMPage3")), QStringLiteral("12345678901"));
    QLineEdit* foot = m3.edit(QStringLiteral("edAFMPage3"));
    foot->end(false);
    // Typing at the end of an over-long value adds nothing.
    test::type(foot, QStringLiteral("2"));
    EXPECT_EQ(foot->text(), QStringLiteral("12345678901"));
    test::press(foot, Qt::Key_Backspace);
    test::press(foot, Qt::Key_Backspace);
    test::type(foot, QStringLiteral("77"));
    // Two backspaces leave 9 digits; of "77" only one digit fits before the limit of 10 is
    // reached.
    EXPECT_EQ(foot->text(), QStringLiteral("1234567897"));
}

TEST_F(RegistryForms, SaveSaysDeclarationsAreNotSaved) {
    // Both forms are temporaries; triggering save only shows a refusal, in trigger order.
    TfiM1().miSave->trigger();
    TfiEntypoN1599().miSave->trigger();
    EXPECT_EQ(test::dialogs().messages, (QStringList{u8("Δεν μπορείτε να αποθηκεύσετε δηλώσεις Μ1..Μ12"),
                                                     u8("Δεν μπορείτε να αποθηκεύσετε δηλώσεις N.1599")}));
    // Greek capital Mu in the first, Latin N in the second.
    EXPECT_TRUE(test::dialogs().messages[0].contains(QChar(0x039C)));
    EXPECT_TRUE(test::dialogs().messages[1].contains(QLatin1String("N.1599")));
}

TEST_F(RegistryForms, ThreePageFormsPreviewTheTickedPagesOneAfterTheOther) {
    TfiM2 f;
    QStringList previews;
    // Queued in the order the dialogs appear: the page choice, one print dialog for all chosen
    // pages, then one preview per chosen page.
    pageChoice({1, 3});
    printDialog(true);
    for (int k = 0; k < 2; ++k)
        test::dialogs().modals.enqueue([&](QDialog& d) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
            EXPECT_NE(preview, nullptr);
            if (preview) previews << preview->printer()->docName();
            return int(QDialog::Rejected);
        });
    f.miPreview->trigger();
    // Each ticked page gets its own preview with the page's report title as document name; page 2
    // is skipped.
    EXPECT_EQ(previews, (QStringList{"M2 Σελ.1", "M2 Σελ.3"}));
    // An empty queue shows that every expected dialog appeared and no extra one was answered.
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    // "Έξοδος", or a cancelled print dialog: nothing.
    pageChoice({}, true);
    f.miPreview->trigger();
    pageChoice({2});
    // A rejected print dialog ends the print without a message.
    printDialog(false);
    f.miPrint->trigger();
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    // No page ticked: the options say so and stay open; no print dialog.
    pageChoice({});
    f.miPrint->trigger();
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    // The refusal is the options dialog's own message, the only one collected.
    EXPECT_EQ(test::dialogs().messages, QStringList{vat::noPageChosen()});
    test::dialogs().messages.clear();
    // One-page forms: the print dialog alone, for a preview too.
    TfiM6 m6;
    // A one-page form skips the page choice even for a preview; rejecting the print dialog ends it
    // with nothing left queued.
    printDialog(false);
    m6.miPreview->trigger();
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
}

// The printed text of one form printed into a PDF through the print setup.
QString printed(RegistryForms& t, TRegistryForm& f, const char* file, const QList<int>& pages = {}) {
    const QString path = t.pdfSetup(file);
    // Removing the old file first means the later existence check proves this print wrote it.
    QFile::remove(path);
    // Only multi-page forms open the page choice, so queuing it for a one-page form would leave an
    // answer unconsumed.
    if (f.pageCount() > 1) RegistryForms::pageChoice(pages);
    RegistryForms::printDialog(true);
    f.miPrint->trigger();
    // An empty message list shows that the print path raised no refusal or error.
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    EXPECT_TRUE(QFile::exists(path));
    // All pages' text joined by newlines, so one contains() check finds a value on any page.
    return test::pdfPages(path).join(QLatin1Char('\n'));
}

TEST_F(RegistryForms, PrintedPagesCarryTheValuesAndTheMarks) {
    // The text checks need pdftotext; without it the test is skipped rather than failed.
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    TfiM1 m1;
    m1.button(QStringLiteral("sbSex_2"))->click();
    // The typed phone replaces the prefilled one, and the company's number must not be printed.
    m1.edit(QStringLiteral("edPhone"))->setText(QStringLiteral("6977777777"));  // typed over the company's
    QString text = printed(*this, m1, "m1.pdf");
    for (const char* s : {"ΠΑΠΑΔΟΠΟΥΛΟΣ", "ΝΙΚΟΛΑΟΣ", "ΠΑΤΗΣΙΩΝ 100", "11251 - ΚΥΨΕΛΗ - ΑΘΗΝΑΙΩΝ", "Δ ΑΘΗΝΩΝ",
                          "6977777777", "Έγγαμος", "X", "ΜΕΤΑΒΟΛΗΣ ΑΤΟΜΙΚΩΝ ΣΤΟΙΧΕΙΩΝ"})
        EXPECT_TRUE(text.contains(u8(s))) << s << "\n" << test::str(text);
    EXPECT_FALSE(text.contains(QStringLiteral("2101111111")));
    // The tax number prints one digit per square, so the extracted text may hold separators
    // between digits; only the digits are kept before searching for the number.
    QString digits;
    for (QChar ch : text)
        if (ch.isDigit()) digits += ch;
    EXPECT_TRUE(digits.contains(QStringLiteral("094014201"))) << test::str(digits);

    TfiM2 m2;
    m2.edit(QStringLiteral("edDrast1Code"))->setText(QStringLiteral("47.11"));
    m2.edit(QStringLiteral("edDrast1Descr1"))->setText(u8("ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ"));
    m2.button(QStringLiteral("sbDrast1Eidos_1"))->click();
    // All three pages are ticked, so values from each page appear in the joined text.
    text = printed(*this, m2, "m2.pdf", {1, 2, 3});
    for (const char* s : {"ΣΤΑΔΙΟΥ 5", "10562 - ΑΘΗΝΑ", "ΤΟ ΚΑΤΑΣΤΗΜΑ", "01/02/2015", "31/12/2022", "47.11",
                          "ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ", "ΚΑΤΗΓΟΡΙΑ ΒΙΒΛΙΩΝ"})
        EXPECT_TRUE(text.contains(u8(s))) << s << "\n" << test::str(text);
    // Printed into a file, the pages go into one file, one after the other.
    EXPECT_EQ(test::pdfPages(root.path() + QStringLiteral("/m2.pdf")).size(), 3);

    TfiEntypoN1599 n;
    // The addressee box is typed, since the prefill leaves it empty.
    n.edit(QStringLiteral("edPros"))->setText(u8("ΔΟΥ Δ ΑΘΗΝΩΝ"));
    n.edit(QStringLiteral("edLine1"))->setText(u8("Δηλώνω ότι τα στοιχεία είναι αληθή."));
    text = printed(*this, n, "n1599.pdf");
    for (const char* s : {"ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ", "ΔΟΥ Δ ΑΘΗΝΩΝ", "ΙΩΑΝΝΗΣ ΠΑΠΑΔΟΠΟΥΛΟΣ", "ΜΑΡΙΑ ΚΩΝΣΤΑΝΤΙΝΟΥ",
                          "Δηλώνω ότι τα στοιχεία είναι αληθή.", "info@example.gr", "ΠΑΤΡΑ"})
        EXPECT_TRUE(text.contains(u8(s))) << s << "\n" << test::str(text);
}

// The company's dates as an older version stored them, of kinds the date boxes' reading refuses (a
// year before 1900 or after 2099, a day that does not exist, a text of no date form), and the
// fiscal year's end stored so: every form's date box shows the date as it stands and its printed
// page carries that same text, never an empty box; a date the clerk types over it prints as typed.
TEST_F(RegistryForms, CompanyDatesTheBoxesCannotReadPrintAsTheyShow) {
    using Set = std::function<void(EdraRec&, const QString&)>;
    // Setters let one table row say which company field feeds the box under test.
    const Set bornDate = [](EdraRec& e, const QString& v) { e.BornDate = v; };
    const Set enarxi = [](EdraRec& e, const QString& v) { e.Enarxi = v; };
    const Set yearEnd = [](EdraRec& e, const QString& v) { e.XrisiEndDate = v; };
    const struct {
        const char* form;
        std::function<TRegistryForm*()> make;
        const char* box;
        Set set;
        // Marks a field kept year first, so the shown date is converted with shownDateStored
        // before being stored.
        bool storedForm;  // the company keeps it as "yyyy/mm/dd"
    } boxes[] = {
        {"M1", [] { return new TfiM1; }, "edBirthDate", bornDate, false},
        {"M2", [] { return new TfiM2; }, "edCompStartDate", enarxi, false},
        {"M2", [] { return new TfiM2; }, "edEndDate", yearEnd, true},
        {"M3", [] { return new TfiM3; }, "edCompStartDate", enarxi, false},
        {"M3", [] { return new TfiM3; }, "edEndDate", yearEnd, true},
        {"N1599", [] { return new TfiEntypoN1599; }, "edBirthDate", bornDate, false},  // a box of text
    };
    // Years outside the reading's range, a day that does not exist, and a short text not in the
    // date form.
    const char* const dates[] = {"16/03/0024", "16/03/1899", "01/01/2100", "31/02/2024", "16/3/24"};
    for (const auto& b : boxes) {
        for (const char* d : dates) {
            const QString shown = QString::fromLatin1(d);
            SCOPED_TRACE(std::string(b.form) + " " + b.box + " «" + d + "»");
            // The company field is set before the form is built, because the prefill reads it as
            // the form is made.
            b.set(c, b.storedForm ? shownDateStored(shown) : shown);
            std::unique_ptr<TRegistryForm> f(b.make());
            QLineEdit* box = f->edit(QString::fromLatin1(b.box));
            ASSERT_NE(box, nullptr);
            const auto* date = qobject_cast<TMaskEditDate*>(box);
            // A date box that reads the value compares its display text; a plain text box, or a
            // date box showing pasted text, compares the text itself.
            EXPECT_EQ(test::str(date && !date->showsPastedText() ? date->displayText() : box->text()), d);
            EXPECT_EQ(test::str(text(*f, b.box)), d);
            int printedOn = 0;
            // Walks every page, since the box may print on any of them, and checks its label
            // wherever it appears.
            for (int n = 1; n <= f->pageCount(); ++n) {
                const auto prn = f->FillPrintPage(n);
                if (!prn->labels.contains(QString::fromLatin1(b.box))) continue;
                printedOn = n;
                EXPECT_EQ(test::str(prn->labels.value(QString::fromLatin1(b.box))), d) << "page " << n;
            }
            // A page number of 0 means no page printed the box, which would make the label checks
            // above pass with nothing checked.
            EXPECT_NE(printedOn, 0);
        }
    }
    // Typed over by the clerk, the box prints the date typed.
    c.Enarxi = QStringLiteral("16/03/1899");
    TfiM2 m2;
    // The window must be active for typed keys and for Enter to move focus on.
    m2.show();
    m2.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m2));
    QLineEdit* start = m2.edit(QStringLiteral("edCompStartDate"));
    start->setFocus(Qt::TabFocusReason);
    // Eight digits typed into the date mask make day, month and year.
    QTest::keyClicks(start, QStringLiteral("16031999"));
    test::press(start, Qt::Key_Return);
    // Enter moved focus away, so the box has finished reading the typed date.
    EXPECT_NE(QApplication::focusWidget(), start);
    EXPECT_EQ(text(m2, "edCompStartDate"), QStringLiteral("16/03/1999"));
    // The typed date replaces the stored one in both the box value and the printed label.
    EXPECT_EQ(m2.FillPrintPage1()->labels.value(QStringLiteral("edCompStartDate")), QStringLiteral("16/03/1999"));
}

// M2 printed into a file as the clerk prints it: its «Ημ/νία Έναρξης Επιχείρησης» is the date the
// window shows, stored before 1900 by an older version.
TEST_F(RegistryForms, APrintedFormCarriesTheStartDateItShows) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    // A start date the date reading refuses, stored as shown.
    c.Enarxi = QStringLiteral("16/03/1899");
    TfiM2 m2;
    // The box shows the stored text as it stands.
    EXPECT_EQ(m2.edit(QStringLiteral("edCompStartDate"))->displayText(), QStringLiteral("16/03/1899"));
    // Only page 1, where the start date is printed.
    const QString text = printed(*this, m2, "m2start.pdf", {1});
    EXPECT_TRUE(text.contains(QStringLiteral("16/03/1899"))) << test::str(text);
}

TEST_F(RegistryForms, EachPageOfAThreePageFormPrintsItsOwnValues) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    TfiM2 m2;
    m2.edit(QStringLiteral("edDrast1Descr1"))->setText(u8("ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ"));
    // One value per page, each found only on its own page.
    const QList<QPair<int, const char*>> pages = {{1, "ΣΤΑΔΙΟΥ 5"}, {2, "31/12/2022"}, {3, "ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ"}};
    for (const auto& [page, value] : pages) {
        // The same file name is reused; printed() removes it first, so each round reads only the
        // page just printed.
        const QString text = printed(*this, m2, "m2page.pdf", {page});
        for (const auto& [other, otherValue] : pages)
            EXPECT_EQ(text.contains(u8(otherValue)), other == page) << page << " " << otherValue;
    }
}

TEST_F(RegistryForms, Screenshot) {
    TfiM2 m2;
    m2.resize(800, 1000);
    // The screenshot helper saves the window picture; the size is set first so the whole page
    // fits.
    test::saveScreenshot(m2, QStringLiteral("form-m2-page1.png"));
    TfiEntypoN1599 n;
    n.resize(800, 900);
    n.edit(QStringLiteral("edLine1"))->setText(u8("Δηλώνω ότι τα στοιχεία της επιχείρησης είναι αληθή και πλήρη."));
    test::saveScreenshot(n, QStringLiteral("form-n1599.png"));
    // The printed pages beside the pictures, for a person to compare.
    const QString dir = qEnvironmentVariable("VELTRANO_SCREENSHOTS");
    if (dir.isEmpty()) return;
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(m2.FillPrintPage(page)->writePdf(dir + QStringLiteral("/form-m2-page%1.pdf").arg(page)));
    EXPECT_TRUE(n.FillPrintPage1()->writePdf(dir + QStringLiteral("/form-n1599.pdf")));
}

}  // namespace
}  // namespace vlt::kepyo
