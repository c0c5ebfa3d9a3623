/*
 * Pins down how clock times become texts and how those texts are converted, cut and compared. Two
 * forms run through the tests: twelve-hour ("09:45 am") and twenty-four-hour ("09:45 hrs"), and
 * where a function takes a flag, true asks for the second. Quarter hours are numbered from
 * midnight, and that number links the full list, the single text and the choice of the next
 * quarter. Typed words are legal input too, so many cases check that a text which is no time
 * passes through unchanged. The tests share no state and can run in any order.
 */
#include "editors/timetexts.h"

#include "platform/datetime.h"

#include <gtest/gtest.h>

namespace dayvex {
namespace {

TEST(QuarterHourTexts, TwelveHourListRunsFromMidnightToQuarterToMidnight)
{
    const std::vector<std::string> texts = quarterHourTexts(false);
    // Stops the test on a wrong size, because the indexes below reach 95 and would read past the
    // end of a shorter list.
    ASSERT_EQ(texts.size(), 96u);
    struct Case
    {
        std::size_t index;
        const char *text;
    };
    // An index is hour * 4 + minute / 15: 39 is 9 * 4 + 3, so 09:45 am, and 52 is 13 * 4, so 01:00
    // pm. The cases sit on both sides of the changes from 12 to 01 and from am to pm.
    const Case cases[] = {{0, "12:00 am"},  {1, "12:15 am"},  {3, "12:45 am"},  {4, "01:00 am"},
                          {39, "09:45 am"}, {47, "11:45 am"}, {48, "12:00 pm"}, {51, "12:45 pm"},
                          {52, "01:00 pm"}, {95, "11:45 pm"}};
    for (const Case &c : cases)
        EXPECT_EQ(texts[c.index], c.text) << "index " << c.index;
    // The hour keeps its leading zero so that "am" or "pm" stands in positions 7-8, where the
    // conversion looks for it; "9:45 am" would not be converted.
    for (const std::string &t : texts)
        EXPECT_EQ(t.size(), 8u) << t;
}

TEST(QuarterHourTexts, TwentyFourHourListHasNineCharacterTexts)
{
    const std::vector<std::string> texts = quarterHourTexts(true);
    ASSERT_EQ(texts.size(), 96u);
    EXPECT_EQ(texts[0], "00:00 hrs");
    EXPECT_EQ(texts[1], "00:15 hrs");
    EXPECT_EQ(texts[4], "01:00 hrs");
    EXPECT_EQ(texts[53], "13:15 hrs");
    EXPECT_EQ(texts[95], "23:45 hrs");
    // Nine characters is also what timeTextForRecord keeps, so a listed text is stored whole in
    // either form.
    for (const std::string &t : texts)
        EXPECT_EQ(t.size(), 9u) << t;
}

TEST(QuarterHourTexts, EveryTextConvertsToTheSameQuarterInTheOtherForm)
{
    for (int i = 0; i < kQuarterHours; ++i) {
        const std::string twelve = quarterHourText(i, false);
        const std::string twentyFour = quarterHourText(i, true);
        EXPECT_EQ(timeTextForDisplay(twelve, true), twentyFour) << twelve;
        EXPECT_EQ(timeTextForDisplay(twentyFour, false), twelve) << twentyFour;
        // A text already in the current form stays as it is.
        EXPECT_EQ(timeTextForDisplay(twelve, false), twelve);
        EXPECT_EQ(timeTextForDisplay(twentyFour, true), twentyFour);
    }
}

struct NextQuarterCase
{
    int hour, minute, second;
    const char *twelve;
    const char *twentyFour;
};

class NextQuarterHour : public ::testing::TestWithParam<NextQuarterCase>
{
};

// A time exactly on a quarter moves on to the following one: 09:15:00 gives 09:30, while 09:14:59
// still gives 09:15. Seconds never round up.
TEST_P(NextQuarterHour, PicksTheQuarterAfterTheStartOfTheCurrentOne)
{
    const NextQuarterCase &c = GetParam();
    const DateTime when = encodeDate(2024, 3, 5) + encodeTime(c.hour, c.minute, c.second, 0);
    EXPECT_EQ(nextQuarterHourText(when, false), c.twelve);
    EXPECT_EQ(nextQuarterHourText(when, true), c.twentyFour);
}

INSTANTIATE_TEST_SUITE_P(
    Times, NextQuarterHour,
    ::testing::Values(NextQuarterCase{0, 0, 0, "12:15 am", "00:15 hrs"},
                      NextQuarterCase{9, 0, 0, "09:15 am", "09:15 hrs"},
                      NextQuarterCase{9, 14, 59, "09:15 am", "09:15 hrs"},
                      NextQuarterCase{9, 15, 0, "09:30 am", "09:30 hrs"},
                      NextQuarterCase{11, 50, 0, "12:00 pm", "12:00 hrs"},
                      NextQuarterCase{23, 44, 59, "11:45 pm", "23:45 hrs"},
                      // From 23:45 on the next quarter would be index 96: nothing is chosen.
                      NextQuarterCase{23, 45, 0, "", ""}, NextQuarterCase{23, 50, 0, "", ""},
                      NextQuarterCase{23, 59, 59, "", ""}));

TEST(NextQuarterHour, IndexFormula)
{
    // The index is hour * 4 + minute / 15 + 1, so 9:14 gives 36 + 0 + 1 = 37. From 23:45 it is 96,
    // one past the list, and does not wrap to 0; check it before indexing.
    EXPECT_EQ(nextQuarterHourIndex(0, 0), 1);
    EXPECT_EQ(nextQuarterHourIndex(9, 14), 37);
    EXPECT_EQ(nextQuarterHourIndex(23, 44), 95);
    EXPECT_EQ(nextQuarterHourIndex(23, 45), 96);
}

struct DisplayCase
{
    const char *stored;
    bool twentyFourHour;
    const char *shown;
};

class TimeTextForDisplay : public ::testing::TestWithParam<DisplayCase>
{
};

TEST_P(TimeTextForDisplay, ConvertsToTheCurrentForm)
{
    const DisplayCase &c = GetParam();
    EXPECT_EQ(timeTextForDisplay(c.stored, c.twentyFourHour), c.shown)
        << "'" << c.stored << "' with 24-hour " << c.twentyFourHour;
}

// An am hour of 12 becomes 00, and a pm hour gains 12 unless it is 12 already: 01 becomes 13, but
// 13 would become 25 and is refused. Whatever follows position 8 is dropped.
INSTANTIATE_TEST_SUITE_P(
    ToTwentyFourHour, TimeTextForDisplay,
    ::testing::Values(
        DisplayCase{"12:45 am", true, "00:45 hrs"}, DisplayCase{"12:15 am", true, "00:15 hrs"},
        DisplayCase{"09:45 am", true, "09:45 hrs"}, DisplayCase{"12:00 pm", true, "12:00 hrs"},
        DisplayCase{"12:30 pm", true, "12:30 hrs"}, DisplayCase{"01:15 pm", true, "13:15 hrs"},
        DisplayCase{"11:45 pm", true, "23:45 hrs"},
        // Positions 7-8 not "am"/"pm": shown unchanged.
        DisplayCase{"lunch", true, "lunch"}, DisplayCase{"", true, ""},
        DisplayCase{"09:45 AM", true, "09:45 AM"}, DisplayCase{"9:45 am", true, "9:45 am"},
        // A typed am text keeps whatever stands in positions 1-5.
        DisplayCase{"ab:cd am", true, "ab:cd hrs"},
        // A pm hour that cannot be read, or that would pass 23, is left alone.
        DisplayCase{"ab:cd pm", true, "ab:cd pm"}, DisplayCase{"13:15 pm", true, "13:15 pm"},
        DisplayCase{"11:15 pm and more", true, "23:15 hrs"}));

// Hour 00 becomes 12 am, 12 stays 12 but turns pm, and 13 to 23 lose 12.
INSTANTIATE_TEST_SUITE_P(
    ToTwelveHour, TimeTextForDisplay,
    ::testing::Values(
        DisplayCase{"00:00 hrs", false, "12:00 am"}, DisplayCase{"00:15 hrs", false, "12:15 am"},
        DisplayCase{"09:30 hrs", false, "09:30 am"}, DisplayCase{"12:15 hrs", false, "12:15 pm"},
        DisplayCase{"13:15 hrs", false, "01:15 pm"}, DisplayCase{"23:45 hrs", false, "11:45 pm"},
        // Texts already in the 12-hour form stay as they are.
        DisplayCase{"12:00 am", false, "12:00 am"}, DisplayCase{"xx:xx pm", false, "xx:xx pm"},
        // No hour from 0 to 23 in positions 1-2: shown unchanged.
        DisplayCase{"", false, ""}, DisplayCase{"noon", false, "noon"},
        DisplayCase{"9:30", false, "9:30"}, DisplayCase{"24:00 hrs", false, "24:00 hrs"},
        DisplayCase{" 9:30 hrs", false, " 9:30 hrs"},
        // A short text with a readable hour converts what it has.
        DisplayCase{"13", false, "01 pm"}, DisplayCase{"14:30", false, "02:30 pm"}));

TEST(TimeTextForRecord, KeepsTheFirstNineCharacters)
{
    // The cut is plain, even inside a word, so a longer typed text does not come back whole.
    EXPECT_EQ(timeTextForRecord("about noon!!"), "about noo");
    EXPECT_EQ(timeTextForRecord("23:45 hrs"), "23:45 hrs");
    EXPECT_EQ(timeTextForRecord("12:00 am"), "12:00 am");
    EXPECT_EQ(timeTextForRecord(""), "");
}

// An end off the quarter hours in the box's own form, and the zone's clock beside the local
// time, as people name zones.
TEST(ZoneTexts, EndTimesAndZoneClocks)
{
    // Minutes stay off the quarter, and seconds are dropped, not rounded: 22:20:59 is still 10:20.
    EXPECT_EQ(timeBoxText(encodeDate(2024, 3, 5) + encodeTime(22, 20, 59, 0), false), "10:20 pm");
    EXPECT_EQ(timeBoxText(encodeDate(2024, 3, 5) + encodeTime(0, 5, 0, 0), false), "12:05 am");
    EXPECT_EQ(timeBoxText(encodeDate(2024, 3, 5) + encodeTime(22, 20, 0, 0), true), "22:20 hrs");

    // The time passed in is already the zone's own clock: 9:00 prints as 9:00, and the zone name
    // only supplies the city. Unlike the list texts, the twelve-hour form here has no leading
    // zero.
    const DateTime nine = encodeDate(2024, 3, 5) + encodeTime(9, 0, 0, 0);
    EXPECT_EQ(zoneTimeText(nine, "America/New_York", false), "9:00 am New York time");
    EXPECT_EQ(zoneTimeText(nine + encodeTime(3, 30, 0, 0), "Europe/Athens", false),
              "12:30 pm Athens time");
    EXPECT_EQ(zoneTimeText(nine, "America/New_York", true), "09:00 hrs New York time");
}

// An end time not after the start ends on the next day; a blank or a word ends nothing.
TEST(ZoneTexts, EndTimesNotAfterTheStartEndTheNextDay)
{
    struct Case
    {
        const char *start, *end;
        bool nextDay;
    };
    // Times are compared by the clock, not as strings: "12:15 am" sorts after "12:00 pm" as text
    // but is minute 15 against 720, so it falls on the next day. Equal times count as a full day,
    // and an unreadable side gives false.
    const Case cases[] = {{"10:00 pm", "01:00 am", true}, {"10:00 am", "11:30 am", false},
                          {"10:00 am", "10:00 am", true}, {"21:00 hrs", "02:15 hrs", true},
                          {"09:00 am", "", false},        {"", "09:00 am", false},
                          {"9-ish", "10:00 am", false},   {"12:00 pm", "12:15 am", true}};
    for (const Case &c : cases)
        EXPECT_EQ(endsNextDay(c.start, c.end), c.nextDay) << c.start << " - " << c.end;
}

} // namespace
} // namespace dayvex
