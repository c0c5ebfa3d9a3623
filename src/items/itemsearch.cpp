#include "items/itemsearch.h"

#include "items/readonlyfolder.h"
#include "items/timeofday.h"
#include "journal/textsearch.h"
#include "platform/codepage1252.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace dayvex {

namespace {

// The exit status of a search that found nothing, as grep's, and of one that failed.
constexpr int kNothingFound = 1;
constexpr int kSearchFailed = 2;

// Finds a text without regard to case in the short texts of records. A Horspool scan whose
// shift table is built over the folded needle and indexed by raw bytes through the case
// table, so the texts are never copied or folded, and most of their bytes are never looked at.
class FoldedSearch final
{
public:
    explicit FoldedSearch(std::string_view text)
        : table_(makeCaseTable(false))
    {
        for (const char c : text)
            needle_ += static_cast<char>(table_[static_cast<unsigned char>(c)]);
        const std::size_t m = needle_.size();
        shift_.fill(m == 0 ? 1 : m);
        for (std::size_t i = 0; i + 1 < m; ++i) {
            const auto folded = static_cast<unsigned char>(needle_[i]);
            for (int b = 0; b < 256; ++b)
                if (table_[static_cast<std::size_t>(b)] == folded)
                    shift_[static_cast<std::size_t>(b)] = m - 1 - i;
        }
    }

    bool empty() const { return needle_.empty(); }

    bool foundIn(std::string_view text) const
    {
        const std::size_t m = needle_.size();
        if (text.size() < m)
            return false;
        const auto *t = reinterpret_cast<const unsigned char *>(text.data());
        const auto *n = reinterpret_cast<const unsigned char *>(needle_.data());
        const unsigned char last = n[m - 1];
        for (std::size_t at = 0; at + m <= text.size();) {
            const unsigned char c = t[at + m - 1];
            if (table_[c] == last) {
                std::size_t i = 0;
                while (i + 1 < m && table_[t[at + i]] == n[i])
                    ++i;
                if (i + 1 >= m)
                    return true;
            }
            at += shift_[c];
        }
        return false;
    }

private:
    CaseTable table_;
    std::string needle_;
    std::array<std::size_t, 256> shift_{};
};

int minutesOf(const std::string &time)
{
    const std::optional<TimeOfDay> t = timeOfDayIn(time);
    return t ? t->hour * 60 + t->minute : -1;
}

} // namespace

std::vector<SearchMatch> searchItems(const ApptFile &appts, const ToDoFile &toDos,
                                     std::string_view text)
{
    std::vector<SearchMatch> matches;
    const FoldedSearch search(text);
    if (search.empty())
        return matches;
    if (appts.exists()) {
        appts.scanBytes([&](int n, std::uint8_t *r) {
            const std::string_view status = TApptRecord::statusIn(r);
            if (status == statusCode(ItemStatus::Deleted))
                return false;
            const std::string_view title = TApptRecord::titleIn(r);
            const std::string_view notes =
                viewShortString(r + TApptRecord::kNotesOffset, TApptRecord::kNotesCapacity);
            if (search.foundIn(title) || search.foundIn(notes))
                matches.push_back({SearchMatch::Kind::Appointment, TApptRecord::dateIn(r),
                                   std::string(TApptRecord::timeIn(r)), std::string(title),
                                   std::string(status), n});
            return false;
        });
    }
    if (toDos.exists()) {
        toDos.scanBytes([&](int n, std::uint8_t *r) {
            const std::string_view status = TToDoRecord::statusIn(r);
            if (status == statusCode(ItemStatus::Deleted))
                return false;
            const std::string_view title = TToDoRecord::titleIn(r);
            const std::string_view notes =
                viewShortString(r + TToDoRecord::kNotesOffset, TToDoRecord::kNotesCapacity);
            if (search.foundIn(title) || search.foundIn(notes))
                matches.push_back({SearchMatch::Kind::ToDo,
                                   TToDoRecord::dateIn(r),
                                   {},
                                   std::string(title),
                                   std::string(status),
                                   n});
            return false;
        });
    }
    // Newest day first; within a day the appointments by time, then the to-do items. The keys
    // are worked out once, since a common text can match tens of thousands of items.
    struct Key
    {
        std::int64_t day;
        int kind;
        int minutes;
        std::size_t index;
        bool operator<(const Key &o) const
        {
            if (day != o.day)
                return day > o.day;
            if (kind != o.kind)
                return kind < o.kind;
            if (minutes != o.minutes)
                return minutes < o.minutes;
            return index < o.index;
        }
    };
    std::vector<Key> keys;
    keys.reserve(matches.size());
    for (std::size_t i = 0; i < matches.size(); ++i)
        keys.push_back({dayOf(matches[i].date), matches[i].kind == SearchMatch::Kind::ToDo,
                        minutesOf(matches[i].time), i});
    std::sort(keys.begin(), keys.end());
    std::vector<SearchMatch> sorted;
    sorted.reserve(matches.size());
    for (const Key &k : keys)
        sorted.push_back(std::move(matches[k.index]));
    matches = std::move(sorted);
    return matches;
}

std::string searchLine(const SearchMatch &match)
{
    char date[16] = "no date   ";
    DateParts d;
    if (decodeDate(match.date, d))
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year, d.month, d.day);
    const bool appointment = match.kind == SearchMatch::Kind::Appointment;
    std::string line = date;
    line += appointment ? "  Appointment  " : "  To do        ";
    std::string time = appointment ? match.time : std::string();
    time.resize(9, ' ');
    line += time;
    line += "  ";
    line += match.title;
    return line;
}

int runSearch(const std::string &dataFolder, const std::string &text, std::ostream &out,
              std::ostream &err)
{
    // A search only reads: the files are opened read only, a missing one holds nothing, and a
    // folder or file that cannot be read is an error (2), never "no match" (1).
    const std::optional<ReadOnlyDataFiles> files = dataFilesForReading(dataFolder, err);
    if (!files)
        return kSearchFailed;
    try {
        const std::vector<SearchMatch> matches =
            searchItems(files->appts, files->toDos, utf8ToAnsi(text));
        for (const SearchMatch &m : matches) {
            std::string line;
            appendAnsiAsUtf8(line, searchLine(m), true);
            out << line << '\n';
        }
        out.flush();
        if (!out.good())
            return kSearchFailed;
        return matches.empty() ? kNothingFound : 0;
    } catch (const std::exception &e) {
        err << "dayvex: " << e.what() << "\n";
        return kSearchFailed;
    }
}

} // namespace dayvex
