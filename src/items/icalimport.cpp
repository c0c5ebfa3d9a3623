#include "items/icalimport.h"

#include "items/icalparse.h"
#include "journal/journalfile.h"
#include "platform/coretexts.h"
#include "store/datafolder.h"
#include "store/fileio.h"
#include "store/folderchange.h"
#include "store/recordfile.h"
#include "store/sidecar.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace dayvex {

namespace {

// The bytes of a file; none for a missing file. Anything else that keeps it from being read
// (a folder or a named pipe in its place, no permission) is an error that names it.
std::optional<std::string> fileBytes(const std::string &path)
{
    return readWholeFile(path);
}

// The whole records of a data file's bytes: a partial last record is no record, and the first
// new record takes its place.
void keepWholeRecords(std::string &bytes, std::size_t recordSize)
{
    bytes.resize(bytes.size() / recordSize * recordSize);
}

// What makes two items the same for an import: the kind of item ('A' an appointment, 'T' a
// to-do item), the day, the time of day (whatever form its text takes), the title and the notes,
// whole where extras hold them so. Written into key, whose memory serves every item in turn.
std::string_view itemKey(std::string &key, char kind, DateTime date, std::string_view time,
                         std::string_view title, std::string_view notes, const ItemExtras *extras)
{
    if (extras && !extras->title.empty())
        title = extras->title;
    if (extras && !extras->notes.empty())
        notes = extras->notes;
    const auto number = [&key](std::int64_t n) {
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
        key.append(digits, static_cast<std::size_t>(end - digits));
    };
    key.clear();
    key += kind;
    number(dayOf(date));
    key += '\x1F';
    if (const std::optional<TimeOfDay> t = timeOfDayIn(time))
        number(t->hour * 60 + t->minute);
    else
        key += time;
    key += '\x1F';
    key += title;
    key += '\x1F';
    key += notes;
    return key;
}

template <class Record>
std::optional<ItemExtras> extrasAt(const ExtrasTable &table, std::size_t position,
                                   const Record &record)
{
    if (table.empty())
        return std::nullopt;
    return table.extrasOf(static_cast<int>(position), projectionOf(record));
}

// The new content of one data file as an import adds records to it: the file's whole records
// followed by the new ones, written to the change's staged file as they come (in pieces of a good
// size for a write), so that neither the old nor the new content is held twice. The file is
// staged with its first new record only: a file that gains nothing is left as it is.
class RecordAppender final
{
public:
    RecordAppender(FolderChange &change, std::string target, std::size_t recordSize)
        : change_(change)
        , target_(std::move(target))
        , recordSize_(recordSize)
    {
        std::optional<std::string> bytes = fileBytes(target_);
        existed_ = bytes.has_value();
        original_ = std::move(bytes).value_or(std::string());
        keepWholeRecords(original_, recordSize_);
        count_ = original_.size() / recordSize_;
    }

    // The file's records as it was, before anything is added.
    std::string_view original() const { return original_; }
    std::size_t count() const { return count_; }

    void append(const std::uint8_t *record)
    {
        if (!staged_) {
            staged_ = &change_.stage(target_);
            staged_->write(original_);
            original_ = std::string(); // written: its memory goes back
            pending_.reserve(kWriteBytes);
        }
        pending_.append(reinterpret_cast<const char *>(record), recordSize_);
        ++count_;
        if (pending_.size() >= kWriteBytes)
            flush();
    }

    // Finishes the staged file; a folder that lacks the file gets an empty one in the same
    // change, so that it always has both.
    void finish()
    {
        if (!staged_ && !existed_)
            staged_ = &change_.stage(target_);
        if (!staged_)
            return;
        flush();
        staged_->finish();
    }

private:
    static constexpr std::size_t kWriteBytes = 256 * 1024;

    void flush()
    {
        staged_->write(pending_);
        pending_.clear();
    }

