/*
 * Checks the conversion between iCalendar RRULE text, the RepeatRule that the editor works with,
 * and the English words shown for it. Most tests are tables: readRRule parses a text against a
 * SeriesStart, then ruleInWords and rruleText turn the result back into words and text. The start
 * matters in both directions, because it fills in days the text leaves out and decides how an
 * UNTIL is read and written. Texts that do not fit the editor's forms must come back unchanged,
 * and rules built by presetRule must survive the same round trip.
 */
#include "items/repeatrule.h"

#include <gtest/gtest.h>

namespace dayvex {
namespace {

using Form = SeriesStart::Form;

// The defaults give a floating start at 10:00, so the UNTIL cases below turn on whether their time
// falls before or after 10:00.
SeriesStart startAt(int y, int m, int d, Form form = Form::Floating, int hour = 10,
                    std::string tzid = {})
{
    // A Date start has no time of day, so the hour argument is ignored for it and the value stays
    // at midnight.
    return {encodeDate(y, m, d) + (form == Form::Date ? 0 : encodeTime(hour, 0, 0, 0)), form,
            std::move(tzid)};
}

struct WordsCase
{
    // Both the input and the expected output, so it has to be spelled the way rruleText writes it:
    // INTERVAL, then COUNT or UNTIL, then the BY parts, with an interval of 1 left out.
    const char *rrule;
    SeriesStart start;
    RepeatKind kind;
    const char *words;
};

// Each rule read as the editor shows it, in words, and written back to the same text.
TEST(RepeatRule, ReadsWritesAndSaysEachKindOfRule)
{
    // Berlin is two hours ahead of UTC in June, so the UNTIL of 21:59:59Z used with this start is
    // 23:59:59 local time and the last day reads as 30 June.
    const SeriesStart berlin = startAt(2027, 1, 4, Form::Zoned, 10, "Europe/Berlin");
    const WordsCase cases[] = {
        {"FREQ=DAILY", startAt(2024, 1, 1), RepeatKind::Daily, "Every day"},
        {"FREQ=DAILY;INTERVAL=3;COUNT=10", startAt(2024, 1, 1), RepeatKind::Daily,
         "Every 3 days, 10 times"},
        {"FREQ=WEEKLY;BYDAY=MO", startAt(2024, 1, 1), RepeatKind::Weekly, "Every week on Monday"},
        {"FREQ=WEEKLY;INTERVAL=2;UNTIL=20270630T215959Z;BYDAY=MO,TH", berlin, RepeatKind::Weekly,
         "Every 2 weeks on Monday and Thursday, until 30 June 2027"},
        {"FREQ=WEEKLY;BYDAY=MO,WE,FR,SU", startAt(2024, 1, 1), RepeatKind::Weekly,
         "Every week on Monday, Wednesday, Friday and Sunday"},
        {"FREQ=MONTHLY;BYMONTHDAY=31", startAt(2024, 1, 31), RepeatKind::Monthly,
         "Every month on day 31"},
        {"FREQ=MONTHLY;BYDAY=-1FR", startAt(2024, 1, 26), RepeatKind::Monthly,
         "Every month on the last Friday"},
        {"FREQ=MONTHLY;INTERVAL=2;BYDAY=2TU", startAt(2024, 1, 9), RepeatKind::Monthly,
         "Every 2 months on the second Tuesday"},
        {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", startAt(2024, 2, 29, Form::Date),
         RepeatKind::Yearly, "Every year on 29 February"},
        {"FREQ=YEARLY;COUNT=10;BYMONTH=2;BYMONTHDAY=29", startAt(2024, 2, 29, Form::Date),
         RepeatKind::Yearly, "Every year on 29 February, 10 times"},
        {"FREQ=YEARLY;INTERVAL=5;COUNT=1;BYMONTH=12;BYMONTHDAY=25", startAt(2024, 12, 25),
         RepeatKind::Yearly, "Every 5 years on 25 December, once"},
        {"FREQ=DAILY;UNTIL=20240110", startAt(2024, 1, 1, Form::Date), RepeatKind::Daily,
         "Every day, until 10 January 2024"},
        {"FREQ=DAILY;UNTIL=20240110T235959", startAt(2024, 1, 1), RepeatKind::Daily,
         "Every day, until 10 January 2024"},
        {"FREQ=DAILY;UNTIL=20240110T235959Z", startAt(2024, 1, 1, Form::Utc), RepeatKind::Daily,
         "Every day, until 10 January 2024"},
    };
    for (const WordsCase &c : cases) {
        SCOPED_TRACE(c.rrule);
        // The same start must be used for reading and writing, since the UNTIL text depends on its
        // form and zone.
        const RepeatRule rule = readRRule(c.rrule, c.start);
        EXPECT_EQ(rule.kind, c.kind);
        EXPECT_EQ(ruleInWords(rule), c.words);
        EXPECT_EQ(rruleText(rule, c.start), c.rrule);
    }
}

// What a rule leaves out comes from its start; the end bounds the start times, so an end
// earlier in the day than the series' time ends the day before; names are in any case.
TEST(RepeatRule, TakesWhatTheTextLeavesOutFromTheStart)
{
    // These texts are checked only in words, because several would not be written back as they
    // stand: some leave parts out and one is in lower case. An end at exactly the start time still
    // includes that day: with a 10:00 series, UNTIL at 10:00 on 10 January gives the 10th, while
    // UNTIL at 00:00 gives the 9th.
    struct Case
    {
        const char *rrule;
        SeriesStart start;
        const char *words;
    } cases[] = {
        {"FREQ=WEEKLY", startAt(2024, 1, 4), "Every week on Thursday"},
        {"FREQ=MONTHLY", startAt(2024, 1, 31), "Every month on day 31"},
        {"FREQ=YEARLY", startAt(2024, 2, 29, Form::Date), "Every year on 29 February"},
        {"FREQ=YEARLY;BYMONTH=3", startAt(2024, 1, 15), "Every year on 15 March"},
        {"freq=daily;until=20240110T000000", startAt(2024, 1, 1),
         "Every day, until 9 January 2024"},
        {"FREQ=DAILY;UNTIL=20240110T100000", startAt(2024, 1, 1),
         "Every day, until 10 January 2024"},
        // 08:59:59 UTC is 09:59:59 in Berlin, before the series' 10:00.
        {"FREQ=DAILY;UNTIL=20240110T085959Z", startAt(2024, 1, 1, Form::Zoned, 10, "Europe/Berlin"),
         "Every day, until 9 January 2024"},
        {"FREQ=WEEKLY;INTERVAL=2;WKST=MO;BYDAY=TU,SU", startAt(2024, 1, 2),
         "Every 2 weeks on Tuesday and Sunday"},
        {"FREQ=WEEKLY;WKST=SU;BYDAY=TU,SU", startAt(2024, 1, 2),
         "Every week on Tuesday and Sunday"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rrule);
        EXPECT_EQ(ruleInWords(readRRule(c.rrule, c.start)), c.words);
    }
}

// A rule the editor cannot show is kept whole: it reads as Custom and is written as it came.
TEST(RepeatRule, KeepsARuleTheEditorCannotShowWhole)
{
    // Some of these are close to rules that are accepted. WKST=SU is harmless with an interval of
    // 1, but every second week it decides which Sunday pairs with a Tuesday, so it cannot be
    // dropped. 5MO occurs only in months with five Mondays, which differs from the last Monday,
    // and 30 February never occurs.
    const char *texts[] = {
        "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
        "FREQ=HOURLY;INTERVAL=4",
        "FREQ=MONTHLY;BYMONTHDAY=1,15",
        "FREQ=MONTHLY;BYMONTHDAY=-1",
        "FREQ=MONTHLY;BYDAY=5MO",
        "FREQ=MONTHLY;BYDAY=MO",
        "FREQ=YEARLY;BYMONTH=11;BYDAY=4TH",
        "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30",
        "FREQ=WEEKLY;INTERVAL=2;WKST=SU;BYDAY=TU,SU",
        "FREQ=WEEKLY;BYDAY=+1MO",
        "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR",
        "FREQ=DAILY;BYHOUR=9,17",
        "FREQ=DAILY;X-NAME=1",
        "FREQ=DAILY;COUNT=3;UNTIL=20240101",
        "FREQ=DAILY;INTERVAL=0",
        "FREQ=DAILY;COUNT=many",
        "FREQ=DAILY;FREQ=WEEKLY",
        "FREQ=WEEKLY;BYDAY=MO;",
        "INTERVAL=2",
        "not a rule at all",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const RepeatRule rule = readRRule(text, startAt(2024, 1, 1));
        EXPECT_EQ(rule.kind, RepeatKind::Custom);
        EXPECT_EQ(ruleInWords(rule), "Custom");
        // Written with a start in June though read with one in January, which shows that a Custom
        // rule takes nothing from the start.
        EXPECT_EQ(rruleText(rule, startAt(2024, 6, 1)), text);
    }
    // Empty text means no repeat at all, unlike unreadable text, which becomes Custom.
    EXPECT_EQ(readRRule("", startAt(2024, 1, 1)).kind, RepeatKind::None);
    EXPECT_EQ(rruleText(RepeatRule{}, startAt(2024, 1, 1)), "");
    EXPECT_EQ(ruleInWords(RepeatRule{}), "");
}

// The last day is written as the end of that day in the start's own form, and read back as
// the same day: in a zone, through summer and winter time on either side of UTC.
TEST(RepeatRule, WritesTheLastDayInTheFormOfTheStart)
{
    // The UTC offset is the one in force on the last day, not at the January start. In New York,
    // the end of 30 June is 03:59:59Z on 1 July (four hours behind), and the end of 31 December is
    // 04:59:59Z on 1 January (five hours behind). With the unknown zone name, the local end of day
    // is written with a Z and no shift.
    struct Case
    {
        SeriesStart start;
        // A bare day without a time; the writer adds the end of the day.
        DateTime until;
        const char *text;
    } cases[] = {
        {startAt(2027, 1, 4, Form::Date), encodeDate(2027, 6, 30), "FREQ=DAILY;UNTIL=20270630"},
        {startAt(2027, 1, 4), encodeDate(2027, 6, 30), "FREQ=DAILY;UNTIL=20270630T235959"},
        {startAt(2027, 1, 4, Form::Utc), encodeDate(2027, 6, 30),
         "FREQ=DAILY;UNTIL=20270630T235959Z"},
        {startAt(2027, 1, 4, Form::Zoned, 10, "Europe/Berlin"), encodeDate(2027, 6, 30),
         "FREQ=DAILY;UNTIL=20270630T215959Z"},
        {startAt(2027, 1, 4, Form::Zoned, 10, "Europe/Berlin"), encodeDate(2027, 12, 31),
         "FREQ=DAILY;UNTIL=20271231T225959Z"},
        {startAt(2027, 1, 4, Form::Zoned, 10, "America/New_York"), encodeDate(2027, 6, 30),
         "FREQ=DAILY;UNTIL=20270701T035959Z"},
        {startAt(2027, 1, 4, Form::Zoned, 10, "America/New_York"), encodeDate(2027, 12, 31),
         "FREQ=DAILY;UNTIL=20280101T045959Z"},
        {startAt(2027, 1, 4, Form::Zoned, 10, "Nowhere/Unknown"), encodeDate(2027, 6, 30),
         "FREQ=DAILY;UNTIL=20270630T235959Z"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        RepeatRule rule = presetRule(RepeatKind::Daily, c.start.when);
        // The daily preset has no end, so the kind of end is set along with its day.
        rule.end = RepeatEnd::OnDate;
        rule.until = c.until;
        EXPECT_EQ(rruleText(rule, c.start), c.text);
        // Compares the rule itself, so the 23:59:59 in the text must not remain in the until that
        // is read back.
        EXPECT_EQ(readRRule(c.text, c.start), rule);
    }
}

// The kinds of the Repeat list take their days from the start, and survive being written and
// read again unchanged; a fifth weekday of a month is its last.
TEST(RepeatRule, PresetsFollowTheStartAndSurviveTheirText)
{
    struct Case
    {
        DateTime start;
        RepeatKind kind;
        const char *words;
    } cases[] = {
        {encodeDate(2024, 1, 4), RepeatKind::Daily, "Every day"},
        {encodeDate(2024, 1, 4), RepeatKind::Weekly, "Every week on Thursday"},
        {encodeDate(2024, 1, 31), RepeatKind::Monthly, "Every month on day 31"},
        {encodeDate(2024, 2, 29), RepeatKind::Yearly, "Every year on 29 February"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words);
        const RepeatRule rule = presetRule(c.kind, c.start);
        EXPECT_EQ(ruleInWords(rule), c.words);
        // The case starts are whole days, so they are passed in the Date form.
        const SeriesStart start{c.start, Form::Date, {}};
        EXPECT_EQ(readRRule(rruleText(rule, start), start), rule);
    }
    // Wednesdays in January 2024 fall on 3, 10, 17, 24 and 31, so the 31st is the fifth and is
    // named the last. Only the form is changed here, and ruleInWords is given no start, so the
    // preset must already hold what the weekday wording needs.
    RepeatRule lastWednesday = presetRule(RepeatKind::Monthly, encodeDate(2024, 1, 31));
    lastWednesday.monthly = MonthlyForm::WeekdayOfMonth;
    EXPECT_EQ(ruleInWords(lastWednesday), "Every month on the last Wednesday");
    // Mondays fall on 1, 8 and 15 January, so the 15th is the third; a later one follows it, and
    // it keeps its number.
    RepeatRule thirdMonday = presetRule(RepeatKind::Monthly, encodeDate(2024, 1, 15));
    thirdMonday.monthly = MonthlyForm::WeekdayOfMonth;
    EXPECT_EQ(ruleInWords(thirdMonday), "Every month on the third Monday");
}

} // namespace
} // namespace dayvex
