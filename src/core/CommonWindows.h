#pragma once
// Small routines of the windows of every subsystem that work on widgets: the password box and the
// tick-box glyphs.
#include <QSet>
#include <QString>

class QWidget;

namespace vlt {

// A modal password box (buttons "OK" and "Cancel"), run through the dialog service; empty when
// cancelled or closed.
QString InputPassword(const QString& caption, const QString& prompt, const QString& defaultText);
// Paints the captions of the window's tick-box buttons (QToolButton with an int property "tag")
// as glyphs: black on white, white on red when down (checked). Tags in excludedTags are left alone;
// a missing tag reads as 0, a tag outside 0..255 is never excluded.
void PaintButtonGlyphs(QWidget* window, const QSet<int>& excludedTags);

}  // namespace vlt
