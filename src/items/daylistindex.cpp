#include "items/daylistindex.h"

#include "items/daylists.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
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

// The line of a record as the sort reads it, byte by byte with letters folded to capitals:
// its start stands in the index's texts, blanks and the record number follow. The line itself
// is never made.
class LineBytes final
{
public:
    LineBytes(const DayListIndex &index, std::uint32_t position)
        : start_(index.lineStart(index.records[position]))
        , numberFrom_(start_.size() + (index.appointments ? kApptLineGap : kToDoLineGap))
        , recNo_(index.recNo(position))
    {}

    std::size_t length() const { return numberFrom_ + digitCount(); }
    // Whether the line is shorter than end bytes; the number has at least one digit.
    bool shorterThan(std::size_t end) const { return numberFrom_ + 1 < end && length() < end; }
    std::string_view start() const { return start_; }
    unsigned char at(std::size_t j) const
    {
        if (j < start_.size())
            return folded(static_cast<unsigned char>(start_[j]));
        if (j < numberFrom_)
            return ' ';
        const Number n = number();
        return static_cast<unsigned char>(n.digits[j - numberFrom_]);
    }
    // The eight bytes from `from` on as one big-endian number; missing bytes count as 0, below
    // every byte a line can hold after its end.
    std::uint64_t word(std::size_t from) const
    {
        if (from + 8 <= start_.size())
            return foldedWord(start_, from);
        if (from + 8 <= numberFrom_) {
            // The end of the start and blanks.
            char bytes[8];
            std::memset(bytes, ' ', sizeof bytes);
            if (from < start_.size())
                std::memcpy(bytes, start_.data() + from, start_.size() - from);
            return foldedWord(std::string_view(bytes, sizeof bytes), 0);
        }
        const std::size_t end = length();
        std::uint64_t word = 0;
        for (std::size_t j = from; j < from + 8; ++j)
            word = (word << 8) | (j < end ? at(j) : 0u);
        return word;
    }

private:
    struct Number
    {
        char digits[16];
        std::size_t count;
        std::size_t size() const { return count; }
    };
    std::size_t digitCount() const
    {
        if (recNo_ < 0)
            return number().size();
        std::size_t count = 1;
        for (int rest = recNo_; rest >= 10; rest /= 10)
            ++count;
        return count;
    }
    Number number() const
    {
        Number n{};
        n.count = static_cast<std::size_t>(
            std::to_chars(n.digits, n.digits + sizeof n.digits, recNo_).ptr - n.digits);
        return n;
    }

    std::string_view start_;
    std::size_t numberFrom_;
    int recNo_;
};

// How far, from `from` on, two lines that are equal before it stay equal.
std::size_t commonLength(const LineBytes &a, const LineBytes &b, std::size_t from)
{
    // Eight bytes at a time through the starts, which the texts hold; the first byte that
    // differs is the first one set in the difference of the two numbers.
    std::size_t j = from;
    const std::size_t starts = std::min(a.start().size(), b.start().size());
    for (; j + 8 <= starts; j += 8) {
        const std::uint64_t x = foldedWord(a.start(), j);
        const std::uint64_t y = foldedWord(b.start(), j);
        if (x != y)
            return j + static_cast<std::size_t>(std::countl_zero(x ^ y) / 8);
    }
    const std::size_t end = std::min(a.length(), b.length());
    while (j < end && a.at(j) == b.at(j))
        ++j;
    return j;
}

// Text order without regard to case of the lines of two records whose first `from` bytes are
// equal; equal lines in file order.
bool lineBefore(const DayListIndex &index, std::uint32_t a, std::uint32_t b, std::size_t from)
{
    const LineBytes x(index, a), y(index, b);
    const std::size_t j = commonLength(x, y, from);
    if (j < x.length() && j < y.length())
        return x.at(j) < y.at(j);
    if (x.length() != y.length())
        return x.length() < y.length();
    return a < b;
}

// One line to sort: eight of its bytes, folded, as a number, and where its record is.
struct Keyed
{
    std::uint64_t word;
    std::uint32_t position;
};

