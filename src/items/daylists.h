#pragma once

#include "items/daylistindex.h"
#include "items/listextras.h"
#include "items/seriescache.h"
#include "platform/datetime.h"
#include "store/recordfile.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// One day's mark in the calendar: kind -1 no mark, 0 appointment, 1 to-do item (also the index
// of its bitmap), and the text painted along the bottom of the day cell.
struct DayMark
{
    static constexpr std::size_t kTextCapacity = 20;
    std::int16_t kind = -1;
    std::string text;
    // The same from the sidecar's full title, in UTF-8; empty where the record's title is all.
    std::string fullText{};
    // How many items mark the day: its active appointments, or its to-do items not done. A
    // screen reader says it with the day.
    int count = 0;
};

// Marks of the days 1 to 31 of the shown month, indexed by the day; entry 0 is never used.
using DayMarkTable = std::array<DayMark, 32>;

// One of today's active appointments, for the alarm.
struct TodayAppt
{
    std::string title;     // ApptTitle
    std::string fullTitle; // the sidecar's full title in UTF-8; empty where the record's is all
    std::string timeText;  // ApptTime as stored
    DateTime time = 0;     // time of day only
};

inline constexpr int kMaxTodayAppts = 21;
using TodayApptTable = std::array<TodayAppt, kMaxTodayAppts>;

// What the builds keep and fill: the parsed copies of the data files, the marks of the shown
// month (read by the calendar's painting and its printing) and today's active appointments
// (read by the alarm). The main window owns one and hands it to what reads it; a test or a
// one-shot build makes its own.
struct DayListState final
{
    DayListIndexes indexes;
    KeptSidecar sidecar;
    // The series of each data file and their occurrences by month.
    SeriesCache apptSeries, toDoSeries;
    DayMarkTable ApptDayMarks;
    DayMarkTable ToDoDayMarks;
    TodayApptTable TodayAppts;
    int TodayApptCount = 0;
};

// What the marks of day 1..31 of the shown month say, as a screen reader reads it after the
// date: "2 appointments, 1 to-do item", "1 appointment"; empty for a day without marks.
std::string dayMarksSummary(const DayListState &state, int day);

// What a list shows: its lines in the list's own order and its header text. The lines are code
// page 1252 as the records hold them; fullLines are the same lines in UTF-8 with the full
// titles the sidecar holds (the same format: the window shows these), and hints the text of
// each line's hint (see lineHint).
struct AppointmentList
{
    std::vector<std::string> lines;
    std::string header; // "1 Appointment", "<n> Appointments"
    std::vector<std::string> fullLines;
    std::vector<std::string> hints;
    // Parallel to lines: the recurrence id of the occurrence a line of a repeating item shows
    // ("" for an item that does not repeat), which with the line's record number names the
    // occurrence (ItemCommands::selectAppt); and whether the line repeats (the window marks it).
    std::vector<std::string> recurrenceIds;
    std::vector<bool> repeats;
};

struct ToDoList
{
    std::vector<std::string> lines;
    std::string header; // "1 To Do Item", "<n> To Do Items"
    std::vector<std::string> fullLines;
    std::vector<std::string> hints;
    std::vector<std::string> recurrenceIds; // as in AppointmentList
    std::vector<bool> repeats;
    // Open and past its due date: the window shows the line in the error colour.
    std::vector<bool> overdue;
};

struct DayLists
{
    AppointmentList appts;
    ToDoList toDos;
};

// The appointment list of selectedDate (the calendar's date): the appointments of the day and
// those whose span (the sidecar's end or end date) covers it. Takes the file as it is now
// (parsed once and kept in state while the file stays unchanged, see daylistindex.h), converts
// Julian dates in place, and refills the state's ApptDayMarks for the month of selectedDate (every
// day of a span is marked) and TodayAppts / TodayApptCount for the day of now. File errors throw.
AppointmentList buildAppointmentList(DayListState &state, const ApptFile &file,
                                     DateTime selectedDate, DateTime now);
// The to-do list of selectedDate; refills the state's ToDoDayMarks.
ToDoList buildToDoList(DayListState &state, const ToDoFile &file, DateTime selectedDate);
// Both, appointments first, as a date change rebuilds them.
DayLists buildDayLists(DayListState &state, const ApptFile &appts, const ToDoFile &toDos,
                       DateTime selectedDate, DateTime now);

// The occurrences of the series in the months before and after selectedDate's, expanded ahead
// into the state's kept months after a build, so that a month step finds them ready. Expanding
// a month of many series costs more than a frame, so a window calls this when it is idle after
// showing a month, not within the step itself.
void prepareNeighbourMonths(DayListState &state, DateTime selectedDate);

// Idle work for the window, which owns the folder: a step of about `budget` of keeping the
// occurrences of series whose occurrences are not kept yet in the sidecar's database (a build
// keeps those it can within a quarter of a second and expands the rest as asked). True when a
// step was made; call it again until it returns false.
bool keepSeriesOccurrences(DayListState &state, std::chrono::milliseconds budget);

