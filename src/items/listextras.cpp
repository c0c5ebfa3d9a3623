#include "items/listextras.h"

#include "items/timeofday.h"
#include "items/zonetimes.h"
#include "platform/codepage1252.h"
#include "platform/coretexts.h"
#include "platform/format.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sys/stat.h>

namespace dayvex {

namespace {

// How the record's fields as the index holds them compare with a row's expectations. The index
// keeps no notes (the lists do not show them) and dates as days.
ProjectionMatch matchIn(const DayListIndex &index, std::uint32_t i,
                        const RecordProjection &expected)
{
    const DayListIndex::Record &r = index.records[i];
    ProjectionMatch match;
    match.title = index.title(r) == expected.title;
    match.when = dayOf(expected.date) == r.day && index.time(r) == expected.time;
    match.status = statusCode(expected.status) == r.status;
    return match;
}

std::optional<ItemExtras> extrasIn(const ExtrasTable &table, const DayListIndex &index,
                                   std::uint32_t at, int position)
{
    return table.extrasOf(position,
                          [&](const SidecarRow &row) { return matchIn(index, at, row.expected); });
}

// The index position of a record number (the index of one day holds only some records).
std::optional<std::uint32_t> indexPosition(const DayListIndex &index, int recNo)
{
    if (index.filePositions.empty()) {
        if (recNo < 0 || static_cast<std::size_t>(recNo) >= index.records.size())
            return std::nullopt;
        return static_cast<std::uint32_t>(recNo);
    }
    const auto it = std::lower_bound(index.filePositions.begin(), index.filePositions.end(),
                                     static_cast<std::uint32_t>(recNo));
    if (it == index.filePositions.end() || *it != static_cast<std::uint32_t>(recNo))
        return std::nullopt;
    return static_cast<std::uint32_t>(it - index.filePositions.begin());
}

std::vector<std::pair<int, ItemExtras>> standing(const ExtrasTable &table,
                                                 const DayListIndex &index)
{
    std::vector<std::pair<int, ItemExtras>> out;
    const std::vector<SidecarRow> &rows = table.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && rows[i].position == rows[i - 1].position)
            continue;
        const std::optional<std::uint32_t> at = indexPosition(index, rows[i].position);
        if (!at)
            continue;
        std::optional<ItemExtras> extras = extrasIn(table, index, *at, rows[i].position);
        if (extras)
            out.emplace_back(rows[i].position, std::move(*extras));
    }
    return out;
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
    apptSeries = {};
    toDoSeries = {};
    apptsValid = toDosValid = apptsMeetingValid = apptSeriesValid = toDoSeriesValid = false;
    path = db;
    stamp = now;
    valid = true;
}

const ExtrasTable &KeptSidecar::table(const std::string &dataFile, ItemFile file)
{
    follow(dataFile);
    ExtrasTable &kept = file == ItemFile::Appointments ? appts : toDos;
    bool &read = file == ItemFile::Appointments ? apptsValid : toDosValid;
    // Every row of the file is kept: a to-do list can show most of its file on any day.
    if (!read) {
        const Sidecar sidecar(DataFolder::ofFile(dataFile), Sidecar::Access::ReadOnly);
        if (sidecar.present())
            kept = sidecar.listTable(file);
        read = true;
    }
    return kept;
}

const ExtrasTable &KeptSidecar::appointmentsMeeting(const std::string &dataFile,
                                                    const DayListIndex &index, std::int64_t from,
                                                    std::int64_t to, std::int64_t today)
{
    follow(dataFile);
    if (apptsValid)
        return appts;
    std::vector<int> positions;
    for (std::uint32_t i = 0; i < index.records.size(); ++i) {
        const std::int64_t day = index.records[i].day;
        if (day != 0 && ((day >= from && day <= to) || day == today))
            positions.push_back(index.recNo(i));
    }
    if (apptsMeetingValid && apptsFrom == from && apptsTo == to && apptsPositions == positions)
        return apptsMeeting;
    // The first build (the window opening, the terminal's agenda) reads only its month's rows;
    // once the lists move on to other days, every row is read once and kept, and a month step
    // picks its rows from those faster than it would read them.
    if (apptsMeetingValid) {
        apptsMeeting = {};
        apptsMeetingValid = false;
        return table(dataFile, ItemFile::Appointments);
    }
    apptsMeeting = {};
    const Sidecar sidecar(DataFolder::ofFile(dataFile), Sidecar::Access::ReadOnly);
    if (sidecar.present())
        apptsMeeting = sidecar.listTableMeeting(ItemFile::Appointments, from, to, positions);
    apptsFrom = from;
    apptsTo = to;
    apptsPositions = std::move(positions);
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

template <class Wanted>
void ListExtras::pick(const ExtrasTable &table, const DayListIndex &index, Wanted wanted)
{
    const std::vector<SidecarRow> &all = table.rows();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::optional<std::uint32_t> at = indexPosition(index, all[i].position);
        if (!at || !wanted(all[i], *at))
            continue;
        if (!entries_.empty() && entries_.back().first == all[i].position)
            continue;
        std::optional<ItemExtras> extras = extrasIn(table, index, *at, all[i].position);
        if (extras)
            entries_.emplace_back(all[i].position, std::move(*extras));
    }
}

