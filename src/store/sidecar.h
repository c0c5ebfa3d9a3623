#pragma once

#include "store/appendedrows.h"
#include "store/datafolder.h"
#include "store/folderchange.h"
#include "store/itemextras.h"
#include "store/listrows.h"
#include "store/recordfile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace dayvex {

class SqliteDatabase;

// One row of the sidecar: the extras of the record at `position` of its data file, and the
// fields the row expects that record to hold.
struct SidecarRow
{
    ItemFile file = ItemFile::Appointments;
    int position = 0;
    RecordProjection expected;
    ItemExtras extras;

    bool operator==(const SidecarRow &) const = default;
};

// The rows of one data file as read from the sidecar, found by record position. While a record
// write is under way (or was killed under way) a position has two rows, the old and the new;
// the one whose projection the record holds is the one that stands.
class ExtrasTable final
{
public:
    ExtrasTable() = default;
    explicit ExtrasTable(std::vector<SidecarRow> rows);

    bool empty() const { return rows_.empty(); }
    // The extras of the record at position whose fields are now `actual`; none when no row
    // stands for it (see standingExtras).
    std::optional<ItemExtras> extrasOf(int position, const RecordProjection &actual) const;
    // The same where the caller tells how the record's fields compare with each row's
    // expectations (match gets the row; its result must say so for that row).
    std::optional<ItemExtras>
    extrasOf(int position, const std::function<ProjectionMatch(const SidecarRow &)> &match) const;
    // The rows of a position (two while a write is under way); empty for none.
    std::vector<const SidecarRow *> rowsAt(int position) const;
    // Every row, by position (the rows of writes under way among them).
    const std::vector<SidecarRow> &rows() const { return rows_; }
    // The extras that stand for every record of a data file, given each record's fields now:
    // the rows a Backup copies, an export writes or an import replaces.
    std::vector<SidecarRow> standingRows(
        const std::function<std::optional<RecordProjection>(int position)> &recordAt) const;

private:
    std::vector<SidecarRow> rows_;     // sorted by position
    std::vector<std::int64_t> states_; // parallel to rows_ (see the source)
    friend class Sidecar;
};

// The sidecar of a data folder: what the records cannot hold (see ItemExtras), one row per item
// that has more than its record, in the folder's SQLite database (DataFolder::syncState(), the
// one the sync state lives in, so that a change of both is one transaction). Written in
// transactions with a write-ahead log and synchronous=FULL, so a kill leaves it as its last
// transaction did.
//
// A folder without the database works exactly as one with an empty sidecar: opened for reading
// the database is never made, written or given a log; opened for writing it is made only when
// the first row is put. Failures throw RunTimeError naming the database.
class Sidecar final
{
public:
    enum class Access { ReadOnly, ReadWrite };

    Sidecar(const DataFolder &folder, Access access);
    // On a connection to the folder's database that someone else owns (the sync state's), for a
    // step within that connection's transaction.
    Sidecar(const DataFolder &folder, sqlite3 *shared);
    // On a shared connection, packs the list blocks its writes dropped (see the source) within
    // the owner's transaction.
    ~Sidecar();
    Sidecar(const Sidecar &) = delete;
    Sidecar &operator=(const Sidecar &) = delete;

    const std::string &path() const { return path_; }
    bool writable() const { return access_ == Access::ReadWrite; }
    // Whether the database exists and holds sidecar rows (no database: nothing to read).
    bool present() const;
    // Whether a write could keep extras: opened for writing in a folder where the database is
    // or can be made.
    bool canKeepExtras() const;

