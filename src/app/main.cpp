// Dayvex: a personal desk calendar.
#include "app/commandline.h"
#include "items/agenda.h"
#include "items/itemsearch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Replaces this process with the window program from the helper folder (never from a search
// path), for the windows and for the command that needs its libraries (--sync), or with another
// program of that folder (the reminder service, and the helper on the iCalendar library, which
// answers --export and --import and expands repeating items for --list and --search where the
// sidecar does not keep their occurrences). The other terminal commands stay free of Qt and of the
// iCalendar and network libraries with the C++ libraries under them: loading them would cost these
// commands more than the work they do, and each process keeps one C++ runtime (this one its own
// copy). The window program gets the same arguments, and the data folder chosen from this program's
// place when none was given, since an installed one lives elsewhere. Returns only when it cannot
// start.
int runWindowProgram(int argc, char **argv, const dayvex::CommandLine &cl, bool createFolder,
                     const char *name = dayvex::kWindowProgram)
{
    const std::string program = dayvex::helperProgramFolder(name) + name;
    std::vector<char *> args(argv, argv + argc);
    std::string option = "--data-dir";
    std::string folder;
    std::error_code ec;
    if (cl.dataDir.empty()) {
        folder = dayvex::dataFolderOf(cl, createFolder);
        if (std::filesystem::is_directory(folder, ec)) {
            args.push_back(option.data());
            args.push_back(folder.data());
        }
    }
    args.push_back(nullptr);
    ::execv(program.c_str(), args.data());
    std::cerr << "dayvex: cannot start " << program << ": " << std::strerror(errno) << "\n";
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    using dayvex::CommandLine;
    const CommandLine cl =
        dayvex::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (cl.action) {
    case CommandLine::Action::Error:
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        return *dayvex::answerWithoutRunning(cl, std::cout, std::cerr);
    case CommandLine::Action::List: {
        const std::string folder = dayvex::dataFolderOf(cl, false);
        const int status = dayvex::runAgenda(folder, cl.listDate, std::cout, std::cerr, nullptr);
        if (status != dayvex::kSeriesLibraryNeeded)
            return status;
        return runWindowProgram(argc, argv, cl, false, dayvex::kIcalProgram);
    }
    case CommandLine::Action::Export:
    case CommandLine::Action::Import:
        // The helper reads and writes calendar files on the iCalendar library, without Qt.
        return runWindowProgram(argc, argv, cl, cl.action == CommandLine::Action::Import,
                                dayvex::kIcalProgram);
    case CommandLine::Action::Search: {
        const int status = dayvex::runSearch(dayvex::dataFolderOf(cl, false), cl.searchText,
                                             std::cout, std::cerr, nullptr);
        if (status != dayvex::kSeriesLibraryNeeded)
            return status;
        return runWindowProgram(argc, argv, cl, false, dayvex::kIcalProgram);
    }
    case CommandLine::Action::Sync:
        return runWindowProgram(argc, argv, cl, true);
    case CommandLine::Action::Remind:
        // The service only reads the folder: it never makes one.
        return runWindowProgram(argc, argv, cl, false, dayvex::kRemindProgram);
    case CommandLine::Action::Run:
        break;
    }
    return runWindowProgram(argc, argv, cl, true);
}
