#include "items/itemcommands.h"

#include "items/itemuids.h"
#include "items/listextras.h"
#include "items/occurrences.h"
#include "items/seriessplits.h"
#include "items/seriestext.h"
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
    std::optional<SelectedOccurrence> ItemCommands::*occurrence;
    ItemFile itemFile;
    DateTime Record::*date;
    std::string Record::*title;
    std::string Record::*notes;
    std::string Record::*status;
    // The fields of the entered item that only this kind has.
    void (*fill)(Record &, ItemExtras &, const Entered &);
    void (*markDone)(Record &, ItemExtras &, DateTime selectedDate);
    // Where the item starts and ends, and its full texts, for its series' calendar text.
    SeriesSeed (*seed)(const Record &, const ItemExtras &);
    // The buffer made to show one occurrence: its start, and an override's texts.
    void (*showOccurrence)(Record &, ItemExtras &, const Occurrence &);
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

std::string fullText(const std::string &extra, const std::string &field)
{
    return extra.empty() ? ansiToUtf8(field) : extra;
}

SeriesSeed apptSeed(const TApptRecord &r, const ItemExtras &x)
{
    SeriesSeed seed;
    seed.uid = x.uid;
    const std::optional<DateTime> start = startOf(std::floor(r.ApptDate), r.ApptTime);
    seed.allDay = !start;
    seed.start = start ? *start : std::floor(r.ApptDate);
    seed.end = seed.allDay ? x.endDate : x.end;
    seed.title = fullText(x.title, r.ApptTitle);
    seed.notes = fullText(x.notes, r.ApptNotes);
    return seed;
}

SeriesSeed toDoSeed(const TToDoRecord &r, const ItemExtras &x)
{
    SeriesSeed seed;
    seed.uid = x.uid;
    seed.allDay = true;
    seed.start = std::floor(r.ToDoDate);
    seed.title = fullText(x.title, r.ToDoTitle);
    seed.notes = fullText(x.notes, r.ToDoNotes);
    seed.toDo = true;
    return seed;
}

// The summary and description an override gives its occurrence.
void showOverrideTexts(std::string &title, std::string &notes, ItemExtras &x,
                       std::size_t titleCapacity, const Occurrence &o)
{
    if (!o.changed || !o.component)
        return;
    auto *c = const_cast<icalcomponent *>(o.component);
    if (const char *summary = icalcomponent_get_summary(c)) {
        x.title = summary;
        title = fitShortString(utf8ToAnsi(x.title), titleCapacity);
    }
    if (const char *description = icalcomponent_get_description(c)) {
        x.notes = description;
        notes = utf8ToAnsi(x.notes);
    }
}

void showApptOccurrence(TApptRecord &r, ItemExtras &x, const Occurrence &o)
{
    const std::optional<DateTime> start = startOf(std::floor(r.ApptDate), r.ApptTime);
    if (start && x.end)
        x.end = o.start + (*x.end - *start);
    if (x.endDate)
        x.endDate = std::floor(o.start) + (*x.endDate - std::floor(r.ApptDate));
    r.ApptDate = std::floor(o.start);
    if (!o.allDay && !r.ApptTime.empty())
        r.ApptTime = timeTextLike(o.start, r.ApptTime);
    showOverrideTexts(r.ApptTitle, r.ApptNotes, x, TApptRecord::kTitleCapacity, o);
}

void showToDoOccurrence(TToDoRecord &r, ItemExtras &x, const Occurrence &o)
{
    r.ToDoDate = std::floor(o.start);
    showOverrideTexts(r.ToDoTitle, r.ToDoNotes, x, TToDoRecord::kTitleCapacity, o);
}

// The two kinds side by side: file, buffer, hand-over members, record fields, own rules.
// clang-format off
constexpr ItemKind<TApptRecord, EnteredAppt> kAppt{
    &ItemCommands::apptFile, &ItemCommands::CurrentAppt, &ItemCommands::NewAppt,
    &ItemCommands::EditApptRecNo, &ItemCommands::ApptOpenOnNotes, &ItemCommands::EditApptDate,
    &ItemCommands::CurrentApptExtras, &ItemCommands::CurrentApptOccurrence, ItemFile::Appointments,
    &TApptRecord::ApptDate, &TApptRecord::ApptTitle, &TApptRecord::ApptNotes, &TApptRecord::ApptStatus,
    fillAppt, markApptDone, apptSeed, showApptOccurrence};
