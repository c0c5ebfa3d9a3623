#include "items/icalcommands.h"

#include "items/icalendar.h"
#include "items/readonlyfolder.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "store/atomicfile.h"
#include "store/wholefile.h"

#include "store/fileio.h"

#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <ostream>

namespace dayvex {

namespace {

constexpr int kFailed = 1;
constexpr int kBadArgument = 2;
// The classic code of "file too large", which has no text of its own.
constexpr int kFileTooLarge = 27;

std::optional<std::int64_t> dayBound(const std::string &text, const char *option, std::ostream &err,
                                     bool &bad)
{
    if (text.empty())
        return std::nullopt;
    const std::optional<DateTime> date = parseIsoDate(text);
    if (!date) {
        err << "dayvex: " << option << " '" << text << "' is not a valid date (use YYYY-MM-DD)\n";
        bad = true;
        return std::nullopt;
    }
    return dayOf(*date);
}

} // namespace

std::string readCalendarFile(const std::string &path)
{
    return readWholeFile(path, kMaxCalendarFileBytes);
}

CalendarLines calendarFileLines(const std::string &path)
{
    // Opened now, so that a file that cannot be read is said before anything else is done; the
    // handle reads it again for each pass.
    auto file = std::make_shared<FileHandle>(path, O_RDONLY);
    const off_t size = file->size();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxCalendarFileBytes)
        throw EInOutError(kFileTooLarge, tooLargeMessage(path, kMaxCalendarFileBytes));
    return [file, path](const std::function<void(std::string_view)> &sink) {
        constexpr std::size_t kChunk = 64 * 1024;
        std::string chunk(kChunk, '\0');
        std::string partial; // a line that goes on in the next chunk
        std::size_t done = 0;
        for (;;) {
            const std::size_t got = file->readAt(reinterpret_cast<std::uint8_t *>(chunk.data()),
                                                 chunk.size(), static_cast<off_t>(done));
            if (got == 0)
                break;
            done += got;
            // A file that grew past the limit while it is read is refused as one that was too
            // large from the start.
            if (done > kMaxCalendarFileBytes)
                throw EInOutError(kFileTooLarge, tooLargeMessage(path, kMaxCalendarFileBytes));
            std::string_view text(chunk.data(), got);
            for (std::size_t end = text.find('\n'); end != std::string_view::npos;
                 end = text.find('\n')) {
                if (partial.empty()) {
                    sink(text.substr(0, end));
                } else {
                    partial.append(text.substr(0, end));
                    sink(partial);
                    partial.clear();
                }
                text.remove_prefix(end + 1);
            }
            partial.append(text);
        }
        if (!partial.empty())
            sink(partial);
    };
}

int runExport(const std::string &dataFolder, const std::string &file, const std::string &from,
              const std::string &to, std::ostream &out, std::ostream &err, const KeptUids &kept)
{
    bool bad = false;
    ExportRange range;
    range.fromDay = dayBound(from, "--from", err, bad);
    range.toDay = dayBound(to, "--to", err, bad);
    if (bad)
        return kBadArgument;
    // The folder is checked first, so that one that cannot be read is said as such rather than
    // exported as an empty calendar.
    if (!dataFilesForReading(dataFolder, err))
        return kFailed;
    try {
        // The calendar goes to the new file as it is made, in pieces of a good size for a write;
        // the file takes the old one's place only once it is whole and on the disk.
        constexpr std::size_t kWriteBytes = 256 * 1024;
        ExportCounts counts;
        StagedFile staged(file);
        std::string pending;
        pending.reserve(kWriteBytes);
        writeCalendar(
            dataFolder, range, nowUtc(),
            [&](std::string_view piece) {
                pending += piece;
                if (pending.size() >= kWriteBytes) {
                    staged.write(pending);
                    pending.clear();
                }
            },
            &counts, kept);
        staged.write(pending);
        staged.finish();
        staged.commit();
        out << "Exported to " << file << ": "
            << itemCounts(counts.appointments, counts.toDos, counts.journals) << ".\n";
        return 0;
    } catch (const std::exception &e) {
        err << "dayvex: " << e.what() << "\n";
        return kFailed;
    }
}

int runImport(const std::string &dataFolder, const std::string &file, std::ostream &out,
              std::ostream &err)
{
    CalendarLines lines;
    try {
        lines = calendarFileLines(file);
    } catch (const std::exception &e) {
        err << "dayvex: " << e.what() << "; nothing was imported\n";
        return kFailed;
    }
    try {
        const ImportOutcome outcome = importCalendar(dataFolder, lines, today());
        out << importSummary(outcome.tally, outcome.result) << "\n";
        return 0;
    } catch (const EIntOverflow &) {
        err << "dayvex: " << file
            << ": the import would take a data file past 32768 records; nothing was imported\n";
        return kFailed;
    } catch (const std::exception &e) {
        err << "dayvex: " << file << ": " << e.what() << "; nothing was imported\n";
        return kFailed;
    }
}

} // namespace dayvex
