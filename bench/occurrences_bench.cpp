// The occurrences of 1,000 series of every kind (daily, weekly, monthly, yearly; dates,
// floating times, UTC and times in a zone; some with dates left out and moved occurrences),
// started ten years before the range: within one month (what a month of the calendar and its
// day lists need) and within ten years; their next occurrences (what a search shows); and
// reading the 1,000 series from their text; importing them from one file, and the shape of
// each that a sync's hashes compare.
#include "items/icalimport.h"
#include "items/occurrences.h"
#include "sync/seriesmerge.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace dayvex;

constexpr int kSeries = 1000;

std::string seriesText(int i)
{
    static const char *const kRules[] = {
        "FREQ=DAILY",
        "FREQ=DAILY;INTERVAL=2",
        "FREQ=WEEKLY;BYDAY=MO,TH",
        "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU",
        "FREQ=MONTHLY;BYMONTHDAY=31",
        "FREQ=MONTHLY;BYDAY=-1FR",
        "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
        "FREQ=YEARLY",
    };
    // The start in each of its forms, and a date left out in the same form.
    static const char *const kStarts[] = {
        "DTSTART;TZID=Europe/Berlin:20160104T%02d%02d00",
        "DTSTART:20160104T%02d%02d00",
        "DTSTART:20160104T%02d%02d00Z",
        "DTSTART;VALUE=DATE:20160104",
    };
    static const char *const kLeftOut[] = {
        "EXDATE;TZID=Europe/Berlin:20260112T%02d%02d00",
        "EXDATE:20260112T%02d%02d00",
        "EXDATE:20260112T%02d%02d00Z",
        "EXDATE;VALUE=DATE:20260112",
    };
    const int hour = 8 + i % 10, minute = (i % 4) * 15;
    char start[64], leftOut[64];
    std::snprintf(start, sizeof start, kStarts[i % 4], hour, minute);
    std::snprintf(leftOut, sizeof leftOut, kLeftOut[i % 4], hour, minute);
    const std::string uid = "UID:series-" + std::to_string(i) + "\r\n";
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n" + uid +
                       "SUMMARY:Series\r\n" + start + "\r\nRRULE:" + kRules[(i / 4) % 8] + "\r\n";
    // Every tenth series leaves a date out and moves one occurrence.
    if (i % 10 == 0)
        text += std::string(leftOut) + "\r\n";
    text += "END:VEVENT\r\n";
    if (i % 10 == 0)
        text += "BEGIN:VEVENT\r\n" + uid + std::string("RECURRENCE-ID") +
                std::string(start).substr(7, std::string(start).find(':') - 7 + 1) + "20260105" +
                std::string(start).substr(std::string(start).find(':') + 9) +
                "\r\nDTSTART;VALUE=DATE:20260107\r\nSUMMARY:Moved\r\nEND:VEVENT\r\n";
    return text + "END:VCALENDAR\r\n";
}

std::vector<std::string> &texts()
{
    static std::vector<std::string> all = [] {
        std::vector<std::string> t;
        for (int i = 0; i < kSeries; ++i)
            t.push_back(seriesText(i));
        return t;
    }();
    return all;
}

std::vector<Series> &series()
{
    static std::vector<Series> all = [] {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
        std::vector<Series> s;
        s.reserve(kSeries);
        for (const std::string &t : texts())
            s.emplace_back(t);
        return s;
    }();
    return all;
}

void countOccurrences(benchmark::State &state, std::int64_t from, std::int64_t to)
{
    std::vector<Series> &all = series();
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Series &s : all)
            found += s.between(from, to).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["occurrences"] = static_cast<double>(found);
}

// A date change in the window and `--list`: the occurrences of one day.
void BM_OneDay(benchmark::State &state)
{
    countOccurrences(state, dayOf(encodeDate(2026, 1, 15)), dayOf(encodeDate(2026, 1, 15)));
}
BENCHMARK(BM_OneDay)->Unit(benchmark::kMillisecond);

// A month step in the window: its day marks.
void BM_OneMonth(benchmark::State &state)
{
    countOccurrences(state, dayOf(encodeDate(2026, 1, 1)), dayOf(encodeDate(2026, 1, 31)));
}
BENCHMARK(BM_OneMonth)->Unit(benchmark::kMillisecond);

void BM_TenYears(benchmark::State &state)
{
    countOccurrences(state, dayOf(encodeDate(2016, 1, 1)), dayOf(encodeDate(2025, 12, 31)));
}
BENCHMARK(BM_TenYears)->Unit(benchmark::kMillisecond);

void BM_NextOccurrence(benchmark::State &state)
{
    std::vector<Series> &all = series();
    const std::int64_t today = dayOf(encodeDate(2026, 1, 15));
    for (auto _ : state)
        for (const Series &s : all)
            benchmark::DoNotOptimize(s.firstFrom(today));
}
BENCHMARK(BM_NextOccurrence)->Unit(benchmark::kMillisecond);

void BM_ReadSeries(benchmark::State &state)
{
    const std::vector<std::string> &all = texts();
    for (auto _ : state)
        for (const std::string &t : all)
            benchmark::DoNotOptimize(Series(t));
}
BENCHMARK(BM_ReadSeries)->Unit(benchmark::kMillisecond);

// An import of the 1,000 series in one calendar file: each stays one item with its text.
void BM_ImportSeries(benchmark::State &state)
{
    std::string calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (const std::string &t : texts()) {
        const std::size_t from = t.find("BEGIN:VEVENT");
        calendar.append(t, from, t.rfind("END:VCALENDAR") - from);
    }
    calendar += "END:VCALENDAR\r\n";
    std::size_t items = 0;
    for (auto _ : state) {
        items = planImport(calendar, encodeDate(2026, 1, 15)).items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_ImportSeries)->Unit(benchmark::kMillisecond);

// What a sync compares of the 1,000 series each time it hashes them.
void BM_SeriesShapes(benchmark::State &state)
{
    const std::vector<std::string> &all = texts();
    for (auto _ : state)
        for (const std::string &t : all)
            benchmark::DoNotOptimize(seriesShape(t));
}
BENCHMARK(BM_SeriesShapes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
