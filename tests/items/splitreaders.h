#pragma once

// What each reader of a data folder shows of its repeating appointments: the window's day lists,
// the terminal list and the export, as the number of occurrences on each day of a range. A
// series split at an occurrence must show each occurrence once to all of them, whether the
// split's second write (the end of the old series) was made or not.
#include "items/daylists.h"
#include "items/icalexport.h"
#include "items/icalimport.h"
#include "items/itemcommands.h"
#include "items/occurrences.h"
#include "platform/format.h"
#include "platform/regional.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <cstdint>
#include <map>
#include <string>

namespace dayvex::test {

// Occurrences by day number.
using DayCounts = std::map<std::int64_t, int>;

struct ReaderCounts
{
    DayCounts dayLists, terminalList, exported;
};

inline ReaderCounts readerCounts(const std::string &folder, DateTime from, DateTime to)
{
    ReaderCounts counts;
    const DataFolder data(folder);
    const ApptFile appts = data.appts(RecordAccess::ReadOnly);
    const ToDoFile toDos = data.toDos(RecordAccess::ReadOnly);
    DayListState kept;
    for (DateTime day = from; day <= to; day += 1) {
        if (const std::size_t n = buildAppointmentList(kept, appts, day, day + 0.4).lines.size())
            counts.dayLists[dayOf(day)] = static_cast<int>(n);
        if (const std::size_t n = OneDayLists(appts, toDos, day).lists().appts.size())
            counts.terminalList[dayOf(day)] = static_cast<int>(n);
    }
    const std::string calendar = exportCalendar(folder, {}, encodeDate(2027, 1, 1));
    for (const ImportedItem &item : planImport(calendar, from).items) {
        if (item.extras.icalText.empty() || !Series(item.extras.icalText).repeats()) {
            if (dayOf(item.date) >= dayOf(from) && dayOf(item.date) <= dayOf(to))
                ++counts.exported[dayOf(item.date)];
            continue;
        }
        for (const Occurrence &o : Series(item.extras.icalText).between(dayOf(from), dayOf(to)))
            ++counts.exported[dayOf(o.start)];
    }
    return counts;
}

// A weekly series of appointments titled Team from Monday 4 January 2027 at 09:00, made as the
// editor makes it, in a folder.
inline void newWeeklyTeam(const std::string &folder)
{
    setRegional(RegionalSettings::us());
    ItemCommands items(folder);
    items.createMissingFiles();
    items.newAppt();
    EnteredAppt e{"1/4/2027", "09:00 am", "Team", "", false, true};
    e.repeat = presetRule(RepeatKind::Weekly, encodeDate(2027, 1, 4));
    items.saveAppt(e);
}

// This and the following, from the occurrence recurrenceId of the appointment at recNo on,
// moved to another day and titled anew. Stopped between its two writes, the old series' row is
// put back as it stood before: the state a stop between the split's two writes leaves.
inline void splitSeriesAt(const std::string &folder, int recNo, const std::string &recurrenceId,
                          DateTime to, const std::string &title, bool stopBetween)
{
    setRegional(RegionalSettings::us());
    ItemCommands items(folder);
    items.selectAppt(recNo);
    const ItemExtras before = items.CurrentApptExtras;
    items.selectAppt(recNo, recurrenceId);
    items.editAppt(recNo, false);
    EnteredAppt e{formatDateTime("ddddd", to), "09:00 am", title, "", false, true};
    e.repeat = items.currentApptRule();
    items.saveAppt(e, OccurrenceScope::ThisAndFollowing);
    if (!stopBetween)
        return;
    items.selectAppt(recNo);
    Sidecar(DataFolder(folder), Sidecar::Access::ReadWrite)
        .write(items.apptFile(), recNo, items.CurrentAppt, before);
}

} // namespace dayvex::test
