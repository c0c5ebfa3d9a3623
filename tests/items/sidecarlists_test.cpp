// The lists, the terminal agenda and the search with a sidecar: full titles, spans, hints and
// overdue to-do items; a folder whose records were changed behind the sidecar's back shows the
// records' values; the commands that only read never make or write the sidecar.
#include "items/agenda.h"
#include "items/alarmchoice.h"
#include "items/daylists.h"
#include "items/itemcommands.h"
#include "items/itemsearch.h"
#include "items/listextras.h"
#include "items/reminderschedule.h"
#include "platform/clock.h"
#include "platform/regional.h"
#include "store/datafolder.h"
#include "store/sidecar.h"
#include "store/sqlitedatabase.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

namespace dayvex::sidecarlists {
namespace {

namespace fs = std::filesystem;

const DateTime kDay = encodeDate(2026, 12, 24);
const std::string kTrip = "Ταξίδι στη Θεσσαλονίκη";
const std::string kCall = "Call → Zürich office";

class SidecarListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setRegional(RegionalSettings::us());
        setFixedClock(kDay + 0.5);
        items.SelectedDate = kDay;
        items.createMissingFiles();
        // 0: three days, all day; 1: a timed call with an end; 2: a plain appointment.
        items.newAppt();
        items.saveAppt({.dateText = "12/24/2026",
                        .timeText = "",
                        .title = kTrip,
                        .notes = "Σημειώσεις",
                        .utf8 = true,
                        .endDateText = "12/26/2026"});
        items.newAppt();
        items.saveAppt({.dateText = "12/25/2026",
                        .timeText = "09:00 am",
                        .title = kCall,
                        .notes = "",
                        .utf8 = true,
                        .endTimeText = "10:30 am"});
        items.newAppt();
        items.saveAppt(
            {.dateText = "12/25/2026", .timeText = "11:00 am", .title = "Lunch", .notes = ""});
        // To-do items: overdue, due later, no due date.
        items.newToDo();
        items.saveToDo({.dateText = "12/20/2026",
                        .title = "Tax return",
                        .notes = "",
                        .priority = "1",
                        .dueDateText = "12/22/2026"});
        items.newToDo();
        items.saveToDo({.dateText = "12/20/2026",
                        .title = "Cards",
                        .notes = "",
                        .priority = "2",
                        .dueDateText = "12/31/2026"});
    }
    void TearDown() override { setClock({}); }

    DayLists lists(DateTime day)
    {
        return buildDayLists(state, items.apptFile(), items.toDoFile(), day, now());
    }
    std::string agenda(const std::string &date)
    {
        std::ostringstream out, err;
        EXPECT_EQ(runAgenda(dir.folder(), date, out, err), 0) << err.str();
        return out.str();
    }

    test::TempFolder dir;
    ItemCommands items{dir.folder()};
    DayListState state;
};

TEST_F(SidecarListsTest, ASpanIsListedOnEveryDayAndMarkedOnEach)
{
    for (int offset : {0, 1, 2}) {
        SCOPED_TRACE(offset);
        const DayLists l = lists(kDay + offset);
        ASSERT_GE(l.appts.fullLines.size(), 1u);
        bool found = false;
        for (const std::string &line : l.appts.fullLines)
            found = found || line.find(kTrip) != std::string::npos;
        EXPECT_TRUE(found);
        EXPECT_EQ(state.ApptDayMarks[static_cast<std::size_t>(24 + offset)].kind, 0);
    }
    EXPECT_EQ(lists(kDay + 3).appts.lines.size(), 0u);
    EXPECT_EQ(state.ApptDayMarks[27].kind, -1);
    EXPECT_EQ(state.ApptDayMarks[25].count, 3);
}

