/*
 * Checks the percentages of free memory, disk space and file handles, and the text they are shown
 * as. The calculations take plain numbers or the text of meminfo, so edge cases can be given
 * without depending on the machine; only the last test reads the real one. A figure that cannot be
 * worked out is an empty optional, which the text shows as n/a.
 */
#include "settings/systemresources.h"

#include "platform/regional.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace dayvex {
namespace {

struct TextCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char *name;
    std::optional<double> percent;
    const char *text;
};

class ResourceText : public ::testing::TestWithParam<TextCase>
{
protected:
    // The expected texts have a point as decimal sign, so the regional settings are fixed first.
    void SetUp() override { setRegional(RegionalSettings::us()); }
};

TEST_P(ResourceText, FormatsOneDecimalABlankAndAPercentSign)
{
    EXPECT_EQ(resourceText(GetParam().percent), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ResourceText,
    ::testing::Values(TextCase{"Zero", 0.0, "0.0 %"}, TextCase{"Hundred", 100.0, "100.0 %"},
                      TextCase{"EightyFive", 85.0, "85.0 %"},
                      TextCase{"RoundsToOneDecimal", 33.333333, "33.3 %"},
                      TextCase{"RoundsUp", 99.96, "100.0 %"}, TextCase{"Small", 0.04, "0.0 %"},
                      TextCase{"Unknown", std::nullopt, "n/a"}),
    [](const ::testing::TestParamInfo<TextCase> &p) { return std::string(p.param.name); });

TEST(PercentFree, IsAShareKeptWithinZeroToHundred)
{
    EXPECT_DOUBLE_EQ(*percentFree(1, 4), 25.0);
    EXPECT_DOUBLE_EQ(*percentFree(0, 4), 0.0);
    EXPECT_DOUBLE_EQ(*percentFree(5, 4), 100.0) << "more free than total is all free";
    EXPECT_FALSE(percentFree(0, 0).has_value()) << "no total, no figure";
    const auto big = std::numeric_limits<std::uint64_t>::max();
    // Half of the largest 64-bit number: multiplying by 100 in that type before dividing would
    // overflow.
    EXPECT_DOUBLE_EQ(*percentFree(big / 2, big), 50.0);
}

TEST(FreeMemory, IsTheAvailableShareOfTheTotalFromMeminfo)
{
    const char *meminfo = "MemTotal:       16000000 kB\n"
                          "MemFree:         1000000 kB\n"
                          "MemAvailable:    4000000 kB\n"
                          "Buffers:          200000 kB\n";
    // 4000000 of 16000000 is 25 percent; taking MemFree instead would give 6.25.
    EXPECT_DOUBLE_EQ(*freeMemoryFromMeminfo(meminfo), 25.0);
}

TEST(FreeMemory, MissingOrDamagedLinesGiveNoFigure)
{
    EXPECT_FALSE(freeMemoryFromMeminfo("").has_value());
    EXPECT_FALSE(freeMemoryFromMeminfo("MemTotal: 100 kB\nMemFree: 50 kB\n").has_value())
        << "MemFree is not what a new program can have";
    EXPECT_FALSE(freeMemoryFromMeminfo("MemTotal: x kB\nMemAvailable: 5 kB\n").has_value());
    EXPECT_FALSE(freeMemoryFromMeminfo("MemTotal: 0 kB\nMemAvailable: 0 kB\n").has_value());
    // A key that merely starts like another is not it.
    EXPECT_FALSE(freeMemoryFromMeminfo("MemTotalX: 100 kB\nMemAvailable: 5 kB\n").has_value());
    // The lines may come in either order, with a tab, a carriage return or no final line end: 50
    // of 200 is 25.
    EXPECT_DOUBLE_EQ(*freeMemoryFromMeminfo("MemAvailable:\t50 kB\r\nMemTotal: 200 kB"), 25.0);
}

TEST(FreeHandles, AreTheUnusedShareOfTheLimit)
{
    EXPECT_DOUBLE_EQ(*freeHandlesPercent(256, 1024, false), 75.0);
    EXPECT_DOUBLE_EQ(*freeHandlesPercent(1024, 1024, false), 0.0);
    // More handles in use than the limit gives 0, not a negative share.
    EXPECT_DOUBLE_EQ(*freeHandlesPercent(2000, 1024, false), 0.0);
    // With the last argument true, a limit of 0 means all free; with false, as below, it gives no
    // figure.
    EXPECT_DOUBLE_EQ(*freeHandlesPercent(10, 0, true), 100.0);
    EXPECT_FALSE(freeHandlesPercent(0, 0, false).has_value());
}

TEST(SystemResources, ThisMachineGivesThreeFiguresWithinRange)
{
    const SystemResources r = readSystemResources(std::filesystem::temp_directory_path().string());
    for (const auto &figure : {r.freeMemory, r.freeDiskSpace, r.freeFileHandles}) {
        ASSERT_TRUE(figure.has_value());
        EXPECT_GE(*figure, 0.0);
        EXPECT_LE(*figure, 100.0);
    }
    // This test has a few handles open, far fewer than any limit.
    EXPECT_GT(*r.freeFileHandles, 50.0);
    // A folder that does not exist leaves the disk figure empty and raises no error.
    EXPECT_FALSE(readSystemResources("/no/such/folder/at/all").freeDiskSpace.has_value());
}

} // namespace
} // namespace dayvex
