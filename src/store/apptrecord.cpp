/*
 * Turns the fixed-size bytes of an appointment into fields and back. decode keeps a copy of the
 * bytes in image before filling the fields; encode lays that copy down and writes the fields over
 * it. titleIn and timeIn fetch one text without decoding the rest.
 */
#include "store/apptrecord.h"

#include "store/recordbytes.h"
#include "store/shortstring.h"

#include <algorithm>

namespace dayvex {

// No length is passed, so bytes must point to at least kSize readable bytes.
void TApptRecord::decode(const std::uint8_t *bytes)
{
    std::copy(bytes, bytes + kSize, image.begin());
    RecNo = recNoIn(bytes);
    ApptDate = dateIn(bytes);
    ApptTitle = readShortString(bytes + kTitleOffset, kTitleCapacity);
    ApptNotes = readShortString(bytes + kNotesOffset, kNotesCapacity);
    ApptTime = readShortString(bytes + kTimeOffset, kTimeCapacity);
    ApptStatus = readShortString(bytes + kStatusOffset, 1);
}

// bytes needs room for kSize bytes. A record never decoded starts from an image of zeros.
void TApptRecord::encode(std::uint8_t *bytes) const
{
    // Start from the bytes the record was read from, so what lies behind each text survives.
    std::copy(image.begin(), image.end(), bytes);
    writeInt16(bytes + kRecNoOffset, RecNo);
    writeDouble(bytes + kDateOffset, ApptDate);
    writeShortString(bytes + kTitleOffset, kTitleCapacity, ApptTitle);
    writeShortString(bytes + kNotesOffset, kNotesCapacity, ApptNotes);
    writeShortString(bytes + kTimeOffset, kTimeCapacity, ApptTime);
    writeShortString(bytes + kStatusOffset, 1, ApptStatus);
}

std::string_view TApptRecord::titleIn(const std::uint8_t *bytes)
{
    return viewShortString(bytes + kTitleOffset, kTitleCapacity);
}

std::string_view TApptRecord::timeIn(const std::uint8_t *bytes)
{
    return viewShortString(bytes + kTimeOffset, kTimeCapacity);
}

} // namespace dayvex
