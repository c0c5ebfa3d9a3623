#pragma once

#include <string>

namespace dayvex {

// The settings file of this run: the --settings argument, or dayvex.ini in the configuration
// folder. Every window that keeps settings reads and writes this file.
extern std::string SettingsFileName;

} // namespace dayvex
