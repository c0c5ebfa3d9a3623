/*
 * Checks a text search over single-byte characters, mostly by running tables of inputs against
 * expected results. Every row of kCases becomes a separately named test that passes its text,
 * selection, pattern and options to FindInText and compares the returned offset. The other tests
 * pin down word delimiters, case folding and stepping to a word start directly, the first two
 * across all 256 byte values. The tests share only constant data, so they can run in any order.
 */
#include "journal/textsearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dayvex {
namespace {

// Zero cannot mean "nothing found" because it is a valid match offset; the largest size_t lies
// beyond any text in the table.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Offsets count bytes from zero, and a selLength of 0 is a bare caret. Downward rows expect a
// match at or after selStart + selLength, upward rows one that ends by selStart: in "abcabc" with
// selection 3,3 the upward search for "abc" gives 0.
struct SearchCase
{
    // Becomes part of the test's name, so it must be unique in the table and use only characters
    // that GoogleTest accepts there.
    const char *name;
    std::string text;
    std::size_t selStart;
    std::size_t selLength;
    std::string pattern;
    // Without frDown the search runs upwards, so 0 means upwards, ignoring case, with partial
    // words allowed.
    TFindOptions options;
    std::size_t expected; // kNone: nothing found
};

// Each row is one search; a repeated search is a row whose selection is the previous match.
const SearchCase kCases[] = {
    {"DownFirst", "abcabc", 0, 0, "abc", frDown, 0},
    {"DownAgain", "abcabc", 0, 3, "abc", frDown, 3},
    {"DownThirdTimeNothing", "abcabc", 3, 3, "abc", frDown, kNone},
    {"UpFromEnd", "abcabc", 6, 0, "abc", 0, 3},
    {"UpAgain", "abcabc", 3, 3, "abc", 0, 0},
    {"UpThirdTimeNothing", "abcabc", 0, 3, "abc", 0, kNone},
    {"IgnoreCase", "My Journal", 0, 0, "JOURNAL", frDown, 3},
    {"MatchCaseRefuses", "My Journal", 0, 0, "JOURNAL", frDown | frMatchCase, kNone},
    {"MatchCaseAccepts", "My Journal", 0, 0, "Journal", frDown | frMatchCase, 3},
    {"AccentedLettersFoldTogether", "caf\xE9", 0, 0, "CAF\xC9", frDown, 0},
    {"AccentedMatchCase", "caf\xE9", 0, 0, "caf\xC9", frDown | frMatchCase, kNone},
    {"FoldOutsideLatin1Range", "\x9A\x9C\x9E\xFF", 0, 0, "\x8A\x8C\x8E\x9F", frDown, 0},
    {"DivisionSignIsNotFolded", "\xF7", 0, 0, "\xD7", frDown, kNone},
    {"WholeWordSkipsStartWordAndInnerLetters", "the other the", 0, 0, "the", frDown | frWholeWord,
     10},
    {"WholeWordLastCandidateInsideWord", "concat", 0, 0, "cat", frDown | frWholeWord, kNone},
    {"WholeWordDownFindsDelimitedWord", "a cat sat", 0, 0, "cat", frDown | frWholeWord, 2},
    {"WholeWordDownAfterMatch", "cat cat", 0, 3, "cat", frDown | frWholeWord, 4},
    {"WholeWordUpNotInsideLongerWord", "theory", 6, 0, "the", frWholeWord, kNone},
    {"WholeWordUpCurrentWordIsCandidate", "the other", 9, 0, "other", frWholeWord, 4},
    {"WholeWordUpLeadingBlankStops", " abc", 4, 0, "xyz", frWholeWord, kNone},
    {"WholeWordUpLeadingLineBreakStops", "\r\nab cd", 7, 0, "zz", frWholeWord, kNone},
    {"WholeWordUpAccentIsDelimiter", "caf\xE9", 4, 0, "caf", frWholeWord, 0},
    {"WholeWordLineBreaksDelimit", "one\r\ntwo", 0, 0, "two", frDown | frWholeWord, 5},
    {"DownCaretTooCloseToEnd", "abcabc", 4, 0, "abc", frDown, kNone},
    {"UpCaretBeforePatternLength", "abcabc", 2, 0, "abc", 0, kNone},
    {"EmptyPattern", "abc", 0, 0, "", frDown, kNone},
    {"EmptyText", "", 0, 0, "a", frDown, kNone},
    {"EmptyTextUp", "", 0, 0, "a", 0, kNone},
    {"SelectionPastTextIsIgnored", "abc", 2, 5, "a", 0, kNone},
    {"UpNeverOverlapsSelection", "aaaa", 2, 2, "aa", 0, 0},
    {"DownNeverOverlapsSelection", "aaaa", 1, 1, "aa", frDown, 2},
    {"PatternLongerThanText", "ab", 0, 0, "abc", frDown, kNone},
    // Upwards over a text that starts with delimiters, the step back onto a word start lands
    // after the starting position: the match there would be the selection itself again.
    {"WholeWordUpNeverFindsTheSelectionAgain", "\xE2\xE2\xE2 x", 1, 1, "\xE2", frWholeWord, kNone},
};

class FindInTextTest : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(FindInTextTest, FindsExpectedPosition)
{
    const SearchCase &c = GetParam();
    const std::optional<std::size_t> found =
        FindInText(c.text, c.selStart, c.selLength, c.pattern, c.options);
    // An empty result needs its own branch: an empty optional never equals one that holds kNone.
    if (c.expected == kNone) {
        EXPECT_FALSE(found.has_value()) << "found at " << found.value_or(0);
    } else {
        EXPECT_EQ(found, std::optional<std::size_t>(c.expected));
    }
}

// The generator puts the row's name in the test name, so a failure shows the case instead of its
// index.
INSTANTIATE_TEST_SUITE_P(Table, FindInTextTest, ::testing::ValuesIn(kCases),
                         [](const auto &row) { return std::string(row.param.name); });

// Accented letters count as delimiters too, which is why the whole-word row for "caf" matches in
// front of the byte 0xE9.
TEST(DelimiterSetTest, OnlyDigitsAndAsciiLettersFormWords)
{
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int c = 0; c < 256; ++c) {
        const bool wordChar =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        EXPECT_EQ(DelimiterSet.contains(static_cast<unsigned char>(c)), !wordChar) << c;
    }
}

