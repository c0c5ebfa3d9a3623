// The terminal commands beside a window that holds the data folder: those that only read run
// and write nothing; an import, which writes, refuses and changes nothing.
#include "platform/datetime.h"
#include "store/folderlock.h"
#include "store/recordfile.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace dayvex {
namespace {

using test::readFile;

struct ProgramRun
{
    // Stays -1 when the pipe cannot be opened or the command does not exit normally. Exit codes
    // run from 0 to 255, so -1 never matches an expected one.
    int status = -1;
    std::string output; // standard output and standard error
};

ProgramRun runProgram(const std::string &arguments)
{
    ProgramRun run;
    // The shell splits the arguments at spaces. The redirection is needed because popen captures
    // standard output only, and the refusal text is looked for in the same string.
    const std::string command = std::string(DAYVEX_PROGRAM) + " " + arguments + " 2>&1";
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Reading to the end comes before pclose, so a program with more output than the pipe holds is
    // not left blocked.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256, and
    // WEXITSTATUS turns it back into 1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(TerminalCommands, ReadersRunBesideAWindowAndAnImportRefuses)
{
    test::TempFolder dir;
    const ApptFile appts(dir.file("ApptList.dat"));
    const ToDoFile toDos(dir.file("ToDoList.dat"));
    appts.createIfMissing();
    toDos.createIfMissing();
    TApptRecord r;
    r.ApptDate = encodeDate(2024, 5, 4);
    r.ApptTime = "09:30 am";
    r.ApptTitle = "Dentist";
    r.ApptStatus = "A";
    appts.append(r);
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // program reads it.
    std::ofstream(dir.file("new.ics"))
        << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
           "BEGIN:VEVENT\r\nUID:1@test\r\nDTSTAMP:20240504T080000Z\r\n"
           "DTSTART:20240504T100000\r\nSUMMARY:Imported\r\n"
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const std::string before = readFile(appts.path());

    // This process stands for the window.
    FolderLock window;
    // The commands run as separate processes, so they meet this lock as they would another
    // window's.
    ASSERT_EQ(window.acquire(dir.folder()), FolderLock::Result::Locked);

    const ProgramRun list = runProgram("--data-dir " + dir.folder() + " --list 2024-05-04");
    EXPECT_EQ(list.status, 0) << list.output;
    EXPECT_NE(list.output.find(" A 09:30 am Dentist"), std::string::npos) << list.output;

    const ProgramRun import =
        runProgram("--data-dir " + dir.folder() + " --import " + dir.file("new.ics"));
    EXPECT_EQ(import.status, 1) << import.output;
    EXPECT_NE(import.output.find("Dayvex is already open on the folder " + dir.folder()),
              std::string::npos)
        << import.output;
    EXPECT_EQ(readFile(appts.path()), before);

    // With the window gone the import goes ahead.
    window.release();
    // Same command as the refused one, so the released lock is what makes the difference.
    const ProgramRun again =
        runProgram("--data-dir " + dir.folder() + " --import " + dir.file("new.ics"));
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_NE(readFile(appts.path()), before);
}

} // namespace
} // namespace dayvex
