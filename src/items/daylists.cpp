#include "items/daylists.h"

#include "items/daylistindex.h"
#include "items/listextras.h"

#include "platform/clock.h"
#include "platform/codepage1252.h"
#include "platform/coretexts.h"
#include "platform/errors.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace dayvex {

namespace {

constexpr std::size_t kRecordNumberWidth = 8;
constexpr std::size_t kMarkTitleLength = 19;

} // namespace

std::size_t writeLine(char *to, std::size_t limit, bool appointment, std::string_view status,
                      std::string_view time, std::string_view title, int recNo)
{
    std::size_t at = 0;
    const auto put = [&](std::string_view part) {
        const std::size_t n = std::min(part.size(), limit - at);
        std::memcpy(to + at, part.data(), n);
        at += n;
    };
    const auto blanks = [&](std::size_t count) {
        const std::size_t n = std::min(count, limit - at);
        std::memset(to + at, ' ', n);
        at += n;
    };
    blanks(1);
    put(status);
    blanks(1);
    if (appointment) {
        put(time);
        blanks(1);
    }
    put(title);
    blanks(appointment ? kApptLineGap : kToDoLineGap);
    if (at < limit) {
        char digits[16];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, recNo);
        put(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
    }
    return at;
}

namespace {

// Appends a whole line, however long its fields are.
void appendLine(std::string &to, bool appointment, std::string_view status, std::string_view time,
                std::string_view title, int recNo)
{
    constexpr std::size_t kLongestNumber = 11; // "-2147483648"
    const std::size_t from = to.size();
    const std::size_t most = 3 + status.size() + (appointment ? time.size() + 1 : 0) +
                             title.size() + kToDoLineGap + kLongestNumber;
    if (most <= kMaxLineLength) {
        // Written on the stack first, so that the text grows once, to its final length.
        char line[kMaxLineLength];
        to.append(line, writeLine(line, most, appointment, status, time, title, recNo));
        return;
    }
    to.resize(from + most);
    to.resize(from + writeLine(to.data() + from, most, appointment, status, time, title, recNo));
}

} // namespace

void appendAppointmentLine(std::string &to, std::string_view status, std::string_view time,
                           std::string_view title, int recNo)
{
    appendLine(to, true, status, time, title, recNo);
}

void appendToDoLine(std::string &to, std::string_view status, std::string_view title, int recNo)
{
    appendLine(to, false, status, {}, title, recNo);
}

