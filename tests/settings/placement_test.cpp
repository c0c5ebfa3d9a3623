/*
 * Checks how a window's place is stored in a ProfileFile section and read back, which show
 * commands are known, and how a rectangle is brought back onto the screens. Rectangles are left,
 * top, right and bottom edges, not widths and heights. The last two tests run a table of cases
 * through one function each.
 */
#include "settings/placement.h"

#include "settings/profilefile.h"

#include <gtest/gtest.h>

#include <climits>

namespace dayvex {
namespace {

TEST(Placement, KeysAreWrittenInOrderAndReadOverTheCurrentPlacement)
{
    ProfileFile p;
    WindowPlacement w;
    w.normal = {288, 148, 948, 671};
    writePlacement(p, "Main Form", w, false);
    // Only normal was set, so the flags, show command and four -1 values are what an untouched
    // WindowPlacement holds. The comparison covers the order of the keys too.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Flags", "0"},
        {"ShowCmd", "1"},
        {"MinMaxPos", "-1,-1,-1,-1"},
        {"NormPos", "288,148,948,671"},
        {"Visible", "0"},
    };
    EXPECT_EQ(p.entries("Main Form"), expected);
    writePlacement(p, "Main Form", w, true);
    EXPECT_EQ(p.read("Main Form", "Visible"), "1");

    // A short list replaces only the numbers it has: 10 and 20 become left and top, while 3 and 4
    // stay from current. A show command that is no number leaves the current 3.
    p.write("Main Form", "NormPos", "10,20");
    p.write("Main Form", "ShowCmd", "junk");
    WindowPlacement current;
    current.normal = {1, 2, 3, 4};
    current.showCmd = 3;
    const WindowPlacement r = readPlacement(p, "Main Form", current);
    EXPECT_EQ(r.normal, (PlacementRect{10, 20, 3, 4}));
    EXPECT_EQ(r.showCmd, 3);
}

TEST(Placement, ShowCommandsSelectTheWindowState)
{
    struct Case
    {
        int cmd;
        bool known;
        ShowState state;
    } cases[] = {
        {1, true, ShowState::Normal},    {5, true, ShowState::Normal},
        {9, true, ShowState::Normal},    {2, true, ShowState::Minimized},
        {6, true, ShowState::Minimized}, {3, true, ShowState::Maximized},
        {0, false, ShowState::Normal},   {4, false, ShowState::Normal},
        {-7, false, ShowState::Normal},  {100000, false, ShowState::Normal},
    };
    for (const Case &c : cases) {
        ShowState s = ShowState::Normal;
        EXPECT_EQ(showStateOf(c.cmd, s), c.known) << c.cmd;
        // For an unknown command only the false result counts; the state in those rows is not
        // compared.
        if (c.known) {
            EXPECT_EQ(s, c.state) << c.cmd;
        }
    }
}

TEST(Placement, RectanglesOffEveryScreenMoveOntoTheNearest)
{
    const std::vector<PlacementRect> screens{{0, 0, 1024, 768}, {1024, 0, 2944, 1080}};
    struct Case
    {
        const char *what;
        PlacementRect in;
        PlacementRect out;
    } cases[] = {
        {"on the first screen", {288, 148, 948, 671}, {288, 148, 948, 671}},
        {"across both screens", {900, 100, 1300, 400}, {900, 100, 1300, 400}},
        {"mostly off the right edge, grip still shown",
         {2880, 10, 3500, 300},
         {2880, 10, 3500, 300}},
        {"right of every screen", {4000, 100, 4660, 623}, {2284, 100, 2944, 623}},
        {"above the screens", {100, -900, 760, -377}, {100, 0, 760, 523}},
        {"title bar above the top", {100, -30, 760, 493}, {100, 0, 760, 523}},
        {"from a larger monitor", {-5000, -5000, 5000, 5000}, {0, 0, 1024, 768}},
        {"far left, near the first", {-3000, 300, -2400, 700}, {0, 300, 600, 700}},
        {"absurd numbers", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 1024, 768}},
        {"on screen but absurdly large", {10, 10, INT_MAX, INT_MAX}, {10, 10, 2954, 1090}},
    };
    // A moved rectangle keeps its size where it fits: 4000 to 4660 is 660 wide, so against the
    // right edge at 2944 it starts at 2284. One that starts on a screen but is too large is cut to
    // the extent of both screens, 2944 by 1080, which from 10,10 ends at 2954,1090. The INT_MIN to
    // INT_MAX row has a width that does not fit in an int.
    for (const Case &c : cases)
        EXPECT_EQ(fitOntoScreens(c.in, screens), c.out) << c.what;
    // With no screens to fit onto, the rectangle comes back unchanged.
    EXPECT_EQ(fitOntoScreens({5, 5, 10, 10}, {}), (PlacementRect{5, 5, 10, 10}));
}

} // namespace
} // namespace dayvex
