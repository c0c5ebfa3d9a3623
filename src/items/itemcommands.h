#pragma once

#include "platform/datetime.h"
#include "store/apptrecord.h"
#include "store/itemextras.h"
#include "store/recordfile.h"
#include "store/todorecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dayvex {

// What the user left in the appointment editor when choosing Save. The texts are code page
// 1252, or UTF-8 where `utf8` is set: an editor that takes any character gives its full title
// (up to 255 characters) and notes (up to 32,000) in UTF-8, and the record gets their code-page
// 1252 projection (the nearest letter or "?", cut to 50 and 255 bytes) while the sidecar keeps
// them whole.
struct EnteredAppt
{
    std::string dateText; // as typed in the date edit
    std::string timeText; // the time as the record keeps it; empty for an all-day appointment
    std::string title;    // cut to the record's capacity on Save
    std::string notes;    // as the record keeps them
    bool done = false;    // the Status choice: Done rather than Active
    bool utf8 = false;    // title and notes are UTF-8 (see above)
    // The end time as the time box gives it ("10:30 am"; empty for none). A time before the
    // start time ends on the next day.
    std::string endTimeText{};
    // An all-day appointment's last day as typed in the date edit (empty: the start day only).
    std::string endDateText{};
};

// What the user left in the to-do item editor when choosing Save (texts as in EnteredAppt).
struct EnteredToDo
{
    std::string dateText;
    std::string title;
    std::string notes;
    std::string priority; // the stored code of the chosen priority
    bool utf8 = false;
    std::string dueDateText{}; // as typed in the date edit; empty for no due date
};

// The commands on appointments and to-do items, and the state they hand over between the main
// window and the editors. One object serves a run (the main window owns it); every test makes
// its own on a folder of its own.
//
// The object names the data folder and the two data files in it, so every window that reads or
// writes items (lists, editors, printing, backup) reaches the files through it:
//
//     ItemCommands items(folder);
//     items.apptFile().read(recNo, record);
//
// The hand-over members keep the names of the program's design. A command works on the record
// at the position the main window's selected line names; the editors show what the buffers
// hold and give what the user entered back to saveAppt() or saveToDo(). Failing commands throw
// (a date that is no date, a data file that cannot be written) before anything is written, and
// leave the buffers as they were.
class ItemCommands final
{
public:
    explicit ItemCommands(const std::string &dataFolder = {});

    // The folder of the data files, with its trailing separator ("" for the current folder).
    void setDataFolder(const std::string &folder);
    const std::string &dataFolder() const { return dataFolder_; }
    ApptFile apptFile() const; // dataFolder() + "ApptList.dat"
    ToDoFile toDoFile() const; // dataFolder() + "ToDoList.dat"
    // Creates whichever of the two data files is missing (the to-do file first).
    void createMissingFiles() const;

    // The record buffers: the record of the selected line, or the one an editor saved last.
    TApptRecord CurrentAppt;
    TToDoRecord CurrentToDo;
    // What the sidecar holds of the buffered records beyond them (full texts, end, zone, due
    // date, completion), as far as it stands against the records; empty for an item without a
    // row and for a new item. The editors show these where they are set; an edit keeps what the
    // editor does not change (the zone, the UID, the calendar text).
    ItemExtras CurrentApptExtras;
    ItemExtras CurrentToDoExtras;
    // Set by New, cleared by Edit, Notes and a successful Save.
    bool NewAppt = false;
    bool NewToDo = false;
    // The position of the record an Edit or Notes works on.
    int EditApptRecNo = 0;
    int EditToDoRecNo = 0;
    // The editor opens on its notes page (Notes) rather than on its item page (Edit).
    bool ApptOpenOnNotes = false;
    bool ToDoOpenOnNotes = false;
    // The edited record's date, converted from a Julian day number where it held one.
    DateTime EditApptDate = 0;
    DateTime EditToDoDate = 0;
    // The calendar's date: a new item starts on it and a to-do item is done on it.
    DateTime SelectedDate = 0;

