#include "items/listextras.h"

#include "items/timeofday.h"
#include "items/zonetimes.h"
#include "platform/codepage1252.h"
#include "platform/coretexts.h"
#include "platform/format.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sys/stat.h>

namespace dayvex {

namespace {

// How the record's fields as the index holds them compare with a row's expectations. The index
// keeps no notes (the lists do not show them) and dates as days.
ProjectionMatch matchIn(const DayListIndex &index, std::uint32_t i, DateTime expectedDate,
                        std::string_view expectedTime, std::string_view expectedTitle,
                        std::string_view expectedStatus)
{
    const DayListIndex::Record &r = index.records[i];
    ProjectionMatch match;
    match.title = index.title(r) == expectedTitle;
    match.when = dayOf(expectedDate) == r.day && index.time(r) == expectedTime;
    match.status = statusCode(expectedStatus) == r.status;
    return match;
}

std::optional<ItemExtras> extrasIn(const ExtrasTable &table, const DayListIndex &index,
                                   std::uint32_t at, int position)
{
    return table.extrasOf(position, [&](const SidecarRow &row) {
        const RecordProjection &e = row.expected;
        return matchIn(index, at, e.date, e.time, e.title, e.status);
    });
}

// How the record at index position `at` compares with a list row.
auto listRowMatch(const DayListIndex &index, std::uint32_t at)
{
    return [&index, at](const ListRow &row) {
        return matchIn(index, at, row.recordDate, row.recordTime, row.recordTitle,
                       row.recordStatus);
    };
}

std::optional<ItemExtras> extrasIn(const ListRows &table, const DayListIndex &index,
                                   std::uint32_t at, int position)
{
    return table.extrasOf(position, listRowMatch(index, at));
}

// The standing extras of the record whose rows begin with row i of the table.
std::optional<ItemExtras> extrasFrom(const ExtrasTable &table, const DayListIndex &index,
                                     std::uint32_t at, std::size_t i)
{
    return extrasIn(table, index, at, table.rows()[i].position);
}

std::optional<ItemExtras> extrasFrom(const ListRows &table, const DayListIndex &index,
                                     std::uint32_t at, std::size_t i)
{
    return table.extrasOfRows(i, table.endOfPosition(i), listRowMatch(index, at));
}

// The same few questions of the rows of either kind of table.
std::size_t rowCount(const ExtrasTable &table)
{
    return table.rows().size();
}
std::size_t rowCount(const ListRows &table)
{
    return table.size();
}
int positionOf(const ExtrasTable &table, std::size_t i)
{
    return table.rows()[i].position;
}
int positionOf(const ListRows &table, std::size_t i)
{
    return table.position(i);
}
// Whether row i's item meets the days from..to, dated as the record is now (recordDay) or as
// the row expected: a row whose record moved describes other days.
bool rowMeets(const ExtrasTable &table, std::size_t i, std::int64_t recordDay, std::int64_t from,
              std::int64_t to)
{
    const SidecarRow &row = table.rows()[i];
    return daySpanOf(static_cast<DateTime>(recordDay), &row.extras).meets(from, to) ||
           daySpanOf(row.expected.date, &row.extras).meets(from, to);
}
bool rowMeets(const ListRows &table, std::size_t i, std::int64_t recordDay, std::int64_t from,
              std::int64_t to)
{
    // The days the row was filed under are its span from the date it expected; where the record
    // still has that day, they are its span from the record's date too.
    const DaySpan filed = table.filedDays(i);
    if (filed.meets(from, to))
        return true;
    if (recordDay == filed.first)
        return false;
    return table.row(i).daySpanFrom(static_cast<DateTime>(recordDay)).meets(from, to);
}

// The index positions of record numbers (the index of one day holds only some records), looked
// up in a table made once rather than searched for each of thousands of rows.
class IndexPositions final
{
public:
    explicit IndexPositions(const DayListIndex &index)
        : records_(index.records.size())
    {
        if (index.filePositions.empty())
            return;
        dense_.assign(index.filePositions.back() + 1, kNone);
        for (std::size_t i = 0; i < index.filePositions.size(); ++i)
            dense_[index.filePositions[i]] = static_cast<std::uint32_t>(i);
    }
    std::optional<std::uint32_t> of(int recNo) const
    {
        if (recNo < 0)
            return std::nullopt;
        const auto n = static_cast<std::size_t>(recNo);
        if (dense_.empty()) {
            if (n >= records_)
                return std::nullopt;
            return static_cast<std::uint32_t>(n);
        }
        if (n >= dense_.size() || dense_[n] == kNone)
            return std::nullopt;
        return dense_[n];
    }

private:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::size_t records_;
    std::vector<std::uint32_t> dense_;
};

// The standing extras of the rows of the table that wanted(row, index position) keeps, by
// record number.
template <class Table, class Wanted>
std::vector<std::pair<int, ItemExtras>> standingOf(const Table &table, const DayListIndex &index,
                                                   Wanted wanted)
{
    std::vector<std::pair<int, ItemExtras>> out;
    const std::size_t count = rowCount(table);
    const IndexPositions positions(index);
    out.reserve(std::min(count, index.records.size()));
    for (std::size_t i = 0; i < count; ++i) {
        const int position = positionOf(table, i);
        if (i > 0 && position == positionOf(table, i - 1))
            continue;
        const std::optional<std::uint32_t> at = positions.of(position);
        if (!at || !wanted(i, *at))
            continue;
        std::optional<ItemExtras> extras = extrasFrom(table, index, *at, i);
        if (extras)
            out.emplace_back(position, std::move(*extras));
    }
    return out;
}

template <class Table>
std::vector<std::pair<int, ItemExtras>> meetingOf(const Table &table, const DayListIndex &index,
                                                  std::int64_t from, std::int64_t to)
{
    return standingOf(table, index, [&](std::size_t i, std::uint32_t at) {
        return rowMeets(table, i, index.records[at].day, from, to);
    });
}

ItemFile fileKind(const DayListIndex &index)
{
    return index.appointments ? ItemFile::Appointments : ItemFile::ToDos;
}

} // namespace

// What one stat of the database and one of its log tell: a commit changes the one or the other.
std::array<std::int64_t, 6> sidecarStamp(const std::string &path)
{
    std::array<std::int64_t, 6> stamp{};
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) == 0)
        stamp = {static_cast<std::int64_t>(st.st_ino),
                 st.st_size,
                 st.st_mtim.tv_sec,
                 st.st_mtim.tv_nsec,
                 0,
                 0};
    if (::stat((path + "-wal").c_str(), &st) == 0) {
        stamp[4] = st.st_size;
        stamp[5] = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return stamp;
}

