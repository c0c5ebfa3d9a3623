/*
 * Turns the program's arguments into one CommandLine value and works out which folders and files
 * the program uses. parseCommandLine checks the arguments as it reads them and puts a failure into
 * the result as an action with a message, so answerWithoutRunning can print it in the same way as
 * help and version. The folder functions build on executableFolder and the environment, and
 * dataFolderOf lets a folder given by the user go before these defaults. Folder names are passed
 * around with a trailing slash, so that a file name can be appended directly.
 */
#include "app/commandline.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dayvex {

namespace {

// Adds a slash only where the last character is not one: "/srv/cal" becomes "/srv/cal/", and
// "/srv/cal/" stays as it is. An empty name becomes "/", the root, so a caller that means the
// current folder has to pass ".".
std::string withTrailingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// What a path names other than what was wanted: "a file", "a named pipe"...
std::string kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return "a file";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file";
}

// Why --data-dir cannot be used, or nothing when it names a folder.
std::optional<std::string> dataFolderProblem(const std::string &folder)
{
    struct stat st
    {
    };
    // stat follows symbolic links, so a link to a folder is accepted as the folder itself.
    if (::stat(folder.c_str(), &st) != 0) {
        // ENOTDIR means that an earlier part of the path is not a folder, as in "notes.txt/data";
        // for the user that is the same as a missing folder. Other errors, such as a denied
        // permission, keep the system's own text.
        if (errno == ENOENT || errno == ENOTDIR)
            return "the data folder '" + folder + "' does not exist";
        return "the data folder '" + folder + "' cannot be reached: " + std::strerror(errno);
    }
    if (!S_ISDIR(st.st_mode))
        return "the data folder '" + folder + "' is " + kindOf(st.st_mode) + ", not a folder";
    return std::nullopt;
}

// Why --settings cannot be used: a settings file may be missing (it is made on the first
// save), but anything but a regular file in its place would block or break its reading.
std::optional<std::string> settingsFileProblem(const std::string &file)
{
    struct stat st
    {
    };
    // A failed stat counts as no problem here, whatever its reason; only something that exists and
    // is not a regular file is refused.
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return "the settings file '" + file + "' is " + kindOf(st.st_mode) + ", not a file";
    return std::nullopt;
}

// Only tells a value from the next option, for the optional date of --list. The date itself is not
// checked: "tomorrow" passes as well as "2026-12-24".
bool looksLikeDate(const std::string &arg)
{
    return !arg.empty() && arg[0] != '-';
}

} // namespace

