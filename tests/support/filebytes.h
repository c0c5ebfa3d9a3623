#pragma once

// Whole files read and written byte for byte by the tests: fixtures put in place, data files
// and settings files checked after a command. Standard library only, so the core's tests use it
// too.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dayvex::test {

// The whole file; empty when it does not exist or cannot be read.
inline std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the file hold exactly these bytes, and says whether all of them were written: for a
// fixture on a file system that may have no room left, where the test tries another size.
inline bool tryWriteFile(const std::string &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

// Makes the file hold exactly these bytes. A fixture that cannot be written throws, so the test
// stops at its setup instead of going on without its file.
inline void writeFile(const std::string &path, std::string_view bytes)
{
    if (!tryWriteFile(path, bytes)) {
        std::string message = "cannot write the test file ";
        message += path;
        throw std::runtime_error(message);
    }
}

inline void writeFile(const std::string &path, std::span<const std::uint8_t> bytes)
{
    writeFile(path, std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

} // namespace dayvex::test
