// Whole-or-nothing writes of the data files: the journal's form, rolling it back, a write that
// fails part-way, and writers killed at random moments.
#include "store/rollbackjournal.h"

#include "platform/errors.h"
#include "store/recordfile.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace dayvex {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;
using Bytes = std::vector<std::uint8_t>;

// The journal's codec works on bytes.
Bytes fileBytes(const std::string &path)
{
    const std::string bytes = readFile(path);
    return Bytes(bytes.begin(), bytes.end());
}

// An empty journal of the data file at path, naming it by its device and inode.
RollbackJournal journalOf(const std::string &path)
{
    struct stat st
    {
    };
    RollbackJournal journal;
    if (::stat(path.c_str(), &st) == 0) {
        journal.device = st.st_dev;
        journal.inode = st.st_ino;
    }
    return journal;
}

// A record whose every byte is significant and tells which version it is.
TApptRecord version(int position, int v)
{
    TApptRecord r;
    r.RecNo = static_cast<std::int16_t>(position);
    r.ApptDate = 729390 + v;
    r.ApptTitle = std::string(50, static_cast<char>('a' + v % 26));
    r.ApptNotes = std::string(255, static_cast<char>('A' + (v + position) % 26));
    r.ApptTime = "09:00 am";
    r.ApptStatus = "A";
    return r;
}

Bytes encoded(const TApptRecord &r)
{
    Bytes bytes(TApptRecord::kSize);
    r.encode(bytes.data());
    return bytes;
}

TEST(RollbackJournalForm, EncodesAndDecodesAndRefusesEveryDamage)
{
    RollbackJournal journal;
    journal.oldSize = 700;
    journal.ranges.push_back({329, Bytes(329, 7)});
    journal.ranges.push_back({658, Bytes{1, 2, 3}});
    journal.ranges.push_back({700, Bytes{}});
    const Bytes bytes = journal.encode();
    EXPECT_EQ(RollbackJournal::decode(bytes.data(), bytes.size()), journal);

    // A journal cut short anywhere, or with any byte changed, is no journal: it was never
    // finished, and the data file was not touched.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(RollbackJournal::decode(bytes.data(), cut)) << "cut at " << cut;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        Bytes damaged = bytes;
        damaged[at] ^= 0x10;
        EXPECT_FALSE(RollbackJournal::decode(damaged.data(), damaged.size())) << "byte " << at;
    }
    // Old bytes beyond the old size could not have been there.
    RollbackJournal beyond;
    beyond.oldSize = 10;
    beyond.ranges.push_back({8, Bytes(3, 0)});
    const Bytes b = beyond.encode();
    EXPECT_FALSE(RollbackJournal::decode(b.data(), b.size()));
}

TEST(RollbackJournalForm, AppliesOldBytesToAPieceOfTheFile)
{
    RollbackJournal journal;
    journal.oldSize = 8;
    journal.ranges.push_back({2, Bytes{'o', 'l', 'd'}});
    Bytes piece = {'n', 'n', 'n', 'n', 'n', 'n', 'n', 'n', 'x', 'x'}; // the file as it is now
    EXPECT_EQ(journal.applyTo(piece.data(), piece.size(), 0), 8u);
    EXPECT_EQ(std::string(piece.begin(), piece.begin() + 8), "nnoldnnn");
    Bytes tail = {'n', 'n', 'x'}; // offsets 6..8
    EXPECT_EQ(journal.applyTo(tail.data(), tail.size(), 6), 2u);
    Bytes past = {'x'};
    EXPECT_EQ(journal.applyTo(past.data(), past.size(), 9), 0u);
}

class RollbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file.createIfMissing();
        for (int i = 0; i < 3; ++i) {
            TApptRecord r = version(i, 0);
            file.append(r);
        }
        before = fileBytes(file.path());
    }

    // Leaves the journal that a write of r at position n would leave when killed after the
    // data file got some of its bytes.
    void interruptedWrite(int n, const TApptRecord &r, std::size_t bytesWritten)
    {
        RollbackJournal journal = journalOf(file.path());
        journal.oldSize = static_cast<std::int64_t>(before.size());
        const std::size_t offset = static_cast<std::size_t>(n) * TApptRecord::kSize;
        const std::size_t old =
            std::min(before.size() - std::min(before.size(), offset), TApptRecord::kSize);
        journal.ranges.push_back(
            {static_cast<std::int64_t>(offset),
             Bytes(before.begin() + static_cast<std::ptrdiff_t>(offset),
                   before.begin() + static_cast<std::ptrdiff_t>(offset + old))});
        writeFile(rollbackJournalPath(file.path()), journal.encode());
        Bytes now = before;
        const Bytes fresh = encoded(r);
        now.resize(std::max(now.size(), offset + bytesWritten));
        std::copy(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(bytesWritten),
                  now.begin() + static_cast<std::ptrdiff_t>(offset));
        writeFile(file.path(), now);
    }

    TempFolder dir;
    ApptFile file{dir.file("ApptList.dat")};
    Bytes before;
};

