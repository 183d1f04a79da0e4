// The main window: the command table, the state of the commands, the forwarding to the active
// MDI child, the rights gate, the status bar and the shared print dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <functional>
#include <new>
#include <stdexcept>

#include "core/Rights.h"
#include "core/mainwindow/HelpVideos.h"
#include "core/mainwindow/StartTiles.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// The exact text every refused gated command must show, once and alone.
const QString kRefused = QStringLiteral(
    "Δεν έχετε δικαιώματα για αυτήν την εργασία. Συνδεθείτε στην εφαρμογή με χρήστη που έχει τα κατάλληλα "
    "δικαιώματα.");

// An MDI child with the menu items the main window forwards to; each item counts its runs.
class Child : public QWidget {
public:
    // Each action gets its item name as its object name; the tests expect the main window's
    // commands to reach the child's items under these names. The default list gives all four
    // items.
    explicit Child(const QString& name, const QStringList& items = {QStringLiteral("miSave"), QStringLiteral("miPrint"),
                                                                      QStringLiteral("miPreview"),
                                                                      QStringLiteral("miExportToExcel")}) {
        setObjectName(name);
        for (const QString& item : items) {
            auto* a = new QAction(item, this);
            a->setObjectName(item);
            // The item name is captured by value, so runs records which items ran and in what
            // order.
            QObject::connect(a, &QAction::triggered, this, [this, item] { runs.append(item); });
        }
    }
    QStringList runs;
};

// root is declared before m, so the data root exists while the window is built and is destroyed
// after it.
struct Fixture {
    test::DataRoot root;
    TfiMain m;

    EdraRec& company() { return root.session().CurrentCompany; }
    // year = false leaves the fiscal-year fields unset; noFpa sets NoFPA. The update call
    // recomputes every command state from the company just filled in.
    void openCompany(bool year = true, int noFpa = 0) {
        company().AFM = QStringLiteral("094019245");
        company().CompanyName = QStringLiteral("ΔΟΚΙΜΗ Α.Ε.");
        company().NoFPA = noFpa;
        if (year) {
            company().CurrentXrisiCode = 1;
            company().XrisiDescr = QStringLiteral("Χρήση 2026");
            company().XrisiStartDate = QStringLiteral("2026/01/01");
            company().XrisiEndDate = QStringLiteral("2026/12/31");
        }
        m.acmMainUpdate();
    }
    // Command states are recomputed after each addition, because a child changes what is enabled.
    Child* openChild(const QString& name) {
        auto* c = new Child(name);
        m.addMdiChild(c);
        m.acmMainUpdate();
        return c;
    }
    bool on(const char* name) {
        QAction* a = m.action(QString::fromLatin1(name));
        // An unknown name fails the test and reads as disabled instead of dereferencing null.
        EXPECT_NE(a, nullptr) << name;
        return a && a->isEnabled();
    }
    // A whole menu is greyed through its own menu action; the name must exist, because the result
    // is not checked for null.
    bool menuOn(const char* name) { return m.menu(QString::fromLatin1(name))->menuAction()->isEnabled(); }
    bool tilesShown(int which) { return !m.startPanel(which)->isHidden(); }
};

}  // namespace

