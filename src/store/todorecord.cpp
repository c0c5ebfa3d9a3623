/*
 * Translates a to-do item between its 319 bytes on disk and its fields, keeping the bytes it was
 * read from in image so that encode() can lay the fields over them.
 */
#include "store/todorecord.h"

#include "store/recordbytes.h"
#include "store/shortstring.h"

#include <algorithm>

namespace dayvex {

void TToDoRecord::decode(const std::uint8_t *bytes)
{
    std::copy(bytes, bytes + kSize, image.begin());
    RecNo = recNoIn(bytes);
    ToDoStatus = readShortString(bytes + kStatusOffset, 1);
    ToDoDate = dateIn(bytes);
    // Title and notes each take a length byte before their text: 12 + 1 + 50 gives 63, where the
    // notes begin, and 63 + 1 + 255 gives 319.
    ToDoTitle = readShortString(bytes + kTitleOffset, kTitleCapacity);
    ToDoNotes = readShortString(bytes + kNotesOffset, kNotesCapacity);
}

void TToDoRecord::encode(std::uint8_t *bytes) const
{
    // Start from the bytes the record was read from, so what lies behind each text survives.
    std::copy(image.begin(), image.end(), bytes);
    writeInt16(bytes + kRecNoOffset, RecNo);
    writeShortString(bytes + kStatusOffset, 1, ToDoStatus);
    writeDouble(bytes + kDateOffset, ToDoDate);
    writeShortString(bytes + kTitleOffset, kTitleCapacity, ToDoTitle);
    writeShortString(bytes + kNotesOffset, kNotesCapacity, ToDoNotes);
}

std::string_view TToDoRecord::titleIn(const std::uint8_t *bytes)
{
    return viewShortString(bytes + kTitleOffset, kTitleCapacity);
}

} // namespace dayvex
