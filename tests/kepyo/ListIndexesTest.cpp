// A fiscal year's file whose list and damaged-amount indexes another version made on other
// conditions: once the company opens again they are as this version declares them, and the list
// reads its lines through them.
#include <gtest/gtest.h>

#include <QDir>

#include "KepyoFixture.h"
#include "kepyo/MyfList.h"

using namespace vlt;
using namespace vlt::kepyo;
using namespace vlt::test;

TEST(MyfListIndexes, AYearWhoseIndexesHoldAnotherConditionWritesTheGoldenFilesOnceOpenedAgain) {
    KepyoCompany k;
    k.goldenQuarter();
    Database& db = k.db();
    const MyfRequest quarter{QStringLiteral("094014201"), 1, QStringLiteral("2015/01/01"), QStringLiteral("2015/03/31")};
    const QString file = QDir::current().filePath(QStringLiteral("MYF.xml"));
    {
        Transaction tr(db);
        for (const char* sql :
             {"DROP INDEX xrisi.Kiniseis_ListLinesIdx", "CREATE INDEX xrisi.Kiniseis_ListLinesIdx ON Kiniseis (ParAA, KinisiNbr) WHERE GoToMYF = 1",
              "DROP INDEX xrisi.Kiniseis_UnsoundAmountsIdx",
              "CREATE INDEX xrisi.Kiniseis_UnsoundAmountsIdx ON Kiniseis (ParAA, KinisiNbr) WHERE typeof(MSKK) = 'text'",
              "DROP INDEX xrisi.Parastat_UnsoundAmountsIdx",
              "CREATE INDEX xrisi.Parastat_UnsoundAmountsIdx ON Parastat (AA) WHERE typeof(KathariAxia) = 'text'"})
            db.exec(QString::fromLatin1(sql));
        tr.commit();
    }
    // As they lie, the list's index cannot serve the list.
    bool written = false;
    try {
        written = WriteMyfXml(db, quarter, file).result == MyfResult::Written;
    } catch (const DbError&) {
    }
    EXPECT_FALSE(written);

    db.bindCompany(QString(), 0);
    db.bindCompany(QString::fromLatin1(DocumentCompany::kCompanyAfm), 1);
    for (const bool layout2015 : {false, true}) {
        SCOPED_TRACE(layout2015);
        QFile::remove(file);
        const MyfOutcome o = layout2015 ? WriteMyfXml2015(db, quarter, file) : WriteMyfXml(db, quarter, file);
        ASSERT_EQ(o.result, MyfResult::Written) << str(o.message);
        EXPECT_EQ(readAll(file), kepyoFile(layout2015 ? QStringLiteral("golden/myf2015.xml") : QStringLiteral("golden/myf2014.xml")));
    }
}
