#include "items/icalexport.h"

#include "items/icalmapping.h"
#include "items/itemcalendar.h"
#include "items/occurrences.h"
#include "items/seriessplits.h"
#include "items/timeofday.h"
#include "platform/errors.h"
#include "store/datafolder.h"
#include "store/fileio.h"
#include "store/itemstatus.h"
#include "store/recordfile.h"
#include "store/sidecar.h"
#include "store/wholefile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

namespace dayvex {

namespace {

std::string journalFolderOf(const std::string &folder)
{
    return DataFolder(folder).journalFolder();
}
bool inRange(DateTime date, const ExportRange &range)
{
    const std::int64_t day = dayOf(date);
    return (!range.fromDay || day >= *range.fromDay) && (!range.toDay || day <= *range.toDay);
}

// Whether an item goes into an export of the range: its record's day lies in it, or it is a
// series (its record the first occurrence) with an occurrence there.
bool exported(DateTime date, const std::optional<ItemExtras> &extras, const ExportRange &range)
{
    if (inRange(date, range))
        return true;
    if (!extras || !range.fromDay || dayOf(date) > *range.fromDay ||
        (extras->icalText.find("RRULE") == std::string::npos &&
         extras->icalText.find("RDATE") == std::string::npos))
        return false;
    try {
        const Series series(extras->icalText);
        if (!series.repeats())
            return false;
        const std::optional<Occurrence> next = series.firstFrom(*range.fromDay);
        return next && (!range.toDay || dayOf(next->start) <= *range.toDay);
    } catch (const ECalendarError &) {
        return false;
    }
}

std::vector<std::pair<DateTime, std::string>> journalTexts(const std::string &folder)
{
    std::vector<std::pair<DateTime, std::string>> texts;
    std::error_code ec;
    std::filesystem::directory_iterator it(journalFolderOf(folder), ec);
    if (ec)
        return texts;
    for (const auto &entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() != 12 || name.substr(8) != ".txt" ||
            !std::all_of(name.begin(), name.begin() + 8,
                         [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        DateTime date = 0;
        if (!tryEncodeDate(std::stoi(name.substr(0, 4)), std::stoi(name.substr(6, 2)),
                           std::stoi(name.substr(4, 2)), date))
            continue;
        // Only a regular file of a journal's size is a journal; it is opened without blocking,
        // so that a named pipe in its place is passed over like any other stranger.
        std::string bytes;
        try {
            bytes = readWholeFile(entry.path().string(), std::size_t(1) << 20);
        } catch (const EInOutError &) {
            continue;
        }
        // A journal ends at a zero byte, as the editor reads it.
        bytes = bytes.substr(0, bytes.find('\0'));
        if (!bytes.empty())
            texts.emplace_back(date, std::move(bytes));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Writes items that carry what the sidecar holds: each item's calendar goes out without its
// header and footer, and each time zone that the items name once, before the first item that
// names it.
class ExtrasWriter final
{
public:
    explicit ExtrasWriter(const CalendarSink &sink)
        : sink_(sink)
    {}

    void write(const TApptRecord &record, const ItemExtras &extras, const std::string &uid,
               DateTime stamp, bool startKnown)
    {
        if (!extras.icalText.empty())
            return writeMerged(record, extras, uid, stamp, startKnown);
        // Dayvex's own text of the item, as itemCalendar makes it, its zone made but once.
        if (timeOfDayIn(record.ApptTime) && !extras.tzid.empty() &&
            zonesWritten_.insert(extras.tzid).second)
            sink_(zoneComponent(extras.tzid));
        sink_(appointmentComponent(record, uid, stamp, &extras));
    }

    void write(const TToDoRecord &record, const ItemExtras &extras, const std::string &uid,
               DateTime stamp, bool startKnown)
    {
        if (!extras.icalText.empty())
            return writeMerged(record, extras, uid, stamp, startKnown);
        sink_(toDoComponent(record, uid, stamp, &extras));
    }

private:
    template <class Record>
    void writeMerged(const Record &record, const ItemExtras &extras, const std::string &uid,
                     DateTime stamp, bool startKnown)
    {
        const CalendarPieces pieces =
            calendarPieces(itemCalendar(record, &extras, uid, stamp, startKnown));
        for (const auto &[tzid, text] : pieces.zones)
            if (zonesWritten_.insert(tzid).second)
                sink_(text);
        sink_(pieces.items);
    }

    const CalendarSink &sink_;
    std::set<std::string> zonesWritten_;
};

} // namespace

std::vector<JournalDay> journalDays(const std::string &dataFolder)
{
    std::vector<JournalDay> days;
    for (auto &[date, text] : journalTexts(dataFolder))
        days.push_back({date, std::move(text)});
    return days;
}

void writeCalendar(const std::string &dataFolder, const ExportRange &range, DateTime stamp,
                   const CalendarSink &sink, ExportCounts *counts, const KeptUids &kept)
{
    ExportCounts n;
    sink(calendarHeader());
    // An export only reads: the files are opened read only, so that a write the window has under
    // way is read as it stood before, and never rolled back from under the window. Records are
    // read a chunk at a time and each component goes out as it is made, so that no whole copy
    // of a data file or of the calendar is held.
    const ItemUids uids(dataFolder, kept);
    const DataFolder folder(dataFolder);
    // What the records cannot hold comes from the sidecar, read without making or writing it;
    // an item it holds goes out as its calendar as last read, with Dayvex's changes merged in.
    const Sidecar sidecar(folder, Sidecar::Access::ReadOnly);
    ExtrasWriter withExtras(sink);
    if (const ApptFile appts = folder.appts(RecordAccess::ReadOnly); appts.exists()) {
        const ExtrasTable extras = sidecar.table(ItemFile::Appointments, true);
        const SplitEnds splits(extras, appts);
        TApptRecord r;
        appts.scanBytes([&](int i, std::uint8_t *bytes) {
            r.decode(bytes);
            if (hasStatus(r.ApptStatus, ItemStatus::Deleted) || !isValidDateTime(r.ApptDate))
                return false;
            const std::optional<ItemExtras> x =
                extras.empty() ? std::nullopt : extras.extrasOf(i, projectionOf(r));
            if (exported(r.ApptDate, x, range)) {
                if (x)
                    withExtras.write(r, splits.shown(*x),
                                     x->uid.empty() ? uids.appointment(i) : x->uid, stamp,
                                     startSeen(extras, i, projectionOf(r)));
                else
                    sink(appointmentComponent(r, uids.appointment(i), stamp));
                ++n.appointments;
            }
            return false;
        });
    }
    if (const ToDoFile toDos = folder.toDos(RecordAccess::ReadOnly); toDos.exists()) {
        const ExtrasTable extras = sidecar.table(ItemFile::ToDos, true);
        const SplitEnds splits(extras, toDos);
        TToDoRecord r;
        toDos.scanBytes([&](int i, std::uint8_t *bytes) {
            r.decode(bytes);
            if (hasStatus(r.ToDoStatus, ItemStatus::Deleted) || !isValidDateTime(r.ToDoDate))
                return false;
            const std::optional<ItemExtras> x =
                extras.empty() ? std::nullopt : extras.extrasOf(i, projectionOf(r));
            if (exported(r.ToDoDate, x, range)) {
                if (x)
                    withExtras.write(r, splits.shown(*x), x->uid.empty() ? uids.toDo(i) : x->uid,
                                     stamp, startSeen(extras, i, projectionOf(r)));
                else
                    sink(toDoComponent(r, uids.toDo(i), stamp));
                ++n.toDos;
            }
            return false;
        });
    }
    for (const auto &[date, text] : journalTexts(dataFolder)) {
        if (!inRange(date, range))
            continue;
        sink(journalComponent(date, text, uids.journal(date), stamp));
        ++n.journals;
    }
    sink(calendarFooter());
    if (counts)
        *counts = n;
}

std::string exportCalendar(const std::string &dataFolder, const ExportRange &range, DateTime stamp,
                           ExportCounts *counts, const KeptUids &kept)
{
    std::string out;
    writeCalendar(
        dataFolder, range, stamp, [&out](std::string_view piece) { out += piece; }, counts, kept);
    return out;
}

} // namespace dayvex
