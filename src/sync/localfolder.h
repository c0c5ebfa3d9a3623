#pragma once

#include "items/componentmerge.h"
#include "items/icalendar.h"
#include "platform/datetime.h"
#include "store/datafolder.h"
#include "store/folderchange.h"
#include "store/recordfile.h"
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
};

} // namespace dayvex
