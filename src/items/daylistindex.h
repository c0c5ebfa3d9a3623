#pragma once

#include "platform/datetime.h"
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
        // Where its status (one byte, even when the field is empty), time and title follow each
        // other in texts.
        std::uint32_t text = 0;
    };

    bool appointments = false;
    // Every whole record of the file, by position.
    std::vector<Record> records;
    // The status, time and title bytes of the records that have texts. Room for the largest
    // file is taken at once but written only as far as the texts go.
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

    std::string_view status(const Record &r) const
    {
        return {texts.get() + r.text, r.status == kNoStatus ? 0u : 1u};
    }
    std::string_view time(const Record &r) const
    {
        return {texts.get() + r.text + 1, r.timeLength};
    }
    std::string_view title(const Record &r) const
    {
        return {texts.get() + r.text + 1 + r.timeLength, r.titleLength};
    }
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

// Puts positions of records of the index that have texts into list order: the text order of
// their lines without regard to case, equal lines by position.
void sortByLine(const DayListIndex &index, std::vector<std::uint32_t> &positions);

// The status code of a status field, kNoStatus for an empty one.
int statusCode(std::string_view status);

} // namespace dayvex
