// The main window's launchers as a table: each command opens its window class, modal or as an
// MDI child; while the window shows, the tables it works on are open and their filters set;
// afterwards the tables are closed and no filter is left. Later commands add their rows here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "DocumentFixture.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/companies/CompanyCommands.h"
#include "core/startup/TfiMain.h"
#include "documents/DocumentHooks.h"
#include "e3/E3Hooks.h"
#include "e3/TfiE3.h"
#include "import/ImportHooks.h"
#include "maintenance/ToolsHooks.h"
#include "kepyo/KepyoHooks.h"
#include "kepyo/forms/FormsHooks.h"
#include "kepyo/legacy/TfiKatastFUEL.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Table.h"
#include "reference/ReferenceHooks.h"
#include "vat/TfiKatastEForoi.h"
#include "vat/VatHooks.h"

using namespace vlt;

namespace {

enum class Shown { Modal, Mdi };

// What a command does while its window shows, beyond the tables it opens.
using ShownCheck = std::function<void(test::DocumentCompany& co)>;

struct LauncherRow {
    const char* action;
    const char* window;  // the window's component name
    Shown shown;
    QStringList tables;  // data-module components open while the window shows
    ShownCheck check;    // filters and presets in place while it shows; may be empty
    bool gated = false;  // refused to a "V" user
    QList<Answer> answers = {};  // the window's questions answered in order (opening and closing)
    QStringList asked = {};      // and the questions it must ask
};

Table& tbl(const QString& name) { return dmTables().tbl(name); }

int rows(test::DocumentCompany& co, const char* table, const QString& where = QStringLiteral("1=1")) {
    return co.count(Scope::Shared, QString::fromLatin1(table), where);
}

// The document types are filtered to list category 1.
void parCatOfCategory1(test::DocumentCompany& co) {
    EXPECT_EQ(tbl(QStringLiteral("tblParCat")).recordCount(), rows(co, "ParCat", QStringLiteral("MYF = 1")));
    EXPECT_LT(rows(co, "ParCat", QStringLiteral("MYF = 1")), rows(co, "ParCat"));
}

// The movements are walked in date order while the window shows.
void movementsInDateOrder(test::DocumentCompany&) {
    EXPECT_EQ(tbl(QStringLiteral("tblSynalages")).indexName(), QStringLiteral("KinDateIdx"));
}

// The heating-oil window: the first half-year and the second quarter chosen, and the dates it
// has always opened with.
void fuelPresets(test::DocumentCompany&) {
    kepyo::TfiKatastFUEL* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* k = qobject_cast<kepyo::TfiKatastFUEL*>(top)) w = k;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rgExamina->ItemIndex(), 0);
    EXPECT_EQ(w->rgTrimina->ItemIndex(), 1);
    EXPECT_EQ(w->edStartDate->text(), QStringLiteral("01/10/2005"));
    EXPECT_EQ(w->edEndDate->text(), QStringLiteral("30/06/2006"));
    EXPECT_EQ(w->edStartDate->DateStr(), QStringLiteral("2005/10/01"));
    EXPECT_EQ(w->edEndDate->DateStr(), QStringLiteral("2006/06/30"));
}

// The return choosers: the periods of the active fiscal year alone (a period of another year is
// not shown).
void periodsOfTheYear(test::DocumentCompany& co) {
    Database& db = co.db();
    for (int xrisi : {1, 2})
        db.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (XrisiCode, Period, StartDate, EndDate, StartDateForShow, "
                               "EndDateForShow) VALUES (?, 1, '2024/01/01', '2024/03/31', '01/01/2024', '31/03/2024')")
                    .arg(db.qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
                {xrisi});
    EXPECT_EQ(tbl(QStringLiteral("tblXrisiPer")).recordCount(), 1);
}

