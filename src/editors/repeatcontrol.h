#pragma once

#include "items/repeatrule.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace dayvex {

// The "Repeat" control of the item editors: a list of None, Daily, Weekly, Monthly, Yearly and
// "Custom...", with the rule in words under it. The kinds of the list repeat every period on
// the start's own day (weekly on its weekday, monthly on its day, yearly on its date) and follow
// the start when it moves; "Custom..." opens the Repeat dialog, whose rule stays as set. A rule
// the dialog cannot show is kept whole and shown as "Custom".
class RepeatControl final : public QWidget
{
    Q_OBJECT

public:
    explicit RepeatControl(QWidget *parent = nullptr);

    // The series' first day; a rule chosen from the list moves with it.
    void setStartDay(DateTime day);
    DateTime startDay() const { return startDay_; }

    void setRule(const RepeatRule &rule);
    const RepeatRule &rule() const { return rule_; }

    QComboBox *cbxRepeat = nullptr;
    QLabel *lblRepeatWords = nullptr;

signals:
    void ruleChanged();

private:
    void chosen(int index);
    void openCustom();
    void showRule();
    // Whether the rule is the one its kind's item of the list gives for the start.
    bool isPreset() const;

    RepeatRule rule_;
    DateTime startDay_ = 0;
};

} // namespace dayvex
