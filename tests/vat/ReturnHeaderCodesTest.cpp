// A company whose stored tax-office code names no tax office (stored before codes were looked
// up, or its office since gone): its returns are computed and show the code as stored, with the
// name the company keeps, here none.
#include <gtest/gtest.h>

#include "F2Fixture.h"
#include "platform/Storage.h"
#include "vat/F2Computation2015.h"
#include "vat/ReturnRecords.h"

namespace vlt::vat {
namespace return_header_codes_test {

TEST(ReturnHeaderCodes, AStoredTaxOfficeCodeOfNobodyIsShownAsStoredWithItsNameEmpty) {
    test::F2Company b(2024);
    b.db().exec(QStringLiteral("UPDATE %1 SET Code005 = '99999', SubmitDoy = ''")
                    .arg(b.db().qualified(Scope::Company, QStringLiteral("Edra"))));
    F2ComputeArgs a;
    a.XrisiCode = 1;
    a.Period = 3;
    a.DateFrom = QStringLiteral("01/07/2024");
    a.DateTo = QStringLiteral("30/09/2024");
    F2Rec rec;
    F2ReturnSums sums;
    ComputeFromBooks(b.db(), 1, F2Layout::TfiF2_2016_New, a, rec, sums);
    EXPECT_EQ(rec.text(QStringLiteral("DoyCode")), QStringLiteral("99999"));
    EXPECT_EQ(rec.text(QStringLiteral("DoyDescr")), QString());
    EXPECT_EQ(rec.Afm(), test::kF2CompanyAfm);
}

}  // namespace return_header_codes_test
}  // namespace vlt::vat