    FolderChange &change_;
    std::string target_;
    std::size_t recordSize_;
    bool existed_ = false;
    std::string original_;
    std::size_t count_ = 0;
    StagedFile *staged_ = nullptr;
    std::string pending_;
};

// The keys of the items an import has seen, each told apart by its whole text: the keys lie one
// after another in one text, found through a table of their hashes that is probed in place.
// Tens of thousands of keys in nodes of their own cost an import a tenth of its time and twice
// their own size in memory.
class ItemKeys final
{
public:
    // Whether the key is new; it is one of the set from then on.
    bool insert(std::string_view key)
    {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        const std::uint64_t hash = std::hash<std::string_view>{}(key);
        for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            Slot &slot = slots_[at];
            if (slot.end == 0) {
                const std::size_t begin = text_.size();
                text_ += key;
                slot = {hash, begin, text_.size() + 1};
                ++count_;
                return true;
            }
            if (slot.hash == hash && keyAt(slot) == key)
                return false;
        }
    }

private:
    struct Slot
    {
        std::uint64_t hash = 0;
        std::size_t begin = 0;
        std::size_t end = 0; // one past the key's end in text_, plus one; 0 for an empty slot
    };

    std::string_view keyAt(const Slot &slot) const
    {
        return std::string_view(text_).substr(slot.begin, slot.end - 1 - slot.begin);
    }

    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(1024, slots_.size() * 2));
        old.swap(slots_);
        for (const Slot &slot : old) {
            if (slot.end == 0)
                continue;
            std::size_t at = slot.hash & (slots_.size() - 1);
            while (slots_[at].end != 0)
                at = (at + 1) & (slots_.size() - 1);
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::string text_;
    std::size_t count_ = 0;
};

// Adds items to a data folder's files, one item at a time: what applyImport does with a plan's
// items, and an import that streams its calendar with each item as it is made. Nothing takes a
// file's place before commit(); a writer destroyed before it removes what it staged.
class ImportWriter final
{
public:
    explicit ImportWriter(const std::string &dataFolder)
        : folder_(dataFolder)
        , change_(recovered(folder_))
        , appts_(change_, folder_.apptFile(), TApptRecord::kSize)
        , toDos_(change_, folder_.toDoFile(), TToDoRecord::kSize)
        , rows_(static_cast<int>(appts_.count()), static_cast<int>(toDos_.count()))
    {
        // Items are told apart by their whole texts where the sidecar keeps them: two titles
        // that the records hold alike ("???") are two items.
        const Sidecar sidecar(folder_, Sidecar::Access::ReadOnly);
        const ExtrasTable apptExtras = sidecar.table(ItemFile::Appointments);
        const std::string_view appts = appts_.original();
        for (std::size_t at = 0; at < appts.size(); at += TApptRecord::kSize) {
            TApptRecord r;
            r.decode(reinterpret_cast<const std::uint8_t *>(appts.data() + at));
            const std::optional<ItemExtras> x = extrasAt(apptExtras, at / TApptRecord::kSize, r);
            known_.insert(itemKey(key_, 'A', r.ApptDate, r.ApptTime, r.ApptTitle, r.ApptNotes,
                                  x ? &*x : nullptr));
        }
        const ExtrasTable toDoExtras = sidecar.table(ItemFile::ToDos);
        const std::string_view toDos = toDos_.original();
        for (std::size_t at = 0; at < toDos.size(); at += TToDoRecord::kSize) {
            TToDoRecord r;
            r.decode(reinterpret_cast<const std::uint8_t *>(toDos.data() + at));
            const std::optional<ItemExtras> x = extrasAt(toDoExtras, at / TToDoRecord::kSize, r);
            known_.insert(
                itemKey(key_, 'T', r.ToDoDate, "", r.ToDoTitle, r.ToDoNotes, x ? &*x : nullptr));
        }
    }

