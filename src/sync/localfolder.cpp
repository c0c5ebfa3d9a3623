/*
 * Holds a folder's appointments, to-dos and journal days in memory while a sync compares and
 * changes them. A record is known by its index in its vector, which its extras and sidecar row
 * share; a journal day is known by its day number. read() loads everything and forgets pending
 * changes; the changing methods touch memory only and mark what they changed. stage() then hands
 * the changed files to a FolderChange, writeRows() brings the sidecar's rows up to date, and
 * written() clears the file marks. Content hashes are cached, so changing an existing item must
 * drop its cached hash.
 */
#include "sync/localfolder.h"

#include "editors/timetexts.h"
#include "items/itemcalendar.h"
#include "items/seriessplits.h"
#include "items/seriestext.h"
#include "items/timeofday.h"
#include "journal/journalfile.h"
#include "platform/clock.h"
#include "sync/syncengine.h"
#include "sync/syncerror.h"

#include <sys/stat.h>

namespace dayvex {

namespace {

// The mark goes in front and the cut comes last, so a long title loses its end and never the mark.
// Sizes are in bytes: a marked to-do title of 60 bytes is cut to 50.
std::string conflictTitle(const std::string &title, std::size_t capacity)
{
    std::string t = kConflictCopyPrefix + title;
    if (t.size() > capacity)
        t.resize(capacity);
    return t;
}

// Only builds the error; the caller throws it. The limit matches RecNo, an int16 that numbers
// positions from 0 to 32767.
ESyncError full(const std::string &path)
{
    return ESyncError(path +
                      " is full (32768 items): the server's new items do not fit. Back up and "
                      "restore to purge the deleted items, then synchronize again.");
}

// Builds the whole file, record after record at a fixed size: to-do 3 starts at byte 3 * 319 =
// 957. Each RecNo is set to the record's index on the way, which is why the records are not const
// and why appended ones need no number before.
template <class Record> std::string recordBytes(std::vector<Record> &records)
{
    std::string bytes(records.size() * Record::kSize, '\0');
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].RecNo = static_cast<std::int16_t>(i);
        records[i].encode(reinterpret_cast<std::uint8_t *>(bytes.data() + i * Record::kSize));
    }
    return bytes;
}

bool sameTimeOfDay(std::string_view a, std::string_view b)
{
    const std::optional<TimeOfDay> x = timeOfDayIn(a);
    const std::optional<TimeOfDay> y = timeOfDayIn(b);
    if (x && y)
        return x->hour == y->hour && x->minute == y->minute;
    // No time of day on either side: both stand for an all-day item.
    return !x && !y;
}

// What the sidecar holds of each record that still stands against it.
template <class Record>
std::vector<std::optional<ItemExtras>>
extrasOfRecords(const ExtrasTable &table, const std::vector<Record> &records,
                std::set<int> &startUnseen, std::set<int> &unstanding)
{
    std::vector<std::optional<ItemExtras>> out(records.size());
    startUnseen.clear();
    unstanding.clear();
    // With no rows at all the two sets stay empty and no record has extras.
    if (table.empty())
        return out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int pos = static_cast<int>(i);
        out[i] = table.extrasOf(pos, projectionOf(records[i]));
        if (!out[i]) {
            // Changed by another program past what the sidecar still takes for the same item:
            // the sync knows the record by its position still, and where the position's member
            // is the row's (see keepCalendarsOf), its text is the calendar the next version
            // changes.
            const std::vector<const SidecarRow *> rows = table.rowsAt(pos);
            if (rows.empty() || rows.front()->extras.icalText.empty())
                continue;
            // Only the UID and the calendar text are taken over, not the row's titles, end or
            // other extras, since the row no longer matches the record. The position stays in
            // unstanding until keepCalendarsOf decides whose calendar it is.
            out[i].emplace();
            out[i]->uid = rows.front()->extras.uid;
            out[i]->icalText = rows.front()->extras.icalText;
            unstanding.insert(pos);
        }
        // Reached by unstanding rows too. A position noted here makes calendarText tell
        // itemCalendar that the record's start was not seen by the sidecar.
        if (!startSeen(table, pos, projectionOf(records[i])))
            startUnseen.insert(pos);
    }
    return out;
}

