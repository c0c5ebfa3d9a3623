#include "browse/listprintlayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dayvex {
namespace {

// An appointment line as the list holds it: status, time, title, 55 blanks, record number.
std::string apptLine(const std::string &time, const std::string &title, int recNo)
{
    return " A " + time + " " + title + std::string(55, ' ') + std::to_string(recNo);
}

std::vector<std::string> numberedLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(" 1 Item " + std::to_string(i) + std::string(60, ' ') + std::to_string(i));
    return lines;
}

TEST(ListPrintLayout, LineStepDividesThePageIntoWholeLines)
{
    struct Case
    {
        int pageHeight, textHeight, lines, step;
    };
    const Case cases[] = {
        {1000, 30, 33, 30},  // 33 lines of 30 pixels; the remainder stays unused
        {1000, 300, 3, 333}, // the step grows to spread the lines over the page
        {12600, 268, 47, 268},
        {100, 200, 1, 100}, // a text taller than the page: one line per page, not none
        {0, 0, 1, 1},       // a device that reports nothing divides by nothing
    };
    for (const Case &c : cases) {
        const ListPrintLayout layout = layoutListPrint(c.pageHeight, c.textHeight, "H", {"x"});
        EXPECT_EQ(layout.linesPerPage, c.lines) << c.pageHeight << "/" << c.textHeight;
        EXPECT_EQ(layout.step, c.step) << c.pageHeight << "/" << c.textHeight;
    }
}

TEST(ListPrintLayout, HeadingThenAnEmptyLineThenTheLinesWithoutTheirRecordNumbers)
{
    const std::vector<std::string> lines = {apptLine("09:30 am", "Dentist", 7),
                                            apptLine("01:00 pm", "Lunch", 12345)};
    const ListPrintLayout layout = layoutListPrint(1000, 30, "Appointments for 3/5/2024", lines);
    ASSERT_EQ(layout.pages.size(), 1u);
    const auto &texts = layout.pages[0].texts;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].x, 10);
    EXPECT_EQ(texts[0].y, 0);
    EXPECT_EQ(texts[0].text, "Appointments for 3/5/2024");
    EXPECT_EQ(texts[1].x, 30);
    EXPECT_EQ(texts[1].y, 60);
    // Record 7: the number and six of the 55 blanks before it are gone.
    EXPECT_EQ(texts[1].text, " A 09:30 am Dentist" + std::string(49, ' '));
    EXPECT_EQ(texts[2].x, 30);
    EXPECT_EQ(texts[2].y, 90);
    EXPECT_EQ(texts[2].text, " A 01:00 pm Lunch" + std::string(53, ' '));
}

TEST(ListPrintLayout, CutsSevenCharactersEvenFromShortLines)
{
    EXPECT_EQ(listPrintText(" T Call" + std::string(60, ' ') + "3"),
              " T Call" + std::string(54, ' '));
    EXPECT_EQ(listPrintText("1234567"), "");
    EXPECT_EQ(listPrintText("abc"), "");
    EXPECT_EQ(listPrintText(""), "");
}

TEST(ListPrintLayout, AnEmptyListPrintsTheHeadingAlone)
{
    const ListPrintLayout layout = layoutListPrint(1000, 30, "To Do List for Mar 5, 2024", {});
    ASSERT_EQ(layout.pages.size(), 1u);
    ASSERT_EQ(layout.pages[0].texts.size(), 1u);
    EXPECT_EQ(layout.pages[0].texts[0].text, "To Do List for Mar 5, 2024");
}

// A page of 33 lines holds the heading, the empty line and 31 list lines; every further page
// holds 33 list lines from its top.
TEST(ListPrintLayout, LongListsGoOnOverFurtherPagesWithEveryLinePrintedOnce)
{
    struct Case
    {
        int lines;
        std::vector<std::size_t> perPage;
    };
    const Case cases[] = {
        {31, {32}},              // exactly one page: heading and 31 lines
        {32, {32, 1}},           // one line more starts a second page
        {64, {32, 33}},          // the second page full
        {120, {32, 33, 33, 23}}, // 31 + 33 + 33 + 23
    };
    for (const Case &c : cases) {
        const std::vector<std::string> lines = numberedLines(c.lines);
        const ListPrintLayout layout = layoutListPrint(1000, 30, "Heading", lines);
        ASSERT_EQ(layout.pages.size(), c.perPage.size()) << c.lines << " lines";
        std::vector<std::string> printed;
        for (std::size_t p = 0; p < layout.pages.size(); ++p) {
            const auto &texts = layout.pages[p].texts;
            EXPECT_EQ(texts.size(), c.perPage[p]) << "page " << p + 1;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (p == 0 && i == 0) {
                    EXPECT_EQ(texts[i].text, "Heading");
                    continue;
                }
                // Later pages start at the top with the same step; no heading again.
                const int slot = static_cast<int>(p == 0 ? i + 1 : i);
                EXPECT_EQ(texts[i].y, slot * 30) << "page " << p + 1 << " text " << i;
                EXPECT_LT(texts[i].y + 30, 1001);
                EXPECT_EQ(texts[i].x, 30);
                printed.push_back(texts[i].text);
            }
        }
        ASSERT_EQ(printed.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(printed[i], listPrintText(lines[i]));
    }
}

TEST(ListPrintLayout, HeadingsFollowTheirOwnDatePatterns)
{
    const DateTime date = encodeDate(2024, 3, 5);
    const DateTime morning = date + encodeTime(9, 0, 0, 0);
    const RegionalSettings us = RegionalSettings::us();
    EXPECT_EQ(apptPrintHeading(date, us), "Appointments for 3/5/2024");
    // The calendar's date carries the time it was set at; the short format then adds it.
    EXPECT_EQ(apptPrintHeading(morning, us), "Appointments for 3/5/2024 9:00:00 AM");
    EXPECT_EQ(toDoPrintHeading(morning, us), "To Do List for Mar 5, 2024");
    EXPECT_EQ(toDoPrintHeading(encodeDate(2031, 12, 24), us), "To Do List for Dec 24, 2031");

    RegionalSettings german = us;
    german.shortDateFormat = "dd/mm/yyyy";
    german.dateSeparator = '.';
    german.shortMonthNames[2] = "M\xe4r";
    EXPECT_EQ(apptPrintHeading(date, german), "Appointments for 05.03.2024");
    // The month abbreviations of the to-do heading are the program's own English ones.
    EXPECT_EQ(toDoPrintHeading(date, german), "To Do List for Mar 5, 2024");
}

} // namespace
} // namespace dayvex
