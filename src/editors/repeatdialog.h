#pragma once

#include "items/repeatrule.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace dayvex {

class DateEdit;

// The small dialog behind "Custom..." of the Repeat list: every how many days, weeks, months or
// years; the weekdays of a weekly rule; a monthly rule's day of the month or weekday of the
// month; a yearly rule's day; and the end (never, on a date, after a number of times), with
// the rule in words under it as it is being set.
class RepeatDialog final : public QDialog
{
    Q_OBJECT

public:
    // Shows `rule` for a series that starts on `startDay`; a rule the dialog cannot show (and
    // no rule) starts as a weekly rule on the start's weekday, to be replaced as a whole.
    RepeatDialog(const RepeatRule &rule, DateTime startDay, QWidget *parent = nullptr);

    // The rule as set. Throws EConvertError where the end date's text is no date.
    RepeatRule rule() const;

    // The controls, for the tests and the keys.
    QSpinBox *spnInterval = nullptr;
    QComboBox *cbxPeriod = nullptr;           // days, weeks, months, years
    std::array<QCheckBox *, 7> chkWeekdays{}; // Monday first
    QRadioButton *radMonthDay = nullptr;
    QSpinBox *spnMonthDay = nullptr;
    QRadioButton *radMonthWeekday = nullptr;
    QComboBox *cbxWeek = nullptr;    // first ... fourth, last
    QComboBox *cbxWeekday = nullptr; // Monday first
    QSpinBox *spnYearDay = nullptr;
    QComboBox *cbxYearMonth = nullptr;
    QRadioButton *radEndNever = nullptr;
    QRadioButton *radEndOn = nullptr;
    DateEdit *edtEndDate = nullptr;
    QRadioButton *radEndAfter = nullptr;
    QSpinBox *spnCount = nullptr;
    QLabel *lblWords = nullptr;
    QDialogButtonBox *buttons = nullptr;

    void accept() override;

private:
    QWidget *createPeriodPages();
    QWidget *createEnd();
    void showRule(const RepeatRule &rule, DateTime startDay);
    void updateState();

    QStackedWidget *pages_ = nullptr;
    DateTime startDay_ = 0;
};

} // namespace dayvex
