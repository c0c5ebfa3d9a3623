#include "mainwindow/daylists.h"

#include "mainwindow/daylistindex.h"

#include "platform/errors.h"
#include "store/handover.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace dayvex {

DayMarkTable ApptDayMarks;
DayMarkTable ToDoDayMarks;
TodayApptTable TodayAppts;
int TodayApptCount = 0;

namespace {

// Blanks between the title and the record number; enough to push the number past the right
// edge of the list.
constexpr std::size_t kApptGap = 55;
constexpr std::size_t kToDoGap = 60;
constexpr std::size_t kRecordNumberWidth = 8;
constexpr std::size_t kMarkTitleLength = 19;

// The status codes the builds tell apart.
constexpr int kActive = 'A';
constexpr int kDone = 'X';
constexpr int kDeleted = 'D';

} // namespace

void appendAppointmentLine(std::string &to, std::string_view status, std::string_view time,
                           std::string_view title, int recNo)
{
    to += ' ';
    to += status;
    to += ' ';
    to += time;
    to += ' ';
    to += title;
    to.append(kApptGap, ' ');
    to += std::to_string(recNo);
}

void appendToDoLine(std::string &to, std::string_view status, std::string_view title, int recNo)
{
    to += ' ';
    to += status;
    to += ' ';
    to += title;
    to.append(kToDoGap, ' ');
    to += std::to_string(recNo);
}

