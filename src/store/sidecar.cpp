#include "store/sidecar.h"

#include "platform/errors.h"
#include "store/itemstatus.h"
#include "store/sqlitedatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {

namespace {

constexpr const char *kWhat = "The sidecar";

constexpr std::int64_t kStanding = kRowStanding;
constexpr std::int64_t kPending = kRowPending;
constexpr std::int64_t kPendingRemoval = kRowPendingRemoval;
using RowState = std::int64_t;

constexpr const char *kSchema = "CREATE TABLE IF NOT EXISTS item_extras("
                                " file TEXT NOT NULL,"
                                " position INTEGER NOT NULL,"
                                " state INTEGER NOT NULL,"
                                " first_day INTEGER NOT NULL,"
                                " last_day INTEGER NOT NULL,"
                                " record_date REAL,"
                                " record_time TEXT NOT NULL,"
                                " record_title TEXT NOT NULL,"
                                " record_notes TEXT NOT NULL,"
                                " record_status TEXT NOT NULL,"
                                " uid TEXT NOT NULL,"
                                " title TEXT NOT NULL,"
                                " notes TEXT NOT NULL,"
                                " end_moment REAL,"
                                " end_date REAL,"
                                " tzid TEXT NOT NULL,"
                                " zone_start REAL,"
                                " zone_end REAL,"
                                " due REAL,"
                                " completed REAL,"
                                " ical_text TEXT NOT NULL,"
                                " PRIMARY KEY(file, position, state)) WITHOUT ROWID";
// Most items last a day: their rows are found by their first day, and the few that span more by
// their last one.
constexpr const char *kDaysIndex =
    "CREATE INDEX IF NOT EXISTS item_extras_first_day ON item_extras(file, first_day)";
// With the first day beside the last, so that the spans that reach into some days are told from
// those that start after them within the index. (Folders made before hold item_extras_spans on
// the last day alone, which the same reading can use too.)
constexpr const char *kSpansIndex =
    "CREATE INDEX IF NOT EXISTS item_extras_span_days ON item_extras(file, last_day, first_day)"
    " WHERE last_day > first_day";
// The rows of the items that repeat, found through an index of their own: the few series
// among many items are read without a look at every row.
constexpr const char *kIsSeries =
    "(instr(ical_text, 'RRULE') > 0 OR instr(ical_text, 'RDATE') > 0)";
constexpr const char *kSeriesIndex =
    "CREATE INDEX IF NOT EXISTS item_extras_series ON item_extras(file, position, state) WHERE"
    " (instr(ical_text, 'RRULE') > 0 OR instr(ical_text, 'RDATE') > 0)";

// What the lists read of the rows, kept packed (see ListRows) in blocks of 128 positions of a
// data file, so that a list reads a few large pieces rather than every field of every row. A
// block stands for the rows of its positions only while none of them has changed: a change of
// a row, by this program or any other (triggers of the database), drops the block, and a reader
// reads the rows of a dropped block themselves. This program's writers pack the dropped blocks
// again before they commit. Block numbers of the to-do file start at 2^40.
constexpr int kBlockShift = 7;
constexpr std::int64_t kToDoBlocks = std::int64_t(1) << 40;
constexpr const char *kBlocksSchema =
    "CREATE TABLE IF NOT EXISTS item_list_blocks(block INTEGER PRIMARY KEY, rows BLOB NOT NULL)";
constexpr const char *kBlockTriggers[] = {
    "CREATE TRIGGER IF NOT EXISTS item_extras_inserted AFTER INSERT ON item_extras BEGIN"
    " DELETE FROM item_list_blocks WHERE block = (CASE NEW.file WHEN 'T' THEN 1099511627776"
    " ELSE 0 END) + (NEW.position >> 7); END",
    "CREATE TRIGGER IF NOT EXISTS item_extras_deleted AFTER DELETE ON item_extras BEGIN"
    " DELETE FROM item_list_blocks WHERE block = (CASE OLD.file WHEN 'T' THEN 1099511627776"
    " ELSE 0 END) + (OLD.position >> 7); END",
    "CREATE TRIGGER IF NOT EXISTS item_extras_updated AFTER UPDATE ON item_extras BEGIN"
    " DELETE FROM item_list_blocks WHERE block IN ((CASE OLD.file WHEN 'T' THEN 1099511627776"
    " ELSE 0 END) + (OLD.position >> 7), (CASE NEW.file WHEN 'T' THEN 1099511627776 ELSE 0"
    " END) + (NEW.position >> 7)); END",
};
// The columns of a ListRow, in its order.
constexpr const char *kPackedColumns =
    "position, state, first_day, last_day, record_date, record_time, record_title,"
    " record_status, title, tzid, end_moment, end_date, zone_start, zone_end, due, completed";

// A writer's cache of pages, as SQLite's own default: a write of many rows (an import) spills
// what it changed into the log before its commit rather than holding it all in memory, which
// costs it little time (its rows are appended, so few spilled pages change again).
constexpr const char *kWriterCache = "PRAGMA cache_size=-2048";

std::int64_t blockBase(ItemFile file)
{
    return file == ItemFile::ToDos ? kToDoBlocks : 0;
}

// The rows whose days meet ?2..?3.
constexpr const char *kMeeting = " AND (first_day BETWEEN ?2 AND ?3 OR (last_day > first_day AND"
                                 " last_day >= ?2 AND first_day <= ?3))";

constexpr const char *kColumns =
    "position, state, record_date, record_time, record_title, record_notes, record_status, uid,"
    " title, notes, end_moment, end_date, tzid, zone_start, zone_end, due, completed";
// What the lists show and check, in the same places: no notes, UID or calendar text.
constexpr const char *kListColumns =
    "position, state, record_date, record_time, record_title, '', record_status, '',"
    " title, '', end_moment, end_date, tzid, zone_start, zone_end, due, completed, ''";

std::string fileCode(ItemFile file)
{
    return std::string(1, static_cast<char>(file));
}

void bindOptional(SqliteStatement &s, int i, const std::optional<DateTime> &value)
{
    if (value)
        s.bind(i, *value);
    else
        s.bindNull(i);
}

std::optional<DateTime> optionalReal(const SqliteStatement &s, int i)
{
    if (s.isNull(i))
        return std::nullopt;
    return s.real(i);
}

// A row as the statement has it, in the order of kColumns with the calendar text behind them.
SidecarRow rowOf(const SqliteStatement &s, ItemFile file)
{
    SidecarRow row;
    row.file = file;
    row.position = static_cast<int>(s.integer(0));
    row.expected.date = s.isNull(2) ? DateTime(std::nan("")) : s.real(2);
    row.expected.time = s.text(3);
    row.expected.title = s.text(4);
    row.expected.notes = s.text(5);
    row.expected.status = s.text(6);
    ItemExtras &e = row.extras;
    e.uid = s.text(7);
    e.title = s.text(8);
    e.notes = s.text(9);
    e.end = optionalReal(s, 10);
    e.endDate = optionalReal(s, 11);
    e.tzid = s.text(12);
    e.zoneStart = optionalReal(s, 13);
    e.zoneEnd = optionalReal(s, 14);
    e.due = optionalReal(s, 15);
    e.completed = optionalReal(s, 16);
    e.icalText = s.text(17);
    return row;
}

bool existsBehindLinks(const std::string &path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0;
}

void insertRow(const SqliteDatabase &db, const SidecarRow &row, RowState state)
{
    SqliteStatement &s =
        db.prepared("INSERT OR REPLACE INTO item_extras(file, position, state, first_day,"
                    " last_day, record_date, record_time, record_title, record_notes,"
                    " record_status, uid, title, notes, end_moment, end_date, tzid,"
                    " zone_start, zone_end, due, completed, ical_text) VALUES(?, ?, ?, ?,"
                    " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const DaySpan span = daySpanOf(row.expected.date, &row.extras);
    const ItemExtras &e = row.extras;
    // The row's texts stay until the statement has run: they are bound without a copy.
    static constexpr char kFileCodes[] = {static_cast<char>(ItemFile::Appointments),
                                          static_cast<char>(ItemFile::ToDos)};
    s.bindUncopied(1, std::string_view(&kFileCodes[row.file == ItemFile::ToDos ? 1 : 0], 1))
        .bind(2, static_cast<std::int64_t>(row.position))
        .bind(3, static_cast<std::int64_t>(state))
        .bind(4, span.first)
        .bind(5, span.last);
    // SQLite keeps a NaN as no value; the comparison of projections takes that for a NaN again.
    s.bind(6, row.expected.date)
        .bindUncopied(7, row.expected.time)
        .bindUncopied(8, row.expected.title)
        .bindUncopied(9, row.expected.notes)
        .bindUncopied(10, row.expected.status)
        .bindUncopied(11, e.uid)
        .bindUncopied(12, e.title)
        .bindUncopied(13, e.notes);
    bindOptional(s, 14, e.end);
    bindOptional(s, 15, e.endDate);
    s.bindUncopied(16, e.tzid);
    bindOptional(s, 17, e.zoneStart);
    bindOptional(s, 18, e.zoneEnd);
    bindOptional(s, 19, e.due);
    bindOptional(s, 20, e.completed);
    s.bindUncopied(21, e.icalText);
    s.run();
}

void deleteRows(const SqliteDatabase &db, ItemFile file, int position, const char *which)
{
    const std::string sql =
        std::string("DELETE FROM item_extras WHERE file = ? AND position = ? AND ") + which;
    db.prepared(sql).bind(1, fileCode(file)).bind(2, static_cast<std::int64_t>(position)).run();
}

// Packs the rows the statement gives (the columns of kPackedColumns) onto `to`.
void packRows(SqliteStatement &s, std::string &to)
{
    while (s.step()) {
        ListRow row;
        row.position = static_cast<int>(s.integer(0));
        row.state = s.integer(1);
        row.firstDay = s.integer(2);
        row.lastDay = s.integer(3);
        row.recordDate = s.isNull(4) ? DateTime(std::nan("")) : s.real(4);
        row.recordTime = s.view(5);
        row.recordTitle = s.view(6);
        row.recordStatus = s.view(7);
        row.title = s.view(8);
        row.tzid = s.view(9);
        row.end = optionalReal(s, 10);
        row.endDate = optionalReal(s, 11);
        row.zoneStart = optionalReal(s, 12);
        row.zoneEnd = optionalReal(s, 13);
        row.due = optionalReal(s, 14);
        row.completed = optionalReal(s, 15);
        ListRows::pack(to, row);
    }
}

// The list row of a row as insertRow stores it.
ListRow listRowOf(const SidecarRow &row, RowState state)
{
    const DaySpan span = daySpanOf(row.expected.date, &row.extras);
    const ItemExtras &e = row.extras;
    ListRow out;
    out.position = row.position;
    out.state = state;
    out.firstDay = span.first;
    out.lastDay = span.last;
    out.recordDate = row.expected.date;
    out.recordTime = row.expected.time;
    out.recordTitle = row.expected.title;
    out.recordStatus = row.expected.status;
    out.title = e.title;
    out.tzid = e.tzid;
    out.end = e.end;
    out.endDate = e.endDate;
    out.zoneStart = e.zoneStart;
    out.zoneEnd = e.zoneEnd;
    out.due = e.due;
    out.completed = e.completed;
    return out;
}

// The list rows of the positions first..last of a data file, packed, read from the rows.
std::string packedRowsOf(const SqliteDatabase &db, ItemFile file, std::int64_t first,
                         std::int64_t last)
{
    const std::string sql = std::string("SELECT ") + kPackedColumns +
                            " FROM item_extras WHERE file = ? AND position BETWEEN ? AND ?"
                            " ORDER BY position, state";
    SqliteStatement &s = db.prepared(sql);
    s.bind(1, fileCode(file)).bind(2, first).bind(3, last);
    std::string piece;
    try {
        packRows(s, piece);
    } catch (...) {
        s.reset();
        throw;
    }
    s.reset();
    return piece;
}

// The number of blocks that hold a data file's rows: up to its last position.
std::int64_t blockCount(const SqliteDatabase &db, ItemFile file)
{
    SqliteStatement s(db, "SELECT max(position) FROM item_extras WHERE file = ?");
    s.bind(1, fileCode(file));
    if (!s.step() || s.isNull(0) || s.integer(0) < 0)
        return 0;
    return (s.integer(0) >> kBlockShift) + 1;
}

// Packs again every block of list rows that a change of its rows dropped, and drops those past
// the last row, within the open transaction.
void settleBlocks(const SqliteDatabase &db)
{
    if (!db.hasTable("item_list_blocks"))
        return;
    for (const ItemFile file : {ItemFile::Appointments, ItemFile::ToDos}) {
        const std::int64_t base = blockBase(file);
        const std::int64_t count = blockCount(db, file);
        db.prepared("DELETE FROM item_list_blocks WHERE block >= ? AND block < ?")
            .bind(1, base + count)
            .bind(2, base + kToDoBlocks)
            .run();
        std::vector<bool> packed(static_cast<std::size_t>(count), false);
        {
            SqliteStatement s(db, "SELECT block FROM item_list_blocks WHERE block BETWEEN ? AND ?");
            s.bind(1, base).bind(2, base + count - 1);
            while (s.step())
                packed[static_cast<std::size_t>(s.integer(0) - base)] = true;
        }
        for (std::int64_t b = 0; b < count; ++b) {
            if (packed[static_cast<std::size_t>(b)])
                continue;
            const std::string piece =
                packedRowsOf(db, file, b << kBlockShift, ((b + 1) << kBlockShift) - 1);
            db.prepared("INSERT INTO item_list_blocks(block, rows) VALUES(?, ?)")
                .bind(1, base + b)
                .bindBlob(2, piece)
                .run();
        }
    }
}

// One snapshot of the database for the several statements of a reading, so that a writer's
// commit between them is seen by all or none (a transaction that reads only: it takes no lock
// a writer waits for, and writes nothing).
class ReadSnapshot final
{
public:
    explicit ReadSnapshot(const SqliteDatabase &db)
        : db_(db)
        , own_(!db.inTransaction())
    {
        if (own_)
            db_.exec("BEGIN");
    }
    ~ReadSnapshot()
    {
        if (own_)
            sqlite3_exec(db_.handle(), "COMMIT", nullptr, nullptr, nullptr);
    }
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

private:
    const SqliteDatabase &db_;
    bool own_;
};

} // namespace

ExtrasTable::ExtrasTable(std::vector<SidecarRow> rows)
    : rows_(std::move(rows))
    , states_(rows_.size(), kStanding)
{
    std::stable_sort(rows_.begin(), rows_.end(), [](const SidecarRow &a, const SidecarRow &b) {
        return a.position < b.position;
    });
}

std::vector<const SidecarRow *> ExtrasTable::rowsAt(int position) const
{
    std::vector<const SidecarRow *> out;
    auto it = std::lower_bound(rows_.begin(), rows_.end(), position,
                               [](const SidecarRow &r, int p) { return r.position < p; });
    for (; it != rows_.end() && it->position == position; ++it)
        out.push_back(&*it);
    return out;
}

std::optional<ItemExtras> ExtrasTable::extrasOf(int position, const RecordProjection &actual) const
{
    return extrasOf(position, [&](const SidecarRow &row) { return matchOf(row.expected, actual); });
}

std::optional<ItemExtras>
ExtrasTable::extrasOf(int position,
                      const std::function<ProjectionMatch(const SidecarRow &)> &match) const
{
    const auto first = std::lower_bound(rows_.begin(), rows_.end(), position,
                                        [](const SidecarRow &r, int p) { return r.position < p; });
    auto last = first;
    while (last != rows_.end() && last->position == position)
        ++last;
    const std::optional<StandingRow> stands = standingRowOf(
        static_cast<std::size_t>(first - rows_.begin()),
        static_cast<std::size_t>(last - rows_.begin()),
        [this](std::size_t i) { return states_[i]; },
        [&](std::size_t i) { return match(rows_[i]); });
    if (!stands)
        return std::nullopt;
    std::optional<ItemExtras> extras = rows_[stands->row].extras;
    if (!keepStanding(*extras, stands->match))
        return std::nullopt;
    return extras;
}

std::vector<SidecarRow> ExtrasTable::standingRows(
    const std::function<std::optional<RecordProjection>(int position)> &recordAt) const
{
    std::vector<SidecarRow> out;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i > 0 && rows_[i].position == rows_[i - 1].position)
            continue;
        const std::optional<RecordProjection> actual = recordAt(rows_[i].position);
        if (!actual)
            continue;
        std::optional<ItemExtras> extras = extrasOf(rows_[i].position, *actual);
        if (extras && !extras->holdsNothingMore())
            out.push_back({rows_[i].file, rows_[i].position, *actual, std::move(*extras)});
    }
    return out;
}

