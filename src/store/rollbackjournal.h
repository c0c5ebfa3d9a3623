#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dayvex {

class FileHandle;

// A write to a data file made whole or not at all. Before the data file is touched, what the
// write will replace (the file's size and the old bytes of every range it writes) goes to a
// small journal beside the file, which is flushed to disk; then the data file is written and
// flushed; then the journal is removed. A journal found later belongs to a write that did not
// finish, and rolling it back puts the file back as it was before that write. A journal that is
// not whole was never finished itself, so the data file was not touched yet and it is dropped.
//
// The journal also names the file it belongs to by its device and inode: a data file that was
// replaced as a whole since (renamed over by a restore or an import) is not the file the journal
// describes, and the journal is dropped rather than rolled back onto it.
//
// The journal of <folder>/ApptList.dat is <folder>/ApptList.dat.undo. Its layout, numbers
// little-endian: "DVXUNDO1", the old file size (8 bytes), the data file's device (8) and inode
// (8), the number of ranges (4), each range as its offset (8), its length (4) and its old bytes,
// and last a 64-bit FNV-1a checksum of all that precedes it.
struct RollbackJournal
{
    struct Range
    {
        std::int64_t offset = 0;
        std::vector<std::uint8_t> oldBytes;
        bool operator==(const Range &) const = default;
    };

    std::int64_t oldSize = 0;
    std::uint64_t device = 0, inode = 0;
    std::vector<Range> ranges;

    bool operator==(const RollbackJournal &) const = default;

    // The largest journal that is read: far more than the old bytes of every record of the
    // largest data file.
    static constexpr std::size_t kMaxBytes = 32u << 20;

    std::vector<std::uint8_t> encode() const;
    // The journal that bytes hold, or nothing when they are not a whole, undamaged journal.
    static std::optional<RollbackJournal> decode(const std::uint8_t *bytes, std::size_t size);

    // Puts the old bytes back into a piece of the data file read from offset `at` (size bytes),
    // for a reader that must see the file as it was without writing to it. Returns how many of
    // the bytes lie within the old size.
    std::size_t applyTo(std::uint8_t *piece, std::size_t size, std::int64_t at) const;

    // Whether the journal belongs to the open file (the same device and inode).
    bool describes(const FileHandle &file) const;
};

// The journal's name beside a data file.
std::string rollbackJournalPath(const std::string &dataPath);

// The whole journal left beside a data file, if there is one; a damaged or unfinished journal
// gives nothing. Reads only. Throws EInOutError naming the journal when it cannot be read.
std::optional<RollbackJournal> readRollbackJournal(const std::string &dataPath);

// Rolls back the journal left beside a data file, if any, and removes it; an unfinished journal
// is only removed. Returns true when the data file was rolled back. Throws EInOutError naming
// the file that failed; the journal then stays, to be rolled back later.
bool rollBackDataFile(const std::string &dataPath);

// One whole-or-nothing write: each piece is written at its offset into the open data file.
struct RecordWrite
{
    std::int64_t offset = 0;
    const std::uint8_t *bytes = nullptr;
    std::size_t size = 0;
};
// Writes the pieces into file (opened for reading and writing) through the journal. When a
// write fails, the file is put back at once as it was, and the error is thrown.
void writeWholeOrNothing(const FileHandle &file, const std::vector<RecordWrite> &writes);

} // namespace dayvex
