// Byte layouts of the two record kinds, checked against records laid out by hand.
#include "store/apptrecord.h"
#include "store/shortstring.h"
#include "store/todorecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace dayvex {
namespace {

// 729390.5, noon of 1 January 1998, as a little-endian double.
constexpr std::uint8_t kNoonJan1998[8] = {0x00, 0x00, 0x00, 0x00, 0x5D, 0x42, 0x26, 0x41};

void put(std::vector<std::uint8_t> &bytes, std::size_t offset, const std::string &text)
{
    std::memcpy(bytes.data() + offset, text.data(), text.size());
}

// An appointment as it lies in the file: RecNo 0x0102, the date above, and junk behind every
// text that must survive a read and write-back.
std::vector<std::uint8_t> apptFixture()
{
    std::vector<std::uint8_t> b(329, 0xEE);
    b[0] = 0x02;
    b[1] = 0x01;
    std::memcpy(b.data() + 2, kNoonJan1998, 8);
    b[10] = 7;
    put(b, 11, "Dentist");
    b[61] = 3;
    put(b, 62, "n\xE9w");
    b[317] = 8;
    put(b, 318, "09:30 am");
    b[327] = 1;
    b[328] = 'A';
    return b;
}

std::vector<std::uint8_t> toDoFixture()
{
    std::vector<std::uint8_t> b(319, 0xEE);
    b[0] = 0xFF; // RecNo -1: the field is signed
    b[1] = 0xFF;
    b[2] = 1;
    b[3] = 'T';
    std::memcpy(b.data() + 4, kNoonJan1998, 8);
    b[12] = 9;
    put(b, 13, "Call Jane");
    b[63] = 0;
    return b;
}

TEST(RecordLayout, AppointmentFieldsAtTheirOffsets)
{
    const std::vector<std::uint8_t> bytes = apptFixture();
    TApptRecord r;
    r.decode(bytes.data());
    EXPECT_EQ(r.RecNo, 0x0102);
    EXPECT_EQ(r.ApptDate, 729390.5);
    EXPECT_EQ(r.ApptTitle, "Dentist");
    EXPECT_EQ(r.ApptNotes, "n\xE9w");
    EXPECT_EQ(r.ApptTime, "09:30 am");
    EXPECT_EQ(r.ApptStatus, "A");

    std::vector<std::uint8_t> back(329);
    r.encode(back.data());
    EXPECT_EQ(back, bytes) << "a record read and written back must be unchanged";
}

TEST(RecordLayout, ToDoFieldsAtTheirOffsets)
{
    const std::vector<std::uint8_t> bytes = toDoFixture();
    TToDoRecord r;
    r.decode(bytes.data());
    EXPECT_EQ(r.RecNo, -1);
    EXPECT_EQ(r.ToDoStatus, "T");
    EXPECT_EQ(r.ToDoDate, 729390.5);
    EXPECT_EQ(r.ToDoTitle, "Call Jane");
    EXPECT_EQ(r.ToDoNotes, "");

    std::vector<std::uint8_t> back(319);
    r.encode(back.data());
    EXPECT_EQ(back, bytes);
}

TEST(RecordLayout, FreshRecordEncodesOverZeros)
{
    TApptRecord r;
    r.RecNo = 3;
    r.ApptDate = 1.0;
    r.ApptTitle = "Hi";
    r.ApptTime = "10:00 am";
    // A new string moved in: assigning the C string in place trips a false -Wrestrict
    // warning inside std::string in GCC 12's optimised builds.
    r.ApptStatus = std::string("X");
    std::vector<std::uint8_t> bytes(329, 0xAA);
    r.encode(bytes.data());

    std::vector<std::uint8_t> expected(329, 0);
    expected[0] = 3;
    const std::uint8_t one[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    std::memcpy(expected.data() + 2, one, 8);
    expected[10] = 2;
    put(expected, 11, "Hi");
    expected[317] = 8;
    put(expected, 318, "10:00 am");
    expected[327] = 1;
    expected[328] = 'X';
    EXPECT_EQ(bytes, expected);
}

TEST(RecordLayout, ChangedFieldKeepsOtherBytes)
{
    // Done and Delete change the status only; everything else stays byte for byte.
    const std::vector<std::uint8_t> bytes = apptFixture();
    TApptRecord r;
    r.decode(bytes.data());
    r.ApptStatus = std::string("D");
    r.ApptTitle = "Den"; // shorter: the old tail stays behind the new length
    std::vector<std::uint8_t> back(329);
    r.encode(back.data());
    std::vector<std::uint8_t> expected = bytes;
    expected[328] = 'D';
    expected[10] = 3;
    EXPECT_EQ(back, expected);
}

struct LengthCase
{
    std::size_t offset;
    std::uint8_t lengthByte;
    std::size_t expected;
};

TEST(RecordLayout, LengthByteAboveCapacityIsCut)
{
    const LengthCase cases[] = {
        {10, 200, 50},  // title
        {61, 255, 255}, // notes: the whole room
        {317, 40, 9},   // time
        {327, 9, 1},    // status
    };
    for (const LengthCase &c : cases) {
        std::vector<std::uint8_t> bytes(329, 'z');
        bytes[c.offset] = c.lengthByte;
        TApptRecord r;
        r.decode(bytes.data());
        const std::string *field = c.offset == 10    ? &r.ApptTitle
                                   : c.offset == 61  ? &r.ApptNotes
                                   : c.offset == 317 ? &r.ApptTime
                                                     : &r.ApptStatus;
        EXPECT_EQ(field->size(), c.expected) << "field at " << c.offset;
        EXPECT_EQ(*field, std::string(c.expected, 'z'));
    }
    // The to-do status lies between RecNo and the date; a long length byte must not reach it.
    std::vector<std::uint8_t> bytes(319, 0);
    bytes[2] = 200;
    bytes[3] = '1';
    TToDoRecord t;
    t.decode(bytes.data());
    EXPECT_EQ(t.ToDoStatus, "1");
}

TEST(RecordLayout, LongTextsAreCutWhenWritten)
{
    TApptRecord r;
    r.ApptTitle = std::string(60, 't');
    r.ApptTime = "12:00 noon!!"; // 12 characters
    r.ApptStatus = "AX";
    std::vector<std::uint8_t> bytes(329);
    r.encode(bytes.data());
    TApptRecord back;
    back.decode(bytes.data());
    EXPECT_EQ(back.ApptTitle, std::string(50, 't'));
    EXPECT_EQ(back.ApptTime, "12:00 noo");
    EXPECT_EQ(back.ApptStatus, "A");
    EXPECT_EQ(fitShortString(std::string(60, 't'), 50), std::string(50, 't'));
}

TEST(RecordLayout, DamagedDatesDecodeAsTheyAre)
{
    for (double d : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), -1e300}) {
        TToDoRecord r;
        r.ToDoDate = d;
        std::vector<std::uint8_t> bytes(319);
        r.encode(bytes.data());
        TToDoRecord back;
        back.decode(bytes.data());
        if (std::isnan(d))
            EXPECT_TRUE(std::isnan(back.ToDoDate));
        else
            EXPECT_EQ(back.ToDoDate, d);
    }
}

} // namespace
} // namespace dayvex
