#pragma once

#include "mainwindow/commandline.h"

#include <string>

namespace dayvex {

// The settings file of this run (--settings, or dayvex.ini in the configuration folder).
extern std::string SettingsFileName;

// Initialises the application ("Dayvex"), creates the main window and runs the message loop
// until it closes. Returns the exit status.
int runProgram(int &argc, char **argv, const CommandLine &commandLine);

} // namespace dayvex
