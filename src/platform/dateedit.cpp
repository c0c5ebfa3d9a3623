/*
 * Joins a line edit and a pop-up calendar around one piece of state, the text. setDate() writes
 * the text and remembers it with its day; date() returns that day while the text still matches and
 * otherwise parses what is there. The calendar opens on the parsed text, or on today, and a picked
 * day goes back through setDate(), so picked and programmatic dates take the same path.
 */
#include "platform/dateedit.h"

#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QTextCharFormat>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace dayvex {

namespace {

// Day numbers of this program count from 1 January 0001 as day 1; Qt counts Julian days.
constexpr qint64 kJulianDayOfDay1 = 1721426;

QDate toQDate(DateTime value)
{
    if (!isValidDateTime(value))
        return {};
    // Day 1 gives 1721426 and day 2 gives 1721427; fromQDate() is the exact inverse.
    return QDate::fromJulianDay(dayOf(value) - 1 + kJulianDayOfDay1);
}

// Needs a valid date: an invalid QDate has no usable Julian day, so calendarPicked() checks before
// calling.
DateTime fromQDate(const QDate &date)
{
    return static_cast<DateTime>(date.toJulianDay() - kJulianDayOfDay1 + 1);
}

} // namespace

DateEdit::DateEdit(QWidget *parent)
    : QWidget(parent)
{
    edit_ = new QLineEdit(this);
    button_ = new QToolButton(this);
    button_->setAccessibleName(tr("Choose Date"));
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(tr("Choose a date"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);

    // The popup is a window of its own so it can reach outside the edit's dialog; Qt closes a
    // popup by itself when the user clicks elsewhere.
    popup_ = new QWidget(this, Qt::Popup);
    auto *popupLayout = new QHBoxLayout(popup_);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    popupLayout->addWidget(calendar_);
    // Also sets the weekend colours, so it must come after calendar_ is created.
    setFirstDayOfWeek(Qt::Sunday);

    connect(edit_, &QLineEdit::textChanged, this, &DateEdit::textChanged);
    connect(button_, &QToolButton::clicked, this, &DateEdit::showCalendar);
    // A mouse click arrives as clicked and the Enter key as activated; both pick the day.
    connect(calendar_, &QCalendarWidget::clicked, this, &DateEdit::calendarPicked);
    connect(calendar_, &QCalendarWidget::activated, this, &DateEdit::calendarPicked);
}

QString DateEdit::text() const
{
    return edit_->text();
}

void DateEdit::setText(const QString &text)
{
    edit_->setText(text);
}

void DateEdit::setDate(DateTime date)
{
    // The day and its text are stored before the edit changes, because setText() emits textChanged
    // at once and a listener may call date() from there.
    shownDate_ = std::floor(date);
    shownText_ = fromAnsi(formatDateTime(readBackDateFormat(), date));
    edit_->setText(shownText_);
}

DateTime DateEdit::date() const
{
    const QString text = edit_->text();
    // Before the first setDate() the remembered text is empty; without the isEmpty() test an empty
    // edit would match it and return day 0 instead of being reported as no date.
    if (!shownText_.isEmpty() && text == shownText_)
        return shownDate_;
    const std::string typed = toAnsi(text);
    DateTime value = 0;
    if (!tryStrToDate(typed, value)) {
        // The example day has a day number above 12, so it shows which part is the month; it
        // is written as the edit writes its own dates.
        const DateTime example = encodeDate(decodeDate(today()).year, 12, 25);
        std::string message = invalidDateMessage(typed);
        message += ". Type the date as ";
        message += formatDateTime(readBackDateFormat(), example);
        throw EConvertError(message);
    }
    return std::floor(value);
}

void DateEdit::setFirstDayOfWeek(Qt::DayOfWeek day)
{
    calendar_->setFirstDayOfWeek(day);
    updateWeekendFormat();
}

void DateEdit::setWeekendsShown(bool shown)
{
    weekendsShown_ = shown;
    updateWeekendFormat();
}

void DateEdit::updateWeekendFormat()
{
    QTextCharFormat weekend;
    // Both branches set a colour, so switching weekends off overwrites the red set earlier.
    if (weekendsShown_)
        weekend.setForeground(Qt::red);
    else
        weekend.setForeground(palette().color(QPalette::Text));
    calendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar_->setWeekdayTextFormat(Qt::Sunday, weekend);
}

void DateEdit::showCalendar()
{
    DateTime typed = 0;
    // A text that is no date, or a day out of range, gives a null QDate, and the calendar then
    // opens on today.
    const QDate date = tryStrToDate(toAnsi(edit_->text()), typed) ? toQDate(typed) : QDate();
    calendar_->setSelectedDate(date.isValid() ? date : toQDate(today()));

    // The size must be settled before the placing below, which uses the popup's width and height.
    popup_->adjustSize();
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        // With a right edge of 1919 and a popup 300 wide, a left side of 1700 moves to 1619; max()
        // keeps it from passing the left edge.
        if (below.x() + popup_->width() > area.right())
            below.setX(std::max(area.left(), area.right() - popup_->width()));
        // Without room below, the popup goes above the edit: a top at 1000 and a height of 200 put
        // it at 800, but no higher than the screen area's top.
        if (below.y() + popup_->height() > area.bottom())
            below.setY(std::max(area.top(), mapToGlobal(QPoint(0, 0)).y() - popup_->height()));
    }
    popup_->move(below);
    popup_->show();
    calendar_->setFocus();
}

bool DateEdit::isCalendarShown() const
{
    return popup_->isVisible();
}

void DateEdit::calendarPicked(const QDate &date)
{
    popup_->hide();
    if (!date.isValid())
        return;
    setDate(fromQDate(date));
    edit_->setFocus();
    // The whole date is selected, so typing replaces it.
    edit_->selectAll();
}

} // namespace dayvex
