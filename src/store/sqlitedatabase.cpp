/*
 * Wraps SQLite's C interface so that failed opens, statements and steps surface as RunTimeError. A
 * SqliteDatabase opens a connection or borrows one; a SqliteStatement compiles SQL against it,
 * takes bindings from index 1 and hands back columns from index 0. A statement keeps a reference
 * to its database to report errors, so the database must outlive it. Error texts come from the
 * connection's latest error, so they are taken before another call can replace it.
 */
#include "store/sqlitedatabase.h"

#include "platform/errors.h"
#include "store/fileio.h"

#include <sqlite3.h>

#include <cstdio>
#include <sys/stat.h>

namespace dayvex {

SqliteDatabase::SqliteDatabase(const std::string &path, Open open, std::string what)
    : path_(path)
    , what_(std::move(what))
{
    // A named pipe or a device in the database's place would block its first read for ever.
    struct stat st
    {
    };
    const bool exists = ::stat(path.c_str(), &st) == 0;
    // A missing file passes this check: the open below makes it for ReadWriteMake and fails for
    // the other modes.
    if (exists && !S_ISREG(st.st_mode))
        throw RunTimeError(what_ + " " + notAFileMessage(path, st.st_mode));
    int rc = SQLITE_OK;
    if (open == Open::ReadOnly) {
        // The log is read through its index; a log without its index (left by a killed writer,
        // or copied without it) cannot be, and the database is read as its last checkpoint
        // left it, which is never newer than the data files' records expect.
        struct stat wal
        {
        };
        const bool logged = ::stat((path + "-wal").c_str(), &wal) == 0 &&
                            ::stat((path + "-shm").c_str(), &wal) == 0;
        // Immutable also covers a database with no log at all: SQLite then takes no locks and
        // looks for no log or index, so it makes neither.
        const std::string uri =
            sqliteFileUri(path) + (logged ? "?mode=ro&readonly_shm=1" : "?immutable=1");
        rc = sqlite3_open_v2(uri.c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    } else {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                          (open == Open::ReadWriteMake ? SQLITE_OPEN_CREATE : 0);
        rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    }
    // SQLite usually hands back a connection even when the open fails. The message is copied
    // before the close frees it, and the close is done here because a constructor that throws gets
    // no destructor call.
    if (rc != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw RunTimeError(what_ + " " + path + " cannot be opened: " + why);
    }
    // Waits up to 5000 ms for another connection's lock before a call fails as busy. A borrowed
    // connection keeps its owner's setting.
    sqlite3_busy_timeout(db_, 5000);
}

SqliteDatabase::SqliteDatabase(sqlite3 *borrowed, const std::string &path, std::string what)
    : db_(borrowed)
    , owned_(false)
    , path_(path)
    , what_(std::move(what))
{}

// Members are destroyed after this body, so without the clear sqlite3_close would meet unfinalized
// statements, refuse, and leave the connection open. A borrowed connection needs its statements
// gone too, before its owner closes it.
SqliteDatabase::~SqliteDatabase()
{
    // Statements go before their connection closes.
    prepared_.clear();
    if (owned_)
        sqlite3_close(db_);
}

void SqliteDatabase::fail(const char *doing) const
{
    throw RunTimeError(what_ + " " + path_ + " cannot be " + doing + ": " +
                       (db_ ? sqlite3_errmsg(db_) : "out of memory"));
}

void SqliteDatabase::exec(const char *sql) const
{
    char *error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw RunTimeError(what_ + " " + path_ + " cannot be used: " + why);
    }
}

bool SqliteDatabase::hasTable(const char *name) const
{
    return hasSchemaItem("table", name);
}

bool SqliteDatabase::hasIndex(const char *name) const
{
    return hasSchemaItem("index", name);
}

bool SqliteDatabase::hasTrigger(const char *name) const
{
    return hasSchemaItem("trigger", name);
}

bool SqliteDatabase::hasSchemaItem(const char *type, const char *name) const
{
    // The comparison is case-sensitive, so a name must be spelled as it was when created.
    SqliteStatement s(*this, "SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?");
    s.bind(1, std::string_view(type)).bind(2, std::string_view(name));
    return s.step();
}

void SqliteDatabase::begin() const
{
    exec("BEGIN IMMEDIATE");
}

void SqliteDatabase::commit() const
{
    exec("COMMIT");
}

void SqliteDatabase::rollback() const
{
    // SQLite ends the transaction itself on some errors, such as a full disk, and a ROLLBACK would
    // then fail in turn.
    if (inTransaction())
        exec("ROLLBACK");
}

bool SqliteDatabase::inTransaction() const
{
    return sqlite3_get_autocommit(db_) == 0;
}

std::uint64_t SqliteDatabase::version() const
{
    SqliteStatement s(*this, "PRAGMA data_version");
    const auto others = s.step() ? static_cast<std::uint64_t>(s.integer(0)) : 0;
    // The data version moves on other connections' commits and the change count on this one's
    // writes. With 2 and 5 the stamp is (2 << 32) ^ 5 = 8589934597. Stamps compare only within one
    // connection.
    return (others << 32) ^ static_cast<std::uint64_t>(sqlite3_total_changes64(db_));
}

SqliteStatement &SqliteDatabase::prepared(const std::string &sql) const
{
    // If preparing throws, the entry stays null and the next call tries again. Asking twice for
    // the same SQL gives the same statement, reset.
    std::unique_ptr<SqliteStatement> &kept = prepared_[sql];
    if (!kept)
        kept = std::make_unique<SqliteStatement>(*this, sql.c_str());
    else
        kept->reset(); // a use that threw half-way leaves its bindings behind
    return *kept;
}

SqliteStatement::SqliteStatement(const SqliteDatabase &db, const char *sql)
    : db_(db)
{
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &s_, nullptr) != SQLITE_OK)
        db.fail("read");
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(s_);
}

