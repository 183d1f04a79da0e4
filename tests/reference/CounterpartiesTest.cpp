// The counterparty store: saves of counterparties and branches, the usage tests across every
// company of the installation, and the deletes.
#include <gtest/gtest.h>

#include <functional>

#include "reference/counterparties/Counterparties.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::counterparties;

namespace {

using test::u8;

// Fixture over a fresh test::DataRoot. Its helpers reach the shared-scope tables by qualified
// name, so the SQL here reads and writes the same rows the store functions work on.
class CounterpartyStore : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each test starts from its own root and sees no
    // rows written by another test.
    test::DataRoot root;

    Database& db() { return root.db(); }
    // Turns a bare table name into the shared-scope name that the raw SQL in these tests must use.
    QString q(const char* table) { return db().qualified(Scope::Shared, QString::fromLatin1(table)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { db().exec(sql, binds); }

    // Gives every field except IsActive a value. A loaded record compared with == then checks each
    // stored column, while IsActive stays at the record's own default.
    static SynRec sample(const char* afm) {
        SynRec r;
        r.Afm = QString::fromLatin1(afm);
        r.KatFpaCode = 2;
        r.LastName = u8("ΠΑΠΑΔΟΠΟΥΛΟΣ Ο.Ε.");
        r.Name = u8("ΓΙΩΡΓΟΣ");
        r.FatherName = u8("ΝΙΚΟΛΑΟΣ");
        r.AT = QStringLiteral("AB123456");
        r.Profession = u8("ΕΜΠΟΡΟΣ");
        r.CountryType = 1;
        r.Country = QStringLiteral("FRANCE");
        r.CountryCode = QStringLiteral("FR");
        r.Dhmos = u8("ΑΘΗΝΑ");
        r.Odos = u8("ΣΤΑΔΙΟΥ");
        r.Arithmos = QStringLiteral("10");
        r.TK = QStringLiteral("10564");
        r.Tel1 = QStringLiteral("2101234567");
        r.Tel2 = QStringLiteral("6971234567");
        r.Fax = QStringLiteral("2107654321");
        r.Comments = u8("Πελάτης χονδρικής");
        r.MYF = false;
        r.MYFCategory = QStringLiteral("01");
        r.DOY = u8("ΑΘΗΝΩΝ Α'");
        r.DOYCode = QStringLiteral("1101");
        r.FUELEidos = 1;
        return r;
    }
    // Branch counterpart of sample. The Afm together with the Descr is the key that loadBranch,
    // saveBranch and the delete and use checks take.
    static SynYpokRec branch(const char* afm, const char* descr) {
        SynYpokRec b;
        b.Afm = QString::fromLatin1(afm);
        b.Descr = u8(descr);
        b.Country = u8("ΕΛΛΑΔΑ");
        b.Dhmos = u8("ΠΑΤΡΑ");
        b.Odos = u8("ΚΟΡΙΝΘΟΥ");
        b.Arithmos = QStringLiteral("5");
        b.TK = QStringLiteral("26221");
        b.KatFpaCode = 1;
        b.ArYpokat = 3;
        return b;
    }
    // Writes the IsActive counter straight by SQL. The saves never write that column (see the
    // first test), so SQL is the only way to set it.
    void setCounter(const char* table, const char* afm, int n) {
        exec(QStringLiteral("UPDATE %1 SET IsActive = ? WHERE Afm = ?").arg(q(table)), {n, QString::fromLatin1(afm)});
    }
    // Counts every row of the table, whatever its Afm. It is used to prove that a refused or
    // repeated save adds no row.
    int rowCount(const char* table) { return db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q(table))).toInt(); }
};

