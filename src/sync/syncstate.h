#pragma once

#include "items/icalendar.h"
#include "store/datafolder.h"
#include "store/folderchange.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace dayvex {

// What a synced server member stands for on this side.
enum class SyncKind : char {
    Appointment = 'A', // a record of ApptList.dat
    ToDo = 'T',        // a record of ToDoList.dat
    Journal = 'J',     // a day's journal file; the position is the day number
    ServerOnly = 'S',  // a member Dayvex leaves on the server (one it cannot read, say)
};

// One server member the data folder knows, as it stood after the last sync that touched it.
struct SyncRow
{
    SyncKind kind = SyncKind::Appointment;
    // The record's position or the journal's day; none for a server-only member, and for a
    // member whose record a purge removed (its server copy is deleted at the next sync).
    std::optional<int> position;
    std::string uid;
    std::string href;
    std::string etag;
    std::uint64_t localHash = 0;   // the record's fields (or the journal text) last synced
    std::uint64_t contentHash = 0; // the item as a calendar carries it, last synced
    // Written after the sync token that the state holds, so a listing by that token must name
    // it: a server may leave out a member that was made and removed again after the token.
    bool awaitingListing = false;
};

// The sync state of a data folder: which record is which server member, with the ETags and
// the content both sides had at the last sync. Kept in an SQLite database beside the data files
// (the records have no room for it, and their format stays as it is). Writers group their
// changes in transactions, so a sync that is killed leaves the state as the last transaction
// left it.
class SyncState final
{
public:
    static constexpr const char *kFileName = DataFolder::kSyncStateName;

    // Opens the database at path, creating it when missing. Throws RunTimeError naming the file
    // when it cannot be opened or is no sync state.
    explicit SyncState(const std::string &path);
    ~SyncState();
    SyncState(const SyncState &) = delete;
    SyncState &operator=(const SyncState &) = delete;

    const std::string &path() const { return path_; }
    // The connection, for the item sidecar's step within the state's own transaction (the two
    // share the database, so that a change of both is one step).
    sqlite3 *connection() const { return db_; }

    std::vector<SyncRow> rows() const;
    std::optional<std::string> value(const std::string &key) const;

    // Changes, each within the transaction that begin() opened, or on their own.
    void begin();
    void commit();
    void rollback();
    // Inserts or replaces the row of row.href; a row that held row's position before gives it up.
    void put(const SyncRow &row);
    void removeHref(const std::string &href);
    // The member's calendar text as the server last sent it, for members that came from the
    // server: what Dayvex does not hold of them is kept when Dayvex sends a new version. Empty
    // when none is kept.
    std::string serverText(const std::string &href) const;
    // An empty text forgets the member's (its item's calendar as read is kept elsewhere).
    void setServerText(const std::string &href, const std::string &text);
    // An appointment's or a to-do item's calendar text as both sides had it after the last sync
    // that settled it (sent, or received): the base that tells which side changed what since.
    // Empty where none is kept (a member of a state an older version wrote that kept no text).
    std::string syncedText(const std::string &href) const;
    // An empty text forgets it.
    void setSyncedText(const std::string &href, const std::string &text);
    void setValue(const std::string &key, const std::string &value);
    // The renames of a change of the data folder whose commit point is the open transaction
    // (see FolderChange), and their removal once they are made.
    void recordPendingRenames(const std::vector<PendingRename> &renames);
    void clearPendingRenames();
    // Forgets every member and what it knew of the calendar (a different calendar); the values
    // whose key begins with "setting." stay.
    void clear();

    // Follows a renumbering of a data file's records, in one transaction: newPositionOfOld[n]
    // is the new position of the record that was at n, or -1 where the record was left out.
    // The members of records left out keep their server copy listed, to be deleted there by the
    // next sync; positions past the end of the list are left out too.
    void renumber(SyncKind kind, const std::vector<int> &newPositionOfOld);
    // The same, except that rows of positions past the end of the list are forgotten.
    void renumberForRestore(SyncKind kind, const std::vector<int> &newPositionOfOld);

private:
    void exec(const char *sql);
    bool hasTable(const char *table) const;
    // The text of a member in one of the tables of texts by href; an empty text removes it.
    std::string textIn(const char *table, const std::string &href) const;
    void setTextIn(const char *table, const std::string &href, const std::string &text);
    // Adds the table of synced texts to a state that has none.
    void addSyncedTexts();
    void addColumnIfMissing(const char *table, const char *column, const char *type);
    void renumberRows(SyncKind kind, const std::vector<int> &newPositionOfOld, bool forgetBeyond);

    std::string path_;
    sqlite3 *db_ = nullptr;
};

// For Backup and Restore: renumbers the sync state of the data folder (if it has one) after
// records of ApptList.dat and ToDoList.dat moved, both in one transaction. See
// SyncState::renumber for the form of the lists.
void renumberSyncedRecords(const std::string &dataFolder, const std::vector<int> &apptNewPositions,
                           const std::vector<int> &toDoNewPositions);

// Backup and Restore, in two steps. A Backup notes the renumbering its purge makes (the
// statuses of each data file's records as the Backup read them); a Restore, once it has put the
// backup copies in place, applies it in one transaction. Rows of records left out by the purge
// keep their server copy listed, to be deleted there by the next sync; rows of records added
// after the Backup (which the Restore takes away) are forgotten, their server copies left as
// they are. The next sync then reads the whole calendar, and pairs again by content what it
// finds. Both do nothing for a folder that never synced.
void syncStateFollowBackup(const std::string &dataFolder,
                           const std::vector<std::string> &apptStatuses,
                           const std::vector<std::string> &toDoStatuses);
void syncStateFollowRestore(const std::string &dataFolder);
// The same two steps on an open state, within the caller's transaction.
void noteBackupRenumbering(SyncState &state, const std::vector<std::string> &apptStatuses,
                           const std::vector<std::string> &toDoStatuses);
void followRestore(SyncState &state);

// The UIDs of the data folder's synced items, for an export (see ItemUids). Reads the sync
// state without creating, locking or changing any file; none for a folder that never synced or
// whose state cannot be read.
KeptUids syncedUids(const std::string &dataFolder);

// The renumbering a purge makes of a data file: the records that are not deleted, in order,
// take positions 0, 1, 2, ...; deleted ones are left out (-1). statuses holds each record's
// status code.
std::vector<int> purgeRenumbering(const std::vector<std::string> &statuses);

} // namespace dayvex
