#pragma once
// Two folders change places. Where the file system can, in one step (renameat2 with
// RENAME_EXCHANGE): a kill leaves both as they were or both exchanged. Where it cannot (exFAT and
// FAT, the usual USB sticks, and some network file systems answer EINVAL), by three renames
// through a parking name:
//   1. a -> park    2. b -> a    3. park -> b
// A kill between two of them leaves a folder parked; the caller names the parking place, so it
// knows where to look for it afterwards.
#include <QString>
#include <functional>

namespace vlt::folders {

// The move that failed: from where to where.
struct ExchangeFailure {
    QString from;
    QString to;
};

// a and b (existing entries in one file system) change places; the folder holding a is flushed
// to disk afterwards. The parking name must be free. False, with the move that failed, when the
// exchange could not be done: then a and b are where they were (a failed rename puts back what
// the ones before it moved).
bool exchange(const QString& a, const QString& b, const QString& park, ExchangeFailure* failure = nullptr);

// For tests: the three renames even where one step would do (renamesOnly), and a call after each
// of them with its number (1, 2, 3). Whatever the call does there (ends the process, throws) leaves
// the folders as that rename left them. An empty seam is the program's own way.
struct ExchangeSeam {
    bool renamesOnly = false;
    std::function<void(int step)> afterRename;
};
void setExchangeSeam(ExchangeSeam seam);

}  // namespace vlt::folders