TEST_F(CounterpartyStore, CounterpartySaveInsertsAsksAndOverwritesAllButTheCounter) {
    // An empty AFM and an AFM of blanks are both refused, even with overwrite allowed. The row
    // count afterwards shows that neither wrote anything.
    for (const char* blank : {"", "   "}) {
        SynRec r = sample("094019245");
        r.Afm = QString::fromLatin1(blank);
        EXPECT_EQ(saveCounterparty(db(), r, true), SaveResult::Refused);
    }
    EXPECT_EQ(rowCount("Syn"), 0);

    // The padded AFM is stored trimmed. counterpartyExists trims its argument too, so " 094019245"
    // still finds the row.
    SynRec r = sample(" 094019245 ");
    EXPECT_EQ(saveCounterparty(db(), r, false), SaveResult::Inserted);
    r.Afm = QStringLiteral("094019245");  // stored without the blanks
    EXPECT_EQ(loadCounterparty(db(), r.Afm), r);
    EXPECT_TRUE(counterpartyExists(db(), QStringLiteral(" 094019245")));

    // A nonzero counter is set before the overwrite, so the test can show that an overwrite keeps
    // it.
    setCounter("Syn", "094019245", 3);
    SynRec changed = sample("094019245");
    changed.LastName = u8("ΝΕΑ ΕΠΩΝΥΜΙΑ");
    changed.KatFpaCode = 1;
    changed.MYF = true;
    changed.FUELEidos = 0;
    changed.IsActive = 99;  // never written
    // Overwrite not allowed on a stored AFM: the save returns Exists and writes nothing, as the
    // unchanged LastName shows.
    EXPECT_EQ(saveCounterparty(db(), changed, false), SaveResult::Exists);
    EXPECT_EQ(loadCounterparty(db(), r.Afm)->LastName, r.LastName);  // nothing written
    EXPECT_EQ(saveCounterparty(db(), changed, true), SaveResult::Overwritten);
    // The stored counter 3 survived the overwrite and the 99 on the record was dropped. The
    // expected record takes 3 before the full comparison.
    changed.IsActive = 3;
    EXPECT_EQ(loadCounterparty(db(), r.Afm), changed);
    EXPECT_EQ(rowCount("Syn"), 1);
}

// Quotes, semicolons and dashes come back exactly as given. Over-long texts are cut to the column
// width: 300 characters of Comments become 240, and the TK "1234567890" becomes its first six
// characters, "123456".
TEST_F(CounterpartyStore, TextsAreStoredAsTypedAndCutToTheirColumns) {
    SynRec r = sample("094019245");
    r.LastName = QStringLiteral("O'NEIL \"ΑΦΟΙ\"; DROP TABLE Syn; --");
    r.Comments = QString(300, QLatin1Char('x'));
    r.TK = QStringLiteral("1234567890");
    ASSERT_EQ(saveCounterparty(db(), r, false), SaveResult::Inserted);
    const SynRec stored = *loadCounterparty(db(), r.Afm);
    EXPECT_EQ(stored.LastName, r.LastName);
    EXPECT_EQ(stored.Comments.size(), 240);
    EXPECT_EQ(stored.TK, QStringLiteral("123456"));

    // A description with both kinds of quote still works as the lookup key for loadBranch.
    SynYpokRec b = branch("094019245", "ΚΑΤΑΣΤΗΜΑ \"ΤΟ 'ΑΛΦΑ'\"");
    ASSERT_EQ(saveBranch(db(), b, false), SaveResult::Inserted);
    EXPECT_EQ(loadBranch(db(), b.Afm, b.Descr)->Descr, b.Descr);

}

TEST_F(CounterpartyStore, BranchSaveOverwritesByNameAndARenameAddsABranch) {
    // A description of blanks is refused like an empty AFM, even with overwrite allowed.
    EXPECT_EQ(saveBranch(db(), branch("094019245", "  "), true), SaveResult::Refused);
    SynYpokRec b = branch("094019245", "ΚΕΝΤΡΙΚΟ");
    EXPECT_EQ(saveBranch(db(), b, false), SaveResult::Inserted);
    EXPECT_EQ(loadBranch(db(), b.Afm, b.Descr), b);
    // The counter is set by SQL on every branch (there is only one here), since saveBranch never
    // writes it.
    exec(QStringLiteral("UPDATE %1 SET IsActive = 4").arg(q("SynYpok")));

    b.Odos = u8("ΜΑΙΖΩΝΟΣ");
    b.KatFpaCode = 2;
    b.ArYpokat = 7;
    // The same description is saved again without overwrite: Exists is returned and the stored
    // street stays the old one.
    EXPECT_EQ(saveBranch(db(), b, false), SaveResult::Exists);
    EXPECT_EQ(loadBranch(db(), b.Afm, b.Descr)->Odos, u8("ΚΟΡΙΝΘΟΥ"));
    EXPECT_EQ(saveBranch(db(), b, true), SaveResult::Overwritten);
    // The overwrite kept counter 4, so the expected record takes it before the whole-record
    // comparison.
    b.IsActive = 4;
    EXPECT_EQ(loadBranch(db(), b.Afm, b.Descr), b);

    // The description is part of the key, so saving under a new description inserts a second
    // branch rather than renaming the first one.
    SynYpokRec renamed = b;
    renamed.Descr = u8("ΚΕΝΤΡΙΚΟ ΝΕΟ");
    EXPECT_EQ(saveBranch(db(), renamed, false), SaveResult::Inserted);
    // The assertions expect the old name first and the new one second, each keeping its own
    // counter: 4 and 0.
    const QList<SynYpokRec> all = branchesOf(db(), QStringLiteral("094019245"));
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].Descr, u8("ΚΕΝΤΡΙΚΟ"));
    EXPECT_EQ(all[0].IsActive, 4);  // the old one keeps its counter
    EXPECT_EQ(all[1].Descr, u8("ΚΕΝΤΡΙΚΟ ΝΕΟ"));
    EXPECT_EQ(all[1].IsActive, 0);
}

