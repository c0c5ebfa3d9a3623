#pragma once

#include "platform/datetime.h"
#include "store/itemstatus.h"
#include "store/recordfile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// A data file as the day-list builds see it, parsed once: the few fields of every record they
// look at, in file order, kept compact so that parsing writes little memory. The index is kept
// while the file's stamp stays the same; the program assumes that it is the only writer of its
// data files, so a write by another program within one tick of the file system's clock that
// keeps the file's size can go unnoticed.
//
// The first build from a fresh index sorts only the lines of its own date, which is all a
// single build (such as the terminal agenda) needs. When the index of a to-do file serves a
// second build, it also gets the list order of all its lines, so that later date changes only
// pick the lines of their date out of that order. Appointments are listed on their own day
// only, and a day holds few of them: their lines are always sorted as they are picked.
struct DayListIndex final
{
    // A status field that holds no character at all.
    static constexpr int kNoStatus = -1;

    // The fields of one record. A record that no build lists or marks (no day, or deleted)
    // has no texts.
    struct Record
    {
        std::int32_t day = 0; // the day of its date; 0 for a date that is no day
        std::int16_t status = kNoStatus;
        std::uint8_t timeLength = 0;  // ApptTime; 0 for to-do items
        std::uint8_t titleLength = 0; // ApptTitle / ToDoTitle
        // Where the start of its line stands in texts: a blank, its status (when the field is
        // not empty), a blank, for an appointment its time and a blank, and its title. Blanks
        // and the record number make the rest of the line.
        std::uint32_t text = 0;
    };

    bool appointments = false;
    // Every whole record of the file, by position.
    std::vector<Record> records;
    // The line starts of the records that have texts. Room for the largest file is taken at
    // once but written only as far as the texts go.
    std::unique_ptr<char[]> texts;
    // The latest finite date stored in the file that a Julian conversion could change, which
    // decides whether a build with some selected date must convert Julian dates; -infinity for
    // a file without one.
    DateTime latestDate = 0;
    // Julian dates were converted for this build in memory only (a read-only file), so the
    // index does not match the file for other selected dates.
    bool convertedInMemory = false;
    // The positions of the records a list can ever show (a day, not deleted) in the list's
    // order; filled, and ordered set, once the index serves a second build of a to-do list.
    std::vector<std::uint32_t> order;
    bool ordered = false;
    // The file positions of the records, for an index that holds only the records one date's
    // list shows (see dayOnlyApptIndex); empty when every record sits at its own position.
    std::vector<std::uint32_t> filePositions;

    // The record number of the record at position i of the index.
    int recNo(std::uint32_t i) const
    {
        return static_cast<int>(filePositions.empty() ? i : filePositions[i]);
    }

    std::string_view status(const Record &r) const { return {head(r) + 1, statusLength(r)}; }
    std::string_view time(const Record &r) const
    {
        return {head(r) + 2 + statusLength(r), r.timeLength};
    }
    std::string_view title(const Record &r) const
    {
        return {head(r) + 2 + statusLength(r) + timeWidth(r), r.titleLength};
    }
    // The start of the record's line, up to the end of its title.
    std::string_view lineStart(const Record &r) const
    {
        return {head(r), 2 + statusLength(r) + timeWidth(r) + r.titleLength};
    }

private:
    const char *head(const Record &r) const { return texts.get() + r.text; }
    static std::size_t statusLength(const Record &r) { return r.status == kNoStatus ? 0 : 1; }
    // The time and the blank behind it.
    std::size_t timeWidth(const Record &r) const { return appointments ? r.timeLength + 1u : 0u; }
};

// The index last made of one data file, with the stamp the file had before it was read.
struct KeptDayListIndex final
{
    bool valid = false;
    std::string path;
    FileStamp stamp;
    DayListIndex index;
};

// The indexes the builds keep between date changes, one for each kind of data file (the main
// window has one file of each). Whoever builds lists owns one of these; everything that uses
// it runs on one thread.
struct DayListIndexes final
{
    KeptDayListIndex appts;
    KeptDayListIndex toDos;

    // Drops both kept indexes, so that the next build of each list reads its file afresh.
    void forget() { *this = DayListIndexes{}; }
};

// The index of a data file as it is now, for a build whose selected date is selectedDate.
// When a record holds a Julian date for that selected date, the file is scanned again, the
// date converted and written back, as every build must. The reference stays valid until the
// next call for the same kind of file on the same kept indexes. File errors throw EInOutError.
const DayListIndex &apptListIndex(DayListIndexes &kept, const ApptFile &file,
                                  DateTime selectedDate);
const DayListIndex &toDoListIndex(DayListIndexes &kept, const ToDoFile &file,
                                  DateTime selectedDate);

// The status codes the builds tell apart, as the bytes the index keeps.
inline constexpr int kActiveStatus = statusByte(ItemStatus::Active);
inline constexpr int kDoneStatus = statusByte(ItemStatus::Done);
inline constexpr int kDeletedStatus = statusByte(ItemStatus::Deleted);

// The records a list of selectedDate shows and nothing else, in file order, read afresh (with
// Julian dates converted for selectedDate, as in every build) and kept by no one: for a single
// build that needs neither marks nor today's table, such as the terminal agenda. Holding a small
// part of the file, it costs a fresh process much less memory than a whole index.
//
// A caller that also needs some records whole (those of its series, which a list shows by their
// occurrences on days other than their own) gets them from the same scan: `alongside` names
// their positions, and the file is read once.
template <class Record> struct RecordsAlongside
{
    std::vector<int> positions; // increasing
    // After the scan: the records at those positions the file holds, in the same order, with
    // their Julian dates converted as the index's are.
    std::vector<Record> records;
};
DayListIndex dayOnlyApptIndex(const ApptFile &file, DateTime selectedDate,
                              RecordsAlongside<TApptRecord> *alongside = nullptr);
DayListIndex dayOnlyToDoIndex(const ToDoFile &file, DateTime selectedDate,
                              RecordsAlongside<TToDoRecord> *alongside = nullptr);

// Whether the list of the day selectedDay shows a record of the given day (0 for none) and
// status code. An appointment shows on its own day; an open to-do item from its start day on
// until it is done, a done one only on its own day. Deleted items never show.
// Every build asks this of every record, so it is inline.
inline bool appointmentListedOn(std::int64_t selectedDay, std::int64_t day, int status)
{
    return day != 0 && day == selectedDay && status != kDeletedStatus;
}
inline bool toDoListedOn(std::int64_t selectedDay, std::int64_t day, int status)
{
    return day != 0 && status != kDeletedStatus &&
           (day == selectedDay || (day < selectedDay && status != kDoneStatus));
}

// Puts positions of records of the index that have texts into list order: the text order of
// their lines without regard to case, equal lines by position.
void sortByLine(const DayListIndex &index, std::vector<std::uint32_t> &positions);

// The status code of a status field, kNoStatus for an empty one.
int statusCode(std::string_view status);

} // namespace dayvex
