#include "store/folderchange.h"

#include "platform/errors.h"
#include "store/fileio.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecordMagic = "DVXCOMMIT1\n";

std::uint64_t fnv1a(std::string_view bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(std::uint64_t value)
{
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = digits[value & 15];
        value >>= 4;
    }
    return out;
}

// A path that stays right whatever the current folder is when the change is carried through.
std::string absolute(const std::string &path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (ec)
        return path;
    return (here / path).string();
}

bool exists(const std::string &path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0;
}

// Makes the renames of a committed change; a rename whose staged file is gone was made before
// (by a writer killed after it). Then flushes every folder the renames touched.
void carryThrough(const std::vector<PendingRename> &renames)
{
    std::set<std::string> folders;
    for (const PendingRename &r : renames) {
        if (::rename(r.from.c_str(), r.to.c_str()) != 0) {
            if (errno == ENOENT && !exists(r.from))
                continue;
            throw EInOutError::fromErrno(errno, r.to);
        }
        folders.insert(folderOf(r.to));
        folders.insert(folderOf(r.from));
    }
    for (const std::string &folder : folders)
        syncFolder(folder);
}

void carryThroughCommitRecord(const DataFolder &folder)
{
    const std::string path = folder.commitRecord();
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes)
        return;
    const std::optional<std::vector<PendingRename>> renames = decodeCommitRecord(*bytes);
    // The record is renamed into place whole, so one that is not whole was not written by us.
    if (!renames)
        throw RunTimeError("The commit record " + path +
                           " is damaged; move it away to use the data folder");
    carryThrough(*renames);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw EInOutError::fromErrno(errno, path);
    syncFolder(folderOf(path));
}

// The sync state database, when its transaction was a change's commit point.
class PendingRenamesTable final
{
public:
    explicit PendingRenamesTable(const std::string &path)
        : path_(path)
    {
        // Opened without creating it: a folder without a sync state keeps having none.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            fail();
        sqlite3_busy_timeout(db_, 5000);
    }
    ~PendingRenamesTable() { sqlite3_close(db_); }
    PendingRenamesTable(const PendingRenamesTable &) = delete;
    PendingRenamesTable &operator=(const PendingRenamesTable &) = delete;

    std::vector<PendingRename> rows()
    {
        std::vector<PendingRename> out;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db_,
                               "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?",
                               -1, &s, nullptr) != SQLITE_OK)
            fail();
        sqlite3_bind_text(s, 1, kPendingRenamesTable, -1, SQLITE_STATIC);
        const bool present = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_finalize(s);
        if (!present)
            return out;
        if (sqlite3_prepare_v2(db_, "SELECT staged, target FROM pending_renames ORDER BY id", -1,
                               &s, nullptr) != SQLITE_OK)
            fail();
        int rc = 0;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            out.push_back({text(s, 0), text(s, 1)});
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            fail();
        return out;
    }

    void clear()
    {
        char *error = nullptr;
        if (sqlite3_exec(db_, "DELETE FROM pending_renames", nullptr, nullptr, &error) !=
            SQLITE_OK) {
            sqlite3_free(error);
            fail();
        }
    }

private:
    static std::string text(sqlite3_stmt *s, int i)
    {
        const unsigned char *t = sqlite3_column_text(s, i);
        return t ? std::string(reinterpret_cast<const char *>(t),
                               static_cast<std::size_t>(sqlite3_column_bytes(s, i)))
                 : std::string();
    }
    [[noreturn]] void fail() const
    {
        throw RunTimeError("The sync state " + path_ +
                           " cannot be used: " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    }

    std::string path_;
    sqlite3 *db_ = nullptr;
};

void carryThroughDatabase(const DataFolder &folder)
{
    const std::string path = folder.syncState();
    struct stat st
    {
    };
    // A state this user may not write was left by no change of this program's that could be
    // finished now; a folder opened to be looked at stays untouched.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), W_OK) != 0)
        return;
    PendingRenamesTable table(path);
    const std::vector<PendingRename> renames = table.rows();
    if (renames.empty())
        return;
    carryThrough(renames);
    table.clear();
}

bool isJournalDayName(std::string_view name)
{
    if (name.size() != 12 || name.substr(8) != ".txt")
        return false;
    for (std::size_t i = 0; i < 8; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
    }
    return true;
}

// Removes the plain files among entries of folder whose name isLeftover says is one.
int removeLeftoversIn(const std::string &folder, bool (*isLeftover)(std::string_view))
{
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isLeftover(name))
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError))
            continue;
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    if (removed > 0)
        syncFolder(folder.empty() ? std::string(".") : folder);
    return removed;
}

bool isFolderLeftover(std::string_view name)
{
    for (const char *base : {DataFolder::kApptDataName, DataFolder::kToDoDataName,
                             DataFolder::kApptBackupName, DataFolder::kToDoBackupName,
                             DataFolder::kSidecarBackupName, DataFolder::kCommitRecordName}) {
        if (isStagedNameOf(name, base))
            return true;
    }
    return false;
}

