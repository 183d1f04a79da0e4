/*
 * Measures a window's visible texts against the room their widgets give them and reports each
 * misfit as "<class> <objectName>: <text> (reason)". unfitTexts walks the window and every
 * descendant, sends each widget to the one check for its kind, and appends every finding to one
 * shared list. It also tests each widget as a parent whose text-showing children must not overlap.
 * Most comparisons allow one pixel of slack. fillWidestAmounts puts the widest values into amount
 * edits and reserved totals, so a later unfitTexts measures the worst case; sidewaysScrolled lists
 * scroll areas that need a sideways bar.
 */
#include "WindowFit.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTextDocument>
#include <algorithm>

#include "core/widgets/QxEdits.h"
#include "platform/AmountLimit.h"
#include "platform/FitWidth.h"

namespace vlt::test {

namespace {

// Builds the prefix every finding starts with: the class name, then the object name, then the
// text.
QString describe(const QWidget& w, const QString& text) {
    return QString::fromLatin1(w.metaObject()->className()) + QLatin1Char(' ') + w.objectName() + QStringLiteral(": ") +
           text;
}

// A button's text as drawn: the mnemonic marks dropped ("&&" stays one "&").
QString shownText(QString text) {
    // A "&&" is parked as \x01 so the next step, which drops every single "&", keeps it; "Save &&
    // &Close" becomes "Save & Close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// A multi-line text is as wide as its widest line; an empty text measures 0.
int widestLine(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// Whether the rect (in w's coordinates) shows whole inside every parent up to the window; a
// scroll area's viewport scrolls its contents, so the walk stops there.
bool clippedByParents(const QWidget& w, const QWidget& window, QRect rect) {
    // The rect is moved into each parent's coordinates by adding the child's position, then tested
    // against that parent's rect. The walk ends once the child reached is the window.
    const QWidget* child = &w;
    for (const QWidget* p = w.parentWidget(); p && child != &window; child = p, p = p->parentWidget()) {
        rect.translate(child->pos());
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return false;
        if (!p->rect().contains(rect)) return true;
    }
    return false;
}

void checkLabel(const QLabel& l, const QWidget& window, QStringList& out) {
    const QString text = l.text();
    if (text.isEmpty() || !l.pixmap().isNull()) return;
    // The area QLabel draws its text in: the contents rect with the label's margin taken off each
    // side.
    const QRect cr = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    QSize need;
    if (l.wordWrap()) {
        // Each word whole on its line, and the lines the text takes at the label's width.
        QTextDocument doc;
        // The text is parsed as rich text by the rule QLabel follows (RichText, or AutoText that
        // looks rich), so the words measured are those drawn, without tags.
        doc.setDefaultFont(l.font());
        if (l.textFormat() == Qt::RichText || (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            doc.setHtml(text);
        else
            doc.setPlainText(text);
        const QString plain = doc.toPlainText();
        const QFontMetrics fm(l.font());
        for (const QString& word : plain.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(word) > cr.width() + 1) {
                out << describe(l, text) + QStringLiteral(" (a word wider than the label)");
                return;
            }
        // A label lower than the height its text needs at its present width loses its last lines.
        if (l.height() + 1 < l.heightForWidth(l.width())) {
            out << describe(l, text) + QStringLiteral(" (fewer lines than the text takes)");
            return;
        }
        need = QSize(cr.width(), std::min(cr.height(), l.heightForWidth(l.width())));
    } else {
        const QSize hint = l.sizeHint();
        // Without wrapping, the whole text must fit the label's width; a label 80 px wide with a
        // hint of 95 reports "(80 px for 95)".
        if (l.width() + 1 < hint.width()) {
            out << describe(l, text) + QStringLiteral(" (%1 px for %2)").arg(l.width()).arg(hint.width());
            return;
        }
        // The hint includes what the label adds around its text, so that difference is taken off.
        // For a width of 100, a contents width of 90 and a hint of 70, the text needs 60 px.
        need = QSize(std::min(cr.width(), hint.width() - (l.width() - cr.width())), std::min(cr.height(), hint.height()));
    }
    // Places the text's rect as the label's alignment does, so a right-aligned text is tested
    // against the parents at the right edge.
    const QRect textRect = QStyle::alignedRect(l.layoutDirection(), l.alignment(), need, cr);
    if (clippedByParents(l, window, textRect)) out << describe(l, text) + QStringLiteral(" (clipped by its window)");
}

void checkButton(const QAbstractButton& b, const QWidget& window, QStringList& out) {
    const QString text = shownText(b.text());
    if (text.isEmpty()) return;
    const QFontMetrics fm(b.font());
    const QStyle* s = b.style();
    // The room needed is the widest line, plus the icon and a 4 px gap when there is one.
    int need = widestLine(fm, text);
    if (!b.icon().isNull()) need += b.iconSize().width() + 4;
    int room = b.width();
    // Push buttons add their frame on both sides, check boxes and radio buttons add their
    // indicator and its spacing; every other button kind returns unchecked.
    if (qobject_cast<const QPushButton*>(&b)) {
        // The label is drawn centred inside the frame.
        need += 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b);
    } else if (qobject_cast<const QCheckBox*>(&b)) {
        need += s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &b) +
                s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
    } else if (qobject_cast<const QRadioButton*>(&b)) {
        need += s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &b) +
                s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &b);
    } else {
        return;  // tool buttons: icons
    }
    if (need > room + 1) {
        out << describe(b, b.text()) + QStringLiteral(" (%1 px for %2)").arg(room).arg(need);
        return;
    }
    // Only the part of the label actually drawn, at most the button's width, is tested for
    // clipping.
    if (clippedByParents(b, window, QRect(0, 0, std::min(need, room), b.height())))
        out << describe(b, b.text()) + QStringLiteral(" (clipped by its window)");
}

void checkGroupBox(const QGroupBox& g, QStringList& out) {
    const QString title = shownText(g.title());
    if (title.isEmpty()) return;
    QFont f = g.font();
    const QFontMetrics fm(f);
    // The title needs 6 px on each side, and a checkable box also needs room for its indicator.
    int need = fm.horizontalAdvance(title) + 2 * 6;
    if (g.isCheckable())
        need += g.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &g) +
                g.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &g);
    if (need > g.width() + 1) out << describe(g, title) + QStringLiteral(" (%1 px for %2)").arg(g.width()).arg(need);
}

