#pragma once
// Every file the program writes for the user (book text files, PDFs, prints to a PDF file,
// workbooks, XML files, backups) goes through here: it is written into a hidden side file in the
// target's folder (".<name>.part"), flushed to disk and moved over the target in one step only
// when whole. A failure, or a process killed half-way, leaves the earlier target as it was; the
// side file of a killed run is removed by the next write of the same target.
//
//   QString error;
//   if (!output::writeFile(path, [&](const QString& side) { return writeInto(side); }, &error)) ...
//
//   output::OutputFile f;                       // a file written piece by piece
//   if (!f.open(path)) ...f.errorText()...
//   f.device().write(bytes);
//   if (!f.commit()) ...                        // destroyed uncommitted: the side file goes
#include <QFile>
#include <QString>
#include <functional>
#include <memory>

namespace vlt::output {

// The hidden side file beside target.
QString sidePath(const QString& target);
// "Δεν ήταν δυνατή η εγγραφή του αρχείου "<target>"." with the target in native separators.
QString cannotWriteMessage(const QString& target);
// Flushes the side file to disk and moves it over target (then flushes the folder); removes the
// side file and returns false when a step fails.
bool commitSide(const QString& side, const QString& target);
// Writes target through its side file (its folder must exist): removes a side file left behind, lets
// write fill the side file by its path and commits it. False (target untouched, no side file,
// error set to cannotWriteMessage when given) when write returns false or a step fails.
bool writeFile(const QString& target, const std::function<bool(const QString& side)>& write,
               QString* error = nullptr);
// writeFile with the bytes as the whole content.
bool writeBytes(const QString& target, const QByteArray& bytes, QString* error = nullptr);

// A file written piece by piece through its side file.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // an uncommitted side file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Removes a side file left behind and opens a new one (the folder must exist).
    bool open(const QString& target);
    bool isOpen() const { return m_file != nullptr; }
    QFile& device() { return *m_file; }
    const QString& target() const { return m_target; }
    // Flushes and moves the side file over the target; false (side file removed) on any error,
    // a failed write before it included.
    bool commit();
    // Drops the side file; the target stays as it was.
    void discard();
    QString errorText() const { return m_error; }

private:
    QString m_target;
    std::unique_ptr<QFile> m_file;
    QString m_error;
};

}  // namespace vlt::output