// A list line as its fields, for callers that print the lines rather than show them. The views
// point into the index the lines were picked from (see OneDayLists) and live as long as it.
struct LineFields
{
    std::string_view status, time, title; // time is empty for a to-do item
    int recNo = 0;
    bool appointment = false;
    // The sidecar's full title in UTF-8, shown in the title's place; empty for none.
    std::string_view fullTitle{};
    // A line of an occurrence of a repeating item: its recurrence id, and the mark that it
    // repeats. The views live as long as the lists they came from.
    std::string_view recurrenceId{};
    bool repeats = false;
};

// The lines of a list as the positions of their records, in the list's order, with the full
// titles their extras hold, and lines of their own fields merged in (occurrences of series, the
// items of earlier days whose span covers the date). Only the lines of their own are held whole:
// a list of thousands of records costs a number for each.
class ListedLines final
{
public:
    ListedLines() = default;
    ListedLines(const DayListIndex &index, std::vector<std::uint32_t> positions);
    // fullTitleAt (none, or one whose texts live as long as these lines) gives the line of an
    // index position its full title; own[k] comes after the first ownAfter[k] lines of the
    // index (ownAfter does not decrease).
    ListedLines(const DayListIndex &index, std::vector<std::uint32_t> positions,
                std::function<std::string_view(std::uint32_t)> fullTitleAt,
                std::vector<LineFields> own, const std::vector<std::size_t> &ownAfter);
    std::size_t size() const { return positions_.size() + own_.size(); }
    LineFields operator[](std::size_t i) const;

private:
    LineFields indexLine(std::uint32_t position) const;

    // Marks a place of the order that holds a line of its own: a position is below 2^31.
    static constexpr std::uint32_t kOwn = 0x80000000u;
    const DayListIndex *index_ = nullptr;
    std::function<std::string_view(std::uint32_t)> fullTitleAt_;
    std::vector<std::uint32_t> positions_;
    std::vector<LineFields> own_;
    // With lines of their own: every line in list order, as its position or kOwn | k for own[k].
    std::vector<std::uint32_t> order_;
};

struct DayListFields
{
    ListedLines appts, toDos;
};

// The lines of both lists of one date and nothing else: no marks, no today's table, and no
// index kept for a later date. Only the listed records are read into memory, which is what a
// one-shot build such as the terminal agenda wants. The lines refer to the indexes held here.
class OneDayLists final
{
public:
    // File errors throw, as every build does. A data file opened read only that does not exist
    // lists nothing. The sidecar is read where there is one, never made or written. Series
    // whose occurrences the sidecar does not keep for the date are expanded by the expander
    // (without one, ESeriesLibraryNeeded is thrown).
    OneDayLists(const ApptFile &appts, const ToDoFile &toDos, DateTime selectedDate,
                SeriesExpander expander = expandSeries);
    OneDayLists(const OneDayLists &) = delete;
    OneDayLists &operator=(const OneDayLists &) = delete;
    ~OneDayLists();

    const DayListFields &lists() const { return lists_; }

private:
    struct Extras;
    DayListIndex apptIndex_, toDoIndex_;
    std::unique_ptr<Extras> extras_;
    DayListFields lists_;
};

// The whole line made of these fields, as a window's list holds it (see appointmentLine).
std::string lineText(const LineFields &line);
// Appends what the window shows of the line made of these fields (see visibleLinePart), in
// UTF-8 for a terminal (see appendAnsiAsUtf8).
void appendVisibleLineForTerminal(std::string &to, const LineFields &line);

// The line of one item: status, time and title, then blanks that push the record number out of
// sight, then the record number.
std::string appointmentLine(const TApptRecord &record);
std::string toDoLine(const TToDoRecord &record);
// The same lines from the texts of the fields (already cut to their capacities), appended to
// a text.
void appendAppointmentLine(std::string &to, std::string_view status, std::string_view time,
                           std::string_view title, int recNo);
void appendToDoLine(std::string &to, std::string_view status, std::string_view title, int recNo);
// Blanks between the title and the record number; enough to push the number past the right
// edge of the list.
inline constexpr std::size_t kApptLineGap = 55;
inline constexpr std::size_t kToDoLineGap = 60;
// The longest line an item can have.
inline constexpr std::size_t kMaxLineLength = 144;
// Writes the first limit bytes (at most) of the line of an appointment or a to-do item (whose
// time is ignored) into a buffer; returns the number written.
std::size_t writeLine(char *to, std::size_t limit, bool appointment, std::string_view status,
                      std::string_view time, std::string_view title, int recNo);
// The order of a sorted list box: text order, letters compared without regard to case.
bool lineLess(const std::string &a, const std::string &b);
// A line's key in that order: keys compare (as strings) as lineLess compares their lines.
std::string lineSortKey(std::string line);
// Header texts for a list holding count lines.
std::string appointmentHeader(std::size_t count);
std::string toDoHeader(std::size_t count);

// What the window shows of a line: the line without its hidden record number.
std::string visibleLinePart(const std::string &line);
// The last eight characters of a line: its record number with leading blanks.
std::string recordNumberText(const std::string &line);
// The record number of a line; throws EConvertError when the line carries none.
int lineRecNo(const std::string &line);

} // namespace dayvex
