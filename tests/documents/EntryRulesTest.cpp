// The rules of document entry that need no window: dates, numbers, the entry precondition and
// the VAT regime of a document.
#include <gtest/gtest.h>

#include "core/Common.h"
#include "core/DataModule.h"
#include "documents/entry/EntryRules.h"
#include "DocumentFixture.h"
#include "support/TestSupport.h"

namespace vlt {
namespace {

using documents::DateCheck;
namespace entrymsg = documents::entrymsg;
using test::u8;

// Builds a company whose fiscal year runs from 2024/01/01 to 2024/12/31, with dates kept
// year-first as stored, plus the given finalisation rows; each test starts from a fresh record, so
// no case sees another's rows.
EdraRec yearCompany(const OristikDatesArr& finalised = {}) {
    EdraRec c;
    c.XrisiStartDate = QStringLiteral("2024/01/01");
    c.XrisiEndDate = QStringLiteral("2024/12/31");
    c.OristikDates = finalised;
    return c;
}

// One finalisation row: the branch code (0 in the cases for the head office) and its last
// finalised day in stored year-first form; an empty day makes a row that sets no limit.
OristikDatesRec finalisedUpTo(int branch, const char* kinDate) {
    OristikDatesRec r;
    r.YpokCode = branch;
    r.OristikKinDate = QString::fromLatin1(kinDate);
    return r;
}

// Each case feeds the typed masked text, a branch and finalisation rows to checkDocumentDate and
// expects an outcome, the text shown back and a message; only Accepted cases show a date, while
// Emptied and Refused show nothing, and only Refused carries a message.
TEST(EntryRules, DateRules) {
    // The refusal messages are compared whole, so the leading space and the date in brackets of
    // the finalisation message are part of the rule.
    const QString outside = u8(" Η ημερομηνία του παραστατικού δεν επιτρέπεται να είναι εκτός ορίων χρήσης.");
    const QString finalised = u8(" Η ημερομηνία του παραστατικού δεν επιτρέπεται να είναι μικρότερη από την τελευταία "
                                 "μέρα οριστικοποίησης στοιχείων.( 31/03/2024 )");
    // All three tables use the same day, 2024/03/31, so only the branch code and the presence of a
    // day decide whether it limits the entry.
    const OristikDatesArr headOffice = {finalisedUpTo(0, "2024/03/31")};
    const OristikDatesArr otherBranch = {finalisedUpTo(2, "2024/03/31")};
    const OristikDatesArr noDay = {finalisedUpTo(0, "")};
    const struct {
        const char* what;
        const char* typed;  // as the masked field shows it
        int branch;
        OristikDatesArr finalisation;
        DateCheck::Outcome outcome;
        const char* shown;
        QString message;
    } cases[] = {
        {"one-digit day and month are completed", "5_/3_/2024", 0, {}, DateCheck::Accepted, "05/03/2024", {}},
        {"blanks count as the mask's places", "5 /3 /2024", 0, {}, DateCheck::Accepted, "05/03/2024", {}},
        {"a day the month lacks empties", "31/02/2024", 0, {}, DateCheck::Emptied, "", {}},
        {"a short year empties", "05/03/202_", 0, {}, DateCheck::Emptied, "", {}},
        {"no day empties", "__/03/2024", 0, {}, DateCheck::Emptied, "", {}},
        {"an empty field empties", "__/__/20__", 0, {}, DateCheck::Emptied, "", {}},
        {"the finalised day itself is refused", "31/03/2024", 0, headOffice, DateCheck::Refused, "", finalised},
        {"an earlier day is refused", "02/01/2024", 0, headOffice, DateCheck::Refused, "", finalised},
        {"the day after is accepted", "01/04/2024", 0, headOffice, DateCheck::Accepted, "01/04/2024", {}},
        {"no finalisation at all: no limit", "02/01/2024", 0, {}, DateCheck::Accepted, "02/01/2024", {}},
        {"another branch's day is not this branch's limit", "02/01/2024", 1, otherBranch, DateCheck::Accepted,
         "02/01/2024", {}},
        {"nor the head office's", "02/01/2024", 0, otherBranch, DateCheck::Accepted, "02/01/2024", {}},
        {"the branch's own day is its limit", "31/03/2024", 2, otherBranch, DateCheck::Refused, "", finalised},
        {"a finalisation row without a day sets no limit", "02/01/2024", 0, noDay, DateCheck::Accepted, "02/01/2024", {}},
        {"before the fiscal year", "31/12/2023", 0, {}, DateCheck::Refused, "", outside},
        {"after the fiscal year", "01/01/2025", 0, {}, DateCheck::Refused, "", outside},
        {"the year's last day", "31/12/2024", 0, {}, DateCheck::Accepted, "31/12/2024", {}},
    };
    // checkDocumentDate gets the year's bounds and finalisation rows from the company, e.g.
    // "02/01/2024" on branch 0 with headOffice falls on or before 31/03/2024 and is Refused.
    for (const auto& c : cases) {
        const DateCheck r =
            documents::checkDocumentDate(QString::fromLatin1(c.typed), c.branch, yearCompany(c.finalisation));
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(test::str(r.shown), c.shown) << c.what;
        // The stored value always follows the shown one: the shown date with its order flipped,
        // e.g. "05/03/2024" becomes year-first, or a null string when nothing is shown.
        EXPECT_EQ(r.stored, r.shown.isEmpty() ? QString() : FlipDateOrder(r.shown)) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
}

// The trailing run of digits is increased by one and its leading zeros dropped, so "A0017" gives
// "A18" and "A000" gives "A1"; a number that does not end in a digit, is empty or is eleven
// characters long gives no next number, while ten nines may grow to eleven digits.
TEST(EntryRules, NumberAdvance) {
    const struct {
        const char* number;
        std::optional<const char*> next;
    } cases[] = {
        {"A0017", "A18"},
        {"17", "18"},
        {"0009", "10"},
        {"ΤΔΑ-99", "ΤΔΑ-100"},
        {"A000", "A1"},
        {"9999999999", "10000000000"},  // ten digits, beyond a 32-bit whole number
        {"12345678901", std::nullopt},  // eleven characters
        {"A1234567890", std::nullopt},
        {"17A", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<QString> next = documents::advanceDocumentNumber(u8(c.number));
        // Asserting first keeps the dereference below from touching an empty optional.
        ASSERT_EQ(next.has_value(), c.next.has_value()) << c.number;
        if (next) {
            EXPECT_EQ(*next, u8(*c.next)) << c.number;
        }
    }
}

// The cases refuse a number only when the fiscal year starts on 2021/01/01 or later and the number
// is not made only of the digits 0 to 9; then an empty number or a trailing blank is refused too,
// while an empty start date never refuses.
TEST(EntryRules, DigitsOnlyNumbersFrom2021) {
    const QString refusal = u8("Στο πεδίο \"Αριθμός Παραστατικού\" επιτρέπονται μόνο ακέραιοι αριθμοί");
    const struct {
        const char* start;
        const char* number;
        bool refused;
    } cases[] = {
        {"2021/01/01", "12A", true}, {"2021/01/01", "", true},       {"2021/01/01", "12 ", true},
        {"2021/01/01", "0012", false}, {"2024/07/01", "١٢", true},   // only the digits 0 to 9
        {"2020/01/01", "12A", false}, {"2020/12/31", "", false},     {"", "12A", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(documents::numberRefusal(QString::fromLatin1(c.start), u8(c.number)), c.refused ? refusal : QString())
            << c.start << " " << c.number;
    }
}

// Each case changes a copy of a ready company and expects either no refusal or one message ending
// in the same tail; a company name stands in for a missing surname.
TEST(EntryRules, EntryPrecondition) {
    const QString tail = u8(". Η διαδικασία δεν μπορεί να εκτελεστεί");
    EdraRec ready = yearCompany();
    ready.AFM = QStringLiteral("094014201");
    ready.LastNameA = u8("ΕΤΑΙΡΕΙΑ");
    ready.Code019 = QStringLiteral("2");
    ready.XrisiPeriodCount = 4;
    const struct {
        const char* what;
        std::function<void(EdraRec&)> change;
        QString refusal;
    } cases[] = {
        {"ready", [](EdraRec&) {}, {}},
        {"company name instead of surname", [](EdraRec& c) {
             c.LastNameA.clear();
             c.CompanyName = u8("ΑΛΦΑ ΑΕ");
         }, {}},
        {"no AFM", [](EdraRec& c) { c.AFM.clear(); }, u8("Δεν έχετε ορίσει ΑΦΜ εταιρείας") + tail},
        {"no name", [](EdraRec& c) { c.LastNameA.clear(); }, u8("Δεν έχετε ορίσει Επωνυμία ή Επώνυμο εταιρείας") + tail},
        {"no book category", [](EdraRec& c) { c.Code019.clear(); },
         u8("Δεν έχετε ορίσει κατηγορία βιβλίων έδρας") + tail},
        {"no periods", [](EdraRec& c) { c.XrisiPeriodCount = 0; },
         u8("Δεν έχετε ορίσει ημερομηνίες χρήσης ή περιόδους χρήσης") + tail},
        {"no end date", [](EdraRec& c) { c.XrisiEndDate.clear(); },
         u8("Δεν έχετε ορίσει ημερομηνίες χρήσης ή περιόδους χρήσης") + tail},
        {"the first failing test speaks", [](EdraRec& c) {
             // With two faults at once, only the AFM message comes back, so the AFM is checked
             // before the periods.
             c.AFM.clear();
             c.XrisiPeriodCount = 0;
         }, u8("Δεν έχετε ορίσει ΑΦΜ εταιρείας") + tail},
    };
    for (const auto& c : cases) {
        // A copy per case, so one case's change never leaks into the next.
        EdraRec company = ready;
        c.change(company);
        EXPECT_EQ(documents::entryPrecondition(company), c.refusal) << c.what;
    }
}

// The fixture's company provides the database that the regime and rate lookups read.
class EntryRulesData : public ::testing::Test {
protected:
    test::DocumentCompany company;
    Database& db() { return company.db(); }
};

// The shared pair table ships exactly three rows, read sorted by issuer and then other category.
TEST_F(EntryRulesData, ShippedRegimePairs) {
    const QList<QVariantList> rows =
        db().select(QStringLiteral("SELECT IssuerKathFPA, OtherKathFPA, ResultKathFPA FROM %1 ORDER BY 1, 2")
                        .arg(db().qualified(Scope::Shared, QStringLiteral("FPASynd"))));
    const QList<QVariantList> expected = {{1, 1, 1}, {1, 2, 1}, {2, 2, 2}};
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (int f = 0; f < 3; ++f) EXPECT_EQ(rows[i][f].toInt(), expected[i][f].toInt()) << i << " " << f;
}

// The pair looked up is (issuer, other): for income the company issues, for any other type,
// including 0, the counterparty issues and the company is the other side; with no matching row the
// fallback is returned, e.g. {2, false, 1, 2, 7} looks up (2, 1), finds none and gives 7.
TEST_F(EntryRulesData, VatRegimeOfADocument) {
    const struct {
        const char* what;
        documents::RegimeInput in;  // parType, isParoxi, company, counterparty, fallback
        int regime;
    } cases[] = {
        {"income, both normal", {1, false, 1, 1, 9}, 1},
        {"income, both reduced", {1, false, 2, 2, 9}, 2},
        {"income, mainland company to an island customer", {1, false, 1, 2, 9}, 1},
        {"income, island company to a mainland customer: no row, the fallback", {1, false, 2, 1, 7}, 7},
        {"expense: the counterparty issues, island supplier to a mainland company", {2, false, 1, 2, 7}, 7},
        {"expense: mainland supplier to an island company", {2, false, 2, 1, 9}, 1},
        {"no counterparty: no row", {1, false, 1, 0, 1}, 1},
        {"no type yet counts as not income", {0, false, 2, 1, 9}, 1},
        {"services: both sides reduced stay reduced", {1, true, 2, 2, 9}, 2},
        {"services: no row is the fallback, not normal", {1, true, 2, 1, 2}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(documents::resolveVatRegime(db(), c.in), c.regime) << c.what;

    // Services: a row (not shipped) whose result is reduced while one side is normal.
    db().exec(QStringLiteral("INSERT INTO %1 (IssuerKathFPA, OtherKathFPA, ResultKathFPA) VALUES (2, 1, 2)")
                  .arg(db().qualified(Scope::Shared, QStringLiteral("FPASynd"))));
    // After the inserted row (2, 1, 2), a goods document takes its result 2, while the services
    // document gets 1 instead.
    EXPECT_EQ(documents::resolveVatRegime(db(), {1, false, 2, 1, 9}), 2);
    EXPECT_EQ(documents::resolveVatRegime(db(), {1, true, 2, 1, 9}), 1);
}

// Each expected set is the first set whose date is not before the asked date, the dates being
// inclusive, and a date past every set still gets the last one, 2099/12/31.
TEST_F(EntryRulesData, VatRateSetInForceOnADate) {
    const struct {
        const char* date;
        const char* set;
    } cases[] = {
        {"2016/05/31", "2016/05/31"},
        {"2016/06/01", "2099/12/31"},
        {"2015/07/20", "2016/05/31"},
        {"1990/01/01", "2005/03/31"},
        {"2100/01/01", "2099/12/31"},  // beyond every set: the last one
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::str(vatRateSetAt(db(), QString::fromLatin1(c.date))), c.set) << c.date;
}

}  // namespace
}  // namespace vlt