// A split stopped between its two writes left the old series whole: it is ended here as every
// reader ends it (see SplitEnds), and its row is written with the sync's changes, so that the
// server gets it ended too and the split is whole on disk.
template <class Record>
void endSplitSeries(const std::vector<Record> &records,
                    std::vector<std::optional<ItemExtras>> &extras, const std::set<int> &unstanding,
                    std::set<int> &rows)
{
    SplitEnds splits;
    // Two passes, because the series to end may come before or after the record it was split into:
    // every text is noted first, and only then is any series ended. Deleted records are not noted,
    // so a deleted second half does not end the first. Unstanding rows are left out of both
    // passes, as their calendar may belong to another item.
    for (std::size_t i = 0; i < extras.size() && i < records.size(); ++i)
        if (extras[i] && !unstanding.count(static_cast<int>(i)) &&
            !hasStatus(projectionOf(records[i]).status, ItemStatus::Deleted))
            splits.note(extras[i]->icalText);
    if (splits.empty())
        return;
    for (std::size_t i = 0; i < extras.size(); ++i)
        if (extras[i] && !unstanding.count(static_cast<int>(i)))
            if (std::string ended = splits.endedText(extras[i]->icalText); !ended.empty()) {
                extras[i]->icalText = std::move(ended);
                rows.insert(static_cast<int>(i));
            }
}

// The extras vector may be shorter than the records, as it grows only when something is stored, so
// a position past its end simply has no extras.
const ItemExtras *present(const std::vector<std::optional<ItemExtras>> &extras, int pos)
{
    if (pos < 0 || pos >= static_cast<int>(extras.size()) || !extras[static_cast<std::size_t>(pos)])
        return nullptr;
    return &*extras[static_cast<std::size_t>(pos)];
}

// Writes the marked rows and empties the set. The projection is taken from the record as it is
// now, since the next read looks the row up by the record's projection. Extras that hold nothing
// beyond the record have their row removed, so no stale row stays behind.
template <class Record>
void putRows(Sidecar &sidecar, ItemFile file, const std::vector<Record> &records,
             const std::vector<std::optional<ItemExtras>> &extras, std::set<int> &positions)
{
    for (int pos : positions) {
        const ItemExtras *x = present(extras, pos);
        if (pos >= static_cast<int>(records.size()))
            continue;
        if (x && !x->holdsNothingMore())
            sidecar.put({file, pos, projectionOf(records[static_cast<std::size_t>(pos)]), *x});
        else
            sidecar.remove(file, pos);
    }
    positions.clear();
}

} // namespace

// The two files are built from folder_, so folder_ has to be declared before them in the class.
// Nothing is loaded until read().
LocalFolder::LocalFolder(const std::string &folder, bool twentyFourHour)
    : twentyFourHour_(twentyFourHour)
    , folder_(folder)
    , appts_(folder_.appts())
    , toDos_(folder_.toDos())
{}

// May be called again: it replaces all that is in memory and discards changes not yet written.
// Only uids_ is kept from the first call.
void LocalFolder::read()
{
    appts_.createIfMissing();
    toDos_.createIfMissing();
    appt = appts_.readAll();
    toDo = toDos_.readAll();
    {
        // The block closes the read-only sidecar as soon as both tables are taken. The
        // start-unseen and unstanding sets are refilled here as well.
        const Sidecar sidecar(folder_, Sidecar::Access::ReadOnly);
        apptExtras_ = extrasOfRecords(sidecar.table(ItemFile::Appointments, true), appt,
                                      apptStartUnseen_, apptUnstanding_);
        toDoExtras_ = extrasOfRecords(sidecar.table(ItemFile::ToDos, true), toDo, toDoStartUnseen_,
                                      toDoUnstanding_);
    }
    apptRows_.clear();
    toDoRows_.clear();
    // The UIDs an export gave the items before they synced, taken from the files as the
    // sync found them (its own writes make new files).
    if (!uids_)
        uids_.emplace(folder_.path());
    journal.clear();
    for (JournalDay &d : journalDays(folder_.path()))
        journal[static_cast<int>(dayOf(d.date))] = std::move(d.text);
    apptChanged_ = toDoChanged_ = false;
    journalWritten_.clear();
    journalRemoved_.clear();
    contentCache_.clear();
    held_.clear();
}

