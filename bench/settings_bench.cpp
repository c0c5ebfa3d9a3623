// The settings file's part of opening and closing the main window: reading a full "Main Form"
// section with its lists and bar layout and looking up every stored key (BM_RestoreMainForm),
// and setting every key and saving the file as closing the window does, flush and rename
// included (BM_StoreMainFormToFile).
#include "settings/profilefile.h"
#include "settings/storedproperties.h"
#include "settings/valueforms.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string firstRunFile()
{
    std::ifstream in(DAYVEX_SOURCE_DIR "/tests/data/settings/mainform-first-run.ini",
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_RestoreMainForm(benchmark::State &state)
{
    const std::string bytes = firstRunFile();
    for (auto _ : state) {
        const dayvex::ProfileFile p = dayvex::ProfileFile::parse(bytes);
        for (const std::string &name : dayvex::mainFormProperties())
            benchmark::DoNotOptimize(p.read("Main Form", dayvex::propertyKey(name)));
        benchmark::DoNotOptimize(dayvex::readStringList(p, "Main Form.calMain_MonthNames", 64));
        benchmark::DoNotOptimize(dayvex::readStringList(p, "Main Form.calMain_DayTitles", 64));
    }
}
BENCHMARK(BM_RestoreMainForm);

void BM_StoreMainFormToFile(benchmark::State &state)
{
    const std::string bytes = firstRunFile();
    char folder[] = "/tmp/dayvex-settings-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/dayvex.ini";
    for (auto _ : state) {
        dayvex::ProfileFile p = dayvex::ProfileFile::parse(bytes);
        for (const std::string &name : dayvex::mainFormProperties())
            p.write("Main Form", dayvex::propertyKey(name), "True");
        p.save(path);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreMainFormToFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
