// The iCalendar reader: any text as a calendar file to import.
//
// Properties:
// - the text is either refused with the calendar error or planned into items;
// - every planned item fits the fields it is stored in: a day as its date, a time text of the
//   editor's form or none, a known status code, a title of at most 50 and notes of at most 255
//   bytes (a journal's text fits the journal);
// - what an import writes into an empty folder reads back: each appointment and to-do item is
//   a record at its position with the planned fields, items of the same content once.
#include "fuzzsupport.h"

#include "items/icalendar.h"
#include "journal/journalfile.h"
#include "platform/datetime.h"
#include "store/recordfile.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

using namespace dayvex;

namespace {

bool timeTextOk(const std::string &time)
{
    if (time.empty())
        return true;
    if (time.size() != 8 || time[2] != ':' || time[5] != ' ')
        return false;
    const std::string suffix = time.substr(6);
    return (suffix == "am" || suffix == "pm") &&
           std::isdigit(static_cast<unsigned char>(time[0])) &&
           std::isdigit(static_cast<unsigned char>(time[1])) &&
           std::isdigit(static_cast<unsigned char>(time[3])) &&
           std::isdigit(static_cast<unsigned char>(time[4]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const DateTime today = encodeDate(2026, 12, 24);
    ImportPlan plan;
    try {
        plan = planImport(text, today);
    } catch (const ECalendarError &) {
        return 0;
    }

    for (const ImportedItem &item : plan.items) {
        FUZZ_CHECK(std::isfinite(item.date) && item.date == std::floor(item.date));
        FUZZ_CHECK(item.date >= 1 && item.date <= encodeDate(9999, 12, 31));
        switch (item.kind) {
        case ImportedItem::Kind::Appointment:
            FUZZ_CHECK(timeTextOk(item.time));
            FUZZ_CHECK(item.status == "A" || item.status == "X");
            FUZZ_CHECK(item.title.size() <= 50 && item.notes.size() <= 255);
            break;
        case ImportedItem::Kind::ToDo:
            FUZZ_CHECK(item.status.size() == 1 &&
                       std::string("1234TX").find(item.status[0]) != std::string::npos);
            FUZZ_CHECK(item.title.size() <= 50 && item.notes.size() <= 255);
            break;
        case ImportedItem::Kind::Journal:
            FUZZ_CHECK(item.notes.find('\0') == std::string::npos);
            break;
        }
    }

    // Written into an empty folder, the items read back field for field.
    const std::string folder = fuzz::scratchFolder() + "import/";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    const ApptFile appts(folder + "ApptList.dat");
    const ToDoFile toDos(folder + "ToDoList.dat");
    appts.createIfMissing();
    toDos.createIfMissing();
    try {
        applyImport(folder, plan);
    } catch (const EIntOverflow &) {
        return 0;
    }
    const std::vector<TApptRecord> storedAppts = appts.readAll();
    const std::vector<TToDoRecord> storedToDos = toDos.readAll();
    // Items of the same content (day, time, title, notes, whole where the sidecar keeps them
    // whole) are imported once, in the plan's order; every other planned item is the next
    // record, field for field.
    std::set<std::string> seen;
    std::size_t a = 0, t = 0;
    for (const ImportedItem &item : plan.items) {
        if (item.kind == ImportedItem::Kind::Journal)
            continue;
        const std::string &title = item.extras.title.empty() ? item.title : item.extras.title;
        const std::string &notes = item.extras.notes.empty() ? item.notes : item.extras.notes;
        const std::string key = std::to_string(static_cast<int>(item.kind)) + '\x1F' +
                                std::to_string(item.date) + '\x1F' + item.time + '\x1F' + title +
                                '\x1F' + notes;
        if (!seen.insert(key).second)
            continue;
        if (item.kind == ImportedItem::Kind::Appointment) {
            FUZZ_CHECK(a < storedAppts.size());
            const TApptRecord &r = storedAppts[a];
            FUZZ_CHECK(r.RecNo == static_cast<int>(a));
            FUZZ_CHECK(r.ApptTitle == item.title && r.ApptDate == item.date &&
                       r.ApptTime == item.time && r.ApptStatus == item.status &&
                       r.ApptNotes == item.notes);
            ++a;
        } else {
            FUZZ_CHECK(t < storedToDos.size());
            const TToDoRecord &r = storedToDos[t];
            FUZZ_CHECK(r.RecNo == static_cast<int>(t));
            FUZZ_CHECK(r.ToDoTitle == item.title && r.ToDoDate == item.date &&
                       r.ToDoStatus == item.status && r.ToDoNotes == item.notes);
            ++t;
        }
    }
    FUZZ_CHECK(a == storedAppts.size() && t == storedToDos.size());
    return 0;
}
