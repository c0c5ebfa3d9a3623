/*
 * Turns a repeat rule into the state of the dialog's controls and the controls back into a rule.
 * The constructor builds the controls, fills them through showRule() and then connects their
 * change signals to updateState(), which picks the page for the period, enables the fields in use
 * and rewrites the words. The rule is not kept as a member: rule() reads the controls afresh on
 * each call, for the words, for the check in accept() and for the caller. The period list, its
 * pages, the Period values and the kinds in rule() share one order and must be changed together.
 */
#include "editors/repeatdialog.h"

#include "platform/ansi.h"
#include "platform/coretexts.h"
#include "platform/dateedit.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/errortext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dayvex {

namespace {

// The weekdays in the order the dialog lists them, Monday first (0 Sunday ... 6 Saturday).
constexpr std::array<int, 7> kWeekOrder = {1, 2, 3, 4, 5, 6, 0};

// The pages of the period list, in its order.
enum Period { kDays, kWeeks, kMonths, kYears };

// Hands the widget back with its own type, so a control can be created, named and stored in its
// member in one expression.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The names are literals of the core, translated there like its other texts.
QString weekdayText(int weekday)
{
    return fromAnsi(coreText("RepeatRule", weekdayName(weekday).data()));
}

// A row of controls with no margins of its own.
QHBoxLayout *row(QWidget *parent)
{
    auto *layout = new QHBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

RepeatDialog::RepeatDialog(const RepeatRule &rule, DateTime startDay, QWidget *parent)
    : QDialog(parent)
    , startDay_(startDay)
{
    setWindowTitle(tr("Repeat"));
    auto *layout = new QVBoxLayout(this);
    // The dialog takes the size of what the chosen period shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *every = new QWidget(this);
    QHBoxLayout *everyRow = row(every);
    auto *everyLabel = new QLabel(tr("Repeat &every"), every);
    spnInterval = named(new QSpinBox(every), "spnInterval");
    // The lower bound keeps an interval of 0, a rule that would not advance, from being entered.
    spnInterval->setRange(1, 999);
    everyLabel->setBuddy(spnInterval);
    cbxPeriod = named(new QComboBox(every), "cbxPeriod");
    cbxPeriod->addItems({tr("days"), tr("weeks"), tr("months"), tr("years")});
    cbxPeriod->setAccessibleName(tr("Period"));
    everyRow->addWidget(everyLabel);
    everyRow->addWidget(spnInterval);
    everyRow->addWidget(cbxPeriod);
    everyRow->addStretch();
    layout->addWidget(every);
    // This call and the next set the member pointers that showRule() and the connections below
    // use, so both must come before them.
    layout->addWidget(createPeriodPages());
    layout->addWidget(createEnd());

    lblWords = named(new QLabel(this), "lblWords");
    lblWords->setWordWrap(true);
    layout->addWidget(lblWords);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    connect(buttons, &QDialogButtonBox::accepted, this, &RepeatDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &RepeatDialog::reject);
    layout->addWidget(buttons);

    // The controls are filled before anything is connected. Otherwise updateState() would run
    // after each single value and read a mix of new values and ones not yet set. The one call at
    // the end of the constructor then brings the page, the enabled fields and the words up to
    // date.
    showRule(rule, startDay);
    // Every change shows the rule in words at once.
    connect(cbxPeriod, &QComboBox::currentIndexChanged, this, &RepeatDialog::updateState);
    for (QSpinBox *spin : {spnInterval, spnMonthDay, spnYearDay, spnCount})
        connect(spin, &QSpinBox::valueChanged, this, &RepeatDialog::updateState);
    for (QComboBox *combo : {cbxWeek, cbxWeekday, cbxYearMonth})
        connect(combo, &QComboBox::currentIndexChanged, this, &RepeatDialog::updateState);
    for (QCheckBox *box : chkWeekdays)
        connect(box, &QCheckBox::toggled, this, &RepeatDialog::updateState);
    for (QRadioButton *radio : {radMonthDay, radMonthWeekday, radEndNever, radEndOn, radEndAfter})
        connect(radio, &QRadioButton::toggled, this, &RepeatDialog::updateState);
    connect(edtEndDate, &DateEdit::textChanged, this, &RepeatDialog::updateState);
    updateState();
}

QWidget *RepeatDialog::createPeriodPages()
{
    // Pages are added in the order of the period list, because updateState() uses the list's index
    // as the page number. Days need an empty page to keep the others in place.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(new QWidget(pages_)); // days: nothing more to choose

    auto *weeks = new QWidget(pages_);
    QHBoxLayout *weekRow = row(weeks);
    weekRow->addWidget(new QLabel(tr("On"), weeks));
    static const char *const kNames[] = {"chkMonday", "chkTuesday",  "chkWednesday", "chkThursday",
                                         "chkFriday", "chkSaturday", "chkSunday"};
    // `i` is the place in the row and kWeekOrder[i] the weekday's number, so the last box, i = 6,
    // is weekday 0, Sunday. kNames follows the row's order. The box shows three letters of the
    // name, and the accessible name gives it in full.
    for (std::size_t i = 0; i < kWeekOrder.size(); ++i) {
        chkWeekdays[i] = named(new QCheckBox(weekdayText(kWeekOrder[i]).left(3), weeks), kNames[i]);
        chkWeekdays[i]->setAccessibleName(weekdayText(kWeekOrder[i]));
        weekRow->addWidget(chkWeekdays[i]);
    }
    weekRow->addStretch();
    pages_->addWidget(weeks);

    auto *months = new QWidget(pages_);
    auto *monthRows = new QVBoxLayout(months);
    monthRows->setContentsMargins(0, 0, 0, 0);
    auto *byDay = new QWidget(months);
    QHBoxLayout *byDayRow = row(byDay);
    radMonthDay = named(new QRadioButton(tr("On &day"), byDay), "radMonthDay");
    spnMonthDay = named(new QSpinBox(byDay), "spnMonthDay");
    spnMonthDay->setRange(1, 31);
    spnMonthDay->setAccessibleName(tr("Day of the month"));
    byDayRow->addWidget(radMonthDay);
    byDayRow->addWidget(spnMonthDay);
    byDayRow->addStretch();
    auto *byWeekday = new QWidget(months);
    QHBoxLayout *byWeekdayRow = row(byWeekday);
    radMonthWeekday = named(new QRadioButton(tr("On t&he"), byWeekday), "radMonthWeekday");
    cbxWeek = named(new QComboBox(byWeekday), "cbxWeek");
    // The first four items stand for weeks 1 to 4 at index 0 to 3. "last", at index 4, is kept in
    // the rule as week -1, so showRule() and rule() treat that index separately.
    cbxWeek->addItems({tr("first"), tr("second"), tr("third"), tr("fourth"), tr("last")});
    cbxWeek->setAccessibleName(tr("Week of the month"));
    cbxWeekday = named(new QComboBox(byWeekday), "cbxWeekday");
    cbxWeekday->setAccessibleName(tr("Weekday"));
    // Filled in kWeekOrder's order, which lets rule() look the weekday up by the chosen index.
    for (int d : kWeekOrder)
        cbxWeekday->addItem(weekdayText(d));
    byWeekdayRow->addWidget(radMonthWeekday);
    byWeekdayRow->addWidget(cbxWeek);
    byWeekdayRow->addWidget(cbxWeekday);
    byWeekdayRow->addStretch();
    monthRows->addWidget(byDay);
    monthRows->addWidget(byWeekday);
    // Qt makes radio buttons exclude each other by themselves only under the same parent. These
    // two sit in separate row widgets, so the button group is what links them.
    auto *monthForms = new QButtonGroup(months);
    monthForms->addButton(radMonthDay);
    monthForms->addButton(radMonthWeekday);
    pages_->addWidget(months);

    auto *years = new QWidget(pages_);
    QHBoxLayout *yearRow = row(years);
    auto *onLabel = new QLabel(tr("On"), years);
    spnYearDay = named(new QSpinBox(years), "spnYearDay");
    // 31 is only the starting limit; updateState() lowers it to the length of the chosen month.
    spnYearDay->setRange(1, 31);
    spnYearDay->setAccessibleName(tr("Day"));
    cbxYearMonth = named(new QComboBox(years), "cbxYearMonth");
    cbxYearMonth->setAccessibleName(tr("Month"));
    // Months are added from 1, so an item's index is the month less one.
    for (int m = 1; m <= 12; ++m)
        cbxYearMonth->addItem(fromAnsi(coreText("RepeatRule", monthName(m).data())));
    yearRow->addWidget(onLabel);
    yearRow->addWidget(spnYearDay);
    yearRow->addWidget(cbxYearMonth);
    yearRow->addStretch();
    pages_->addWidget(years);
    return pages_;
}

QWidget *RepeatDialog::createEnd()
{
    auto *box = new QGroupBox(tr("Ends"), this);
    auto *form = new QVBoxLayout(box);
    radEndNever = named(new QRadioButton(tr("&Never"), box), "radEndNever");
    auto *on = new QWidget(box);
    QHBoxLayout *onRow = row(on);
    radEndOn = named(new QRadioButton(tr("&On"), on), "radEndOn");
    edtEndDate = named(new DateEdit(on), "edtEndDate");
    edtEndDate->setAccessibleName(tr("End date"));
    onRow->addWidget(radEndOn);
    onRow->addWidget(edtEndDate);
    onRow->addStretch();
    auto *after = new QWidget(box);
    QHBoxLayout *afterRow = row(after);
    radEndAfter = named(new QRadioButton(tr("&After"), after), "radEndAfter");
    spnCount = named(new QSpinBox(after), "spnCount");
    spnCount->setRange(1, 9999);
    spnCount->setAccessibleName(tr("Number of times"));
    afterRow->addWidget(radEndAfter);
    afterRow->addWidget(spnCount);
    afterRow->addWidget(new QLabel(tr("times"), after));
    afterRow->addStretch();
    form->addWidget(radEndNever);
    form->addWidget(on);
    form->addWidget(after);
    return box;
}

void RepeatDialog::showRule(const RepeatRule &given, DateTime startDay)
{
    // None and Custom have no page here. A weekly rule on the start's weekday takes their place,
    // so the code below has one of the four periods to show.
    const bool shown = given.kind != RepeatKind::None && given.kind != RepeatKind::Custom;
    const RepeatRule rule = shown ? given : presetRule(RepeatKind::Weekly, startDay);
    // What the rule does not use starts from the series' start, as the Repeat list would set it.
    const RepeatRule weekly =
        rule.kind == RepeatKind::Weekly ? rule : presetRule(RepeatKind::Weekly, startDay);
    const RepeatRule monthly =
        rule.kind == RepeatKind::Monthly ? rule : presetRule(RepeatKind::Monthly, startDay);
    const RepeatRule yearly =
        rule.kind == RepeatKind::Yearly ? rule : presetRule(RepeatKind::Yearly, startDay);

    // The spin box clamps what it is given to its range of 1 to 999.
    spnInterval->setValue(rule.interval);
    // With None and Custom replaced above, the last branch is left for yearly rules.
    cbxPeriod->setCurrentIndex(rule.kind == RepeatKind::Daily     ? kDays
                               : rule.kind == RepeatKind::Weekly  ? kWeeks
                               : rule.kind == RepeatKind::Monthly ? kMonths
                                                                  : kYears);
    // Bit n of `weekdays` stands for weekday n, with Sunday as bit 0. Monday and Wednesday
    // together are 2 + 8 = 10, which checks the boxes at 0 and 2.
    for (std::size_t i = 0; i < kWeekOrder.size(); ++i)
        chkWeekdays[i]->setChecked(weekly.weekdays & (1u << kWeekOrder[i]));
    radMonthDay->setChecked(monthly.monthly == MonthlyForm::DayOfMonth);
    radMonthWeekday->setChecked(monthly.monthly == MonthlyForm::WeekdayOfMonth);
    spnMonthDay->setValue(monthly.monthDay);
    // Week 1 becomes index 0 and week 4 index 3, while -1 selects "last".
    cbxWeek->setCurrentIndex(monthly.week == -1 ? 4 : monthly.week - 1);
    // Reverses kWeekOrder: Monday, 1, gives 7 % 7 = 0, and Sunday, 0, gives 6.
    cbxWeekday->setCurrentIndex((monthly.weekday + 6) % 7);
    // The month goes in before the day, but the day's limit is still 31 here, as updateState() has
    // not run yet.
    cbxYearMonth->setCurrentIndex(yearly.month - 1);
    spnYearDay->setValue(yearly.monthDay);
    radEndNever->setChecked(rule.end == RepeatEnd::Never);
    radEndOn->setChecked(rule.end == RepeatEnd::OnDate);
    radEndAfter->setChecked(rule.end == RepeatEnd::AfterCount);
    // An end date or count the rule does not use still gets a usable start value, the series'
    // first day or 10 times, for when the user turns to it.
    edtEndDate->setDate(rule.end == RepeatEnd::OnDate ? rule.until : startDay);
    spnCount->setValue(rule.end == RepeatEnd::AfterCount ? rule.count : 10);
}

// Starts from the preset of the chosen period and overwrites what the controls decide, so a field
// with no control on the page keeps the preset's value.
RepeatRule RepeatDialog::rule() const
{
    static constexpr RepeatKind kKinds[] = {RepeatKind::Daily, RepeatKind::Weekly,
                                            RepeatKind::Monthly, RepeatKind::Yearly};
    // A combo box without a selection has index -1; the bounds keep the lookup inside the table.
    RepeatRule rule = presetRule(kKinds[qBound(0, cbxPeriod->currentIndex(), 3)], startDay_);
    rule.interval = spnInterval->value();
    if (rule.kind == RepeatKind::Weekly) {
        // The preset already holds the start's weekday, which must go before the checked boxes are
        // added, or it would stay in the rule unchecked. Tuesday and Sunday give 4 | 1 = 5.
        rule.weekdays = 0;
        for (std::size_t i = 0; i < kWeekOrder.size(); ++i)
            if (chkWeekdays[i]->isChecked())
                rule.weekdays |= 1u << kWeekOrder[i];
    } else if (rule.kind == RepeatKind::Monthly) {
        // The fields of both monthly forms are filled below; `monthly` tells which of them
        // applies.
        rule.monthly =
            radMonthWeekday->isChecked() ? MonthlyForm::WeekdayOfMonth : MonthlyForm::DayOfMonth;
        rule.monthDay = spnMonthDay->value();
        // The inverse of showRule(): index 4 becomes -1, and index 1, "second", becomes week 2.
        rule.week = cbxWeek->currentIndex() == 4 ? -1 : cbxWeek->currentIndex() + 1;
        rule.weekday =
            kWeekOrder[static_cast<std::size_t>(qBound(0, cbxWeekday->currentIndex(), 6))];
    } else if (rule.kind == RepeatKind::Yearly) {
        rule.month = cbxYearMonth->currentIndex() + 1;
        rule.monthDay = spnYearDay->value();
    }
    if (radEndOn->isChecked()) {
        rule.end = RepeatEnd::OnDate;
        // Reading the date is what can throw EConvertError. It happens only with this button
        // checked, so leftover text in a disabled date field does no harm.
        rule.until = static_cast<DateTime>(dayOf(edtEndDate->date()));
    } else if (radEndAfter->isChecked()) {
        rule.end = RepeatEnd::AfterCount;
        rule.count = spnCount->value();
    }
    return rule;
}

// Runs on every change of a control. The day's limit is set before rule() is read, so the words
// describe a day the month has. Lowering it can change the day, from 31 to 30 on a move from
// January to April, and that change calls this method again from within; the inner call finds the
// limit already set and goes no deeper.
void RepeatDialog::updateState()
{
    pages_->setCurrentIndex(cbxPeriod->currentIndex());
    // A yearly rule's day is one its month has (29 February, the leap years' day, included).
    spnYearDay->setMaximum(daysInMonth(cbxYearMonth->currentIndex() + 1, 2024));
    edtEndDate->setEnabled(radEndOn->isChecked());
    spnCount->setEnabled(radEndAfter->isChecked());
    spnMonthDay->setEnabled(radMonthDay->isChecked());
    cbxWeek->setEnabled(radMonthWeekday->isChecked());
    cbxWeekday->setEnabled(radMonthWeekday->isChecked());
    // A weekly rule needs at least one weekday. The boxes count only while the weeks page is
    // chosen; for other periods OK stays enabled whatever they hold.
    bool someDay = false;
    for (QCheckBox *box : chkWeekdays)
        someDay = someDay || box->isChecked();
    const bool complete = cbxPeriod->currentIndex() != kWeeks || someDay;
    buttons->button(QDialogButtonBox::Ok)->setEnabled(complete);
    // Returning here keeps a weekly rule without days from reaching ruleInWords().
    if (!complete) {
        lblWords->setText(tr("Choose the days of the week."));
        return;
    }
    // While the end date is unreadable the label keeps its last words and OK stays enabled;
    // accept() is where such a date is stopped.
    try {
        const std::string words = ruleInWords(rule());
        lblWords->setText(fromAnsi(words));
    } catch (const EConvertError &) {
        // An end date being typed: the words follow once it is a date.
    }
}

void RepeatDialog::accept()
{
    // rule() is called only to see whether it throws. The message leaves the dialog open for a
    // correction, and the caller, which reads rule() again after OK, gets a rule instead of an
    // exception.
    try {
        (void)rule();
    } catch (const EConvertError &e) {
        dialogs().error(this, errorText(QString::fromStdString(e.what())));
        return;
    }
    QDialog::accept();
}

} // namespace dayvex
