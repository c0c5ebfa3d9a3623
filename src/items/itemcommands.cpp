#include "items/itemcommands.h"

#include "platform/format.h"
#include "store/shortstring.h"

#include <cmath>

namespace dayvex {

// What tells an appointment command from its to-do twin: the record type, its file, its
// fields, the hand-over members it uses, and what Save and Done put into the record. The
// commands themselves are written once, over these traits.
struct ItemCommandsAppt
{
    using Record = TApptRecord;
    using Entered = EnteredAppt;
    static constexpr auto current = &ItemCommands::CurrentAppt;
    static constexpr auto isNew = &ItemCommands::NewAppt;
    static constexpr auto editRecNo = &ItemCommands::EditApptRecNo;
    static constexpr auto openOnNotes = &ItemCommands::ApptOpenOnNotes;
    static constexpr auto editDate = &ItemCommands::EditApptDate;
    static constexpr auto date = &TApptRecord::ApptDate;
    static constexpr auto title = &TApptRecord::ApptTitle;
    static constexpr auto notes = &TApptRecord::ApptNotes;

    static ApptFile file(const ItemCommands &c) { return c.apptFile(); }
    static void fill(Record &r, const Entered &e)
    {
        r.ApptStatus = e.done ? kApptDone : kApptActive;
        r.ApptTime = e.timeText;
    }
    static void markDone(Record &r, DateTime /*selectedDate*/) { r.ApptStatus = kApptDone; }
};

struct ItemCommandsToDo
{
    using Record = TToDoRecord;
    using Entered = EnteredToDo;
    static constexpr auto current = &ItemCommands::CurrentToDo;
    static constexpr auto isNew = &ItemCommands::NewToDo;
    static constexpr auto editRecNo = &ItemCommands::EditToDoRecNo;
    static constexpr auto openOnNotes = &ItemCommands::ToDoOpenOnNotes;
    static constexpr auto editDate = &ItemCommands::EditToDoDate;
    static constexpr auto date = &TToDoRecord::ToDoDate;
    static constexpr auto title = &TToDoRecord::ToDoTitle;
    static constexpr auto notes = &TToDoRecord::ToDoNotes;

    static ToDoFile file(const ItemCommands &c) { return c.toDoFile(); }
    static void fill(Record &r, const Entered &e) { r.ToDoStatus = e.priority; }
    // A done to-do item moves to the day it was done on, so the list of that day shows it.
    static void markDone(Record &r, DateTime selectedDate)
    {
        r.ToDoStatus = kToDoDone;
        r.ToDoDate = selectedDate;
    }
};

ItemCommands::ItemCommands(const std::string &dataFolder)
{
    setDataFolder(dataFolder);
}

void ItemCommands::setDataFolder(const std::string &folder)
{
    dataFolder_ = folder;
    // Every name is built by appending to the folder, so it must end in a separator.
    if (!dataFolder_.empty() && dataFolder_.back() != '/')
        dataFolder_ += '/';
}

ApptFile ItemCommands::apptFile() const
{
    return ApptFile(dataFolder_ + "ApptList.dat");
}

ToDoFile ItemCommands::toDoFile() const
{
    return ToDoFile(dataFolder_ + "ToDoList.dat");
}

void ItemCommands::createMissingFiles() const
{
    toDoFile().createIfMissing();
    apptFile().createIfMissing();
}

template <class Kind> void ItemCommands::select(int recNo)
{
    Kind::file(*this).read(recNo, this->*Kind::current);
}

template <class Kind> void ItemCommands::startNew()
{
    this->*Kind::isNew = true;
}

template <class Kind> void ItemCommands::edit(int recNo, bool onNotes)
{
    auto &record = this->*Kind::current;
    this->*Kind::editRecNo = recNo;
    this->*Kind::openOnNotes = onNotes;
    this->*Kind::isNew = false;
    // The date may still be held as a Julian day number; it is converted in memory only, and
    // reaches the file with the next Save.
    convertJulianDate(record.*Kind::date, SelectedDate);
    this->*Kind::editDate = record.*Kind::date;
}

template <class Kind> void ItemCommands::save(const typename Kind::Entered &entered)
{
    using Record = typename Kind::Record;
    const bool isNew = this->*Kind::isNew;
    // Every field is worked out before anything is written, so a failure leaves both the file
    // and the buffer as they were and a later Save starts afresh in the same mode.
    Record record = isNew ? Record{} : this->*Kind::current;
    Kind::fill(record, entered);
    record.*Kind::date = std::floor(strToDate(entered.dateText));
    record.*Kind::title = fitShortString(entered.title, Record::kTitleCapacity);
    record.*Kind::notes = entered.notes;

    const auto file = Kind::file(*this);
    if (isNew) {
        file.append(record);
    } else {
        const int recNo = this->*Kind::editRecNo;
        record.RecNo = static_cast<std::int16_t>(recNo);
        file.overwrite(recNo, record);
    }
    this->*Kind::current = record;
    // The record is on disk, so the editor no longer holds a new one.
    this->*Kind::isNew = false;
}

template <class Kind> void ItemCommands::markDone(int recNo)
{
    auto record = this->*Kind::current;
    Kind::markDone(record, SelectedDate);
    Kind::file(*this).overwrite(recNo, record);
    this->*Kind::current = record;
}

template <class Kind> void ItemCommands::markDeleted(int recNo)
{
    auto record = this->*Kind::current;
    Kind::file(*this).markDeleted(recNo, record);
    this->*Kind::current = record;
}

void ItemCommands::selectAppt(int recNo)
{
    select<ItemCommandsAppt>(recNo);
}

void ItemCommands::selectToDo(int recNo)
{
    select<ItemCommandsToDo>(recNo);
}

void ItemCommands::newAppt()
{
    startNew<ItemCommandsAppt>();
}

void ItemCommands::newToDo()
{
    startNew<ItemCommandsToDo>();
}

void ItemCommands::editAppt(int recNo, bool onNotes)
{
    edit<ItemCommandsAppt>(recNo, onNotes);
}

void ItemCommands::editToDo(int recNo, bool onNotes)
{
    edit<ItemCommandsToDo>(recNo, onNotes);
}

DateTime ItemCommands::apptEditorDate() const
{
    return NewAppt ? SelectedDate : EditApptDate;
}

DateTime ItemCommands::toDoEditorDate() const
{
    return NewToDo ? SelectedDate : EditToDoDate;
}

bool ItemCommands::currentApptDone() const
{
    return CurrentAppt.ApptStatus == kApptDone;
}

void ItemCommands::saveAppt(const EnteredAppt &entered)
{
    save<ItemCommandsAppt>(entered);
}

void ItemCommands::saveToDo(const EnteredToDo &entered)
{
    save<ItemCommandsToDo>(entered);
}

void ItemCommands::apptDone(int recNo)
{
    markDone<ItemCommandsAppt>(recNo);
}

void ItemCommands::toDoDone(int recNo)
{
    markDone<ItemCommandsToDo>(recNo);
}

void ItemCommands::deleteAppt(int recNo)
{
    markDeleted<ItemCommandsAppt>(recNo);
}

void ItemCommands::deleteToDo(int recNo)
{
    markDeleted<ItemCommandsToDo>(recNo);
}

} // namespace dayvex
