/*
 * Writes dates, times and numbers as text after a pattern and the regional settings, and reads
 * integers and dates back from typed text. A date pattern is walked letter by letter, with the
 * named regional formats expanded by recursion. A number pattern is split into sections, each
 * parsed into a NumberPattern that is then applied to digits rounded beforehand. On the reading
 * side the try functions return false and leave their output untouched on failure, while strToInt
 * and strToDate wrap them and throw EConvertError instead.
 */
#include "platform/format.h"

#include "platform/clock.h"
#include "platform/errors.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace dayvex {

namespace {

char upper(char c)
{
    // The cast matters where char is signed: toupper is undefined for negative values other than
    // EOF, and bytes of non-ASCII text would be negative.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool startsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix)
{
    // The subtraction is unsigned, so pos must not lie beyond the end of text; callers pass the
    // position of a character inside the pattern.
    if (text.size() - pos < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (upper(text[pos + i]) != upper(prefix[i]))
            return false;
    }
    return true;
}

std::string padded(long long number, int width)
{
    // Only pads, never cuts: 7 at width 2 gives "07", while 123 at width 2 stays "123".
    std::string digits = std::to_string(number);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// The length of an am/pm marker at pos ("am/pm", "a/p" or "ampm"), 0 when there is none.
std::size_t amPmLength(std::string_view pattern, std::size_t pos)
{
    if (startsWithNoCase(pattern, pos, "am/pm"))
        return 5;
    if (startsWithNoCase(pattern, pos, "a/p"))
        return 3;
    if (startsWithNoCase(pattern, pos, "ampm"))
        return 4;
    return 0;
}

// Whether an am/pm marker follows pos outside quoted literals; it turns h into a 12-hour clock.
bool amPmFollows(std::string_view pattern, std::size_t pos)
{
    // Only the pattern at hand is searched. A marker written beside a "t" therefore has no effect
    // on the hours inside the regional time format, which is expanded as a pattern of its own.
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, pos + 1);
            // An unclosed quote makes the rest of the pattern literal, so no marker can follow it.
            if (close == std::string_view::npos)
                return false;
            pos = close + 1;
            continue;
        }
        if (upper(c) == 'A' && amPmLength(pattern, pos) != 0)
            return true;
        ++pos;
    }
    return false;
}

// Formats one valid date-time value. The named formats of the regional settings are patterns
// themselves; the depth limit keeps a setting that names itself (a short date format of
// "ddddd") from recursing without end.
class DateTimeFormatter final
{
public:
    DateTimeFormatter(DateTime value, const RegionalSettings &settings)
        : settings_(settings)
    {
        // The value must already be valid, which formatDateTime checks before it builds the
        // formatter. The parts are decoded once here and serve the nested formats too.
        decodeDate(value, date_);
        decodeTime(value, time_);
    }

    std::string format(std::string_view pattern)
    {
        // Output collects in out_ and is not cleared first, so a formatter serves for one call.
        append(pattern, 0);
        return out_;
    }

private:
    static constexpr int kMaxDepth = 3;

    bool hasTime() const
    {
        return time_.hour != 0 || time_.minute != 0 || time_.second != 0 || time_.msec != 0;
    }