Sidecar::Sidecar(const DataFolder &folder, Access access)
    : path_(folder.sidecar())
    , folder_(folder.path())
    , access_(access)
{}

Sidecar::Sidecar(const DataFolder &folder, sqlite3 *shared)
    : path_(folder.sidecar())
    , folder_(folder.path())
    , access_(Access::ReadWrite)
    , db_(std::make_unique<SqliteDatabase>(shared, folder.sidecar(), kWhat))
    , shared_(true)
{}

Sidecar::~Sidecar()
{
    // The owner of a shared connection commits its transaction: the blocks of list rows this
    // object's writes dropped are packed again within it. They are a copy of the rows only, so
    // where that fails the readers read the rows themselves.
    if (!shared_ || !db_ || !wroteShared_ || std::uncaught_exceptions() > 0)
        return;
    try {
        if (db_->inTransaction())
            settleBlocks(*db_);
    } catch (...) {
    }
}

template <class Step> void Sidecar::inTransaction(Step step)
{
    if (db_->inTransaction()) {
        step();
        wroteShared_ = wroteShared_ || shared_;
        return;
    }
    db_->begin();
    try {
        step();
        settleBlocks(*db_);
        db_->commit();
    } catch (...) {
        db_->rollback();
        throw;
    }
}

bool Sidecar::openIfPresent() const
{
    if (db_)
        return true;
    if (!existsBehindLinks(path_))
        return false;
    auto db = std::make_unique<SqliteDatabase>(path_,
                                               access_ == Access::ReadOnly
                                                   ? SqliteDatabase::Open::ReadOnly
                                                   : SqliteDatabase::Open::ReadWrite,
                                               kWhat);
    if (access_ == Access::ReadWrite) {
        db->exec("PRAGMA journal_mode=WAL");
        db->exec("PRAGMA synchronous=FULL");
        db->exec(kWriterCache);
    }
    // Readers of many rows read the pages where they lie, without a copy of each.
    db->exec("PRAGMA mmap_size=268435456");
    db_ = std::move(db);
    return true;
}

