/*
 * Turns a compiled time zone file into a table of clock changes and offsets, and answers which
 * offset holds at an instant and which instant a wall time names. named() checks the zone name,
 * reads the file and hands its bytes to parse(), which fills the table and passes the closing text
 * rule to parseFooter(). offsetAt() uses the table up to its last change and the text rule after
 * that, and instantOf() is built on offsetAt(). Instants are seconds since 1970 and offsets are
 * seconds east of UTC. Loaded zones, and failures too, stay in a mutex-guarded map shared by all
 * callers.
 */
#include "platform/zonerules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace dayvex {

namespace {

constexpr std::int64_t kDay = 86400;

// Does no bounds check of its own: the caller must know that at + width lies within bytes.
std::int64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    // Four-byte values need their sign extended by hand: FF FF F1 F0 is -3600, but would come out
    // as 4294963696 without the narrowing.
    if (width == 4)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<std::int64_t>(value);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the year's end.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, counted from March: April is month 1, and (153 + 2) / 5 = 31.
    const unsigned doy =
        (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil, for the year alone. Day 0 gives era 4, year 369 of it and day 306
// from March, which is January, hence 1600 + 369 + 1 = 1970.
std::int64_t yearOfDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    return static_cast<std::int64_t>(yoe) + era * 400 + (mp >= 10 ? 1 : 0);
}

bool leapYear(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(std::int64_t y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// A reader of the POSIX TZ text of a TZif footer.
class TzText final
{
public:
    explicit TzText(std::string_view text)
        : text_(text)
    {}
    bool atEnd() const { return at_ == text_.size(); }
    // Moves on only when the character matches, so a caller can try an optional part and carry on
    // after a false.
    bool take(char c)
    {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool peekSign() const { return at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'); }
    bool peekDigit() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }
    // A zone abbreviation: three or more letters, or anything between < and >.
    bool name()
    {
        if (take('<')) {
            const std::size_t close = text_.find('>', at_);
            if (close == std::string_view::npos)
                return false;
            at_ = close + 1;
            return true;
        }
        const std::size_t from = at_;
        while (at_ < text_.size() && ((text_[at_] >= 'A' && text_[at_] <= 'Z') ||
                                      (text_[at_] >= 'a' && text_[at_] <= 'z')))
            ++at_;
        return at_ - from >= 3;
    }
    // The limit is tested after each digit, so a long run of digits is refused before value can
    // overflow. On failure value and the reading place may already have changed.
    bool number(int &value, int most)
    {
        if (!peekDigit())
            return false;
        value = 0;
        while (peekDigit()) {
            value = value * 10 + (text_[at_++] - '0');
            if (value > most)
                return false;
        }
        return true;
    }
    // [+-]hh[:mm[:ss]] in seconds.
    bool duration(std::int64_t &seconds)
    {
        const bool negative = take('-');
        if (!negative)
            take('+');
        int h = 0, m = 0, s = 0;
        if (!number(h, 167))
            return false;
        // Seconds are looked for only after minutes, and a colon with no number behind it fails.
        if (take(':') && (!number(m, 59) || (take(':') && !number(s, 59))))
            return false;
        // The sign covers the whole duration: "-1:30" is -5400.
        seconds = (h * 3600LL + m * 60LL + s) * (negative ? -1 : 1);
        return true;
    }

private:
    // Only a view: the text must outlive the reader.
    std::string_view text_;
    std::size_t at_ = 0;
};

// Local midnight of a rule's date in a year, as days since 1970.
template <class RuleDate> std::int64_t ruleDay(const RuleDate &r, std::int64_t year)
{
    const std::int64_t jan1 = daysFromCivil(year, 1, 1);
    switch (r.kind) {
    case RuleDate::Kind::Julian: // 1..365, February 29 never counted
        // Day 60 is March 1 in every year, so in a leap year it and later days move one on to step
        // over February 29.
        return jan1 + r.day - 1 + (leapYear(year) && r.day >= 60 ? 1 : 0);
    case RuleDate::Kind::Zero:
        return jan1 + r.day;
    case RuleDate::Kind::MonthWeek:
        break;
    }
    const std::int64_t first = daysFromCivil(year, r.month, 1);
    // The added 7 keeps the remainder from going negative for dates before 1970; 0 is Sunday.
    const auto weekdayOfFirst = static_cast<int>(((first % 7) + 7 + 4) % 7); // 1970-01-01: Thu
    // Second Sunday of March 2024: the 1st is a Friday (5), so 1 + 2 + 7 = 10.
    int day = 1 + (r.day - weekdayOfFirst + 7) % 7 + (r.week - 1) * 7;
    // Week 5 means the last such weekday. For the last Sunday of October 2024 the sum gives 34,
    // which steps back to 27.
    while (day > daysInMonth(year, r.month))
        day -= 7;
    return first + day - 1;
}

// named() joins the name to a folder path, so a leading slash and dots are refused, while inner
// slashes as in "Europe/Berlin" pass.
bool validZoneName(std::string_view tzid)
{
    if (tzid.empty() || tzid.front() == '/' || tzid.size() > 64)
        return false;
    for (const char c : tzid) {
        const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '/' || c == '_' || c == '-' || c == '+';
        if (!fits)
            return false;
    }
    return tzid.find("..") == std::string_view::npos;
}

} // namespace

// Reads text such as "CET-1CEST,M3.5.0,M10.5.0/3": standard offset 3600, summer 7200, start at
// 02:00 and end at 03:00 local time. After a false the footer may be half filled, so the caller
// must reset it.
bool ZoneRules::parseFooter(std::string_view text, Footer &footer)
{
    TzText t(text);
    std::int64_t west = 0;
    if (!t.name() || !t.duration(west))
        return false;
    // The text counts offsets positive to the west, the rest of the code positive to the east.
    footer.stdOffset = -west;
    footer.present = true;
    if (t.atEnd())
        return true;
    if (!t.name())
        return false;
    footer.hasDst = true;
    footer.dstOffset = footer.stdOffset + 3600;
    // Without an offset of its own, summer time stays one hour ahead of standard time.
    if (t.peekSign() || t.peekDigit()) {
        if (!t.duration(west))
            return false;
        footer.dstOffset = -west;
    }
    const auto ruleDate = [&](RuleDate &r) {
        if (t.take('J')) {
            r.kind = RuleDate::Kind::Julian;
            if (!t.number(r.day, 365) || r.day < 1)
                return false;
        } else if (t.take('M')) {
            r.kind = RuleDate::Kind::MonthWeek;
            if (!t.number(r.month, 12) || r.month < 1 || !t.take('.') || !t.number(r.week, 5) ||
                r.week < 1 || !t.take('.') || !t.number(r.day, 6))
                return false;
        } else {
            r.kind = RuleDate::Kind::Zero;
            if (!t.number(r.day, 365))
                return false;
        }
        // A change happens at 02:00 unless a time follows a slash; a slash with no valid time
        // fails the rule.
        r.time = 7200;
        return !t.take('/') || t.duration(r.time);
    };
    if (t.atEnd()) { // no rule given: the United States' rule
        // Second Sunday of March to first Sunday of November, both at 02:00.
        footer.start = {RuleDate::Kind::MonthWeek, 0, 2, 3, 7200};
        footer.end = {RuleDate::Kind::MonthWeek, 0, 1, 11, 7200};
        return true;
    }
    return t.take(',') && ruleDate(footer.start) && t.take(',') && ruleDate(footer.end) &&
           t.atEnd();
}

std::optional<ZoneRules> ZoneRules::parse(std::string_view bytes)
{
    constexpr std::size_t kHeader = 44;
    const auto counts = [&](std::size_t at, std::int64_t(&c)[6]) {
        // The size test must come first, since substr throws when at lies past the end.
        if (bytes.size() < at + kHeader || bytes.substr(at, 4) != "TZif")
            return false;
        for (int i = 0; i < 6; ++i)
            c[i] = bigEndian(bytes, at + 20 + 4 * static_cast<std::size_t>(i), 4);
        // Counts are later cast to unsigned and multiplied, so negative or huge ones are refused
        // here.
        return std::all_of(std::begin(c), std::end(c),
                           [](std::int64_t n) { return n >= 0 && n < 100000; });
    };
    // Counts: UT/local flags, standard/wall flags, leap seconds, transitions, types, characters.
    std::int64_t c[6];
    if (!counts(0, c))
        return std::nullopt;
    const char version = bytes[4];
    std::size_t width = 4;
    std::size_t at = kHeader;
    const auto blockSize = [&](const std::int64_t(&n)[6], std::size_t w) {
        return static_cast<std::size_t>(n[3]) * (w + 1) + static_cast<std::size_t>(n[4]) * 6 +
               static_cast<std::size_t>(n[5]) + static_cast<std::size_t>(n[2]) * (w + 4) +
               static_cast<std::size_t>(n[1]) + static_cast<std::size_t>(n[0]);
    };
    if (version >= '2') { // the 64-bit block follows the 32-bit one
        // The skip has to be computed before counts() overwrites c with the second header's
        // values.
        at += blockSize(c, 4);
        if (!counts(at, c))
            return std::nullopt;
        at += kHeader;
        width = 8;
    }
    // Files with leap seconds are refused. At least one type is required because offsetAt() takes
    // offsets_.front() unchecked, and the size test covers every table read below.
    if (c[2] != 0 || c[4] == 0 || bytes.size() < at + blockSize(c, width))
        return std::nullopt;
    ZoneRules rules;
    const auto transitions = static_cast<std::size_t>(c[3]);
    const auto types = static_cast<std::size_t>(c[4]);
    for (std::size_t i = 0; i < transitions; ++i)
        rules.transitions_.push_back(bigEndian(bytes, at + i * width, width));
    at += transitions * width;
    for (std::size_t i = 0; i < transitions; ++i) {
        const auto type = static_cast<std::uint8_t>(bytes[at + i]);
        // offsetAt() indexes offsets_ with these values without a check.
        if (type >= types)
            return std::nullopt;
        rules.typeOf_.push_back(type);
    }
    at += transitions;
    // Each type record takes six bytes, of which only the leading four-byte offset is used.
    for (std::size_t i = 0; i < types; ++i)
        rules.offsets_.push_back(bigEndian(bytes, at + i * 6, 4));
    // The transition times and their types are already passed; this skips the rest of the block,
    // up to the footer.
    at += blockSize(c, width) - transitions * (width + 1);
    // offsetAt() searches the transitions by bisection, which needs them in order.
    if (!std::is_sorted(rules.transitions_.begin(), rules.transitions_.end()))
        return std::nullopt;
    if (width == 8 && at < bytes.size() && bytes[at] == '\n') {
        const std::size_t end = bytes.find('\n', at + 1);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view text = bytes.substr(at + 1, end - at - 1);
        // An empty footer, or one this reader cannot follow: the last type stands for ever.
        if (!text.empty() && !parseFooter(text, rules.footer_))
            rules.footer_ = {};
    }
    return rules;
}

std::int64_t ZoneRules::footerOffsetAt(std::int64_t instant) const
{
    if (!footer_.hasDst)
        return footer_.stdOffset;
    // Rounds down, so one second before 1970 counts as day -1 and falls in 1969.
    const std::int64_t localDays =
        (instant + footer_.stdOffset) / kDay - ((instant + footer_.stdOffset) % kDay < 0 ? 1 : 0);
    const std::int64_t year = yearOfDays(localDays);
    // Each change at its local time: the start on the standard clock, the end on summer's.
    const std::int64_t start =
        ruleDay(footer_.start, year) * kDay + footer_.start.time - footer_.stdOffset;
    const std::int64_t end =
        ruleDay(footer_.end, year) * kDay + footer_.end.time - footer_.dstOffset;
    // Where summer spans the new year, start comes after end within one year, and summer is
    // everything outside the stretch from end to start.
    const bool summer =
        start < end ? instant >= start && instant < end : instant < end || instant >= start;
    return summer ? footer_.dstOffset : footer_.stdOffset;
}

std::int64_t ZoneRules::offsetAt(std::int64_t instant) const
{
    // Finds the first change strictly later than instant, so at the very second of a change the
    // new offset already holds.
    const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), instant);
    if (after == transitions_.end() && footer_.present)
        return footerOffsetAt(instant);
    // Before the first change, or with neither changes nor a footer, the first type applies.
    if (after == transitions_.begin())
        return offsets_.front();
    return offsets_[typeOf_[static_cast<std::size_t>(after - transitions_.begin() - 1)]];
}

std::int64_t ZoneRules::instantOf(std::int64_t wallTime) const
{
    // No zone changes its clock twice within two days: the offsets a day before and a day after
    // are the only two the time can have.
    const std::int64_t before = offsetAt(wallTime - kDay);
    const std::int64_t after = offsetAt(wallTime + kDay);
    // The larger offset gives the earlier instant, so a repeated time resolves to its first
    // occurrence. With offsets 7200 and 3600 and a change back at 01:00 UTC, 02:30 becomes 00:30
    // UTC, not 01:30.
    const std::int64_t first = wallTime - std::max(before, after);
    const std::int64_t second = wallTime - std::min(before, after);
    if (first + offsetAt(first) == wallTime)
        return first;
    if (second + offsetAt(second) == wallTime)
        return second;
    // With a skip from 02:00 to 03:00 and 3600 before it, 02:30 becomes 01:30 UTC, which the clock
    // shows as 03:30.
    return wallTime - before; // skipped: read with the offset before the skip
}

// Null stands for a refused name as well as a file that cannot be read or parsed.
std::shared_ptr<const ZoneRules> ZoneRules::named(const std::string &tzid)
{
    if (!validZoneName(tzid))
        return nullptr;
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const ZoneRules>> kept;
    const char *folder = std::getenv("TZDIR");
    std::string path = folder && *folder ? folder : "/usr/share/zoneinfo";
    path += '/';
    path += tzid;
    // Held through the file read too, so threads asking for the same zone at once load it only
    // once.
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = kept.find(path); it != kept.end())
        return it->second;
    std::shared_ptr<const ZoneRules> rules;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        // Zone files are a few kilobytes; anything far larger is no zone file.
        std::string bytes(256 * 1024, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        // The end is reached only when the file is shorter than the buffer; one that fills it is
        // left unparsed and gives null.
        if (in.eof())
            if (std::optional<ZoneRules> parsed = parse(bytes))
                rules = std::make_shared<const ZoneRules>(std::move(*parsed));
    }
    // A null result is kept as well, so a zone file that appears later under the same path is not
    // noticed while the program runs.
    kept.emplace(path, rules);
    return rules;
}

} // namespace dayvex
