#pragma once

#include "items/occurrencescope.h"
#include "items/repeatrule.h"
#include "platform/datetime.h"
#include "store/apptrecord.h"
#include "store/itemextras.h"
#include "store/recordfile.h"
#include "store/todorecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    // The Repeat control's rule (None: the item does not repeat). An edit that gives back the
    // rule the item had (currentApptRule) keeps the stored rule as it was written; a Custom rule
    // keeps its text whole.
    RepeatRule repeat{};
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
    RepeatRule repeat{};       // as in EnteredAppt
};

// One occurrence of a repeating item as a list line names it: the record's position and the
// occurrence's recurrence id (Occurrence::recurrenceId); its start is the occurrence's own (an
// override's where it was moved).
struct SelectedOccurrence
{
    std::string recurrenceId;
    DateTime start = 0;
    bool operator==(const SelectedOccurrence &) const = default;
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
    // A click on a line of an occurrence of a repeating item (the line's recurrence id; empty
    // selects the item itself, as above). The buffer then holds the occurrence as the line shows
    // it: its date and time, and an override's title and notes; EditApptDate / EditToDoDate
    // become its date on the next Edit. Save, Done and Delete read the record again.
    void selectAppt(int recNo, std::string_view recurrenceId);
    void selectToDo(int recNo, std::string_view recurrenceId);
    // The occurrence the buffer holds; none for the item itself or an item that does not repeat.
    std::optional<SelectedOccurrence> CurrentApptOccurrence;
    std::optional<SelectedOccurrence> CurrentToDoOccurrence;
    // Whether the buffered item repeats (the question of which occurrences is then asked), and
    // its rule as the Repeat control shows it (None for an item that does not repeat).
    bool currentApptRepeats() const;
    bool currentToDoRepeats() const;
    RepeatRule currentApptRule() const;
    RepeatRule currentToDoRule() const;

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
    // Save of an edit of the buffered occurrence (CurrentApptOccurrence; without one, as above):
    // ThisOne writes an override of that occurrence (the record stays); ThisAndFollowing ends
    // the series before it (UNTIL) and appends a new record and row, a series of its own from
    // the entered date on, which the buffer and EditApptRecNo then hold; All changes the series
    // (its start moved by as many days as the entered date lies from the occurrence's, its
    // time, texts and rule as entered). Cancel writes nothing.
    void saveAppt(const EnteredAppt &entered, OccurrenceScope scope);
    void saveToDo(const EnteredToDo &entered, OccurrenceScope scope);
    // Done: the buffered record at recNo marked done; a to-do item is then dated SelectedDate
    // and its completion time (the clock's now) kept, where the folder has a sidecar (the time
    // alone makes none).
    void apptDone(int recNo);
    void toDoDone(int recNo);
    // Delete: the buffered record at recNo marked deleted.
    void deleteAppt(int recNo);
    void deleteToDo(int recNo);
    // Done and Delete of one occurrence (recurrenceId) of the repeating item at recNo:
    //  - ThisOne: Done writes an override of the occurrence that is done (a to-do item's with
    //    STATUS:COMPLETED and its completion time, an appointment's with X-DAYVEX-DONE:TRUE,
    //    as an event has no done state); the next occurrence of a to-do item becomes due.
    //    Delete leaves the occurrence out (EXDATE). The record stays as it is.
    //  - ThisAndFollowing: the series ends with this occurrence (Done: it is done, no later one
    //    follows) or before it (Delete).
    //  - All: the record itself, as Done and Delete above.
    // An empty recurrenceId is the item itself (as above); Cancel writes nothing. Undo takes
    // back the last of these as it takes back any Done or Delete.
    void apptDone(int recNo, std::string_view recurrenceId, OccurrenceScope scope);
    void toDoDone(int recNo, std::string_view recurrenceId, OccurrenceScope scope);
    void deleteAppt(int recNo, std::string_view recurrenceId, OccurrenceScope scope);
    void deleteToDo(int recNo, std::string_view recurrenceId, OccurrenceScope scope);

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
    // The same on repeating items (see saveAppt and apptDone with a scope).
    template <class Kind>
    void selectOccurrence(const Kind &kind, int recNo, std::string_view recurrenceId);
    template <class Kind> RepeatRule currentRule(const Kind &kind) const;
    template <class Kind>
    void keepSeries(const Kind &kind, const typename Kind::Record &record, ItemExtras &extras,
                    const RepeatRule &rule, int position) const;
    template <class Kind>
    void saveOccurrence(const Kind &kind, const typename Kind::Entered &entered,
                        OccurrenceScope scope);
    template <class Kind>
    void changeOccurrence(const Kind &kind, int recNo, std::string_view recurrenceId,
                          OccurrenceScope scope, bool done);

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
