#include "settings/remindsettings.h"

#include "settings/profilefile.h"
#include "settings/storedproperties.h"
#include "settings/valueforms.h"

#include <optional>

namespace dayvex {

RemindSettings remindSettingsOf(const ProfileFile &profile)
{
    RemindSettings settings;
    // The bounds the main window accepts when it restores the lead time.
    const std::optional<std::string> lead = profile.read("Main Form", propertyKey("edtSpin.Text"));
    if (lead && isProfileInt(*lead)) {
        const int minutes = parseProfileInt(*lead);
        if (minutes >= 0 && minutes <= 24 * 60 + 59)
            settings.leadText = std::to_string(minutes);
    }
    const std::optional<std::string> on =
        profile.read("Preferences", propertyKey(kRemindWhenClosedProperty));
    if (on)
        settings.remindWhenClosed = parseBool(*on).value_or(false);
    return settings;
}

namespace {

// One argument of an Exec line: quoted, with the characters that quoting does not cover
// escaped, then escaped again as a string value of the file, and % doubled as no field code.
std::optional<std::string> execArgument(const std::string &arg)
{
    std::string quoted = "\"";
    for (const char c : arg) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string out;
    for (const char c : quoted) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '%')
            out += "%%";
        else
            out += c;
    }
    return out;
}

} // namespace

std::string remindAutostartEntry(const std::string &program, const std::string &dataFolder,
                                 const std::string &settingsFile, bool on)
{
    std::string exec;
    for (const std::string &arg : {program, std::string("--remind"), std::string("--data-dir"),
                                   dataFolder, std::string("--settings"), settingsFile}) {
        const std::optional<std::string> written = execArgument(arg);
        if (!written)
            return {};
        exec += (exec.empty() ? "" : " ") + *written;
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Dayvex reminders\n"
           "Comment=Reminds of appointments while Dayvex is closed\n"
           "Exec=" +
           exec +
           "\n"
           "Icon=dayvex\n"
           "NoDisplay=true\n"
           "X-GNOME-Autostart-Delay=5\n"
           "Hidden=" +
           (on ? "false" : "true") + "\n";
}

} // namespace dayvex
