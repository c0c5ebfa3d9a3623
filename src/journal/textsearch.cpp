#include "journal/textsearch.h"

#include <string>

namespace dayvex {

namespace {

// The byte at pos; the position just past the text reads as the closing zero byte.
unsigned char byteAt(std::string_view text, std::ptrdiff_t pos)
{
    if (pos < 0 || pos >= static_cast<std::ptrdiff_t>(text.size()))
        return 0;
    return static_cast<unsigned char>(text[static_cast<std::size_t>(pos)]);
}

bool isDelimiterAt(std::string_view text, std::ptrdiff_t pos)
{
    return DelimiterSet.contains(byteAt(text, pos));
}

} // namespace

unsigned char ansiUpperCase(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - ('a' - 'A'));
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: // š
        return 0x8A;
    case 0x9C: // œ
        return 0x8C;
    case 0x9E: // ž
        return 0x8E;
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return c;
    }
}

CaseTable makeCaseTable(bool matchCase)
{
    CaseTable table{};
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        table[byte] = matchCase ? byte : ansiUpperCase(byte);
    }
    return table;
}

void SkipToWordStart(std::string_view text, std::ptrdiff_t &pos, std::ptrdiff_t &count,
                     int direction)
{
    const auto step = [&] {
        pos += direction;
        --count;
    };
    if (direction > 0) {
        // Leave the word the position lies in, then the delimiters after it.
        while (count > 0 && !isDelimiterAt(text, pos))
            step();
        while (count > 0 && isDelimiterAt(text, pos))
            step();
        return;
    }
    // Upwards: back over delimiters, then back over the word to the delimiter before it, and
    // one step forward again onto the word's first character.
    while (count > 0 && isDelimiterAt(text, pos))
        step();
    while (count > 0 && !isDelimiterAt(text, pos))
        step();
    if (isDelimiterAt(text, pos)) {
        pos -= direction;
        ++count;
    }
}

std::optional<std::size_t> FindInText(std::string_view text, std::size_t selStart,
                                      std::size_t selLength, std::string_view pattern,
                                      TFindOptions options)
{
    const auto length = static_cast<std::ptrdiff_t>(text.size());
    const auto m = static_cast<std::ptrdiff_t>(pattern.size());
    const auto s = static_cast<std::ptrdiff_t>(selStart);
    const auto n = static_cast<std::ptrdiff_t>(selLength);
    // A selection outside the text cannot come from an editor; treat it as nothing to find
    // rather than reading past the buffer.
    if (m == 0 || s > length || n > length - s)
        return std::nullopt;

    const bool down = (options & frDown) != 0;
    const bool wholeWord = (options & frWholeWord) != 0;
    const int direction = down ? 1 : -1;

    std::ptrdiff_t pos = 0;
    std::ptrdiff_t count = 0;
    if (down) {
        pos = s + n;
        count = length - (s + n) - m;
        if (count < 0)
            return std::nullopt;
    } else {
        pos = s - m;
        count = pos;
    }
    if (pos < 0 || pos > length)
        return std::nullopt;

    const CaseTable table = makeCaseTable((options & frMatchCase) != 0);
    std::string folded(pattern);
    for (char &c : folded)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);

    std::ptrdiff_t previousCandidate = -1;
    while (count >= 0) {
        if (wholeWord) {
            SkipToWordStart(text, pos, count, direction);
            // Upwards every candidate lies before the previous one; reaching the same one again
            // means the scan is stuck at the start of the text.
            if (!down && previousCandidate >= 0 && pos >= previousCandidate)
                return std::nullopt;
            previousCandidate = pos;
        }
        std::ptrdiff_t i = 0;
        while (i < m && table[byteAt(text, pos + i)] ==
                            static_cast<unsigned char>(folded[static_cast<std::size_t>(i)]))
            ++i;
        // Upwards at the very start of a text that begins with delimiters, the step back onto a
        // word's first character can land after the starting position; a match there would
        // overlap the selection, and Find Next would select it again and again.
        if (i == m && !down && pos + m > s)
            i = 0;
        if (i == m) {
            if (!wholeWord)
                return static_cast<std::size_t>(pos);
            const bool endsWord = pos + m >= length || isDelimiterAt(text, pos + m);
            const bool startsWord = pos == 0 || isDelimiterAt(text, pos - 1);
            if (endsWord && startsWord)
                return static_cast<std::size_t>(pos);
        }
        pos += direction;
        --count;
    }
    return std::nullopt;
}

} // namespace dayvex