TEST(CaseTableTest, MatchCaseIsIdentityOtherwiseUpperCase)
{
    const CaseTable exact = makeCaseTable(true);
    const CaseTable folded = makeCaseTable(false);
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        EXPECT_EQ(exact[b], b);
        // Folding twice must equal folding once, as in 'a' to 'A' to 'A'. An identity table would
        // pass this as well, so the fixed values after the loop prove that folding happens.
        EXPECT_EQ(folded[folded[b]], folded[b]) << "upper case must be stable for " << c;
    }
    EXPECT_EQ(folded['a'], 'A');
    EXPECT_EQ(folded[0xE9], 0xC9); // é
    EXPECT_EQ(folded[0xDF], 0xDF); // ß has no single upper case
    EXPECT_EQ(folded[0xB5], 0xB5); // µ stays
}

// Each step moves the position by one in the given direction and takes one off the count, so both
// change by the same distance: from position 5 with count 5, one step back gives 4 and 4.
TEST(SkipToWordStartTest, MovesPositionAndCountTogether)
{
    struct Step
    {
        const char *text;
        std::ptrdiff_t pos, count;
        int direction;
        std::ptrdiff_t wantPos, wantCount;
    };
    const Step steps[] = {
        {"ab  cd", 0, 4, 1, 4, 0},  // out of "ab", over the blanks, onto "cd"
        {"ab  cd", 0, 2, 1, 2, 0},  // count runs out inside the blanks
        {"ab  cd", 3, 3, -1, 0, 0}, // back over blanks and "ab" to its first letter
        {"ab  cd", 5, 5, -1, 4, 4}, // inside "cd": its first letter
        {"ab", 1, 0, -1, 1, 0},     // no step with a zero count
    };
    for (const Step &s : steps) {
        // The call changes position and count in place, so it gets copies and the row keeps its
        // starting values for the messages.
        std::ptrdiff_t pos = s.pos;
        std::ptrdiff_t count = s.count;
        SkipToWordStart(s.text, pos, count, s.direction);
        EXPECT_EQ(pos, s.wantPos) << s.text << " from " << s.pos;
        EXPECT_EQ(count, s.wantCount) << s.text << " from " << s.pos;
    }
}

} // namespace
} // namespace dayvex
