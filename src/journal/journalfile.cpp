#include "journal/journalfile.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/regional.h"
#include "store/atomicfile.h"
#include "store/datafolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dayvex {

namespace fs = std::filesystem;

std::string journalFileName(const std::string &dataFolder, DateTime date)
{
    return DataFolder(dataFolder).journalDay(date);
}

std::string journalCaption(DateTime date)
{
    // The caption always uses the English month abbreviations, whatever the regional settings.
    static const RegionalSettings english = RegionalSettings::us();
    return "Journal - " + formatDateTime("mmm d, yyyy", date, english);
}

std::string normaliseJournalText(std::string_view bytes)
{
    const auto zero = bytes.find('\0');
    if (zero != std::string_view::npos)
        bytes = bytes.substr(0, zero);
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            text += "\r\n";
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

bool journalSaveRefused(const JournalLoad &load)
{
    return load.status == JournalLoad::Status::TooLarge ||
           load.status == JournalLoad::Status::ZeroByte ||
           load.status == JournalLoad::Status::CannotOpen;
}

JournalLoad loadJournal(const std::string &path)
{
    JournalLoad result;
    const auto cannotOpen = [&] {
        result.status = JournalLoad::Status::CannotOpen;
        result.text.clear();
        result.message = "Cannot open file " + path;
        return result;
    };
    // Opened without blocking, so a named pipe in the file's place cannot hang the window; only
    // a regular file is read.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // No file, or no folder on the way to it: the journal starts empty.
        if (errno == ENOENT || errno == ENOTDIR) {
            result.status = JournalLoad::Status::Missing;
            return result;
        }
        return cannotOpen();
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return cannotOpen();
    }
    // Read no more than the view limit: a huge file is refused anyway and must not exhaust
    // memory first. One byte more than the file's size shows whether it grew meanwhile.
    const auto room = static_cast<std::size_t>(
        std::min<off_t>(st.st_size, static_cast<off_t>(kJournalViewBytes)));
    std::string bytes(room + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return cannotOpen();
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);

    const bool fileTooLarge = bytes.size() > kJournalMaxBytes;
    const bool zeroByte = bytes.find('\0') != std::string::npos;
    if (bytes.size() > kJournalViewBytes)
        bytes.resize(kJournalViewBytes);
    result.text = normaliseJournalText(bytes);
    if (fileTooLarge || result.text.size() > kJournalMaxBytes) {
        result.status = JournalLoad::Status::TooLarge;
        result.message = "Text greater than 32K";
        return result;
    }
    if (zeroByte) {
        result.status = JournalLoad::Status::ZeroByte;
        result.message = zeroByteMessage(path);
        return result;
    }
    result.status = JournalLoad::Status::Loaded;
    return result;
}

std::string zeroByteMessage(const std::string &path)
{
    return "The journal file " + path +
           " holds a zero byte. Only the text before it can be shown, so the journal is opened "
           "read only: saving it would throw away the rest of the file";
}

int removeJournalLeftovers(const std::string &path)
{
    return removeStagedLeftovers(path);
}

void saveJournal(const std::string &path, std::string_view text, JournalLeftovers leftovers)
{
    const auto fail = [&]() -> void { throw RunTimeError("Cannot create file " + path); };
    const fs::path target(path);
    if (target.filename().empty())
        fail();
    std::error_code ec;
    const fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::exists(folder, ec))
        fs::create_directory(folder, ec); // a failure shows up when the file is opened
    if (leftovers == JournalLeftovers::Remove)
        removeJournalLeftovers(path);

    // Written as every file of the folder is replaced: a staged file beside the target (a link's
    // target, so the link stays), with the old file's access rights, flushed and renamed over it,
    // then the folder flushed. A failed or killed save never leaves a half-written journal.
    try {
        replaceFileContents(path, text);
    } catch (const RunTimeError &) {
        fail();
    }
}

} // namespace dayvex