// Sorts lines that are all at least `known` bytes long and equal in their first `known` bytes,
// by their next eight bytes as one number first; lines that agree on those as well are sorted
// the same way from their next bytes on, so that most lines are put in place by a few integer
// comparisons. A line that ends within the eight bytes counts its missing bytes as 0, which a
// real 0 byte would equal: lines that agree on the eight bytes, one of them ending there, are
// compared whole.
void sortLines(const DayListIndex &index, Keyed *first, Keyed *last, std::size_t known)
{
    if (last - first < 2)
        return;
    const auto byWholeLine = [&index](Keyed *from, Keyed *to, std::size_t equal) {
        std::sort(from, to, [&index, equal](const Keyed &a, const Keyed &b) {
            return lineBefore(index, a.position, b.position, equal);
        });
    };
    const auto someEndWithin = [&index](const Keyed *from, const Keyed *to, std::size_t end) {
        return std::any_of(from, to, [&index, end](const Keyed &k) {
            return LineBytes(index, k.position).shorterThan(end);
        });
    };
    // Lines that all agree on the next eight bytes (the same words at the start of every
    // title, say) need no sort by them: the bytes after them are looked at at once.
    for (bool same = true; same; known += 8) {
        for (Keyed *k = first; k != last; ++k) {
            k->word = LineBytes(index, k->position).word(known);
            same = same && k->word == first->word;
        }
        if (!same)
            break;
        if (someEndWithin(first, last, known + 8)) {
            byWholeLine(first, last, known);
            return;
        }
    }
    std::sort(first, last, [](const Keyed &a, const Keyed &b) {
        return a.word != b.word ? a.word < b.word : a.position < b.position;
    });
    const std::size_t next = known + 8;
    for (Keyed *run = first; run != last;) {
        Keyed *end = run + 1;
        while (end != last && end->word == run->word)
            ++end;
        if (end - run > 1) {
            if (someEndWithin(run, end, next))
                byWholeLine(run, end, known);
            else
                sortLines(index, run, end, next);
        }
        run = end;
    }
}

} // namespace

void sortByLine(const DayListIndex &index, std::vector<std::uint32_t> &positions)
{
    // Every line starts with a blank and then its status, or a blank for none: the lines are
    // first put into groups by that character, which takes one pass, and each group is then
    // sorted from its third byte on.
    const auto group = [&index](std::uint32_t position) {
        return folded(static_cast<unsigned char>(index.lineStart(index.records[position])[1]));
    };
    std::array<std::size_t, 257> starts{};
    for (const std::uint32_t position : positions)
        ++starts[group(position) + 1u];
    for (std::size_t g = 1; g < starts.size(); ++g)
        starts[g] += starts[g - 1];
    std::vector<Keyed> keyed(positions.size());
    std::array<std::size_t, 256> next{};
    std::copy(starts.begin(), starts.end() - 1, next.begin());
    for (const std::uint32_t position : positions)
        keyed[next[group(position)]++].position = position;
    for (std::size_t g = 0; g + 1 < starts.size(); ++g)
        sortLines(index, keyed.data() + starts[g], keyed.data() + starts[g + 1], 2);
    for (std::size_t i = 0; i < keyed.size(); ++i)
        positions[i] = keyed[i].position;
}

