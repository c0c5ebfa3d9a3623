#include "items/itemsearch.h"

#include "datafixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace dayvex {
namespace {

using test::DataFixture;

class ItemSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Added out of time order, 09:30 before 08:00, so the right order in a result cannot come
        // from the order in the file.
        data.addAppt(encodeDate(2026, 12, 24), "09:30 am", "Dentist caf\xE9");
        data.addAppt(encodeDate(2026, 12, 24), "08:00 am", "CAF\xC9 with Anna", "X");
        // Status D takes a record out of the search; the X on the record above does not.
        data.addAppt(encodeDate(2025, 3, 1), "10:00 am", "Old dentist", "D");
        TApptRecord withNotes;
        withNotes.ApptDate = encodeDate(2027, 1, 2);
        withNotes.ApptTime = "21:00 hrs";
        withNotes.ApptTitle = "Party";
        withNotes.ApptNotes = "Bring the dentist's number";
        // A new string moved in: assigning the C string in place trips a false -Wrestrict
        // warning inside std::string in GCC 12's optimised builds.
        withNotes.ApptStatus = std::string("A");
        data.appts.append(withNotes);
        data.addToDo(encodeDate(2026, 12, 24), "1", "Call the dentist");
        data.addToDo(encodeDate(2026, 12, 20), "D", "Dentist bill");
        // A title shortened in place keeps its old bytes behind the new length.
        TToDoRecord shortened;
        data.addToDo(encodeDate(2026, 12, 21), "2", "Dentistry course");
        // Record numbers count from 0, so 2 is the third to-do item, added just above with its
        // long title.
        data.toDos.read(2, shortened);
        shortened.ToDoTitle = "Den";
        data.toDos.overwrite(2, shortened);
    }

    // Keeps the order searchItems gives, so a comparison with an expected list also checks the
    // sorting.
    std::vector<std::string> titles(std::string_view text)
    {
        std::vector<std::string> found;
        for (const SearchMatch &m : searchItems(data.appts, data.toDos, text))
            found.push_back(m.title);
        return found;
    }

    DataFixture data;
};

TEST_F(ItemSearch, FindsTitlesAndNotesInAnyCaseNewestFirst)
{
    using V = std::vector<std::string>;
    struct Case
    {
        const char *text;
        V expected;
    };
    const Case cases[] = {
        {"dentist", V{"Party", "Dentist caf\xE9", "Call the dentist"}},
        {"DENTIST", V{"Party", "Dentist caf\xE9", "Call the dentist"}},
        {"caf\xE9", V{"CAF\xC9 with Anna", "Dentist caf\xE9"}}, // the accented letters fold too
        {"number", V{"Party"}},                                 // found in the notes
        {"Dentistry", V{}},                                     // old bytes behind a title
        {"Old dentist", V{}},                                   // deleted
        {"Dentist bill", V{}},                                  // deleted
        {"", V{}},
        {"a title far longer than any title that a record can hold in its fifty places", V{}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // "dentist" finds Party only through its notes, and Party comes first because 2027 is the
        // newest day.
        EXPECT_EQ(titles(c.text), c.expected);
    }
}

TEST_F(ItemSearch, OrdersADayByTimeWithItsToDoItemsLast)
{
    // A single "a" matches the four live items but not the shortened "Den", so no extra line
    // appears.
    const std::vector<SearchMatch> matches = searchItems(data.appts, data.toDos, "a");
    std::vector<std::string> lines;
    for (const SearchMatch &m : matches)
        lines.push_back(searchLine(m));
    const std::vector<std::string> expected = {
        "2027-01-02  Appointment  21:00 hrs  Party",
        "2026-12-24  Appointment  08:00 am   CAF\xC9 with Anna",
        "2026-12-24  Appointment  09:30 am   Dentist caf\xE9",
        "2026-12-24  To do                   Call the dentist",
    };
    EXPECT_EQ(lines, expected);
    // Party was the fourth appointment appended, so its number is 3 although it stands first in
    // the result.
    EXPECT_EQ(matches[0].recNo, 3);
    EXPECT_EQ(matches[3].kind, SearchMatch::Kind::ToDo);
}

TEST_F(ItemSearch, TheTerminalCommandPrintsUtf8AndSaysWhenNothingMatched)
{
    std::ostringstream out, err;
    // The argument and the output are UTF-8 while the records hold one byte per accented letter,
    // so the text is converted on the way in and again on the way out.
    EXPECT_EQ(runSearch(data.dir.folder(), "CAF\xC3\x89", out, err), 0); // "CAFÉ" in UTF-8
    EXPECT_EQ(out.str(), "2026-12-24  Appointment  08:00 am   CAF\xC3\x89 with Anna\n"
                         "2026-12-24  Appointment  09:30 am   Dentist caf\xC3\xA9\n");
    std::ostringstream none;
    // Status 1 means nothing matched, and standard output stays empty.
    EXPECT_EQ(runSearch(data.dir.folder(), "nowhere", none, err), 1);
    EXPECT_EQ(none.str(), "");
}

// A damaged date and control bytes in the stored texts: the terminal's line is the stored line
// in UTF-8 with each control byte shown as "?", the padding counted on the stored bytes.
TEST_F(ItemSearch, TheTerminalLineOfADamagedItemIsItsStoredLineMadeSafe)
{
    data.addAppt(0, "9\x01:00", "Bad\x1B[2Jdate \xE9");
    data.addToDo(encodeDate(2026, 12, 24), "1", "Second date");
    const std::vector<SearchMatch> matches = searchItems(data.appts, data.toDos, "date");
    ASSERT_EQ(matches.size(), 2U);
    EXPECT_EQ(searchLine(matches[1]), "no date     Appointment  9\x01:00      Bad\x1B[2Jdate \xE9");
    std::ostringstream out, err;
    EXPECT_EQ(runSearch(data.dir.folder(), "date", out, err), 0);
    EXPECT_EQ(out.str(), "2026-12-24  To do                   Second date\n"
                         "no date     Appointment  9?:00      Bad?[2Jdate \xC3\xA9\n");
}

} // namespace
} // namespace dayvex
