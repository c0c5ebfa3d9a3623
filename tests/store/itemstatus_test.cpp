#include "store/itemstatus.h"

#include <gtest/gtest.h>

namespace dayvex {
namespace {

// The stored bytes are a file format: a renamed or renumbered enumerator must not move them.
TEST(ItemStatus, EveryStatusKeepsItsStoredByte)
{
    struct Case
    {
        ItemStatus status;
        const char *stored;
    };
    const Case cases[] = {{ItemStatus::Active, "A"},        {ItemStatus::Done, "X"},
                          {ItemStatus::Deleted, "D"},       {ItemStatus::Critical, "1"},
                          {ItemStatus::Important, "2"},     {ItemStatus::ShouldBeDone, "3"},
                          {ItemStatus::GetAroundToIt, "4"}, {ItemStatus::Telephone, "T"}};
    for (const Case &c : cases) {
        EXPECT_EQ(statusCode(c.status), c.stored);
        EXPECT_EQ(statusByte(c.status), static_cast<unsigned char>(c.stored[0]));
        EXPECT_TRUE(hasStatus(c.stored, c.status));
    }
    // A field matches only the whole one-byte code, never a longer or differently cased text.
    EXPECT_FALSE(hasStatus("XX", ItemStatus::Done));
    EXPECT_FALSE(hasStatus("x", ItemStatus::Done));
    EXPECT_FALSE(hasStatus("", ItemStatus::Done));
}

// Each open priority goes out as its iCalendar PRIORITY and comes back unchanged; the values
// between them come back as the priority above; everything else is no priority.
TEST(ItemStatus, ToDoPrioritiesMapToCalendarPrioritiesAndBack)
{
    struct Case
    {
        const char *stored;
        int calendar;
    };
    for (const Case &c : {Case{"1", 1}, Case{"2", 3}, Case{"3", 5}, Case{"4", 7}}) {
        EXPECT_EQ(calendarPriorityOf(c.stored), c.calendar) << c.stored;
        EXPECT_EQ(statusCode(toDoPriorityOfCalendar(c.calendar)), c.stored) << c.calendar;
    }
    for (const char *none : {"T", "X", "D", "A", "", "5", "12"})
        EXPECT_EQ(calendarPriorityOf(none), 0) << "'" << none << "'";

    const char *expected[] = {"2", "1", "1", "2", "2", "3", "3", "4", "4", "4", "2"};
    for (int priority = 0; priority <= 10; ++priority)
        EXPECT_EQ(statusCode(toDoPriorityOfCalendar(priority)), expected[priority]) << priority;
    EXPECT_EQ(toDoPriorityOfCalendar(-1), kDefaultToDoPriority);
}

} // namespace
} // namespace dayvex
