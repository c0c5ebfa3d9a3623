#pragma once

#include "store/recordfile.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace dayvex {

// The data files of a folder as a terminal command that only reads sees them: opened read
// only, so that a write the window has under way is seen as it stood before that write and is
// never rolled back or removed from under the window.
struct ReadOnlyDataFiles
{
    ApptFile appts;
    ToDoFile toDos;
};

// Checks a data folder for a command that only reads it: the folder must be a folder, and each
// data file in it a regular file. A data file that does not exist holds no items, as in a folder
// the window has not opened yet. A partial record at the end of a file is reported on err as a
// warning. Anything that keeps the folder from being read is said on err, and gives nothing.
std::optional<ReadOnlyDataFiles> dataFilesForReading(const std::string &dataFolder,
                                                     std::ostream &err);

// The records of a data file as a command that only reads sees them: none for a file that does
// not exist.
std::vector<TApptRecord> readAllIfPresent(const ApptFile &file);
std::vector<TToDoRecord> readAllIfPresent(const ToDoFile &file);

} // namespace dayvex
