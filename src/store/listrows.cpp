#include "store/listrows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace dayvex {

namespace {

// A piece begins with the version of its packing; a reader takes only the one it knows.
constexpr char kPackingVersion = 1;

// Each row: position (4 bytes), state (1), which of the six optional moments it holds (1), the
// first and last day (8 each), the record's date (8, a little-endian double), the moments it
// holds (8 each), then its five texts, each with its length before it (one byte below 255,
// else 255 and four bytes).
constexpr std::size_t kTexts = 5;
constexpr std::size_t kMoments = 6;
constexpr std::size_t kFixedSize = 4 + 1 + 1 + 8 + 8 + 8;

template <class Unsigned> void putLittle(std::string &to, Unsigned value)
{
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        to += static_cast<char>(value & 0xFF);
        value = static_cast<Unsigned>(value >> 8);
    }
}

template <class Unsigned> Unsigned getLittle(const char *p)
{
    Unsigned value = 0;
    std::memcpy(&value, p, sizeof value);
    if constexpr (std::endian::native == std::endian::big)
        value = static_cast<Unsigned>(__builtin_bswap64(value) >> (64 - 8 * sizeof(Unsigned)));
    return value;
}

void putDouble(std::string &to, double value)
{
    putLittle(to, std::bit_cast<std::uint64_t>(value));
}

double getDouble(const char *p)
{
    return std::bit_cast<double>(getLittle<std::uint64_t>(p));
}

constexpr unsigned char kLongText = 255;

void putText(std::string &to, std::string_view text)
{
    if (text.size() < kLongText) {
        to += static_cast<char>(text.size());
    } else {
        to += static_cast<char>(kLongText);
        putLittle(to, static_cast<std::uint32_t>(text.size()));
    }
    to.append(text);
}

// Reads packed rows within bounds: every step says whether its bytes are there.
class Reader
{
public:
    Reader(const char *at, const char *end)
        : at_(at)
        , end_(end)
    {}
    const char *at() const { return at_; }
    bool skip(std::size_t n)
    {
        if (static_cast<std::size_t>(end_ - at_) < n)
            return false;
        at_ += n;
        return true;
    }
    bool text(std::string_view &to)
    {
        if (at_ == end_)
            return false;
        std::size_t n = static_cast<unsigned char>(*at_++);
        if (n == kLongText) {
            if (end_ - at_ < 4)
                return false;
            n = getLittle<std::uint32_t>(at_);
            at_ += 4;
        }
        if (static_cast<std::size_t>(end_ - at_) < n)
            return false;
        to = std::string_view(at_, n);
        at_ += n;
        return true;
    }

private:
    const char *at_;
    const char *end_;
};

// The fields of a row (const or not) in their packed order.
template <class Row> auto momentsOf(Row &row)
{
    return std::array{&row.end,     &row.endDate, &row.zoneStart,
                      &row.zoneEnd, &row.due,     &row.completed};
}

template <class Row> auto textsOf(Row &row)
{
    return std::array{&row.recordTime, &row.recordTitle, &row.recordStatus, &row.title, &row.tzid};
}

// How many moments each mask holds (a table: the build's target has no popcount instruction,
// and this is asked once a row).
constexpr auto momentsHeld = [] {
    std::array<unsigned char, 64> held{};
    for (unsigned mask = 0; mask < held.size(); ++mask)
        held[mask] = static_cast<unsigned char>(std::popcount(mask));
    return held;
}();

DaySpan filedDaysAt(const char *p)
{
    return {static_cast<std::int64_t>(getLittle<std::uint64_t>(p + 6)),
            static_cast<std::int64_t>(getLittle<std::uint64_t>(p + 14))};
}

// Reads the row at the reader into `row` (when not null), leaving the reader behind it; false
// where its bytes are not all there.
bool readRow(Reader &in, ListRow *row)
{
    const char *p = in.at();
    if (!in.skip(kFixedSize))
        return false;
    const auto mask = static_cast<unsigned char>(p[5]);
    const char *moments = in.at();
    const int held = momentsHeld[mask & 0x3F];
    if (!in.skip(8 * static_cast<std::size_t>(held)))
        return false;
    std::string_view text;
    std::array<std::string_view *, kTexts> texts{};
    if (row) {
        row->position = static_cast<int>(getLittle<std::uint32_t>(p));
        row->state = static_cast<unsigned char>(p[4]);
        row->firstDay = static_cast<std::int64_t>(getLittle<std::uint64_t>(p + 6));
        row->lastDay = static_cast<std::int64_t>(getLittle<std::uint64_t>(p + 14));
        row->recordDate = getDouble(p + 22);
        const auto slots = momentsOf(*row);
        for (std::size_t m = 0; m < kMoments; ++m)
            if (mask & (1u << m)) {
                *slots[m] = getDouble(moments);
                moments += 8;
            }
        texts = textsOf(*row);
    }
    for (std::size_t t = 0; t < kTexts; ++t) {
        if (!in.text(text))
            return false;
        if (row)
            *texts[t] = text;
    }
    return true;
}

} // namespace

