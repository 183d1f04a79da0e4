#pragma once
// The window of a drawn form (a return's pages, a painted form): its page in a scroll area that
// asks for the whole page, and its MDI window shown maximised with its page's size, within the
// workspace, as the size its restore gives back.
#include <QScrollArea>

class QMdiSubWindow;

namespace vlt::report {

// The scroll area of a form's page: it asks for the whole page (the widget's size hint), with
// room for the scroll bar down a page taller than its window (QScrollArea's own hint stops at a
// few dozen lines of text), so a window restored from maximised takes its page's size.
class PageScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override;
};

// A tab of a form's window beside its pages (the tax portal's controls, drawn in the desktop's
// interface font): it asks for no more than its least room, so that a window restored from
// maximised takes its pages' size whatever the interface font, as a window maximised does.
class SideTab : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override;
};

// A row of a side tab's controls (in the interface font), in a scroll area across: the controls
// at their own width or wider, as tall as they are, with the scroll bar below them while the
// window is narrower than they are. It asks for none of their width as its least room, so that a
// side tab holding it, and the window restored from maximised, keeps its pages' size whatever the
// interface font, and a narrower window still reaches every control.
class SideStrip : public QScrollArea {
public:
    explicit SideStrip(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The width and height the controls ask for.
    QSize controlsSize() const;
    // The controls are wider than the strip's room: the scroll bar shows below them.
    bool scrollsAcross() const;
    // The height of the controls, and of the scroll bar below them when it shows.
    int stripHeight() const;
    // The controls laid at their own width, or across the whole room where it is wider.
    void fitControls();
    bool m_across = false;
};

// Shows the MDI window of a form maximised; its normal geometry (what the restore gives back) is
// its size hint (its page's size) bounded by the workspace, kept inside the workspace.
void showMaximizedAtPageSize(QMdiSubWindow& sub);

}  // namespace vlt::report
