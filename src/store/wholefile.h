#pragma once

#include <cstddef>
#include <string>

namespace dayvex {

// The whole content of a file that comes from outside (a calendar file to import, the settings
// file), read in one go. Only a regular file is read: a named pipe, a device or a folder in its
// place is refused with a message that says what it is, and opening never blocks on one. A file
// of more than maxBytes is refused before anything of it is read; so is one that grows past
// them while it is read. Every failure throws EInOutError naming the file, "File not found" for
// a missing one.
std::string readWholeFile(const std::string &path, std::size_t maxBytes);

// The message of a file refused for its size, as readWholeFile gives it.
std::string tooLargeMessage(const std::string &path, std::size_t maxBytes);

} // namespace dayvex
