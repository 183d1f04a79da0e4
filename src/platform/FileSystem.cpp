/*
 * Wraps the system calls that the copying, restoring and locking code needs. The implementation is
 * chosen at compile time: Linux calls under __linux__, and a Qt fallback elsewhere. Every Linux
 * call encodes paths through fsysName and opens descriptors with O_CLOEXEC, so that child
 * processes do not inherit them.
 */
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#ifdef __linux__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace vlt::fsys {

namespace {

#ifdef __linux__
// Uses Qt's own file name encoding, so the system calls see the same bytes that QFile would use.
QByteArray fsysName(const QString& path) { return QFile::encodeName(path); }

// False when either the open or the fsync fails; the result of close is not checked.
bool fsysSyncOpened(const QString& path, int flags) {
    const int fd = ::open(fsysName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
#endif

}  // namespace

#ifdef __linux__

EntryInfo entryInfo(const QString& path) {
    struct stat st {};
    // A failed lstat, including a missing entry, gives the default: Missing with size 0.
    if (::lstat(fsysName(path).constData(), &st) != 0) return {};
    switch (st.st_mode & S_IFMT) {
    case S_IFREG: return {EntryKind::File, qint64(st.st_size)};
    case S_IFDIR: return {EntryKind::Folder, 0};
    case S_IFLNK: return {EntryKind::Link, 0};
    case S_IFIFO: return {EntryKind::Pipe, 0};
    case S_IFSOCK: return {EntryKind::Socket, 0};
    case S_IFCHR:
    case S_IFBLK: return {EntryKind::Device, 0};
    default: return {EntryKind::Other, 0};
    }
}

bool openPlainForReading(QFile& file, const QString& path) {
    // O_NONBLOCK lets a FIFO open return at once instead of waiting for a writer; it has no effect
    // when reading a regular file.
    const int fd = ::open(fsysName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // The type is checked on the opened descriptor itself. On success the QFile owns the
    // descriptor (AutoCloseHandle); on any failure it is closed here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

qint64 freeBytes(const QString& folder) {
    struct statvfs s {};
    // Blocks available to unprivileged users times the fragment size; for example, 1000 × 4096
    // gives 4,096,000 bytes. QStorageInfo is asked only when statvfs fails.
    if (::statvfs(fsysName(folder).constData(), &s) == 0) return qint64(s.f_bavail) * qint64(s.f_frsize);
    const QStorageInfo disk(folder);
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

bool syncFile(const QString& path) { return fsysSyncOpened(path, O_RDONLY); }
bool syncFolder(const QString& folder) { return fsysSyncOpened(folder, O_RDONLY | O_DIRECTORY); }

// The flush moves Qt's buffer into the kernel first; fsync is skipped when that flush fails.
bool syncOpenFile(QFileDevice& file) { return file.flush() && ::fsync(file.handle()) == 0; }

bool renameReplacing(const QString& from, const QString& to) {
    return std::rename(fsysName(from).constData(), fsysName(to).constData()) == 0;
}

Placed placeWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray f = fsysName(from), t = fsysName(to);
    // After a successful link both names refer to the file. EEXIST is final, so no rename is
    // tried.
    if (::link(f.constData(), t.constData()) == 0) return Placed::Done;
    if (errno == EEXIST) return Placed::Exists;
#ifdef RENAME_NOREPLACE
    // Reached for any other link error; without RENAME_NOREPLACE these errors end in Failed.
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0) return Placed::Done;
    if (errno == EEXIST) return Placed::Exists;
#endif
    return Placed::Failed;
}

Placed createExclusive(const QString& path, const QByteArray& bytes) {
    const QByteArray name = fsysName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? Placed::Exists : Placed::Failed;
    // A single write must take every byte; a short write counts as failure. Empty bytes write 0 of
    // 0 and succeed.
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(name.constData());
        return Placed::Failed;
    }
    return Placed::Done;
}

bool lockedByAnother(const QString& path) {
    QFile file(path);
    // A missing file also fails to open, so it too counts as held.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return true;
    const int fd = file.handle();
    // Any flock failure counts as held, not only the case where another process has the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return true;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // The zeroed start and length ask about the whole file. F_GETLK reports only locks held by
    // other processes, and a failed fcntl counts as not locked.
    const bool recordLocked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::flock(fd, LOCK_UN);
    return recordLocked;
}

#else  // a plain fallback through Qt

EntryInfo entryInfo(const QString& path) {
    const QFileInfo fi(path);
    // Checked before exists(), which follows the link; a dangling link would otherwise come out as
    // Missing.
    if (fi.isSymLink()) return {EntryKind::Link, 0};
    if (!fi.exists()) return {};
    if (fi.isDir()) return {EntryKind::Folder, 0};
    if (fi.isFile()) return {EntryKind::File, fi.size()};
    return {EntryKind::Other, 0};
}

bool openPlainForReading(QFile& file, const QString& path) {
    // Another entry can replace the file between this check and the open.
    if (entryKind(path) != EntryKind::File) return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}

qint64 freeBytes(const QString& folder) {
    const QStorageInfo disk(folder);
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

// Reports only whether the path exists; nothing is written to disk.
bool syncFile(const QString& path) { return QFileInfo::exists(path); }
bool syncFolder(const QString& folder) { return QFileInfo(folder).isDir(); }
bool syncOpenFile(QFileDevice& file) { return file.flush(); }

bool renameReplacing(const QString& from, const QString& to) {
    // Between the remove and the rename, no file stands at `to`. A folder at `to` is not removed
    // and is left to QDir::rename.
    if (QFileInfo(to).isFile() && !QFile::remove(to)) return false;
    return QDir().rename(from, to);
}

Placed placeWithoutReplacing(const QString&, const QString&) { return Placed::Failed; }

Placed createExclusive(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // NewOnly fails on an existing file; the existence check then tells Exists apart from other
    // failures.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return QFileInfo::exists(path) ? Placed::Exists : Placed::Failed;
    // flush hands the bytes only to the operating system; there is no fsync here.
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (!ok) {
        QFile::remove(path);
        return Placed::Failed;
    }
    return Placed::Done;
}

bool lockedByAnother(const QString& path) {
    QFile file(path);
    return !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

#endif

}  // namespace vlt::fsys