// Checks the header texts, whether every column can be scrolled into view, and the cells of the
// first gridRows rows.
void checkGrid(const QTableView& v, int gridRows, QStringList& out) {
    const QAbstractItemModel* m = v.model();
    if (!m) return;
    const QStyle* s = v.style();
    const QHeaderView* h = v.horizontalHeader();
    if (h->isVisible()) {
        const QFontMetrics fm(h->font());
        // Header texts get the header margin on both sides; the sorted column also needs room for
        // its sort mark.
        const int margin = 2 * s->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < m->columnCount(); ++c) {
            // Hidden or zero-width sections draw nothing and are skipped.
            if (h->isSectionHidden(c) || h->sectionSize(c) <= 0) continue;
            const QString text = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            int need = widestLine(fm, text) + margin;
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == c)
                need += s->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h);
            if (need > h->sectionSize(c) + 1)
                out << describe(v, text) + QStringLiteral(" (heading %1 px for %2)").arg(h->sectionSize(c)).arg(need);
        }
    }
    // Columns past the grid's right edge must be reachable by its scroll bar.
    const QScrollBar* across = v.horizontalScrollBar();
    int length = 0;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!v.isColumnHidden(c)) length += v.columnWidth(c);
    // With per-pixel scrolling, or with no scroll range, the reach is the viewport plus the bar's
    // range when the bar shows. For 900 px of columns in a 700 px viewport, a visible bar with a
    // maximum of 200 reaches 900 and passes; a hidden bar reaches 700 and is reported. Per-item
    // scrolling with a range takes every column as reachable.
    const int reach = v.horizontalScrollMode() == QAbstractItemView::ScrollPerPixel || across->maximum() == 0
                          ? v.viewport()->width() + (across->isVisible() ? across->maximum() : 0)
                          : length;
    if (length > reach + 1)
        out << describe(v, QString()) + QStringLiteral("(columns of %1 px in a grid of %2 px with no way to scroll to their end)")
                                            .arg(length)
                                            .arg(reach);
    // The book grids draw their title row one word a line, and their totals bold.
    const bool bookGrid = QByteArray(v.metaObject()->className()).endsWith("BookGridView");
    // Each cell loses the focus frame's margin plus one pixel on each side.
    const int margin = 2 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &v) + 1);
    const int rows = std::min(m->rowCount(), gridRows);
    for (int r = 0; r < rows; ++r) {
        if (v.isRowHidden(r)) continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (v.isColumnHidden(c) || v.columnWidth(c) <= 0) continue;
            const QModelIndex i = m->index(r, c);
            const QString text = i.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            QFont f = v.font();
            // A font the model gives for the cell replaces the view's font.
            if (const QVariant font = i.data(Qt::FontRole); font.isValid()) f = font.value<QFont>();
            if (bookGrid && r > 0) f.setBold(true);
            const QFontMetrics fm(f);
            int need = 0;
            if (bookGrid && r == 0) {
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    need = std::max(need, fm.horizontalAdvance(word));
            } else {
                need = widestLine(fm, text);
            }
            need += margin;
            if (need > v.columnWidth(c) + 1)
                out << describe(v, text) + QStringLiteral(" (cell %1,%2: %3 px for %4)").arg(c).arg(r).arg(v.columnWidth(c)).arg(need);
        }
    }
}

