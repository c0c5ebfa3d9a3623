#include "store/wholefile.h"

#include "platform/errors.h"
#include "store/fileio.h"

#include <algorithm>
#include <cstdint>
#include <fcntl.h>

namespace dayvex {

namespace {

// The classic code of "file too large", which has no text of its own.
constexpr int kFileTooLarge = 27;

std::string sizeText(std::size_t bytes)
{
    constexpr std::size_t kMiB = 1024 * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

std::string tooLargeMessage(const std::string &path, std::size_t maxBytes)
{
    return path + " is too large: more than " + sizeText(maxBytes) + " are not read";
}

std::string readWholeFile(const std::string &path, std::size_t maxBytes)
{
    // FileHandle opens without blocking and refuses anything but a regular file.
    FileHandle file(path, O_RDONLY);
    const off_t size = file.size();
    if (size < 0 || static_cast<std::uint64_t>(size) > maxBytes)
        throw EInOutError(kFileTooLarge, tooLargeMessage(path, maxBytes));
    // One byte more than the size, so that a file that grew since is seen to have grown.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t got = file.readAt(reinterpret_cast<std::uint8_t *>(bytes.data()), bytes.size(), 0);
    while (got == bytes.size()) {
        if (bytes.size() > maxBytes)
            throw EInOutError(kFileTooLarge, tooLargeMessage(path, maxBytes));
        bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        got += file.readAt(reinterpret_cast<std::uint8_t *>(bytes.data()) + got, bytes.size() - got,
                           static_cast<off_t>(got));
    }
    bytes.resize(got);
    file.close();
    return bytes;
}

} // namespace dayvex
