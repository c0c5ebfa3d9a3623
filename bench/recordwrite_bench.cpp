// What a whole-or-nothing record write costs: an overwrite and an append through the rollback
// journal, each flushed to the disk, on a data file in the temporary folder (TMPDIR decides the
// file system). The Done command and an editor's Save make one such write each.
#include "store/recordfile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using namespace dayvex;

class DataFile final
{
public:
    DataFile()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dayvex-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        file_.emplace(folder_ + "/ApptList.dat");
        file_->createIfMissing();
        TApptRecord r;
        r.ApptTitle = "Dentist";
        r.ApptTime = "09:30 am";
        // A new string moved in: assigning the C string in place trips a false -Wrestrict
        // warning inside std::string in GCC 12's optimised builds.
        r.ApptStatus = std::string("A");
        for (int i = 0; i < 100; ++i)
            file_->append(r);
    }
    ~DataFile() { std::filesystem::remove_all(folder_); }
    const ApptFile &file() const { return *file_; }

private:
    std::string folder_;
    std::optional<ApptFile> file_;
};

void BM_Overwrite(benchmark::State &state)
{
    const DataFile data;
    TApptRecord r;
    data.file().read(12, r);
    for (auto _ : state) {
        r.ApptStatus = std::string(r.ApptStatus == "A" ? "X" : "A");
        data.file().overwrite(12, r);
    }
}
BENCHMARK(BM_Overwrite)->Unit(benchmark::kMicrosecond);

void BM_Append(benchmark::State &state)
{
    const DataFile data;
    TApptRecord r;
    r.ApptTitle = "New";
    for (auto _ : state)
        data.file().append(r);
}
BENCHMARK(BM_Append)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
