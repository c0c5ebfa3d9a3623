#pragma once

#include "store/itemextras.h"

#include <cstddef>
#include <functional>
#include <string>

namespace dayvex {

struct SidecarRow;

// The sidecar rows of the records a change appends to the data files (an import), kept packed
// until the change commits: a few bytes beside the texts of each row, rather than a whole
// SidecarRow with its empty strings and values. Each data file's new records start at the
// position given for it; no row is put before that.
class AppendedRows final
{
public:
    AppendedRows(int firstNewAppointment, int firstNewToDo);

    // The row of the record at `position` of `file`. The rows of a file come in the order of
    // their positions, from the file's first new one: std::logic_error for any other.
    void push(ItemFile file, int position, const RecordProjection &expected,
              const ItemExtras &extras);
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    int firstNew(ItemFile file) const
    {
        return file == ItemFile::ToDos ? firstNewToDo_ : firstNewAppointment_;
    }
    // Each row in the order pushed, in one SidecarRow whose memory serves every row in turn.
    void forEach(const std::function<void(const SidecarRow &)> &each) const;

private:
    int firstNewAppointment_;
    int firstNewToDo_;
    int nextAppointment_;
    int nextToDo_;
    std::size_t count_ = 0;
    std::string bytes_;
};

} // namespace dayvex
