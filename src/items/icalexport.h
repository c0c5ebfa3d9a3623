#pragma once

#include "items/itemuids.h"
#include "platform/datetime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

struct ExportRange
{
    // Inclusive day numbers; an empty bound is open.
    std::optional<std::int64_t> fromDay;
    std::optional<std::int64_t> toDay;
};

struct ExportCounts
{
    int appointments = 0;
    int toDos = 0;
    int journals = 0;
};

// The journal texts of a data folder, one a day, by date.
struct JournalDay
{
    DateTime date = 0;
    std::string text; // code page 1252, as the file holds it
};
std::vector<JournalDay> journalDays(const std::string &dataFolder);

// Takes a calendar text piece by piece, in order.
using CalendarSink = std::function<void(std::string_view)>;

// Writes the calendar text of exportCalendar (below) to the sink as it is made: a component at
// a time, so that neither the data files nor the calendar are ever held whole.
void writeCalendar(const std::string &dataFolder, const ExportRange &range, DateTime stamp,
                   const CalendarSink &sink, ExportCounts *counts = nullptr,
                   const KeptUids &kept = {});

// The calendar text of every item of the data folder (ApptList.dat, ToDoList.dat and the
// Journal folder) within range, deleted items left out. `stamp`, in UTC, is the DTSTAMP of
// every component; kept holds the UIDs that items keep (see ItemUids).
std::string exportCalendar(const std::string &dataFolder, const ExportRange &range, DateTime stamp,
                           ExportCounts *counts = nullptr, const KeptUids &kept = {});

} // namespace dayvex
