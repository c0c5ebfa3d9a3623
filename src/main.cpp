// Dayvex: a personal desk calendar.
#include "mainwindow/agenda.h"
#include "mainwindow/commandline.h"
#include "mainwindow/startup.h"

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
        std::cerr << "dayvex: " << cl.error << "\n" << dayvex::usageText();
        return 2;
    case CommandLine::Action::Help:
        std::cout << dayvex::usageText();
        return 0;
    case CommandLine::Action::Version:
        std::cout << "Dayvex " << DAYVEX_VERSION << "\n";
        return 0;
    case CommandLine::Action::List: {
        // The agenda needs no display: it runs before any window system is touched.
        const std::string folder = cl.dataDir.empty() ? dayvex::executableFolder() : cl.dataDir;
        return dayvex::runAgenda(folder, cl.listDate, std::cout, std::cerr);
    }
    case CommandLine::Action::Run:
        break;
    }
    return dayvex::runProgram(argc, argv, cl);
}
