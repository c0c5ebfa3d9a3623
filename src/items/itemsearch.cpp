#include "items/itemsearch.h"
#include "items/agenda.h"

#include "items/listextras.h"
#include "items/readonlyfolder.h"
#include "items/seriesschedule.h"
#include "items/seriessplits.h"
#include "items/timeofday.h"
#include "journal/textsearch.h"
#include "platform/clock.h"
#include "platform/codepage1252.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <type_traits>
#include <unordered_map>

namespace dayvex {

namespace {

// The exit status of a search that found nothing, as grep's, and of one that failed.
constexpr int kNothingFound = 1;
constexpr int kSearchFailed = 2;

// Finds a text without regard to case in the short texts of records. A Horspool scan whose
// shift table is built over the folded needle and indexed by raw bytes through the case
// table, so the texts are never copied or folded, and most of their bytes are never looked at.
class FoldedSearch final
{
public:
    explicit FoldedSearch(std::string_view text)
        : table_(makeCaseTable(false))
    {
        for (const char c : text)
            needle_ += static_cast<char>(table_[static_cast<unsigned char>(c)]);
        const std::size_t m = needle_.size();
        shift_.fill(m == 0 ? 1 : m);
        for (std::size_t i = 0; i + 1 < m; ++i) {
            const auto folded = static_cast<unsigned char>(needle_[i]);
            for (int b = 0; b < 256; ++b)
                if (table_[static_cast<std::size_t>(b)] == folded)
                    shift_[static_cast<std::size_t>(b)] = m - 1 - i;
        }
    }

    bool empty() const { return needle_.empty(); }

