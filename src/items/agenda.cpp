#include "items/agenda.h"

#include "items/daylists.h"
#include "items/readonlyfolder.h"
#include "items/seriesschedule.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/errors.h"

#include <optional>
#include <ostream>
#include <string>

namespace dayvex {

namespace {

// Exit status for a date the user typed wrong, and for data that cannot be listed.
constexpr int kBadArgument = 2;
constexpr int kBadData = 1;

// The agenda goes out in pieces of about this size, so that a list of thousands of lines needs
// no text of its own as a whole.
constexpr std::size_t kOutputPiece = 64 * 1024;

// Writes one list under its header, each line as the window shows it, in UTF-8 for the
// terminal (the list texts are code page 1252 bytes).
void writeList(std::ostream &out, std::string &piece, const std::string &header,
               const ListedLines &lines)
{
    piece += header;
    piece += '\n';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        appendVisibleLineForTerminal(piece, lines[i]);
        piece += '\n';
        if (piece.size() >= kOutputPiece) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            piece.clear();
        }
    }
}

} // namespace

int runAgenda(const std::string &dataFolder, const std::string &dateText, std::ostream &out,
              std::ostream &err, SeriesExpander expander)
{
    DateTime date = today();
    if (!dateText.empty()) {
        const std::optional<DateTime> parsed = parseIsoDate(dateText);
        if (!parsed) {
            err << "dayvex: '" << dateText << "' is not a valid date (use YYYY-MM-DD)\n";
            return kBadArgument;
        }
        date = *parsed;
    }

    // The agenda only reads: a missing file lists nothing and is never created, and Julian
    // dates are converted in memory, never written back, so the files may be read only and the
    // window never finds them changed behind its back.
    const std::optional<ReadOnlyDataFiles> files = dataFilesForReading(dataFolder, err);
    if (!files)
        return kBadData;
    const ApptFile &appts = files->appts;
    const ToDoFile &toDos = files->toDos;

    // Both lists are built before anything is printed, so a failure prints no half agenda.
    try {
        // One run, one build: the agenda needs no marks and keeps nothing for a later date.
        const OneDayLists oneDay(appts, toDos, date, expander);
        const DayListFields &lists = oneDay.lists();
        // A piece outgrows its size by one line at most: 63 bytes shown, each at most three in
        // UTF-8.
        std::string piece;
        piece.reserve(kOutputPiece + 256);
        writeList(out, piece, appointmentHeader(lists.appts.size()), lists.appts);
        writeList(out, piece, toDoHeader(lists.toDos.size()), lists.toDos);
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    } catch (const RunTimeError &e) {
        err << "dayvex: " << e.what() << '\n';
        return kBadData;
    } catch (const ESeriesLibraryNeeded &) {
        return kSeriesLibraryNeeded;
    }
    out.flush();
    return out.good() ? 0 : kBadData;
}

} // namespace dayvex
