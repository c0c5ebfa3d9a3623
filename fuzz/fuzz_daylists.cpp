// The data files as outside input: two files of any bytes, built into the day lists of a date.
//
// Input: the selected date (8 bytes, a raw date value), today's offset from it in days (1 byte),
// the length of the appointment file (2 bytes), the appointment file, and the to-do file.
//
// Properties:
// - a read-only build writes nothing and gives what the writing build gives;
// - the writing build changes only the date bytes of whole records, each exactly as the Julian
//   rule converts it, and keeps the size and a partial last record;
// - a build from the kept copy equals a fresh one, for the same date and for another date;
// - a build of the selected date alone (the terminal agenda's) lists the same lines;
// - a record read and written back reads the same.
#include "fuzzsupport.h"

#include "items/daylistindex.h"
#include "items/daylists.h"
#include "store/recordfile.h"

#include <cmath>
#include <cstring>
#include <type_traits>

using namespace dayvex;
using dayvex::fuzz::Input;

namespace {

// What a build shows: both lists, the marks of the month and today's table.
struct Snapshot
{
    DayLists lists;
    DayMarkTable apptMarks, toDoMarks;
    TodayApptTable today;
    int todayCount = 0;
};

bool sameDate(DateTime a, DateTime b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool operator==(const DayMarkTable &a, const DayMarkTable &b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || (a[i].kind != -1 && a[i].text != b[i].text))
            return false;
    }
    return true;
}

bool equal(const Snapshot &a, const Snapshot &b)
{
    if (a.lists.appts.lines != b.lists.appts.lines ||
        a.lists.appts.header != b.lists.appts.header ||
        a.lists.toDos.lines != b.lists.toDos.lines || a.lists.toDos.header != b.lists.toDos.header)
        return false;
    if (!(a.apptMarks == b.apptMarks) || !(a.toDoMarks == b.toDoMarks) ||
        a.todayCount != b.todayCount)
        return false;
    for (int i = 0; i < a.todayCount; ++i) {
        const TodayAppt &x = a.today[static_cast<std::size_t>(i)];
        const TodayAppt &y = b.today[static_cast<std::size_t>(i)];
        if (x.title != y.title || x.timeText != y.timeText || !sameDate(x.time, y.time))
            return false;
    }
    return true;
}

Snapshot build(DayListState &state, const ApptFile &appts, const ToDoFile &toDos, DateTime selected,
               DateTime now)
{
    Snapshot s;
    s.lists = buildDayLists(state, appts, toDos, selected, now);
    s.apptMarks = state.ApptDayMarks;
    s.toDoMarks = state.ToDoDayMarks;
    s.today = state.TodayAppts;
    s.todayCount = state.TodayApptCount;
    return s;
}

// The lines made of listed fields, as the window's list holds them.
std::vector<std::string> wholeLines(const ListedLines &listed)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < listed.size(); ++i)
        lines.push_back(lineText(listed[i]));
    return lines;
}

// The file that the writing build must leave: every whole record's date converted as the rule
// says, every other byte as it was.
template <class Record>
std::vector<std::uint8_t> converted(std::vector<std::uint8_t> bytes, DateTime selected)
{
    for (std::size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
        DateTime date = Record::dateIn(bytes.data() + at);
        if (convertJulianDate(date, selected))
            Record::setDateIn(bytes.data() + at, date);
    }
    return bytes;
}

