#pragma once

#include "mainwindow/commandline.h"

#include <string>

namespace dayvex {

// Initialises the application ("Dayvex"), creates the main window and runs the message loop
// until it closes. Returns the exit status.
int runProgram(int &argc, char **argv, const CommandLine &commandLine);

} // namespace dayvex
