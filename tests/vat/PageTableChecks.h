#pragma once
// Checks shared by the returns' page-table tests.
#include <gtest/gtest.h>

#include <QList>
#include <QRectF>

#include "support/TestSupport.h"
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

}  // namespace vlt::vat
