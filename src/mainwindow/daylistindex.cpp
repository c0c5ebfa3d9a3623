#include "mainwindow/daylistindex.h"

#include "mainwindow/daylists.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace dayvex {

namespace {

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

// Whether a build for selectedDate would find a Julian date in a file whose latest date is
// latest. Subtracting the same number keeps the order of the dates, so when the latest is not
// far enough ahead, no other one is.
bool holdsJulianDates(TDateTime latest, TDateTime selectedDate)
{
    return std::isfinite(selectedDate) && latest - selectedDate > kJulianThreshold;
}

// The eight bytes of a text from `from` on as one big-endian number, letters folded to capitals,
// so that comparing two such numbers compares the bytes in text order without regard to case.
// Missing bytes count as 0, below every byte a text can hold after its end.
std::uint64_t foldedWord(std::string_view text, std::size_t from)
{
    std::uint64_t word = 0;
    if (from + 8 <= text.size()) {
        std::memcpy(&word, text.data() + from, 8);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        // All eight bytes at once: a byte below 0x80 whose value lies in 'a'..'z' loses its
        // 0x20 bit.
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        const std::uint64_t low7 = word & ~kHigh;
        const std::uint64_t fromA = low7 + (0x80 - 'a') * kOnes;     // high bit: byte >= 'a'
        const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kOnes; // high bit: byte > 'z'
        const std::uint64_t lower = fromA & ~pastZ & ~word & kHigh;
        return word - (lower >> 2);
    }
    for (std::size_t j = from; j < from + 8; ++j) {
        const unsigned char c = j < text.size() ? folded(static_cast<unsigned char>(text[j])) : 0;
        word = (word << 8) | c;
    }
    return word;
}

// Text order without regard to case of two texts, from byte `from` on (the bytes before it
// being equal): eight bytes at a time while both have them, then byte by byte.
int foldedCompare(std::string_view a, std::string_view b, std::size_t from)
{
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = from;
    for (; i + 8 <= common; i += 8) {
        const std::uint64_t x = foldedWord(a, i);
        const std::uint64_t y = foldedWord(b, i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    for (; i < common; ++i) {
        const unsigned char x = folded(static_cast<unsigned char>(a[i]));
        const unsigned char y = folded(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Puts lines in order: by day first when byDay is set, then in list order, which is text
// order without regard to case, equal texts in file order. Each line gets a key of its first
// 24 folded bytes as three numbers, so most comparisons are a few integer comparisons; only
// lines that agree that far are compared further.
void sortLines(std::vector<DayListIndex::Line> &lines, bool byDay)
{
    constexpr std::size_t kWords = 3;
    // Days of years 1..9999 fit 32 bits, and a smaller entry sorts faster.
    struct Keyed
    {
        std::array<std::uint64_t, kWords> key;
        std::int32_t day;
        std::uint32_t index;
    };
    std::vector<Keyed> keyed(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Keyed &k = keyed[i];
        k.day = byDay ? static_cast<std::int32_t>(lines[i].day) : 0;
        k.index = static_cast<std::uint32_t>(i);
        for (std::size_t w = 0; w < kWords; ++w)
            k.key[w] = foldedWord(lines[i].text, w * 8);
    }
    const auto less = [&lines](const Keyed &a, const Keyed &b) {
        if (a.day != b.day)
            return a.day < b.day;
        for (std::size_t w = 0; w < kWords; ++w) {
            if (a.key[w] != b.key[w])
                return a.key[w] < b.key[w];
        }
        // Equal keys mean equal first 24 bytes (a missing byte counting as 0); the bytes after
        // them and then the lengths decide.
        const int order = foldedCompare(lines[a.index].text, lines[b.index].text, kWords * 8);
        if (order != 0)
            return order < 0;
        return a.index < b.index;
    };
    std::sort(keyed.begin(), keyed.end(), less);
    std::vector<DayListIndex::Line> sorted;
    sorted.reserve(lines.size());
    for (const Keyed &k : keyed)
        sorted.push_back(lines[k.index]);
    lines = std::move(sorted);
}

// Scans the file once, converting Julian dates for selectedDate and writing them back, and
// parses what the builds need. The kinds differ in their time field.
template <class Record>
DayListIndex parse(const RecordFile<Record> &file, TDateTime selectedDate, std::int64_t fileSize)
{
    constexpr bool kIsAppt = std::is_same_v<Record, TApptRecord>;
    constexpr int kDeleted = 'D';
    // Where the line of a record, and its title and time within it, lie in the texts while
    // these still grow.
    struct Pending
    {
        std::size_t from = 0;
        std::uint32_t length = 0; // 0: the record has no line
        std::uint8_t title = 0, titleLength = 0, time = 0, timeLength = 0;
    };

    DayListIndex index;
    index.latestDate = -std::numeric_limits<TDateTime>::infinity();
    std::vector<Pending> pending;
    // Room for a line of every record the stamp saw, so that the texts rarely move while they
    // grow (they may: the file can have grown since).
    const auto expected = static_cast<std::size_t>(std::min<std::int64_t>(
        fileSize / static_cast<std::int64_t>(Record::kSize), RecordFile<Record>::kMaxRecords));
    index.texts.reserve(expected * 128);
    index.records.reserve(expected);
    pending.reserve(expected);
    file.scanBytes([&](int position, std::uint8_t *bytes) {
        TDateTime date = Record::dateIn(bytes);
        // The cheap test first: almost no record is a Julian one.
        const bool changed =
            date - selectedDate > kJulianThreshold && convertJulianDate(date, selectedDate);
        if (changed)
            Record::setDateIn(bytes, date);
        if (std::isfinite(date))
            index.latestDate = std::max(index.latestDate, date);

        const std::string_view status = Record::statusIn(bytes);
        DayListIndex::Record &record = index.records.emplace_back();
        record.day = storedDay(date);
        record.status = statusCode(status);
        Pending &where = pending.emplace_back();
        // A date that is no day belongs to no day, and a deleted item is never listed nor
        // marked: such a record needs no texts.
        if (record.day == 0 || record.status == kDeleted)
            return changed;
        // The line carries the position, which is what identifies the item, so a damaged
        // RecNo field can never make a command act on another record. Its title and time are
        // the ones the marks and today's table use.
        const std::string_view title = Record::titleIn(bytes);
        where.from = index.texts.size();
        std::size_t titleAt = 1 + status.size() + 1;
        if constexpr (kIsAppt) {
            const std::string_view time = Record::timeIn(bytes);
            where.time = static_cast<std::uint8_t>(titleAt);
            where.timeLength = static_cast<std::uint8_t>(time.size());
            titleAt += time.size() + 1;
            appendAppointmentLine(index.texts, status, time, title, position);
        } else {
            appendToDoLine(index.texts, status, title, position);
        }
        where.title = static_cast<std::uint8_t>(titleAt);
        where.titleLength = static_cast<std::uint8_t>(title.size());
        where.length = static_cast<std::uint32_t>(index.texts.size() - where.from);
        return changed;
    });

    // The texts are complete: now the views can point into them.
    const std::string_view texts = index.texts;
    for (std::size_t i = 0; i < index.records.size(); ++i) {
        const Pending &where = pending[i];
        if (where.length == 0)
            continue;
        DayListIndex::Record &record = index.records[i];
        const std::string_view line = texts.substr(where.from, where.length);
        record.title = line.substr(where.title, where.titleLength);
        record.time = line.substr(where.time, where.timeLength);
        index.lines.push_back({record.day, record.status, line});
    }
    // Appointments are listed on their own day only, so their lines are kept by day, which
    // also lets a build find the lines of its day directly.
    sortLines(index.lines, kIsAppt);
    return index;
}

// The index last made of a file of one kind, with the stamp the file had before it was read.
template <class Record> struct CachedIndex
{
    bool valid = false;
    std::string path;
    FileStamp stamp;
    DayListIndex index;
};

template <class Record>
const DayListIndex &currentIndex(CachedIndex<Record> &cache, const RecordFile<Record> &file,
                                 TDateTime selectedDate)
{
    // Taken before the scan: a change made after it gives a later stamp, so the next build
    // reads the file again rather than trusting an index that may miss the change.
    const FileStamp stamp = file.stamp();
    if (cache.valid && cache.path == file.path() && cache.stamp == stamp &&
        !holdsJulianDates(cache.index.latestDate, selectedDate))
        return cache.index;
    // Cleared first, so that a scan that fails leaves no index behind.
    cache.valid = false;
    cache.index = DayListIndex{};
    cache.index = parse(file, selectedDate, stamp.size);
    cache.path = file.path();
    // A Julian date written back has counted as a write, so the stamp no longer matches and
    // the next build reads the file afresh.
    cache.stamp = stamp;
    cache.valid = true;
    return cache.index;
}

// One index per kind of file: the main window has one file of each. Everything runs on the
// one user-interface thread.
CachedIndex<TApptRecord> apptCache;
CachedIndex<TToDoRecord> toDoCache;

} // namespace

int statusCode(std::string_view status)
{
    return status.empty() ? DayListIndex::kNoStatus : static_cast<unsigned char>(status.front());
}

const DayListIndex &apptListIndex(const ApptFile &file, TDateTime selectedDate)
{
    return currentIndex(apptCache, file, selectedDate);
}

const DayListIndex &toDoListIndex(const ToDoFile &file, TDateTime selectedDate)
{
    return currentIndex(toDoCache, file, selectedDate);
}

} // namespace dayvex