SqliteStatement &SqliteStatement::bind(int i, std::string_view text)
{
    // A default-constructed view has a null pointer, which SQLite binds as NULL, not as empty
    // text.
    sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bindBlob(int i, std::string_view bytes)
{
    sqlite3_bind_blob(s_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bindUncopied(int i, std::string_view text)
{
    sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int i, std::int64_t value)
{
    sqlite3_bind_int64(s_, i, value);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int i, double value)
{
    sqlite3_bind_double(s_, i, value);
    return *this;
}

SqliteStatement &SqliteStatement::bindNull(int i)
{
    sqlite3_bind_null(s_, i);
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        // Resetting releases the failed statement's hold on the database; the step's error stays
        // readable for the message.
        sqlite3_reset(s_);
        db_.fail("used");
    }
    return false;
}

void SqliteStatement::run()
{
    while (step()) {
    }
    reset();
}

void SqliteStatement::reset()
{
    sqlite3_reset(s_);
    // sqlite3_reset alone keeps the bindings, so a parameter left unbound in the next use would
    // repeat the last value, or point at uncopied text that is gone.
    sqlite3_clear_bindings(s_);
}

std::string SqliteStatement::text(int i) const
{
    return std::string(view(i));
}

std::string_view SqliteStatement::view(int i) const
{
    // The text is fetched before its length, since fetching may convert the value and change its
    // byte count. NULL and empty text both give an empty view; isNull tells them apart.
    const unsigned char *t = sqlite3_column_text(s_, i);
    return t ? std::string_view(reinterpret_cast<const char *>(t),
                                static_cast<std::size_t>(sqlite3_column_bytes(s_, i)))
             : std::string_view();
}

std::string_view SqliteStatement::blob(int i) const
{
    const void *b = sqlite3_column_blob(s_, i);
    return b ? std::string_view(static_cast<const char *>(b),
                                static_cast<std::size_t>(sqlite3_column_bytes(s_, i)))
             : std::string_view();
}

std::int64_t SqliteStatement::integer(int i) const
{
    return sqlite3_column_int64(s_, i);
}

double SqliteStatement::real(int i) const
{
    return sqlite3_column_double(s_, i);
}

bool SqliteStatement::isNull(int i) const
{
    return sqlite3_column_type(s_, i) == SQLITE_NULL;
}

std::string sqliteFileUri(const std::string &path)
{
    std::string uri = "file:";
    for (unsigned char c : path) {
        // Unescaped, these would start an escape, the query or the fragment. The unsigned char
        // keeps high bytes at two digits: "/a?é" in UTF-8 becomes "file:/a%3F%C3%A9".
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

} // namespace dayvex