    void append(std::string_view pattern, int depth)
    {
        // The caller's pattern has depth 0 and each named format adds one. Beyond depth 3 nothing
        // is appended, which ends a self-naming setting while keeping the text produced so far.
        if (depth > kMaxDepth)
            return;
        // Only an empty pattern from the caller means "c". A regional format that is empty must
        // add nothing, hence the test of the depth.
        if (pattern.empty() && depth == 0)
            pattern = "c";
        // Decides whether "m" means minutes or month. It is set by an hour and survives separators
        // and literals, but the next field clears it: in "hh:mm dd/mm" the first "mm" is the
        // minutes and the second the month.
        bool afterHour = false;
        std::size_t pos = 0;
        while (pos < pattern.size()) {
            const char c = pattern[pos];
            if (c == '\'' || c == '"') {
                std::size_t close = pattern.find(c, pos + 1);
                if (close == std::string_view::npos)
                    close = pattern.size();
                // An unclosed quote runs to the end of the pattern; pos then ends up one past the
                // size, which stops the loop.
                out_.append(pattern.substr(pos + 1, close - pos - 1));
                pos = close + 1;
                continue;
            }
            const char letter = upper(c);
            std::size_t count = 1;
            // Only these letters are read as runs. Other characters are taken one at a time, so
            // "//" gives two date separators.
            if (std::string_view("CDMYHNSZT").find(letter) != std::string_view::npos) {
                while (pos + count < pattern.size() && upper(pattern[pos + count]) == letter)
                    ++count;
            }
            const int n = static_cast<int>(count);
            switch (letter) {
            case 'C':
                append(settings_.shortDateFormat, depth + 1);
                // A time of exactly midnight is left out, so a plain date shows without "00:00:00"
                // or the like.
                if (hasTime()) {
                    out_ += ' ';
                    append(settings_.longTimeFormat, depth + 1);
                }
                afterHour = false;
                break;
            case 'D':
                appendDay(n, depth);
                afterHour = false;
                break;
            case 'M':
                if (afterHour)
                    out_ += padded(time_.minute, n == 1 ? 1 : 2);
                else
                    appendMonth(n);
                afterHour = false;
                break;
            case 'Y':
                // One or two letters give the last two digits of the year, longer runs at least
                // four: 2007 shows as "07" or "2007".
                out_ += n <= 2 ? padded(date_.year % 100, 2) : padded(date_.year, 4);
                afterHour = false;
                break;
            case 'H': {
                int hour = time_.hour;
                // On the 12-hour clock 0 becomes 12, 12 stays 12 and 13 becomes 1. The search
                // starts after the hour, so a marker written before it leaves the 24-hour clock in
                // place.
                if (amPmFollows(pattern, pos + count)) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out_ += padded(hour, n == 1 ? 1 : 2);
                afterHour = true;
                break;
            }
            case 'N':
                out_ += padded(time_.minute, n == 1 ? 1 : 2);
                afterHour = false;
                break;
            case 'S':
                out_ += padded(time_.second, n == 1 ? 1 : 2);
                afterHour = false;
                break;
            case 'Z':
                // 5 milliseconds give "5" for a single letter and "005" for a longer run.
                out_ += padded(time_.msec, n == 1 ? 1 : 3);
                afterHour = false;
                break;
            case 'T':
                append(n == 1 ? settings_.shortTimeFormat : settings_.longTimeFormat, depth + 1);
                afterHour = false;
                break;
            case 'A': {
                const std::size_t length = amPmLength(pattern, pos);
                // An "a" that starts no marker is ordinary text, and like other text it leaves
                // afterHour alone.
                if (length == 0) {
                    out_ += c;
                    break;
                }
                appendAmPm(pattern.substr(pos, length));
                // The step at the end of the loop uses count, so this skips the whole marker.
                count = length;
                afterHour = false;
                break;
            }
            case '/':
                out_ += settings_.dateSeparator;
                break;
            case ':':
                out_ += settings_.timeSeparator;
                break;
            default:
                out_ += c;
                break;
            }
            pos += count;
        }
    }

    void appendDay(int count, int depth)
    {
        switch (count) {
        case 1:
        case 2:
            out_ += padded(date_.day, count);
            break;
        case 3:
            out_ += settings_.shortDayNames[weekDay()];
            break;
        case 4:
            out_ += settings_.longDayNames[weekDay()];
            break;
        // Five letters name the short date format and six or more the long one; both are expanded
        // as patterns one level deeper.
        case 5:
            append(settings_.shortDateFormat, depth + 1);
            break;
        default:
            append(settings_.longDateFormat, depth + 1);
            break;
        }
    }

