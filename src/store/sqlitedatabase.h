#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace dayvex {

class SqliteStatement;

// A connection to one of the data folder's SQLite databases, with errors thrown as RunTimeError
// naming the database ("The sidecar /data/DayvexSync.db cannot be read: ...").
class SqliteDatabase final
{
public:
    enum class Open {
        ReadOnly,      // never made, written, or given a log or an index beside it
        ReadWrite,     // must exist
        ReadWriteMake, // made when missing
    };

    // what names the database in messages ("The sidecar"). A read-only open of a database with
    // no write-ahead log reads the file as it stands; with a log and its index (a writer is at
    // work, or was killed) it reads through the index without making or writing one.
    SqliteDatabase(const std::string &path, Open open, std::string what);
    // A connection someone else owns and closes (a database shared with the sync state).
    SqliteDatabase(sqlite3 *borrowed, const std::string &path, std::string what);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    sqlite3 *handle() const { return db_; }
    const std::string &path() const { return path_; }

    void exec(const char *sql) const;
    bool hasTable(const char *name) const;
    bool hasIndex(const char *name) const;
    bool hasTrigger(const char *name) const;
    // Transactions; begin() takes the write lock at once.
    void begin() const;
    void commit() const;
    void rollback() const;
    bool inTransaction() const;
    // Changes with every commit of any connection (PRAGMA data_version plus this connection's
    // own changes).
    std::uint64_t version() const;

    [[noreturn]] void fail(const char *doing) const;

    // A statement prepared once for the life of the connection and reset for new bindings on
    // each use: a write of many rows (an import) parses its statements once, not once a row.
    // For statements run to their end (SqliteStatement::run), one use at a time.
    class SqliteStatement &prepared(const std::string &sql) const;

private:
    bool hasSchemaItem(const char *type, const char *name) const;
    sqlite3 *db_ = nullptr;
    bool owned_ = true;
    std::string path_;
    std::string what_;
    mutable std::map<std::string, std::unique_ptr<SqliteStatement>> prepared_;
};

// One prepared statement: bind, step, read columns.
class SqliteStatement final
{
public:
    SqliteStatement(const SqliteDatabase &db, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    SqliteStatement &bind(int i, std::string_view text);
    // Text the statement does not copy: it must stay as it is until the statement is run or
    // reset (a write of many rows binds each row's own strings so).
    SqliteStatement &bindUncopied(int i, std::string_view text);
    SqliteStatement &bind(int i, std::int64_t value);
    SqliteStatement &bind(int i, double value);
    SqliteStatement &bindNull(int i);
    SqliteStatement &bindBlob(int i, std::string_view bytes);
    // True while a row is there.
    bool step();
    // Steps to the end, then resets for new bindings.
    void run();
    void reset();

    std::string text(int i) const;
    std::string_view view(int i) const; // valid until the next step
    std::string_view blob(int i) const; // the same for bytes
    std::int64_t integer(int i) const;
    double real(int i) const;
    bool isNull(int i) const;

private:
    const SqliteDatabase &db_;
    sqlite3_stmt *s_ = nullptr;
};

// The database's address as an SQLite URI ("file:" with the path's special characters escaped).
std::string sqliteFileUri(const std::string &path);

} // namespace dayvex
