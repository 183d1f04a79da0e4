// The E3 print options: the dialog's captions and page boxes, the jobs it composes (titles, pages
// in order, paper, duplex, copies, margins), the PDF run into "DilosiE3.Pdf" with its question and
// messages, the print font kept in "WParams/Font.txt", and the E3 window's print command.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>

#include "E3Fixture.h"
#include "core/startup/StartupHooks.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3Hooks.h"
#include "e3/E3PrintJob.h"
#include "e3/E3Recalculation.h"
#include "e3/TfiE3.h"
#include "e3/TfiEisoPrnParams.h"
#include "vat/Logistis.h"

namespace vlt::e3 {
namespace {

using test::dialogs;
using test::u8;
using K = E3PrintFormKind;

// One job as the output saw it, copied out of the E3PrintJob so the test can compare it after the
// job and its forms are gone. The fields default to values the composed jobs are expected to
// replace, such as a copies count of 0 that a real job never keeps.
struct RecordedJob {
    bool pdf = false;  // appended to the PDF run rather than printed
    QString title;
    QList<K> pages;
    QStringList fonts;
    E3Paper paper = E3Paper::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    E3Duplex duplex = E3Duplex::None;
    int copies = 0;
    QMarginsF margins;
};

// Records every job; with a real output behind it, also prints or writes them.
class RecordingOutput : public E3PrintOutput {
public:
    // Lists owned by the fixture, so the jobs and PDF run markers survive after setE3PrintOutput
    // has taken the output over.
    QList<RecordedJob>* jobs;
    QStringList* pdfRuns;  // "begin <path>" and "end"
    // Null unless the output was built with a real one behind it; each override then forwards
    // after recording, so tests check both the composed jobs and the produced files.
    std::unique_ptr<QtE3PrintOutput> real;

    RecordingOutput(QList<RecordedJob>* j, QStringList* runs, bool withReal) : jobs(j), pdfRuns(runs) {
        if (withReal) real = std::make_unique<QtE3PrintOutput>();
    }
    // Flattens a job's pages into their kinds and font families, in page order, so a two-page
    // duplex job gives two entries in each list.
    static RecordedJob recorded(const E3PrintJob& job, bool pdf) {
        RecordedJob r;
        r.pdf = pdf;
        r.title = job.title;
        for (const E3PrintForm* f : job.pages) {
            r.pages << f->kind();
            r.fonts << f->fontFamily();
        }
        r.paper = job.paper;
        r.orientation = job.orientation;
        r.duplex = job.duplex;
        r.copies = job.copies;
        r.margins = job.marginsMm;
        return r;
    }
    // A refused job is still recorded before false is returned, which is how ARefusedJobEndsTheRun
    // sees exactly the first job of a run.
    bool refuse = false;  // every print fails (the printer is missing)
    // Without a real output every job counts as printed; with one, the real result decides.
    bool print(const E3PrintJob& job) override {
        *jobs << recorded(job, false);
        if (refuse) return false;
        return real ? real->print(job) : true;
    }
    // Logs "begin <path>" whether or not a real output exists, so a run's start and end can be
    // checked without writing a file.
    void beginPdf(const QString& path) override {
        *pdfRuns << QStringLiteral("begin ") + path;
        if (real) real->beginPdf(path);
    }
    void appendPdf(const E3PrintJob& job) override {
        *jobs << recorded(job, true);
        if (real) real->appendPdf(job);
    }
    // Pairs with beginPdf; with no real output the run always ends as written.
    bool endPdf() override {
        *pdfRuns << QStringLiteral("end");
        return real ? real->endPdf() : true;
    }
};

class E3PrintOptions : public ::testing::Test {
protected:
    // Clears the queued dialog answers and messages of any earlier test and installs a recording
    // output without a real one, so no test prints or writes by default.
    void SetUp() override {
        dialogs().reset();
        useOutput(false);
    }
    // Uninstalls the output so nothing recorded here reaches the next test through the shared
    // hook.
    void TearDown() override { setE3PrintOutput(nullptr); }

    // Empties both lists first, since the new output appends to the same fixture lists. Ownership
    // moves into setE3PrintOutput, so the returned reference is only good while that output stays
    // installed.
    RecordingOutput& useOutput(bool real) {
        jobs.clear();
        pdfRuns.clear();
        auto out = std::make_unique<RecordingOutput>(&jobs, &pdfRuns, real);
        RecordingOutput& r = *out;
        setE3PrintOutput(std::move(out));
        return r;
    }

    // The dialog as the E3 window shows it.
    std::unique_ptr<TfiEisoPrnParams> options() {
        auto p = std::make_unique<TfiEisoPrnParams>();
        // Kind 3 is the E3; other kinds hide the extra margins and compose no jobs, as
        // OnlyTheE3Prints shows.
        p->SetPrintKind(3);
        return p;
    }

