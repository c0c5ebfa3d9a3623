#include "store/rollbackjournal.h"

#include "platform/errors.h"
#include "store/fileio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dayvex {

namespace {

constexpr char kMagic[8] = {'D', 'V', 'X', 'U', 'N', 'D', 'O', '1'};
constexpr std::size_t kHeaderSize = 8 + 8 + 8 + 8 + 4;
constexpr std::size_t kRangeHeaderSize = 8 + 4;
constexpr std::size_t kChecksumSize = 8;

std::uint64_t fnv1a(const std::uint8_t *bytes, std::size_t size)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

void put(std::vector<std::uint8_t> &to, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        to.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t get(const std::uint8_t *from, int width)
{
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | from[i];
    return value;
}

void removeJournal(const std::string &journalPath)
{
    if (::unlink(journalPath.c_str()) != 0 && errno != ENOENT)
        throw EInOutError::fromErrno(errno, journalPath);
    syncFolder(folderOf(journalPath));
}

// Puts the data file back as the journal says it was.
void restore(const FileHandle &file, const RollbackJournal &journal)
{
    for (const RollbackJournal::Range &range : journal.ranges)
        file.writeAt(range.oldBytes.data(), range.oldBytes.size(), range.offset);
    if (file.size() != journal.oldSize)
        file.truncate(journal.oldSize);
    file.sync();
}

} // namespace

std::vector<std::uint8_t> RollbackJournal::encode() const
{
    std::vector<std::uint8_t> bytes(kMagic, kMagic + sizeof kMagic);
    put(bytes, static_cast<std::uint64_t>(oldSize), 8);
    put(bytes, device, 8);
    put(bytes, inode, 8);
    put(bytes, ranges.size(), 4);
    for (const Range &range : ranges) {
        put(bytes, static_cast<std::uint64_t>(range.offset), 8);
        put(bytes, range.oldBytes.size(), 4);
        bytes.insert(bytes.end(), range.oldBytes.begin(), range.oldBytes.end());
    }
    put(bytes, fnv1a(bytes.data(), bytes.size()), 8);
    return bytes;
}

std::optional<RollbackJournal> RollbackJournal::decode(const std::uint8_t *bytes, std::size_t size)
{
    if (size < kHeaderSize + kChecksumSize || size > kMaxBytes ||
        std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const std::size_t body = size - kChecksumSize;
    if (fnv1a(bytes, body) != get(bytes + body, 8))
        return std::nullopt;
    RollbackJournal journal;
    const auto oldSize = static_cast<std::int64_t>(get(bytes + 8, 8));
    journal.device = get(bytes + 16, 8);
    journal.inode = get(bytes + 24, 8);
    const std::uint64_t count = get(bytes + 32, 4);
    if (oldSize < 0)
        return std::nullopt;
    journal.oldSize = oldSize;
    std::size_t at = kHeaderSize;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (body - at < kRangeHeaderSize)
            return std::nullopt;
        const auto offset = static_cast<std::int64_t>(get(bytes + at, 8));
        const std::uint64_t length = get(bytes + at + 8, 4);
        at += kRangeHeaderSize;
        // Old bytes lie within the old file: a range past its end would grow the file back.
        if (offset < 0 || length > body - at || offset > oldSize ||
            static_cast<std::uint64_t>(oldSize - offset) < length)
            return std::nullopt;
        Range &range = journal.ranges.emplace_back();
        range.offset = offset;
        range.oldBytes.assign(bytes + at, bytes + at + length);
        at += length;
    }
    if (at != body)
        return std::nullopt;
    return journal;
}

std::size_t RollbackJournal::applyTo(std::uint8_t *piece, std::size_t size, std::int64_t at) const
{
    const std::int64_t end = at + static_cast<std::int64_t>(size);
    for (const Range &range : ranges) {
        const std::int64_t from = std::max(at, range.offset);
        const std::int64_t to =
            std::min(end, range.offset + static_cast<std::int64_t>(range.oldBytes.size()));
        if (from < to)
            std::memcpy(piece + (from - at), range.oldBytes.data() + (from - range.offset),
                        static_cast<std::size_t>(to - from));
    }
    if (oldSize <= at)
        return 0;
    return static_cast<std::size_t>(std::min(end, oldSize) - at);
}

bool RollbackJournal::describes(const FileHandle &file) const
{
    const FileIdentity id = file.identity();
    return id.device == device && id.inode == inode;
}

std::string rollbackJournalPath(const std::string &dataPath)
{
    return dataPath + ".undo";
}

std::optional<RollbackJournal> readRollbackJournal(const std::string &dataPath)
{
    const std::string path = rollbackJournalPath(dataPath);
    struct stat st
    {
    };
    // A folder that cannot be looked into hides the data file as well, whose own opening then
    // reports it.
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    // Something other than a journal in its place (a folder, a link, a huge file) is no
    // journal of ours.
    if (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > RollbackJournal::kMaxBytes)
        return std::nullopt;
    const FileHandle file(path, O_RDONLY | O_NOFOLLOW);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    bytes.resize(file.readAt(bytes.data(), bytes.size(), 0));
    return RollbackJournal::decode(bytes.data(), bytes.size());
}

bool rollBackDataFile(const std::string &dataPath)
{
    const std::string path = rollbackJournalPath(dataPath);
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode))
        throw EInOutError(EInOutError::kAccessDenied, notAFileMessage(path, st.st_mode));
    const std::optional<RollbackJournal> journal = readRollbackJournal(dataPath);
    bool rolledBack = false;
    if (journal) {
        FileHandle file(dataPath, O_RDWR);
        // A journal of a file that has since been replaced as a whole says nothing about the
        // file there now.
        if (journal->describes(file)) {
            restore(file, *journal);
            rolledBack = true;
        }
        file.close();
    }
    removeJournal(path);
    return rolledBack;
}

