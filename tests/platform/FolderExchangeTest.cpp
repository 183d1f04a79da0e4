// Two folders changing places: in one step where the file system can, else by three renames
// through a parking name, each of which leaves the folders where a kill there would find them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/FolderExchange.h"

using namespace vlt;

namespace {

// A folder holding one file whose text names it.
void exchangeFolderWith(const QString& folder, const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile f(folder + QStringLiteral("/name.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The text of a folder's file; "-" when the folder is not there.
QByteArray exchangeTextOf(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return "-";
    QFile f(folder + QStringLiteral("/name.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
}

struct StopAt : std::runtime_error {
    StopAt() : std::runtime_error("stopped") {}
};

struct FolderExchange : ::testing::Test {
    QTemporaryDir dir;
    QString a, b, park;
    void SetUp() override {
        a = dir.filePath(QStringLiteral("a"));
        b = dir.filePath(QStringLiteral("b"));
        park = dir.filePath(QStringLiteral("a.park"));
        exchangeFolderWith(a, "A");
        exchangeFolderWith(b, "B");
    }
    void TearDown() override { folders::setExchangeSeam({}); }
    QByteArray state() { return exchangeTextOf(a) + exchangeTextOf(b) + exchangeTextOf(park); }
};

TEST_F(FolderExchange, TheFoldersChangePlacesInOneStepOrByRenames) {
    for (bool renamesOnly : {false, true}) {
        SCOPED_TRACE(renamesOnly);
        QList<int> steps;
        folders::setExchangeSeam({renamesOnly, [&steps](int s) { steps << s; }});
        ASSERT_TRUE(folders::exchange(a, b, park));
        EXPECT_EQ(state(), QByteArray("BA-"));
        ASSERT_TRUE(folders::exchange(a, b, park));
        EXPECT_EQ(state(), QByteArray("AB-"));
        // The renames are counted only where they ran.
        if (renamesOnly) {
            EXPECT_EQ(steps, (QList<int>{1, 2, 3, 1, 2, 3}));
        }
    }
}

TEST_F(FolderExchange, AStopAfterEachRenameLeavesTheParkedFolderWhereTheCallerLooks) {
    // After each rename: a, b and the parking place.
    const QByteArray after[] = {"-BA", "B-A", "BA-"};
    for (int step : {1, 2, 3}) {
        SCOPED_TRACE(step);
        folders::setExchangeSeam({true, [step](int s) {
                                      if (s == step) throw StopAt();
                                  }});
        EXPECT_THROW(folders::exchange(a, b, park), StopAt);
        EXPECT_EQ(state(), after[step - 1]);
        // Back to the start for the next step.
        folders::setExchangeSeam({});
        if (step == 1) {
            ASSERT_TRUE(QDir().rename(park, a));
        }
        if (step == 2) {
            ASSERT_TRUE(QDir().rename(a, b));
            ASSERT_TRUE(QDir().rename(park, a));
        }
        if (step == 3) {
            ASSERT_TRUE(folders::exchange(a, b, park));
        }
        ASSERT_EQ(state(), QByteArray("AB-"));
    }
}

TEST_F(FolderExchange, AnExchangeThatCannotBeDoneLeavesBothWhereTheyWere) {
    for (bool renamesOnly : {false, true}) {
        SCOPED_TRACE(renamesOnly);
        folders::setExchangeSeam({renamesOnly, {}});
        folders::ExchangeFailure failed;
        // A folder that is not there.
        EXPECT_FALSE(folders::exchange(a, dir.filePath(QStringLiteral("none")), park, &failed));
        EXPECT_EQ(state(), QByteArray("AB-"));
        EXPECT_FALSE(failed.from.isEmpty() || failed.to.isEmpty());
        if (!renamesOnly) continue;
        // A parking place already taken (an empty folder a rename would silently replace).
        ASSERT_TRUE(QDir().mkdir(park));
        EXPECT_FALSE(folders::exchange(a, b, park, &failed));
        EXPECT_EQ(failed.from, a);
        EXPECT_EQ(failed.to, park);
        EXPECT_EQ(exchangeTextOf(a) + exchangeTextOf(b), QByteArray("AB"));
        ASSERT_TRUE(QDir().rmdir(park));
    }
}

}  // namespace
