#pragma once

#include "platform/datetime.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dayvex {

// The largest journal text the editor loads and holds, in bytes (a line break counts 2).
inline constexpr std::size_t kJournalMaxBytes = 32758;
// A journal refused for its size is still shown (read only) up to this many bytes.
inline constexpr std::size_t kJournalViewBytes = 1024 * 1024;

// The data folder (with its trailing separator) + "Journal/" + the date as year, day, month +
// ".txt": 21 December 2026 gives <data folder>Journal/20262112.txt.
std::string journalFileName(const std::string &dataFolder, DateTime date);
// The editor's caption: "Journal - Dec 21, 2026" (English month abbreviations always).
std::string journalCaption(DateTime date);

// The journal text of raw file bytes: it ends at the first zero byte, and a lone line feed or a
// lone carriage return becomes a carriage return and line feed pair.
std::string normaliseJournalText(std::string_view bytes);

struct JournalLoad
{
    enum class Status {
        Missing,    // no file: the journal starts empty
        Loaded,     // text holds the file's text
        TooLarge,   // "Text greater than 32K"; text holds the start of the file for viewing
        CannotOpen, // "Cannot open file %s"; text is empty
    };
    Status status = Status::Missing;
    std::string text;
    // The error text for TooLarge and CannotOpen, empty otherwise.
    std::string message;
};

// Reads the journal file at path. Never throws for a bad or unreadable file: the status says
// what happened. A text over kJournalMaxBytes, measured after the line breaks are normalised,
// is too large, since the editor could not save it back in a form it would load again.
JournalLoad loadJournal(const std::string &path);

// Writes text to path through a temporary file beside it that is renamed over the target, so a
// failed save never leaves a half-written journal. Creates the file's folder when it is missing
// (one level only). Throws RunTimeError("Cannot create file <path>") on any failure.
void saveJournal(const std::string &path, std::string_view text);

} // namespace dayvex