void KeptSidecar::follow(const std::string &dataFile)
{
    const std::string db = DataFolder::ofFile(dataFile).sidecar();
    const std::array<std::int64_t, 6> now = sidecarStamp(db);
    if (valid && path == db && stamp == now)
        return;
    appts = {};
    toDos = {};
    apptsMeeting = {};
    apptsMeetingValid = false;
    apptSeries = {};
    toDoSeries = {};
    apptsValid = toDosValid = apptSeriesValid = toDoSeriesValid = false;
    path = db;
    stamp = now;
    valid = true;
}

const ListRows &KeptSidecar::table(const std::string &dataFile, ItemFile file)
{
    follow(dataFile);
    ListRows &kept = file == ItemFile::Appointments ? appts : toDos;
    bool &read = file == ItemFile::Appointments ? apptsValid : toDosValid;
    // Every row of the file is kept: a to-do list can show most of its file on any day, and a
    // month step picks its rows from those faster than it would read them.
    if (!read) {
        const Sidecar sidecar(DataFolder::ofFile(dataFile), Sidecar::Access::ReadOnly);
        if (sidecar.present())
            kept = sidecar.listRows(file);
        read = true;
    }
    return kept;
}

const ListRows &KeptSidecar::appointmentsMeeting(const std::string &dataFile,
                                                 const DayListIndex &index, std::int64_t from,
                                                 std::int64_t to)
{
    follow(dataFile);
    if (apptsValid)
        return appts;
    if (apptsMeetingValid && apptsFrom == from && apptsTo == to)
        return apptsMeeting;
    if (apptsMeetingValid) {
        apptsMeeting = {};
        apptsMeetingValid = false;
        return table(dataFile, ItemFile::Appointments);
    }
    const Sidecar sidecar(DataFolder::ofFile(dataFile), Sidecar::Access::ReadOnly);
    const IndexPositions positions(index);
    if (sidecar.present())
        apptsMeeting =
            sidecar.listRows(ItemFile::Appointments, [&](int position, const DaySpan &filed) {
                if (filed.meets(from, to))
                    return true;
                // A record another program moved into the days: its row is filed elsewhere.
                const std::optional<std::uint32_t> at = positions.of(position);
                const std::int64_t day = at ? index.records[*at].day : 0;
                return day >= from && day <= to;
            });
    apptsFrom = from;
    apptsTo = to;
    apptsMeetingValid = true;
    return apptsMeeting;
}