// Decoding, encoding and decoding again gives the same fields.
template <class Record> void checkRoundTrip(const std::vector<std::uint8_t> &bytes)
{
    for (std::size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
        Record a;
        a.decode(bytes.data() + at);
        std::uint8_t again[Record::kSize];
        a.encode(again);
        Record b;
        b.decode(again);
        if constexpr (std::is_same_v<Record, TApptRecord>) {
            FUZZ_CHECK(sameDate(a.ApptDate, b.ApptDate) && a.ApptTitle == b.ApptTitle &&
                       a.ApptNotes == b.ApptNotes && a.ApptTime == b.ApptTime &&
                       a.ApptStatus == b.ApptStatus && a.RecNo == b.RecNo);
        } else {
            FUZZ_CHECK(sameDate(a.ToDoDate, b.ToDoDate) && a.ToDoTitle == b.ToDoTitle &&
                       a.ToDoNotes == b.ToDoNotes && a.ToDoStatus == b.ToDoStatus &&
                       a.RecNo == b.RecNo);
        }
        // Encoding what was decoded from an encoding gives the same bytes.
        std::uint8_t third[Record::kSize];
        b.encode(third);
        FUZZ_CHECK(std::memcmp(again, third, Record::kSize) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    const std::uint64_t dateBits = in.take(8);
    DateTime selected = 0;
    std::memcpy(&selected, &dateBits, sizeof selected);
    const auto todayOffset = static_cast<std::int8_t>(in.take(1));
    const std::size_t apptLength = std::min<std::size_t>(in.take(2), in.size());
    const std::vector<std::uint8_t> apptBytes(in.data(), in.data() + apptLength);
    in.skip(apptLength);
    const std::vector<std::uint8_t> toDoBytes(in.data(), in.data() + in.size());
    const DateTime now = selected + todayOffset;

    const std::string &folder = fuzz::scratchFolder();
    const std::string apptPath = folder + "ApptList.dat";
    const std::string toDoPath = folder + "ToDoList.dat";
    fuzz::writeFile(apptPath, apptBytes.data(), apptBytes.size());
    fuzz::writeFile(toDoPath, toDoBytes.data(), toDoBytes.size());

    checkRoundTrip<TApptRecord>(apptBytes);
    checkRoundTrip<TToDoRecord>(toDoBytes);

    DayListState readState;
    const ApptFile readAppts(apptPath, RecordAccess::ReadOnly);
    const ToDoFile readToDos(toDoPath, RecordAccess::ReadOnly);
    const Snapshot readOnly = build(readState, readAppts, readToDos, selected, now);
    FUZZ_CHECK(fuzz::readFile(apptPath) == apptBytes);
    FUZZ_CHECK(fuzz::readFile(toDoPath) == toDoBytes);
    {
        const OneDayLists oneDay(readAppts, readToDos, selected);
        FUZZ_CHECK(wholeLines(oneDay.lists().appts) == readOnly.lists.appts.lines);
        FUZZ_CHECK(wholeLines(oneDay.lists().toDos) == readOnly.lists.toDos.lines);
        FUZZ_CHECK(fuzz::readFile(apptPath) == apptBytes);
        FUZZ_CHECK(fuzz::readFile(toDoPath) == toDoBytes);
    }

    DayListState state;
    const ApptFile appts(apptPath);
    const ToDoFile toDos(toDoPath);
    const Snapshot fresh = build(state, appts, toDos, selected, now);
    FUZZ_CHECK(fuzz::readFile(apptPath) == converted<TApptRecord>(apptBytes, selected));
    FUZZ_CHECK(fuzz::readFile(toDoPath) == converted<TToDoRecord>(toDoBytes, selected));
    FUZZ_CHECK(equal(readOnly, fresh));

    // The kept copy serves the next builds (the second also puts every to-do line in order),
    // and a date change after them. Each must equal a fresh build of the files as they were
    // before it; builds convert Julian dates on every scan, so the files may change between them.
    const DateTime other = selected + static_cast<std::int8_t>(dateBits >> 56 ^ dateBits);
    struct Step
    {
        DateTime date;
        std::vector<std::uint8_t> apptBefore, toDoBefore, apptAfter, toDoAfter;
        Snapshot result;
    };
    std::vector<Step> steps;
    for (const DateTime date : {selected, selected, other, other}) {
        Step &step = steps.emplace_back();
        step.date = date;
        step.apptBefore = fuzz::readFile(apptPath);
        step.toDoBefore = fuzz::readFile(toDoPath);
        step.result = build(state, appts, toDos, date, now);
        step.apptAfter = fuzz::readFile(apptPath);
        step.toDoAfter = fuzz::readFile(toDoPath);
    }
    const ApptFile otherAppts(folder + "other-ApptList.dat");
    const ToDoFile otherToDos(folder + "other-ToDoList.dat");
    for (const Step &step : steps) {
        fuzz::writeFile(otherAppts.path(), step.apptBefore.data(), step.apptBefore.size());
        fuzz::writeFile(otherToDos.path(), step.toDoBefore.data(), step.toDoBefore.size());
        DayListState freshState;
        FUZZ_CHECK(equal(build(freshState, otherAppts, otherToDos, step.date, now), step.result));
        FUZZ_CHECK(fuzz::readFile(otherAppts.path()) == step.apptAfter);
        FUZZ_CHECK(fuzz::readFile(otherToDos.path()) == step.toDoAfter);
    }
    return 0;
}