void Sidecar::openForWriting()
{
    if (access_ != Access::ReadWrite)
        throw RunTimeError(std::string(kWhat) + " " + path_ + " is open for reading only");
    if (!db_) {
        db_ = std::make_unique<SqliteDatabase>(path_, SqliteDatabase::Open::ReadWriteMake, kWhat);
        // Every transaction reaches the disk before the command goes on, so a kill at any moment
        // finds the sidecar as its last transaction left it.
        db_->exec("PRAGMA journal_mode=WAL");
        db_->exec("PRAGMA synchronous=FULL");
        db_->exec(kWriterCache);
    }
    if (schemaMade_ || (shared_ && db_->inTransaction() && db_->hasTable("item_extras")))
        return;
    db_->exec(kSchema);
    db_->exec(kDaysIndex);
    db_->exec(kSpansIndex);
    db_->exec(kPendingRenamesSchema);
    // A database made before the list blocks gets them, and its series index, in one
    // transaction with the blocks packed; until then it is read as it stands.
    if (!db_->hasTable("item_list_blocks"))
        inTransaction([&] {
            db_->exec(kSeriesIndex);
            db_->exec(kBlocksSchema);
            for (const char *trigger : kBlockTriggers)
                db_->exec(trigger);
        });
    // Once a connection: a write of many rows runs the schema once, not once a row.
    schemaMade_ = true;
}

