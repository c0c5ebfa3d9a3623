/*
 * Feeds argument lists to parseCommandLine and compares the resulting action and fields, then
 * checks the functions that choose the helper, data and settings locations. Most parser tests are
 * tables: a row holds the arguments and what is expected from them, and refused arguments must
 * give Action::Error. Two of the location tests change environment variables of the whole process,
 * so they copy the old values before the first change.
 */
#include "app/commandline.h"

#include <gtest/gtest.h>

#include "support/tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace dayvex {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ParsesEveryOption)
{
    // The folder must exist, since --data-dir refuses a missing one; the rows expect it back with
    // one "/" at the end whether or not it was given with one.
    const std::string dir = std::filesystem::temp_directory_path().string();
    struct Case
    {
        std::vector<std::string> args;
        Action action;
        std::string dataDir, settings, listDate;
    };
    // The date after --list is optional: in "--list --data-dir" the next option is not taken for a
    // date, so listDate stays empty.
    const Case cases[] = {
        {{}, Action::Run, "", "", ""},
        {{"--version"}, Action::Version, "", "", ""},
        {{"--help"}, Action::Help, "", "", ""},
        {{"--data-dir", dir}, Action::Run, dir + "/", "", ""},
        {{"--data-dir", dir + "/"}, Action::Run, dir + "/", "", ""},
        {{"--settings", "/x/my.ini"}, Action::Run, "", "/x/my.ini", ""},
        {{"--list"}, Action::List, "", "", ""},
        {{"--list", "2026-12-21"}, Action::List, "", "", "2026-12-21"},
        {{"--list", "--data-dir", dir}, Action::List, dir + "/", "", ""},
        {{"--data-dir", dir, "--list", "2024-02-29"}, Action::List, dir + "/", "", "2024-02-29"},
    };
    for (const Case &c : cases) {
        const CommandLine cl = parseCommandLine(c.args);
        EXPECT_EQ(cl.action, c.action) << testing::PrintToString(c.args);
        EXPECT_EQ(cl.dataDir, c.dataDir) << testing::PrintToString(c.args);
        EXPECT_EQ(cl.settingsFile, c.settings);
        EXPECT_EQ(cl.listDate, c.listDate);
    }
}

TEST(CommandLine, ParsesTheCalendarFileCommands)
{
    struct Case
    {
        std::vector<std::string> args;
        Action action;
        std::string file, from, to;
    };
    // --from and --to may stand before or after the command they limit, and a bound that is not
    // given stays empty.
    const Case cases[] = {
        {{"--export", "out.ics"}, Action::Export, "out.ics", "", ""},
        {{"--export", "out.ics", "--from", "2026-01-01", "--to", "2026-12-31"},
         Action::Export,
         "out.ics",
         "2026-01-01",
         "2026-12-31"},
        {{"--to", "2026-12-31", "--export", "out.ics"},
         Action::Export,
         "out.ics",
         "",
         "2026-12-31"},
        {{"--import", "in.ics"}, Action::Import, "in.ics", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLine cl = parseCommandLine(c.args);
        EXPECT_EQ(cl.action, c.action);
        EXPECT_EQ(cl.calendarFile, c.file);
        EXPECT_EQ(cl.fromDate, c.from);
        EXPECT_EQ(cl.toDate, c.to);
    }
    // Refused are a command or a bound without its value, and a date range with --import or with
    // no command at all.
    for (const std::vector<std::string> &bad :
         std::vector<std::vector<std::string>>{{"--export"},
                                               {"--import"},
                                               {"--import", "in.ics", "--from", "2026-01-01"},
                                               {"--from", "2026-01-01"},
                                               {"--export", "out.ics", "--to"}}) {
        EXPECT_EQ(parseCommandLine(bad).action, Action::Error) << testing::PrintToString(bad);
    }
}

TEST(CommandLine, ParsesTheReminderService)
{
    const CommandLine cl = parseCommandLine({"--remind", "--settings", "/tmp/d.ini"});
    EXPECT_EQ(cl.action, CommandLine::Action::Remind);
    EXPECT_EQ(cl.settingsFile, "/tmp/d.ini");
    // The usage text must name the option too, so that the help keeps in step with the parser.
    EXPECT_NE(usageText().find("--remind"), std::string::npos);
}

TEST(CommandLine, ParsesTheSyncCommand)
{
    // The values come through as typed: the server address gets no "/" at its end, unlike the
    // folder of --data-dir.
    const CommandLine cl =
        parseCommandLine({"--sync", "--server", "https://dav.example.com", "--user", "alice",
                          "--calendar", "/alice/cal/", "--password-file", "/home/a/.pw"});
    EXPECT_EQ(cl.action, CommandLine::Action::Sync);
    EXPECT_EQ(cl.syncServer, "https://dav.example.com");
    EXPECT_EQ(cl.syncUser, "alice");
    EXPECT_EQ(cl.syncCalendar, "/alice/cal/");
    EXPECT_EQ(cl.passwordFile, "/home/a/.pw");
    // The stored settings serve when the command line names none.
    EXPECT_EQ(parseCommandLine({"--sync"}).action, CommandLine::Action::Sync);
    // An empty user name counts as a missing value, and the sync options are refused both with
    // another command, here --list, and with none.
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"--sync", "--server"},
             {"--sync", "--user", ""},
             {"--server", "https://dav.example.com"}, // without --sync
             {"--list", "--password-file", "/home/a/.pw"}}) {
        EXPECT_EQ(parseCommandLine(args).action, CommandLine::Action::Error) << args.size();
    }
}

