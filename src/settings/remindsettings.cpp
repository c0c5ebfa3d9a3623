#include "settings/remindsettings.h"

#include "settings/profilefile.h"
#include "settings/storedproperties.h"
#include "settings/valueforms.h"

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

} // namespace dayvex
