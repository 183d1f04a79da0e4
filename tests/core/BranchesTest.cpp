// Company branches: codes that stay unique over the fiscal years, the editor's check, the
// branch documents of the fiscal year being edited (bound or not), the delete and the gates.
#include <gtest/gtest.h>

#include <QDir>
#include <QToolButton>

#include "core/Rights.h"
#include "core/companies/Branches.h"
#include "core/companies/CompanyBranches.h"
#include "core/widgets/RadioGroupBox.h"
#include "core/companies/TfiNewYpokat.h"
#include "core/widgets/QxEdits.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// Company key used for every company, year and folder call in these tests.
const QString kAfm = QStringLiteral("094019245");

struct Fixture {
    test::DataRoot root;
    Database& db = root.db();

    // Years 1 and 2 have databases; year 1 is the bound one.
    Fixture() {
        root.createCompany(kAfm);
        root.createYear(kAfm, 2);
        root.createYear(kAfm, 1);
        // Signs in with full rights; ButtonsApplyTheirGates later overwrites CurrentUser.Rights to
        // test the refusals.
        root.signIn(QStringLiteral("D"), QStringLiteral("admin"));
    }

    // Writes a branch straight into comp.Ypokat, bypassing the editor and its rights check, with
    // ArYpokat equal to the code AA and a fixed address; regime 1 and book category 2 unless
    // given.
    void addBranchRow(int year, int aa, const QString& descr = QStringLiteral("Κατάστημα"), int katFpa = 1,
                      int bookType = 2) {
        db.exec(QStringLiteral("INSERT INTO comp.Ypokat (XrisiCode, AA, ArYpokat, Descr, Dhmos, Odos, Arithmos, TK, "
                               "KatFpaCode, BookType) VALUES (?, ?, ?, ?, 'Αθήνα', 'Σταδίου', '5', '10562', ?, ?)"),
                {year, aa, aa, descr, katFpa, bookType});
        // Every branch gets a matching Oristiks row, so the tests compare codes() with
        // finalisationRows() to see that the two tables stay in step.
        db.exec(QStringLiteral("INSERT INTO comp.Oristiks (XrisiCode, YpokCode) VALUES (?, ?)"), {year, aa});
    }

    // A document of the branch in a fiscal year, written while that year is bound.
    void addDocument(int year, int branch) {
        // Rebinding after changing CurrentXrisiCode makes the xrisi schema point at that year's
        // database, so the document lands in that year.
        root.session().CurrentCompany.CurrentXrisiCode = year;
        root.dm().BindCompanyTables(kAfm);
        db.exec(QStringLiteral("INSERT INTO xrisi.Parastat (XrisiCode, CompYpokCode, ParDate, ParNbr) "
                               "VALUES (?, ?, '2026/02/01', '17')"),
                {year, branch});
        // Year 1 is bound again so the later checks run against the bound year, and attached()
        // sees the usual schema list.
        root.session().CurrentCompany.CurrentXrisiCode = 1;
        root.dm().BindCompanyTables(kAfm);
    }

    QList<int> codes(int year) {
        QList<int> r;
        // Codes come back in ascending order, so the expectations can be written as sorted lists.
        for (const auto& row : db.select(QStringLiteral("SELECT AA FROM comp.Ypokat WHERE XrisiCode = ? ORDER BY AA"), {year}))
            r << row[0].toInt();
        return r;
    }
    QList<int> finalisationRows(int year) {
        QList<int> r;
        for (const auto& row :
             db.select(QStringLiteral("SELECT YpokCode FROM comp.Oristiks WHERE XrisiCode = ? ORDER BY YpokCode"), {year}))
            r << row[0].toInt();
        return r;
    }
    QStringList attached() {
        QStringList r;
        for (const auto& row : db.select(QStringLiteral("PRAGMA database_list"))) r << row[1].toString();
        return r;
    }
};

// Queues an editor run that types a name and a number and saves.
void queueNewBranch(const QString& descr, const QString& number) {
    // Each queued handler serves the next modal dialog, in queue order, so two handlers queued
    // before two clicks are used one per click.
    test::dialogs().modals.enqueue([descr, number](QDialog& d) {
        auto& e = dynamic_cast<TfiNewYpokat&>(d);
        e.edDescr->setText(descr);
        e.edArYpokat->setText(number);
        // The save's outcome becomes the dialog's result, so a refused save makes btNewYpokatClick
        // return false.
        e.btSaveClick();
        return e.result();
    });
}

}  // namespace

