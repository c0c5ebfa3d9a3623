#pragma once

#include "items/componentmerge.h"
#include "items/icalendar.h"
#include "platform/datetime.h"
#include "store/datafolder.h"
#include "store/folderchange.h"
#include "store/recordfile.h"
#include "store/sidecar.h"
#include "sync/itemhash.h"
#include "sync/syncstate.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dayvex {

// An item of the data folder as the sync state names it: its kind and its position (a
// journal's day number).
using ItemKey = std::pair<SyncKind, int>;

// The data folder as the sync sees it: both data files read whole and the journal days, with
// the changes the sync makes kept in memory until write() puts them on disk together.
class LocalFolder final
{
public:
    LocalFolder(const std::string &folder, bool twentyFourHour);

    void read();

    bool deleted(SyncKind kind, int pos) const;

    bool validDate(SyncKind kind, int pos) const;

    // The hash of the item's local fields; 0 for a record past the end of its file.
    ItemHash localHash(SyncKind kind, int pos) const;

    // The calendar text that carries the item, under the given UID.
    std::string calendarText(SyncKind kind, int pos, const std::string &uid, DateTime stamp) const;

    // The fields of the item at pos that differ from what the calendar text, as last synced,
    // gave the record; none where that text cannot be read as one item of the same kind.
    std::optional<ItemChanges> changesSince(SyncKind kind, int pos,
                                            const std::string &synced) const;

    // The hash of the item as a calendar would bring it back.
    ItemHash content(SyncKind kind, int pos);

    void write(SyncKind kind, int pos, const ImportedItem &item);

    // Whether the day's journal file may not be written over, as the editor would refuse to
    // save it.
    bool journalHeld(int day);

    void writeJournal(int day, const std::string &text);

    // Appends a new record for the item (a journal goes to its day); returns its position.
    int append(SyncKind kind, const ImportedItem &item);

    // A new record holding the local version of the item at pos, its title marked.
    void appendConflictCopy(SyncKind kind, int pos);
    // A new record holding an item of the local version that lost to the server's (an
    // occurrence of a series changed on both sides), its title marked as a conflict copy's.
    void appendConflictCopy(SyncKind kind, ImportedItem item);

    void markDeleted(SyncKind kind, int pos);

    // Stages every change in change, to be put on disk as one: each file replaced whole (a
    // staged file renamed over it) once the commit point, which the sync state's transaction
    // is, lists the renames. A sync killed at any moment leaves every file and the sync state
    // either as they were or as the sync made them, all together.
    void stage(FolderChange &change);

    // What stage() put in a change is on disk.
    void written();

    // The UID an item that never synced goes to the server with: the one export gives it.
    std::string newUid(SyncKind kind, int pos) const;

    // What the sidecar holds of an appointment or to-do item beyond its record (none for a
    // journal day, or an item it knows nothing of). The sync's changes of them are kept in
    // memory with the records', and written by writeRows.
    const ItemExtras *extras(SyncKind kind, int pos) const;
    // Whether the item's calendar as last read (or sent) is kept, for the next version to
    // change only what Dayvex changed.
    bool keepsCalendar(SyncKind kind, int pos) const;
    // The server's text of the item becomes its calendar as last read, and the member's UID
    // its UID where it has none.
    void keepCalendar(SyncKind kind, int pos, const std::string &text, const std::string &uid);
    // Drops the calendars as read (and UIDs) that belong to another member than the one the
    // sync state pairs with the item's position (memberUids: the members' UIDs by position):
    // rows the sidecar kept where other records now are. Called once after read(); it also
    // ends each series where a split from it stands (see SplitEnds), its row to be written.
    void keepCalendarsOf(const std::map<ItemKey, std::string> &memberUids);
    bool rowsPending() const { return !apptRows_.empty() || !toDoRows_.empty(); }
    // Writes the sidecar rows of the items the sync changed (in the caller's transaction where
    // the sidecar shares one), each with the record's fields as staged.
    void writeRows(Sidecar &sidecar);

    std::vector<TApptRecord> appt;
    std::vector<TToDoRecord> toDo;
    std::map<int, std::string> journal; // day -> text

private:
    bool twentyFourHour_ = false;
    DataFolder folder_;
    ApptFile appts_;
    ToDoFile toDos_;
    bool apptChanged_ = false;
    bool toDoChanged_ = false;
    std::set<int> journalWritten_;
    std::set<int> journalRemoved_;
    std::map<ItemKey, ItemHash> contentCache_;
    std::optional<ItemUids> uids_;
    std::map<int, bool> held_; // day -> whether its journal file may not be written over
    std::vector<std::optional<ItemExtras>> apptExtras_; // by position, beside appt
    std::vector<std::optional<ItemExtras>> toDoExtras_;
    // Positions whose start another program moved behind the sidecar's back (see startSeen).
    std::set<int> apptStartUnseen_;
    std::set<int> toDoStartUnseen_;
    // Positions whose extras hold only the calendar of a row that no longer stands.
    std::set<int> apptUnstanding_;
    std::set<int> toDoUnstanding_;
    std::set<int> apptRows_; // positions whose sidecar rows are to be written
    std::set<int> toDoRows_;
};

} // namespace dayvex