    void appendMonth(int count)
    {
        // Months count from 1 and the name arrays from 0, so March, month 3, has index 2.
        const auto index = static_cast<std::size_t>(date_.month - 1);
        if (count <= 2)
            out_ += padded(date_.month, count);
        else if (count == 3)
            out_ += settings_.shortMonthNames[index];
        else
            out_ += settings_.longMonthNames[index];
    }

    // "am/pm" and "a/p" give the half that applies, in the case the pattern wrote it; "ampm"
    // gives the regional am or pm text.
    void appendAmPm(std::string_view marker)
    {
        // Noon counts as pm and midnight as am. The marker's length tells the three forms apart:
        // at 15:00 "AM/PM" gives the two letters at offset 3, and "a/p" the one at offset 2.
        const bool pm = time_.hour >= 12;
        if (marker.size() == 4)
            out_ += pm ? settings_.timePMString : settings_.timeAMString;
        else if (marker.size() == 5)
            out_.append(pm ? marker.substr(3, 2) : marker.substr(0, 2));
        else
            out_ += pm ? marker[2] : marker[0];
    }

    std::size_t weekDay() const
    {
        // The formatter keeps only the decoded parts, so the day is encoded again to find its
        // weekday. The result goes unchecked because the parts came from a valid value.
        DateTime day = 0;
        tryEncodeDate(date_.year, date_.month, date_.day, day);
        return static_cast<std::size_t>(dayOfWeek(day));
    }

    // Held by reference, so the settings must outlive the formatter.
    const RegionalSettings &settings_;
    DateParts date_;
    TimeParts time_;
    std::string out_;
};

// One section of a number pattern: literal text around a run of digit placeholders.
struct NumberPattern
{
    std::string prefix;
    std::string suffix;
    bool hasDigits = false;
    bool thousands = false;
    // The number of '0' placeholders before the decimal point; shorter numbers are filled up with
    // leading zeros.
    int minInteger = 0;
    // Decimals up to minDecimals are shown even when zero; those from there to maxDecimals only as
    // far as they are needed. "0.0##" gives 1 and 3, so 1.5 shows as "1.5" and 1.256 as "1.256".
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Splits the pattern at unquoted semicolons into its positive, negative and zero sections.
std::vector<std::string_view> numberSections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section is added even when empty, so the result has at least one entry and
    // formatFloat may read sections[0] without a check.
    sections.push_back(pattern.substr(start));
    return sections;
}

bool isPlaceholder(char c)
{
    return c == '0' || c == '#' || c == ',' || c == '.';
}

NumberPattern parseNumberPattern(std::string_view section)
{
    // The number is the first run of placeholders; text before it is the prefix and
    // everything after it, placeholders included, is the suffix.
    enum class Place { Prefix, Number, Suffix };
    // For example, "$"#,##0.00 ea gives the prefix $, the suffix " ea", grouping by thousands, at
    // least one integer digit and exactly two decimals.
    NumberPattern result;
    Place place = Place::Prefix;
    bool inDecimals = false;
    std::size_t pos = 0;
    while (pos < section.size()) {
        const char c = section[pos];
        if (c == '\'' || c == '"') {
            std::size_t close = section.find(c, pos + 1);
            if (close == std::string_view::npos)
                close = section.size();
            if (place == Place::Number)
                place = Place::Suffix;
            (place == Place::Prefix ? result.prefix : result.suffix)
                .append(section.substr(pos + 1, close - pos - 1));
            pos = close + 1;
            continue;
        }
        ++pos;
        if (!isPlaceholder(c) || place == Place::Suffix) {
            if (place == Place::Number)
                place = Place::Suffix;
            (place == Place::Prefix ? result.prefix : result.suffix) += c;
            continue;
        }
        place = Place::Number;
        result.hasDigits = true;
        if (c == '.') {
            inDecimals = true;
        } else if (c == ',') {
            // A comma anywhere in the number before the decimal point switches grouping on; its
            // position does not matter, and after the point it is ignored.
            if (!inDecimals)
                result.thousands = true;
        } else if (inDecimals) {
            ++result.maxDecimals;
            // A '0' raises the minimum to its own position, taking in any '#' before it: "0.#0"
            // keeps two decimals, "0.0#" only one.
            if (c == '0')
                result.minDecimals = result.maxDecimals;
        } else if (c == '0') {
            ++result.minInteger;
        }
    }
    return result;
}

