// Repeating items through the commands and the day lists: occurrences listed and marked on
// their days, the scopes of Save, Done and Delete on one occurrence, carry-forward of open
// to-do occurrences, and a record changed where the sidecar did not see it.
#include "items/agenda.h"
#include "items/daylists.h"
#include "items/itemcommands.h"
#include "items/itemsearch.h"
#include "items/seriestext.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/regional.h"
#include "store/datafolder.h"
#include "store/itemstatus.h"
#include "store/seriesdays.h"
#include "store/sidecar.h"
#include "store/sqlitedatabase.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace dayvex {
namespace {

std::string dateText(DateTime d)
{
    return formatDateTime("ddddd", d);
}

RepeatRule rule(RepeatKind kind, DateTime start)
{
    return presetRule(kind, start);
}

std::vector<std::string> idsBetween(const std::string &text, DateTime from, DateTime to)
{
    std::vector<std::string> ids;
    for (const Occurrence &o : Series(text).between(dayOf(from), dayOf(to)))
        ids.push_back(o.recurrenceId);
    return ids;
}

// A split keeps every occurrence once: the ended series up to the occurrence, the following one
// from it, with its count lessened and the overrides and exceptions on their side of the split.
TEST(SeriesText, ASplitKeepsEachOccurrenceOnItsSide)
{
    const std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:s\r\n"
                             "DTSTART:20270104T090000\r\nSUMMARY:Team\r\n"
                             "RRULE:FREQ=WEEKLY;COUNT=6\r\nEXDATE:20270111T090000\r\n"
                             "EXDATE:20270201T090000\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:s\r\n"
                             "RECURRENCE-ID:20270125T090000\r\nDTSTART:20270126T100000\r\n"
                             "SUMMARY:Moved\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const DateTime from = encodeDate(2027, 1, 1), to = encodeDate(2027, 3, 31);
    const SeriesSplit split = splitSeries(text, "20270118T090000", "t");
    EXPECT_EQ(idsBetween(split.ended, from, to), (std::vector<std::string>{"20270104T090000"}));
    EXPECT_EQ(idsBetween(split.following, from, to),
              (std::vector<std::string>{"20270118T090000", "20270125T090000", "20270208T090000"}));
    EXPECT_EQ(split.first, encodeDate(2027, 1, 18) + encodeTime(9, 0, 0, 0));
    EXPECT_EQ(splitFrom(split.following), "s");
    EXPECT_TRUE(splitFrom(split.ended).empty());
    // Left out, the moved occurrence's override goes with it.
    const std::string leftOut = withExdate(split.following, "20270125T090000");
    EXPECT_EQ(idsBetween(leftOut, from, to),
              (std::vector<std::string>{"20270118T090000", "20270208T090000"}));
    EXPECT_EQ(leftOut.find("Moved"), std::string::npos);
    // A split at the first occurrence is no split.
    EXPECT_THROW(splitSeries(text, "20270104T090000", "t"), ECalendarError);
}

TEST(SeriesText, AnOverrideMadeForAnOccurrenceGoesBackInPlaceOfItsOld)
{
    const std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:s\r\n"
                             "DTSTART:20270104T090000\r\nSUMMARY:Team\r\n"
                             "RRULE:FREQ=WEEKLY;COUNT=4\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const DateTime from = encodeDate(2027, 1, 1), to = encodeDate(2027, 3, 31);
    // The override overrideFor makes is one component without a calendar around it.
    std::string moved = overrideFor(text, "20270111T090000");
    const std::size_t start = moved.find("DTSTART:20270111T090000");
    ASSERT_NE(start, std::string::npos) << moved;
    moved.replace(start, 23, "DTSTART:20270112T140000");
    const std::string once = withOverride(text, moved);
    EXPECT_EQ(idsBetween(once, from, to),
              (std::vector<std::string>{"20270104T090000", "20270111T090000", "20270118T090000",
                                        "20270125T090000"}));
    EXPECT_NE(once.find("20270112T140000"), std::string::npos);
    // Given again, it takes the place of the one already there.
    const std::string twice = withOverride(once, overrideFor(once, "20270111T090000"));
    std::size_t overrides = 0;
    for (std::size_t at = twice.find("RECURRENCE-ID"); at != std::string::npos;
         at = twice.find("RECURRENCE-ID", at + 1))
        ++overrides;
    EXPECT_EQ(overrides, 1u);
    EXPECT_THROW(withOverride(text, "BEGIN:VEVENT\r\nUID:x\r\nEND:VEVENT\r\n"), ECalendarError);
}

class SeriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setRegional(RegionalSettings::us());
        setFixedClock(encodeDate(2027, 1, 1) + 0.5);
        items.SelectedDate = encodeDate(2027, 1, 1);
        items.createMissingFiles();
    }
    void TearDown() override { setClock({}); }

    int newAppt(DateTime day, const std::string &title, const RepeatRule &r,
                const std::string &time = "09:00 am")
    {
        items.newAppt();
        EnteredAppt e{dateText(day), time, title, "", false, true};
        e.repeat = r;
        items.saveAppt(e);
        return items.EditApptRecNo = items.apptFile().count() - 1;
    }

    int newToDo(DateTime day, const std::string &title, const RepeatRule &r)
    {
        items.newToDo();
        EnteredToDo e{dateText(day), title, "", "2", true};
        e.repeat = r;
        items.saveToDo(e);
        return items.EditToDoRecNo = items.toDoFile().count() - 1;
    }

    AppointmentList appts(DateTime day)
    {
        return buildAppointmentList(kept, items.apptFile(), day, day + 0.4);
    }
    ToDoList toDos(DateTime day) { return buildToDoList(kept, items.toDoFile(), day); }

    // The days of a month whose appointment mark is set.
    std::set<int> markedDays(DateTime inMonth)
    {
        appts(inMonth);
        std::set<int> days;
        for (int d = 1; d <= 31; ++d)
            if (kept.ApptDayMarks[static_cast<std::size_t>(d)].kind == 0)
                days.insert(d);
        return days;
    }

    // The recurrence id of the only line of a day's appointment list.
    std::string onlyOccurrence(DateTime day)
    {
        const AppointmentList list = appts(day);
        EXPECT_EQ(list.lines.size(), 1u);
        return list.lines.empty() ? std::string() : list.recurrenceIds.front();
    }

    test::TempFolder dir;
    ItemCommands items{dir.folder()};
    DayListState kept;
};

