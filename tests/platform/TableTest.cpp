#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace vlt;

TEST(Storage, FreshRootHasAdminWithoutPassword) {
    test::DataRoot root;
    Table& u = root.dm().tbl(QStringLiteral("tblUsers"));
    u.open();
    ASSERT_TRUE(u.findKey({QStringLiteral("admin")}));
    EXPECT_EQ(u.asString(QStringLiteral("Pass")), QString());
    EXPECT_EQ(u.asString(QStringLiteral("Rights")), QStringLiteral("D"));
    u.close();
}
