#pragma once
// The fixed-width text printouts of the books (the monthly book, the journal, the building cost
// book, the pre-printed book pages): one writer that puts every line into a DOS file (code page
// 737, for an impact printer on continuous paper) and, when asked, into a Windows file (code
// page 1253, read back by the report forms), and the hand-over of the DOS file to the system's
// print queue.
//
//   TextPrintout out;
//   if (!out.open(textPrintFile('D', afm), textPrintFile('W', afm))) { ...out.errorText()... }
//   out.condensed();
//   out.line(QStringLiteral("| ...  |"));
//   out.formFeed();
//   if (!out.close()) { ... }
//   const QStringList& lines = out.lines();   // what the Windows file holds
//   sendToPrintQueue(textPrintFile('D', afm), parent);
//
// Lines end with CR LF in both files. A character that code page 1253 lacks is written as "?".
#include <QFile>
#include <algorithm>

#include "platform/OutputFile.h"
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace vlt::books {

// The control lines: a form feed (new page) and the condensed-print character.
inline QString formFeedLine() { return QString(QChar(12)); }
inline QString condensedLine() { return QString(QChar(15)); }
// A run of n blanks or of n dashes (none for n below 1): the fillers of the text columns.
inline QString blanks(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }
inline QString dashes(int n) { return QString(std::max(0, n), QLatin1Char('-')); }

// Characters 3 to 9 of the tax number: what names a company's print files.
QString printFileStem(const QString& afm);
// "Temp/" + prefix + the stem + ".txt" under the data root ('D' DOS, 'W' Windows, 'E' the
// building cost book). The folder is made when missing by TextPrintout::open.
QString textPrintFile(char prefix, const QString& afm);

class TextPrintout {
public:
    TextPrintout();
    ~TextPrintout();
    TextPrintout(const TextPrintout&) = delete;
    TextPrintout& operator=(const TextPrintout&) = delete;

    // Rewrites the DOS file and, when a path is given, the Windows file. False with errorText()
    // when either cannot be written.
    bool open(const QString& dosPath, const QString& windowsPath = {});
    // Keeps the lines only (no file): for previews and tests.
    void openInMemory();

    void line(const QString& text);
    void emptyLine() { line(QString()); }
    void formFeed() { line(formFeedLine()); }
    void condensed() { line(condensedLine()); }

    // Flushes the files and puts each in place of the earlier one, whole; false with errorText()
    // when a write failed (the earlier files then stay). A printout destroyed unclosed leaves the
    // earlier files as they were.
    bool close();

    // Every line written, as text (what the Windows file holds, without line ends).
    const QStringList& lines() const { return m_lines; }
    QString errorText() const { return m_error; }

private:
    std::unique_ptr<output::OutputFile> m_dos;
    std::unique_ptr<output::OutputFile> m_win;
    QByteArray m_dosBuffer;
    QByteArray m_winBuffer;
    QStringList m_lines;
    QString m_error;
};

// The Greek message of a file that cannot be written.
QString cannotWriteMessage(const QString& path);

// ---- Print queue ------------------------------------------------------------------------------

// The settings of the print queue: the program that prints a text file (default "lp"), started
// with the file's path as its last argument, and the queue (printer) it prints on ("-d" + name;
// empty: the system's default).
QString printQueueCommand();
void setPrintQueueCommand(const QString& program);
QString printQueueName();
void setPrintQueueName(const QString& name);

// Hands a text file to the print queue: the program is started with an argument list (never
// through a shell) and awaited, since it only queues the file; the file is kept. A program that
// cannot start or ends with an error is reported in Greek over parent; returns true when the
// file was queued.
bool sendToPrintQueue(const QString& file, QWidget* parent = nullptr);
// The Greek texts of the two failures.
QString printQueueNotStartedMessage(const QString& program);
QString printQueueFailedMessage(const QString& program, int exitCode, const QString& detail);

}  // namespace vlt::books
