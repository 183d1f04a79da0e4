/*
 * Lays out and paints the one-page printout of a scanned picture, and feeds it to PDF output and
 * to print preview. paint sets an A4 portrait layout with fixed millimetre margins, then draws the
 * picture at its drawnSize, turned from report pixels into device dots. writePdf and preview both
 * go through paint; preview limits it to the page span the printer asks for.
 */
#include "maintenance/docs/TfiPrnDocs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "platform/report/PrintSetup.h"
#include "platform/report/Printout.h"

namespace vlt::maintenance {

namespace {
// The area of 740 × 1050 pixels (195.8 × 277.8 mm) fits on A4 between these margins.
const QMarginsF kMarginsMm(7, 9, 7, 9);
}  // namespace

QSizeF TfiPrnDocs::drawnSize(const QSize& picture) {
    if (picture.isEmpty()) return {};
    if (picture.width() <= kAreaWidth && picture.height() <= kAreaHeight) return QSizeF(picture);
    // Example: a 1480 × 1050 picture gives scale min(740/1480, 1050/1050) = 0.5 and is drawn 740 ×
    // 525; a 700 × 900 picture fits and keeps its size.
    const double scale = std::min(double(kAreaWidth) / picture.width(), double(kAreaHeight) / picture.height());
    return QSizeF(picture.width() * scale, picture.height() * scale);
}

int TfiPrnDocs::paint(QPagedPaintDevice& device, int from, int to) const {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm, QPageLayout::Millimeter));
    return report::paintPages(device, 1, from, to, [this, &device](QPainter& p, int) {
        if (m_picture.isNull()) return;
        // Report pixels become millimetres (25.4/96 each) and then device dots, so a 740-pixel
        // width is about 195.8 mm on any device.
        const QSizeF size = drawnSize(m_picture.size()) * (millimetresPerPixel() * report::dotsPerMm(device));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), size), m_picture);
    });
}

bool TfiPrnDocs::writePdf(const QString& path) const {
    return report::paintPdf(path, QPageLayout::Portrait, QString(), [this](QPagedPaintDevice& d) { return paint(d); });
}

int TfiPrnDocs::preview(const report::PrintSetup& setup, QWidget* parent) const {
    return report::runPreview(setup, parent, [this](QPrinter& printer) {
        const report::PageSpan pages = report::printedPages(printer);
        return paint(printer, pages.from, pages.to);
    });
}

}  // namespace vlt::maintenance
