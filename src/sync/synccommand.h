#pragma once

#include "sync/syncengine.h"

#include <iosfwd>
#include <string>

namespace dayvex {

// The sync settings the window keeps in the settings file, section [Sync]: Server, User and
// Calendar (never the password). Missing keys stay empty.
SyncSettings storedSyncSettings(const std::string &settingsFile);

// The password in a file that only its owner can read or write: its first line, without the
// line break. Throws ESyncError when the file cannot be read, is not a plain file, belongs to
// someone else or is open to the group or to others.
std::string readPasswordFile(const std::string &path);

struct SyncCommand
{
    std::string server;
    std::string user;
    std::string calendar;
    std::string passwordFile;
    std::string settingsFile; // for what the command line leaves out
};

// `dayvex --sync`: syncs the data folder and prints the summary. Returns the exit status.
int runSync(const std::string &dataFolder, const SyncCommand &command, std::ostream &out,
            std::ostream &err);

} // namespace dayvex
