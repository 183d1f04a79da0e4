#pragma once
// Whether a window shows its words whole: every visible label, button, check box, radio button,
// group title, grid header, grid cell and edit text (dates and amounts in their edits included)
// measured with the font it is drawn in against the room it is given, every label against the
// part of the window it is not clipped from, and no two visible controls with texts of one parent
// (status-bar panels, fields of a form) drawn over each other.
#include <QSize>
#include <QStringList>

class QWidget;

namespace vlt::test {

// The texts of the window's visible widgets that are wider than their room (elided, cut short
// or clipped), each as "<class> <objectName>: <text>"; empty when every text shows whole. Grid
// cells are measured on their first `gridRows` rows.
QStringList unfitTexts(QWidget& window, int gridRows = 60);

// Fills every visible amount edit of the window (a TEditReal that is not a rate, quantity or
// measure, nor a number of its own decimals) with the widest amount it holds, the amount limit's
// (-kLargestAmount, "-99.999.999.999,99"), and every total or sum made wide enough for a widest
// text of its own (fit::reserveWidest: a line edit or a label, its hidden panel shown) with that
// text, without the fields' own reactions; returns how many. `sums`, when given, gets the object
// names of the totals and sums filled so.
int fillWidestAmounts(QWidget& window, QStringList* sums = nullptr);

// The scroll areas of the window (a grid or a list aside) that show a sideways scroll bar, each as
// "<objectName>: <contents width> px in <viewport width> px": a form that must be scrolled sideways
// to be filled.
QStringList sidewaysScrolled(QWidget& window);

// The screen the windows are checked for.
inline QSize checkedScreen() { return {1366, 768}; }

}  // namespace vlt::test