namespace {

// Every record of a file, at its own position.
struct AllRecords
{
    static constexpr bool kPartial = false;
    bool operator()(std::int64_t, int) const { return true; }
};

// Scans the file once, converting Julian dates for selectedDate and writing them back, and
// keeps what the builds need of the records that keep(day, status) accepts. The kinds differ
// in their time field. The records at the positions `alongside` names are kept whole besides.
template <class Record, class Keep = AllRecords>
DayListIndex parse(const RecordFile<Record> &file, DateTime selectedDate, std::int64_t fileSize,
                   Keep keep = {}, RecordsAlongside<Record> *alongside = nullptr)
{
    constexpr bool kIsAppt = std::is_same_v<Record, TApptRecord>;
    DayListIndex index;
    index.appointments = kIsAppt;
    index.latestDate = -std::numeric_limits<DateTime>::infinity();
    // The fields are copied at full width (each field's bytes behind its length land where the
    // next texts will go), so the copies have a fixed size. Uninitialised, for memory that is
    // never written costs nothing.
    constexpr std::size_t kTimeWidth = kIsAppt ? TApptRecord::kTimeCapacity : 0;
    constexpr std::size_t kMostText = 3 + (kIsAppt ? kTimeWidth + 1 : 0) + Record::kTitleCapacity;
    const auto expected = static_cast<std::size_t>(std::min<std::int64_t>(
        fileSize / static_cast<std::int64_t>(Record::kSize), RecordFile<Record>::kMaxRecords));
    // Room for the records the file held when its stamp was taken; a file that grew since then
    // has a new stamp and is read again by the next build.
    const std::size_t room = std::max<std::size_t>(expected, 1);
    index.texts.reset(new char[room * kMostText]);
    char *const texts = index.texts.get();
    std::uint32_t end = 0;
    index.records.reserve(expected);
    std::size_t nextAlongside = 0;
    const std::size_t alongsideCount = alongside ? alongside->positions.size() : 0;
    if (alongside) {
        alongside->records.clear();
        alongside->records.reserve(alongsideCount);
    }
    // Called inline for each record: the scan visits every record of the largest files.
    const auto visit = [&](int position, std::uint8_t *bytes) {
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
        while (nextAlongside < alongsideCount && alongside->positions[nextAlongside] <= position) {
            if (alongside->positions[nextAlongside++] == position)
                alongside->records.emplace_back().decode(bytes);
        }
        // Only a date that the subtraction can change is ever converted. An index of one date's
        // records serves no other date and needs no latest date.
        if constexpr (!Keep::kPartial) {
            if (std::isfinite(date) && date - kJulianOffset != date)
                index.latestDate = std::max(index.latestDate, date);
        }

        const std::string_view status = Record::statusIn(bytes);
        const std::int64_t day = storedDay(date);
        const int code = statusCode(status);
        if constexpr (Keep::kPartial) {
            if (!keep(day, code))
                return changed;
            index.filePositions.push_back(static_cast<std::uint32_t>(position));
        }
        DayListIndex::Record &record = index.records.emplace_back();
        record.day = static_cast<std::int32_t>(day);
        record.status = static_cast<std::int16_t>(code);
        // A date that is no day belongs to no day, and a deleted item is never listed nor
        // marked: such a record needs no texts.
        if (record.day == 0 || record.status == kDeletedStatus)
            return changed;
        // A record past the room belongs to a file that grew during the scan: it is left out
        // of this build.
        if (index.records.size() > room) {
            record.day = 0;
            return changed;
        }
        record.text = end;
        char *to = texts + end;
        *to++ = ' ';
        if (!status.empty())
            *to++ = status.front();
        *to++ = ' ';
        if constexpr (kIsAppt) {
            const std::string_view time = Record::timeIn(bytes);
            std::memcpy(to, time.data(), kTimeWidth);
            record.timeLength = static_cast<std::uint8_t>(time.size());
            to += time.size();
            *to++ = ' ';
        }
        const std::string_view title = Record::titleIn(bytes);
        std::memcpy(to, title.data(), Record::kTitleCapacity);
        record.titleLength = static_cast<std::uint8_t>(title.size());
        to += title.size();
        end = static_cast<std::uint32_t>(to - texts);
        return changed;
    };
    file.scanRuns(RecordFile<Record>::eachRecord(visit));
    return index;
}

// Puts every line a list can show into list order, once.
void orderAllLines(DayListIndex &index)
{
    index.order.clear();
    for (std::size_t i = 0; i < index.records.size(); ++i) {
        const DayListIndex::Record &r = index.records[i];
        if (r.day != 0 && r.status != kDeletedStatus)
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

namespace {

// The records one date's list shows.
template <bool (*listedOn)(std::int64_t, std::int64_t, int)> struct ListedOn
{
    static constexpr bool kPartial = true;
    std::int64_t selectedDay;
    bool operator()(std::int64_t day, int status) const
    {
        return listedOn(selectedDay, day, status);
    }
};

template <class Record, bool (*listedOn)(std::int64_t, std::int64_t, int)>
DayListIndex dayOnlyIndex(const RecordFile<Record> &file, DateTime selectedDate,
                          RecordsAlongside<Record> *alongside)
{
    // A data file that is not there yet holds no items, as the window lists a folder it has not
    // made the files of; a terminal command that only reads never makes them.
    if (!file.writable() && !file.exists()) {
        if (alongside)
            alongside->records.clear();
        DayListIndex none;
        none.appointments = std::is_same_v<Record, TApptRecord>;
        none.latestDate = -std::numeric_limits<DateTime>::infinity();
        return none;
    }
    return parse(file, selectedDate, file.stamp().size, ListedOn<listedOn>{dayOf(selectedDate)},
                 alongside);
}

} // namespace

DayListIndex dayOnlyApptIndex(const ApptFile &file, DateTime selectedDate,
                              RecordsAlongside<TApptRecord> *alongside)
{
    return dayOnlyIndex<TApptRecord, appointmentListedOn>(file, selectedDate, alongside);
}

DayListIndex dayOnlyToDoIndex(const ToDoFile &file, DateTime selectedDate,
                              RecordsAlongside<TToDoRecord> *alongside)
{
    return dayOnlyIndex<TToDoRecord, toDoListedOn>(file, selectedDate, alongside);
}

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
