// iCalendar export and import of data files at the 16-bit limit (32768 appointments and 32768
// to-do items), each as a whole process, side by side with another calendar program given the
// same items in its own data files (skipped where that program is not installed), and with the
// I/O floor: reading the calendar file and writing both data files. Each process's peak memory
// is reported too (peak_MiB, and peak_x_ics: the peak over the calendar file's size). The
// terminal search is timed on the same folder, printing every item beside a rare text.
#include "store/apptrecord.h"
#include "store/todorecord.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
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

// Runs a shell command as a child and returns the peak memory of it and the processes it waited
// for (the program it runs), in KiB: wait4 reports the largest of them.
long runMeasured(benchmark::State &state, const std::string &command)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage
    {
    };
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        state.SkipWithError(("failed: " + command).c_str());
        return 0;
    }
    return std::max(usage.ru_maxrss, 0L);
}

const std::string kDayvex = DAYVEX_PROGRAM;

double fileMiB(const std::string &path)
{
    return static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

// The calendar file the imports read, exported once.
const std::string &exportedCalendar(benchmark::State &state)
{
    static std::string path;
    if (path.empty()) {
        const std::string &r = folders().root();
        runOrFail(state, kDayvex + " --data-dir " + r + " --export " + r + "dayvex.ics >/dev/null");
        path = r + "dayvex.ics";
    }
    return path;
}

void reportMemory(benchmark::State &state, long peakKiB, const std::string &ics)
{
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    state.counters["peak_x_ics"] = static_cast<double>(peakKiB) / 1024.0 / fileMiB(ics);
}

void writeAndFlush(const std::string &path, const std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
}

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What an import cannot do faster: read the calendar file, and write and flush both data files
// of the size the import makes.
void BM_ImportIoFloor(benchmark::State &state)
{
    const std::string &r = folders().root();
    const std::string &ics = exportedCalendar(state);
    const std::string appts = readAll(r + "ApptList.dat");
    const std::string toDos = readAll(r + "ToDoList.dat");
    std::filesystem::create_directory(r + "floor");
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAll(ics).size());
        writeAndFlush(r + "floor/ApptList.dat", appts);
        writeAndFlush(r + "floor/ToDoList.dat", toDos);
    }
    state.counters["ics_MiB"] = fileMiB(ics);
}

void BM_DayvexExport(benchmark::State &state)
{
    const std::string &r = folders().root();
    long peak = 0;
    for (auto _ : state)
        peak = std::max(peak, runMeasured(state, kDayvex + " --data-dir " + r + " --export " + r +
                                                     "export.ics >/dev/null"));
    reportMemory(state, peak, r + "export.ics");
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
    const std::string &ics = exportedCalendar(state);
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(r + "import");
        std::filesystem::create_directory(r + "import");
        state.ResumeTiming();
        peak = std::max(peak, runMeasured(state, kDayvex + " --data-dir " + r + "import --import " +
                                                     ics + " >/dev/null"));
    }
    reportMemory(state, peak, ics);
}

void BM_OtherProgramImport(benchmark::State &state)
{
    if (!haveOtherProgram())
        return state.SkipWithError("calcurse is not installed");
    const std::string &r = folders().root();
    const std::string &ics = exportedCalendar(state);
    long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(r + "otherimport");
        std::filesystem::create_directory(r + "otherimport");
        state.ResumeTiming();
        peak = std::max(peak, runMeasured(state, "calcurse -q -D " + r + "otherimport -i " + ics +
                                                     " >/dev/null"));
    }
    reportMemory(state, peak, ics);
}

// The terminal search over the same folder: a text that every item holds ("number": 65536
// lines printed) beside one that a handful hold. The lines go to /dev/null, so that the time is
// the program's and not the file system's; they are counted once, from a pipe.
void BM_DayvexSearch(benchmark::State &state, const char *text)
{
    const std::string &r = folders().root();
    const std::string search = kDayvex + " --data-dir " + r + " --search '" + text + "'";
    for (auto _ : state)
        runOrFail(state, search + " >/dev/null");
    runOrFail(state, search + " | wc -l >" + r + "found.txt");
    std::ifstream found(r + "found.txt");
    double lines = 0;
    found >> lines;
    state.counters["lines"] = lines;
}

BENCHMARK(BM_ImportIoFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_DayvexExport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OtherProgramExport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_DayvexImport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OtherProgramImport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_DayvexSearch, rare, "number 3276")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DayvexSearch, every_item, "number")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