namespace {

// A mark's text: a blank and the start of the title, and the same of the full title where the
// sidecar has one (cut at a whole character). The texts keep their room from one build to the
// next, so marking a day allocates nothing.
void setMarkText(DayMark &mark, std::string_view title, std::string_view full)
{
    mark.text.assign(1, ' ');
    mark.text.append(title.substr(0, kMarkTitleLength));
    mark.fullText.clear();
    if (full.empty())
        return;
    std::size_t end = 0;
    for (std::size_t letters = 0; end < full.size() && letters < kMarkTitleLength; ++letters) {
        ++end;
        while (end < full.size() && (static_cast<unsigned char>(full[end]) & 0xC0) == 0x80)
            ++end;
    }
    mark.fullText.assign(1, ' ');
    mark.fullText.append(full.substr(0, end));
}

// The days of the month that holds a date, as a range of day numbers.
struct MonthRange
{
    std::int64_t first = 0, last = -1;
    bool contains(std::int64_t day) const { return day >= first && day <= last; }
    std::size_t index(std::int64_t day) const { return static_cast<std::size_t>(day - first + 1); }
};

MonthRange monthOf(DateTime date)
{
    DateParts parts;
    if (!decodeDate(date, parts))
        return {};
    DateTime first = 0;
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
std::optional<DateTime> timeOfDay(std::string_view text)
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
    DateTime time = 0;
    if (!tryEncodeTime(*hour, *minute, 0, 0, time))
        return std::nullopt;
    return time;
}

unsigned char folded(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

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

std::string lineSortKey(std::string line)
{
    for (char &c : line)
        c = static_cast<char>(folded(static_cast<unsigned char>(c)));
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
    const int n = static_cast<int>(count);
    return coreText("DayLists", "%n Appointment(s)", nullptr, n);
}

std::string toDoHeader(std::size_t count)
{
    const int n = static_cast<int>(count);
    return coreText("DayLists", "%n To Do Item(s)", nullptr, n);
}

std::string dayMarksSummary(const DayListState &state, int day)
{
    if (day < 1 || day > 31)
        return {};
    const int appts = state.ApptDayMarks[static_cast<std::size_t>(day)].count;
    const int toDos = state.ToDoDayMarks[static_cast<std::size_t>(day)].count;
    std::string text;
    if (appts > 0)
        text = coreText("DayLists", "%n appointment(s)", nullptr, appts);
    if (toDos > 0)
        text +=
            (text.empty() ? "" : ", ") + coreText("DayLists", "%n to-do item(s)", nullptr, toDos);
    return text;
}

namespace {

// The occurrences of the shown month marked on their days (mark kind 0 for appointments, 1
// for to-do items), where neither they nor their series are done, and those of the selected
// day added to its lines.
void markOccurrences(SeriesCache &series, const MonthRange &month, std::int64_t selectedDay,
                     DayMarkTable &marks, std::int16_t kind, std::vector<SeriesLine> &occurrences)
{
    for (const SeriesLine &line : series.month(selectedDay)) {
        const int status = series.status(line.recNo);
        if (status != kDoneStatus && status != kDeletedStatus && !line.done &&
            month.contains(line.day)) {
            DayMark &mark = marks[month.index(line.day)];
            mark.kind = kind;
            setMarkText(mark, line.title, line.fullTitle);
            ++mark.count;
        }
        if (line.day == selectedDay)
            occurrences.push_back(line);
    }
}

// A build keeps the occurrences of the series it found none kept for, within about this long;
// the rest are expanded as they are asked for and kept in later steps.
constexpr std::chrono::milliseconds kKeepingAtBuild{250};

// Keeps what a step of the series' expansion made (see SeriesCache::keepPending). Where nothing
// else had written the database since the kept rows were read, they stay kept: the write
// changed none of them.
bool keepOccurrences(DayListState &state, SeriesCache &series, std::chrono::milliseconds budget)
{
    const std::array<std::int64_t, 6> before = sidecarStamp(state.sidecar.path);
    if (!series.keepPending(budget))
        return false;
    if (state.sidecar.valid && before == state.sidecar.stamp) {
        state.sidecar.stamp = sidecarStamp(state.sidecar.path);
        for (SeriesCache *cache : {&state.apptSeries, &state.toDoSeries})
            cache->followOwnWrite(before, state.sidecar.stamp);
    }
    return true;
}

// The first half of an appointment build: the marks, today's table, and the positions of the
// lines of the selected day in list order. Returns the index they refer to.
const DayListIndex &selectAppointments(DayListState &state, const ApptFile &file,
                                       DateTime selectedDate, DateTime now,
                                       std::vector<std::uint32_t> &positions, ListExtras &extras,
                                       std::vector<SeriesLine> &occurrences)
{
    DayMarkTable &ApptDayMarks = state.ApptDayMarks;
    TodayApptTable &TodayAppts = state.TodayAppts;
    int &TodayApptCount = state.TodayApptCount;
    for (DayMark &mark : ApptDayMarks) {
        mark.kind = -1;
        mark.text.clear();
        mark.fullText.clear();
        mark.count = 0;
    }
    TodayAppts = TodayApptTable{};
    TodayApptCount = 0;

    const std::int64_t selectedDay = dayOf(selectedDate);
    const std::int64_t today = dayOf(now);
    const MonthRange month = monthOf(selectedDate);
    const DayListIndex &index = apptListIndex(state.indexes, file, selectedDate);
    // The sidecar's rows of the month and of today: full titles, and the spans that reach
    // other days than their record's.
    const std::int64_t from = std::min(month.first, today), to = std::max(month.last, today);
    extras = ListExtras::meeting(state.sidecar.appointmentsMeeting(file.path(), index, from, to),
                                 index, from, to);
    SeriesCache &series = state.apptSeries;
    const ExtrasTable &seriesRows = state.sidecar.seriesTable(file.path(), ItemFile::Appointments);
    series.update(seriesRows, index, {state.sidecar.stamp, state.indexes.appts.stamp},
                  state.sidecar.path, ItemFile::Appointments);
    keepOccurrences(state, series, kKeepingAtBuild);
    // A series is listed and marked by its occurrences, not by its record.
    const auto isSeries = [&series](int recNo) {
        return !series.empty() && series.isSeries(recNo);
    };

    // Marks and today's table in file order, as the file is scanned: a later record of a day
    // replaces the mark of an earlier one, and the table keeps the first entries of a day.
    for (std::size_t i = 0; i < index.records.size(); ++i) {
        const DayListIndex::Record &record = index.records[i];
        // A date that is no day belongs to no day: it is neither listed nor marked.
        if (record.day == 0 || isSeries(index.recNo(i)))
            continue;
        if (appointmentListedOn(selectedDay, record.day, record.status))
            positions.push_back(static_cast<std::uint32_t>(i));
        if (record.status != kActiveStatus)
            continue;
        if (month.contains(record.day)) {
            DayMark &mark = ApptDayMarks[month.index(record.day)];
            mark.kind = 0;
            const ItemExtras *x = extras.empty() ? nullptr : extras.find(index.recNo(i));
            setMarkText(mark, index.title(record),
                        x ? std::string_view(x->title) : std::string_view());
            ++mark.count;
        }
        // Only the first entries of a crowded day fit the table; an appointment without a
        // readable time is listed but has no moment to be reminded of.
        if (record.day == today && TodayApptCount < kMaxTodayAppts) {
            if (const std::optional<DateTime> time = timeOfDay(index.time(record))) {
                TodayAppt &entry = TodayAppts[static_cast<std::size_t>(TodayApptCount++)];
                entry.title = std::string(index.title(record));
                const ItemExtras *x = extras.empty() ? nullptr : extras.find(index.recNo(i));
                entry.fullTitle = x ? x->title : std::string();
                entry.timeText = std::string(index.time(record));
                entry.time = *time;
            }
        }
    }
    // Items whose span reaches past their own day: listed on the selected day where it covers
    // it, and marked on every day of the month it covers.
    for (const auto &[recNo, x] : extras.entries()) {
        const DayListIndex::Record &record = index.records[static_cast<std::size_t>(recNo)];
        const DaySpan span = daySpanOf(static_cast<DateTime>(record.day), &x);
        if (record.day == 0 || span.last == span.first || record.status == kDeletedStatus ||
            isSeries(recNo))
            continue;
        if (span.covers(selectedDay) && record.day != selectedDay)
            positions.push_back(static_cast<std::uint32_t>(recNo));
        if (record.status != kActiveStatus)
            continue;
        for (std::int64_t day = std::max(span.first + 1, month.first);
             day <= std::min(span.last, month.last); ++day) {
            DayMark &mark = ApptDayMarks[month.index(day)];
            if (mark.kind < 0)
                setMarkText(mark, index.title(record), x.title);
            mark.kind = 0;
            ++mark.count;
        }
    }
    // The occurrences of the series: marked on their days of the month, listed on the selected
    // day, and today's timed ones in today's table.
    if (!series.empty()) {
        markOccurrences(series, month, selectedDay, ApptDayMarks, 0, occurrences);
        for (const SeriesLine &line : series.day(today)) {
            if (line.allDay || line.done || series.status(line.recNo) != kActiveStatus ||
                TodayApptCount >= kMaxTodayAppts)
                continue;
            TodayAppt &entry = TodayAppts[static_cast<std::size_t>(TodayApptCount++)];
            entry.title = line.title;
            entry.fullTitle = line.fullTitle;
            entry.timeText = line.timeText;
            entry.time = line.start - std::floor(line.start);
        }
    }
    // A day holds few appointments: they are sorted as they are picked.
    sortByLine(index, positions);
    return index;
}

// The same for a to-do build: the marks and the positions of the listed lines.
const DayListIndex &selectToDos(DayListState &state, const ToDoFile &file, DateTime selectedDate,
                                std::vector<std::uint32_t> &positions,
                                std::vector<SeriesLine> &occurrences)
{
    DayMarkTable &ToDoDayMarks = state.ToDoDayMarks;
    for (DayMark &mark : ToDoDayMarks) {
        mark.kind = -1;
        mark.text.clear();
        mark.fullText.clear();
        mark.count = 0;
    }

    const std::int64_t selectedDay = dayOf(selectedDate);
    const MonthRange month = monthOf(selectedDate);
    const DayListIndex &index = toDoListIndex(state.indexes, file, selectedDate);
    const ListRows &rows = state.sidecar.table(file.path(), ItemFile::ToDos);
    SeriesCache &series = state.toDoSeries;
    const ExtrasTable &seriesRows = state.sidecar.seriesTable(file.path(), ItemFile::ToDos);
    series.update(seriesRows, index, {state.sidecar.stamp, state.indexes.toDos.stamp},
                  state.sidecar.path, ItemFile::ToDos);
    keepOccurrences(state, series, kKeepingAtBuild);
    const auto listed = [selectedDay, &series, &index](const DayListIndex::Record &record) {
        return toDoListedOn(selectedDay, record.day, record.status) &&
               (series.empty() || !series.isSeries(index.recNo(
                                      static_cast<std::uint32_t>(&record - index.records.data()))));
    };

    for (std::size_t i = 0; i < index.records.size(); ++i) {
        const DayListIndex::Record &record = index.records[i];
        if (record.day == 0 || record.status == kDeletedStatus)
            continue;
        if (!series.empty() && series.isSeries(index.recNo(static_cast<std::uint32_t>(i))))
            continue;
        if (!index.ordered && listed(record))
            positions.push_back(static_cast<std::uint32_t>(i));
        if (record.status != kDoneStatus && month.contains(record.day)) {
            DayMark &mark = ToDoDayMarks[month.index(record.day)];
            mark.kind = 1;
            const std::optional<ItemExtras> x =
                ListExtras::standingAt(rows, index, static_cast<std::uint32_t>(i));
            setMarkText(mark, index.title(record),
                        x ? std::string_view(x->title) : std::string_view());
            ++mark.count;
        }
    }

    if (index.ordered) {
        // All lines are in list order already: those of the date are taken as they stand.
        for (const std::uint32_t position : index.order) {
            if (listed(index.records[position]))
                positions.push_back(position);
        }
    } else {
        sortByLine(index, positions);
    }
    // The occurrences of the series: an open one is marked on its day and listed from its day
    // on until it is done (the first one not done is the one due); a done one on its own day.
    if (!series.empty()) {
        markOccurrences(series, month, selectedDay, ToDoDayMarks, 1, occurrences);
        for (SeriesLine &line : series.openBefore(selectedDay))
            occurrences.push_back(std::move(line));
    }
    return index;
}

// A line in UTF-8 with the full title in the title's place.
void appendFullLine(std::string &to, const LineFields &line)
{
    // The full title as it is; only the record's own texts are converted.
    std::string converted;
    if (line.fullTitle.empty())
        converted = ansiToUtf8(line.title);
    const std::string_view title = line.fullTitle.empty() ? converted : line.fullTitle;
    appendLine(to, line.appointment, ansiToUtf8(line.status), ansiToUtf8(line.time), title,
               line.recNo);
}

template <class List>
void addLines(List &list, const DayListIndex &index, const std::vector<std::uint32_t> &positions,
              const ListExtras &extras, DateTime now)
{
    list.lines.resize(positions.size());
    list.fullLines.resize(positions.size());
    HintDates dates;
    list.hints.resize(positions.size());
    list.recurrenceIds.resize(positions.size());
    list.repeats.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const DayListIndex::Record &r = index.records[positions[i]];
        const int recNo = index.recNo(positions[i]);
        const ItemExtras *x = extras.empty() ? nullptr : extras.find(recNo);
        LineFields fields{index.status(r), index.time(r), index.title(r), recNo,
                          index.appointments};
        if (x)
            fields.fullTitle = x->title;
        appendLine(list.lines[i], index.appointments, fields.status, fields.time, fields.title,
                   recNo);
        appendFullLine(list.fullLines[i], fields);
        // The record's title is converted only where no full title stands in for it.
        std::string converted;
        if (!x || x->title.empty())
            converted = ansiToUtf8(fields.title);
        const std::string_view title = converted.empty() && x ? x->title : converted;
        list.hints[i] = lineHint(title, static_cast<DateTime>(r.day), fields.time, x,
                                 index.appointments, now, &dates);
        if constexpr (std::is_same_v<List, ToDoList>)
            list.overdue.push_back(toDoOverdue(r.status, x, now));
    }
}

// The lines of occurrences added to a list whose lines are in list order, merged into it.
template <class List>
void addOccurrenceLines(List &list, const DayListIndex &index,
                        const std::vector<SeriesLine> &occurrences, const ListExtras &extras,
                        DateTime now)
{
    if (occurrences.empty())
        return;
    const std::size_t sorted = list.lines.size();
    for (const SeriesLine &o : occurrences) {
        LineFields fields{o.status,           o.timeText,  o.title,        o.recNo,
                          index.appointments, o.fullTitle, o.recurrenceId, true};
        std::string &line = list.lines.emplace_back();
        appendLine(line, index.appointments, fields.status, fields.time, fields.title, o.recNo);
        appendFullLine(list.fullLines.emplace_back(), fields);
        const ItemExtras *x = extras.empty() ? nullptr : extras.find(o.recNo);
        list.hints.push_back(lineHint(o.fullTitle.empty() ? ansiToUtf8(o.title) : o.fullTitle,
                                      static_cast<DateTime>(o.day), o.timeText, x,
                                      index.appointments, now));
        list.recurrenceIds.push_back(o.recurrenceId);
        list.repeats.push_back(true);
        if constexpr (std::is_same_v<List, ToDoList>)
            list.overdue.push_back(false);
    }
    // The lines' sort keys are made once: a day can carry thousands of open occurrences forward.
    std::vector<std::string> keys(list.lines.size());
    std::vector<std::size_t> order(list.lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        keys[i] = lineSortKey(list.lines[i]);
        order[i] = i;
    }
    const auto less = [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; };
    const auto middle = order.begin() + static_cast<std::ptrdiff_t>(sorted);
    std::stable_sort(middle, order.end(), less);
    std::inplace_merge(order.begin(), middle, order.end(), less);
    const auto reorder = [&order](auto &values) {
        std::remove_reference_t<decltype(values)> out;
        out.reserve(values.size());
        for (std::size_t i : order)
            out.push_back(std::move(values[i]));
        values = std::move(out);
    };
    reorder(list.lines);
    reorder(list.fullLines);
    reorder(list.hints);
    reorder(list.recurrenceIds);
    reorder(list.repeats);
    if constexpr (std::is_same_v<List, ToDoList>)
        reorder(list.overdue);
}

} // namespace

AppointmentList buildAppointmentList(DayListState &state, const ApptFile &file,
                                     DateTime selectedDate, DateTime now)
{
    std::vector<std::uint32_t> positions;
    ListExtras extras;
    std::vector<SeriesLine> occurrences;
    const DayListIndex &index =
        selectAppointments(state, file, selectedDate, now, positions, extras, occurrences);
    AppointmentList list;
    addLines(list, index, positions, extras, now);
    addOccurrenceLines(list, index, occurrences, extras, now);
    list.header = appointmentHeader(list.lines.size());
    return list;
}

ToDoList buildToDoList(DayListState &state, const ToDoFile &file, DateTime selectedDate)
{
    std::vector<std::uint32_t> positions;
    std::vector<SeriesLine> occurrences;
    const DayListIndex &index = selectToDos(state, file, selectedDate, positions, occurrences);
    ToDoList list;
    const ListExtras extras =
        ListExtras::at(state.sidecar.table(file.path(), ItemFile::ToDos), index, positions);
    addLines(list, index, positions, extras, now());
    addOccurrenceLines(list, index, occurrences, extras, now());
    list.header = toDoHeader(list.lines.size());
    return list;
}

DayLists buildDayLists(DayListState &state, const ApptFile &appts, const ToDoFile &toDos,
                       DateTime selectedDate, DateTime now)
{
    DayLists lists;
    lists.appts = buildAppointmentList(state, appts, selectedDate, now);
    lists.toDos = buildToDoList(state, toDos, selectedDate);
    return lists;
}

void prepareNeighbourMonths(DayListState &state, DateTime selectedDate)
{
    const MonthRange month = monthOf(selectedDate);
    for (SeriesCache *series : {&state.apptSeries, &state.toDoSeries}) {
        if (series->empty())
            continue;
        series->month(month.first - 1);
        series->month(month.last + 1);
        series->month(month.first); // the shown month stays the one asked for last
    }
}

bool keepSeriesOccurrences(DayListState &state, std::chrono::milliseconds budget)
{
    return keepOccurrences(state, state.apptSeries, budget) ||
           keepOccurrences(state, state.toDoSeries, budget);
}

struct OneDayLists::Extras
{
    ListExtras appts;
    ListTitles toDos;
    // The occurrences of the series listed on the date.
    std::deque<SeriesLine> occurrences;
    // The records of earlier days whose span covers the date, and their extras.
    std::deque<TApptRecord> spanning;
    std::deque<ItemExtras> spanningExtras;
};

namespace {

std::vector<std::uint32_t> everyPosition(const DayListIndex &index)
{
    std::vector<std::uint32_t> positions(index.records.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = static_cast<std::uint32_t>(i);
    sortByLine(index, positions);
    return positions;
}

// The lines of the index positions with the full titles fullTitleAt(position) gives, merged
// with more lines in list order.
template <class FullTitleAt>
ListedLines withFullTitles(const DayListIndex &index, std::vector<std::uint32_t> positions,
                           FullTitleAt fullTitleAt, std::vector<LineFields> more)
{
    const std::function<std::string_view(std::uint32_t)> titles(std::move(fullTitleAt));
    if (more.empty())
        return ListedLines(index, std::move(positions), titles, {}, {});
    // Each line's sort key is made once: the carried-forward occurrences of a day can be
    // thousands.
    std::vector<std::string> moreKeys(more.size());
    std::vector<std::size_t> order(more.size());
    for (std::size_t i = 0; i < more.size(); ++i) {
        moreKeys[i] = lineSortKey(lineText(more[i]));
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&moreKeys](std::size_t a, std::size_t b) {
        return moreKeys[a] < moreKeys[b];
    });
    // Whether a key sorts before the line of the index's i-th position; the line's key is made
    // in one text used over and over.
    std::string key;
    const auto before = [&](const std::string &ownKey, std::size_t i) {
        const std::uint32_t p = positions[i];
        const DayListIndex::Record &r = index.records[p];
        key.clear();
        appendLine(key, index.appointments, index.status(r), index.time(r), index.title(r),
                   index.recNo(p));
        key = lineSortKey(std::move(key));
        return ownKey < key;
    };
    // Each line of its own goes after the index's lines whose keys are not greater than its own.
    // Those are in list order already, and so are the lines of their own: from where the one
    // before went, steps that double and then halve find the place, so that only the keys of
    // the few index lines looked at are made.
    std::vector<LineFields> own;
    own.reserve(more.size());
    std::vector<std::size_t> ownAfter;
    ownAfter.reserve(more.size());
    const std::size_t n = positions.size();
    std::size_t low = 0;
    for (const std::size_t k : order) {
        const std::string &ownKey = moreKeys[k];
        std::size_t high = low;
        for (std::size_t step = 1; high < n && !before(ownKey, high); step *= 2) {
            low = high + 1;
            high = low + step;
        }
        high = std::min(high, n);
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (before(ownKey, middle))
                high = middle;
            else
                low = middle + 1;
        }
        own.push_back(more[k]);
        ownAfter.push_back(low);
    }
    return ListedLines(index, std::move(positions), titles, std::move(own), ownAfter);
}

// The series rows of a data file as a one-shot build reads them, and the positions of their
// records, which the scan of the file for its index reads alongside.
template <class Record> struct OneShotSeries
{
    ExtrasTable rows;
    RecordsAlongside<Record> records;
};

template <class Record>
OneShotSeries<Record> seriesRowsOf(const Sidecar &sidecar, const RecordFile<Record> &file)
{
    OneShotSeries<Record> series;
    if (!sidecar.present() || !file.exists())
        return series;
    series.rows = sidecar.seriesTable(std::is_same_v<Record, TApptRecord> ? ItemFile::Appointments
                                                                          : ItemFile::ToDos);
    std::vector<int> &positions = series.records.positions;
    for (const SidecarRow &row : series.rows.rows())
        if (positions.empty() || positions.back() < row.position)
            positions.push_back(row.position);
    return series;
}

ListedLines withExtras(const DayListIndex &index, std::vector<std::uint32_t> positions,
                       const ListExtras &extras, std::vector<LineFields> more)
{
    return withFullTitles(
        index, std::move(positions),
        [&](std::uint32_t p) {
            const ItemExtras *x = extras.find(index.recNo(p));
            return x ? std::string_view(x->title) : std::string_view();
        },
        std::move(more));
}

// The series of a data file as a one-shot build reads them: the sidecar's series rows, each
// against its record.
template <class Record>
SeriesCache seriesOf(const Sidecar &sidecar, const OneShotSeries<Record> &series,
                     DateTime selectedDate, SeriesExpander expander)
{
    SeriesCache cache(expander);
    constexpr bool appointment = std::is_same_v<Record, TApptRecord>;
    const ItemFile kind = appointment ? ItemFile::Appointments : ItemFile::ToDos;
    const ExtrasTable &rows = series.rows;
    if (!rows.empty())
        cache.useKept(
            SeriesDays::read(sidecar.connection(), sidecar.path(), kind, SeriesDays::localZone()));
    const std::vector<int> &positions = series.records.positions;
    for (std::size_t i = 0; i < series.records.records.size(); ++i) {
        const SidecarRow &row = *rows.rowsAt(positions[i]).front();
        Record record = series.records.records[i];
        DateTime &date = [&record]() -> DateTime & {
            if constexpr (appointment)
                return record.ApptDate;
            else
                return record.ToDoDate;
        }();
        convertJulianDate(date, selectedDate);
        const std::optional<ItemExtras> extras = rows.extrasOf(row.position, projectionOf(record));
        if (!extras || !isValidDateTime(date))
            continue;
        std::string_view status, title, time;
        if constexpr (appointment) {
            status = std::string_view(record.ApptStatus).substr(0, 1);
            title = std::string_view(record.ApptTitle).substr(0, TApptRecord::kTitleCapacity);
            time = std::string_view(record.ApptTime).substr(0, TApptRecord::kTimeCapacity);
        } else {
            status = std::string_view(record.ToDoStatus).substr(0, 1);
            title = std::string_view(record.ToDoTitle).substr(0, TToDoRecord::kTitleCapacity);
        }
        const int code = statusCode(status);
        // A series starts with its record's day (a day either side for a zone's clock): one
        // that starts later has nothing on the date yet, and is not read.
        if (code == kDeletedStatus)
            continue;
        if (dayOf(date) > dayOf(selectedDate) + 1) {
            // Not listed, but a series split from another still ends that one.
            cache.noteSplit(*extras);
            continue;
        }
        cache.add({row.position, code, dayOf(date), status, title, time}, *extras);
    }
    cache.endSplitSeries();
    return cache;
}

} // namespace

