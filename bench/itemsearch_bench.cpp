// A search over every item of the largest data files, beside reading those files once.
#include "bigdata.h"
#include "items/itemsearch.h"
#include "store/recordfile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace dayvex;

struct BigData
{
    BigData()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dayvex-search-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        folder = pattern + "/";
        generateBigData(folder);
    }
    ~BigData()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

BigData &data()
{
    static BigData d;
    return d;
}

std::size_t readWhole(const std::string &path, std::vector<char> &buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t total = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
        total += static_cast<std::size_t>(n);
    ::close(fd);
    return total;
}

// The floor: both files read once, in large blocks, into memory.
void BM_ReadBothFiles(benchmark::State &state)
{
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readWhole(data().folder + "ApptList.dat", buffer));
        benchmark::DoNotOptimize(readWhole(data().folder + "ToDoList.dat", buffer));
    }
}

// Both files scanned record by record as every list of the program reads them, no work done.
void BM_ScanBothFiles(benchmark::State &state)
{
    const ApptFile appts(data().folder + "ApptList.dat");
    const ToDoFile toDos(data().folder + "ToDoList.dat");
    for (auto _ : state) {
        std::size_t n = 0;
        appts.scanBytes([&](int, std::uint8_t *r) {
            n += r[2];
            return false;
        });
        toDos.scanBytes([&](int, std::uint8_t *r) {
            n += r[2];
            return false;
        });
        benchmark::DoNotOptimize(n);
    }
}

void BM_SearchAllItems(benchmark::State &state, const char *text)
{
    const ApptFile appts(data().folder + "ApptList.dat");
    const ToDoFile toDos(data().folder + "ToDoList.dat");
    for (auto _ : state)
        benchmark::DoNotOptimize(searchItems(appts, toDos, text));
}

BENCHMARK(BM_ReadBothFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanBothFiles)->Unit(benchmark::kMillisecond);
// A rare text (a few matches) and a common one (thousands, all of them sorted).
BENCHMARK_CAPTURE(BM_SearchAllItems, rare, "number 3276")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAllItems, common, "SOMEONE")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