// Also answers true for what does not exist: a position outside the file, a journal day with no
// entry or with empty text, and the server-only kind. Callers can therefore ask about a remembered
// position without checking its range.
bool LocalFolder::deleted(SyncKind kind, int pos) const
{
    switch (kind) {
    case SyncKind::Appointment:
        return pos < 0 || pos >= static_cast<int>(appt.size()) ||
               appt[static_cast<std::size_t>(pos)].ApptStatus == statusCode(ItemStatus::Deleted);
    case SyncKind::ToDo:
        return pos < 0 || pos >= static_cast<int>(toDo.size()) ||
               toDo[static_cast<std::size_t>(pos)].ToDoStatus == statusCode(ItemStatus::Deleted);
    case SyncKind::Journal: {
        const auto it = journal.find(pos);
        return it == journal.end() || it->second.empty();
    }
    case SyncKind::ServerOnly:
        break;
    }
    return true;
}

// Unlike deleted(), this throws std::out_of_range for a record position outside the file. Journal
// days pass, as they are keyed by their day number.
bool LocalFolder::validDate(SyncKind kind, int pos) const
{
    if (kind == SyncKind::Appointment)
        return isValidDateTime(appt.at(static_cast<std::size_t>(pos)).ApptDate);
    if (kind == SyncKind::ToDo)
        return isValidDateTime(toDo.at(static_cast<std::size_t>(pos)).ToDoDate);
    return true;
}

// Zero stands for no item. A record marked deleted still has a hash, and since the status is part
// of it, the marking changes the hash.
ItemHash LocalFolder::localHash(SyncKind kind, int pos) const
{
    switch (kind) {
    case SyncKind::Appointment:
        return pos >= 0 && pos < static_cast<int>(appt.size())
                   ? apptHash(appt[static_cast<std::size_t>(pos)], extras(kind, pos))
                   : 0;
    case SyncKind::ToDo:
        return pos >= 0 && pos < static_cast<int>(toDo.size())
                   ? toDoHash(toDo[static_cast<std::size_t>(pos)], extras(kind, pos))
                   : 0;
    case SyncKind::Journal: {
        const auto it = journal.find(pos);
        return it == journal.end() ? 0 : journalHash(it->second);
    }
    case SyncKind::ServerOnly:
        break;
    }
    return 0;
}

// Records go through itemCalendar with their extras, so a kept calendar text can take part. The
// last argument is false where the sidecar has not seen the record's present start. The item has
// to exist, or at() throws.
std::string LocalFolder::calendarText(SyncKind kind, int pos, const std::string &uid,
                                      DateTime stamp) const
{
    switch (kind) {
    case SyncKind::Appointment:
        return itemCalendar(appt.at(static_cast<std::size_t>(pos)), extras(kind, pos), uid, stamp,
                            !apptStartUnseen_.count(pos));
    case SyncKind::ToDo:
        return itemCalendar(toDo.at(static_cast<std::size_t>(pos)), extras(kind, pos), uid, stamp,
                            !toDoStartUnseen_.count(pos));
    default:
        break;
    }
    // For a journal, pos is the day number and so converts straight to its date. The component
    // needs the header and footer around it to be a whole calendar.
    std::string text = calendarHeader();
    text += journalComponent(static_cast<DateTime>(pos), journal.at(pos), uid, stamp);
    text += calendarFooter();
    return text;
}