    // The shared print dialog, confirmed (with the copies when given); what it proposed is kept.
    void confirmPrint(int copies = 0) {
        // Answers the next modal shown. Anything other than a QPrintDialog fails the check and is
        // rejected, so a wrong dialog never leads to printing. A copies value of 0 keeps the count
        // the dialog proposed.
        dialogs().modals.enqueue([this, copies](QDialog& d) {
            auto* pd = qobject_cast<QPrintDialog*>(&d);
            EXPECT_NE(pd, nullptr) << d.metaObject()->className();
            if (!pd) return int(QDialog::Rejected);
            proposedCopies = pd->printer()->copyCount();
            if (copies > 0) pd->printer()->setCopyCount(copies);
            return int(QDialog::Accepted);
        });
    }

    // Ticks without clicking, so no slot tied to a click runs.
    static void tick(std::initializer_list<QCheckBox*> boxes) {
        for (QCheckBox* b : boxes) b->setChecked(true);
    }

    // Job titles in the order the jobs reached the output, which is the order the dialog composed
    // them.
    static QStringList titles(const QList<RecordedJob>& js) {
        QStringList t;
        for (const RecordedJob& j : js) t << j.title;
        return t;
    }

    // Presumably keeps the files written under the test's data root apart from other tests;
    // ChosenFontIsKeptAndPrinted reads WParams/Font.txt below its path.
    test::DataRoot root;
    QList<RecordedJob> jobs;
    QStringList pdfRuns;
    // Copy count the print dialog opened with, set by confirmPrint's handler.
    int proposedCopies = 0;
};

TEST_F(E3PrintOptions, CaptionsAndDesignState) {
    // Built without SetPrintKind, so the margin widgets are still in their design state.
    auto p = std::make_unique<TfiEisoPrnParams>();
    // The extra margins show only for the E3 (kind 3).
    EXPECT_TRUE(p->edMoreMargin->isHidden());
    EXPECT_TRUE(p->lbMoremarginLeft->isHidden());
    p->SetPrintKind(3);
    for (QWidget* w : std::initializer_list<QWidget*>{p->lbMoreMargin, p->edMoreMargin, p->lbMoremarginLeft,
                                                      p->edMoreMarginLeft})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();

    // Pairs of shown text and expected text; edCopies shows "1" and the margin fields "0,00", with
    // a decimal comma.
    const std::pair<QString, QString> captions[] = {
        {p->windowTitle(), u8("Παράμετροι Εκτύπωσης Δηλώσεων")},
        {p->rgTipos->title(), u8("Τύπος Εκτύπωσης")},
        {p->rgTiposItems->button(0)->text(), u8("Εκτύπωση  σε χαρτί Α4 ανά σελίδα ")},
        {p->rgTiposItems->button(1)->text(), u8("Εκτύπωση  σε χαρτί Α3 ανά σελίδα ")},
        {p->cbDuplex->text(), u8("Διπλή όψη")},
        {p->cbDupE2Ver->text(), u8("Αντιστροφή Αναδιπλούμενης Όψης")},
        {p->lbCopies->text(), u8("Αριθμός Αντιγράφων")},
        {p->edCopies->text(), QStringLiteral("1")},
        {p->gbPageSelect->title(), u8("Επιλέξτε τις σελίδες που θέλετε να εκτυπώσετε ")},
        {p->cbPage1->text(), u8("1η Σελίδα")},
        {p->cbPage2->text(), u8("2η Σελίδα")},
        {p->cbPage3->text(), u8("3η Σελίδα")},
        {p->cbPage4->text(), u8("4η Σελίδα")},
        {p->GroupBox1->title(), u8("Επιλογή Στοιχείων Λογιστή προς Εκτύπωση")},
        {p->cbLogistis1->text(), u8("Να εκτυπωθούν τα στοιχεία του λογιστή :")},
        {p->cbLogistis2->text(), u8("Να εκτυπωθούν τα στοιχεία του λογιστή :")},
        {p->cbColoredPrint->text(), u8("Έγχρωμη εκτύπωση")},
        {p->lbMoreMargin->text(), u8("Αύξηση χιλιοστων άνω περιθωρίου")},
        {p->lbMoremarginLeft->text(), u8("Αύξηση χιλιοστων άριστερού περιθωρίου")},
        {p->edMoreMargin->text(), QStringLiteral("0,00")},
        {p->edMoreMarginLeft->text(), QStringLiteral("0,00")},
        {p->Label9->text(), u8("Επιλογή Γραμματοσειράς")},
        {p->lbFont->text(), QStringLiteral("Arial")},
        {p->btPrint->text(), u8("Εκτύπωση")},
        {p->ShowPdf->text(), u8("Εξαγωγή PDF")},
        {p->BitBtn2->text(), u8("Έξοδος")},
    };
    for (const auto& [shown, expected] : captions) EXPECT_EQ(shown, expected);
    // Index 0 is the A4 choice, so the dialog starts on A4 pages, single-sided, with no page
    // ticked and the turn box hidden.
    EXPECT_EQ(p->rgTiposItemIndex(), 0);
    EXPECT_FALSE(p->cbDuplex->isChecked());
    EXPECT_TRUE(p->cbDupE2Ver->isHidden());
    for (QCheckBox* b : {p->cbPage1, p->cbPage2, p->cbPage3, p->cbPage4}) {
        EXPECT_FALSE(b->isHidden());
        EXPECT_FALSE(b->isChecked());
    }
    // No accountants' file: both boxes disabled.
    EXPECT_FALSE(p->cbLogistis1->isEnabled());
    EXPECT_FALSE(p->cbLogistis2->isEnabled());

    // Saves an image of the dialog in its design state for a person to look at.
    test::saveScreenshot(*p, QStringLiteral("e3-print-options.png"));

    // "Έξοδος" closes with Cancel and prints nothing.
    p->BitBtn2->click();
    EXPECT_EQ(p->result(), int(QDialog::Rejected));
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_F(E3PrintOptions, AccountantsOnFileAreOffered) {
    // Accountant slots 1 and 3 are filled; the dialog's two boxes are expected to show slot 1 and
    // leave the second box empty and disabled, so slot 3 never reaches them.
    vat::LogistisData data;
    data.setField(1, vat::LogistisRec::BigName, u8("ΓΕΩΡΓΙΟΥ"));
    data.setField(3, vat::LogistisRec::BigName, QStringLiteral("portaluser"));
    ASSERT_TRUE(vat::SaveLogistisFile(data));
    auto p = options();
    EXPECT_EQ(p->lbLogistis1->text(), u8("ΓΕΩΡΓΙΟΥ"));
    EXPECT_TRUE(p->cbLogistis1->isEnabled());
    EXPECT_EQ(p->lbLogistis2->text(), QString());
    EXPECT_FALSE(p->cbLogistis2->isEnabled());
}

TEST_F(E3PrintOptions, PageBoxesFollowPaperAndDuplex) {
    struct Case {
        int paper;
        bool duplex;
        const char* caption1;
        // The second page box is hidden when this is null; otherwise its caption must match.
        const char* caption2;  // null: hidden
        bool shown3, shown4, shownTurn;
    };
    // Each state one click from the one before.
    const Case cases[] = {
        {1, false, "1η Σελίδα ( 4η και 1η του Εντύπου)", "2η Σελίδα ( 2η και 3η του Εντύπου)", false, false, false},
        {1, true, "Ολες οι σελίδες του Εντύπου", nullptr, false, false, true},
        {0, true, "1η και 2η Σελίδα του Εντύπου", "3η και 4η Σελίδα του Εντύπου", false, false, true},
        {0, false, "1η Σελίδα", "2η Σελίδα", true, true, false},
        {0, true, "1η και 2η Σελίδα του Εντύπου", "3η και 4η Σελίδα του Εντύπου", false, false, true},
        {1, true, "Ολες οι σελίδες του Εντύπου", nullptr, false, false, true},
    };
    auto p = options();
    // The four page boxes and the turn box, whose visibility and ticks are checked together at
    // each step.
    QCheckBox* const boxes[5] = {p->cbPage1, p->cbPage2, p->cbPage3, p->cbPage4, p->cbDupE2Ver};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption1);
        // Every shown box ticked before the click: a box hidden by it loses its tick, a box that
        // stays shown keeps it, a box shown again comes unticked.
        bool wasShown[5];
        // Ticking exactly the shown boxes makes the tick check below tell apart boxes that kept
        // their tick from boxes that were hidden or shown again.
        for (int i = 0; i < 5; ++i) {
            wasShown[i] = !boxes[i]->isHidden();
            boxes[i]->setChecked(wasShown[i]);
        }
        // Only a real change is clicked, so each case reaches its state by a single click from the
        // case before, as the table is ordered.
        if (p->rgTiposItemIndex() != c.paper) p->clickRgTipos(c.paper);
        if (p->cbDuplex->isChecked() != c.duplex) p->cbDuplex->click();
        EXPECT_EQ(p->cbPage1->text(), u8(c.caption1));
        if (c.caption2) {
            EXPECT_EQ(p->cbPage2->text(), u8(c.caption2));
        }
        // The fourth box keeps its plain caption in every mode, even while hidden.
        EXPECT_EQ(p->cbPage4->text(), u8("4η Σελίδα"));
        const bool shown[5] = {true, c.caption2 != nullptr, c.shown3, c.shown4, c.shownTurn};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(boxes[i]->objectName().toStdString());
            EXPECT_EQ(boxes[i]->isHidden(), !shown[i]);
            // A box keeps its tick only if it was shown before the click and is still shown after;
            // for example, after A4 single-sided to A4 duplex, page boxes 3 and 4 are hidden and
            // unticked, and the turn box appears unticked.
            EXPECT_EQ(boxes[i]->isChecked(), shown[i] && wasShown[i]);
        }
    }
}