// The special-taxes window: its dates the active fiscal year's.
void fiscalYearDates(test::DocumentCompany&) {
    vat::TfiKatastEForoi* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* k = dynamic_cast<vat::TfiKatastEForoi*>(top)) w = k;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->edStartDate->DateStr(), QStringLiteral("2024/01/01"));
    EXPECT_EQ(w->edEndDate->DateStr(), QStringLiteral("2024/12/31"));
}

// The F1 chooser: the active fiscal year alone.
void theActiveYear(test::DocumentCompany&) {
    Table& xrisi = tbl(QStringLiteral("tblXrisi"));
    EXPECT_EQ(xrisi.recordCount(), 1);
    EXPECT_EQ(xrisi.asInteger(QStringLiteral("AA")), 1);
}

const QList<LauncherRow>& launcherRows() {
    static const QList<LauncherRow> rows = {
        // Modal windows without a gate or a preset.
        {"acViewLog", "fiViewLog", Shown::Modal, {}, {}},
        {"acEForoi", "fiEForoi", Shown::Modal, {}, {}},
        {"acApografi", "fiApografi", Shown::Modal, {}, {}},
        {"acEidh", "fiEidh", Shown::Modal, {}, {}},
        {"acMonMetr", "fiMonMetr", Shown::Modal, {}, {}},
        {"miDeOristikKin", "fiDeOristik", Shown::Modal, {}, {}},
        // With a gate, tables or presets.
        {"acNewSyn", "fiNewSyn", Shown::Modal, {"tblSyn", "tblSynYpok"}, {}, true},
        {"acIndexSyn", "fiIndexSyn", Shown::Modal, {"tblSyn", "tblSynYpok"}, {}},
        {"acNewKinPolisi", "fiTimologia", Shown::Mdi, {},
         [](test::DocumentCompany& co) {
             EXPECT_EQ(co.session().CurrentParastat.IssuerVatCategory, co.session().CurrentCompany.KatFpaCode);
         },
         true},
        {"acOristikKin", "fiPerKin", Shown::Modal, {}, {}, true},
        {"acSenario", "fiSenaria", Shown::Modal, {"tblParCat", "tblSenaria", "tblSenLogs"}, parCatOfCategory1},
        {"acSenariaComp", "fiSenariaComp", Shown::Modal, {"tblParCat", "tblSenariaComp", "tblSenLogsComp"}, {}},
        {"acInsertLog", "fiNewLog", Shown::Modal, {}, {}, true},
        {"acParCat", "fiParCat", Shown::Modal, {"tblParCat", "tblParTeam"}, {}, true},
        {"acViewPar", "fiViewPar", Shown::Modal, {"tblParCat"}, parCatOfCategory1},
        {"acLogKategories", "fiLogTables", Shown::Modal, {"tblPrimeLog", "tblSecLog"}, {}},
        {"acKEPYOKat", "fiKEPYOKat", Shown::Modal, {"tblKEPYOKat"}, {}, true},
        {"acCountries", "fiCountryCodes", Shown::Modal, {"tblCtryCode"}, {}, true},
        {"acSyntsEFK", "fiEFKSyntsList", Shown::Modal, {"tblSyntsEFK"}, {}},
        {"acTamiakes", "fiTamiakes", Shown::Modal, {"tblTamiakes"}, {}},
        {"acSynalages", "fiSynalages", Shown::Modal, {"tblSynalages"}, movementsInDateOrder},
        {"acTameio", "fiTameio", Shown::Modal, {"tblSynalages"}, movementsInDateOrder},
        {"acBanks", "fiBanks", Shown::Modal, {"tblBanks"}, {}},
        {"acPrintSynKatalog", "fiSynKatalog", Shown::Modal, {}, {}},
        {"acIsozygio", "fiChooseLogForPrint", Shown::Modal, {}, {}},
        {"acKartelaLog", "fiChooseLogForPrint", Shown::Modal, {}, {}},
        {"acViewMyData", "fiMdIndexKin", Shown::Modal, {"tblParastat", "tblKin", "tblSyn"}, {}},
        {"acDefineFile", "fiDefineProtFile", Shown::Modal, {}, {}, true},
        {"acCreateBridge", "fiDefineProtSysx", Shown::Modal, {"tblPSysx", "tblSysxMast", "tblSysxDet"}, {}, true},
        {"acDefineEidhProtFile", "fiDefineEidhProtFile", Shown::Modal, {}, {}, true},
        {"acEmporEidh", "fiInsertEidhFromFile", Shown::Modal, {}, {}, true},
        {"acEmporKin", "fiInsertFromEmp", Shown::Modal, {}, {}, true},
        {"acDelKinFromEmporiko", "fiDeleteEmpKiniseis", Shown::Modal, {}, {}, true},
        // The company's copy, its restore and its scanned documents (hidden commands).
        {"acBackUpComp", "fiBackUpComp", Shown::Modal, {}, {}},
        {"acRestoreComp", "fiRestoreComp", Shown::Modal, {}, {}},
        {"acShowDocs", "fiShowDocs", Shown::Modal, {}, {}},
        // The withheld-tax certificate and declaration, the registry forms and the solemn
        // declaration.
        {"acFAEEP", "fiFAEEP", Shown::Modal, {}, {}},
        {"acErgolavos", "fiFErgol", Shown::Modal, {}, {}},
        {"acM1", "fiM1", Shown::Mdi, {}, {}},
        {"acM2", "fiM2", Shown::Mdi, {}, {}},
        {"acM3", "fiM3", Shown::Mdi, {}, {}},
        {"acM4", "fiM4", Shown::Mdi, {}, {}},
        {"acM6", "fiM6", Shown::Mdi, {}, {}},
        {"acEntypo1599", "fiEntypoN1599", Shown::Mdi, {}, {}},
        // The heating-oil statement (hidden command).
        {"acFUEL", "fiKatastFUEL", Shown::Modal, {}, fuelPresets},
        // The E3 declaration of the active fiscal year.
        {"acEntypoE3", "fiE3", Shown::Mdi, {}, {}, false, {Answer::No, Answer::No},
         {e3::e3RefreshQuestion(), e3::e3CloseQuestion()}},
        // The VAT returns: each command's chooser over its tables (the 2010 command refuses a
        // year of 2024).
        {"acF1_2011", "fiChooseF1", Shown::Modal, {"tblXrisi", "tblF1"}, theActiveYear},
        {"acF1_2012", "fiChooseF1", Shown::Modal, {"tblXrisi", "tblF1"}, theActiveYear},
        {"acF1_2013", "fiChooseF1", Shown::Modal, {"tblXrisi", "tblF1"}, theActiveYear},
        {"acF1_2014", "fiChooseF1", Shown::Modal, {"tblXrisi", "tblF1"}, theActiveYear},
        {"acF1_2016", "fiChooseF1", Shown::Modal, {"tblXrisi", "tblF1"}, theActiveYear},
        {"acF2", "fiChooseF2", Shown::Modal, {"tblXrisiPer", "tblF2"}, periodsOfTheYear},
        {"acF3", "fiChooseF3", Shown::Modal, {"tblXrisiPer", "tblF3"}, periodsOfTheYear},
        // The statements of VAT and special taxes.
        {"acKatastEForoi", "fiKatastEForoi", Shown::Modal, {}, fiscalYearDates},
        {"acCheckFPA", "fiApodosiFPA", Shown::Modal, {}, {}},
    };
    return rows;
}