TEST_F(SidecarListsTest, LinesKeepTheirFormatWithTheFullTitle)
{
    const DayLists l = lists(kDay + 1);
    ASSERT_EQ(l.appts.lines.size(), 3u);
    for (std::size_t i = 0; i < l.appts.lines.size(); ++i) {
        // The same record number at the end, behind the same gap.
        EXPECT_EQ(lineRecNo(l.appts.fullLines[i]), lineRecNo(l.appts.lines[i]));
    }
    const auto at = [&](int recNo) {
        for (std::size_t i = 0; i < l.appts.lines.size(); ++i)
            if (lineRecNo(l.appts.lines[i]) == recNo)
                return i;
        return std::size_t(99);
    };
    EXPECT_EQ(l.appts.fullLines[at(1)],
              " A 09:00 am " + kCall + std::string(kApptLineGap, ' ') + "1");
    EXPECT_EQ(l.appts.hints[at(1)], kCall + "\n09:00 am - 10:30 am");
    EXPECT_EQ(l.appts.hints[at(0)], kTrip + "\n12/24/2026 - 12/26/2026");
    EXPECT_EQ(l.appts.hints[at(2)], "Lunch\n11:00 am");
}

TEST_F(SidecarListsTest, AnOpenToDoPastItsDueDateIsOverdue)
{
    const DayLists l = lists(kDay);
    ASSERT_EQ(l.toDos.lines.size(), 2u);
    for (std::size_t i = 0; i < l.toDos.lines.size(); ++i) {
        const bool tax = l.toDos.lines[i].find("Tax return") != std::string::npos;
        EXPECT_EQ(l.toDos.overdue[i], tax) << l.toDos.lines[i];
        EXPECT_NE(l.toDos.hints[i].find(tax ? "Overdue since 12/22/2026" : "Due 12/31/2026"),
                  std::string::npos);
    }
    items.selectToDo(0);
    items.toDoDone(0);
    const DayLists after = lists(kDay);
    for (std::size_t i = 0; i < after.toDos.lines.size(); ++i)
        EXPECT_FALSE(after.toDos.overdue[i]);
}

// The first 19 letters of a UTF-8 text, behind the blank a mark starts with.
std::string markOf(const std::string &title)
{
    std::size_t end = 0;
    for (int letters = 0; end < title.size() && letters < 19; ++letters)
        for (++end; end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80;)
            ++end;
    std::string mark(1, ' ');
    mark.append(title, 0, end);
    return mark;
}

// The calendar's marks, the window's alarm and the reminders (the service's too) name an item
// by its full title, not by the record's "?" letters.
TEST_F(SidecarListsTest, MarksAndRemindersCarryTheFullTitle)
{
    const std::string meeting = "Συνάντηση με τον Αλέξανδρο";
    const std::string errand = "Αγορά δώρων για όλους";
    items.newAppt();
    items.saveAppt({.dateText = "12/24/2026",
                    .timeText = "03:00 pm",
                    .title = meeting,
                    .notes = "",
                    .utf8 = true});
    items.newToDo();
    items.saveToDo(
        {.dateText = "12/23/2026", .title = errand, .notes = "", .priority = "1", .utf8 = true});
    lists(kDay);
    // Day 24: the trip's record comes first, the meeting's after it and wins the mark; day 25 is
    // marked by the trip's span, day 26 likewise.
    EXPECT_EQ(state.ApptDayMarks[24].fullText, markOf(meeting));
    EXPECT_EQ(state.ApptDayMarks[26].fullText, markOf(kTrip));
    EXPECT_NE(state.ApptDayMarks[24].text.find('?'), std::string::npos) << "the record's form";
    EXPECT_EQ(state.ToDoDayMarks[23].fullText, markOf(errand));
    EXPECT_EQ(state.ToDoDayMarks[20].fullText, "") << "an ASCII title is the record's";
    EXPECT_EQ(state.ToDoDayMarks[20].text, " Cards");

    const AlarmChoice alarm = chooseAlarm("15", kDay + 0.5, state);
    ASSERT_TRUE(alarm.armed);
    EXPECT_EQ(alarm.fullTitle, meeting);
    const std::vector<Reminder> window =
        remindersOfDay("15", kDay, state.TodayAppts, state.TodayApptCount);
    std::ostringstream err;
    const std::vector<Reminder> service = remindersFromFolder(dir.folder(), "15", kDay + 0.5, err);
    for (const std::vector<Reminder> *reminders : {&window, &service}) {
        ASSERT_EQ(reminders->size(), 1u) << err.str();
        EXPECT_EQ(reminders->front().shownTitle(), meeting);
        std::string text = "Dayvex\r----------------\rYour appointment with ";
        text += meeting;
        text += " is due at 03:00 pm\rCheck your schedule NOW!";
        EXPECT_EQ(remindersText(*reminders), text);
    }
}

