#include "platform/report/FormWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

namespace vlt::report {

QSize PageScrollArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    const QSize page = widget() ? widget()->sizeHint() : QSize();
    if (!page.isValid()) return QScrollArea::sizeHint();
    return page + QSize(frame + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), frame);
}

QSize SideTab::sizeHint() const { return minimumSizeHint(); }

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