constexpr ItemKind<TToDoRecord, EnteredToDo> kToDo{
    &ItemCommands::toDoFile, &ItemCommands::CurrentToDo, &ItemCommands::NewToDo,
    &ItemCommands::EditToDoRecNo, &ItemCommands::ToDoOpenOnNotes, &ItemCommands::EditToDoDate,
    &ItemCommands::CurrentToDoExtras, &ItemCommands::CurrentToDoOccurrence, ItemFile::ToDos,
    &TToDoRecord::ToDoDate, &TToDoRecord::ToDoTitle, &TToDoRecord::ToDoNotes, &TToDoRecord::ToDoStatus,
    fillToDo, markToDoDone, toDoSeed, showToDoOccurrence};
// clang-format on

// What the editor gave, put into a record and its extras: the kind's own fields, the date, and
// the texts with their projections.
template <class Kind>
void fillEntered(const Kind &kind, typename Kind::Record &record, ItemExtras &extras,
                 const typename Kind::Entered &entered)
{
    using Record = typename Kind::Record;
    kind.fill(record, extras, entered);
    record.*kind.date = std::floor(strToDate(entered.dateText));
    projectText(entered.title, entered.utf8, Record::kTitleCapacity,
                ItemExtras::kMaxTitleCharacters, record.*kind.title, extras.title);
    projectText(entered.notes, entered.utf8, Record::kNotesCapacity,
                ItemExtras::kMaxNotesCharacters, record.*kind.notes, extras.notes);
    if (!entered.utf8)
        record.*kind.notes = entered.notes;
}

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
    fillEntered(kind, record, extras, entered);

    Sidecar sidecar(DataFolder(dataFolder_), Sidecar::Access::ReadWrite);
    const auto file = (this->*kind.file)();
    keepSeries(kind, record, extras, entered.repeat, isNew ? file.count() : this->*kind.editRecNo);
    sidecar.write(file, isNew ? std::nullopt : std::optional<int>(this->*kind.editRecNo), record,
                  extras);
    this->*kind.current = record;
    this->*kind.extras = extras;
    (this->*kind.occurrence).reset();
    // The record is on disk, so the editor no longer holds a new one.
    this->*kind.isNew = false;
}

namespace {

std::string uidFor(const std::string &dataFolder, ItemFile file, int position)
{
    const ItemUids uids(dataFolder);
    return file == ItemFile::Appointments ? uids.appointment(position) : uids.toDo(position);
}

// Before a series split from another is deleted: where the split stopped between its two writes,
// the series it came from is ended now, as the split would have ended it, so that its
// occurrences from the split on do not come back once the following series is gone (a deleted
// series ends none, see SplitEnds). Either write on its own leaves the split whole.
template <class Record>
void endOriginOfSplit(Sidecar &sidecar, const RecordFile<Record> &file, ItemFile kind,
                      const ItemExtras &following)
{
    const std::string from = splitFrom(following.icalText);
    if (from.empty())
        return;
    SplitEnds ends;
    ends.note(following.icalText);
    const int count = file.count();
    for (const auto &[key, uid] : sidecar.uids()) {
        if (key.first != kind || uid != from || key.second >= count)
            continue;
        Record record;
        file.read(key.second, record);
        std::optional<ItemExtras> old = sidecar.extrasOf(kind, key.second, projectionOf(record));
        if (!old)
            continue;
        std::string ended = ends.endedText(old->icalText);
        if (ended.empty())
            return; // ended there already
        old->icalText = std::move(ended);
        sidecar.write(file, key.second, record, *old);
        return;
    }
}

} // namespace

template <class Kind>
void ItemCommands::keepSeries(const Kind &kind, const typename Kind::Record &record,
                              ItemExtras &extras, const RepeatRule &rule, int position) const
{
    const bool was = isSeries(extras);
    if (!was && rule.kind == RepeatKind::None)
        return;
    SeriesSeed seed = kind.seed(record, extras);
    if (!was) {
        if (extras.uid.empty())
            extras.uid = uidFor(dataFolder_, kind.itemFile, position);
        seed.uid = extras.uid;
        const SeriesStart start{
            seed.start, seed.allDay ? SeriesStart::Form::Date : SeriesStart::Form::Floating, {}};
        const std::string rrule = rruleText(rule, start);
        try {
            if (!extras.icalText.empty()) {
                extras.icalText = withRRule(withMasterAt(extras.icalText, seed), rrule);
                return;
            }
        } catch (const ECalendarError &) {
            // A calendar text that holds no start of its own: the series is made anew.
        }
        extras.icalText = newSeriesText(seed, rrule);
        return;
    }
    const RepeatRule had = seriesRule(extras.icalText);
    std::string text = withMasterAt(extras.icalText, seed);
    if (!(rule == had))
        text = withRRule(text, rruleText(rule, seriesStartOf(text)));
    extras.icalText = std::move(text);
}

