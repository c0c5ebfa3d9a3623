#include "browse/displaylists.h"

#include "items/daylists.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <type_traits>

namespace dayvex {

namespace {

// The case folding of a sorted list box: letters compare without regard to case.
constexpr std::array<unsigned char, 256> kFolded = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] =
            static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return table;
}();

unsigned char folded(char c)
{
    return kFolded[static_cast<unsigned char>(c)];
}

void putTwoDigits(char *to, int value)
{
    to[0] = static_cast<char>('0' + value / 10 % 10);
    to[1] = static_cast<char>('0' + value % 10);
}

// Writes the visible part of a line into to (room for kShownCapacity characters); returns its
// length.
std::size_t writeShown(char *to, DateTime date, char separator, std::string_view status,
                       const std::string_view *time, std::string_view title)
{
    std::size_t at = 0;
    const auto put = [&](std::string_view part) {
        std::memcpy(to + at, part.data(), part.size());
        at += part.size();
    };
    to[at++] = ' ';
    DateParts parts;
    if (decodeDate(date, parts)) {
        putTwoDigits(to + at, parts.month);
        to[at + 2] = separator;
        putTwoDigits(to + at + 3, parts.day);
        to[at + 5] = separator;
        putTwoDigits(to + at + 6, parts.year % 100);
        at += 8;
    }
    to[at++] = ' ';
    put(status.substr(0, 1));
    to[at++] = ' ';
    if (time) {
        put(time->substr(0, TApptRecord::kTimeCapacity));
        to[at++] = ' ';
    }
    put(title.substr(0, TApptRecord::kTitleCapacity));
    return at;
}

std::string wholeLine(std::string_view shown, std::size_t gap, int position)
{
    std::string line(shown);
    line.append(gap, ' ');
    line += std::to_string(position);
    return line;
}

// The first characters of a line after its leading blank, folded, as one number whose order is
// the text order of those characters. Past the visible part a line holds blanks.
std::uint64_t sortKey(const char *text, std::size_t length)
{
    std::uint64_t key = 0;
    for (std::size_t i = 1; i < 9; ++i)
        key = (key << 8) | (i < length ? folded(text[i]) : static_cast<unsigned char>(' '));
    return key;
}

template <class Record> void setStatus(Record &buffer, const char *status)
{
    if constexpr (std::is_same_v<Record, TApptRecord>)
        buffer.ApptStatus = status;
    else
        buffer.ToDoStatus = status;
}

template <class Record>
void writeStatus(const RecordFile<Record> &file, int recNo, Record &buffer, const char *status)
{
    setStatus(buffer, status);
    file.overwrite(recNo, buffer);
}

} // namespace

std::string displayAllDateText(DateTime date, char separator)
{
    char text[16];
    const std::size_t length = writeShown(text, date, separator, {}, nullptr, {});
    // The date stands between the leading blank and the blanks around the empty status.
    return std::string(text + 1, length - 3);
}

std::string displayAllApptLine(const TApptRecord &record, int position,
                               const RegionalSettings &settings)
{
    char shown[80];
    const std::string_view time(record.ApptTime);
    const std::size_t length = writeShown(shown, record.ApptDate, settings.dateSeparator,
                                          record.ApptStatus, &time, record.ApptTitle);
    return wholeLine(std::string_view(shown, length), kDisplayAllApptGap, position);
}

std::string displayAllToDoLine(const TToDoRecord &record, int position,
                               const RegionalSettings &settings)
{
    char shown[80];
    const std::size_t length = writeShown(shown, record.ToDoDate, settings.dateSeparator,
                                          record.ToDoStatus, nullptr, record.ToDoTitle);
    return wholeLine(std::string_view(shown, length), kDisplayAllToDoGap, position);
}

std::size_t DisplayAllList::gap() const
{
    return kind_ == Kind::Appointments ? kDisplayAllApptGap : kDisplayAllToDoGap;
}