ListExtras ListExtras::meeting(const ExtrasTable &table, const DayListIndex &index,
                               std::int64_t from, std::int64_t to)
{
    ListExtras out;
    out.pick(table, index, [&](const SidecarRow &row, std::uint32_t at) {
        // The span as the record dates it, or as the row does: a row whose record moved
        // describes other days.
        const DaySpan span = daySpanOf(static_cast<DateTime>(index.records[at].day), &row.extras);
        return span.meets(from, to) || daySpanOf(row.expected.date, &row.extras).meets(from, to);
    });
    return out;
}

ListExtras ListExtras::at(const ExtrasTable &table, const DayListIndex &index,
                          const std::vector<std::uint32_t> &positions)
{
    ListExtras out;
    if (positions.empty())
        return out;
    std::vector<bool> listed(index.records.size(), false);
    for (std::uint32_t p : positions)
        listed[p] = true;
    out.pick(table, index, [&](const SidecarRow &, std::uint32_t at) { return listed[at]; });
    return out;
}

ListExtras ListExtras::every(const ExtrasTable &table, const DayListIndex &index)
{
    ListExtras out;
    out.pick(table, index, [](const SidecarRow &, std::uint32_t) { return true; });
    return out;
}

ListExtras ListExtras::meeting(const std::string &dataFile, const DayListIndex &index,
                               std::int64_t from, std::int64_t to)
{
    ListExtras out;
    const Sidecar sidecar(DataFolder::ofFile(dataFile), Sidecar::Access::ReadOnly);
    if (!sidecar.present())
        return out;
    out.entries_ = standing(sidecar.tableMeeting(fileKind(index), from, to), index);
    return out;
}

ListExtras ListExtras::at(const std::string &dataFile, const DayListIndex &index,
                          const std::vector<std::uint32_t> &positions)
{
    ListExtras out;
    if (positions.empty())
        return out;
    const Sidecar sidecar(DataFolder::ofFile(dataFile), Sidecar::Access::ReadOnly);
    if (!sidecar.present())
        return out;
    std::vector<int> recNos;
    recNos.reserve(positions.size());
    for (std::uint32_t p : positions)
        recNos.push_back(index.recNo(p));
    out.entries_ = standing(sidecar.tableAt(fileKind(index), recNos), index);
    return out;
}

ListExtras ListExtras::upTo(const std::string &dataFile, const DayListIndex &index,
                            std::int64_t last)
{
    ListExtras out;
    const Sidecar sidecar(DataFolder::ofFile(dataFile), Sidecar::Access::ReadOnly);
    if (!sidecar.present())
        return out;
    out.entries_ = standing(
        sidecar.listTableMeeting(fileKind(index), std::numeric_limits<std::int64_t>::min(), last),
        index);
    return out;
}

std::optional<ItemExtras> ListExtras::standingAt(const ExtrasTable &table,
                                                 const DayListIndex &index, std::uint32_t at)
{
    if (table.empty())
        return std::nullopt;
    return extrasIn(table, index, at, index.recNo(at));
}

const ItemExtras *ListExtras::find(int recNo) const
{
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

} // namespace

std::string lineHint(std::string_view fullTitle, DateTime date, std::string_view timeTextOfRecord,
                     const ItemExtras *extras, bool appointment, DateTime today)
{
    std::string hint(fullTitle);
    if (appointment && isValidDateTime(date)) {
        std::string when;
        const bool timed = timeOfDayIn(timeTextOfRecord).has_value();
        if (timed) {
            when = std::string(timeTextOfRecord);
            if (extras && extras->end && isValidDateTime(*extras->end)) {
                when += " - ";
                if (dayOf(*extras->end) != dayOf(date) &&
                    !(daySpanOf(date, extras).last == dayOf(date)))
                    when += hintDateText(std::floor(*extras->end)) + " ";
                when += timeTextLike(*extras->end, timeTextOfRecord);
            }
        } else if (extras && extras->endDate && isValidDateTime(*extras->endDate)) {
            when = hintDateText(std::floor(date)) + " - " + hintDateText(*extras->endDate);
        }
        const std::string zone = extras ? zoneHint(*extras, timeTextOfRecord) : std::string();
        if (!zone.empty() && timed)
            when += " (" + zone + ")";
        if (!when.empty())
            hint += "\n" + when;
    }
    if (!appointment && extras && extras->due && isValidDateTime(*extras->due)) {
        const std::string text = dayOf(*extras->due) < dayOf(today)
                                     ? coreText("ItemHints", "Overdue since %1")
                                     : coreText("ItemHints", "Due %1");
        hint += '\n';
        hint += fillText(ansiToUtf8(text), {hintDateText(*extras->due)});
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
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            to += '?';
            continue;
        }
        // The C1 controls U+0080..U+009F are C2 80..C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            to += '?';
            ++i;
            continue;
        }
        to += static_cast<char>(c);
    }
}

} // namespace dayvex