TEST_F(E3PrintOptions, SwitchingToDuplexHidesAndUnticksPages3And4) {
    auto p = options();
    tick({p->cbPage3, p->cbPage4});
    // Going back to single-sided must not bring back the ticks lost here.
    p->cbDuplex->click();
    EXPECT_TRUE(p->cbPage3->isHidden());
    EXPECT_TRUE(p->cbPage4->isHidden());
    EXPECT_FALSE(p->cbPage3->isChecked());
    EXPECT_FALSE(p->cbPage4->isChecked());
    p->cbDuplex->click();
    EXPECT_FALSE(p->cbPage3->isHidden());
    EXPECT_FALSE(p->cbPage4->isHidden());
    EXPECT_FALSE(p->cbPage3->isChecked());
    EXPECT_FALSE(p->cbPage4->isChecked());
}

TEST_F(E3PrintOptions, A4PagesAreJobsOfTheirOwn) {
    auto p = options();
    tick({p->cbPage1, p->cbPage3});
    confirmPrint();
    // On A4 single-sided each ticked page is its own job, titled by its page number.
    p->btPrint->click();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(titles(jobs), (QStringList{u8("E3 Σελ.1"), u8("E3 Σελ.3")}));
    EXPECT_EQ(jobs[0].pages, QList<K>{K::Page1});
    EXPECT_EQ(jobs[1].pages, QList<K>{K::Page3});
    for (const RecordedJob& j : jobs) {
        EXPECT_FALSE(j.pdf);
        EXPECT_EQ(j.paper, E3Paper::A4);
        EXPECT_EQ(j.orientation, QPageLayout::Portrait);
        EXPECT_EQ(j.duplex, E3Duplex::None);
        // Margins are in millimetres as left, top, right, bottom; 8 and 10 are the A4 single-sided
        // values with no extra margin.
        EXPECT_EQ(j.margins, QMarginsF(8, 10, 8, 10));
        EXPECT_EQ(j.copies, 1);
    }
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_TRUE(pdfRuns.isEmpty());
}

