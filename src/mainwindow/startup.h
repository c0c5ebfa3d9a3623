#pragma once

#include "app/commandline.h"

#include <iosfwd>
#include <string>

namespace dayvex {

class FolderLock;

// Makes the data folder this window's own before anything reads it: takes its lock, then
// carries through or undoes any change that did not finish (recoverDataFolder). When another window
// holds the folder, says so in an error box and on err and returns false; nothing is read or
// written then. A lock that cannot be taken for other reasons (a folder that may not be written) is
// reported, and the window opens all the same: it cannot change such a folder.
bool takeDataFolder(const std::string &folder, FolderLock &lock, std::ostream &err);

// Initialises the application ("Dayvex"), creates the main window and runs the message loop
// until it closes. Returns the exit status.
int runProgram(int &argc, char **argv, const CommandLine &commandLine);

} // namespace dayvex
