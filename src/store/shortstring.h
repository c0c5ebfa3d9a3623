#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dayvex {

// A short string field: one length byte and `capacity` bytes of room (code-page 1252 text).
// Reading cuts a length byte above the capacity to the capacity.
std::string readShortString(const std::uint8_t *field, std::size_t capacity);
// Writes the length and the text, cut to the capacity; the bytes behind the text are left as
// they are, so a record read and written back unchanged stays byte for byte the same.
void writeShortString(std::uint8_t *field, std::size_t capacity, std::string_view text);

// Assignment with truncation, as every string field of a record is filled.
inline std::string fitShortString(std::string_view text, std::size_t capacity)
{
    return std::string(text.substr(0, capacity));
}

} // namespace dayvex
