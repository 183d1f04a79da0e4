// The company lock under stations that choose one company at the same moment: separate processes
// race for "InUse.lck", round after round; exactly one holds it each time, a close never frees
// another station's lock, and a lock left by a crash is taken back by its own station alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/companies/CompanyLock.h"

using namespace vlt;

namespace {

constexpr int kStations = 8;

// Rounds of a run: a handful in CI; VELTRANO_LOCK_ROUNDS asks for more by hand.
int rounds() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VELTRANO_LOCK_ROUNDS", &ok);
    return ok && n > 0 ? n : 30;
}

QString stationId(int i) { return QStringLiteral("station-%1-7f3a").arg(i); }

QByteArray readAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One round: every station is a process of its own, waiting at a gate; the gate opens for all at
// once, each takes the lock and reports its result as one byte (the LockResult).
std::vector<LockResult> race(const QString& folder) {
    int gate[2], results[2];
    if (::pipe(gate) != 0 || ::pipe(results) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < kStations; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            ::close(results[0]);
            char go = 0;
            // Blocks until the parent closes the gate's writing end.
            while (::read(gate[0], &go, 1) > 0) {
            }
            const char r[2] = {char(i), char(takeCompanyLock(folder, stationId(i)))};
            const bool sent = ::write(results[1], r, 2) == 2;
            ::_exit(sent ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(results[1]);
    ::close(gate[1]);  // all go
    std::vector<LockResult> out(kStations, LockResult::Failed);
    char r[2];
    while (::read(results[0], r, 2) == 2) out[size_t(r[0])] = LockResult(r[1]);
    ::close(results[0]);
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return out;
}

}  // namespace

TEST(CompanyLockRace, EightStationsChoosingOneCompanyAtOnceLeaveExactlyOneHolder) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Data/094019245");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString lock = companyLockFileIn(folder);
    const int n = rounds();
    for (int round = 0; round < n; ++round) {
        SCOPED_TRACE(round);
        // Every third round starts from the lock a crashed station left behind.
        const int crashed = round % 3 == 2 ? round % kStations : -1;
        if (crashed >= 0) {
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            f.write(stationId(crashed).toUtf8() + '\n');
        }
        const std::vector<LockResult> results = race(folder);
        ASSERT_EQ(results.size(), size_t(kStations));
        int holder = -1, holders = 0;
        for (int i = 0; i < kStations; ++i) {
            const LockResult r = results[size_t(i)];
            if (r == LockResult::Taken || r == LockResult::Ours) {
                ++holders;
                holder = i;
            } else {
                EXPECT_EQ(r, LockResult::Foreign) << "station " << i;
            }
        }
        ASSERT_EQ(holders, 1);
        if (crashed >= 0) {
            EXPECT_EQ(holder, crashed);
            EXPECT_EQ(results[size_t(holder)], LockResult::Ours);
        }
        // The file is whole and names the holder; no temporary file is left beside it.
        EXPECT_EQ(readAll(lock), stationId(holder).toUtf8() + '\n');
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("InUse.lck")});
        // The others closing never frees it; the holder's close does.
        for (int i = 0; i < kStations; ++i)
            if (i != holder) {
                EXPECT_FALSE(releaseCompanyLock(folder, stationId(i)));
            }
        EXPECT_EQ(readAll(lock), stationId(holder).toUtf8() + '\n');
        EXPECT_TRUE(releaseCompanyLock(folder, stationId(holder)));
        EXPECT_FALSE(QFile::exists(lock));
    }
}
