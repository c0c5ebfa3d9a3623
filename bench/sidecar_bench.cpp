// The day lists on the largest data files with a sidecar row for every item (full titles, ends,
// zones), beside the same files without a sidecar.
//
//   sidecar_bench                  runs the benchmarks on files generated into temporary folders
//   sidecar_bench --generate DIR   writes such ApptList.dat, ToDoList.dat and DayvexSync.db into
//                                  DIR, so that the program itself can be timed (see
//                                  sidecar_list_vs_cat.sh)
#include "bigdata.h"
#include "bigsidecar.h"
#include "items/alarmchoice.h"
#include "items/daylists.h"
#include "platform/datetime.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace dayvex;

const DateTime kSelected = bigDataSelectedDay();

// The largest data files and a sidecar row for each of their records.
void generateWithSidecar(const std::string &folder)
{
    generateBigData(folder);
    generateBigSidecar(folder);
}

using BigFolder = BigDataFolder;

BigFolder &folderOf(bool withSidecar)
{
    static BigFolder plain;
    static BigFolder extras(generateWithSidecar);
    return withSidecar ? extras : plain;
}

// A date change as the main window makes one: both lists, the marks, today's table and the
// alarm choice, alternating between two days so that no round reuses the last one's lists.
void BM_DateChange(benchmark::State &state)
{
    BigFolder &d = folderOf(state.range(0) != 0);
    std::size_t round = 0;
    for (auto _ : state) {
        const DateTime day = round++ % 2 == 0 ? kSelected : kSelected - 1;
        const DayLists lists = buildDayLists(d.kept, d.appts, d.toDos, day, kSelected);
        benchmark::DoNotOptimize(chooseAlarm("15", kSelected, d.kept));
        benchmark::DoNotOptimize(lists.toDos.fullLines.data());
    }
}
BENCHMARK(BM_DateChange)->Arg(0)->Arg(1)->ArgName("sidecar")->Unit(benchmark::kMillisecond);

// A month step: the same day of the next month (or back), lists and marks of the new month.
void BM_MonthStep(benchmark::State &state)
{
    BigFolder &d = folderOf(state.range(0) != 0);
    std::size_t round = 0;
    for (auto _ : state) {
        const DateTime day = round++ % 2 == 0 ? kSelected + 30 : kSelected;
        const DayLists lists = buildDayLists(d.kept, d.appts, d.toDos, day, kSelected);
        benchmark::DoNotOptimize(lists.appts.fullLines.data());
    }
}
BENCHMARK(BM_MonthStep)->Arg(0)->Arg(1)->ArgName("sidecar")->Unit(benchmark::kMillisecond);

// Opening: the first build, from nothing kept.
void BM_FirstBuild(benchmark::State &state)
{
    BigFolder &d = folderOf(state.range(0) != 0);
    for (auto _ : state) {
        DayListState fresh;
        const DayLists lists = buildDayLists(fresh, d.appts, d.toDos, kSelected, kSelected);
        benchmark::DoNotOptimize(lists.toDos.fullLines.data());
    }
}
BENCHMARK(BM_FirstBuild)->Arg(0)->Arg(1)->ArgName("sidecar")->Unit(benchmark::kMillisecond);

// The terminal agenda's lists of one day (--list without its start-up and its output), beside
// reading the bytes of the files it reads: the two data files, and the sidecar where there is
// one. The agenda must stay within twice the time of the reading.
void BM_AgendaLists(benchmark::State &state)
{
    BigFolder &d = folderOf(state.range(0) != 0);
    for (auto _ : state) {
        const OneDayLists lists(d.appts, d.toDos, kSelected);
        benchmark::DoNotOptimize(lists.lists().toDos.size());
    }
}
BENCHMARK(BM_AgendaLists)->Arg(0)->Arg(1)->ArgName("sidecar")->Unit(benchmark::kMillisecond);

void BM_ReadTheFiles(benchmark::State &state)
{
    BigFolder &d = folderOf(state.range(0) != 0);
    std::vector<std::string> files = {d.appts.path(), d.toDos.path()};
    if (state.range(0) != 0)
        files.push_back(DataFolder(d.folder).sidecar());
    std::vector<char> buffer(1 << 17);
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string &path : files) {
            std::FILE *f = std::fopen(path.c_str(), "rb");
            if (!f)
                throw std::runtime_error("cannot read " + path);
            while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f))
                total += n;
            std::fclose(f);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadTheFiles)->Arg(0)->Arg(1)->ArgName("sidecar")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return dayvex::benchmarkMain(argc, argv, "sidecar_bench", generateWithSidecar);
}
