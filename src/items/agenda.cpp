#include "items/agenda.h"

#include "items/daylists.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/errors.h"
#include "store/fileio.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <ostream>
#include <string_view>
#include <sys/stat.h>

namespace dayvex {

namespace {

// Exit status for a date the user typed wrong, and for data that cannot be listed.
constexpr int kBadArgument = 2;
constexpr int kBadData = 1;

// The list texts are Windows code-page 1252 bytes; a terminal wants UTF-8.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A byte that stands for itself in UTF-8: plain text, the tab and DEL.
bool passesAsIs(unsigned char b)
{
    return (b >= 0x20 && b < 0x80) || b == '\t';
}

void appendAnsiAsUtf8(std::string &out, std::string_view text)
{
    // 0x80..0x9F of code page 1252; 0 marks the five bytes it leaves undefined.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::size_t i = 0;
    while (i < text.size()) {
        // Most texts are plain: they are copied a run at a time.
        std::size_t run = i;
        while (run < text.size() && passesAsIs(static_cast<unsigned char>(text[run])))
            ++run;
        out.append(text.data() + i, run - i);
        if (run == text.size())
            break;
        const auto b = static_cast<unsigned char>(text[run]);
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0)
            c = kHigh[b - 0x80] ? kHigh[b - 0x80] : U'?';
        else if (b < 0x20)
            c = U'?'; // control bytes in a title must not steer the terminal
        appendUtf8(out, c);
        i = run + 1;
    }
}

// Appends one list under its header, each line as the window shows it.
void appendList(std::string &text, const std::string &header, const ListedLines &lines,
                void (*appendVisible)(std::string &, const LineFields &))
{
    text += header;
    text += '\n';
    std::string visible;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t from = text.size();
        appendVisible(text, lines[i]);
        // Most lines are plain text, which stays as it is; the others are converted.
        if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                         [](char c) { return passesAsIs(static_cast<unsigned char>(c)); })) {
            visible.assign(text, from);
            text.resize(from);
            appendAnsiAsUtf8(text, visible);
        }
        text += '\n';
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

    // Everything is built before anything is printed, so a failure prints no half agenda; the
    // agenda then goes out in one write.
    std::string text;
    try {
        // One run, one build: the agenda keeps nothing for a later date.
        DayListState state;
        const DayListFields lists = buildDayListFields(state, appts, toDos, date, now());
        // A line shows at most 63 bytes, each of which takes at most three in UTF-8; most take
        // one.
        text.reserve(64 + (lists.appts.size() + lists.toDos.size()) * 48);
        appendList(text, appointmentHeader(lists.appts.size()), lists.appts,
                   appendVisibleAppointmentLine);
        appendList(text, toDoHeader(lists.toDos.size()), lists.toDos, appendVisibleToDoLine);
    } catch (const RunTimeError &e) {
        err << "dayvex: " << e.what() << '\n';
        return kBadData;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    return out.good() ? 0 : kBadData;
}

} // namespace dayvex