// An edit shows its whole value when the text, with the cursor, fits the line inside its frame,
// text margins and the edit's own margin of 2 pixels a side (a date or number edit's text is in
// the line edit inside it). Values in a format are measured: dates, amounts, numbers, codes and
// masks, every text without letters; a name longer than its edit scrolls in it.
void checkEdit(const QLineEdit& e, QStringList& out) {
    // The text as shown, which is what must fit.
    const QString text = e.displayText();
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    // Any text with a letter is skipped; only formatted values such as dates, amounts and codes
    // are measured.
    if (text.isEmpty() || text.contains(letter)) return;
    // Builds a frame option the way the edit sets one up for drawing, so the style returns the
    // same contents rect the text is drawn in.
    QStyleOptionFrame opt;
    opt.initFrom(&e);
    opt.rect = e.contentsRect();
    opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect line = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e).marginsRemoved(e.textMargins());
    const int room = line.width() - 2 * 2;
    // The caret's width counts too, since it stands after the last character.
    int need = e.fontMetrics().horizontalAdvance(text) + e.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &e);
    // Spacing added after each letter (one character a square) is not drawn after the last.
    if (e.font().letterSpacingType() == QFont::AbsoluteSpacing) need -= int(e.font().letterSpacing());
    // No slack here: one pixel over already reports.
    if (need > room) out << describe(e, text) + QStringLiteral(" (edit %1 px for %2)").arg(room).arg(need);
}

// A control that shows a text.
bool showsText(const QWidget& w) {
    // Only these kinds count for the overlap check; a widget of another kind may overlap freely.
    return qobject_cast<const QLabel*>(&w) || qobject_cast<const QAbstractButton*>(&w) ||
           qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QGroupBox*>(&w);
}

// Visible controls with texts, children of one parent, drawn over each other.
void checkSiblings(const QWidget& parent, QStringList& out) {
    QList<const QWidget*> shown;
    for (const QObject* o : parent.children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        // Windows, hidden widgets and widgets with an empty geometry are left out.
        if (w && !w->isWindow() && w->isVisible() && showsText(*w) && !w->geometry().isEmpty()) shown << w;
    }
    // Each pair is compared once: three shown children give three pairs.
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QRect both = shown[i]->geometry().intersected(shown[j]->geometry());
            if (both.isEmpty()) continue;
            const auto name = [](const QWidget& w) {
                return QString::fromLatin1(w.metaObject()->className()) + QLatin1Char(' ') + w.objectName();
            };
            out << name(*shown[i]) + QStringLiteral(" and ") + name(*shown[j]) +
                       QStringLiteral(" (siblings drawn over each other, %1x%2 px)").arg(both.width()).arg(both.height());
        }
}

}  // namespace

