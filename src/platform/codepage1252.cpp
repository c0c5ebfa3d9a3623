#include "platform/codepage1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace dayvex {

namespace {

// Characters of 0x80..0x9F in code page 1252; 0 marks the five bytes it leaves undefined.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Nearest 1252 forms of characters outside the code page: the letters of Latin Extended-A
// without the marks 1252 has no room for, and a few common punctuation marks.
constexpr std::pair<char16_t, char> kNearest[] = {
    {0x0100, 'A'},    {0x0101, 'a'}, {0x0102, 'A'},    {0x0103, 'a'},    {0x0104, 'A'},
    {0x0105, 'a'},    {0x0106, 'C'}, {0x0107, 'c'},    {0x0108, 'C'},    {0x0109, 'c'},
    {0x010A, 'C'},    {0x010B, 'c'}, {0x010C, 'C'},    {0x010D, 'c'},    {0x010E, 'D'},
    {0x010F, 'd'},    {0x0110, 'D'}, {0x0111, 'd'},    {0x0112, 'E'},    {0x0113, 'e'},
    {0x0114, 'E'},    {0x0115, 'e'}, {0x0116, 'E'},    {0x0117, 'e'},    {0x0118, 'E'},
    {0x0119, 'e'},    {0x011A, 'E'}, {0x011B, 'e'},    {0x011C, 'G'},    {0x011D, 'g'},
    {0x011E, 'G'},    {0x011F, 'g'}, {0x0120, 'G'},    {0x0121, 'g'},    {0x0122, 'G'},
    {0x0123, 'g'},    {0x0124, 'H'}, {0x0125, 'h'},    {0x0126, 'H'},    {0x0127, 'h'},
    {0x0128, 'I'},    {0x0129, 'i'}, {0x012A, 'I'},    {0x012B, 'i'},    {0x012C, 'I'},
    {0x012D, 'i'},    {0x012E, 'I'}, {0x012F, 'i'},    {0x0130, 'I'},    {0x0131, 'i'},
    {0x0134, 'J'},    {0x0135, 'j'}, {0x0136, 'K'},    {0x0137, 'k'},    {0x0139, 'L'},
    {0x013A, 'l'},    {0x013B, 'L'}, {0x013C, 'l'},    {0x013D, 'L'},    {0x013E, 'l'},
    {0x013F, 'L'},    {0x0140, 'l'}, {0x0141, 'L'},    {0x0142, 'l'},    {0x0143, 'N'},
    {0x0144, 'n'},    {0x0145, 'N'}, {0x0146, 'n'},    {0x0147, 'N'},    {0x0148, 'n'},
    {0x014C, 'O'},    {0x014D, 'o'}, {0x014E, 'O'},    {0x014F, 'o'},    {0x0150, '\xD6'},
    {0x0151, '\xF6'}, {0x0154, 'R'}, {0x0155, 'r'},    {0x0156, 'R'},    {0x0157, 'r'},
    {0x0158, 'R'},    {0x0159, 'r'}, {0x015A, 'S'},    {0x015B, 's'},    {0x015C, 'S'},
    {0x015D, 's'},    {0x015E, 'S'}, {0x015F, 's'},    {0x0162, 'T'},    {0x0163, 't'},
    {0x0164, 'T'},    {0x0165, 't'}, {0x0166, 'T'},    {0x0167, 't'},    {0x0168, 'U'},
    {0x0169, 'u'},    {0x016A, 'U'}, {0x016B, 'u'},    {0x016C, 'U'},    {0x016D, 'u'},
    {0x016E, 'U'},    {0x016F, 'u'}, {0x0170, '\xDC'}, {0x0171, '\xFC'}, {0x0172, 'U'},
    {0x0173, 'u'},    {0x0174, 'W'}, {0x0175, 'w'},    {0x0176, 'Y'},    {0x0177, 'y'},
    {0x0179, 'Z'},    {0x017A, 'z'}, {0x017B, 'Z'},    {0x017C, 'z'},    {0x2010, '-'},
    {0x2011, '-'},    {0x2012, '-'}, {0x2015, '-'},    {0x2032, '\''},   {0x2033, '"'},
    {0x2212, '-'},
};

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Whether eight bytes are all plain ASCII that a text keeps as it is: below 0x80 and, for a
// terminal, no control byte either (a tab among them sends the bytes the slow way).
bool plainWord(const char *bytes, bool forTerminal)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if ((word & kHighBits) != 0)
        return false;
    // With every byte below 0x80, adding 0x60 to each carries into no other byte and sets
    // the high bit exactly of the bytes from 0x20 on.
    return !forTerminal || ((word + 0x6060606060606060ULL) & kHighBits) == kHighBits;
}

// Decodes one UTF-8 character at text[i], moving i past it; an invalid sequence gives
// U+FFFD and moves past one byte.
char32_t nextCodePoint(std::string_view text, std::size_t &i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3;
        c = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are no characters.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

} // namespace

void appendAnsiAsUtf8(std::string &out, std::string_view ansi, bool forTerminal)
{
    std::size_t i = 0;
    while (i < ansi.size()) {
        // Most texts are plain: they are copied a run at a time, and the run is looked for
        // eight bytes at a time.
        std::size_t run = i;
        while (run + 8 <= ansi.size() && plainWord(ansi.data() + run, forTerminal))
            run += 8;
        while (run < ansi.size()) {
            const auto b = static_cast<unsigned char>(ansi[run]);
            if (b >= 0x80 || (forTerminal && b < 0x20 && b != '\t'))
                break;
            ++run;
        }
        out.append(ansi.data() + i, run - i);
        if (run == ansi.size())
            break;
        const auto b = static_cast<unsigned char>(ansi[run]);
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0)
            c = kHigh[b - 0x80] ? kHigh[b - 0x80] : U'?';
        else if (b < 0x20)
            c = U'?'; // a control byte in a stored title must not steer the terminal
        appendUtf8(out, c);
        i = run + 1;
    }
}

std::string ansiToUtf8(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 8);
    appendAnsiAsUtf8(out, ansi, false);
    return out;
}

std::string utf8ToAnsi(std::string_view utf8, std::size_t *replaced)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = nextCodePoint(utf8, i);
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            out += static_cast<char>(c);
            continue;
        }
        const auto high = std::find(kHigh.begin(), kHigh.end(), c);
        if (c >= 0x100 && c <= 0xFFFF && high != kHigh.end()) {
            out += static_cast<char>(0x80 + (high - kHigh.begin()));
            continue;
        }
        ++count;
        const auto nearest = std::find_if(std::begin(kNearest), std::end(kNearest),
                                          [c](const auto &p) { return p.first == c; });
        out += nearest != std::end(kNearest) ? nearest->second : '?';
    }
    if (replaced)
        *replaced = count;
    return out;
}

} // namespace dayvex
