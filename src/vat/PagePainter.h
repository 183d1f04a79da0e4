#pragma once
// Draws one page of a page table: ruled boxes, codes and captions, scaled from millimetres to
// the device; the printout also draws each box's value, given by name.
#include <QFont>
#include <QList>
#include <QWidget>
#include <functional>

#include "vat/ReturnPages.h"

class QPainter;

namespace vlt::vat {

// The typeface the forms are drawn in: the program's own, with the metrics of the Arial they name.
QString formFontFamily();

// The height in millimetres of a caption's text, and the font it is drawn in at `scale` device
// units per millimetre (a caption's text may hold line breaks).
double captionFontMm(const PageItem& i);
QFont captionFont(const PageItem& i, double scale);

// The value a printed box carries (empty: nothing drawn), by item.
using ValueOf = std::function<QString(const PageItem&)>;

// A text of the page's own (a caption, a box's caption above it, a box's code) as the page draws
// it: in `box` (device units), aligned so, in `font`; a text wider than its box is drawn smaller
// (or on two lines) within it.
struct DrawnCaption {
    const PageItem* item = nullptr;
    QString text;
    QFont font;
    QRectF box;
    Qt::Alignment align;
};
// The page's own texts at `sx` device units per millimetre across and `sy` down (their fonts
// sized by `sy`), in drawing order.
QList<DrawnCaption> pageCaptions(const PageTable& table, int page, double sx, double sy);
// The fonts of those texts on every page of the table, their sizes at `sy` device units per
// millimetre down (without working out their boxes), each once.
QList<QFont> pageCaptionFonts(const PageTable& table, double sy);

// Paints the page with `scale` device units per millimetre. Without values only the ruled boxes,
// codes and captions are drawn (the screen form lays its controls over them).
void paintPage(QPainter& p, const PageTable& table, int page, double scale, const ValueOf& values = {});
// The same with `sx` device units per millimetre across and `sy` down: the page drawn wider than
// its paper keeps the rows, lines and texts of its height.
void paintPage(QPainter& p, const PageTable& table, int page, double sx, double sy, const ValueOf& values);

// The drawn page of a screen form. Down the page it keeps the scale of the page 800 pixels wide
// (its rows, lines and texts); across it takes the width it is given (by its scroll area), from
// 800 pixels up to its maximum width, so its boxes grow sideways into the room of the screen.
// Its controls lie over it as children at the positions of their boxes, laid out again whenever
// its width changes. The page and everything over it (its boxes, check boxes and labels) are in
// the forms' face (pageFont), whatever the desktop's interface font.
class ReturnPage : public QWidget {
public:
    ReturnPage(const PageTable& table, int page, QWidget* parent = nullptr);
    static constexpr int kWidthPx = 800;
    // The font of the page, which its controls inherit: the forms' face at 12 pixels (Arial's 9
    // points on a screen of 96 dots an inch); each box sizes it to its own height.
    static QFont pageFont();
    // Device units per millimetre across (the page's width now) and down (of the page at 800).
    double scaleX() const { return width() / m_table.widthMm; }
    double scaleY() const { return m_scaleY; }
    // The rectangle of a box in pixels, at the page's width now; and at `sx` pixels per
    // millimetre across and `sy` down (its height depends on `sy` alone).
    QRect place(const QRectF& mm) const;
    static QRect placeAt(const QRectF& mm, double sx, double sy);
    // Runs `lay` now and again whenever the page's width has changed: it sets controls over the
    // page at its width. Layouts run in the order they were added.
    void addLayout(std::function<void()> lay);
    // The page at its normal scale: 800 pixels wide (or the least width its amount boxes need,
    // up to its maximum width) and its height.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void layOut();

    const PageTable& m_table;
    int m_page;
    double m_scaleY;
    QList<std::function<void()>> m_layouts;
    int m_laidOutWidth = 0;
};

}  // namespace vlt::vat
