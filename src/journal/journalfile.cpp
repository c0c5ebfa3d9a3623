#include "journal/journalfile.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/regional.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace dayvex {

namespace fs = std::filesystem;

std::string journalFileName(const std::string &dataFolder, DateTime date)
{
    return dataFolder + "Journal/" + formatDateTime("YYYYDDMM", date) + ".txt";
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

JournalLoad loadJournal(const std::string &path)
{
    JournalLoad result;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        result.status = JournalLoad::Status::Missing;
        return result;
    }
    const auto cannotOpen = [&] {
        result.status = JournalLoad::Status::CannotOpen;
        result.text.clear();
        result.message = "Cannot open file " + path;
        return result;
    };
    if (ec || fs::is_directory(status))
        return cannotOpen();

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return cannotOpen();
    // Read no more than the view limit: a huge file is refused anyway and must not exhaust
    // memory first.
    std::string bytes(kJournalViewBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return cannotOpen();
    bytes.resize(static_cast<std::size_t>(in.gcount()));

    const bool fileTooLarge = bytes.size() > kJournalMaxBytes;
    if (bytes.size() > kJournalViewBytes)
        bytes.resize(kJournalViewBytes);
    result.text = normaliseJournalText(bytes);
    if (fileTooLarge || result.text.size() > kJournalMaxBytes) {
        result.status = JournalLoad::Status::TooLarge;
        result.message = "Text greater than 32K";
        return result;
    }
    result.status = JournalLoad::Status::Loaded;
    return result;
}

void saveJournal(const std::string &path, std::string_view text)
{
    const auto fail = [&]() -> void { throw RunTimeError("Cannot create file " + path); };
    const fs::path target(path);
    if (target.filename().empty())
        fail();
    std::error_code ec;
    const fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::exists(folder, ec))
        fs::create_directory(folder, ec); // a failure shows up when the file is opened

    // A fresh name beside the target; "x" refuses a name that already exists, so the write
    // never follows a planted link or clobbers another file.
    std::FILE *file = nullptr;
    fs::path temporary;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(attempt);
        file = std::fopen(temporary.c_str(), "wbx");
    }
    if (!file)
        fail();
    bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (ok) {
        // Keep the access rights of the file being replaced.
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::is_regular_file(old))
            fs::permissions(temporary, old.permissions(), ec);
        fs::rename(temporary, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temporary, ec);
        fail();
    }
}

} // namespace dayvex
