#pragma once
// The typeface of the official forms (the return pages, the painted forms and their printouts).
// The forms were drawn for Arial; the program draws them in Liberation Sans, which has Arial's
// metrics, loaded from the files the set-up installs (fonts-liberation2), so that no substitution
// of the desktop's font matching decides a form's layout.
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;
class QWindow;

namespace vlt::report {

// The family the forms are drawn in: the family the loaded font files report. Without the files,
// "Liberation Sans" where the font matching knows that family, else "Arial" as the forms name it
// (the desktop's substitute then draws the forms; a warning names the missing files once).
// Needs a QGuiApplication; without one it answers "Arial" and loads nothing.
QString formFontFamily();

// The family a form's text is drawn in for a family the form or a print option names: the faces
// the forms themselves name ("Arial", "MS Sans Serif") become formFontFamily(); any other family,
// a user's choice, stays as named.
QString formFamilyFor(const QString& named);

// The forms' face at `pixelSize` pixels, in its own family whatever the desktop's interface font:
// what a form's page on screen (its size, its boxes, their texts) is drawn and measured in.
QFont formFont(int pixelSize);

// The files formFontFamily() loads, in the folder of the installed package, and the folder
// (VELTRANO_FORM_FONT_DIR when set, for a program installed elsewhere).
QString formFontFolder();
QStringList formFontFiles();

// ---- The forms' face readied before the first form ---------------------------------------------
// The first use in a process of each size, weight and cut of the forms' face pays for its match,
// its file's loading and the shaping and drawing of its first glyphs: a millisecond or more a
// font, tens of milliseconds over the fonts a return's pages draw. FormFontWarmUp pays it while
// the clerk reads the main window, once that window is on the screen: one step a turn of the
// event loop (a font measured over a sample of Greek text and digits, then the sample drawn into
// a small image in two pieces, in the GUI thread, where Qt keeps its fonts), so no turn holds the
// keyboard noticeably. It opens no window.

// The fonts a form draws, asked for in a step of their own when the warm-up comes to them.
using FormFontSource = std::function<QList<QFont>()>;

// What tells the forms' fonts apart in Qt's font cache: family, pixel (or point) size, weight,
// slant and cut; two fonts of one key share what was readied of it.
QString formFontKey(const QFont& f);

class FormFontWarmUp : public QObject {
public:
    // Starts once `shown` is on the screen (shown and exposed: its first paint done or under way)
    // and readies, a step at a time: the forms' face (a file of it a step, as formFontFamily
    // loads them), then the fonts of each source in turn, each key once. Lives as a child of
    // `shown`, and holds the fonts it readied while it lives, so that Qt's font cache keeps them.
    FormFontWarmUp(QWidget& shown, std::vector<FormFontSource> sources);

    // The steps a font takes: measured, then its sample drawn in two pieces.
    static constexpr int kStepsPerFont = 3;

    bool started() const { return m_started; }
    bool finished() const { return m_finished; }
    int steps() const { return m_steps; }
    // The fonts readied, in order, and the longest step.
    const QList<QFont>& readied() const { return m_readied; }
    double longestStepMs() const { return m_longestStepMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void start();
    void step();

    QWidget& m_shown;
    QPointer<QWindow> m_window;
    std::vector<FormFontSource> m_sources;
    size_t m_nextSource = 0;
    QList<QFont> m_pending;
    int m_stage = 0;  // of the first pending font
    QSet<QString> m_keys;
    QList<QFont> m_readied;
    QTimer m_turn;
    bool m_started = false, m_finished = false, m_faceLoaded = false;
    int m_steps = 0;
    double m_longestStepMs = 0;
};

// The program's warm-up on its main window, once per process: while one lives, or once one has
// readied everything, a later call makes none and answers null (a main window that went before
// its warm-up was done leaves the work to the next). What it readies comes from the subsystems'
// sources.
FormFontWarmUp* readyFormFontsOnceShown(QWidget& mainWindow, std::vector<FormFontSource> sources);
// The process's warm-up while it lives (null before readyFormFontsOnceShown).
FormFontWarmUp* formFontWarmUp();

}  // namespace vlt::report
