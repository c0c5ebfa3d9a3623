#pragma once

#include "store/atomicfile.h"
#include "store/datafolder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// One rename that a change of the data folder makes once it is committed.
struct PendingRename
{
    std::string from;
    std::string to;
    bool operator==(const PendingRename &) const = default;
};

// The table a database beside the data files (the sync state) holds the pending renames of a
// change in, when its own transaction is the change's commit point.
inline constexpr const char *kPendingRenamesTable = "pending_renames";
inline constexpr const char *kPendingRenamesSchema =
    "CREATE TABLE IF NOT EXISTS pending_renames(id INTEGER PRIMARY KEY, staged TEXT NOT NULL,"
    " target TEXT NOT NULL)";

// A change of several files of the data folder that is all or nothing, whatever moment a kill
// or a power loss strikes. Every new file is staged beside its target and flushed; then the
// list of renames is put on the disk in one step, the commit point; then the renames are made,
// the folders flushed and the list removed. A list found later (recoverDataFolder) belongs to a
// change that was committed and is carried through to its end; staged files that no list names
// belong to a change that never reached its commit point and are removed.
//
// The commit point is a small commit record file in the folder, or, for a caller that changes
// a database beside the files in the same step, that database's own transaction (the caller
// writes the renames into kPendingRenamesTable and empties it once they are made).
class FolderChange final
{
public:
    explicit FolderChange(const DataFolder &folder);
    FolderChange(const FolderChange &) = delete;
    FolderChange &operator=(const FolderChange &) = delete;
    // Removes every staged file of a change that was not committed.
    ~FolderChange();

    // A new file for target, to be written and then finished by the caller.
    StagedFile &stage(const std::string &target);
    // The same with its whole content, finished at once.
    void stage(const std::string &target, std::string_view bytes);
    // An existing file moved to a new name as part of the change.
    void move(const std::string &from, const std::string &to);

    bool empty() const { return staged_.empty() && moves_.empty(); }
    // The renames the change makes, in order; every staged file must be finished first.
    std::vector<PendingRename> renames();

    // Commits with the commit record file as the commit point.
    void commit();
    // Commits with a caller's transaction as the commit point: recordCommit gets the renames and
    // must have them on the disk with its own changes when it returns; settled is called once
    // the renames are made, to forget them.
    using RecordCommit = std::function<void(const std::vector<PendingRename> &)>;
    void commit(const RecordCommit &recordCommit, const std::function<void()> &settled);

private:
    void carryOut(const std::vector<PendingRename> &renames);

    DataFolder folder_;
    std::vector<std::unique_ptr<StagedFile>> staged_;
    std::vector<PendingRename> moves_;
    bool committed_ = false;
};

// Carries every change that reached its commit point through to its end (from the commit
// record, and from the sync state's pending renames when the folder has a sync state), then
// removes what killed writers left behind: staged files nobody will rename, and the old kept
// links of earlier versions, in the data folder and the Journal folder (only the names this
// program gives its own files). Finally rolls back a record write that did not finish. Every
// command that writes the folder calls it first, after taking the folder's lock. Throws
// RunTimeError naming the file it cannot handle; the folder is then left as it was found.
void recoverDataFolder(const DataFolder &folder);

// The commit record's content for a list of renames, and the list a content holds (none when
// it is not a whole record).
std::string encodeCommitRecord(const std::vector<PendingRename> &renames);
std::optional<std::vector<PendingRename>> decodeCommitRecord(std::string_view bytes);

} // namespace dayvex
