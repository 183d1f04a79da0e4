#include "books/TextPrintout.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStringEncoder>

#include "core/Common.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

namespace vlt::books {

namespace {
const QByteArray kLineEnd("\r\n");
const QString kCommandKey = QStringLiteral("TextPrintCommand");
const QString kQueueKey = QStringLiteral("TextPrintQueue");
}  // namespace

QString printFileStem(const QString& afm) { return afm.mid(2, 7); }

QString textPrintFile(char prefix, const QString& afm) {
    return QDir(paths::dataRoot()).filePath(QStringLiteral("Temp/") + QLatin1Char(prefix) + printFileStem(afm) +
                                            QStringLiteral(".txt"));
}

QString cannotWriteMessage(const QString& path) {
    return QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου \"%1\".").arg(QDir::toNativeSeparators(path));
}

TextPrintout::TextPrintout() = default;
TextPrintout::~TextPrintout() = default;

bool TextPrintout::open(const QString& dosPath, const QString& windowsPath) {
    m_lines.clear();
    m_error.clear();
    const auto openOne = [this](const QString& path, std::unique_ptr<QFile>& file) {
        if (path.isEmpty()) return true;
        QDir().mkpath(QFileInfo(path).absolutePath());
        file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = cannotWriteMessage(path);
            file.reset();
            return false;
        }
        return true;
    };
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
        QByteArray b = StrTo737(text);
        b += kLineEnd;
        m_dos->write(b);
    }
    if (m_win) {
        QByteArray b = m_1253(text);
        b += kLineEnd;
        m_win->write(b);
    }
}

bool TextPrintout::close() {
    bool ok = true;
    for (std::unique_ptr<QFile>* f : {&m_dos, &m_win}) {
        if (!*f) continue;
        if (!(*f)->flush() || (*f)->error() != QFileDevice::NoError) {
            if (m_error.isEmpty()) m_error = cannotWriteMessage((*f)->fileName());
            ok = false;
        }
        (*f)->close();
        f->reset();
    }
    return ok;
}

// ---- Print queue ------------------------------------------------------------------------------

QString printQueueCommand() {
    const QString v = paths::settings().value(kCommandKey).toString();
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
    if (!queue.isEmpty()) args << QStringLiteral("-d") << queue;
    args << QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args, QIODevice::ReadOnly);
    if (!p.waitForStarted(10000)) {
        Dialogs::error(printQueueNotStartedMessage(program), parent);
        return false;
    }
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(1000);
        Dialogs::error(printQueueFailedMessage(program, -1, {}), parent);
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString detail = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        Dialogs::error(printQueueFailedMessage(program, p.exitCode(), detail.left(300)), parent);
        return false;
    }
    return true;
}

}  // namespace vlt::books
