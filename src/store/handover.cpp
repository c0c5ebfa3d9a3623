#include "store/handover.h"

namespace dayvex {

TApptRecord CurrentAppt;
TToDoRecord CurrentToDo;
bool NewAppt = false;
bool NewToDo = false;
int EditApptRecNo = 0;
int EditToDoRecNo = 0;
bool ApptOpenOnNotes = false;
bool ToDoOpenOnNotes = false;
DateTime EditApptDate = 0;
DateTime EditToDoDate = 0;
DateTime SelectedDate = 0;

namespace {

std::string &folderSetting()
{
    static std::string folder;
    return folder;
}

} // namespace

void setProgramFolder(const std::string &folder)
{
    std::string &f = folderSetting();
    f = folder;
    // Every name is built by appending to the folder, so it must end in a separator.
    if (!f.empty() && f.back() != '/')
        f += '/';
}

const std::string &programFolder()
{
    return folderSetting();
}

ApptFile apptFile()
{
    return ApptFile(programFolder() + "ApptList.dat");
}

ToDoFile toDoFile()
{
    return ToDoFile(programFolder() + "ToDoList.dat");
}

} // namespace dayvex
