#include "platform/datetime.h"
#include "store/datafolder.h"
#include "store/listrows.h"
#include "store/sidecar.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace dayvex::test {
namespace {

namespace fs = std::filesystem;

const DateTime kListDay = encodeDate(2026, 12, 24);

TEST(ListRows, PackedRowsReadBackAsTheyWere)
{
    const std::string longTitle(300, 'x'); // past the one-byte length
    ListRow full;
    full.position = 70000;
    full.state = kRowPending;
    full.firstDay = dayOf(kListDay);
    full.lastDay = dayOf(kListDay) + 2;
    full.recordDate = kListDay + 0.375;
    full.recordTime = "09:00 am";
    full.recordTitle = "Meeting";
    full.recordStatus = "A";
    full.title = "Συνάντηση";
    full.tzid = "America/New_York";
    full.end = kListDay + 2.5;
    full.zoneStart = kListDay + 0.1;
    full.due = kListDay + 7;
    ListRow bare;
    bare.position = 3;
    bare.recordDate = std::nan("");
    bare.title = longTitle;
    std::string piece;
    ListRows::pack(piece, bare);
    ListRows::pack(piece, full);
    ListRows rows;
    ASSERT_TRUE(rows.add(piece));
    ASSERT_EQ(rows.size(), 2u);
    const ListRow a = rows.row(0);
    EXPECT_EQ(a.position, 3);
    EXPECT_TRUE(std::isnan(a.recordDate));
    EXPECT_EQ(a.title, longTitle);
    EXPECT_FALSE(a.end || a.endDate || a.zoneStart || a.zoneEnd || a.due || a.completed);
    const ListRow b = rows.row(1);
    EXPECT_EQ(std::tuple(b.position, b.state, b.firstDay, b.lastDay, b.recordDate),
              std::tuple(full.position, full.state, full.firstDay, full.lastDay, full.recordDate));
    EXPECT_EQ(
        std::tuple(b.recordTime, b.recordTitle, b.recordStatus, b.title, b.tzid),
        std::tuple(full.recordTime, full.recordTitle, full.recordStatus, full.title, full.tzid));
    EXPECT_EQ(
        std::tuple(b.end, b.endDate, b.zoneStart, b.zoneEnd, b.due, b.completed),
        std::tuple(full.end, full.endDate, full.zoneStart, full.zoneEnd, full.due, full.completed));
    EXPECT_EQ(rows.filedDays(1).last, full.lastDay);
    EXPECT_EQ(rows.rangeAt(70000), (std::pair<std::size_t, std::size_t>(1, 2)));

    // A piece cut short, or of another packing, is refused whole and leaves the rows as they were.
    for (const std::string &bad :
         {piece.substr(0, piece.size() - 1), std::string("\x02") + piece.substr(1)}) {
        ListRows other;
        EXPECT_FALSE(other.add(bad));
        EXPECT_TRUE(other.empty());
    }
}

// A reading that keeps some rows: those kept read back whole and in order, with their states,
// as the whole piece gives them; a piece none of whose rows are wanted adds nothing.
TEST(ListRows, AFilteredReadKeepsTheWantedRowsWhole)
{
    std::vector<std::string> titles;
    for (int i = 0; i < 12; ++i)
        titles.push_back(i % 3 == 0 ? std::string(260 + i, 'y') : "Στοιχείο " + std::to_string(i));
    std::string piece;
    for (int i = 0; i < 12; ++i) {
        ListRow row;
        row.position = i / 2; // two rows of each position: a write under way
        row.state = i % 2 == 0 ? kRowStanding : kRowPending;
        row.firstDay = row.lastDay = 100 + i;
        row.recordDate = 100.0 + i;
        row.recordTitle = "Item";
        row.title = titles[static_cast<std::size_t>(i)];
        if (i % 4 == 1)
            row.due = 200.0 + i;
        ListRows::pack(piece, row);
    }
    ListRows whole;
    ASSERT_TRUE(whole.add(piece));
    const std::vector<std::pair<const char *, RowFilter>> filters = {
        {"every row", [](int, const DaySpan &) { return true; }},
        {"some positions", [](int position, const DaySpan &) { return position % 2 == 1; }},
        {"by the days filed", [](int, const DaySpan &filed) { return filed.first % 3 != 0; }},
        {"none", [](int, const DaySpan &) { return false; }},
    };
    for (const auto &[what, keep] : filters) {
        SCOPED_TRACE(what);
        ListRows some;
        ASSERT_TRUE(some.add(std::string_view("x")) == false); // another packing
        ASSERT_TRUE(some.add(piece, keep));
        ASSERT_TRUE(some.add(piece.substr(0, 1), keep)); // no rows at all
        std::size_t next = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            const ListRow w = whole.row(i);
            if (!keep(w.position, whole.filedDays(i)))
                continue;
            ASSERT_LT(next, some.size());
            const ListRow k = some.row(next);
            EXPECT_EQ(std::tuple(some.position(next), some.state(next), k.firstDay, k.recordDate,
                                 k.title, k.due),
                      std::tuple(w.position, w.state, w.firstDay, w.recordDate, w.title, w.due));
            ++next;
        }
        EXPECT_EQ(next, some.size());
        // A piece cut short is refused and leaves what was added.
        EXPECT_FALSE(some.add(piece.substr(0, piece.size() - 3), keep));
        EXPECT_EQ(next, some.size());
    }
}