    bool foundIn(std::string_view text) const
    {
        const std::size_t m = needle_.size();
        if (text.size() < m)
            return false;
        const auto *t = reinterpret_cast<const unsigned char *>(text.data());
        const auto *n = reinterpret_cast<const unsigned char *>(needle_.data());
        const unsigned char last = n[m - 1];
        for (std::size_t at = 0; at + m <= text.size();) {
            const unsigned char c = t[at + m - 1];
            if (table_[c] == last) {
                std::size_t i = 0;
                while (i + 1 < m && table_[t[at + i]] == n[i])
                    ++i;
                if (i + 1 >= m)
                    return true;
            }
            at += shift_[c];
        }
        return false;
    }

private:
    CaseTable table_;
    std::string needle_;
    std::array<std::size_t, 256> shift_{};
};

// A match as the scan sees it: views into the record being scanned, valid during the call only.
struct MatchView
{
    SearchMatch::Kind kind;
    DateTime date;
    std::string_view time;
    std::string_view title;
    std::string_view status;
    int recNo;
    std::string_view fullTitle; // UTF-8, empty where the record's title is all
    bool repeats = false;
};

// A code point folded for a search without regard to case: the capitals of Latin-1, Latin
// Extended-A, Greek and Cyrillic become their small letters.
char32_t foldedCodePoint(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x100 && c <= 0x17F && c % 2 == 0 && c != 0x130 && c != 0x138)
        return c + 1;
    if (c == 0x3C2) // final sigma
        return 0x3C3;
    // Greek capitals with an accent.
    switch (c) {
    case 0x386:
        return 0x3AC;
    case 0x388:
    case 0x389:
    case 0x38A:
        return c + 0x25;
    case 0x38C:
        return 0x3CC;
    case 0x38E:
    case 0x38F:
        return c + 0x3F;
    default:
        return c;
    }
}

// UTF-8 as folded code points; a byte that starts no character stands for itself.
std::u32string foldedUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 1;
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        bool whole = i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            whole = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!whole) {
            out += c;
            ++i;
            continue;
        }
        out += foldedCodePoint(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// The full texts the sidecar holds for the records of a folder, and the search over them.
struct FullTextSearch
{
    ExtrasTable appts, toDos;
    std::u32string needle;

    FullTextSearch(const ApptFile &apptFile, std::string_view utf8Needle,
                   SeriesExpander seriesExpander)
        : needle(foldedUtf8(utf8Needle))
        , expander(seriesExpander)
    {
        const Sidecar sidecar(DataFolder::ofFile(apptFile.path()), Sidecar::Access::ReadOnly);
        if (!sidecar.present())
            return;
        appts = sidecar.table(ItemFile::Appointments);
        toDos = sidecar.table(ItemFile::ToDos);
        apptSeries = sidecar.seriesTable(ItemFile::Appointments);
        toDoSeries = sidecar.seriesTable(ItemFile::ToDos);
        apptSplits = SplitEnds(apptSeries, apptFile, expander);
        toDoSplits =
            SplitEnds(toDoSeries, DataFolder::ofFile(apptFile.path()).toDos(RecordAccess::ReadOnly),
                      expander);
        const std::string zone = SeriesDays::localZone();
        if (!apptSeries.empty())
            apptKept = SeriesDays::read(sidecar.path(), ItemFile::Appointments, zone);
        if (!toDoSeries.empty())
            toDoKept = SeriesDays::read(sidecar.path(), ItemFile::ToDos, zone);
    }

    ExtrasTable apptSeries, toDoSeries;
    // Where a split stopped between its two writes ends a series (see SplitEnds).
    SplitEnds apptSplits, toDoSplits;
    // The occurrences kept for the series, by text key.
    std::unordered_map<std::string, std::string> apptKept, toDoKept;
    SeriesExpander expander;

    // Where a series' record is found, the date and time of its next occurrence from today on
    // (its last one before today where none is left) take the place of the record's.
    template <class Record>
    bool nextOccurrence(const ExtrasTable &table, const SplitEnds &splits, int n,
                        const std::uint8_t *bytes, DateTime &date, std::string &time) const
    {
        const std::unordered_map<std::string, std::string> &kept =
            std::is_same_v<Record, TApptRecord> ? apptKept : toDoKept;
        if (table.empty() || table.rowsAt(n).empty())
            return false;
        Record record;
        record.decode(bytes);
        const RecordProjection projection = projectionOf(record);
        const std::optional<ItemExtras> extras = table.extrasOf(n, projection);
        if (!extras || !holdsRepeatRule(extras->icalText) || !isValidDateTime(projection.date))
            return false;
        const auto keptBytes = kept.find(SeriesDays::textKey(extras->icalText));
        const SeriesSchedule series(
            extras->icalText, keptBytes == kept.end() ? nullptr : &keptBytes->second, expander);
        if (!series.isSeries())
            return false;
        // A split stopped between its two writes ends the series where the following one
        // begins (see SplitEnds).
        const std::optional<std::string> end = splits.endOf(series.uid());
        const auto standing = [&](const SeriesOccurrence &occurrence) {
            return !SplitEnds::pastEnd(occurrence.recurrenceId, end);
        };
        const std::int64_t today = dayOf(now());
        std::optional<SeriesOccurrence> o = series.firstFrom(today);
        if (o && !standing(*o))
            o.reset();
        if (!o) {
            const std::vector<SeriesOccurrence> past =
                series.between(dayOf(projection.date) - 2, today);
            for (auto it = past.rbegin(); it != past.rend() && !o; ++it)
                if (standing(*it))
                    o = *it;
        }
        if (!o)
            return false;
        date = std::floor(o->start);
        if (!time.empty() && !o->allDay)
            time = timeTextLike(o->start, time);
        return true;
    }

    bool foundIn(std::string_view utf8) const
    {
        return !needle.empty() && foldedUtf8(utf8).find(needle) != std::u32string::npos;
    }

    // The extras of a record with full texts, as far as they stand.
    template <class Record>
    std::optional<ItemExtras> of(const ExtrasTable &table, int n, const std::uint8_t *bytes) const
    {
        if (table.empty() || table.rowsAt(n).empty())
            return std::nullopt;
        Record record;
        record.decode(bytes);
        std::optional<ItemExtras> extras = table.extrasOf(n, projectionOf(record));
        if (extras && extras->title.empty() && extras->notes.empty())
            return std::nullopt;
        return extras;
    }
};

// Whether the item's texts hold the searched text: the full texts where the sidecar has them,
// the record's own otherwise.
bool itemMatches(const FoldedSearch &search, const FullTextSearch *full,
                 const std::optional<ItemExtras> &extras, std::string_view title,
                 std::string_view notes)
{
    if (!extras)
        return search.foundIn(title) || search.foundIn(notes);
    return full->foundIn(extras->title.empty() ? ansiToUtf8(title) : extras->title) ||
           full->foundIn(extras->notes.empty() ? ansiToUtf8(notes) : extras->notes);
}

// Calls visit for every item that is not deleted whose title or notes hold the text, in file
// order: the appointments, then the to-do items. The records are never copied.
template <class Visit>
void scanMatches(const ApptFile &appts, const ToDoFile &toDos, const FoldedSearch &search,
                 const FullTextSearch *full, Visit &&visit)
{
    if (appts.exists()) {
        appts.scanBytes([&](int n, std::uint8_t *r) {
            const std::string_view status = TApptRecord::statusIn(r);
            if (status == statusCode(ItemStatus::Deleted))
                return false;
            const std::string_view title = TApptRecord::titleIn(r);
            const std::string_view notes =
                viewShortString(r + TApptRecord::kNotesOffset, TApptRecord::kNotesCapacity);
            const std::optional<ItemExtras> extras =
                full ? full->of<TApptRecord>(full->appts, n, r) : std::nullopt;
            if (!itemMatches(search, full, extras, title, notes))
                return false;
            DateTime date = TApptRecord::dateIn(r);
            std::string time(TApptRecord::timeIn(r));
            const bool repeats = full && full->nextOccurrence<TApptRecord>(
                                             full->apptSeries, full->apptSplits, n, r, date, time);
            visit(MatchView{SearchMatch::Kind::Appointment, date, time, title, status, n,
                            extras ? std::string_view(extras->title) : std::string_view(),
                            repeats});
            return false;
        });
    }
    if (toDos.exists()) {
        toDos.scanBytes([&](int n, std::uint8_t *r) {
            const std::string_view status = TToDoRecord::statusIn(r);
            if (status == statusCode(ItemStatus::Deleted))
                return false;
            const std::string_view title = TToDoRecord::titleIn(r);
            const std::string_view notes =
                viewShortString(r + TToDoRecord::kNotesOffset, TToDoRecord::kNotesCapacity);
            const std::optional<ItemExtras> extras =
                full ? full->of<TToDoRecord>(full->toDos, n, r) : std::nullopt;
            if (!itemMatches(search, full, extras, title, notes))
                return false;
            DateTime date = TToDoRecord::dateIn(r);
            std::string time;
            const bool repeats = full && full->nextOccurrence<TToDoRecord>(
                                             full->toDoSeries, full->toDoSplits, n, r, date, time);
            visit(MatchView{SearchMatch::Kind::ToDo,
                            date,
                            {},
                            title,
                            status,
                            n,
                            extras ? std::string_view(extras->title) : std::string_view(),
                            repeats});
            return false;
        });
    }
}

int minutesOf(std::string_view time)
{
    const std::optional<TimeOfDay> t = timeOfDayIn(time);
    return t ? t->hour * 60 + t->minute : -1;
}

// Newest day first; within a day the appointments by time, then the to-do items; within those,
// file order. Worked out once a match, since a common text can match tens of thousands of items.
struct MatchOrder
{
    std::int64_t day;
    int kind;
    int minutes;
    std::size_t index;
    bool operator<(const MatchOrder &o) const
    {
        if (day != o.day)
            return day > o.day;
        if (kind != o.kind)
            return kind < o.kind;
        if (minutes != o.minutes)
            return minutes < o.minutes;
        return index < o.index;
    }
};

MatchOrder orderOf(const MatchView &m)
{
    return {dayOf(m.date), m.kind == SearchMatch::Kind::ToDo,
            m.kind == SearchMatch::Kind::Appointment ? minutesOf(m.time) : -1, 0};
}

// Sorts numbers upwards by their bits from firstBit up, eleven bits at a time from the lowest (a
// stable counting sort each time, whose counts stay in the processor's nearest cache), passing
// over the bits that all numbers share: a few passes over the numbers in place of a comparison
// sort's many. Numbers alike in those bits keep their order.
void sortKeys(std::vector<std::uint64_t> &keys, int firstBit)
{
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits;
    std::vector<std::uint64_t> other(keys.size());
    std::array<std::size_t, kBuckets + 1> start{};
    for (int shift = firstBit; shift < 64; shift += kBits) {
        start.fill(0);
        for (const std::uint64_t key : keys)
            ++start[((key >> shift) & (kBuckets - 1)) + 1];
        if (std::find(start.begin(), start.end(), keys.size()) != start.end())
            continue; // every number has these bits alike
        for (std::size_t b = 1; b <= kBuckets; ++b)
            start[b] += start[b - 1];
        for (const std::uint64_t key : keys)
            other[start[(key >> shift) & (kBuckets - 1)]++] = key;
        keys.swap(other);
    }
}

// The order of the matches of a search, noted as they are found (the n-th match found has
// position n). Where every day fits in 32 bits, as every real one does, each order is packed at
// once into one number that compares alike, which sorts several times faster than the fields
// one by one, and takes a quarter of the memory: the order of tens of thousands of matches is a
// large part of a search's time, and fresh memory is a large part of that.
class MatchOrders final
{
public:
    explicit MatchOrders(std::size_t expected = 0) { keys_.reserve(expected); }

    void add(const MatchOrder &o)
    {
        if (packed_ && packs(o) && count_ < (std::size_t(1) << kIndexBits)) {
            // Later days first: the day's complement sorts upwards. The position last, for the
            // file order: the sort keeps the order of numbers alike above it, so it need not
            // look at it.
            const auto day =
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(INT32_MAX - o.day));
            keys_.push_back(day << 32 | static_cast<std::uint64_t>(o.kind) << 31 |
                            static_cast<std::uint64_t>(o.minutes + 1) << kIndexBits | count_);
        } else {
            if (packed_)
                unpack();
            orders_.push_back(o);
            orders_.back().index = count_;
        }
        ++count_;
    }

    bool empty() const { return count_ == 0; }

    // The positions of the matches from first to last. The numbers sorted become the positions,
    // so that no second copy of the matches is made.
    std::vector<std::uint64_t> sortedPositions() &&
    {
        std::vector<std::uint64_t> positions;
        if (!packed_) {
            std::sort(orders_.begin(), orders_.end());
            positions.reserve(orders_.size());
            for (const MatchOrder &o : orders_)
                positions.push_back(o.index);
            return positions;
        }
        sortKeys(keys_, kIndexBits);
        for (std::uint64_t &key : keys_)
            key &= kIndexMask;
        return std::move(keys_);
    }

private:
    static constexpr std::size_t kIndexBits = 20;
    static constexpr std::uint64_t kIndexMask = (std::uint64_t(1) << kIndexBits) - 1;

    static bool packs(const MatchOrder &o)
    {
        return o.day > INT32_MIN && o.day <= INT32_MAX && o.minutes >= -1 && o.minutes < 2046;
    }

    // The packed orders as fields, once one that does not pack comes.
    void unpack()
    {
        orders_.reserve(keys_.size() + 1);
        for (const std::uint64_t key : keys_)
            orders_.push_back({INT32_MAX - static_cast<std::int64_t>(key >> 32),
                               static_cast<int>((key >> 31) & 1),
                               static_cast<int>((key >> kIndexBits) & 0x7FF) - 1,
                               static_cast<std::size_t>(key & kIndexMask)});
        keys_ = {};
        packed_ = false;
    }

    bool packed_ = true;
    std::size_t count_ = 0;
    std::vector<std::uint64_t> keys_;
    std::vector<MatchOrder> orders_;
};

