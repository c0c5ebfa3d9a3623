/*
 * Holds the repeating items of one data file and turns them into sorted lines for a month, a day
 * or a range. A changed key makes update() drop everything and rebuild: entries go in by ascending
 * record number, and the ends set by splits are worked out after the last one, since a split may
 * stand in a later record. Lines come from between(), whose results month() and day() keep. Series
 * with no stored occurrences wait in pending_ until keepPending() expands them and writes them to
 * the sidecar.
 */
#include "items/seriescache.h"

#include "items/listextras.h"
#include "items/seriestext.h"
#include "platform/clock.h"
#include "platform/codepage1252.h"
#include "platform/errors.h"
#include "store/shortstring.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace dayvex {

namespace {

struct Month
{
    std::int64_t first = 0, last = 0;
};

Month monthHolding(std::int64_t day)
{
    // Both ends belong to the month: for a day in February 2028 the next month starts on 1 March,
    // and one day less gives 29 February. December steps to January of the next year, as there is
    // no month 13.
    const DateParts d = decodeDate(static_cast<DateTime>(day));
    const DateTime first = encodeDate(d.year, d.month, 1);
    const DateTime next =
        d.month == 12 ? encodeDate(d.year + 1, 1, 1) : encodeDate(d.year, d.month + 1, 1);
    return {dayOf(first), dayOf(next) - 1};
}

bool byStart(const SeriesLine &a, const SeriesLine &b)
{
    // Lines that start together go by record number, so their order does not change from one build
    // to the next.
    return a.start < b.start || (a.start == b.start && a.recNo < b.recNo);
}

} // namespace

void SeriesCache::update(const ExtrasTable &seriesRows, const DayListIndex &index, const Key &key,
                         const std::string &sidecarPath, ItemFile file)
{
    if (valid_ && key == key_)
        return;
    entries_.clear();
    splits_ = SplitEnds(expander_);
    months_.clear();
    dayKept_ = false;
    zone_ = SeriesDays::localZone();
    sidecarPath_ = sidecarPath;
    file_ = file;
    kept_.clear();
    pending_.clear();
    standingKeys_.clear();
    if (!seriesRows.empty()) {
        try {
            kept_ = SeriesDays::read(sidecarPath, file, zone_);
        } catch (const RunTimeError &) {
            // Kept occurrences that cannot be read are expanded again.
        }
    }
    const ListExtras standing = ListExtras::every(seriesRows, index);
    for (const auto &[recNo, extras] : standing.entries()) {
        if (!holdsRepeatRule(extras.icalText))
            continue;
        std::string textKey = SeriesDays::textKey(extras.icalText);
        // A row whose bytes cannot be read is made again.
        const auto kept = kept_.find(textKey);
        if (kept != kept_.end() && !KeptOccurrences::decode(kept->second))
            kept_.erase(kept);
        if (!kept_.contains(textKey))
            pending_.emplace_back(textKey, extras.icalText);
        // Noted before the record is looked up, so a text whose row matches no record still counts
        // as standing and its stored occurrences are not taken for leftovers.
        standingKeys_.push_back(std::move(textKey));
        if (recNo < 0 || static_cast<std::size_t>(recNo) >= index.records.size())
            continue;
        const DayListIndex::Record &record = index.records[static_cast<std::size_t>(recNo)];
        add({recNo, record.status, record.day, index.status(record), index.title(record),
             index.time(record)},
            extras);
    }
    // Rows of texts that are gone are removed with the next write.
    staleKept_ = kept_.size() + pending_.size() != standingKeys_.size();
    endSplitSeries();
    key_ = key;
    valid_ = true;
}

bool SeriesCache::keepPending(std::chrono::milliseconds budget)
{
    if (pending_.empty() && !staleKept_)
        return false;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::pair<std::string, std::string>> made;
    while (!pending_.empty() &&
           (made.empty() || std::chrono::steady_clock::now() - started < budget)) {
        // The clock is read between series, not within one, so the last series begun may run past
        // the budget. The first is expanded whatever the budget, so repeated calls get through the
        // list.
        auto [textKey, text] = std::move(pending_.back());
        pending_.pop_back();
        SeriesSchedule schedule(text, nullptr, expander_);
        made.emplace_back(std::move(textKey), schedule.keep(dayOf(now())));
    }
    try {
        // With nothing pending but stale rows, made is empty and the write serves to remove those
        // rows. True means that this write went through, not that no work is left.
        SeriesDays::write(sidecarPath_, file_, zone_, made, standingKeys_);
        staleKept_ = false;
    } catch (const RunTimeError &) {
        // A folder that cannot be written expands its series as they are asked for.
        pending_.clear();
        staleKept_ = false;
        return false;
    }
    return true;
}

