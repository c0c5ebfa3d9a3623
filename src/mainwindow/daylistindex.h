#pragma once

#include "platform/datetime.h"
#include "store/recordfile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// A data file as the day-list builds see it, parsed once: the few fields of every record they
// look at, in file order, and the line of every record a list can show, already in list order.
// A build then only picks the lines of its date out of that order, so a date change costs no
// sort and no pass over the file. The index is kept while the file's stamp stays the same; the
// program assumes that it is the only writer of its data files, so a write by another program
// within one tick of the file system's clock that keeps the file's size can go unnoticed.
struct DayListIndex final
{
    // A status field that holds no character at all.
    static constexpr int kNoStatus = -1;

    struct Record
    {
        std::int64_t day = 0; // the day of its date; 0 for a date that is no day
        int status = kNoStatus;
        // ApptTitle / ToDoTitle and ApptTime (empty for to-do items); empty for a record
        // that no build lists or marks (no day, or deleted).
        std::string_view title;
        std::string_view time;
    };
    struct Line
    {
        std::int64_t day = 0;
        int status = kNoStatus;
        std::string_view text;
    };

    // Every whole record of the file, by position.
    std::vector<Record> records;
    // The lines of the records that a list can ever show (a day, not deleted), in the list's
    // order: text order without regard to case, equal texts in file order. Appointment lines,
    // which are listed on their own day only, are ordered by day first.
    std::vector<Line> lines;
    // The latest finite date stored in the file, which decides whether a build with some
    // selected date must convert Julian dates; -infinity for a file without one.
    TDateTime latestDate = 0;
    // The texts the views above point into.
    std::string texts;
};

// The index of a data file as it is now, for a build whose selected date is selectedDate.
// When a record holds a Julian date for that selected date, the file is scanned again, the
// date converted and written back, as every build must. The reference stays valid until the
// next call for the same kind of file. File errors throw EInOutError.
const DayListIndex &apptListIndex(const ApptFile &file, TDateTime selectedDate);
const DayListIndex &toDoListIndex(const ToDoFile &file, TDateTime selectedDate);

// The status code of a status field, kNoStatus for an empty one.
int statusCode(std::string_view status);

} // namespace dayvex