// A stored text (code page 1252) appended as it is, or for the terminal in UTF-8 with its
// control bytes replaced.
void appendStored(std::string &out, std::string_view text, bool forTerminal)
{
    if (forTerminal)
        appendAnsiAsUtf8(out, text, true);
    else
        out += text;
}

// A date as its line shows it: "2026-12-24", wider for a year past 9999, or "no date   ".
struct DateText
{
    std::array<char, 16> text{};
    std::size_t size = 0;
    std::string_view view() const { return {text.data(), size}; }
};

DateText dateText(DateTime date)
{
    DateText out;
    // Digits put in place: a formatted print of each date costs more than the rest of the line.
    DateParts d;
    const bool known = decodeDate(date, d);
    if (known && d.year >= 0 && d.year <= 9999) {
        const auto digit = [](int n) { return static_cast<char>('0' + n % 10); };
        out.text = {digit(d.year / 1000),
                    digit(d.year / 100),
                    digit(d.year / 10),
                    digit(d.year),
                    '-',
                    digit(d.month / 10),
                    digit(d.month),
                    '-',
                    digit(d.day / 10),
                    digit(d.day)};
        out.size = 10;
    } else if (known) {
        const int n = std::snprintf(out.text.data(), out.text.size(), "%04d-%02d-%02d", d.year,
                                    d.month, d.day);
        out.size = std::min(static_cast<std::size_t>(std::max(n, 0)), out.text.size() - 1);
    } else {
        constexpr std::string_view kNoDate = "no date   ";
        std::copy(kNoDate.begin(), kNoDate.end(), out.text.begin());
        out.size = kNoDate.size();
    }
    return out;
}

