#pragma once

#include "platform/datetime.h"
#include "platform/regional.h"
#include "store/recordfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dayvex {

// The lists of the Display All window: every record of a data file, whatever its status.
//
// A line of an appointment is a blank, the date as "mm/dd/yy" (with the regional date
// separator), a blank and the status, a blank and the time as stored, a blank and the title,
// 62 blanks and the record's position in decimal. A line of a to-do item is a blank, the date,
// a blank and the status, a blank and the title, 57 blanks and the position. The blanks push
// the number out of sight; the last eight characters of a line are always the number with
// blanks before it, which is how a selected line is traced back to its record.
//
// The number is the record's position in its file, which is also its RecNo as long as the file
// is sound. A damaged RecNo therefore never points a command at another record.

inline constexpr std::size_t kDisplayAllApptGap = 62;
inline constexpr std::size_t kDisplayAllToDoGap = 57;

// "mm/dd/yy" with the given separator; an empty text for a date that is no day.
std::string displayAllDateText(DateTime date, char separator);

// The whole line of one record at its position in the file.
std::string displayAllApptLine(const TApptRecord &record, int position,
                               const RegionalSettings &settings = regional());
std::string displayAllToDoLine(const TToDoRecord &record, int position,
                               const RegionalSettings &settings = regional());

// One list of the window. Filling reads the file from its first record to its last (a partial
// record at the end is no record) and puts the lines in the order of a sorted list box: the
// whole lines compared as text, letters without regard to case. Dates compare as their text,
// so the order runs by month, day and two-digit year, not by time.
class DisplayAllList final
{
public:
    enum class Kind { Appointments, ToDoItems };

    explicit DisplayAllList(Kind kind)
        : kind_(kind)
    {}

    Kind kind() const { return kind_; }

    // Replaces the lines by those of file. A read that fails throws its run-time error; the
    // lines read before it stay listed, in order.
    void fill(const ApptFile &file, const RegionalSettings &settings = regional());
    void fill(const ToDoFile &file, const RegionalSettings &settings = regional());
    void clear();

    std::size_t count() const { return order_.size(); }
    // The whole line of a row, record number included.
    std::string line(std::size_t row) const;
    // What the window shows of a row: date, status, time and title, never the number.
    std::string_view shownText(std::size_t row) const;
    // The same in UTF-8 with the sidecar's full title in the title's place where it has one, and
    // for a series whose record's own occurrence was left out or moved, the date of its first
    // occurrence in the record's date's place (the row keeps its place in the order).
    std::string fullShownText(std::size_t row) const;
    // A series' rule in words ("Every week on Monday"), "" for an item that does not repeat.
    // A series is one row, its record's, whatever its occurrences.
    std::string ruleInWords(std::size_t row) const;
    // The record position the row stands for.
    int position(std::size_t row) const;
    // "1 Appointment" / "<n> Appointments", or "1 To Do Item" / "<n> To Do Items", counting
    // every line whatever its status.
    std::string caption() const;

private:
    // The visible part of a line; the longest is that of an appointment: 1 + 8 + 1 + 1 + 1 + 9
    // + 1 + 50 characters.
    static constexpr std::size_t kShownCapacity = 72;
    struct Entry
    {
        std::uint32_t position = 0;
        // The place of the line's date in text order (see sort()).
        std::uint16_t dateOrder = 0;
        std::uint8_t length = 0;
        char text[kShownCapacity];
    };
    template <class Record> void fillFrom(const RecordFile<Record> &file, char separator);
    template <class Record> void fillFullTitles(const RecordFile<Record> &file);
    void sort();
    // The text order of the whole lines of two entries whose first `from` characters are
    // known to be equal.
    bool lessFrom(const Entry &a, const Entry &b, std::size_t from) const;
    std::size_t gap() const;

    Kind kind_;
    std::vector<Entry> entries_;
    // Rows in list order, as indexes into entries_.
    std::vector<std::uint32_t> order_;
    // The full titles the sidecar holds, by record position, with the length of the record's
    // title they stand for.
    struct FullTitle
    {
        int position = 0;
        std::size_t titleLength = 0;
        std::string text;
    };
    std::vector<FullTitle> fullTitles_;
    // The rules in words of the series, by record position.
    std::vector<std::pair<int, std::string>> rules_;
    // The dates of the first occurrences that lie elsewhere than their records' dates, as the
    // rows show them, by record position.
    std::vector<std::pair<int, std::string>> firstDates_;
    char separator_ = '/';
};

// The commands of the window on the record read at selection (buffer), at position recNo: the
// status is set and the whole record written back, every other field as it was read.
// Delete writes "D" in both kinds; restoring an appointment writes "A" (active), restoring a
// to-do item "2" (Important), whatever the record held before.
void deleteListedItem(const ApptFile &file, int recNo, TApptRecord &buffer);
void restoreListedItem(const ApptFile &file, int recNo, TApptRecord &buffer);
void deleteListedItem(const ToDoFile &file, int recNo, TToDoRecord &buffer);
void restoreListedItem(const ToDoFile &file, int recNo, TToDoRecord &buffer);

} // namespace dayvex
