#pragma once

#include "items/icalmapping.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// The items of a calendar file, all of them at once.
struct ImportPlan : ImportTally
{
    std::vector<ImportedItem> items;
};

// Parses a calendar file and turns its components into items. A repeating event or to-do item
// stays one item, its rule and overrides kept in its extras. Times are converted to local time.
// Throws ECalendarError for a text that is no calendar file or is damaged.
ImportPlan planImport(std::string_view calendarText, DateTime today);

struct ImportResult
{
    int appointmentsAdded = 0;
    int toDosAdded = 0;
    int journalsAdded = 0;
    int alreadyThere = 0; // items the folder already holds with the same content
    int journalsTooLong = 0;
    // Items whose whole texts, ends, zones or calendars the sidecar keeps beside their records:
    // nothing of their titles and notes was cut.
    int extrasKept = 0;
    bool cancelled = false; // the progress callback stopped the import; nothing was written
};

// Called with (done, total) while an import writes; returns false to stop before anything is
// written.
using ImportProgress = std::function<bool(std::size_t, std::size_t)>;

// Adds the plan's items to the data folder. Items the folder already holds with the same day,
// time, title and notes (deleted ones too) are not added again; a journal text goes after the
// text the day already has. Each data file is written in full to a temporary file and renamed
// into place, so a failure adds nothing. An import that would take a data file past 32768
// records throws EIntOverflow before anything is written.
ImportResult applyImport(const std::string &dataFolder, const ImportPlan &plan,
                         const ImportProgress &progress = {});

// A calendar text given line by line, each without its line feed, to its sink; asked twice,
// it gives the same lines each time.
using CalendarLines = std::function<void(const std::function<void(std::string_view)> &)>;

struct ImportOutcome
{
    ImportTally tally;
    ImportResult result;
};

// planImport and applyImport in one, holding no more of the calendar than the component at hand
// and no more of the items than the records they become: the calendar's structure is checked
// through first, then each component is mapped and its items added as they come. Nothing is
// written where it throws (ECalendarError, EIntOverflow, EInOutError).
ImportOutcome importCalendar(const std::string &dataFolder, const CalendarLines &lines,
                             DateTime today);

// The summary the import shows: what was added, skipped and cut.
std::string importSummary(const ImportTally &plan, const ImportResult &result);

} // namespace dayvex
