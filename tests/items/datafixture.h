#pragma once

#include "items/daylists.h"
#include "store/recordfile.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

#include <cstdint>
#include <string>
#include <vector>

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

    // Replaces the to-do file with these items at once, for tests that need thousands of them
    // (an append flushes the disk several times). Each record's RecNo is its position.
    void writeToDos(std::vector<TToDoRecord> records)
    {
        std::vector<std::uint8_t> bytes(records.size() * TToDoRecord::kSize);
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].RecNo = static_cast<std::int16_t>(i);
            records[i].encode(bytes.data() + i * TToDoRecord::kSize);
        }
        writeFile(toDos.path(), bytes);
    }

    // What a window would keep between its builds; fresh for every test.
    DayListState kept;
    TempFolder dir;
    ApptFile appts{dir.file("ApptList.dat")};
    ToDoFile toDos{dir.file("ToDoList.dat")};
};

} // namespace dayvex::test