// Expects the arguments without the program's name, since the first entry is already read as an
// option. The first error ends the reading. When several actions are given the last one wins:
// "--list --export a.ics" exports.
CommandLine parseCommandLine(const std::vector<std::string> &args)
{
    CommandLine cl;
    // Returns a copy of the result with the error set, so that each check can leave with "return
    // fail(...)". Values read before the error stay in it, which is why callers have to look at
    // the action first.
    auto fail = [&cl](std::string message) {
        cl.action = CommandLine::Action::Error;
        cl.error = std::move(message);
        return cl;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--data-dir" || a == "--settings") {
            if (i + 1 >= args.size())
                return fail(a + " needs a value");
            // The increment consumes the value, so the loop does not read it again as an option. A
            // value is taken even when it begins with a dash: "--data-dir --list" looks for a
            // folder named "--list".
            const std::string &value = args[++i];
            if (a == "--data-dir") {
                if (const std::optional<std::string> problem = dataFolderProblem(value))
                    return fail(*problem);
                cl.dataDir = withTrailingSlash(value);
            } else {
                if (const std::optional<std::string> problem = settingsFileProblem(value))
                    return fail(*problem);
                cl.settingsFile = value;
            }
        } else if (a == "--list") {
            cl.action = CommandLine::Action::List;
            // Looks at the next argument before consuming it. In "--list --settings f" the date
            // stays empty and --settings is read on the next turn.
            if (i + 1 < args.size() && looksLikeDate(args[i + 1]))
                cl.listDate = args[++i];
        } else if (a == "--export" || a == "--import") {
            if (i + 1 >= args.size())
                return fail(a + " needs a calendar file");
            cl.action = a == "--export" ? CommandLine::Action::Export : CommandLine::Action::Import;
            cl.calendarFile = args[++i];
        } else if (a == "--search") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return fail("--search needs a text");
            cl.action = CommandLine::Action::Search;
            cl.searchText = args[++i];
        } else if (a == "--sync") {
            cl.action = CommandLine::Action::Sync;
        } else if (a == "--remind") {
            cl.action = CommandLine::Action::Remind;
        } else if (a == "--server" || a == "--user" || a == "--calendar" ||
                   a == "--password-file") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return fail(a + " needs a value");
            const std::string &value = args[++i];
            if (a == "--server")
                cl.syncServer = value;
            else if (a == "--user")
                cl.syncUser = value;
            else if (a == "--calendar")
                cl.syncCalendar = value;
            else
                cl.passwordFile = value;
        } else if (a == "--from" || a == "--to") {
            if (i + 1 >= args.size())
                return fail(a + " needs a date");
            (a == "--from" ? cl.fromDate : cl.toDate) = args[++i];
        } else if (a == "--version") {
            cl.action = CommandLine::Action::Version;
        } else if (a == "--help" || a == "-h") {
            cl.action = CommandLine::Action::Help;
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    // Checked after the loop because options may come in any order: "--from 2026-01-01 --export
    // a.ics" is valid although the action is not yet known when --from is read.
    if ((!cl.fromDate.empty() || !cl.toDate.empty()) && cl.action != CommandLine::Action::Export)
        return fail("--from and --to go with --export");
    if ((!cl.syncServer.empty() || !cl.syncUser.empty() || !cl.syncCalendar.empty() ||
         !cl.passwordFile.empty()) &&
        cl.action != CommandLine::Action::Sync)
        return fail("--server, --user, --calendar and --password-file go with --sync");
    return cl;
}

// Printed for --help and also after each error message. It is plain text kept apart from
// parseCommandLine, so an option added or changed there has to be changed here too.
std::string usageText()
{
    return "Usage: dayvex [--data-dir DIR] [--settings FILE] [--list [DATE]]\n"
           "              [--export FILE.ics [--from DATE] [--to DATE]] [--import FILE.ics]\n"
           "              [--search TEXT] [--remind] [--version] [--help]\n"
           "              [--sync [--server URL --user NAME --calendar PATH]\n"
           "                      [--password-file FILE]]\n"
           "\n"
           "  --data-dir DIR   folder of ApptList.dat, ToDoList.dat and the Journal folder\n"
           "                   (default: the program's folder while it is writable, otherwise\n"
           "                   $XDG_DATA_HOME/dayvex or ~/.local/share/dayvex)\n"
           "  --settings FILE  the settings file (default: dayvex.ini in $XDG_CONFIG_HOME or\n"
           "                   ~/.config)\n"
           "  --list [DATE]    print the day lists of DATE (YYYY-MM-DD, default today) and exit\n"
           "  --export FILE    write every appointment, to-do item and journal day that is not\n"
           "                   deleted to the iCalendar file FILE and exit; --from DATE and\n"
           "                   --to DATE keep the days between them (YYYY-MM-DD, inclusive)\n"
           "  --import FILE    add the events, to-dos and journals of the iCalendar file FILE\n"
           "                   (a regular file of at most 64 MB) and exit; a repeating\n"
           "                   event or to-do item stays one item with its rule, exceptions\n"
           "                   and changed occurrences\n"
           "  --search TEXT    print every appointment and to-do item that is not deleted and\n"
           "                   holds TEXT in its title or notes (any case), newest first;\n"
           "                   exit status 1 when nothing matched, 2 when the data cannot be\n"
           "                   read\n"
           "  --sync           synchronize the items with a CalDAV calendar and exit: the\n"
           "                   server address (https://, or http:// to this machine only),\n"
           "                   user and calendar path come from --server, --user and\n"
           "                   --calendar or from the window's Sync Settings; the password\n"
           "                   from --password-file FILE, a file only you can read\n"
           "  --remind         run the reminder service: desktop notifications at each\n"
           "                   appointment's reminder time while no window is open, when\n"
           "                   \"Remind me when Dayvex is closed\" is on in Preferences\n"
           "  --version        print the version and exit\n"
           "  --help           print this text and exit\n";
}