// Codes come from the highest code of any fiscal year plus one, not from the first gap. Codes 1, 2
// and 3 are made, 2 is deleted, and the next code is 4, not 2. Year 2 then holds 5, so year 1's
// next branch gets 6.
TEST(Branches, NewBranchTakesTheNextCodeOfAnyFiscalYear) {
    Fixture f;
    CompanyBranches buttons(kAfm, 1);

    queueNewBranch(QStringLiteral("Πρώτο"), QStringLiteral("1"));
    EXPECT_TRUE(buttons.btNewYpokatClick());
    EXPECT_EQ(f.codes(1), QList<int>{1});
    EXPECT_EQ(f.finalisationRows(1), QList<int>{1});

    queueNewBranch(QStringLiteral("Δεύτερο"), QStringLiteral("2"));
    queueNewBranch(QStringLiteral("Τρίτο"), QStringLiteral("3"));
    buttons.btNewYpokatClick();
    buttons.btNewYpokatClick();
    // Answers the delete confirmation question with Yes.
    test::dialogs().answers.enqueue(Answer::Yes);
    EXPECT_TRUE(buttons.btDeleteYpokatClick(2));
    EXPECT_EQ(f.codes(1), (QList<int>{1, 3}));
    EXPECT_EQ(f.finalisationRows(1), (QList<int>{1, 3}));
    queueNewBranch(QStringLiteral("Τέταρτο"), QStringLiteral("4"));
    buttons.btNewYpokatClick();
    EXPECT_EQ(f.codes(1), (QList<int>{1, 3, 4}));

    // A code used in another fiscal year is never given to a different branch.
    f.addBranchRow(2, 5);
    queueNewBranch(QStringLiteral("Πέμπτο"), QStringLiteral("5"));
    buttons.btNewYpokatClick();
    EXPECT_EQ(f.codes(1), (QList<int>{1, 3, 4, 6}));
    EXPECT_EQ(f.finalisationRows(1), (QList<int>{1, 3, 4, 6}));

    // The new branch carries what the editor showed, under the selected fiscal year.
    const auto b = branches::loadBranch(f.root.dm(), 1, 6);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Descr, QStringLiteral("Πέμπτο"));
    // The typed number 5 is stored as ArYpokat, apart from the code 6.
    EXPECT_EQ(b->ArYpokat, 5);
    // queueNewBranch sets neither regime nor book, so these are the values the editor starts with.
    EXPECT_EQ(b->KatFpaCode, 1);
    EXPECT_EQ(b->BookType, 2);
    // Messages pile up over the test; the last one is still the delete question, because the later
    // saves added none.
    EXPECT_TRUE(test::dialogs().messages.endsWith(QStringLiteral("Να γίνει διαγραφή του υποκαταστήματος ;")));
}

TEST(Branches, EditorRefusesAMissingNameOrNumber) {
    Fixture f;
    CompanyBranches buttons(kAfm, 1);
    struct Case {
        const char* descr;
        const char* number;
    };
    // An empty or blank-only name, and an empty, zero or negative number, are each refused with
    // the same single message.
    const Case cases[] = {{"", "3"}, {"   ", "3"}, {"Κέντρο", ""}, {"Κέντρο", "0"}, {"Κέντρο", "-2"}};
    for (const Case& c : cases) {
        // Cleared for each case so the message check sees only that case.
        test::dialogs().reset();
        queueNewBranch(QString::fromUtf8(c.descr), QString::fromUtf8(c.number));
        EXPECT_FALSE(buttons.btNewYpokatClick()) << c.descr << "/" << c.number;
        EXPECT_EQ(test::dialogs().messages, QStringList{QStringLiteral("Δεν δώσατε Αριθμό ή Περιγραφή υποκαταστήματος")});
    }
    EXPECT_TRUE(f.codes(1).isEmpty());
    EXPECT_TRUE(f.finalisationRows(1).isEmpty());
}