const ExtrasTable &KeptSidecar::seriesTable(const std::string &dataFile, ItemFile file)
{
    follow(dataFile);
    ExtrasTable &kept = file == ItemFile::Appointments ? apptSeries : toDoSeries;
    bool &read = file == ItemFile::Appointments ? apptSeriesValid : toDoSeriesValid;
    if (!read) {
        const Sidecar sidecar(DataFolder::ofFile(dataFile), Sidecar::Access::ReadOnly);
        if (sidecar.present())
            kept = sidecar.seriesTable(file);
        read = true;
    }
    return kept;
}

ListExtras ListExtras::meeting(const ListRows &table, const DayListIndex &index, std::int64_t from,
                               std::int64_t to)
{
    ListExtras out;
    out.entries_ = meetingOf(table, index, from, to);
    out.placeEntries();
    return out;
}

ListExtras ListExtras::meeting(const ExtrasTable &table, const DayListIndex &index,
                               std::int64_t from, std::int64_t to)
{
    ListExtras out;
    out.entries_ = meetingOf(table, index, from, to);
    out.placeEntries();
    return out;
}

ListExtras ListExtras::at(const ListRows &table, const DayListIndex &index,
                          const std::vector<std::uint32_t> &positions)
{
    ListExtras out;
    if (positions.empty() || table.empty())
        return out;
    std::vector<bool> listed(index.records.size(), false);
    for (std::uint32_t p : positions)
        listed[p] = true;
    out.entries_ =
        standingOf(table, index, [&](std::size_t, std::uint32_t at) { return listed[at]; });
    out.placeEntries();
    return out;
}

ListExtras ListExtras::every(const ExtrasTable &table, const DayListIndex &index)
{
    ListExtras out;
    out.entries_ = standingOf(table, index, [](std::size_t, std::uint32_t) { return true; });
    out.placeEntries();
    return out;
}

ListTitles ListTitles::upTo(const std::string &dataFile, const DayListIndex &index,
                            std::int64_t last)
{
    ListTitles out;
    const Sidecar sidecar(DataFolder::ofFile(dataFile), Sidecar::Access::ReadOnly);
    if (!sidecar.present())
        return out;
    // The rows filed under a day up to `last` (a record date that is no day is filed under 0)
    // of the records the index holds, the others left where they were read.
    const IndexPositions positions(index);
    out.rows_ = sidecar.listRows(fileKind(index), [&](int position, const DaySpan &filed) {
        return filed.first <= last && positions.of(position).has_value();
    });
    const ListRows &rows = out.rows_;
    if (rows.empty())
        return out;
    out.titles_.resize(index.records.size());
    for (std::size_t first = 0; first < rows.size();) {
        const std::size_t end = rows.endOfPosition(first);
        const std::uint32_t at = *positions.of(rows.position(first));
        const auto stands = rows.standing(first, end, listRowMatch(index, at));
        // The record wins: a title it changed since the row was written is its own.
        if (stands && stands->second.title)
            out.titles_[at] = stands->first.title;
        first = end;
    }
    return out;
}

std::optional<ItemExtras> ListExtras::standingAt(const ListRows &table, const DayListIndex &index,
                                                 std::uint32_t at)
{
    if (table.empty())
        return std::nullopt;
    return extrasIn(table, index, at, index.recNo(at));
}

void ListExtras::placeEntries()
{
    // A list of thousands of lines finds the entry of each: a table is faster than a search
    // once the entries are many; a few are searched for.
    constexpr std::size_t kPlacedFrom = 256;
    if (entries_.size() < kPlacedFrom)
        return;
    placeOf_.assign(static_cast<std::size_t>(entries_.back().first) + 1, -1);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        placeOf_[static_cast<std::size_t>(entries_[i].first)] = static_cast<std::int32_t>(i);
}

const ItemExtras *ListExtras::find(int recNo) const
{
    if (!placeOf_.empty()) {
        if (recNo < 0 || static_cast<std::size_t>(recNo) >= placeOf_.size())
            return nullptr;
        const std::int32_t place = placeOf_[static_cast<std::size_t>(recNo)];
        return place < 0 ? nullptr : &entries_[static_cast<std::size_t>(place)].second;
    }
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), recNo,
                                     [](const auto &e, int n) { return e.first < n; });
    return it != entries_.end() && it->first == recNo ? &it->second : nullptr;
}

std::string timeTextLike(DateTime moment, std::string_view like)
{
    const TimeParts t = decodeTime(moment);
    char text[16];
    if (like.find("hrs") != std::string_view::npos) {
        std::snprintf(text, sizeof text, "%02d:%02d hrs", t.hour, t.minute);
    } else {
        const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
        std::snprintf(text, sizeof text, "%02d:%02d %s", hour, t.minute, t.hour < 12 ? "am" : "pm");
    }
    return text;
}

