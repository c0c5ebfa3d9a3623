#pragma once

#include "items/icalendar.h"

#include <iosfwd>
#include <string>

namespace dayvex {

// `dayvex --export FILE.ics [--from DATE] [--to DATE]`: writes the data folder's items to a
// calendar file (DATE as YYYY-MM-DD, both bounds inclusive), the items that keep a UID under it
// (see ItemUids). Returns the exit status.
int runExport(const std::string &dataFolder, const std::string &file, const std::string &from,
              const std::string &to, std::ostream &out, std::ostream &err,
              const KeptUids &kept = {});

// `dayvex --import FILE.ics`: adds a calendar file's items to the data folder and prints the
// summary. Returns the exit status; nothing is written when it is not 0.
int runImport(const std::string &dataFolder, const std::string &file, std::ostream &out,
              std::ostream &err);

} // namespace dayvex