TEST_F(E3PrintOptions, A3SheetsOnTheirOwn) {
    auto p = options();
    p->clickRgTipos(1);
    tick({p->cbPage1, p->cbPage2});
    // Extra top 5 and extra left 3 millimetres.
    p->edMoreMargin->setText(QStringLiteral("5"));
    p->edMoreMarginLeft->setText(QStringLiteral("3"));
    confirmPrint();
    p->btPrint->click();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(titles(jobs), (QStringList{u8("E3 Σελ.1 (A3)"), u8("E3 Σελ.2 (A3)")}));
    EXPECT_EQ(jobs[0].pages, QList<K>{K::Sheet41});
    EXPECT_EQ(jobs[1].pages, QList<K>{K::Sheet23});
    for (const RecordedJob& j : jobs) {
        EXPECT_EQ(j.paper, E3Paper::A3);
        EXPECT_EQ(j.orientation, QPageLayout::Landscape);
        EXPECT_EQ(j.duplex, E3Duplex::None);
        // The left margin rises by 3 and the top by 5, while the right and bottom stay at 8 and
        // 10.
        EXPECT_EQ(j.margins, QMarginsF(7, 15, 8, 10));
    }
}

TEST_F(E3PrintOptions, A4DuplexPairIsOneJob) {
    auto p = options();
    p->cbDuplex->click();
    // In A4 duplex the second box stands for pages 3 and 4, so ticking it alone gives one job of
    // those two pages.
    tick({p->cbPage2});  // "3η και 4η Σελίδα του Εντύπου"
    confirmPrint();
    p->btPrint->click();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].title, u8("Εκτύπωση Εντύπων"));
    EXPECT_EQ(jobs[0].pages, (QList<K>{K::Page3, K::Page4}));
    EXPECT_EQ(jobs[0].paper, E3Paper::A4);
    EXPECT_EQ(jobs[0].orientation, QPageLayout::Portrait);
    // A4 duplex turns on the long side; its base margins are 3.5 at the top and 6.5 at the bottom.
    EXPECT_EQ(jobs[0].duplex, E3Duplex::LongSide);
    EXPECT_EQ(jobs[0].margins, QMarginsF(8, 3.5, 8, 6.5));

    // Both pairs ticked: two jobs, pages 1 and 2 first.
    jobs.clear();
    // Page 2 is still ticked from the first run, so this ticks page 1 as well.
    tick({p->cbPage1, p->cbPage2});
    confirmPrint();
    p->btPrint->click();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].pages, (QList<K>{K::Page1, K::Page2}));
    EXPECT_EQ(jobs[1].pages, (QList<K>{K::Page3, K::Page4}));
}

TEST_F(E3PrintOptions, A3DuplexSheetsAreOneJob) {
    // The turn box decides the duplex side on A3: unticked gives short-side, ticked gives
    // long-side.
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned);
        jobs.clear();
        auto p = options();
        p->clickRgTipos(1);
        p->cbDuplex->click();
        tick({p->cbPage1});
        p->cbDupE2Ver->setChecked(turned);
        // Same extra margins as A3SheetsOnTheirOwn, for comparison with the duplex rule.
        p->edMoreMargin->setText(QStringLiteral("5"));
        p->edMoreMarginLeft->setText(QStringLiteral("3"));
        confirmPrint();
        p->btPrint->click();
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].title, u8("Εκτύπωση Εντύπων"));
        EXPECT_EQ(jobs[0].pages, (QList<K>{K::Sheet41, K::Sheet23}));
        EXPECT_EQ(jobs[0].paper, E3Paper::A3);
        EXPECT_EQ(jobs[0].orientation, QPageLayout::Landscape);
        EXPECT_EQ(jobs[0].duplex, turned ? E3Duplex::LongSide : E3Duplex::ShortSide);
        // The extra left margin only narrows the right one.
        EXPECT_EQ(jobs[0].margins, QMarginsF(4, 8.5, 5, 6.5));
    }
}

