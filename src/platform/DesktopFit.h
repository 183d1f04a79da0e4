#pragma once
// What every window of the program gets from the desktop, installed once on the application
// (main() and the tests that check it):
// - A drop-down, spin box or number edit takes the mouse wheel only while it has the focus; the
//   wheel over one without the focus scrolls the window around it and changes nothing. The
//   wheel gives them no focus either.
// - A window is never narrower than its title, and a label of fixed width never narrower than
//   its text (the one width rule of FitWidth.h), when the window first shows; a window sized to
//   its contents keeps the height its contents need at the new width (no empty strip below).
// - The columns of a file dialog's detail view are never narrower than their captions.
// - A masked edit (a date) is never narrower than its mask filled in.
// - A drop-down asks room for at most 40 characters, whatever its entries: a long entry (a
//   branch of 100 characters) never widens its window; its list opens as wide as the widest
//   entry within the screen, and a long entry carries its whole text as a tool tip.
#include <QObject>

class QApplication;
class QHeaderView;
class QWidget;

namespace vlt {

class DesktopFit : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Installs one filter on the application (a second call changes nothing).
    static void install(QApplication& app);
    // Everything a window of the program gets from the desktop at start: the filter, the
    // program's icon and the Greek texts of Qt's own windows (GreekQtTexts).
    static void installDesktop(QApplication& app);
    // Widens a window to its title and its fixed-width labels to their texts; a window whose
    // height was that of its contents gets the height they need at the new width.
    static void fitWindow(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Widens each section of a header that is narrower than its caption (with its margins and sort mark).
void fitHeaderCaptions(QHeaderView& header);

// A control whose value the wheel would change: a drop-down or a spin box (dates included).
bool takesWheelForValue(const QWidget& w);

}  // namespace vlt
