// Dayvex: a personal desk calendar.
#include "items/agenda.h"
#include "items/icalcommands.h"
#include "items/itemsearch.h"
#include "mainwindow/commandline.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Replaces this process with the window program from the program's own folder (never from a
// search path), with the same arguments. The terminal commands stay free of Qt: loading it
// would cost them many times the work they do. Returns only when the program cannot start.
int runWindows(char **argv)
{
    const std::string program = dayvex::executableFolder() + "dayvex-gui";
    ::execv(program.c_str(), argv);
    std::cerr << "dayvex: cannot start the window program " << program << ": "
              << std::strerror(errno) << "\n";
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
        std::cerr << "dayvex: " << cl.error << "\n" << dayvex::usageText();
        return 2;
    case CommandLine::Action::Help:
        std::cout << dayvex::usageText();
        return 0;
    case CommandLine::Action::Version:
        std::cout << "Dayvex " << DAYVEX_VERSION << "\n";
        return 0;
    case CommandLine::Action::List: {
        const std::string folder = dayvex::dataFolderOf(cl, false);
        return dayvex::runAgenda(folder, cl.listDate, std::cout, std::cerr);
    }
    case CommandLine::Action::Export:
    case CommandLine::Action::Import: {
        const std::string folder =
            dayvex::dataFolderOf(cl, cl.action == CommandLine::Action::Import);
        if (cl.action == CommandLine::Action::Export)
            return dayvex::runExport(folder, cl.calendarFile, cl.fromDate, cl.toDate, std::cout,
                                     std::cerr);
        return dayvex::runImport(folder, cl.calendarFile, std::cout, std::cerr);
    }
    case CommandLine::Action::Search:
        return dayvex::runSearch(dayvex::dataFolderOf(cl, false), cl.searchText, std::cout,
                                 std::cerr);
    case CommandLine::Action::Run:
        break;
    }
    return runWindows(argv);
}