TEST(MainWindow, MenuBarHoldsTheTenMenusInOrder) {
    Fixture f;
    QStringList titles;
    for (QAction* a : f.m.menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Αρχείο"), QStringLiteral("Εταιρείες"), QStringLiteral("Κινήσεις"),
                                   QStringLiteral("Βιβλία"), QStringLiteral("Φ.Π.Α."), QStringLiteral("Συναλλαγές"),
                                   QStringLiteral("Έντυπα"), QStringLiteral("Συναλλασσόμενοι"),
                                   QStringLiteral("Γενικές Εργασίες"), QStringLiteral("Βοήθητικά")}));

    struct Case {
        const char* name;
        const char* caption;
        QKeySequence key;
        bool visible;
    };
    // Commands marked not visible stay in the command table but are hidden from the user.
    const Case cases[] = {
        {"acSave", "Αποθήκευση", QKeySequence(Qt::Key_F2), true},
        {"acOpenCompany", "&Eπιλογή Εταιρείας", QKeySequence(Qt::Key_F11), true},
        {"acSelectXrisi", "Επιλογή Διαχειριστικής Χρήσης", QKeySequence(Qt::Key_F5), true},
        {"acCompClose", "Τέλος Εργασιών Εταιρείας", QKeySequence(Qt::ALT | Qt::Key_T), true},
        {"acNewSyn", "Νέος Συναλλασσόμενος", QKeySequence(Qt::Key_F6), true},
        {"acCompanyParams", "Παράμετροι Εταιρείας", {}, false},
        {"acFUEL", "Κατάσταση Ελέγχου Πετρελαίου Θέρμανσης", {}, false},
        {"acEmporKin", "Εισαγωγή Κινήσεων από εμπορικό", {}, false},
        {"acKEPYOKat", "Κατηγορίες ΚΕ.Π.Υ.Ο.", {}, false},
        {"acF2", "Περιοδική Δήλωση Φ.Π.Α.(Βιβλία Β,Γ)", {}, true},
        {"acErgolavos", "Δήλωση Απόδοσης Παρακ. Φόρων (Φ -01.019)", {}, true},
        {"mnParamEmpor", "Παραμετροποίηση Δεδομένων Εμπορικού", {}, false},
    };
    for (const Case& c : cases) {
        QAction* a = f.m.action(QString::fromLatin1(c.name));
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(a->shortcut(), c.key) << c.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.name;
    }
    // The toolbar in its order, dividers between the groups.
    QStringList bar;
    // Separators are written as "|", so the string shows the toolbar groups as well as their
    // order.
    for (QAction* a : f.m.tlbMain->actions()) bar << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(bar.join(QLatin1Char(' ')),
              QStringLiteral("acNewComp acOpenCompany acDeleteCompany acCompChange | acSelectXrisi | acCompClose | "
                             "acThBookEE acHmerologio acProBook | acSave | acCloseMdiForm | acPreview acPrint "
                             "acExportBookToExcel"));
}