bool Sidecar::present() const
{
    return openIfPresent() && db_->hasTable("item_extras");
}

sqlite3 *Sidecar::connection() const
{
    return openIfPresent() ? db_->handle() : nullptr;
}

bool Sidecar::canKeepExtras() const
{
    if (access_ != Access::ReadWrite)
        return false;
    if (existsBehindLinks(path_))
        return ::access(path_.c_str(), W_OK) == 0;
    const std::string folder = folder_.empty() ? std::string(".") : folder_;
    return ::access(folder.c_str(), W_OK) == 0;
}

std::uint64_t Sidecar::version() const
{
    if (!openIfPresent())
        return 0;
    return db_->version() + 1;
}

ExtrasTable Sidecar::select(ItemFile file, const char *where, std::int64_t from, std::int64_t to,
                            Columns columns, const char *indexedBy) const
{
    if (!present())
        return {};
    const std::string select =
        std::string("SELECT ") +
        (columns == Columns::Lists
             ? std::string(kListColumns)
             : std::string(kColumns) + (columns == Columns::Whole ? ", ical_text" : ", ''")) +
        " FROM item_extras" + indexedBy + " WHERE file = ?1";
    // Rows of a few days are found through the indexes on the days: those that start within
    // them, and the spans that start before and reach into them, each part on its own index
    // (as one condition, or told to give them in order, SQLite reads every row before the
    // days). The spans are picked within their index before their rows are looked up (else
    // every span that ends later is looked up). They are put in order here.
    const bool byDays = where == kMeeting;
    std::string sql = byDays ? select + " AND first_day BETWEEN ?2 AND ?3 UNION ALL " + select +
                                   " AND (position, state) IN (SELECT position, state FROM"
                                   " item_extras WHERE file = ?1 AND last_day > first_day AND"
                                   " last_day >= ?2 AND first_day < ?2)"
                             : select + where;
    const bool sortHere = byDays;
    if (!sortHere)
        sql += " ORDER BY position, state";
    SqliteStatement s(*db_, sql.c_str());
    s.bind(1, fileCode(file));
    if (*where) {
        s.bind(2, from);
        s.bind(3, to);
    }
    std::vector<SidecarRow> rows;
    std::vector<std::int64_t> states;
    while (s.step()) {
        states.push_back(s.integer(1));
        rows.push_back(rowOf(s, file));
    }
    ExtrasTable table;
    if (!sortHere) {
        table.rows_ = std::move(rows);
        table.states_ = std::move(states);
        return table;
    }
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto key = [&](std::size_t i) { return std::pair(rows[i].position, states[i]); };
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    table.rows_.reserve(rows.size());
    table.states_.reserve(rows.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        table.rows_.push_back(std::move(rows[order[k]]));
        table.states_.push_back(states[order[k]]);
    }
    return table;
}

