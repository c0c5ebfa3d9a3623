/*
 * Turns the appointments, to-do items and journal days of a data folder into iCalendar text, and
 * brings such text back in. The export opens the record files read only, passes over deleted
 * records and those outside the range, and gives each component a UID from ItemUids. The import
 * has two halves: planImport parses the text and lets Planner fill an ImportPlan without touching
 * the folder, then applyImport compares that plan with the stored records and journals. New
 * records and texts are built in memory and staged, and one commit at the end puts them in place.
 * The two directions must agree on the X-DAYVEX-STATUS values and on which property holds which
 * text, or items lose their state on a round trip.
 */
#include "items/icalendar.h"

#include "items/icalinstant.h"
#include "items/icalparse.h"
#include "items/readonlyfolder.h"
#include "journal/journalfile.h"
#include "platform/codepage1252.h"
#include "store/atomicfile.h"
#include "store/datafolder.h"
#include "store/fileio.h"
#include "store/folderchange.h"
#include "store/recordfile.h"
#include "store/wholefile.h"

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace dayvex {

namespace {

// ---- Shared helpers -----------------------------------------------------------------------

constexpr const char *kStatusProperty = "X-DAYVEX-STATUS";
// Ends every UID made here. Changing it gives items that were exported before a new identity in
// the calendars that hold them.
constexpr const char *kUidDomain = "@dayvex";
// A recurring event becomes its occurrences from a year before today to two years after.
constexpr int kDaysBefore = 365;
constexpr int kDaysAfter = 730;
// No rule may keep the expansion going for ever (a secondly rule over centuries): it stops
// after this many steps, or after this long.
constexpr int kMaxRuleSteps = 200000;
constexpr std::chrono::seconds kMaxRuleTime{5};

// The files of a data folder, named where every command names them.
std::string apptPath(const std::string &folder)
{
    return DataFolder(folder).apptFile();
}

std::string toDoPath(const std::string &folder)
{
    return DataFolder(folder).toDoFile();
}

std::string journalPath(const std::string &folder, DateTime date)
{
    return DataFolder(folder).journalDay(date);
}

std::string journalFolderOf(const std::string &folder)
{
    return DataFolder(folder).journalFolder();
}

// Frees a component with the properties added to it, since icalcomponent_add_property hands them
// over to the component. They must not be freed one by one.
struct ComponentDeleter
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

// A stored text as the UTF-8 of a calendar file: line breaks become single line feeds, and
// control bytes that a calendar text may not hold become "?".
std::string exportText(std::string_view ansi)
{
    // The conversion comes first, so the loop sees UTF-8. Bytes of a character beyond ASCII are
    // 0x80 or more, and the cast to unsigned keeps them from looking like control bytes. "a\r\nb"
    // and "a\rb" both become "a\nb".
    std::string utf8 = ansiToUtf8(ansi);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r') {
            out += '\n';
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
            out += '?';
        } else {
            out += c;
        }
    }
    return out;
}

// The null date is marked as a date without a time, so the property is written as a day and no
// zone can shift it. A time of day within the DateTime is dropped.
icaltimetype dateValue(DateTime date)
{
    const DateParts d = decodeDate(date);
    icaltimetype t = icaltime_null_date();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    return t;
}

// Leaves the zone unset, which makes the time floating: 09:30 stays 09:30 on the clock of whoever
// reads the file.
icaltimetype floatingValue(DateTime date, const TimeOfDay &time)
{
    icaltimetype t = icaltime_null_time();
    const DateParts d = decodeDate(date);
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = time.hour;
    t.minute = time.minute;
    return t;
}

