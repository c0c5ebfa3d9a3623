#include "journal/journalfile.h"

#include "platform/datetime.h"
#include "platform/errors.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace dayvex {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// A fresh program folder per test, so every journal path lives in it.
class JournalFileTest : public ::testing::Test
{
protected:
    std::string path(const std::string &name) const { return (folder_ / name).string(); }

    TempFolder temp_;
    fs::path folder_ = temp_.path();
};

TEST_F(JournalFileTest, NameIsYearDayMonthInJournalFolder)
{
    EXPECT_EQ(journalFileName(folder_.string() + "/", encodeDate(2026, 12, 21)),
              path("Journal/20262112.txt"));
    EXPECT_EQ(journalFileName(folder_.string() + "/", encodeDate(1998, 7, 3)),
              path("Journal/19980307.txt"));
}

// Something other than a file in the journal's place cannot be opened, and a named pipe never
// makes the reading wait for a writer.
TEST_F(JournalFileTest, FolderOrNamedPipeInPlaceIsReportedWithoutBlocking)
{
    fs::create_directory(path("folder.txt"));
    ASSERT_EQ(::mkfifo(path("pipe.txt").c_str(), 0644), 0);
    for (const char *name : {"folder.txt", "pipe.txt"}) {
        const JournalLoad load = loadJournal(path(name));
        EXPECT_EQ(load.status, JournalLoad::Status::CannotOpen) << name;
        EXPECT_EQ(load.message, "Cannot open file " + path(name));
    }
    // A folder on the way that is a file: there is no journal there.
    writeFile(path("plain"), "x");
    EXPECT_EQ(loadJournal(path("plain/20262112.txt")).status, JournalLoad::Status::Missing);
}

// Every killed save leaves its temporary file behind. However many there are, the day's next
// save succeeds and removes them; other files and other days' leftovers stay.
TEST_F(JournalFileTest, LeftoversOfKilledSavesNeverJamTheSave)
{
    const std::string day = path("20262112.txt");
    std::vector<std::string> leftovers;
    for (int i = 0; i < 150; ++i)
        leftovers.push_back(day + ".tmp" + std::to_string(i)); // as older saves named them
    for (const char *suffix : {"AbC123", "zzzzzz", "000000"})
        leftovers.push_back(day + ".tmp" + suffix); // as mkstemp names them
    for (const std::string &name : leftovers)
        writeFile(name, "half a save");
    const std::string keep[] = {path("20262212.txt.tmp3"), day + ".tmp-notes", day + ".tmp1234567",
                                path("notes.txt")};
    for (const std::string &name : keep)
        writeFile(name, "not ours");

    saveJournal(day, "saved", JournalLeftovers::Remove);
    EXPECT_EQ(readFile(day), "saved");
    for (const std::string &name : leftovers)
        EXPECT_FALSE(fs::exists(name)) << name;
    for (const std::string &name : keep)
        EXPECT_EQ(readFile(name), "not ours") << name;

    // A copy saved elsewhere leaves that folder's files alone, and a save leaves nothing behind.
    writeFile(day + ".tmp7", "half a save");
    saveJournal(day, "again");
    EXPECT_TRUE(fs::exists(day + ".tmp7"));
    std::size_t files = 0;
    for (const auto &entry : fs::directory_iterator(folder_)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u + std::size(keep) + 1u);
}