ItemExtras ListRow::extras() const
{
    ItemExtras x;
    x.title = std::string(title);
    x.tzid = std::string(tzid);
    x.end = end;
    x.endDate = endDate;
    x.zoneStart = zoneStart;
    x.zoneEnd = zoneEnd;
    x.due = due;
    x.completed = completed;
    return x;
}

void ListRows::pack(std::string &to, const ListRow &row)
{
    if (to.empty())
        to += kPackingVersion;
    putLittle(to, static_cast<std::uint32_t>(row.position));
    to += static_cast<char>(row.state);
    const auto moments = momentsOf(row);
    unsigned mask = 0;
    for (std::size_t m = 0; m < kMoments; ++m)
        if (moments[m]->has_value())
            mask |= 1u << m;
    to += static_cast<char>(mask);
    putLittle(to, static_cast<std::uint64_t>(row.firstDay));
    putLittle(to, static_cast<std::uint64_t>(row.lastDay));
    putDouble(to, row.recordDate);
    for (const std::optional<DateTime> *m : moments)
        if (m->has_value())
            putDouble(to, **m);
    for (const std::string_view *t : textsOf(row))
        putText(to, *t);
}

bool ListRows::add(std::string_view piece)
{
    if (piece.empty())
        return true;
    auto bytes = std::make_unique_for_overwrite<char[]>(piece.size());
    std::memcpy(bytes.get(), piece.data(), piece.size());
    return addPiece(std::move(bytes), piece.size());
}

bool ListRows::add(std::string_view piece, const RowFilter &keep)
{
    if (piece.empty())
        return true;
    if (piece[0] != kPackingVersion)
        return false;
    // The rows kept, copied as they are packed into a piece of their own, which is never larger
    // than the piece they come from.
    auto kept = std::make_unique_for_overwrite<char[]>(piece.size());
    kept[0] = kPackingVersion;
    std::size_t size = 1;
    std::vector<Entry> entries;
    const auto index = static_cast<std::uint32_t>(pieces_.size());
    Reader in(piece.data() + 1, piece.data() + piece.size());
    while (in.at() != piece.data() + piece.size()) {
        const char *p = in.at();
        if (!readRow(in, nullptr))
            return false;
        const auto position = static_cast<int>(getLittle<std::uint32_t>(p));
        if (!keep(position, filedDaysAt(p)))
            continue;
        const auto n = static_cast<std::size_t>(in.at() - p);
        entries.push_back({index, static_cast<std::uint32_t>(size), position,
                           static_cast<std::int64_t>(static_cast<unsigned char>(p[4]))});
        std::memcpy(kept.get() + size, p, n);
        size += n;
    }
    if (entries.empty())
        return true;
    entries_.insert(entries_.end(), entries.begin(), entries.end());
    pieces_.push_back({std::move(kept), size});
    return true;
}

bool ListRows::addPiece(std::unique_ptr<char[]> bytes, std::size_t size)
{
    if (size == 0)
        return true;
    const char *piece = bytes.get();
    if (piece[0] != kPackingVersion)
        return false;
    std::vector<Entry> entries;
    const auto index = static_cast<std::uint32_t>(pieces_.size());
    Reader in(piece + 1, piece + size);
    while (in.at() != piece + size) {
        const char *p = in.at();
        if (!readRow(in, nullptr))
            return false;
        entries.push_back({index, static_cast<std::uint32_t>(p - piece),
                           static_cast<int>(getLittle<std::uint32_t>(p)),
                           static_cast<std::int64_t>(static_cast<unsigned char>(p[4]))});
    }
    entries_.insert(entries_.end(), entries.begin(), entries.end());
    pieces_.push_back({std::move(bytes), size});
    return true;
}

ListRow ListRows::row(std::size_t i) const
{
    const Entry &e = entries_[i];
    const Piece &piece = pieces_[e.piece];
    Reader in(piece.bytes.get() + e.offset, piece.bytes.get() + piece.size);
    ListRow row;
    readRow(in, &row); // read whole when the piece was added
    return row;
}

DaySpan ListRows::filedDays(std::size_t i) const
{
    const Entry &e = entries_[i];
    return filedDaysAt(pieces_[e.piece].bytes.get() + e.offset);
}

std::pair<std::size_t, std::size_t> ListRows::rangeAt(int position) const
{
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), position,
                                        [](const Entry &e, int p) { return e.position < p; });
    auto last = first;
    while (last != entries_.end() && last->position == position)
        ++last;
    return {static_cast<std::size_t>(first - entries_.begin()),
            static_cast<std::size_t>(last - entries_.begin())};
}

} // namespace dayvex
