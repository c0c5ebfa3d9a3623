// iCalendar export and import of data files at the 16-bit limit (32768 appointments and 32768
// to-do items), each as a whole process, side by side with another calendar program given the
// same items in its own data files (skipped where that program is not installed).
#include "store/apptrecord.h"
#include "store/todorecord.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace dayvex;

constexpr int kRecords = 32768;

class Folders final
{
public:
    Folders()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dayvex-ical-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
        std::filesystem::create_directory(root_ + "other");
        generate();
    }
    ~Folders() { std::filesystem::remove_all(root_); }
    const std::string &root() const { return root_; }

private:
    void generate()
    {
        std::vector<std::uint8_t> appts(kRecords * TApptRecord::kSize);
        std::vector<std::uint8_t> toDos(kRecords * TToDoRecord::kSize);
        std::string otherAppts, otherToDos;
        const DateTime first = encodeDate(2025, 1, 1);
        for (int i = 0; i < kRecords; ++i) {
            const DateTime day = first + (i * 7919LL) % 1095;
            const int hour = 8 + i % 10, minute = (i % 4) * 15;
            char time[16];
            std::snprintf(time, sizeof time, "%02d:%02d %s", hour <= 12 ? hour : hour - 12, minute,
                          hour < 12 ? "am" : "pm");
            TApptRecord a;
            a.RecNo = static_cast<std::int16_t>(i);
            a.ApptDate = day;
            a.ApptTitle = "Appointment number " + std::to_string(i) + " with someone";
            a.ApptTime = time;
            // A new string moved in: assigning the C string in place trips a false -Wrestrict
            // warning inside std::string in GCC 12's optimised builds.
            a.ApptStatus = std::string(statusCode(ItemStatus::Active));
            a.encode(appts.data() + static_cast<std::size_t>(i) * TApptRecord::kSize);
            TToDoRecord t;
            t.RecNo = static_cast<std::int16_t>(i);
            t.ToDoStatus = std::to_string(1 + i % 4);
            t.ToDoDate = day;
            t.ToDoTitle = "To-do number " + std::to_string(i);
            t.encode(toDos.data() + static_cast<std::size_t>(i) * TToDoRecord::kSize);

            const DateParts d = decodeDate(day);
            char line[160];
            std::snprintf(line, sizeof line,
                          "%02d/%02d/%04d @ %02d:%02d -> %02d/%02d/%04d @ %02d:%02d |%s\n", d.month,
                          d.day, d.year, hour, minute, d.month, d.day, d.year, hour, minute,
                          a.ApptTitle.c_str());
            otherAppts += line;
            otherToDos += "[" + t.ToDoStatus + "] " + t.ToDoTitle + "\n";
        }
        write(root_ + "ApptList.dat", appts.data(), appts.size());
        write(root_ + "ToDoList.dat", toDos.data(), toDos.size());
        write(root_ + "other/apts", otherAppts.data(), otherAppts.size());
        write(root_ + "other/todo", otherToDos.data(), otherToDos.size());
    }

    static void write(const std::string &path, const void *data, std::size_t size)
    {
        std::ofstream(path, std::ios::binary)
            .write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
    }

    std::string root_;
};

Folders &folders()
{
    static Folders f;
    return f;
}

bool haveOtherProgram()
{
    return std::system("command -v calcurse >/dev/null 2>&1") == 0;
}

void runOrFail(benchmark::State &state, const std::string &command)
{
    if (std::system(command.c_str()) != 0)
        state.SkipWithError(("failed: " + command).c_str());
}

const std::string kDayvex = DAYVEX_PROGRAM;

void BM_DayvexExport(benchmark::State &state)
{
    const std::string &r = folders().root();
    for (auto _ : state)
        runOrFail(state, kDayvex + " --data-dir " + r + " --export " + r + "dayvex.ics >/dev/null");
}

void BM_OtherProgramExport(benchmark::State &state)
{
    if (!haveOtherProgram())
        return state.SkipWithError("calcurse is not installed");
    const std::string &r = folders().root();
    for (auto _ : state)
        runOrFail(state, "calcurse -D " + r + "other -xical > " + r + "other.ics");
}

void BM_DayvexImport(benchmark::State &state)
{
    const std::string &r = folders().root();
    runOrFail(state, kDayvex + " --data-dir " + r + " --export " + r + "dayvex.ics >/dev/null");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(r + "import");
        std::filesystem::create_directory(r + "import");
        state.ResumeTiming();
        runOrFail(state,
                  kDayvex + " --data-dir " + r + "import --import " + r + "dayvex.ics >/dev/null");
    }
}

void BM_OtherProgramImport(benchmark::State &state)
{
    if (!haveOtherProgram())
        return state.SkipWithError("calcurse is not installed");
    const std::string &r = folders().root();
    runOrFail(state, kDayvex + " --data-dir " + r + " --export " + r + "dayvex.ics >/dev/null");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(r + "otherimport");
        std::filesystem::create_directory(r + "otherimport");
        state.ResumeTiming();
        runOrFail(state, "calcurse -q -D " + r + "otherimport -i " + r + "dayvex.ics >/dev/null");
    }
}

BENCHMARK(BM_DayvexExport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OtherProgramExport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_DayvexImport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OtherProgramImport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