std::optional<ItemExtras> Sidecar::extrasOf(ItemFile file, int position,
                                            const RecordProjection &actual, bool withIcalText) const
{
    return select(file, " AND position BETWEEN ? AND ?", position, position,
                  columnsOf(withIcalText))
        .extrasOf(position, actual);
}

ExtrasTable Sidecar::table(ItemFile file, bool withIcalText) const
{
    return select(file, "", 0, 0, columnsOf(withIcalText));
}

ExtrasTable Sidecar::tableMeeting(ItemFile file, std::int64_t firstDay, std::int64_t lastDay,
                                  bool withIcalText) const
{
    return select(file, kMeeting, firstDay, lastDay, columnsOf(withIcalText));
}

ExtrasTable Sidecar::seriesTable(ItemFile file) const
{
    // The range is bound but always holds; the rule lines are looked for in the text, through
    // the series index where the database has it.
    // (Without the hint SQLite takes the primary key, in the same order, and reads every row.)
    return select(
        file, (std::string(" AND ? <= ? AND ") + kIsSeries).c_str(), 0, 0, Columns::Whole,
        present() && db_->hasIndex("item_extras_series") ? " INDEXED BY item_extras_series" : "");
}

ExtrasTable Sidecar::listTable(ItemFile file) const
{
    return select(file, "", 0, 0, Columns::Lists);
}

ListRows Sidecar::listRows(ItemFile file) const
{
    return listRows(file, nullptr);
}