TEST_F(SeriesTest, AWeeklySeriesWithAnExceptionIsListedAndMarkedOnItsDays)
{
    const DateTime monday = encodeDate(2027, 1, 4);
    const int recNo = newAppt(monday, "Team", rule(RepeatKind::Weekly, monday));
    EXPECT_EQ(markedDays(monday), (std::set<int>{4, 11, 18, 25}));

    const std::string third = onlyOccurrence(encodeDate(2027, 1, 18));
    EXPECT_EQ(third, "20270118T090000");
    items.deleteAppt(recNo, third, OccurrenceScope::ThisOne);
    EXPECT_EQ(markedDays(monday), (std::set<int>{4, 11, 25}));
    EXPECT_TRUE(appts(encodeDate(2027, 1, 18)).lines.empty());

    const AppointmentList list = appts(encodeDate(2027, 1, 25));
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_TRUE(list.repeats.front());
    EXPECT_EQ(lineRecNo(list.lines.front()), recNo);
    EXPECT_NE(list.lines.front().find("09:00 am Team"), std::string::npos);
    // Every weekday but Monday is free, and the record itself is no line of its own.
    EXPECT_TRUE(appts(encodeDate(2027, 1, 5)).lines.empty());
    EXPECT_EQ(appts(monday).lines.size(), 1u);
}

TEST_F(SeriesTest, MonthEndsAndLeapDaysFallOnlyWhereTheCalendarHasThem)
{
    const DateTime jan31 = encodeDate(2027, 1, 31);
    newAppt(jan31, "Rent", rule(RepeatKind::Monthly, jan31));
    EXPECT_EQ(markedDays(encodeDate(2027, 2, 1)), std::set<int>{});
    EXPECT_EQ(markedDays(encodeDate(2027, 3, 1)), std::set<int>{31});
    EXPECT_EQ(markedDays(encodeDate(2027, 4, 1)), std::set<int>{});

    const DateTime leap = encodeDate(2028, 2, 29);
    newAppt(leap, "Birthday", rule(RepeatKind::Yearly, leap), "");
    for (int year : {2029, 2030, 2031})
        EXPECT_EQ(markedDays(encodeDate(year, 2, 1)), std::set<int>{}) << year;
    EXPECT_EQ(markedDays(encodeDate(2032, 2, 1)), std::set<int>{29});
}

