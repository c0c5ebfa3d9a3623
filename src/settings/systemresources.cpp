/*
 * Measures which share of memory, disk space and file handles is free, and turns such a figure
 * into display text. readSystemResources asks one helper per figure; each gathers raw numbers from
 * /proc, the file system or the process limits, and the arithmetic ends in percentFree unless a
 * limit case settles the answer earlier. A source that cannot be read gives an empty optional,
 * which resourceText shows as such, so one failed figure leaves the other two intact.
 */
#include "settings/systemresources.h"

#include "platform/format.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace dayvex {

namespace {

// The number of kB after "key:" at the start of a line of /proc/meminfo.
std::optional<std::uint64_t> meminfoValue(std::string_view text, std::string_view key)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        // Lands one past the end of text when the last line has no newline; the loop condition
        // then stops the scan.
        pos = end + 1;
        if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
            line[key.size()] != ':')
            continue;
        line.remove_prefix(key.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        std::uint64_t value = 0;
        // Parsing stops at the first character that is no digit, so "16000 kB" gives 16000 and the
        // unit is ignored.
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (ec != std::errc() || ptr == line.data())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::optional<double> freeMemory()
{
    std::ifstream in("/proc/meminfo");
    if (!in)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return freeMemoryFromMeminfo(text);
}

std::optional<double> freeDiskSpace(const std::string &folder)
{
    std::error_code ec;
    // An empty folder stands for the current directory.
    const std::filesystem::space_info info =
        std::filesystem::space(folder.empty() ? std::string(".") : folder, ec);
    if (ec)
        return std::nullopt;
    return percentFree(info.available, info.capacity);
}

std::optional<double> freeFileHandles()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::nullopt;
    std::error_code ec;
    std::uint64_t open = 0;
    // A failed increment also turns it into the end iterator, so ec must be checked after the loop
    // to tell a broken listing from a complete one.
    for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end;
         it.increment(ec))
        ++open;
    if (ec)
        return std::nullopt;
    // The listing itself holds one handle while it runs.
    if (open > 0)
        --open;
    return freeHandlesPercent(open, limit.rlim_cur, limit.rlim_cur == RLIM_INFINITY);
}

} // namespace

std::optional<double> percentFree(std::uint64_t free, std::uint64_t total)
{
    if (total == 0)
        return std::nullopt;
    if (free >= total)
        return 100.0;
    return static_cast<double>(free) * 100.0 / static_cast<double>(total);
}

std::optional<double> freeMemoryFromMeminfo(std::string_view meminfo)
{
    const auto total = meminfoValue(meminfo, "MemTotal");
    const auto available = meminfoValue(meminfo, "MemAvailable");
    if (!total || !available)
        return std::nullopt;
    return percentFree(*available, *total);
}

std::optional<double> freeHandlesPercent(std::uint64_t openHandles, std::uint64_t limit,
                                         bool unlimited)
{
    if (unlimited)
        return 100.0;
    // Must come before the unsigned subtraction, which would wrap around once openHandles exceeds
    // limit. With 256 of 1024 open, 768 remain, which is 75 percent.
    if (openHandles >= limit)
        return limit == 0 ? std::nullopt : std::optional<double>(0.0);
    return percentFree(limit - openHandles, limit);
}

SystemResources readSystemResources(const std::string &folder)
{
    return SystemResources{freeMemory(), freeDiskSpace(folder), freeFileHandles()};
}

std::string resourceText(const std::optional<double> &percent)
{
    if (!percent)
        return "n/a";
    return formatFloat("#0.0 \"%\"", *percent);
}

} // namespace dayvex