std::string groupThousands(const std::string &digits, char separator)
{
    std::string grouped;
    const std::size_t size = digits.size();
    for (std::size_t i = 0; i < size; ++i) {
        // A separator goes in where the digits still to come are a multiple of three: in "1234567"
        // that is at i = 1 and i = 4, giving 1,234,567 with a comma as separator.
        if (i != 0 && (size - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// The exact decimal digits of a non-negative value, rounded half away from zero to the given
// number of decimals. The printer's own rounding goes to the even digit on a tie, which would
// show 5.25 as "5.2"; here the digits are printed far past the cut and rounded by hand.
void roundedDigits(double magnitude, int decimals, std::string &integerDigits,
                   std::string &decimalDigits)
{
    constexpr int kGuardDigits = 40;
    const int precision = decimals + kGuardDigits;
    // The first call only measures the text, since a large double can have hundreds of integer
    // digits. The value must be finite, because the code below relies on a decimal point in the
    // result.
    const int size = std::snprintf(nullptr, 0, "%.*f", precision, magnitude);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, magnitude);
    const std::string printed(buffer.data());
    const std::size_t point = printed.find('.');
    integerDigits = printed.substr(0, point);
    const std::string fraction = printed.substr(point + 1);
    decimalDigits = fraction.substr(0, static_cast<std::size_t>(decimals));
    // The first dropped digit alone decides: 5 or more rounds up, less leaves the digits cut off
    // as they are.
    if (fraction[static_cast<std::size_t>(decimals)] < '5')
        return;
    // Integer and decimal digits are joined so that a carry can cross the point. For 9.96 with one
    // decimal, "99" turns to "00", a 1 goes in front, and "100" is split again into "10" and "0".
    std::string all = integerDigits + decimalDigits;
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9')
        all[--i] = '0';
    if (i == 0)
        all.insert(all.begin(), '1');
    else
        ++all[i - 1];
    // The number of decimals stays fixed, so a digit gained by the carry falls to the integer
    // part.
    integerDigits = all.substr(0, all.size() - decimalDigits.size());
    decimalDigits = all.substr(all.size() - decimalDigits.size());
}

std::string formatNumber(const NumberPattern &pattern, double magnitude,
                         const RegionalSettings &settings)
{
    std::string integerDigits;
    std::string decimals;
    roundedDigits(magnitude, pattern.maxDecimals, integerDigits, decimals);
    while (static_cast<int>(decimals.size()) > pattern.minDecimals && decimals.back() == '0')
        decimals.pop_back();
    // Without a '0' before the point a lone zero is dropped: 0.5 under "#.##" shows as ".5", and 0
    // gives an empty text.
    if (integerDigits == "0" && pattern.minInteger == 0)
        integerDigits.clear();
    // Zeros are filled in before grouping so that they are grouped as well: 5 under "0,000"
    // becomes "0,005".
    if (static_cast<int>(integerDigits.size()) < pattern.minInteger)
        integerDigits.insert(0, static_cast<std::size_t>(pattern.minInteger) - integerDigits.size(),
                             '0');
    std::string text = pattern.thousands ? groupThousands(integerDigits, settings.thousandSeparator)
                                         : integerDigits;
    // The decimal separator appears only when decimals are left, so 3 under "0.##" is "3" with
    // nothing trailing.
    if (!decimals.empty())
        text += settings.decimalSeparator + decimals;
    return text;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The order of day, month and year in a short date format, as the letters 'D', 'M', 'Y'.
std::string dateOrder(std::string_view format)
{
    // Only the first appearance of a letter counts. The result holds three different letters in
    // any case: "dd.mm.yyyy" gives DMY, and "yyyy-mm" gives YM, completed to YMD.
    std::string order;
    std::size_t pos = 0;
    while (pos < format.size() && order.size() < 3) {
        const char c = format[pos];
        if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, pos + 1);
            pos = close == std::string_view::npos ? format.size() : close + 1;
            continue;
        }
        const char letter = upper(c);
        if ((letter == 'D' || letter == 'M' || letter == 'Y') &&
            order.find(letter) == std::string::npos)
            order += letter;
        ++pos;
    }
    // A format without all three parts falls back to month, day, year for the missing ones.
    for (const char letter : std::string_view("MDY")) {
        if (order.find(letter) == std::string::npos)
            order += letter;
    }
    return order;
}

// A two-digit year lies in the hundred years from 49 before to 50 after the current year.
int windowedYear(int twoDigits, int currentYear)
{
    // The year is first placed in the current century and then moved by a hundred years if it
    // falls outside the window. In 2024, 74 stays 2074 but 75 becomes 1975; in 1990, 20 goes from
    // 1920 to 2020.
    int year = currentYear - currentYear % 100 + twoDigits;
    if (year > currentYear + 50)
        year -= 100;
    else if (year <= currentYear - 50)
        year += 100;
    return year;
}

} // namespace

std::string formatDateTime(std::string_view pattern, DateTime value,
                           const RegionalSettings &settings)
{
    // An invalid value gives an empty text whatever the pattern, and is never decoded.
    if (!isValidDateTime(value))
        return {};
    return DateTimeFormatter(value, settings).format(pattern);
}

std::string formatFloat(std::string_view pattern, double value, const RegionalSettings &settings)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    const std::vector<std::string_view> sections = numberSections(pattern);
    NumberPattern positive = parseNumberPattern(sections[0]);
    if (!positive.hasDigits && positive.prefix.empty() && positive.suffix.empty()) {
        // An empty pattern shows the value in its shortest general form.
        std::vector<char> buffer(64);
        std::snprintf(buffer.data(), buffer.size(), "%.15g", value);
        return buffer.data();
    }
    const double magnitude = std::fabs(value);
    const std::string digits = formatNumber(positive, magnitude, settings);
    // Zero is judged by the rounded digits, not by the value: -0.004 under "0.00" counts as zero
    // and shows as "0.00" without a minus sign.
    bool zero = true;
    for (const char c : digits) {
        if (c >= '1' && c <= '9')
            zero = false;
    }
    // A third section that is present but empty is passed over, and zero is then shown by the
    // first section.
    if (zero && sections.size() >= 3 && !sections[2].empty()) {
        const NumberPattern zeroPattern = parseNumberPattern(sections[2]);
        return zeroPattern.prefix + formatNumber(zeroPattern, 0.0, settings) + zeroPattern.suffix;
    }
    if (value < 0 && !zero) {
        // A negative section supplies its own sign, as it gets the magnitude: -2.5 under
        // "0.0;(0.0)" shows as "(2.5)". Without one, a minus goes in front of the whole text,
        // prefix included.
        if (sections.size() >= 2 && !sections[1].empty()) {
            const NumberPattern negative = parseNumberPattern(sections[1]);
            return negative.prefix + formatNumber(negative, magnitude, settings) + negative.suffix;
        }
        return "-" + positive.prefix + digits + positive.suffix;
    }
    return positive.prefix + digits + positive.suffix;
}

