#pragma once

#include "platform/datetime.h"

#include <array>
#include <cstdint>
#include <string>

namespace dayvex {

// One appointment of ApptList.dat, 329 bytes:
//   0 RecNo (int16) | 2 ApptDate (double) | 10 ApptTitle [50] | 61 ApptNotes [255]
//   317 ApptTime [9] | 327 ApptStatus [1]
struct TApptRecord
{
    static constexpr std::size_t kSize = 329;
    static constexpr std::size_t kTitleCapacity = 50;
    static constexpr std::size_t kNotesCapacity = 255;
    static constexpr std::size_t kTimeCapacity = 9;

    std::int16_t RecNo = 0;
    TDateTime ApptDate = 0;
    std::string ApptTitle;
    std::string ApptNotes;
    std::string ApptTime;
    std::string ApptStatus; // "A" active, "X" done, "D" deleted

    // The bytes the record was read from; encoding writes the fields over them, so the
    // insignificant bytes behind each text survive a read and write-back.
    std::array<std::uint8_t, kSize> image{};

    void decode(const std::uint8_t *bytes);
    void encode(std::uint8_t *bytes) const;
};

inline constexpr const char *kApptActive = "A";
inline constexpr const char *kApptDone = "X";
inline constexpr const char *kApptDeleted = "D";

} // namespace dayvex
