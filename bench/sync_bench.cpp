// Sync with a local Radicale: the first sync of data files at the 16-bit limit (32768
// appointments and 32768 to-do items) to an empty calendar, then incremental syncs after ten
// changes each, and idle ones. DAYVEX_SYNC_BENCH_RECORDS=N takes N records a file instead, for a
// quick look; DAYVEX_SYNC_BENCH_SERVER=xandikos syncs with a local Xandikos instead.
// DAYVEX_SYNC_BENCH_PRESEED=1 puts the items into the server's store beforehand (as files, the
// way Radicale keeps them), so the first sync pairs them with the local items instead of sending
// them: Radicale checks every new member's UID against the whole calendar, which makes sending
// 65536 members one by one take hours.
#include "bigdata.h"
#include "sync/radicaleserver.h"
#include "sync/xandikosserver.h"

#include "items/icalendar.h"
#include "store/recordfile.h"
#include "sync/httpclient.h"
#include "sync/syncengine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace dayvex;

struct World
{
    void preseed()
    {
        const std::string cal = server.storeFolder() + "/collection-root/alice/cal/";
        const DateTime stamp = encodeDate(2026, 1, 1);
        auto put = [&](const std::string &uid, const std::string &component) {
            std::ofstream out(cal + uid + ".ics", std::ios::binary);
            out << calendarHeader() << component << calendarFooter();
        };
        for (const TApptRecord &r : ApptFile(folder.file("ApptList.dat")).readAll())
            if (r.ApptStatus != "D")
                put("appt-" + std::to_string(r.RecNo),
                    appointmentComponent(r, "appt-" + std::to_string(r.RecNo), stamp));
        for (const TToDoRecord &r : ToDoFile(folder.file("ToDoList.dat")).readAll())
            if (r.ToDoStatus != "D")
                put("todo-" + std::to_string(r.RecNo),
                    toDoComponent(r, "todo-" + std::to_string(r.RecNo), stamp));
    }

    const bool xandikos = std::getenv("DAYVEX_SYNC_BENCH_SERVER") &&
                          std::string(std::getenv("DAYVEX_SYNC_BENCH_SERVER")) == "xandikos";
    test::RadicaleServer server;
    test::XandikosServer other;
    test::TempFolder folder;
    SyncSettings settings;
    bool ready = false;
    bool firstDone = false;
    int edits = 0;

    World()
    {
        if (xandikos ? !test::XandikosServer::available() || !other.start()
                     : !test::RadicaleServer::available() || !server.start())
            return;
        generateBigData(folder.folder());
        if (const char *n = std::getenv("DAYVEX_SYNC_BENCH_RECORDS")) {
            const std::size_t records = static_cast<std::size_t>(std::atoi(n));
            std::filesystem::resize_file(folder.file("ApptList.dat"), records * TApptRecord::kSize);
            std::filesystem::resize_file(folder.file("ToDoList.dat"), records * TToDoRecord::kSize);
        }
        settings.user = "alice";
        settings.password = "secret";
        if (xandikos) {
            // Xandikos makes its calendar itself and asks for no login.
            settings.server = other.url();
            settings.calendar = test::XandikosServer::kCalendar;
            ready = true;
        } else {
            HttpClient http("alice", "secret");
            HttpRequest request;
            request.method = "MKCALENDAR";
            request.url = server.url() + "/alice/cal/";
            ready = http.send(request).status == 201;
            if (std::getenv("DAYVEX_SYNC_BENCH_PRESEED"))
                preseed();
            settings.server = server.url();
            settings.calendar = "/alice/cal/";
        }
        // Radicale reads a calendar it has not seen before item by item: the first listing of
        // 65536 members takes minutes before the first byte comes.
        settings.http.idleTimeoutSeconds = 3600;
    }
};

World &world()
{
    static World w;
    return w;
}

void BM_FirstSync(benchmark::State &state)
{
    World &w = world();
    if (!w.ready) {
        state.SkipWithError("radicale is not available");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SyncSummary s;
        try {
            s = synchronize(w.folder.folder(), w.settings);
        } catch (const std::exception &e) {
            // Reported, not thrown: the server started here is stopped on the way out.
            state.SkipWithError(e.what());
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["sent"] = s.sentNew;
        state.counters["requests"] = static_cast<double>(s.requests);
    }
    w.firstDone = true;
}
BENCHMARK(BM_FirstSync)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IncrementalSyncAfterTenChanges(benchmark::State &state)
{
    World &w = world();
    if (!w.ready || !w.firstDone) {
        state.SkipWithError("the first sync did not run");
        return;
    }
    ApptFile appts(w.folder.file("ApptList.dat"));
    ToDoFile toDos(w.folder.file("ToDoList.dat"));
    SyncSummary last;
    for (auto _ : state) {
        state.PauseTiming();
        // Ten changes: five appointments and five to-do items that are not deleted.
        int at = w.edits * 997;
        for (int changed = 0; changed < 5; ++at) {
            TApptRecord a;
            appts.read(at * 97 % appts.count(), a);
            if (a.ApptStatus == "D")
                continue;
            a.ApptNotes = "edit " + std::to_string(w.edits);
            appts.overwrite(a.RecNo, a);
            ++changed;
        }
        for (int changed = 0; changed < 5; ++at) {
            TToDoRecord t;
            toDos.read(at * 89 % toDos.count(), t);
            if (t.ToDoStatus == "D")
                continue;
            t.ToDoNotes = "edit " + std::to_string(w.edits);
            toDos.overwrite(t.RecNo, t);
            ++changed;
        }
        ++w.edits;
        state.ResumeTiming();
        try {
            last = synchronize(w.folder.folder(), w.settings);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["sent"] = last.sentChanged;
    state.counters["requests"] = static_cast<double>(last.requests);
}
BENCHMARK(BM_IncrementalSyncAfterTenChanges)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_IdleSync(benchmark::State &state)
{
    World &w = world();
    if (!w.ready || !w.firstDone) {
        state.SkipWithError("the first sync did not run");
        return;
    }
    SyncSummary last;
    for (auto _ : state) {
        try {
            last = synchronize(w.folder.folder(), w.settings);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["sent"] = last.sentNew + last.sentChanged + last.sentDeleted;
    state.counters["requests"] = static_cast<double>(last.requests);
}
BENCHMARK(BM_IdleSync)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