std::optional<ItemChanges> LocalFolder::changesSince(SyncKind kind, int pos,
                                                     const std::string &synced) const
{
    // No answer, rather than "nothing changed", when the synced text does not hold a single item
    // or holds one of another kind: there is nothing to compare with.
    const std::optional<ImportedItem> before = singleItemOf(synced);
    if (!before || syncKindOf(before->kind) != kind)
        return std::nullopt;
    // Times are compared as minutes of the day, not as text: 13:30 gives 13 * 60 + 30 = 810
    // however it is written. Two texts without a time both give nullopt and count as equal, so an
    // all-day item does not look moved.
    const auto minutes = [](std::string_view time) -> std::optional<int> {
        if (const std::optional<TimeOfDay> t = timeOfDayIn(time))
            return t->hour * 60 + t->minute;
        return std::nullopt;
    };
    ItemChanges changed;
    switch (kind) {
    case SyncKind::Appointment: {
        const TApptRecord &r = appt.at(static_cast<std::size_t>(pos));
        changed.title = r.ApptTitle != before->title;
        changed.notes = r.ApptNotes != before->notes;
        changed.start = dayOf(r.ApptDate) != dayOf(before->date) ||
                        minutes(r.ApptTime) != minutes(before->time);
        changed.status = r.ApptStatus != before->status;
        break;
    }
    case SyncKind::ToDo: {
        const TToDoRecord &r = toDo.at(static_cast<std::size_t>(pos));
        changed.title = r.ToDoTitle != before->title;
        changed.notes = r.ToDoNotes != before->notes;
        // A to-do has no time field, so its start is compared by day alone.
        changed.start = dayOf(r.ToDoDate) != dayOf(before->date);
        changed.status = r.ToDoStatus != before->status;
        break;
    }
    default:
        changed.notes = journal.at(pos) != before->notes;
        break;
    }
    return changed;
}

// Hashes the item after a trip through its own calendar text, so that whatever such a text cannot
// carry is lost here just as it is for an item read from the server. The result is cached, a
// failure too: a text that cannot be read back, or that gives other than one item, stays 0 until
// the cache entry is dropped.
ItemHash LocalFolder::content(SyncKind kind, int pos)
{
    const ItemKey key{kind, pos};
    if (const auto it = contentCache_.find(key); it != contentCache_.end())
        return it->second;
    // Any valid stamp serves: the stamp is not part of the content.
    ItemHash h = 0;
    try {
        const ImportPlan plan = planImport(calendarText(kind, pos, "x", kDay18991230), today());
        if (plan.items.size() == 1)
            h = contentHash(plan.items.front());
    } catch (const ECalendarError &) {
        // An item whose calendar text cannot be read back matches nothing.
    }
    contentCache_[key] = h;
    return h;
}

// Replaces an existing record with the item, fields and extras together; at() throws if the
// position does not exist, so append() adds the empty record first. For a journal the notes become
// the day's text.
void LocalFolder::write(SyncKind kind, int pos, const ImportedItem &item)
{
    contentCache_.erase({kind, pos});
    switch (kind) {
    case SyncKind::Appointment: {
        TApptRecord &r = appt.at(static_cast<std::size_t>(pos));
        r.ApptDate = item.date;
        // A time that did not change keeps its text; another is written in the form the
        // user chose, as the editor would have written it.
        if (!sameTimeOfDay(r.ApptTime, item.time))
            r.ApptTime = timeTextForDisplay(item.time, twentyFourHour_);
        r.ApptTitle = item.title;
        r.ApptNotes = item.notes;
        r.ApptStatus = item.status;
        apptChanged_ = true;
        // After an append the extras are one or more entries short of the records; they are
        // brought to the same length before the position is used.
        apptExtras_.resize(appt.size());
        apptExtras_.at(static_cast<std::size_t>(pos)) = item.extras;
        // The start and the extras now come from the same item, so an earlier mark of an unseen
        // start no longer holds.
        apptStartUnseen_.erase(pos);
        // Marked even when the item has no extras worth keeping, so that putRows removes a row
        // left from the former version.
        apptRows_.insert(pos);
        break;
    }
    case SyncKind::ToDo: {
        TToDoRecord &r = toDo.at(static_cast<std::size_t>(pos));
        r.ToDoDate = item.date;
        r.ToDoStatus = item.status;
        r.ToDoTitle = item.title;
        r.ToDoNotes = item.notes;
        toDoChanged_ = true;
        toDoExtras_.resize(toDo.size());
        toDoExtras_.at(static_cast<std::size_t>(pos)) = item.extras;
        toDoStartUnseen_.erase(pos);
        toDoRows_.insert(pos);
        break;
    }
    default:
        writeJournal(pos, item.notes);
        break;
    }
}