TEST_F(E3PrintOptions, ExtraMarginsByMode) {
    struct Case {
        const char* top;
        const char* left;
        bool duplex;
        QMarginsF margins;  // left, top, right, bottom
    };
    const Case cases[] = {
        {"5", "3", false, QMarginsF(11, 15, 8, 10)},
        {"5", "3", true, QMarginsF(11, 8.5, 5, 1.5)},
        // A larger extra margin takes the opposite one down to 0, not below.
        {"8", "0", true, QMarginsF(8, 11.5, 8, 0)},
        {"0", "10", true, QMarginsF(18, 3.5, 0, 6.5)},
        {"", "", false, QMarginsF(8, 10, 8, 10)},
    };
    for (const Case& c : cases) {
        // The trace names the case by its typed top and left values and whether it is duplex.
        SCOPED_TRACE(std::string(c.top) + "/" + c.left + (c.duplex ? " duplex" : ""));
        jobs.clear();
        auto p = options();
        if (c.duplex) p->cbDuplex->click();
        tick({p->cbPage1});
        p->edMoreMargin->setText(QString::fromLatin1(c.top));
        p->edMoreMarginLeft->setText(QString::fromLatin1(c.left));
        confirmPrint();
        p->btPrint->click();
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].margins, c.margins);
    }
}

TEST_F(E3PrintOptions, CopiesReachEveryJob) {
    struct Case {
        QString typed;
        int proposed;   // the copies counted, which the print dialog opens with
        int confirmed;  // what is confirmed there (0: as proposed)
        int copies;     // what every job gets
    };
    const Case cases[] = {
        {QStringLiteral("2"), 2, 0, 2},
        {QStringLiteral("2"), 2, 3, 3},
        {QStringLiteral("0"), 1, 0, 1},
        {QString(), 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        jobs.clear();
        auto p = options();
        // Types into the spin box's line edit, so empty and "0" go in as raw text rather than as
        // values the spin box accepts.
        p->edCopies->findChild<QLineEdit*>()->setText(c.typed);
        // A typed count below 1, or none at all, is proposed as 1; for example, "0" gives 1.
        EXPECT_EQ(p->copiesCount(), c.proposed);
        tick({p->cbPage1, p->cbPage4});
        confirmPrint(c.confirmed);
        p->btPrint->click();
        // The print dialog must open with the count read from the field, and its confirmed count
        // (3 in the second case) overrides it for every job.
        EXPECT_EQ(proposedCopies, c.proposed);
        ASSERT_EQ(jobs.size(), 2);
        for (const RecordedJob& j : jobs) EXPECT_EQ(j.copies, c.copies);
    }
    // A duplex job gets them too.
    jobs.clear();
    auto p = options();
    // Sets the value directly, which the line-edit route above did not cover.
    p->edCopies->setValue(2);
    p->cbDuplex->click();
    tick({p->cbPage1});
    confirmPrint();
    p->btPrint->click();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].copies, 2);
}

TEST_F(E3PrintOptions, CancelledOrEmptyPrintPrintsNothing) {
    auto p = options();
    tick({p->cbPage1});
    // Rejecting the print dialog stops everything before any job is composed.
    dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    p->btPrint->click();
    EXPECT_TRUE(jobs.isEmpty());
    // No page ticked: the print dialog shows, then nothing is printed.
    p->cbPage1->setChecked(false);
    confirmPrint();
    p->btPrint->click();
    EXPECT_TRUE(jobs.isEmpty());
    // The queued handler was used up, which proves the dialog still opened although no page was
    // ticked.
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_F(E3PrintOptions, ARefusedJobEndsTheRun) {
    RecordingOutput& out = useOutput(false);
    out.refuse = true;
    auto p = options();
    tick({p->cbPage1, p->cbPage2, p->cbPage3});
    confirmPrint();
    p->btPrint->click();
    // The first job is refused, and pages 2 and 3 are never tried.
    EXPECT_EQ(titles(jobs), QStringList{u8("E3 Σελ.1")});
    // The next run tries again.
    out.refuse = false;
    confirmPrint();
    p->btPrint->click();
    // The one refused job from before plus three from this run.
    EXPECT_EQ(jobs.size(), 4);
}

TEST_F(E3PrintOptions, PdfRefusals) {
    auto p = options();
    // Nothing is ticked yet, which gives the first message.
    p->ShowPdf->click();
    tick({p->cbPage1});
    p->cbDuplex->click();
    // Pages are ticked now, but duplex is on, which gives the second message. Neither refusal
    // opens a dialog or starts a run.
    p->ShowPdf->click();
    EXPECT_EQ(dialogs().messages, (QStringList{u8("Δεν έχετε επιλέξει σελίδες για εκτύπωση σε μορφή PDF."),
                                               u8("Η εκτύπωση σε μορφή PDF γίνεται χωρίς διπλή όψη")}));
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(pdfRuns.isEmpty());
    EXPECT_FALSE(QFile::exists(TfiEisoPrnParams::pdfFilePath()));
}

// The page count and the size in points of each page, from pdfinfo.
QList<QSize> pdfPageSizes(const QString& pdf) {
    // A missing tool gives an empty list; callers check for the tool first so that empty result is
    // not compared.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (tool.isEmpty()) return {};
    QProcess p;
    // -f and -l make pdfinfo print a size line for each page from 1 to 99 instead of only the
    // first.
    p.start(tool, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), pdf});
    EXPECT_TRUE(p.waitForFinished(60000));
    QList<QSize> sizes;
    // Captures the width and height of each "Page N size:" line, in points.
    const QRegularExpression size(QStringLiteral("^Page +\\d+ size: +([\\d.]+) x ([\\d.]+)"),
                                  QRegularExpression::MultilineOption);
    auto it = size.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        // Rounds to whole points, so sizes such as 595.276 compare as 595.
        sizes << QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
    }
    return sizes;
}

