// `dayvex --list`: the day lists on the terminal, and how it refuses bad input.
#include "items/agenda.h"

#include "datafixture.h"
#include "items/daylists.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace dayvex {
namespace {

class AgendaTest : public ::testing::Test, protected test::DataFixture
{
protected:
    void TearDown() override { setClock({}); }

    int run(const std::string &date)
    {
        out.str("");
        err.str("");
        return runAgenda(dir.folder(), date, out, err);
    }

    std::ostringstream out, err;
};

TEST_F(AgendaTest, PrintsBothListsAsTheWindowShowsThem)
{
    const DateTime day = encodeDate(2024, 3, 15);
    addAppt(day, "09:30 am", "Dentist");
    addAppt(day, "08:00 am", "Caf\xE9 \x80 5", "X");
    addAppt(day + 1, "09:30 am", "Tomorrow");
    addToDo(day - 2, "2", "Open");
    addToDo(day, "1", "Urgent");

    ASSERT_EQ(run("2024-03-15"), 0) << err.str();
    EXPECT_EQ(out.str(), "2 Appointments\n"
                         " A 09:30 am Dentist\n"
                         " X 08:00 am Caf\u00E9 \u20AC 5\n"
                         "2 To Do Items\n"
                         " 1 Urgent\n"
                         " 2 Open\n");
    EXPECT_EQ(err.str(), "");
}

// The agenda makes its lines from the fields, not from the window's line texts: both must show
// the same, for titles and times that end in blanks or digits, are empty or hold tabs, and for
// empty status fields.
TEST_F(AgendaTest, LinesMatchWhatTheWindowShows)
{
    const DateTime day = encodeDate(2024, 3, 15);
    const char *const titles[] = {"Room 12", "ends in blanks   ", "", "   ", "a\tb", "99", "x"};
    const char *const times[] = {"09:30 am", "", "  ", "7"};
    const char *const statuses[] = {"A", "X", "", " "};
    int n = 0;
    for (const char *title : titles) {
        for (const char *time : times)
            addAppt(day, time, title, statuses[n++ % 4]);
        addToDo(day - n % 3, statuses[n % 4], title);
    }
    ASSERT_EQ(run("2024-03-15"), 0) << err.str();

    const DayLists lists = buildDayLists(kept, appts, toDos, day, now());
    std::string expected = lists.appts.header + "\n";
    for (const std::string &line : lists.appts.lines)
        expected += visibleLinePart(line) + "\n";
    expected += lists.toDos.header + "\n";
    for (const std::string &line : lists.toDos.lines)
        expected += visibleLinePart(line) + "\n";
    EXPECT_EQ(out.str(), expected);
}

TEST_F(AgendaTest, NoDateMeansToday)
{
    const DateTime day = encodeDate(2024, 3, 15);
    addAppt(day, "09:30 am", "Dentist");
    setFixedClock(day + 0.3);
    ASSERT_EQ(run(""), 0) << err.str();
    EXPECT_EQ(out.str(), "1 Appointment\n A 09:30 am Dentist\n0 To Do Items\n");
}

TEST_F(AgendaTest, ConvertsJulianDatesLikeTheWindow)
{
    const DateTime day = encodeDate(2024, 3, 15);
    addAppt(day + 1721425, "09:30 am", "Old");
    ASSERT_EQ(run("2024-03-15"), 0) << err.str();
    EXPECT_EQ(out.str(), "1 Appointment\n A 09:30 am Old\n0 To Do Items\n");
    EXPECT_EQ(appts.readAll()[0].ApptDate, day);
}

TEST_F(AgendaTest, BadDatesAreRefused)
{
    for (const char *date : {"2024-02-30", "2023-02-29", "2024-13-01", "2024-3-5", "15/03/2024",
                             "today", "2024-03-15x", "0000-01-01"}) {
        EXPECT_NE(run(date), 0) << date;
        EXPECT_EQ(out.str(), "") << date;
        EXPECT_NE(err.str().find(date), std::string::npos) << err.str();
    }
    EXPECT_EQ(run("2024-02-29"), 0) << err.str();
}

TEST_F(AgendaTest, MissingOrDamagedDataIsReportedAndNothingIsCreated)
{
    struct Case
    {
        const char *name;
        std::function<void()> damage;
        const char *message;
    };
    const Case cases[] = {
        {"missing appointments", [&] { std::filesystem::remove(appts.path()); },
         "ApptList.dat' does not exist"},
        {"missing to-dos", [&] { std::filesystem::remove(toDos.path()); },
         "ToDoList.dat' does not exist"},
        {"partial record",
         [&] { std::ofstream(toDos.path(), std::ios::binary | std::ios::app) << "junk"; },
         "is damaged"},
        {"a folder in its place",
         [&] {
             std::filesystem::remove(appts.path());
             std::filesystem::create_directory(appts.path());
         },
         "is not a data file"},
    };
    for (const Case &c : cases) {
        std::filesystem::remove_all(appts.path());
        std::filesystem::remove_all(toDos.path());
        appts.createIfMissing();
        toDos.createIfMissing();
        c.damage();
        EXPECT_EQ(run("2024-03-15"), 1) << c.name;
        EXPECT_EQ(out.str(), "") << c.name;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
    }
    std::filesystem::remove(appts.path());
    run("2024-03-15");
    EXPECT_FALSE(std::filesystem::exists(appts.path()));
}

TEST(Agenda, MissingFolder)
{
    std::ostringstream out, err;
    EXPECT_EQ(runAgenda("/nonexistent/dayvex/", "2024-03-15", out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("does not exist"), std::string::npos);
}

} // namespace
} // namespace dayvex
