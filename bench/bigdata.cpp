/*
 * Fills a folder with two data files of fixed size and gives benchmarks their temporary folder,
 * selected day and main program. The fields are computed from the record's position with no random
 * source, so each run generates the same items and timings stay comparable. benchmarkMain either
 * calls the generator it was given or runs the registered benchmarks, never both.
 */
#include "bigdata.h"

#include "store/apptrecord.h"
#include "store/todorecord.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace dayvex {

namespace {

// Dates spread over three years around the selected day, which gets a few dozen items.
const DateTime kFirstBenchDay = encodeDate(2022, 1, 1);
constexpr int kDaySpan = 3 * 365;

const char *const kTimes[] = {"08:00 am", "09:15 am", "10:30 am", "12:00 pm",
                              "01:45 pm", "03:00 pm", "04:30 pm", "17:15 hrs"};
const char *const kStatuses[] = {"A", "A", "A", "X", "D"};
const char *const kCodes[] = {"1", "2", "2", "3", "4", "T", "X", "D"};

} // namespace

// Writes both files in one go each, records numbered by position.
void generateBigData(const std::string &folder)
{
    std::vector<std::uint8_t> bytes(kBigDataRecords * TApptRecord::kSize);
    for (int i = 0; i < kBigDataRecords; ++i) {
        TApptRecord r;
        // The last index, 32767, is the largest value an int16_t holds, so one more record would
        // not fit RecNo.
        r.RecNo = static_cast<std::int16_t>(i);
        // 7919 shares no factor with the 1095 days, so 1095 records in a row land on 1095
        // different days, and 32768 records give each day 29 or 30. Record 1 lands on day 7919 %
        // 1095 = 254. The 0.5 sets the date to noon, independent of the text in ApptTime.
        r.ApptDate = kFirstBenchDay + static_cast<double>((i * 7919LL) % kDaySpan) + 0.5;
        r.ApptTitle = "Appointment number " + std::to_string(i) + " with someone";
        r.ApptNotes = std::string(static_cast<std::size_t>(i % 200), 'n');
        r.ApptTime = kTimes[i % 8];
        r.ApptStatus = kStatuses[i % 5];
        r.encode(bytes.data() + static_cast<std::size_t>(i) * TApptRecord::kSize);
    }
    std::FILE *f = std::fopen((folder + "ApptList.dat").c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        throw std::runtime_error("cannot write ApptList.dat in " + folder);
    std::fclose(f);

    // Resizes the buffer for to-do records and zeroes it, so no appointment bytes remain.
    bytes.assign(kBigDataRecords * TToDoRecord::kSize, 0);
    for (int i = 0; i < kBigDataRecords; ++i) {
        TToDoRecord r;
        r.RecNo = static_cast<std::int16_t>(i);
        // The LL matters here: 32767 * 104729 is about 3.4 billion, too large for a 32-bit int.
        // These dates are whole days, without a time part.
        r.ToDoDate = kFirstBenchDay + static_cast<double>((i * 104729LL) % kDaySpan);
        r.ToDoTitle = "Thing to do " + std::to_string(i);
        r.ToDoNotes = std::string(static_cast<std::size_t>(i % 150), 'm');
        r.ToDoStatus = kCodes[i % 8];
        r.encode(bytes.data() + static_cast<std::size_t>(i) * TToDoRecord::kSize);
    }
    f = std::fopen((folder + "ToDoList.dat").c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        throw std::runtime_error("cannot write ToDoList.dat in " + folder);
    std::fclose(f);
}

DateTime bigDataSelectedDay()
{
    return encodeDate(2023, 6, 15) + 0.4;
}

std::string makeBenchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "dayvex-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    return pattern + "/";
}

int benchmarkMain(int argc, char **argv, const char *name,
                  void (*generate)(const std::string &folder))
{
    // Handled before the benchmark library sees the arguments, as it would report --generate as
    // unrecognized.
    if (argc >= 2 && std::string(argv[1]) == "--generate") {
        if (argc != 3) {
            std::cerr << "usage: " << name << " --generate DIR\n";
            return 2;
        }
        std::string folder = argv[2];
        if (folder.back() != '/')
            folder += '/';
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            std::cerr << name << ": the folder '" << argv[2] << "' does not exist\n";
            return 1;
        }
        try {
            generate(folder);
        } catch (const std::exception &e) {
            std::cerr << name << ": " << e.what() << "\n";
            return 1;
        }
        // The day is spelled out in the text and must follow bigDataSelectedDay() if that changes.
        std::cout << "wrote " << kBigDataRecords << " appointments and " << kBigDataRecords
                  << " to-do items to " << folder << " (selected day 2023-06-15)\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace dayvex
