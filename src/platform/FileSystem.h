#pragma once
// The file-system calls beyond Qt that the copies, the restores and the locks of the program need,
// each with the guarantee it gives. On Linux they are the system's own calls; elsewhere (no
// __linux__) a plain Qt fallback gives the weaker guarantee named beside each one.
//
//   fsys::EntryInfo e = fsys::entryInfo(path);      // what stands there, a link not followed
//   QFile f; if (fsys::openPlainForReading(f, path)) ...
//   fsys::syncFolder(folder);                        // after a rename in it
#include <QFile>
#include <QString>

namespace vlt::fsys {

// What a file-system entry is, a symbolic link never followed.
enum class EntryKind { Missing, File, Folder, Link, Pipe, Socket, Device, Other };

struct EntryInfo {
    EntryKind kind = EntryKind::Missing;
    qint64 size = 0;  // of a plain file
};

// The entry at path as it is, without following a link (lstat). Fallback: QFileInfo, which tells
// links, files and folders apart and calls everything else Other.
EntryInfo entryInfo(const QString& path);
inline EntryKind entryKind(const QString& path) { return entryInfo(path).kind; }

// Opens a plain file for reading, never through a link and never blocking on a pipe (open with
// O_NOFOLLOW | O_NONBLOCK, then the opened entry must be a plain file: no entry can be swapped in
// between the check and the open). False, file closed, for anything else. Fallback: the check,
// then the open.
bool openPlainForReading(QFile& file, const QString& path);

// Free bytes on the disk of a folder, asked of the kernel for the folder itself (statvfs): a
// chroot or a private mount namespace may hide the disk from the mount table that QStorageInfo
// reads. -1 when unknown. Fallback: QStorageInfo.
qint64 freeBytes(const QString& folder);

// The file's bytes, or the names in the folder, reach the disk before these return (fsync; a
// folder is synced after a rename in it so that the new name survives a power cut). False when
// the disk says no or the entry cannot be opened. Fallback: nothing to flush beyond Qt's own
// buffers; true.
bool syncFile(const QString& path);
bool syncFolder(const QString& folder);
// An open file: its buffered bytes written and flushed to disk.
bool syncOpenFile(QFileDevice& file);

// Renames from over to in one step (rename): a file at `to` is replaced atomically, a folder may
// take the name of an absent or empty folder. Fallback: an existing file at `to` is removed
// first (not atomic).
bool renameReplacing(const QString& from, const QString& to);

enum class Placed {
    Done,    // `to` now holds the file
    Exists,  // `to` was there: nothing changed
    Failed,  // it could not be done
};
// Puts the whole file `from` under the name `to` unless `to` exists, in one step that never
// replaces: a hard link (`from` stays; the caller removes it), or where the file system has no
// hard links a rename that refuses to replace (renameat2 with RENAME_NOREPLACE). Fallback:
// Failed, so that the caller creates the file in place (createExclusive).
Placed placeWithoutReplacing(const QString& from, const QString& to);

// Creates `path`, which must not exist (O_CREAT | O_EXCL, also the fallback's QIODevice::NewOnly),
// with the bytes, flushed to disk; a file that cannot be written whole is removed again. Another
// process may read it before its bytes are there.
Placed createExclusive(const QString& path, const QByteArray& bytes);

// Whether another process holds a lock on an existing file: an exclusive advisory lock (flock)
// cannot be taken at once, or another process holds a record lock on it (fcntl F_GETLK), as
// office programs take; a file that cannot be opened for writing counts as held. The lock taken
// to ask is let go at once. Fallback: only whether it opens for writing.
bool lockedByAnother(const QString& path);

}  // namespace vlt::fsys