OneDayLists::OneDayLists(const ApptFile &appts, const ToDoFile &toDos, DateTime selectedDate,
                         SeriesExpander expander)
    : extras_(std::make_unique<Extras>())
{
    const std::int64_t day = dayOf(selectedDate);
    const Sidecar sidecar(DataFolder::ofFile(appts.path()), Sidecar::Access::ReadOnly);
    // The records of the series are read in the one scan of each file.
    OneShotSeries<TApptRecord> apptSeriesRows = seriesRowsOf(sidecar, appts);
    OneShotSeries<TToDoRecord> toDoSeriesRows = seriesRowsOf(sidecar, toDos);
    apptIndex_ = dayOnlyApptIndex(appts, selectedDate, &apptSeriesRows.records);
    toDoIndex_ = dayOnlyToDoIndex(toDos, selectedDate, &toDoSeriesRows.records);
    std::vector<std::uint32_t> apptPositions = everyPosition(apptIndex_);
    std::vector<std::uint32_t> toDoPositions = everyPosition(toDoIndex_);
    Extras &x = *extras_;
    // The appointments' rows of the day, found through the sidecar's index on the days: those
    // of its own records, and those of earlier days whose span covers it.
    const ExtrasTable rows =
        sidecar.present() ? sidecar.tableMeeting(ItemFile::Appointments, day, day) : ExtrasTable();
    x.appts = ListExtras::meeting(rows, apptIndex_, day, day);
    // An open to-do item is listed from its day on: the rows of items of later days are left.
    x.toDos = ListTitles::upTo(toDos.path(), toDoIndex_, day);

    // Appointments of earlier days whose span covers the date are read one by one: a day has
    // few of them.
    std::vector<LineFields> spanning;
    if (!rows.empty() && appts.exists()) {
        const int count = appts.count();
        int last = -1;
        for (const SidecarRow &row : rows.rows()) {
            if (row.position == last || row.position >= count || dayOf(row.expected.date) == day)
                continue;
            last = row.position;
            TApptRecord record;
            appts.read(row.position, record);
            convertJulianDate(record.ApptDate, selectedDate);
            std::optional<ItemExtras> extras = rows.extrasOf(row.position, projectionOf(record));
            if (!extras || dayOf(record.ApptDate) >= day ||
                !daySpanOf(record.ApptDate, &*extras).covers(day) ||
                statusCode(record.ApptStatus) == kDeletedStatus)
                continue;
            const TApptRecord &kept = x.spanning.emplace_back(std::move(record));
            const ItemExtras &keptExtras = x.spanningExtras.emplace_back(std::move(*extras));
            spanning.push_back(
                {std::string_view(kept.ApptStatus).substr(0, 1),
                 std::string_view(kept.ApptTime).substr(0, TApptRecord::kTimeCapacity),
                 std::string_view(kept.ApptTitle).substr(0, TApptRecord::kTitleCapacity),
                 static_cast<int>(row.position), true, keptExtras.title});
        }
    }
    std::vector<LineFields> apptSeries, toDoSeries;
    if (sidecar.present()) {
        const auto dropSeries = [](std::vector<std::uint32_t> &positions, const DayListIndex &index,
                                   const SeriesCache &series) {
            // Marked once by record number: a to-do list tests thousands of lines.
            const std::vector<bool> marks = series.seriesMarks();
            std::erase_if(positions, [&](std::uint32_t p) {
                const auto recNo = static_cast<std::size_t>(index.recNo(p));
                return recNo < marks.size() && marks[recNo];
            });
        };
        const auto keep = [&x](std::vector<LineFields> &to, std::vector<SeriesLine> lines,
                               bool appointment) {
            for (SeriesLine &line : lines) {
                const SeriesLine &kept = x.occurrences.emplace_back(std::move(line));
                to.push_back({kept.status, kept.timeText, kept.title, kept.recNo, appointment,
                              kept.fullTitle, kept.recurrenceId, true});
            }
        };
        const SeriesCache apptCache = seriesOf(sidecar, apptSeriesRows, selectedDate, expander);
        if (!apptCache.empty()) {
            dropSeries(apptPositions, apptIndex_, apptCache);
            keep(apptSeries, apptCache.between(day, day), true);
        }
        const SeriesCache toDoCache = seriesOf(sidecar, toDoSeriesRows, selectedDate, expander);
        if (!toDoCache.empty()) {
            dropSeries(toDoPositions, toDoIndex_, toDoCache);
            keep(toDoSeries, toDoCache.between(day, day), false);
            keep(toDoSeries, toDoCache.openBefore(day), false);
        }
        for (LineFields &line : apptSeries)
            spanning.push_back(line);
    }
    if (x.appts.empty() && spanning.empty())
        lists_.appts = ListedLines(apptIndex_, std::move(apptPositions));
    else
        lists_.appts =
            withExtras(apptIndex_, std::move(apptPositions), x.appts, std::move(spanning));
    if (x.toDos.empty() && toDoSeries.empty())
        lists_.toDos = ListedLines(toDoIndex_, std::move(toDoPositions));
    else
        lists_.toDos = withFullTitles(
            toDoIndex_, std::move(toDoPositions), [&x](std::uint32_t p) { return x.toDos.at(p); },
            std::move(toDoSeries));
}

