#pragma once

#include "store/itemextras.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dayvex {

// The states a sidecar row can be in. One row per item and state: a row that stands, the new
// row of a record write under way, or the removal of the row of a record write under way. A
// write puts its new row (or its removal) first, then the record, then lets the new row replace
// the old one; a reader takes the new row where the record already holds what it expects, else
// the old one.
enum SidecarRowState : std::int64_t { kRowStanding = 0, kRowPending = 1, kRowPendingRemoval = 2 };

// Of the rows of one record, in the order of their states (rows first..last), the one that
// stands for the record and how the record's fields compare with it; none where no row stands.
// A pending row stands where the record holds all it expects (its write reached the record);
// else the standing row does, as far as the record still matches it (see standingExtras).
struct StandingRow
{
    std::size_t row = 0;
    ProjectionMatch match;
};
template <class StateAt, class MatchAt>
std::optional<StandingRow> standingRowOf(std::size_t first, std::size_t last, StateAt stateAt,
                                         MatchAt matchAt)
{
    std::optional<std::size_t> standing;
    for (std::size_t i = first; i < last; ++i) {
        const std::int64_t state = stateAt(i);
        if (state == kRowStanding) {
            standing = i;
            continue;
        }
        const ProjectionMatch match = matchAt(i);
        if (match.all()) {
            if (state == kRowPendingRemoval)
                return std::nullopt;
            return StandingRow{i, match};
        }
    }
    if (!standing)
        return std::nullopt;
    return StandingRow{*standing, matchAt(*standing)};
}

// One sidecar row with only what the day lists show and check: the record's fields it expects
// but the notes, and the extras but the UID, the notes and the calendar text. Its texts point
// into the ListRows it was read from.
struct ListRow
{
    int position = 0;
    std::int64_t state = kRowStanding;
    // The days the row was filed under (see DaySpan; both 0 for a record date that is no day).
    std::int64_t firstDay = 0, lastDay = 0;
    DateTime recordDate = 0;
    std::string_view recordTime, recordTitle, recordStatus;
    std::string_view title, tzid;
    std::optional<DateTime> end, endDate, zoneStart, zoneEnd, due, completed;

    ItemExtras extras() const;
    // The days the item covers where its record is dated `date`.
    DaySpan daySpanFrom(DateTime date) const { return daySpanOf(date, end, endDate); }
};

// Which rows a reading keeps, given each row's position and the days it was filed under.
using RowFilter = std::function<bool(int position, const DaySpan &filed)>;

// The list rows of one data file, sorted by position and state, packed as the sidecar keeps
// them: a run of rows in a few large pieces, which a list reads without a string of its own for
// each field of each row. The same packing is the sidecar's stored form of a block of rows.
class ListRows final
{
public:
    ListRows() = default;

    // Appends one row to packed bytes.
    static void pack(std::string &to, const ListRow &row);
    // Adds a piece of packed rows, whose positions follow those of the rows already added. A
    // piece that cannot be read as rows (from a later program, or damaged) is refused: false.
    bool add(std::string_view piece);
    // The same with only the rows that keep wants.
    bool add(std::string_view piece, const RowFilter &keep);
    // The same for a piece whose `size` bytes are read into the buffer fill(char *to) is given;
    // fill returns false for a failed read. Spares the copy of add(std::string_view).
    template <class Fill> bool addRead(std::size_t size, Fill fill)
    {
        auto bytes = std::make_unique_for_overwrite<char[]>(size);
        if (!fill(bytes.get()))
            return false;
        return addPiece(std::move(bytes), size);
    }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    int position(std::size_t i) const { return entries_[i].position; }
    std::int64_t state(std::size_t i) const { return entries_[i].state; }
    ListRow row(std::size_t i) const;
    // The days row i was filed under (its firstDay and lastDay), read without the rest of it.
    DaySpan filedDays(std::size_t i) const;
    // The rows of a position: [first, last).
    std::pair<std::size_t, std::size_t> rangeAt(int position) const;
    // The end of the rows of the position of row `first` (its last row's index + 1).
    std::size_t endOfPosition(std::size_t first) const
    {
        std::size_t end = first + 1;
        while (end < entries_.size() && entries_[end].position == entries_[first].position)
            ++end;
        return end;
    }

    // The row that stands for the record whose rows are [first, last), read whole, and how the
    // record's fields compare with it (match(const ListRow &) -> ProjectionMatch); none where no
    // row stands (see standingRowOf).
    template <class Match>
    std::optional<std::pair<ListRow, ProjectionMatch>> standing(std::size_t first, std::size_t last,
                                                                Match match) const
    {
        if (last == first + 1 && state(first) == kRowStanding) {
            // The one row of a record, as nearly every record has it: read once.
            ListRow only = row(first);
            const ProjectionMatch matched = match(only);
            return std::pair{only, matched};
        }
        const std::optional<StandingRow> stands = standingRowOf(
            first, last, [this](std::size_t i) { return state(i); },
            [&](std::size_t i) { return match(row(i)); });
        if (!stands)
            return std::nullopt;
        return std::pair{row(stands->row), stands->match};
    }

    // The extras that stand for the record at position, given how its fields compare with a
    // row; none where no row stands (see standing and standingExtras).
    template <class Match> std::optional<ItemExtras> extrasOf(int position, Match match) const
    {
        const auto [first, last] = rangeAt(position);
        return extrasOfRows(first, last, match);
    }
    // The same for the rows [first, last) of one record, found already.
    template <class Match>
    std::optional<ItemExtras> extrasOfRows(std::size_t first, std::size_t last, Match match) const
    {
        const auto stands = standing(first, last, match);
        if (!stands)
            return std::nullopt;
        ItemExtras extras = stands->first.extras();
        if (!keepStanding(extras, stands->second))
            return std::nullopt;
        return extras;
    }

private:
    struct Entry
    {
        std::uint32_t piece;
        std::uint32_t offset;
        int position;
        std::int64_t state;
    };
    struct Piece
    {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    bool addPiece(std::unique_ptr<char[]> bytes, std::size_t size);

    std::vector<Piece> pieces_;
    std::vector<Entry> entries_;
};

} // namespace dayvex
