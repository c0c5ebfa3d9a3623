/*
 * Checks the two directions between iCalendar text and Dayvex's items. Text goes through
 * planImport and comes out as items whose extras hold what a record has no room for; a record and
 * its extras go through itemCalendar and come out as text, which is searched for lines or read
 * back in. The tests ask that an unchanged item gives its kept text back exactly, and that an edit
 * leaves the other lines standing. Where local times are compared with zoned ones, a LocalZone
 * object fixes the zone first. Several tests read extras.ics and depend on the order of its four
 * items.
 */
#include "items/itemcalendar.h"

#include "items/icalimport.h"
#include "localzone.h"
#include "support/filebytes.h"

#include <gtest/gtest.h>

#include <iterator>

namespace dayvex {
namespace {

using test::LocalZone;

std::string fixture(const std::string &name)
{
    return test::readFile(std::string(DAYVEX_SOURCE_DIR) + "/tests/data/ical/" + name);
}

// A calendar text with its folded lines joined, so that a test can look for whole lines.
std::string unfolded(std::string text)
{
    // Three characters go at each fold: the line end and the one space that marks the fold. A
    // further space belongs to the text and stays, so "ab\r\n  cd" becomes "ab cd".
    for (std::size_t at = text.find("\r\n "); at != std::string::npos; at = text.find("\r\n "))
        text.erase(at, 3);
    return text;
}

// The day given as today is fixed, so the results don't change with the date on which the tests
// run.
std::vector<ImportedItem> itemsOf(const std::string &text)
{
    return planImport(text, encodeDate(2027, 1, 1)).items;
}

// With the hours and minutes left out this is midnight, which is how the tests write a time stamp
// that needs only a day.
DateTime at(int y, int m, int d, int hh = 0, int mm = 0)
{
    return encodeDate(y, m, d) + encodeTime(hh, mm, 0, 0);
}

// Copies only what the record itself holds, with the title as shortened for it. The extras are not
// in the result, so a caller must hand them to itemCalendar beside the record.
TApptRecord apptOf(const ImportedItem &item)
{
    TApptRecord r;
    r.ApptDate = item.date;
    r.ApptTime = item.time;
    r.ApptTitle = item.title;
    r.ApptNotes = item.notes;
    r.ApptStatus = item.status;
    return r;
}

TToDoRecord toDoOf(const ImportedItem &item)
{
    TToDoRecord r;
    r.ToDoDate = item.date;
    r.ToDoTitle = item.title;
    r.ToDoNotes = item.notes;
    r.ToDoStatus = item.status;
    return r;
}

// Long enough to overflow the record's title, and with two bytes to each Greek letter also well
// over the 75 octets after which iCalendar lines are folded. The summary in extras.ics must be
// this same text.
const std::string kGreek = "Συνάντηση με τον κύριο Παπαδόπουλο για τον προϋπολογισμό του επόμενου "
                           "έτους και τα σχέδια της ομάδας μας εδώ στην Αθήνα";

TEST(ComponentExtras, AComponentGivesWhatTheRecordCannotHold)
{
    // The local times expected below hold only while this object sets the zone.
    const LocalZone berlin("Europe/Berlin");
    const std::vector<ImportedItem> items = itemsOf(fixture("extras.ics"));
    // An ASSERT, since the references below index up to items[3] and must not be reached with
    // fewer items.
    ASSERT_EQ(items.size(), 4u);

    const ImportedItem &meeting = items[0];
    EXPECT_EQ(meeting.extras.title, kGreek);
    EXPECT_EQ(meeting.title.size(), TApptRecord::kTitleCapacity); // the record's projection
    // Notes the record holds whole are the record's alone.
    EXPECT_EQ(meeting.notes, "Agenda first\r\nthen lunch");
    EXPECT_EQ(meeting.extras.notes, "");
    EXPECT_EQ(meeting.time, "03:00 pm"); // 9:00 in New York is 15:00 in Berlin
    // The end is kept both ways: 16:30 as local time here, and as zoneEnd the 10:30 that a clock
    // in New York shows, six hours behind Berlin in January.
    EXPECT_EQ(meeting.extras.end, at(2027, 1, 15, 16, 30));
    EXPECT_EQ(meeting.extras.tzid, "America/New_York");
    EXPECT_EQ(meeting.extras.zoneStart, at(2027, 1, 15, 9, 0));
    EXPECT_EQ(meeting.extras.zoneEnd, at(2027, 1, 15, 10, 30));
    EXPECT_EQ(meeting.extras.uid, "meeting-ny@partner");
    // The item's own calendar, with the zone its times name and what Dayvex does not show.
    const std::string text = unfolded(meeting.extras.icalText);
    EXPECT_NE(text.find("BEGIN:VTIMEZONE"), std::string::npos);
    EXPECT_NE(text.find("LOCATION:Room 12"), std::string::npos);
    EXPECT_NE(text.find("BEGIN:VALARM"), std::string::npos);
    // The kept text is cut down to this one component and its zone, so a word from another event
    // must not turn up in it.
    EXPECT_EQ(text.find("Conference"), std::string::npos);

    const ImportedItem &conference = items[1];
    EXPECT_EQ(conference.time, "");
    EXPECT_EQ(conference.date, encodeDate(2027, 1, 20));
    // iCalendar gives an all-day event's end as the day after it, so an end of 23 January is held
    // as the 22nd. An all-day item fills endDate and leaves end unset.
    EXPECT_EQ(conference.extras.endDate, encodeDate(2027, 1, 22)); // the last day, not the next
    EXPECT_FALSE(conference.extras.end);
    EXPECT_EQ(conference.extras.tzid, "");

    const ImportedItem &report = items[2];
    EXPECT_EQ(report.extras.due, encodeDate(2027, 1, 18));
    EXPECT_FALSE(report.extras.completed);

    const ImportedItem &taxes = items[3];
    EXPECT_EQ(taxes.status, "X");
    EXPECT_EQ(taxes.extras.completed, at(2027, 1, 7, 16, 30)); // 15:30 UTC, local
}

// Only a component that holds more than Dayvex's own text of it would give back keeps its text:
// a folder of plain items needs no sidecar.
TEST(ComponentExtras, KeepsTheCalendarOfAComponentThatHoldsMore)
{
    // The lines are the inside of one VEVENT, each with its own line end, since the loop puts the
    // END line straight after them.
    struct Case
    {
        const char *lines;
        bool kept;
    };
    // Neighbouring cases differ in small points that decide the outcome. An end given as DTEND
    // needs no kept text, but a DURATION does; America/New_York can be written again from its
    // name, but "Home office" has no definition to rebuild it from. CONFIRMED and a SEQUENCE
    // number do not count as something more, while TENTATIVE does.
    const Case cases[] = {
        {"DTSTART:20270104T090000\r\nDTEND:20270104T100000\r\nSUMMARY:Plain\r\n"
         "STATUS:CONFIRMED\r\nSEQUENCE:3\r\n",
         false},
        {"DTSTART;VALUE=DATE:20270104\r\nSUMMARY:All day\r\n", false},
        {"DTSTART:20270104T090000\r\nSUMMARY:Where\r\nLOCATION:Room 1\r\n", true},
        {"DTSTART:20270104T090000Z\r\nSUMMARY:In UTC\r\n", true},
        {"DTSTART;TZID=America/New_York:20270104T090000\r\nSUMMARY:A known zone\r\n", false},
        {"DTSTART;TZID=Home office:20270104T090000\r\nSUMMARY:A zone of its own\r\n", true},
        {"DTSTART:20270104T090000\r\nDURATION:PT1H\r\nSUMMARY:A duration\r\n", true},
        {"DTSTART:20270104T090000\r\nSUMMARY;LANGUAGE=de:Sprache\r\n", true},
        {"DTSTART:20270104T090000\r\nSUMMARY:Maybe\r\nSTATUS:TENTATIVE\r\n", true},
        {"DTSTART:20270104T090000\r\nSUMMARY:Alarm\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
         "DESCRIPTION:x\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n",
         true},
        {"DTSTART:20270104T090000\r\nSUMMARY:Other\r\nX-OTHER-PROGRAM:1\r\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        const std::vector<ImportedItem> items =
            itemsOf(std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:u@x\r\n") +
                    c.lines + "END:VEVENT\r\nEND:VCALENDAR\r\n");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(!items[0].extras.icalText.empty(), c.kept);
        // The UID is held in the extras in every case, also where no calendar text is kept.
        EXPECT_EQ(items[0].extras.uid, "u@x");
    }
}

TEST(ComponentExtras, ASeriesIsOneItemThatKeepsItsLengthAndItsRule)
{
    const std::vector<ImportedItem> items = itemsOf("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                                                    "BEGIN:VEVENT\r\nUID:r@x\r\n"
                                                    "DTSTART:20270104T090000\r\n"
                                                    "DTEND:20270104T100000\r\n"
                                                    "RRULE:FREQ=WEEKLY;COUNT=2\r\n"
                                                    "SUMMARY:Weekly\r\nEND:VEVENT\r\n"
                                                    "END:VCALENDAR\r\n");
    // COUNT=2 names two meetings, but they stay one item, dated at the first. Its end is that of
    // the first meeting, and the rule lives on only in the kept text.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].date, encodeDate(2027, 1, 4));
    EXPECT_EQ(items[0].extras.end, at(2027, 1, 4, 10, 0));
    EXPECT_NE(items[0].extras.icalText.find("RRULE:FREQ=WEEKLY;COUNT=2\r\n"), std::string::npos);
}

// A series whose override comes first in its text, as servers may write it: an edit of the
// series changes its main component alone; the rule, the date left out and the override stay.
TEST(ItemCalendar, AnEditOfASeriesChangesItsMainComponent)
{
    // The rule gives 4, 11, 18 and 25 January and 1 February. EXDATE takes out the 18th, and the
    // override moves the 11th to the 12th.
    const std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//x//EN\r\n"
        "BEGIN:VEVENT\r\nUID:s@x\r\nDTSTAMP:20261201T000000Z\r\n"
        "RECURRENCE-ID:20270111T090000\r\nDTSTART:20270112T090000\r\n"
        "DTEND:20270112T100000\r\nSUMMARY:Moved one\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:s@x\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20270104T090000\r\n"
        "DTEND:20270104T100000\r\nRRULE:FREQ=WEEKLY;COUNT=5\r\nEXDATE:20270118T090000\r\n"
        "SUMMARY:Weekly\r\nLOCATION:Room 1\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const std::vector<ImportedItem> items = itemsOf(text);
    ASSERT_EQ(items.size(), 1u);
    // The text as a sync keeps it: the server's, in the server's order.
    ImportedItem series = items[0];
    series.extras.icalText = text;
    EXPECT_EQ(series.title, "Weekly");
    TApptRecord r = apptOf(series);
    // The record must be compared with the main component, though it comes second. Measured
    // against "Moved one", the title would look edited and the text would not come back unchanged.
    EXPECT_EQ(itemCalendar(r, &series.extras, series.uid, at(2027, 1, 2)), text);

    r.ApptTitle = "Weekly sync";
    const std::string edited = itemCalendar(r, &series.extras, series.uid, at(2027, 1, 2));
    const std::size_t title = edited.find("SUMMARY:Weekly sync\r\n");
    ASSERT_NE(title, std::string::npos) << edited;
    // Searching back from the new title to the nearest BEGIN, then on to the next END, cuts out
    // the one component that holds it. Having the rule and no RECURRENCE-ID shows it is the main
    // one.
    const std::size_t begin = edited.rfind("BEGIN:VEVENT", title);
    const std::string component = edited.substr(begin, edited.find("END:VEVENT", title) - begin);
    EXPECT_EQ(component.find("RECURRENCE-ID"), std::string::npos) << edited;
    EXPECT_NE(component.find("RRULE:FREQ=WEEKLY;COUNT=5\r\n"), std::string::npos) << edited;
    EXPECT_NE(edited.find("SUMMARY:Moved one\r\n"), std::string::npos) << edited;
    // The line end in the search matters: without it the new "Weekly sync" would match as well.
    EXPECT_EQ(edited.find("SUMMARY:Weekly\r\n"), std::string::npos) << edited;
    for (const char *kept :
         {"EXDATE:20270118T090000\r\n", "RECURRENCE-ID:20270111T090000\r\n", "LOCATION:Room 1\r\n"})
        EXPECT_NE(edited.find(kept), std::string::npos) << kept;
    // The override must still be tied to its series; read as an event of its own it would make a
    // second item.
    EXPECT_EQ(itemsOf(edited).size(), 1u);
}

// An item Dayvex made, with extras and no calendar of its own, comes back from its calendar text
// as the same item.
TEST(ItemCalendar, DayvexsOwnFormCarriesTheExtras)
{
    const LocalZone berlin("Europe/Berlin");
    TApptRecord meeting;
    meeting.ApptDate = encodeDate(2027, 1, 15);
    meeting.ApptTime = "03:00 pm";
    // The record's title has only question marks for letters, so the Greek title can come back
    // only if the writer prefers the one in the extras.
    meeting.ApptTitle = "?????";
    meeting.ApptStatus = "A";
    ItemExtras x;
    x.title = kGreek;
    x.notes = "Σημειώσεις\r\nline two";
    x.end = at(2027, 1, 15, 16, 30);
    // Only the zone's name is given; zoneStart and zoneEnd stay unset. The writer has to work out
    // the start from the record's local time: 15:00 in Berlin is 09:00 in New York.
    x.tzid = "America/New_York";
    const std::string text = itemCalendar(meeting, &x, "m@dayvex", at(2027, 1, 2));
    EXPECT_NE(unfolded(text).find("DTSTART;TZID=America/New_York:20270115T090000"),
              std::string::npos);
    EXPECT_NE(unfolded(text).find("TZID:America/New_York"), std::string::npos); // its VTIMEZONE
    std::vector<ImportedItem> back = itemsOf(text);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].time, "03:00 pm");
    EXPECT_EQ(back[0].extras.title, kGreek);
    EXPECT_EQ(back[0].extras.notes, x.notes);
    EXPECT_EQ(back[0].extras.end, x.end);
    EXPECT_EQ(back[0].extras.tzid, x.tzid);

