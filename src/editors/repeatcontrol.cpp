/*
 * Keeps one repeat rule and the series' start day, and derives both the list's item and the words
 * under it from them in showRule(). A choice in the list arrives in chosen(), which takes the
 * preset of that kind or opens the dialog. ruleChanged() follows a choice or a preset moved by a
 * new start day; setRule() shows a rule without the signal.
 */
#include "editors/repeatcontrol.h"

#include "editors/repeatdialog.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dayvex {

namespace {

// The items of the Repeat list, in its order; the last one opens the Repeat dialog.
constexpr RepeatKind kListed[] = {RepeatKind::None, RepeatKind::Daily, RepeatKind::Weekly,
                                  RepeatKind::Monthly, RepeatKind::Yearly};
// Must equal both the length of kListed and the position of "Custom..." in the combo box, as
// showRule() loops up to it and chosen() compares with it.
constexpr int kCustomItem = 5;

} // namespace

RepeatControl::RepeatControl(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QHBoxLayout;
    auto *label = new QLabel(tr("&Repeat:"), this);
    cbxRepeat = new QComboBox(this);
    cbxRepeat->setObjectName(QStringLiteral("cbxRepeat"));
    cbxRepeat->addItems(
        {tr("None"), tr("Daily"), tr("Weekly"), tr("Monthly"), tr("Yearly"), tr("Custom...")});
    label->setBuddy(cbxRepeat);
    line->addWidget(label);
    line->addWidget(cbxRepeat, 1);
    layout->addLayout(line);
    lblRepeatWords = new QLabel(this);
    lblRepeatWords->setObjectName(QStringLiteral("lblRepeatWords"));
    lblRepeatWords->setWordWrap(true);
    layout->addWidget(lblRepeatWords);
    // Activated, not changed: choosing "Custom..." again opens the dialog again.
    connect(cbxRepeat, &QComboBox::activated, this, &RepeatControl::chosen);
    showRule();
}

void RepeatControl::setStartDay(DateTime day)
{
    // Asked before the start changes: a weekly rule made for a Monday would no longer match once
    // the start is a Wednesday, and would not move along.
    const bool follow = isPreset() && rule_.kind != RepeatKind::None;
    startDay_ = static_cast<DateTime>(dayOf(day));
    if (follow) {
        rule_ = presetRule(rule_.kind, startDay_);
        showRule();
        emit ruleChanged();
    }
}

void RepeatControl::setRule(const RepeatRule &rule)
{
    rule_ = rule;
    showRule();
}

bool RepeatControl::isPreset() const
{
    // The whole rule is compared, so a weekly rule with an interval of 2 counts as custom.
    return rule_ == presetRule(rule_.kind, startDay_) && rule_.kind != RepeatKind::Custom;
}

void RepeatControl::chosen(int index)
{
    if (index == kCustomItem) {
        openCustom();
        return;
    }
    rule_ = presetRule(kListed[index], startDay_);
    showRule();
    emit ruleChanged();
}

void RepeatControl::openCustom()
{
    RepeatDialog dialog(rule_, startDay_, this);
    if (dialogs().execModal(&dialog) == QDialog::Accepted) {
        rule_ = dialog.rule();
        emit ruleChanged();
    }
    // Cancelled, the list goes back to the rule it showed.
    showRule();
}

void RepeatControl::showRule()
{
    int item = kCustomItem;
    if (isPreset())
        for (int i = 0; i < kCustomItem; ++i)
            if (kListed[i] == rule_.kind)
                item = i;
    // Setting the index from code does not send `activated`, so this does not lead back into
    // chosen().
    cbxRepeat->setCurrentIndex(item);
    lblRepeatWords->setText(fromAnsi(ruleInWords(rule_)));
}

} // namespace dayvex