// ---- In use ------------------------------------------------------------------------------------

// Two companies with a fiscal year each; the second is the open one.
class CounterpartyUse : public CounterpartyStore {
protected:
    // Each company gets a row in the shared Comps table, its own company file, fiscal year 1 in
    // comp.Xrisi and that year's file. Every use test walks these files.
    void SetUp() override {
        for (const char* afm : {"800000001", "800000002"}) {
            exec(QStringLiteral("INSERT INTO %1 (Afm, CompName) VALUES (?, ?)").arg(q("Comps")),
                 {QString::fromLatin1(afm), u8("ΕΤΑΙΡΕΙΑ")});
            root.createCompany(QString::fromLatin1(afm));
            exec(QStringLiteral("INSERT INTO comp.Xrisi (AA, Descr) VALUES (1, '2025')"));
            root.createYear(QString::fromLatin1(afm), 1);
        }
        // Two counterparties, the first with two branches and the second with one. Each test can
        // then show that one counterparty's documents or branches do not count for the other.
        ASSERT_EQ(saveCounterparty(db(), sample("094019245"), false), SaveResult::Inserted);
        ASSERT_EQ(saveCounterparty(db(), sample("090000045"), false), SaveResult::Inserted);
        for (const char* name : {"ΚΕΝΤΡΙΚΟ", "ΠΑΤΡΑ"})
            ASSERT_EQ(saveBranch(db(), branch("094019245", name), false), SaveResult::Inserted);
        ASSERT_EQ(saveBranch(db(), branch("090000045", "ΚΕΝΤΡΙΚΟ"), false), SaveResult::Inserted);
    }
    // A document of the schema that names the counterparty and the branch.
    void documentIn(const QString& schema, const char* afm, const char* branchName = "") {
        // The document names the counterparty through CustAFM and the branch through YpokDescr.
        // The default empty branch name makes it a document of the head office.
        exec(QStringLiteral("INSERT INTO %1.Parastat (CustAFM, YpokDescr) VALUES (?, ?)").arg(schema),
             {QString::fromLatin1(afm), u8(branchName)});
    }
    // The first company's fiscal year ("1") or own file ("."), attached for the write.
    void inFirstCompany(const char* folder, const std::function<void()>& write) {
        // Attaches the chosen file of the first company under the alias "other" for the callback
        // to write into, then detaches it. The count check in the use test expects no leftover
        // attachment.
        db().attach(root.path() + QStringLiteral("/Data/800000001/") + QString::fromLatin1(folder) +
                        QStringLiteral("/data.sqlite"),
                    QStringLiteral("other"));
        write();
        db().detach(QStringLiteral("other"));
    }
    // Removes every document the use checks look at, in both files of the first company and in the
    // open year and open company. It also zeroes both counters, so each case starts from a state
    // that is not in use.
    void noDocuments() {
        for (const char* folder : {"1", "."})
            inFirstCompany(folder, [&] { exec(QStringLiteral("DELETE FROM other.Parastat")); });
        exec(QStringLiteral("DELETE FROM xrisi.Parastat"));
        exec(QStringLiteral("DELETE FROM comp.Parastat"));
        exec(QStringLiteral("UPDATE %1 SET IsActive = 0").arg(q("Syn")));
        exec(QStringLiteral("UPDATE %1 SET IsActive = 0").arg(q("SynYpok")));
    }
    void otherYear(const char* afm, const char* branchName = "") {
        inFirstCompany("1", [&] { documentIn(QStringLiteral("other"), afm, branchName); });
    }
    int attachedDatabases() { return int(db().select(QStringLiteral("PRAGMA database_list")).size()); }
};

