#pragma once
// Checks shared by the returns' page-table tests.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QList>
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

// A rectangle laid over the page (a box, a control), by name.
struct OverPage {
    QString name;
    QRectF r;
};

// The page's own texts (captions, the boxes' captions and codes) drawn at `sx` device units per
// millimetre across and `sy` down whose letters run into another text's or into a box of the
// page (its rule, or the control the screen lays over it: a caption cut at its top by the box
// above it), or into one of `over` (the controls of a screen page); each as "«text» / «other»".
inline QStringList crowdedCaptions(const PageTable& t, int page, double sx, double sy, QList<OverPage> over = {}) {
    struct Letters {
        const PageItem* item;
        QString text;
        QRectF r;
    };
    QList<Letters> letters;
    for (const DrawnCaption& c : pageCaptions(t, page, sx, sy))
        if (!c.text.trimmed().isEmpty()) letters << Letters{c.item, c.text, lettersOf(c)};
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
            if (l.r.intersects(letters[b].r)) out << QStringLiteral("«%1» / «%2»").arg(l.text, letters[b].text);
        for (const auto& [owner, box] : boxes)
            if (owner != l.item && (box.name.isEmpty() || box.name != l.item->name) && l.r.intersects(box.r))
                out << QStringLiteral("«%1» / %2").arg(l.text, box.name.isEmpty() ? QStringLiteral("a box") : box.name);
    }
    return out;
}

}  // namespace vlt::vat