TEST(Branches, ChangeShowsTheBranchAndKeepsItsCode) {
    Fixture f;
    // Branch 1 has regime 2 and book category 3; branch 2 has book category 0, outside the range,
    // for the second half.
    f.addBranchRow(1, 1, QStringLiteral("Α"), 2, 3);
    f.addBranchRow(1, 2, QStringLiteral("Β"), 1, 0);
    CompanyBranches buttons(kAfm, 1);

    QString shownBook;
    int shownRegime = -1;
    test::dialogs().modals.enqueue([&](QDialog& d) {
        auto& e = dynamic_cast<TfiNewYpokat&>(d);
        EXPECT_EQ(e.EditedBranchCode, 1);
        EXPECT_EQ(e.edDescr->text(), QStringLiteral("Α"));
        EXPECT_EQ(e.edDhmos->text(), QStringLiteral("Αθήνα"));
        EXPECT_EQ(e.edArYpokat->Value(), 1);
        // The regime group's index is the regime code minus one: code 2 shows as 1, and
        // setItemIndex(0) below saves code 1.
        shownRegime = e.rgKatFpa->ItemIndex();
        for (QToolButton* b : {e.sbBook1, e.sbBook2, e.sbBook3})
            if (b->isChecked()) shownBook += b->objectName();
        e.edDescr->setText(QStringLiteral("Κεντρικό"));
        e.edArYpokat->setText(QStringLiteral("9"));
        e.sbBook1->setChecked(true);
        e.rgKatFpa->setItemIndex(0);
        e.btSaveClick();
        return e.result();
    });
    EXPECT_TRUE(buttons.btChangeYpokatClick(1));
    EXPECT_EQ(shownRegime, 1);
    EXPECT_EQ(shownBook, QStringLiteral("sbBook3"));
    const auto b = branches::loadBranch(f.root.dm(), 1, 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Descr, QStringLiteral("Κεντρικό"));
    // The number changes to 9 but the code stays 1, and codes() still shows {1, 2}.
    EXPECT_EQ(b->ArYpokat, 9);
    EXPECT_EQ(b->BookType, 1);
    EXPECT_EQ(b->KatFpaCode, 1);
    EXPECT_EQ(f.codes(1), (QList<int>{1, 2}));

    // A book category outside 1..3 shows "Β".
    shownBook.clear();
    test::dialogs().modals.enqueue([&](QDialog& d) {
        auto& e = dynamic_cast<TfiNewYpokat&>(d);
        for (QToolButton* b : {e.sbBook1, e.sbBook2, e.sbBook3})
            if (b->isChecked()) shownBook += b->objectName();
        return int(QDialog::Rejected);
    });
    // A rejected editor changes nothing and the button returns false.
    EXPECT_FALSE(buttons.btChangeYpokatClick(2));
    EXPECT_EQ(shownBook, QStringLiteral("sbBook2"));
}

TEST(Branches, RegimeLockedByDocumentsOfTheEditedFiscalYear) {
    Fixture f;
    f.addBranchRow(1, 1);
    f.addBranchRow(1, 2);
    f.addBranchRow(2, 1);
    // Year 3 has a branch row and, below, only an empty folder; it must count as having no
    // documents and gain no database file.
    f.addBranchRow(3, 1);  // a fiscal year whose folder holds no database
    QDir(f.root.path()).mkpath(QStringLiteral("Data/%1/3").arg(kAfm));
    f.addDocument(1, 2);  // the bound year
    f.addDocument(2, 1);  // another year

    struct Case {
        int year;
        int branch;
        bool locked;
    };
    // Year 1, branch 2 has a document in the bound year; year 1, branch 1 has none. Year 2, branch
    // 1 has a document found in a year that is not bound. Year 3 has no database.
    const Case cases[] = {{1, 2, true}, {1, 1, false}, {2, 1, true}, {3, 1, false}};
    for (const Case& c : cases) {
        CompanyBranches buttons(kAfm, c.year);
        bool enabled = false;
        test::dialogs().modals.enqueue([&](QDialog& d) {
            // A disabled regime group is how the editor shows the lock.
            enabled = dynamic_cast<TfiNewYpokat&>(d).rgKatFpa->isEnabled();
            return int(QDialog::Rejected);
        });
        buttons.btChangeYpokatClick(c.branch);
        EXPECT_EQ(enabled, !c.locked) << "year " << c.year << " branch " << c.branch;
        EXPECT_EQ(branches::hasDocuments(f.db, kAfm, c.year, c.branch), c.locked);
    }
    // The other years' databases were attached for their query only; no file was made for year 3.
    EXPECT_EQ(f.attached(), (QStringList{QStringLiteral("main"), QStringLiteral("temp"), QStringLiteral("work"),
                                         QStringLiteral("comp"), QStringLiteral("xrisi")}));
    EXPECT_FALSE(QFileInfo::exists(Database::dbFileIn(f.db.yearFolder(kAfm, 3))));

    // A locked regime is kept by the save; the rest of the branch changes.
    CompanyBranches buttons(kAfm, 2);
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewYpokat&>(d);
        e.edOdos->setText(QStringLiteral("Πανεπιστημίου"));
        e.btSaveClick();
        return e.result();
    });
    EXPECT_TRUE(buttons.btChangeYpokatClick(1));
    const auto b = branches::loadBranch(f.root.dm(), 2, 1);
    EXPECT_EQ(b->Odos, QStringLiteral("Πανεπιστημίου"));
    // The address is saved, while the locked regime keeps its stored code 1.
    EXPECT_EQ(b->KatFpaCode, 1);
}

