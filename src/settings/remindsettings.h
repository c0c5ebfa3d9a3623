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

} // namespace dayvex