TApptRecord listAppt(int n)
{
    TApptRecord r;
    r.ApptDate = kListDay + n % 40;
    r.ApptTime = "09:00 am";
    r.ApptTitle = "Item " + std::to_string(n);
    r.ApptNotes = "notes";
    r.ApptStatus = "A";
    return r;
}

ItemExtras listExtras(int n)
{
    ItemExtras x;
    x.uid = "uid-" + std::to_string(n);
    x.title = "Στοιχείο " + std::to_string(n);
    x.end = kListDay + n % 40 + 0.5;
    if (n % 7 == 0)
        x.endDate = kListDay + n % 40 + 3;
    return x;
}

// What a list reads of a row, in a form both readings give.
using Seen = std::tuple<int, std::int64_t, std::string, std::string, std::optional<DateTime>,
                        std::optional<DateTime>>;

std::vector<Seen> seenIn(const ListRows &rows)
{
    std::vector<Seen> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ListRow r = rows.row(i);
        out.emplace_back(r.position, r.state, std::string(r.recordTitle), std::string(r.title),
                         r.end, r.endDate);
    }
    return out;
}

// The same rows read from the rows' own table, as a folder made before the blocks is read.
std::vector<Seen> seenInRows(const Sidecar &sidecar, ItemFile file)
{
    std::vector<Seen> out;
    const ExtrasTable table = sidecar.listTable(file);
    for (std::size_t i = 0; i < table.rows().size(); ++i) {
        const SidecarRow &r = table.rows()[i];
        out.emplace_back(r.position, -1, r.expected.title, r.extras.title, r.extras.end,
                         r.extras.endDate);
    }
    return out;
}

// Without the states, which the rows' table keeps beside them.
std::vector<Seen> withoutStates(std::vector<Seen> seen)
{
    for (Seen &s : seen)
        std::get<1>(s) = -1;
    return seen;
}

void runSql(const std::string &path, const std::string &statement)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << statement;
    sqlite3_free(error);
    sqlite3_close(db);
}

std::int64_t countIn(const std::string &path, const std::string &query)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    sqlite3_stmt *s = nullptr;
    std::int64_t n = -1;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

class ListBlocksTest : public ::testing::Test
{
protected:
    static constexpr int kItems = 300; // three blocks of positions
    TempFolder folder;
    DataFolder data{folder.folder()};
    ApptFile appts = data.appts();

    void SetUp() override
    {
        appts.createIfMissing();
        Sidecar sidecar(data, Sidecar::Access::ReadWrite);
        sidecar.begin();
        for (int n = 0; n < kItems; ++n) {
            TApptRecord r = listAppt(n);
            appts.append(r);
            sidecar.put({ItemFile::Appointments, n, projectionOf(r), listExtras(n)});
        }
        sidecar.commit();
    }

    // The list rows as the blocks give them and as the rows themselves do.
    void expectBlocksAgree(const char *after)
    {
        SCOPED_TRACE(after);
        const Sidecar reader(data, Sidecar::Access::ReadOnly);
        const std::vector<Seen> fromBlocks = seenIn(reader.listRows(ItemFile::Appointments));
        const std::vector<Seen> fromRows = seenInRows(reader, ItemFile::Appointments);
        EXPECT_EQ(withoutStates(fromBlocks), fromRows);
        // Some rows only, as a list of one day reads them.
        std::vector<Seen> even;
        for (const Seen &seen : fromRows)
            if (std::get<0>(seen) % 2 == 0)
                even.push_back(seen);
        EXPECT_EQ(withoutStates(seenIn(reader.listRows(
                      ItemFile::Appointments,
                      [](int position, const DaySpan &) { return position % 2 == 0; }))),
                  even);
        EXPECT_TRUE(reader.listRows(ItemFile::ToDos).empty());
    }
    std::int64_t blocks() const
    {
        return countIn(data.sidecar(), "SELECT count(*) FROM item_list_blocks");
    }
};

