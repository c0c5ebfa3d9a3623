#pragma once

#include "items/timeofday.h"
#include "platform/datetime.h"
#include "store/apptrecord.h"
#include "store/itemextras.h"
#include "store/todorecord.h"

#include <libical/ical.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace dayvex {

// How a data folder's items and calendar components map onto each other: appointments travel
// as VEVENT, to-do items as VTODO and each day's journal text as VJOURNAL. Texts are code page
// 1252 in the files and UTF-8 in a calendar file.

// A moment of this program's clock as a UTC time of the calendar (DTSTAMP, COMPLETED,
// LAST-MODIFIED).
icaltimetype utcValue(DateTime stamp);

// The to-do status ("1".."4") that a calendar's PRIORITY (RFC 5545: 1 highest, 9 lowest, 0 none)
// stands for.
std::string toDoStatusOfPriority(int priority);

// The pieces of a calendar file: its first lines, one component (VEVENT, VTODO or VJOURNAL)
// per item, and its last line. A sync sends one item at a time as header + component + footer.
std::string calendarHeader();
std::string calendarFooter();
// Where extras are given, the component carries them too: the whole title and notes, the end,
// the start's zone (the same instant, in that zone's wall-clock time), the due date and the
// time of completion.
std::string appointmentComponent(const TApptRecord &record, const std::string &uid, DateTime stamp,
                                 const ItemExtras *extras = nullptr);
std::string toDoComponent(const TToDoRecord &record, const std::string &uid, DateTime stamp,
                          const ItemExtras *extras = nullptr);
// The VTIMEZONE of a zone by its name ("America/New_York"), named so; empty for a zone this
// machine does not know.
std::string zoneComponent(const std::string &tzid);
std::string journalComponent(DateTime date, std::string_view text, const std::string &uid,
                             DateTime stamp);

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
    // What the record cannot hold: the whole texts, the end, the zone, the due date and time of
    // completion, and the item's calendar as read (a whole calendar: header, the zones its times
    // name, its component, footer).
    ItemExtras extras;
};

// What an import counts besides its items.
struct ImportTally
{
    int series = 0;             // repeating events and to-do items, each one item with its rule
    int cancelled = 0;          // cancelled events and to-do items, not imported
    int titlesCut = 0;          // titles longer than 50 characters
    int notesCut = 0;           // notes longer than 255 characters
    int charactersReplaced = 0; // characters code page 1252 cannot hold...
    int journalCharactersReplaced = 0; // ...of them in journal texts, which have no sidecar
};

// Turns the components of a calendar into items, one component at a time, handing each item
// to the sink as it is made, so that no more of a calendar need be held than the component at
// hand. A repeating event or to-do item (RRULE or RDATE) stays one item: its record is its first
// occurrence (DTSTART), and its extras keep its calendar text with the rule, the dates left out
// and the overrides of the same UID. Times are converted to local time; a time that names a zone
// finds it in the component's calendar.
class ComponentMapper final
{
public:
    using Sink = std::function<void(ImportedItem &&)>;

    ComponentMapper(ImportTally &tally, DateTime today, Sink sink);
    ComponentMapper(const ComponentMapper &) = delete;
    ComponentMapper &operator=(const ComponentMapper &) = delete;
    ~ComponentMapper();

    // An overridden occurrence (a component with a RECURRENCE-ID) comes as a component of its
    // own, read with its calendar before the calendar's other components: noted then, it goes
    // into its series' calendar text. The component must live until calendarEnds.
    void noteOverride(icalcomponent *component);
    // A VEVENT, VTODO or VJOURNAL becomes its items; any other component is passed over (time
    // zones are used through the times that name them). line is where the component starts,
    // for the message of an ECalendarError.
    void map(icalcomponent *component, int line);
    // The calendar whose overrides were noted ends: those that no series of it claimed become
    // items of their own.
    void calendarEnds();

private:
    class Planner;
    std::unique_ptr<Planner> planner_;
};

// "4 appointments, 1 to-do item, 0 journal days".
std::string itemCounts(int appointments, int toDos, int journals);

} // namespace dayvex
