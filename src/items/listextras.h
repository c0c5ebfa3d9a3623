#pragma once

#include "items/daylistindex.h"
#include "store/itemextras.h"
#include "store/listrows.h"
#include "store/sidecar.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dayvex {

// The sidecar's rows as the builds keep them between date changes: read once, and again only
// when the database (or its log) has changed since.
struct KeptSidecar final
{
    bool valid = false;
    std::string path;
    std::array<std::int64_t, 6> stamp{};
    // What the lists show of every row of each data file.
    ListRows appts, toDos;
    // The rows of the series, with their calendar texts.
    ExtrasTable apptSeries, toDoSeries;

    // The rows of the sidecar beside dataFile (a data file's path) for one of its data files.
    const ListRows &table(const std::string &dataFile, ItemFile file);
    // The rows of the file's series, read on their own (a build needs them whatever its days).
    const ExtrasTable &seriesTable(const std::string &dataFile, ItemFile file);
    // The appointments' rows a build of the days from..to needs: those whose days meet them,
    // and those of the records the index dates within them. The first build (the window
    // opening) reads only these; once the lists move on to other days, every row is read once
    // and kept, as table() keeps them, and a month step picks its rows from those.
    const ListRows &appointmentsMeeting(const std::string &dataFile, const DayListIndex &index,
                                        std::int64_t from, std::int64_t to);

private:
    // Whether the kept rows are still what the database beside dataFile holds (else they go).
    void follow(const std::string &dataFile);

    ListRows apptsMeeting;
    bool apptsMeetingValid = false;
    std::int64_t apptsFrom = 0, apptsTo = 0;

    bool apptsValid = false, toDosValid = false;
    bool apptSeriesValid = false, toDoSeriesValid = false;
};

// The stamp of the sidecar's database at path and its log, which any committed write changes.
std::array<std::int64_t, 6> sidecarStamp(const std::string &path);

// The extras of the records a day-list build shows, read from the folder's sidecar without
// making or writing it, as far as they stand against the records as the index holds them (the
// record wins where it changed). Empty in a folder without a sidecar.
class ListExtras final
{
public:
    ListExtras() = default;
    // The same from rows already read: the rows of the items whose days meet the days
    // from..to, and those of the records at these positions of the index.
    static ListExtras meeting(const ListRows &table, const DayListIndex &index, std::int64_t from,
                              std::int64_t to);
    static ListExtras meeting(const ExtrasTable &table, const DayListIndex &index,
                              std::int64_t from, std::int64_t to);
    static ListExtras at(const ListRows &table, const DayListIndex &index,
                         const std::vector<std::uint32_t> &positions);
    // Every row of the table that stands against its record.
    static ListExtras every(const ExtrasTable &table, const DayListIndex &index);
    // The extras that stand for the record at index position `at`, or none (a few lookups, such
    // as the marks of a month, without picking a list).
    static std::optional<ItemExtras> standingAt(const ListRows &table, const DayListIndex &index,
                                                std::uint32_t at);

    bool empty() const { return entries_.empty(); }
    // The extras of the record at recNo, or none.
    const ItemExtras *find(int recNo) const;
    // Every record with extras, by record number.
    const std::vector<std::pair<int, ItemExtras>> &entries() const { return entries_; }

private:
    // The standing extras of the rows that wanted(row, index position) keeps.
    template <class Wanted>
    void pick(const ListRows &table, const DayListIndex &index, Wanted wanted);

    // Where each record number's entry is, for the finds of a long list (see find).
    void placeEntries();

    std::vector<std::pair<int, ItemExtras>> entries_;
    std::vector<std::int32_t> placeOf_;
};

// The full titles of the records of an index whose record's day is `last` or earlier (the open
// to-do items a day lists), as far as they stand against the records, found by index position.
// The one-day lists show nothing else of these rows, so no extras are made of them: the titles
// point into the rows read, which are kept with them.
class ListTitles final
{
public:
    ListTitles() = default;
    static ListTitles upTo(const std::string &dataFile, const DayListIndex &index,
                           std::int64_t last);

    bool empty() const { return titles_.empty(); }
    // The full title of the record at index position `at`; empty where the record's is all.
    std::string_view at(std::uint32_t position) const
    {
        return position < titles_.size() ? titles_[position] : std::string_view();
    }

private:
    ListRows rows_;
    std::vector<std::string_view> titles_;
};

// The text a list line's hint shows: the full title, then when the item takes place with its
// end ("9:00 am - 10:30 am", "12/24/2026 - 12/26/2026", "11:00 pm - 12/25/2026 01:00 am"), the
// zone's time where the item has a zone ("9:00 am New York time"), and a to-do item's due date
// ("Due 12/31/2026", "Overdue since 12/31/2026"). UTF-8; dates in the regional short form.
// The dates of the hints of one build, each day's text made once (a to-do list of thousands of
// lines names far fewer days).
class HintDates final
{
public:
    const std::string &text(DateTime day);
    // "Due 12/31/2026" or "Overdue since 12/31/2026", for a due date that is valid.
    const std::string &dueText(DateTime due, bool overdue);

private:
    std::unordered_map<std::uint64_t, std::string> texts_;
    std::array<std::unordered_map<std::uint64_t, std::string>, 2> dueTexts_;
};
std::string lineHint(std::string_view fullTitle, DateTime date, std::string_view timeText,
                     const ItemExtras *extras, bool appointment, DateTime today,
                     HintDates *dates = nullptr);

// What the editor shows beside the local start of an item kept in a zone that is not the local
// one: "09:00 am New York time" (the time in the form of the record's time text); empty for an
// item without a zone, or whose zone keeps the local time.
std::string zoneHint(const ItemExtras &extras, std::string_view timeTextOfRecord);

// Whether a to-do item is overdue: still open (neither done nor deleted) and past its due date.
bool toDoOverdue(int status, const ItemExtras *extras, DateTime today);

// A time of day in the form of a record's time text: "09:30 am" beside a 12-hour text,
// "09:30 hrs" beside a 24-hour one.
std::string timeTextLike(DateTime moment, std::string_view like);

// "New York" of "America/New_York": the zone as the editor and the hints name it.
std::string zoneName(std::string_view tzid);

// A text for a terminal in UTF-8: control characters become "?", so that no stored text can
// steer it.
void appendUtf8ForTerminal(std::string &to, std::string_view utf8);

} // namespace dayvex