template <class Kind>
void ItemCommands::selectOccurrence(const Kind &kind, int recNo, std::string_view recurrenceId)
{
    select(kind, recNo);
    auto &occurrence = this->*kind.occurrence;
    occurrence.reset();
    ItemExtras &extras = this->*kind.extras;
    if (recurrenceId.empty() || !isSeries(extras))
        return;
    const Series series(extras.icalText);
    const std::optional<Occurrence> o = occurrenceNamed(series, recurrenceId);
    if (!o)
        return;
    occurrence = SelectedOccurrence{std::string(recurrenceId), o->start};
    kind.showOccurrence(this->*kind.current, extras, *o);
}

template <class Kind> RepeatRule ItemCommands::currentRule(const Kind &kind) const
{
    const ItemExtras &extras = this->*kind.extras;
    return isSeries(extras) ? seriesRule(extras.icalText) : RepeatRule{};
}

template <class Kind>
void ItemCommands::saveOccurrence(const Kind &kind, const typename Kind::Entered &entered,
                                  OccurrenceScope scope)
{
    if (scope == OccurrenceScope::Cancel)
        return;
    const std::optional<SelectedOccurrence> occurrence = this->*kind.occurrence;
    const int recNo = this->*kind.editRecNo;
    if (!occurrence || this->*kind.isNew) {
        save(kind, entered);
        return;
    }
    if (scope == OccurrenceScope::All) {
        // The series moves by as many days as the occurrence was moved.
        const DateTime shift =
            std::floor(strToDate(entered.dateText)) - std::floor(occurrence->start);
        select(kind, recNo);
        typename Kind::Entered whole = entered;
        whole.dateText =
            formatDateTime("ddddd", std::floor((this->*kind.current).*kind.date) + shift);
        save(kind, whole);
        return;
    }
    using Record = typename Kind::Record;
    // What the editor made of the occurrence, worked out before anything is written.
    Record shown = this->*kind.current;
    ItemExtras shownExtras = this->*kind.extras;
    fillEntered(kind, shown, shownExtras, entered);
    const SeriesSeed seed = kind.seed(shown, shownExtras);

    select(kind, recNo);
    Record record = this->*kind.current;
    ItemExtras extras = this->*kind.extras;
    Sidecar sidecar(DataFolder(dataFolder_), Sidecar::Access::ReadWrite);
    const auto file = (this->*kind.file)();
    if (scope == OccurrenceScope::ThisOne) {
        extras.icalText = withOccurrenceAt(extras.icalText, occurrence->recurrenceId, seed);
        sidecar.write(file, recNo, record, extras);
        this->*kind.current = record;
        this->*kind.extras = extras;
        (this->*kind.occurrence).reset();
        return;
    }
    // This and the following: a series of its own from the occurrence on, in a record of its
    // own. It is written before the old series is ended, so that a stop between the two writes
    // shows the following occurrences twice rather than losing them.
    const int at = file.count();
    const std::string newUid = uidFor(dataFolder_, kind.itemFile, at);
    const SeriesSplit split = splitSeries(extras.icalText, occurrence->recurrenceId, newUid);
    ItemExtras following = shownExtras;
    following.uid = newUid;
    following.icalText = withMasterAt(split.following, seed);
    const RepeatRule had = seriesRule(following.icalText);
    if (!(entered.repeat == had))
        following.icalText = withRRule(
            following.icalText, rruleText(entered.repeat, seriesStartOf(following.icalText)));
    sidecar.write(file, std::nullopt, shown, following);
    extras.icalText = split.ended;
    sidecar.write(file, recNo, record, extras);
    this->*kind.current = shown;
    this->*kind.extras = following;
    this->*kind.editRecNo = at;
    this->*kind.editDate = shown.*kind.date;
    (this->*kind.occurrence).reset();
}

