#pragma once
// Checks shared by the returns' page-table tests.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QStringList>

#include "support/TestSupport.h"
#include "vat/PagePainter.h"
#include "vat/ReturnPages.h"

namespace vlt::vat {

// Every box of the table lies on its page and no two boxes of a page overlap (captions aside).
inline void expectBoxesFitTheirPages(const PageTable& t) {
    for (int page = 1; page <= t.pageCount; ++page) {
        QList<const PageItem*> boxes;
        for (const PageItem* i : t.itemsOf(page))
            if (i->kind != BoxKind::Caption) boxes << i;
        for (int a = 0; a < boxes.size(); ++a) {
            const QRectF r = boxes[a]->mm;
            EXPECT_TRUE(QRectF(0, 0, t.widthMm, t.heightMm).contains(r)) << test::str(boxes[a]->name);
            for (int b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(r.intersects(boxes[b]->mm)) << test::str(boxes[a]->name) << " " << test::str(boxes[b]->name);
        }
    }
}

// Where the letters of a text of the page lie, as the page draws it: its widest line (the box's
// width when it is drawn smaller to fit) from the line's top to its foot (the font's ascent and
// descent, less a pixel a side for the room the face keeps around its letters).
inline QRectF lettersOf(const DrawnCaption& c) {
    const QFontMetricsF fm(c.font);
    const QStringList lines = c.text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
    width = std::min(width, c.box.width());
    const double height = std::min(fm.height() * lines.size(), c.box.height());
    const double left = (c.align & Qt::AlignHCenter) ? c.box.center().x() - width / 2 : c.box.left();
    const double top = (c.align & Qt::AlignBottom) ? c.box.bottom() - height : c.box.center().y() - height / 2;
    return QRectF(left, top + 1, width, height - 2);
}

// Where the ink of a text of the page lies, as the page draws it: across as lettersOf, down from
// the top of its first line's letters (accents included) to the foot of its last line's
// (descenders included), placed as the page places its lines.
inline QRectF inkOf(const DrawnCaption& c) {
    const QFontMetricsF fm(c.font);
    const QStringList lines = c.text.split(QLatin1Char('\n'));
    const double height = fm.height() * lines.size();
    const double top = (c.align & Qt::AlignBottom) ? c.box.bottom() - height
                       : (c.align & Qt::AlignTop)  ? c.box.top()
                                                   : c.box.top() + (c.box.height() - height) / 2;
    const double inkTop = top + fm.ascent() + fm.tightBoundingRect(lines.first()).top();
    const double inkBottom = top + fm.height() * (lines.size() - 1) + fm.ascent() + fm.tightBoundingRect(lines.last()).bottom();
    const QRectF across = lettersOf(c);
    return QRectF(across.left(), inkTop, across.width(), inkBottom - inkTop);
}

// A rectangle laid over the page (a box, a control), by name.
struct OverPage {
    QString name;
    QRectF r;
};

// The page's own texts (captions, the boxes' captions and codes) drawn at `sx` device units per
// millimetre across and `sy` down whose letters run into another text's, or whose ink comes within a
// pixel of another's (a heading touching the caption under it), or run into a box of the
// page (its rule, or the control the screen lays over it: a caption cut at its top by the box
// above it), or into one of `over` (the controls of a screen page); each as "«text» / «other»".
inline QStringList crowdedCaptions(const PageTable& t, int page, double sx, double sy, QList<OverPage> over = {}) {
    struct Letters {
        const PageItem* item;
        QString text;
        QRectF r;
        QRectF ink;
    };
    QList<Letters> letters;
    for (const DrawnCaption& c : pageCaptions(t, page, sx, sy))
        if (!c.text.trimmed().isEmpty()) letters << Letters{c.item, c.text, lettersOf(c), inkOf(c)};
    QList<QPair<const PageItem*, OverPage>> boxes;
    for (const PageItem* i : t.itemsOf(page)) {
        if (i->kind == BoxKind::Caption || i->kind == BoxKind::Frame || (!i->ruled && i->kind != BoxKind::CheckBox)) continue;
        const QRectF r(i->mm.x() * sx, i->mm.y() * sy, i->mm.width() * sx, i->mm.height() * sy);
        boxes << qMakePair(i, OverPage{i->name, r});
    }
    for (const OverPage& o : over) boxes << qMakePair(nullptr, o);
    QStringList out;
    for (qsizetype a = 0; a < letters.size(); ++a) {
        const Letters& l = letters[a];
        for (qsizetype b = a + 1; b < letters.size(); ++b)
            if (l.r.intersects(letters[b].r) || l.ink.adjusted(-1, -1, 1, 1).intersects(letters[b].ink.adjusted(-1, -1, 1, 1)))
                out << QStringLiteral("«%1» / «%2»").arg(l.text, letters[b].text);
        for (const auto& [owner, box] : boxes)
            if (owner != l.item && (box.name.isEmpty() || box.name != l.item->name) && l.r.intersects(box.r))
                out << QStringLiteral("«%1» / %2").arg(l.text, box.name.isEmpty() ? QStringLiteral("a box") : box.name);
    }
    return out;
}

// A text as the page drew it: its words and the pixel size of the font it was drawn in.
struct DrawnText {
    QString text;
    double px = 0;
};

// A device that keeps the texts painted on it, with their fonts, and draws nothing.
class TextRecorder : public QPaintDevice {
public:
    TextRecorder(int width, int height) : m_engine(this), m_width(width), m_height(height) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<DrawnText> texts;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmNumColors: return INT_MAX;
        case PdmWidthMM: return m_width * 254 / 960;
        case PdmHeightMM: return m_height * 254 / 960;
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            const QFont f = item.font();
            m_device->texts << DrawnText{item.text(), f.pixelSize() > 0 ? double(f.pixelSize()) : f.pointSizeF() * 96 / 72};
        }
        Type type() const override { return User; }

    private:
        TextRecorder* m_device;
    };
    mutable Engine m_engine;
    int m_width, m_height;
};

// The texts of page `page` of the table as the screen page draws them at `sx` device units per
// millimetre across and `sy` down, each with the size it was drawn at.
inline QList<DrawnText> drawnTexts(const PageTable& t, int page, double sx, double sy) {
    TextRecorder device(int(t.widthMm * sx) + 1, int(t.heightMm * sy) + 1);
    {
        QPainter p(&device);
        paintPage(p, t, page, sx, sy, {});
    }
    return device.texts;
}

// The page's own texts that the page draws, at `sx` device units per millimetre across and `sy`
// down, smaller than `share` of the size it names for them (a caption too long for its box made
// small to fit it), each as "«text» at n px, m px named".
inline QStringList shrunkTexts(const PageTable& t, int page, double sx, double sy, double share = 0.75) {
    const QList<DrawnCaption> captions = pageCaptions(t, page, sx, sy);
    QStringList out;
    qsizetype from = 0;  // the captions are drawn in their order
    for (const DrawnText& d : drawnTexts(t, page, sx, sy)) {
        const QString piece = d.text.trimmed();
        if (piece.isEmpty()) continue;
        for (qsizetype i = from; i < captions.size(); ++i) {
            if (!QString(captions[i].text).replace(QLatin1Char('\n'), QLatin1Char(' ')).contains(piece)) continue;
            from = i;
            const double named = captions[i].font.pixelSize();
            if (d.px < share * named)
                out << QStringLiteral("«%1» at %2 px, %3 px named").arg(piece).arg(d.px).arg(named);
            break;
        }
    }
    return out;
}

}  // namespace vlt::vat