TEST_F(E3PrintOptions, PdfOfPages124) {
    // A real output behind the recorder makes the run write an actual file.
    useOutput(true);
    const QString path = TfiEisoPrnParams::pdfFilePath();
    // The file is written in the current directory under a fixed name.
    EXPECT_EQ(path, QDir::currentPath() + QStringLiteral("/DilosiE3.Pdf"));
    const QString question = u8("Θέλετε να φορτώσετε το αρχείο DilosiE3.Pdf τώρα;");
    auto p = options();
    tick({p->cbPage1, p->cbPage2, p->cbPage4});
    // Answering No to the question keeps the file from being opened.
    dialogs().answers.enqueue(Answer::No);
    // A PDF run takes no print dialog; an unexpected one would find no queued handler.
    p->ShowPdf->click();  // no print dialog: none is queued
    // One run spans all the jobs: a single begin, then each ticked page appended, then a single
    // end.
    EXPECT_EQ(pdfRuns, (QStringList{QStringLiteral("begin ") + path, QStringLiteral("end")}));
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(titles(jobs), (QStringList{u8("E3 Σελ.1"), u8("E3 Σελ.2"), u8("E3 Σελ.4")}));
    for (const RecordedJob& j : jobs) {
        EXPECT_TRUE(j.pdf);
        EXPECT_EQ(j.margins, QMarginsF(8, 10, 8, 10));
    }
    EXPECT_EQ(dialogs().messages, QStringList{question});
    EXPECT_TRUE(test::openedUrls().isEmpty());
    ASSERT_TRUE(QFile::exists(path));
    // The temporary ".part" file must not remain after a successful run.
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/.DilosiE3.Pdf.part")));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        // 595 x 842 points is A4 portrait.
        EXPECT_EQ(pdfPageSizes(path), QList<QSize>(3, QSize(595, 842)));  // A4 portrait
    }
    if (test::havePdfToText()) {
        const QStringList pages = test::pdfPages(path);
        ASSERT_EQ(pages.size(), 3);
        // Each page's text must name its own form page, in the order ticked.
        const char* const heads[3] = {"Σελίδα 1", "Σελίδα 2", "Σελίδα 4"};
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(pages[i].contains(u8(heads[i]))) << i;
    }

    // A second run replaces the file; Yes opens it.
    dialogs().reset();
    p->cbPage4->setChecked(false);
    dialogs().answers.enqueue(Answer::Yes);
    p->ShowPdf->click();
    EXPECT_EQ(dialogs().messages, QStringList{question});
    EXPECT_EQ(test::openedUrls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        // Only pages 1 and 2 are left ticked, so the replaced file has two pages.
        EXPECT_EQ(pdfPageSizes(path).size(), 2);
    }
}

TEST_F(E3PrintOptions, PdfOfA3Sheets) {
    useOutput(true);
    auto p = options();
    p->clickRgTipos(1);
    tick({p->cbPage1, p->cbPage2});
    dialogs().answers.enqueue(Answer::No);
    p->ShowPdf->click();
    EXPECT_EQ(titles(jobs), (QStringList{u8("E3 Σελ.1 (A3)"), u8("E3 Σελ.2 (A3)")}));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        // 1191 x 842 points is A3 landscape.
        EXPECT_EQ(pdfPageSizes(TfiEisoPrnParams::pdfFilePath()), QList<QSize>(2, QSize(1191, 842)));
    }
    if (test::havePdfToText()) {
        // The sheet of pages 4 and 1 first, then that of pages 2 and 3.
        const QStringList sheets = test::pdfPages(TfiEisoPrnParams::pdfFilePath());
        ASSERT_EQ(sheets.size(), 2);
        // On the first sheet page 4 comes before page 1; the GE check makes sure the text was
        // found at all, since an index of −1 would pass the LT check.
        EXPECT_LT(sheets[0].indexOf(u8("Σελίδα 4")), sheets[0].indexOf(u8("Σελίδα 1")));
        EXPECT_GE(sheets[0].indexOf(u8("Σελίδα 4")), 0);
        EXPECT_LT(sheets[1].indexOf(u8("Σελίδα 2")), sheets[1].indexOf(u8("Σελίδα 3")));
        EXPECT_GE(sheets[1].indexOf(u8("Σελίδα 2")), 0);
    }
}

