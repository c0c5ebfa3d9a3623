/*
 * Turns the occurrences of a calendar series into a compact byte string, reads them back by day,
 * and stores such strings as rows of an SQLite table. Encoding splits occurrences into regular
 * ones, which can be rebuilt exactly from a start and an offset, and whole ones, which are written
 * out field by field. Decoding restores both lists, and the queries merge them by start. Both
 * lists must therefore be in order of start, which for the whole ones rests on the order of the
 * list given to encode. Rows are found by data file, local zone and a hash of the calendar text,
 * so a row is used as long as all three are unchanged.
 */
#include "store/seriesdays.h"

#include "store/sqlitedatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace dayvex {

namespace {

constexpr const char *kSeriesDaysWhat = "The sidecar";
constexpr char kKeptMagic = 'K';
// decode refuses bytes with another version, so a change of the layout needs a new number here;
// old rows then read as nothing instead of being misread.
constexpr std::uint8_t kKeptVersion = 1;
constexpr std::int64_t kSecondsPerDay = 86400;
// The longest pattern of steps looked for: the weekdays of a weekly rule, the months of a year
// that have a 31st.
constexpr std::size_t kLongestPattern = 8;

// The primary key starts with file and zone, the two columns keptRows selects by, so without a
// rowid the rows of one read lie next to each other.
constexpr const char *kSeriesDaysSchema = "CREATE TABLE IF NOT EXISTS series_days("
                                          " file TEXT NOT NULL,"
                                          " zone TEXT NOT NULL,"
                                          " text_key TEXT NOT NULL,"
                                          " occurrences BLOB NOT NULL,"
                                          " PRIMARY KEY(file, zone, text_key)) WITHOUT ROWID";

// The code is the enum's own value as one character. It is stored in the rows, so changing the
// enum's values would detach the rows already written.
std::string seriesFileCode(ItemFile file)
{
    return std::string(1, static_cast<char>(file));
}

// Writes seven bits a byte, lowest first, with the high bit set on each byte that has another
// after it. 300 becomes AC 02: its low seven bits 2C with the high bit set, then 300 >> 7 = 2.
void putVarint(std::string &to, std::uint64_t v)
{
    while (v >= 0x80) {
        to += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    to += static_cast<char>(v);
}

// Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1, -2
// become 0, 1, 2, 3. Without it, -1 would take ten bytes as a varint. A step of a day, 86400,
// becomes 172800 and takes three.
void putSigned(std::string &to, std::int64_t v)
{
    putVarint(to, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void putKeptText(std::string &to, std::string_view text)
{
    putVarint(to, text.size());
    to += text;
}

// Reads the kept bytes; any read past their end or of a value out of its range marks them bad.
struct KeptReader
{
    std::string_view bytes;
    std::size_t at = 0;
    // Once set it stays set, so decode can read several values in a row and check once. A failed
    // read gives 0 or an empty text, which must not be used before that check.
    bool bad = false;

    std::uint64_t varint()
    {
        std::uint64_t v = 0;
        // Ten bytes at most, shifts 0 to 63; a tenth byte that still asks for another marks the
        // bytes bad.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= bytes.size()) {
                bad = true;
                return 0;
            }
            const auto b = static_cast<std::uint8_t>(bytes[at++]);
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return v;
        }
        bad = true;
        return 0;
    }
    // Undoes putSigned: the low bit picks a mask of all zeros or all ones. 3 gives 1 ^ -1 = -2,
    // and 2 gives 1 ^ 0 = 1.
    std::int64_t signedValue()
    {
        const std::uint64_t v = varint();
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::uint8_t byte()
    {
        if (at >= bytes.size()) {
            bad = true;
            return 0;
        }
        return static_cast<std::uint8_t>(bytes[at++]);
    }
    // A count of things of at least `least` bytes each, which the bytes left must hold.
    std::size_t count(std::size_t least)
    {
        const std::uint64_t n = varint();
        // Divides the bytes left instead of multiplying n, which could overflow. With 10 bytes
        // left and things of at least 4 bytes, a count of 3 is refused, so a damaged count cannot
        // start a huge loop.
        if (n > (bytes.size() - std::min(at, bytes.size())) / least) {
            bad = true;
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    std::string text()
    {
        const std::size_t n = count(1);
        if (bad)
            return {};
        std::string out(bytes.substr(at, n));
        at += n;
        return out;
    }
};

// Rounds down where C++ division rounds toward zero, so that moments before day 0 fall in the
// right day: -1 / 86400 is 0, but floorDiv(-1, 86400) is -1, which leaves second 86399 of day -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// A local start as seconds of the wall clock from day 0, where it is whole seconds of a day
// that is a day; the form the day lists give it back in (see dateTimeOf) must be the same.
std::optional<std::int64_t> secondsOf(DateTime start)
{
    if (!isValidDateTime(start))
        return std::nullopt;
    const std::int64_t day = dayOf(start);
    // The fraction of a day is rarely exact in binary, hence the rounding to milliseconds. A time
    // that rounds up to a full day is refused instead of becoming the next midnight, and so is a
    // part of a second; encode then keeps the occurrence whole.
    const long long ms = std::llround((start - static_cast<double>(day)) * 86400000.0);
    if (ms < 0 || ms >= 86400000 || ms % 1000 != 0)
        return std::nullopt;
    return day * kSecondsPerDay + ms / 1000;
}

// Noon of day 10 is 907200 seconds, which gives day 10 and 43200000 ms, so 10.5. encode compares
// this result with the original start by ==, so the same arithmetic must serve encoding and
// decoding.
DateTime dateTimeOf(std::int64_t seconds)
{
    const std::int64_t day = floorDiv(seconds, kSecondsPerDay);
    const std::int64_t ms = (seconds - day * kSecondsPerDay) * 1000;
    return static_cast<double>(day) + static_cast<double>(ms) / 86400000.0;
}

// The wall-clock seconds a recurrence id names, and its form.
std::optional<std::pair<std::int64_t, KeptOccurrences::IdForm>> parseId(std::string_view id)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const std::string text(id);
    KeptOccurrences::IdForm form = KeptOccurrences::IdForm::Date;
    if (id.size() == 8) {
        if (std::sscanf(text.c_str(), "%4d%2d%2d", &year, &month, &day) != 3)
            return std::nullopt;
    } else if (id.size() == 15 || (id.size() == 16 && id.back() == 'Z')) {
        if (std::sscanf(text.c_str(), "%4d%2d%2dT%2d%2d%2d", &year, &month, &day, &hour, &minute,
                        &second) != 6)
            return std::nullopt;
        form = id.size() == 16 ? KeptOccurrences::IdForm::Utc : KeptOccurrences::IdForm::Time;
    } else {
        return std::nullopt;
    }
    DateTime date = 0, time = 0;
    if (!tryEncodeDate(year, month, day, date) || !tryEncodeTime(hour, minute, second, 0, time))
        return std::nullopt;
    return std::pair(dayOf(date) * kSecondsPerDay + hour * 3600 + minute * 60 + second, form);
}

// The inverse of parseId. A day that is no date, or a year that does not fit four digits, gives an
// empty text; that never equals an id parseId accepted, so encode keeps such an occurrence whole.
std::string idText(std::int64_t wall, KeptOccurrences::IdForm form)
{
    const std::int64_t day = floorDiv(wall, kSecondsPerDay);
    const std::int64_t secs = wall - day * kSecondsPerDay;
    DateParts d;
    if (!decodeDate(static_cast<DateTime>(day), d))
        return {};
    if (d.year < 0 || d.year > 9999)
        return {};
    // Digits put in place: the carried-forward occurrences of a list can be thousands.
    std::string text;
    const auto digits = [&text](int value, int count) {
        for (int i = count - 1, divisor = count == 4 ? 1000 : 10; i >= 0; --i, divisor /= 10)
            text += static_cast<char>('0' + value / divisor % 10);
    };
    digits(d.year, 4);
    digits(d.month, 2);
    digits(d.day, 2);
    if (form != KeptOccurrences::IdForm::Date) {
        text += 'T';
        digits(static_cast<int>(secs / 3600), 2);
        digits(static_cast<int>(secs / 60 % 60), 2);
        digits(static_cast<int>(secs % 60), 2);
        if (form == KeptOccurrences::IdForm::Utc)
            text += 'Z';
    }
    return text;
}

} // namespace

std::int64_t KeptOccurrences::Run::count() const
{
    return 1 + static_cast<std::int64_t>(steps.size()) * repeats;
}

// Adds each step `repeats` times at once instead of walking the run. Four steps of 86400 and one
// of 259200, repeated twice, add 2 * 604800 = 1209600 seconds to the first start.
KeptOccurrences::Step KeptOccurrences::Run::lastAt() const
{
    Step at = first;
    for (const Step &s : steps) {
        at.start += s.start * repeats;
        at.idOffset += s.idOffset * repeats;
    }
    return at;
}

// Magic, version and a flags byte with the series bit clear. decode accepts this form only when
// nothing follows those three bytes.
std::string KeptOccurrences::encodeNoSeries()
{
    std::string out;
    out += kKeptMagic;
    out += static_cast<char>(kKeptVersion);
    out += '\0';
    return out;
}

std::string KeptOccurrences::encode(std::string_view uid, const std::vector<SeriesOccurrence> &all,
                                    std::int64_t throughDay)
{
    // The form of the names and the kind of start come from the first occurrence that is no
    // override.
    IdForm form = IdForm::Time;
    // Both are stored once for all regular occurrences, so one that differs in either is kept
    // whole. If the first id cannot be parsed, the form stays Time.
    bool allDay = false;
    for (const SeriesOccurrence &o : all)
        if (!o.changed) {
            if (const auto id = parseId(o.recurrenceId))
                form = id->second;
            allDay = o.allDay;
            break;
        }
    std::vector<Step> regular;
    std::vector<const SeriesOccurrence *> whole;
    for (const SeriesOccurrence &o : all) {
        const std::optional<std::int64_t> start = secondsOf(o.start);
        const auto id = parseId(o.recurrenceId);
        // Plain means that regular() can rebuild the occurrence exactly, field for field, so
        // whatever it leaves at its default must be at its default here. The last condition keeps
        // the regular starts from going backwards, on which the skipping and stopping of the
        // queries rely.
        const bool plain = !o.changed && !o.done && o.summary.empty() && o.allDay == allDay &&
                           start && id && id->second == form && dateTimeOf(*start) == o.start &&
                           idText(id->first, form) == o.recurrenceId &&
                           (regular.empty() || *start >= regular.back().start);
        if (plain)
            regular.push_back({*start, id->first - *start});
        else
            whole.push_back(&o);
    }

    std::string out;
    out += kKeptMagic;
    out += static_cast<char>(kKeptVersion);
    // Bit 1 says that this is a series, bit 2 that the regular occurrences are all-day.
    out += static_cast<char>(1 | (allDay ? 2 : 0));
    out += static_cast<char>(form);
    putSigned(out, throughDay);
    putKeptText(out, uid);
    // The steps between the regular occurrences, and the runs of a pattern of them that repeats.
    std::vector<Step> steps;
    // The offset's change is part of the step. For ids in UTC it is 0 while the local offset holds
    // and an hour's worth of seconds where the clocks change, so such a change breaks the pattern.
    for (std::size_t i = 1; i < regular.size(); ++i)
        steps.push_back({regular[i].start - regular[i - 1].start,
                         regular[i].idOffset - regular[i - 1].idOffset});
    // Collected apart because the number of runs goes before them and is not known until the loop
    // ends.
    std::string runs;
    std::size_t runCount = 0;
    for (std::size_t i = 0; i < regular.size();) {
        // steps[i..] lead from occurrence i onwards.
        std::size_t bestPattern = 0, bestRepeats = 0;
        // Tries each pattern length and counts how often it follows itself. 20 weekday occurrences
        // from a Monday have 19 steps, in days 1 1 1 1 3 and so on. Length 1 covers 4 steps,
        // length 5 fits three times and covers 15. The first run then holds 16 occurrences, and
        // the last 4 become a second run of one step repeated 3 times.
        for (std::size_t p = 1; p <= kLongestPattern && i + p <= steps.size(); ++p) {
            std::size_t n = 1;
            while (i + (n + 1) * p <= steps.size() &&
                   std::equal(steps.begin() + static_cast<std::ptrdiff_t>(i),
                              steps.begin() + static_cast<std::ptrdiff_t>(i + p),
                              steps.begin() + static_cast<std::ptrdiff_t>(i + n * p)))
                ++n;
            // A pattern seen once saves nothing. On a tie the shorter one stays: four equal steps
            // are kept as 1 * 4, not 2 * 2. If nothing repeats, both remain 0 and the occurrence
            // is a run of its own.
            if (n >= 2 && p * n > bestPattern * bestRepeats) {
                bestPattern = p;
                bestRepeats = n;
            }
        }
        ++runCount;
        putSigned(runs, regular[i].start);
        putSigned(runs, regular[i].idOffset);
        putVarint(runs, bestPattern);
        for (std::size_t k = 0; k < bestPattern; ++k) {
            putSigned(runs, steps[i + k].start);
            putSigned(runs, steps[i + k].idOffset);
        }
        putVarint(runs, bestRepeats);
        // The run covers occurrence i and one more for each step taken. The step from its last
        // occurrence to the next run is not stored, since every run writes its own first start in
        // full.
        i += bestPattern * bestRepeats + 1;
    }
    putVarint(out, runCount);
    out += runs;
    putVarint(out, whole.size());
    for (const SeriesOccurrence *o : whole) {
        // The exact bits of the start are kept, because it may be one that secondsOf refuses or
        // dateTimeOf would not give back unchanged.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &o->start, sizeof bits);
        putVarint(out, bits);
        out += static_cast<char>((o->allDay ? 1 : 0) | (o->changed ? 2 : 0) | (o->done ? 4 : 0));
        putKeptText(out, o->recurrenceId);
        putKeptText(out, o->summary);
    }
    return out;
}

std::optional<KeptOccurrences> KeptOccurrences::decode(std::string_view bytes)
{
    KeptReader r{bytes};
    if (r.byte() != kKeptMagic || r.byte() != kKeptVersion || r.bad)
        return std::nullopt;
    KeptOccurrences kept;
    const std::uint8_t flags = r.byte();
    if (r.bad)
        return std::nullopt;
    // Bytes of a text that is no series end here; anything after the flags makes them invalid.
    if ((flags & 1) == 0)
        return r.at == bytes.size() ? std::optional(kept) : std::nullopt;
    kept.isSeries_ = true;
    kept.allDay_ = (flags & 2) != 0;
    const std::uint8_t form = r.byte();
    // Checked before the cast, so that form_ holds one of the enum's values.
    if (form > static_cast<std::uint8_t>(IdForm::Utc))
        return std::nullopt;
    kept.form_ = static_cast<IdForm>(form);
    kept.throughDay_ = r.signedValue();
    kept.uid_ = r.text();
    // The least a run takes is four one-byte varints: start, offset, number of steps and repeats.
    // A step below takes at least two.
    const std::size_t runs = r.count(4);
    for (std::size_t i = 0; i < runs && !r.bad; ++i) {
        Run run;
        run.first.start = r.signedValue();
        run.first.idOffset = r.signedValue();
        const std::size_t steps = r.count(2);
        for (std::size_t k = 0; k < steps && !r.bad; ++k) {
            const std::int64_t start = r.signedValue();
            run.steps.push_back({start, r.signedValue()});
        }
        run.repeats = static_cast<std::int64_t>(r.varint());
        // Repeats without steps give no occurrences, yet eachRegularFrom would still loop through
        // them.
        if (run.steps.empty())
            run.repeats = 0;
        kept.runs_.push_back(std::move(run));
    }
    // At least four bytes each: the start, the flags and the two text lengths.
    const std::size_t whole = r.count(4);
    for (std::size_t i = 0; i < whole && !r.bad; ++i) {
        SeriesOccurrence o;
        const std::uint64_t bits = r.varint();
        std::memcpy(&o.start, &bits, sizeof bits);
        const std::uint8_t b = r.byte();
        o.allDay = (b & 1) != 0;
        o.changed = (b & 2) != 0;
        o.done = (b & 4) != 0;
        o.recurrenceId = r.text();
        o.summary = r.text();
        // Any 64 bits can be read as a double, so the start is checked here, before the queries
        // pass it to dayOf.
        if (!isValidDateTime(o.start))
            r.bad = true;
        kept.whole_.push_back(std::move(o));
    }
    // Bytes left over mean that the layout was not the expected one, so they count as damage just
    // as a failed read does.
    if (r.bad || r.at != bytes.size())
        return std::nullopt;
    return kept;
}

// changed, done and summary keep their defaults, which encode made sure of. A start at 10:00 with
// an offset of -3600 in the UTC form gives an id ending in T090000Z.
SeriesOccurrence KeptOccurrences::regular(const Step &at) const
{
    SeriesOccurrence o;
    o.start = dateTimeOf(at.start);
    o.allDay = allDay_;
    o.recurrenceId = idText(at.start + at.idOffset, form_);
    return o;
}

template <class Visit> void KeptOccurrences::eachRegularFrom(std::int64_t from, Visit &&visit) const
{
    for (const Run &run : runs_) {
        // Starts do not go back within an encoded run, so a run whose last one is too early is
        // passed over without walking it.
        if (run.lastAt().start < from)
            continue;
        Step at = run.first;
        std::int64_t period = 0;
        Step span;
        for (const Step &s : run.steps) {
            span.start += s.start;
            span.idOffset += s.idOffset;
        }
        // Whole periods before `from` are stepped over at once.
        if (at.start < from && span.start > 0) {
            // Rounded down, so the position reached is not past `from`, and capped at the end of
            // the run. With daily steps from 0 and `from` at 300000, skip is 3 and the position
            // 259200. That is still too early and not visited; the next step, 345600, is the first
            // one given. The check for a span above 0 keeps the division valid.
            const std::int64_t skip = std::min(run.repeats, (from - at.start) / span.start);
            at.start += skip * span.start;
            at.idOffset += skip * span.idOffset;
            period = skip;
        }
        if (at.start >= from && !visit(at))
            return;
        // Goes on from the periods already skipped, so the run still ends at its last occurrence.
        // A false from visit leaves the whole function, not just this run.
        for (; period < run.repeats; ++period)
            for (const Step &s : run.steps) {
                at.start += s.start;
                at.idOffset += s.idOffset;
                if (at.start >= from && !visit(at))
                    return;
            }
    }
}

std::vector<SeriesOccurrence> KeptOccurrences::between(std::int64_t fromDay,
                                                       std::int64_t toDay) const
{
    std::vector<SeriesOccurrence> found;
    each(fromDay, toDay, [&found](const SeriesOccurrence &o) {
        found.push_back(o);
        return true;
    });
    return found;
}

void KeptOccurrences::each(std::int64_t fromDay, std::int64_t toDay, const Visitor &visit) const
{
    if (fromDay > toDay)
        return;
    // The whole ones within the days, merged in by their start; of two occurrences at one
    // moment, the regular one comes first, as the expansion gives them.
    std::vector<const SeriesOccurrence *> within;
    for (const SeriesOccurrence &o : whole_)
        if (dayOf(o.start) >= fromDay && dayOf(o.start) <= toDay)
            within.push_back(&o);
    auto whole = within.begin();
    const auto wholeEnd = within.end();
    // Tells the two ways the walk below can stop apart. Reaching the end of the days leaves it
    // true, so the whole occurrences that remain are still given; a false from the visitor clears
    // it, and nothing more is given.
    bool going = true;
    // The first second after toDay, itself excluded: toDay 10 gives 11 * 86400 = 950400.
    const std::int64_t end = (toDay + 1) * kSecondsPerDay;
    eachRegularFrom(fromDay * kSecondsPerDay, [&](const Step &at) {
        if (at.start >= end)
            return false;
        SeriesOccurrence o = regular(at);
        for (; whole != wholeEnd && (*whole)->start < o.start; ++whole)
            if (!visit(**whole))
                return going = false;
        return going = visit(o);
    });
    for (; going && whole != wholeEnd; ++whole)
        going = visit(**whole);
}

std::optional<SeriesOccurrence> KeptOccurrences::firstFrom(std::int64_t day) const
{
    std::optional<SeriesOccurrence> first;
    // Returning false at once stops at the first regular occurrence, so no others are built.
    eachRegularFrom(day * kSecondsPerDay, [&](const Step &at) {
        first = regular(at);
        return false;
    });
    for (const SeriesOccurrence &o : whole_)
        if (dayOf(o.start) >= day) {
            // Strictly earlier, so at the same moment the regular one wins, as in each(). The
            // first whole one late enough settles it, since whole_ is in order.
            if (!first || o.start < first->start)
                first = o;
            break;
        }
    return first;
}

std::string SeriesDays::localZone()
{
    std::string zone("TZ=");
    if (const char *tz = std::getenv("TZ"))
        zone += tz;
    std::error_code ec;
    // Resolves symbolic links, so pointing /etc/localtime at another zone changes the path and
    // with it the key of the rows.
    const std::filesystem::path file = std::filesystem::canonical("/etc/localtime", ec);
    zone += ";";
    if (!ec) {
        zone += file.string();
        struct stat st
        {
        };
        if (::stat(file.c_str(), &st) == 0) {
            zone += '@';
            zone += std::to_string(st.st_mtim.tv_sec);
            zone += '.';
            zone += std::to_string(st.st_mtim.tv_nsec);
            zone += '+';
            zone += std::to_string(st.st_size);
        }
    }
    return zone;
}

std::string SeriesDays::textKey(std::string_view icalText)
{
    // Eight bytes at a time, each mixed in by a multiply and a shift.
    std::uint64_t h = 0x243F6A8885A308D3ULL ^ icalText.size();
    std::size_t i = 0;
    for (; i + 8 <= icalText.size(); i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, icalText.data() + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    // The last 0 to 7 bytes, padded with zeros. Of 20 bytes, the loop takes 16 and this takes 4.
    // The padding alone would not tell a short tail from one ending in zero bytes; the length in
    // the starting value and in the key does.
    std::uint64_t w = 0;
    std::memcpy(&w, icalText.data() + i, icalText.size() - i);
    h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 32;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
    char text[40];
    // 16 hex digits, a colon and the length, at most 20 digits, fit in the 40 bytes with the
    // closing zero.
    std::snprintf(text, sizeof text, "%016llx:%zu", static_cast<unsigned long long>(h),
                  icalText.size());
    return text;
}

namespace {

std::unordered_map<std::string, std::string> keptRows(const SqliteDatabase &db, ItemFile file,
                                                      const std::string &zone)
{
    std::unordered_map<std::string, std::string> rows;
    // A database that has never had rows written has no such table, and preparing the SELECT would
    // fail.
    if (!db.hasTable("series_days"))
        return rows;
    SqliteStatement s(db, "SELECT text_key, occurrences FROM series_days"
                          " WHERE file = ?1 AND zone = ?2");
    s.bind(1, seriesFileCode(file));
    s.bind(2, zone);
    while (s.step())
        rows.emplace(s.text(0), std::string(s.view(1)));
    return rows;
}

} // namespace

std::unordered_map<std::string, std::string>
SeriesDays::read(const std::string &databasePath, ItemFile file, const std::string &zone)
{
    struct stat st
    {
    };
    // A missing database is an ordinary case that gives no rows, so it is ruled out before
    // opening.
    if (::stat(databasePath.c_str(), &st) != 0)
        return {};
    const SqliteDatabase db(databasePath, SqliteDatabase::Open::ReadOnly, kSeriesDaysWhat);
    return keptRows(db, file, zone);
}

std::unordered_map<std::string, std::string> SeriesDays::read(sqlite3 *connection,
                                                              const std::string &databasePath,
                                                              ItemFile file,
                                                              const std::string &zone)
{
    if (!connection)
        return {};
    const SqliteDatabase db(connection, databasePath, kSeriesDaysWhat);
    return keptRows(db, file, zone);
}

void SeriesDays::write(const std::string &databasePath, ItemFile file, const std::string &zone,
                       const std::vector<std::pair<std::string, std::string>> &rows,
                       const std::vector<std::string> &standing)
{
    struct stat st
    {
    };
    if (::stat(databasePath.c_str(), &st) != 0)
        return;
    const SqliteDatabase db(databasePath, SqliteDatabase::Open::ReadWrite, kSeriesDaysWhat);
    // Creating the table, dropping old rows and putting new ones succeed together or not at all.
    db.begin();
    try {
        db.exec(kSeriesDaysSchema);
        // The keys go in as one JSON array, such as ["k1","k2"], so the statement needs one
        // parameter however many there are. They are not escaped, which suits the hex digits,
        // colon and length that textKey makes; keys with quotes or backslashes would break the
        // array.
        std::string keys = "[";
        for (const std::string &key : standing) {
            if (keys.size() > 1)
                keys += ',';
            keys += '"';
            keys += key;
            keys += '"';
        }
        keys += ']';
        // An empty `standing` gives [], and then every row of the file goes. The rows are put
        // after this, so a key in `rows` that is not in `standing` is stored now and dropped by
        // the next write that does not list it.
        SqliteStatement drop(db, "DELETE FROM series_days WHERE file = ?1 AND (zone <> ?2 OR"
                                 " text_key NOT IN (SELECT value FROM json_each(?3)))");
        drop.bind(1, seriesFileCode(file)).bind(2, zone).bind(3, keys).run();
        SqliteStatement put(db, "INSERT OR REPLACE INTO series_days(file, zone, text_key,"
                                " occurrences) VALUES(?1, ?2, ?3, ?4)");
        for (const auto &[key, bytes] : rows)
            put.bind(1, seriesFileCode(file)).bind(2, zone).bind(3, key).bind(4, bytes).run();
        db.commit();
    } catch (...) {
        // Undoes the deletions as well, so the earlier rows are still there when the caller gets
        // the error.
        db.rollback();
        throw;
    }
}

} // namespace dayvex
