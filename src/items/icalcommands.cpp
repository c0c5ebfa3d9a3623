#include "items/icalcommands.h"

#include "items/icalendar.h"
#include "items/readonlyfolder.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "store/atomicfile.h"
#include "store/wholefile.h"

#include <ctime>
#include <optional>
#include <ostream>

namespace dayvex {

namespace {

constexpr int kFailed = 1;
constexpr int kBadArgument = 2;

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
        ExportCounts counts;
        const std::string text = exportCalendar(dataFolder, range, nowUtc(), &counts, kept);
        replaceFileContents(file, text);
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
    std::string text;
    try {
        text = readCalendarFile(file);
    } catch (const std::exception &e) {
        err << "dayvex: " << e.what() << "; nothing was imported\n";
        return kFailed;
    }
    try {
        const ImportPlan plan = planImport(text, today());
        const ImportResult result = applyImport(dataFolder, plan);
        out << importSummary(plan, result) << "\n";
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