// Loads the day from disk once and remembers the answer, refused or not, until the next read().
bool LocalFolder::journalHeld(int day)
{
    const auto known = held_.find(day);
    if (known != held_.end())
        return known->second;
    const bool refused =
        journalSaveRefused(loadJournal(folder_.journalDay(static_cast<DateTime>(day))));
    held_[day] = refused;
    return refused;
}

// A day is in at most one of the two sets, so the last change wins and stage() never both writes a
// day's file and puts it aside.
void LocalFolder::writeJournal(int day, const std::string &text)
{
    contentCache_.erase({SyncKind::Journal, day});
    journal[day] = text;
    journalWritten_.insert(day);
    journalRemoved_.erase(day);
}

// Returns where the item now is: with 5 records, the new one is at position 5. The limit is
// checked before the vector grows, so a full file throws with nothing changed. A journal day is
// not added beside an existing one: its text is replaced, and the day number is returned.
int LocalFolder::append(SyncKind kind, const ImportedItem &item)
{
    switch (kind) {
    case SyncKind::Appointment:
        if (appt.size() >= static_cast<std::size_t>(ApptFile::kMaxRecords))
            throw full(appts_.path());
        appt.emplace_back();
        write(kind, static_cast<int>(appt.size() - 1), item);
        return static_cast<int>(appt.size() - 1);
    case SyncKind::ToDo:
        if (toDo.size() >= static_cast<std::size_t>(ToDoFile::kMaxRecords))
            throw full(toDos_.path());
        toDo.emplace_back();
        write(kind, static_cast<int>(toDo.size() - 1), item);
        return static_cast<int>(toDo.size() - 1);
    default: {
        const int day = static_cast<int>(dayOf(item.date));
        writeJournal(day, item.notes);
        return day;
    }
    }
}

namespace {

// The extras of a conflict copy: the local version's, as a new item of its own under uid (no
// calendar as read, which names the original), its whole title marked too. A series stays a
// series, its text the local one under the copy's UID.
std::optional<ItemExtras> conflictExtras(const ItemExtras *local, const std::string &uid)
{
    if (!local)
        return std::nullopt;
    ItemExtras copy = *local;
    copy.uid.clear();
    copy.icalText.clear();
    // The UID inside the calendar text and the one in the extras have to change together, or the
    // copy would still name the original.
    if (isSeries(*local)) {
        copy.uid = uid;
        copy.icalText = withUid(local->icalText, uid);
    }
    // An empty title means the extras hold no longer title, and the record's own is already
    // marked. The title here is not cut to the record's capacity.
    if (!copy.title.empty())
        copy.title = kConflictCopyPrefix + copy.title;
    return copy;
}

} // namespace

// Copies a local record to the end of its file and leaves the original in place, for the caller to
// overwrite. Journals are not handled here.
void LocalFolder::appendConflictCopy(SyncKind kind, int pos)
{
    if (kind == SyncKind::Appointment) {
        if (appt.size() >= static_cast<std::size_t>(ApptFile::kMaxRecords))
            throw full(appts_.path());
        TApptRecord copy = appt.at(static_cast<std::size_t>(pos));
        copy.ApptTitle = conflictTitle(copy.ApptTitle, TApptRecord::kTitleCapacity);
        // The extras go in before the record, because appt.size() is still the position the copy
        // will get. With 5 records and 2 extras, the extras are first filled up to 5, the copy's
        // become entry 5, and the record then lands at 5 too. Pushing the record first would shift
        // both the entry and the UID by one.
        apptExtras_.resize(appt.size());
        apptExtras_.push_back(
            conflictExtras(extras(kind, pos), uids_->appointment(static_cast<int>(appt.size()))));
        appt.push_back(copy);
        apptRows_.insert(static_cast<int>(appt.size() - 1));
        apptChanged_ = true;
    } else if (kind == SyncKind::ToDo) {
        if (toDo.size() >= static_cast<std::size_t>(ToDoFile::kMaxRecords))
            throw full(toDos_.path());
        TToDoRecord copy = toDo.at(static_cast<std::size_t>(pos));
        copy.ToDoTitle = conflictTitle(copy.ToDoTitle, TToDoRecord::kTitleCapacity);
        toDoExtras_.resize(toDo.size());
        toDoExtras_.push_back(
            conflictExtras(extras(kind, pos), uids_->toDo(static_cast<int>(toDo.size()))));
        toDo.push_back(copy);
        toDoRows_.insert(static_cast<int>(toDo.size() - 1));
        toDoChanged_ = true;
    }
}

