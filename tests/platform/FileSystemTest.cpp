// The file-system service: what an entry is without following a link, a plain file opened for
// reading and nothing else, placing a file under a name that must be free, creating a file that
// must not exist, a rename that replaces, the free room of a disk and who the program runs as.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/FileSystem.h"
#include "platform/SystemUser.h"

using namespace vlt;
using fsys::EntryKind;
using fsys::Placed;

namespace {

struct FileSystemService : ::testing::Test {
    QTemporaryDir dir;
    QString at(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void write(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
    }
    // A plain file, a folder, a link to each, a dangling link and a named pipe.
    void SetUp() override {
        write(at("plain.txt"), "12345");
        ASSERT_TRUE(QDir().mkdir(at("folder")));
        ASSERT_EQ(::symlink("plain.txt", QFile::encodeName(at("toFile")).constData()), 0);
        ASSERT_EQ(::symlink("folder", QFile::encodeName(at("toFolder")).constData()), 0);
        ASSERT_EQ(::symlink("nowhere", QFile::encodeName(at("dangling")).constData()), 0);
        ASSERT_EQ(::mkfifo(QFile::encodeName(at("pipe")).constData(), 0600), 0);
    }
};

TEST_F(FileSystemService, EntriesAreToldApartWithoutFollowingALinkAndOnlyAPlainFileOpens) {
    struct Case {
        const char* name;
        EntryKind kind;
        qint64 size;
        bool opens;
    };
    for (const Case& c : {Case{"plain.txt", EntryKind::File, 5, true}, Case{"folder", EntryKind::Folder, 0, false},
                          Case{"toFile", EntryKind::Link, 0, false}, Case{"toFolder", EntryKind::Link, 0, false},
                          Case{"dangling", EntryKind::Link, 0, false}, Case{"pipe", EntryKind::Pipe, 0, false},
                          Case{"missing", EntryKind::Missing, 0, false}}) {
        SCOPED_TRACE(c.name);
        const fsys::EntryInfo e = fsys::entryInfo(at(c.name));
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.size, c.size);
        EXPECT_EQ(fsys::entryKind(at(c.name)), c.kind);
        // A pipe with no writer would block an ordinary open: this one returns at once.
        QFile f;
        EXPECT_EQ(fsys::openPlainForReading(f, at(c.name)), c.opens);
        EXPECT_EQ(f.isOpen(), c.opens);
        if (c.opens) {
            EXPECT_EQ(f.readAll(), QByteArray("12345"));
        }
    }
}

TEST_F(FileSystemService, AFileIsPlacedOrCreatedOnlyUnderAFreeName) {
    write(at("whole.tmp"), "station-1\n");
    EXPECT_EQ(fsys::placeWithoutReplacing(at("whole.tmp"), at("InUse.lck")), Placed::Done);
    EXPECT_EQ(read(at("InUse.lck")), QByteArray("station-1\n"));
    write(at("other.tmp"), "station-2\n");
    EXPECT_EQ(fsys::placeWithoutReplacing(at("other.tmp"), at("InUse.lck")), Placed::Exists);
    EXPECT_EQ(read(at("InUse.lck")), QByteArray("station-1\n"));
    EXPECT_EQ(fsys::placeWithoutReplacing(at("missing.tmp"), at("free.lck")), Placed::Failed);
    EXPECT_FALSE(QFile::exists(at("free.lck")));

    EXPECT_EQ(fsys::createExclusive(at("new.lck"), "station-3\n"), Placed::Done);
    EXPECT_EQ(read(at("new.lck")), QByteArray("station-3\n"));
    EXPECT_EQ(fsys::createExclusive(at("new.lck"), "station-4\n"), Placed::Exists);
    EXPECT_EQ(read(at("new.lck")), QByteArray("station-3\n"));
    // Not through a link either: the link's target is not written.
    EXPECT_EQ(fsys::createExclusive(at("dangling"), "x"), Placed::Exists);
    EXPECT_FALSE(QFile::exists(at("nowhere")));
    EXPECT_EQ(fsys::createExclusive(at("no-folder/x.lck"), "x"), Placed::Failed);
}

TEST_F(FileSystemService, ARenameReplacesAFileInOneStepAndFlushesTheFolder) {
    write(at("side.part"), "new");
    write(at("target.txt"), "old");
    EXPECT_TRUE(fsys::syncFile(at("side.part")));
    EXPECT_TRUE(fsys::renameReplacing(at("side.part"), at("target.txt")));
    EXPECT_TRUE(fsys::syncFolder(dir.path()));
    EXPECT_EQ(read(at("target.txt")), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(at("side.part")));
    // A folder takes a free name.
    EXPECT_TRUE(fsys::renameReplacing(at("folder"), at("moved")));
    EXPECT_EQ(fsys::entryKind(at("moved")), EntryKind::Folder);
    EXPECT_FALSE(fsys::renameReplacing(at("missing"), at("elsewhere")));
    EXPECT_FALSE(fsys::syncFile(at("missing")));

    QFile open(at("open.txt"));
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    open.write("buffered");
    EXPECT_TRUE(fsys::syncOpenFile(open));
    EXPECT_EQ(read(at("open.txt")), QByteArray("buffered"));
}

TEST_F(FileSystemService, TheFreeRoomIsTheKernelsFigureAndTheUserIsAskedOfTheSystem) {
    struct statvfs s {};
    ASSERT_EQ(::statvfs(QFile::encodeName(dir.path()).constData(), &s), 0);
    const qint64 kernel = qint64(s.f_bavail) * qint64(s.f_frsize);
    EXPECT_NEAR(double(fsys::freeBytes(dir.path())), double(kernel), 256.0 * 1024 * 1024);
    EXPECT_EQ(sysuser::runsAsSuperuser(), ::geteuid() == 0);
}

}  // namespace