// Copies the fields of stamp and labels them UTC without converting anything, so the caller must
// pass a stamp that is in UTC already.
icaltimetype utcValue(DateTime stamp)
{
    icaltimetype t = icaltime_null_time();
    const DateParts d = decodeDate(stamp);
    const TimeParts tp = decodeTime(stamp);
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = tp.hour;
    t.minute = tp.minute;
    t.second = tp.second;
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

// An empty text adds no property at all. The exported string is a temporary, which is enough
// because libical's property constructors copy their text.
void addText(icalcomponent *c, icalproperty *(*make)(const char *), std::string_view ansi)
{
    if (ansi.empty())
        return;
    icalcomponent_add_property(c, make(exportText(ansi).c_str()));
}

// The constructor takes only the value of an X property; without the name set afterwards
// Planner::dayvexStatus could not find it on import.
void addDayvexStatus(icalcomponent *c, const char *value)
{
    icalproperty *p = icalproperty_new_x(value);
    icalproperty_set_x_name(p, kStatusProperty);
    icalcomponent_add_property(c, p);
}

// The _r form returns a buffer that belongs to the caller and must go back through
// icalmemory_free_buffer, not free or delete.
void appendComponent(std::string &out, icalcomponent *c)
{
    char *text = icalcomponent_as_ical_string_r(c);
    out += text;
    icalmemory_free_buffer(text);
}

// Compares whole days, so a time of day within the date cannot push an item past the last day. A
// bound that is not set leaves that side open.
bool inRange(DateTime date, const ExportRange &range)
{
    const std::int64_t day = dayOf(date);
    return (!range.fromDay || day >= *range.fromDay) && (!range.toDay || day <= *range.toDay);
}

std::vector<std::pair<DateTime, std::string>> journalTexts(const std::string &folder)
{
    std::vector<std::pair<DateTime, std::string>> texts;
    std::error_code ec;
    // With the error code a folder that cannot be opened, a missing one for instance, gives no
    // journals rather than an exception.
    std::filesystem::directory_iterator it(journalFolderOf(folder), ec);
    if (ec)
        return texts;
    for (const auto &entry : it) {
        const std::string name = entry.path().filename().string();
        // The length is tested first because substr(8) throws on a name shorter than that. The
        // digit test makes the std::stoi calls below certain to succeed.
        if (name.size() != 12 || name.substr(8) != ".txt" ||
            !std::all_of(name.begin(), name.begin() + 8,
                         [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        DateTime date = 0;
        // The name holds year, day, month in that order: "20240503.txt" is 5 March 2024. Reading
        // it as year, month, day would swap dates up to the twelfth and lose the later ones.
        if (!tryEncodeDate(std::stoi(name.substr(0, 4)), std::stoi(name.substr(6, 2)),
                           std::stoi(name.substr(4, 2)), date))
            continue;
        // Only a regular file of a journal's size is a journal; it is opened without blocking,
        // so that a named pipe in its place is passed over like any other stranger.
        std::string bytes;
        try {
            bytes = readWholeFile(entry.path().string(), std::size_t(1) << 20);
        } catch (const EInOutError &) {
            continue;
        }
        // A journal ends at a zero byte, as the editor reads it.
        bytes = bytes.substr(0, bytes.find('\0'));
        if (!bytes.empty())
            texts.emplace_back(date, std::move(bytes));
    }
    // A directory is listed in no particular order; sorting the pairs puts the days in date order
    // for the export and for journalDays.
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

// ---- Export -------------------------------------------------------------------------------

namespace {

// A running 64-bit hash over a sequence of parts. The result depends on the order of the parts as
// well as their bytes, so reordering the add calls changes every UID built from it.
class UidHash final
{
public:
    explicit UidHash(std::uint64_t basis)
        : h_(basis)
    {}
    UidHash &add(std::string_view part)
    {
        for (unsigned char c : part) {
            h_ ^= c;
            h_ *= 1099511628211ull;
        }
        // Marks the end of a part, so that "ab" then "c" hashes differently from "a" then "bc".
        h_ ^= 0xff;
        h_ *= 1099511628211ull;
        return *this;
    }
    // Mixed, so that every bit of the result depends on every part.
    std::uint64_t value() const
    {
        std::uint64_t z = h_ + 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t h_;
};

// What tells this machine from every other: the system's machine identity, made at install.
std::string machineIdentity()
{
    // The first of the two files with a non-empty first line decides; the host name stands in when
    // neither gives one.
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (std::getline(in, id) && !id.empty())
            return id;
    }
    // The zeroed array and the length one short of its size keep the name terminated even if the
    // system cuts it.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

// A file or folder as it was made: another one made in its place differs in one of these.
std::string fileIdentity(const std::string &path)
{
    struct statx sx
    {
    };
    // A path that cannot be looked up gives an empty identity, so the seed then holds little more
    // than the machine's identity.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_BTIME, &sx) != 0)
        return {};
    std::string id = std::to_string(sx.stx_dev_major) + ":" + std::to_string(sx.stx_dev_minor) +
                     ":" + std::to_string(sx.stx_ino);
    // Not every file system records the time of creation; the mask tells whether it was filled in.
    // Without it the identity is the device and inode number alone.
    if (sx.stx_mask & STATX_BTIME)
        id +=
            ":" + std::to_string(sx.stx_btime.tv_sec) + "." + std::to_string(sx.stx_btime.tv_nsec);
    return id;
}

} // namespace

// The three seeds are taken once, here, from the files as they stand, so a file replaced during
// the object's life keeps its old seed. Appointments and to-do items are seeded by their own file,
// journals by the folder.
ItemUids::ItemUids(const std::string &dataFolder, KeptUids kept)
    : kept_(std::move(kept))
{
    const std::string machine = machineIdentity();
    apptSeed_ = machine + "|" + fileIdentity(apptPath(dataFolder));
    toDoSeed_ = machine + "|" + fileIdentity(toDoPath(dataFolder));
    const std::string folder = DataFolder(dataFolder).path();
    // An empty path stands for the current folder, which statx can look up only under the name
    // ".".
    folderSeed_ = machine + "|" + fileIdentity(folder.empty() ? std::string(".") : folder);
}

// A kept UID goes first, so an item known elsewhere under some UID is exported under it again.
// Otherwise the UID follows from kind, seed and position alone: the same three give the same UID
// on every export. For a journal the position is its day number.
std::string ItemUids::uidOf(char kind, const std::string &seed, std::int64_t position) const
{
    if (const auto it = kept_.find({kind, static_cast<int>(position)}); it != kept_.end())
        return it->second;
    const std::string k(1, kind);
    const std::string at = std::to_string(position);
    // Two independent 64-bit hashes of the same parts: 128 bits, as many as a random UUID.
    const std::uint64_t a = UidHash(14695981039346656037ull).add(seed).add(k).add(at).value();
    // The other start value and the reversed order of the parts make this differ from the first
    // hash. Both halves go into the UID, so a change to either changes all generated UIDs.
    const std::uint64_t b = UidHash(0x84222325cbf29ce4ull).add(at).add(k).add(seed).value();
    char text[64];
    std::snprintf(text, sizeof text, "dayvex-%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return text + std::string(kUidDomain);
}

std::string ItemUids::appointment(int position) const
{
    return uidOf('A', apptSeed_, position);
}

std::string ItemUids::toDo(int position) const
{
    return uidOf('T', toDoSeed_, position);
}

// Seeded by the folder rather than the day's file, so the UID stays the same when a journal file
// is replaced by a newly written one.
std::string ItemUids::journal(DateTime date) const
{
    return uidOf('J', folderSeed_, dayOf(date));
}

// Depends on the date alone and so is the same in every data folder: 5 March 2024 gives
// "dayvex-journal-20240305@dayvex".
std::string journalUid(DateTime date)
{
    const DateParts d = decodeDate(date);
    char text[40];
    std::snprintf(text, sizeof text, "dayvex-journal-%04d%02d%02d", d.year, d.month, d.day);
    return text + std::string(kUidDomain);
}

std::string toDoStatusOfPriority(int priority)
{
    return std::string(statusCode(toDoPriorityOfCalendar(priority)));
}

// Opens the calendar as plain text, so components can be appended one after the other without a
// tree of the whole calendar in memory. The text is complete only once calendarFooter follows.
std::string calendarHeader()
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvex//Dayvex " DAYVEX_VERSION
           "//EN\r\nCALSCALE:GREGORIAN\r\n";
}

std::string calendarFooter()
{
    return "END:VCALENDAR\r\n";
}

// Makes one VEVENT. A time text that timeOfDayIn can read gives a start with no end, since the
// record has no duration; any other text, an empty one included, gives an all-day event. The stamp
// must be in UTC.
std::string appointmentComponent(const TApptRecord &r, const std::string &uid, DateTime stamp)
{
    ComponentPtr c(icalcomponent_new(ICAL_VEVENT_COMPONENT));
    icalcomponent_add_property(c.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstamp(utcValue(stamp)));
    if (const std::optional<TimeOfDay> time = timeOfDayIn(r.ApptTime)) {
        icalcomponent_add_property(c.get(),
                                   icalproperty_new_dtstart(floatingValue(r.ApptDate, *time)));
    } else {
        // No hour and minute: an all-day event, which ends the next day.
        icalcomponent_add_property(c.get(), icalproperty_new_dtstart(dateValue(r.ApptDate)));
        icalcomponent_add_property(c.get(), icalproperty_new_dtend(dateValue(r.ApptDate + 1)));
    }
    addText(c.get(), icalproperty_new_summary, r.ApptTitle);
    addText(c.get(), icalproperty_new_description, r.ApptNotes);
    icalcomponent_add_property(c.get(), icalproperty_new_status(ICAL_STATUS_CONFIRMED));
    // An event has no "done" status of its own; Dayvex keeps it in a property of its own that
    // other programs pass over.
    if (r.ApptStatus == statusCode(ItemStatus::Done))
        addDayvexStatus(c.get(), "DONE");
    std::string out;
    appendComponent(out, c.get());
    return out;
}

std::string toDoComponent(const TToDoRecord &r, const std::string &uid, DateTime stamp)
{
    ComponentPtr c(icalcomponent_new(ICAL_VTODO_COMPONENT));
    icalcomponent_add_property(c.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstamp(utcValue(stamp)));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstart(dateValue(r.ToDoDate)));
    addText(c.get(), icalproperty_new_summary, r.ToDoTitle);
    addText(c.get(), icalproperty_new_description, r.ToDoNotes);
    if (r.ToDoStatus == statusCode(ItemStatus::Done)) {
        icalcomponent_add_property(c.get(), icalproperty_new_status(ICAL_STATUS_COMPLETED));
        // The record keeps no time of completion: the item is done as of this version.
        icalcomponent_add_property(c.get(), icalproperty_new_completed(utcValue(stamp)));
        icalcomponent_add_property(c.get(), icalproperty_new_percentcomplete(100));
    } else {
        icalcomponent_add_property(c.get(), icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
        // Zero means that the status has no calendar priority, and then no PRIORITY is written.
        if (const int p = calendarPriorityOf(r.ToDoStatus))
            icalcomponent_add_property(c.get(), icalproperty_new_priority(p));
        if (hasStatus(r.ToDoStatus, ItemStatus::Telephone))
            addDayvexStatus(c.get(), "TELEPHONE");
    }
    std::string out;
    appendComponent(out, c.get());
    return out;
}

// Puts the whole text into DESCRIPTION, which Planner::journal looks at before SUMMARY.
std::string journalComponent(DateTime date, std::string_view text, const std::string &uid,
                             DateTime stamp)
{
    ComponentPtr c(icalcomponent_new(ICAL_VJOURNAL_COMPONENT));
    icalcomponent_add_property(c.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstamp(utcValue(stamp)));
    icalcomponent_add_property(c.get(), icalproperty_new_dtstart(dateValue(date)));
    addText(c.get(), icalproperty_new_description, text);
    std::string out;
    appendComponent(out, c.get());
    return out;
}

std::vector<JournalDay> journalDays(const std::string &dataFolder)
{
    std::vector<JournalDay> days;
    // The texts are moved out of the temporary vector, which lives until the loop ends. The days
    // come in date order, as journalTexts sorts them.
    for (auto &[date, text] : journalTexts(dataFolder))
        days.push_back({date, std::move(text)});
    return days;
}

// Writes appointments, then to-do items, then journals. The counts are handed out at the end, so
// the caller's counts stay untouched if anything throws on the way.
std::string exportCalendar(const std::string &dataFolder, const ExportRange &range, DateTime stamp,
                           ExportCounts *counts, const KeptUids &kept)
{
    ExportCounts n;
    std::string out = calendarHeader();
    // An export only reads: the files are opened read only, so that a write the window has under
    // way is read as it stood before, and never rolled back from under the window.
    const ItemUids uids(dataFolder, kept);
    const DataFolder folder(dataFolder);
    const std::vector<TApptRecord> appts = readAllIfPresent(folder.appts(RecordAccess::ReadOnly));
    // The index is the record's position in the file, and the UID is made from it. Records passed
    // over still count, so deleting an item or narrowing the range does not move the UIDs of the
    // others.
    for (std::size_t i = 0; i < appts.size(); ++i) {
        const TApptRecord &r = appts[i];
        if (r.ApptStatus == statusCode(ItemStatus::Deleted) || !isValidDateTime(r.ApptDate) ||
            !inRange(r.ApptDate, range))
            continue;
        out += appointmentComponent(r, uids.appointment(static_cast<int>(i)), stamp);
        ++n.appointments;
    }
    const std::vector<TToDoRecord> toDos = readAllIfPresent(folder.toDos(RecordAccess::ReadOnly));
    for (std::size_t i = 0; i < toDos.size(); ++i) {
        const TToDoRecord &r = toDos[i];
        if (r.ToDoStatus == statusCode(ItemStatus::Deleted) || !isValidDateTime(r.ToDoDate) ||
            !inRange(r.ToDoDate, range))
            continue;
        out += toDoComponent(r, uids.toDo(static_cast<int>(i)), stamp);
        ++n.toDos;
    }
    // Only texts that are not empty come from journalTexts, so each journal component has a
    // description.
    for (const auto &[date, text] : journalTexts(dataFolder)) {
        if (!inRange(date, range))
            continue;
        out += journalComponent(date, text, uids.journal(date), stamp);
        ++n.journals;
    }
    out += calendarFooter();
    if (counts)
        *counts = n;
    return out;
}

// ---- Import -------------------------------------------------------------------------------

namespace {

// A start as Dayvex stores it. Without a time the item lasts all day, which is not the same as a
// start at midnight.
struct LocalStart
{
    DateTime day = 0;
    std::optional<TimeOfDay> time;
};

// A start time as a local day and time of day. Floating times are local already; times in UTC
// or in a named zone are turned into the machine's local time.
std::optional<LocalStart> localStart(icaltimetype t)
{
    LocalStart s;
    int year = t.year, month = t.month, day = t.day;
    // A date without a time is taken as written. Sending it through a zone could move it to the
    // day before or after.
    if (!t.is_date) {
        if (t.zone) {
            // The whole moment is converted, so the day may change too: 23:30 UTC on 5 March is
            // 00:30 on 6 March for a machine one hour ahead.
            const auto instant = static_cast<time_t>(instantOf(t));
            std::tm tm{};
            if (!localtime_r(&instant, &tm))
                return std::nullopt;
            // The C library counts years from 1900 and months from 0.
            year = tm.tm_year + 1900;
            month = tm.tm_mon + 1;
            day = tm.tm_mday;
            s.time = TimeOfDay{tm.tm_hour, tm.tm_min};
        } else {
            // The parser passes a floating time's fields on as written, "T-40000" or "T996000"
            // included; such a time is no time of day.
            if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59)
                return std::nullopt;
            s.time = TimeOfDay{t.hour, t.minute};
        }
    }
    // Refuses dates that do not exist or that a DateTime cannot hold. The callers turn the empty
    // result into an error for single items, while expand leaves such an occurrence out.
    if (!tryEncodeDate(year, month, day, s.day))
        return std::nullopt;
    return s;
}

// A key that orders and compares occurrence times whatever zone they are written in.
std::int64_t instantKey(icaltimetype t)
{
    return instantOf(t);
}

std::string timeText(const TimeOfDay &t)
{
    // Hours 0 and 12 both show as 12: 00:30 becomes "12:30 am", 12:30 becomes "12:30 pm" and 13:05
    // becomes "01:05 pm".
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour12, t.minute, t.hour < 12 ? "am" : "pm");
    return text;
}

// Walks the components of a parsed calendar and adds items and counts to the plan. It holds the
// plan by reference, so the plan must outlive it. One Planner serves all calendars of a file;
// calendar() is called once for each, and events, to-do items and journals go to a method of their
// own.
class Planner final
{
public:
    // The window is kept in day numbers, both ends included. The time of day is taken off today,
    // so items without a date are stored on a plain day.
    Planner(ImportPlan &plan, DateTime today)
        : plan_(plan)
        , windowFrom_(dayOf(today) - kDaysBefore)
        , windowTo_(dayOf(today) + kDaysAfter)
        , today_(static_cast<DateTime>(dayOf(today)))
    {}

    // Needs two passes: an override may come after the event it belongs to, so all are gathered
    // before any rule is expanded. The index points into lines and is carried from one calendar to
    // the next, which keeps the line numbers in error messages in step with the components.
    void calendar(icalcomponent *cal, const std::vector<int> &lines, std::size_t &index)
    {
        // Overridden occurrences of recurring events (RECURRENCE-ID) come as components of
        // their own; the rule's expansion leaves their original times out.
        for (icalcomponent *c = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); c;
             c = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            if (icalproperty *rid =
                    icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
                const char *uid = icalcomponent_get_uid(c);
                overridden_[uid ? uid : ""].insert(
                    instantKey(icalproperty_get_datetime_with_component(rid, c)));
            }
        }
        // libical keeps the place of such a walk in the component being walked. Nothing in this
        // loop may start another walk over cal; nestedCount walks c and leaves this one alone.
        for (icalcomponent *c = icalcomponent_get_first_component(cal, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(cal, ICAL_ANY_COMPONENT)) {
            const int line = index < lines.size() ? lines[index] : 0;
            // Components within c, such as alarms, have entries of their own in lines. An event
            // with one alarm moves the index by two.
            index += 1 + nestedCount(c);
            switch (icalcomponent_isa(c)) {
            case ICAL_VEVENT_COMPONENT:
                event(c, line);
                break;
            case ICAL_VTODO_COMPONENT:
                toDo(c, line);
                break;
            case ICAL_VJOURNAL_COMPONENT:
                journal(c, line);
                break;
            default:
                break; // time zones are used through the times that name them
            }
        }
    }

private:
    // Counts at every depth, without c itself.
    static std::size_t nestedCount(icalcomponent *c)
    {
        std::size_t n = 0;
        for (icalcomponent *k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
             k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
            n += 1 + nestedCount(k);
        return n;
    }

    // The parser drops a property it cannot read and leaves a note of it in the component.
    // Calendars in the wild are full of harmless ones (an empty DESCRIPTION, say), so only the
    // note about the property the item cannot be had without counts: the note that names it.
    static std::string parseNoteAbout(icalcomponent *c, std::string_view property)
    {
        // Gives the first note that contains the property's name, or an empty text when none does.
        for (icalproperty *e = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); e;
             e = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
            const char *what = icalproperty_get_xlicerror(e);
            if (what && std::string_view(what).find(property) != std::string_view::npos)
                return what;
        }
        return {};
    }

    // Callers test this before anything else, so a cancelled event without a usable start is
    // counted and does not stop the import.
    static bool cancelled(icalcomponent *c)
    {
        icalproperty *p = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY);
        return p && icalproperty_get_status(p) == ICAL_STATUS_CANCELLED;
    }

    // The value of the first property with the Dayvex name, or an empty text. An event compares it
    // with "DONE", a to-do item with "TELEPHONE"; other values have no effect.
    static std::string dayvexStatus(icalcomponent *c)
    {
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
            const char *name = icalproperty_get_x_name(p);
            if (name && std::string_view(name) == kStatusProperty) {
                const char *value = icalproperty_get_x(p);
                return value ? value : "";
            }
        }
        return {};
    }

    // A text of the file as a field of a record: 1252, single-line for a title, cut to the
    // field's capacity (counted in stored bytes).
    std::string field(const char *utf8, std::size_t capacity, bool singleLine, int &cutCount)
    {
        // The counter adds up over calls: a recurring event with ten occurrences and one character
        // that 1252 lacks counts ten replacements, and cut titles and notes count the same way.
        std::size_t replaced = 0;
        std::string text = utf8ToAnsi(utf8 ? utf8 : "", &replaced);
        plan_.charactersReplaced += static_cast<int>(replaced);
        std::string out;
        out.reserve(text.size());
        // Carriage returns are dropped and each line feed brings its own, so "a\r\nb" and "a\nb"
        // are both stored as "a\r\nb". In a title the break becomes one space.
        for (char c : text) {
            if (c == '\n')
                out += singleLine ? " " : "\r\n";
            else if (c != '\r')
                out += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? '?' : c;
        }
        // Measured after the line breaks have grown to two bytes, as those are the bytes stored.
        // 1252 uses one byte for each character, so the cut cannot split one.
        if (out.size() > capacity) {
            ++cutCount;
            out.resize(capacity);
        }
        return out;
    }

    // Joins all descriptions of a component with a line feed, since a journal entry may have
    // several. The result is still UTF-8 and must go through field() before it is stored.
    std::string description(icalcomponent *c)
    {
        std::string text;
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_DESCRIPTION_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_DESCRIPTION_PROPERTY)) {
            if (!text.empty())
                text += '\n';
            if (const char *d = icalproperty_get_description(p))
                text += d;
        }
        return text;
    }

    // Adds one item for one start. A recurring event comes here once for each occurrence, so its
    // items share title, notes and UID and differ in their start.
    void addAppointment(icalcomponent *c, const LocalStart &start, const std::string &uid)
    {
        ImportedItem item;
        item.kind = ImportedItem::Kind::Appointment;
        item.date = start.day;
        item.time = start.time ? timeText(*start.time) : std::string();
        item.title =
            field(icalcomponent_get_summary(c), TApptRecord::kTitleCapacity, true, plan_.titlesCut);
        item.notes =
            field(description(c).c_str(), TApptRecord::kNotesCapacity, false, plan_.notesCut);
        item.status = statusCode(dayvexStatus(c) == "DONE" ? ItemStatus::Done : ItemStatus::Active);
        item.uid = uid;
        plan_.items.push_back(std::move(item));
    }

    // Sorts an event into cancelled, single or recurring. A single event is added whatever its
    // date; the window around today limits recurring ones only. A missing or unusable start
    // throws, which ends the whole plan rather than losing an event silently.
    void event(icalcomponent *c, int line)
    {
        if (cancelled(c)) {
            ++plan_.cancelled;
            return;
        }
        const icaltimetype dtstart = icalcomponent_get_dtstart(c);
        if (icaltime_is_null_time(dtstart)) {
            const std::string note = parseNoteAbout(c, "DTSTART");
            throw ECalendarError("Line " + std::to_string(line) + ": the event has no start" +
                                 (note.empty() ? std::string() : " (" + note + ")"));
        }
        const char *uidText = icalcomponent_get_uid(c);
        const std::string uid = uidText ? uidText : "";
        icalproperty *rrule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY);
        icalproperty *rdate = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY);
        const bool isOverride =
            icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr;
        // An override stands for a single occurrence, so it is added as one appointment even if it
        // carries a rule.
        if ((!rrule && !rdate) || isOverride) {
            const std::optional<LocalStart> start = localStart(dtstart);
            if (!start)
                throw ECalendarError("Line " + std::to_string(line) +
                                     ": the event starts on a day Dayvex cannot hold");
            addAppointment(c, *start, uid);
            return;
        }
        ++plan_.recurringEvents;
        const int found = expand(c, dtstart, rrule, uid);
        plan_.occurrences += found;
        // Reached with no occurrences when all of them lie outside the window or are excluded; the
        // summary then names the event as skipped.
        if (found == 0)
            ++plan_.outsideWindow;
    }

    // A rule steps through the wall-clock times of its start's zone (see wallClockOf); an end
    // given in UTC becomes the zone's wall-clock time too, so that it is compared alike.
    static icalrecurrencetype wallClockRule(icalproperty *rrule, icaltimetype dtstart)
    {
        icalrecurrencetype rule = icalproperty_get_rrule(rrule);
        // The end is converted only when it is a UTC time and the start has a zone that
        // wallClockOf takes off. For a start in a zone two hours ahead, an end at 20:00 UTC
        // becomes 22:00. Comparing the unconverted end could drop or add a last occurrence.
        const icaltimetype wall = wallClockOf(dtstart);
        if (wall.zone != dtstart.zone && !icaltime_is_null_time(rule.until) &&
            !rule.until.is_date && rule.until.zone == icaltimezone_get_utc_timezone())
            rule.until = wallClockOf(
                icaltime_convert_to_zone(rule.until, const_cast<icaltimezone *>(dtstart.zone)));
        return rule;
    }

    int expand(icalcomponent *c, icaltimetype dtstart, icalproperty *rrule, const std::string &uid)
    {
        // A copy, because the exception dates added next belong to this event alone and must not
        // stay in overridden_.
        std::set<std::int64_t> excluded = overridden_[uid];
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY))
            excluded.insert(instantKey(icalproperty_get_datetime_with_component(p, c)));
        std::set<std::int64_t> starts;
        std::vector<icaltimetype> times;
        // Compares moments, not written times: 09:00 in a zone one hour ahead and 08:00 UTC have
        // the same key. An excluded moment is dropped, and so is one already seen, for example an
        // extra date that the rule gives as well.
        auto consider = [&](icaltimetype t) {
            const std::int64_t key = instantKey(t);
            if (excluded.count(key) || !starts.insert(key).second)
                return;
            times.push_back(t);
        };
        bool pastWindow = false;
        // A day that cannot be held counts as beyond the window too, so a rule running out of the
        // range of dates ends there.
        auto beyond = [&](icaltimetype t) {
            const std::optional<LocalStart> s = localStart(t);
            return !s || dayOf(s->day) > windowTo_;
        };
        // The start is an occurrence even if the rule does not match it. When the rule gives it
        // again, consider drops the second one.
        consider(dtstart);
        if (rrule) {
            icalrecur_iterator *it =
                icalrecur_iterator_new(wallClockRule(rrule, dtstart), wallClockOf(dtstart));
            // libical gives no iterator for a rule it cannot use; the start and the extra dates
            // are still taken then.
            if (it) {
                const auto deadline = std::chrono::steady_clock::now() + kMaxRuleTime;
                for (int step = 0; step < kMaxRuleSteps && !pastWindow; ++step) {
                    // The clock is looked at now and then only: a step is quick.
                    if (step % 1024 == 1023 && std::chrono::steady_clock::now() > deadline)
                        break;
                    icaltimetype t = icalrecur_iterator_next(it);
                    if (icaltime_is_null_time(t))
                        break;
                    // The iterator works on wall-clock times without the start's zone. The zone
                    // must be back before beyond and consider see the time, or the keys would not
                    // match those of the exception dates.
                    t.zone = dtstart.zone;
                    // Occurrences come in rising order, so the first one past the window ends the
                    // rule. Those before the window are stepped through and collected, and the
                    // last loop leaves them out.
                    pastWindow = beyond(t);
                    if (!pastWindow)
                        consider(t);
                }
                icalrecur_iterator_free(it);
            }
        }
        // Extra dates need not be in order, so one past the window does not end this loop; the
        // window is applied below.
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
            icaltimetype t = icalproperty_get_datetime_with_component(p, c);
            if (!icaltime_is_null_time(t))
                consider(t);
        }
        int added = 0;
        // Items are added only after the walks over the properties of c are over. addAppointment
        // walks the same properties, and libical keeps one place for them in each component.
        for (const icaltimetype &t : times) {
            const std::optional<LocalStart> s = localStart(t);
            if (!s || dayOf(s->day) < windowFrom_ || dayOf(s->day) > windowTo_)
                continue;
            addAppointment(c, *s, uid);
            ++added;
        }
        return added;
    }

    // Unlike an event, a to-do item needs no date: the start is used, else the due date, else
    // today. A time of day is dropped, as the record has no field for it.
    void toDo(icalcomponent *c, int line)
    {
        if (cancelled(c)) {
            ++plan_.cancelled;
            return;
        }
        icaltimetype when = icalcomponent_get_dtstart(c);
        if (icaltime_is_null_time(when))
            when = icalcomponent_get_due(c);
        DateTime day = today_;
        if (!icaltime_is_null_time(when)) {
            const std::optional<LocalStart> start = localStart(when);
            if (!start)
                throw ECalendarError("Line " + std::to_string(line) +
                                     ": the to-do item starts on a day Dayvex cannot hold");
            day = start->day;
        }
        ImportedItem item;
        item.kind = ImportedItem::Kind::ToDo;
        item.date = day;
        item.title =
            field(icalcomponent_get_summary(c), TToDoRecord::kTitleCapacity, true, plan_.titlesCut);
        item.notes =
            field(description(c).c_str(), TToDoRecord::kNotesCapacity, false, plan_.notesCut);
        icalproperty *status = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY);
        icalproperty *priority = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY);
        if ((status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED) ||
            icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY))
            item.status = statusCode(ItemStatus::Done);
        else if (dayvexStatus(c) == "TELEPHONE")
            item.status = statusCode(ItemStatus::Telephone);
        else
            item.status = toDoStatusOfPriority(priority ? icalproperty_get_priority(priority) : 0);
        const char *uid = icalcomponent_get_uid(c);
        item.uid = uid ? uid : "";
        plan_.items.push_back(std::move(item));
    }

    // Takes a journal text for the day of its start, or for today when it has none.
    void journal(icalcomponent *c, int line)
    {
        const icaltimetype when = icalcomponent_get_dtstart(c);
        DateTime day = today_;
        if (!icaltime_is_null_time(when)) {
            const std::optional<LocalStart> start = localStart(when);
            if (!start)
                throw ECalendarError("Line " + std::to_string(line) +
                                     ": the journal is of a day Dayvex cannot hold");
            day = start->day;
        }
        // A journal entry may carry its text in the summary alone, which is used when there is no
        // description.
        std::string text = description(c);
        if (text.empty()) {
            const char *summary = icalcomponent_get_summary(c);
            text = summary ? summary : "";
        }
        // field() wants a counter for cut texts, but with no limit on the length nothing is cut
        // and it stays 0. The size limit for a journal day is applied in applyImport.
        int unused = 0;
        ImportedItem item;
        item.kind = ImportedItem::Kind::Journal;
        item.date = day;
        item.notes = field(text.c_str(), std::string::npos, false, unused);
        // An entry without text adds nothing. applyImport relies on this: an empty text would be
        // found in every existing journal and be counted as already there.
        if (item.notes.empty())
            return;
        const char *uid = icalcomponent_get_uid(c);
        item.uid = uid ? uid : "";
        plan_.items.push_back(std::move(item));
    }

    ImportPlan &plan_;
    std::int64_t windowFrom_;
    std::int64_t windowTo_;
    // Today without a time of day: the day for to-do items and journals that name none.
    DateTime today_;
    // The moments that overrides replace, by the UID of their event. calendar() fills it before
    // expand() reads it, and it is kept across the calendars of a file.
    std::map<std::string, std::set<std::int64_t>> overridden_;
};