// The same for an item that is not in the folder's records, going through append().
void LocalFolder::appendConflictCopy(SyncKind kind, ImportedItem item)
{
    item.title = conflictTitle(item.title, kind == SyncKind::ToDo ? TToDoRecord::kTitleCapacity
                                                                  : TApptRecord::kTitleCapacity);
    // The position append() will give the item, needed beforehand because the copy's UID is made
    // from it.
    const int at = static_cast<int>(kind == SyncKind::ToDo ? toDo.size() : appt.size());
    if (std::optional<ItemExtras> x = conflictExtras(
            &item.extras, kind == SyncKind::ToDo ? uids_->toDo(at) : uids_->appointment(at)))
        item.extras = std::move(*x);
    append(kind, item);
}

// A record keeps its place and only changes status, so the positions of those after it, by which
// the sync and the sidecar know them, do not move. A journal day leaves memory at once, and
// stage() puts its file aside.
void LocalFolder::markDeleted(SyncKind kind, int pos)
{
    contentCache_.erase({kind, pos});
    if (kind == SyncKind::Appointment) {
        appt.at(static_cast<std::size_t>(pos)).ApptStatus =
            std::string(statusCode(ItemStatus::Deleted));
        apptChanged_ = true;
        apptRows_.insert(pos); // the row follows its record, for Display All to bring it back
    } else if (kind == SyncKind::ToDo) {
        toDo.at(static_cast<std::size_t>(pos)).ToDoStatus =
            std::string(statusCode(ItemStatus::Deleted));
        toDoChanged_ = true;
        toDoRows_.insert(pos);
    } else {
        journal.erase(pos);
        journalWritten_.erase(pos);
        journalRemoved_.insert(pos);
    }
}

// Stages each changed record file as a whole and leaves unchanged ones alone. A day in
// journalWritten_ always has its text in journal, since markDeleted takes it out of both. The
// marks are left standing; written() clears them.
void LocalFolder::stage(FolderChange &change)
{
    if (apptChanged_)
        change.stage(appts_.path(), recordBytes(appt));
    if (toDoChanged_)
        change.stage(toDos_.path(), recordBytes(toDo));
    if (!journalWritten_.empty())
        folder_.makeJournalFolder();
    for (int day : journalWritten_)
        change.stage(folder_.journalDay(static_cast<DateTime>(day)), journal.at(day));
    for (int day : journalRemoved_) {
        // A journal day deleted on the server is put aside, not destroyed.
        const std::string name = folder_.journalDay(static_cast<DateTime>(day));
        struct stat st
        {
        };
        // A day without a file has nothing to put aside. lstat looks at the name itself, so a link
        // whose target is gone still counts as present.
        if (::lstat(name.c_str(), &st) == 0)
            change.move(name, DataFolder::journalSetAside(name));
    }
}

// To be called once the staged change has taken effect; before that, the marks are what a further
// stage() would go by. The sidecar's marks are separate and are cleared in writeRows().
void LocalFolder::written()
{
    apptChanged_ = toDoChanged_ = false;
    journalWritten_.clear();
    journalRemoved_.clear();
}

// A UID already held in the extras wins, so the item keeps its identity; otherwise one is made
// from its position. That needs uids_, which is empty until the first read().
std::string LocalFolder::newUid(SyncKind kind, int pos) const
{
    if (const ItemExtras *x = extras(kind, pos); x && !x->uid.empty())
        return x->uid;
    return kind == SyncKind::Appointment ? uids_->appointment(pos) : uids_->toDo(pos);
}