// The date texts of a search, each worked out once: its matches come in file order, in which
// the days repeat in no order, and working out a date costs as much as the rest of its line.
class DateTexts final
{
public:
    std::string_view of(DateTime date)
    {
        if (!isValidDateTime(date)) {
            other_ = dateText(date);
            return other_.view();
        }
        // A slot a day: the days of eleven years in a row never share one, so that the dates of
        // a real calendar are each worked out once.
        const std::int64_t day = dayOf(date);
        Slot &slot =
            slots_[static_cast<std::uint64_t>(day) & ((std::uint64_t(1) << kSlotBits) - 1)];
        if (!slot.filled || slot.day != day)
            slot = {day, true, dateText(date)};
        return slot.text.view();
    }

private:
    static constexpr int kSlotBits = 12;
    struct Slot
    {
        std::int64_t day = 0;
        bool filled = false;
        DateText text;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t(1) << kSlotBits);
    DateText other_;
};

// "2026-12-24  Appointment  09:30 am  Dentist", appended to out in code page 1252, or as the
// terminal shows it (see appendStored). The date and the words around the texts are plain ASCII,
// which both forms write alike.
void appendSearchLine(std::string &out, SearchMatch::Kind kind, std::string_view date,
                      std::string_view time, std::string_view title, bool forTerminal)
{
    out += date;
    const bool appointment = kind == SearchMatch::Kind::Appointment;
    out += appointment ? "  Appointment  " : "  To do        ";
    const std::string_view shown = appointment ? time.substr(0, 9) : std::string_view();
    appendStored(out, shown, forTerminal);
    out.append(9 - shown.size(), ' ');
    out += "  ";
    appendStored(out, title, forTerminal);
}

} // namespace

