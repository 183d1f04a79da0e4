/*
 * Writes a printout's lines into up to two text files at once, one byte per character and each
 * line ended by CR LF. The DOS file goes through code page 737 via StrTo737, and the Windows file
 * through windows-1253. Every line is also kept in m_lines. Calls go open (or openInMemory), then
 * line for each line, then close, which writes the buffered rest and commits both files. The rest
 * keeps the print queue's command and name in the settings and hands a finished file to that
 * command.
 */
#include "books/TextPrintout.h"

#include <array>
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStringEncoder>

#include "core/Common.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/ShortText.h"

namespace vlt::books {

namespace {
const QByteArray kLineEnd("\r\n");
const QString kCommandKey = QStringLiteral("TextPrintCommand");
const QString kQueueKey = QStringLiteral("TextPrintQueue");


// A byte table over the characters of the basic plane, filled as characters are met: the
// byte of the code page for each, "?" where the code page lacks it.
class ByteTable {
public:
    // Every slot starts at -1, meaning not yet looked up. A stored byte is kept as 0 to 255, so it
    // never looks unset.
    explicit ByteTable(std::function<char(QChar)> make) : m_make(std::move(make)) { m_bytes.fill(-1); }
    char operator()(QChar c) {
        qint16& v = m_bytes[c.unicode()];
        // The code page is asked once per character; later lookups only read the table.
        if (v < 0) v = qint16(uchar(m_make(c)));
        return char(v);
    }

private:
    // One slot per UTF-16 unit, 65536 in all.
    std::array<qint16, 65536> m_bytes;
    std::function<char(QChar)> m_make;
};

char byte737(QChar c) {
    static ByteTable table([](QChar ch) {
        const QByteArray b = StrTo737(QString(ch));
        // A character StrTo737 cannot give yields an empty result and so '?'. Only the first byte
        // of the result is used.
        return b.isEmpty() ? '?' : b[0];
    });
    return table(c);
}

char byte1253(QChar c) {
    static ByteTable table([](QChar ch) {
        QStringEncoder encode("windows-1253");
        const QByteArray b = encode(QString(ch));
        // Anything other than exactly one byte without an error counts as missing from the code
        // page.
        return b.size() == 1 && !encode.hasError() ? b[0] : '?';
    });
    return table(c);
}

// A line through a byte table (one byte per character), then the line end, onto the buffer.
void appendLine(QByteArray& buffer, const QString& text, char (*byteOf)(QChar)) {
    const qsizetype at = buffer.size();
    // Makes room for the worst case, one byte per unit plus CR LF. The resize at the end trims
    // what surrogate pairs saved.
    buffer.resize(at + text.size() + 2);
    char* out = buffer.data() + at;
    const QChar* in = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = in[i];
        // A surrogate pair is one character beyond the basic plane and becomes a single '?',
        // keeping one byte per character.
        if (c.isHighSurrogate() && i + 1 < n && in[i + 1].isLowSurrogate()) {
            *out++ = '?';  // outside the code page
            ++i;
        } else {
            *out++ = byteOf(c);
        }
    }
    *out++ = '\r';
    *out++ = '\n';
    buffer.resize(out - buffer.constData());
}

constexpr qsizetype kFlushAt = 1 << 16;

}  // namespace

// Takes characters 3 to 9 of afm: "123456789" gives "3456789", and a shorter afm gives fewer.
QString printFileStem(const QString& afm) { return afm.mid(2, 7); }

// The path is the data root's Temp folder, then the prefix letter, the stem and .txt.
QString textPrintFile(char prefix, const QString& afm) {
    return QDir(paths::dataRoot()).filePath(QStringLiteral("Temp/") + QLatin1Char(prefix) + printFileStem(afm) +
                                            QStringLiteral(".txt"));
}

QString cannotWriteMessage(const QString& path) { return output::cannotWriteMessage(path); }

TextPrintout::TextPrintout() = default;
TextPrintout::~TextPrintout() = default;

