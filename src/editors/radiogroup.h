#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace dayvex {

// A captioned group of radio buttons of which exactly one is chosen, addressed by its index.
class RadioGroup final : public QGroupBox
{
    Q_OBJECT

public:
    // The items fill `columns` columns from top to bottom, then left to right.
    RadioGroup(const QString &caption, const QStringList &items, int columns = 1,
               QWidget *parent = nullptr);

    int itemIndex() const;
    // Checks the button at `index`; an index outside the items leaves the choice as it is.
    void setItemIndex(int index);
    int count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton *button(int index) const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup *group_ = nullptr;
    std::vector<QRadioButton *> buttons_;
};

} // namespace dayvex
