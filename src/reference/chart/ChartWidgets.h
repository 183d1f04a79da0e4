#pragma once
// Small pieces the chart's windows share: named buttons, the keys of entry windows, and a guard
// that turns a storage failure into its message box.
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

namespace vlt {
class StringGrid;
}

namespace vlt::chart {

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);
QComboBox* makeList(const QString& name, const QStringList& entries, QWidget* parent);
// A grid with one header row: the titles, their widths, every further column hidden.
void setUpGrid(StringGrid& grid, const QString& name, int columns, const QStringList& titles, const QList<int>& widths);

// The keys of an entry window, installed on its edits and lists: Enter and Down move to the
// next control, Up to the previous one (in edits; a list keeps Up and Down for its entries),
// Esc closes the window, F2 runs `save` (when given); nothing happens while Ctrl is held; the
// Enter character is swallowed; lists take no typed characters.
class EntryKeys : public QObject {
public:
    EntryKeys(QWidget* window, std::function<void()> save);
    void watch(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void()> m_save;
};

// Runs the work; a storage failure shows its message instead of escaping the event handler.
void guarded(QWidget* parent, const std::function<void()>& work);

}  // namespace vlt::chart
