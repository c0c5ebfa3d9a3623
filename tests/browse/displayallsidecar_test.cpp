// Display All with a sidecar: the full titles in the shown lines, and a delete and an undelete
// that keep the item's extras.
#include "browse/displaylists.h"
#include "items/itemcommands.h"
#include "platform/regional.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace dayvex::displayallsidecar {
namespace {

TEST(DisplayAllWithSidecar, ShowsFullTitlesAndKeepsTheExtrasOverDeleteAndUndelete)
{
    setRegional(RegionalSettings::us());
    test::TempFolder dir;
    ItemCommands items(dir.folder());
    items.createMissingFiles();
    items.SelectedDate = encodeDate(2026, 12, 24);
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

    TApptRecord buffer;
    items.apptFile().read(0, buffer);
    deleteListedItem(items.apptFile(), 0, buffer);
    restoreListedItem(items.apptFile(), 0, buffer);
    ItemCommands reader(dir.folder());
    reader.selectAppt(0);
    EXPECT_EQ(reader.currentApptTitle(), title);
    ASSERT_TRUE(reader.CurrentApptExtras.end);
}

TEST(DisplayAllWithSidecar, ShowsASeriesOnceWithItsRuleAndKeepsItOverDeleteAndUndelete)
{
    setRegional(RegionalSettings::us());
    test::TempFolder dir;
    ItemCommands items(dir.folder());
    items.createMissingFiles();
    items.SelectedDate = encodeDate(2027, 1, 1);
    EnteredAppt weekly{
        .dateText = "01/04/2027", .timeText = "09:00 am", .title = "Team", .notes = ""};
    weekly.repeat = presetRule(RepeatKind::Weekly, encodeDate(2027, 1, 4));
    items.newAppt();
    items.saveAppt(weekly);
    items.deleteAppt(0, "20270118T090000", OccurrenceScope::ThisOne);
    items.newAppt();
    items.saveAppt({.dateText = "01/05/2027", .timeText = "", .title = "Once", .notes = ""});

    DisplayAllList list(DisplayAllList::Kind::Appointments);
    list.fill(items.apptFile());
    ASSERT_EQ(list.count(), 2u);
    for (std::size_t row = 0; row < list.count(); ++row)
        EXPECT_EQ(list.ruleInWords(row), list.position(row) == 0 ? "Every week on Monday" : "");

    TApptRecord buffer;
    items.apptFile().read(0, buffer);
    deleteListedItem(items.apptFile(), 0, buffer);
    restoreListedItem(items.apptFile(), 0, buffer);
    ItemCommands reader(dir.folder());
    reader.selectAppt(0);
    ASSERT_TRUE(reader.currentApptRepeats());
    EXPECT_NE(reader.CurrentApptExtras.icalText.find("EXDATE"), std::string::npos);
}

} // namespace
} // namespace dayvex::displayallsidecar
