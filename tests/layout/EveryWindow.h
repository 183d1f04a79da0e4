#pragma once
// The fixture of the checks over every window of the program: the main window with every
// subsystem's commands, a company at the longest values its fields hold, and the run of every
// command that opens a window (openEveryWindow), each window it opens handed to check() and to
// the test's own visit (alsoVisit).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <iostream>
#include <QAbstractButton>
#include <QAction>
#include <QMap>
#include <QDate>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTableWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QToolButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include "assets/AssetHooks.h"
#include "books/BookHooks.h"
#include "books/TfiChooseThBookPeriod.h"
#include "budget/BudgetHooks.h"
#include "budget/BudgetStore.h"
#include "core/CodeTables.h"
#include "core/DataModule.h"
#include "core/companies/CompanyCommands.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/CodeField.h"
#include "core/widgets/QxEdits.h"
#include "platform/StringGrid.h"
#include "platform/Storage.h"
#include "documents/DocumentFixture.h"
#include "documents/DocumentHooks.h"
#include "e3/E3Hooks.h"
#include "e3/TfiE3.h"
#include "import/ImportHooks.h"
#include "kepyo/KepyoHooks.h"
#include "kepyo/legacy/TfiKatastFUEL.h"
#include "kepyo/legacy/TfiViewDiskKEPYO.h"
#include "kepyo/forms/FormsHooks.h"
#include "kepyo/forms/RegistryForm.h"
#include "platform/report/FormFont.h"
#include "platform/report/FormWindow.h"
#include "maintenance/ToolsHooks.h"
#include "platform/AmountLimit.h"
#include "platform/DesktopFit.h"
#include "platform/FitWidth.h"
#include "portal/PortalHooks.h"
#include "portal/VatPortalTabs.h"
#include "reference/ReferenceHooks.h"
#include "reference/items/Items.h"
#include "statements/StatementHooks.h"
#include "support/TestSupport.h"
#include "support/WindowFit.h"
#include "vat/PageTableChecks.h"
#include "vat/PagePainter.h"
#include "vat/ReturnCommands.h"
#include "vat/ReturnForm.h"
#include "vat/TfiF1.h"
#include "vat/TfiF1_2011.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/VatHooks.h"
#include "webview/WebBrowser.h"

