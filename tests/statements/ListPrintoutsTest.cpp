// The main window's list printouts: the document types with their allowed groups and the
// office's client companies.
#include <gtest/gtest.h>

#include <QDir>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QTemporaryDir>

#include "StatementFixture.h"
#include "core/CompanyDatabases.h"
#include "core/companies/CompanyCommands.h"
#include "core/startup/TfiMain.h"
#include "platform/report/Printout.h"
#include "platform/report/Report.h"
#include "statements/ListPrintouts.h"
#include "statements/StatementHooks.h"

using namespace vlt;
using namespace vlt::statements;
using test::u8;

namespace {

// Each test gets a fresh StatementCompany. The helpers add groups of accounts to a document type
// in ParTeam, and add client companies to the office.
struct ListPrintouts : ::testing::Test {
    test::StatementCompany co;

    // Writes `groups` rows for the type. PrimeLog is 10 + i/10 and SecLog is i%10, padded to two
    // digits. So i=0 gives 10.00, i=22 gives 12.02 and i=23 gives 12.03, which are the cells the
    // group test expects.
    void parTeam(const char* type, int groups) {
        const QString t = co.db().qualified(Scope::Shared, QStringLiteral("ParTeam"));
        for (int i = 0; i < groups; ++i)
            co.db().exec(QStringLiteral("INSERT INTO %1 (ParCatCode, PrimeLog, SecLog) VALUES (?, ?, ?)").arg(t),
                         {QString::fromLatin1(type), QStringLiteral("%1").arg(10 + i / 10), QStringLiteral("%1").arg(i % 10, 2, 10, QLatin1Char('0'))});
    }

    // A client company of the office with its own database and Edra row.
    void company(const QString& afm, const QString& name, const QString& doy, const QString& user) {
        // The folder is relative to the working directory. It is made before CreateCompanyFiles
        // writes the company's files into it.
        const QString folder = QStringLiteral("Data/") + afm;
        QDir().mkpath(folder);
        co.root.dm().CreateCompanyFiles(folder);
        // The client's own database file is attached under the alias "other", so the next INSERT
        // can reach its Edra table through the shared connection.
        AttachedDatabase other(co.db(), Database::dbFileIn(co.db().companyFolder(afm)), QStringLiteral("other"));
        co.db().exec(QStringLiteral("INSERT INTO other.Edra (AFM, CompanyName, SubmitDoy, Phone, email) VALUES (?, ?, ?, ?, ?)"),
                     {afm, name, doy, QStringLiteral("210"), QStringLiteral("a@b.gr")});
        // The Comps row is what puts the company on the office's list. Edra only holds its
        // details.
        addComps(afm, name, user);
    }
    void addComps(const QString& afm, const QString& name, const QString& user) {
        co.db().exec(QStringLiteral("INSERT INTO %1 (Afm, CompName, UserName) VALUES (?, ?, ?)")
                         .arg(co.db().qualified(Scope::Shared, QStringLiteral("Comps"))),
                     {afm, name, user});
    }
};

// ParTeam is emptied first, so only the 30 groups of ZZ1 and the 24 of ZZ2 are counted.
TEST_F(ListPrintouts, ADocumentTypeShowsAtMost24GroupsOrTwentyThreeAndStars) {
    co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Shared, QStringLiteral("ParTeam"))));
    parTeam("ZZ1", 30);
    parTeam("ZZ2", 24);
    // Each row starts with the type's code. The rows are keyed by that code so each type can be
    // checked on its own.
    const QList<QStringList> rows = FillDocumentTypeList(co.root.dm());
    QHash<QString, QStringList> byCode;
    for (const QStringList& r : rows) byCode.insert(r[0], r);
    const QStringList many = byCode.value(QStringLiteral("ZZ1"));
    // Six leading cells and then 24 group cells. With 30 groups, cells 6 to 28 hold the first 23
    // groups and cell 29 holds the stars.
    ASSERT_EQ(many.size(), 30);
    // ZZ1 is planted by the fixture with ParType 1 and Prosimo "+", and the list shows it as
    // «Εσόδων (+)». ZZ2 (ParType 2) shows as «Εξόδων (+)».
    EXPECT_EQ(many.mid(0, 6), (QStringList{"ZZ1", "ZZ1", u8("Εσόδων (+)"), "", "", ""}));
    EXPECT_EQ(many[6], QStringLiteral("10.00"));
    EXPECT_EQ(many[28], QStringLiteral("12.02"));  // the 23rd group
    EXPECT_EQ(many[29], QStringLiteral("*****"));
    const QStringList exact = byCode.value(QStringLiteral("ZZ2"));
    EXPECT_EQ(exact[2], u8("Εξόδων (+)"));
    // With exactly 24 groups there is no star cell. The 24th group, i=23, fills cell 29 as 12.03.
    EXPECT_EQ(exact[29], QStringLiteral("12.03"));  // the 24th group
    // The report lays a type's groups on two lines of twelve.
    const report::Report r = TfiPrnParastatika(rows);
    EXPECT_EQ(r.rows.size(), rows.size() + 2);
}