TEST_F(SeriesTest, TodaysOccurrenceIsInTheAlarmTable)
{
    const DateTime start = encodeDate(2026, 12, 1);
    newAppt(start, "Stand-up", rule(RepeatKind::Daily, start), "10:30 am");
    const DateTime today = encodeDate(2027, 1, 13);
    buildAppointmentList(kept, items.apptFile(), encodeDate(2027, 3, 1), today + 0.3);
    ASSERT_EQ(kept.TodayApptCount, 1);
    EXPECT_EQ(kept.TodayAppts[0].title, "Stand-up");
    EXPECT_EQ(kept.TodayAppts[0].timeText, "10:30 am");
    EXPECT_NEAR(kept.TodayAppts[0].time, encodeTime(10, 30, 0, 0), 1e-9);
}

TEST_F(SeriesTest, SaveOfOneOccurrenceTheFollowingOrAll)
{
    const DateTime monday = encodeDate(2027, 1, 4);
    const int recNo = newAppt(monday, "Team", rule(RepeatKind::Weekly, monday));
    const auto titleOn = [&](DateTime day) {
        const AppointmentList list = appts(day);
        return list.lines.empty() ? std::string("-") : visibleLinePart(list.lines.front());
    };
    const auto edit = [&](DateTime occurrenceDay, DateTime to, const std::string &title,
                          OccurrenceScope scope) {
        items.selectAppt(recNo, onlyOccurrence(occurrenceDay));
        items.editAppt(recNo, false);
        ASSERT_TRUE(items.currentApptRepeats());
        EnteredAppt e{dateText(to), "09:00 am", title, "", false, true};
        e.repeat = items.currentApptRule();
        items.saveAppt(e, scope);
    };

    // Only this one: moved a day later under another title; the others stay.
    edit(encodeDate(2027, 1, 11), encodeDate(2027, 1, 12), "Moved", OccurrenceScope::ThisOne);
    EXPECT_EQ(titleOn(encodeDate(2027, 1, 11)), "-");
    EXPECT_NE(titleOn(encodeDate(2027, 1, 12)).find("Moved"), std::string::npos);
    EXPECT_NE(titleOn(encodeDate(2027, 1, 18)).find("Team"), std::string::npos);
    EXPECT_EQ(items.apptFile().count(), 1);

    // All of them: the title changes on every occurrence but the one changed on its own.
    edit(encodeDate(2027, 1, 18), encodeDate(2027, 1, 18), "Team meeting", OccurrenceScope::All);
    EXPECT_NE(titleOn(encodeDate(2027, 1, 4)).find("Team meeting"), std::string::npos);
    EXPECT_NE(titleOn(encodeDate(2027, 1, 25)).find("Team meeting"), std::string::npos);
    EXPECT_NE(titleOn(encodeDate(2027, 1, 12)).find("Moved"), std::string::npos);

    // This and the following: a second record from the 25th on, the first series ends before.
    edit(encodeDate(2027, 1, 25), encodeDate(2027, 1, 25), "Planning",
         OccurrenceScope::ThisAndFollowing);
    ASSERT_EQ(items.apptFile().count(), 2);
    EXPECT_EQ(items.EditApptRecNo, 1);
    EXPECT_NE(titleOn(encodeDate(2027, 1, 18)).find("Team meeting"), std::string::npos);
    for (DateTime day : {encodeDate(2027, 1, 25), encodeDate(2027, 2, 1), encodeDate(2027, 3, 1)}) {
        const AppointmentList list = appts(day);
        ASSERT_EQ(list.lines.size(), 1u) << dateText(day);
        EXPECT_EQ(lineRecNo(list.lines.front()), 1);
        EXPECT_NE(list.lines.front().find("Planning"), std::string::npos);
    }
    // The first record still holds the series' first occurrence.
    TApptRecord first;
    items.apptFile().read(0, first);
    EXPECT_EQ(first.ApptDate, monday);
    EXPECT_EQ(first.ApptTitle, "Team meeting");
}

