#pragma once

#include "platform/datetime.h"
#include "store/itemstatus.h"
#include "store/recordbytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dayvex {

// One to-do item of ToDoList.dat, 319 bytes:
//   0 RecNo (int16) | 2 ToDoStatus [1] | 4 ToDoDate (double) | 12 ToDoTitle [50]
//   63 ToDoNotes [255]
struct TToDoRecord
{
    static constexpr std::size_t kSize = 319;
    static constexpr std::size_t kTitleCapacity = 50;
    static constexpr std::size_t kNotesCapacity = 255;

    std::int16_t RecNo = 0;
    std::string ToDoStatus; // ItemStatus: an open priority, Telephone, Done or Deleted
    DateTime ToDoDate = 0;
    std::string ToDoTitle;
    std::string ToDoNotes;

    std::array<std::uint8_t, kSize> image{};

    void decode(const std::uint8_t *bytes);
    void encode(std::uint8_t *bytes) const;

    // Field offsets of the layout above.
    static constexpr std::size_t kRecNoOffset = 0;
    static constexpr std::size_t kStatusOffset = 2;
    static constexpr std::size_t kDateOffset = 4;
    static constexpr std::size_t kTitleOffset = 12;
    static constexpr std::size_t kNotesOffset = 63;

    // Single fields straight from the bytes of a record (see TApptRecord).
    static DateTime dateIn(const std::uint8_t *bytes) { return readDouble(bytes + kDateOffset); }
    static void setDateIn(std::uint8_t *bytes, DateTime date)
    {
        writeDouble(bytes + kDateOffset, date);
    }
    static std::string_view statusIn(const std::uint8_t *bytes)
    {
        return viewShortString(bytes + kStatusOffset, 1);
    }
    static std::string_view titleIn(const std::uint8_t *bytes);
    static std::int16_t recNoIn(const std::uint8_t *bytes)
    {
        return readInt16(bytes + kRecNoOffset);
    }
};

} // namespace dayvex
