/*
 * Drives the sidecar, a SQLite database that keeps for each record the longer texts, ends, zones
 * and ids the record cannot hold. A row is found by file and position and carries a projection of
 * the record it was written for; the two are compared on reading, so a row for a changed or
 * different record is dropped whole or in part. Most tests write through Sidecar into a temporary
 * folder and read back by position and projection. Some open the database with plain sqlite3 to
 * build states that a kill or another program leaves. The rest check the pure pieces:
 * standingExtras, daySpanOf and AppendedRows.
 */
#include "platform/datetime.h"
#include "store/datafolder.h"
#include "store/folderchange.h"
#include "store/sidecar.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

namespace dayvex::test {
namespace {

namespace fs = std::filesystem;

// Midnight of a day; fractions added to it are times of that day, so kDay + 0.375 is 9 am.
const DateTime kDay = encodeDate(2026, 12, 24);

// Notes and status are fixed, so two calls with the same title, day and time give equal
// projections. PutAppendedReplacesWhatWasLeftAtAndPastTheNewPositions relies on that.
TApptRecord appt(const std::string &title, DateTime day = kDay,
                 const std::string &time = "09:00 am")
{
    TApptRecord r;
    r.ApptDate = day;
    r.ApptTime = time;
    r.ApptTitle = title;
    r.ApptNotes = "notes";
    r.ApptStatus = "A";
    return r;
}

// The uid follows from the title, so rows of different titles differ in it too. The end is fixed
// at noon of the day after kDay, whatever the date of the record it is written with.
ItemExtras fullTitle(const std::string &title)
{
    ItemExtras x;
    x.uid = "uid-" + title;
    x.title = title;
    x.end = kDay + 1.5;
    x.tzid = "America/New_York";
    return x;
}

// The members are built in the order they are declared: the folder must exist before data names
// it, and data before it hands out the appointments file.
class SidecarTest : public ::testing::Test
{
protected:
    TempFolder folder;
    DataFolder data{folder.folder()};
    ApptFile appts = data.appts();

