/*
 * Writes a file through a hidden side file in its target's folder and moves that file over the
 * target only once it is complete and on disk. writeFile and OutputFile take the same steps:
 * prepareFolder checks the folder and clears a leftover side file, the caller fills the side file,
 * and commitSide syncs it, renames it and syncs the folder. Every failure removes the side file
 * and sets the message from cannotWriteMessage. OutputFile keeps the open side file from open
 * until commit or discard, and its destructor discards.
 */
#include "platform/OutputFile.h"

#include <QDir>
#include <QFileInfo>

#include "platform/FileSystem.h"

namespace vlt::output {

namespace {

// The target's folder must exist (a writer that makes it does so first).
bool prepareFolder(const QString& target) {
    // The folder is only checked, never created, so a missing folder fails before any file is
    // touched.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) return false;
    const QString side = sidePath(target);
    // A side file left by a killed run must go first; if it cannot be removed, the write fails.
    return !QFileInfo::exists(side) || QFile::remove(side);
}

}  // namespace

QString sidePath(const QString& target) {
    const QFileInfo info(target);
    // Example: "/data/book.txt" gives "/data/.book.txt.part", beside the target.
    return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".part"));
}

QString cannotWriteMessage(const QString& target) {
    return QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου \"%1\".").arg(QDir::toNativeSeparators(target));
}

bool commitSide(const QString& side, const QString& target) {
    // The bytes reach the disk before the name changes, so a crash after the move finds a whole
    // file; the move itself is one step (rename replaces the target atomically).
    if (!fsys::syncFile(side) || !fsys::renameReplacing(side, target)) {
        QFile::remove(side);
        return false;
    }
    // The folder sync's result is not checked, since the target is already in place.
    fsys::syncFolder(QFileInfo(target).absolutePath());
    return true;
}

bool writeFile(const QString& target, const std::function<bool(const QString& side)>& write, QString* error) {
    const QString side = sidePath(target);
    // Short-circuit order: write runs only when the folder is ready, and the commit runs only when
    // write reports success.
    const bool ok = prepareFolder(target) && write(side) && commitSide(side, target);
    if (!ok) {
        QFile::remove(side);
        if (error) *error = cannotWriteMessage(target);
    }
    return ok;
}

bool writeBytes(const QString& target, const QByteArray& bytes, QString* error) {
    return writeFile(
        target,
        [&bytes](const QString& side) {
            QFile f(side);
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
        },
        error);
}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const QString& target) {
    // Reopening drops an earlier uncommitted side file, so one object can serve several targets.
    discard();
    m_target = target;
    m_error.clear();
    if (prepareFolder(target)) {
        m_file = std::make_unique<QFile>(sidePath(target));
        if (m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) return true;
        m_file.reset();
    }
    m_error = cannotWriteMessage(target);
    return false;
}

bool OutputFile::commit() {
    if (!m_file) return false;
    const QString side = m_file->fileName();
    // The error state is checked as well, so a failed write made through device() earlier also
    // fails the commit.
    bool ok = m_file->flush() && m_file->error() == QFileDevice::NoError;
    m_file->close();
    m_file.reset();
    ok = ok && commitSide(side, m_target);
    if (!ok) {
        QFile::remove(side);
        m_error = cannotWriteMessage(m_target);
    }
    return ok;
}

// Does nothing after commit, because commit already reset m_file, so the destructor never touches
// a committed target.
void OutputFile::discard() {
    if (!m_file) return;
    const QString side = m_file->fileName();
    m_file->close();
    m_file.reset();
    QFile::remove(side);
}

}  // namespace vlt::output