    // A click on a list line: the record at recNo into the buffer.
    void selectAppt(int recNo);
    void selectToDo(int recNo);

    // New: the editor opens empty on SelectedDate.
    void newAppt();
    void newToDo();
    // Edit (onNotes false) and Notes (onNotes true) of the buffer, the record at recNo.
    void editAppt(int recNo, bool onNotes);
    void editToDo(int recNo, bool onNotes);
    // The date the editor shows: SelectedDate for a new item, else the edited record's date.
    DateTime apptEditorDate() const;
    DateTime toDoEditorDate() const;
    // Whether the buffered appointment is done, for the editor's Status choice.
    bool currentApptDone() const;
    // Whether a Save keeps what the record cannot hold: false where the folder's sidecar can be
    // neither written nor made (a read-only folder), and then the record's projection is all
    // that is kept, as the editor tells the user.
    bool canKeepExtras() const;
    // The full title and notes of the buffered items in UTF-8: the sidecar's where it has them,
    // else the record's own converted.
    std::string currentApptTitle() const;
    std::string currentApptNotes() const;
    std::string currentToDoTitle() const;
    std::string currentToDoNotes() const;

    // Save: a new item is appended, an edited one written over its record. The buffer then
    // holds what was written.
    void saveAppt(const EnteredAppt &entered);
    void saveToDo(const EnteredToDo &entered);
    // Done: the buffered record at recNo marked done; a to-do item is then dated SelectedDate
    // and its completion time (the clock's now) kept, where the folder has a sidecar (the time
    // alone makes none).
    void apptDone(int recNo);
    void toDoDone(int recNo);
    // Delete: the buffered record at recNo marked deleted.
    void deleteAppt(int recNo);
    void deleteToDo(int recNo);

    // Undo of the last Done or Delete: the record is written back with the bytes it had before.
    // Only the last step is kept. A window that marks records by itself (Display All deletes
    // and restores on the files directly) hands its steps in through keepApptUndo() and
    // keepToDoUndo(), with the record before and after the change.
    bool canUndo() const { return undo_.kind != UndoKind::None; }
    // Writes the record back and forgets the step. The record must still hold what the step
    // wrote: where something else changed it since (an edit, a restore, another program), Undo
    // writes nothing, since it would throw that change away, forgets the step and returns false.
    // A write that fails throws and keeps the step, so the user can try again.
    bool undo();
    void keepApptUndo(int recNo, const TApptRecord &before, const TApptRecord &after);
    void keepToDoUndo(int recNo, const TToDoRecord &before, const TToDoRecord &after);
    // The kind of item the next undo() writes back, or None.
    enum class UndoKind { None, Appt, ToDo };
    UndoKind undoKind() const { return undo_.kind; }

private:
    // The commands, written once for both kinds of item (see ItemKind in the source).
    template <class Kind> void select(const Kind &kind, int recNo);
    template <class Kind> void startNew(const Kind &kind);
    template <class Kind> void edit(const Kind &kind, int recNo, bool onNotes);
    template <class Kind> void save(const Kind &kind, const typename Kind::Entered &entered);
    template <class Kind> void markDone(const Kind &kind, int recNo);
    template <class Kind> void markDeleted(const Kind &kind, int recNo);

    // The last undoable step: the record's bytes before and after it. The to-do record is
    // the smaller one, so both kinds fit the appointment's size.
    struct UndoStep
    {
        UndoKind kind = UndoKind::None;
        int recNo = 0;
        std::array<std::uint8_t, TApptRecord::kSize> before{};
        std::array<std::uint8_t, TApptRecord::kSize> after{};
        // The item's extras before the step, written back with its record.
        std::optional<ItemExtras> extrasBefore;
    };
    template <class Record>
    void keepUndo(UndoKind kind, int recNo, const Record &before, const Record &after,
                  std::optional<ItemExtras> extrasBefore = std::nullopt);
    template <class Record> bool writeBack(const RecordFile<Record> &file);

    std::string dataFolder_;
    UndoStep undo_;
};

} // namespace dayvex
