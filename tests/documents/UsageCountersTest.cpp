// The usage counters of accounts, counterparties, their branches and special taxes stay equal to
// what the stored documents give, along a seeded random road of saves, rewrites and deletes.
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <map>
#include <random>
#include <vector>

#include "DocumentFixture.h"
#include "documents/entry/DocumentStore.h"

using namespace vlt;
using documents::SaveStatus;

namespace {

using test::u8;

const char* const kCustomer = test::DocumentCompany::kCustomerAfm;
const char* const kForeign = test::DocumentCompany::kForeignAfm;

// Accounts "Type/PrimeLog/SecLog/FPAType/FPAKat" of the shipped chart, one on group "10".
const char* const kAccounts[] = {"1/70/00/1/1", "1/70/00/1/2", "1/70/00/1/3", "2/20/00/1/1", "2/10/00/1/1"};
const char* const kTaxes[] = {"", "ΤΕΛΟΣ ΔΙΑΜΟΝΗΣ", "ΦΟΡΟΣ ΚΑΤΑΝΑΛΩΣΗΣ"};
const char* const kBranches[] = {"", "ΚΑΤΑΣΤΗΜΑ 2", "ΑΠΟΘΗΚΗ"};

// One counter row as "table|key" → IsActive, over every row of the four counted tables.
using Counters = std::map<QString, int>;

class UsageCounters : public ::testing::Test {
protected:
    Database& db() { return co.db(); }

    void SetUp() override {
        for (const char* t : kTaxes) {
            if (!*t) continue;
            db().exec(QStringLiteral("INSERT INTO %1 (ForosDescr, ForosPososto, IsActive) VALUES (?, 2, 0)")
                          .arg(db().qualified(Scope::Shared, QStringLiteral("EForoi"))),
                      {u8(t)});
        }
        for (const char* afm : {kCustomer, kForeign})
            for (const char* b : kBranches) {
                if (!*b) continue;
                counterparties::SynYpokRec r;
                r.Afm = QString::fromLatin1(afm);
                r.Descr = u8(b);
                ASSERT_EQ(counterparties::saveBranch(db(), r, false), counterparties::SaveResult::Inserted);
            }
        base = counters();
    }

    Counters counters() {
        Counters c;
        const struct {
            const char* table;
            const char* key;
        } tables[] = {{"Log", "Type || '/' || PrimeLog || '/' || SecLog || '/' || FPAType || '/' || FPAKat"},
                      {"Syn", "Afm"},
                      {"SynYpok", "Afm || '/' || Descr"},
                      {"EForoi", "ForosDescr"}};
        for (const auto& t : tables)
            for (const QVariantList& r : db().select(QStringLiteral("SELECT %1, IsActive FROM %2")
                                                         .arg(QString::fromLatin1(t.key),
                                                              db().qualified(Scope::Shared, QString::fromLatin1(t.table)))))
                c[QString::fromLatin1(t.table) + QLatin1Char('|') + r[0].toString()] = r[1].toInt();
        return c;
    }

    // What the counters must be: the counters before any document plus one per stored line on
    // each account, one per document naming a counterparty, its branch or its first special tax.
    Counters expected() const {
        Counters c = base;
        for (const auto& [aa, p] : docs) {
            for (const KinisiRec& l : p.Lines) {
                if (l.KinisiNbr == 0 || l.LogPrimeLog.isEmpty() || l.LogSecLog.isEmpty()) continue;  // no line
                const QString key = QStringLiteral("Log|%1/%2/%3/%4/%5")
                                        .arg(l.LogType)
                                        .arg(l.LogPrimeLog.str(), l.LogSecLog.str())
                                        .arg(l.LogFPAType)
                                        .arg(l.LogFPAKat);
                c[key] += 1;
            }
            if (!p.CustAFM.isEmpty()) {
                c[QStringLiteral("Syn|") + p.CustAFM.str()] += 1;
                if (!p.YpokDescr.isEmpty()) c[QStringLiteral("SynYpok|%1/%2").arg(p.CustAFM.str(), p.YpokDescr.str())] += 1;
            }
            if (!p.EForosDescr.isEmpty()) c[QStringLiteral("EForoi|") + p.EForosDescr.str()] += 1;
        }
        return c;
    }