// The split writes the new series first, then ends the old one. Stopped between the two (the
// state a kill leaves there), the lists already show the split whole: no occurrence twice.
TEST_F(SeriesTest, ASplitStoppedBetweenItsTwoWritesListsEachOccurrenceOnce)
{
    const DateTime monday = encodeDate(2027, 1, 4);
    const int recNo = newAppt(monday, "Team", rule(RepeatKind::Weekly, monday));
    items.selectAppt(recNo);
    const SeriesSplit split =
        splitSeries(items.CurrentApptExtras.icalText, "20270118T090000", "following@test");
    TApptRecord following = items.CurrentAppt;
    following.ApptDate = encodeDate(2027, 1, 18);
    ItemExtras extras;
    extras.uid = "following@test";
    extras.icalText = split.following;
    Sidecar(DataFolder(dir.folder()), Sidecar::Access::ReadWrite)
        .write(items.apptFile(), std::nullopt, following, extras);

    for (const auto &[day, owner] :
         std::vector<std::pair<DateTime, int>>{{encodeDate(2027, 1, 11), 0},
                                               {encodeDate(2027, 1, 18), 1},
                                               {encodeDate(2027, 2, 1), 1}}) {
        const AppointmentList list = appts(day);
        ASSERT_EQ(list.lines.size(), 1u) << dateText(day);
        EXPECT_EQ(lineRecNo(list.lines.front()), owner) << dateText(day);
        const OneDayLists agenda(items.apptFile(), items.toDoFile(), day);
        ASSERT_EQ(agenda.lists().appts.size(), 1u) << dateText(day);
        EXPECT_EQ(agenda.lists().appts[0].recNo, owner);
    }
}

TEST_F(SeriesTest, DeleteOfTheFollowingEndsTheSeriesAndOfAllDeletesTheRecord)
{
    const DateTime monday = encodeDate(2027, 1, 4);
    const int recNo = newAppt(monday, "Team", rule(RepeatKind::Weekly, monday));
    items.deleteAppt(recNo, onlyOccurrence(encodeDate(2027, 1, 18)),
                     OccurrenceScope::ThisAndFollowing);
    EXPECT_EQ(markedDays(monday), (std::set<int>{4, 11}));
    EXPECT_EQ(markedDays(encodeDate(2027, 2, 1)), std::set<int>{});
    // Undo takes the step back.
    ASSERT_TRUE(items.undo());
    EXPECT_EQ(markedDays(monday), (std::set<int>{4, 11, 18, 25}));

    items.deleteAppt(recNo, onlyOccurrence(encodeDate(2027, 1, 11)), OccurrenceScope::All);
    EXPECT_EQ(markedDays(monday), std::set<int>{});
    TApptRecord record;
    items.apptFile().read(recNo, record);
    EXPECT_EQ(record.ApptStatus, "D");
}

TEST_F(SeriesTest, AnOpenToDoOccurrenceCarriesForwardAndDoneMakesTheNextOneDue)
{
    const DateTime start = encodeDate(2027, 1, 4);
    const int recNo = newToDo(start, "Water the plants", rule(RepeatKind::Weekly, start));
    // Not done on the 4th: it is still listed on the 8th, once.
    ToDoList list = toDos(encodeDate(2027, 1, 8));
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.recurrenceIds.front(), "20270104");
    // On the 11th the open one of the 4th and the 11th's own.
    list = toDos(encodeDate(2027, 1, 11));
    ASSERT_EQ(list.lines.size(), 2u);

    items.SelectedDate = encodeDate(2027, 1, 8);
    items.toDoDone(recNo, "20270104", OccurrenceScope::ThisOne);
    list = toDos(encodeDate(2027, 1, 8));
    EXPECT_TRUE(list.lines.empty());
    list = toDos(encodeDate(2027, 1, 12));
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.recurrenceIds.front(), "20270111");
    // The done one shows as done on its own day; the record stays open.
    list = toDos(start);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines.front().substr(1, 1), statusCode(ItemStatus::Done));
    TToDoRecord record;
    items.toDoFile().read(recNo, record);
    EXPECT_EQ(record.ToDoStatus, "2");
    EXPECT_EQ(record.ToDoDate, start);
}

