#pragma once
// Draws one page of a page table: ruled boxes, codes and captions, scaled from millimetres to
// the device; the printout also draws each box's value, given by name.
#include <QFont>
#include <QWidget>
#include <functional>

#include "vat/ReturnPages.h"

class QPainter;

namespace vlt::vat {

// The typeface the forms name; Qt's font matching draws the closest installed one.
QString formFontFamily();

// The height in millimetres of a caption's text, and the font it is drawn in at `scale` device
// units per millimetre (a caption's text may hold line breaks).
double captionFontMm(const PageItem& i);
QFont captionFont(const PageItem& i, double scale);

// The value a printed box carries (empty: nothing drawn), by item.
using ValueOf = std::function<QString(const PageItem&)>;

// Paints the page with `scale` device units per millimetre. Without values only the ruled boxes,
// codes and captions are drawn (the screen form lays its controls over them).
void paintPage(QPainter& p, const PageTable& table, int page, double scale, const ValueOf& values = {});

// The drawn page of a screen form: 800 pixels wide (or wider, when its form's boxes need the
// room), its controls laid over it as children at the positions of their boxes.
class ReturnPage : public QWidget {
public:
    ReturnPage(const PageTable& table, int page, int widthPx = kWidthPx, QWidget* parent = nullptr);
    static constexpr int kWidthPx = 800;
    double scale() const { return m_scale; }
    // The rectangle of a box in pixels.
    QRect place(const QRectF& mm) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const PageTable& m_table;
    int m_page;
    double m_scale;
};

}  // namespace vlt::vat