// Works in two passes: plain amount edits first, then every widget reserved for a widest text of
// its own. Each change is made with signals blocked, so no field reacts to it.
int fillWidestAmounts(QWidget& window, QStringList* sums) {
    int filled = 0;
    for (TEditReal* e : window.findChildren<TEditReal*>()) {
        // Rate and float edits are skipped, and so are edits with a widest text of their own,
        // which the second pass fills.
        if (!e->isVisible() || qobject_cast<TEditRate*>(e) || qobject_cast<TEditFloat*>(e) || !fit::widestText(*e).isEmpty())
            continue;
        const QSignalBlocker quiet(e);
        e->setValue(-kLargestAmount);
        ++filled;
    }
    // A total or a sum made for a widest text of its own shows it, and so does the panel it lies
    // in when the window keeps that panel hidden until it has something to show.
    for (QWidget* f : window.findChildren<QWidget*>()) {
        const QString widest = fit::widestText(*f);
        if (widest.isEmpty() || f->isHidden()) continue;
        // A page of a tab or a stack stays as the window shows it.
        QList<QWidget*> hidden;
        bool paged = false;
        // Walks up the ancestors to the window. A hidden page of a stack marks the field as paged;
        // any other hidden ancestor is collected to be shown.
        for (QWidget* p = f->parentWidget(); p && p != &window && !p->isWindow(); p = p->parentWidget()) {
            if (qobject_cast<QStackedWidget*>(p->parentWidget())) paged = paged || p->isHidden();
            else if (p->isHidden()) hidden << p;
        }
        // A field on a hidden page is left alone, and nothing is shown for it.
        if (paged) continue;
        for (QWidget* p : std::as_const(hidden)) p->show();
        // It can still be invisible after its panels are shown, for instance in a window not yet
        // shown; then it is not filled.
        if (!f->isVisible()) continue;
        const QSignalBlocker quiet(f);
        // Only line edits and labels take the text; any other widget is neither filled nor
        // counted.
        if (auto* e = qobject_cast<QLineEdit*>(f)) e->setText(widest);
        else if (auto* l = qobject_cast<QLabel*>(f)) l->setText(widest);
        else continue;
        if (sums) *sums << f->objectName();
        ++filled;
    }
    return filled;
}

QStringList sidewaysScrolled(QWidget& window) {
    QStringList out;
    // Only visible areas whose sideways bar shows are listed; with no contents widget the contents
    // width is 0.
    for (QScrollArea* area : window.findChildren<QScrollArea*>()) {
        if (!area->isVisible() || !area->horizontalScrollBar()->isVisible()) continue;
        const int contents = area->widget() ? area->widget()->width() : 0;
        out << area->objectName() + QStringLiteral(": %1 px in %2 px").arg(contents).arg(area->viewport()->width());
    }
    return out;
}

QStringList unfitTexts(QWidget& window, int gridRows) {
    QStringList out;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // The window itself is checked too, both by its kind and as a parent of overlapping children.
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        // Invisible or zero-width widgets are skipped, and so is their overlap check.
        if (!w->isVisible() || w->width() <= 0) continue;
        // Each widget gets one check at most, tried in this order. The line edit inside a spin box
        // is reached as a descendant of its own.
        if (auto* l = qobject_cast<QLabel*>(w)) checkLabel(*l, window, out);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) checkButton(*b, window, out);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) checkGroupBox(*g, out);
        else if (auto* v = qobject_cast<QTableView*>(w)) checkGrid(*v, gridRows, out);
        else if (auto* e = qobject_cast<QLineEdit*>(w)) checkEdit(*e, out);
        checkSiblings(*w, out);
    }
    // Only a top-level window is compared with the checked screen, 1366x768.
    if (window.isWindow() && (window.width() > checkedScreen().width() || window.height() > checkedScreen().height()))
        out << describe(window, window.windowTitle()) +
                   QStringLiteral(" (the window is %1x%2, larger than the screen)").arg(window.width()).arg(window.height());
    return out;
}

}  // namespace vlt::test