std::string isoDate(std::int64_t day)
{
    const DateParts d = decodeDate(static_cast<DateTime>(day));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// The bytes of a file; none for a missing file. Anything else that keeps it from being read
// (a folder or a named pipe in its place, no permission) is an error that names it.
std::optional<std::string> fileBytes(const std::string &path)
{
    return readWholeFile(path);
}

// The whole records of a data file's bytes: a partial last record is no record, and the first
// new record takes its place.
std::string wholeRecords(const std::optional<std::string> &bytes, std::size_t recordSize)
{
    if (!bytes)
        return {};
    // The division rounds down: with records of 100 bytes, 250 bytes give 2 records and so 200
    // bytes.
    return bytes->substr(0, bytes->size() / recordSize * recordSize);
}

// What makes two items the same for an import: the day, the time of day (whatever form its
// text takes), the title and the notes.
std::string itemKey(DateTime date, std::string_view time, std::string_view title,
                    std::string_view notes)
{
    std::string key = std::to_string(dayOf(date));
    // Keeps the fields apart, so that title "ab" with notes "c" is not taken for title "a" with
    // notes "bc". Imported texts cannot hold this byte, as Planner::field turns it into "?".
    key += '\x1F';
    // A readable time becomes minutes since midnight, 13:05 giving 785, so other spellings of the
    // same time match. Unreadable text is compared as it is written.
    if (const std::optional<TimeOfDay> t = timeOfDayIn(time))
        key += std::to_string(t->hour * 60 + t->minute);
    else
        key += time;
    key += '\x1F';
    key += title;
    key += '\x1F';
    key += notes;
    return key;
}

} // namespace