    // Only the record file is created here. The database must come from the code under test, which
    // is what made() looks for.
    void SetUp() override { appts.createIfMissing(); }
    bool made() const { return fs::exists(data.sidecar()); }
};

// A record with empty extras is appended (nullopt stands for no position yet) and gets position 0,
// but the database file must not appear for it.
TEST_F(SidecarTest, ARecordWithNothingMoreMakesNoDatabase)
{
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    TApptRecord r = appt("Dentist");
    EXPECT_EQ(sidecar.write(appts, std::nullopt, r, ItemExtras{}), 0);
    EXPECT_EQ(appts.count(), 1);
    EXPECT_FALSE(made());
    EXPECT_TRUE(sidecar.table(ItemFile::Appointments).empty());
}

TEST_F(SidecarTest, ReadingNeverMakesTheDatabaseOrItsLog)
{
    // With no database file the reader answers as an empty one would: no rows and version 0,
    // without an error.
    const Sidecar reader(data, Sidecar::Access::ReadOnly);
    EXPECT_FALSE(reader.present());
    EXPECT_TRUE(reader.table(ItemFile::ToDos).empty());
    EXPECT_EQ(reader.version(), 0u);
    EXPECT_FALSE(made());

    // An existing database is read without a log or an index beside it.
    {
        // The inner scope ends the writer before the log and index are removed below.
        Sidecar writer(data, Sidecar::Access::ReadWrite);
        TApptRecord r = appt("Dentist");
        writer.write(appts, std::nullopt, r, fullTitle("Zahnarzt – Dr. Müller"));
    }
    ASSERT_TRUE(made());
    // fs::remove only returns false for a file that is not there, so these lines hold whether or
    // not the writer left a log and an index behind.
    fs::remove(data.sidecar() + "-wal");
    fs::remove(data.sidecar() + "-shm");
    // Taken after the writer is gone, so a later time could only come from the reader.
    const auto before = fs::last_write_time(data.sidecar());
    const Sidecar again(data, Sidecar::Access::ReadOnly);
    TApptRecord r;
    appts.read(0, r);
    const auto extras = again.extrasOf(ItemFile::Appointments, 0, projectionOf(r));
    ASSERT_TRUE(extras);
    EXPECT_EQ(extras->title, "Zahnarzt – Dr. Müller");
    EXPECT_FALSE(fs::exists(data.sidecar() + "-wal"));
    EXPECT_FALSE(fs::exists(data.sidecar() + "-shm"));
    EXPECT_EQ(fs::last_write_time(data.sidecar()), before);
}

TEST_F(SidecarTest, WriteKeepsTheRowWithTheRecordAndAnEmptyOneRemovesIt)
{
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    TApptRecord r = appt("Meeting");
    const ItemExtras extras = fullTitle("Συνάντηση με τον κ. Παπαδόπουλο");
    // The extras' title differs from the record's on purpose: the record must keep its own
    // "Meeting" while the row carries the Greek title.
    const int at = sidecar.write(appts, std::nullopt, r, extras);
    TApptRecord stored;
    appts.read(at, stored);
    EXPECT_EQ(stored.ApptTitle, "Meeting");
    EXPECT_EQ(sidecar.extrasOf(ItemFile::Appointments, at, projectionOf(stored)), extras);

    // A changed title alone would drop only the row's title and leave its uid standing, as the
    // StandingExtras cases show. Finding nothing afterwards therefore means the row is gone, not
    // merely contradicted.
    stored.ApptTitle = "Plain";
    sidecar.write(appts, at, stored, ItemExtras{});
    appts.read(at, stored);
    EXPECT_FALSE(sidecar.extrasOf(ItemFile::Appointments, at, projectionOf(stored)));
    EXPECT_TRUE(sidecar.table(ItemFile::Appointments).rows().empty());
}

// Another program (or an older Dayvex) changed the records: what they contradict is dropped,
// what they do not stays with the item.
TEST(StandingExtras, TheRecordWinsWhereItNoLongerMatches)
{
    // The record as it was when the extras were written: date, time, title, notes, status. Each
    // case below changes some of these.
    const RecordProjection expected{kDay, "09:00 am", "Meeting", "notes", "A"};
    ItemExtras x = fullTitle("Réunion");
    x.notes = "Les notes complètes";
    x.completed = kDay + 0.5;
    struct Case
    {
        // The flags say which extras survive: title and notes fall with the record field of the
        // same name, end with the date or the time, completed with the status. One changed field
        // leaves the item standing. With date, time and title all changed it counts as another
        // item, though notes and status still agree.
        const char *what;
        RecordProjection actual;
        bool stands;
        bool title, notes, end, completed;
    } cases[] = {
        {"unchanged", expected, true, true, true, true, true},
        {"title", {kDay, "09:00 am", "Other", "notes", "A"}, true, false, true, true, true},
        {"notes", {kDay, "09:00 am", "Meeting", "new", "A"}, true, true, false, true, true},
        {"date", {kDay + 2, "09:00 am", "Meeting", "notes", "A"}, true, true, true, false, true},
        {"time", {kDay, "10:00 am", "Meeting", "notes", "A"}, true, true, true, false, true},
        {"status", {kDay, "09:00 am", "Meeting", "notes", "D"}, true, true, true, true, false},
        {"another item",
         {kDay + 3, "11:00 am", "Lunch", "notes", "A"},
         false,
         false,
         false,
         false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ItemExtras> s = standingExtras(expected, x, c.actual);
        ASSERT_EQ(s.has_value(), c.stands);
        if (!s)
            continue;
        // The uid belongs to the item and not to a record field, so it survives in each case that
        // stands.
        EXPECT_EQ(s->uid, x.uid);
        EXPECT_EQ(!s->title.empty(), c.title);
        EXPECT_EQ(!s->notes.empty(), c.notes);
        EXPECT_EQ(s->end.has_value(), c.end);
        // The time zone goes with the end: a tzid left without the end it describes would mean
        // nothing.
        EXPECT_EQ(!s->tzid.empty(), c.end);
        EXPECT_EQ(s->completed.has_value(), c.completed);
    }
}

// NaN is unequal to itself in floating point, so a plain comparison of the dates would make a
// record with a damaged date lose its extras on every read. The projection's equality has to count
// two NaN dates as the same.
TEST(StandingExtras, ADamagedDateStillMatchesItself)
{
    const RecordProjection expected{std::nan(""), "", "T", "", "A"};
    EXPECT_EQ(expected, expected);
    EXPECT_TRUE(standingExtras(expected, fullTitle("Title"), expected));
}

// An end moment is exclusive at midnight: a start at 23:00 and an end at kDay + 1 stay on one day,
// while an end at 6 am two days later reaches day + 2. An endDate is inclusive: kDay + 2 covers
// three days. An end before the start is cut to the start's day.
TEST(DaySpan, CoversTheDaysFromStartToEnd)
{
    ItemExtras timed;
    timed.end = kDay + 2 + 0.25; // two days later at 6 am
    ItemExtras midnight;
    midnight.end = kDay + 1; // 23:00 to midnight is one evening
    ItemExtras allDay;
    allDay.endDate = kDay + 2;
    ItemExtras before;
    before.endDate = kDay - 3; // no span backwards
    const auto day = dayOf(kDay);
    // Null extras are allowed and give the single day of the start.
    EXPECT_EQ(daySpanOf(kDay + 0.375, nullptr).last, day);
    EXPECT_EQ(daySpanOf(kDay + 0.375, &timed).last, day + 2);
    EXPECT_EQ(daySpanOf(kDay + 23.0 / 24, &midnight).last, day);
    EXPECT_EQ(daySpanOf(kDay, &allDay).last, day + 2);
    EXPECT_EQ(daySpanOf(kDay, &before).last, day);
    EXPECT_TRUE(daySpanOf(kDay, &allDay).covers(day + 1));
    // A start that is no date covers no day, even when the extras have a valid endDate.
    EXPECT_FALSE(daySpanOf(std::nan(""), &allDay).covers(day));
}

// A record write killed between its steps: the pending row stands exactly when the record
// holds what it expects, so the reader sees the old record with its old row or the new with
// its new one.
TEST_F(SidecarTest, APendingRowStandsOnlyOnceItsRecordIsWritten)
{
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    TApptRecord r = appt("Old");
    sidecar.write(appts, std::nullopt, r, fullTitle("Old full title"));
    // The first step of an edit, as a kill right after it leaves it: the new row pending beside
    // the old one, the record not yet written.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(data.sidecar().c_str(), &db), SQLITE_OK);
    // Copies the only row with its state set to 1, pending, and changes just the two titles: the
    // record title it expects and the full title it brings. All else is equal, so only the
    // record's title can decide between the two rows.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO item_extras SELECT file, position, 1, first_day, last_day,"
                           " record_date, record_time, 'New', record_notes, record_status, uid,"
                           " 'New full', notes, end_moment, end_date, tzid, zone_start, zone_end,"
                           " due, completed, ical_text FROM item_extras",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The record still says "Old", so the pending row, which expects "New", must not be used yet.
    TApptRecord now;
    appts.read(0, now);
    EXPECT_EQ(sidecar.extrasOf(ItemFile::Appointments, 0, projectionOf(now))->title,
              "Old full title");
    // The record written (the kill came after the second step): the new row stands.
    now.ApptTitle = "New";
    // Writes the record directly, past the sidecar, so the rows stay as they were: the old one and
    // the pending one. The old row could still stand in part, without its title, so the pending
    // row that matches in full has to be preferred.
    appts.overwrite(0, now);
    EXPECT_EQ(sidecar.extrasOf(ItemFile::Appointments, 0, projectionOf(now))->title, "New full");
    // The next write of the position settles both into one row.
    sidecar.write(appts, 0, now, fullTitle("Newer full"));
    // One row is left at position 0: the pending copy must not outlive the write.
    EXPECT_EQ(sidecar.table(ItemFile::Appointments).rows().size(), 1u);
    EXPECT_EQ(sidecar.extrasOf(ItemFile::Appointments, 0, projectionOf(now))->title, "Newer full");
}

// The list is indexed by old position and gives the new one, with -1 for a purged record. Under
// {0, -1, 1}, "a" stays at 0, the row of "b" is deleted and "c" moves from 2 to 1. The record file
// is not touched here; only the rows move.
TEST_F(SidecarTest, RenumberFollowsAPurge)
{
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    for (const char *t : {"a", "b", "c"}) {
        TApptRecord r = appt(t);
        sidecar.write(appts, std::nullopt, r, fullTitle(std::string(t) + " full"));
    }
    sidecar.renumber(ItemFile::Appointments, {0, -1, 1});
    const ExtrasTable table = sidecar.table(ItemFile::Appointments);
    ASSERT_EQ(table.rows().size(), 2u);
    EXPECT_EQ(table.rows()[0].extras.title, "a full");
    EXPECT_EQ(table.rows()[1].position, 1);
    EXPECT_EQ(table.rows()[1].extras.title, "c full");
}

TEST_F(SidecarTest, TableMeetingFindsTheRowsWhoseSpanMeetsTheDays)
{
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    TApptRecord r = appt("Trip", kDay, "");
    // An inclusive endDate, so this row spans kDay to kDay + 2.
    ItemExtras trip;
    trip.endDate = kDay + 2;
    trip.title = "Trip to Thessaloniki – three days";
    sidecar.write(appts, std::nullopt, r, trip);
    TApptRecord later = appt("Later", kDay + 10);
    // These extras end at kDay + 1.5, well before this record's own date of kDay + 10. The row
    // must count for its start day alone, and not for the days between.
    sidecar.write(appts, std::nullopt, later, fullTitle("Later full"));
    const auto day = dayOf(kDay);
    // A day strictly inside the trip: neither its first nor its last day is asked for, so the
    // search must compare spans, not ends.
    EXPECT_EQ(sidecar.tableMeeting(ItemFile::Appointments, day + 1, day + 1).rows().size(), 1u);
    // From the day after the trip to the day before "Later": both ends of the asked range are
    // inclusive, so one day more on either side would find a row.
    EXPECT_EQ(sidecar.tableMeeting(ItemFile::Appointments, day + 3, day + 9).rows().size(), 0u);
    EXPECT_EQ(sidecar.tableMeeting(ItemFile::Appointments, day, day + 10).rows().size(), 2u);
}

TEST_F(SidecarTest, CommitWithPutsRowsAndFilesInOneStep)
{
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    FolderChange change(data);
    // The staged file is the bytes of exactly one record, which encode() fills in place.
    std::string bytes(TApptRecord::kSize, '\0');
    TApptRecord r = appt("Imported");
    r.encode(reinterpret_cast<std::uint8_t *>(bytes.data()));
    change.stage(data.apptFile(), bytes);
    // The rows are put inside the callback, so that they are committed together with the staged
    // file. The projection comes from the same record as the staged bytes, otherwise the row would
    // not match what is read back.
    sidecar.commitWith(change, [&](Sidecar &s) {
        s.clear(ItemFile::Appointments);
        s.put({ItemFile::Appointments, 0, projectionOf(r), fullTitle("Importé")});
    });
    TApptRecord stored;
    // The file was empty after SetUp, so record 0 is there only if the staged bytes reached it.
    appts.read(0, stored);
    EXPECT_EQ(sidecar.extrasOf(ItemFile::Appointments, 0, projectionOf(stored))->title, "Importé");
    EXPECT_TRUE(sidecar.table(ItemFile::ToDos).empty());
}

// Rows that differ in which fields are set must come back unchanged and in the order pushed, even
// with the two files interleaved.
TEST(AppendedRows, GivesBackEveryRowAsPushed)
{
    SidecarRow uidOnly{ItemFile::Appointments, 4, projectionOf(appt("Call")), {}};
    uidOnly.extras.uid = "partner-uid-1@example.org";
    SidecarRow whole{ItemFile::ToDos, 7, {kDay, "", "Pay", "", "2"}, fullTitle("Pay the rent")};
    whole.extras.notes = std::string(20000, 'n'); // a length of three bytes
    whole.extras.icalText = "BEGIN:VTODO\r\nRRULE:FREQ=MONTHLY\r\nEND:VTODO\r\n";
    whole.extras.due = kDay + 3;
    whole.extras.completed = kDay + 2.25;
    whole.extras.zoneStart = kDay + 0.25;
    SidecarRow damagedDate{ItemFile::Appointments, 5, projectionOf(appt("Odd")), {}};
    damagedDate.expected.date = std::nan("");
    damagedDate.expected.title = std::string(200, 't'); // a length of two bytes
    damagedDate.extras.uid = "x";
    damagedDate.extras.endDate = kDay;
    damagedDate.extras.zoneEnd = kDay + 1;

    // The record counts before the change: 4 appointments and 7 to-dos. The first position that
    // can be new is thus 4 in one file and 7 in the other.
    AppendedRows rows(4, 7);
    for (const SidecarRow *row : {&uidOnly, &whole, &damagedDate})
        rows.push(row->file, row->position, row->expected, row->extras);
    EXPECT_EQ(rows.size(), 3u);
    std::vector<SidecarRow> back;
    rows.forEach([&](const SidecarRow &row) { back.push_back(row); });
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], uidOnly);
    EXPECT_EQ(back[1], whole);
    // A NaN is no value equal to itself: the date is compared as the records compare it.
    EXPECT_EQ(back[2].expected, damagedDate.expected);
    back[2].expected = damagedDate.expected;
    EXPECT_EQ(back[2].extras, damagedDate.extras);
    EXPECT_EQ(back[2].position, 5);