    // Throws EIntOverflow where the item would take its data file past its last position.
    void add(const ImportedItem &item)
    {
        switch (item.kind) {
        case ImportedItem::Kind::Appointment: {
            if (!known_.insert(itemKey(key_, 'A', item.date, item.time, item.title, item.notes,
                                       &item.extras))) {
                ++result_.alreadyThere;
                break;
            }
            const std::size_t position = appts_.count();
            if (position >= static_cast<std::size_t>(ApptFile::kMaxRecords))
                throw EIntOverflow();
            TApptRecord r;
            r.RecNo = static_cast<std::int16_t>(position);
            r.ApptDate = item.date;
            r.ApptTitle = item.title;
            r.ApptNotes = item.notes;
            r.ApptTime = item.time;
            r.ApptStatus = item.status;
            std::uint8_t bytes[TApptRecord::kSize];
            r.encode(bytes);
            appts_.append(bytes);
            keepExtras(ItemFile::Appointments, position, projectionOf(r), item.extras);
            ++result_.appointmentsAdded;
            break;
        }
        case ImportedItem::Kind::ToDo: {
            if (!known_.insert(
                    itemKey(key_, 'T', item.date, "", item.title, item.notes, &item.extras))) {
                ++result_.alreadyThere;
                break;
            }
            const std::size_t position = toDos_.count();
            if (position >= static_cast<std::size_t>(ToDoFile::kMaxRecords))
                throw EIntOverflow();
            TToDoRecord r;
            r.RecNo = static_cast<std::int16_t>(position);
            r.ToDoStatus = item.status;
            r.ToDoDate = item.date;
            r.ToDoTitle = item.title;
            r.ToDoNotes = item.notes;
            std::uint8_t bytes[TToDoRecord::kSize];
            r.encode(bytes);
            toDos_.append(bytes);
            keepExtras(ItemFile::ToDos, position, projectionOf(r), item.extras);
            ++result_.toDosAdded;
            break;
        }
        case ImportedItem::Kind::Journal: {
            std::string &text = journals_[dayOf(item.date)];
            if (!text.empty())
                text += "\r\n";
            text += item.notes;
            break;
        }
        }
    }

    ImportResult commit()
    {
        // Journal texts go after what each day already holds, unless the day holds them already.
        bool journalFolderMade = false;
        for (const auto &[day, added] : journals_) {
            const std::string path = folder_.journalDay(static_cast<DateTime>(day));
            if (journalSaveRefused(loadJournal(path))) {
                ++result_.journalsTooLong; // a file the editor could not save back whole
                continue;
            }
            const std::string existing = fileBytes(path).value_or(std::string());
            if (existing.find(added) != std::string::npos) {
                ++result_.alreadyThere;
                continue;
            }
            std::string text = existing;
            if (!text.empty())
                text += text.size() >= 2 && text.substr(text.size() - 2) == "\r\n" ? "\r\n"
                                                                                   : "\r\n\r\n";
            text += added;
            if (text.size() > kJournalMaxBytes) {
                ++result_.journalsTooLong;
                continue;
            }
            if (!journalFolderMade) {
                folder_.makeJournalFolder();
                journalFolderMade = true;
            }
            change_.stage(path, text);
            ++result_.journalsAdded;
        }

        // The import is one change of the folder: every new file is written and flushed before
        // the first is renamed into place, and a kill at any moment leaves all of it or none.
        appts_.finish();
        toDos_.finish();
        if (rows_.empty()) {
            change_.commit();
            return result_;
        }
        // What the new records cannot hold goes into the sidecar in the transaction that is the
        // change's commit point: the records and their rows arrive together or not at all.
        Sidecar sidecar(folder_, Sidecar::Access::ReadWrite);
        sidecar.commitWith(change_, [this](Sidecar &s) { s.putAppended(rows_); });
        result_.extrasKept = static_cast<int>(rows_.size());
        return result_;
    }

private:
    void keepExtras(ItemFile file, std::size_t position, const RecordProjection &expected,
                    const ItemExtras &extras)
    {
        if (extras.holdsNothingMore())
            return;
        rows_.push(file, static_cast<int>(position), expected, extras);
    }

    // What a killed writer left is carried through or cleaned up before anything is read.
    static const DataFolder &recovered(const DataFolder &folder)
    {
        recoverDataFolder(folder);
        return folder;
    }

    DataFolder folder_;
    FolderChange change_;
    RecordAppender appts_;
    RecordAppender toDos_;
    ItemKeys known_;
    std::string key_;                              // the key of the item at hand
    std::map<std::int64_t, std::string> journals_; // day -> text to add
    AppendedRows rows_;                            // the new records' extras
    ImportResult result_;
};

