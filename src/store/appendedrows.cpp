/*
 * Packs sidecar rows one behind another into a single byte string and unpacks them again in the
 * same order. push writes a row and forEach reads it back field by field; the bytes carry no field
 * names, so both must keep exactly the same order and types. eachValue gives the two sides one
 * shared order for the optional values.
 */
#include "store/appendedrows.h"

#include "store/sidecar.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace dayvex {

namespace {

// A row is: its file, its position, which of its values are present, the values present, then
// each text as its length (seven bits a byte, the last without the high bit) and its bytes.
enum ValueBit : unsigned {
    // The bits are combined into a single byte of the row; all six together make 63.
    kEnd = 1,
    kEndDate = 2,
    kZoneStart = 4,
    kZoneEnd = 8,
    kDue = 16,
    kCompleted = 32,
};

template <class T> void putBytes(std::string &to, const T &value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    to.append(bytes, sizeof(T));
}

// Copies instead of casting the pointer, because a value may start at any address behind texts of
// varying length.
template <class T> T takeBytes(const char *&from)
{
    T value;
    std::memcpy(&value, from, sizeof(T));
    from += sizeof(T);
    return value;
}

// A length of 300 becomes the bytes 0xAC (the low seven bits, 44, plus the high bit) and 0x02;
// takeText adds 44 and 2 << 7 to get 300 again. Lengths below 128 take one byte.
void putText(std::string &to, std::string_view text)
{
    std::size_t n = text.size();
    while (n >= 0x80) {
        to += static_cast<char>(0x80 | (n & 0x7F));
        n >>= 7;
    }
    to += static_cast<char>(n);
    to.append(text);
}

void takeText(const char *&from, std::string &text)
{
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*from++);
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    // Assigning by length keeps zero bytes within the text and lets the string reuse its memory
    // from row to row.
    text.assign(from, n);
    from += n;
}

// The optional values of the extras, with the bit that tells each is present.
template <class Extras, class Each> void eachValue(Extras &e, Each each)
{
    // Serves push with const extras and forEach with writable ones. A value added here is both
    // packed and unpacked, provided its bit still fits the byte.
    each(kEnd, e.end);
    each(kEndDate, e.endDate);
    each(kZoneStart, e.zoneStart);
    each(kZoneEnd, e.zoneEnd);
    each(kDue, e.due);
    each(kCompleted, e.completed);
}

} // namespace

AppendedRows::AppendedRows(int firstNewAppointment, int firstNewToDo)
    : firstNewAppointment_(firstNewAppointment)
    , firstNewToDo_(firstNewToDo)
    , nextAppointment_(firstNewAppointment)
    , nextToDo_(firstNewToDo)
{}

void AppendedRows::push(ItemFile file, int position, const RecordProjection &expected,
                        const ItemExtras &e)
{
    // Gaps are allowed, repeats and steps back are not: after position 7 the next may be 8 or 10,
    // but not 7. The check comes before any byte is added, so a refused row leaves the packed rows
    // as they were.
    int &next = file == ItemFile::ToDos ? nextToDo_ : nextAppointment_;
    if (position < next)
        throw std::logic_error("a sidecar row out of the order of the appended records");
    next = position + 1;
    bytes_ += static_cast<char>(file);
    putBytes(bytes_, static_cast<std::int32_t>(position));
    // The mask goes in front of the values because the reader needs it to know which follow: a row
    // with only end and due has 1 + 16 = 17 and two values.
    unsigned present = 0;
    eachValue(e, [&](unsigned bit, const std::optional<DateTime> &v) {
        if (v)
            present |= bit;
    });
    bytes_ += static_cast<char>(present);
    eachValue(e, [&](unsigned, const std::optional<DateTime> &v) {
        if (v)
            putBytes(bytes_, *v);
    });
    putBytes(bytes_, expected.date);
    for (const std::string *text :
         {&expected.time, &expected.title, &expected.notes, &expected.status, &e.uid, &e.title,
          &e.notes, &e.tzid, &e.icalText})
        putText(bytes_, *text);
    ++count_;
}

void AppendedRows::forEach(const std::function<void(const SidecarRow &)> &each) const
{
    // The callback must copy whatever it wants to keep, since the next row overwrites this one.
    // Absent values are reset for the same reason: otherwise those of the row before would show
    // through.
    SidecarRow row;
    const char *at = bytes_.data();
    for (std::size_t i = 0; i < count_; ++i) {
        row.file = static_cast<ItemFile>(*at++);
        row.position = takeBytes<std::int32_t>(at);
        const auto present = static_cast<unsigned char>(*at++);
        ItemExtras &e = row.extras;
        eachValue(e, [&](unsigned bit, std::optional<DateTime> &v) {
            if (present & bit)
                v = takeBytes<DateTime>(at);
            else
                v.reset();
        });
        row.expected.date = takeBytes<DateTime>(at);
        for (std::string *text :
             {&row.expected.time, &row.expected.title, &row.expected.notes, &row.expected.status,
              &e.uid, &e.title, &e.notes, &e.tzid, &e.icalText})
            takeText(at, *text);
        each(row);
    }
}

} // namespace dayvex