    // A random document: income or expense, with or without a counterparty and branch, special
    // taxes, up to six lines in random slots (some with no amount, which are not stored).
    ParastatRec randomDocument(std::mt19937& rng, int number) {
        auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        ParastatRec p;
        const bool income = pick(2) == 0;
        p.ParCatType = income ? u8("ΤΠ") : u8("ΤΑ");
        p.ParType = income ? 1 : 2;
        p.ParDate = QStringLiteral("%1/%2/2024").arg(1 + pick(28), 2, 10, QLatin1Char('0')).arg(1 + pick(12), 2, 10, QLatin1Char('0'));
        p.ParNbr = QString::number(number);
        const int who = pick(3);
        if (who < 2) {
            p.CustAFM = QString::fromLatin1(who == 0 ? kCustomer : kForeign);
            p.YpokDescr = u8(kBranches[pick(3)]);
        }
        p.NoSyn = p.CustAFM.isEmpty();
        p.PayType = 1 + pick(2);
        p.KathFPA = 1;
        p.EForosDescr = u8(kTaxes[pick(3)]);
        p.EForosDescr2 = u8(kTaxes[pick(3)]);
        const int lines = pick(7);
        for (int i = 0; i < lines; ++i) {
            const int slot = 1 + pick(kMaxLines);
            KinisiRec& l = p.line(slot);
            const QStringList a = QString::fromLatin1(kAccounts[pick(5)]).split(QLatin1Char('/'));
            l.KinisiNbr = slot;
            l.LogType = a[0].toInt();
            l.LogPrimeLog = a[1];
            l.LogSecLog = a[2];
            l.LogFPAType = a[3].toInt();
            l.LogFPAKat = a[4].toInt();
            l.LogCode = a[1] + QLatin1Char('.') + a[2];
            l.KathariAxia = pick(5) == 0 ? 0 : 10 * (1 + pick(50));
            l.AxiaFPA = l.KathariAxia * 0.24;
            l.TotalAxia = l.KathariAxia + l.AxiaFPA;
        }
        // The header of the lines as they stand (a slot picked twice holds its last line).
        for (const KinisiRec& l : p.Lines) {
            if (l.KinisiNbr == 0) continue;
            p.KathariAxia += l.KathariAxia;
            p.AxiaFPA += l.AxiaFPA;
            p.TotalAxia += l.TotalAxia;
        }
        return p;
    }

    test::DocumentCompany co;
    Counters base;
    std::map<int, ParastatRec> docs;  // the stored documents by AA
};

TEST_F(UsageCounters, StayEqualToTheStoredDocumentsAlongARandomRoad) {
    std::mt19937 rng(20241213);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    int number = 0;
    for (int step = 0; step < 500; ++step) {
        const int what = docs.empty() ? 0 : pick(3);
        QString done;
        if (what == 0) {
            ParastatRec p = randomDocument(rng, ++number);
            const documents::SaveResult r = documents::insertNewDocument(p, documents::SaveContext{});
            ASSERT_EQ(r.status, SaveStatus::Stored) << step;
            p.AA = r.AA;
            docs[r.AA] = p;
            done = QStringLiteral("save %1").arg(r.AA);
        } else {
            auto it = docs.begin();
            std::advance(it, pick(int(docs.size())));
            const int aa = it->first;
            if (what == 1) {
                // A rewrite: a new body under the same AA and number (lines added, removed,
                // accounts, counterparty, branch and taxes changed).
                ParastatRec p = randomDocument(rng, it->second.ParNbr.str().toInt());
                p.AA = aa;
                ASSERT_EQ(documents::rewriteDocument(p, documents::SaveContext{}).status, SaveStatus::Stored) << step;
                it->second = p;
                done = QStringLiteral("rewrite %1").arg(aa);
            } else {
                ASSERT_EQ(documents::deleteDocument(aa), documents::DeleteStatus::Deleted) << step;
                docs.erase(it);
                done = QStringLiteral("delete %1").arg(aa);
            }
        }
        const Counters want = expected();
        const Counters got = counters();
        for (const auto& [key, value] : want) {
            const auto g = got.find(key);
            ASSERT_TRUE(g != got.end()) << key.toStdString();
            ASSERT_EQ(g->second, value) << "step " << step << " (" << done.toStdString() << "): " << key.toStdString();
        }
        ASSERT_EQ(got.size(), want.size());
    }
    // Everything deleted: every counter is back where it stood before the first document.
    while (!docs.empty()) {
        ASSERT_EQ(documents::deleteDocument(docs.begin()->first), documents::DeleteStatus::Deleted);
        docs.erase(docs.begin());
    }
    EXPECT_EQ(counters(), base);
}

}  // namespace