    TApptRecord span;
    span.ApptDate = encodeDate(2027, 1, 20);
    span.ApptTitle = "Conference";
    ItemExtras days;
    // No time is set, so this is an all-day item. The last day must survive the trip through a
    // format that names the day after it.
    days.endDate = encodeDate(2027, 1, 22);
    back = itemsOf(itemCalendar(span, &days, "c@dayvex", at(2027, 1, 2)));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].extras.endDate, days.endDate);

    TToDoRecord done;
    done.ToDoDate = encodeDate(2027, 1, 5);
    done.ToDoTitle = "Taxes";
    done.ToDoStatus = "X";
    ItemExtras when;
    when.due = encodeDate(2027, 1, 8);
    when.completed = at(2027, 1, 7, 16, 30);
    const std::string toDoText = itemCalendar(done, &when, "t@dayvex", at(2027, 1, 9));
    EXPECT_NE(toDoText.find("DUE;VALUE=DATE:20270108"), std::string::npos);
    // The completion time is local in the extras and UTC in the text: 16:30 in Berlin in January
    // is 15:30Z.
    EXPECT_NE(toDoText.find("COMPLETED:20270107T153000Z"), std::string::npos);
    back = itemsOf(toDoText);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].extras.due, when.due);
    EXPECT_EQ(back[0].extras.completed, when.completed);
}

