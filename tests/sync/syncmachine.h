#pragma once

#include "items/icalendar.h"
#include "journal/journalfile.h"
#include "store/recordfile.h"
#include "support/tempfolder.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dayvex::test {

// One "machine": a data folder of its own, with helpers that change items as the editors do and
// read back what the folder holds.
class SyncMachine
{
public:
    SyncMachine()
    {
        appts.createIfMissing();
        toDos.createIfMissing();
    }

    std::string folder() const { return dir.folder(); }

    int addAppt(DateTime day, const std::string &time, const std::string &title,
                const std::string &notes = {})
    {
        TApptRecord r;
        r.ApptDate = day;
        r.ApptTime = time;
        r.ApptTitle = title;
        r.ApptNotes = notes;
        // A new string moved in: assigning the C string in place trips a false -Wrestrict
        // warning inside std::string in GCC 12's optimised builds.
        r.ApptStatus = std::string("A");
        return appts.append(r);
    }
    int addToDo(DateTime day, const std::string &status, const std::string &title)
    {
        TToDoRecord r;
        r.ToDoDate = day;
        r.ToDoStatus = status;
        r.ToDoTitle = title;
        return toDos.append(r);
    }
    void writeJournal(DateTime day, const std::string &text)
    {
        saveJournal(journalFileName(folder(), day), text);
    }

    // The position of the appointment (or to-do item) with the title; -1 when none.
    int apptAt(const std::string &title) const
    {
        const auto all = appts.readAll();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].ApptTitle == title)
                return static_cast<int>(i);
        return -1;
    }
    int toDoAt(const std::string &title) const
    {
        const auto all = toDos.readAll();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].ToDoTitle == title)
                return static_cast<int>(i);
        return -1;
    }
    void editAppt(const std::string &title, const std::function<void(TApptRecord &)> &change)
    {
        const int at = apptAt(title);
        TApptRecord r;
        appts.read(at, r);
        change(r);
        appts.overwrite(at, r);
    }
    void editToDo(const std::string &title, const std::function<void(TToDoRecord &)> &change)
    {
        const int at = toDoAt(title);
        TToDoRecord r;
        toDos.read(at, r);
        change(r);
        toDos.overwrite(at, r);
    }

    // Every item that is not deleted, as comparable lines, sorted: the content of the folder
    // whatever positions the items have. Journal days come as "J|day|text".
    std::multiset<std::string> content() const
    {
        std::multiset<std::string> out;
        for (const TApptRecord &r : appts.readAll())
            if (r.ApptStatus != "D")
                out.insert("A|" + std::to_string(dayOf(r.ApptDate)) + "|" + r.ApptTime + "|" +
                           r.ApptTitle + "|" + r.ApptNotes + "|" + r.ApptStatus);
        for (const TToDoRecord &r : toDos.readAll())
            if (r.ToDoStatus != "D")
                out.insert("T|" + std::to_string(dayOf(r.ToDoDate)) + "|" + r.ToDoStatus + "|" +
                           r.ToDoTitle + "|" + r.ToDoNotes);
        for (const JournalDay &d : journalDays(folder()))
            out.insert("J|" + std::to_string(dayOf(d.date)) + "|" + d.text);
        return out;
    }
    // Titles of the records with status "D".
    std::multiset<std::string> deletedTitles() const
    {
        std::multiset<std::string> out;
        for (const TApptRecord &r : appts.readAll())
            if (r.ApptStatus == "D")
                out.insert(r.ApptTitle);
        for (const TToDoRecord &r : toDos.readAll())
            if (r.ToDoStatus == "D")
                out.insert(r.ToDoTitle);
        return out;
    }
    std::size_t activeCount() const { return content().size(); }

    TempFolder dir;
    ApptFile appts{dir.file("ApptList.dat")};
    ToDoFile toDos{dir.file("ToDoList.dat")};
};

} // namespace dayvex::test
