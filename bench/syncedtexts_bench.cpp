// What keeping each item's synced calendar text costs the sync state's writes: a transaction of
// 200 members' rows (as the sync writes them while it sends) alone, and with each member's text,
// a weekly series with two overrides of about 1 KB. Run side by side; the ratio is what counts.
#include "bigdata.h"
#include "sync/syncstate.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace dayvex;

constexpr int kRows = 200; // the sync's rows per transaction while it sends

// Built piece by piece: GCC 12 warns falsely of literals joined to temporaries at -O3.
std::string seriesText(int n)
{
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvex//Dayvex//EN\r\n";
    for (const char *id : {"", "20270111T090000", "20270118T090000"}) {
        text += "BEGIN:VEVENT\r\nUID:bench-";
        text += std::to_string(n);
        text += "\r\n";
        if (*id) {
            text += "RECURRENCE-ID:";
            text += id;
            text += "\r\nDTSTART:20270112T100000\r\n";
        } else {
            text += "DTSTART:20270104T090000\r\nRRULE:FREQ=WEEKLY;COUNT=52\r\n";
        }
        text += "DTEND:20270104T100000\r\nSUMMARY:A weekly meeting of the whole team, room 4\r\n"
                "DESCRIPTION:Agenda: what was done, what comes next, and what stands in the "
                "way.\r\nEND:VEVENT\r\n";
    }
    text += "END:VCALENDAR\r\n";
    return text;
}

void writeRows(benchmark::State &state, bool withTexts)
{
    const std::string folder = makeBenchFolder();
    SyncState sync(folder + SyncState::kFileName);
    int round = 0;
    for (auto _ : state) {
        sync.begin();
        for (int i = 0; i < kRows; ++i) {
            SyncRow row;
            row.position = i;
            row.uid = std::string("bench-");
            row.uid += std::to_string(i);
            row.href = std::string("/cal/");
            row.href += row.uid;
            row.href += ".ics";
            row.etag = std::string("\"");
            row.etag += std::to_string(round);
            row.etag += '"';
            row.localHash = static_cast<std::uint64_t>(round * kRows + i);
            sync.put(row);
            if (withTexts)
                sync.setSyncedText(row.href, seriesText(round * kRows + i));
        }
        sync.commit();
        ++round;
    }
    std::filesystem::remove_all(folder);
}

void BM_RowsAlone(benchmark::State &state)
{
    writeRows(state, false);
}

void BM_RowsWithSyncedTexts(benchmark::State &state)
{
    writeRows(state, true);
}

} // namespace

BENCHMARK(BM_RowsAlone)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RowsWithSyncedTexts)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RowsAlone)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RowsWithSyncedTexts)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
