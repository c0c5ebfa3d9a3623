#include "items/itemcommands.h"

#include "items/timeofday.h"
#include "items/zonetimes.h"
#include "platform/clock.h"
#include "platform/codepage1252.h"
#include "platform/format.h"
#include "store/datafolder.h"
#include "store/shortstring.h"
#include "store/sidecar.h"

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
    ItemExtras ItemCommands::*extras;
    ItemFile itemFile;
    DateTime Record::*date;
    std::string Record::*title;
    std::string Record::*notes;
    std::string Record::*status;
    // The fields of the entered item that only this kind has.
    void (*fill)(Record &, ItemExtras &, const Entered &);
    void (*markDone)(Record &, ItemExtras &, DateTime selectedDate);
};

namespace {

// The status texts are built as new strings and moved in: assigning the C string in place trips a
// false -Wrestrict warning inside std::string in GCC 12's optimised builds.
// The start of an appointment as a local date and time: its day plus the time its text names.
std::optional<DateTime> startOf(DateTime day, const std::string &timeText)
{
    const std::optional<TimeOfDay> t = timeOfDayIn(timeText);
    if (!t)
        return std::nullopt;
    return day + encodeTime(t->hour, t->minute, 0, 0);
}

// The end the editor gave: a time on the start's day, or on the next day where it is not after
// the start; for an all-day appointment, a last day after the first.
void fillEnd(ItemExtras &x, DateTime day, const EnteredAppt &e)
{
    x.end.reset();
    x.endDate.reset();
    const std::optional<DateTime> start = startOf(day, e.timeText);
    if (start) {
        if (const std::optional<TimeOfDay> t = timeOfDayIn(e.endTimeText)) {
            DateTime end = day + encodeTime(t->hour, t->minute, 0, 0);
            if (end <= *start)
                end += 1;
            x.end = end;
        }
    } else if (!e.endDateText.empty()) {
        const DateTime last = std::floor(strToDate(e.endDateText));
        if (last > day)
            x.endDate = last;
    }
}

// A zone the item keeps follows its local times: the editor shows and takes local times, and
// the zone's clock is worked out from them. A zone the system does not know moves its clock as
// far as the local one moved.
void followZone(ItemExtras &x, const ItemExtras &before, std::optional<DateTime> startBefore,
                std::optional<DateTime> startNow)
{
    if (x.tzid.empty() || !startNow) {
        x.zoneStart.reset();
        x.zoneEnd.reset();
        if (!startNow)
            x.tzid.clear(); // an all-day item has no time to keep in a zone
        return;
    }
    x.zoneStart = zoneTimeOfLocal(x.tzid, *startNow);
    x.zoneEnd = x.end ? zoneTimeOfLocal(x.tzid, *x.end) : std::nullopt;
    if (x.zoneStart || !startBefore || !before.zoneStart)
        return;
    x.zoneStart = *before.zoneStart + (*startNow - *startBefore);
    if (x.end)
        x.zoneEnd = *x.zoneStart + (*x.end - *startNow);
}

// The editor's end box holds a time of day only. An end a day or more after the start (an event
// of several days, imported or synced) whose time the edit left as it was keeps its length, so
// an edit of the title does not cut the event down to its first day.
void keepLongEnd(ItemExtras &x, const ItemExtras &before, std::optional<DateTime> startBefore,
                 std::optional<DateTime> startNow)
{
    if (!x.end || !before.end || !startBefore || !startNow || *before.end - *startBefore < 1)
        return;
    const TimeParts was = decodeTime(*before.end);
    const TimeParts is = decodeTime(*x.end);
    if (was.hour == is.hour && was.minute == is.minute)
        x.end = *startNow + (*before.end - *startBefore);
}

void fillAppt(TApptRecord &r, ItemExtras &x, const EnteredAppt &e)
{
    const ItemExtras before = x;
    const std::optional<DateTime> startBefore = startOf(r.ApptDate, r.ApptTime);
    r.ApptStatus = std::string(statusCode(e.done ? ItemStatus::Done : ItemStatus::Active));
    r.ApptTime = e.timeText;
    const DateTime day = std::floor(strToDate(e.dateText));
    fillEnd(x, day, e);
    keepLongEnd(x, before, startBefore, startOf(day, e.timeText));
    followZone(x, before, startBefore, startOf(day, e.timeText));
}

void markApptDone(TApptRecord &r, ItemExtras & /*x*/, DateTime /*selectedDate*/)
{
    r.ApptStatus = std::string(statusCode(ItemStatus::Done));
}

void fillToDo(TToDoRecord &r, ItemExtras &x, const EnteredToDo &e)
{
    r.ToDoStatus = e.priority;
    x.due.reset();
    if (!e.dueDateText.empty())
        x.due = std::floor(strToDate(e.dueDateText));
    // Done chosen in the editor is a Done as the command's is: the moment is kept, once.
    if (!hasStatus(r.ToDoStatus, ItemStatus::Done))
        x.completed.reset();
    else if (!x.completed)
        x.completed = now();
}

// A done to-do item moves to the day it was done on, so the list of that day shows it; the
// moment it was done is kept beside it.
void markToDoDone(TToDoRecord &r, ItemExtras &x, DateTime selectedDate)
{
    r.ToDoStatus = std::string(statusCode(ItemStatus::Done));
    r.ToDoDate = selectedDate;
    x.completed = now();
}

// A text the editor gave in UTF-8, cut to `characters` characters (never inside one).
std::string cutUtf8(const std::string &text, std::size_t characters)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80 && count++ == characters)
            return text.substr(0, i);
    }
    return text;
}

