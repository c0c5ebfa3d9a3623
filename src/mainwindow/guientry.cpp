// The entry point of the window module, loaded by the program when it opens its main window.
#include "mainwindow/commandline.h"
#include "mainwindow/startup.h"

extern "C" __attribute__((visibility("default"))) int
dayvex_run_program(int *argc, char **argv, const char *dataDir, const char *settingsFile)
{
    dayvex::CommandLine commandLine;
    commandLine.dataDir = dataDir ? dataDir : "";
    commandLine.settingsFile = settingsFile ? settingsFile : "";
    return dayvex::runProgram(*argc, argv, commandLine);
}
