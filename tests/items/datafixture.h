#pragma once

#include "items/daylists.h"
#include "store/recordfile.h"
#include "support/tempfolder.h"

#include <string>

namespace dayvex::test {

// Two data files in a fresh folder, filled record by record as the editors would.
class DataFixture
{
public:
    DataFixture()
    {
        appts.createIfMissing();
        toDos.createIfMissing();
    }

    int addAppt(DateTime date, const std::string &time, const std::string &title,
                const std::string &status = "A")
    {
        TApptRecord r;
        r.ApptDate = date;
        r.ApptTime = time;
        r.ApptTitle = title;
        r.ApptStatus = status;
        return appts.append(r);
    }

    int addToDo(DateTime date, const std::string &status, const std::string &title)
    {
        TToDoRecord r;
        r.ToDoDate = date;
        r.ToDoStatus = status;
        r.ToDoTitle = title;
        return toDos.append(r);
    }

    // What a window would keep between its builds; fresh for every test.
    DayListState kept;
    TempFolder dir;
    ApptFile appts{dir.file("ApptList.dat")};
    ToDoFile toDos{dir.file("ToDoList.dat")};
};

} // namespace dayvex::test
