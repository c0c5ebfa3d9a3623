#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace dayvex {

// What the command line asks for.
struct CommandLine
{
    enum class Action { Run, List, Export, Import, Search, Sync, Remind, Version, Help, Error };
    Action action = Action::Run;
    std::string dataDir;      // with a trailing slash; empty = the program's folder
    std::string settingsFile; // empty = dayvex.ini in the configuration folder
    std::string listDate;     // --list DATE; empty = today
    std::string calendarFile; // --export FILE / --import FILE
    std::string fromDate;     // --from DATE of --export; empty = no lower bound
    std::string toDate;       // --to DATE of --export; empty = no upper bound
    std::string searchText;   // --search TEXT
    std::string syncServer;   // --server URL of --sync; empty = the stored settings
    std::string syncUser;     // --user NAME of --sync
    std::string syncCalendar; // --calendar PATH of --sync
    std::string passwordFile; // --password-file FILE of --sync
    std::string error;        // for Action::Error
};

// Parses the arguments after the program name. Checks that --data-dir names a folder.
CommandLine parseCommandLine(const std::vector<std::string> &args);

// The usage text printed by --help.
std::string usageText();

// What both programs answer alike without running anything: a command-line error (the message
// and the usage on err, exit code 2), --help and --version (on out, exit code 0). None for any
// other action.
std::optional<int> answerWithoutRunning(const CommandLine &commandLine, std::ostream &out,
                                        std::ostream &err);

// The folder of the running executable, with a trailing slash.
std::string executableFolder();

// The folder of the data files when --data-dir names none: the program's own folder while it is
// writable, otherwise $XDG_DATA_HOME/dayvex (or ~/.local/share/dayvex), made when `create`.
std::string defaultDataFolder(bool create);
// The rule of defaultDataFolder for a given program folder.
std::string chooseDataFolder(const std::string &programFolder, bool programFolderWritable);
// --data-dir when given, otherwise defaultDataFolder(create).
std::string dataFolderOf(const CommandLine &commandLine, bool create);

// The folder of the day-mark bitmaps: beside the program, or share/dayvex of an installed one.
std::string resourceFolder();

// The program that dayvex starts in its own place for the windows and --sync; the reminder
// service; and the helper on the iCalendar library, for --export, --import and the repeating
// items that --list and --search must expand. They live beside dayvex in a build tree, in
// libexec/dayvex of an installed program.
inline constexpr const char *kWindowProgram = "dayvex-gui";
inline constexpr const char *kRemindProgram = "dayvex-remind";
inline constexpr const char *kIcalProgram = "dayvex-ical";
// The folder that holds the program.
std::string helperProgramFolder(const char *program = kWindowProgram);

// dayvex.ini in $XDG_CONFIG_HOME, or in ~/.config.
std::string defaultSettingsFile();

} // namespace dayvex
