/*
 * Checks the table that ties a priority's radio index to its caption and to the short code kept in
 * the record. Codes and indexes outside the table fall back to Important.
 */
#include "editors/todopriority.h"

#include <gtest/gtest.h>

namespace dayvex {
namespace {

TEST(ToDoPriority, RadioIndexAndCodeMapBothWays)
{
    struct Case
    {
        int index;
        const char *caption;
        const char *code;
    };
    const Case cases[] = {{0, "Critical", "1"},       {1, "Important", "2"},
                          {2, "Should be done", "3"}, {3, "Get around to it", "4"},
                          {4, "Telephone", "T"},      {5, "Done", "X"}};
    for (const Case &c : cases) {
        EXPECT_EQ(priorityCaption(c.index), c.caption);
        EXPECT_EQ(priorityCode(c.index), c.code);
        EXPECT_EQ(priorityIndex(c.code), c.index);
    }
}

TEST(ToDoPriority, UnlistedCodesSelectImportant)
{
    // Matching is exact: lower-case x and t do not count as X and T, and 12 is not read as 1.
    for (const char *code : {"D", "", "5", "x", "t", "12", "?"})
        EXPECT_EQ(priorityIndex(code), kDefaultPriorityIndex) << "'" << code << "'";
    EXPECT_EQ(priorityCode(priorityIndex("D")), "2");
}

TEST(ToDoPriority, IndexOutsideTheGroupWritesTheDefault)
{
    EXPECT_EQ(priorityCode(-1), "2");
    EXPECT_EQ(priorityCode(6), "2");
    // The caption has no such fallback and comes back empty.
    EXPECT_EQ(priorityCaption(6), "");
}

} // namespace
} // namespace dayvex
