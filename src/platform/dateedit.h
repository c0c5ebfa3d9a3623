#pragma once

#include "platform/datetime.h"

#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace dayvex {

// A date edit: a line edit that takes the date as typed, in the regional short date format,
// and a button that drops down a month calendar to pick a day from. The text stays exactly what
// the user typed; date() converts it when the owner needs the date, so a text that is no date
// is reported there and not silently replaced here.
//
// The edit shows its dates with a four-digit year whatever the regional format says, and a
// date it showed comes back from date() as that very day while the text is left as shown, so
// a date the user did not touch is never moved by reading its text back.
class DateEdit final : public QWidget
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // Shows `date` in the short date format with a four-digit year.
    void setDate(DateTime date);
    // The day the edit holds: the day last shown by setDate() while its text is unchanged,
    // otherwise the text read as a date. Throws EConvertError for a text that is no date; its
    // message names the text and shows the form to type a date in ("'13/45/2026' is not a
    // valid date. Type the date as 12/25/2026").
    DateTime date() const;

    // The day the drop-down calendar starts its weeks on (Qt::Sunday by default) and whether
    // Saturday and Sunday are drawn as weekend days.
    void setFirstDayOfWeek(Qt::DayOfWeek day);
    void setWeekendsShown(bool shown);

    QLineEdit *lineEdit() const { return edit_; }
    QToolButton *calendarButton() const { return button_; }
    // The drop-down calendar; it exists (hidden) for the whole life of the edit.
    QCalendarWidget *calendar() const { return calendar_; }

    // Drops the calendar down under the edit, on the typed date when the text is one.
    void showCalendar();
    bool isCalendarShown() const;

signals:
    void textChanged(const QString &text);

private:
    void calendarPicked(const QDate &date);
    void updateWeekendFormat();

    QLineEdit *edit_ = nullptr;
    QToolButton *button_ = nullptr;
    QWidget *popup_ = nullptr;
    QCalendarWidget *calendar_ = nullptr;
    bool weekendsShown_ = true;
    // The day setDate() showed and the text it showed it as.
    DateTime shownDate_ = 0;
    QString shownText_;
};

} // namespace dayvex
