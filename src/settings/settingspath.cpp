#include "settings/settingspath.h"

namespace dayvex {

std::string SettingsFileName;

} // namespace dayvex
