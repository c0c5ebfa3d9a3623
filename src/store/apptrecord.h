#pragma once

#include "platform/datetime.h"
#include "store/itemstatus.h"
#include "store/recordbytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
    DateTime ApptDate = 0;
    std::string ApptTitle;
    std::string ApptNotes;
    std::string ApptTime;
    std::string ApptStatus; // ItemStatus: Active, Done or Deleted

    // The bytes the record was read from; encoding writes the fields over them, so the
    // insignificant bytes behind each text survive a read and write-back.
    std::array<std::uint8_t, kSize> image{};

    void decode(const std::uint8_t *bytes);
    void encode(std::uint8_t *bytes) const;

    // Field offsets of the layout above.
    static constexpr std::size_t kRecNoOffset = 0;
    static constexpr std::size_t kDateOffset = 2;
    static constexpr std::size_t kTitleOffset = 10;
    static constexpr std::size_t kNotesOffset = 61;
    static constexpr std::size_t kTimeOffset = 317;
    static constexpr std::size_t kStatusOffset = 327;

    // Single fields straight from the bytes of a record, for scans that only glance at most
    // records and decode the few they keep.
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
    static std::string_view timeIn(const std::uint8_t *bytes);
    static std::int16_t recNoIn(const std::uint8_t *bytes)
    {
        return readInt16(bytes + kRecNoOffset);
    }
};

} // namespace dayvex