// The record's field and the sidecar's full text of an entered text: the code-page-1252
// projection cut to the field, and the whole text where the field cannot hold it.
void projectText(const std::string &entered, bool utf8, std::size_t capacity,
                 std::size_t characters, std::string &field, std::string &full)
{
    if (!utf8) {
        field = fitShortString(entered, capacity);
        full.clear();
        return;
    }
    const std::string whole = cutUtf8(entered, characters);
    field = fitShortString(utf8ToAnsi(whole), capacity);
    full = ansiToUtf8(field) == whole ? std::string() : whole;
}

// The two kinds side by side: file, buffer, hand-over members, record fields, own rules.
// clang-format off
constexpr ItemKind<TApptRecord, EnteredAppt> kAppt{
    &ItemCommands::apptFile, &ItemCommands::CurrentAppt, &ItemCommands::NewAppt,
    &ItemCommands::EditApptRecNo, &ItemCommands::ApptOpenOnNotes, &ItemCommands::EditApptDate,
    &ItemCommands::CurrentApptExtras, ItemFile::Appointments,
    &TApptRecord::ApptDate, &TApptRecord::ApptTitle, &TApptRecord::ApptNotes, &TApptRecord::ApptStatus,
    fillAppt, markApptDone};
constexpr ItemKind<TToDoRecord, EnteredToDo> kToDo{
    &ItemCommands::toDoFile, &ItemCommands::CurrentToDo, &ItemCommands::NewToDo,
    &ItemCommands::EditToDoRecNo, &ItemCommands::ToDoOpenOnNotes, &ItemCommands::EditToDoDate,
    &ItemCommands::CurrentToDoExtras, ItemFile::ToDos,
    &TToDoRecord::ToDoDate, &TToDoRecord::ToDoTitle, &TToDoRecord::ToDoNotes, &TToDoRecord::ToDoStatus,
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

bool ItemCommands::canKeepExtras() const
{
    return Sidecar(DataFolder(dataFolder_), Sidecar::Access::ReadWrite).canKeepExtras();
}

template <class Kind> void ItemCommands::select(const Kind &kind, int recNo)
{
    auto &record = this->*kind.current;
    (this->*kind.file)().read(recNo, record);
    const Sidecar sidecar(DataFolder(dataFolder_), Sidecar::Access::ReadWrite);
    this->*kind.extras =
        sidecar.extrasOf(kind.itemFile, recNo, projectionOf(record)).value_or(ItemExtras{});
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
    ItemExtras extras = isNew ? ItemExtras{} : this->*kind.extras;
    kind.fill(record, extras, entered);
    record.*kind.date = std::floor(strToDate(entered.dateText));
    projectText(entered.title, entered.utf8, Record::kTitleCapacity,
                ItemExtras::kMaxTitleCharacters, record.*kind.title, extras.title);
    projectText(entered.notes, entered.utf8, Record::kNotesCapacity,
                ItemExtras::kMaxNotesCharacters, record.*kind.notes, extras.notes);
    if (!entered.utf8)
        record.*kind.notes = entered.notes;

    Sidecar sidecar(DataFolder(dataFolder_), Sidecar::Access::ReadWrite);
    const auto file = (this->*kind.file)();
    sidecar.write(file, isNew ? std::nullopt : std::optional<int>(this->*kind.editRecNo), record,
                  extras);
    this->*kind.current = record;
    this->*kind.extras = extras;
    // The record is on disk, so the editor no longer holds a new one.
    this->*kind.isNew = false;
}

template <class Kind> void ItemCommands::markDone(const Kind &kind, int recNo)
{
    auto record = this->*kind.current;
    ItemExtras extras = this->*kind.extras;
    kind.markDone(record, extras, SelectedDate);
    Sidecar sidecar(DataFolder(dataFolder_), Sidecar::Access::ReadWrite);
    // The completion time alone makes no sidecar: a folder without one stays as it was.
    if (extras.completed && (this->*kind.extras).holdsNothingMore() && !sidecar.present())
        extras.completed.reset();
    sidecar.write((this->*kind.file)(), recNo, record, extras);
    keepUndo(undoKindOf(kind), recNo, this->*kind.current, record, this->*kind.extras);
    this->*kind.current = record;
    this->*kind.extras = extras;
}

template <class Kind> void ItemCommands::markDeleted(const Kind &kind, int recNo)
{
    auto record = this->*kind.current;
    record.*kind.status = std::string(statusCode(ItemStatus::Deleted));
    // The row follows the record, so that an undelete finds the extras standing.
    Sidecar(DataFolder(dataFolder_), Sidecar::Access::ReadWrite)
        .write((this->*kind.file)(), recNo, record, this->*kind.extras);
    keepUndo(undoKindOf(kind), recNo, this->*kind.current, record, this->*kind.extras);
    this->*kind.current = record;
}

template <class Record>
void ItemCommands::keepUndo(UndoKind kind, int recNo, const Record &before, const Record &after,
                            std::optional<ItemExtras> extrasBefore)
{
    UndoStep step;
    step.kind = kind;
    step.recNo = recNo;
    step.extrasBefore = std::move(extrasBefore);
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
    if (step.extrasBefore)
        Sidecar(DataFolder(dataFolder_), Sidecar::Access::ReadWrite)
            .write(file, step.recNo, before, *step.extrasBefore);
    else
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

namespace {

std::string fullText(const std::string &extra, const std::string &field)
{
    return extra.empty() ? ansiToUtf8(field) : extra;
}

} // namespace

std::string ItemCommands::currentApptTitle() const
{
    return fullText(CurrentApptExtras.title, CurrentAppt.ApptTitle);
}

std::string ItemCommands::currentApptNotes() const
{
    return fullText(CurrentApptExtras.notes, CurrentAppt.ApptNotes);
}

std::string ItemCommands::currentToDoTitle() const
{
    return fullText(CurrentToDoExtras.title, CurrentToDo.ToDoTitle);
}

std::string ItemCommands::currentToDoNotes() const
{
    return fullText(CurrentToDoExtras.notes, CurrentToDo.ToDoNotes);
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

namespace dayvex {

void ItemCommands::selectAppt(int recNo, std::string_view /*recurrenceId*/)
{
    selectAppt(recNo);
}

void ItemCommands::selectToDo(int recNo, std::string_view /*recurrenceId*/)
{
    selectToDo(recNo);
}

bool ItemCommands::currentApptRepeats() const
{
    return false;
}

bool ItemCommands::currentToDoRepeats() const
{
    return false;
}

RepeatRule ItemCommands::currentApptRule() const
{
    return {};
}

RepeatRule ItemCommands::currentToDoRule() const
{
    return {};
}

void ItemCommands::saveAppt(const EnteredAppt &entered, OccurrenceScope /*scope*/)
{
    saveAppt(entered);
}

void ItemCommands::saveToDo(const EnteredToDo &entered, OccurrenceScope /*scope*/)
{
    saveToDo(entered);
}

void ItemCommands::apptDone(int recNo, std::string_view /*recurrenceId*/, OccurrenceScope)
{
    apptDone(recNo);
}

void ItemCommands::toDoDone(int recNo, std::string_view /*recurrenceId*/, OccurrenceScope)
{
    toDoDone(recNo);
}

void ItemCommands::deleteAppt(int recNo, std::string_view /*recurrenceId*/, OccurrenceScope)
{
    deleteAppt(recNo);
}

void ItemCommands::deleteToDo(int recNo, std::string_view /*recurrenceId*/, OccurrenceScope)
{
    deleteToDo(recNo);
}

} // namespace dayvex
