#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dayvex {

// The free-resource figures of the About box. The old system kept three fixed resource heaps
// whose free share it reported; this system has none, so the box shows the three figures that
// tell a user the same thing here: how much memory is left, how much room the data folder's
// disk has, and how many more files the program may open. Each is a percentage 0..100, or
// nothing when the system does not tell.
struct SystemResources
{
    std::optional<double> freeMemory;
    std::optional<double> freeDiskSpace;
    std::optional<double> freeFileHandles;
};

// free as a share of total, in percent, kept within 0..100; nothing for a total of 0.
std::optional<double> percentFree(std::uint64_t free, std::uint64_t total);

// The memory available to new programs as a share of all memory, from the kernel's
// /proc/meminfo text ("MemAvailable:" and "MemTotal:"); nothing when either line is missing.
std::optional<double> freeMemoryFromMeminfo(std::string_view meminfo);

// The share of file handles the process may still open: the limit less the handles open now.
// An unlimited limit leaves every handle free.
std::optional<double> freeHandlesPercent(std::uint64_t openHandles, std::uint64_t limit,
                                         bool unlimited);

// The figures of this machine, read once: the memory of /proc/meminfo, the space of the file
// system that holds folder, and the handles of this process against its open-file limit.
SystemResources readSystemResources(const std::string &folder);

// A figure as the box shows it: the number pattern "#0.0" followed by a blank and a percent
// sign (85 gives "85.0 %"); "n/a" when the system gave no figure.
std::string resourceText(const std::optional<double> &percent);

} // namespace dayvex