ListRows Sidecar::listRows(ItemFile file, const RowFilter &keep) const
{
    ListRows rows;
    if (!present())
        return rows;
    const ReadSnapshot snapshot(*db_);
    const std::int64_t count = blockCount(*db_, file);
    // The rows of blocks first..end-1 read from the rows themselves (a folder made before the
    // blocks, or a block a change dropped).
    const auto fromRows = [&](std::int64_t first, std::int64_t end) {
        if (first >= end)
            return;
        const std::string piece =
            packedRowsOf(*db_, file, first << kBlockShift, (end << kBlockShift) - 1);
        if (keep)
            rows.add(piece, keep);
        else
            rows.add(piece);
    };
    std::int64_t next = 0;
    if (count > 0 && db_->hasTable("item_list_blocks")) {
        const std::int64_t base = blockBase(file);
        if (keep) {
            // Only some rows are kept: each block is looked at where SQLite reads it.
            SqliteStatement s(*db_, "SELECT block, rows FROM item_list_blocks WHERE block"
                                    " BETWEEN ? AND ? ORDER BY block");
            s.bind(1, base).bind(2, base + count - 1);
            while (s.step()) {
                const std::int64_t block = s.integer(0) - base;
                fromRows(next, block);
                if (!rows.add(s.blob(1), keep))
                    fromRows(block, block + 1);
                next = block + 1;
            }
        } else {
            // Each block's bytes are read straight into its piece (a column would be copied twice).
            SqliteStatement s(*db_, "SELECT block, length(rows) FROM item_list_blocks WHERE block"
                                    " BETWEEN ? AND ? ORDER BY block");
            s.bind(1, base).bind(2, base + count - 1);
            sqlite3_blob *blob = nullptr;
            try {
                while (s.step()) {
                    const std::int64_t block = s.integer(0);
                    const int size = static_cast<int>(s.integer(1));
                    const int opened =
                        blob ? sqlite3_blob_reopen(blob, block)
                             : sqlite3_blob_open(db_->handle(), "main", "item_list_blocks", "rows",
                                                 block, 0, &blob);
                    if (opened != SQLITE_OK)
                        db_->fail("read");
                    fromRows(next, block - base);
                    bool readFailed = false;
                    const bool added = rows.addRead(static_cast<std::size_t>(size), [&](char *to) {
                        readFailed = sqlite3_blob_read(blob, to, size, 0) != SQLITE_OK;
                        return !readFailed;
                    });
                    if (readFailed)
                        db_->fail("read");
                    if (!added)
                        fromRows(block - base, block - base + 1);
                    next = block - base + 1;
                }
            } catch (...) {
                sqlite3_blob_close(blob);
                throw;
            }
            sqlite3_blob_close(blob);
        }
    }
    fromRows(next, count);
    return rows;
}

void Sidecar::begin()
{
    openForWriting();
    db_->begin();
}

void Sidecar::commit()
{
    settleBlocks(*db_);
    db_->commit();
}

void Sidecar::rollback()
{
    if (db_)
        db_->rollback();
}

void Sidecar::put(const SidecarRow &row)
{
    openForWriting();
    inTransaction([&] {
        deleteRows(*db_, row.file, row.position, "1");
        insertRow(*db_, row, kStanding);
    });
}

void Sidecar::putAppended(const AppendedRows &rows)
{
    openForWriting();
    inTransaction([&] {
        const bool blocks = db_->hasTable("item_list_blocks");
        for (const ItemFile file : {ItemFile::Appointments, ItemFile::ToDos}) {
            db_->prepared("DELETE FROM item_extras WHERE file = ? AND position >= ?")
                .bind(1, fileCode(file))
                .bind(2, static_cast<std::int64_t>(rows.firstNew(file)))
                .run();
            if (blocks)
                db_->prepared("DELETE FROM item_list_blocks WHERE block >= ? AND block < ?")
                    .bind(1, blockBase(file) + (rows.firstNew(file) >> kBlockShift))
                    .bind(2, blockBase(file) + kToDoBlocks)
                    .run();
        }
        // The blocks of list rows the new rows fall in were dropped once above rather than by
        // the trigger once a row; the trigger is made again before the transaction ends. The
        // blocks that hold new rows only are packed here from the rows as they go in (their
        // positions rise, see AppendedRows); the others are packed from the rows at the commit.
        const bool suspended = blocks && db_->hasTrigger("item_extras_inserted");
        if (suspended)
            db_->exec("DROP TRIGGER item_extras_inserted");
        struct Piece
        {
            std::int64_t block = -1;
            std::string bytes;
        } pieces[2];
        const auto keep = [&](ItemFile file, Piece &piece) {
            if (blocks && piece.block >= 0 && (piece.block << kBlockShift) >= rows.firstNew(file))
                db_->prepared("INSERT OR REPLACE INTO item_list_blocks(block, rows) VALUES(?, ?)")
                    .bind(1, blockBase(file) + piece.block)
                    .bindBlob(2, piece.bytes)
                    .run();
            piece.bytes.clear();
        };
        rows.forEach([&](const SidecarRow &row) {
            insertRow(*db_, row, kStanding);
            Piece &piece = pieces[row.file == ItemFile::ToDos ? 1 : 0];
            const std::int64_t block = row.position >> kBlockShift;
            if (block != piece.block) {
                keep(row.file, piece);
                piece.block = block;
            }
            ListRows::pack(piece.bytes, listRowOf(row, kStanding));
        });
        keep(ItemFile::Appointments, pieces[0]);
        keep(ItemFile::ToDos, pieces[1]);
        if (suspended)
            db_->exec(kBlockTriggers[0]);
    });
}