void SeriesCache::followOwnWrite(const std::array<std::int64_t, 6> &before,
                                 const std::array<std::int64_t, 6> &after)
{
    // Without this the next update() would see a new stamp and rebuild everything for the cache's
    // own write. If the key does not match before, something else has changed the sidecar, and the
    // rebuild stays due.
    if (valid_ && key_.sidecar == before)
        key_.sidecar = after;
}

void SeriesCache::endSplitSeries()
{
    for (Entry &entry : entries_)
        entry.endsAt = splits_.endOf(entry.series->uid());
}

void SeriesCache::add(const Record &record, const ItemExtras &extras)
{
    // Callers must add in ascending recNo, because isSeries() and status() find entries by binary
    // search and seriesMarks() takes its size from the last one.
    if (record.day == 0 || !holdsRepeatRule(extras.icalText))
        return;
    Entry entry;
    entry.recNo = record.recNo;
    entry.status = record.status;
    entry.recordDay = record.day;
    entry.statusText = std::string(record.statusText);
    entry.title = std::string(record.title);
    entry.fullTitle = extras.title;
    entry.timeLike = std::string(record.timeText);
    entry.series = scheduleOf(extras.icalText);
    if (!entry.series)
        return; // a damaged text, or one that does not repeat: the record shows as it is
    // A deleted series still gets an entry, so isSeries() knows it, but its text is not noted: a
    // deleted split ends no other series.
    if (record.status != kDeletedStatus)
        splits_.note(extras.icalText);
    entries_.push_back(std::move(entry));
}

std::unique_ptr<SeriesSchedule> SeriesCache::scheduleOf(const std::string &icalText) const
{
    const auto kept = kept_.empty() ? kept_.end() : kept_.find(SeriesDays::textKey(icalText));
    auto schedule = std::make_unique<SeriesSchedule>(
        icalText, kept == kept_.end() ? nullptr : &kept->second, expander_);
    if (!schedule->isSeries())
        return nullptr;
    return schedule;
}

bool SeriesCache::isSeries(int recNo) const
{
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), recNo,
                                     [](const Entry &e, int n) { return e.recNo < n; });
    return it != entries_.end() && it->recNo == recNo;
}

std::vector<bool> SeriesCache::seriesMarks() const
{
    // The last entry has the highest number: entries at 2 and 5 give six marks, true at 2 and 5.
    // Records after the last series have no mark, so check the size before indexing.
    std::vector<bool> marks(
        entries_.empty() ? 0 : static_cast<std::size_t>(std::max(entries_.back().recNo, -1) + 1));
    for (const Entry &entry : entries_)
        if (entry.recNo >= 0)
            marks[static_cast<std::size_t>(entry.recNo)] = true;
    return marks;
}

int SeriesCache::status(int recNo) const
{
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), recNo,
                                     [](const Entry &e, int n) { return e.recNo < n; });
    return it != entries_.end() && it->recNo == recNo ? it->status : kDeletedStatus;
}

void SeriesCache::add(std::vector<SeriesLine> &to, const Entry &entry,
                      const SeriesOccurrence &o) const
{
    SeriesLine line;
    line.recNo = entry.recNo;
    line.start = o.start;
    line.day = dayOf(o.start);
    line.allDay = o.allDay;
    line.done = o.done;
    line.recurrenceId = o.recurrenceId;
    line.title = entry.title;
    line.status = line.done ? std::string(statusCode(ItemStatus::Done)) : entry.statusText;
    line.fullTitle = entry.fullTitle;
    // An override with its own summary replaces both titles. The summary is converted to the code
    // page and cut to the record's title length; if converting back gives the same text, fullTitle
    // stays empty, otherwise it holds the whole summary.
    if (o.changed && !o.summary.empty()) {
        const std::string projected =
            fitShortString(utf8ToAnsi(o.summary), TApptRecord::kTitleCapacity);
        line.title = projected;
        line.fullTitle = ansiToUtf8(projected) == o.summary ? std::string() : o.summary;
    }
    if (!o.allDay && !entry.timeLike.empty())
        line.timeText = timeTextLike(o.start, entry.timeLike);
    to.push_back(std::move(line));
}

