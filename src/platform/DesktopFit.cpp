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
#include <QAbstractItemView>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QTableView>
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

namespace {

// The most characters a drop-down asks room for in its window; longer entries show whole in its
// list and in their tool tips.
constexpr int kDropDownChars = 40;

const char* const kDropDownWatched = "vltDropDownWatched";
const char* const kDropDownTip = "vltDropDownTip";
const char* const kDropDownPending = "vltDropDownPending";

// The closed drop-down shows a long current entry cut: its tool tip holds it whole (a tool tip
// the window gave it stays).
void showCurrentWhole(QComboBox& combo) {
    if (combo.sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon) return;
    if (!combo.toolTip().isEmpty() && !combo.property(kDropDownTip).toBool()) return;
    const QString current = combo.currentText();
    combo.setToolTip(current.size() > kDropDownChars ? current : QString());
    combo.setProperty(kDropDownTip, true);
}

// A drop-down whose entries are longer than kDropDownChars asks no more room than that, so a
// long entry (a branch of 100 characters) never widens its window; its list opens as wide as its
// widest entry within the screen, and each long entry carries its whole text as a tool tip. Runs
// whenever its entries change; a dialog already shown and grown wider than its screen by them
// comes back within the screen.
void fitDropDown(QComboBox& combo) {
    fit::WidestText widest;
    fit::addFieldTexts(combo, widest);
    if (widest.isEmpty()) return;
    fit::WidestText sample;
    sample.add(QString(kDropDownChars, u'Χ'));
    if (combo.sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon) {
        if (fit::fieldWidth(combo, widest) <= fit::fieldWidth(combo, sample)) return;
        combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo.setMinimumContentsLength(kDropDownChars);
    }
    const QScreen* screen = combo.screen();
    QAbstractItemView* list = combo.view();
    const int listWidth = widest.width(list->fontMetrics()) + 4 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * list->frameWidth() + 8;
    list->setMinimumWidth(screen ? std::min(listWidth, screen->availableGeometry().width()) : listWidth);
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemData(i, Qt::ToolTipRole).isNull() && combo.itemText(i).size() > kDropDownChars)
            combo.setItemData(i, combo.itemText(i), Qt::ToolTipRole);
    showCurrentWhole(combo);
    // A dialog already shown and grown wider than its screen by the entries comes back within it.
    auto* window = qobject_cast<QDialog*>(combo.window());
    if (window && window->isVisible() && screen && window->width() > screen->availableGeometry().width()) {
        if (window->layout()) window->layout()->activate();
        window->resize(std::max(window->minimumSizeHint().width(), screen->availableGeometry().width()), window->height());
    }
}

void watchDropDown(QComboBox& combo) {
    if (combo.property(kDropDownWatched).toBool()) return;
    combo.setProperty(kDropDownWatched, true);
    QAbstractItemModel* model = combo.model();
    // Once per turn of the event loop, however many entries were added one by one.
    const auto refit = [c = &combo] {
        if (c->property(kDropDownPending).toBool()) return;
        c->setProperty(kDropDownPending, true);
        QMetaObject::invokeMethod(
            c,
            [c] {
                c->setProperty(kDropDownPending, false);
                fitDropDown(*c);
            },
            Qt::QueuedConnection);
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &combo, refit);
    QObject::connect(model, &QAbstractItemModel::modelReset, &combo, refit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, &combo, refit);
    QObject::connect(&combo, &QComboBox::currentIndexChanged, &combo, [c = &combo] { showCurrentWhole(*c); });
    fitDropDown(combo);
}

// A masked edit (a date, a code of fixed shape) is never narrower than its whole mask filled in.
void fitMaskedEdit(QLineEdit& edit) {
    if (edit.inputMask().isEmpty()) return;
    QString filled = edit.displayText();
    for (QChar& c : filled)
        if (c == u'_' || c == u' ') c = u'0';
    fit::WidestText sample;
    sample.add(filled);
    const int needed = fit::fieldWidth(edit, sample);
    if (needed > edit.minimumWidth() && needed <= edit.maximumWidth()) edit.setMinimumWidth(needed);
}

// A dialog (a picker above all) whose grids are wider than their room grows by what they lack,
// within its screen, so long entries (a branch of 100 characters) show whole without scrolling.
void widenToGrids(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen || !qobject_cast<QDialog*>(&window)) return;
    int lacking = 0;
    for (QTableView* grid : window.findChildren<QTableView*>()) {
        if (!grid->isVisible() || !grid->model()) continue;
        const int extra = grid->horizontalHeader()->length() - grid->viewport()->width();
        if (extra > 0) lacking = std::max(lacking, extra + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    }
    if (lacking == 0) return;
    const int width = std::min({window.width() + lacking, screen->availableGeometry().width(), window.maximumWidth()});
    if (width > window.width()) window.resize(width, window.height());
}

}  // namespace

void DesktopFit::fitWindow(QWidget& window) {
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) fitMaskedEdit(*edit);
    widenToGrids(window);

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
        if (auto* combo = qobject_cast<QComboBox*>(watched)) watchDropDown(*combo);
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) fitMaskedEdit(*edit);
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
