#include "platform/DesktopFit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "platform/AppIcon.h"
#include "platform/FitWidth.h"
#include "platform/GreekQtTexts.h"

namespace vlt {

namespace {
const char* const kFitted = "vltDesktopFitted";
}

bool takesWheelForValue(const QWidget& w) {
    // The number edits of the program are line edits, which leave the wheel to their parents.
    return qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w);
}

void DesktopFit::install(QApplication& app) {
    if (app.findChild<DesktopFit*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app.installEventFilter(new DesktopFit(&app));
}

void DesktopFit::installDesktop(QApplication& app) {
    QApplication::setWindowIcon(applicationIcon());
    GreekQtTexts::install();
    install(app);
}

void fitHeaderCaptions(QHeaderView& header) {
    const QAbstractItemModel* model = header.model();
    if (!model) return;
    const QFontMetrics fm(header.font());
    QStyle* style = header.style();
    // The margins either side and the room of the sort mark.
    const int room = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) +
                     style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + 8;
    for (int i = 0; i < header.count(); ++i) {
        if (header.isSectionHidden(i)) continue;
        const int needed = fm.horizontalAdvance(model->headerData(i, header.orientation()).toString()) + room;
        if (header.sectionSize(i) < needed) header.resizeSection(i, needed);
    }
}

void DesktopFit::fitWindow(QWidget& window) {
    // Qt sizes the columns of its file dialog's detail view to English samples ("10/29/81
    // 02:02PM"), narrower than their Greek captions ("Ημερομηνία αλλαγής").
    if (qobject_cast<QFileDialog*>(&window))
        for (QHeaderView* header : window.findChildren<QHeaderView*>())
            if (header->orientation() == Qt::Horizontal) fitHeaderCaptions(*header);
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->wordWrap() || label->text().isEmpty() || label->minimumWidth() != label->maximumWidth()) continue;
        const int needed = label->sizeHint().width();
        if (needed > label->maximumWidth()) label->setFixedWidth(needed);
    }
    // A window sized to its contents (wrapped texts take fewer lines when it is wider) stays so
    // when it widens, instead of keeping the height of its narrower self as an empty strip.
    QLayout* layout = window.layout();
    const int oldWidth = window.width();
    const bool heightOfContents =
        layout && layout->hasHeightForWidth() && window.height() == layout->totalHeightForWidth(oldWidth);
    const int title = fit::titleWidth(window);
    if (title > window.minimumWidth() && window.maximumWidth() >= title) window.setMinimumWidth(title);
    if (window.width() < window.minimumWidth()) window.resize(window.minimumWidth(), window.height());
    if (heightOfContents && window.width() != oldWidth) {
        layout->activate();
        const int height = std::max(window.minimumHeight(), layout->totalHeightForWidth(window.width()));
        if (height < window.height()) window.resize(window.width(), height);
    }
}

bool DesktopFit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
        // The wheel would give these the focus, and with it the value.
        if (auto* w = qobject_cast<QWidget*>(watched); w && takesWheelForValue(*w) && w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::Wheel:
        if (auto* w = qobject_cast<QWidget*>(watched); w && takesWheelForValue(*w) && !w->hasFocus()) {
            // Ignored: the application passes the wheel on to the parents, up to the scroll area.
            event->ignore();
            return true;
        }
        break;
    case QEvent::Show:
        if (auto* w = qobject_cast<QWidget*>(watched);
            w && !w->property(kFitted).toBool() &&
            ((w->isWindow() && qobject_cast<QDialog*>(w)) || qobject_cast<QMdiSubWindow*>(w))) {
            w->setProperty(kFitted, true);
            fitWindow(*w);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vlt