namespace {

// The search of both, on the records' texts (`ansi`) and the sidecar's (`utf8`).
std::vector<SearchMatch> searchBoth(const ApptFile &appts, const ToDoFile &toDos,
                                    std::string_view ansi, std::string_view utf8)
{
    std::vector<SearchMatch> matches;
    const FoldedSearch search(ansi);
    if (search.empty())
        return matches;
    const FullTextSearch full(appts, utf8, expandSeries);
    const bool withFull = !full.appts.empty() || !full.toDos.empty();
    MatchOrders order;
    scanMatches(appts, toDos, search, withFull ? &full : nullptr, [&](const MatchView &m) {
        order.add(orderOf(m));
        matches.push_back({m.kind, m.date, std::string(m.time), std::string(m.title),
                           std::string(m.status), m.recNo, std::string(m.fullTitle), m.repeats});
    });
    std::vector<SearchMatch> sorted;
    sorted.reserve(matches.size());
    for (const std::uint64_t position : std::move(order).sortedPositions())
        sorted.push_back(std::move(matches[position]));
    return sorted;
}

} // namespace

std::vector<SearchMatch> searchItems(const ApptFile &appts, const ToDoFile &toDos,
                                     std::string_view text)
{
    return searchBoth(appts, toDos, text, ansiToUtf8(text));
}

