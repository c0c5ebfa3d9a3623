// Display All, Backup and Restore on data files at the 16-bit limit (32768 appointments and
// 32768 to-do items), each beside the plain work it is measured against in the same run:
//
//   BM_ReadBothFiles        reading every byte of both data files once
//   BM_ScanAllRecordsIntoBuffers
//                           reading both files once record by record into the record buffers,
//                           as the window's fill does
//   BM_OpenDisplayAll       creating and showing the window: both lists filled, sorted and
//                           painted once (at most 3 times BM_ScanAllRecordsIntoBuffers)
//   BM_DeleteOrUndeleteAndRefill
//                           one Delete or Undo Delete on a line with its list refilled (within
//                           one 60 Hz frame, 16.7 ms), in a folder of its own
//   BM_CopyBothFiles        copying both data files in this process, as cp does it (read and
//                           write, no flush)
//   BM_CpBothFiles          the same copy made by two runs of cp, processes included
//   BM_Backup, BM_Restore   the core routines, flushes to disk included (each at most 3 times
//                           BM_CpBothFiles)
#include "bigdata.h"
#include "browse/frmdisplayall.h"
#include "store/backup.h"
#include "support/scripteddialogs.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using namespace dayvex;

// One folder of big data files for the whole run.
const std::string &bigFolder()
{
    static QTemporaryDir dir;
    static const std::string folder = [] {
        const std::string f = dir.path().toStdString() + "/";
        generateBigData(f);
        return f;
    }();
    return folder;
}

std::size_t readWhole(const std::string &path, std::uint8_t *buffer, std::size_t room)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, room);
        if (n <= 0)
            break;
        total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return total;
}

void copyFile(const std::string &from, const std::string &to, std::uint8_t *buffer,
              std::size_t room)
{
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (;;) {
        const ssize_t n = ::read(in, buffer, room);
        if (n <= 0)
            break;
        if (::write(out, buffer, static_cast<std::size_t>(n)) != n)
            break;
    }
    ::close(in);
    ::close(out);
}

void BM_ReadBothFiles(benchmark::State &state)
{
    const std::string &folder = bigFolder();
    constexpr std::size_t kRoom = 1 << 20;
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[kRoom]);
    for (auto _ : state) {
        std::size_t bytes = readWhole(folder + "ApptList.dat", buffer.get(), kRoom);
        bytes += readWhole(folder + "ToDoList.dat", buffer.get(), kRoom);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadBothFiles)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Reading both files once as the window reads them: every record, first to last, into the
// record buffer of its kind.
void BM_ScanAllRecordsIntoBuffers(benchmark::State &state)
{
    const std::string &folder = bigFolder();
    TApptRecord apptBuffer;
    TToDoRecord toDoBuffer;
    for (auto _ : state) {
        std::size_t records = 0;
        ApptFile(folder + "ApptList.dat").scan([&](int, TApptRecord &r) {
            apptBuffer = r;
            ++records;
            return false;
        });
        ToDoFile(folder + "ToDoList.dat").scan([&](int, TToDoRecord &r) {
            toDoBuffer = r;
            ++records;
            return false;
        });
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_ScanAllRecordsIntoBuffers)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The core part of opening the window: both lists filled and sorted.
void BM_FillBothLists(benchmark::State &state)
{
    const std::string &folder = bigFolder();
    for (auto _ : state) {
        DisplayAllList appts(DisplayAllList::Kind::Appointments);
        DisplayAllList toDos(DisplayAllList::Kind::ToDoItems);
        toDos.fill(ToDoFile(folder + "ToDoList.dat"));
        appts.fill(ApptFile(folder + "ApptList.dat"));
        benchmark::DoNotOptimize(appts.count() + toDos.count());
    }
}
BENCHMARK(BM_FillBothLists)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_OpenDisplayAll(benchmark::State &state)
{
    const std::string &folder = bigFolder();
    test::ScriptedDialogs quiet;
    TApptRecord apptBuffer;
    TToDoRecord toDoBuffer;
    QImage frame(288, 396, QImage::Format_RGB32);
    std::size_t lines = 0;
    for (auto _ : state) {
        TfrmDisplayAll window(ApptFile(folder + "ApptList.dat"), ToDoFile(folder + "ToDoList.dat"),
                              apptBuffer, toDoBuffer);
        window.show();
        QPainter painter(&frame);
        window.render(&painter);
        painter.end();
        lines = window.apptLines().count() + window.toDoLines().count();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_OpenDisplayAll)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DeleteOrUndeleteAndRefill(benchmark::State &state)
{
    // A folder of its own: a run that ends after a Delete leaves that record deleted, which
    // must not change what the benchmarks after this one read.
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    generateBigData(folder);
    test::ScriptedDialogs quiet;
    TApptRecord apptBuffer;
    TToDoRecord toDoBuffer;
    TfrmDisplayAll window(ApptFile(folder + "ApptList.dat"), ToDoFile(folder + "ToDoList.dat"),
                          apptBuffer, toDoBuffer);
    window.show();
    QImage frame(window.size(), QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        window.lstAppts->selectionModel()->select(window.lstAppts->model()->index(1000, 0),
                                                  QItemSelectionModel::ClearAndSelect);
        // Delete and Undo Delete in turn, so the data stay as they were.
        if (step++ % 2 == 0)
            window.btnDelApptsClick();
        else
            window.btnUndelApptClick();
        QPainter painter(&frame);
        window.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_DeleteOrUndeleteAndRefill)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_CopyBothFiles(benchmark::State &state)
{
    const std::string &folder = bigFolder();
    constexpr std::size_t kRoom = 1 << 20;
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[kRoom]);
    for (auto _ : state) {
        copyFile(folder + "ApptList.dat", folder + "copy-appts", buffer.get(), kRoom);
        copyFile(folder + "ToDoList.dat", folder + "copy-todos", buffer.get(), kRoom);
    }
}
BENCHMARK(BM_CopyBothFiles)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void runCp(const std::string &from, const std::string &to)
{
    const char *argv[] = {"cp", from.c_str(), to.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char **>(argv), environ) == 0)
        ::waitpid(pid, nullptr, 0);
}

void BM_CpBothFiles(benchmark::State &state)
{
    const std::string &folder = bigFolder();
    for (auto _ : state) {
        runCp(folder + "ApptList.dat", folder + "cp-appts");
        runCp(folder + "ToDoList.dat", folder + "cp-todos");
    }
}
BENCHMARK(BM_CpBothFiles)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Backup(benchmark::State &state)
{
    const std::string &folder = bigFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(backupDataFiles(folder));
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Restore(benchmark::State &state)
{
    // A folder of its own, so the other benchmarks keep their data; its copies are those of
    // the big data files, none of whose records is deleted.
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    generateBigData(folder);
    backupDataFiles(folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(restoreDataFiles(folder));
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