ImportPlan planImport(std::string_view calendarText, DateTime today)
{
    // The parsed calendar owns the components and line numbers used below and must stay alive
    // until the planner is done with them.
    const ParsedCalendar parsed = parseCalendarText(calendarText);
    const std::vector<int> &lines = parsed.componentLines;
    icalcomponent *const root = parsed.root.get();
    ImportPlan plan;
    // The same window that Planner works out for itself, kept for the summary. Both must use the
    // same constants, or the summary would name a range that was not used.
    plan.windowFrom = static_cast<DateTime>(dayOf(today) - kDaysBefore);
    plan.windowTo = static_cast<DateTime>(dayOf(today) + kDaysAfter);
    Planner planner(plan, today);
    // Shared by all calendars of the file, because the line numbers run on from one to the next.
    std::size_t index = 0;
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
        planner.calendar(root, lines, index);
    } else {
        // Several calendars in one file come under one root.
        for (icalcomponent *cal = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
             cal; cal = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            planner.calendar(cal, lines, index);
    }
    return plan;
}

// Builds the new contents in memory, stages them and commits once. An exception or a stop before
// the commit leaves the records and journal texts as they were after recovery. Calling it twice
// with the same plan adds the appointments and to-do items once.
ImportResult applyImport(const std::string &dataFolder, const ImportPlan &plan,
                         const ImportProgress &progress)
{
    ImportResult result;
    // What a killed writer left is carried through or cleaned up before anything is read.
    recoverDataFolder(DataFolder(dataFolder));
    const std::string apptFile = apptPath(dataFolder);
    const std::string toDoFile = toDoPath(dataFolder);
    // No value means that the file is missing, which is kept apart from an empty file: a missing
    // one is made at the end even if nothing is added.
    const std::optional<std::string> originalAppts = fileBytes(apptFile);
    const std::optional<std::string> originalToDos = fileBytes(toDoFile);
    std::string appts = wholeRecords(originalAppts, TApptRecord::kSize);
    std::string toDos = wholeRecords(originalToDos, TToDoRecord::kSize);
    // Records are only appended below, so comparing lengths at the end is enough to tell whether a
    // file needs writing.
    const std::size_t apptsBefore = appts.size();
    const std::size_t toDosBefore = toDos.size();

    // Keys of all stored records, deleted ones included, so an item deleted in Dayvex is not
    // brought back by importing its file again. The leading letter keeps an appointment and a
    // to-do item with equal texts apart.
    std::unordered_set<std::string> known;
    for (std::size_t at = 0; at < appts.size(); at += TApptRecord::kSize) {
        TApptRecord r;
        r.decode(reinterpret_cast<const std::uint8_t *>(appts.data() + at));
        known.insert("A" + itemKey(r.ApptDate, r.ApptTime, r.ApptTitle, r.ApptNotes));
    }
    for (std::size_t at = 0; at < toDos.size(); at += TToDoRecord::kSize) {
        TToDoRecord r;
        r.decode(reinterpret_cast<const std::uint8_t *>(toDos.data() + at));
        known.insert("T" + itemKey(r.ToDoDate, "", r.ToDoTitle, r.ToDoNotes));
    }

    std::map<std::int64_t, std::string> journals; // day -> text to add
    const std::size_t total = plan.items.size();
    for (std::size_t i = 0; i < total; ++i) {
        // Called for items 0, 256, 512 and so on. Returning false ends the import before anything
        // is staged, and the fresh result carries no counts from the part already done.
        if (progress && i % 256 == 0 && !progress(i, total)) {
            ImportResult stopped;
            stopped.cancelled = true;
            return stopped;
        }
        const ImportedItem &item = plan.items[i];
        switch (item.kind) {
        case ImportedItem::Kind::Appointment: {
            // The insert tests and remembers in one step, so a second copy within the same
            // calendar file is skipped as well. Planner has cut the texts to the field sizes
            // already, which lets them match stored records.
            if (!known.insert("A" + itemKey(item.date, item.time, item.title, item.notes)).second) {
                ++result.alreadyThere;
                break;
            }
            // The record number is the position in the file. It is checked before the cast to 16
            // bits; a full file throws and ends the whole import, not just this item.
            const std::size_t position = appts.size() / TApptRecord::kSize;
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
            appts.append(reinterpret_cast<const char *>(bytes), sizeof bytes);
            ++result.appointmentsAdded;
            break;
        }
        case ImportedItem::Kind::ToDo: {
            if (!known.insert("T" + itemKey(item.date, "", item.title, item.notes)).second) {
                ++result.alreadyThere;
                break;
            }
            // The same limit as for appointments, counted on the to-do file alone.
            const std::size_t position = toDos.size() / TToDoRecord::kSize;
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
            toDos.append(reinterpret_cast<const char *>(bytes), sizeof bytes);
            ++result.toDosAdded;
            break;
        }
        case ImportedItem::Kind::Journal: {
            // Several entries of one day are joined, with a line break between them, and treated
            // as one text from here on.
            std::string &text = journals[dayOf(item.date)];
            if (!text.empty())
                text += "\r\n";
            text += item.notes;
            break;
        }
        }
    }

    // Journal texts go after what each day already holds, unless the day holds them already.
    const DataFolder folder(dataFolder);
    FolderChange change(folder);
    bool journalFolderMade = false;
    for (const auto &[day, added] : journals) {
        const std::string path = journalPath(dataFolder, static_cast<DateTime>(day));
        if (journalSaveRefused(loadJournal(path))) {
            ++result.journalsTooLong; // a file the editor could not save back whole
            continue;
        }
        const std::string existing = fileBytes(path).value_or(std::string());
        // Looks for the day's joined text as a whole and counts once for the day. If only one of
        // two joined entries is in the journal, the text is not found and both are added.
        if (existing.find(added) != std::string::npos) {
            ++result.alreadyThere;
            continue;
        }
        std::string text = existing;
        // Leaves one blank line before the new text: "abc" gets two line breaks, "abc" with a line
        // break at its end gets one more.
        if (!text.empty())
            text +=
                text.size() >= 2 && text.substr(text.size() - 2) == "\r\n" ? "\r\n" : "\r\n\r\n";
        text += added;
        // The limit applies to the old and new text together. A day that would exceed it keeps its
        // journal unchanged; the new text is not cut to fit.
        if (text.size() > kJournalMaxBytes) {
            ++result.journalsTooLong;
            continue;
        }
        // Made once, and only when there is a text to store, so an import without new journals
        // leaves no empty folder behind.
        if (!journalFolderMade) {
            folder.makeJournalFolder();
            journalFolderMade = true;
        }
        change.stage(path, text);
        ++result.journalsAdded;
    }

    // The import is one change of the folder: every new file is written and flushed before the
    // first is renamed into place, and a kill at any moment leaves all of it or none. A data
    // file the folder lacks is made in the same change, so that the folder always has both.
    if (appts.size() != apptsBefore || !originalAppts)
        change.stage(apptFile, appts);
    if (toDos.size() != toDosBefore || !originalToDos)
        change.stage(toDoFile, toDos);
    // Until this point the staged files are not in place; a throw further up leaves the old ones
    // standing.
    change.commit();
    return result;
}