// A journal that is a link to a file elsewhere stays a link: the file it names gets the text and
// keeps its access rights.
TEST_F(JournalFileTest, SaveWritesThroughALink)
{
    test::TempFolder elsewhere;
    const std::string real = elsewhere.file("20262112.txt");
    const std::string day = path("20262112.txt");
    writeFile(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    fs::create_symlink(real, day);
    saveJournal(day, "new", JournalLeftovers::Remove);
    EXPECT_TRUE(fs::is_symlink(day));
    EXPECT_EQ(readFile(real), "new");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A save keeps the access rights of the journal it replaces.
TEST_F(JournalFileTest, SaveKeepsTheFileMode)
{
    const std::string day = path("20262112.txt");
    writeFile(day, "old");
    ASSERT_EQ(::chmod(day.c_str(), 0600), 0);
    saveJournal(day, "new");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(day.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(readFile(day), "new");
}

TEST(JournalCaptionTest, EnglishMonthDayWithoutZeroAndFullYear)
{
    EXPECT_EQ(journalCaption(encodeDate(2026, 12, 21)), "Journal - Dec 21, 2026");
    EXPECT_EQ(journalCaption(encodeDate(1998, 7, 3)), "Journal - Jul 3, 1998");
}

TEST(NormaliseJournalTextTest, LineBreaksBecomePairsAndZeroEndsText)
{
    struct Case
    {
        std::string raw, want;
    };
    const Case cases[] = {
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"},
        {"end\n", "end\r\n"},
        {std::string("ab\0cd\n", 6), "ab"},
        {std::string("\0rest", 5), ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(normaliseJournalText(c.raw), c.want) << c.raw;
}

TEST_F(JournalFileTest, LoadReportsWhatItFound)
{
    using S = JournalLoad::Status;
    struct Case
    {
        const char *name;
        std::string bytes;
        S status;
        std::size_t textSize;
    };
    const Case cases[] = {
        {"lf.txt", "one\ntwo", S::Loaded, 8},
        // The text ends at a zero byte; what follows it is kept by opening the file for viewing.
        {"binary.txt", std::string("\x01\xff\x80\0\x02", 5), S::ZeroByte, 3},
        {"zero-first.txt", std::string("\0rest", 5), S::ZeroByte, 0},
        {"limit.txt", std::string(kJournalMaxBytes, 'x'), S::Loaded, kJournalMaxBytes},
        {"over.txt", std::string(kJournalMaxBytes + 1, 'x'), S::TooLarge, kJournalMaxBytes + 1},
        // Fits on disk but not once every line feed becomes a pair: the editor could not save
        // it back in a form it would load again.
        {"grows.txt", std::string(kJournalMaxBytes, '\n'), S::TooLarge, 2 * kJournalMaxBytes},
    };
    for (const Case &c : cases) {
        writeFile(path(c.name), c.bytes);
        const JournalLoad load = loadJournal(path(c.name));
        EXPECT_EQ(load.status, c.status) << c.name;
        EXPECT_EQ(load.text.size(), c.textSize) << c.name;
        if (c.status == S::TooLarge) {
            EXPECT_EQ(load.message, "Text greater than 32K");
        }
        if (c.status == S::ZeroByte) {
            EXPECT_EQ(load.message, zeroByteMessage(path(c.name)));
        }
        EXPECT_EQ(readFile(path(c.name)), c.bytes) << "loading never changes the file";
    }
    EXPECT_EQ(loadJournal(path("absent.txt")).status, S::Missing);
    EXPECT_EQ(loadJournal(path("lf.txt")).text, "one\r\ntwo");
}

TEST_F(JournalFileTest, HugeFileIsReadOnlyUpToViewLimit)
{
    writeFile(path("huge.txt"), std::string(kJournalViewBytes + 500, 'y'));
    const JournalLoad load = loadJournal(path("huge.txt"));
    EXPECT_EQ(load.status, JournalLoad::Status::TooLarge);
    EXPECT_EQ(load.text.size(), kJournalViewBytes);
}

TEST_F(JournalFileTest, FolderInsteadOfFileCannotBeOpened)
{
    fs::create_directories(path("Journal/20262112.txt"));
    const JournalLoad load = loadJournal(path("Journal/20262112.txt"));
    EXPECT_EQ(load.status, JournalLoad::Status::CannotOpen);
    EXPECT_EQ(load.message, "Cannot open file " + path("Journal/20262112.txt"));
    EXPECT_TRUE(load.text.empty());
}

TEST_F(JournalFileTest, SaveCreatesMissingJournalFolder)
{
    const std::string file = journalFileName(folder_.string() + "/", encodeDate(2026, 12, 21));
    ASSERT_FALSE(fs::exists(path("Journal")));
    saveJournal(file, "first\r\nday");
    EXPECT_EQ(readFile(file), "first\r\nday");
}

TEST_F(JournalFileTest, SaveReplacesWholeFileAndLeavesNoTemporary)
{
    const std::string file = path("entry.txt");
    writeFile(file, "a much longer old text than the new one");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    saveJournal(file, "new");
    EXPECT_EQ(readFile(file), "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    int entries = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(folder_))
        ++entries;
    EXPECT_EQ(entries, 1);
    saveJournal(file, "");
    EXPECT_EQ(readFile(file), "");
}

TEST_F(JournalFileTest, SaveFailureNamesTheFileAndKeepsTheOldOne)
{
    // "Journal" is a plain file here, so no journal can be created beneath it.
    writeFile(path("Journal"), "not a folder");
    const std::string file = path("Journal/20262112.txt");
    try {
        saveJournal(file, "text");
        FAIL() << "save must fail";
    } catch (const RunTimeError &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + file);
    }
    EXPECT_EQ(readFile(path("Journal")), "not a folder");

    // A folder in the place of the file: the rename fails and the temporary goes again.
    fs::create_directories(path("dir.txt"));
    EXPECT_THROW(saveJournal(path("dir.txt"), "x"), RunTimeError);
    EXPECT_TRUE(fs::is_directory(path("dir.txt")));
    EXPECT_FALSE(fs::exists(path("dir.txt.tmp0")));
}

} // namespace
} // namespace dayvex
