#include "platform/zonerules.h"

#include "items/localzone.h"
#include "support/filebytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace dayvex {
namespace {

using test::readFile;

// glibc's reading of the same zone, under TZ in this one thread (test::LocalZone), is the
// reference.
std::int64_t glibcOffsetAt(std::int64_t instant)
{
    const auto t = static_cast<std::time_t>(instant);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
}

// Every six hours and a few minutes from 1900 to 2100: the transitions of the file and the
// years after them, which the POSIX rule gives (northern and southern summers, half-hour
// offsets and summers, a summer below the standard time).
TEST(ZoneRules, OffsetsAgreeWithTheSystemsReadingOfTheZone)
{
    for (const char *zone : {"America/New_York", "Australia/Sydney", "Australia/Lord_Howe",
                             "Asia/Kathmandu", "Europe/Dublin", "Pacific/Chatham",
                             "America/Sao_Paulo", "UTC", "Europe/Berlin", "Asia/Tokyo"}) {
        SCOPED_TRACE(zone);
        const std::shared_ptr<const ZoneRules> rules = ZoneRules::named(zone);
        ASSERT_TRUE(rules);
        const test::LocalZone glibc(zone);
        int wrong = 0;
        for (std::int64_t t = -2208988800LL; t < 4102444800LL && wrong < 5; t += 6 * 3600 + 420) {
            if (rules->offsetAt(t) != glibcOffsetAt(t)) {
                ADD_FAILURE() << "at " << t << ": " << rules->offsetAt(t) << " against "
                              << glibcOffsetAt(t);
                ++wrong;
            }
        }
    }
}

// A file with no transitions at all (as a slim zone file can be for a zone whose rule never
// changed): the POSIX rule alone, checked against glibc reading the same rule.
TEST(ZoneRules, AFileOfOnlyTheRuleFollowsTheRule)
{
    const auto header = [](char version, std::uint32_t types, std::uint32_t chars) {
        std::string h = "TZif";
        h += version;
        h += std::string(15, '\0');
        for (std::uint32_t n : {0u, 0u, 0u, 0u, types, chars})
            for (int shift = 24; shift >= 0; shift -= 8)
                h += static_cast<char>((n >> shift) & 0xff);
        return h;
    };
    const std::string type("\xff\xff\xb9\xb0\x00\x00", 6); // -18000 s, standard, name at 0
    for (const char *rule : {"EST5EDT,M3.2.0,M11.1.0", "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",
                             "AEST-10AEDT,M10.1.0,M4.1.0/3", "XST5XDT,J60/2,300/2"}) {
        SCOPED_TRACE(rule);
        std::string bytes = header('2', 1, 4) + type + std::string("EST\0", 4);
        bytes += header('2', 1, 4) + type + std::string("EST\0", 4);
        bytes += std::string("\n") + rule + "\n";
        const std::optional<ZoneRules> rules = ZoneRules::parse(bytes);
        ASSERT_TRUE(rules);
        const test::LocalZone glibc(rule);
        for (std::int64_t t = 946684800; t < 4102444800LL; t += 3 * 3600 + 60)
            ASSERT_EQ(rules->offsetAt(t), glibcOffsetAt(t)) << "at " << t;
    }
}

TEST(ZoneRules, ClockTimesThatAreSkippedOrShownTwice)
{
    const std::shared_ptr<const ZoneRules> ny = ZoneRules::named("America/New_York");
    ASSERT_TRUE(ny);
    const std::int64_t march8_2026 = 1772928000; // 2026-03-08 00:00 as if UTC
    const std::int64_t nov1_2026 = 1793491200;   // 2026-11-01 00:00 as if UTC
    struct Case
    {
        std::int64_t wall, instant;
    } cases[] = {
        {march8_2026 + 3600, march8_2026 + 3600 + 5 * 3600},         // 01:00 EST
        {march8_2026 + 9000, march8_2026 + 9000 + 5 * 3600},         // 02:30 skipped: 03:30 EDT
        {march8_2026 + 3 * 3600, march8_2026 + 3 * 3600 + 4 * 3600}, // 03:00 EDT
        {nov1_2026 + 5400, nov1_2026 + 5400 + 4 * 3600},             // 01:30 twice: the first, EDT
        {nov1_2026 + 3 * 3600, nov1_2026 + 3 * 3600 + 5 * 3600},     // 03:00 EST
        {4102444800LL + 12 * 3600, 4102444800LL + 17 * 3600},        // 2100-01-01 noon, by the rule
    };
    for (const Case &c : cases)
        EXPECT_EQ(ny->instantOf(c.wall), c.instant) << "wall " << c.wall;
}

TEST(ZoneRules, DamagedFilesAndNamesThatAreNoZonesGiveNone)
{
    const std::string bytes = readFile("/usr/share/zoneinfo/America/New_York");
    ASSERT_GT(bytes.size(), 100u);
    ASSERT_TRUE(ZoneRules::parse(bytes));
    // Cut anywhere inside the data: none, never a read past the end.
    for (std::size_t size = 0; size < bytes.size() - 40; size += 7)
        EXPECT_FALSE(ZoneRules::parse(bytes.substr(0, size))) << size;
    std::string junk = bytes;
    junk[0] = 'X';
    EXPECT_FALSE(ZoneRules::parse(junk));
    EXPECT_FALSE(ZoneRules::parse(std::string(5000, '\xff')));
    for (const char *name : {"", "Nowhere/Atlantis", "../../etc/passwd", "/etc/localtime",
                             "America/New York", "America"})
        EXPECT_FALSE(ZoneRules::named(name)) << name;
}

} // namespace
} // namespace dayvex