void writeWholeOrNothing(const FileHandle &file, const std::vector<RecordWrite> &writes)
{
    if (writes.empty())
        return;
    const std::string journalPath = rollbackJournalPath(file.path());
    RollbackJournal journal;
    journal.oldSize = file.size();
    const FileIdentity id = file.identity();
    journal.device = id.device;
    journal.inode = id.inode;
    for (const RecordWrite &w : writes) {
        RollbackJournal::Range &range = journal.ranges.emplace_back();
        range.offset = std::min<std::int64_t>(w.offset, journal.oldSize);
        const auto old = static_cast<std::size_t>(std::clamp<std::int64_t>(
            journal.oldSize - w.offset, 0, static_cast<std::int64_t>(w.size)));
        range.oldBytes.resize(old);
        range.oldBytes.resize(file.readAt(range.oldBytes.data(), old, w.offset));
    }

    // The journal first, whole and on the disk, before a byte of the data file changes.
    {
        const std::vector<std::uint8_t> bytes = journal.encode();
        FileHandle out(journalPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
        try {
            out.writeAt(bytes.data(), bytes.size(), 0);
            out.sync();
            out.close();
            syncFolder(folderOf(journalPath));
        } catch (const RunTimeError &) {
            // The data file is untouched; a journal that did not get whole onto the disk is
            // dropped (one that did would only roll back to the same bytes).
            ::unlink(journalPath.c_str());
            throw;
        }
    }

    try {
        for (const RecordWrite &w : writes)
            file.writeAt(w.bytes, w.size, w.offset);
        file.sync();
    } catch (const RunTimeError &) {
        // A full disk or a failing device: the file goes back to what it held, so an append
        // that failed leaves no partial record. Should that fail too, the journal stays and
        // the next access rolls it back.
        try {
            restore(file, journal);
            removeJournal(journalPath);
        } catch (const RunTimeError &) {
        }
        throw;
    }
    removeJournal(journalPath);
}

} // namespace dayvex
