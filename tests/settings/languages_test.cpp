/*
 * Checks the built-in month and day names for English, Spanish, French and German, and how they
 * are copied into lists of strings. A table of cases feeds one parameterised test that compares
 * single names byte for byte, while a loop over the four languages looks at the month lists and
 * the first day. The remaining tests pass lists that are too long, too short or empty to the
 * writing functions and check the resulting size and entries.
 */
#include "settings/languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dayvex {
namespace {

struct NameCase
{
    // Becomes the last part of the test's name through the lambda at the instantiation, so it must
    // be unique and hold only letters, digits and underscores.
    const char *name;
    CalendarLanguage language;
    bool month; // a month name (index 0..11), or a day name (0..6, Sunday first)
    std::size_t index;
    std::string expected; // code page 1252 bytes
};

class BuiltInName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(BuiltInName, IsStoredInCodePage1252AndSpelledRight)
{
    const NameCase &c = GetParam();
    const CalendarNames &names = builtInNames(c.language);
    // The comparison is by bytes: a UTF-8 name would fail, as its é is the two bytes C3 A9 and not
    // the single E9.
    EXPECT_EQ(c.month ? names.months.at(c.index) : names.days.at(c.index), c.expected);
}

// The characters beyond ASCII as single code page 1252 bytes, and the four names that an
// earlier table misspelled.
INSTANTIATE_TEST_SUITE_P(
    Names, BuiltInName,
    ::testing::Values(
        NameCase{"FrenchAugust", CalendarLanguage::French, true, 7, "\x41\x6F\xFB\x74"},
        NameCase{"FrenchFebruary", CalendarLanguage::French, true, 1, "F\xE9vrier"},
        NameCase{"FrenchDecember", CalendarLanguage::French, true, 11,
                 "D\xE9"
                 "cembre"},
        NameCase{"FrenchJuly", CalendarLanguage::French, true, 6, "Juillet"},
        NameCase{"FrenchWednesday", CalendarLanguage::French, false, 3, "Mercredi"},
        NameCase{"SpanishWednesday", CalendarLanguage::Spanish, false, 3, "Mi\xE9rcoles"},
        NameCase{"SpanishThursday", CalendarLanguage::Spanish, false, 4, "Jueves"},
        NameCase{"SpanishSaturday", CalendarLanguage::Spanish, false, 6,
                 "S\xE1"
                 "bado"},
        NameCase{"SpanishNovember", CalendarLanguage::Spanish, true, 10, "Noviembre"},
        NameCase{"GermanMarch", CalendarLanguage::German, true, 2, "M\xE4rz"},
        NameCase{"GermanDecember", CalendarLanguage::German, true, 11, "Dezember"},
        NameCase{"GermanThursday", CalendarLanguage::German, false, 4, "Donnerstag"},
        NameCase{"EnglishNovember", CalendarLanguage::English, true, 10, "November"},
        NameCase{"EnglishSunday", CalendarLanguage::English, false, 0, "Sunday"}),
    [](const ::testing::TestParamInfo<NameCase> &p) { return std::string(p.param.name); });

TEST(BuiltInNames, EveryNameIsNonEmptyAndTheFirstDayIsSunday)
{
    // Must stay in the order of the languages in the loop below, since i moves on by one per
    // language.
    const std::string sundays[] = {"Sunday", "Domingo", "Dimanche", "Sonntag"};
    int i = 0;
    for (CalendarLanguage l : {CalendarLanguage::English, CalendarLanguage::Spanish,
                               CalendarLanguage::French, CalendarLanguage::German}) {
        const CalendarNames &n = builtInNames(l);
        for (const std::string &m : n.months)
            EXPECT_FALSE(m.empty());
        EXPECT_EQ(n.days[0], sundays[i++]);
    }
}

TEST(WriteNames, ReplacesTheEntriesInPlaceAndKeepsLinesBeyondThem)
{
    // One entry more than there are months, so index 12 shows whether writing stops after
    // December.
    std::vector<std::string> months(13, "old");
    months[12] = "thirteenth";
    std::vector<std::string> days(7, "old");
    writeNames(months, days, builtInNames(CalendarLanguage::Spanish));
    ASSERT_EQ(months.size(), 13u);
    EXPECT_EQ(months[0], "Enero");
    EXPECT_EQ(months[11], "Diciembre");
    EXPECT_EQ(months[12], "thirteenth");
    ASSERT_EQ(days.size(), 7u);
    // Split in two because a hex escape takes in every hex digit that follows, and b, a and d are
    // such digits.
    EXPECT_EQ(days[6], "S\xE1"
                       "bado");
}

TEST(WriteNames, AShortListGrowsSoNoEntryIsMissing)
{
    std::vector<std::string> months{"only"};
    std::vector<std::string> days;
    writeNames(months, days, builtInNames(CalendarLanguage::English));
    EXPECT_EQ(months.size(), 12u);
    EXPECT_EQ(days.size(), 7u);
    EXPECT_EQ(months[0], "January");

    std::vector<std::string> list{"a"};
    // Writing index 3 of a one-entry list grows it to four: "a" stays and the skipped indexes 1
    // and 2 become empty strings.
    writeName(list, 3, "");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", "", ""}));
}

} // namespace
} // namespace dayvex
