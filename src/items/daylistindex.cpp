#include "items/daylistindex.h"

#include "items/daylists.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace dayvex {

namespace {

unsigned char folded(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The day of a stored date, or 0 for a date that is no day (NaN, infinite, outside years
// 1..9999); the comparisons are written so that NaN fails them.
std::int64_t storedDay(DateTime date)
{
    if (!(date >= kFirstDay && date < kLastDay + 1))
        return 0;
    return static_cast<std::int64_t>(date);
}

// Whether a build for selectedDate would find a Julian date in a file whose latest
// convertible date is latest. Subtracting the same number keeps the order of the dates, so when
// the latest is not far enough ahead, or would come before day 1, no other one does either.
bool holdsJulianDates(DateTime latest, DateTime selectedDate)
{
    DateTime date = latest;
    return convertJulianDate(date, selectedDate);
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

// The first bytes of every line that a sort compares as numbers before it looks further.
constexpr std::size_t kKeyWords = 4;
constexpr std::size_t kKeyBytes = kKeyWords * 8;

std::size_t writeLineOf(const DayListIndex &index, std::uint32_t position, char *to,
                        std::size_t limit)
{
    const DayListIndex::Record &r = index.records[position];
    return writeLine(to, limit, index.appointments, index.status(r), index.time(r), index.title(r),
                     static_cast<int>(position));
}

// Text order without regard to case of the lines of two records, their first kKeyBytes bytes
// being equal.
int compareLinesAfterKey(const DayListIndex &index, std::uint32_t a, std::uint32_t b)
{
    char x[kMaxLineLength], y[kMaxLineLength];
    const std::size_t xLength = writeLineOf(index, a, x, kMaxLineLength);
    const std::size_t yLength = writeLineOf(index, b, y, kMaxLineLength);
    return foldedCompare(std::string_view(x, xLength), std::string_view(y, yLength), kKeyBytes);
}

// The insertion sort takes over below this many entries.
constexpr std::size_t kSmallSort = 24;

} // namespace

void sortByLine(const DayListIndex &index, std::vector<std::uint32_t> &positions)
{
    // Each line gets a key of its first 32 folded bytes as four numbers, so most comparisons
    // are a few integer comparisons; only lines that agree that far are compared further, on
    // their whole texts. The lines themselves are never made.
    struct Keyed
    {
        std::array<std::uint64_t, kKeyWords> key;
        std::uint32_t position;
    };
    const auto makeKey = [&index](std::uint32_t position) {
        Keyed k;
        k.position = position;
        char prefix[kKeyBytes];
        const std::size_t length = writeLineOf(index, position, prefix, kKeyBytes);
        const std::string_view text(prefix, length);
        for (std::size_t w = 0; w < kKeyWords; ++w)
            k.key[w] = foldedWord(text, w * 8);
        return k;
    };
    const auto less = [&index](const Keyed &a, const Keyed &b) {
        for (std::size_t w = 0; w < kKeyWords; ++w) {
            if (a.key[w] != b.key[w])
                return a.key[w] < b.key[w];
        }
        // Equal keys mean equal first 32 bytes (a missing byte counting as 0); the bytes after
        // them and then the lengths decide, and equal lines keep the file's order.
        const int order = compareLinesAfterKey(index, a.position, b.position);
        if (order != 0)
            return order < 0;
        return a.position < b.position;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(positions.size());
    if (positions.size() <= kSmallSort) {
        // A day's appointments: too few to be worth more than an insertion sort.
        for (const std::uint32_t position : positions)
            keyed.push_back(makeKey(position));
        for (std::size_t i = 1; i < keyed.size(); ++i) {
            for (std::size_t j = i; j > 0 && less(keyed[j], keyed[j - 1]); --j)
                std::swap(keyed[j], keyed[j - 1]);
        }
    } else {
        // Every line starts with a blank and then its status, or a blank for none: the lines
        // are first put into groups by that character, which takes one pass, and then each
        // group is sorted on its own.
        const auto group = [&index](std::uint32_t position) {
            return folded(static_cast<unsigned char>(index.texts[index.records[position].text]));
        };
        std::array<std::size_t, 257> starts{};
        for (const std::uint32_t position : positions)
            ++starts[group(position) + 1u];
        for (std::size_t g = 1; g < starts.size(); ++g)
            starts[g] += starts[g - 1];
        keyed.resize(positions.size());
        std::array<std::size_t, 256> next{};
        std::copy(starts.begin(), starts.end() - 1, next.begin());
        for (const std::uint32_t position : positions)
            keyed[next[group(position)]++] = makeKey(position);
        for (std::size_t g = 0; g + 1 < starts.size(); ++g) {
            if (starts[g + 1] - starts[g] > 1)
                std::sort(keyed.begin() + static_cast<std::ptrdiff_t>(starts[g]),
                          keyed.begin() + static_cast<std::ptrdiff_t>(starts[g + 1]), less);
        }
    }
    for (std::size_t i = 0; i < keyed.size(); ++i)
        positions[i] = keyed[i].position;
}

namespace {

// Scans the file once, converting Julian dates for selectedDate and writing them back, and
// keeps what the builds need. The kinds differ in their time field.
template <class Record>
DayListIndex parse(const RecordFile<Record> &file, DateTime selectedDate, std::int64_t fileSize)
{
    constexpr bool kIsAppt = std::is_same_v<Record, TApptRecord>;
    constexpr int kDeleted = 'D';

    DayListIndex index;
    index.appointments = kIsAppt;
    index.latestDate = -std::numeric_limits<DateTime>::infinity();
    // The records are copied field by field at full width (each field's bytes behind its
    // length land where the next record's texts will go), so the copies have a fixed size.
    // Uninitialised, for memory that is never written costs nothing.
    constexpr std::size_t kTimeWidth = kIsAppt ? TApptRecord::kTimeCapacity : 0;
    constexpr std::size_t kMostText = 1 + kTimeWidth + Record::kTitleCapacity;
    const auto expected = static_cast<std::size_t>(std::min<std::int64_t>(
        fileSize / static_cast<std::int64_t>(Record::kSize), RecordFile<Record>::kMaxRecords));
    // Room for the records the file held when its stamp was taken; a file that grew since then
    // has a new stamp and is read again by the next build.
    const std::size_t room = std::max<std::size_t>(expected, 1);
    index.texts.reset(new char[room * kMostText]);
    char *const texts = index.texts.get();
    std::uint32_t end = 0;
    index.records.reserve(expected);
    file.scanBytes([&](int, std::uint8_t *bytes) {
        DateTime date = Record::dateIn(bytes);
        // The cheap test first: almost no record is a Julian one.
        const bool changed =
            date - selectedDate > kJulianThreshold && convertJulianDate(date, selectedDate);
        if (changed) {
            Record::setDateIn(bytes, date);
            // A file that may not be written keeps its Julian dates: the index holds dates that
            // the file does not, so it serves this build only.
            if (!file.writable())
                index.convertedInMemory = true;
        }
        // Only a date that the subtraction can change is ever converted.
        if (std::isfinite(date) && date - kJulianOffset != date)
            index.latestDate = std::max(index.latestDate, date);

        const std::string_view status = Record::statusIn(bytes);
        DayListIndex::Record &record = index.records.emplace_back();
        record.day = static_cast<std::int32_t>(storedDay(date));
        record.status = static_cast<std::int16_t>(statusCode(status));
        // A date that is no day belongs to no day, and a deleted item is never listed nor
        // marked: such a record needs no texts.
        if (record.day == 0 || record.status == kDeleted)
            return changed;
        // A record past the room belongs to a file that grew during the scan: it is left out
        // of this build.
        if (index.records.size() > room) {
            record.day = 0;
            return changed;
        }
        record.text = end;
        char *to = texts + end;
        to[0] = status.empty() ? ' ' : status.front();
        ++to;
        if constexpr (kIsAppt) {
            const std::string_view time = Record::timeIn(bytes);
            std::memcpy(to, time.data(), kTimeWidth);
            record.timeLength = static_cast<std::uint8_t>(time.size());
            to += time.size();
        }
        const std::string_view title = Record::titleIn(bytes);
        std::memcpy(to, title.data(), Record::kTitleCapacity);
        record.titleLength = static_cast<std::uint8_t>(title.size());
        to += title.size();
        end = static_cast<std::uint32_t>(to - texts);
        return changed;
    });
    return index;
}

// Puts every line a list can show into list order, once.
void orderAllLines(DayListIndex &index)
{
    constexpr int kDeleted = 'D';
    index.order.clear();
    for (std::size_t i = 0; i < index.records.size(); ++i) {
        const DayListIndex::Record &r = index.records[i];
        if (r.day != 0 && r.status != kDeleted)
            index.order.push_back(static_cast<std::uint32_t>(i));
    }
    sortByLine(index, index.order);
    index.ordered = true;
}

template <class Record>
const DayListIndex &currentIndex(KeptDayListIndex &cache, const RecordFile<Record> &file,
                                 DateTime selectedDate)
{
    // Taken before the scan: a change made after it gives a later stamp, so the next build
    // reads the file again rather than trusting an index that may miss the change.
    const FileStamp stamp = file.stamp();
    if (cache.valid && cache.path == file.path() && cache.stamp == stamp &&
        !cache.index.convertedInMemory && !holdsJulianDates(cache.index.latestDate, selectedDate)) {
        // A second build from the same index: more are likely to follow, so a to-do list,
        // which can list most of its file on any date, gets all its lines in order now.
        if (!cache.index.appointments && !cache.index.ordered)
            orderAllLines(cache.index);
        return cache.index;
    }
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

} // namespace

int statusCode(std::string_view status)
{
    return status.empty() ? DayListIndex::kNoStatus : static_cast<unsigned char>(status.front());
}

const DayListIndex &apptListIndex(DayListIndexes &kept, const ApptFile &file, DateTime selectedDate)
{
    return currentIndex(kept.appts, file, selectedDate);
}

const DayListIndex &toDoListIndex(DayListIndexes &kept, const ToDoFile &file, DateTime selectedDate)
{
    return currentIndex(kept.toDos, file, selectedDate);
}

} // namespace dayvex