template <class Record>
void DisplayAllList::fillFrom(const RecordFile<Record> &file, char separator)
{
    clear();
    try {
        file.scanBytes([&](int position, std::uint8_t *bytes) {
            Entry &entry = entries_.emplace_back();
            entry.position = static_cast<std::uint32_t>(position);
            if constexpr (std::is_same_v<Record, TApptRecord>) {
                const std::string_view time = Record::timeIn(bytes);
                entry.length = static_cast<std::uint8_t>(
                    writeShown(entry.text, Record::dateIn(bytes), separator,
                               Record::statusIn(bytes), &time, Record::titleIn(bytes)));
            } else {
                entry.length = static_cast<std::uint8_t>(
                    writeShown(entry.text, Record::dateIn(bytes), separator,
                               Record::statusIn(bytes), nullptr, Record::titleIn(bytes)));
            }
            return false;
        });
    } catch (...) {
        // The lines read before the failure stay listed, in their order.
        sort();
        throw;
    }
    sort();
}

void DisplayAllList::fill(const ApptFile &file, const RegionalSettings &settings)
{
    kind_ = Kind::Appointments;
    fillFrom(file, settings.dateSeparator);
}

void DisplayAllList::fill(const ToDoFile &file, const RegionalSettings &settings)
{
    kind_ = Kind::ToDoItems;
    fillFrom(file, settings.dateSeparator);
}

void DisplayAllList::clear()
{
    entries_.clear();
    order_.clear();
}

bool DisplayAllList::less(const Entry &a, const Entry &b) const
{
    const std::size_t common = std::min(a.length, b.length);
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = folded(a.text[i]), y = folded(b.text[i]);
        if (x != y)
            return x < y;
    }
    if (a.length == b.length) {
        // Equal visible parts and equal gaps: the numbers decide, compared as text.
        char x[12], y[12];
        const auto xEnd = std::to_chars(x, x + sizeof x, a.position).ptr;
        const auto yEnd = std::to_chars(y, y + sizeof y, b.position).ptr;
        return std::string_view(x, static_cast<std::size_t>(xEnd - x)) <
               std::string_view(y, static_cast<std::size_t>(yEnd - y));
    }
    // One visible part begins the other: the rest of the longer one meets the blanks of the
    // shorter one's gap. Rare enough to compare the whole lines.
    return lineLess(
        wholeLine(std::string_view(a.text, a.length), gap(), static_cast<int>(a.position)),
        wholeLine(std::string_view(b.text, b.length), gap(), static_cast<int>(b.position)));
}

void DisplayAllList::sort()
{
    // Most lines differ in their date: a number made of the first characters settles those
    // comparisons without looking at the texts.
    struct Item
    {
        std::uint64_t key;
        std::uint32_t index;
    };
    std::vector<Item> items(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        items[i] = {sortKey(entries_[i].text, entries_[i].length), static_cast<std::uint32_t>(i)};
    std::sort(items.begin(), items.end(), [this](const Item &a, const Item &b) {
        if (a.key != b.key)
            return a.key < b.key;
        return less(entries_[a.index], entries_[b.index]);
    });
    order_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        order_[i] = items[i].index;
}

std::string DisplayAllList::line(std::size_t row) const
{
    const Entry &entry = entries_[order_[row]];
    return wholeLine(std::string_view(entry.text, entry.length), gap(),
                     static_cast<int>(entry.position));
}

std::string_view DisplayAllList::shownText(std::size_t row) const
{
    const Entry &entry = entries_[order_[row]];
    return std::string_view(entry.text, entry.length);
}

int DisplayAllList::position(std::size_t row) const
{
    return static_cast<int>(entries_[order_[row]].position);
}

std::string DisplayAllList::caption() const
{
    return kind_ == Kind::Appointments ? appointmentHeader(count()) : toDoHeader(count());
}

void deleteListedItem(const ApptFile &file, int recNo, TApptRecord &buffer)
{
    writeStatus(file, recNo, buffer, kApptDeleted);
}

void restoreListedItem(const ApptFile &file, int recNo, TApptRecord &buffer)
{
    writeStatus(file, recNo, buffer, kApptActive);
}

void deleteListedItem(const ToDoFile &file, int recNo, TToDoRecord &buffer)
{
    writeStatus(file, recNo, buffer, kToDoDeleted);
}

void restoreListedItem(const ToDoFile &file, int recNo, TToDoRecord &buffer)
{
    writeStatus(file, recNo, buffer, kToDoDefaultPriority);
}

} // namespace dayvex
