#include "editors/notestext.h"

#include "platform/datetime.h"

#include <gtest/gtest.h>

namespace dayvex {
namespace {

TEST(NotesText, LineBreaksAreCarriageReturnLineFeedPairsInTheRecord)
{
    EXPECT_EQ(notesForRecord("one\ntwo\n"), "one\r\ntwo\r\n");
    EXPECT_EQ(notesForDisplay("one\r\ntwo\r\n"), "one\ntwo\n");
    // A stray carriage return is no line break and is kept.
    EXPECT_EQ(notesForDisplay("a\rb"), "a\rb");
    EXPECT_EQ(storedNotesLength("a\nb"), 4u);
}

TEST(NotesText, RecordTextIsCutToTheLimitWithoutSplittingALineBreak)
{
    EXPECT_EQ(notesForRecord(std::string(300, 'a')), std::string(255, 'a'));
    // 254 characters and a line break would need 256: the break is left out whole.
    const std::string shown = std::string(254, 'a') + "\nb";
    EXPECT_EQ(notesForRecord(shown), std::string(254, 'a'));
    EXPECT_EQ(notesForRecord(std::string(253, 'a') + "\nb"), std::string(253, 'a') + "\r\n");
}

TEST(NotesText, StampIsShortDateAndLongTime)
{
    const RegionalSettings us = RegionalSettings::us();
    struct Case
    {
        DateTime when;
        const char *stamp;
    };
    const Case cases[] = {
        {encodeDate(2024, 3, 5) + encodeTime(14, 7, 9, 0), "3/5/2024 2:07:09 PM"},
        {encodeDate(2024, 12, 31) + encodeTime(0, 0, 1, 0), "12/31/2024 12:00:01 AM"},
        // Exactly midnight: the date alone.
        {encodeDate(2024, 3, 5), "3/5/2024"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dateTimeStamp(c.when, us), c.stamp);
}

TEST(NotesText, InsertionReplacesTheSelectionWithinTheLimit)
{
    struct Case
    {
        std::string before, inserted, after;
        std::string text;
        std::size_t caret;
    };
    const std::string full250(250, 'n');
    const Case cases[] = {
        {"Call ", "3/5/2024", " back", "Call 3/5/2024 back", 13},
        {"", "stamp", "", "stamp", 5},
        // Five characters of room are left: the stamp is cut to them.
        {full250, "3/5/2024 2:07:09 PM", "", full250 + "3/5/2", 255},
        {"x", "stamp", std::string(254, 'y'), "x" + std::string(254, 'y'), 1},
        // Line breaks around the insertion count twice.
        {std::string(121, 'a') + "\n", "1234567890", std::string(121, 'b') + "\n",
         std::string(121, 'a') + "\n" + "123456789" + std::string(121, 'b') + "\n", 131},
        // Notes already over the limit (a damaged record) take nothing more.
        {std::string(300, 'z'), "stamp", "", std::string(300, 'z'), 300},
    };
    for (const Case &c : cases) {
        const NotesInsertion r = insertIntoNotes(c.before, c.inserted, c.after);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.caret, c.caret);
    }
}

TEST(NotesText, ALineInsertionTakesALineOfItsOwn)
{
    struct Case
    {
        const char *what;
        std::string before, line, after;
        std::string text;
        std::size_t caret;
    };
    const std::string stamp = "12/25/2026 9:02:12 PM";
    const Case cases[] = {
        {"empty notes", "", stamp, "", stamp, 21},
        {"caret before the notes", "", stamp, "todo notes", stamp + "\ntodo notes", 21},
        {"caret after the notes", "todo notes", stamp, "", "todo notes\n" + stamp, 32},
        {"inside a line", "Call ", stamp, "back", "Call \n" + stamp + "\nback", 27},
        {"between lines", "one\n", stamp, "\ntwo", "one\n" + stamp + "\ntwo", 25},
        {"at the start of a line", "one\n", stamp, "two", "one\n" + stamp + "\ntwo", 25},
        // The break before costs two of the five characters left.
        {"near the limit", std::string(250, 'n'), stamp, "", std::string(250, 'n') + "\n12/", 254},
    };
    for (const Case &c : cases) {
        const NotesInsertion r = insertLineIntoNotes(c.before, c.line, c.after);
        EXPECT_EQ(r.text, c.text) << c.what;
        EXPECT_EQ(r.caret, c.caret) << c.what;
    }
}

} // namespace
} // namespace dayvex
