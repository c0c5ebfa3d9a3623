#pragma once

#include "platform/datetime.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dayvex {

// Little-endian number fields of the record layouts, read and written byte by byte (or as one
// unaligned copy, turned round on a big-endian machine) so the file format never depends on
// the machine's own byte order or alignment.
inline std::int16_t readInt16(const std::uint8_t *p)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

inline void writeInt16(std::uint8_t *p, std::int16_t value)
{
    const auto u = static_cast<std::uint16_t>(value);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

inline DateTime readDouble(const std::uint8_t *p)
{
    // One load rather than eight: every scan reads the date of every record.
    std::uint64_t u = 0;
    std::memcpy(&u, p, sizeof u);
    if constexpr (std::endian::native == std::endian::big)
        u = __builtin_bswap64(u);
    return std::bit_cast<double>(u);
}

inline void writeDouble(std::uint8_t *p, DateTime value)
{
    auto u = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        p[i] = static_cast<std::uint8_t>(u & 0xFF);
        u >>= 8;
    }
}

// The text of a short string field as a view into the record bytes, its length cut to the
// capacity. Scans use it to look at a field without copying it.
inline std::string_view viewShortString(const std::uint8_t *field, std::size_t capacity)
{
    const std::size_t length = field[0] < capacity ? field[0] : capacity;
    return std::string_view(reinterpret_cast<const char *>(field + 1), length);
}

} // namespace dayvex
