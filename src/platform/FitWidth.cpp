#include "platform/FitWidth.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace vlt::fit {

void WidestText::add(const QString& text) {
    const qsizetype n = text.size();
    if (n == 0) return;
    if (m_texts.size() < kKept) {
        m_texts.push_back(text);
        if (m_texts.size() == kKept)
            m_shortest = std::min_element(m_texts.begin(), m_texts.end(), [](const QString& a, const QString& b) {
                             return a.size() < b.size();
                         })->size();
        return;
    }
    if (n <= m_shortest) return;
    auto shortest = std::min_element(m_texts.begin(), m_texts.end(),
                                     [](const QString& a, const QString& b) { return a.size() < b.size(); });
    *shortest = text;
    m_shortest = std::min_element(m_texts.begin(), m_texts.end(), [](const QString& a, const QString& b) {
                     return a.size() < b.size();
                 })->size();
}

int WidestText::width(const QFontMetrics& fm) const {
    int w = 0;
    for (const QString& t : m_texts) w = std::max(w, fm.horizontalAdvance(t));
    return w;
}

int cellWidth(const QAbstractItemView& view, const WidestText& texts) {
    if (texts.isEmpty()) return 0;
    // The item delegate leaves the focus frame's margin and one pixel on each side of the text;
    // the grid line takes one more.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return texts.width(view.fontMetrics()) + 2 * margin + 2;
}

int headerWidth(const QHeaderView& header, const QString& title, bool sortMark) {
    if (title.isEmpty()) return 0;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int w = header.fontMetrics().horizontalAdvance(title) + 2 * margin + 2;
    if (sortMark) w += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
    return w;
}

int columnWidth(int given, int needed) { return given <= 0 ? given : std::max(given, needed); }

void fitColumns(QTableView& view, const std::vector<int>& least) {
    QAbstractItemModel* model = view.model();
    if (!model) return;
    QHeaderView* header = view.horizontalHeader();
    const int rows = model->rowCount();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view.isColumnHidden(c)) continue;
        const int given = size_t(c) < least.size() ? least[size_t(c)] : view.columnWidth(c);
        WidestText texts;
        for (int r = 0; r < rows; ++r) texts.add(model->data(model->index(r, c), Qt::DisplayRole).toString());
        const int needed =
            std::max(cellWidth(view, texts),
                     header->isHidden() ? 0
                                        : headerWidth(*header, model->headerData(c, Qt::Horizontal).toString(),
                                                      header->isSortIndicatorShown() && header->sortIndicatorSection() == c));
        view.setColumnWidth(c, columnWidth(given, needed));
    }
}

int titleWidth(const QWidget& window) {
    const QString title = window.windowTitle();
    if (title.isEmpty()) return 0;
    // The window manager draws the title in a bold face of about the desktop's size; its icon
    // and the three frame buttons take about five title-bar heights.
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    const QFontMetrics fm(f);
    return fm.horizontalAdvance(title) + 5 * (fm.height() + 8) + 16;
}

}  // namespace vlt::fit