namespace {

std::string markText(std::string_view title)
{
    std::string text = " ";
    text += title.substr(0, kMarkTitleLength);
    return text;
}

// The days of the month that holds a date, as a range of day numbers.
struct MonthRange
{
    std::int64_t first = 0, last = -1;
    bool contains(std::int64_t day) const { return day >= first && day <= last; }
    std::size_t index(std::int64_t day) const { return static_cast<std::size_t>(day - first + 1); }
};

MonthRange monthOf(TDateTime date)
{
    DateParts parts;
    if (!decodeDate(date, parts))
        return {};
    TDateTime first = 0;
    if (!tryEncodeDate(parts.year, parts.month, 1, first))
        return {};
    const std::int64_t firstDay = dayOf(first);
    return {firstDay, firstDay + daysInMonth(parts.month, parts.year) - 1};
}

// A number of one or two characters as the time fields hold it; leading blanks are allowed,
// anything else makes it no number.
std::optional<int> timeField(std::string_view text, std::size_t from)
{
    if (from >= text.size())
        return std::nullopt;
    std::string_view part = text.substr(from, 2);
    while (!part.empty() && part.front() == ' ')
        part.remove_prefix(1);
    if (part.empty())
        return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The time of day of a stored time text: the hour in characters 1-2 (moved by an "am" or "pm"
// in characters 7-8), the minutes in characters 4-5. A text that holds no such time (typed
// words, an empty text) has none.
std::optional<TDateTime> timeOfDay(std::string_view text)
{
    std::optional<int> hour = timeField(text, 0);
    const std::optional<int> minute = timeField(text, 3);
    if (!hour || !minute)
        return std::nullopt;
    const std::string_view suffix = text.size() > 6 ? text.substr(6, 2) : std::string_view();
    if (suffix == "pm" && *hour != 12)
        *hour += 12;
    else if (suffix == "am" && *hour == 12)
        *hour = 0;
    TDateTime time = 0;
    if (!tryEncodeTime(*hour, *minute, 0, 0, time))
        return std::nullopt;
    return time;
}

unsigned char folded(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Compares appointment lines of the index, which are ordered by day, with a day.
struct DayOrder
{
    bool operator()(const DayListIndex::Line &line, std::int64_t day) const
    {
        return line.day < day;
    }
    bool operator()(std::int64_t day, const DayListIndex::Line &line) const
    {
        return day < line.day;
    }
};

} // namespace

std::string appointmentLine(const TApptRecord &record)
{
    std::string line;
    appendAppointmentLine(line, std::string_view(record.ApptStatus).substr(0, 1),
                          std::string_view(record.ApptTime).substr(0, TApptRecord::kTimeCapacity),
                          std::string_view(record.ApptTitle).substr(0, TApptRecord::kTitleCapacity),
                          record.RecNo);
    return line;
}

std::string toDoLine(const TToDoRecord &record)
{
    std::string line;
    appendToDoLine(line, std::string_view(record.ToDoStatus).substr(0, 1),
                   std::string_view(record.ToDoTitle).substr(0, TToDoRecord::kTitleCapacity),
                   record.RecNo);
    return line;
}

bool lineLess(const std::string &a, const std::string &b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return folded(static_cast<unsigned char>(x)) < folded(static_cast<unsigned char>(y));
    });
}

std::string appointmentHeader(std::size_t count)
{
    return count == 1 ? "1 Appointment" : std::to_string(count) + " Appointments";
}

std::string toDoHeader(std::size_t count)
{
    return count == 1 ? "1 To Do Item" : std::to_string(count) + " To Do Items";
}

AppointmentList buildAppointmentList(const ApptFile &file, TDateTime selectedDate, TDateTime now)
{
    SelectedDate = selectedDate;
    ApptDayMarks = DayMarkTable{};
    TodayAppts = TodayApptTable{};
    TodayApptCount = 0;

    const std::int64_t selectedDay = dayOf(selectedDate);
    const std::int64_t today = dayOf(now);
    const MonthRange month = monthOf(selectedDate);
    const DayListIndex &index = apptListIndex(file, selectedDate);

    // Marks and today's table in file order, as the file is scanned: a later record of a day
    // replaces the mark of an earlier one, and the table keeps the first entries of a day.
    for (const DayListIndex::Record &record : index.records) {
        // A date that is no day belongs to no day: it is neither listed nor marked.
        if (record.day == 0 || record.status != kActive)
            continue;
        if (month.contains(record.day)) {
            DayMark &mark = ApptDayMarks[month.index(record.day)];
            mark.kind = 0;
            mark.text = markText(record.title);
        }
        // Only the first entries of a crowded day fit the table; an appointment without a
        // readable time is listed but has no moment to be reminded of.
        if (record.day == today && TodayApptCount < kMaxTodayAppts) {
            if (const std::optional<TDateTime> time = timeOfDay(record.time)) {
                TodayAppt &entry = TodayAppts[static_cast<std::size_t>(TodayApptCount++)];
                entry.title = std::string(record.title);
                entry.timeText = std::string(record.time);
                entry.time = *time;
            }
        }
    }

    // The index holds the lines by day and in list order already: those of the day are taken
    // as they stand.
    AppointmentList list;
    const auto day =
        std::equal_range(index.lines.begin(), index.lines.end(), selectedDay, DayOrder{});
    for (auto line = day.first; line != day.second; ++line)
        list.lines.emplace_back(line->text);
    list.header = appointmentHeader(list.lines.size());
    return list;
}

ToDoList buildToDoList(const ToDoFile &file, TDateTime selectedDate)
{
    SelectedDate = selectedDate;
    ToDoDayMarks = DayMarkTable{};

    const std::int64_t selectedDay = dayOf(selectedDate);
    const MonthRange month = monthOf(selectedDate);
    const DayListIndex &index = toDoListIndex(file, selectedDate);

    for (const DayListIndex::Record &record : index.records) {
        if (record.day == 0 || record.status == kDeleted || record.status == kDone)
            continue;
        if (month.contains(record.day)) {
            DayMark &mark = ToDoDayMarks[month.index(record.day)];
            mark.kind = 1;
            mark.text = markText(record.title);
        }
    }

    // An open item shows from its start date on until it is done; a done one only on its own
    // date. The index holds no deleted items.
    ToDoList list;
    for (const DayListIndex::Line &line : index.lines) {
        if (line.day == selectedDay || (line.day < selectedDay && line.status != kDone))
            list.lines.emplace_back(line.text);
    }
    list.header = toDoHeader(list.lines.size());
    return list;
}

DayLists buildDayLists(const ApptFile &appts, const ToDoFile &toDos, TDateTime selectedDate,
                       TDateTime now)
{
    DayLists lists;
    lists.appts = buildAppointmentList(appts, selectedDate, now);
    lists.toDos = buildToDoList(toDos, selectedDate);
    return lists;
}

std::string visibleLinePart(const std::string &line)
{
    std::size_t end = line.size();
    while (end > 0 && line[end - 1] >= '0' && line[end - 1] <= '9')
        --end;
    while (end > 0 && line[end - 1] == ' ')
        --end;
    return line.substr(0, end);
}

std::string recordNumberText(const std::string &line)
{
    return line.size() <= kRecordNumberWidth ? line : line.substr(line.size() - kRecordNumberWidth);
}

int lineRecNo(const std::string &line)
{
    const std::string text = recordNumberText(line);
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        throw EConvertError(invalidIntegerMessage(text));
    long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            throw EConvertError(invalidIntegerMessage(text));
        value = value * 10 + (text[i] - '0');
    }
    return static_cast<int>(value);
}

} // namespace dayvex