// Hands the components of a streamed calendar to the mapper.
CalendarVisitor mappingVisitor(ComponentMapper &mapper)
{
    CalendarVisitor visitor;
    visitor.calendar = [&mapper](icalcomponent *calendar) {
        for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
            mapper.noteOverride(c);
    };
    visitor.component = [&mapper](icalcomponent *component, int line) {
        mapper.map(component, line);
    };
    visitor.calendarEnd = [&mapper](icalcomponent *) { mapper.calendarEnds(); };
    return visitor;
}

} // namespace

ImportPlan planImport(std::string_view calendarText, DateTime today)
{
    ImportPlan plan;
    ComponentMapper mapper(plan, today,
                           [&plan](ImportedItem &&item) { plan.items.push_back(std::move(item)); });
    streamCalendarText(calendarText, mappingVisitor(mapper));
    return plan;
}

ImportResult applyImport(const std::string &dataFolder, const ImportPlan &plan,
                         const ImportProgress &progress)
{
    ImportWriter writer(dataFolder);
    const std::size_t total = plan.items.size();
    for (std::size_t i = 0; i < total; ++i) {
        if (progress && i % 256 == 0 && !progress(i, total)) {
            ImportResult stopped;
            stopped.cancelled = true;
            return stopped;
        }
        writer.add(plan.items[i]);
    }
    return writer.commit();
}

ImportOutcome importCalendar(const std::string &dataFolder, const CalendarLines &lines,
                             DateTime today)
{
    ImportOutcome outcome;
    // The folder is first looked at once the calendar has passed its check, so that a file that
    // is no calendar leaves the folder as it was, recovery of a killed writer included.
    std::optional<ImportWriter> writer;
    ComponentMapper mapper(outcome.tally, today,
                           [&writer](ImportedItem &&item) { writer->add(item); });
    CalendarVisitor visitor = mappingVisitor(mapper);
    visitor.calendar = [&writer, &dataFolder, noteOverrides = visitor.calendar](icalcomponent *c) {
        if (!writer)
            writer.emplace(dataFolder);
        noteOverrides(c);
    };
    streamCalendarLines(lines, visitor);
    if (!writer)
        writer.emplace(dataFolder);
    outcome.result = writer->commit();
    return outcome;
}

std::string importSummary(const ImportTally &plan, const ImportResult &result)
{
    std::ostringstream s;
    s << fillText(coreText("Import", "Added: %1."),
                  {itemCounts(result.appointmentsAdded, result.toDosAdded, result.journalsAdded)});
    if (plan.series > 0)
        s << "\n"
          << fillText(coreText("Import", "Series kept whole, with their rules and exceptions: %1."),
                      {std::to_string(plan.series)});
    const auto joined = [&s](const std::string &line, const std::vector<std::string> &parts) {
        if (parts.empty())
            return;
        std::string list;
        for (const std::string &part : parts) {
            if (!list.empty())
                list += ", ";
            list += part;
        }
        s << "\n" << fillText(line, {list});
    };
    std::vector<std::string> skipped;
    if (result.alreadyThere)
        skipped.push_back(coreText("Import", "%n already in Dayvex", nullptr, result.alreadyThere));
    if (plan.cancelled)
        skipped.push_back(coreText("Import", "%n cancelled", nullptr, plan.cancelled));
    if (result.journalsTooLong)
        skipped.push_back(coreText("Import", "%n journal text too long for its day", nullptr,
                                   result.journalsTooLong));
    joined(coreText("Import", "Skipped: %1."), skipped);
    // Titles and notes the sidecar keeps whole lose nothing; journal texts have no sidecar.
    const bool whole = result.extrasKept > 0;
    std::vector<std::string> cut;
    if (plan.titlesCut && !whole)
        cut.push_back(coreText("Import", "%n title(s) to 50 characters", nullptr, plan.titlesCut));
    if (plan.notesCut && !whole)
        cut.push_back(coreText("Import", "%n note(s) to 255 characters", nullptr, plan.notesCut));
    if (const int replaced = whole ? plan.journalCharactersReplaced : plan.charactersReplaced)
        cut.push_back(coreText("Import", "%n character(s) replaced that Dayvex files cannot hold",
                               nullptr, replaced));
    joined(coreText("Import", "Cut: %1."), cut);
    return s.str();
}

} // namespace dayvex