OneDayLists::~OneDayLists() = default;

ListedLines::ListedLines(const DayListIndex &index, std::vector<std::uint32_t> positions)
    : index_(&index)
    , positions_(std::move(positions))
{}

ListedLines::ListedLines(const DayListIndex &index, std::vector<std::uint32_t> positions,
                         std::function<std::string_view(std::uint32_t)> fullTitleAt,
                         std::vector<LineFields> own, const std::vector<std::size_t> &ownAfter)
    : index_(&index)
    , fullTitleAt_(std::move(fullTitleAt))
    , positions_(std::move(positions))
    , own_(std::move(own))
{
    if (own_.empty())
        return;
    order_.reserve(positions_.size() + own_.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k < own_.size(); ++k) {
        for (; next < ownAfter[k] && next < positions_.size(); ++next)
            order_.push_back(positions_[next]);
        order_.push_back(kOwn | static_cast<std::uint32_t>(k));
    }
    for (; next < positions_.size(); ++next)
        order_.push_back(positions_[next]);
}

LineFields ListedLines::operator[](std::size_t i) const
{
    if (order_.empty())
        return indexLine(positions_[i]);
    const std::uint32_t at = order_[i];
    return (at & kOwn) != 0 ? own_[at & ~kOwn] : indexLine(at);
}

