// A return's page on the screen repaints only what a repaint asks for (a control over it, a part
// scrolled into view): the page painted so, piece by piece, is the page painted whole.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include "vat/PagePainter.h"
#include "vat/ReturnPages.h"
#include "vat/TfiF2.h"
#include "vat/TfiF3.h"

namespace vlt::vat {
namespace {

QImage paintedWhole(ReturnPage& page) {
    QImage image(page.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    page.render(&image);
    return image;
}

// The page painted in tiles of the given size, each through a paint event of its own rectangle.
QImage paintedInTiles(ReturnPage& page, const QSize& tile) {
    QImage image(page.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    for (int y = 0; y < page.height(); y += tile.height())
        for (int x = 0; x < page.width(); x += tile.width()) {
            const QRect piece(QPoint(x, y), tile);
            page.render(&image, piece.topLeft(), QRegion(piece));
        }
    return image;
}

TEST(ReturnPagePaint, APageRepaintedPieceByPieceIsThePagePaintedWhole) {
    const struct {
        const char* name;
        const PageTable& table;
    } tables[] = {{"F1 of 2010", f1PageTable()}, {"F1 of 2011", f1PageTable2011()}, {"F1 of 2016", f1PageTable2016()},
                  {"F2", f2PageTable()},         {"F3", f3PageTable()}};
    for (const auto& t : tables) {
        for (int n = 1; n <= t.table.pageCount; ++n) {
            SCOPED_TRACE(std::string(t.name) + ", page " + std::to_string(n));
            ReturnPage page(t.table, n);
            // At its own width and wider, as a scroll area may give it.
            for (const int width : {ReturnPage::kWidthPx, ReturnPage::kWidthPx + 337}) {
                page.resize(width, page.height());
                const QImage whole = paintedWhole(page);
                // Tiles that cut through boxes, codes and captions, rows and columns alike.
                for (const QSize tile : {QSize(53, 41), QSize(width, 17), QSize(29, page.height())}) {
                    const QImage pieces = paintedInTiles(page, tile);
                    EXPECT_TRUE(pieces == whole) << "width " << width << ", tiles " << tile.width() << "x" << tile.height();
                }
            }
        }
    }
}

}  // namespace
}  // namespace vlt::vat