TEST_F(SidecarListsTest, TheAgendaAndTheSearchShowTheFullTitles)
{
    const std::string day = agenda("2026-12-25");
    EXPECT_NE(day.find(" A 09:00 am " + kCall + "\n"), std::string::npos) << day;
    EXPECT_NE(day.find(" A  " + kTrip + "\n"), std::string::npos) << day;

    std::ostringstream out, err;
    EXPECT_EQ(runSearch(dir.folder(), "θεσσαλ", out, err), 0);
    EXPECT_EQ(out.str(), "2026-12-24  Appointment             " + kTrip + "\n");
    std::ostringstream notes, err2;
    EXPECT_EQ(runSearch(dir.folder(), "ΣΗΜΕΙΏΣΕΙΣ", notes, err2), 0) << "notes, any case";
}

// Records changed by another program: a title, a date, a deleted record. What they contradict
// is dropped and the records' values are shown; what they leave alone stays.
TEST_F(SidecarListsTest, RecordsChangedBehindTheSidecarsBackWin)
{
    const ApptFile file = items.apptFile();
    TApptRecord trip, call;
    file.read(0, trip);
    file.read(1, call);
    trip.ApptTitle = "Trip (renamed elsewhere)";
    file.overwrite(0, trip);
    call.ApptDate = kDay + 2;
    file.overwrite(1, call);
    // The to-do file cut short: its second record is gone.
    fs::resize_file(DataFolder(dir.folder()).toDoFile(), TToDoRecord::kSize);

    const DayLists l = lists(kDay + 1);
    ASSERT_EQ(l.appts.lines.size(), 2u); // the trip still spans, the call moved away
    for (const std::string &line : l.appts.fullLines)
        EXPECT_EQ(line.find(kTrip), std::string::npos) << line;
    bool renamed = false;
    for (const std::string &line : l.appts.fullLines)
        renamed = renamed || line.find("Trip (renamed elsewhere)") != std::string::npos;
    EXPECT_TRUE(renamed);

    // The call keeps its full title on its new day, but not its end there.
    const DayLists moved = lists(kDay + 2);
    bool withTitle = false;
    for (std::size_t i = 0; i < moved.appts.lines.size(); ++i) {
        if (moved.appts.fullLines[i].find(kCall) == std::string::npos)
            continue;
        withTitle = true;
        EXPECT_EQ(moved.appts.hints[i], kCall + "\n09:00 am");
    }
    EXPECT_TRUE(withTitle);
    EXPECT_EQ(lists(kDay).toDos.lines.size(), 1u);

    // Moved into another month, far from the days its row describes: still found, by its record.
    call.ApptDate = kDay - 60;
    file.overwrite(1, call);
    // A first build reads only its month's rows, later ones every row: both find it.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first build" : "later build");
        DayListState fresh;
        DayListState &used = first ? fresh : state;
        const DayLists far =
            buildDayLists(used, items.apptFile(), items.toDoFile(), kDay - 60, now());
        ASSERT_EQ(far.appts.fullLines.size(), 1u);
        EXPECT_NE(far.appts.fullLines[0].find(kCall), std::string::npos) << far.appts.fullLines[0];
        EXPECT_EQ(used.ApptDayMarks[25].fullText, markOf(kCall));
    }

    const std::string day = agenda("2026-12-25");
    EXPECT_NE(day.find("Trip (renamed elsewhere)"), std::string::npos) << day;
    EXPECT_EQ(day.find(kTrip), std::string::npos) << day;
    std::ostringstream out, err;
    EXPECT_EQ(runSearch(dir.folder(), "Θεσσαλ", out, err), 1) << out.str();
}

