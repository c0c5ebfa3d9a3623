#pragma once

#include <iosfwd>
#include <string>

namespace dayvex {

// `dayvex --list [DATE]`: prints the two day lists of DATE (YYYY-MM-DD; empty text = today) from
// the data files in dataFolder (with its trailing slash), each under its header line, exactly as
// the main window lists them. Returns the process exit status; messages go to err.
int runAgenda(const std::string &dataFolder, const std::string &dateText, std::ostream &out,
              std::ostream &err);

} // namespace dayvex