TEST_F(E3PrintOptions, PdfThatCannotBeWrittenIsReportedAndNotOffered) {
    useOutput(true);
    // A folder in the file's place: the file cannot replace it.
    ASSERT_TRUE(QDir().mkpath(TfiEisoPrnParams::pdfFilePath() + QStringLiteral("/x")));
    auto p = options();
    tick({p->cbPage1});
    p->ShowPdf->click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    // Exactly one message, an error starting with the write-failure text; the load question is
    // never asked.
    EXPECT_TRUE(dialogs().messages[0].startsWith(u8("Δεν ήταν δυνατή η εγγραφή του αρχείου"))) << test::str(dialogs().messages[0]);
    EXPECT_TRUE(test::openedUrls().isEmpty());
    // The failed run must not leave its temporary ".part" file behind either.
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/.DilosiE3.Pdf.part")));
}

TEST_F(E3PrintOptions, PrintIntoAFileChosenInThePrintDialog) {
    // The Qt output on the printer of the print dialog, here its print into a PDF file: one file
    // per job, the two A3 sheets of a two-sided job in it.
    useOutput(true);
    const QString file = QDir::currentPath() + QStringLiteral("/printed.pdf");
    auto p = options();
    p->clickRgTipos(1);
    p->cbDuplex->click();
    tick({p->cbPage1});
    dialogs().modals.enqueue([&file](QDialog& d) {
        auto* pd = qobject_cast<QPrintDialog*>(&d);
        EXPECT_NE(pd, nullptr);
        if (!pd) return int(QDialog::Rejected);
        // Setting an output file name sends the QPrinter's output into that PDF instead of a
        // device.
        pd->printer()->setOutputFileName(file);
        return int(QDialog::Accepted);
    });
    p->btPrint->click();
    ASSERT_EQ(jobs.size(), 1);
    // The job went through the real output, so any error it reported would show up here as a
    // message.
    EXPECT_TRUE(dialogs().messages.isEmpty()) << test::str(dialogs().messages.join(u'|'));
    ASSERT_TRUE(QFile::exists(file));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        // One duplex A3 job writes both sheets into the one file, each A3 landscape.
        EXPECT_EQ(pdfPageSizes(file), QList<QSize>(2, QSize(1191, 842)));
    }
}

TEST_F(E3PrintOptions, OnlyTheE3Prints) {
    // Another declaration kind composes nothing: no job, no file, no question.
    useOutput(true);
    TfiEisoPrnParams p;
    // Kind 1 leaves the extra margins hidden, and neither the PDF button nor the print button
    // composes anything.
    p.SetPrintKind(1);
    EXPECT_TRUE(p.edMoreMargin->isHidden());
    p.cbPage1->setChecked(true);
    p.ShowPdf->click();
    // The queued handler catches a print dialog if one opens; nothing here checks that it was
    // used.
    confirmPrint();
    p.btPrint->click();
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_FALSE(QFile::exists(TfiEisoPrnParams::pdfFilePath()));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/.DilosiE3.Pdf.part")));
}

