#include "items/icalcommands.h"

#include "items/icalendar.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "store/atomicfile.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

namespace dayvex {

namespace {

constexpr int kFailed = 1;
constexpr int kBadArgument = 2;

// Calendar files of a few megabytes are usual; a file past this is no calendar a person keeps.
constexpr std::streamoff kMaxCalendarBytes = std::streamoff(256) * 1024 * 1024;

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

int runExport(const std::string &dataFolder, const std::string &file, const std::string &from,
              const std::string &to, std::ostream &out, std::ostream &err, const KeptUids &kept)
{
    bool bad = false;
    ExportRange range;
    range.fromDay = dayBound(from, "--from", err, bad);
    range.toDay = dayBound(to, "--to", err, bad);
    if (bad)
        return kBadArgument;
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
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        err << "dayvex: cannot open " << file << "\n";
        return kFailed;
    }
    if (in.tellg() > kMaxCalendarBytes) {
        err << "dayvex: " << file << " is too large for a calendar file\n";
        return kFailed;
    }
    in.seekg(0);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
