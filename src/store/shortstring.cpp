#include "store/shortstring.h"

#include <algorithm>
#include <cstring>

namespace dayvex {

std::string readShortString(const std::uint8_t *field, std::size_t capacity)
{
    // A damaged length byte must never make us read past the field.
    const std::size_t length = std::min<std::size_t>(field[0], capacity);
    return std::string(reinterpret_cast<const char *>(field + 1), length);
}

void writeShortString(std::uint8_t *field, std::size_t capacity, std::string_view text)
{
    const std::size_t length = std::min(text.size(), capacity);
    field[0] = static_cast<std::uint8_t>(length);
    if (length > 0)
        std::memcpy(field + 1, text.data(), length);
}

} // namespace dayvex
