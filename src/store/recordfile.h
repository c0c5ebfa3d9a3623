#pragma once

#include "store/apptrecord.h"
#include "store/todorecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dayvex {

// A data file of fixed-size records. Every operation opens the file, does its work and closes
// it again, so every command sees what the previous one wrote. Failures throw EInOutError;
// a position past 32767 throws EIntOverflow. A partial record at the end of a file is no record.
template <class Record> class RecordFile final
{
public:
    static constexpr int kMaxRecords = 32768;

    explicit RecordFile(std::string path)
        : path_(std::move(path))
    {}
    const std::string &path() const { return path_; }

    // Creates an empty file when none exists; an existing file is never touched.
    void createIfMissing() const;
    bool exists() const;
    // Number of whole records in the file.
    int count() const;
    // Reads record n into buffer.
    void read(int n, Record &buffer) const;
    // Writes buffer at position n (all bytes of the record).
    void overwrite(int n, const Record &buffer) const;
    // Sets buffer.RecNo to the record count and writes the buffer there; returns the position.
    int append(Record &buffer) const;
    // Marks record n deleted: buffer gets status "D" and is written at n.
    void markDeleted(int n, Record &buffer) const;

    // Reads every whole record from first to last in one go. The visitor gets the position and
    // the record; it returns true when it changed the record and wants it written back at its
    // position (the write happens before the next record is visited).
    void scan(const std::function<bool(int, Record &)> &visit) const;
    // The same scan on the raw bytes of each record (Record::kSize of them), for scans that
    // look at a few fields only. Returning true writes the bytes back at the position.
    void scanBytes(const std::function<bool(int, std::uint8_t *)> &visit) const;
    // All records, for callers that want them at once.
    std::vector<Record> readAll() const;

private:
    std::string path_;
};

using ApptFile = RecordFile<TApptRecord>;
using ToDoFile = RecordFile<TToDoRecord>;

extern template class RecordFile<TApptRecord>;
extern template class RecordFile<TToDoRecord>;

// Dates stored as Julian day numbers: a record date more than 1000000 days after the selected
// date is one, and becomes a day of this calendar by subtracting 1721425. Returns true when
// date was changed.
inline constexpr double kJulianThreshold = 1000000.0;
inline constexpr double kJulianOffset = 1721425.0;
bool convertJulianDate(TDateTime &date, TDateTime selectedDate);

} // namespace dayvex
