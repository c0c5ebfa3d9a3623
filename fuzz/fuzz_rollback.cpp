// The rollback journal as outside input: any bytes left beside a data file as its journal.
//
// Input: the length of the data file (2 bytes), the data file, and the journal file.
//
// Properties:
// - a journal that decodes encodes back to the same bytes (there is one form of each journal);
// - rolling back leaves the data file exactly as the decoded journal describes it (its old
//   bytes put back, cut or grown to the old size), or untouched when the bytes are no journal;
// - the journal is gone afterwards either way;
// - a reader that does not write sees what the roll-back leaves.
#include "fuzzsupport.h"

#include "store/recordfile.h"
#include "store/rollbackjournal.h"

#include <algorithm>
#include <cstring>

using namespace dayvex;
using dayvex::fuzz::Input;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    const std::size_t dataLength = std::min<std::size_t>(in.take(2), in.size());
    const std::vector<std::uint8_t> before(in.data(), in.data() + dataLength);
    in.skip(dataLength);
    const std::vector<std::uint8_t> journalBytes(in.data(), in.data() + in.size());

    const std::optional<RollbackJournal> journal =
        RollbackJournal::decode(journalBytes.data(), journalBytes.size());
    if (journal)
        FUZZ_CHECK(journal->encode() == journalBytes);

    // Only journals of a size this input can describe are rolled back for real: a huge old
    // size would only grow a scratch file.
    if (journal && journal->oldSize > 1 << 20)
        return 0;

    std::vector<std::uint8_t> expected = before;
    if (journal) {
        expected.resize(static_cast<std::size_t>(journal->oldSize));
        for (const RollbackJournal::Range &range : journal->ranges) {
            const auto at = static_cast<std::size_t>(range.offset);
            if (at + range.oldBytes.size() > expected.size())
                expected.resize(at + range.oldBytes.size());
            std::copy(range.oldBytes.begin(), range.oldBytes.end(), expected.begin() + at);
        }
        expected.resize(static_cast<std::size_t>(journal->oldSize));
    }

    const std::string path = fuzz::scratchFolder() + "ApptList.dat";
    fuzz::writeFile(path, before.data(), before.size());
    // A journal that decodes is made the journal of this very file (its device and inode), as a
    // write would have made it; any other bytes go beside the file as they are.
    std::vector<std::uint8_t> written = journalBytes;
    if (journal) {
        struct stat st
        {
        };
        FUZZ_CHECK(::stat(path.c_str(), &st) == 0);
        RollbackJournal own = *journal;
        own.device = st.st_dev;
        own.inode = st.st_ino;
        written = own.encode();
    }
    fuzz::writeFile(rollbackJournalPath(path), written.data(), written.size());

    // The view of a reader that must not write: whole records of what the roll-back leaves.
    const ApptFile reader(path, RecordAccess::ReadOnly);
    const std::vector<TApptRecord> seen = reader.readAll();
    FUZZ_CHECK(seen.size() == expected.size() / TApptRecord::kSize);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        std::uint8_t bytes[TApptRecord::kSize];
        seen[i].encode(bytes);
        TApptRecord fromExpected;
        fromExpected.decode(expected.data() + i * TApptRecord::kSize);
        std::uint8_t again[TApptRecord::kSize];
        fromExpected.encode(again);
        FUZZ_CHECK(std::memcmp(bytes, again, TApptRecord::kSize) == 0);
    }
    FUZZ_CHECK(fuzz::readFile(path) == before);

    // A journal of another file (the device and inode it names) leaves this one untouched.
    if (journal && !journalBytes.empty()) {
        const std::string otherPath = fuzz::scratchFolder() + "Other.dat";
        fuzz::writeFile(otherPath, before.data(), before.size());
        fuzz::writeFile(rollbackJournalPath(otherPath), journalBytes.data(), journalBytes.size());
        struct stat other
        {
        };
        FUZZ_CHECK(::stat(otherPath.c_str(), &other) == 0);
        const bool named = journal->device == other.st_dev && journal->inode == other.st_ino;
        FUZZ_CHECK(rollBackDataFile(otherPath) == named);
        if (!named)
            FUZZ_CHECK(fuzz::readFile(otherPath) == before);
    }

    const bool rolledBack = rollBackDataFile(path);
    FUZZ_CHECK(rolledBack == journal.has_value());
    FUZZ_CHECK(fuzz::readFile(path) == expected);
    FUZZ_CHECK(!readRollbackJournal(path));
    struct stat st
    {
    };
    FUZZ_CHECK(::stat(rollbackJournalPath(path).c_str(), &st) != 0);
    return 0;
}
