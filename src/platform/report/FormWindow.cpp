/*
 * Sizes a form's window to its page. PageScrollArea asks for the whole page plus a vertical scroll
 * bar's width, SideTab asks only for its least room, and SideStrip keeps a row of controls at
 * their own width in a scroll area whose height depends on whether its horizontal bar shows.
 * fitControls recomputes that flag after each resize or relayout of the controls and calls
 * updateGeometry only when it flips, so the layout asks again for stripHeight.
 * showMaximizedAtPageSize sets a subwindow's normal geometry before maximising it.
 */
#include "platform/report/FormWindow.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace vlt::report {

QSize PageScrollArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    const QSize page = widget() ? widget()->sizeHint() : QSize();
    if (!page.isValid()) return QScrollArea::sizeHint();
    // Only the width gains the scroll bar's extent. For example, a 600×800 page with a 1-pixel
    // frame and a 16-pixel extent hints 618×802.
    return page + QSize(frame + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), frame);
}

QSize SideTab::sizeHint() const { return minimumSizeHint(); }

SideStrip::SideStrip(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Across, the room the tab gives it; down, its own height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SideStrip::controlsSize() const {
    const QWidget* w = widget();
    if (!w) return {};
    // This is the largest of the hint, the least hint and any minimum set on the controls, so a
    // set minimum always wins.
    return w->sizeHint().expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize());
}

bool SideStrip::scrollsAcross() const { return widget() && width() - 2 * frameWidth() < controlsSize().width(); }

int SideStrip::stripHeight() const {
    int h = controlsSize().height();
    if (m_across) h += horizontalScrollBar()->sizeHint().height();
    return h + 2 * frameWidth();
}

QSize SideStrip::sizeHint() const { return {controlsSize().width() + 2 * frameWidth(), stripHeight()}; }

QSize SideStrip::minimumSizeHint() const { return {QScrollArea::minimumSizeHint().width(), stripHeight()}; }

void SideStrip::fitControls() {
    QWidget* w = widget();
    if (!w) return;
    const QSize need = controlsSize();
    // The controls are never narrower than the viewport, so they spread over wider room; their
    // width is what drives the horizontal scroll bar.
    w->resize(std::max(viewport()->width(), need.width()), std::max(viewport()->height(), need.height()));
    const bool across = scrollsAcross();
    // Nothing changes unless the scroll bar appears or goes, which keeps updateGeometry from
    // looping through layout requests.
    if (across == m_across) return;
    m_across = across;
    updateGeometry();
}

bool SideStrip::eventFilter(QObject* watched, QEvent* e) {
    // The controls laid out anew (another font, controls added): their room and the strip's
    // height again.
    if (watched == widget() && e->type() == QEvent::LayoutRequest) {
        fitControls();
        updateGeometry();
    }
    return QScrollArea::eventFilter(watched, e);
}

void SideStrip::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    fitControls();
}

void showMaximizedAtPageSize(QMdiSubWindow& sub) {
    if (QMdiArea* area = sub.mdiArea()) {
        const QSize room = area->viewport()->size();
        const QSize size = sub.sizeHint().boundedTo(room).expandedTo(sub.minimumSizeHint()).boundedTo(room);
        sub.setGeometry(std::clamp(sub.x(), 0, std::max(0, room.width() - size.width())),
                        std::clamp(sub.y(), 0, std::max(0, room.height() - size.height())), size.width(),
                        size.height());
    }
    sub.showMaximized();
}

}  // namespace vlt::report
