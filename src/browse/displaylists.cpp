#include "browse/displaylists.h"

#include "items/occurrences.h"
#include "items/seriessplits.h"
#include "items/seriestext.h"
#include "platform/codepage1252.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include "items/daylists.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The place of a date's text "mm/dd/yy" in text order: 1 + (month, day, two-digit year) as one
// number, or 0 for no date (whose line, a blank where the date's first digit would be, comes
// before every dated one).
constexpr std::size_t kDateOrders = 1 + 12 * 31 * 100;

std::uint16_t dateOrder(const DateParts &parts)
{
    return static_cast<std::uint16_t>(1 + ((parts.month - 1) * 31 + (parts.day - 1)) * 100 +
                                      parts.year % 100);
}

// Writes the visible part of a line into to (room for 72 characters) and returns its length;
// order, when given, receives the place of the line's date.
std::size_t writeShown(char *to, DateTime date, char separator, std::string_view status,
                       const std::string_view *time, std::string_view title,
                       std::uint16_t *order = nullptr)
{
    std::size_t at = 0;
    const auto put = [&](std::string_view part) {
        if (part.empty())
            return; // an empty view may hold no address at all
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
        if (order)
            *order = dateOrder(parts);
    } else if (order) {
        *order = 0;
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

// The characters of a line that a sort compares first: the 48 after its leading blank, folded,
// eight to a number so that the numbers' order is the text order. Every line is its visible
// part and then at least 57 blanks, so past the visible part these characters are blanks.
constexpr std::size_t kHeadWords = 6;

void writeSortHead(std::uint64_t *head, const char *text, std::size_t length)
{
    constexpr std::size_t kChars = kHeadWords * 8;
    unsigned char chars[kChars];
    std::memset(chars, ' ', kChars);
    if (length > 1)
        std::memcpy(chars, text + 1, std::min(length - 1, kChars));
    // The same folding as the table's, written so that the compiler can do it eight or more
    // characters at a time.
    for (unsigned char &c : chars)
        c = static_cast<unsigned char>(c - (static_cast<unsigned char>(c - 'a') < 26 ? 32 : 0));
    for (std::size_t w = 0; w < kHeadWords; ++w) {
        std::uint64_t word = 0;
        std::memcpy(&word, chars + w * 8, 8);
        if constexpr (std::endian::native == std::endian::little)
            word = __builtin_bswap64(word);
        head[w] = word;
    }
}

// The status is built as a new string and moved in: assigning the code in place trips a false
// -Wrestrict warning inside std::string in GCC 12's optimised builds.
template <class Record> void setStatus(Record &buffer, ItemStatus status)
{
    if constexpr (std::is_same_v<Record, TApptRecord>)
        buffer.ApptStatus = std::string(statusCode(status));
    else
        buffer.ToDoStatus = std::string(statusCode(status));
}

// The record written with its new status, and its sidecar row with it, so that the extras stand
// for the record after a delete and after an undelete alike.
template <class Record>
void writeStatus(const RecordFile<Record> &file, int recNo, Record &buffer, ItemStatus status)
{
    constexpr ItemFile kind =
        std::is_same_v<Record, TApptRecord> ? ItemFile::Appointments : ItemFile::ToDos;
    Sidecar sidecar(DataFolder::ofFile(file.path()), Sidecar::Access::ReadWrite);
    const std::optional<ItemExtras> extras =
        sidecar.present() ? sidecar.extrasOf(kind, recNo, projectionOf(buffer)) : std::nullopt;
    setStatus(buffer, status);
    if (extras)
        sidecar.write(file, recNo, buffer, *extras);
    else
        file.overwrite(recNo, buffer);
}

} // namespace

std::string displayAllDateText(DateTime date, char separator)
{
    // The date alone, as writeShown() puts it after the leading blank of a line.
    char text[16];
    const std::size_t length = writeShown(text, date, separator, {}, nullptr, {});
    return length > 3 ? std::string(text + 1, 8) : std::string();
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
                entry.length = static_cast<std::uint8_t>(writeShown(
                    entry.text, Record::dateIn(bytes), separator, Record::statusIn(bytes), &time,
                    Record::titleIn(bytes), &entry.dateOrder));
            } else {
                entry.length = static_cast<std::uint8_t>(writeShown(
                    entry.text, Record::dateIn(bytes), separator, Record::statusIn(bytes), nullptr,
                    Record::titleIn(bytes), &entry.dateOrder));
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
    separator_ = settings.dateSeparator;
    fillFrom(file, settings.dateSeparator);
    fillFullTitles(file);
}

void DisplayAllList::fill(const ToDoFile &file, const RegionalSettings &settings)
{
    kind_ = Kind::ToDoItems;
    separator_ = settings.dateSeparator;
    fillFrom(file, settings.dateSeparator);
    fillFullTitles(file);
}

template <class Record> void DisplayAllList::fillFullTitles(const RecordFile<Record> &file)
{
    fullTitles_.clear();
    const Sidecar sidecar(DataFolder::ofFile(file.path()), Sidecar::Access::ReadOnly);
    if (!sidecar.present() || !file.exists())
        return;
    constexpr ItemFile kind =
        std::is_same_v<Record, TApptRecord> ? ItemFile::Appointments : ItemFile::ToDos;
    const ExtrasTable table = sidecar.listTable(kind);
    int last = -1;
    const int count = file.count();
    for (const SidecarRow &row : table.rows()) {
        if (row.position == last || row.position >= count)
            continue;
        last = row.position;
        Record record;
        file.read(row.position, record);
        const std::optional<ItemExtras> extras = table.extrasOf(row.position, projectionOf(record));
        if (extras && !extras->title.empty()) {
            const std::size_t titleLength =
                std::min(projectionOf(record).title.size(), Record::kTitleCapacity);
            fullTitles_.push_back({row.position, titleLength, extras->title});
        }
    }
    // A series is one row, its record's, with its rule in words.
    rules_.clear();
    firstDates_.clear();
    const ExtrasTable series = sidecar.seriesTable(kind);
    // A split stopped between its two writes: the old series' rule as it ends (see SplitEnds).
    const SplitEnds splits(series, file);
    last = -1;
    for (const SidecarRow &row : series.rows()) {
        if (row.position == last || row.position >= count)
            continue;
        last = row.position;
        Record record;
        file.read(row.position, record);
        const std::optional<ItemExtras> extras =
            series.extrasOf(row.position, projectionOf(record));
        if (!extras || !isSeries(*extras))
            continue;
        try {
            std::string words = dayvex::ruleInWords(seriesRule(splits.shown(*extras).icalText));
            if (words.empty())
                words = "Custom"; // dates added one by one, without a rule
            rules_.emplace_back(row.position, std::move(words));
            // The record holds the series' start, which an exception or a moved occurrence
            // may have taken away; only such a series needs its occurrences looked at.
            const std::string &text = extras->icalText;
            if (text.find("EXDATE") != std::string::npos ||
                text.find("RECURRENCE-ID") != std::string::npos) {
                const DateTime recordDate = projectionOf(record).date;
                const std::optional<Occurrence> first = Series(text).firstFrom(dayOf(recordDate));
                if (first && dayOf(first->start) != dayOf(recordDate))
                    firstDates_.emplace_back(row.position,
                                             displayAllDateText(first->start, separator_));
            }
        } catch (const ECalendarError &) {
            // A damaged text shows the record alone.
        }
    }
}

std::string DisplayAllList::ruleInWords(std::size_t row) const
{
    const auto position = static_cast<int>(entries_[order_[row]].position);
    const auto it = std::lower_bound(rules_.begin(), rules_.end(), position,
                                     [](const auto &e, int p) { return e.first < p; });
    return it != rules_.end() && it->first == position ? it->second : std::string();
}

std::string DisplayAllList::fullShownText(std::size_t row) const
{
    const std::string_view shown = shownText(row);
    const auto position = static_cast<int>(entries_[order_[row]].position);
    const auto it = std::lower_bound(fullTitles_.begin(), fullTitles_.end(), position,
                                     [](const FullTitle &e, int p) { return e.position < p; });
    std::string text;
    if (it == fullTitles_.end() || it->position != position || it->titleLength > shown.size()) {
        text = ansiToUtf8(shown);
    } else {
        // The title ends the shown text: the fields before it stay, the full title takes its
        // place.
        text = ansiToUtf8(shown.substr(0, shown.size() - it->titleLength));
        text += it->text;
    }
    const auto first = std::lower_bound(firstDates_.begin(), firstDates_.end(), position,
                                        [](const auto &e, int p) { return e.first < p; });
    // The date follows the line's leading blank.
    if (first != firstDates_.end() && first->first == position && text.size() > 9)
        text.replace(1, first->second.size(), first->second);
    return text;
}

void DisplayAllList::clear()
{
    entries_.clear();
    order_.clear();
}

bool DisplayAllList::lessFrom(const Entry &a, const Entry &b, std::size_t from) const
{
    const std::size_t common = std::min(a.length, b.length);
    for (std::size_t i = from; i < common; ++i) {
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
    // The date comes first in every line, and its text order is that of (month, day, year):
    // the lines are first put in date order by counting, without comparing them. Each run of
    // one date is then sorted by the folded first characters after the leading blank, held as
    // numbers, and only lines that agree in all of those are compared as whole lines.
    const std::size_t n = entries_.size();
    std::vector<std::uint32_t> starts(kDateOrders + 1, 0);
    for (const Entry &entry : entries_)
        ++starts[entry.dateOrder + 1];
    for (std::size_t d = 1; d <= kDateOrders; ++d)
        starts[d] += starts[d - 1];
    order_.assign(n, 0);
    {
        std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            order_[next[entries_[i].dateOrder]++] = static_cast<std::uint32_t>(i);
    }

    std::vector<std::uint64_t> heads(n * kHeadWords);
    for (std::size_t i = 0; i < n; ++i)
        writeSortHead(heads.data() + i * kHeadWords, entries_[i].text, entries_[i].length);
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        const std::uint64_t *x = heads.data() + a * kHeadWords;
        const std::uint64_t *y = heads.data() + b * kHeadWords;
        for (std::size_t w = 0; w < kHeadWords; ++w) {
            if (x[w] != y[w])
                return x[w] < y[w];
        }
        // The first characters are equal: the rest of the lines decides.
        return lessFrom(entries_[a], entries_[b], 1 + kHeadWords * 8);
    };
    for (std::size_t d = 0; d < kDateOrders; ++d) {
        const auto begin = order_.begin() + static_cast<std::ptrdiff_t>(starts[d]);
        const auto end = order_.begin() + static_cast<std::ptrdiff_t>(starts[d + 1]);
        if (end - begin > 1)
            std::sort(begin, end, less);
    }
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
    writeStatus(file, recNo, buffer, ItemStatus::Deleted);
}

void restoreListedItem(const ApptFile &file, int recNo, TApptRecord &buffer)
{
    writeStatus(file, recNo, buffer, ItemStatus::Active);
}

void deleteListedItem(const ToDoFile &file, int recNo, TToDoRecord &buffer)
{
    writeStatus(file, recNo, buffer, ItemStatus::Deleted);
}

void restoreListedItem(const ToDoFile &file, int recNo, TToDoRecord &buffer)
{
    writeStatus(file, recNo, buffer, kDefaultToDoPriority);
}

} // namespace dayvex
