#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dayvex {

// The Find dialog's options that matter to the search. Without frDown the search runs towards
// the start of the text.
enum FindOption : unsigned {
    frDown = 1u << 0,
    frMatchCase = 1u << 1,
    frWholeWord = 1u << 2,
};
using TFindOptions = unsigned;

// A set of 256 byte values as bits. constexpr so the delimiter table is built at compile time.
class ByteSet final
{
public:
    constexpr ByteSet() = default;
    constexpr void insert(unsigned char c) { words_[c / 64] |= std::uint64_t{1} << (c % 64); }
    constexpr void erase(unsigned char c) { words_[c / 64] &= ~(std::uint64_t{1} << (c % 64)); }
    constexpr bool contains(unsigned char c) const { return (words_[c / 64] >> (c % 64)) & 1u; }

private:
    std::array<std::uint64_t, 4> words_{};
};

// Every byte that cannot be part of a word: all but the digits and the ASCII letters. Bytes
// 128..255 are delimiters too, so a letter with an accent ends a word.
constexpr ByteSet makeDelimiterSet()
{
    ByteSet set;
    for (int c = 0; c < 256; ++c)
        set.insert(static_cast<unsigned char>(c));
    for (int c = '0'; c <= '9'; ++c)
        set.erase(static_cast<unsigned char>(c));
    for (int c = 'A'; c <= 'Z'; ++c) {
        set.erase(static_cast<unsigned char>(c));
        set.erase(static_cast<unsigned char>(c + ('a' - 'A')));
    }
    return set;
}
inline constexpr ByteSet DelimiterSet = makeDelimiterSet();

// The upper case of a code page 1252 byte: a-z, the accented small letters 0xE0..0xFE (but not
// the division sign 0xF7), and the four small letters that 1252 keeps elsewhere (š, œ, ž, ÿ).
unsigned char ansiUpperCase(unsigned char c);

// The 256-entry table the scan compares through: the identity with frMatchCase, otherwise the
// upper case of every byte. Built once per search so the scan needs no call per character.
using CaseTable = std::array<unsigned char, 256>;
CaseTable makeCaseTable(bool matchCase);

// Moves pos (and the remaining count with it) to the start of a word for a whole-word scan;
// direction is +1 downwards and -1 upwards. No step is taken once count is 0.
void SkipToWordStart(std::string_view text, std::ptrdiff_t &pos, std::ptrdiff_t &count,
                     int direction);

// Finds pattern in text (a zero byte is taken to follow its last character) from the selection
// (start, length) in the direction and with the options given. Downwards a match starts at or
// after the selection's end; upwards it ends at or before the selection's start. Returns the
// match position, or nothing.
std::optional<std::size_t> FindInText(std::string_view text, std::size_t selStart,
                                      std::size_t selLength, std::string_view pattern,
                                      TFindOptions options);

} // namespace dayvex
