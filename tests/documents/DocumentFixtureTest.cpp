// The document-entry fixture itself: the company, its fiscal year and the shipped data it relies on.
#include <gtest/gtest.h>

#include "DocumentFixture.h"

using namespace vlt;

TEST(DocumentFixture, HoldsTheCompanyTheYearAndTheShippedData) {
    test::DocumentCompany co;
    EXPECT_EQ(co.count(Scope::Shared, QStringLiteral("Syn")), 2);
    EXPECT_EQ(co.count(Scope::Shared, QStringLiteral("ParCat"), QStringLiteral("Code = ?"), {test::u8("ΤΠ")}), 1);
    EXPECT_GT(co.count(Scope::Shared, QStringLiteral("Log"), QStringLiteral("PrimeLog = '10'")), 0);
    co.addFinalisation(0, QStringLiteral("2024/03/31"));
    ASSERT_EQ(co.session().CurrentCompany.OristikDates.size(), 1);
    EXPECT_EQ(co.session().CurrentCompany.OristikDates[0].OristikKinDate.str(), QStringLiteral("2024/03/31"));
}
