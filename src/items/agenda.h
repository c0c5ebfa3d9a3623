#pragma once

#include "items/seriesexpansion.h"

#include <iosfwd>
#include <string>

namespace dayvex {

// `dayvex --list [DATE]`: prints the two day lists of DATE (YYYY-MM-DD; empty text = today) from
// the data files in dataFolder (with its trailing slash), each under its header line, exactly as
// the main window lists them. Returns the process exit status; messages go to err. Without an
// expander, a folder whose series must be expanded for the date prints nothing and returns
// kSeriesLibraryNeeded.
int runAgenda(const std::string &dataFolder, const std::string &dateText, std::ostream &out,
              std::ostream &err, SeriesExpander expander = expandSeries);

// What runAgenda and runSearch return, having printed nothing, where they need an expander.
inline constexpr int kSeriesLibraryNeeded = 100;

} // namespace dayvex