// The signed-in user is maria, yet companies of nikos and eleni are expected too. So the list is
// not limited to the user's own companies.
TEST_F(ListPrintouts, TheClientListsHoldEveryCompanyGroupedAndNumbered) {
    co.root.signIn(QStringLiteral("I"), QStringLiteral("maria"));
    addComps(QString::fromLatin1(test::DocumentCompany::kCompanyAfm), u8("ΕΤΑΙΡΕΙΑ"), QStringLiteral("maria"));
    company(QStringLiteral("094000010"), u8("ΒΗΤΑ ΑΕ"), u8("Β ΑΘΗΝΩΝ"), QStringLiteral("nikos"));
    company(QStringLiteral("094000022"), u8("ΑΛΦΑ ΑΕ"), u8("Α ΑΘΗΝΩΝ"), QStringLiteral("nikos"));
    company(QStringLiteral("094000030"), u8("ΓΑΜΜΑ ΑΕ"), u8("Β ΑΘΗΝΩΝ"), QStringLiteral("eleni"));
    // Last digits: 0 (ΒΗΤΑ, ΓΑΜΜΑ), 1 (the fixture company 094014201), 2 (ΑΛΦΑ).
    const QList<QStringList> byDigit = FillCompanyList(co.root.dm(), CompanyOrder::LastAfmDigit);
    QStringList keys;
    for (const QStringList& r : byDigit) keys << r[0];
    // r[0] holds the group key, here the AFM's last digit. The rows come sorted by it.
    EXPECT_EQ(keys, (QStringList{"0", "0", "1", "2"}));
    const report::Report digits = TfiCompsByAFM(byDigit, CompanyOrder::LastAfmDigit);
    QStringList numbers;
    for (const QStringList& r : digits.rows) numbers << r[0];
    // Numbering restarts in each group. Digit 0 has two rows (1., 2.), and digits 1 and 2 have one
    // row each.
    EXPECT_EQ(numbers, (QStringList{"1.", "2.", "1.", "1."}));  // numbered again in each group
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("c.pdf")));
    report::setA4Page(pdf, QPageLayout::Portrait);
    // Three digit groups give three pages, because each group starts its own page.
    EXPECT_EQ(report::pageCount(digits, pdf), 3);  // a page per digit
    // The text check runs only where pdftotext is installed. Without it the test still checks the
    // page count above.
    if (test::havePdfToText()) {
        // Each page headed by the printout's title, under which its group starts.
        const QString file = dir.filePath(QStringLiteral("digits.pdf"));
        ASSERT_TRUE(report::writePdf(digits, file));
        const QStringList pages = test::pdfPages(file);
        ASSERT_EQ(pages.size(), 3);
        for (const QString& page : pages) {
            const qsizetype title = page.indexOf(u8("ΚΑΤΑΣΤΑΣΗ ΠΕΛΑΤΩΝ ΓΡΑΦΕΙΟΥ"));
            EXPECT_GE(title, 0) << page.toStdString();
            // On every page the title must come before the group caption.
            EXPECT_LT(title, page.indexOf(u8("πελάτες γραφείου των οποίων ο Α.Φ.Μ. λήγει σε :"))) << page.toStdString();
        }
    }

    const QList<QStringList> byName = FillCompanyList(co.root.dm(), CompanyOrder::Name);
    QStringList names;
    for (const QStringList& r : byName) names << r[1];
    // In name order the fixture company sorts last, after the three Greek names in alphabetical
    // order.
    EXPECT_EQ(names, (QStringList{u8("ΑΛΦΑ ΑΕ"), u8("ΒΗΤΑ ΑΕ"), u8("ΓΑΜΜΑ ΑΕ"), u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ")}));
    const report::Report numbered = TfiCompsByAFM(byName, CompanyOrder::Name);
    // Ordered by name there is a single run, so the numbering goes straight through to 4 on the
    // fourth row.
    EXPECT_EQ(numbered.rows[3][0], QStringLiteral("4."));
    EXPECT_EQ(numbered.columns[1].title, u8("Επωνυμία"));

    const QList<QStringList> byDoy = FillCompanyList(co.root.dm(), CompanyOrder::Doy);
    // The fixture company has an empty tax office, and the empty text sorts before «Α ΑΘΗΝΩΝ».
    EXPECT_EQ(byDoy[0][0], QString());  // the fixture company has no tax office
    EXPECT_EQ(byDoy[1][0], u8("Α ΑΘΗΝΩΝ"));
}

// Each of the six list commands must open a QPrintDialog as its first modal. Cancelling it must
// end the command with no message.
TEST_F(ListPrintouts, TheCommandsShowThePrintDialogAndNothingWhenItIsCancelled) {
    StartupHooks hooks;
    installCompanyHooks(hooks);
    statements::installStartupHooks(hooks);
    TfiMain m(hooks);
    for (const char* action : {"acPrnParastatika", "acCompsByAFM", "acCompsByDOY", "acCompsByTK", "acCompsByAFMKanonika",
                               "acCompsByLastName"}) {
        SCOPED_TRACE(action);
        test::dialogs().reset();
        bool dialog = false;
        test::dialogs().modals.enqueue([&](QDialog& d) {
            dialog = qobject_cast<QPrintDialog*>(&d) != nullptr;
            return int(QDialog::Rejected);
        });
        m.runCommand(QString::fromLatin1(action));
        EXPECT_TRUE(dialog);
        // Only one handler is queued, so an empty queue means exactly one modal was shown.
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        EXPECT_EQ(test::dialogs().messages, QStringList{});
    }
}

}  // namespace
