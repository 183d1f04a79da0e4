// A save whose process is killed: a child process begins a document save on the data root and
// kills itself at a stage of the save; the data root, opened again, holds the whole document or
// nothing of it, and the usage counters agree with what it holds.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "DocumentFixture.h"
#include "documents/entry/DocumentStore.h"

using namespace vlt;

namespace {

// A sale of two lines to the customer, paid in cash: header, lines, four counters and two
// movements.
ParastatRec sale() {
    ParastatRec p;
    p.ParType = 1;
    p.ParCatType = test::u8("ΤΠ");
    p.ParDate = QStringLiteral("15/03/2024");
    p.ParNbr = QStringLiteral("17");
    p.CustAFM = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
    p.PayType = 1;
    const struct {
        const char* prime;
        int kat;
        double net, vat;
    } lines[] = {{"70", 1, 100, 24}, {"70", 2, 50, 6.5}};
    int n = 0;
    for (const auto& l : lines) {
        KinisiRec& k = p.line(++n);
        k.KinisiNbr = n;
        k.LogType = 1;
        k.LogPrimeLog = QString::fromLatin1(l.prime);
        k.LogSecLog = QStringLiteral("00");
        k.LogFPAType = 1;
        k.LogFPAKat = l.kat;
        k.KathariAxia = l.net;
        k.AxiaFPA = l.vat;
        k.TotalAxia = l.net + l.vat;
        p.KathariAxia += k.KathariAxia;
        p.AxiaFPA += k.AxiaFPA;
        p.TotalAxia += k.TotalAxia;
    }
    return p;
}

// What the data root holds of documents and counters.
struct Holdings {
    int documents, lines, movements, logCounters, customerCounter;
};

Holdings holdings(test::DocumentCompany& co) {
    return {co.count(Scope::Year, QStringLiteral("Parastat")), co.count(Scope::Year, QStringLiteral("Kiniseis")),
            co.count(Scope::Company, QStringLiteral("Synalag")),
            co.db().scalar(QStringLiteral("SELECT SUM(IsActive) FROM %1").arg(co.db().qualified(Scope::Shared, QStringLiteral("Log"))))
                .toInt(),
            co.counter(Scope::Shared, QStringLiteral("Syn"), QStringLiteral("Afm = ?"),
                       {QString::fromLatin1(test::DocumentCompany::kCustomerAfm)})};
}

// Opens the company's data again on the data root, as a new start of the program would.
void reopen(test::DocumentCompany& co) {
    co.db().open(co.root.path(), co.root.workFolder());
    co.root.dm().BindCompanyTables(QString::fromLatin1(test::DocumentCompany::kCompanyAfm));
}

TEST(DocumentKill, AKilledSaveLeavesTheWholeDocumentOrNothing) {
    const struct {
        const char* stage;
        bool stored;  // what the data root holds afterwards
    } cases[] = {{"written", false}, {"committed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        test::DocumentCompany co;
        const Holdings before = holdings(co);
        // The child opens a connection of its own: none is carried across the fork.
        co.db().close();
        EXPECT_EXIT(
            {
                reopen(co);
                documents::setSaveStageHook([&](const char* stage) {
                    if (std::strcmp(stage, c.stage) == 0) std::raise(SIGKILL);
                });
                documents::insertNewDocument(sale(), {});
                std::_Exit(3);  // the stage never came
            },
            testing::KilledBySignal(SIGKILL), "");

        reopen(co);
        const Holdings after = holdings(co);
        if (c.stored) {
            EXPECT_EQ(after.documents, 1);
            EXPECT_EQ(after.lines, 2);
            EXPECT_EQ(after.movements, 2);
            EXPECT_EQ(after.logCounters, before.logCounters + 2);
            EXPECT_EQ(after.customerCounter, before.customerCounter + 1);
        } else {
            EXPECT_EQ(after.documents, 0);
            EXPECT_EQ(after.lines, 0);
            EXPECT_EQ(after.movements, 0);
            EXPECT_EQ(after.logCounters, before.logCounters);
            EXPECT_EQ(after.customerCounter, before.customerCounter);
            // The data root takes the same document whole afterwards.
            ASSERT_EQ(documents::insertNewDocument(sale(), {}).status, documents::SaveStatus::Stored);
            EXPECT_EQ(holdings(co).movements, 2);
        }
    }
}

}  // namespace
