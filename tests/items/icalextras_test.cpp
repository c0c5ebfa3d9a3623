/*
 * Tests iCalendar import and export where an item holds more than its record can: titles, end
 * times, time zones, last days and due dates that the sidecar keeps beside the record files. The
 * fixture imports one calendar into a fresh data folder under Berlin time, and the tests then
 * compare the items seen there, or the text an export writes from records and sidecar together.
 * Some change the data between the two steps, through the sidecar or past it, to see which side
 * the export follows. The last two hand the export to other programs, when these are installed.
 */
#include "items/icalcommands.h"
#include "items/icalendar.h"

#include "localzone.h"
#include "platform/codepage1252.h"
#include "store/datafolder.h"
#include "store/shortstring.h"
#include "store/sidecar.h"
#include "support/extrasview.h"
#include "support/filebytes.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <tuple>

namespace dayvex {
namespace {

using test::LocalZone;
using test::readFile;
using test::SeenItem;
using test::TempFolder;
using test::writeFile;

// Two folders count as holding the same items when these lists are equal, extras included, which
// is what the round-trip test compares.
std::vector<SeenItem> itemsOf(const std::string &folder)
{
    return test::seenItems(folder);
}

// The source folder is fixed at compile time, so the fixtures are found whatever folder the tests
// are started from.
std::string fixturePath(const std::string &name)
{
    return std::string(DAYVEX_SOURCE_DIR) + "/tests/data/ical/" + name;
}

// Undoes iCalendar line folding, where a long line goes on after a line break and one blank:
// "SUMM\r\n ARY" becomes "SUMMARY". Without it a search for a long line such as the Greek title
// would fail at the first fold. Each pass takes out three bytes, so the loop ends.
std::string unfolded(std::string text)
{
    for (std::size_t at = text.find("\r\n "); at != std::string::npos; at = text.find("\r\n "))
        text.erase(at, 3);
    return text;
}

std::size_t count(const std::string &text, const std::string &what)
{
    std::size_t n = 0;
    // The search goes on one byte after the last match, so overlapping matches count too.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Returns what the command writes to standard output, and an empty string if it can't be started.
// The exit status is not passed on, so callers add 2>&1 to have error messages in the text they
// check and print.
std::string run(const std::string &command)
{
    std::string out;
    if (FILE *p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread gives 0 at the end of the output, which ends the loop; a short read before that is
        // appended with its own length.
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// The check is a shell command whose exit status 0 means the program can be used; tests that need
// it skip themselves otherwise.
bool haveProgram(const char *check)
{
    return std::system(check) == 0;
}

const DateTime kToday = encodeDate(2027, 1, 1);

// A DateTime counts in days with the time as a fraction, so date and time are simply added, and
// adding 1 elsewhere moves a date on by one day.
DateTime at(int y, int m, int d, int hh = 0, int mm = 0)
{
    return encodeDate(y, m, d) + encodeTime(hh, mm, 0, 0);
}

// Greek letters are not in Windows code page 1252, so a record can't carry this title as it
// stands. Wherever it comes back whole, it came from the sidecar or the calendar text.
const std::string kGreek = "Συνάντηση με τον κύριο Παπαδόπουλο για τον προϋπολογισμό του επόμενου "
                           "έτους και τα σχέδια της ομάδας μας εδώ στην Αθήνα";

// A data folder that imported the fixture with a zoned meeting (alarm, location, categories),
// a three-day conference and two to-do items with due dates, one of them done.
class Interchange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works on a half-filled
        // folder.
        ASSERT_EQ(runImport(data.folder(), fixturePath("extras.ics"), out, err), 0) << err.str();
    }

    std::string exported(const std::string &folder)
    {
        // Every call writes to the same name, so a later export replaces an earlier one. Tests
        // that hand an export on write the returned text to a file of their own.
        const std::string file = exports.file("export.ics");
        std::ostringstream o, e;
        // An ASSERT can't be used in a function that returns a value, so a failed export is noted
        // here and the test goes on with what was read.
        EXPECT_EQ(runExport(folder, file, "", "", o, e), 0) << e.str();
        return readFile(file);
    }

    // Declared first, so it is in place before the import in SetUp and outlives the folders. The
    // times expected below are Berlin times: 09:00 in New York on 15 January is 14:00 UTC, or
    // 03:00 pm here.
    LocalZone berlin{"Europe/Berlin"};
    TempFolder data;
    TempFolder exports;
    // Members rather than locals of SetUp, because the first test reads the import's report from
    // them.
    std::ostringstream out, err;
};

TEST_F(Interchange, AnImportKeepsWhatTheRecordsCannotHold)
{
    // Nothing was cut: the sidecar holds it.
    EXPECT_EQ(out.str().find("Cut:"), std::string::npos) << out.str();
    const std::vector<SeenItem> items = itemsOf(data.folder());
    // After the notes come the end time, the last day, the zone, the due date and the time of
    // completion. The last day is inclusive: the conference of 20 to 22 January has the 22nd here,
    // though the calendar's DTEND, which is exclusive, says the 23rd.
    const std::vector<SeenItem> expected = {
        {'A', dayOf(encodeDate(2027, 1, 15)), "03:00 pm", kGreek, "Agenda first\r\nthen lunch",
         at(2027, 1, 15, 16, 30), std::nullopt, "America/New_York", std::nullopt, std::nullopt},
        {'A', dayOf(encodeDate(2027, 1, 20)), "", "Conference", "", std::nullopt,
         encodeDate(2027, 1, 22), "", std::nullopt, std::nullopt},
        {'T', dayOf(encodeDate(2027, 1, 5)), "X", "Taxes", "", std::nullopt, std::nullopt, "",
         encodeDate(2027, 1, 8), at(2027, 1, 7, 16, 30)},
        {'T', dayOf(encodeDate(2027, 1, 10)), "1", "Write the report", "", std::nullopt,
         std::nullopt, "", encodeDate(2027, 1, 18), std::nullopt},
    };
    EXPECT_EQ(items, expected);
}

// Two items whose titles the records hold alike are two items, and an import of the same file
// again adds neither a second time.
TEST_F(Interchange, TitlesTheRecordsHoldAlikeAreTwoItems)
{
    TempFolder empty;
    writeFile(exports.file("two.ics"),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
              "BEGIN:VEVENT\r\nUID:one@x\r\nDTSTART:20270104T090000\r\nSUMMARY:Ένα\r\n"
              "END:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:two@x\r\nDTSTART:20270104T090000\r\nSUMMARY:Δύο\r\n"
              "END:VEVENT\r\nEND:VCALENDAR\r\n");
    // The first round adds both items. The second must recognise both as already there, although
    // their records look alike.
    for (int round = 0; round < 2; ++round) {
        std::ostringstream o, e;
        ASSERT_EQ(runImport(empty.folder(), exports.file("two.ics"), o, e), 0) << e.str();
        EXPECT_NE(o.str().find(round == 0 ? "Added: 2 appointments" : "2 already in Dayvex"),
                  std::string::npos)
            << o.str();
    }
    std::vector<std::string> titles;
    for (const SeenItem &item : itemsOf(empty.folder()))
        titles.push_back(std::get<3>(item));
    // Both titles are three Greek letters long, so only the sidecar can tell them apart; a
    // mixed-up row would show as a repeated or swapped title.
    EXPECT_EQ(titles, (std::vector<std::string>{"Ένα", "Δύο"}));
}

TEST_F(Interchange, AFailedImportAddsNeitherRecordsNorRows)
{
    TempFolder empty;
    // The unclosed event comes after a whole valid calendar, so an import that wrote items as it
    // read them would leave some behind.
    writeFile(exports.file("bad.ics"), readFile(fixturePath("extras.ics")) + "BEGIN:VEVENT\r\n");
    std::ostringstream o, e;
    EXPECT_NE(runImport(empty.folder(), exports.file("bad.ics"), o, e), 0);
    EXPECT_FALSE(std::filesystem::exists(empty.file(DataFolder::kSyncStateName)));
    EXPECT_FALSE(std::filesystem::exists(empty.file("ApptList.dat")));
}

TEST_F(Interchange, AnExportOnlyReadsTheSidecar)
{
    TempFolder plain;
    // An export of an empty folder succeeds and must not create the sidecar's file on the way.
    exported(plain.folder());
    EXPECT_FALSE(std::filesystem::exists(plain.file(DataFolder::kSyncStateName)));
    const auto stamp = std::filesystem::last_write_time(data.file(DataFolder::kSyncStateName));
    exported(data.folder());
    EXPECT_EQ(std::filesystem::last_write_time(data.file(DataFolder::kSyncStateName)), stamp);
    EXPECT_FALSE(
        std::filesystem::exists(data.file(std::string(DataFolder::kSyncStateName) + "-wal")));
}

TEST_F(Interchange, AnExportWritesTheItemsAsReadWithDayvexsChanges)
{
    std::string text = unfolded(exported(data.folder()));
    // Each line is searched with its line break, so a longer value doesn't match. The completion
    // time shows the conversion to UTC: 16:30 in Berlin is 15:30Z in January.
    for (const std::string &line :
         {"SUMMARY:" + kGreek, std::string("DTSTART;TZID=America/New_York:20270115T090000"),
          std::string("DTEND;TZID=America/New_York:20270115T103000"),
          std::string("DTEND;VALUE=DATE:20270123"), std::string("DUE;VALUE=DATE:20270118"),
          std::string("COMPLETED:20270107T153000Z"), std::string("LOCATION:Room 12"),
          std::string("CATEGORIES:WORK"), std::string("TRIGGER:-PT15M")})
        EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(count(text, "BEGIN:VTIMEZONE"), 1u);
    // The zone's definition has to stand before the event that names it. A missing definition
    // fails here as well, since npos is larger than any position.
    EXPECT_LT(text.find("BEGIN:VTIMEZONE"), text.find("BEGIN:VEVENT"));
    EXPECT_EQ(count(text, "BEGIN:VCALENDAR"), 1u);

    // The notes edited in Dayvex: the new notes go out, what Dayvex does not show stays.
    const DataFolder folder(data.folder());
    const ApptFile appts = folder.appts();
    TApptRecord meeting;
    int position = -1;
    const std::vector<TApptRecord> all = appts.readAll();
    // The meeting is found by its time; position stays at -1 if no record has it, and the
    // assertion below then ends the test.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].ApptTime == "03:00 pm")
            position = static_cast<int>(i), meeting = all[i];
    ASSERT_GE(position, 0);
    // The edit goes through the sidecar, which takes record and extras together. The extras are
    // looked up with the projection of the record as stored, so that is done before the notes
    // change.
    Sidecar sidecar(folder, Sidecar::Access::ReadWrite);
    ItemExtras x =
        *sidecar.table(ItemFile::Appointments, true).extrasOf(position, projectionOf(meeting));
    meeting.ApptNotes = "Bring the figures";
    sidecar.write(appts, position, meeting, x);
    text = unfolded(exported(data.folder()));
    EXPECT_NE(text.find("DESCRIPTION:Bring the figures\r\n"), std::string::npos) << text;
    // The new notes replace the old description and don't stand beside it.
    EXPECT_EQ(text.find("Agenda first"), std::string::npos);
    for (const char *kept : {"LOCATION:Room 12\r\n", "TRIGGER:-PT15M\r\n",
                             "DTSTART;TZID=America/New_York:20270115T090000\r\n"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

// Another program changed the records behind the sidecar's back: the export says what the
// records say, and keeps of the rest only what they do not contradict.
TEST_F(Interchange, AnExportTakesTheRecordsOverTheSidecar)
{
    const DataFolder folder(data.folder());
    const ApptFile appts = folder.appts();
    std::vector<TApptRecord> all = appts.readAll();
    ASSERT_EQ(all.size(), 2u);
    // A whole-day item has an empty time, which tells the conference from the meeting whatever
    // their order in the file. With exactly two records the other one is at 1 - meeting.
    const int meeting = all[0].ApptTime.empty() ? 1 : 0;
    const int conference = 1 - meeting;
    // The meeting moved a day on; the conference became another item altogether.
    all[meeting].ApptDate += 1;
    appts.overwrite(meeting, all[meeting]);
    all[conference].ApptTitle = "Dentist";
    // 20 January plus 30 days is 19 February, the start expected in the export below.
    all[conference].ApptDate += 30;
    appts.overwrite(conference, all[conference]);
    // A to-do item deleted.
    const ToDoFile toDos = folder.toDos();
    TToDoRecord done;
    toDos.read(0, done);
    // A deleted item keeps its place in the file and only its status says so. The export has to
    // leave it out by that status, so one of the two to-do items remains.
    done.ToDoStatus = "D";
    toDos.overwrite(0, done);

    const std::string text = unfolded(exported(data.folder()));
    // The meeting: the record's day, its zone and length kept from the calendar as read.
    for (const char *line :
         {"DTSTART;TZID=America/New_York:20270116T090000\r\n",
          "DTEND;TZID=America/New_York:20270116T103000\r\n", "LOCATION:Room 12\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // The record's title is the meeting's projection still, so the whole title stands.
    EXPECT_NE(text.find("SUMMARY:" + kGreek + "\r\n"), std::string::npos) << text;
    // The other item: the record alone, nothing of the conference.
    EXPECT_NE(text.find("SUMMARY:Dentist\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DTSTART;VALUE=DATE:20270219\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Conference"), std::string::npos) << text;
    // This is the conference's old exclusive end; finding it would mean that the dentist's record
    // was given extras of the item it replaced.
    EXPECT_EQ(text.find("20270123"), std::string::npos) << text;
    EXPECT_EQ(count(text, "BEGIN:VTODO"), 1u);
}

TEST_F(Interchange, ARoundTripGivesTheSameItems)
{
    TempFolder second;
    writeFile(exports.file("round.ics"), exported(data.folder()));
    std::ostringstream o, e;
    ASSERT_EQ(runImport(second.folder(), exports.file("round.ics"), o, e), 0) << e.str();
    EXPECT_EQ(itemsOf(second.folder()), itemsOf(data.folder()));
    // And so does a folder whose items Dayvex made: no calendar as read, only its own form.
    TempFolder made, third;
    {
        // The block destroys this writing sidecar before the folder is exported.
        Sidecar sidecar(DataFolder(made.folder()), Sidecar::Access::ReadWrite);
        const ApptFile appts = DataFolder(made.folder()).appts();
        const ToDoFile toDos = DataFolder(made.folder()).toDos();
        // The folder is new, so the record files are created before the first write to them.
        appts.createIfMissing();
        toDos.createIfMissing();
        TApptRecord meeting;
        meeting.ApptDate = encodeDate(2027, 2, 1);
        meeting.ApptTime = "03:00 pm";
        // The record gets the title in the shortened form while the extras keep it whole, the same
        // pair an import leaves behind.
        meeting.ApptTitle = fitShortString(utf8ToAnsi(kGreek), TApptRecord::kTitleCapacity);
        meeting.ApptStatus = "A";
        ItemExtras m;
        m.title = kGreek;
        // The end is in the machine's zone like the record's time, so the meeting runs from 15:00
        // to 16:15 in Berlin. The zone below only says where it belongs: 09:00 to 10:15 in New
        // York.
        m.end = at(2027, 2, 1, 16, 15);
        m.tzid = "America/New_York";
        // Without a position the item is added as a new record; with one, as in the notes test,
        // the record there is replaced.
        sidecar.write(appts, std::nullopt, meeting, m);
        TApptRecord days;
        days.ApptDate = encodeDate(2027, 2, 3);
        days.ApptTitle = "Three days";
        days.ApptStatus = "A";
        ItemExtras d;
        // The last day itself, so 3 to 5 February makes three days.
        d.endDate = encodeDate(2027, 2, 5);
        sidecar.write(appts, std::nullopt, days, d);
        TToDoRecord report;
        report.ToDoDate = encodeDate(2027, 2, 1);
        report.ToDoTitle = "Report";
        report.ToDoStatus = "2";
        ItemExtras r;
        r.due = encodeDate(2027, 2, 9);
        sidecar.write(toDos, std::nullopt, report, r);
    }
    writeFile(exports.file("made.ics"), exported(made.folder()));
    ASSERT_EQ(runImport(third.folder(), exports.file("made.ics"), o, e), 0) << e.str();
    EXPECT_EQ(itemsOf(third.folder()), itemsOf(made.folder()));
}

// ---- Other programs read the export ---------------------------------------------------------

TEST_F(Interchange, AnIndependentReaderFindsTitlesEndsZonesAndDueDates)
{
    // Tries the import of the module itself, since Python may be there without it.
    if (!haveProgram("/usr/bin/python3 -c 'import icalendar' >/dev/null 2>&1"))
        GTEST_SKIP() << "python3-icalendar is not installed";
    writeFile(exports.file("all.ics"), exported(data.folder()));
    // Prints one line for each event or to-do item, with "-" for a missing end or due date so that
    // the fields keep their places. The zone comes last and is empty for whole-day items, hence
    // the blank before the line break in the lines expected below.
    const std::string script =
        "import icalendar,sys\n"
        "cal=icalendar.Calendar.from_ical(open(sys.argv[1],'rb').read())\n"
        "for c in cal.walk():\n"
        "  if c.name not in ('VEVENT','VTODO'): continue\n"
        "  s=c.decoded('dtstart')\n"
        "  e=c.decoded('dtend') if 'dtend' in c else None\n"
        "  d=c.decoded('due') if 'due' in c else None\n"
        "  z=c['dtstart'].params.get('TZID','')\n"
        "  print(c.name, str(c['summary']), s.isoformat(), e.isoformat() if e else '-',\n"
        "        d.isoformat() if d else '-', z)\n";
    writeFile(exports.file("check.py"), script);
    // Error output is included, so a Python traceback shows up in the failure message.
    const std::string result = run("/usr/bin/python3 '" + exports.file("check.py") + "' '" +
                                   exports.file("all.ics") + "' 2>&1");
    for (const std::string &line : {
             "VEVENT " + kGreek +
                 " 2027-01-15T09:00:00-05:00 2027-01-15T10:30:00-05:00 - "
                 "America/New_York",
             std::string("VEVENT Conference 2027-01-20 2027-01-23 - \n"),
             std::string("VTODO Write the report 2027-01-10 - 2027-01-18 \n"),
             std::string("VTODO Taxes 2027-01-05 - 2027-01-08 \n"),
         })
        EXPECT_NE(result.find(line), std::string::npos) << line << "\n" << result;
}

TEST_F(Interchange, AnotherCalendarProgramListsSpansAndTimesOnTheSameDays)
{
    if (!haveProgram("command -v calcurse >/dev/null 2>&1"))
        GTEST_SKIP() << "calcurse is not installed";
    TempFolder other;
    writeFile(other.file("export.ics"), exported(data.folder()));
    run("TZ=Europe/Berlin calcurse -q -D '" + other.folder() + "' -i '" + other.file("export.ics") +
        "' 2>&1");
    // The range reaches past the items on both sides, so a conference listed a day too long would
    // still be seen.
    const std::string agenda = run("TZ=Europe/Berlin calcurse -D '" + other.folder() +
                                   "' -Q --filter-type cal --from 01/14/2027 --to 01/24/2027 2>&1");
    // The meeting on its day at Berlin time, the conference on each of its three days only.
    const std::vector<std::string> expected = {
        "01/15/27:", "15:00 -> 16:30", kGreek.substr(0, 20), "01/20/27:", "Conference",
        "01/21/27:", "Conference",     "01/22/27:",          "Conference"};
    // The title is compared by its first 20 bytes, not letters: the first word takes 18, the blank
    // one, and the last is half of the next letter.
    std::size_t from = 0;
    for (const std::string &line : expected) {
        const std::size_t found = agenda.find(line, from);
        ASSERT_NE(found, std::string::npos) << "missing '" << line << "' in\n" << agenda;
        // Each search starts where the last match began, so the lines must come in this order. The
        // same "Conference" can't match twice, because the next day's heading has to be found in
        // between.
        from = found;
    }
    EXPECT_EQ(agenda.find("01/23/27:"), std::string::npos) << agenda;
}

} // namespace
} // namespace dayvex
