#include "settings/profilefile.h"

#include "platform/errors.h"

#include "support/filebytes.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dayvex {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Files whose section and key names are spelled in other cases, with both kinds of line ends.
const char *const kOldFile = "[Main Form]\r\n"
                             "Flags=0\r\n"
                             "  calMain_TitleStyle =  tsYear  \r\n"
                             "edtSpin_Text=\"  15 \"\r\n"
                             "\r\n"
                             "[Other Program]\r\n"
                             "; a comment this program never wrote\r\n"
                             "Colour=Blue\r\n"
                             "junk line without equals\r\n";

struct ReadCase
{
    const char *section;
    const char *key;
    std::optional<std::string> value;
};

TEST(ProfileFile, FindsSectionsAndKeysWithoutRegardToCase)
{
    const ReadCase cases[] = {
        {"Main Form", "Flags", "0"},
        {"MAIN FORM", "flags", "0"},
        {"main form", "CALMAIN_TITLESTYLE", "tsYear"}, // blanks around key and value dropped
        {"Main Form", "edtSpin_Text", "  15 "},        // quotes dropped, what they hold kept
        {"other program", "colour", "Blue"},
        {"Main Form", "Colour", std::nullopt}, // a key of another section
        {"Missing", "Flags", std::nullopt},
        {"Other Program", "junk line without equals", std::nullopt},
    };
    const std::string crlf = kOldFile;
    std::string lf;
    for (char c : crlf)
        if (c != '\r')
            lf += c;
    for (const std::string &bytes : {crlf, lf}) {
        const ProfileFile p = ProfileFile::parse(bytes);
        for (const ReadCase &c : cases)
            EXPECT_EQ(p.read(c.section, c.key), c.value) << c.section << " / " << c.key;
    }
}

TEST(ProfileFile, ValuesReadBackAreCutTo255Characters)
{
    ProfileFile p;
    p.write("S", "Long", std::string(300, 'x'));
    p.write("S", "Exact", std::string(255, 'y'));
    EXPECT_EQ(p.read("S", "Long"), std::string(255, 'x'));
    EXPECT_EQ(p.read("S", "Exact"), std::string(255, 'y'));
    // The file itself keeps what was written.
    EXPECT_NE(p.text().find(std::string(300, 'x')), std::string::npos);
}

TEST(ProfileFile, KeepsWhatItDoesNotKnowAndWritesCrLf)
{
    std::string lf;
    for (const char *c = kOldFile; *c; ++c)
        if (*c != '\r')
            lf += *c;
    ProfileFile p = ProfileFile::parse(lf);
    p.write("main form", "FLAGS", "2");
    p.write("Main Form", "ShowCmd", "1");
    const std::string expected = "[Main Form]\r\n"
                                 "FLAGS=2\r\n"
                                 "  calMain_TitleStyle =  tsYear  \r\n"
                                 "edtSpin_Text=\"  15 \"\r\n"
                                 "ShowCmd=1\r\n"
                                 "\r\n"
                                 "[Other Program]\r\n"
                                 "; a comment this program never wrote\r\n"
                                 "Colour=Blue\r\n"
                                 "junk line without equals\r\n";
    EXPECT_EQ(p.text(), expected);
    // Read back the same in both forms: nothing is lost by a round trip.
    EXPECT_EQ(ProfileFile::parse(p.text()).text(), expected);
}

TEST(ProfileFile, NewSectionsGoAtTheEndAfterOneBlankLine)
{
    ProfileFile p;
    p.write("A", "k", "1");
    p.write("B", "k", "2");
    p.eraseSection("a");
    p.write("A", "k", "3");
    EXPECT_EQ(p.text(), "[B]\r\nk=2\r\n\r\n[A]\r\nk=3\r\n");
    EXPECT_EQ(p.sectionNames(), (std::vector<std::string>{"B", "A"}));
    // Erasing and writing again many times does not pile up blank lines.
    for (int i = 0; i < 5; ++i) {
        p.eraseSection("B");
        p.write("B", "k", "2");
    }
    EXPECT_EQ(p.text(), "[A]\r\nk=3\r\n\r\n[B]\r\nk=2\r\n");
}

