/*
 * Checks the conversions between text and dates, integers and floating-point numbers. Formatting
 * is table driven and mostly passes the US settings explicitly, so that the global settings cannot
 * change the outcome. Reading is tested in pairs: the throwing function must name the rejected
 * text, and its "try" partner must return false and leave the output alone. Date reading depends
 * on the current year, so its fixture fixes the clock. The last date tests join both directions
 * and require that a shown date reads back as the same day.
 */
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace dayvex {
namespace {

// Builds a value from whole days plus a fraction of a day, so leaving out the time gives midnight.
// Equality checks on dates rely on that.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
            int msec = 0)
{
    return encodeDate(year, month, day) + encodeTime(hour, minute, second, msec);
}

// One row of the pattern tables: formatting the value with the pattern must give exactly the
// expected text.
struct FormatCase
{
    const char *pattern;
    DateTime value;
    const char *expected;
};

class FormatDateTimeTest : public ::testing::TestWithParam<FormatCase>
{
};

// Runs once for each row of both tables below. An empty pattern acts like "c": a value at exactly
// midnight shows the date alone, while one millisecond later the time appears too, as "12:00:00
// AM". Quoted text is copied as it stands, and a quote left open runs to the end of the pattern.
TEST_P(FormatDateTimeTest, GivesTheText)
{
    // The meaning of "m" depends on what comes before it. In "hh mm dd mm" for 1 December, 07:04,
    // the first "mm" follows the hour and gives minutes, 04, while the second follows the day and
    // gives the month, 12.
    const FormatCase &c = GetParam();
    // An am/pm marker turns only the hours before it into the 12-hour form: at 13:00 "h ampm"
    // gives "1 PM" but "AMPM h" gives "PM 13". The marker's spelling decides its output, so
    // "Am/pM" gives "Am".
    EXPECT_EQ(formatDateTime(c.pattern, c.value, RegionalSettings::us()), c.expected)
        << "pattern \"" << c.pattern << "\"";
}

// The patterns the program uses.
INSTANTIATE_TEST_SUITE_P(
    ProgramPatterns, FormatDateTimeTest,
    ::testing::Values(FormatCase{"MM/DD/YY", at(2026, 12, 21), "12/21/26"},
                      FormatCase{"MM/DD/YY", at(2005, 3, 7), "03/07/05"},
                      FormatCase{"mm/dd/yy", at(1998, 7, 3, 10, 30), "07/03/98"},
                      FormatCase{"mmm d, yyyy", at(2026, 12, 21), "Dec 21, 2026"},
                      FormatCase{"mmm d, yyy", at(1998, 7, 3), "Jul 3, 1998"},
                      FormatCase{"YYYYDDMM", at(2026, 12, 21), "20262112"},
                      FormatCase{"YYYYDDMM", at(1998, 7, 3), "19980307"},
                      FormatCase{"hh:nn am/pm", at(2026, 1, 1, 9, 15), "09:15 am"},
                      FormatCase{"hh:nn am/pm", at(2026, 1, 1, 21, 45), "09:45 pm"},
                      FormatCase{"hh:nn am/pm", at(2026, 1, 1, 0, 0), "12:00 am"},
                      FormatCase{"hh:nn am/pm", at(2026, 1, 1, 12, 5), "12:05 pm"},
                      FormatCase{"hh:nn", at(2026, 1, 1, 21, 45), "21:45"},
                      FormatCase{"hh:nn", at(2026, 1, 1, 0, 0), "00:00"},
                      FormatCase{"ddddd", at(2026, 12, 21, 8), "12/21/2026"},
                      FormatCase{"dddddd", at(2026, 12, 21), "Monday, December 21, 2026"},
                      FormatCase{"c", at(2026, 12, 21), "12/21/2026"},
                      FormatCase{"c", at(2026, 12, 21, 14, 5, 9), "12/21/2026 2:05:09 PM"},
                      FormatCase{"", at(2026, 12, 21), "12/21/2026"},
                      FormatCase{"", at(2026, 12, 21, 0, 0, 0, 1), "12/21/2026 12:00:00 AM"},
                      FormatCase{"tt", at(2026, 12, 21, 23, 59, 58), "11:59:58 PM"},
                      FormatCase{"t", at(2026, 12, 21, 7, 3), "7:03 AM"}));

// Every pattern letter, the case rules, literals and the "m after h" rule.
INSTANTIATE_TEST_SUITE_P(
    PatternLetters, FormatDateTimeTest,
    ::testing::Values(FormatCase{"d dd ddd dddd", at(2026, 3, 1), "1 01 Sun Sunday"},
                      FormatCase{"m mm mmm mmmm", at(2026, 3, 1), "3 03 Mar March"},
                      FormatCase{"MMMM D, YYYY", at(2026, 3, 1), "March 1, 2026"},
                      FormatCase{"DDDD, MMMM D", at(2026, 3, 1), "Sunday, March 1"},
                      FormatCase{"MM-DD-YYYY", at(2026, 3, 1), "03-01-2026"},
                      FormatCase{"MMM, D, YYYY", at(2026, 3, 1), "Mar, 1, 2026"},
                      FormatCase{"yy yyyy", at(9, 1, 1), "09 0009"},
                      FormatCase{"h hh n nn s ss", at(2026, 1, 1, 7, 4, 2), "7 07 4 04 2 02"},
                      FormatCase{"z zzz", at(2026, 1, 1, 0, 0, 0, 7), "7 007"},
                      FormatCase{"h:m:s", at(2026, 1, 1, 7, 4, 2), "7:4:2"},
                      FormatCase{"hh:mm", at(2026, 12, 1, 7, 4), "07:04"},
                      FormatCase{"hh mm dd mm", at(2026, 12, 1, 7, 4), "07 04 01 12"},
                      FormatCase{"h AM/PM", at(2026, 1, 1, 13), "1 PM"},
                      FormatCase{"h Am/pM", at(2026, 1, 1, 1), "1 Am"},
                      FormatCase{"h a/p", at(2026, 1, 1, 13), "1 p"},
                      FormatCase{"h A/P", at(2026, 1, 1, 1), "1 A"},
                      FormatCase{"h ampm", at(2026, 1, 1, 13), "1 PM"},
                      FormatCase{"AMPM h", at(2026, 1, 1, 13), "PM 13"},
                      FormatCase{"'Day' d \"of\" mmmm", at(2026, 5, 9), "Day 9 of May"},
                      FormatCase{"'hh:nn' hh", at(2026, 5, 9, 18), "hh:nn 18"},
                      FormatCase{"'open", at(2026, 5, 9), "open"},
                      FormatCase{"d.m.yyyy x", at(2026, 5, 9), "9.5.2026 x"}));

TEST(FormatDateTimeTest, InvalidValuesFormatAsEmptyText)
{
    // Zero and negative values count as invalid, like NaN, infinity and a number far beyond the
    // calendar. Even a pattern of pure quoted text then gives nothing, so the value is judged
    // before the pattern.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(), 0.0, -3.5, 1e20};
    for (const double value : bad) {
        for (const char *pattern : {"", "c", "MM/DD/YY", "dddddd", "hh:nn am/pm", "'text'"})
            EXPECT_EQ(formatDateTime(pattern, value), "") << value << " " << pattern;
    }
}

TEST(FormatDateTimeTest, FollowsTheRegionalSettings)
{
    // In a pattern "/" and ":" stand for the separators in the settings and are not literal
    // characters. That is why "MM/DD/YY" comes out as "12.21.26" and "hh:nn:ss" as "14-05-09"
    // here.
    RegionalSettings european = RegionalSettings::us();
    european.shortDateFormat = "dd/mm/yyyy";
    european.longTimeFormat = "hh:nn:ss";
    european.dateSeparator = '.';
    european.timeSeparator = '-';
    // Month names are indexed from zero, so 11 is December.
    european.shortMonthNames[11] = "Dez";
    EXPECT_EQ(formatDateTime("c", at(2026, 12, 21, 14, 5, 9), european), "21.12.2026 14-05-09");
    EXPECT_EQ(formatDateTime("mmm d", at(2026, 12, 21), european), "Dez 21");
    EXPECT_EQ(formatDateTime("MM/DD/YY", at(2026, 12, 21), european), "12.21.26");

    // Settings that name themselves must not recurse without end.
    RegionalSettings looping = RegionalSettings::us();
    // "ddddd" expands to the short date format and "c" to date and time, so each of these two
    // settings leads back to itself.
    looping.shortDateFormat = "ddddd";
    looping.longTimeFormat = "c";
    EXPECT_NO_FATAL_FAILURE(formatDateTime("c", at(2026, 12, 21, 1), looping));
}

TEST(FormatDateTimeTest, UsesTheGlobalSettingsByDefault)
{
    // The global settings are shared by the whole test program, so they are put back before the
    // end. The last line also shows that the test expects the US date format to be in force when
    // it starts.
    const RegionalSettings saved = regional();
    RegionalSettings changed = saved;
    changed.shortDateFormat = "yyyy-mm-dd";
    setRegional(changed);
    EXPECT_EQ(formatDateTime("ddddd", at(2026, 12, 21)), "2026-12-21");
    setRegional(saved);
    EXPECT_EQ(formatDateTime("ddddd", at(2026, 12, 21)), "12/21/2026");
}

TEST(FormatFloatTest, Patterns)
{
    // "0" forces a digit and "#" shows one only if needed, so 2.5 gives "2.50" with "0.00" but
    // "2.5" with "0.0#". Halves round away from zero: 2.5 gives "3" and -5.25 gives "-5.3".
    // Rounding comes before grouping, so 999.5 becomes "1,000".
    const struct
    {
        const char *pattern;
        double value;
        const char *expected;
    } cases[] = {
        {"#,##0", 1200, "1,200"},
        {"#,##0", 0, "0"},
        {"#,##0", 7, "7"},
        {"#,##0", 999, "999"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", -1200, "-1,200"},
        {"#,##0", -0.2, "0"},
        {"#,##0", 1200.6, "1,201"},
        {"#,###,##0", 1234, "1,234"},
        {"#,###,##0", 0, "0"},
        {"#0.0 \"%\"", 85, "85.0 %"},
        {"#0.0 \"%\"", 0.04, "0.0 %"},
        {"#0.0 \"%\"", 99.96, "100.0 %"},
        {"#0.0 \"%\"", -5.25, "-5.3 %"},
        {"0000", 42, "0042"},
        {"0.00", 3.14159, "3.14"},
        {"0.0#", 2.5, "2.5"},
        {"0.0#", 2.25, "2.25"},
        {"0.00", 2.5, "2.50"},
        {"#,##0", 2.5, "3"},
        {"#,##0", 999.5, "1,000"},
        {"0.00", 1.005, "1.00"}, // the double lies just below 1.005
        {"0.##", 2.5, "2.5"},
        {"0.##", 2, "2"},
        {"'$'#,##0.00", 1234.5, "$1,234.50"},
        {"#,##0;(#,##0)", -1200, "(1,200)"},
        {"#,##0;;'none'", 0, "none"},
    };
    // Semicolons part the pattern into sections for positive, negative and zero values. The
    // negative section supplies its own sign, so -1200 gives "(1,200)" without a minus. A value
    // that rounds to zero loses its sign, as -0.2 does.
    for (const auto &c : cases)
        EXPECT_EQ(formatFloat(c.pattern, c.value, RegionalSettings::us()), c.expected)
            << c.pattern << " " << c.value;
}

TEST(FormatFloatTest, SeparatorsAndOddValues)
{
    // Comma and point keep their roles inside the pattern. Only the output takes the characters
    // from the settings, so "#,##0" gives "1.234.567".
    RegionalSettings german = RegionalSettings::us();
    german.thousandSeparator = '.';
    german.decimalSeparator = ',';
    EXPECT_EQ(formatFloat("#,##0", 1234567, german), "1.234.567");
    EXPECT_EQ(formatFloat("#0.0", 85, german), "85,0");
    // The full decimal value of the double nearest to 1e30 is expected, not a rounded number
    // padded with zeros.
    EXPECT_EQ(formatFloat("#,##0", 1e30, RegionalSettings::us()),
              "1,000,000,000,000,000,019,884,624,838,656");
    EXPECT_EQ(formatFloat("#,##0", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(formatFloat("#,##0", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(StrToIntTest, AcceptsIntegers)
{
    // Blanks and tabs around the number are ignored, and leading zeros do not make it octal. Both
    // "$" and "0x" start a hexadecimal number, with any sign in front of the prefix: "-$10" is
    // -16.
    const struct
    {
        const char *text;
        int value;
    } cases[] = {{"0", 0},
                 {"42", 42},
                 {"  42  ", 42},
                 {"\t7", 7},
                 {"+15", 15},
                 {"-15", -15},
                 {"007", 7},
                 {"2147483647", 2147483647},
                 {"-2147483648", std::numeric_limits<int>::min()},
                 {"$1F", 31},
                 {"$ff", 255},
                 {"0x10", 16},
                 {"-$10", -16}};
    for (const auto &c : cases) {
        EXPECT_EQ(strToInt(c.text), c.value) << c.text;
        // Starts at a value that is not in the table, so a match proves that the call wrote the
        // result.
        int out = -99;
        EXPECT_TRUE(tryStrToInt(c.text, out));
        EXPECT_EQ(out, c.value);
    }
}

TEST(StrToIntTest, RejectsEverythingElseWithTheText)
{
    // Values outside the range of int are refused and do not wrap. This holds for hexadecimal too:
    // "$80000000" is 2147483648, one more than the largest int. Digits from other scripts are
    // refused as well.
    for (const char *text :
         {"", "   ", "abc", "12a", "1 2", "1.5", "--1", "+", "-", "$", "$G", "0x", "2147483648",
          "-2147483649", "99999999999999999999", "$80000000", "1e3", "٣"}) {
        int out = -99;
        EXPECT_FALSE(tryStrToInt(text, out)) << text;
        // A failed conversion must leave the caller's variable as it was.
        EXPECT_EQ(out, -99);
        try {
            // The text is quoted as it was given, blanks included. Catching the error by hand, and
            // not with EXPECT_THROW, gives access to its message.
            strToInt(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const EConvertError &error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

// Holds today at 15 June 2026, since a missing year and the century of a short year are taken from
// the clock. Without it the expected dates would shift as years pass.
class StrToDateTest : public ::testing::Test
{
protected:
    void SetUp() override { setFixedClock(at(2026, 6, 15, 10, 30)); }
    // The fixed clock is global, so it is dropped after each test.
    void TearDown() override { setClock({}); }
};

TEST_F(StrToDateTest, ReadsTheShortDateOrder)
{
    // With 2026 as the current year, two-digit years fall between 1977 and 2076: "76" gives 2076
    // and "77" gives 1977. One digit works the same way, so "5" is 2005, but four digits are taken
    // literally and "0001" is the year 1. A missing year means 2026.
    const struct
    {
        const char *text;
        DateTime value;
    } cases[] = {
        {"12/21/2026", at(2026, 12, 21)}, {"1/2/2026", at(2026, 1, 2)},
        {"01/02/2026", at(2026, 1, 2)},   {" 2/29/2024 ", at(2024, 2, 29)},
        {"12/21/26", at(2026, 12, 21)},   {"1/1/76", at(2076, 1, 1)},
        {"1/1/77", at(1977, 1, 1)},       {"1/1/00", at(2000, 1, 1)},
        {"1/1/99", at(1999, 1, 1)},       {"1/1/5", at(2005, 1, 1)},
        {"12/21", at(2026, 12, 21)},      {"7/3/1998", at(1998, 7, 3)},
        {"12/31/9999", at(9999, 12, 31)}, {"1/1/0001", at(1, 1, 1)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(strToDate(c.text, RegionalSettings::us()), c.value) << c.text;
        DateTime out = -1;
        EXPECT_TRUE(tryStrToDate(c.text, out, RegionalSettings::us()));
        EXPECT_EQ(out, c.value);
    }
}

TEST_F(StrToDateTest, OtherOrdersAndSeparators)
{
    RegionalSettings european = RegionalSettings::us();
    // The short date format decides the order of the fields, so "3.7" is 3 July here. The
    // separator must match the settings too, and slashes are refused.
    european.shortDateFormat = "dd.mm.yyyy";
    european.dateSeparator = '.';
    EXPECT_EQ(strToDate("21.12.2026", european), at(2026, 12, 21));
    EXPECT_EQ(strToDate("3.7", european), at(2026, 7, 3));
    EXPECT_THROW(strToDate("12/21/2026", european), EConvertError);

    RegionalSettings iso = RegionalSettings::us();
    iso.shortDateFormat = "yyyy-MM-dd";
    iso.dateSeparator = '-';
    EXPECT_EQ(strToDate("2026-12-21", iso), at(2026, 12, 21));
    // With the year first in the format, two fields are still read as month and day.
    EXPECT_EQ(strToDate("12-21", iso), at(2026, 12, 21));
}

TEST_F(StrToDateTest, RejectsEverythingElseWithTheText)
{
    // The whole text must be one date: a time after it, a fourth field, an empty field or a sign
    // is refused. Days are checked against the month and leap year, so 29 February fails for 2023.
    for (const char *text :
         {"", "  ", "2/30/2024", "2/29/2023", "13/1/2026", "0/1/2026", "1/0/2026",
          "12/21/2026 10:30", "12", "12/21/2026/1", "a/b/c", "12//2026", "/12/2026", "12/21/",
          "123/1/2026", "1/1/10000", "12-21-2026", "+1/2/2026", "Dec 21, 2026"}) {
        DateTime out = -1;
        EXPECT_FALSE(tryStrToDate(text, out, RegionalSettings::us())) << text;
        EXPECT_EQ(out, -1);
        try {
            strToDate(text, RegionalSettings::us());
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const EConvertError &error) {
            EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' is not a valid date");
        }
    }
}

// Steps of 17 days touch about 1,500 dates over 70 years, in varying days and months, without
// trying each day. The assertion stops the loop at the first date that fails.
TEST_F(StrToDateTest, FormattedDatesReadBack)
{
    // What the date edits show ("ddddd") must read back as the same day.
    for (DateTime day = at(1990, 1, 1); day < at(2060, 1, 1); day += 17)
        ASSERT_EQ(strToDate(formatDateTime("ddddd", day)), day) << formatDateTime("ddddd", day);
}

TEST(ReadBackDateFormat, WidensEveryYearToFourDigits)
{
    struct Case
    {
        const char *shortFormat, *expected;
    };
    // A run of "y" of any length becomes four, but the quoted 'yy' is literal text and stays. A
    // format with no year gets "/yyyy" at its end, as "d/m" shows.
    const Case cases[] = {
        {"m/d/yy", "m/d/yyyy"},           {"dd/mm/yy", "dd/mm/yyyy"},
        {"M/d/yyyy", "M/d/yyyy"},         {"y/m/d", "yyyy/m/d"},
        {"yyy-mm-dd", "yyyy-mm-dd"},      {"d/m/YY", "d/m/yyyy"},
        {"'yy' d/m/yy", "'yy' d/m/yyyy"}, {"d/m", "d/m/yyyy"},
    };
    for (const Case &c : cases) {
        RegionalSettings settings;
        settings.shortDateFormat = c.shortFormat;
        EXPECT_EQ(readBackDateFormat(settings), c.expected) << c.shortFormat;
    }
}

// The short patterns of the United States and of Germany both have a two-digit year; a date
// shown for reading back must come back as the same day across the whole range of days.
TEST_F(StrToDateTest, ReadBackDatesSurviveTwoDigitYearLocales)
{
    // Under the fixed clock a two-digit year would lose the century: 15 January 1950 shown as
    // "1/15/50" would read back as 2050. Both years are among the days for that reason.
    RegionalSettings usShort = RegionalSettings::us();
    usShort.shortDateFormat = "m/d/yy";
    RegionalSettings german = RegionalSettings::us();
    german.shortDateFormat = "dd/mm/yy";
    german.dateSeparator = '.';
    const DateTime days[] = {at(1, 1, 1),      at(99, 12, 31), at(1950, 1, 15), at(1976, 2, 29),
                             at(2049, 12, 31), at(2050, 1, 1), at(2077, 7, 4),  at(9999, 12, 31)};
    for (const RegionalSettings &settings : {usShort, german}) {
        for (const DateTime day : days) {
            // The widened pattern is used only for showing. Reading goes by the unchanged short
            // format, which must therefore accept four year digits where it has "yy" itself.
            const std::string shown = formatDateTime(readBackDateFormat(settings), day, settings);
            EXPECT_EQ(strToDate(shown, settings), day) << shown;
        }
    }
    // The year must be padded to four digits, since a bare "1" would be read as 2001.
    EXPECT_EQ(formatDateTime(readBackDateFormat(german), at(1, 1, 1), german), "01.01.0001");
    // A short format without any year still reads back in the shown date's year.
    RegionalSettings noYear = german;
    // Reading must accept a year as a third field although the format names none. Without the
    // added year, 1950 would come back as 2026.
    noYear.shortDateFormat = "dd/mm";
    EXPECT_EQ(strToDate(formatDateTime(readBackDateFormat(noYear), at(1950, 3, 7), noYear), noYear),
              at(1950, 3, 7));
    EXPECT_EQ(formatDateTime(readBackDateFormat(usShort), at(1950, 1, 15), usShort), "1/15/1950");
}

TEST(IntToStrTest, Decimal)
{
    EXPECT_EQ(intToStr(0), "0");
    EXPECT_EQ(intToStr(-42), "-42");
    // This number does not fit in 32 bits, so the parameter must be wider.
    EXPECT_EQ(intToStr(9'000'000'000LL), "9000000000");
}

} // namespace
} // namespace dayvex
