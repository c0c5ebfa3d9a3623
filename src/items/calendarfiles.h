#pragma once

#include <string>

class QWidget;

namespace dayvex {

// The main window's iCalendar commands. Each asks for a file, does its work in the core and
// reports in a box; errors go to the program's error box and leave the data as it was.

// "Import iCalendar...": a file dialog, a progress dialog while a long import writes, and the
// summary of what was added, skipped and cut. Returns true when anything was added.
bool importCalendarFile(QWidget *parent, const std::string &dataFolder);

// "Export iCalendar...": a save dialog, then every item that is not deleted goes to the file.
void exportCalendarFile(QWidget *parent, const std::string &dataFolder);

} // namespace dayvex
