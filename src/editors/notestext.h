#pragma once

#include "platform/datetime.h"
#include "platform/regional.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dayvex {

// The notes of both editors: at most 255 characters in the record, where every line break is
// a carriage return and line feed pair. The notes edit shows a line break as one "\n", so the
// limit is counted in the stored form: a line break costs two characters.

inline constexpr std::size_t kNotesLimit = 255;

// Stored notes ("\r\n" line breaks) to the text of the notes edit ("\n" line breaks).
std::string notesForDisplay(std::string_view stored);
// The notes edit's text to the record: "\n" becomes "\r\n", cut to `limit` characters. A cut
// never leaves half a line break behind.
std::string notesForRecord(std::string_view shown, std::size_t limit = kNotesLimit);
// The notes edit's text to the record's line breaks, uncut (the full notes kept beside the
// record, in UTF-8).
std::string notesWithRecordBreaks(std::string_view shown);
// Length of a shown text once stored.
std::size_t storedNotesLength(std::string_view shown);

// The date-time stamp: the date in the short date format, then, unless the time is exactly
// midnight, a blank and the time in the long time format.
std::string dateTimeStamp(DateTime value, const RegionalSettings &settings = regional());

// Text put into the notes edit in place of a selection: `before` and `after` are the shown
// texts around the selection. The inserted text is cut so that the whole stays within `limit`
// stored characters; `caret` is where the caret goes, just behind the inserted part.
struct NotesInsertion
{
    std::string text;
    std::size_t caret = 0;
};
NotesInsertion insertIntoNotes(std::string_view before, std::string_view inserted,
                               std::string_view after, std::size_t limit = kNotesLimit);

// The same for a text that takes a line of its own, as the date-time stamp does: a line break
// goes before it unless it starts a line and after it unless it ends one, so it is never glued
// to the notes around it. The caret goes just behind the text, before the break that follows.
NotesInsertion insertLineIntoNotes(std::string_view before, std::string_view line,
                                   std::string_view after, std::size_t limit = kNotesLimit);

} // namespace dayvex