void Sidecar::remove(ItemFile file, int position)
{
    if (!present())
        return;
    openForWriting();
    inTransaction([&] { deleteRows(*db_, file, position, "1"); });
}

void Sidecar::clear(ItemFile file)
{
    if (!present())
        return;
    openForWriting();
    inTransaction([&] {
        SqliteStatement s(*db_, "DELETE FROM item_extras WHERE file = ?");
        s.bind(1, fileCode(file)).run();
    });
}

void Sidecar::replaceAll(const std::vector<SidecarRow> &rows)
{
    openForWriting();
    inTransaction([&] {
        db_->exec("DELETE FROM item_extras");
        for (const SidecarRow &row : rows)
            insertRow(*db_, row, kStanding);
    });
}

void Sidecar::renumber(ItemFile file, const std::vector<int> &newPositionOfOld)
{
    if (!present())
        return;
    openForWriting();
    inTransaction([&] {
        // Moved through negative positions, so that no move meets a position still taken.
        SqliteStatement move(*db_, "UPDATE item_extras SET position = ? WHERE file = ? AND"
                                   " position = ?");
        const std::string code = fileCode(file);
        for (std::size_t old = 0; old < newPositionOfOld.size(); ++old) {
            const int to = newPositionOfOld[old];
            if (to < 0)
                continue;
            move.bind(1, static_cast<std::int64_t>(-1 - to))
                .bind(2, code)
                .bind(3, static_cast<std::int64_t>(old))
                .run();
        }
        SqliteStatement drop(*db_, "DELETE FROM item_extras WHERE file = ? AND position >= 0");
        drop.bind(1, code).run();
        SqliteStatement settle(*db_, "UPDATE item_extras SET position = -1 - position WHERE"
                                     " file = ?");
        settle.bind(1, code).run();
    });
}

std::map<std::pair<ItemFile, int>, std::string> Sidecar::uids() const
{
    std::map<std::pair<ItemFile, int>, std::string> out;
    if (!present())
        return out;
    SqliteStatement s(*db_, "SELECT file, position, uid FROM item_extras WHERE state = 0 AND"
                            " uid <> ''");
    while (s.step()) {
        const std::string_view code = s.view(0);
        if (code.empty())
            continue;
        out[{static_cast<ItemFile>(code[0]), static_cast<int>(s.integer(1))}] = s.text(2);
    }
    return out;
}

template <class Record>
int Sidecar::writeRecord(const RecordFile<Record> &file, std::optional<int> position,
                         Record &record, const ItemExtras &extras)
{
    const ItemFile which =
        std::is_same_v<Record, TApptRecord> ? ItemFile::Appointments : ItemFile::ToDos;
    const int at = position ? *position : file.count();
    const bool keep = !extras.holdsNothingMore();
    const auto writeFile = [&] {
        if (position) {
            record.RecNo = static_cast<std::int16_t>(at);
            file.overwrite(at, record);
        } else {
            file.append(record);
        }
    };
    // No row to put and none to take away: the record alone, as in a folder without a sidecar.
    // Nor where there is no sidecar and none can be made (a folder that takes no new file): the
    // record gets the projection, as the editor tells the user.
    const bool present = this->present();
    if ((!keep && (!present || table(which).rowsAt(at).empty())) ||
        (keep && !present && !canKeepExtras())) {
        writeFile();
        return at;
    }
    openForWriting();
    Record next = record;
    next.RecNo = static_cast<std::int16_t>(at);
    SidecarRow row{which, at, projectionOf(next), extras};
    inTransaction([&] {
        // A record appended finds no row of its own; one left at its position is stale.
        deleteRows(*db_, which, at, position ? "state <> 0" : "1");
        insertRow(*db_, row, keep ? kPending : kPendingRemoval);
    });
    writeFile();
    inTransaction([&] {
        deleteRows(*db_, which, at, "state = 0");
        if (keep) {
            SqliteStatement s(*db_, "UPDATE item_extras SET state = 0 WHERE file = ? AND"
                                    " position = ?");
            s.bind(1, fileCode(which)).bind(2, static_cast<std::int64_t>(at)).run();
        } else {
            deleteRows(*db_, which, at, "1");
        }
    });
    return at;
}

int Sidecar::write(const ApptFile &file, std::optional<int> position, TApptRecord &record,
                   const ItemExtras &extras)
{
    return writeRecord(file, position, record, extras);
}