TEST(MainWindow, CommandsFollowTheCompanyTheYearAndTheChildren) {
    Fixture f;
    // The state right after construction is recomputed explicitly before it is checked.
    f.m.acmMainUpdate();
    // Right after the login: only tiles 1 and 2, the year menus grey, the shared ones working.
    EXPECT_TRUE(f.tilesShown(1));
    EXPECT_FALSE(f.tilesShown(2));
    for (const char* n : {"acNewComp", "acOpenCompany", "acDeleteCompany", "acNewSyn", "acIndexSyn", "acViewLog"})
        EXPECT_TRUE(f.on(n)) << n;
    for (const char* n : {"acCompChange", "acSelectXrisi", "acCompClose", "acNewKinPolisi", "acThBookEE", "acHmerologio",
                          "mnSenariaComp", "acSave", "acPrint", "acPreview", "acExportBookToExcel", "acCloseMdiForm"})
        EXPECT_FALSE(f.on(n)) << n;
    for (const char* n : {"mnKiniseis", "mnBooks", "mnFPA", "mnSynalages", "mnEntypa"}) EXPECT_FALSE(f.menuOn(n)) << n;
    for (const char* n : {"mnFile", "mnCompanies", "mnSyn", "mnGeneral", "mnHelp"}) EXPECT_TRUE(f.menuOn(n)) << n;

    // A company with its fiscal year.
    f.openCompany();
    EXPECT_FALSE(f.tilesShown(1));
    EXPECT_TRUE(f.tilesShown(2));
    for (const char* n : {"acNewComp", "acOpenCompany", "acDeleteCompany", "acCompanyParams", "acProBook"})
        EXPECT_FALSE(f.on(n)) << n;
    for (const char* n : {"acCompChange", "acSelectXrisi", "acCompClose", "acNewKinPolisi", "acThBookEE", "acHmerologio",
                          "acF2", "acF3", "mnF1", "mnPagia", "acEntypoE3", "miDeOristikKin", "acSynalages"})
        EXPECT_TRUE(f.on(n)) << n;
    for (const char* n : {"mnKiniseis", "mnBooks", "mnFPA", "mnSynalages", "mnEntypa"}) EXPECT_TRUE(f.menuOn(n)) << n;

    // Any MDI child switches every command on the company off, also closing it and the
    // periodic return; the shared editors stay.
    Child* child = f.openChild(QStringLiteral("fiSomething"));
    EXPECT_FALSE(f.tilesShown(2));
    EXPECT_TRUE(f.m.videoPanel()->isHidden());
    for (const char* n : {"acCompClose", "acSelectXrisi", "acF3", "acNewKinPolisi", "acThBookEE", "mnPagia"})
        EXPECT_FALSE(f.on(n)) << n;
    for (const char* n : {"acNewSyn", "acIndexSyn", "acViewLog"}) EXPECT_TRUE(f.on(n)) << n;
    for (const char* n : {"mnKiniseis", "mnFPA"}) EXPECT_TRUE(f.menuOn(n)) << n;

    // Closing the last child brings them back; the video panel stays as the help button left it.
    f.m.mdiArea()->currentSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    (void)child;
    f.m.acmMainUpdate();
    EXPECT_TRUE(f.on("acF3"));
    EXPECT_TRUE(f.on("acCompClose"));
    EXPECT_TRUE(f.tilesShown(2));
    EXPECT_TRUE(f.m.videoPanel()->isHidden());
    // The help button toggles the video panel that the child had hidden.
    f.m.pnHelpClick();
    EXPECT_FALSE(f.m.videoPanel()->isHidden());
}

TEST(MainWindow, NoYearOrNoVatGreysTheirMenusOnly) {
    {
        Fixture f;
        // Without a fiscal year, only the year-bound menus and books grey; closing the company and
        // choosing a year stay available.
        f.openCompany(/*year*/ false);
        for (const char* n : {"mnKiniseis", "mnBooks", "mnFPA", "mnSynalages", "mnEntypa"}) EXPECT_FALSE(f.menuOn(n)) << n;
        EXPECT_FALSE(f.on("acThBookEE"));
        EXPECT_FALSE(f.on("acHmerologio"));
        EXPECT_TRUE(f.on("acCompClose"));
        EXPECT_TRUE(f.on("acSelectXrisi"));
    }
    {
        Fixture f;
        f.openCompany(/*year*/ true, /*NoFPA*/ 1);
        EXPECT_FALSE(f.menuOn("mnFPA"));
        for (const char* n : {"mnKiniseis", "mnBooks", "mnSynalages", "mnEntypa"}) EXPECT_TRUE(f.menuOn(n)) << n;
        // Tile 13 still runs the periodic return: a tile runs its command directly.
        int runs = 0;
        // The handler is replaced, so the test counts runs without opening the real return.
        f.m.setCommandHandler(QStringLiteral("acF2"), [&] { ++runs; });
        f.m.startPanel(2)->tileClicked(13);
        EXPECT_EQ(runs, 1);
    }
}

