#include "platform/FolderExchange.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace vlt::folders {

namespace {

ExchangeSeam& exchangeSeam() {
    static ExchangeSeam seam;
    return seam;
}

bool entryThere(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

void flushFolderOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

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
    const QByteArray fa = QFile::encodeName(a), fb = QFile::encodeName(b), fp = QFile::encodeName(park);
    if (!seam.renamesOnly) {
        if (::renameat2(AT_FDCWD, fa.constData(), AT_FDCWD, fb.constData(), RENAME_EXCHANGE) == 0) {
            flushFolderOf(a);
            return true;
        }
        if (!noAtomicExchange(errno)) return failWith(failure, b, a);
    }
    if (!entryThere(fa)) return failWith(failure, a, b);
    if (!entryThere(fb)) return failWith(failure, b, a);
    // A parking place already taken would be overwritten (an empty folder) or refuse half-way.
    if (entryThere(fp)) return failWith(failure, a, park);
    const auto after = [&seam](int step) {
        if (seam.afterRename) seam.afterRename(step);
    };
    if (std::rename(fa.constData(), fp.constData()) != 0) return failWith(failure, a, park);
    flushFolderOf(a);
    after(1);
    if (std::rename(fb.constData(), fa.constData()) != 0) {
        std::rename(fp.constData(), fa.constData());
        flushFolderOf(a);
        return failWith(failure, b, a);
    }
    flushFolderOf(a);
    after(2);
    if (std::rename(fp.constData(), fb.constData()) != 0) {
        // Both go back where they were.
        if (std::rename(fa.constData(), fb.constData()) == 0) std::rename(fp.constData(), fa.constData());
        flushFolderOf(a);
        return failWith(failure, park, b);
    }
    flushFolderOf(b);
    after(3);
    return true;
}

}  // namespace vlt::folders