TEST_F(RollbackTest, HalfWrittenOverwriteAndAppendAreRolledBack)
{
    const struct
    {
        int position;
        std::size_t written;
    } cases[] = {{1, 100}, {1, 329}, {0, 0}, {3, 50}, {3, 329}};
    for (const auto &c : cases) {
        writeFile(file.path(), before);
        interruptedWrite(c.position, version(c.position, 9), c.written);
        EXPECT_TRUE(file.recover()) << c.position << "/" << c.written;
        EXPECT_EQ(fileBytes(file.path()), before) << c.position << "/" << c.written;
        EXPECT_FALSE(std::filesystem::exists(rollbackJournalPath(file.path())));
    }
    EXPECT_FALSE(file.recover());
}

// The window rolls back before anything reads; a read-only reader sees the file as the roll
// back would leave it, and writes nothing.
TEST_F(RollbackTest, EveryAccessSeesTheFileAsBeforeTheInterruptedWrite)
{
    interruptedWrite(3, version(3, 9), 200); // an append cut short
    const ApptFile reader(file.path(), RecordAccess::ReadOnly);
    EXPECT_EQ(reader.count(), 3);
    EXPECT_EQ(reader.readAll().size(), 3u);
    interruptedWrite(1, version(1, 9), 150); // an overwrite cut short
    TApptRecord r;
    reader.read(1, r);
    EXPECT_EQ(encoded(r), Bytes(before.begin() + 329, before.begin() + 658));
    EXPECT_TRUE(std::filesystem::exists(rollbackJournalPath(file.path())));
    EXPECT_THROW(reader.overwrite(1, r), EInOutError);

    // The window's next access rolls back first.
    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(fileBytes(file.path()), before);
    EXPECT_FALSE(std::filesystem::exists(rollbackJournalPath(file.path())));
}

// A file cut short behind the journal's back (by another program) still rolls back to the old
// size, its lost middle as zero bytes; a read-only reader sees exactly that, not the short file.
TEST_F(RollbackTest, ReaderOfAFileCutShortSinceTheJournalSeesWhatTheRollBackLeaves)
{
    interruptedWrite(2, version(2, 9), 329);
    writeFile(file.path(), Bytes(before.begin(), before.begin() + 100));
    const ApptFile reader(file.path(), RecordAccess::ReadOnly);
    const std::vector<TApptRecord> seen = reader.readAll();
    EXPECT_EQ(reader.count(), 3);

    EXPECT_TRUE(file.recover());
    const Bytes rolledBack = fileBytes(file.path());
    ASSERT_EQ(rolledBack.size(), before.size());
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const auto at = static_cast<std::ptrdiff_t>(i * TApptRecord::kSize);
        TApptRecord expected;
        expected.decode(rolledBack.data() + at);
        EXPECT_EQ(encoded(seen[i]), encoded(expected)) << i;
    }
}

// A data file replaced as a whole (renamed over, as a restore or an import does) is not the file
// a journal left beside it describes: the journal is dropped, the new file kept.
TEST_F(RollbackTest, JournalOfAReplacedFileIsDroppedAndTheNewFileKept)
{
    interruptedWrite(1, version(1, 9), 150);
    const std::string replacement = dir.file("new.dat");
    writeFile(replacement, Bytes(2 * TApptRecord::kSize, 0x42));
    ASSERT_EQ(::rename(replacement.c_str(), file.path().c_str()), 0);
    const ApptFile reader(file.path(), RecordAccess::ReadOnly);
    EXPECT_EQ(reader.count(), 2);
    EXPECT_FALSE(file.recover());
    EXPECT_EQ(fileBytes(file.path()), Bytes(2 * TApptRecord::kSize, 0x42));
    EXPECT_FALSE(std::filesystem::exists(rollbackJournalPath(file.path())));
}

