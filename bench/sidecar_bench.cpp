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

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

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

} // namespace

int main(int argc, char **argv)
{
    return dayvex::benchmarkMain(argc, argv, "sidecar_bench", generateWithSidecar);
}