namespace {

std::string hintDateText(DateTime day)
{
    return formatDateTime("ddddd", day);
}

std::string dueHintText(bool overdue, const std::string &dateText)
{
    const std::string text =
        overdue ? coreText("ItemHints", "Overdue since %1") : coreText("ItemHints", "Due %1");
    return fillText(ansiToUtf8(text), {dateText});
}

} // namespace

const std::string &HintDates::dueText(DateTime due, bool overdue)
{
    const auto [it, made] =
        dueTexts_[overdue ? 1 : 0].try_emplace(std::bit_cast<std::uint64_t>(due));
    if (made)
        it->second = dueHintText(overdue, text(due));
    return it->second;
}

const std::string &HintDates::text(DateTime day)
{
    const auto [it, made] = texts_.try_emplace(std::bit_cast<std::uint64_t>(day));
    if (made)
        it->second = hintDateText(day);
    return it->second;
}

std::string lineHint(std::string_view fullTitle, DateTime date, std::string_view timeTextOfRecord,
                     const ItemExtras *extras, bool appointment, DateTime today, HintDates *dates)
{
    const auto dateText = [dates](DateTime day) {
        return dates ? dates->text(day) : hintDateText(day);
    };
    // Room for the title and a line below it at once, rather than growing for each part.
    std::string hint;
    hint.reserve(fullTitle.size() + 64);
    hint.append(fullTitle);
    if (appointment && isValidDateTime(date)) {
        std::string when;
        const bool timed = timeOfDayIn(timeTextOfRecord).has_value();
        if (timed) {
            when = std::string(timeTextOfRecord);
            if (extras && extras->end && isValidDateTime(*extras->end)) {
                when += " - ";
                if (dayOf(*extras->end) != dayOf(date) &&
                    !(daySpanOf(date, extras).last == dayOf(date)))
                    when += dateText(std::floor(*extras->end)) + " ";
                when += timeTextLike(*extras->end, timeTextOfRecord);
            }
        } else if (extras && extras->endDate && isValidDateTime(*extras->endDate)) {
            when = dateText(std::floor(date)) + " - " + dateText(*extras->endDate);
        }
        const std::string zone = extras ? zoneHint(*extras, timeTextOfRecord) : std::string();
        if (!zone.empty() && timed)
            when += " (" + zone + ")";
        if (!when.empty())
            hint += "\n" + when;
    }
    if (!appointment && extras && extras->due && isValidDateTime(*extras->due)) {
        const bool overdue = dayOf(*extras->due) < dayOf(today);
        hint += '\n';
        if (dates)
            hint += dates->dueText(*extras->due, overdue);
        else
            hint += dueHintText(overdue, hintDateText(*extras->due));
    }
    return hint;
}

std::string zoneHint(const ItemExtras &extras, std::string_view timeTextOfRecord)
{
    if (extras.tzid.empty() || !extras.zoneStart || !isValidDateTime(*extras.zoneStart))
        return {};
    const std::optional<DateTime> local = localTimeOfZone(extras.tzid, *extras.zoneStart);
    if (local && zoneIsLocal(extras.tzid, *local))
        return {};
    // "09:00 am New York time": the zone's clock and the zone's name.
    return fillText(ansiToUtf8(coreText("ItemHints", "%1 %2 time")),
                    {timeTextLike(*extras.zoneStart, timeTextOfRecord), zoneName(extras.tzid)});
}

bool toDoOverdue(int status, const ItemExtras *extras, DateTime today)
{
    if (!extras || !extras->due || !isValidDateTime(*extras->due))
        return false;
    if (status == kDoneStatus || status == kDeletedStatus)
        return false;
    return dayOf(*extras->due) < dayOf(today);
}

std::string zoneName(std::string_view tzid)
{
    const std::size_t slash = tzid.rfind('/');
    std::string name(slash == std::string_view::npos ? tzid : tzid.substr(slash + 1));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

void appendUtf8ForTerminal(std::string &to, std::string_view utf8)
{
    // The text between controls is appended in runs, not a byte at a time.
    std::size_t run = 0;
    const auto replace = [&](std::size_t at, std::size_t length) {
        to.append(utf8.substr(run, at - run));
        to += '?';
        run = at + length;
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            replace(i, 1);
            continue;
        }
        // The C1 controls U+0080..U+009F are C2 80..C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            replace(i, 2);
            ++i;
        }
    }
    to.append(utf8.substr(run));
}

} // namespace dayvex