TEST_F(CounterpartyUse, ACounterpartyNamedAnywhereOrCountedIsKept) {
    const struct {
        const char* where;
        std::function<void()> use;
    } cases[] = {
        {"counter", [this] { setCounter("Syn", "094019245", 1); }},
        {"another company's fiscal year", [this] { otherYear("094019245"); }},
        {"another company's own file", [this] { inFirstCompany(".", [this] { documentIn(QStringLiteral("other"), "094019245"); }); }},
        {"the open fiscal year", [this] { documentIn(QStringLiteral("xrisi"), "094019245"); }},
        {"the open company's own file", [this] { documentIn(QStringLiteral("comp"), "094019245"); }},
        {"a counter that drifted below 0",
         [this] {
             // A negative counter must not cancel a document found elsewhere. That document names
             // a branch, but its CustAFM still names the counterparty.
             setCounter("Syn", "094019245", -2);
             otherYear("094019245", "ΠΑΤΡΑ");
         }},
    };
    // The baseline is taken once, before the loop, and every case must end at the same count.
    const int attached = attachedDatabases();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        noDocuments();
        EXPECT_FALSE(counterpartyInUse(db(), QStringLiteral("094019245")));
        c.use();
        EXPECT_TRUE(counterpartyInUse(db(), QStringLiteral("094019245")));
        // A counterparty in use is refused with InUse, and the counterparty row and both of its
        // branches remain.
        EXPECT_EQ(deleteCounterparty(db(), QStringLiteral("094019245")), DeleteResult::InUse);
        EXPECT_TRUE(counterpartyExists(db(), QStringLiteral("094019245")));
        EXPECT_EQ(branchesOf(db(), QStringLiteral("094019245")).size(), 2);
        EXPECT_EQ(attachedDatabases(), attached);  // the walk leaves nothing attached
    }

    // Another counterparty's documents do not count.
    noDocuments();
    // Only a document whose CustAFM matches counts. A document of the other counterparty leaves
    // this one free.
    otherYear("090000045");
    EXPECT_FALSE(counterpartyInUse(db(), QStringLiteral("094019245")));
}

TEST_F(CounterpartyUse, DeletingACounterpartyTakesItsBranchesAlong) {
    // The other counterparty's document names a branch called ΚΕΝΤΡΙΚΟ, the same name as one of
    // this counterparty's branches. It must not block the delete, because the AFM differs.
    otherYear("090000045", "ΚΕΝΤΡΙΚΟ");
    setCounter("SynYpok", "094019245", 0);
    EXPECT_EQ(deleteCounterparty(db(), QStringLiteral("094019245")), DeleteResult::Deleted);
    EXPECT_FALSE(counterpartyExists(db(), QStringLiteral("094019245")));
    EXPECT_TRUE(branchesOf(db(), QStringLiteral("094019245")).isEmpty());
    // The other counterparty and its branch stay.
    EXPECT_TRUE(counterpartyExists(db(), QStringLiteral("090000045")));
    EXPECT_EQ(branchesOf(db(), QStringLiteral("090000045")).size(), 1);
    EXPECT_EQ(deleteCounterparty(db(), QStringLiteral("094019245")), DeleteResult::Missing);
    // No transaction is left open after a Deleted result or a Missing result.
    EXPECT_FALSE(db().inTransaction());
}

