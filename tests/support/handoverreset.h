#pragma once

#include "store/handover.h"

namespace dayvex::test {

// Puts the program-wide record buffers and hand-over variables back to their state at start,
// so one test's editor or command never leaks into the next.
inline void resetHandOver(DateTime selectedDate = 0)
{
    CurrentAppt = TApptRecord{};
    CurrentToDo = TToDoRecord{};
    NewAppt = false;
    NewToDo = false;
    EditApptRecNo = 0;
    EditToDoRecNo = 0;
    ApptOpenOnNotes = false;
    ToDoOpenOnNotes = false;
    EditApptDate = 0;
    EditToDoDate = 0;
    SelectedDate = selectedDate;
}

} // namespace dayvex::test