TEST(CommandLine, RejectsMissingFolderUnknownArgumentsAndMissingValues)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--data-dir", "/no/such/folder/dayvex"},
        {"--data-dir"},
        {"--settings"},
        {"--frobnicate"},
    };
    // A refusal must carry a text for the user as well as the action.
    for (const auto &args : bad) {
        const CommandLine cl = parseCommandLine(args);
        EXPECT_EQ(cl.action, Action::Error) << testing::PrintToString(args);
        EXPECT_FALSE(cl.error.empty());
    }
    EXPECT_NE(
        parseCommandLine({"--data-dir", "/no/such/folder/dayvex"}).error.find("does not exist"),
        std::string::npos);
}

// --data-dir must name a folder and --settings a file (or nothing yet): anything else in their
// place is said for what it is, before a command would read it (a named pipe blocks its reader
// for ever).
TEST(CommandLine, SaysWhatADataFolderOrSettingsFileOfTheWrongKindIs)
{
    test::TempFolder dir;
    const std::string file = dir.file("file");
    std::ofstream(file).close();
    const std::string pipe = dir.file("pipe");
    // The pipe must be there before the table runs: a name that does not exist yet is accepted for
    // --settings, so that row would fail for another reason.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case
    {
        std::vector<std::string> args;
        std::string error; // empty: accepted
    };
    const Case cases[] = {
        {{"--data-dir", file}, "the data folder '" + file + "' is a file, not a folder"},
        {{"--data-dir", pipe}, "the data folder '" + pipe + "' is a named pipe, not a folder"},
        {{"--data-dir", "/dev/null"}, "the data folder '/dev/null' is a device, not a folder"},
        {{"--data-dir", file + "/below"}, "the data folder '" + file + "/below' does not exist"},
        {{"--settings", pipe}, "the settings file '" + pipe + "' is a named pipe, not a file"},
        {{"--settings", dir.path()},
         "the settings file '" + dir.path() + "' is a folder, not a file"},
        {{"--settings", file}, ""},
        {{"--settings", dir.file("not yet.ini")}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLine cl = parseCommandLine(c.args);
        EXPECT_EQ(cl.error, c.error);
        // This holds in both directions: a row with a message must be refused, and a row without
        // one must be accepted.
        EXPECT_EQ(cl.action == Action::Error, !c.error.empty());
    }
}

// An installed dayvex finds its helpers where the build's install folders put them, whatever a
// packager chose for them (see tests/install/check_install.sh for a real install).
TEST(CommandLine, HelpersAreFoundBesideTheProgramInABuildTree)
{
    // The tests run from the build tree, where the two folders are the same; both are asked for at
    // run time, so no path is fixed here.
    EXPECT_EQ(helperProgramFolder(), executableFolder());
}

TEST(CommandLine, DataFolderIsTheProgramsWhileItIsWritable)
{
    const char *old = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate what getenv returned; after this the
    // pointer only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/data-home", 1);
    // A writable program folder wins even while XDG_DATA_HOME is set; an unwritable one leads to
    // the user's data folder.
    EXPECT_EQ(chooseDataFolder("/opt/dayvex/", true), "/opt/dayvex/");
    EXPECT_EQ(chooseDataFolder("/usr/bin/", false), "/tmp/data-home/dayvex/");
    unsetenv("XDG_DATA_HOME");
    const char *home = std::getenv("HOME");
    // With XDG_DATA_HOME gone the folder is built below HOME, or below "." when HOME is unset or
    // empty.
    EXPECT_EQ(chooseDataFolder("/usr/bin/", false),
              std::string(home && *home ? home : ".") + "/.local/share/dayvex/");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(CommandLine, SettingsFileFollowsXdgConfigHome)
{
    const char *old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    const char *oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(defaultSettingsFile(), "/tmp/cfg/dayvex.ini");
    // XDG_CONFIG_HOME has the first say, so it must be removed before the value of HOME can
    // decide.
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(defaultSettingsFile(), "/home/someone/.config/dayvex.ini");
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
} // namespace dayvex