bool tryStrToInt(std::string_view text, int &out)
{
    std::string_view rest = trimmed(text);
    bool negative = false;
    // One sign at most is taken, and it stands before the hexadecimal prefix: "-$10" is -16.
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    if (!rest.empty() && rest.front() == '$') {
        base = 16;
        rest.remove_prefix(1);
    } else if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        base = 16;
        rest.remove_prefix(2);
    }
    // Catches an empty text as well as a sign or "$" with nothing after it.
    if (rest.empty())
        return false;
    // The limit is one more for a negative number: -2147483648 is a valid value.
    const std::int64_t limit = negative ? 2'147'483'648LL : 2'147'483'647LL;
    std::int64_t magnitude = 0;
    for (const char c : rest) {
        const int digit = base == 16 ? hexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return false;
        magnitude = magnitude * base + digit;
        // Testing after each digit keeps the 64-bit magnitude from overflowing however long the
        // text is. Hexadecimal has the same limit, so "$FFFFFFFF" is refused rather than read as
        // -1.
        if (magnitude > limit)
            return false;
    }
    out = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

int strToInt(std::string_view text)
{
    int value = 0;
    // The message quotes the text as it was given, blanks included.
    if (!tryStrToInt(text, value))
        throw EConvertError(invalidIntegerMessage(std::string(text)));
    return value;
}