// A to-do list of hundreds of lines, some with rows and some without, one whose record was
// renamed elsewhere: each line carries its own row's full title and due date, or none.
TEST_F(SidecarListsTest, ALongToDoListFindsEachLinesOwnRow)
{
    const ToDoFile file = items.toDoFile();
    const int first = file.count();
    constexpr int kItems = 600;
    {
        Sidecar sidecar(DataFolder(dir.folder()), Sidecar::Access::ReadWrite);
        sidecar.begin();
        TToDoRecord open;
        open.ToDoDate = kDay - 1;
        open.ToDoStatus = "1";
        for (int n = 0; n < kItems; ++n) {
            TToDoRecord r = open;
            r.ToDoTitle = "Item " + std::to_string(n);
            ItemExtras x;
            if (n % 3 != 0) {
                x.title = "Στοιχείο ";
                x.title += std::to_string(n);
                x.due = kDay + n % 5;
            }
            sidecar.write(file, std::nullopt, r, x);
        }
        sidecar.commit();
    }
    TToDoRecord renamed;
    file.read(first + 7, renamed);
    renamed.ToDoTitle = "Renamed 7";
    file.overwrite(first + 7, renamed);

    const DayLists l = lists(kDay);
    std::size_t seen = 0;
    for (std::size_t i = 0; i < l.toDos.lines.size(); ++i) {
        const std::string &line = l.toDos.fullLines[i];
        const std::size_t at = line.find("Item ");
        const std::size_t full = line.find("Στοιχείο ");
        if (at == std::string::npos && full == std::string::npos)
            continue;
        const int n = std::stoi(line.substr(at != std::string::npos ? at + 5 : full + 17));
        SCOPED_TRACE(line);
        ++seen;
        EXPECT_EQ(full != std::string::npos, n % 3 != 0) << "a full title exactly with a row";
        EXPECT_EQ(l.toDos.hints[i].find("\nDue ") != std::string::npos, n % 3 != 0);
    }
    EXPECT_EQ(seen, static_cast<std::size_t>(kItems - 1));
    bool renamedShown = false;
    for (const std::string &line : l.toDos.fullLines)
        renamedShown = renamedShown || line.find("Renamed 7") != std::string::npos;
    EXPECT_TRUE(renamedShown);
}

// A stored text on a terminal: every control (C0, DEL, C1 in UTF-8) becomes one "?", wherever
// it stands; tabs and letters of any script stay as they are.
TEST(TerminalText, ControlsBecomeQuestionMarks)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"Κάρτες\tόλους", "Κάρτες\tόλους"},
        {"\x1b[2Jclear", "?[2Jclear"},
        {"end\r\n", "end??"},
        {"a\x7f"
         "b\xc2\x9b"
         "c",
         "a?b?c"},
        {"\xc2\x80\xc2\x9f\xc2\xa0", "??\xc2\xa0"}, // C1 controls, then a no-break space
        {"tail\xc2", "tail\xc2"},                   // a lead byte at the end is no control
    };
    for (const auto &[in, out] : cases) {
        std::string to = "> ";
        appendUtf8ForTerminal(to, in);
        EXPECT_EQ(to, "> " + out) << in;
    }
}

