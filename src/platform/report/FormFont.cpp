#include "platform/report/FormFont.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace vlt::report {

namespace {

const QString kNamedFamily = QStringLiteral("Arial");
const QString kOwnFamily = QStringLiteral("Liberation Sans");

// The files of the face loaded so far, and the family the first of them reports.
struct LoadedFormFace {
    QString family;
    QStringList missing;
    int tried = 0;
};
LoadedFormFace& loadedFormFace() {
    static LoadedFormFace face;
    return face;
}

// Loads the next of the face's files (regular, bold, italic, bold italic); false once all were.
bool loadNextFormFontFile() {
    LoadedFormFace& face = loadedFormFace();
    const QStringList files = formFontFiles();
    if (face.tried >= files.size()) return false;
    const QString path = QDir(formFontFolder()).filePath(files[face.tried++]);
    const int id = QFileInfo::exists(path) ? QFontDatabase::addApplicationFont(path) : -1;
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) face.missing << path;
    else if (face.family.isEmpty()) face.family = families.first();
    return true;
}

// Loads the files not loaded yet; the family the first loaded file reports.
QString loadFormFont() {
    while (loadNextFormFontFile()) {
    }
    const LoadedFormFace& face = loadedFormFace();
    if (!face.family.isEmpty()) return face.family;
    if (QFontDatabase::hasFamily(kOwnFamily)) return kOwnFamily;
    qWarning("The forms' font files are missing (%s): the forms are drawn in the desktop's substitute for Arial. "
             "scripts/setup.sh installs them.",
             qPrintable(face.missing.join(QStringLiteral(", "))));
    return kNamedFamily;
}

}  // namespace

QString formFontFolder() {
    const QString dir = qEnvironmentVariable("VELTRANO_FORM_FONT_DIR");
    return dir.isEmpty() ? QStringLiteral("/usr/share/fonts/truetype/liberation2") : dir;
}

QStringList formFontFiles() {
    return {QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("LiberationSans-Bold.ttf"),
            QStringLiteral("LiberationSans-Italic.ttf"), QStringLiteral("LiberationSans-BoldItalic.ttf")};
}

QString formFontFamily() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kNamedFamily;
    static const QString family = loadFormFont();
    return family;
}

QFont formFont(int pixelSize) {
    QFont f(formFontFamily());
    f.setPixelSize(std::max(1, pixelSize));
    return f;
}

QString formFamilyFor(const QString& named) {
    const QString trimmed = named.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(kNamedFamily, Qt::CaseInsensitive) == 0 ||
        trimmed.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return formFontFamily();
    return named;
}

QString formFontKey(const QFont& f) {
    const QString size = f.pixelSize() > 0 ? QStringLiteral("%1px").arg(f.pixelSize())
                                           : QStringLiteral("%1pt").arg(f.pointSizeF());
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(f.family(), size)
        .arg(int(f.weight()))
        .arg(int(f.style()))
        .arg(int(f.stretch()));
}

namespace {

// What the forms write, in pieces drawn a step each: the Greek letters in both cases with their
// accents and the Greek signs; the printable Latin characters (codes, names, digits, the signs of
// amounts and dates) and the typographic ones.
const QStringList& warmUpSample() {
    static const QStringList sample{
        QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΆΈΉΊΌΎΏΪΫ αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώϊϋΐΰ ΄·"),
        QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
                       " €«»–—‘’“”…")};
    return sample;
}

// One stage of readying a font: the first measures the whole sample (the font's engine made and
// the sample shaped), each later one draws a piece of it into an opaque image, as a window's
// backing store is (its glyphs drawn into the engine's cache).
void readyFontStage(const QFont& f, int stage) {
    const QFontMetricsF fm(f);
    if (stage == 0) {
        fm.horizontalAdvance(warmUpSample().join(QLatin1Char(' ')));
        return;
    }
    const QString& text = warmUpSample().at(stage - 1);
    QImage image(QSize(int(std::ceil(fm.horizontalAdvance(text))) + 2, int(std::ceil(fm.height())) + 2),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QPointF(1, 1 + fm.ascent()), text);
}

// The process's warm-up while it lives, and whether it has readied everything (its main window
// may have gone since).
QPointer<FormFontWarmUp>& processWarmUp() {
    static QPointer<FormFontWarmUp> warmUp;
    return warmUp;
}
bool& processFontsReadied() {
    static bool readied = false;
    return readied;
}

}  // namespace

FormFontWarmUp::FormFontWarmUp(QWidget& shown, std::vector<FormFontSource> sources)
    : QObject(&shown), m_shown(shown), m_sources(std::move(sources)) {
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, [this] { step(); });
    shown.installEventFilter(this);
    if (shown.isVisible()) eventFilter(&shown, nullptr);
}

bool FormFontWarmUp::eventFilter(QObject* watched, QEvent* e) {
    if (m_started) return false;
    // Once the window is shown its surface is watched: the first exposure (which paints it) is
    // what the clerk sees; the warm-up follows it.
    if (watched == &m_shown && (!e || e->type() == QEvent::Show) && !m_window) {
        m_window = m_shown.windowHandle();
        if (m_window) m_window->installEventFilter(this);
    }
    if (m_window && m_window->isExposed()) start();
    return false;
}

void FormFontWarmUp::start() {
    m_started = true;
    m_shown.removeEventFilter(this);
    if (m_window) m_window->removeEventFilter(this);
    m_turn.start();
}

void FormFontWarmUp::step() {
    QElapsedTimer t;
    t.start();
    ++m_steps;
    if (!m_faceLoaded) {
        // A file of the face a step, then its family known.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !loadNextFormFontFile()) {
            formFontFamily();
            m_faceLoaded = true;
        }
    } else if (!m_pending.isEmpty()) {
        readyFontStage(m_pending.first(), m_stage);
        if (++m_stage == kStepsPerFont) {
            m_readied << m_pending.takeFirst();
            m_stage = 0;
        }
    } else if (m_nextSource < m_sources.size()) {
        for (const QFont& f : m_sources[m_nextSource++]())
            if (!m_keys.contains(formFontKey(f))) {
                m_keys.insert(formFontKey(f));
                m_pending << f;
            }
    }
    if (m_pending.isEmpty() && m_nextSource >= m_sources.size() && m_faceLoaded) {
        m_turn.stop();
        m_finished = true;
        if (processWarmUp() == this) processFontsReadied() = true;
    }
    m_longestStepMs = std::max(m_longestStepMs, t.nsecsElapsed() / 1e6);
}

FormFontWarmUp* readyFormFontsOnceShown(QWidget& mainWindow, std::vector<FormFontSource> sources) {
    if (processWarmUp() || processFontsReadied()) return nullptr;
    processWarmUp() = new FormFontWarmUp(mainWindow, std::move(sources));
    return processWarmUp();
}

FormFontWarmUp* formFontWarmUp() { return processWarmUp(); }

}  // namespace vlt::report