TEST_F(E3PrintOptions, ChosenFontIsKeptAndPrinted) {
    // No font file: "Arial" is shown and given to the pages.
    {
        // With no font file yet, the dialog falls back to Arial and hands it to every page.
        auto p = options();
        tick({p->cbPage2});
        confirmPrint();
        p->btPrint->click();
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].fonts, QStringList{QStringLiteral("Arial")});
    }
    {
        auto p = options();
        QString opened;
        // Sets the font inside the dialog and accepts it, as a user would.
        dialogs().modals.enqueue([&opened](QDialog& d) {
            auto& fd = dynamic_cast<QFontDialog&>(d);
            opened = d.objectName();
            fd.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 14));
            return int(QDialog::Accepted);
        });
        // Clicking the label opens the font dialog.
        p->Label9->click();
        EXPECT_EQ(opened, QStringLiteral("FontDialog1"));
        EXPECT_EQ(p->lbFont->text(), QStringLiteral("DejaVu Serif"));
        // Written at once: one line, the name only.
        QFile f(root.path() + QStringLiteral("/WParams/Font.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), QStringLiteral("DejaVu Serif"));
        // Cancel changes nothing.
        dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
        p->Label9->click();
        EXPECT_EQ(p->lbFont->text(), QStringLiteral("DejaVu Serif"));
        jobs.clear();
        tick({p->cbPage1, p->cbPage3});
        confirmPrint();
        p->btPrint->click();
        ASSERT_EQ(jobs.size(), 2);
        for (const RecordedJob& j : jobs) EXPECT_EQ(j.fonts, QStringList{QStringLiteral("DejaVu Serif")});
    }
    // A later dialog (as after a restart) reads it from the file.
    jobs.clear();
    // A new dialog reads the name back from the file rather than from the earlier instance.
    auto p = options();
    EXPECT_EQ(p->lbFont->text(), QStringLiteral("DejaVu Serif"));
    p->cbDuplex->click();
    tick({p->cbPage1});
    confirmPrint();
    p->btPrint->click();
    ASSERT_EQ(jobs.size(), 1);
    // A4 duplex with the first box ticked gives one job of pages 1 and 2, so the font appears once
    // per page.
    EXPECT_EQ(jobs[0].fonts, (QStringList{QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Serif")}));
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

// The E3 window's print command opens the options for the E3, modally.
class E3PrintCommand : public test::E3Company, public ::testing::Test {
protected:
    // Installs default startup hooks so the E3 window can be created in a test.
    void SetUp() override {
        dialogs().reset();
        StartupHooks hooks;
        installStartupHooks(hooks);
    }
    // Clears the print options hook so the next test starts without it.
    void TearDown() override { e3PrintOptions() = nullptr; }
};

// With VELTRANO_SCREENSHOTS naming a folder (scripts/screenshot.sh), a copy of the file is kept
// there for a person to look at.
void keepForALook(const QString& file, const QString& name) {
    // Without the variable, nothing is copied.
    const QString dir = qEnvironmentVariable("VELTRANO_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    // QFile::copy does not overwrite an existing file, so an older copy is removed first.
    QFile::remove(QDir(dir).filePath(name));
    EXPECT_TRUE(QFile::copy(file, QDir(dir).filePath(name)));
}

// The fonts a PDF embeds, from pdffonts; empty when the tool is missing.
QString pdfFonts(const QString& pdf) {
    // An empty string tells the caller to skip the font check, since a missing tool is not a
    // failure.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {pdf});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(E3PrintCommand, GoldenYearPdfShowsItsCodesInThePrintFont) {
    // The test needs pdftotext to read the pages, so it is skipped when the tool is missing.
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    // The record is cleared, computed and recalculated in this order before printing, so the PDF
    // shows the golden year's figures.
    goldenYear();
    E3Record& rec = TheE3Record();
    rec.clear();
    compute(rec);
    RecalculateE3(rec);
    // Arial runs first because SaveFontName writes a file that persists into later runs, and there
    // is no step here that removes it.
    for (const bool serif : {false, true}) {
        SCOPED_TRACE(serif);
        if (serif) {
            ASSERT_TRUE(vat::SaveFontName(QStringLiteral("DejaVu Serif")));
        }
        TfiEisoPrnParams p;
        p.SetPrintKind(3);
        // Ticked directly on A4 single-sided, so the PDF holds the four pages in order.
        for (QCheckBox* b : {p.cbPage1, p.cbPage2, p.cbPage3, p.cbPage4}) b->setChecked(true);
        dialogs().answers.enqueue(Answer::No);
        p.ShowPdf->click();
        const QString path = TfiEisoPrnParams::pdfFilePath();
        const QStringList pages = test::pdfPages(path);
        ASSERT_EQ(pages.size(), 4);
        // The golden year's figures on pages 2 to 4.
        for (const char* t : {"1.400,", "850,", "154,"}) EXPECT_TRUE(pages[1].contains(QString::fromLatin1(t))) << t;
        EXPECT_TRUE(pages[2].contains(QStringLiteral("1.400,")));
        EXPECT_TRUE(pages[3].contains(QStringLiteral("574,")));
        // Without the font file the labels' "Arial" is drawn in a face the machine has; the chosen
        // font is the one embedded once it is named in the file.
        const QString fonts = pdfFonts(path);
        if (!fonts.isEmpty()) {
            // The chosen face's name must appear among the embedded fonts only in the serif run.
            EXPECT_EQ(fonts.contains(QStringLiteral("DejaVuSerif")), serif) << test::str(fonts);
        }
        keepForALook(path, QStringLiteral("DilosiE3-A4.pdf"));
    }
    // The two A3 sheets of the same year, for a person to look at.
    TfiEisoPrnParams p;
    p.SetPrintKind(3);
    // The A3 pass runs after the serif run, so it uses the font saved there.
    p.clickRgTipos(1);
    for (QCheckBox* b : {p.cbPage1, p.cbPage2}) b->setChecked(true);
    dialogs().answers.enqueue(Answer::No);
    p.ShowPdf->click();
    const QStringList sheets = test::pdfPages(TfiEisoPrnParams::pdfFilePath());
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_TRUE(sheets[1].contains(QStringLiteral("1.400,")));
    keepForALook(TfiEisoPrnParams::pdfFilePath(), QStringLiteral("DilosiE3-A3.pdf"));
}

TEST_F(E3PrintCommand, OpensTheOptionsForTheE3) {
    TfiE3 window;
    // Window creation asks a question first; No answers it, and the reset clears that question
    // before the print command is checked.
    dialogs().answers.enqueue(Answer::No);
    window.FormCreate();
    dialogs().reset();
    bool shown = false;
    // The handler rejects the dialog after checking it, so nothing prints; it fails if another
    // dialog class shows.
    dialogs().modals.enqueue([&shown](QDialog& d) {
        auto* options = qobject_cast<TfiEisoPrnParams*>(&d);
        EXPECT_NE(options, nullptr) << d.metaObject()->className();
        if (!options) return int(QDialog::Rejected);
        shown = true;
        EXPECT_TRUE(options->isModal());
        // The margin field is visible only for kind 3, which shows the window set up the E3 print
        // kind.
        EXPECT_FALSE(options->edMoreMargin->isHidden());  // kind 3
        return int(QDialog::Rejected);
    });
    window.miPrint->trigger();
    EXPECT_TRUE(shown);
    // The handler was used up, so exactly one modal dialog opened.
    EXPECT_TRUE(dialogs().modals.isEmpty());
}

}  // namespace
}  // namespace vlt::e3
