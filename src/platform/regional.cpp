#include "platform/regional.h"

namespace dayvex {

namespace {

RegionalSettings &globalSettings()
{
    // Built on first use so that code running before main sees the defaults as well.
    static RegionalSettings settings = RegionalSettings::us();
    return settings;
}

} // namespace

RegionalSettings &regional()
{
    return globalSettings();
}

void setRegional(const RegionalSettings &settings)
{
    globalSettings() = settings;
}

} // namespace dayvex
