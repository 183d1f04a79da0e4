/*
 * Builds a titled box of radio buttons from a list of item texts and registers each button in an
 * exclusive QButtonGroup under its position as id, so the group's checked id is the item index.
 * User clicks reach callers through the clicked signal, which is relayed from the group's
 * idClicked.
 */
#include "core/widgets/RadioGroupBox.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vlt {

TRadioGroupBox::TRadioGroupBox(const QString& title, const QStringList& items, QWidget* parent, Qt::Orientation orientation)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this)) {
    QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                       : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // Object names follow position: rbItem0, rbItem1, and so on.
        b->setObjectName(QStringLiteral("rbItem%1").arg(i));
        // The id equals the button's position in m_buttons, so checkedId() and m_buttons[index]
        // name the same item.
        m_group->addButton(b, i);
        m_buttons << b;
        layout->addWidget(b);
    }
    // setChecked never emits a click, so setItemIndex does not raise clicked.
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroupBox::clicked);
}

int TRadioGroupBox::ItemIndex() const { return m_group->checkedId(); }

void TRadioGroupBox::setItemIndex(int index) {
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons[index]->setChecked(true);
        return;
    }
    // Unchecking the checked button of an exclusive group needs the group's exclusivity off.
    m_group->setExclusive(false);
    for (QRadioButton* b : m_buttons) b->setChecked(false);
    // Exclusivity comes back so that later clicks again check one item at a time.
    m_group->setExclusive(true);
}

}  // namespace vlt