bool tryStrToDate(std::string_view text, DateTime &out, const RegionalSettings &settings)
{
    std::vector<std::string_view> parts;
    std::string_view rest = trimmed(text);
    if (rest.empty())
        return false;
    while (true) {
        const std::size_t separator = rest.find(settings.dateSeparator);
        const std::string_view part = trimmed(rest.substr(0, separator));
        // An empty part fails allDigits, so doubled or trailing separators are refused, as is a
        // fourth part.
        if (!allDigits(part) || parts.size() == 3)
            return false;
        parts.push_back(part);
        if (separator == std::string_view::npos)
            break;
        rest.remove_prefix(separator + 1);
    }
    if (parts.size() < 2)
        return false;

    std::string order = dateOrder(settings.shortDateFormat);
    const int currentYear = decodeDate(today()).year;
    int year = currentYear;
    int month = 0;
    int day = 0;
    // With two parts the year drops out of the order and stays the current one: under
    // "dd/mm/yyyy", "5/3" is 5 March of this year.
    if (parts.size() == 2)
        order.erase(order.find('Y'), 1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        if (order[i] == 'Y') {
            // The limits on length, four digits here and two for day and month, also keep
            // std::stoi within range.
            if (part.size() > 4)
                return false;
            const int number = std::stoi(std::string(part));
            // The number of digits decides, not the value: "07" goes through the window, while
            // "007" is taken as the year 7.
            year = part.size() <= 2 ? windowedYear(number, currentYear) : number;
        } else {
            if (part.size() > 2)
                return false;
            (order[i] == 'M' ? month : day) = std::stoi(std::string(part));
        }
    }
    DateTime value = 0;
    // Day and month have only been checked for length so far; whether they form a real date is
    // decided here, before out is written.
    if (!tryEncodeDate(year, month, day, value))
        return false;
    out = value;
    return true;
}

DateTime strToDate(std::string_view text, const RegionalSettings &settings)
{
    DateTime value = 0;
    if (!tryStrToDate(text, value, settings))
        throw EConvertError(invalidDateMessage(std::string(text)));
    return value;
}

std::string readBackDateFormat(const RegionalSettings &settings)
{
    // Adapts the short date format so that a shown date carries its full year: "d/m/yy" becomes
    // "d/m/yyyy", and tryStrToDate then takes the year as written instead of guessing the century.
    // If a year is added at the end, formatDateTime turns its slash into the regional date
    // separator.
    const std::string &format = settings.shortDateFormat;
    std::string out;
    bool hasYear = false;
    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        if (c == '\'' || c == '"') {
            // A quoted literal is copied as it stands, letters and all.
            const std::size_t close = format.find(c, pos + 1);
            const std::size_t end = close == std::string::npos ? format.size() : close + 1;
            out.append(format, pos, end - pos);
            pos = end;
            continue;
        }
        if (upper(c) == 'Y') {
            hasYear = true;
            std::size_t run = 1;
            while (pos + run < format.size() && upper(format[pos + run]) == 'Y')
                ++run;
            out += "yyyy";
            pos += run;
            continue;
        }
        out += c;
        ++pos;
    }
    // A format without a year would read a shown date back in the current year.
    if (!hasYear)
        out += "/yyyy";
    return out;
}

std::string intToStr(long long value)
{
    return std::to_string(value);
}

} // namespace dayvex
