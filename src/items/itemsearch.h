#pragma once

#include "items/seriesexpansion.h"
#include "platform/datetime.h"
#include "store/recordfile.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// One item whose title or notes hold the searched text.
struct SearchMatch
{
    enum class Kind { Appointment, ToDo };
    Kind kind = Kind::Appointment;
    DateTime date = 0;
    std::string time;   // appointments only, as stored
    std::string title;  // code page 1252, as stored
    std::string status; // the status or priority code
    int recNo = 0;      // the item's position in its file
    // The sidecar's full title in UTF-8; empty where the record's title is all there is.
    std::string fullTitle{};
    // A repeating item is found once: date (and time) are then those of its next occurrence
    // from today on, or of its last one where none is left.
    bool repeats = false;
};

// Every appointment and to-do item that is not deleted whose title or notes hold `text` (code
// page 1252), letters compared without regard to case as the journal's search compares them;
// newest first. An empty text matches nothing. Where the folder's sidecar holds an item's full
// title and notes, those are searched (and the full title given) in place of the record's.
std::vector<SearchMatch> searchItems(const ApptFile &appts, const ToDoFile &toDos,
                                     std::string_view text);
// The same for a text in UTF-8 (what a window's search field holds), so that a full title in
// any script can be found; the records' own texts are searched for its code-page form.
std::vector<SearchMatch> searchItemsUtf8(const ApptFile &appts, const ToDoFile &toDos,
                                         std::string_view text);

// "2026-12-24  Appointment  09:30 am  Dentist" for the terminal, in code page 1252.
std::string searchLine(const SearchMatch &match);

// `dayvex --search TEXT`: prints the matches of TEXT (UTF-8) one a line, newest first. Returns
// 0 when something matched, 1 when nothing did (as grep does), 2 when a file cannot be read.
// Without an expander, a folder whose series must be expanded prints nothing and returns
// kSeriesLibraryNeeded (see runAgenda).
int runSearch(const std::string &dataFolder, const std::string &text, std::ostream &out,
              std::ostream &err, SeriesExpander expander = expandSeries);

} // namespace dayvex