template <class Kind>
void ItemCommands::changeOccurrence(const Kind &kind, int recNo, std::string_view recurrenceId,
                                    OccurrenceScope scope, bool done)
{
    if (scope == OccurrenceScope::Cancel)
        return;
    select(kind, recNo);
    const ItemExtras before = this->*kind.extras;
    const auto whole = [&] { done ? markDone(kind, recNo) : markDeleted(kind, recNo); };
    if (recurrenceId.empty() || scope == OccurrenceScope::All || !isSeries(before)) {
        whole();
        return;
    }
    ItemExtras extras = before;
    const Series series(before.icalText);
    std::string text = before.icalText;
    if (done)
        text = withOccurrenceDone(text, recurrenceId, now());
    if (scope == OccurrenceScope::ThisOne) {
        if (!done)
            text = withExdate(text, recurrenceId);
    } else {
        // The series ends with a done occurrence, or before a deleted one: it is cut at the
        // first occurrence it no longer holds.
        std::optional<std::string> cutAt;
        if (!done) {
            cutAt = std::string(recurrenceId);
        } else if (const std::optional<Occurrence> o = occurrenceNamed(series, recurrenceId)) {
            for (std::int64_t from = dayOf(o->start);; from += 366) {
                const std::vector<Occurrence> later = series.between(from, from + 365);
                const auto next = std::find_if(later.begin(), later.end(), [&](const auto &l) {
                    return l.recurrenceId > recurrenceId;
                });
                if (next != later.end()) {
                    cutAt = next->recurrenceId;
                    break;
                }
                if (!series.firstFrom(from + 366))
                    break;
            }
        }
        const SeriesStart start = seriesStartOf(text);
        const Series first(text);
        const std::optional<Occurrence> firstOne = first.firstFrom(dayOf(start.when) - 2);
        if (cutAt && firstOne && *cutAt == firstOne->recurrenceId) {
            whole(); // from the first occurrence on is the whole series
            return;
        }
        if (cutAt)
            text = splitSeries(text, *cutAt, {}).ended;
    }
    extras.icalText = std::move(text);
    const auto record = this->*kind.current;
    Sidecar(DataFolder(dataFolder_), Sidecar::Access::ReadWrite)
        .write((this->*kind.file)(), recNo, this->*kind.current, extras);
    keepUndo(undoKindOf(kind), recNo, record, this->*kind.current, before);
    this->*kind.extras = extras;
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
    Sidecar sidecar(DataFolder(dataFolder_), Sidecar::Access::ReadWrite);
    if (isSeries(this->*kind.extras))
        endOriginOfSplit(sidecar, (this->*kind.file)(), kind.itemFile, this->*kind.extras);
    // The row follows the record, so that an undelete finds the extras standing.
    sidecar.write((this->*kind.file)(), recNo, record, this->*kind.extras);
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

void ItemCommands::selectAppt(int recNo, std::string_view recurrenceId)
{
    selectOccurrence(kAppt, recNo, recurrenceId);
}

void ItemCommands::selectToDo(int recNo, std::string_view recurrenceId)
{
    selectOccurrence(kToDo, recNo, recurrenceId);
}

bool ItemCommands::currentApptRepeats() const
{
    return isSeries(CurrentApptExtras);
}

bool ItemCommands::currentToDoRepeats() const
{
    return isSeries(CurrentToDoExtras);
}

RepeatRule ItemCommands::currentApptRule() const
{
    return currentRule(kAppt);
}

RepeatRule ItemCommands::currentToDoRule() const
{
    return currentRule(kToDo);
}

void ItemCommands::saveAppt(const EnteredAppt &entered, OccurrenceScope scope)
{
    saveOccurrence(kAppt, entered, scope);
}

void ItemCommands::saveToDo(const EnteredToDo &entered, OccurrenceScope scope)
{
    saveOccurrence(kToDo, entered, scope);
}

void ItemCommands::apptDone(int recNo, std::string_view recurrenceId, OccurrenceScope scope)
{
    changeOccurrence(kAppt, recNo, recurrenceId, scope, true);
}

void ItemCommands::toDoDone(int recNo, std::string_view recurrenceId, OccurrenceScope scope)
{
    changeOccurrence(kToDo, recNo, recurrenceId, scope, true);
}

void ItemCommands::deleteAppt(int recNo, std::string_view recurrenceId, OccurrenceScope scope)
{
    changeOccurrence(kAppt, recNo, recurrenceId, scope, false);
}

void ItemCommands::deleteToDo(int recNo, std::string_view recurrenceId, OccurrenceScope scope)
{
    changeOccurrence(kToDo, recNo, recurrenceId, scope, false);
}

} // namespace dayvex
