#pragma once

#include "sync/syncengine.h"

#include <iosfwd>
#include <string>

namespace dayvex {

// The sync settings the window stored for the data folder: server address, user and calendar,
// kept with the folder's sync state, since they belong to the folder's items (never the
// password, which goes to the desktop's secret store). Empty where none were stored.
SyncSettings storedSyncSettings(const std::string &dataFolder);
void storeSyncSettings(const std::string &dataFolder, const SyncSettings &settings);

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
};

// `dayvex --sync`: syncs the data folder and prints the summary. Returns the exit status.
int runSync(const std::string &dataFolder, const SyncCommand &command, std::ostream &out,
            std::ostream &err);

} // namespace dayvex
