#include "mainwindow/daylists.h"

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

std::string apptLine(std::string_view status, std::string_view time, std::string_view title,
                     int recNo)
{
    std::string line = " ";
    line.reserve(4 + time.size() + title.size() + kApptGap + 6);
    line += status;
    line += ' ';
    line += time;
    line += ' ';
    line += title;
    line.append(kApptGap, ' ');
    line += std::to_string(recNo);
    return line;
}

std::string todoLine(std::string_view status, std::string_view title, int recNo)
{
    std::string line = " ";
    line.reserve(3 + title.size() + kToDoGap + 6);
    line += status;
    line += ' ';
    line += title;
    line.append(kToDoGap, ' ');
    line += std::to_string(recNo);
    return line;
}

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

// Julian dates become days of this calendar, in the bytes that will be written back.
template <class Record>
TDateTime convertedDate(std::uint8_t *bytes, TDateTime selectedDate, bool &changed)
{
    TDateTime date = Record::dateIn(bytes);
    // The cheap test first: almost no record is a Julian one.
    changed = date - selectedDate > kJulianThreshold && convertJulianDate(date, selectedDate);
    if (changed)
        Record::setDateIn(bytes, date);
    return date;
}

unsigned char folded(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The day of a stored date, or 0 for a date that is no day (NaN, infinite, outside years
// 1..9999); the comparisons are written so that NaN fails them.
std::int64_t storedDay(TDateTime date)
{
    if (!(date >= kFirstDay && date < kLastDay + 1))
        return 0;
    return static_cast<std::int64_t>(date);
}

// Sorts lines as the list box orders them. Each line gets a key of its first 24 folded bytes
// as three big-endian numbers, so most comparisons of a sort are three integer comparisons;
// only lines that agree that far are compared in full.
void sortLines(std::vector<std::string> &lines)
{
    constexpr std::size_t kWords = 3;
    struct Keyed
    {
        std::array<std::uint64_t, kWords> key;
        std::size_t index;
    };
    std::vector<Keyed> keyed(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        Keyed &k = keyed[i];
        k.index = i;
        for (std::size_t w = 0; w < kWords; ++w) {
            std::uint64_t word = 0;
            for (std::size_t j = w * 8; j < w * 8 + 8; ++j) {
                // Missing bytes count as 0, below every byte a line can hold after its end.
                const unsigned char c =
                    j < line.size() ? folded(static_cast<unsigned char>(line[j])) : 0;
                word = (word << 8) | c;
            }
            k.key[w] = word;
        }
    }
    const auto less = [&lines](const Keyed &a, const Keyed &b) {
        for (std::size_t w = 0; w < kWords; ++w) {
            if (a.key[w] != b.key[w])
                return a.key[w] < b.key[w];
        }
        const std::string &la = lines[a.index];
        const std::string &lb = lines[b.index];
        if (la.size() > kWords * 8 && lb.size() > kWords * 8) {
            if (lineLess(la, lb))
                return true;
            if (lineLess(lb, la))
                return false;
        }
        // Equal texts keep the order in which they were added.
        return a.index < b.index;
    };
    std::sort(keyed.begin(), keyed.end(), less);
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (Keyed &k : keyed)
        sorted.push_back(std::move(lines[k.index]));
    lines = std::move(sorted);
}

} // namespace

std::string appointmentLine(const TApptRecord &record)
{
    return apptLine(std::string_view(record.ApptStatus).substr(0, 1),
                    std::string_view(record.ApptTime).substr(0, TApptRecord::kTimeCapacity),
                    std::string_view(record.ApptTitle).substr(0, TApptRecord::kTitleCapacity),
                    record.RecNo);
}

std::string toDoLine(const TToDoRecord &record)
{
    return todoLine(std::string_view(record.ToDoStatus).substr(0, 1),
                    std::string_view(record.ToDoTitle).substr(0, TToDoRecord::kTitleCapacity),
                    record.RecNo);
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

    AppointmentList list;
    file.scanBytes([&](int position, std::uint8_t *bytes) {
        bool changed = false;
        const TDateTime date = convertedDate<TApptRecord>(bytes, selectedDate, changed);
        // A date that is no day belongs to no day: it is neither listed nor marked.
        const std::int64_t day = storedDay(date);
        if (day == 0)
            return changed;
        const std::string_view status = TApptRecord::statusIn(bytes);
        const bool active = status == kApptActive;

        if (active && month.contains(day)) {
            DayMark &mark = ApptDayMarks[month.index(day)];
            mark.kind = 0;
            mark.text = markText(TApptRecord::titleIn(bytes));
        }
        // The line carries the position, which is what identifies the item, so a damaged
        // RecNo field can never make a command act on another record.
        if (day == selectedDay && status != kApptDeleted)
            list.lines.push_back(apptLine(status, TApptRecord::timeIn(bytes),
                                          TApptRecord::titleIn(bytes), position));
        // Only the first entries of a crowded day fit the table; an appointment without a
        // readable time is listed but has no moment to be reminded of.
        if (day == today && active && TodayApptCount < kMaxTodayAppts) {
            const std::string_view timeText = TApptRecord::timeIn(bytes);
            if (const std::optional<TDateTime> time = timeOfDay(timeText)) {
                TodayAppt &entry = TodayAppts[static_cast<std::size_t>(TodayApptCount++)];
                entry.title = std::string(TApptRecord::titleIn(bytes));
                entry.timeText = std::string(timeText);
                entry.time = *time;
            }
        }
        return changed;
    });

    sortLines(list.lines);
    list.header = appointmentHeader(list.lines.size());
    return list;
}

ToDoList buildToDoList(const ToDoFile &file, TDateTime selectedDate)
{
    SelectedDate = selectedDate;
    ToDoDayMarks = DayMarkTable{};

    const std::int64_t selectedDay = dayOf(selectedDate);
    const MonthRange month = monthOf(selectedDate);

    ToDoList list;
    file.scanBytes([&](int position, std::uint8_t *bytes) {
        bool changed = false;
        const TDateTime date = convertedDate<TToDoRecord>(bytes, selectedDate, changed);
        const std::int64_t day = storedDay(date);
        if (day == 0)
            return changed;
        const std::string_view status = TToDoRecord::statusIn(bytes);
        const bool deleted = status == kToDoDeleted;
        const bool done = status == kToDoDone;

        if (!deleted && !done && month.contains(day)) {
            DayMark &mark = ToDoDayMarks[month.index(day)];
            mark.kind = 1;
            mark.text = markText(TToDoRecord::titleIn(bytes));
        }
        // An open item shows from its start date on until it is done; a done one only on its
        // own date.
        if (!deleted && (day == selectedDay || (day < selectedDay && !done)))
            list.lines.push_back(todoLine(status, TToDoRecord::titleIn(bytes), position));
        return changed;
    });

    sortLines(list.lines);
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