// Every open occurrence of the past carries forward on its own line, in the window's list and
// in the terminal's, until it is done; doing one leaves the others.
TEST_F(SeriesTest, ItsFirstOpenOccurrenceCarriesForwardUntilDoneAndThenTheNextIsDue)
{
    const DateTime start = encodeDate(2027, 1, 4);
    const int recNo = newToDo(start, "Water the plants", rule(RepeatKind::Weekly, start));
    const auto idsOn = [this](DateTime day) {
        const ToDoList list = toDos(day);
        std::set<std::string> window(list.recurrenceIds.begin(), list.recurrenceIds.end());
        EXPECT_EQ(window.size(), list.lines.size());
        const OneDayLists terminal(items.apptFile(), items.toDoFile(), day);
        std::set<std::string> listed;
        for (std::size_t i = 0; i < terminal.lists().toDos.size(); ++i)
            listed.insert(std::string(terminal.lists().toDos[i].recurrenceId));
        EXPECT_EQ(listed, window) << dateText(day);
        return window;
    };
    struct Case
    {
        DateTime day;
        std::set<std::string> ids;
    };
    // A day lists its own occurrence and, carried forward, the first one still open.
    const Case open[] = {
        {encodeDate(2027, 1, 3), {}},
        {encodeDate(2027, 1, 4), {"20270104"}},
        {encodeDate(2027, 1, 10), {"20270104"}},
        {encodeDate(2027, 1, 25), {"20270104", "20270125"}},
        {encodeDate(2027, 1, 26), {"20270104"}},
    };
    for (const Case &c : open)
        EXPECT_EQ(idsOn(c.day), c.ids) << dateText(c.day);

    items.SelectedDate = encodeDate(2027, 1, 26);
    items.toDoDone(recNo, "20270111", OccurrenceScope::ThisOne);
    EXPECT_EQ(idsOn(encodeDate(2027, 1, 26)), (std::set<std::string>{"20270104"}));
    // Done, it shows on its own day only, as done.
    EXPECT_EQ(idsOn(encodeDate(2027, 1, 11)), (std::set<std::string>{"20270104", "20270111"}));
    // The first open one done, the next that is not done is due.
    items.toDoDone(recNo, "20270104", OccurrenceScope::ThisOne);
    EXPECT_EQ(idsOn(encodeDate(2027, 1, 26)), (std::set<std::string>{"20270118"}));
    EXPECT_EQ(idsOn(encodeDate(2027, 1, 19)), (std::set<std::string>{"20270118"}));
    EXPECT_EQ(idsOn(encodeDate(2027, 1, 11)), (std::set<std::string>{"20270111"}));
}

TEST_F(SeriesTest, ARecordMovedBehindTheSidecarsBackIsOneItemAgain)
{
    const DateTime monday = encodeDate(2027, 1, 4);
    const int recNo = newAppt(monday, "Team", rule(RepeatKind::Weekly, monday));
    TApptRecord record;
    items.apptFile().read(recNo, record);
    record.ApptDate = encodeDate(2027, 1, 6);
    items.apptFile().overwrite(recNo, record);
    EXPECT_EQ(markedDays(monday), std::set<int>{6});
    const AppointmentList list = appts(encodeDate(2027, 1, 6));
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_FALSE(list.repeats.front());
    items.selectAppt(recNo);
    EXPECT_FALSE(items.currentApptRepeats());
}

TEST_F(SeriesTest, TheTerminalListShowsTheOccurrencesOfTheDate)
{
    const DateTime monday = encodeDate(2027, 1, 4);
    newAppt(monday, "Team", rule(RepeatKind::Weekly, monday));
    newToDo(monday, "Report", rule(RepeatKind::Monthly, monday));
    const OneDayLists lists(items.apptFile(), items.toDoFile(), encodeDate(2027, 2, 1));
    ASSERT_EQ(lists.lists().appts.size(), 1u);
    EXPECT_EQ(lists.lists().appts[0].title, "Team");
    EXPECT_EQ(lists.lists().appts[0].recurrenceId, "20270201T090000");
    EXPECT_TRUE(lists.lists().appts[0].repeats);
    // The to-do of 4 January is still open, and the one of 4 February not yet due.
    ASSERT_EQ(lists.lists().toDos.size(), 1u);
    EXPECT_EQ(lists.lists().toDos[0].recurrenceId, "20270104");
    const OneDayLists before(items.apptFile(), items.toDoFile(), encodeDate(2027, 1, 5));
    EXPECT_EQ(before.lists().appts.size(), 0u);
}