std::string itemCounts(int appointments, int toDos, int journals)
{
    // Adds an "s" for every number but 1: "1 appointment, 0 to-do items, 2 journal days".
    auto count = [](int n, const char *what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    return count(appointments, "appointment") + ", " + count(toDos, "to-do item") + ", " +
           count(journals, "journal day");
}

// Puts the counts into up to four lines: what was added, how recurring events were expanded, what
// was skipped and what was cut. Only the first is always there. The plan knows what the file held,
// the result what the folder took.
std::string importSummary(const ImportPlan &plan, const ImportResult &result)
{
    std::ostringstream s;
    s << "Added: " << itemCounts(result.appointmentsAdded, result.toDosAdded, result.journalsAdded)
      << ".";
    // Counts the planned occurrences. Some may be in the folder already, so this number can be
    // larger than that of the appointments added.
    if (plan.recurringEvents > 0)
        s << "\n"
          << plan.recurringEvents << " recurring event"
          << (plan.recurringEvents == 1 ? " was" : "s were") << " expanded into "
          << plan.occurrences << " appointment" << (plan.occurrences == 1 ? "" : "s") << " from "
          << isoDate(dayOf(plan.windowFrom)) << " to " << isoDate(dayOf(plan.windowTo)) << ".";
    std::vector<std::string> skipped;
    if (result.alreadyThere)
        skipped.push_back(std::to_string(result.alreadyThere) + " already in Dayvex");
    if (plan.cancelled)
        skipped.push_back(std::to_string(plan.cancelled) + " cancelled");
    if (plan.outsideWindow)
        skipped.push_back(std::to_string(plan.outsideWindow) +
                          (plan.outsideWindow == 1 ? " recurring event" : " recurring events") +
                          " with no day in that range");
    if (result.journalsTooLong)
        skipped.push_back(std::to_string(result.journalsTooLong) +
                          " journal text too long for its day");
    if (!skipped.empty()) {
        s << "\nSkipped: ";
        for (std::size_t i = 0; i < skipped.size(); ++i)
            s << (i ? ", " : "") << skipped[i];
        s << ".";
    }
    // The sizes 50 and 255 are written out in the messages and not taken from the capacities of
    // the record types, so a change there needs one here.
    std::vector<std::string> cut;
    if (plan.titlesCut)
        cut.push_back(std::to_string(plan.titlesCut) + " title" + (plan.titlesCut == 1 ? "" : "s") +
                      " to 50 characters");
    if (plan.notesCut)
        cut.push_back(std::to_string(plan.notesCut) + " note" + (plan.notesCut == 1 ? "" : "s") +
                      " to 255 characters");
    if (plan.charactersReplaced)
        cut.push_back(std::to_string(plan.charactersReplaced) + " character" +
                      (plan.charactersReplaced == 1 ? "" : "s") +
                      " replaced that Dayvex files cannot hold");
    if (!cut.empty()) {
        s << "\nCut: ";
        for (std::size_t i = 0; i < cut.size(); ++i)
            s << (i ? ", " : "") << cut[i];
        s << ".";
    }
    return s.str();
}

} // namespace dayvex
