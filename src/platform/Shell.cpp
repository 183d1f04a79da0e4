/*
 * Every opening goes through one stored opener; while it is empty, the desktop's handler is used.
 * openWritten adds a message naming the written file when opening fails.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>

#include "platform/Dialogs.h"

namespace vlt::shell {
namespace {
Opener& opener() {
    static Opener o;
    return o;
}
}  // namespace

bool open(const QUrl& url) {
    if (!url.isValid()) return false;
    // A non-empty opener from setOpener replaces the desktop entirely, and its answer is returned
    // as is.
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

QString noOpenerMessage(const QString& path) {
    return QStringLiteral("Το αρχείο \"%1\" δημιουργήθηκε, αλλά δεν βρέθηκε πρόγραμμα που να το ανοίγει.")
        .arg(QDir::toNativeSeparators(path));
}

bool openWritten(const QString& path, QWidget* parent) {
    if (open(QUrl::fromLocalFile(path))) return true;
    Dialogs::message(noOpenerMessage(path), Icon::Information, parent);
    return false;
}

void setOpener(Opener o) { opener() = std::move(o); }

}  // namespace vlt::shell
