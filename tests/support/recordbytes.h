#pragma once

// Readers of the raw bytes of data files, for tests that check records at their documented
// offsets independently of the store's own decoder. The files themselves are read whole with
// readFile.

#include "support/filebytes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace dayvex::test {

inline std::int16_t int16At(const std::string &bytes, std::size_t offset)
{
    std::int16_t v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

inline double doubleAt(const std::string &bytes, std::size_t offset)
{
    double v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// A short string field: length byte, then the text.
inline std::string shortStringAt(const std::string &bytes, std::size_t offset)
{
    return bytes.substr(offset + 1, static_cast<unsigned char>(bytes[offset]));
}

} // namespace dayvex::test