// A number is the exit status for a run that is already answered; nullopt tells the caller to
// carry out the action. Errors go to err with status 2, while requested text goes to out with
// status 0.
std::optional<int> answerWithoutRunning(const CommandLine &commandLine, std::ostream &out,
                                        std::ostream &err)
{
    switch (commandLine.action) {
    case CommandLine::Action::Error:
        err << "dayvex: " << commandLine.error << "\n" << usageText();
        return 2;
    case CommandLine::Action::Help:
        out << usageText();
        return 0;
    case CommandLine::Action::Version:
        out << "Dayvex " << DAYVEX_VERSION << "\n";
        return 0;
    default:
        return std::nullopt;
    }
}

// On Linux /proc/self/exe links to the running program's file, so the result does not depend on
// how the program was started. If the link cannot be read, the current folder stands in.
std::string executableFolder()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return withTrailingSlash(std::filesystem::current_path(ec).string());
    return withTrailingSlash(exe.parent_path().string());
}

namespace {

// A variable that is set but empty counts as unset. The fallback has to end in a slash because
// callers append to the result: with HOME=/home/u and no XDG_DATA_HOME, the data folder becomes
// "/home/u/.local/share/dayvex/". Without HOME the path starts at the current folder.
std::string xdgFolder(const char *variable, const char *fallbackUnderHome)
{
    const char *xdg = std::getenv(variable);
    if (xdg && *xdg)
        return withTrailingSlash(xdg);
    const char *home = std::getenv("HOME");
    return withTrailingSlash(home && *home ? home : ".") + fallbackUnderHome;
}

} // namespace

std::string chooseDataFolder(const std::string &programFolder, bool programFolderWritable)
{
    // A program in a folder of its own (a build, or a copy in the user's folder) keeps its data
    // beside itself, as it always has; an installed one cannot write there.
    if (programFolderWritable)
        return programFolder;
    return xdgFolder("XDG_DATA_HOME", ".local/share/") + "dayvex/";
}

// With create false this only names the folder and leaves the disk alone.
std::string defaultDataFolder(bool create)
{
    const std::string own = executableFolder();
    std::string folder = chooseDataFolder(own, ::access(own.c_str(), W_OK) == 0);
    if (create && folder != own) {
        std::error_code ec;
        // A failure is not reported here: the path is returned either way, and the caller finds
        // out when it uses the folder.
        std::filesystem::create_directories(folder, ec);
    }
    return folder;
}

// A folder from --data-dir was already checked to exist while parsing, so create matters only for
// the default.
std::string dataFolderOf(const CommandLine &commandLine, bool create)
{
    return commandLine.dataDir.empty() ? defaultDataFolder(create) : commandLine.dataDir;
}

namespace {

// The first of the folders, relative to the program's own, that holds the file; the first
// folder when none does.
std::string firstFolderHolding(const char *file, std::initializer_list<const char *> relatives)
{
    std::string own = executableFolder();
    std::error_code ec;
    for (const char *relative : relatives) {
        // Normalising removes "." and ".." from the text of the path: "/usr/bin/" with
        // "../share/x" gives "/usr/share/x/". It does not consult the disk, so links are not
        // resolved.
        std::string folder =
            withTrailingSlash(std::filesystem::path(own + relative).lexically_normal().string());
        if (std::filesystem::exists(folder + file, ec))
            return folder;
    }
    // Equals the first candidate as long as callers put "." first in their list, as both do.
    return own;
}

} // namespace

std::string resourceFolder()
{
    // Beside the program in a build tree; the data folder of an installed program, seen from
    // the program's folder or from its helpers' folder, as the build's install folders place
    // them.
    return firstFolderHolding("alarm.bmp", {".", DAYVEX_DATA_FROM_BIN, DAYVEX_DATA_FROM_HELPERS});
}

// Gives the folder and not the program's path. The program's own folder also comes back when the
// helper is found nowhere, so a result does not prove that it exists.
std::string helperProgramFolder(const char *program)
{
    return firstFolderHolding(program, {".", DAYVEX_HELPERS_FROM_BIN});
}

std::string defaultSettingsFile()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config/") + "dayvex.ini";
}

} // namespace dayvex
