#include "items/agenda.h"

#include "items/daylists.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/errors.h"
#include "store/fileio.h"

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>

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

// Why a path cannot be looked at, in the words of the file errors: a missing file, a folder on
// the way that may not be searched, and so on.
std::string statFailure(int err)
{
    return EInOutError::fromErrno(err).what();
}

// A data file the agenda can read: present and a plain file. A partial record at its end is no
// record, as in the window: the whole records are listed, and the user is told of the tail.
template <class Record> bool checkDataFile(const RecordFile<Record> &file, std::ostream &err)
{
    struct stat st
    {
    };
    if (::stat(file.path().c_str(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT)
            err << "dayvex: the data file '" << file.path() << "' does not exist\n";
        else
            err << "dayvex: " << statFailure(error) << ": " << file.path() << '\n';
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        err << "dayvex: " << notAFileMessage(file.path(), st.st_mode) << '\n';
        return false;
    }
    const off_t tail = st.st_size % static_cast<off_t>(Record::kSize);
    if (tail != 0)
        err << "dayvex: warning: the data file '" << file.path() << "' ends in a partial record of "
            << tail << (tail == 1 ? " byte" : " bytes") << ", which is not listed\n";
    return true;
}

} // namespace

int runAgenda(const std::string &dataFolder, const std::string &dateText, std::ostream &out,
              std::ostream &err)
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

    std::string folder = dataFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    struct stat st
    {
    };
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT)
            err << "dayvex: the data folder '" << dataFolder << "' does not exist\n";
        else
            err << "dayvex: " << statFailure(error) << ": " << dataFolder << '\n';
        return kBadData;
    }
    if (!S_ISDIR(st.st_mode)) {
        err << "dayvex: the data folder '" << dataFolder << "' is not a folder\n";
        return kBadData;
    }

    // The agenda only reads: a missing file is reported, never created, and Julian dates are
    // converted in memory, never written back, so the files may be read only and the window
    // never finds them changed behind its back.
    const ApptFile appts(folder + "ApptList.dat", RecordAccess::ReadOnly);
    const ToDoFile toDos(folder + "ToDoList.dat", RecordAccess::ReadOnly);
    if (!checkDataFile(appts, err) || !checkDataFile(toDos, err))
        return kBadData;

    // Both lists are built before anything is printed, so a failure prints no half agenda.
    try {
        // One run, one build: the agenda needs no marks and keeps nothing for a later date.
        const OneDayLists oneDay(appts, toDos, date);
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
    }
    out.flush();
    return out.good() ? 0 : kBadData;
}

} // namespace dayvex