TEST(Branches, DeleteRefusedWhileTheEditedYearHasDocumentsOfTheBranch) {
    Fixture f;
    f.addBranchRow(1, 1);
    f.addBranchRow(2, 1);
    f.addDocument(2, 1);

    // Year 2 is not the bound one: its own documents refuse the delete, without a question.
    CompanyBranches year2(kAfm, 2);
    // No answer is queued; the only message is the refusal, so no question was asked.
    EXPECT_FALSE(year2.btDeleteYpokatClick(1));
    EXPECT_EQ(test::dialogs().messages,
              QStringList{QStringLiteral("Το υποκατάστημα συμμετέχει σε κινήσεις και δεν μπορεί να διαγραφεί")});
    EXPECT_EQ(f.codes(2), QList<int>{1});

    // Year 1 has no document of the branch: the question; No keeps it, Yes deletes both rows.
    CompanyBranches year1(kAfm, 1);
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::No);
    // Answering No returns false and leaves the row.
    EXPECT_FALSE(year1.btDeleteYpokatClick(1));
    EXPECT_EQ(test::dialogs().messages, QStringList{QStringLiteral("Να γίνει διαγραφή του υποκαταστήματος ;")});
    EXPECT_EQ(f.codes(1), QList<int>{1});
    test::dialogs().answers.enqueue(Answer::Yes);
    EXPECT_TRUE(year1.btDeleteYpokatClick(1));
    EXPECT_TRUE(f.codes(1).isEmpty());
    EXPECT_TRUE(f.finalisationRows(1).isEmpty());
    // Year 2's rows stay, so the delete touches only the edited year.
    EXPECT_EQ(f.codes(2), QList<int>{1});
    EXPECT_EQ(f.finalisationRows(2), QList<int>{1});
}

TEST(Branches, ButtonsApplyTheirGates) {
    Fixture f;
    f.addBranchRow(1, 1);
    CompanyBranches buttons(kAfm, 1);
    struct Case {
        const char* rights;
        int op;  // 0 new, 1 change, 2 delete
    };
    const Case cases[] = {{"V", 0}, {"V", 1}, {"I", 2}, {"V", 2}};
    for (const Case& c : cases) {
        test::dialogs().reset();
        f.root.session().CurrentUser.Rights = QString::fromLatin1(c.rights);
        const bool done = c.op == 0 ? buttons.btNewYpokatClick()
                          : c.op == 1 ? buttons.btChangeYpokatClick(1)
                                      : buttons.btDeleteYpokatClick(1);
        EXPECT_FALSE(done);
        // The refusal is the only message, so no editor or question came first.
        EXPECT_EQ(test::dialogs().messages, QStringList{rightsRefusalMessage()}) << c.rights << " " << c.op;
    }
    // No refused operation touched the branch.
    EXPECT_EQ(f.codes(1), QList<int>{1});
}

TEST(Branches, NewBranchAndDeleteAreStoredWholeOrNotAtAll) {
    Fixture f;
    f.addBranchRow(1, 1);
    CompanyBranches buttons(kAfm, 1);

    // The finalisation row cannot be written: the branch row goes too, and the editor stays.
    f.db.exec(QStringLiteral("CREATE TRIGGER comp.NoOristiks BEFORE INSERT ON Oristiks BEGIN SELECT RAISE(ABORT, 'x'); END"));
    queueNewBranch(QStringLiteral("Νέο"), QStringLiteral("2"));
    EXPECT_FALSE(buttons.btNewYpokatClick());
    // One message, the failure, and the branch row is rolled back with it.
    EXPECT_EQ(test::dialogs().messages.size(), 1);
    EXPECT_EQ(f.codes(1), QList<int>{1});

    // The branch row cannot be deleted: its finalisation row stays as well.
    f.db.exec(QStringLiteral("CREATE TRIGGER comp.NoYpokatDelete BEFORE DELETE ON Ypokat BEGIN SELECT RAISE(ABORT, 'x'); END"));
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::Yes);
    EXPECT_FALSE(buttons.btDeleteYpokatClick(1));
    EXPECT_EQ(test::dialogs().messages.size(), 2);  // the question, then the failure
    EXPECT_EQ(f.codes(1), QList<int>{1});
    // The Oristiks row is kept along with its branch.
    EXPECT_EQ(f.finalisationRows(1), QList<int>{1});
}