namespace vlt::test::everywindow {

// Commands that open no window of their own or end the session: the program's end, the
// company's close and the commands that only start another program or page.
inline const QStringList& notWindows() {
    static const QStringList names = {QStringLiteral("miExit"), QStringLiteral("acCompClose"),
                                      QStringLiteral("acDeleteCompany")};
    return names;
}

// Every layout of the returns, by name, each made as its window is.
using ReturnLayoutMaker = std::function<std::unique_ptr<vat::TReturnForm>()>;
inline const std::vector<std::pair<const char*, ReturnLayoutMaker>>& everyReturnLayout() {
    static const std::vector<std::pair<const char*, ReturnLayoutMaker>> layouts = {
        {"F1", [] { return std::unique_ptr<vat::TReturnForm>(new vat::TfiF1); }},
        {"F1 2011", [] { return std::unique_ptr<vat::TReturnForm>(new vat::TfiF1_2011); }},
        {"F1 2016", [] { return std::unique_ptr<vat::TReturnForm>(new vat::TfiF1_2016); }},
        {"F2", [] { return std::unique_ptr<vat::TReturnForm>(new vat::TfiF2); }},
        {"F2 2015", [] { return vat::makeF2Form(vat::F2Layout::TfiF2_2015); }},
        {"F2 2015 new", [] { return vat::makeF2Form(vat::F2Layout::TfiF2_2015_New); }},
        {"F2 2016", [] { return vat::makeF2Form(vat::F2Layout::TfiF2_2016); }},
        {"F2 2016 new", [] { return vat::makeF2Form(vat::F2Layout::TfiF2_2016_New); }},
        {"F3", [] { return std::unique_ptr<vat::TReturnForm>(new vat::TfiF3); }},
    };
    return layouts;
}

// Queues the answers of a return command's choosers: a new initial return.
inline void answerInitialReturn() {
    dialogs().reset();
    for (int i = 0; i < 4; ++i)
        dialogs().modals.enqueue([](QDialog& d) {
            d.show();
            QCoreApplication::processEvents();
            auto* initial = d.findChild<QPushButton*>(QStringLiteral("btFirstDilosi"));
            if (initial) initial->click();
            d.hide();
            return initial ? d.result() : int(QDialog::Rejected);
        });
}

// A text of exactly n characters made of the words given, as long as a field of n holds.
inline QString longest(const char* words, int n) {
    const QString w = QString::fromUtf8(words);
    QString t;
    while (t.size() < n) t += (t.isEmpty() ? QString() : QStringLiteral(" ")) + w;
    t.truncate(n);
    if (t.endsWith(QLatin1Char(' '))) t[n - 1] = QChar(u'Σ');
    return t;
}

// The longest values the fields hold: the company's names and activity, a branch of the
// company, a counterparty with a branch, and a document of amounts of 12 and 13 digits.
struct LongestValues {
    QString companyName = longest("ΕΜΠΟΡΙΑ ΗΛΕΚΤΡΟΛΟΓΙΚΟΥ ΥΛΙΚΟΥ ΚΑΙ ΕΙΔΩΝ ΦΩΤΙΣΜΟΥ ΒΟΡΕΙΟΥ ΕΛΛΑΔΟΣ", 100);
    QString lastName = longest("ΠΑΠΑΔΗΜΗΤΡΟΠΟΥΛΟΣ ΚΩΝΣΤΑΝΤΙΝΟΠΟΥΛΟΣ", 60);
    QString name = longest("ΧΑΡΑΛΑΜΠΟΣ ΑΛΕΞΑΝΔΡΟΣ", 40);
    QString activity = longest("ΧΟΝΔΡΙΚΟ ΚΑΙ ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ ΗΛΕΚΤΡΟΛΟΓΙΚΟΥ ΥΛΙΚΟΥ ΚΑΙ ΦΩΤΙΣΤΙΚΩΝ", 100);
    QString branch = longest("ΥΠΟΚΑΤΑΣΤΗΜΑ ΒΙΟΜΗΧΑΝΙΚΗΣ ΠΕΡΙΟΧΗΣ ΣΙΝΔΟΥ ΘΕΣΣΑΛΟΝΙΚΗΣ", 100);
    QString counterparty = longest("ΑΝΩΝΥΜΗ ΕΤΑΙΡΕΙΑ ΔΙΑΝΟΜΩΝ ΤΡΟΦΙΜΩΝ ΚΑΙ ΠΟΤΩΝ", 60);
    QString profession = longest("ΧΟΝΔΡΕΜΠΟΡΙΟ ΤΡΟΦΙΜΩΝ ΠΟΤΩΝ ΚΑΙ ΚΑΠΝΟΥ", 60);
    QString counterpartyBranch = longest("ΚΕΝΤΡΙΚΗ ΑΠΟΘΗΚΗ ΔΙΑΝΟΜΗΣ ΑΣΠΡΟΠΥΡΓΟΥ ΑΤΤΙΚΗΣ", 100);
    double net = 98765432109.87, vat = 2345678901.23;
};

// The pickers and cards a window opens from its buttons and keys, checked with it: the object
// name of the button clicked (or of the field a key is pressed in) and of the window it opens at
// the longest values. A field named with a text first gets the text typed and is left.
struct SubWindow {
    const char* control;
    const char* opens;
    int key = 0;                  // 0: click the button
    const char* typed = nullptr;  // typed into the control and left with Tab instead
};
inline const QMap<QString, QList<SubWindow>>& subWindows() {
    static const QMap<QString, QList<SubWindow>> buttons = {
        {QStringLiteral("fiTimologia"),
         {{"sbSelectCompYpok", "fiSelectCompYpok"},
          {"sbCustAfm", "fiIndexSyn"},
          {"sbSelectParCat", "fiViewPar"},
          {"edCustAFM", nullptr, 0, DocumentCompany::kCustomerAfm},
          {"sbSelectSynYpok", "fiSelectSynYpok"},
          {"edCustAFM", "fiNewSyn", Qt::Key_F7}}},
        {QStringLiteral("fiTameio"), {{"btNewKinisi", "fiNewKinisiTameioy"}}},
        // The myDATA window's filter: a tax number beside the longest branch.
        {QStringLiteral("fiMdIndexKin"), {{"edCustAFM", nullptr, 0, DocumentCompany::kCustomerAfm}}},
        {QStringLiteral("fiEidh"), {{"btNew", "fiNewEidos"}}},
        // A new line, and the line of the inventory shown (where a test stores one).
        {QStringLiteral("fiApografi"), {{"btNewApografi", "fiNewApografi"}, {"btChangeApografi", "fiNewApografi"}}},
        {QStringLiteral("fiProipDiax"), {{"btNewProipItem", "fiNewProipKatItem"}}},
    };
    return buttons;
}

// The browser of a return's portal tab, which shows nothing: the windows are laid out with the
// program's portal tabs, without the web engine.
class NoBrowser : public webview::Browser {
public:
    using Browser::Browser;
    QString locationUrl() const override { return {}; }
    std::shared_ptr<webview::HtmlDocument> document() override { return nullptr; }
    void navigate(const QString&) override {}
    bool isVisible() const override { return false; }
    void setVisible(bool) override {}
    QRect geometry() const override { return {}; }
    void setGeometry(const QRect&) override {}
    void close() override {}
    bool isClosed() const override { return true; }
};

// The portal's tabs in the returns and the E3, as the program has them, for a scope: each tab's
// browser one that shows nothing.
class ProgramPortalTabs {
public:
    ProgramPortalTabs() {
        StartupHooks hooks;
        portal::installStartupHooks(hooks);
        portal::setEmbeddedBrowserMaker([](QWidget* parent) { return new NoBrowser(parent); });
    }
    ~ProgramPortalTabs() {
        vat::setReturnPortalFactory({});
        portal::setEmbeddedBrowserMaker({});
        e3::e3PortalSteps() = {};
        webview::setScriptWaitGuard({});
    }
    ProgramPortalTabs(const ProgramPortalTabs&) = delete;
    ProgramPortalTabs& operator=(const ProgramPortalTabs&) = delete;
};

class EveryWindow : public ::testing::Test {
protected:
    DocumentCompany co;
    ProgramPortalTabs portalTabs;
    std::unique_ptr<TfiMain> m;
    QFont m_oldFont;
    QStringList widestSums;  // "<window> > <field>": the totals and sums check() filled at their widest
    // Run by check() first on every window it is given, with the command that opened it.
    std::function<void(QWidget&, const QString&)> alsoVisit;

