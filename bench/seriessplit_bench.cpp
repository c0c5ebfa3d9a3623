// What the export pays for seeing a split stopped between its two writes whole (SplitEnds): on
// the largest data files (32768 appointments and 32768 to-do items, each with a sidecar row) of
// which 1,000 are weekly series, the following series looked for among the rows beside reading
// the rows' texts, which the export does anyway, and the whole export with no split standing and
// with one. Run the pairs side by side; the ratios are what counts.
#include "bigdata.h"
#include "bigsidecar.h"
#include "items/icalexport.h"
#include "items/seriessplits.h"
#include "items/seriestext.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace dayvex;

constexpr int kEvery = 65; // about 1,000 series over both files

// Every 65th record's row holds a weekly series starting on its record's day.
template <class Record>
void putWeekly(Sidecar &sidecar, const RecordFile<Record> &file, ItemFile kind)
{
    file.scan([&](int n, Record &r) {
        const RecordProjection p = projectionOf(r);
        if (n % kEvery != 0 || !isValidDateTime(p.date))
            return false;
        const std::optional<ItemExtras> had = sidecar.extrasOf(kind, n, p);
        ItemExtras x = had.value_or(ItemExtras{});
        SeriesSeed seed;
        seed.uid = "split-bench-" + std::to_string(n) + (kind == ItemFile::ToDos ? "t" : "a");
        seed.start = std::floor(p.date);
        seed.allDay = true;
        seed.title = "Weekly";
        seed.toDo = kind == ItemFile::ToDos;
        x.uid = seed.uid;
        x.icalText = newSeriesText(seed, "FREQ=WEEKLY;COUNT=520");
        sidecar.put({kind, n, p, x});
        return false;
    });
}

// Both files with their rows and series.
void generateWithSeries(const std::string &folder)
{
    generateBigData(folder);
    generateBigSidecar(folder);
    const DataFolder data(folder);
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    sidecar.begin();
    putWeekly(sidecar, data.appts(), ItemFile::Appointments);
    putWeekly(sidecar, data.toDos(), ItemFile::ToDos);
    sidecar.commit();
}

// The same, with the first series split ten weeks on and its old part not yet ended.
void generateWithASplitStanding(const std::string &folder)
{
    generateWithSeries(folder);
    const DataFolder data(folder);
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    TApptRecord first;
    data.appts().read(0, first);
    const std::optional<ItemExtras> old =
        sidecar.extrasOf(ItemFile::Appointments, 0, projectionOf(first));
    const std::optional<Occurrence> later =
        Series(old->icalText).firstFrom(dayOf(first.ApptDate) + 70);
    ItemExtras following = *old;
    following.uid = "split-bench-following";
    following.icalText = splitSeries(old->icalText, later->recurrenceId, following.uid).following;
    // The data file is full: the following series takes the second record's place.
    TApptRecord record = first;
    record.ApptDate = std::floor(later->start);
    sidecar.write(data.appts(), 1, record, following);
}

struct Folders
{
    BigDataFolder plain{generateWithSeries};
    BigDataFolder split{generateWithASplitStanding};
};

Folders &folders()
{
    static Folders f;
    return f;
}

void BM_ReadRowTexts(benchmark::State &state)
{
    const DataFolder data(folders().plain.folder);
    const Sidecar sidecar(data, Sidecar::Access::ReadOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(sidecar.table(ItemFile::Appointments, true).rows().size());
}

void BM_FindSplitsAmongTheRows(benchmark::State &state)
{
    const DataFolder data(folders().plain.folder);
    const Sidecar sidecar(data, Sidecar::Access::ReadOnly);
    const ExtrasTable rows = sidecar.table(ItemFile::Appointments, true);
    const ApptFile appts = data.appts(RecordAccess::ReadOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitEnds(rows, appts).empty());
}

void exportOf(benchmark::State &state, const std::string &folder)
{
    for (auto _ : state) {
        std::size_t bytes = 0;
        writeCalendar(folder, {}, encodeDate(2027, 1, 1),
                      [&bytes](std::string_view piece) { bytes += piece.size(); });
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_ExportNoSplitStanding(benchmark::State &state)
{
    exportOf(state, folders().plain.folder);
}

void BM_ExportASplitStanding(benchmark::State &state)
{
    exportOf(state, folders().split.folder);
}

} // namespace

BENCHMARK(BM_ReadRowTexts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindSplitsAmongTheRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportNoSplitStanding)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportASplitStanding)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportNoSplitStanding)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportASplitStanding)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