TEST_F(RollbackTest, UnfinishedJournalIsDroppedAndTheFileKept)
{
    RollbackJournal journal = journalOf(file.path());
    journal.oldSize = 0; // would empty the file, were it whole
    Bytes bytes = journal.encode();
    bytes.pop_back();
    writeFile(rollbackJournalPath(file.path()), bytes);
    EXPECT_FALSE(file.recover());
    EXPECT_EQ(fileBytes(file.path()), before);
    EXPECT_FALSE(std::filesystem::exists(rollbackJournalPath(file.path())));
}

// A write that fails part-way (here the file-size limit; a full disk acts the same) puts the
// file back at once: an append leaves no partial record, and the journal is gone.
TEST_F(RollbackTest, FailedAppendLeavesTheFileAsItWas)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(before.size() + 100),
                           static_cast<rlim_t>(before.size() + 100)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        TApptRecord r = version(3, 5);
        try {
            file.append(r);
        } catch (const EInOutError &) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the append did not fail";
    EXPECT_EQ(fileBytes(file.path()), before);
    EXPECT_FALSE(std::filesystem::exists(rollbackJournalPath(file.path())));
}

// Writers killed at random moments of overwrites, appends and multi-record write-backs: after
// the roll-back that the next start makes, the file holds exactly what it held before the
// write or exactly what the write makes of it, a whole number of records.
TEST(RollbackKill, WritersKilledAtRandomLeaveEveryRecordOldOrNew)
{
    // Killing a process leaves what it wrote in the system's cache, so a memory file system
    // shows the same as a disk, only faster.
    std::string base;
    struct stat st
    {
    };
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0)
        base = "/dev/shm";
    std::string pattern = (base.empty() ? std::filesystem::temp_directory_path().string() : base) +
                          "/dayvex-kill-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    // Removed however the test ends, a failed assertion included.
    struct RemoveAtEnd
    {
        std::string folder;
        ~RemoveAtEnd()
        {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    } removeAtEnd{folder};
    const std::string path = folder + "/ApptList.dat";
    ApptFile file(path);
    file.createIfMissing();

    // Record 12 lies across the first page boundary (3948..4276).
    constexpr int kStart = 14;
    constexpr int kMost = 40;
    std::vector<Bytes> records;
    for (int i = 0; i < kStart; ++i) {
        TApptRecord r = version(i, 0);
        file.append(r);
        records.push_back(encoded(r));
    }

    enum class Op { Overwrite, Append, WriteBack };
    std::mt19937 random(20261224);
    // One write: the child does it and ends, or is killed on the way.
    const auto runChild = [&](Op op, int n, int v) {
        TApptRecord r = version(n, v);
        if (op == Op::Overwrite)
            file.overwrite(n, r);
        else if (op == Op::Append)
            file.append(r);
        else
            file.scan([v](int position, TApptRecord &rec) {
                if (position % 3 != v % 3)
                    return false;
                rec.ApptDate = 729390 + v * 1000 + position;
                return true;
            });
    };
    const auto expected = [&](Op op, int n, int v) {
        std::vector<Bytes> after = records;
        if (op == Op::Overwrite) {
            after[static_cast<std::size_t>(n)] = encoded(version(n, v));
        } else if (op == Op::Append) {
            after.push_back(encoded(version(static_cast<int>(records.size()), v)));
        } else {
            for (std::size_t p = 0; p < after.size(); ++p) {
                if (static_cast<int>(p) % 3 == v % 3)
                    TApptRecord::setDateIn(after[p].data(),
                                           729390 + v * 1000 + static_cast<int>(p));
            }
        }
        return after;
    };
    const auto join = [](const std::vector<Bytes> &rs) {
        Bytes all;
        for (const Bytes &r : rs)
            all.insert(all.end(), r.begin(), r.end());
        return all;
    };

    using Clock = std::chrono::steady_clock;
    // The child says through a pipe when it begins its write, so the kill is timed from there
    // and not from the fork, whose length varies with the machine's load.
    const auto spawn = [&](Op op, int n, int v) {
        int ready[2];
        if (::pipe(ready) != 0)
            return pid_t{-1};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            const char c = 'w';
            (void)!::write(ready[1], &c, 1);
            try {
                runChild(op, n, v);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char c = 0;
        (void)!::read(ready[0], &c, 1);
        ::close(ready[0]);
        return pid;
    };
    // How long one write takes, so that the kills fall all over it (and a little after).
    Clock::duration whole{};
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        runChild(i % 2 ? Op::Overwrite : Op::WriteBack, 12, 1);
        whole += Clock::now() - start;
    }
    // A child can take far longer than the parent for the same write (a sanitized build copies
    // its shadow memory on the child's first touches), so the kills also spread over what a
    // whole child takes from its signal to its end.
    Clock::duration childWhole{};
    for (int i = 0; i < 10; ++i) {
        const pid_t pid = spawn(Op::Overwrite, 12, 1);
        ASSERT_GT(pid, 0);
        const auto start = Clock::now();
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        childWhole += Clock::now() - start;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The write-backs of the timing changed dates: the file as it is now is the old state.
    records.clear();
    for (const TApptRecord &r : file.readAll())
        records.push_back(encoded(r));
    using std::chrono::microseconds;
    const auto longest =
        std::max({std::chrono::duration_cast<microseconds>(whole / 20) * 2,
                  std::chrono::duration_cast<microseconds>(childWhole / 10) / 2, microseconds(20)});

    // At least 1200 kills; more, up to 4000, until one of them has fallen between the journal
    // and its removal, which on a busy machine can take a while.
    constexpr int kKills = 1200;
    constexpr int kMostKills = 4000;
    int unchanged = 0, written = 0, rolledBack = 0, kills = 0;
    long homing = longest.count() / 2;
    for (int kill = 0; kill < kKills || (rolledBack == 0 && kill < kMostKills); ++kill) {
        ++kills;
        const int v = kill + 2;
        Op op = Op::Overwrite;
        const unsigned pick = random() % 6;
        if (pick < 2 && static_cast<int>(records.size()) < kMost)
            op = Op::Append;
        else if (pick == 2)
            op = Op::WriteBack;
        // An append writes the record of the next position.
        const int n = op == Op::Append ? static_cast<int>(records.size())
                                       : static_cast<int>(random() % records.size());
        const std::vector<Bytes> after = expected(op, n, v);

        const pid_t pid = spawn(op, n, v);
        ASSERT_GT(pid, 0);
        // Spread over the whole write at first; once that has found no kill between the
        // journal and its removal (a loaded machine stretches some steps and not others), the
        // delay walks towards the moment the writes end, where that window lies.
        const bool homingIn = kill >= kKills;
        const long jitter = std::max(1L, longest.count() / 20);
        const auto delay = std::chrono::microseconds(
            homingIn ? std::max(0L, homing + std::uniform_int_distribution<long>(-jitter,
                                                                                 jitter)(random))
                     : std::uniform_int_distribution<long>(0, longest.count())(random));
        const auto until = Clock::now() + delay;
        while (Clock::now() < until) {
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the write failed";

        // What the next start of the window does before anything reads the file.
        if (file.recover())
            ++rolledBack;
        const Bytes now = fileBytes(path);
        ASSERT_EQ(now.size() % TApptRecord::kSize, 0u) << "kill " << kill;
        const long step = std::max(1L, longest.count() / 100);
        if (now == join(records)) {
            ++unchanged;
            homing += step; // killed before the write began: later
        } else {
            homing = std::max(0L, homing - step); // killed after it ended: earlier
            ASSERT_TRUE(now == join(after))
                << "kill " << kill << " op " << static_cast<int>(op) << " at " << n << ": size "
                << now.size() << " of " << join(records).size() << " / " << join(after).size();
            records = after;
            ++written;
        }
    }
    RecordProperty("unchanged", unchanged);
    RecordProperty("written", written);
    RecordProperty("rolledBack", rolledBack);
    std::printf("%d kills: %d left the file as it was, %d after the write, %d rolled back\n", kills,
                unchanged, written, rolledBack);
    // The kills fell before and after the writes. Whether one also fell between a journal and
    // its removal is chance: on a loaded machine, or under the sanitizers, the time a child
    // takes varies by far more than that window lasts. Every kill above still left the file old
    // or new; the kill-point suite kills a writer at each of its file operations in turn.
    EXPECT_GT(unchanged, 0);
    EXPECT_GT(written, 0);
    if (rolledBack == 0)
        GTEST_SKIP() << "no kill fell between a journal and its removal in " << kills << " kills";
}

} // namespace
} // namespace dayvex
