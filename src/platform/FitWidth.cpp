/*
 * Measures how wide tables, form fields and window titles must be to show their texts whole in the
 * font in use. WidestText collects texts but keeps only the longest by character count, and its
 * width measures just those. cellWidth, headerWidth and fieldWidth add the margins that a view
 * cell, a header section or a field of a given kind draws around the text. columnWidth widens a
 * given width to the needed one; fitColumns applies it to each shown column of a table, and
 * fitFieldColumn to a column of form fields. A field's widest text is stored in a dynamic
 * property, set by reserveWidest or markWidest and read by widestText.
 */
#include "platform/FitWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QVariant>
#include <algorithm>

namespace vlt::fit {

// Until kKept texts are held, every non-empty text is stored, and m_shortest is computed only when
// the list becomes full. After that, a text replaces the shortest kept one only when it is
// strictly longer. For example, with 24 texts kept and the shortest of length 5, a new text of 5
// is dropped; one of 6 takes that text's place, and m_shortest is found again.
void WidestText::add(const QString& text) {
    const qsizetype n = text.size();
    // Empty texts are never kept, so isEmpty means that no text with characters was added.
    if (n == 0) return;
    if (m_texts.size() < kKept) {
        m_texts.push_back(text);
        if (m_texts.size() == kKept)
            m_shortest = std::min_element(m_texts.begin(), m_texts.end(), [](const QString& a, const QString& b) {
                             return a.size() < b.size();
                         })->size();
        return;
    }
    // Equal lengths do not replace, so among ties the texts kept earlier stay.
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
    // Character count only preselects the texts; the actual advance is compared here, among the
    // kept texts alone.
    for (const QString& t : m_texts) w = std::max(w, fm.horizontalAdvance(t));
    return w;
}

int cellWidth(const QAbstractItemView& view, const WidestText& texts) {
    if (texts.isEmpty()) return 0;
    // The item delegate leaves the focus frame's margin and one pixel on each side of the text;
    // the grid line takes one more.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // Example: with a focus frame margin of 1, margin is 2, so a text 100 pixels wide needs 100 +
    // 4 + 2 = 106.
    return texts.width(view.fontMetrics()) + 2 * margin + 2;
}

int headerWidth(const QHeaderView& header, const QString& title, bool sortMark) {
    if (title.isEmpty()) return 0;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int w = header.fontMetrics().horizontalAdvance(title) + 2 * margin + 2;
    // The sort arrow takes its mark size plus one more header margin.
    if (sortMark) w += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
    return w;
}

// A given width of 80 with 95 needed gives 95; a given width of 120 stays 120; a given width of 0
// or -1 is returned as it is, whatever is needed.
int columnWidth(int given, int needed) { return given <= 0 ? given : std::max(given, needed); }

void fitColumns(QTableView& view, const std::vector<int>& least) {
    QAbstractItemModel* model = view.model();
    if (!model) return;
    QHeaderView* header = view.horizontalHeader();
    const int rows = model->rowCount();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view.isColumnHidden(c)) continue;
        // Without an entry in least, the current width is the floor, so repeated calls never
        // narrow a column.
        const int given = size_t(c) < least.size() ? least[size_t(c)] : view.columnWidth(c);
        WidestText texts;
        // Every row is read through the display role; only the few longest texts are then
        // measured.
        for (int r = 0; r < rows; ++r) texts.add(model->data(model->index(r, c), Qt::DisplayRole).toString());
        // A hidden header needs no room, and only the section showing the sort indicator gets room
        // for its arrow.
        const int needed =
            std::max(cellWidth(view, texts),
                     header->isHidden() ? 0
                                        : headerWidth(*header, model->headerData(c, Qt::Horizontal).toString(),
                                                      header->isSortIndicatorShown() && header->sortIndicatorSection() == c));
        view.setColumnWidth(c, columnWidth(given, needed));
    }
}

int fieldWidth(const QWidget& field, const WidestText& texts) {
    if (texts.isEmpty()) return 0;
    const int advance = texts.width(field.fontMetrics());
    const QMargins cm = field.contentsMargins();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field)) {
        // QLineEdit lays its text out two pixels inside its text margins, and keeps a pixel for
        // the cursor after the text.
        constexpr int kEditMargin = 2;
        const QMargins tm = edit->textMargins();
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        // Example: a text 60 pixels wide, with zero text and contents margins, gives an inner
        // width of 60 + 4 + 1 = 65, to which the style adds its frame.
        const int inner = advance + 2 * kEditMargin + 1 + tm.left() + tm.right() + cm.left() + cm.right();
        return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, edit->sizeHint().height()), edit).width();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&field)) {
        int indent = label->indent();
        // A negative indent means automatic: half the width of an 'x' when the label has a frame,
        // otherwise none.
        if (indent < 0) indent = label->frameWidth() > 0 ? field.fontMetrics().horizontalAdvance(u'x') / 2 : 0;
        return advance + 2 * label->margin() + indent + cm.left() + cm.right();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&field)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        // Only the width of the result is used; the height merely gives the style a plausible
        // content size.
        const QSize inner(advance, qMax(field.fontMetrics().height(), 14) + 2);
        return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, inner, combo).width();
    }
    // For any other kind of widget this returns 0, so columnWidth keeps the given width.
    return 0;
}

namespace {
constexpr char kWidestText[] = "widestText";
}

void reserveWidest(QWidget& field, const QString& widest) {
    WidestText texts;
    texts.add(widest);
    field.setMinimumWidth(std::max(field.minimumWidth(), fieldWidth(field, texts)));
    // The text is stored even when the field already was wide enough.
    field.setProperty(kWidestText, widest);
}

void markWidest(QWidget& field, const QString& widest) { field.setProperty(kWidestText, widest); }

QString widestText(const QWidget& field) { return field.property(kWidestText).toString(); }

void addFieldTexts(const QWidget& field, WidestText& texts) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field))
        texts.add(edit->text());
    else if (const auto* label = qobject_cast<const QLabel*>(&field))
        texts.add(label->text());
    else if (const auto* combo = qobject_cast<const QComboBox*>(&field))
        for (int i = 0; i < combo->count(); ++i) texts.add(combo->itemText(i));
}

size_t fieldTextsHash(const std::vector<QWidget*>& fields, size_t seed) {
    for (const QWidget* f : fields) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(f))
            seed = qHashMulti(seed, edit->text());
        else if (const auto* label = qobject_cast<const QLabel*>(f))
            seed = qHashMulti(seed, label->text());
        else if (const auto* combo = qobject_cast<const QComboBox*>(f))
            for (int i = 0; i < combo->count(); ++i) seed = qHashMulti(seed, combo->itemText(i));
        seed = qHashMulti(seed, 0x1f);  // a field's end, so that texts cannot shift between fields
    }
    return seed;
}

int fitFieldColumn(const std::vector<QWidget*>& fields, int given, const QStringList& samples, QWidget* head,
                   int headExtra) {
    if (fields.empty()) return given;
    WidestText texts;
    for (const QString& s : samples) texts.add(s);
    for (const QWidget* f : fields) addFieldTexts(*f, texts);
    // The fields of a column share their kind and font: the first one measures for all.
    const int width = columnWidth(given, fieldWidth(*fields.front(), texts));
    for (QWidget* f : fields)
        if (f->minimumWidth() != width || f->maximumWidth() != width) f->setFixedWidth(width);
    if (head) {
        const int w = width + headExtra;
        if (head->minimumWidth() != w || head->maximumWidth() != w) head->setFixedWidth(w);
    }
    return width;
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
