#pragma once

#include "platform/codepage1252.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace dayvex::test {

// An item of a data folder as a user sees it: the record's kind, day, time (a to-do's status),
// and the sidecar's whole title and notes (else the record's), end, last day, zone, due date and
// completion. Deleted items are left out.
using SeenItem = std::tuple<char, std::int64_t, std::string, std::string, std::string,
                            std::optional<DateTime>, std::optional<DateTime>, std::string,
                            std::optional<DateTime>, std::optional<DateTime>>;

inline std::string wholeText(const std::string &extra, const std::string &field)
{
    return extra.empty() ? ansiToUtf8(field) : extra;
}

// Every item of the folder as seen, sorted: the content whatever positions the items have.
inline std::vector<SeenItem> seenItems(const std::string &folder)
{
    const DataFolder data(folder);
    const Sidecar sidecar(data, Sidecar::Access::ReadOnly);
    std::vector<SeenItem> items;
    const ExtrasTable appts = sidecar.table(ItemFile::Appointments);
    const std::vector<TApptRecord> a = data.appts(RecordAccess::ReadOnly).readAll();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].ApptStatus == "D")
            continue;
        const ItemExtras x =
            appts.extrasOf(static_cast<int>(i), projectionOf(a[i])).value_or(ItemExtras{});
        items.emplace_back('A', dayOf(a[i].ApptDate), a[i].ApptTime,
                           wholeText(x.title, a[i].ApptTitle), wholeText(x.notes, a[i].ApptNotes),
                           x.end, x.endDate, x.tzid, x.due, x.completed);
    }
    const ExtrasTable toDos = sidecar.table(ItemFile::ToDos);
    const std::vector<TToDoRecord> t = data.toDos(RecordAccess::ReadOnly).readAll();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].ToDoStatus == "D")
            continue;
        const ItemExtras x =
            toDos.extrasOf(static_cast<int>(i), projectionOf(t[i])).value_or(ItemExtras{});
        items.emplace_back('T', dayOf(t[i].ToDoDate), t[i].ToDoStatus,
                           wholeText(x.title, t[i].ToDoTitle), wholeText(x.notes, t[i].ToDoNotes),
                           x.end, x.endDate, x.tzid, x.due, x.completed);
    }
    std::sort(items.begin(), items.end());
    return items;
}

} // namespace dayvex::test
