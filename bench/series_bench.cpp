// Repeating items on the largest data files: 32768 appointments and 32768 to-do items of which
// 1,000 are series (daily, weekly, monthly and yearly, each over ten years), with their rows in
// the sidecar. A date change within a month and a month step as the main window makes them
// (both lists, the marks and today's table), and Display All opening both lists beside reading
// the two data files and the sidecar.
//
//   series_bench                  runs the benchmarks on files generated into a temporary folder
//   series_bench --generate DIR   writes the files into DIR, so that `dayvex --list` can be timed
//                                 against cat (bench/list_vs_cat.sh BUILD_DIR RUNS series)
#include "bigdata.h"
#include "browse/displaylists.h"
#include "items/daylists.h"
#include "items/seriesschedule.h"
#include "items/seriestext.h"
#include "items/timeofday.h"
#include "platform/codepage1252.h"
#include "platform/datetime.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace dayvex;

constexpr int kSeries = 1000;
const DateTime kSelected = bigDataSelectedDay();

// Every 65th record is a series: 504 appointments and 496 to-do items.
constexpr int kEvery = 2 * kBigDataRecords / kSeries + 1;

template <class Record>
void makeSeries(Sidecar &sidecar, const RecordFile<Record> &file, ItemFile kind, int offset)
{
    static const char *const kRules[] = {"FREQ=DAILY", "FREQ=WEEKLY;BYDAY=MO,TH",
                                         "FREQ=MONTHLY;BYMONTHDAY=31", "FREQ=YEARLY"};
    file.scan([&](int n, Record &r) {
        if ((n + offset) % kEvery != 0)
            return false;
        const RecordProjection p = projectionOf(r);
        if (!isValidDateTime(p.date))
            return false;
        SeriesSeed seed;
        seed.uid = "bench-series-" + std::to_string(n) + (kind == ItemFile::ToDos ? "t" : "a");
        seed.start = std::floor(p.date);
        seed.allDay = true;
        if (const std::optional<TimeOfDay> t = timeOfDayIn(p.time)) {
            seed.start += encodeTime(t->hour, t->minute, 0, 0);
            seed.allDay = false;
        }
        seed.title = ansiToUtf8(p.title);
        seed.toDo = kind == ItemFile::ToDos;
        const DateParts d = decodeDate(std::floor(p.date));
        char until[32];
        std::snprintf(until, sizeof until,
                      seed.allDay ? ";UNTIL=%04d%02d%02d" : ";UNTIL=%04d%02d%02dT235959",
                      d.year + 10, d.month, d.day);
        ItemExtras x;
        x.uid = seed.uid;
        x.icalText = newSeriesText(seed, std::string(kRules[(n / kEvery) % 4]) + until);
        sidecar.put({kind, n, p, x});
        return false;
    });
}

void generateWithSeries(const std::string &folder)
{
    generateBigData(folder);
    const DataFolder data(folder);
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    sidecar.begin();
    makeSeries(sidecar, data.appts(), ItemFile::Appointments, 0);
    makeSeries(sidecar, data.toDos(), ItemFile::ToDos, kEvery / 2);
    sidecar.commit();
    // The window's builds and idle steps expand the series and keep their occurrences in the
    // sidecar's database, as every later reader finds them.
    DayListState window;
    buildDayLists(window, data.appts(), data.toDos(), kSelected, kSelected);
    while (keepSeriesOccurrences(window, std::chrono::seconds(1))) {
    }
}

BigDataFolder &folder()
{
    static BigDataFolder d(generateWithSeries);
    return d;
}

// A date change within the shown month, alternating between two days of it.
void BM_DateChange(benchmark::State &state)
{
    BigDataFolder &d = folder();
    std::size_t round = 0;
    for (auto _ : state) {
        const DateTime day = round++ % 2 == 0 ? kSelected : kSelected - 1;
        const DayLists lists = buildDayLists(d.kept, d.appts, d.toDos, day, kSelected);
        benchmark::DoNotOptimize(lists.toDos.fullLines.data());
    }
}
BENCHMARK(BM_DateChange)->Unit(benchmark::kMillisecond);