LineFields ListedLines::indexLine(std::uint32_t position) const
{
    const DayListIndex::Record &r = index_->records[position];
    LineFields line{index_->status(r), index_->time(r), index_->title(r), index_->recNo(position),
                    index_->appointments};
    if (fullTitleAt_)
        line.fullTitle = fullTitleAt_(position);
    return line;
}

std::string lineText(const LineFields &line)
{
    std::string text;
    appendLine(text, line.appointment, line.status, line.time, line.title, line.recNo);
    return text;
}

void appendVisibleLineForTerminal(std::string &to, const LineFields &line)
{
    // The fields up to the title, without the blanks at their end: the record number behind
    // the gap is out of sight, and so are the gap's blanks. Put together first, so that the
    // line is converted in one piece.
    char visible[kMaxLineLength];
    std::size_t end = 0;
    const auto put = [&visible, &end](std::string_view part) {
        const std::size_t n = std::min(part.size(), sizeof visible - end);
        std::memcpy(visible + end, part.data(), n);
        end += n;
    };
    put(" ");
    put(line.status);
    put(" ");
    if (line.appointment) {
        put(line.time);
        put(" ");
    }
    if (line.fullTitle.empty()) {
        put(line.title);
        while (end > 0 && visible[end - 1] == ' ')
            --end;
        appendAnsiAsUtf8(to, std::string_view(visible, end), true);
        return;
    }
    // The full title in its place, blanks at the end of the line left out as before.
    const std::size_t from = to.size();
    appendAnsiAsUtf8(to, std::string_view(visible, end), true);
    appendUtf8ForTerminal(to, line.fullTitle);
    while (to.size() > from && to.back() == ' ')
        to.pop_back();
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
