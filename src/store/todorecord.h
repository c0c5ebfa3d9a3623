#pragma once

#include "platform/datetime.h"

#include <array>
#include <cstdint>
#include <string>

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
    std::string ToDoStatus; // "1".."4", "T" open; "X" done; "D" deleted
    TDateTime ToDoDate = 0;
    std::string ToDoTitle;
    std::string ToDoNotes;

    std::array<std::uint8_t, kSize> image{};

    void decode(const std::uint8_t *bytes);
    void encode(std::uint8_t *bytes) const;
};

inline constexpr const char *kToDoDone = "X";
inline constexpr const char *kToDoDeleted = "D";
inline constexpr const char *kToDoDefaultPriority = "2";

} // namespace dayvex