TEST(MainWindow, SaveCloseAndPrintFollowTheActiveChild) {
    struct Case {
        const char* child;
        bool save, close, preview, print, excel;
    };
    // Book windows cannot save, and the new-company and invoice windows cannot preview, print or
    // export; any other name gets all five commands.
    const Case cases[] = {
        {"fiBookEE", false, true, true, true, true},
        {"fiBookEEByParast", false, true, true, true, true},
        {"fiNewComp", true, true, false, false, false},
        {"fiTimologia", true, true, false, false, false},
        {"fiF2_2016_New", true, true, true, true, true},
        {"fiE3", true, true, true, true, true},
        {"fiOther", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case, so only one child is ever open.
        Fixture f;
        f.openCompany();
        f.openChild(QString::fromLatin1(c.child));
        EXPECT_EQ(f.on("acSave"), c.save) << c.child;
        EXPECT_EQ(f.on("acCloseMdiForm"), c.close) << c.child;
        EXPECT_EQ(f.on("acPreview"), c.preview) << c.child;
        EXPECT_EQ(f.on("acPrint"), c.print) << c.child;
        EXPECT_EQ(f.on("acExportBookToExcel"), c.excel) << c.child;
    }
    // A window with no export of its own (the returns' forms, most statements) leaves Excel
    // greyed, whatever it is.
    for (const char* name : {"fiF1", "fiF2", "fiE3", "fiBookEE", "fiOther"}) {
        Fixture f;
        f.openCompany();
        f.m.addMdiChild(new Child(QString::fromLatin1(name), {QStringLiteral("miSave"), QStringLiteral("miPrint"),
                                                               QStringLiteral("miPreview")}));
        f.m.acmMainUpdate();
        EXPECT_FALSE(f.on("acExportBookToExcel")) << name;
        EXPECT_TRUE(f.on("acPrint")) << name;
    }
    // A window with no preview of its own (the F1 and F3 returns, a list) leaves Preview greyed:
    // the command would find nothing to run.
    for (const char* name : {"fiF3", "fiOther"}) {
        Fixture f;
        f.openCompany();
        f.m.addMdiChild(new Child(QString::fromLatin1(name), {QStringLiteral("miSave"), QStringLiteral("miPrint")}));
        f.m.acmMainUpdate();
        EXPECT_FALSE(f.on("acPreview")) << name;
        EXPECT_TRUE(f.on("acPrint")) << name;
    }
    // Without a company every child gets all five.
    Fixture f;
    f.openChild(QStringLiteral("fiBookEE"));
    for (const char* n : {"acSave", "acCloseMdiForm", "acPreview", "acPrint", "acExportBookToExcel"})
        EXPECT_TRUE(f.on(n)) << n;
    EXPECT_TRUE(f.tilesShown(1));
}

TEST(MainWindow, ToolbarForwardsToTheActiveChildsItems) {
    Fixture f;
    f.openCompany();
    Child* first = f.openChild(QStringLiteral("fiE3"));
    // The item runs even when it is disabled in the child.
    first->findChild<QAction*>(QStringLiteral("miSave"))->setEnabled(false);
    f.m.action(QStringLiteral("acSave"))->trigger();
    f.m.action(QStringLiteral("acPrint"))->trigger();
    f.m.action(QStringLiteral("acPreview"))->trigger();
    // The export command is called through its execute method, not through its action.
    f.m.acExportBookToExcelExecute();
    EXPECT_EQ(first->runs, (QStringList{QStringLiteral("miSave"), QStringLiteral("miPrint"), QStringLiteral("miPreview"),
                                        QStringLiteral("miExportToExcel")}));

    // Only the active child is reached; a child without the item ignores the command.
    auto* bare = new Child(QStringLiteral("fiBare"), {});
    f.m.addMdiChild(bare);
    f.m.acmMainUpdate();
    f.m.acPrintExecute();
    EXPECT_EQ(first->runs.size(), 4);
    EXPECT_TRUE(test::dialogs().messages.isEmpty());

    // Close closes the active child.
    f.m.action(QStringLiteral("acCloseMdiForm"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.m.mdiChildCount(), 1);
}

TEST(MainWindow, RightsGateComparesTheLevels) {
    struct Case {
        const char* rights;
        const char* required;
        bool allowed;
    };
    const Case cases[] = {
        {"D", "D", true},  {"D", "I", true},  {"I", "I", true},  {"I", "D", false}, {"V", "I", false},
        {"V", "D", false}, {"", "I", false},  {"", "D", false},  {"d", "I", false}, {"X", "I", false},
        {"DI", "I", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rightsAllow(QString::fromLatin1(c.rights), QString::fromLatin1(c.required)), c.allowed)
            << c.rights << " at " << c.required;
}

TEST(MainWindow, GatedCommandsRefuseBeforeTheirHandlerRuns) {
    Fixture f;
    f.openCompany();
    QStringList ran;
    // Every handler is replaced, so a run shows only that the gate let the command through.
    for (const char* n : {"acNewKinPolisi", "acDeleteCompany", "acNewSyn", "acIndexSyn", "acUsers", "acCheckUsers",
                          "acInsertLog", "acCopyEidh"})
        f.m.setCommandHandler(QString::fromLatin1(n), [&ran, n] { ran << QString::fromLatin1(n); });
    struct Case {
        const char* user;
        const char* rights;
        const char* command;
        bool runs;
    };
    // acUsers and acCheckUsers run only for the user named admin, matched case-sensitively, even
    // with rights D. Other commands follow the rights levels.
    const Case cases[] = {
        {"maria", "V", "acNewKinPolisi", false}, {"maria", "V", "acIndexSyn", true},
        {"maria", "V", "acInsertLog", false},    {"maria", "V", "acCopyEidh", false},
        {"nikos", "I", "acDeleteCompany", false}, {"nikos", "I", "acNewSyn", true},
        {"nikos", "D", "acDeleteCompany", true}, {"nikos", "", "acNewSyn", false},
        {"nikos", "D", "acUsers", false},        {"nikos", "D", "acCheckUsers", false},
        {"admin", "D", "acUsers", true},         {"Admin", "D", "acUsers", false},
    };
    for (const Case& c : cases) {
        test::dialogs().reset();
        ran.clear();
        // signIn changes both the rights and the user name before each command.
        f.root.signIn(QString::fromLatin1(c.rights), QString::fromLatin1(c.user));
        f.m.runCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(!ran.isEmpty(), c.runs) << c.user << " " << c.command;
        EXPECT_EQ(test::dialogs().messages, c.runs ? QStringList{} : QStringList{kRefused}) << c.user << " " << c.command;
    }
}

TEST(MainWindow, OnlyAdminSeesTheUserCommands) {
    Fixture f;
    EXPECT_TRUE(f.m.miUsers->isVisible());
    EXPECT_EQ(f.m.action(QStringLiteral("acUsers")), f.m.miUsers);
    EXPECT_EQ(f.m.miUsers->text(), QStringLiteral("Διαχείριση Χειριστών"));
    EXPECT_EQ(f.m.miCheckUsers->text(), QStringLiteral("Κοστολόγηση Πελατών"));
    f.m.hideAdminItems();
    EXPECT_FALSE(f.m.miUsers->isVisible());
    EXPECT_FALSE(f.m.miCheckUsers->isVisible());
}

// Run with full rights and no company, acIndexSyn shows only the not-available message and opens
// no child.
TEST(MainWindow, CommandWithoutItsWindowSaysSoAndDoesNothing) {
    Fixture f;
    f.root.session().CurrentUser.Rights = QStringLiteral("D");
    f.m.runCommand(QStringLiteral("acIndexSyn"));
    EXPECT_EQ(test::dialogs().messages, QStringList{TfiMain::commandNotAvailableMessage()});
    EXPECT_EQ(f.m.mdiChildCount(), 0);
}

TEST(MainWindow, NoThrowOfACommandEndsTheProgram) {
    // Whatever a command's handler throws becomes a message; the window and its later commands
    // go on. A storage failure and a number that cannot be read keep their own messages.
    Fixture f;
    f.openCompany();
    f.root.session().CurrentUser.Rights = QStringLiteral("D");
    ASSERT_TRUE(f.on("acF2"));
    struct Case {
        const char* name;
        std::function<void()> work;
        QString message;
    };
    // Standard exceptions, including bad_alloc, get the generic failure message. DbError keeps its
    // own text, and ConversionError names the text that could not be read.
    const Case cases[] = {
        {"logic", [] { throw std::logic_error("BookPars month already in key order"); }, unexpectedFailureMessage()},
        {"overflow", [] { throw std::overflow_error("Real48 overflow"); }, unexpectedFailureMessage()},
        {"bad_alloc", [] { throw std::bad_alloc(); }, unexpectedFailureMessage()},
        {"storage", [] { throw DbError(QStringLiteral("Σφάλμα δίσκου.")); }, QStringLiteral("Σφάλμα δίσκου.")},
        {"number", [] { throw greek::ConversionError(QStringLiteral("1,2,3")); },
         QStringLiteral("Το «1,2,3» δεν είναι έγκυρος αριθμός.")},
    };
    // after counts runs of a second command, one per case, which shows the window still works
    // after each failure.
    int after = 0;
    f.m.setCommandHandler(QStringLiteral("acIndexSyn"), [&] { ++after; });
    for (const Case& c : cases) {
        test::dialogs().reset();
        // The failing handler is swapped in for each case under the same command.
        f.m.setCommandHandler(QStringLiteral("acF2"), c.work);
        EXPECT_NO_THROW(f.m.runCommand(QStringLiteral("acF2"))) << c.name;
        EXPECT_EQ(test::dialogs().messages, QStringList{c.message}) << c.name;
        // Through the menu item as well.
        test::dialogs().reset();
        EXPECT_NO_THROW(f.m.action(QStringLiteral("acF2"))->trigger()) << c.name;
        EXPECT_EQ(test::dialogs().messages, QStringList{c.message}) << c.name;
        f.m.runCommand(QStringLiteral("acIndexSyn"));
    }
    EXPECT_EQ(after, int(std::size(cases)));
}

TEST(MainWindow, GuardedWorkReportsAnyFailureAndSaysWhetherItFinished) {
    // guarded accepts a null parent, returns true only when the work finishes, and shows one
    // message per failure in order.
    test::dialogs().reset();
    EXPECT_TRUE(guarded(nullptr, [] {}));
    EXPECT_FALSE(guarded(nullptr, [] { throw std::runtime_error("x"); }));
    EXPECT_FALSE(guarded(nullptr, [] { throw DbError(QStringLiteral("Η βάση είναι κλειδωμένη.")); }));
    EXPECT_EQ(test::dialogs().messages, (QStringList{unexpectedFailureMessage(), QStringLiteral("Η βάση είναι κλειδωμένη.")}));
}

TEST(MainWindow, StatusBarShowsTheCompanyAndItsYear) {
    Fixture f;
    f.openCompany();
    f.m.UpdateStatusBar();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(f.m.statusText(0), QStringLiteral("Ενεργή Εταιρεία : ΔΟΚΙΜΗ Α.Ε."));
    EXPECT_EQ(f.m.statusText(1), QStringLiteral("ΑΦΜ : 094019245"));
    EXPECT_EQ(f.m.statusText(2), QStringLiteral("Ενεργή Χρήση : Χρήση 2026 ( 01/01/2026 - 31/12/2026 )"));
    EXPECT_EQ(f.m.statusText(3), QStringLiteral("Ημ/νία Συστήματος : ") + today);
    for (int i = 0; i < 4; ++i) {
        QLabel* l = f.m.statusPanel(i);
        // Each panel is sized to its text plus 20 pixels.
        EXPECT_EQ(l->width(), l->fontMetrics().horizontalAdvance(l->text()) + 20) << i;
    }

    // A natural person without a company name.
    f.company().CompanyName.clear();
    f.company().LastNameA = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ");
    f.company().Name = QStringLiteral("ΓΙΑΝΝΗΣ");
    f.m.UpdateStatusBar();
    EXPECT_EQ(f.m.statusText(0), QStringLiteral("Ενεργή Εταιρεία : ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΑΝΝΗΣ"));

    // Without a tax number, all four panels are empty.
    f.company().AFM.clear();
    f.m.UpdateStatusBar();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(f.m.statusText(i).isEmpty()) << i;
}

TEST(MainWindow, PrintDialogEditsTheSessionsPrintSetup) {
    Fixture f;
    report::PrintSetup& setup = f.root.session().PrintSetup;
    // setPages gives the dialog its page limit, which the queued modal handler checks as maxPage.
    f.m.PrintDialog.setPages(1, 20);
    // The queued handler stands in for the user: it edits the dialog's printer and chooses the
    // dialog's result.
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& pd = dynamic_cast<QPrintDialog&>(d);
        EXPECT_EQ(pd.windowTitle(), QStringLiteral("Εκτύπωση"));
        EXPECT_EQ(pd.maxPage(), 20);
        pd.printer()->setPrintRange(QPrinter::PageRange);
        pd.printer()->setFromTo(3, 7);
        pd.printer()->setCopyCount(2);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(f.m.PrintDialog.Execute(&f.m));
    EXPECT_EQ(setup.range, report::PrintSetup::PageRange);
    EXPECT_EQ(setup.fromPage, 3);
    EXPECT_EQ(setup.toPage, 7);
    EXPECT_EQ(setup.copies, 2);
    // FromPage and ToPage on the dialog object mirror the accepted range.
    EXPECT_EQ(f.m.PrintDialog.FromPage, 3);
    EXPECT_EQ(f.m.PrintDialog.ToPage, 7);

    // Cancelled: nothing changes.
    const report::PrintSetup before = setup;
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& pd = dynamic_cast<QPrintDialog&>(d);
        pd.printer()->setFromTo(1, 1);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(f.m.PrintDialog.Execute(&f.m));
    EXPECT_EQ(setup, before);

    // clearPages resets the session's range to all pages and the page limit to 0.
    f.m.PrintDialog.clearPages();
    EXPECT_EQ(setup.range, report::PrintSetup::AllPages);
    EXPECT_EQ(f.m.PrintDialog.MaxPage, 0);

    // A print to a file keeps its file, and the next dialog opens on it.
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& pd = dynamic_cast<QPrintDialog&>(d);
        pd.printer()->setOutputFileName(QStringLiteral("/tmp/kiniseis.pdf"));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(f.m.PrintDialog.Execute(&f.m));
    EXPECT_EQ(setup.output, report::PrintSetup::PdfFile);
    EXPECT_EQ(setup.outputFileName, QStringLiteral("/tmp/kiniseis.pdf"));
    // The next dialog starts from the stored file output, PDF format and file name included.
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& pd = dynamic_cast<QPrintDialog&>(d);
        EXPECT_EQ(pd.printer()->outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(pd.printer()->outputFileName(), QStringLiteral("/tmp/kiniseis.pdf"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(f.m.PrintDialog.Execute(&f.m));
}

TEST(MainWindow, OpenDialogReturnsTheChosenFile) {
    Fixture f;
    test::dialogs().files.enqueue(QStringLiteral("/tmp/kiniseis.txt"));
    ASSERT_TRUE(f.m.OpenDlg.Execute(&f.m));
    EXPECT_EQ(f.m.OpenDlg.FileName, QStringLiteral("/tmp/kiniseis.txt"));
    // An empty file name means the dialog was cancelled, so Execute returns false.
    test::dialogs().files.enqueue(QString());
    EXPECT_FALSE(f.m.OpenDlg.Execute(&f.m));
}

// Saves a picture of the main window when VELTRANO_SCREENSHOTS names a folder (run under
// xvfb-run by scripts/screenshot.sh); otherwise it only checks that the window paints.
TEST(MainWindow, Screenshot) {
    Fixture f;
    f.root.session().CurrentUser.UserName = QStringLiteral("admin");
    f.m.resize(1280, 800);
    f.m.show();
    f.m.LoadHelpVideos();  // as after the login
    f.m.acmMainUpdate();
    const QString dir = qEnvironmentVariable("VELTRANO_SCREENSHOTS");
    // Events are processed on both sides of an update so the layout and the command states settle
    // before the grab.
    auto save = [&](const QString& name) {
        QCoreApplication::processEvents();
        f.m.acmMainUpdate();
        QCoreApplication::processEvents();
        QPixmap shot = f.m.grab();
        EXPECT_FALSE(shot.isNull());
        // Without a folder, only the non-null grab is checked.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        // Under X11 the picture is taken from the screen's root window instead of from the widget
        // alone.
        if (QScreen* s = f.m.screen(); s && QGuiApplication::platformName() == QLatin1String("xcb"))
            shot = s->grabWindow(0);
        EXPECT_TRUE(shot.save(QDir(dir).filePath(name)));
    };
    save(QStringLiteral("main-window-no-company.png"));
    f.openCompany();
    f.m.UpdateStatusBar();
    save(QStringLiteral("main-window-company.png"));
}

TEST(MainWindow, HelpMenuOpensItsPagesAndTheButtonTogglesTheVideos) {
    Fixture f;
    QMenu* info = f.m.menu(QStringLiteral("mnUsefulInfo"));
    ASSERT_NE(info, nullptr);
    QStringList captions;
    for (QAction* a : info->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Απόδοση ΑΦΜ"), QStringLiteral("Μεταβολές Στοιχείων Μητρώου"),
                                     QStringLiteral("Διαδικασία Έναρξης"), QStringLiteral("Διαδικασία Διακοπής"),
                                     QStringLiteral("Έκδοση Φορολογικής Ενημερότητας"),
                                     QStringLiteral("Περί Αποσβέσεων")}));
    info->actions().at(0)->trigger();
    ASSERT_EQ(test::openedUrls().size(), 1);
    // The page opens as one local file under a Temp folder, and no error message appears.
    EXPECT_TRUE(test::openedUrls().at(0).toLocalFile().endsWith(QStringLiteral("/Temp/ΑΦΜ.html")));
    EXPECT_TRUE(test::dialogs().messages.isEmpty());

    // With no company and no child, the video panel starts shown; each click then flips it.
    EXPECT_FALSE(f.m.videoPanel()->isHidden());
    f.m.pnHelpClick();
    EXPECT_TRUE(f.m.videoPanel()->isHidden());
    f.m.pnHelpClick();
    EXPECT_FALSE(f.m.videoPanel()->isHidden());
}

TEST(MainWindow, ShutDownClosesTheChildrenThatAgreeAndStopsAtOneThatRefuses) {
    struct Refusing : QWidget {
        bool refuse = true;
        // Ignoring the close event makes this child refuse to close.
        void closeEvent(QCloseEvent* e) override {
            if (refuse) e->ignore();
            else e->accept();
        }
    };
    test::DataRoot root;
    auto m = std::make_unique<TfiMain>();
    m->show();
    auto* willing = new Child(QStringLiteral("fiOne"));
    auto* refusing = new Refusing;
    refusing->setObjectName(QStringLiteral("fiTwo"));
    m->addMdiChild(willing);
    m->addMdiChild(refusing);
    // The window does not close because one child refuses. The willing child is closed anyway, and
    // once its deletion runs, the refusing child is the only one left and the active one.
    EXPECT_FALSE(m->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(m->mdiChildCount(), 1);
    EXPECT_EQ(m->activeMdiChild(), refusing);
    // Destroying the window with a child still open reaches none of its members afterwards.
    m.reset();
    QCoreApplication::processEvents();
}