// The calendar as last read, after an edit in Dayvex: only the changed lines are new.
TEST(ItemCalendar, AnEditWritesOnlyWhatChanged)
{
    const LocalZone berlin("Europe/Berlin");
    const std::vector<ImportedItem> items = itemsOf(fixture("extras.ics"));
    ASSERT_EQ(items.size(), 4u);
    const ImportedItem &meeting = items[0];
    TApptRecord r = apptOf(meeting);

    // Nothing changed: the text as it was.
    EXPECT_EQ(itemCalendar(r, &meeting.extras, meeting.uid, at(2027, 1, 2)),
              meeting.extras.icalText);

    // An edit changes the record and the extras together, because title, notes and times are
    // spread over both. The expected lines carry no line end; the loop adds it, so that a longer
    // line can't match by its beginning.
    struct Edit
    {
        const char *what;
        std::function<void(TApptRecord &, ItemExtras &)> apply;
        std::vector<std::string> expected; // lines of the result
    };
    const std::vector<Edit> edits = {
        {"notes",
         [](TApptRecord &rec, ItemExtras &x) {
             x.notes = "New notes";
             rec.ApptNotes = "New notes";
         },
         {"DESCRIPTION:New notes", "DTSTART;TZID=America/New_York:20270115T090000",
          "DTEND;TZID=America/New_York:20270115T103000", "SUMMARY:" + kGreek}},
        {"an hour later, same length",
         [](TApptRecord &rec, ItemExtras &x) {
             // Start and end move together to keep the length of an hour and a half. The copied
             // zoneStart and zoneEnd still say 09:00 and 10:30, so the writer must follow the
             // local times: 16:00 and 17:30 in Berlin give 10:00 and 11:30 in New York.
             rec.ApptTime = "04:00 pm";
             x.end = at(2027, 1, 15, 17, 30);
         },
         {"DTSTART;TZID=America/New_York:20270115T100000",
          "DTEND;TZID=America/New_York:20270115T113000", "DESCRIPTION:Agenda first\\nthen lunch"}},
        {"a longer meeting",
         [](TApptRecord &, ItemExtras &x) { x.end = at(2027, 1, 15, 18, 0); },
         {"DTSTART;TZID=America/New_York:20270115T090000",
          "DTEND;TZID=America/New_York:20270115T120000"}},
        {"a new title",
         [](TApptRecord &rec, ItemExtras &x) {
             x.title = "Καλημέρα";
             rec.ApptTitle = "????????";
         },
         {"SUMMARY:Καλημέρα"}},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.what);
        // Each edit starts from fresh copies of the item as read, so no edit builds on the one
        // before.
        TApptRecord changed = r;
        ItemExtras x = meeting.extras;
        edit.apply(changed, x);
        // Joined first, because the long Greek summary is folded and could not be found as one
        // line.
        const std::string text = unfolded(itemCalendar(changed, &x, meeting.uid, at(2027, 1, 2)));
        for (const std::string &line : edit.expected)
            EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line << "\n" << text;
        // What Dayvex does not show stays, and the item is a new version of the same one.
        for (const char *kept :
             {"LOCATION:Room 12\r\n", "CATEGORIES:WORK\r\n", "TRIGGER:-PT15M\r\n",
              "UID:meeting-ny@partner\r\n", "SEQUENCE:1\r\n", "BEGIN:VTIMEZONE\r\n"})
            EXPECT_NE(text.find(kept), std::string::npos) << kept;
    }

    // A to-do's due date moved on its own; the start stays.
    const ImportedItem &report = items[2];
    ItemExtras later = report.extras;
    later.due = encodeDate(2027, 1, 25);
    const std::string toDo = itemCalendar(toDoOf(report), &later, report.uid, at(2027, 1, 2));
    EXPECT_NE(toDo.find("DUE;VALUE=DATE:20270125\r\n"), std::string::npos) << toDo;
    EXPECT_NE(toDo.find("DTSTART;VALUE=DATE:20270110\r\n"), std::string::npos) << toDo;
    EXPECT_NE(toDo.find("PRIORITY:1\r\n"), std::string::npos) << toDo;
}

TEST(ItemCalendar, SplitsACalendarIntoZonesAndItems)
{
    const CalendarPieces pieces = calendarPieces(fixture("extras.ics"));
    ASSERT_EQ(pieces.zones.size(), 1u);
    EXPECT_EQ(pieces.zones[0].first, "America/New_York");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the component.
    EXPECT_EQ(pieces.zones[0].second.rfind("BEGIN:VTIMEZONE\r\n", 0), 0u);
    EXPECT_EQ(pieces.items.rfind("BEGIN:VEVENT\r\n", 0), 0u);
    // The pieces come without the calendar's own wrapper, so they can be set between a new header
    // and footer, as the last check does to get all four items back.
    EXPECT_EQ(pieces.items.find("VCALENDAR"), std::string::npos);
    EXPECT_EQ(
        itemsOf(calendarHeader() + pieces.zones[0].second + pieces.items + calendarFooter()).size(),
        4u);
}

} // namespace
} // namespace dayvex