struct Launchers : ::testing::Test {
    test::DocumentCompany co;
    std::unique_ptr<TfiMain> m;

    void SetUp() override {
        StartupHooks hooks;
        installCompanyHooks(hooks);
        reference::installStartupHooks(hooks);
        documents::installStartupHooks(hooks);
        import::installStartupHooks(hooks);
        maintenance::installToolsHooks(hooks);
        kepyo::installFormsHooks(hooks);
        kepyo::installStartupHooks(hooks);
        e3::installStartupHooks(hooks);
        vat::installStartupHooks(hooks);
        m = std::make_unique<TfiMain>(hooks);
        // The myDATA window opens only for a company with its platform user and key.
        co.session().CurrentCompany.W_Name = QStringLiteral("user");
        co.session().CurrentCompany.W_LastName = QStringLiteral("key");
    }
    void closeMdiChildren() {
        for (QMdiSubWindow* sub : m->mdiArea()->subWindowList()) {
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void run(const LauncherRow& r) {
        SCOPED_TRACE(r.action);
        test::dialogs().reset();
        for (Answer a : r.answers) test::dialogs().answers.enqueue(a);
        bool shown = false;
        if (r.shown == Shown::Modal) {
            test::dialogs().modals.enqueue([&](QDialog& d) {
                shown = true;
                EXPECT_EQ(d.objectName(), QString::fromLatin1(r.window));
                for (const QString& t : r.tables) EXPECT_TRUE(tbl(t).active()) << str(t);
                if (r.check) r.check(co);
                return int(QDialog::Rejected);
            });
        }
        m->runCommand(QString::fromLatin1(r.action));
        if (r.shown == Shown::Mdi) {
            QWidget* child = m->activeMdiChild();
            shown = child != nullptr;
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->objectName(), QString::fromLatin1(r.window));
            for (const QString& t : r.tables) EXPECT_TRUE(tbl(t).active()) << str(t);
            if (r.check) r.check(co);
            closeMdiChildren();
        }
        EXPECT_TRUE(shown);
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        EXPECT_EQ(test::dialogs().messages, r.asked);
        for (const QString& t : r.tables) {
            EXPECT_FALSE(tbl(t).active()) << str(t);
            // No filter is left: opened again, the table shows all its rows.
            Table& table = tbl(t);
            table.open();
            const int all = co.db()
                                .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table.qualifiedName()))
                                .toInt();
            EXPECT_EQ(table.recordCount(), all) << str(t);
            table.close();
        }
    }
    static std::string str(const QString& s) { return s.toStdString(); }
};

