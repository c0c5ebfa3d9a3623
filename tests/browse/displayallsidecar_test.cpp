// Display All with a sidecar: the full titles in the shown lines, and a delete and an undelete
// that keep the item's extras.
#include "browse/displaylists.h"
#include "items/itemcommands.h"
#include "platform/regional.h"
#include "support/itemsfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dayvex::displayallsidecar {
namespace {

// The first appointment deleted and restored as Display All does it, then read afresh.
ItemCommands deletedAndRestored(test::ItemsFolder &folder)
{
    TApptRecord buffer;
    folder.items.apptFile().read(0, buffer);
    deleteListedItem(folder.items.apptFile(), 0, buffer);
    restoreListedItem(folder.items.apptFile(), 0, buffer);
    ItemCommands reader(folder.dir.folder());
    reader.selectAppt(0);
    return reader;
}

// A new appointment "Team" every Monday at 9:00 from 4 January 2027.
void saveWeeklyTeam(ItemCommands &items)
{
    EnteredAppt weekly{
        .dateText = "01/04/2027", .timeText = "09:00 am", .title = "Team", .notes = ""};
    weekly.repeat = presetRule(RepeatKind::Weekly, encodeDate(2027, 1, 4));
    items.newAppt();
    items.saveAppt(weekly);
}

TEST(DisplayAllWithSidecar, ShowsFullTitlesAndKeepsTheExtrasOverDeleteAndUndelete)
{
    test::ItemsFolder folder(encodeDate(2026, 12, 24));
    ItemCommands &items = folder.items;
    const std::string title = "Ραντεβού στον οδοντίατρο";
    items.newAppt();
    items.saveAppt({.dateText = "12/24/2026",
                    .timeText = "09:00 am",
                    .title = title,
                    .notes = "",
                    .utf8 = true,
                    .endTimeText = "09:45 am"});
    items.newAppt();
    items.saveAppt(
        {.dateText = "12/24/2026", .timeText = "10:00 am", .title = "Plain", .notes = ""});

    DisplayAllList list(DisplayAllList::Kind::Appointments);
    list.fill(items.apptFile());
    ASSERT_EQ(list.count(), 2u);
    std::vector<std::string> shown;
    for (std::size_t row = 0; row < list.count(); ++row)
        shown.push_back(list.fullShownText(row));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{" 12/24/26 A 09:00 am " + title,
                                               " 12/24/26 A 10:00 am Plain"}));

    const ItemCommands reader = deletedAndRestored(folder);
    EXPECT_EQ(reader.currentApptTitle(), title);
    ASSERT_TRUE(reader.CurrentApptExtras.end);
}

TEST(DisplayAllWithSidecar, ShowsASeriesOnceWithItsRuleAndKeepsItOverDeleteAndUndelete)
{
    test::ItemsFolder folder(encodeDate(2027, 1, 1));
    ItemCommands &items = folder.items;
    saveWeeklyTeam(items);
    items.deleteAppt(0, "20270118T090000", OccurrenceScope::ThisOne);
    items.newAppt();
    items.saveAppt({.dateText = "01/05/2027", .timeText = "", .title = "Once", .notes = ""});

    DisplayAllList list(DisplayAllList::Kind::Appointments);
    list.fill(items.apptFile());
    ASSERT_EQ(list.count(), 2u);
    for (std::size_t row = 0; row < list.count(); ++row)
        EXPECT_EQ(list.ruleInWords(row), list.position(row) == 0 ? "Every week on Monday" : "");

    const ItemCommands reader = deletedAndRestored(folder);
    ASSERT_TRUE(reader.currentApptRepeats());
    EXPECT_NE(reader.CurrentApptExtras.icalText.find("EXDATE"), std::string::npos);
}

// A series' row shows the date of its first occurrence: the record's date, unless that
// occurrence was deleted, when the next one left stands there, as the row's "Only this one"
// deletes it.
TEST(DisplayAllWithSidecar, ASeriesRowShowsItsFirstOccurrenceLeft)
{
    struct Case
    {
        std::vector<std::string> deleted; // recurrence ids
        std::string shown;
    };
    const Case cases[] = {
        {{}, " 01/04/27 A 09:00 am Team"},
        {{"20270118T090000"}, " 01/04/27 A 09:00 am Team"},
        {{"20270104T090000"}, " 01/11/27 A 09:00 am Team"},
        {{"20270104T090000", "20270111T090000"}, " 01/18/27 A 09:00 am Team"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        test::ItemsFolder folder(encodeDate(2027, 1, 1));
        ItemCommands &items = folder.items;
        saveWeeklyTeam(items);
        for (const std::string &id : c.deleted)
            items.deleteAppt(0, id, OccurrenceScope::ThisOne);

        DisplayAllList list(DisplayAllList::Kind::Appointments);
        list.fill(items.apptFile());
        ASSERT_EQ(list.count(), 1u);
        EXPECT_EQ(list.fullShownText(0), c.shown);
        // The line itself, which the selection reads back, stays the record's.
        EXPECT_EQ(list.shownText(0), " 01/04/27 A 09:00 am Team");
    }
}

} // namespace
} // namespace dayvex::displayallsidecar
