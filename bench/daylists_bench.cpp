// How long a date change takes on the largest data files, against just reading those files.
//
//   daylists_bench                 runs the benchmarks on files generated into a temporary folder
//   daylists_bench --generate DIR  writes such ApptList.dat and ToDoList.dat into DIR, so the
//                                  program itself (dayvex --data-dir DIR --list) can be timed
#include "bigdata.h"
#include "items/agenda.h"
#include "items/alarmchoice.h"
#include "items/daylistindex.h"
#include "items/daylists.h"
#include "platform/datetime.h"
#include "store/recordfile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace dayvex;

const DateTime kSelected = bigDataSelectedDay();

struct BigData
{
    BigData() { generateBigData(folder); }
    ~BigData()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder = makeBenchFolder();
    ApptFile appts{folder + "ApptList.dat"};
    ToDoFile toDos{folder + "ToDoList.dat"};
    // What the main window keeps between its date changes.
    DayListState kept;
};

BigData &data()
{
    static BigData d;
    return d;
}

// Reads a whole file into a new buffer with read(), as any reader of it must at the least.
std::unique_ptr<std::uint8_t[]> readWhole(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        throw std::runtime_error("cannot stat " + path);
    const auto size = static_cast<std::size_t>(st.st_size);
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes.get() + done, size - done);
        if (n <= 0)
            throw std::runtime_error("short read of " + path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes;
}

// (a) The least any build must do: both files from disk (the page cache) into memory, one
// read of the whole file each, into a buffer of its own.
void BM_ReadBothFiles(benchmark::State &state)
{
    BigData &d = data();
    for (auto _ : state) {
        auto appts = readWhole(d.appts.path());
        auto toDos = readWhole(d.toDos.path());
        benchmark::DoNotOptimize(appts.get());
        benchmark::DoNotOptimize(toDos.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReadBothFiles)->Unit(benchmark::kMillisecond);

// The same read into buffers that stay mapped from one round to the next: the floor of a
// reader that keeps its buffer.
void BM_ReadBothFilesReusedBuffer(benchmark::State &state)
{
    BigData &d = data();
    std::vector<std::uint8_t> a(static_cast<std::size_t>(kBigDataRecords) * TApptRecord::kSize);
    std::vector<std::uint8_t> t(static_cast<std::size_t>(kBigDataRecords) * TToDoRecord::kSize);
    for (auto _ : state) {
        for (auto [path, into] : {std::pair{&d.appts.path(), &a}, std::pair{&d.toDos.path(), &t}}) {
            const int fd = ::open(path->c_str(), O_RDONLY);
            benchmark::DoNotOptimize(::pread(fd, into->data(), into->size(), 0));
            ::close(fd);
        }
    }
}
BENCHMARK(BM_ReadBothFilesReusedBuffer)->Unit(benchmark::kMillisecond);

// For comparison: both files read and decoded into a vector of records each.
void BM_ReadAllRecordsIntoVectors(benchmark::State &state)
{
    BigData &d = data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.appts.readAll());
        benchmark::DoNotOptimize(d.toDos.readAll());
    }
}
BENCHMARK(BM_ReadAllRecordsIntoVectors)->Unit(benchmark::kMillisecond);

// The selected day and the day before it, both in June 2023 and both listing items; the
// date changes alternate between them, as stepping back and forth in the calendar does, so no
// round can reuse what the previous round built for its date.
DateTime selectedOfRound(std::size_t round)
{
    return round % 2 == 0 ? kSelected : kSelected - 1;
}

// (b) One full date change as the main window runs it: both lists, the marks, today's table
// and the alarm choice.
void BM_DateChange(benchmark::State &state)
{
    BigData &d = data();
    const DateTime now = kSelected; // today is the selected day: the today table fills up
    std::size_t lines = 0;
    std::size_t round = 0;
    for (auto _ : state) {
        const DayLists lists =
            buildDayLists(d.kept, d.appts, d.toDos, selectedOfRound(round++), now);
        const AlarmChoice choice = chooseAlarm("15", now, d.kept);
        benchmark::DoNotOptimize(choice);
        benchmark::DoNotOptimize(lists.toDos.lines.data());
        lines = lists.appts.lines.size() + lists.toDos.lines.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["today"] = d.kept.TodayApptCount;
}
BENCHMARK(BM_DateChange)->Unit(benchmark::kMillisecond);

// A date change right after an item was saved (one record written back unchanged through the
// data file): the first build after any write reads and parses both files afresh.
void BM_DateChangeAfterWrite(benchmark::State &state)
{
    BigData &d = data();
    const DateTime now = kSelected;
    TToDoRecord record;
    d.toDos.read(0, record);
    std::size_t round = 0;
    for (auto _ : state) {
        d.toDos.overwrite(0, record);
        const DayLists lists =
            buildDayLists(d.kept, d.appts, d.toDos, selectedOfRound(round++), now);
        benchmark::DoNotOptimize(chooseAlarm("15", now, d.kept));
        benchmark::DoNotOptimize(lists.toDos.lines.data());
    }
}
BENCHMARK(BM_DateChangeAfterWrite)->Unit(benchmark::kMillisecond);

// The same followed by a step to the next date: the first build from a kept index puts all
// to-do lines in order, which the fresh build left for later. The difference to
// BM_DateChangeAfterWrite is what that second date change costs.
void BM_TwoDateChangesAfterWrite(benchmark::State &state)
{
    BigData &d = data();
    const DateTime now = kSelected;
    TToDoRecord record;
    d.toDos.read(0, record);
    for (auto _ : state) {
        d.toDos.overwrite(0, record);
        benchmark::DoNotOptimize(buildDayLists(d.kept, d.appts, d.toDos, kSelected, now));
        benchmark::DoNotOptimize(buildDayLists(d.kept, d.appts, d.toDos, kSelected - 1, now));
    }
}
BENCHMARK(BM_TwoDateChangesAfterWrite)->Unit(benchmark::kMillisecond);

// (c) `dayvex --list` as one process runs it, without the process start: both files read and
// parsed afresh (each run keeps its own indexes), the day's lines sorted and the
// agenda printed.
void BM_AgendaOneShot(benchmark::State &state)
{
    BigData &d = data();
    std::ostringstream out, err;
    std::size_t bytes = 0;
    for (auto _ : state) {
        out.str("");
        if (runAgenda(d.folder, "2023-06-15", out, err) != 0)
            state.SkipWithError(err.str().c_str());
        bytes = out.str().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AgendaOneShot)->Unit(benchmark::kMillisecond);

// The two halves of a date change, to see where its time goes.
void BM_AppointmentListOnly(benchmark::State &state)
{
    BigData &d = data();
    std::size_t round = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            buildAppointmentList(d.kept, d.appts, selectedOfRound(round++), kSelected));
}
BENCHMARK(BM_AppointmentListOnly)->Unit(benchmark::kMillisecond);

void BM_ToDoListOnly(benchmark::State &state)
{
    BigData &d = data();
    std::size_t round = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(buildToDoList(d.kept, d.toDos, selectedOfRound(round++)));
}
BENCHMARK(BM_ToDoListOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return dayvex::benchmarkMain(argc, argv, "daylists_bench", dayvex::generateBigData);
}
