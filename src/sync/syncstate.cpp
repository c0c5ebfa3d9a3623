/*
 * Keeps the sync's memory in an SQLite database: rows that tie an href to a local record, its ETag
 * and two hashes, beside tables of texts, named values and pending renames. Opening a SyncState
 * creates or upgrades the tables; its methods then share that one connection, and callers whose
 * steps must hold together wrap them in begin() and commit(), with rollback() on an exception. A
 * row finds its record by kind and position, so records that move or are purged need the
 * renumbering functions to map old positions to new. A Backup stores such a map as text and a
 * restore applies it. syncedUids reads the same rows through a read-only connection of its own.
 */
#include "sync/syncstate.h"

#include "platform/errors.h"
#include "store/fileio.h"
#include "store/itemstatus.h"
#include "store/sqlitedatabase.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace dayvex {

namespace {

// Owns one prepared statement for the length of a scope. It must end before its database is
// closed, since sqlite3_close refuses while a statement is still open. Parameters count from 1 in
// bind(), columns from 0 in text(), integer() and isNull().
class Statement final
{
public:
    Statement(sqlite3 *db, const char *sql, const std::string &path)
        : db_(db)
    {
        // On failure SQLite leaves s_ null, so nothing leaks although the destructor does not run
        // for a constructor that throws.
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
            throw RunTimeError("The sync state " + path + " cannot be read: " + sqlite3_errmsg(db));
        path_ = path;
    }
    ~Statement() { sqlite3_finalize(s_); }
    // Two copies would finalize the same statement twice.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int i, const std::string &text)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy at once. Callers such as put() bind
        // temporary strings that are gone by the time the statement runs.
        sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement &bind(int i, std::int64_t value)
    {
        sqlite3_bind_int64(s_, i, value);
        return *this;
    }
    Statement &bindNull(int i)
    {
        sqlite3_bind_null(s_, i);
        return *this;
    }
    // True while a row is there.
    bool step()
    {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw RunTimeError("The sync state " + path_ +
                               " cannot be written: " + sqlite3_errmsg(db_));
        return false;
    }
    // For statements that return no rows: one step carries the whole statement out. The reset and
    // the cleared bindings make it ready for the next round of a loop, as in
    // recordPendingRenames().
    void run()
    {
        step();
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    std::string text(int i) const
    {
        // The text is fetched before its length, because sqlite3_column_bytes then counts the
        // bytes of that same UTF-8 form. Taking the length from SQLite also keeps text with a zero
        // byte whole. NULL comes back as an empty string.
        const unsigned char *t = sqlite3_column_text(s_, i);
        return t ? std::string(reinterpret_cast<const char *>(t),
                               static_cast<std::size_t>(sqlite3_column_bytes(s_, i)))
                 : std::string();
    }
    // NULL reads as 0 here, which is also a valid position, so a column that may be NULL needs
    // isNull() first.
    std::int64_t integer(int i) const { return sqlite3_column_int64(s_, i); }
    bool isNull(int i) const { return sqlite3_column_type(s_, i) == SQLITE_NULL; }

private:
    sqlite3 *db_;
    sqlite3_stmt *s_ = nullptr;
    std::string path_;
};

// SQLite integers are signed 64-bit, so the upper half of the hash range has no value of its own
// there. The bits are copied unchanged: a hash with all 64 bits set is stored as -1, and asHash()
// turns -1 back into it. Stored hashes can therefore be compared for equality, but not for order.
std::int64_t asStored(std::uint64_t hash)
{
    std::int64_t v;
    std::memcpy(&v, &hash, sizeof v);
    return v;
}

std::uint64_t asHash(std::int64_t stored)
{
    std::uint64_t v;
    std::memcpy(&v, &stored, sizeof v);
    return v;
}

} // namespace

SyncState::SyncState(const std::string &path)
    : path_(path)
{
    // A named pipe or a device in the database's place would block its first read for ever.
    struct stat st
    {
    };
    // For a path that does not exist yet stat fails and the check passes, so that the open below
    // can create the file.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw RunTimeError("The sync state " + notAFileMessage(path, st.st_mode));
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still hands back a connection, which holds the message and has to
        // be closed. The message is copied first, because closing frees it; without a connection
        // there was no memory for one.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw RunTimeError("The sync state " + path + " cannot be opened: " + why);
    }
    // A lock held by another connection is waited for up to five seconds before a statement fails
    // as busy.
    sqlite3_busy_timeout(db_, 5000);
    // The destructor does not run when a constructor throws, so the connection is closed here by
    // hand.
    try {
        // Every transaction reaches the disk before the sync goes on, so a sync killed at any
        // moment finds the state as its last transaction left it.
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode the log is flushed at each commit only with FULL; NORMAL could lose the last
        // commits in a power cut.
        exec("PRAGMA synchronous=FULL");
        // The UNIQUE on href is what the ON CONFLICT(href) in put() relies on. A NULL position
        // marks a row that is tied to no record.
        exec("CREATE TABLE IF NOT EXISTS items("
             " id INTEGER PRIMARY KEY,"
             " kind TEXT NOT NULL,"
             " position INTEGER,"
             " uid TEXT NOT NULL,"
             " href TEXT NOT NULL UNIQUE,"
             " etag TEXT NOT NULL,"
             " local_hash INTEGER NOT NULL,"
             " content_hash INTEGER NOT NULL)");
        // The CREATE TABLE above does not name this column, so a new database gains it here just
        // as an old one does. It has to be there before rows() or put() run.
        addColumnIfMissing("items", "awaiting_listing", "INTEGER NOT NULL DEFAULT 0");
        // At most one row may hold a given position within a kind, while rows without a position
        // are exempt. Code that moves positions must free them first, as put() and renumberRows()
        // do.
        exec("CREATE UNIQUE INDEX IF NOT EXISTS items_position ON items(kind, position)"
             " WHERE position IS NOT NULL");
        exec("CREATE TABLE IF NOT EXISTS server_texts(href TEXT PRIMARY KEY, text TEXT NOT NULL)");
        exec("CREATE TABLE IF NOT EXISTS sync_values(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        exec(kPendingRenamesSchema);
        // Comes last because it copies from server_texts joined with items, and both must exist by
        // then.
        addSyncedTexts();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SyncState::~SyncState()
{
    sqlite3_close(db_);
}

// The names are joined into the SQL because SQLite takes no parameters for them, so they must be
// fixed names from the code. A type with NOT NULL needs a default that is not NULL, or SQLite
// refuses to add the column.
void SyncState::addColumnIfMissing(const char *table, const char *column, const char *type)
{
    bool found = false;
    {
        // Column 1 of table_info is the column's name. The inner block ends this reading statement
        // before the table is altered.
        Statement s(db_, (std::string("PRAGMA table_info(") + table + ")").c_str(), path_);
        while (s.step())
            found = found || s.text(1) == column;
    }
    // A state written by an earlier version gains the column with its default.
    if (!found)
        exec((std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + type).c_str());
}

bool SyncState::hasTable(const char *table) const
{
    Statement s(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", path_);
    s.bind(1, std::string(table));
    return s.step();
}

void SyncState::addSyncedTexts()
{
    // The table itself is the sign that the copying is done: both happen in one transaction, so it
    // never exists without its texts. In a new database the copy simply finds no rows. IF NOT
    // EXISTS and OR IGNORE cover another connection that made the table between this check and
    // begin().
    if (hasTable("synced_texts"))
        return;
    // A state written by an earlier version: the server's texts it kept of appointments and
    // to-do items (an older sync kept them here) are what both sides had at their last sync.
    // Made in one transaction, so that a state opened again after a kill is migrated whole.
    begin();
    try {
        exec("CREATE TABLE IF NOT EXISTS synced_texts(href TEXT PRIMARY KEY, text TEXT NOT NULL)");
        exec("INSERT OR IGNORE INTO synced_texts(href, text)"
             " SELECT t.href, t.text FROM server_texts t JOIN items i ON i.href = t.href"
             " WHERE i.kind IN ('A', 'T')");
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

void SyncState::exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocates this message, so it is copied before being freed and then thrown.
        const std::string why = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw RunTimeError("The sync state " + path_ + " cannot be used: " + why);
    }
}

// The rows come in no promised order. The kind is the first character of its column, cast without
// a check against the known kinds; an empty one counts as ServerOnly.
std::vector<SyncRow> SyncState::rows() const
{
    Statement s(db_,
                "SELECT kind, position, uid, href, etag, local_hash, content_hash,"
                " awaiting_listing FROM items",
                path_);
    std::vector<SyncRow> out;
    while (s.step()) {
        SyncRow row;
        const std::string kind = s.text(0);
        row.kind = kind.empty() ? SyncKind::ServerOnly : static_cast<SyncKind>(kind[0]);
        if (!s.isNull(1))
            row.position = static_cast<int>(s.integer(1));
        row.uid = s.text(2);
        row.href = s.text(3);
        row.etag = s.text(4);
        row.localHash = asHash(s.integer(5));
        row.contentHash = asHash(s.integer(6));
        row.awaitingListing = s.integer(7) != 0;
        out.push_back(std::move(row));
    }
    return out;
}

// A missing key gives nullopt, while a stored empty text gives an empty string. After
// followRestore(), "sync-token" is of the second sort.
std::optional<std::string> SyncState::value(const std::string &key) const
{
    Statement s(db_, "SELECT value FROM sync_values WHERE key = ?", path_);
    s.bind(1, key);
    if (s.step())
        return s.text(0);
    return std::nullopt;
}

// Opens no transaction of its own. Outside begin() and commit() each row would commit by itself,
// and a kill midway would leave part of the list.
void SyncState::recordPendingRenames(const std::vector<PendingRename> &renames)
{
    Statement insert(db_, "INSERT INTO pending_renames(staged, target) VALUES(?, ?)", path_);
    for (const PendingRename &r : renames)
        insert.bind(1, r.from).bind(2, r.to).run();
}

void SyncState::clearPendingRenames()
{
    exec("DELETE FROM pending_renames");
}

// IMMEDIATE takes the write lock at once, so any waiting for another writer happens here and not
// halfway through the work. Transactions do not nest: a second begin() throws.
void SyncState::begin()
{
    exec("BEGIN IMMEDIATE");
}

void SyncState::commit()
{
    exec("COMMIT");
}

// After some errors, such as a full disk, SQLite has already rolled back by itself. A ROLLBACK
// would then fail, and its exception would replace the one the caller is handling.
void SyncState::rollback()
{
    if (!sqlite3_get_autocommit(db_))
        exec("ROLLBACK");
}

// Adds the row or, where the href is known, overwrites its other fields; the row keeps its id.
void SyncState::put(const SyncRow &row)
{
    if (row.position) {
        // Another row may still hold this position. If href a has position 3 and b is put there, a
        // stays with position NULL and b takes 3. Without this step the index on kind and position
        // would refuse b, as ON CONFLICT covers the href alone.
        Statement free(db_,
                       "UPDATE items SET position = NULL WHERE kind = ? AND position = ?"
                       " AND href <> ?",
                       path_);
        free.bind(1, std::string(1, static_cast<char>(row.kind)))
            .bind(2, static_cast<std::int64_t>(*row.position))
            .bind(3, row.href)
            .run();
    }
    Statement s(db_,
                "INSERT INTO items(kind, position, uid, href, etag, local_hash, content_hash,"
                " awaiting_listing) VALUES(?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(href) DO UPDATE SET"
                " kind = excluded.kind, position = excluded.position, uid = excluded.uid,"
                " etag = excluded.etag, local_hash = excluded.local_hash,"
                " content_hash = excluded.content_hash,"
                " awaiting_listing = excluded.awaiting_listing",
                path_);
    s.bind(1, std::string(1, static_cast<char>(row.kind)));
    if (row.position)
        s.bind(2, static_cast<std::int64_t>(*row.position));
    else
        s.bindNull(2);
    s.bind(3, row.uid)
        .bind(4, row.href)
        .bind(5, row.etag)
        .bind(6, asStored(row.localHash))
        .bind(7, asStored(row.contentHash))
        .bind(8, static_cast<std::int64_t>(row.awaitingListing ? 1 : 0))
        .run();
}

// Empty texts make setTextIn() delete, so the row and both of its texts go. These are three
// statements, which hold together only inside the caller's transaction.
void SyncState::removeHref(const std::string &href)
{
    Statement s(db_, "DELETE FROM items WHERE href = ?", path_);
    s.bind(1, href).run();
    setTextIn("server_texts", href, {});
    setTextIn("synced_texts", href, {});
}

std::string SyncState::textIn(const char *table, const std::string &href) const
{
    Statement s(db_, (std::string("SELECT text FROM ") + table + " WHERE href = ?").c_str(), path_);
    s.bind(1, href);
    return s.step() ? s.text(0) : std::string();
}

// An empty text is kept as no row at all. textIn() returns an empty string for a missing row, so
// readers see no difference between the two.
void SyncState::setTextIn(const char *table, const std::string &href, const std::string &text)
{
    if (text.empty()) {
        Statement s(db_, (std::string("DELETE FROM ") + table + " WHERE href = ?").c_str(), path_);
        s.bind(1, href).run();
        return;
    }
    Statement s(
        db_, (std::string("INSERT OR REPLACE INTO ") + table + "(href, text) VALUES(?, ?)").c_str(),
        path_);
    s.bind(1, href).bind(2, text).run();
}

std::string SyncState::syncedText(const std::string &href) const
{
    return textIn("synced_texts", href);
}

void SyncState::setSyncedText(const std::string &href, const std::string &text)
{
    setTextIn("synced_texts", href, text);
}

std::string SyncState::serverText(const std::string &href) const
{
    return textIn("server_texts", href);
}

void SyncState::setServerText(const std::string &href, const std::string &text)
{
    setTextIn("server_texts", href, text);
}

void SyncState::setValue(const std::string &key, const std::string &value)
{
    Statement s(db_, "INSERT OR REPLACE INTO sync_values(key, value) VALUES(?, ?)", path_);
    s.bind(1, key).bind(2, value).run();
}

// The Backup's renumbering keys do not begin with "setting." and go too. A restore after this
// finds no numbers and takes the path that forgets rows.
void SyncState::clear()
{
    exec("DELETE FROM items");
    exec("DELETE FROM server_texts");
    exec("DELETE FROM synced_texts");
    // The settings of the sync stay; what was known of the old calendar goes.
    exec("DELETE FROM sync_values WHERE key NOT LIKE 'setting.%'");
}

// The list is indexed by old position and holds the new one, or a negative number for a record
// that is gone. Rows whose record is gone or lies beyond the list stay, without a position.
void SyncState::renumber(SyncKind kind, const std::vector<int> &newPositionOfOld)
{
    renumberRows(kind, newPositionOfOld, false);
}

// Differs from renumber() for positions beyond the list: those rows are deleted. An empty list
// thus deletes every row of the kind that has a position.
void SyncState::renumberForRestore(SyncKind kind, const std::vector<int> &newPositionOfOld)
{
    renumberRows(kind, newPositionOfOld, true);
}

// With the list 0, -1, 1, the row at position 0 stays, the one at 1 loses its position and the one
// at 2 moves to 1. A row at 5 loses its position, or is deleted when forgetBeyond is set.
void SyncState::renumberRows(SyncKind kind, const std::vector<int> &newPositionOfOld,
                             bool forgetBeyond)
{
    // Autocommit is on when no transaction is open. Only then does this function begin, commit and
    // roll back; inside a caller's transaction it leaves all three to the caller.
    const bool own = sqlite3_get_autocommit(db_) != 0;
    if (own)
        begin();
    try {
        const std::string k(1, static_cast<char>(kind));
        std::vector<std::pair<std::int64_t, int>> moves; // row id, new position
        std::vector<std::int64_t> forgotten;
        {
            // The moves are collected first and written after this block, so that the query never
            // walks over rows that are being changed.
            Statement s(db_,
                        "SELECT id, position FROM items WHERE kind = ? AND position IS NOT NULL",
                        path_);
            s.bind(1, k);
            while (s.step()) {
                const std::int64_t old = s.integer(1);
                if (forgetBeyond && old >= static_cast<std::int64_t>(newPositionOfOld.size())) {
                    forgotten.push_back(s.integer(0));
                    continue;
                }
                const int to = old >= 0 && old < static_cast<std::int64_t>(newPositionOfOld.size())
                                   ? newPositionOfOld[static_cast<std::size_t>(old)]
                                   : -1;
                if (to >= 0)
                    moves.emplace_back(s.integer(0), to);
            }
        }
        // All positions are let go first, so that moves never meet a position still taken.
        Statement release(db_, "UPDATE items SET position = NULL WHERE kind = ?", path_);
        release.bind(1, k).run();
        Statement move(db_, "UPDATE items SET position = ? WHERE id = ?", path_);
        for (const auto &[id, to] : moves)
            move.bind(1, static_cast<std::int64_t>(to)).bind(2, id).run();
        Statement forget(db_, "DELETE FROM items WHERE id = ?", path_);
        for (std::int64_t id : forgotten)
            forget.bind(1, id).run();
        if (own)
            commit();
    } catch (...) {
        if (own)
            rollback();
        throw;
    }
}

// Both kinds are renumbered in one transaction, so a failure in the second also undoes the first.
// The check for the file matters because opening a SyncState would create it.
void renumberSyncedRecords(const std::string &dataFolder, const std::vector<int> &apptNewPositions,
                           const std::vector<int> &toDoNewPositions)
{
    const std::string path = DataFolder(dataFolder).syncState();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return; // a folder that never synced has nothing to follow
    SyncState state(path);
    state.begin();
    try {
        state.renumber(SyncKind::Appointment, apptNewPositions);
        state.renumber(SyncKind::ToDo, toDoNewPositions);
        state.commit();
    } catch (...) {
        state.rollback();
        throw;
    }
}

namespace {

constexpr const char *kBackupAppts = "backup-renumbering.appointments";
constexpr const char *kBackupToDos = "backup-renumbering.todos";

std::string statePathIn(const std::string &dataFolder)
{
    return DataFolder(dataFolder).syncState();
}

// The list 0, -1, 1 becomes "0,-1,1" and an empty list an empty text; split() turns both back into
// the same lists.
std::string joined(const std::vector<int> &numbers)
{
    std::string out;
    for (int n : numbers) {
        if (!out.empty())
            out += ',';
        out += std::to_string(n);
    }
    return out;
}

std::vector<int> split(const std::string &text)
{
    std::vector<int> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        // std::stoi throws on a piece that is no number or does not fit an int. In
        // syncStateFollowRestore() that rolls the transaction back and reaches the caller.
        out.push_back(std::stoi(text.substr(at, end - at)));
        at = end + 1;
    }
    return out;
}

} // namespace

// Notes where each record ends up once the deleted ones are left out. The statuses must be in
// record order, since the place in the list is the old position.
void noteBackupRenumbering(SyncState &state, const std::vector<std::string> &apptStatuses,
                           const std::vector<std::string> &toDoStatuses)
{
    state.setValue(kBackupAppts, joined(purgeRenumbering(apptStatuses)));
    state.setValue(kBackupToDos, joined(purgeRenumbering(toDoStatuses)));
}

// If the Backup saw three records with the middle one deleted, it noted "0,-1,1". The row at 2
// then moves to 1, and a row at 3, added since, is forgotten because the Backup knew no such
// record.
void followRestore(SyncState &state)
{
    const std::optional<std::string> appts = state.value(kBackupAppts);
    const std::optional<std::string> toDos = state.value(kBackupToDos);
    // Without the Backup's numbers (a backup made before the folder synced) no row can be
    // trusted to name its record: all are forgotten, and the next sync pairs by content.
    state.renumberForRestore(SyncKind::Appointment, appts ? split(*appts) : std::vector<int>{});
    state.renumberForRestore(SyncKind::ToDo, toDos ? split(*toDos) : std::vector<int>{});
    // The next sync reads the whole calendar, so that forgotten members are found again.
    state.setValue("sync-token", "");
}

void syncStateFollowBackup(const std::string &dataFolder,
                           const std::vector<std::string> &apptStatuses,
                           const std::vector<std::string> &toDoStatuses)
{
    std::error_code ec;
    // An error while looking counts as no file, and the function returns without creating one.
    if (!std::filesystem::exists(statePathIn(dataFolder), ec))
        return;
    SyncState state(statePathIn(dataFolder));
    state.begin();
    try {
        noteBackupRenumbering(state, apptStatuses, toDoStatuses);
        state.commit();
    } catch (...) {
        state.rollback();
        throw;
    }
}

void syncStateFollowRestore(const std::string &dataFolder)
{
    std::error_code ec;
    if (!std::filesystem::exists(statePathIn(dataFolder), ec))
        return;
    SyncState state(statePathIn(dataFolder));
    state.begin();
    try {
        followRestore(state);
        state.commit();
    } catch (...) {
        state.rollback();
        throw;
    }
}

// Opening, preparing or reading that fails gives an empty result, not an exception. SyncState is
// not used here because its constructor creates tables and writes.
KeptUids syncedUids(const std::string &dataFolder)
{
    const std::string path = statePathIn(dataFolder);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return {};
    // A reader of a WAL database would make the write-ahead log and its index beside it where
    // they are missing. Without a log everything is in the database file, which is then read
    // as it stands; with one (a sync runs, or one was killed), the log is read through its
    // index, which is only read, never made or written.
    const bool logged = std::filesystem::exists(path + "-wal", ec);
    const std::string uri =
        sqliteFileUri(path) + (logged ? "?mode=ro&readonly_shm=1" : "?immutable=1");
    sqlite3 *db = nullptr;
    KeptUids uids;
    // SQLITE_OPEN_URI is needed for the options after the "?" to take effect; otherwise the whole
    // text would be taken as a file name.
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT kind, position, uid FROM items"
                               " WHERE position IS NOT NULL AND kind IN ('A', 'T', 'J')",
                               -1, &s, nullptr) == SQLITE_OK) {
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                const unsigned char *kind = sqlite3_column_text(s, 0);
                const unsigned char *uid = sqlite3_column_text(s, 2);
                // Rows without a UID are passed over. The key is the kind's letter with the
                // position, which the index on items keeps unique.
                if (kind && uid && *uid)
                    uids[{static_cast<char>(kind[0]), sqlite3_column_int(s, 1)}] =
                        reinterpret_cast<const char *>(uid);
            }
            if (rc != SQLITE_DONE)
                uids.clear(); // half a list could name some items twice: none is safer
        }
        // The statement goes before the connection, which could not close otherwise. Both calls
        // accept null, so a failed prepare or open needs no branch of its own.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return uids;
}

// The result has one entry for each status: -1 for a deleted record, otherwise the next free
// number. Normal, deleted, normal gives 0, -1, 1. Kept records stay in order and never move to a
// higher position.
std::vector<int> purgeRenumbering(const std::vector<std::string> &statuses)
{
    std::vector<int> out;
    out.reserve(statuses.size());
    int next = 0;
    for (const std::string &status : statuses)
        out.push_back(hasStatus(status, ItemStatus::Deleted) ? -1 : next++);
    return out;
}

} // namespace dayvex
