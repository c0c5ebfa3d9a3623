#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace dayvex {

// Which file an open file is, whatever its name.
struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// One open of a file for the length of one operation, with every failure thrown as an
// EInOutError that names the file. Only regular files are opened: a folder, a named pipe or a
// device in a file's place is reported as such, and opening never blocks on one.
class FileHandle final
{
public:
    // flags as for open(2); O_CLOEXEC and O_NOCTTY are always added.
    FileHandle(const std::string &path, int flags, mode_t mode = 0644);
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle();

    int fd() const { return fd_; }
    const std::string &path() const { return path_; }

    // Closing is checked, because a failed close can be the first sign of a failed write.
    void close();
    off_t size() const;
    FileIdentity identity() const;
    // Reads up to count bytes at offset; returns how many there were before the end.
    std::size_t readAt(std::uint8_t *into, std::size_t count, off_t offset) const;
    void writeAt(const std::uint8_t *from, std::size_t count, off_t offset) const;
    void truncate(off_t size) const;
    // Flushes what was written to the disk.
    void sync() const;

private:
    std::string path_;
    int fd_ = -1;
};

// The whole content of the regular file at path, opened as FileHandle opens files; nothing
// when there is no file there. Anything else that keeps it from being read (a named pipe or a
// folder in its place, no permission) throws EInOutError naming it.
std::optional<std::string> readWholeFile(const std::string &path);

// The message for a path that names something other than a regular file ("... is a folder,
// not a file"), or an empty text for a regular file. mode is a stat st_mode.
std::string notAFileMessage(const std::string &path, mode_t mode);

// The folder part of a path, "." for a bare name.
std::string folderOf(const std::string &path);

// Flushes a folder's entries (a file created, renamed or removed in it) to the disk. Throws
// EInOutError naming the folder.
void syncFolder(const std::string &folder);

} // namespace dayvex
