#pragma once

#include "items/timeofday.h"
#include "platform/datetime.h"
#include "platform/errors.h"
#include "store/apptrecord.h"
#include "store/todorecord.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dayvex {

// iCalendar (RFC 5545) interchange of a data folder's items: appointments travel as VEVENT,
// to-do items as VTODO and each day's journal text as VJOURNAL. Texts are code page 1252 in
// the files and UTF-8 in a calendar file.

// ---- Export -------------------------------------------------------------------------------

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

// UIDs that items were given elsewhere and keep: the sync state's, by kind ('A' appointment,
// 'T' to-do item, 'J' journal day) and position (a journal's day number).
using KeptUids = std::map<std::pair<char, int>, std::string>;

// The UIDs of a data folder's items, unique in the world and stable for each item. An item
// keeps the UID it was given where it has one (the sync's, so that sync and export name it
// alike). Any other is made of this machine's identity, the identity of the item's file as it
// was made (device, inode, time of making; the data folder's for journal days) and the item's
// position: the same across exports and edits, different on every machine and in every folder,
// and new when a whole file takes the old one's place (a Restore putting purged, renumbered
// records back), so that a UID never passes to another item. Finding them writes nothing.
class ItemUids final
{
public:
    explicit ItemUids(const std::string &dataFolder, KeptUids kept = {});

    std::string appointment(int position) const;
    std::string toDo(int position) const;
    std::string journal(DateTime date) const;

private:
    std::string uidOf(char kind, const std::string &seed, std::int64_t position) const;

    KeptUids kept_;
    std::string apptSeed_;
    std::string toDoSeed_;
    std::string folderSeed_;
};

// The UID the sync gives a day's journal when it first sends it: every machine names a day's
// journal alike, so that the journals of one day meet on the server.
std::string journalUid(DateTime date);

// The to-do status ("1".."4") that a calendar's PRIORITY (RFC 5545: 1 highest, 9 lowest, 0 none)
// stands for.
std::string toDoStatusOfPriority(int priority);

// The pieces of a calendar file: its first lines, one component (VEVENT, VTODO or VJOURNAL)
// per item, and its last line. A sync sends one item at a time as header + component + footer.
std::string calendarHeader();
std::string calendarFooter();
std::string appointmentComponent(const TApptRecord &record, const std::string &uid, DateTime stamp);
std::string toDoComponent(const TToDoRecord &record, const std::string &uid, DateTime stamp);
std::string journalComponent(DateTime date, std::string_view text, const std::string &uid,
                             DateTime stamp);

// The journal texts of a data folder, one a day, by date.
struct JournalDay
{
    DateTime date = 0;
    std::string text; // code page 1252, as the file holds it
};
std::vector<JournalDay> journalDays(const std::string &dataFolder);

// The calendar text of every item of the data folder (ApptList.dat, ToDoList.dat and the
// Journal folder) within range, deleted items left out. `stamp`, in UTC, is the DTSTAMP of
// every component; kept holds the UIDs that items keep (see ItemUids).
std::string exportCalendar(const std::string &dataFolder, const ExportRange &range, DateTime stamp,
                           ExportCounts *counts = nullptr, const KeptUids &kept = {});

// ---- Import -------------------------------------------------------------------------------

// A calendar file that is not one, or is damaged. The message names the line.
class ECalendarError final : public RunTimeError
{
public:
    explicit ECalendarError(const std::string &message)
        : RunTimeError(message)
    {}
};

// One item of a calendar file as Dayvex will store it: 1252 text, cut to the fields' sizes.
struct ImportedItem
{
    enum class Kind { Appointment, ToDo, Journal };
    Kind kind = Kind::Appointment;
    DateTime date = 0;  // the day, no time of day
    std::string time;   // appointments: "hh:mm am" / "hh:mm pm"; empty for an all-day event
    std::string title;  // cut to 50 bytes
    std::string notes;  // cut to 255 bytes; the journal text for a journal (not cut)
    std::string status; // "A"/"X" for appointments, "1".."4"/"T"/"X" for to-do items
    std::string uid;
};

struct ImportPlan
{
    std::vector<ImportedItem> items;
    int recurringEvents = 0;    // events with a recurrence rule...
    int occurrences = 0;        // ...and the items their occurrences became
    int cancelled = 0;          // cancelled events and to-do items, not imported
    int outsideWindow = 0;      // recurring events with no occurrence in the expansion window
    int titlesCut = 0;          // titles longer than 50 characters
    int notesCut = 0;           // notes longer than 255 characters
    int charactersReplaced = 0; // characters code page 1252 cannot hold
    DateTime windowFrom = 0;    // the days recurring events were expanded over
    DateTime windowTo = 0;
};

// Parses a calendar file and turns its components into items. A recurring event becomes its
// occurrences from one year before today to two years after. Times are converted to local
// time. Throws ECalendarError for a text that is no calendar file or is damaged.
ImportPlan planImport(std::string_view calendarText, DateTime today);

struct ImportResult
{
    int appointmentsAdded = 0;
    int toDosAdded = 0;
    int journalsAdded = 0;
    int alreadyThere = 0; // items the folder already holds with the same content
    int journalsTooLong = 0;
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

// "4 appointments, 1 to-do item, 0 journal days".
std::string itemCounts(int appointments, int toDos, int journals);

// The summary the import shows: what was added, skipped and cut.
std::string importSummary(const ImportPlan &plan, const ImportResult &result);

} // namespace dayvex
