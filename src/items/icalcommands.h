#pragma once

#include "items/icalendar.h"

#include <cstddef>
#include <iosfwd>
#include <string>

namespace dayvex {

// The largest calendar file that is imported. Calendar files of a few megabytes are usual, and
// years of a busy calendar stay well below this; a larger file is refused before it is read.
inline constexpr std::size_t kMaxCalendarFileBytes = std::size_t(64) * 1024 * 1024;

// The bytes of a calendar file to import: a regular file of at most kMaxCalendarFileBytes,
// opened without blocking. Throws EInOutError naming the file, with a message that says what
// is wrong (missing, a named pipe or a folder in its place, too large).
std::string readCalendarFile(const std::string &path);

// The lines of the calendar file at path, for importCalendar: checked and opened as
// readCalendarFile opens it, then read a piece at a time each time the lines are asked for.
CalendarLines calendarFileLines(const std::string &path);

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
