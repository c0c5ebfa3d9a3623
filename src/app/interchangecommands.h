#pragma once

#include "app/commandline.h"

#include <iosfwd>

namespace dayvex {

// `--export FILE.ics [--from DATE] [--to DATE]` of a command line: the data folder's items to a
// calendar file, the synced ones under the UIDs the sync gave them. Returns the exit status.
int runExportCommand(const CommandLine &commandLine, std::ostream &out, std::ostream &err);

// `--import FILE.ics` of a command line: a calendar file's items added to the data folder (made
// where it is missing), under the folder's lock as a window takes it, so that it is refused
// while a window has the folder open. Returns the exit status.
int runImportCommand(const CommandLine &commandLine, std::ostream &out, std::ostream &err);

} // namespace dayvex