// Every way the rows change, by this program or by another writer of the database, leaves the
// lists reading what the rows hold.
TEST_F(ListBlocksTest, TheBlocksFollowEveryChangeOfTheRows)
{
    expectBlocksAgree("the rows made");
    EXPECT_EQ(blocks(), 3);
    const std::vector<std::pair<const char *, std::function<void(Sidecar &)>>> changes = {
        {"a record and row written",
         [&](Sidecar &s) {
             TApptRecord r = listAppt(5);
             r.ApptTitle = "Changed";
             s.write(appts, 5, r, listExtras(1005));
         }},
        {"a row put past the last block",
         [&](Sidecar &s) {
             TApptRecord r = listAppt(400);
             s.put({ItemFile::Appointments, 400, projectionOf(r), listExtras(400)});
         }},
        {"a row removed", [](Sidecar &s) { s.remove(ItemFile::Appointments, 130); }},
        {"the rows renumbered",
         [](Sidecar &s) {
             std::vector<int> to(kItems + 101);
             for (std::size_t i = 0; i < to.size(); ++i)
                 to[i] = i % 3 == 0 ? -1 : static_cast<int>(i - i / 3);
             s.renumber(ItemFile::Appointments, to);
         }},
        {"every row replaced",
         [&](Sidecar &s) {
             TApptRecord r = listAppt(2);
             s.replaceAll({{ItemFile::Appointments, 2, projectionOf(r), listExtras(2)},
                           {ItemFile::Appointments, 260, projectionOf(r), listExtras(260)}});
         }},
        {"the file's rows cleared", [](Sidecar &s) { s.clear(ItemFile::Appointments); }},
    };
    for (const auto &[what, change] : changes) {
        {
            Sidecar writer(data, Sidecar::Access::ReadWrite);
            change(writer);
        }
        expectBlocksAgree(what);
    }
    EXPECT_EQ(blocks(), 0);
}

TEST_F(ListBlocksTest, AnotherWriterOfTheRowsDropsTheBlocksItChanges)
{
    // Another program (or an older Dayvex) that knows nothing of the blocks.
    runSql(data.sidecar(), "UPDATE item_extras SET title = 'Outside' WHERE position = 140");
    EXPECT_EQ(blocks(), 2);
    expectBlocksAgree("a row changed outside");
    runSql(data.sidecar(), "DELETE FROM item_extras WHERE position = 10");
    runSql(data.sidecar(), "INSERT INTO item_extras SELECT file, 299, 1, first_day, last_day,"
                           " record_date, record_time, 'Pending', record_notes, record_status, uid,"
                           " 'Pending full', notes, end_moment, end_date, tzid, zone_start,"
                           " zone_end, due, completed, ical_text FROM item_extras WHERE"
                           " position = 298");
    EXPECT_EQ(blocks(), 0);
    expectBlocksAgree("rows deleted and added outside");
    // The pending row stands once its record holds what it expects, read from the rows as from
    // the blocks.
    const ListRows rows = Sidecar(data, Sidecar::Access::ReadOnly).listRows(ItemFile::Appointments);
    const auto titleMatch = [](std::string_view title) {
        return [title](const ListRow &row) {
            ProjectionMatch m;
            m.title = row.recordTitle == title;
            return m;
        };
    };
    EXPECT_EQ(rows.extrasOf(299, titleMatch("Item 299"))->title, "Στοιχείο 299");
    EXPECT_EQ(rows.extrasOf(299, titleMatch("Pending"))->title, "Pending full");
    // The next write of this program packs the blocks again.
    {
        Sidecar writer(data, Sidecar::Access::ReadWrite);
        writer.remove(ItemFile::Appointments, 0);
    }
    EXPECT_EQ(blocks(), 3);
    expectBlocksAgree("packed again");
}