    void SetUp() override {
        m_oldFont = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        DesktopFit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        StartupHooks hooks;
        installCompanyHooks(hooks);
        reference::installStartupHooks(hooks);
        documents::installStartupHooks(hooks);
        books::installStartupHooks(hooks);
        statements::installStartupHooks(hooks);
        assets::installStartupHooks(hooks);
        budget::installStartupHooks(hooks);
        vat::installStartupHooks(hooks);
        e3::installStartupHooks(hooks);
        kepyo::installStartupHooks(hooks);
        kepyo::installFormsHooks(hooks);
        maintenance::installToolsHooks(hooks);
        import::installStartupHooks(hooks);
        m = std::make_unique<TfiMain>(hooks);
        m->resize(checkedScreen());
        m->show();
        co.session().CurrentCompany.W_Name = QStringLiteral("user");
        co.session().CurrentCompany.W_LastName = QStringLiteral("key");
        co.root.signIn(QStringLiteral("D"), QStringLiteral("admin"));
        storeLongestValues();
        co.session().CurrentCompany.XrisiPeriodCount = 12;
        // The months of the fiscal year, for the book's period chooser.
        for (int month = 1; month <= 12; ++month) {
            const QDate first(2024, month, 1), last = first.addMonths(1).addDays(-1);
            co.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Etos, Minas, StartDate, EndDate, StartDateForShow, "
                                        "EndDateForShow) VALUES (1, 2024, ?, ?, ?, ?, ?)")
                             .arg(co.db().qualified(Scope::Company, QStringLiteral("XrisiMon"))),
                         {month, first.toString(QStringLiteral("yyyy/MM/dd")), last.toString(QStringLiteral("yyyy/MM/dd")),
                          first.toString(QStringLiteral("dd/MM/yyyy")), last.toString(QStringLiteral("dd/MM/yyyy"))});
        }
    }
    // The company, a branch, a counterparty and a document at the longest values.
    void storeLongestValues() {
        const LongestValues v;
        EdraRec& c = co.session().CurrentCompany;
        c.CompanyName = v.companyName;
        c.LastNameA = v.lastName;
        c.Name = v.name;
        c.ActDescr = v.activity;
        c.Kad1 = QStringLiteral("46.47.12.01");
        c.Code005 = QStringLiteral("1104");  // a tax office of the shipped list
        co.db().exec(QStringLiteral("UPDATE %1 SET CompanyName = ?, LastNameA = ?, Name = ?, ActDescr = ?, Kad1 = ?, Code005 = ?")
                         .arg(co.db().qualified(Scope::Company, QStringLiteral("Edra"))),
                     {c.CompanyName.str(), c.LastNameA.str(), c.Name.str(), c.ActDescr.str(), c.Kad1.str(), c.Code005.str()});
        co.addBranch(1, v.branch);
        counterparties::SynRec syn;
        syn.Afm = QString::fromLatin1(DocumentCompany::kCustomerAfm);
        syn.LastName = v.counterparty;
        syn.Name = v.name;
        syn.Profession = v.profession;
        syn.Odos = longest("ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΟΛΓΑΣ", 30);
        syn.DOY = longest("ΦΑΕ ΘΕΣΣΑΛΟΝΙΚΗΣ", 60);
        syn.DOYCode = QStringLiteral("1101");
        syn.CountryCode = QStringLiteral("FR");
        counterparties::saveCounterparty(co.db(), syn, true);
        co.db().exec(QStringLiteral("INSERT INTO %1 (Afm, Descr, KatFpaCode, IsActive) VALUES (?, ?, 1, 1)")
                         .arg(co.db().qualified(Scope::Shared, QStringLiteral("SynYpok"))),
                     {syn.Afm, v.counterpartyBranch});
        ParastatRec doc = listDocument(QStringLiteral("ΤΠ"), 1, QStringLiteral("15/03/2024"), QStringLiteral("9999999999"),
                                       syn.Afm, v.net, v.vat);
        doc.CompYpokCode = 1;
        doc.YpokDescr = v.counterpartyBranch;
        doc.line(1) = listLine(1, 1, "70", "00", 1, 1, v.net, v.vat);
        storeListDocument(doc);
        // A budget category, so that its items' window opens.
        budget::BudgetStore(co.db(), 1).insertCategory(longest("ΕΞΟΔΑ ΔΙΑΝΟΜΗΣ ΚΑΙ ΠΩΛΗΣΕΩΝ", 60), 1);
        // A warehouse, so that an item's stocktaking line opens.
        items::Warehouse store;
        store.XrisiCode = 1;
        store.Descr = QStringLiteral("ΚΕΝΤΡΙΚΗ ΑΠΟΘΗΚΗ");
        ASSERT_TRUE(items::insertWarehouse(co.db(), store).ok);
    }

    void TearDown() override {
        m.reset();
        QApplication::setFont(m_oldFont);
    }

    // Runs every command of the main window's menus that opens a window (the repair tools of all
    // companies last), each from the same company, and checks (check()) every window it opens,
    // modal ones and those their buttons open among them: "<command> > <window>" in opened, the
    // commands that opened none (with their messages) in unopened.
    // The commands of the main window's menus that open a window, the repair tools of all companies
    // (which close the open one) last.
    QStringList windowCommands() const {
        QStringList commands;
        for (QAction* a : m->findChildren<QAction*>()) {
            const QString name = a->objectName();
            if (name.isEmpty() || !m->hasCommandHandler(name) || notWindows().contains(name) || commands.contains(name)) continue;
            commands << name;
        }
        std::stable_partition(commands.begin(), commands.end(), [](const QString& n) { return !n.contains(QStringLiteral("MSKK")); });
        return commands;
    }

    // Every question of the next `count` answered No, every input and file box cancelled.
    static void answerNo(int count) {
        for (int i = 0; i < count; ++i) {
            dialogs().answers.enqueue(Answer::No);
            dialogs().inputs.enqueue(std::nullopt);
            dialogs().files.enqueue(QString());
        }
    }

    void openEveryWindow(QStringList& found, QStringList& opened, QStringList& unopened) {
        const QStringList commands = windowCommands();
        ASSERT_GE(commands.size(), 40);
        // Each command starts from the same company (some windows read it again as they close).
        const EdraRec company = co.session().CurrentCompany;
        for (const QString& name : commands) {
            SCOPED_TRACE(name.toStdString());
            dialogs().reset();
            co.session().CurrentCompany = company;
            answerNo(20);
            for (int i = 0; i < 12; ++i)
                dialogs().modals.enqueue([&, name](QDialog& d) {
                    d.show();
                    QCoreApplication::processEvents();
                    opened << name + QStringLiteral(" > ") + d.objectName();
                    check(d, name, found, opened);
                    // The book's period chooser takes its first month, so the book itself opens.
                    if (auto* chooser = qobject_cast<books::TfiChooseThBookPeriod*>(&d)) {
                        chooser->dbgXrisiMon->setRow(chooser->dbgXrisiMon->fixedRows());
                        chooser->btAccept->click();
                        d.hide();
                        return d.result();
                    }
                    // A return's chooser starts an initial return, so the return's form opens.
                    if (auto* initial = d.findChild<QPushButton*>(QStringLiteral("btFirstDilosi"))) {
                        initial->click();
                        d.hide();
                        return d.result();
                    }
                    d.hide();
                    return int(QDialog::Rejected);
                });
            const qsizetype before = opened.size();
            m->runCommand(name);
            for (QMdiSubWindow* sub : m->mdiArea()->subWindowList()) {
                sub->show();
                QCoreApplication::processEvents();
                if (QWidget* child = sub->widget()) {
                    opened << name + QStringLiteral(" > ") + child->objectName();
                    check(*child, name, found, opened);
                }
                sub->setAttribute(Qt::WA_DeleteOnClose);
                sub->close();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (opened.size() == before) unopened << name + QStringLiteral(": ") + dialogs().messages.join(QStringLiteral(" | "));
        }
    }

    // The texts of a window that do not fit, each led by the command that opened it; then the
    // windows its buttons open (answered by the modal handlers queued), which must open.
    void check(QWidget& w, const QString& command, QStringList& found, QStringList& opened) {
        EXPECT_TRUE(w.isVisible()) << command.toStdString() << " " << w.objectName().toStdString();
        if (alsoVisit) alsoVisit(w, command);
        for (const QString& t : unfitTexts(w)) found << command + QStringLiteral(" > ") + t;
        for (const SubWindow& sub : subWindows().value(w.objectName())) {
            auto* control = w.findChild<QWidget*>(QString::fromLatin1(sub.control));
            ASSERT_NE(control, nullptr) << sub.control;
            if (sub.typed) {
                control->setFocus();
                QTest::keyClicks(control, QString::fromLatin1(sub.typed));
                QTest::keyClick(control, Qt::Key_Tab);
                QCoreApplication::processEvents();
                continue;
            }
            if (sub.key) QTest::keyClick(control, Qt::Key(sub.key));
            else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->click();
            QCoreApplication::processEvents();
            EXPECT_TRUE(opened.contains(command + QStringLiteral(" > ") + QString::fromLatin1(sub.opens)))
                << sub.control << " opened no " << sub.opens << ": " << dialogs().messages.join(QStringLiteral(" | ")).toStdString();
        }
        // Filled by what was typed (the counterparty at its longest), the window again.
        if (subWindows().contains(w.objectName()))
            for (const QString& t : unfitTexts(w)) found << command + QStringLiteral(" (filled) > ") + t;
        // Every amount edit at the widest amount it holds, every total and sum at its widest.
        QStringList sums;
        const int filled = fillWidestAmounts(w, &sums);
        for (const QString& s : std::as_const(sums)) widestSums << w.objectName() + QStringLiteral(" > ") + s;
        if (filled > 0) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            for (const QString& t : unfitTexts(w)) found << command + QStringLiteral(" (widest amounts) > ") + t;
        }
    }
};

}  // namespace vlt::test::everywindow
