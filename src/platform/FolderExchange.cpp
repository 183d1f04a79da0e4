#include "platform/FolderExchange.h"

#include <fcntl.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "platform/FileSystem.h"

namespace vlt::folders {

namespace {

ExchangeSeam& exchangeSeam() {
    static ExchangeSeam seam;
    return seam;
}

bool entryThere(const QString& path) { return fsys::entryKind(path) != fsys::EntryKind::Missing; }

// The folder holding the path, made durable after a rename in it.
void flushFolderOf(const QString& path) { fsys::syncFolder(QFileInfo(path).absolutePath()); }

bool failWith(ExchangeFailure* failure, const QString& from, const QString& to) {
    if (failure) *failure = {from, to};
    return false;
}

// The file system has no exchange in one step (or says it cannot do it for these two).
bool noAtomicExchange(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP; }

}  // namespace

void setExchangeSeam(ExchangeSeam seam) { exchangeSeam() = std::move(seam); }

bool exchange(const QString& a, const QString& b, const QString& park, ExchangeFailure* failure) {
    const ExchangeSeam& seam = exchangeSeam();
    if (!seam.renamesOnly) {
        const QByteArray fa = QFile::encodeName(a), fb = QFile::encodeName(b);
        if (::renameat2(AT_FDCWD, fa.constData(), AT_FDCWD, fb.constData(), RENAME_EXCHANGE) == 0) {
            flushFolderOf(a);
            return true;
        }
        if (!noAtomicExchange(errno)) return failWith(failure, b, a);
    }
    if (!entryThere(a)) return failWith(failure, a, b);
    if (!entryThere(b)) return failWith(failure, b, a);
    // A parking place already taken would be overwritten (an empty folder) or refuse half-way.
    if (entryThere(park)) return failWith(failure, a, park);
    const auto after = [&seam](int step) {
        if (seam.afterRename) seam.afterRename(step);
    };
    if (!fsys::renameReplacing(a, park)) return failWith(failure, a, park);
    flushFolderOf(a);
    after(1);
    if (!fsys::renameReplacing(b, a)) {
        fsys::renameReplacing(park, a);
        flushFolderOf(a);
        return failWith(failure, b, a);
    }
    flushFolderOf(a);
    after(2);
    if (!fsys::renameReplacing(park, b)) {
        // Both go back where they were.
        if (fsys::renameReplacing(a, b)) fsys::renameReplacing(park, a);
        flushFolderOf(a);
        return failWith(failure, park, b);
    }
    flushFolderOf(b);
    after(3);
    return true;
}

}  // namespace vlt::folders
