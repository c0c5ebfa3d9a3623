/*
 * Converts notes between the edit's "\n" line breaks and the record's "\r\n", and works out what
 * an insertion leaves in the text and where the caret lands. The size limit is counted in stored
 * characters although the insertion functions take and return shown text. A line insertion only
 * adds its breaks and then goes through the plain insertion, so both are cut by the same rule.
 */
#include "editors/notestext.h"

#include "platform/format.h"

namespace dayvex {

std::string notesForDisplay(std::string_view stored)
{
    std::string shown;
    shown.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Only a carriage return directly before a line feed is dropped; a lone one stays in the
        // text.
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')
            continue;
        shown += stored[i];
    }
    return shown;
}

std::string notesWithRecordBreaks(std::string_view shown)
{
    return notesForRecord(shown, std::string_view::npos);
}

std::size_t storedNotesLength(std::string_view shown)
{
    std::size_t length = 0;
    for (char c : shown)
        length += c == '\n' ? 2 : 1;
    return length;
}

// Expects shown text: a "\r\n" passed in would come out as "\r\r\n".
std::string notesForRecord(std::string_view shown, std::size_t limit)
{
    std::string stored;
    stored.reserve(shown.size() + 16);
    for (char c : shown) {
        const std::size_t cost = c == '\n' ? 2 : 1;
        // The pair is weighed as a whole: with 254 characters stored and a limit of 255, a line
        // break would make 256, so copying ends there.
        if (stored.size() + cost > limit)
            break;
        if (c == '\n')
            stored += '\r';
        stored += c;
    }
    return stored;
}

std::string dateTimeStamp(DateTime value, const RegionalSettings &settings)
{
    std::string stamp = formatDateTime("ddddd", value, settings);
    const TimeParts time = decodeTime(value);
    if (time.hour != 0 || time.minute != 0 || time.second != 0 || time.msec != 0) {
        // Appended piece by piece: " " + a temporary trips a false -Wrestrict warning inside
        // std::string in GCC 12's optimised builds.
        stamp += ' ';
        stamp += formatDateTime("tt", value, settings);
    }
    return stamp;
}

NotesInsertion insertIntoNotes(std::string_view before, std::string_view inserted,
                               std::string_view after, std::size_t limit)
{
    const std::size_t kept = storedNotesLength(before) + storedNotesLength(after);
    // The sizes are unsigned, so subtracting when the surroundings already exceed the limit would
    // wrap to a huge room.
    std::size_t room = kept < limit ? limit - kept : 0;

    std::string part;
    for (char c : inserted) {
        const std::size_t cost = c == '\n' ? 2 : 1;
        if (cost > room)
            break;
        part += c;
        room -= cost;
    }

    NotesInsertion result;
    result.text.reserve(before.size() + part.size() + after.size());
    result.text.append(before).append(part);
    result.caret = result.text.size();
    result.text.append(after);
    return result;
}

NotesInsertion insertLineIntoNotes(std::string_view before, std::string_view line,
                                   std::string_view after, std::size_t limit)
{
    const bool breakBefore = !before.empty() && before.back() != '\n';
    const bool breakAfter = !after.empty() && after.front() != '\n';
    std::string inserted;
    inserted.reserve(line.size() + 2);
    if (breakBefore)
        inserted += '\n';
    inserted.append(line);
    if (breakAfter)
        inserted += '\n';
    NotesInsertion result = insertIntoNotes(before, inserted, after, limit);
    // If anything was cut, the trailing break went first, so the caret is already right behind the
    // text.
    if (breakAfter && result.caret == before.size() + inserted.size())
        --result.caret;
    return result;
}

} // namespace dayvex