TEST_F(Launchers, EachCommandOpensItsWindowWithItsTablesAndLeavesThemClosed) {
    co.root.signIn(QStringLiteral("D"));
    for (const LauncherRow& r : launcherRows()) run(r);
}

TEST_F(Launchers, ABrowsingUserOpensTheUngatedOnesAndIsRefusedTheRest) {
    co.root.signIn(QStringLiteral("V"));
    for (const LauncherRow& r : launcherRows())
        if (!r.gated) run(r);
    // The gated ones and the two copies: the refusal, and no window.
    QStringList gated = {QStringLiteral("acCopySenaria"), QStringLiteral("acCopyEidh")};
    for (const LauncherRow& r : launcherRows())
        if (r.gated) gated << QString::fromLatin1(r.action);
    for (const QString& action : gated) {
        SCOPED_TRACE(str(action));
        test::dialogs().reset();
        m->runCommand(action);
        EXPECT_EQ(test::dialogs().messages, QStringList{rightsRefusalMessage()});
        EXPECT_EQ(m->mdiChildCount(), 0);
    }
    for (const char* caption : {"Καταχώριση Κινήσεων", "Οριστικοποίηση Κινήσεων", "Νέος Συναλλασσόμενος",
                                "Εισαγωγή 3-βάθμιων Λογαριασμών", "Κωδικοί Χωρών (για Intrastat)"}) {
        bool found = false;
        for (const LauncherRow& r : launcherRows())
            if (r.gated && m->action(QString::fromLatin1(r.action))->text() == QString::fromUtf8(caption)) found = true;
        EXPECT_TRUE(found) << caption;
    }
}

}  // namespace