TEST(ProfileFile, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    test::TempFolder folder;
    const std::string path = folder.file("dayvex.ini");
    writeFile(path, "[Keep]\nOld=1\n");
    ProfileFile p = ProfileFile::load(path);
    p.write("Main Form", "Flags", "0");
    p.save(path);
    EXPECT_EQ(readFile(path), "[Keep]\r\nOld=1\r\n\r\n[Main Form]\r\nFlags=0\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(folder.folder()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// The settings file keeps its access rights, and one that is a link (kept in a synchronised
// folder, say) stays a link whose target gets the new text; a new one gets a new file's usual
// rights.
TEST(ProfileFile, SaveKeepsTheModeAndTheLink)
{
    test::TempFolder folder, elsewhere;
    const mode_t mask = ::umask(022);
    const std::string real = elsewhere.file("dayvex.ini");
    writeFile(real, "[A]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    const std::string path = folder.file("dayvex.ini");
    fs::create_symlink(real, path);
    ProfileFile p = ProfileFile::load(path);
    p.write("A", "k", "2");
    p.save(path);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(readFile(real), "[A]\r\nk=2\r\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
    const std::string fresh = folder.file("new.ini");
    p.save(fresh);
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::mask, static_cast<fs::perms>(0644));
    ::umask(mask);
}

TEST(ProfileFile, MissingFileReadsAsEmpty)
{
    test::TempFolder folder;
    const ProfileFile p = ProfileFile::load(folder.file("none.ini"));
    EXPECT_TRUE(p.sectionNames().empty());
    EXPECT_EQ(p.text(), "");
}

// A settings file is read only when it is a regular file of sane size: a named pipe would block
// the reader for ever, a device or a huge file would fill memory. Each is refused with what it
// is, so that the settings are not written over it either.
TEST(ProfileFile, OnlyARegularFileOfBoundedSizeIsRead)
{
    test::TempFolder folder;
    const std::string pipe = folder.file("pipe.ini");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = folder.file("huge.ini");
    std::ofstream(huge).close();
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kProfileFileMax) + 1), 0);
    struct Case
    {
        std::string path, message;
    };
    const Case cases[] = {
        {pipe, pipe + " is a named pipe, not a file"},
        {"/dev/zero", "/dev/zero is a device, not a file"},
        {folder.path(), folder.path() + " is a folder, not a file"},
        {huge, huge + " is too large: more than 16 MB are not read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        try {
            ProfileFile::load(c.path);
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ProfileFile, FailingSaveSaysWhichFileAndKeepsTheOldOne)
{
    test::TempFolder folder;
    ProfileFile p;
    p.write("S", "k", "v");
    // A folder that does not exist.
    const std::string nowhere = folder.file("no/such/dayvex.ini");
    try {
        p.save(nowhere);
        FAIL() << "no error";
    } catch (const std::exception &e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + nowhere);
    }
    // A target that cannot be replaced (a folder in its place) stays, and no temporary file is
    // left behind.
    const std::string taken = folder.file("taken.ini");
    fs::create_directory(taken);
    writeFile(taken + "/inside", "x");
    EXPECT_THROW(p.save(taken), std::exception);
    EXPECT_TRUE(fs::is_directory(taken));
    int entries = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(folder.folder()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// A disk that fills up during the store: a child process may write only a few bytes per file.
TEST(ProfileFile, FullDiskDuringSaveLeavesTheOldFileWhole)
{
    test::TempFolder folder;
    const std::string path = folder.file("dayvex.ini");
    const std::string old = "[Main Form]\r\nFlags=0\r\n";
    writeFile(path, old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        ProfileFile p = ProfileFile::load(path);
        p.write("Big", "Value", std::string(4096, 'z'));
        try {
            p.save(path);
        } catch (const std::exception &e) {
            _exit(std::string(e.what()) == "Unable to write to " + path ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the store reported success, 2: wrong message";
    EXPECT_EQ(readFile(path), old);
    int entries = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(folder.folder()))
        ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left";
}

// A store killed at any moment leaves either the old file or the new one, never a part.
TEST(ProfileFile, KilledStoreLeavesAWholeFile)
{
    test::TempFolder folder;
    const std::string path = folder.file("dayvex.ini");
    ProfileFile a, b;
    a.write("S", "Value", std::string(200000, 'a'));
    b.write("S", "Value", std::string(300000, 'b'));
    a.save(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 0;; ++i)
            (i % 2 ? a : b).save(path);
    }
    const std::string textA = a.text(), textB = b.text();
    for (int i = 0; i < 200; ++i) {
        const std::string now = readFile(path);
        ASSERT_TRUE(now == textA || now == textB) << "a partial file of " << now.size();
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string last = readFile(path);
    EXPECT_TRUE(last == textA || last == textB);
}

// Random and damaged files: reading, writing and reading again never fails, and what was
// written is read back.
TEST(ProfileFile, JunkNeverBreaksReadingOrWriting)
{
    std::mt19937 random(1234);
    const std::string seed = kOldFile;
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        if (round % 3 == 0) {
            bytes.resize(random() % 2000);
            for (char &c : bytes)
                c = static_cast<char>(random() % 256);
        } else {
            bytes = seed;
            for (int i = 0; i < 20; ++i) {
                const std::size_t at = random() % (bytes.size() + 1);
                const char c = "[]=\r\n\0x;\""[random() % 10];
                if (random() % 2 && at < bytes.size())
                    bytes.erase(at, 1);
                else
                    bytes.insert(at, 1, c);
            }
        }
        if (round == 7)
            bytes = std::string(1 << 20, 'q') + "=" + std::string(1 << 20, 'r');
        ProfileFile p = ProfileFile::parse(bytes);
        for (const std::string &s : p.sectionNames())
            for (const auto &[key, value] : p.entries(s))
                (void)p.read(s, key);
        p.write("Main Form", "Flags", "0");
        p.eraseSection("Other Program");
        const ProfileFile again = ProfileFile::parse(p.text());
        EXPECT_EQ(again.read("Main Form", "Flags"), "0") << round;
        EXPECT_FALSE(again.hasSection("Other Program")) << round;
    }
}

} // namespace
} // namespace dayvex