// A month step to the next month: without preparation its occurrences are expanded within the
// step; prepared, the window expanded them ahead when idle after the last step. After ten years
// of steps the kept state starts afresh (not timed).
void BM_MonthStep(benchmark::State &state)
{
    BigDataFolder &d = folder();
    int month = 0;
    buildDayLists(d.kept, d.appts, d.toDos, kSelected, kSelected);
    for (auto _ : state) {
        if (++month > 120) {
            state.PauseTiming();
            d.kept = DayListState{};
            buildDayLists(d.kept, d.appts, d.toDos, kSelected, kSelected);
            month = 1;
            state.ResumeTiming();
        }
        const DateParts p = decodeDate(kSelected);
        const int m = p.month - 1 + month;
        const DateTime day = encodeDate(p.year + m / 12, m % 12 + 1, 15);
        const DayLists lists = buildDayLists(d.kept, d.appts, d.toDos, day, kSelected);
        benchmark::DoNotOptimize(lists.toDos.fullLines.data());
        if (state.range(0) != 0) {
            // The window's idle work after showing the month, before the next step.
            state.PauseTiming();
            prepareNeighbourMonths(d.kept, day);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MonthStep)->Arg(0)->Arg(1)->ArgName("prepared")->Unit(benchmark::kMillisecond);

// The appointments' part of that step alone (their list, the month's marks and today's table):
// where the series' occurrences are read, without the to-do list, whose lines grow with every
// month stepped by the occurrences of the to-do series carried forward while none is done.
void BM_MonthStepAppointments(benchmark::State &state)
{
    BigDataFolder &d = folder();
    int month = 0;
    DayListState kept;
    buildAppointmentList(kept, d.appts, kSelected, kSelected);
    for (auto _ : state) {
        if (++month > 120) {
            state.PauseTiming();
            kept = DayListState{};
            buildAppointmentList(kept, d.appts, kSelected, kSelected);
            month = 1;
            state.ResumeTiming();
        }
        const DateParts p = decodeDate(kSelected);
        const int m = p.month - 1 + month;
        const DateTime day = encodeDate(p.year + m / 12, m % 12 + 1, 15);
        const AppointmentList list = buildAppointmentList(kept, d.appts, day, kSelected);
        benchmark::DoNotOptimize(list.fullLines.data());
    }
}
BENCHMARK(BM_MonthStepAppointments)->Unit(benchmark::kMillisecond);

// That idle work itself: the months before and after the shown one expanded.
void BM_PrepareNeighbourMonths(benchmark::State &state)
{
    BigDataFolder &d = folder();
    int month = 0;
    for (auto _ : state) {
        const DateParts p = decodeDate(kSelected);
        const int m = p.month - 1 + (month++ % 120);
        prepareNeighbourMonths(d.kept, encodeDate(p.year + m / 12, m % 12 + 1, 15));
    }
}
BENCHMARK(BM_PrepareNeighbourMonths)->Unit(benchmark::kMillisecond);

// What a window pays once for a folder whose series have no kept occurrences yet (after an
// import, or made by an older version): all 1,000 expanded from their starts through ten years
// ahead and their kept bytes made (the database write not included).
void BM_KeepOccurrences(benchmark::State &state)
{
    BigDataFolder &d = folder();
    const Sidecar sidecar(DataFolder(d.folder), Sidecar::Access::ReadOnly);
    std::vector<std::string> texts;
    for (const ItemFile file : {ItemFile::Appointments, ItemFile::ToDos}) {
        const ExtrasTable rows = sidecar.seriesTable(file);
        for (const SidecarRow &row : rows.rows())
            texts.push_back(row.extras.icalText);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string &text : texts) {
            SeriesSchedule schedule(text, nullptr, expandSeries);
            bytes += schedule.keep(dayOf(kSelected)).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["series"] = static_cast<double>(texts.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KeepOccurrences)->Unit(benchmark::kMillisecond)->Iterations(2);

// Display All opening: both lists filled, the series' rules among them.
void BM_DisplayAllOpen(benchmark::State &state)
{
    BigDataFolder &d = folder();
    for (auto _ : state) {
        DisplayAllList appts(DisplayAllList::Kind::Appointments);
        DisplayAllList toDos(DisplayAllList::Kind::ToDoItems);
        appts.fill(d.appts);
        toDos.fill(d.toDos);
        benchmark::DoNotOptimize(appts.count() + toDos.count());
    }
}
BENCHMARK(BM_DisplayAllOpen)->Unit(benchmark::kMillisecond);

// What Display All is measured against: the two data files and the sidecar read whole.
void BM_ReadBothFilesAndSidecar(benchmark::State &state)
{
    BigDataFolder &d = folder();
    const std::string db = DataFolder(d.folder).sidecar();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::string &path : {d.appts.path(), d.toDos.path(), db}) {
            std::ifstream in(path, std::ios::binary);
            const std::string all((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
            bytes += all.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadBothFilesAndSidecar)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return benchmarkMain(argc, argv, "series_bench", generateWithSeries);
}