const std::vector<SeriesLine> &SeriesCache::month(std::int64_t day)
{
    const Month m = monthHolding(day);
    auto it = months_.find(m.first);
    if (it != months_.end())
        return it->second;
    // A few months are kept: the one shown, today's and the ones next to them.
    while (months_.size() >= kKeptMonths) {
        // Room is made before the new month goes in. Distance is counted in days between first
        // days: with January to June kept and July asked for, January goes.
        auto farthest = months_.begin();
        for (auto at = months_.begin(); at != months_.end(); ++at)
            if (std::llabs(at->first - m.first) > std::llabs(farthest->first - m.first))
                farthest = at;
        months_.erase(farthest);
    }
    return months_.emplace(m.first, between(m.first, m.last)).first->second;
}

const std::vector<SeriesLine> &SeriesCache::day(std::int64_t day)
{
    if (dayKept_ && keptDay_ == day)
        return dayLines_;
    dayLines_.clear();
    const auto kept = months_.find(monthHolding(day).first);
    // A kept month already has the day's lines in order, so they are copied from it. Otherwise
    // just this day is expanded, and months_ stays as it is.
    if (kept != months_.end()) {
        for (const SeriesLine &line : kept->second)
            if (line.day == day)
                dayLines_.push_back(line);
    } else {
        dayLines_ = between(day, day);
    }
    keptDay_ = day;
    dayKept_ = true;
    return dayLines_;
}

std::vector<SeriesLine> SeriesCache::between(std::int64_t from, std::int64_t to) const
{
    std::vector<SeriesLine> lines;
    for (const Entry &entry : entries_) {
        if (entry.status == kDeletedStatus)
            continue;
        for (const SeriesOccurrence &o : entry.series->between(from, to))
            if (!SplitEnds::pastEnd(o.recurrenceId, entry.endsAt))
                add(lines, entry, o);
    }
    std::sort(lines.begin(), lines.end(), byStart);
    return lines;
}

std::vector<SeriesLine> SeriesCache::openBefore(std::int64_t day) const
{
    std::vector<SeriesLine> lines;
    for (const Entry &entry : entries_) {
        if (entry.status == kDeletedStatus || entry.status == kDoneStatus)
            continue;
        // Looked for from the series' start (a day either side for a zone's clock) a year at a
        // time, and only as far as asked: the first open one may be long past, or not yet come.
        if (!entry.openLooked) {
            entry.openLooked = true;
            entry.openThrough = entry.recordDay - 3;
        }
        while (!entry.firstOpen && entry.openThrough < day - 1) {
            // openThrough is the last day already searched. With recordDay 1000 and day 1500 it
            // starts at 997, so the steps cover 998 to 1363, then 1364 to 1499. A later call with
            // a later day goes on from there.
            const std::int64_t to = std::min(day - 1, entry.openThrough + 366);
            entry.series->each(entry.openThrough + 1, to, [&](const SeriesOccurrence &o) {
                // Returning false ends the walk, true goes on to the next occurrence. Past the
                // split's end the later ones belong to the other series, so the search stops with
                // nothing found.
                if (SplitEnds::pastEnd(o.recurrenceId, entry.endsAt))
                    return false;
                if (o.done)
                    return true;
                std::vector<SeriesLine> one;
                add(one, entry, o);
                entry.firstOpen = std::move(one.front());
                return false;
            });
            entry.openThrough = to;
        }
        // The remembered occurrence may come from a call with a later day: one found on day 1200
        // is not listed when asked for those before 1100.
        if (entry.firstOpen && entry.firstOpen->day < day)
            lines.push_back(*entry.firstOpen);
    }
    std::sort(lines.begin(), lines.end(), byStart);
    return lines;
}

} // namespace dayvex