// The pointer leads into the extras vector: a later append, write or keepCalendar may resize it
// and leave the pointer dangling.
const ItemExtras *LocalFolder::extras(SyncKind kind, int pos) const
{
    if (kind == SyncKind::Appointment)
        return present(apptExtras_, pos);
    if (kind == SyncKind::ToDo)
        return present(toDoExtras_, pos);
    return nullptr;
}

bool LocalFolder::keepsCalendar(SyncKind kind, int pos) const
{
    const ItemExtras *x = extras(kind, pos);
    return x && !x->icalText.empty();
}

// Stores the calendar text with the item's extras, creating them if there are none, and marks the
// row for writing. An existing UID is not replaced. Journals and positions outside the file are
// ignored.
void LocalFolder::keepCalendar(SyncKind kind, int pos, const std::string &text,
                               const std::string &uid)
{
    std::vector<std::optional<ItemExtras>> *extras = nullptr;
    std::set<int> *rows = nullptr;
    std::size_t count = 0;
    if (kind == SyncKind::Appointment) {
        extras = &apptExtras_;
        rows = &apptRows_;
        count = appt.size();
    } else if (kind == SyncKind::ToDo) {
        extras = &toDoExtras_;
        rows = &toDoRows_;
        count = toDo.size();
    }
    if (!extras || pos < 0 || static_cast<std::size_t>(pos) >= count)
        return;
    extras->resize(count);
    std::optional<ItemExtras> &x = extras->at(static_cast<std::size_t>(pos));
    if (!x)
        x.emplace();
    x->icalText = text;
    if (x->uid.empty())
        x->uid = uid;
    contentCache_.erase({kind, pos});
    rows->insert(pos);
}

// Settles which kept calendars belong to their records, given the UID of the member each item is
// tied to. It has to come after read(), which fills the unstanding sets, and before texts are made
// from the extras.
void LocalFolder::keepCalendarsOf(const std::map<ItemKey, std::string> &memberUids)
{
    const auto check = [&](SyncKind kind, const auto &records,
                           std::vector<std::optional<ItemExtras>> &extras,
                           std::set<int> &unstanding, std::set<int> &rows) {
        for (std::size_t i = 0; i < extras.size(); ++i) {
            std::optional<ItemExtras> &x = extras[i];
            const int pos = static_cast<int>(i);
            if (!x)
                continue;
            const auto member = memberUids.find({kind, pos});
            // A row that no longer stands counts only where its UID names the member.
            const bool another = member == memberUids.end() || x->uid.empty()
                                     ? unstanding.count(pos) > 0
                                     : x->uid != member->second;
            // If the row at position 7 names UID "a" and its member is "b", the calendar and UID
            // are dropped. The other extras stay if the row still stands; an unstanding one had
            // nothing but those two, so it goes entirely.
            if (another) {
                // Another item's calendar and UID (a row left where another record now is):
                // not this item's to send.
                x->icalText.clear();
                x->uid.clear();
                if (unstanding.count(pos))
                    x.reset();
            }
        }
        // The calendars that are the items' own: a split stopped between its two writes ends
        // the series it came from here too.
        endSplitSeries(records, extras, unstanding, rows);
        // Cleared only now, as endSplitSeries still skips these positions.
        unstanding.clear();
    };
    check(SyncKind::Appointment, appt, apptExtras_, apptUnstanding_, apptRows_);
    check(SyncKind::ToDo, toDo, toDoExtras_, toDoUnstanding_, toDoRows_);
    // Texts may have changed at many positions, so the whole cache goes.
    contentCache_.clear();
}

// Needs a sidecar open for writing, and the records in their final form, since each row stores its
// record's projection.
void LocalFolder::writeRows(Sidecar &sidecar)
{
    putRows(sidecar, ItemFile::Appointments, appt, apptExtras_, apptRows_);
    putRows(sidecar, ItemFile::ToDos, toDo, toDoExtras_, toDoRows_);
}

} // namespace dayvex