bool TextPrintout::open(const QString& dosPath, const QString& windowsPath) {
    m_lines.clear();
    m_dosBuffer.clear();
    m_winBuffer.clear();
    m_error.clear();
    // An empty path means that file is not written. The folder is made first so that opening can
    // succeed.
    const auto openOne = [this](const QString& path, std::unique_ptr<output::OutputFile>& file) {
        file.reset();
        if (path.isEmpty()) return true;
        QDir().mkpath(QFileInfo(path).absolutePath());
        file = std::make_unique<output::OutputFile>();
        if (!file->open(path)) {
            m_error = file->errorText();
            file.reset();
            return false;
        }
        return true;
    };
    // If either file fails to open, both are dropped, so a failed open leaves no file open.
    // m_error holds the failing file's text.
    if (!openOne(dosPath, m_dos) || !openOne(windowsPath, m_win)) {
        m_dos.reset();
        m_win.reset();
        return false;
    }
    return true;
}

void TextPrintout::openInMemory() {
    m_dos.reset();
    m_win.reset();
    m_lines.clear();
    m_error.clear();
}

void TextPrintout::line(const QString& text) {
    m_lines.append(text);
    if (m_dos) {
        appendLine(m_dosBuffer, text, byte737);
        // Encoded bytes gather per file and are written in pieces of at least 64 kB rather than
        // line by line.
        if (m_dosBuffer.size() >= kFlushAt) {
            m_dos->device().write(m_dosBuffer);
            m_dosBuffer.truncate(0);
        }
    }
    if (m_win) {
        appendLine(m_winBuffer, text, byte1253);
        if (m_winBuffer.size() >= kFlushAt) {
            m_win->device().write(m_winBuffer);
            m_winBuffer.truncate(0);
        }
    }
}

bool TextPrintout::close() {
    bool ok = true;
    if (m_dos) m_dos->device().write(m_dosBuffer);
    if (m_win) m_win->device().write(m_winBuffer);
    m_dosBuffer.clear();
    m_winBuffer.clear();
    // Commits each file even after the other fails. The first error text is kept, and both files
    // are reset either way.
    for (std::unique_ptr<output::OutputFile>* f : {&m_dos, &m_win}) {
        if (!*f) continue;
        if (!(*f)->commit()) {
            if (m_error.isEmpty()) m_error = (*f)->errorText();
            ok = false;
        }
        f->reset();
    }
    return ok;
}

// ---- Print queue ------------------------------------------------------------------------------

QString printQueueCommand() {
    const QString v = paths::settings().value(kCommandKey).toString();
    // With no command stored, lp is used.
    return v.isEmpty() ? QStringLiteral("lp") : v;
}
void setPrintQueueCommand(const QString& program) { paths::settings().setValue(kCommandKey, program); }
QString printQueueName() { return paths::settings().value(kQueueKey).toString(); }
void setPrintQueueName(const QString& name) { paths::settings().setValue(kQueueKey, name); }

QString printQueueNotStartedMessage(const QString& program) {
    return QStringLiteral("Η εκτύπωση δεν έγινε: δεν ήταν δυνατή η εκκίνηση του προγράμματος εκτύπωσης \"%1\".")
        .arg(program);
}

QString printQueueFailedMessage(const QString& program, int exitCode, const QString& detail) {
    QString text = QStringLiteral("Η εκτύπωση δεν έγινε: το πρόγραμμα εκτύπωσης \"%1\" τερμάτισε με σφάλμα (κωδικός %2).")
                       .arg(program)
                       .arg(exitCode);
    if (!detail.isEmpty()) text += QLatin1Char(' ') + detail;
    return text;
}

// `TextPrn.exe`: the DOS file goes to the print queue.
bool sendToPrintQueue(const QString& file, QWidget* parent) {
    const QString program = printQueueCommand();
    QStringList args;
    const QString queue = printQueueName();
    // The queue goes as -d name only when one is set. The file is passed as an absolute path with
    // native separators.
    if (!queue.isEmpty()) args << QStringLiteral("-d") << queue;
    args << QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args, QIODevice::ReadOnly);
    // Waits up to 10 seconds for the command to start and 60 for it to finish. A run past that is
    // killed, given one more second, and reported with code -1.
    if (!p.waitForStarted(10000)) {
        Dialogs::error(printQueueNotStartedMessage(program), parent);
        return false;
    }
    // Closing the input channel tells the command that no data follows on its standard input.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(1000);
        Dialogs::error(printQueueFailedMessage(program, -1, {}), parent);
        return false;
    }
    // A crash or a nonzero exit reports the command's trimmed standard error, passed through
    // shortenedText with a limit of 300.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString detail = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        Dialogs::error(printQueueFailedMessage(program, p.exitCode(), shortenedText(detail, 300)), parent);
        return false;
    }
    return true;
}

}  // namespace vlt::books