std::vector<SearchMatch> searchItemsUtf8(const ApptFile &appts, const ToDoFile &toDos,
                                         std::string_view text)
{
    return searchBoth(appts, toDos, utf8ToAnsi(text), text);
}

std::string searchLine(const SearchMatch &match)
{
    std::string line;
    appendSearchLine(line, match.kind, dateText(match.date).view(), match.time, match.title, false);
    return line;
}

int runSearch(const std::string &dataFolder, const std::string &text, std::ostream &out,
              std::ostream &err, SeriesExpander expander)
{
    // A search only reads: the files are opened read only, a missing one holds nothing, and a
    // folder or file that cannot be read is an error (2), never "no match" (1).
    const std::optional<ReadOnlyDataFiles> files = dataFilesForReading(dataFolder, err);
    if (!files)
        return kSearchFailed;
    try {
        const FoldedSearch search(utf8ToAnsi(text));
        if (search.empty())
            return kNothingFound;
        const FullTextSearch full(files->appts, text, expander);
        const bool withFull = !full.appts.empty() || !full.toDos.empty();
        // Each match's line is made once, as it is found, into one text; the lines are then
        // written in their order in large pieces. No match is copied into a record of its own.
        // The buffers are reserved for the most matches two files can hold: memory reserved
        // but never written costs nothing, while a buffer that grows writes its memory twice
        // over, and taking in fresh memory is the largest part of a search of every item.
        constexpr std::size_t kMostMatches = 2 * static_cast<std::size_t>(ApptFile::kMaxRecords);
        constexpr std::size_t kLongestLine = 256;
        std::string lines;
        lines.reserve(kMostMatches * kLongestLine);
        MatchOrders order(kMostMatches);
        std::vector<std::uint32_t> starts; // where each line starts; the next one's start ends it
        starts.reserve(kMostMatches + 1);
        DateTexts dates;
        scanMatches(files->appts, files->toDos, search, withFull ? &full : nullptr,
                    [&](const MatchView &m) {
                        order.add(orderOf(m));
                        starts.push_back(static_cast<std::uint32_t>(lines.size()));
                        appendSearchLine(lines, m.kind, dates.of(m.date), m.time,
                                         m.fullTitle.empty() ? m.title : "", true);
                        appendUtf8ForTerminal(lines, m.fullTitle);
                        lines += '\n';
                    });
        starts.push_back(static_cast<std::uint32_t>(lines.size()));
        constexpr std::size_t kWriteBytes = 256 * 1024;
        std::string piece;
        piece.reserve(kWriteBytes + kLongestLine);
        const bool found = !order.empty();
        const std::vector<std::uint64_t> positions = std::move(order).sortedPositions();
        // The lines are taken in an order of their own, each from anywhere in the text: each
        // is asked of the memory a few lines ahead, so that it is there when it is copied.
        constexpr std::size_t kAhead = 8;
        for (std::size_t k = 0; k < positions.size(); ++k) {
            if (k + 2 * kAhead < positions.size())
                __builtin_prefetch(&starts[positions[k + 2 * kAhead]]);
            if (k + kAhead < positions.size())
                __builtin_prefetch(lines.data() + starts[positions[k + kAhead]]);
            const std::uint64_t position = positions[k];
            const std::size_t start = starts[position];
            piece.append(lines, start, starts[position + 1] - start);
            if (piece.size() >= kWriteBytes) {
                out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
                piece.clear();
            }
        }
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        out.flush();
        if (!out.good())
            return kSearchFailed;
        return found ? 0 : kNothingFound;
    } catch (const ESeriesLibraryNeeded &) {
        return kSeriesLibraryNeeded;
    } catch (const std::exception &e) {
        err << "dayvex: " << e.what() << "\n";
        return kSearchFailed;
    }
}

} // namespace dayvex