int Sidecar::write(const ToDoFile &file, std::optional<int> position, TToDoRecord &record,
                   const ItemExtras &extras)
{
    return writeRecord(file, position, record, extras);
}

void Sidecar::commitWith(FolderChange &change, const std::function<void(Sidecar &)> &writeRows)
{
    openForWriting();
    change.commit(
        [&](const std::vector<PendingRename> &renames) {
            db_->begin();
            try {
                writeRows(*this);
                SqliteStatement insert(*db_,
                                       "INSERT INTO pending_renames(staged, target) VALUES(?, ?)");
                for (const PendingRename &r : renames)
                    insert.bind(1, r.from).bind(2, r.to).run();
                settleBlocks(*db_);
                db_->commit();
            } catch (...) {
                db_->rollback();
                throw;
            }
        },
        [&] { db_->exec("DELETE FROM pending_renames"); });
}

namespace {

// The fields of every whole record of a data file, by position; none for a missing file.
template <class Record> std::vector<RecordProjection> projectionsOf(const RecordFile<Record> &file)
{
    std::vector<RecordProjection> out;
    if (!file.exists())
        return out;
    file.scan([&](int, Record &r) {
        out.push_back(projectionOf(r));
        return false;
    });
    return out;
}

// The rows that stand against a data file's records, purged and renumbered as a Backup copies
// the records: deleted records are left out, the others numbered from 0 in their order.
std::vector<SidecarRow> purgedRows(const ExtrasTable &table,
                                   const std::vector<RecordProjection> &records)
{
    std::vector<int> newPosition(records.size(), -1);
    int next = 0;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!hasStatus(records[i].status, ItemStatus::Deleted))
            newPosition[i] = next++;
    std::vector<SidecarRow> rows = table.standingRows([&](int position) {
        return position >= 0 && static_cast<std::size_t>(position) < records.size()
                   ? std::optional<RecordProjection>(records[static_cast<std::size_t>(position)])
                   : std::nullopt;
    });
    std::vector<SidecarRow> kept;
    for (SidecarRow &row : rows) {
        const int to = newPosition[static_cast<std::size_t>(row.position)];
        if (to < 0)
            continue;
        row.position = to;
        kept.push_back(std::move(row));
    }
    return kept;
}

std::vector<SidecarRow> readRows(const SqliteDatabase &db)
{
    std::vector<SidecarRow> rows;
    if (!db.hasTable("item_extras"))
        return rows;
    const std::string sql = std::string("SELECT ") + kColumns +
                            ", ical_text, file FROM item_extras WHERE state = 0"
                            " ORDER BY file, position";
    SqliteStatement s(db, sql.c_str());
    while (s.step()) {
        const std::string_view code = s.view(18);
        if (code == "A" || code == "T")
            rows.push_back(rowOf(s, static_cast<ItemFile>(code[0])));
    }
    return rows;
}

} // namespace

void stageSidecarBackup(const DataFolder &folder, FolderChange &change)
{
    const Sidecar sidecar(folder, Sidecar::Access::ReadOnly);
    const bool present = sidecar.present();
    // A copy of an older Backup is replaced too, so that it never meets the new .bak files.
    if (!present && !existsBehindLinks(folder.sidecarBackup()))
        return;
    std::vector<SidecarRow> rows;
    if (present) {
        rows = purgedRows(sidecar.table(ItemFile::Appointments, true),
                          projectionsOf(folder.appts(RecordAccess::ReadOnly)));
        std::vector<SidecarRow> toDos =
            purgedRows(sidecar.table(ItemFile::ToDos, true),
                       projectionsOf(folder.toDos(RecordAccess::ReadOnly)));
        rows.insert(rows.end(), std::make_move_iterator(toDos.begin()),
                    std::make_move_iterator(toDos.end()));
    }
    // The copy is a database of its own, made in memory and staged whole with the .bak files.
    const SqliteDatabase copy(":memory:", SqliteDatabase::Open::ReadWriteMake, kWhat);
    copy.exec(kSchema);
    copy.begin();
    for (const SidecarRow &row : rows)
        insertRow(copy, row, kStanding);
    copy.commit();
    sqlite3_int64 size = 0;
    unsigned char *bytes = sqlite3_serialize(copy.handle(), "main", &size, 0);
    if (!bytes)
        copy.fail("copied");
    try {
        change.stage(folder.sidecarBackup(), std::string_view(reinterpret_cast<const char *>(bytes),
                                                              static_cast<std::size_t>(size)));
    } catch (...) {
        sqlite3_free(bytes);
        throw;
    }
    sqlite3_free(bytes);
}

std::vector<SidecarRow> sidecarBackupRows(const DataFolder &folder)
{
    if (!existsBehindLinks(folder.sidecarBackup()))
        return {};
    const SqliteDatabase copy(folder.sidecarBackup(), SqliteDatabase::Open::ReadOnly,
                              "The sidecar's backup copy");
    return readRows(copy);
}

} // namespace dayvex
