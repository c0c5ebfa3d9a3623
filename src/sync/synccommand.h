#pragma once

#include "sync/syncengine.h"

#include <functional>
#include <iosfwd>
#include <optional>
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

// The name of an account's password in the desktop's secret store: the user at the calendar.
std::string syncSecretKey(const SyncSettings &settings);

// Reads a password from the desktop's secret store: none when there is none or no store runs
// (then *error says why).
using SecretReader =
    std::function<std::optional<std::string>(const std::string &key, std::string *error)>;

struct SyncCommand
{
    std::string server;
    std::string user;
    std::string calendar;
    std::string passwordFile;
    // The time form of the settings file (Preferences' 24-hour clock).
    bool twentyFourHour = false;
    // Asked when no password file is given; none means there is no secret store to ask.
    SecretReader secrets;
};

// `dayvex --sync`: syncs the data folder and prints the summary. Returns the exit status.
int runSync(const std::string &dataFolder, const SyncCommand &command, std::ostream &out,
            std::ostream &err);

} // namespace dayvex
