#pragma once
// The printout of a scanned document: one A4 portrait page holding the picture in an area of
// 740 × 1050 report pixels (a pixel of the screen, 1/96 inch). A picture that fits is drawn at
// its own size; a larger one is shrunk into the area keeping its proportions. Without a picture
// the page is empty.
#include <QImage>
#include <QSizeF>

class QPagedPaintDevice;
class QWidget;

namespace vlt::report {
struct PrintSetup;
}

namespace vlt::maintenance {

class TfiPrnDocs {
public:
    static constexpr int kAreaWidth = 740;
    static constexpr int kAreaHeight = 1050;

    explicit TfiPrnDocs(const QImage& picture) : m_picture(picture) {}

    // The picture's size on the page, in report pixels.
    static QSizeF drawnSize(const QSize& picture);
    // Millimetres of a report pixel.
    static double millimetresPerPixel() { return 25.4 / 96.0; }

    // qrPrnDocs: paints the page (when it lies in from..to); returns the pages painted.
    int paint(QPagedPaintDevice& device, int from = 1, int to = 0) const;
    bool writePdf(const QString& path) const;
    // The preview on the setup's printer, from which the page can be printed.
    int preview(const report::PrintSetup& setup, QWidget* parent) const;

private:
    QImage m_picture;
};

}  // namespace vlt::maintenance