// Rows written on a connection someone else owns (the sync state's, within its transaction):
// their blocks are packed again before that transaction commits.
TEST_F(ListBlocksTest, WritesOnASharedConnectionPackTheirBlocksWithinItsTransaction)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(data.sidecar().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Sidecar shared(data, db);
        TApptRecord r = listAppt(3);
        shared.put({ItemFile::Appointments, 3, projectionOf(r), listExtras(1003)});
        shared.remove(ItemFile::Appointments, 200);
    }
    ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(blocks(), 3);
    expectBlocksAgree("written on a shared connection");
}

TEST_F(ListBlocksTest, ADamagedBlockIsReadFromTheRows)
{
    runSql(data.sidecar(), "UPDATE item_list_blocks SET rows = x'0105' WHERE block = 1");
    runSql(data.sidecar(), "UPDATE item_list_blocks SET rows = x'07' WHERE block = 2");
    expectBlocksAgree("two blocks damaged");
}

// A folder's database made before the blocks is read as it stands, by a reader that writes
// nothing; the first write gives it the blocks and the index of the series in one transaction.
TEST_F(ListBlocksTest, AnOlderDatabaseIsReadAsItIsUntilAWriterAddsTheBlocks)
{
    {
        TApptRecord r = listAppt(7);
        ItemExtras series = listExtras(7);
        series.icalText = "BEGIN:VEVENT\nRRULE:FREQ=WEEKLY\nEND:VEVENT\n";
        Sidecar(data, Sidecar::Access::ReadWrite)
            .put({ItemFile::Appointments, 7, projectionOf(r), series});
    }
    runSql(data.sidecar(), "DROP TRIGGER item_extras_inserted; DROP TRIGGER item_extras_deleted;"
                           " DROP TRIGGER item_extras_updated; DROP TABLE item_list_blocks;"
                           " DROP INDEX item_extras_series; PRAGMA wal_checkpoint(TRUNCATE);");
    fs::remove(data.sidecar() + "-wal");
    fs::remove(data.sidecar() + "-shm");
    const auto before = fs::last_write_time(data.sidecar());
    {
        const Sidecar reader(data, Sidecar::Access::ReadOnly);
        EXPECT_EQ(reader.listRows(ItemFile::Appointments).size(), std::size_t{kItems});
        EXPECT_EQ(reader.seriesTable(ItemFile::Appointments).rows().size(), 1u);
    }
    expectBlocksAgree("an older database");
    EXPECT_EQ(fs::last_write_time(data.sidecar()), before);
    EXPECT_FALSE(fs::exists(data.sidecar() + "-wal"));
    EXPECT_EQ(countIn(data.sidecar(), "SELECT count(*) FROM sqlite_master WHERE name ="
                                      " 'item_list_blocks'"),
              0);

    {
        Sidecar writer(data, Sidecar::Access::ReadWrite);
        writer.remove(ItemFile::Appointments, 299);
    }
    EXPECT_EQ(blocks(), 3);
    EXPECT_EQ(countIn(data.sidecar(), "SELECT count(*) FROM sqlite_master WHERE type ="
                                      " 'trigger' OR name = 'item_extras_series'"),
              4);
    expectBlocksAgree("the blocks added");
    EXPECT_EQ(
        Sidecar(data, Sidecar::Access::ReadOnly).seriesTable(ItemFile::Appointments).rows().size(),
        1u);
}

// An item's UID alone is kept: an item another calendar made, which the record holds whole,
// is still named as its partners know it.
TEST_F(ListBlocksTest, AUidAloneKeepsARow)
{
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    sidecar.clear(ItemFile::Appointments);
    TApptRecord r = listAppt(0);
    ItemExtras uidOnly;
    uidOnly.uid = "3f2c9a10@example.org";
    EXPECT_FALSE(uidOnly.holdsNothingMore());
    sidecar.write(appts, 0, r, uidOnly);
    TApptRecord stored;
    appts.read(0, stored);
    EXPECT_EQ(sidecar.extrasOf(ItemFile::Appointments, 0, projectionOf(stored)), uidOnly);
    EXPECT_EQ(sidecar.uids().at({ItemFile::Appointments, 0}), uidOnly.uid);
    // A Backup copies it with the other rows that stand.
    const std::vector<SidecarRow> standing =
        sidecar.table(ItemFile::Appointments).standingRows([&](int) {
            return projectionOf(stored);
        });
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(standing[0].extras.uid, uidOnly.uid);
}

} // namespace
} // namespace dayvex::test
