#pragma once

#include "store/apptrecord.h"
#include "store/recordfile.h"
#include "store/todorecord.h"

#include <string>

namespace dayvex {

// The program-wide record buffers and hand-over variables between the main window and the
// editors. One instance each, alive for the whole run.
extern TApptRecord CurrentAppt;
extern TToDoRecord CurrentToDo;
extern bool NewAppt;
extern bool NewToDo;
extern int EditApptRecNo;
extern int EditToDoRecNo;
extern bool ApptOpenOnNotes;
extern bool ToDoOpenOnNotes;
extern DateTime EditApptDate;
extern DateTime EditToDoDate;
extern DateTime SelectedDate;

// The program's folder (with its trailing slash) and the data files in it. Set once at
// start-up; every path of the program is built from here.
void setProgramFolder(const std::string &folder);
const std::string &programFolder();
ApptFile apptFile(); // programFolder() + "ApptList.dat"
ToDoFile toDoFile(); // programFolder() + "ToDoList.dat"

} // namespace dayvex
