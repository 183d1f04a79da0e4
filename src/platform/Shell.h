#pragma once
// Opening a document or a web address with the desktop's own handler (a browser, a PDF
// viewer). Every such opening goes through here, so that tests can record what would have been
// opened instead of starting another program.
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace vlt::shell {

// Opens the address with the desktop's handler; false when nothing could open it.
bool open(const QUrl& url);

// Opens a file just written with the desktop's handler; where nothing can open it, says in a
// message over parent where the file was written, so the user can find it.
bool openWritten(const QString& path, QWidget* parent = nullptr);
// "Το αρχείο "path" δημιουργήθηκε, αλλά δεν βρέθηκε πρόγραμμα που να το ανοίγει."
QString noOpenerMessage(const QString& path);

// Replaces the opener (tests record the addresses); an empty opener restores the desktop's.
using Opener = std::function<bool(const QUrl&)>;
void setOpener(Opener opener);

}  // namespace vlt::shell
