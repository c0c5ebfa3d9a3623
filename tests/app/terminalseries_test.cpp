// The terminal program on a folder of repeating items: the days whose occurrences the window
// kept it lists by itself, without the iCalendar library; for the others it hands the command
// to its helper beside it, which expands the series.
#include "items/daylists.h"
#include "items/itemcommands.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/regional.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace dayvex {
namespace {

struct ProgramRun
{
    int status = -1;
    std::string output; // standard output and standard error
};

ProgramRun run(const std::string &program, const std::string &arguments)
{
    ProgramRun result;
    const std::string command = "'" + program + "' " + arguments + " 2>&1";
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(TerminalSeries, KeptDaysNeedNoHelperAndTheOthersAreHandedToIt)
{
    setRegional(RegionalSettings::us());
    setFixedClock(encodeDate(2027, 1, 1) + 0.5);
    test::TempFolder data;
    {
        ItemCommands items(data.folder());
        items.SelectedDate = encodeDate(2027, 1, 1);
        items.createMissingFiles();
        items.newAppt();
        EnteredAppt e{
            formatDateTime("ddddd", encodeDate(2027, 1, 4)), "09:00 am", "Team", "", false, true};
        e.repeat = presetRule(RepeatKind::Weekly, encodeDate(2027, 1, 4));
        items.saveAppt(e);
        // The window's build keeps the series' occurrences.
        DayListState window;
        buildAppointmentList(window, items.apptFile(), encodeDate(2027, 1, 4),
                             encodeDate(2027, 1, 4));
    }
    setClock({});
    const std::string folder = "--data-dir '" + data.folder() + "'";

    // A copy of the program without its helper beside it.
    test::TempFolder alone;
    const std::string copy = alone.folder() + "dayvex";
    std::filesystem::copy_file(DAYVEX_PROGRAM, copy);
    const ProgramRun kept = run(copy, folder + " --list 2027-02-01");
    EXPECT_EQ(kept.status, 0) << kept.output;
    EXPECT_NE(kept.output.find("1 Appointment\n A 09:00 am Team"), std::string::npos)
        << kept.output;
    const ProgramRun beyond = run(copy, folder + " --list 2045-02-06");
    EXPECT_NE(beyond.status, 0);
    EXPECT_NE(beyond.output.find("cannot start"), std::string::npos) << beyond.output;
    EXPECT_EQ(beyond.output.find("Appointment"), std::string::npos) << beyond.output;

    // Beside its helper, the program lists both.
    for (const char *date : {"2027-02-01", "2045-02-06"}) {
        const ProgramRun listed = run(DAYVEX_PROGRAM, folder + " --list " + date);
        EXPECT_EQ(listed.status, 0) << listed.output;
        EXPECT_NE(listed.output.find("1 Appointment\n A 09:00 am Team"), std::string::npos)
            << date << ": " << listed.output;
    }
    const ProgramRun found = run(DAYVEX_PROGRAM, folder + " --search Team");
    EXPECT_EQ(found.status, 0) << found.output;
    EXPECT_NE(found.output.find("Team"), std::string::npos) << found.output;
}

} // namespace
} // namespace dayvex
