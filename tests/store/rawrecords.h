/*
 * Builds appointment and to-do records as zero-filled strings and drops numbers, dates and texts
 * in at fixed offsets, so a test can set a file's bytes against an expectation that owes nothing
 * to the encoder. The record builders rest on the put helpers. Reading back goes the other way,
 * from a file's bytes to one record number.
 */
#pragma once

// Record bytes written at the documented offsets, independently of the store's own encoder,
// for core tests that compare files byte by byte.

#include "support/filebytes.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace dayvex::test {

inline constexpr std::size_t kRawApptSize = 329;
inline constexpr std::size_t kRawToDoSize = 319;

inline void putRawInt16(std::string &bytes, std::size_t offset, std::int16_t v)
{
    bytes[offset] = static_cast<char>(v & 0xFF);
    bytes[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void putRawDouble(std::string &bytes, std::size_t offset, double v)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    // Shifting the bit pattern stores the lowest byte first whatever the host's byte order, so 1.0
    // ends in F0 3F.
    for (int i = 0; i < 8; ++i, u >>= 8)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(u & 0xFF);
}

// A length byte, then the characters without a terminator. Nothing is cut, so the text must fit
// its field: a title has 50 bytes, from offset 11 up to the notes at 61.
inline void putRawField(std::string &bytes, std::size_t offset, const std::string &text)
{
    bytes[offset] = static_cast<char>(text.size());
    std::memcpy(bytes.data() + offset + 1, text.data(), text.size());
}

inline std::string rawAppt(int recNo, double date, const std::string &time,
                           const std::string &title, const std::string &status = "A",
                           const std::string &notes = "")
{
    std::string r(kRawApptSize, '\0');
    putRawInt16(r, 0, static_cast<std::int16_t>(recNo));
    putRawDouble(r, 2, date);
    putRawField(r, 10, title);
    putRawField(r, 61, notes);
    putRawField(r, 317, time);
    putRawField(r, 327, status);
    return r;
}

inline std::string rawToDo(int recNo, double date, const std::string &status,
                           const std::string &title, const std::string &notes = "")
{
    std::string r(kRawToDoSize, '\0');
    putRawInt16(r, 0, static_cast<std::int16_t>(recNo));
    putRawField(r, 2, status);
    putRawDouble(r, 4, date);
    putRawField(r, 12, title);
    putRawField(r, 63, notes);
    return r;
}

inline std::int16_t rawRecNo(const std::string &bytes, std::size_t record, std::size_t size)
{
    const std::size_t at = record * size;
    // Going through unsigned char keeps a byte above 7F from spreading its sign into the other
    // half: FF FF gives 65535, then -1.
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                     (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// The whole file, or "<missing>" when it cannot be opened.
inline std::string readRaw(const std::string &path)
{
    if (!std::ifstream(path, std::ios::binary))
        return "<missing>";
    return readFile(path);
}

} // namespace dayvex::test