// The terminal's lists put the occurrences among the other items where the window does: by
// the whole line, letters without regard to case, among many items before and after them.
TEST_F(SeriesTest, TheTerminalListPutsOccurrencesAmongTheOtherItemsAsTheWindowDoes)
{
    const DateTime first = encodeDate(2027, 1, 4);
    const char *const titles[] = {"apples", "Apples", "Bread", "bread", "Cheese", "Milk",
                                  "milk",   "Rice",   "Tea",   "yarn",  "Zebra",  "zinc"};
    const char *const priorities[] = {"1", "2", "3"};
    for (int i = 0; i < 36; ++i) {
        const DateTime day = first + i % 12;
        items.newToDo();
        items.saveToDo({dateText(day), titles[i % 12], "", priorities[i % 3], true});
        items.newAppt();
        items.saveAppt({dateText(first + 14), i % 2 == 0 ? "09:00 am" : "02:30 pm",
                        titles[(i * 5) % 12], "", false, true});
    }
    // Series whose titles meet the others', before, between and after them.
    newToDo(first, "Apples", rule(RepeatKind::Weekly, first));
    newToDo(first + 1, "Bread", rule(RepeatKind::Daily, first + 1));
    newToDo(first + 2, "aardvark", rule(RepeatKind::Weekly, first + 2));
    newToDo(first + 3, "zz top", rule(RepeatKind::Daily, first + 3));
    newAppt(first, "Milk", rule(RepeatKind::Weekly, first));
    newAppt(first, "Apples", rule(RepeatKind::Daily, first), "02:30 pm");
    newAppt(first, "zinc", rule(RepeatKind::Daily, first), "11:00 pm");
    for (const DateTime day : {first, first + 7, first + 14, first + 20}) {
        const ToDoList toDoList = toDos(day);
        const AppointmentList apptList = appts(day);
        const OneDayLists terminal(items.apptFile(), items.toDoFile(), day);
        const auto linesOf = [](const ListedLines &listed) {
            std::vector<std::string> lines, ids;
            for (std::size_t i = 0; i < listed.size(); ++i) {
                lines.push_back(lineText(listed[i]));
                ids.emplace_back(listed[i].recurrenceId);
            }
            return std::pair(lines, ids);
        };
        const auto [toDoLines, toDoIds] = linesOf(terminal.lists().toDos);
        EXPECT_EQ(toDoLines, toDoList.lines) << dateText(day);
        EXPECT_EQ(toDoIds, toDoList.recurrenceIds) << dateText(day);
        const auto [apptLines, apptIds] = linesOf(terminal.lists().appts);
        EXPECT_EQ(apptLines, apptList.lines) << dateText(day);
        EXPECT_EQ(apptIds, apptList.recurrenceIds) << dateText(day);
    }
}

TEST_F(SeriesTest, SearchFindsASeriesOnceWithItsNextDate)
{
    const DateTime monday = encodeDate(2027, 1, 4);
    newAppt(monday, "Team", rule(RepeatKind::Weekly, monday));
    RepeatRule twice = rule(RepeatKind::Daily, monday);
    twice.end = RepeatEnd::AfterCount;
    twice.count = 2;
    newAppt(monday, "Team lunch", twice, "12:30 pm");
    setFixedClock(encodeDate(2027, 1, 13) + 0.5);
    const std::vector<SearchMatch> found = searchItems(items.apptFile(), items.toDoFile(), "team");
    ASSERT_EQ(found.size(), 2u);
    // Newest first: the weekly one's next occurrence, then the lunch's last one.
    EXPECT_EQ(found[0].title, "Team");
    EXPECT_EQ(found[0].date, encodeDate(2027, 1, 18));
    EXPECT_EQ(found[0].time, "09:00 am");
    EXPECT_TRUE(found[0].repeats);
    EXPECT_EQ(found[1].title, "Team lunch");
    EXPECT_EQ(found[1].date, encodeDate(2027, 1, 5));
    EXPECT_TRUE(found[1].repeats);
}