    // Reading. The whole calendar text of each row is read only when asked for (an export, an
    // editor), since the lists never show it.
    ExtrasTable table(ItemFile file, bool withIcalText = false) const;
    // The rows whose item's days (see DaySpan) meet the days first..last, for a build of a few
    // days only (the terminal agenda).
    ExtrasTable tableMeeting(ItemFile file, std::int64_t firstDay, std::int64_t lastDay,
                             bool withIcalText = false) const;
    // The same with only what the lists show and check (no notes, UID or calendar text), which
    // reads several times faster.
    ExtrasTable listTable(ItemFile file) const;
    // The same packed (see ListRows), read from the blocks the sidecar keeps of them where it
    // has them: many times faster again, with no string of its own for each field.
    ListRows listRows(ItemFile file) const;
    // The same with only the rows that keep wants (a list of one day or month, which shows some
    // items only).
    ListRows listRows(ItemFile file, const RowFilter &keep) const;
    // The rows of the items that repeat (whose calendar text holds a repeat rule), whole: their
    // occurrences meet days their records' spans do not.
    ExtrasTable seriesTable(ItemFile file) const;
    // The extras of one record whose fields are now `actual`, as ExtrasTable::extrasOf finds
    // them (an editor, a selected line).
    std::optional<ItemExtras> extrasOf(ItemFile file, int position, const RecordProjection &actual,
                                       bool withIcalText = true) const;
    // The connection the reads go through, for tables kept beside the rows in the same
    // database (see SeriesDays); none where the database is not there.
    sqlite3 *connection() const;
    // A stamp that changes with every committed write of the database, for readers that keep
    // a table while it is still what the database holds. Zero for no database.
    std::uint64_t version() const;

    // Record and row written together: the record at *position (appended when position is
    // none), then its row, so that a kill at any moment leaves the old record with its old row
    // or the new record with its new row. Extras that hold nothing more than the record remove
    // the row (and make no database where there is none); where there is no database and none
    // can be made (see canKeepExtras), the record alone is written. Returns the record's
    // position.
    int write(const ApptFile &file, std::optional<int> position, TApptRecord &record,
              const ItemExtras &extras);
    int write(const ToDoFile &file, std::optional<int> position, TToDoRecord &record,
              const ItemExtras &extras);

    // Rows on their own, each in its own transaction unless one is open (begin/commit).
    void begin();
    void commit();
    void rollback();
    void put(const SidecarRow &row);
    void remove(ItemFile file, int position);
    // The rows of the records a change appended (an import): the rows left at each data file's
    // first new position and past it go (they stood for no record), then each of these is put,
    // with no look for another row at its position.
    void putAppended(const AppendedRows &rows);
    // Every row of a data file forgotten (a data file replaced by one that no row describes).
    void clear(ItemFile file);
    // Every row of both files replaced by these (a Restore).
    void replaceAll(const std::vector<SidecarRow> &rows);
    // Follows a renumbering of a data file's records: newPositionOfOld[n] is the new position of
    // the record that was at n, or -1 where it was left out (its row goes). Rows past the end of
    // the list go too.
    void renumber(ItemFile file, const std::vector<int> &newPositionOfOld);

    // A change of the data folder committed together with rows: writeRows puts or removes rows,
    // then the change's renames are recorded in the same transaction, which is the change's
    // commit point (FolderChange::commit with a RecordCommit). A kill leaves the old files with
    // the old rows, or the new files with the new rows. An import fills the sidecar this way.
    void commitWith(FolderChange &change, const std::function<void(Sidecar &)> &writeRows);

    // The UIDs the rows hold, by data file and position (for an export or a sync naming the
    // items the sidecar knows). Only rows that stand against the records are asked for by the
    // callers that check them.
    std::map<std::pair<ItemFile, int>, std::string> uids() const;

private:
    bool openIfPresent() const;
    void openForWriting();
    template <class Step> void inTransaction(Step step);
    template <class Record>
    int writeRecord(const RecordFile<Record> &file, std::optional<int> position, Record &record,
                    const ItemExtras &extras);
    enum class Columns { Lists, Rows, Whole };
    static Columns columnsOf(bool withIcalText)
    {
        return withIcalText ? Columns::Whole : Columns::Rows;
    }
    ExtrasTable select(ItemFile file, const char *where, std::int64_t from, std::int64_t to,
                       Columns columns, const char *indexedBy = "") const;

    std::string path_;
    std::string folder_;
    Access access_;
    mutable std::unique_ptr<SqliteDatabase> db_;
    bool shared_ = false;
    bool schemaMade_ = false;
    bool wroteShared_ = false;
};

// For Backup and Restore, as the sync state follows them. A Backup stages, in the change that
// makes the .bak files, a copy of the rows that stand, purged and renumbered with the records,
// beside the .bak files; nothing for a folder without a sidecar. A Restore reads that copy's
// rows (none when there is no copy) and puts them in place of the present ones within the
// transaction that commits the restored data files (Sidecar::commitWith).
void stageSidecarBackup(const DataFolder &folder, FolderChange &change);
std::vector<SidecarRow> sidecarBackupRows(const DataFolder &folder);

} // namespace dayvex
