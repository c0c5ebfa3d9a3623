// --export and --import as the terminal program answers them: through its iCalendar helper, with
// no window program beside it, and with the UIDs a sync gave the folder's items.
#include "app/interchangecommands.h"
#include "platform/datetime.h"
#include "store/recordfile.h"
#include "support/tempfolder.h"
#include "sync/syncstate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace dayvex {
namespace {

std::string bytesOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program with arguments; its exit status, and its output and errors together.
std::pair<int, std::string> run(const std::string &program, const std::string &arguments)
{
    // Built piece by piece: GCC 12 warns falsely of a joined temporary.
    std::string command = program;
    command += ' ';
    command += arguments;
    command += " 2>&1";
    std::string output;
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {-1, output};
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(InterchangeCommands, TheTerminalProgramAnswersThemWithoutTheWindowProgram)
{
    // The program and its iCalendar helper in a folder of their own: there is no window program
    // to hand the commands to.
    test::TempFolder bin;
    const std::string program = bin.file("dayvex");
    std::filesystem::copy_file(DAYVEX_PROGRAM, program);
    std::filesystem::copy_file(DAYVEX_ICAL_PROGRAM, bin.file(kIcalProgram));
    test::TempFolder dir;
    std::ofstream(dir.file("in.ics"))
        << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
           "BEGIN:VEVENT\r\nUID:1@test\r\nDTSTAMP:20240504T080000Z\r\n"
           "DTSTART:20240504T100000\r\nSUMMARY:Imported alone\r\n"
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
    test::TempFolder data;
    const std::string folder = data.path();

    const auto [imported, importOutput] =
        run(program, "--data-dir " + folder + " --import " + dir.file("in.ics"));
    EXPECT_EQ(imported, 0) << importOutput;
    EXPECT_NE(importOutput.find("Added: 1 appointment"), std::string::npos) << importOutput;

    const auto [exported, exportOutput] =
        run(program, "--data-dir " + folder + " --export " + dir.file("out.ics"));
    EXPECT_EQ(exported, 0) << exportOutput;
    EXPECT_NE(bytesOf(dir.file("out.ics")).find("SUMMARY:Imported alone"), std::string::npos);
}

TEST(InterchangeCommands, TheExportNamesSyncedItemsByTheirSyncUids)
{
    test::TempFolder dir;
    const ApptFile appts(dir.file("ApptList.dat"));
    appts.createIfMissing();
    ToDoFile(dir.file("ToDoList.dat")).createIfMissing();
    for (const char *title : {"Synced", "Never synced"}) {
        TApptRecord r;
        r.ApptDate = encodeDate(2024, 5, 4);
        // New strings moved in: a C string assigned in place trips GCC 12's false warning.
        r.ApptTime = std::string("09:30 am");
        r.ApptTitle = std::string(title);
        r.ApptStatus = std::string("A");
        appts.append(r);
    }
    {
        SyncState state(dir.file(SyncState::kFileName));
        SyncRow row;
        row.position = 0;
        row.uid = "from-the-server-7";
        row.href = "/cal/7.ics";
        state.put(row);
    }
    CommandLine cl = parseCommandLine({"--data-dir", dir.path(), "--export", dir.file("out.ics")});
    ASSERT_EQ(cl.action, CommandLine::Action::Export) << cl.error;
    std::ostringstream out, err;
    ASSERT_EQ(runExportCommand(cl, out, err), 0) << err.str();

    const std::string calendar = bytesOf(dir.file("out.ics"));
    EXPECT_NE(calendar.find("UID:from-the-server-7\r\n"), std::string::npos) << calendar;
    EXPECT_EQ(calendar.find("UID:from-the-server-7\r\n"),
              calendar.rfind("UID:from-the-server-7\r\n"));
    EXPECT_NE(calendar.find("SUMMARY:Never synced"), std::string::npos);
}

} // namespace
} // namespace dayvex