// The agenda's open to-do items carry their full titles as far as their records still hold
// what the rows expect: a title changed elsewhere is the record's; a date changed elsewhere
// leaves the title; of a write killed between its steps, the row its record holds stands.
TEST_F(SidecarListsTest, TheAgendaShowsAToDoItemsFullTitleWhileItsRecordLetsIt)
{
    const std::string cards = "Κάρτες για όλους τους φίλους";
    items.newToDo();
    items.saveToDo({.dateText = "12/21/2026",
                    .title = cards,
                    .notes = "",
                    .priority = "2",
                    .utf8 = true,
                    .dueDateText = "12/31/2026"});
    const ToDoFile file = items.toDoFile();
    const int last = file.count() - 1;
    TToDoRecord saved;
    file.read(last, saved);
    const std::string db = DataFolder(dir.folder()).sidecar();
    // The first step of a write of a new title, as a kill right after it leaves it: the new row
    // pending beside the old one.
    const auto pendingTitle = [&](const std::string &recordTitle) {
        SqliteDatabase(db, SqliteDatabase::Open::ReadWrite, "sidecar")
            .exec(("INSERT INTO item_extras SELECT file, position, 1, first_day, last_day,"
                   " record_date, record_time, '" +
                   recordTitle +
                   "', record_notes, record_status, uid, 'Pending full title', notes,"
                   " end_moment, end_date, tzid, zone_start, zone_end, due, completed, ical_text"
                   " FROM item_extras WHERE file = 'T' AND position = " +
                   std::to_string(last))
                      .c_str());
    };
    struct Case
    {
        const char *what;
        std::function<void(TToDoRecord &)> change;
        std::string shown, hidden;
    };
    const std::vector<Case> cases = {
        {"as written", [](TToDoRecord &) {}, cards, "?"},
        {"date changed elsewhere", [](TToDoRecord &r) { r.ToDoDate -= 3; }, cards, "?"},
        {"title changed elsewhere", [](TToDoRecord &r) { r.ToDoTitle = "Renamed"; }, "Renamed",
         cards},
        {"pending, record not written", [&](TToDoRecord &) { pendingTitle("Pending short"); },
         cards, "Pending full title"},
        {"pending, record written",
         [&](TToDoRecord &r) {
             pendingTitle("Pending short");
             r.ToDoTitle = "Pending short";
         },
         "Pending full title", cards},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TToDoRecord r = saved;
        c.change(r);
        file.overwrite(last, r);
        const std::string day = agenda("2026-12-24");
        EXPECT_NE(day.find(c.shown + "\n"), std::string::npos) << day;
        EXPECT_EQ(day.find(c.hidden + "\n"), std::string::npos) << day;
        EXPECT_NE(day.find("Tax return\n"), std::string::npos) << day;
        file.overwrite(last, saved);
        SqliteDatabase(db, SqliteDatabase::Open::ReadWrite, "sidecar")
            .exec("DELETE FROM item_extras WHERE state = 1");
    }
}

TEST_F(SidecarListsTest, ReadingCommandsNeverWriteTheSidecar)
{
    const std::string db = DataFolder(dir.folder()).sidecar();
    ASSERT_TRUE(fs::exists(db));
    // As a closed window leaves it: no log beside it.
    fs::remove(db + "-wal");
    fs::remove(db + "-shm");
    const auto stamp = fs::last_write_time(db);
    const auto size = fs::file_size(db);
    agenda("2026-12-25");
    std::ostringstream out, err;
    runSearch(dir.folder(), "Lunch", out, err);
    lists(kDay);
    EXPECT_FALSE(fs::exists(db + "-wal"));
    EXPECT_FALSE(fs::exists(db + "-shm"));
    EXPECT_EQ(fs::last_write_time(db), stamp);
    EXPECT_EQ(fs::file_size(db), size);

    // A folder without one keeps having none.
    test::TempFolder plain;
    ItemCommands other(plain.folder());
    other.createMissingFiles();
    other.newAppt();
    other.saveAppt(
        {.dateText = "12/24/2026", .timeText = "09:00 am", .title = "Plain", .notes = ""});
    std::ostringstream o2, e2;
    EXPECT_EQ(runAgenda(plain.folder(), "2026-12-24", o2, e2), 0);
    EXPECT_EQ(runSearch(plain.folder(), "Plain", o2, e2), 0);
    EXPECT_FALSE(fs::exists(DataFolder(plain.folder()).sidecar()));
}

// A log left without its index (a writer killed, a folder copied in part) cannot be read
// without writing one: the reading commands read the database as it stands and still list.
TEST_F(SidecarListsTest, ALogWithoutItsIndexIsLeftAlone)
{
    const std::string db = DataFolder(dir.folder()).sidecar();
    fs::remove(db + "-shm");
    {
        std::FILE *log = std::fopen((db + "-wal").c_str(), "wb");
        std::fputs("not a log a reader could use", log);
        std::fclose(log);
    }
    const std::string day = agenda("2026-12-25");
    EXPECT_NE(day.find(kCall), std::string::npos) << day;
    EXPECT_FALSE(fs::exists(db + "-shm"));
    EXPECT_EQ(fs::file_size(db + "-wal"), 28u);
}

} // namespace
} // namespace dayvex::sidecarlists
