#pragma once

#include <string>

namespace dayvex {

class ProfileFile;

// What the reminder service reads of the settings file: the window's lead time and the
// Preferences switch that lets the service remind while no window is open.
struct RemindSettings
{
    std::string leadText = "0"; // minutes, "0" = no reminders, as the window keeps it
    bool remindWhenClosed = false;
};

// The stored property of the Preferences switch "Remind me when Dayvex is closed".
inline constexpr const char *kRemindWhenClosedProperty = "chkRemindClosed.Checked";

// Reads them as the windows store them; a missing or unreadable value is the default, as the
// window would restore it.
RemindSettings remindSettingsOf(const ProfileFile &profile);

// The file name of the autostart entry that starts the service at login. One of this name is
// installed in the system's autostart folder with Hidden=true (off); the user's own copy in
// $XDG_CONFIG_HOME/autostart, written when the switch is turned on or off, takes its place.
inline constexpr const char *kRemindAutostartName = "dayvex-remind.desktop";

// The text of the user's autostart entry: the service program on the window's data folder and
// settings file, Hidden=false while on. Empty when a path holds a line break or another control
// character, which an entry cannot hold.
std::string remindAutostartEntry(const std::string &program, const std::string &dataFolder,
                                 const std::string &settingsFile, bool on);

} // namespace dayvex
