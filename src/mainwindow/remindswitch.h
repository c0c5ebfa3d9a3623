#pragma once

#include <string>

namespace dayvex {

// Turns the reminder service on or off for the user's session, as the Preferences switch
// "Remind me when Dayvex is closed" says: writes the user's autostart entry (Hidden=false or
// true, in $XDG_CONFIG_HOME/autostart) and, when on, starts the service now, so that it
// reminds as soon as the window closes. The service is one per session (its bus name), so a
// second start ends at once; turned off, the running one sees the settings file change and
// ends. Returns a message for the user when the entry could not be written, else empty.
std::string applyRemindWhenClosed(bool on, const std::string &dataFolder,
                                  const std::string &settingsFile);

} // namespace dayvex
