// Dayvex's window program: the main window and everything it opens. The dayvex program starts
// it in its own place (exec) when no terminal command was given, so that the terminal commands
// never load Qt, and each process has exactly one C++ runtime.
#include "mainwindow/commandline.h"
#include "mainwindow/startup.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    const dayvex::CommandLine cl =
        dayvex::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (cl.action != dayvex::CommandLine::Action::Run) {
        // Only the windows live here; dayvex itself answers the terminal commands.
        std::cerr << "dayvex: the window program takes only --data-dir and --settings; run "
                     "dayvex for the other commands\n";
        return 2;
    }
    return dayvex::runProgram(argc, argv, cl);
}