    // A row for a record that was there before the change is no appended row.
    EXPECT_THROW(rows.push(ItemFile::ToDos, 6, whole.expected, whole.extras), std::logic_error);
    // Each file has its own bound: to-do 6 lies below 7, and appointment 0 below 4.
    EXPECT_THROW(rows.push(ItemFile::Appointments, 0, uidOnly.expected, uidOnly.extras),
                 std::logic_error);
}

TEST_F(SidecarTest, PutAppendedReplacesWhatWasLeftAtAndPastTheNewPositions)
{
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    TApptRecord kept = appt("Kept");
    sidecar.write(appts, std::nullopt, kept, fullTitle("Kept full"));
    // Rows a record no longer holds: one at the next position (a killed append), one far past
    // the end, and a to-do row past the to-do file's end.
    sidecar.put({ItemFile::Appointments, 1, projectionOf(appt("Gone")), fullTitle("Gone full")});
    sidecar.put({ItemFile::Appointments, 9, projectionOf(appt("Far")), fullTitle("Far full")});
    sidecar.put({ItemFile::ToDos, 0, {kDay, "", "Old", "", "1"}, fullTitle("Old to-do")});

    // One appointment and no to-do existed before, so rows from appointment 1 and to-do 0 onwards
    // are leftovers. They have to go even where nothing new is pushed, as in the to-do file.
    AppendedRows rows(1, 0);
    ItemExtras uid;
    uid.uid = "partner-uid@example.org";
    // Equal to the projection of the leftover at position 1. That row would match the new record
    // there in full, so comparing projections cannot rule it out; it has to be deleted.
    const RecordProjection added = projectionOf(appt("Gone"));
    // Position 1 is skipped: a record appended without extras has no row, so gaps are allowed.
    rows.push(ItemFile::Appointments, 2, added, uid);
    sidecar.putAppended(rows);

    const ExtrasTable table = sidecar.table(ItemFile::Appointments);
    ASSERT_EQ(table.rows().size(), 2u);
    EXPECT_EQ(table.rows()[0].extras.title, "Kept full");
    EXPECT_EQ(table.rows()[1].position, 2);
    EXPECT_EQ(table.rows()[1].extras, uid);
    // The record appended at 1 with nothing more finds no row of another item.
    EXPECT_FALSE(table.extrasOf(1, added));
    EXPECT_TRUE(sidecar.table(ItemFile::ToDos).empty());
    // The lists read the same rows, from blocks packed again.
    EXPECT_EQ(sidecar.listRows(ItemFile::Appointments).size(), 2u);
    // Another program's change of a row still drops the block that holds it.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(data.sidecar().c_str(), &db), SQLITE_OK);
    // Counts the packed blocks of both files on the plain connection, past any state the sidecar
    // holds.
    const auto blocks = [db] {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM item_list_blocks", -1, &s, nullptr);
        sqlite3_step(s);
        const int n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return n;
    };
    // Positions 0 and 2 share one block, and the to-do file, now without rows, has none.
    EXPECT_EQ(blocks(), 1);
    // Adds a copy of row 2 at position 3. None of the sidecar's code runs on this connection, so
    // the block must be dropped by the database itself.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO item_extras SELECT file, 3, state, first_day, last_day,"
                           " record_date, record_time, record_title, record_notes, record_status,"
                           " uid, title, notes, end_moment, end_date, tzid, zone_start, zone_end,"
                           " due, completed, ical_text FROM item_extras WHERE position = 2",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(blocks(), 0);
    sqlite3_close(db);
    // The new row shows at once: with its block gone, the list must be made from the rows again.
    EXPECT_EQ(sidecar.listRows(ItemFile::Appointments).size(), 3u);
}

// The packed list rows of every block, by block number.
std::map<std::int64_t, std::string> listBlocks(const std::string &database)
{
    // Keyed by block number, so two snapshots compare equal whatever order the query returns the
    // blocks in.
    std::map<std::int64_t, std::string> out;
    sqlite3 *db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT block, rows FROM item_list_blocks", -1, &s, nullptr);
    // SQLite's blob pointer holds only until the next step, so the bytes are copied out in each
    // turn. The explicit length keeps zero bytes inside a block.
    while (sqlite3_step(s) == SQLITE_ROW)
        out[sqlite3_column_int64(s, 0)] =
            std::string(static_cast<const char *>(sqlite3_column_blob(s, 1)),
                        static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// putAppended packs the list blocks from the rows it was given; otherwise they are packed from the
// stored rows. Both ways must give the same bytes, or a list would depend on how its rows came in.
TEST_F(SidecarTest, PutAppendedPacksTheListBlocksAsTheRowsWouldBe)
{
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    for (int i = 0; i < 100; ++i) {
        TApptRecord r = appt("Old " + std::to_string(i));
        sidecar.write(appts, std::nullopt, r, fullTitle("Old full " + std::to_string(i)));
    }
    // New rows from within a block of old ones over several blocks, with gaps, of every kind
    // of value, in both files.
    AppendedRows rows(100, 0);
    // 200 positions, 100 to 697 in steps of 3. The remainders by 4 run 0, 3, 2, 1, so each kind
    // below occurs 50 times.
    for (int position = 100; position < 700; position += 3) {
        RecordProjection expected = projectionOf(appt("New " + std::to_string(position)));
        ItemExtras extras;
        extras.uid = "partner-" + std::to_string(position);
        switch (position % 4) {
        case 0:
            // Replaces the extras as a whole, the partner uid included. The other kinds keep that
            // uid.
            extras = fullTitle("New full " + std::to_string(position));
            break;
        case 1:
            expected.date = std::nan("");
            break;
        case 2:
            extras.endDate = kDay + 3;
            expected.time.clear();
            break;
        default:
            break;
        }
        rows.push(ItemFile::Appointments, position, expected, extras);
        // Even positions come every 6, from 100 to 694, which makes the 100 to-do rows counted at
        // the end.
        if (position % 2 == 0) {
            ItemExtras due;
            due.due = kDay + 1;
            due.completed = kDay + 0.5;
            rows.push(ItemFile::ToDos, position, {kDay, "", "To-do", "", "2"}, due);
        }
    }
    sidecar.putAppended(rows);
    const std::map<std::int64_t, std::string> packedAsPut = listBlocks(data.sidecar());

    // The same blocks packed from the rows.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(data.sidecar().c_str(), &db), SQLITE_OK);
    // With the blocks deleted but the rows kept, the transaction below, which changes no row, has
    // to pack them all anew.
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM item_list_blocks", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    sidecar.begin();
    sidecar.commit();
    const std::map<std::int64_t, std::string> packedFromRows = listBlocks(data.sidecar());
    // Each file's rows reach into the 690s, which takes six blocks. Twelve keys in one map also
    // show that the two files do not share block numbers.
    EXPECT_EQ(packedAsPut.size(), 6u + 6u);
    // A plain EXPECT_TRUE keeps the binary blocks out of the message when they differ.
    EXPECT_TRUE(packedAsPut == packedFromRows);
    EXPECT_EQ(sidecar.listRows(ItemFile::Appointments).size(), 100u + 200u);
    EXPECT_EQ(sidecar.listRows(ItemFile::ToDos).size(), 100u);
}

// Positions must rise strictly within a file, while the files are independent: to-do 0 may follow
// appointment 12. A repeated 12 and a step back to 11 are refused. The refused rows leave nothing
// behind, so 13 is still accepted and the size is 3.
TEST(AppendedRows, TakesTheRowsOfAFileInTheOrderOfTheirPositionsOnly)
{
    AppendedRows rows(10, 0);
    const RecordProjection expected = projectionOf(appt("Call"));
    ItemExtras uid;
    uid.uid = "u";
    rows.push(ItemFile::Appointments, 12, expected, uid);
    rows.push(ItemFile::ToDos, 0, expected, uid);
    EXPECT_THROW(rows.push(ItemFile::Appointments, 12, expected, uid), std::logic_error);
    EXPECT_THROW(rows.push(ItemFile::Appointments, 11, expected, uid), std::logic_error);
    rows.push(ItemFile::Appointments, 13, expected, uid);
    EXPECT_EQ(rows.size(), 3u);
}

TEST_F(SidecarTest, ADamagedDatabaseIsAClearErrorNamingIt)
{
    {
        std::FILE *f = std::fopen(data.sidecar().c_str(), "wb");
        std::fputs("this is no database, but it is long enough to look like a header at all", f);
        std::fclose(f);
    }
    // Opening stands outside the try, so it must not throw on the damaged file; the error is due
    // at the first read.
    const Sidecar reader(data, Sidecar::Access::ReadOnly);
    try {
        reader.table(ItemFile::Appointments);
        // FAIL ends the test here, so a read that quietly returns an empty table cannot pass.
        FAIL() << "no error";
    } catch (const std::exception &e) {
        // The message must contain the database's path, so that the user can tell which file is
        // damaged.
        EXPECT_NE(std::string(e.what()).find(data.sidecar()), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace dayvex::test
