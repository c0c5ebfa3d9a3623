#pragma once

#include "platform/datetime.h"

#include <string>

namespace dayvex {

// Data files at the 16-bit limit for the benchmarks: 32768 appointments and 32768 to-do items
// with dates over three years, a few dozen of them on bigDataSelectedDay().
inline constexpr int kBigDataRecords = 32768;

// Writes ApptList.dat and ToDoList.dat into folder (with its trailing slash).
void generateBigData(const std::string &folder);
// The day the benchmarks select, with a time of day.
DateTime bigDataSelectedDay();

// A new folder of its own under the system's temporary folder, with its trailing slash.
std::string makeBenchFolder();

// The main program of a benchmark that can also write its files for a whole program to be
// timed: `NAME --generate DIR` has generate write them into DIR (with its trailing slash),
// anything else runs the benchmarks.
int benchmarkMain(int argc, char **argv, const char *name,
                  void (*generate)(const std::string &folder));

} // namespace dayvex
