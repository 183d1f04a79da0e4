#pragma once
// The one rule for widths on the desktop: a column, label or title is never narrower than the
// text it must show, measured with the font in use; the width a window asks for stays the least
// width. Any grid (a string grid, a model/view table) calls the same functions.
//
//   fit::WidestText widest;
//   for (const QString& t : columnTexts) widest.add(t);
//   view.setColumnWidth(c, fit::columnWidth(given, fit::cellWidth(view, widest)));
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemView;
class QFontMetrics;
class QHeaderView;
class QTableView;
class QWidget;

namespace vlt::fit {

// The widest of many texts. Only the longest ones (by characters) are kept and measured, so a
// column of many thousand rows costs one pass over the lengths and a few measurements.
class WidestText {
public:
    void add(const QString& text);
    // The advance of the widest kept text in the metrics; 0 when none was added.
    int width(const QFontMetrics& fm) const;
    bool isEmpty() const { return m_texts.empty(); }

private:
    static constexpr size_t kKept = 24;
    std::vector<QString> m_texts;  // at most kKept, the longest seen
    qsizetype m_shortest = 0;      // the length of the shortest kept text once full
};

// The width a cell of the view needs to show the texts whole: their widest advance in the
// view's font plus the item's text margins and the grid line. 0 when there is no text.
int cellWidth(const QAbstractItemView& view, const WidestText& texts);
// The width a header section needs for its title (with room for the sort arrow when asked).
int headerWidth(const QHeaderView& header, const QString& title, bool sortMark = false);
// A column's width: the given width, widened to the needed one. A given width of 0 or less (a
// hidden column) stays as given.
int columnWidth(int given, int needed);

// Widens every column of a table view (model/view grids) to its header title and the display
// texts of its rows; least[c] is the width asked for column c (missing: the current width).
void fitColumns(QTableView& view, const std::vector<int>& least = {});

// The width a field needs to show each of the texts whole in its font: a line edit (frame, text
// margins and cursor included), a label (frame, margin and indent) or a drop-down (frame and
// arrow). 0 when there is no text or the field is of another kind.
int fieldWidth(const QWidget& field, const WidestText& texts);
// Makes a line edit or a label that shows an amount or a sum at least as wide as `widest` needs
// in its font (fieldWidth), and names that text as the field's widest (widestText): a window's
// check fills the field with it.
void reserveWidest(QWidget& field, const QString& widest);
// Names `widest` as the field's widest text (widestText) without widening it: for a field whose
// place and font are set by its own layout, which gives it the room that text needs.
void markWidest(QWidget& field, const QString& widest);
// The text reserveWidest or markWidest named; empty for any other field.
QString widestText(const QWidget& field);
// The texts a field shows: a line edit's or a label's text, every entry of a drop-down.
void addFieldTexts(const QWidget& field, WidestText& texts);
// A hash of the texts the fields show (as addFieldTexts reads them), combined with seed: equal
// hashes mean a column fitted to them needs no fitting again.
size_t fieldTextsHash(const std::vector<QWidget*>& fields, size_t seed = 0);
// A column of fields of one width, as one field of every line of a form, under a head: every
// field gets the given width widened to the texts they show and the samples of their format (a
// given width of 0 or less stays); the head, when there is one, that width plus headExtra.
// Widths are set only where they change. Returns the column's width.
int fitFieldColumn(const std::vector<QWidget*>& fields, int given, const QStringList& samples = {},
                   QWidget* head = nullptr, int headExtra = 0);

// The width a window needs for its title in the title bar (the frame's buttons and icon
// included), in the desktop's font.
int titleWidth(const QWidget& window);

}  // namespace vlt::fit
