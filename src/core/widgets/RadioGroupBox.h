#pragma once
// A titled group of exclusive radio buttons read and set by the index of the checked item
// (-1: none checked).
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace vlt {

class TRadioGroupBox : public QGroupBox {
    Q_OBJECT
public:
    // The items stand one under the other, or side by side when horizontal.
    TRadioGroupBox(const QString& title, const QStringList& items, QWidget* parent = nullptr,
                   Qt::Orientation orientation = Qt::Vertical);

    int ItemIndex() const;
    // Checks the item; an index outside the items unchecks them all.
    void setItemIndex(int index);
    int count() const { return int(m_buttons.size()); }
    QRadioButton* button(int index) const { return m_buttons.value(index); }

signals:
    void clicked(int index);  // an item was clicked by the user

private:
    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};

}  // namespace vlt
