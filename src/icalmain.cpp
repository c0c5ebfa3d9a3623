// Dayvex's iCalendar program: --export and --import of a data folder's items. The dayvex
// program starts it in its own place (exec) for those two commands, so that its other terminal
// commands never load the iCalendar library and the C++ libraries beneath it.
#include "items/folderaccess.h"
#include "items/icalcommands.h"
#include "mainwindow/commandline.h"
#include "sync/syncstate.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    using dayvex::CommandLine;
    const CommandLine cl =
        dayvex::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    const std::string folder = dayvex::dataFolderOf(cl, cl.action == CommandLine::Action::Import);
    switch (cl.action) {
    case CommandLine::Action::Export:
        // Synced items keep the UIDs the sync gave them.
        return dayvex::runExport(folder, cl.calendarFile, cl.fromDate, cl.toDate, std::cout,
                                 std::cerr, dayvex::syncedUids(folder));
    case CommandLine::Action::Import: {
        dayvex::FolderLock lock;
        if (!dayvex::takeFolderForWriting(folder, lock, std::cerr))
            return 1;
        return dayvex::runImport(folder, cl.calendarFile, std::cout, std::cerr);
    }
    default:
        // Only the iCalendar commands live here; dayvex itself answers the others.
        std::cerr << "dayvex: the iCalendar program takes only --export and --import; run "
                     "dayvex for the other commands\n";
        return 2;
    }
}
