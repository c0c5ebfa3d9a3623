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
        ZeroByte,   // the file holds a zero byte: text holds what comes before it, for viewing
                    // only, since a save would throw away the rest of the file
    };
    Status status = Status::Missing;
    std::string text;
    // The error text for TooLarge and CannotOpen, empty otherwise.
    std::string message;
};

// Reads the journal file at path. Never throws for a bad or unreadable file: the status says
// what happened. A text over kJournalMaxBytes, measured after the line breaks are normalised,
// is too large, since the editor could not save it back in a form it would load again. A
// folder or a named pipe in the file's place cannot be opened, and never blocks the reading.
JournalLoad loadJournal(const std::string &path);

// Whether the day's file as loaded may not be written over: the editor opens it for viewing
// only (a zero byte, a text too large, a file it cannot open), since a save would lose what it
// could not load. Nothing else writes over such a day either: a sync or an import leaves it as
// it is.
bool journalSaveRefused(const JournalLoad &load);

// The message shown when a journal with a zero byte is opened for viewing only.
std::string zeroByteMessage(const std::string &path);

// What a save does with the temporary files that saves of the same file left behind when they
// were killed: the day's journal removes them, a copy saved elsewhere leaves the folder alone.
enum class JournalLeftovers { Keep, Remove };

// Writes text to path through a uniquely named temporary file beside it, flushed to the disk
// and then renamed over the target, after which the folder is flushed too: a failed or killed
// save never leaves a half-written journal. The file keeps its access rights, and a link in its
// place stays a link to the file it names, which gets the text. Creates the file's folder when it
// is missing (one level only). Throws RunTimeError("Cannot create file <path>") on any failure.
void saveJournal(const std::string &path, std::string_view text,
                 JournalLeftovers leftovers = JournalLeftovers::Keep);

// Removes the temporary files that killed saves of path left beside it: the files named after
// it as staged files are named (isStagedNameOf). Returns how many were removed.
int removeJournalLeftovers(const std::string &path);

} // namespace dayvex
