/*
 * Lays out radio buttons in a grid and gives each the same number as group id, position in
 * buttons_ and item index. Clicks and setItemIndex() both report through the group's idToggled.
 */
#include "editors/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

namespace dayvex {

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, int columns,
                       QWidget *parent)
    : QGroupBox(caption, parent)
    , group_(new QButtonGroup(this))
{
    columns = std::max(1, columns);
    // Rounded up: 5 items in 2 columns need 3 rows, and item 3 starts the second column. Without
    // items this is 0, but the loop that divides by it does not run.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    auto *layout = new QGridLayout(this);
    layout->setVerticalSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
        buttons_.push_back(button);
    }
    layout->setRowStretch(rows, 1);
    // A change toggles two buttons, the old one off and the new one on; only the latter is passed
    // on.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QRadioButton *b = button(index))
        b->setChecked(true);
}

QRadioButton *RadioGroup::button(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}

} // namespace dayvex
