// The day lists on the largest data files with a sidecar row for every item (full titles, ends,
// zones), beside the same files without a sidecar.
//
//   sidecar_bench                  runs the benchmarks on files generated into temporary folders
//   sidecar_bench --generate DIR   writes such ApptList.dat, ToDoList.dat and DayvexSync.db into
//                                  DIR, so that the program itself can be timed (see
//                                  sidecar_list_vs_cat.sh)
#include "bigdata.h"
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

// A row for every record: a full Greek title longer than the record holds, an end an hour and
// a half after the start (every tenth item three days later), a zone, and for to-do items a
// due date.
void generateSidecar(const std::string &folder)
{
    const DataFolder data(folder);
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    sidecar.begin();
    const ApptFile appts = data.appts();
    appts.scan([&](int n, TApptRecord &r) {
        ItemExtras x;
        x.uid = "bench-appt-" + std::to_string(n) + "@dayvex";
        x.title = "Συνάντηση αριθμός " + std::to_string(n) + " με τον κύριο Παπαδόπουλο στην Αθήνα";
        x.end = r.ApptDate + (n % 10 == 0 ? 3.0 : 1.5 / 24);
        x.tzid = "America/New_York";
        x.zoneStart = r.ApptDate - 7.0 / 24;
        x.zoneEnd = *x.end - 7.0 / 24;
        sidecar.put({ItemFile::Appointments, n, projectionOf(r), x});
        return false;
    });
    const ToDoFile toDos = data.toDos();
    toDos.scan([&](int n, TToDoRecord &r) {
        ItemExtras x;
        x.uid = "bench-todo-" + std::to_string(n) + "@dayvex";
        x.title = "Εργασία αριθμός " + std::to_string(n) + " για την επόμενη εβδομάδα";
        x.due = r.ToDoDate + 7;
        sidecar.put({ItemFile::ToDos, n, projectionOf(r), x});
        return false;
    });
    sidecar.commit();
}

struct BigFolder
{
    explicit BigFolder(bool withSidecar)
    {
        generateBigData(folder);
        if (withSidecar)
            generateSidecar(folder);
    }
    ~BigFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder = makeBenchFolder();
    ApptFile appts{folder + "ApptList.dat"};
    ToDoFile toDos{folder + "ToDoList.dat"};
    DayListState kept;
};

BigFolder &folderOf(bool withSidecar)
{
    static BigFolder plain(false);
    static BigFolder extras(true);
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

// The largest data files and a sidecar row for each of their records.
void generateWithSidecar(const std::string &folder)
{
    generateBigData(folder);
    generateSidecar(folder);
}

} // namespace

int main(int argc, char **argv)
{
    return dayvex::benchmarkMain(argc, argv, "sidecar_bench", generateWithSidecar);
}
