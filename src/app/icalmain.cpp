// Dayvex's terminal commands on the iCalendar library, without Qt: `dayvex --export` and
// `dayvex --import`, and `dayvex --list` and `dayvex --search` for a folder whose repeating items
// must be expanded from their calendar texts, where the sidecar does not keep the occurrences
// they need. The dayvex program answers the rest of the terminal commands without the iCalendar
// library (or hands them to the window program) and starts this one in its own place (exec) with
// the same arguments.
#include "app/commandline.h"
#include "app/interchangecommands.h"
#include "items/agenda.h"
#include "items/itemsearch.h"

#include <iostream>
#include <string>
#include <vector>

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
    case CommandLine::Action::List:
        return dayvex::runAgenda(dayvex::dataFolderOf(cl, false), cl.listDate, std::cout, std::cerr,
                                 dayvex::expandSeries);
    case CommandLine::Action::Search:
        return dayvex::runSearch(dayvex::dataFolderOf(cl, false), cl.searchText, std::cout,
                                 std::cerr, dayvex::expandSeries);
    case CommandLine::Action::Export:
        return dayvex::runExportCommand(cl, std::cout, std::cerr);
    case CommandLine::Action::Import:
        return dayvex::runImportCommand(cl, std::cout, std::cerr);
    default:
        std::cerr << "dayvex: dayvex-ical takes --list, --search, --export and --import only; "
                     "run dayvex\n";
        return 2;
    }
}