// A branch is in use when its own counter is nonzero, or when a document matches both CustAFM and
// YpokDescr. A match on only one of the two keys does not count, and neither does a head-office
// document.
TEST_F(CounterpartyUse, ABranchIsInUseByItsCounterOrADocumentNamingBothKeys) {
    const QString afm = QStringLiteral("094019245");
    const QString patra = u8("ΠΑΤΡΑ");
    const struct {
        const char* where;
        std::function<void()> use;
        bool inUse;
    } cases[] = {
        {"counter", [this] { exec(QStringLiteral("UPDATE %1 SET IsActive = 2 WHERE Descr = ?").arg(q("SynYpok")), {u8("ΠΑΤΡΑ")}); }, true},
        {"another company's fiscal year", [this] { otherYear("094019245", "ΠΑΤΡΑ"); }, true},
        {"the open fiscal year", [this] { documentIn(QStringLiteral("xrisi"), "094019245", "ΠΑΤΡΑ"); }, true},
        {"another branch of the counterparty", [this] { otherYear("094019245", "ΚΕΝΤΡΙΚΟ"); }, false},
        {"a branch of that name of another counterparty", [this] { otherYear("090000045", "ΠΑΤΡΑ"); }, false},
        {"the counterparty's head office", [this] { otherYear("094019245"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        noDocuments();
        c.use();
        EXPECT_EQ(branchInUse(db(), afm, patra), c.inUse);
        // The delete is tried only in the cases that are in use. The loadBranch after every case
        // proves that nothing was removed.
        if (c.inUse) {
            EXPECT_EQ(deleteBranch(db(), afm, patra), DeleteResult::InUse);
        }
        EXPECT_TRUE(loadBranch(db(), afm, patra).has_value());
    }
    // Once every use is cleared the delete succeeds, the counterparty's other branch stays, and a
    // second delete finds nothing and returns Missing.
    noDocuments();
    EXPECT_EQ(deleteBranch(db(), afm, patra), DeleteResult::Deleted);
    EXPECT_FALSE(loadBranch(db(), afm, patra).has_value());
    EXPECT_EQ(branchesOf(db(), afm).size(), 1);
    EXPECT_EQ(deleteBranch(db(), afm, patra), DeleteResult::Missing);
}

TEST(CounterpartyMessages, TextsAreExact) {
    EXPECT_EQ(msg::noAfm(), u8("Δεν δώσατε ΑΦΜ Συναλλασσόμενου. Η αποθήκευση ακυρώνεται"));
    EXPECT_EQ(msg::saved(), u8("Η αποθήκευση ολοκληρώθηκε με επιτυχία"));
    EXPECT_EQ(msg::overwriteQuestion(),
              u8("Ο Συναλλασσόμενος με αυτό το ΑΦΜ υπάρχει ήδη.Θέλετε να γίνει επικάλυψη των στοιχείων;"));
    EXPECT_EQ(msg::closeQuestion(), u8("Έχετε κάνει αλλαγές.Θέλετε να αποθηκευτούν;"));
    EXPECT_EQ(msg::emptyFile(), u8("Το αρχείο δεν περιέχει εγγραφές"));
    EXPECT_EQ(msg::inUse(), u8("Ο συναλλασσόμενος που επιλέξατε συμμετέχει σε κινήσεις. Η διαγραφή του δεν είναι εφικτή"));
    // The exact spellings are fixed by this test. deleteQuestion puts a blank after the AFM inside
    // the quotes, branchDeleteQuestion puts none, and overwriteQuestion and closeQuestion have no
    // space after their full stop.
    EXPECT_EQ(msg::deleteQuestion(QStringLiteral("094019245")),
              u8("Είστε σίγουροι ότι θέλετε να διαγράψετε τον πελάτη με ΑΦΜ : \"094019245 \";"));
    EXPECT_EQ(msg::branchNoDescr(), u8("Δεν δώσατε Περιγραφή"));
    EXPECT_EQ(msg::branchOverwriteQuestion(),
              u8("Το τμήμα με αυτή την περιγραφή υπάρχει ήδη. Θα γίνει επικάλυψη των στοιχείων. Θέλετε να συνεχίσετε ;"));
    EXPECT_EQ(msg::branchInUse(),
              u8("Το υποκατάστημα που επιλέξατε συμμετέχει σε κινήσεις. Η διαγραφή του δεν είναι εφικτή"));
    EXPECT_EQ(msg::branchDeleteQuestion(u8("ΠΑΤΡΑ")), u8("Θέλετε να διαγράψετε το Υποκατάστημα \"ΠΑΤΡΑ\";"));
}

}  // namespace