bool isJournalLeftover(std::string_view name)
{
    return name.size() > 12 && isJournalDayName(name.substr(0, 12)) &&
           isStagedNameOf(name, name.substr(0, 12));
}

} // namespace

FolderChange::FolderChange(const DataFolder &folder)
    : folder_(folder)
{}

FolderChange::~FolderChange() = default;

StagedFile &FolderChange::stage(const std::string &target)
{
    // A folder in a file's place would refuse its rename after the commit point: it is refused
    // now, while nothing is changed.
    struct stat st
    {
    };
    const std::string real = replacementTarget(target);
    if (::stat(real.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw EInOutError(EInOutError::kAccessDenied, notAFileMessage(real, st.st_mode));
    staged_.push_back(std::make_unique<StagedFile>(target));
    return *staged_.back();
}

void FolderChange::stage(const std::string &target, std::string_view bytes)
{
    StagedFile &file = stage(target);
    file.write(bytes);
    file.finish();
}

void FolderChange::move(const std::string &from, const std::string &to)
{
    moves_.push_back({absolute(from), absolute(to)});
}

std::vector<PendingRename> FolderChange::renames()
{
    std::vector<PendingRename> out;
    for (const std::unique_ptr<StagedFile> &file : staged_) {
        file->finish();
        out.push_back({absolute(file->stagedPath()), absolute(file->target())});
    }
    out.insert(out.end(), moves_.begin(), moves_.end());
    return out;
}

void FolderChange::carryOut(const std::vector<PendingRename> &renames)
{
    committed_ = true;
    // From here on the staged files belong to the commit point: a failure leaves them for the
    // next writer to carry through.
    for (const std::unique_ptr<StagedFile> &file : staged_)
        file->release();
    carryThrough(renames);
}

void FolderChange::commit()
{
    const std::vector<PendingRename> list = renames();
    if (list.empty())
        return;
    // A change left by a killed writer is finished before a new one starts.
    carryThroughCommitRecord(folder_);
    noteDataFileWrite();
    StagedFile record(folder_.commitRecord(), encodeCommitRecord(list));
    record.commit();
    carryOut(list);
    const std::string path = folder_.commitRecord();
    if (::unlink(path.c_str()) != 0)
        throw EInOutError::fromErrno(errno, path);
    syncFolder(folderOf(path));
    noteDataFileWrite();
}

void FolderChange::commit(const RecordCommit &recordCommit, const std::function<void()> &settled)
{
    const std::vector<PendingRename> list = renames();
    if (!list.empty())
        noteDataFileWrite();
    recordCommit(list);
    if (list.empty())
        return;
    carryOut(list);
    settled();
    noteDataFileWrite();
}

std::string encodeCommitRecord(const std::vector<PendingRename> &renames)
{
    std::string body(kRecordMagic);
    body += std::to_string(renames.size());
    body += '\n';
    for (const PendingRename &r : renames) {
        // A path holds no zero byte, so one ends each.
        body += r.from;
        body += '\0';
        body += r.to;
        body += '\0';
    }
    return body + hex(fnv1a(body)) + "\n";
}

std::optional<std::vector<PendingRename>> decodeCommitRecord(std::string_view bytes)
{
    constexpr std::size_t kSumSize = 17;
    if (bytes.size() < kRecordMagic.size() + kSumSize ||
        bytes.substr(0, kRecordMagic.size()) != kRecordMagic)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kSumSize);
    if (bytes.substr(body.size()) != hex(fnv1a(body)) + "\n")
        return std::nullopt;
    std::string_view rest = body.substr(kRecordMagic.size());
    const std::size_t line = rest.find('\n');
    if (line == std::string_view::npos)
        return std::nullopt;
    std::size_t count = 0;
    for (const char c : rest.substr(0, line)) {
        if (c < '0' || c > '9' || count > 100000)
            return std::nullopt;
        count = count * 10 + static_cast<std::size_t>(c - '0');
    }
    rest.remove_prefix(line + 1);
    std::vector<PendingRename> renames;
    const auto next = [&rest](std::string &into) {
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos || end == 0)
            return false;
        into = std::string(rest.substr(0, end));
        rest.remove_prefix(end + 1);
        return true;
    };
    for (std::size_t i = 0; i < count; ++i) {
        PendingRename r;
        if (!next(r.from) || !next(r.to))
            return std::nullopt;
        renames.push_back(std::move(r));
    }
    if (!rest.empty())
        return std::nullopt;
    return renames;
}

void recoverDataFolder(const DataFolder &folder)
{
    carryThroughCommitRecord(folder);
    carryThroughDatabase(folder);
    removeLeftoversIn(folder.path(), isFolderLeftover);
    removeLeftoversIn(folder.journalFolder(), isJournalLeftover);
    // A write that a crash or a power loss cut short is undone before the first read.
    folder.appts().recover();
    folder.toDos().recover();
}

} // namespace dayvex
