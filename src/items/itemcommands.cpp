#include "items/itemcommands.h"

#include "platform/format.h"
#include "store/datafolder.h"
#include "store/shortstring.h"

#include <algorithm>
#include <cmath>

namespace dayvex {

// What tells an appointment command from its to-do twin: the record type, its file, its
// fields, the hand-over members it uses, and what Save and Done put into the record. The
// commands themselves are written once, over one of the two kinds below.
template <class RecordType, class EnteredType> struct ItemKind
{
    using Record = RecordType;
    using Entered = EnteredType;
    RecordFile<Record> (ItemCommands::*file)() const;
    Record ItemCommands::*current;
    bool ItemCommands::*isNew;
    int ItemCommands::*editRecNo;
    bool ItemCommands::*openOnNotes;
    DateTime ItemCommands::*editDate;
    DateTime Record::*date;
    std::string Record::*title;
    std::string Record::*notes;
    // The fields of the entered item that only this kind has.
    void (*fill)(Record &, const Entered &);
    void (*markDone)(Record &, DateTime selectedDate);
};

namespace {

// The status texts are built as new strings and moved in: assigning the C string in place trips a
// false -Wrestrict warning inside std::string in GCC 12's optimised builds.
void fillAppt(TApptRecord &r, const EnteredAppt &e)
{
    r.ApptStatus = std::string(statusCode(e.done ? ItemStatus::Done : ItemStatus::Active));
    r.ApptTime = e.timeText;
}

void markApptDone(TApptRecord &r, DateTime /*selectedDate*/)
{
    r.ApptStatus = std::string(statusCode(ItemStatus::Done));
}

void fillToDo(TToDoRecord &r, const EnteredToDo &e)
{
    r.ToDoStatus = e.priority;
}

// A done to-do item moves to the day it was done on, so the list of that day shows it.
void markToDoDone(TToDoRecord &r, DateTime selectedDate)
{
    r.ToDoStatus = std::string(statusCode(ItemStatus::Done));
    r.ToDoDate = selectedDate;
}

// The two kinds side by side: file, buffer, hand-over members, record fields, own rules.
// clang-format off
constexpr ItemKind<TApptRecord, EnteredAppt> kAppt{
    &ItemCommands::apptFile, &ItemCommands::CurrentAppt, &ItemCommands::NewAppt,
    &ItemCommands::EditApptRecNo, &ItemCommands::ApptOpenOnNotes, &ItemCommands::EditApptDate,
    &TApptRecord::ApptDate, &TApptRecord::ApptTitle, &TApptRecord::ApptNotes,
    fillAppt, markApptDone};
constexpr ItemKind<TToDoRecord, EnteredToDo> kToDo{
    &ItemCommands::toDoFile, &ItemCommands::CurrentToDo, &ItemCommands::NewToDo,
    &ItemCommands::EditToDoRecNo, &ItemCommands::ToDoOpenOnNotes, &ItemCommands::EditToDoDate,
    &TToDoRecord::ToDoDate, &TToDoRecord::ToDoTitle, &TToDoRecord::ToDoNotes,
    fillToDo, markToDoDone};
// clang-format on

ItemCommands::UndoKind undoKindOf(const ItemKind<TApptRecord, EnteredAppt> & /*kind*/)
{
    return ItemCommands::UndoKind::Appt;
}

ItemCommands::UndoKind undoKindOf(const ItemKind<TToDoRecord, EnteredToDo> & /*kind*/)
{
    return ItemCommands::UndoKind::ToDo;
}

} // namespace

ItemCommands::ItemCommands(const std::string &dataFolder)
{
    setDataFolder(dataFolder);
}

void ItemCommands::setDataFolder(const std::string &folder)
{
    dataFolder_ = DataFolder(folder).path();
}

ApptFile ItemCommands::apptFile() const
{
    return DataFolder(dataFolder_).appts();
}

ToDoFile ItemCommands::toDoFile() const
{
    return DataFolder(dataFolder_).toDos();
}

void ItemCommands::createMissingFiles() const
{
    toDoFile().createIfMissing();
    apptFile().createIfMissing();
}

template <class Kind> void ItemCommands::select(const Kind &kind, int recNo)
{
    (this->*kind.file)().read(recNo, this->*kind.current);
}

template <class Kind> void ItemCommands::startNew(const Kind &kind)
{
    this->*kind.isNew = true;
}

template <class Kind> void ItemCommands::edit(const Kind &kind, int recNo, bool onNotes)
{
    auto &record = this->*kind.current;
    this->*kind.editRecNo = recNo;
    this->*kind.openOnNotes = onNotes;
    this->*kind.isNew = false;
    // The date may still be held as a Julian day number; it is converted in memory only, and
    // reaches the file with the next Save.
    convertJulianDate(record.*kind.date, SelectedDate);
    this->*kind.editDate = record.*kind.date;
}

template <class Kind>
void ItemCommands::save(const Kind &kind, const typename Kind::Entered &entered)
{
    using Record = typename Kind::Record;
    const bool isNew = this->*kind.isNew;
    // Every field is worked out before anything is written, so a failure leaves both the file
    // and the buffer as they were and a later Save starts afresh in the same mode.
    Record record = isNew ? Record{} : this->*kind.current;
    kind.fill(record, entered);
    record.*kind.date = std::floor(strToDate(entered.dateText));
    record.*kind.title = fitShortString(entered.title, Record::kTitleCapacity);
    record.*kind.notes = entered.notes;

    const auto file = (this->*kind.file)();
    if (isNew) {
        file.append(record);
    } else {
        const int recNo = this->*kind.editRecNo;
        record.RecNo = static_cast<std::int16_t>(recNo);
        file.overwrite(recNo, record);
    }
    this->*kind.current = record;
    // The record is on disk, so the editor no longer holds a new one.
    this->*kind.isNew = false;
}

template <class Kind> void ItemCommands::markDone(const Kind &kind, int recNo)
{
    auto record = this->*kind.current;
    kind.markDone(record, SelectedDate);
    (this->*kind.file)().overwrite(recNo, record);
    keepUndo(undoKindOf(kind), recNo, this->*kind.current, record);
    this->*kind.current = record;
}

template <class Kind> void ItemCommands::markDeleted(const Kind &kind, int recNo)
{
    auto record = this->*kind.current;
    (this->*kind.file)().markDeleted(recNo, record);
    keepUndo(undoKindOf(kind), recNo, this->*kind.current, record);
    this->*kind.current = record;
}

template <class Record>
void ItemCommands::keepUndo(UndoKind kind, int recNo, const Record &before, const Record &after)
{
    UndoStep step;
    step.kind = kind;
    step.recNo = recNo;
    // The record's own RecNo field is written from the buffer too, so it is part of both images.
    before.encode(step.before.data());
    after.encode(step.after.data());
    undo_ = step;
}

void ItemCommands::keepApptUndo(int recNo, const TApptRecord &before, const TApptRecord &after)
{
    keepUndo(UndoKind::Appt, recNo, before, after);
}

void ItemCommands::keepToDoUndo(int recNo, const TToDoRecord &before, const TToDoRecord &after)
{
    keepUndo(UndoKind::ToDo, recNo, before, after);
}

template <class Record> bool ItemCommands::writeBack(const RecordFile<Record> &file)
{
    const UndoStep step = undo_;
    bool unchanged = step.recNo >= 0 && step.recNo < file.count();
    if (unchanged) {
        Record now;
        file.read(step.recNo, now);
        std::array<std::uint8_t, TApptRecord::kSize> nowBytes{};
        now.encode(nowBytes.data());
        unchanged =
            std::equal(nowBytes.begin(), nowBytes.begin() + Record::kSize, step.after.begin());
    }
    if (!unchanged) {
        undo_ = {};
        return false;
    }
    Record before;
    before.decode(step.before.data());
    file.overwrite(step.recNo, before);
    undo_ = {};
    return true;
}

bool ItemCommands::undo()
{
    switch (undo_.kind) {
    case UndoKind::Appt:
        return writeBack(apptFile());
    case UndoKind::ToDo:
        return writeBack(toDoFile());
    case UndoKind::None:
        break;
    }
    return false;
}

void ItemCommands::selectAppt(int recNo)
{
    select(kAppt, recNo);
}

void ItemCommands::selectToDo(int recNo)
{
    select(kToDo, recNo);
}

void ItemCommands::newAppt()
{
    startNew(kAppt);
}

void ItemCommands::newToDo()
{
    startNew(kToDo);
}

void ItemCommands::editAppt(int recNo, bool onNotes)
{
    edit(kAppt, recNo, onNotes);
}

void ItemCommands::editToDo(int recNo, bool onNotes)
{
    edit(kToDo, recNo, onNotes);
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
    return CurrentAppt.ApptStatus == statusCode(ItemStatus::Done);
}

void ItemCommands::saveAppt(const EnteredAppt &entered)
{
    save(kAppt, entered);
}

void ItemCommands::saveToDo(const EnteredToDo &entered)
{
    save(kToDo, entered);
}

void ItemCommands::apptDone(int recNo)
{
    markDone(kAppt, recNo);
}

void ItemCommands::toDoDone(int recNo)
{
    markDone(kToDo, recNo);
}

void ItemCommands::deleteAppt(int recNo)
{
    markDeleted(kAppt, recNo);
}

void ItemCommands::deleteToDo(int recNo)
{
    markDeleted(kToDo, recNo);
}

} // namespace dayvex