// The window keeps the occurrences it expanded; the terminal's list and search then need no
// iCalendar library for the days kept, and say so (printing nothing) for the others. They
// never write the database.
TEST_F(SeriesTest, TheTerminalCommandsReadTheOccurrencesTheWindowKept)
{
    const DateTime monday = encodeDate(2027, 1, 4);
    newAppt(monday, "Team", rule(RepeatKind::Weekly, monday));
    newToDo(monday, "Report", rule(RepeatKind::Monthly, monday));
    const std::string folder = dir.folder();
    const auto agenda = [&folder](const char *date, SeriesExpander expander, std::string &out) {
        std::ostringstream o, e;
        const int status = runAgenda(folder, date, o, e, expander);
        out = o.str();
        return status;
    };
    std::string listed, expanded;
    // Nothing kept yet: the list needs the library.
    ASSERT_EQ(agenda("2027-02-01", nullptr, listed), kSeriesLibraryNeeded);
    EXPECT_EQ(listed, "");
    std::ostringstream searched, err;
    EXPECT_EQ(runSearch(folder, "Team", searched, err, nullptr), kSeriesLibraryNeeded);

    appts(monday);
    toDos(monday);
    const std::string db = DataFolder(folder).sidecar();
    const auto bytesOf = [](const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytesOf(db) + bytesOf(db + "-wal");
    ASSERT_EQ(agenda("2027-02-01", nullptr, listed), 0);
    ASSERT_EQ(agenda("2027-02-01", expandSeries, expanded), 0);
    EXPECT_EQ(listed, expanded);
    EXPECT_NE(listed.find("Team"), std::string::npos);
    EXPECT_NE(listed.find("Report"), std::string::npos);
    std::ostringstream found;
    EXPECT_EQ(runSearch(folder, "Team", found, err, nullptr), 0) << err.str();
    EXPECT_NE(found.str().find("Team"), std::string::npos);
    // Past the kept years the series is expanded again.
    EXPECT_EQ(agenda("2045-02-06", nullptr, listed), kSeriesLibraryNeeded);
    EXPECT_EQ(before, bytesOf(db) + bytesOf(db + "-wal"));
}

// A series changed is a new calendar text: the window keeps its new occurrences and lets go of
// the old text's, and lists the changed series at once.
TEST_F(SeriesTest, AChangedSeriesIsKeptAnewAndItsOldOccurrencesGo)
{
    const DateTime monday = encodeDate(2027, 1, 4);
    const int recNo = newAppt(monday, "Team", rule(RepeatKind::Weekly, monday));
    EXPECT_EQ(markedDays(monday), (std::set<int>{4, 11, 18, 25}));
    const std::string db = DataFolder(dir.folder()).sidecar();
    const auto keptRows = [&db] {
        return SeriesDays::read(db, ItemFile::Appointments, SeriesDays::localZone()).size();
    };
    EXPECT_EQ(keptRows(), 1u);
    // The build's own write of them leaves what it read standing.
    EXPECT_EQ(kept.sidecar.stamp, sidecarStamp(db));
    EXPECT_FALSE(keepSeriesOccurrences(kept, std::chrono::milliseconds(0)));
    items.SelectedDate = encodeDate(2027, 1, 11);
    items.deleteAppt(recNo, "20270111T090000", OccurrenceScope::ThisOne);
    EXPECT_EQ(markedDays(monday), (std::set<int>{4, 18, 25}));
    EXPECT_EQ(keptRows(), 1u);

    // Damaged kept bytes are expanded from the text and made again by the next window.
    {
        const SqliteDatabase damage(db, SqliteDatabase::Open::ReadWrite, "test");
        damage.exec("UPDATE series_days SET occurrences = 'K'");
    }
    kept = DayListState{};
    EXPECT_EQ(markedDays(monday), (std::set<int>{4, 18, 25}));
    const auto rows = SeriesDays::read(db, ItemFile::Appointments, SeriesDays::localZone());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(KeptOccurrences::decode(rows.begin()->second));
}

} // namespace
} // namespace dayvex
