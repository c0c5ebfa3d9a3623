#include "settings/valueforms.h"

#include "settings/profilefile.h"
#include "settings/storedproperties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dayvex {
namespace {

// The position in the list is the number parseEnumName returns: tsNone is 0 and tsFormatted is 4.
const std::vector<std::string> kTitleStyles{"tsNone", "tsMonthYear", "tsMonth", "tsYear",
                                            "tsFormatted"};
// Here the position is a bit number: sbAllowDrag is 1, sbAllowResize 2 and sbFlatBtns 4.
const std::vector<std::string> kBarOptions{"sbAllowDrag", "sbAllowResize", "sbFlatBtns"};

TEST(ValueForms, BooleansAndEnumerationNamesReadWithoutRegardToCase)
{
    struct Case
    {
        const char *text;
        // No value means that the text names no member. The number "3" is refused although tsYear
        // has that position, and "tsYear2" shows that a matching beginning is not enough.
        std::optional<int> style;
    } cases[] = {
        {"tsYear", 3},
        {"tsyear", 3},
        {"TSMONTHYEAR", 1},
        {" tsFormatted ", 4},
        {"tsWeek", std::nullopt},
        {"", std::nullopt},
        {"3", std::nullopt},
        {"tsYear2", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseEnumName(c.text, kTitleStyles), c.style) << c.text;

    // The result is an optional, so comparing it with true or false also demands that there is a
    // value. "1" and "yes" must stay distinguishable from False, so that a caller can fall back on
    // its default.
    EXPECT_EQ(parseBool("True"), true);
    EXPECT_EQ(parseBool("false"), false);
    EXPECT_EQ(parseBool("TRUE"), true);
    EXPECT_EQ(parseBool("1"), std::nullopt);
    EXPECT_EQ(parseBool("yes"), std::nullopt);
    EXPECT_EQ(boolText(true), "True");
    EXPECT_EQ(boolText(false), "False");
}

TEST(ValueForms, SetsKeepDeclarationOrderAndSkipUnknownNames)
{
    // 0b101 has bits 0 and 2 set, so the first and third names appear, in the order of the list.
    EXPECT_EQ(setText(0b101, kBarOptions), "[sbAllowDrag,sbFlatBtns]");
    EXPECT_EQ(setText(0b100, kBarOptions), "[sbFlatBtns]");
    EXPECT_EQ(setText(0, kBarOptions), "[]");
    struct Case
    {
        const char *text;
        // Unknown names and empty pieces add no bit, and the brackets may be absent. In
        // "[sbflatbtns, sbAllowResize]" the blank is dropped and the bits are 4 + 2 = 0b110,
        // whatever the order of the names.
        unsigned mask;
    } cases[] = {
        {"[sbAllowDrag,sbFlatBtns]", 0b101},
        {"[sbFlatBtns,junk]", 0b100},
        {"[sbflatbtns, sbAllowResize]", 0b110},
        {"[]", 0},
        {"[junk]", 0},
        {"sbAllowDrag", 0b001},
        {"[,,sbFlatBtns,,]", 0b100},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseSet(c.text, kBarOptions), c.mask) << c.text;
}

TEST(ValueForms, IntegersAndColours)
{
    struct Case
    {
        const char *text;
        bool isInt;
        // A refused text reads as 0, so only isProfileInt can tell it from a real zero. Decimal
        // text must fit a signed 32-bit number, but hexadecimal text is taken as a bit pattern:
        // $8000000F is 2147483663, and less 4294967296 that is -2147483633.
        int value;
    } cases[] = {
        {"42", true, 42},
        {"-5", true, -5},
        {" 7 ", true, 7},
        {"$FF", true, 255},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483633", true, -2147483633},
        {"$8000000F", true, -2147483633},
        {"12abc", false, 0},
        {"", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isProfileInt(c.text), c.isInt) << c.text;
        EXPECT_EQ(parseProfileInt(c.text), c.value) << c.text;
    }

    // Colours are 0x00BBGGRR: pure blue is 16711680, yellow 65535.
    EXPECT_EQ(colourText(0, 0, 255), "16711680");
    EXPECT_EQ(colourText(255, 255, 0), "65535");
    // 128 * 65536 + 128 * 256 + 128 = 8421504. A grey has equal parts, so the two lines above are
    // the ones that would catch red and blue being swapped.
    EXPECT_EQ(colourText(128, 128, 128), "8421504");
    const ColourValue blue = colourFromInt(16711680);
    EXPECT_FALSE(blue.system);
    EXPECT_EQ(blue.red, 0);
    EXPECT_EQ(blue.blue, 255);
    // A system colour has the top bit set and its index in the low bits: -2147483648 + 15 =
    // -2147483633. The sign is thus what separates it from a plain colour when it is read back.
    EXPECT_EQ(systemColourText(15), "-2147483633");
    const ColourValue face = colourFromInt(-2147483633);
    EXPECT_TRUE(face.system);
    EXPECT_EQ(face.index, 15);
}

TEST(ValueForms, StringsLoseSurroundingBlanksAndControlCharacters)
{
    // Only the ends are trimmed: the two blanks inside "a  b" stay. The byte 0xE9 is negative
    // where char is signed, so a test for control characters must not take it for one.
    EXPECT_EQ(trimmedString("  Janvier  "), "Janvier");
    EXPECT_EQ(trimmedString("\t\x01 mai\r\n"), "mai");
    EXPECT_EQ(trimmedString("a  b"), "a  b");
    EXPECT_EQ(trimmedString("   "), "");
    EXPECT_EQ(trimmedString("f\xe9vrier "), "f\xe9vrier"); // code page 1252 letters stay
}

TEST(ValueForms, FontsUseSixSubKeysAndRejectUnusableParts)
{
    ProfileFile p;
    // The height follows from the size: 8 points are 8 * 96 / 72 = 10.67 pixels, rounded to 11 and
    // stored as a negative number.
    FontValue arial{0, fontHeightForSize(8), "Arial", 0, 8, 0};
    writeFont(p, "Main Form", "calMain_FontDay", arial);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"calMain_FontDayColor", "0"},    {"calMain_FontDayHeight", "-11"},
        {"calMain_FontDayName", "Arial"}, {"calMain_FontDayPitch", "fpDefault"},
        {"calMain_FontDaySize", "8"},     {"calMain_FontDayStyle", "[]"},
    };
    // The comparison covers the order of the keys as well as their values.
    EXPECT_EQ(p.entries("Main Form"), expected);

    // Each row spoils or changes one key, and the other parts must come through unaffected. In the
    // size rows the stored height of -11 and the fallback font both mean 8 points; the end of the
    // test separates the two. In the style row the unknown fsGlow is dropped, while bold (1) and
    // underline (4) remain.
    struct Case
    {
        const char *key;
        const char *value;
        int size;
        std::string name;
        unsigned style;
    } cases[] = {
        {"calMain_FontDaySize", "12", 12, "Arial", 0},
        {"calMain_FontDaySize", "0", 8, "Arial", 0}, // no size: the old one stays
        {"calMain_FontDaySize", "5000", 8, "Arial", 0},
        {"calMain_FontDaySize", "big", 8, "Arial", 0},
        {"calMain_FontDayName", "Liberation Sans", 8, "Liberation Sans", 0},
        {"calMain_FontDayName", "", 8, "Arial", 0},
        {"calMain_FontDayName", "A name far longer than thirty-one characters", 8, "Arial", 0},
        {"calMain_FontDayStyle", "[fsBold,fsUnderline,fsGlow]", 8, "Arial", 0b101},
    };
    for (const Case &c : cases) {
        // A fresh copy for each row keeps one row's change out of the next.
        ProfileFile q = p;
        q.write("Main Form", c.key, c.value);
        const FontValue f = readFont(q, "Main Form", "calMain_FontDay", arial);
        EXPECT_EQ(f.size, c.size) << c.key << "=" << c.value;
        EXPECT_EQ(f.name, c.name) << c.key << "=" << c.value;
        EXPECT_EQ(f.style, c.style) << c.key << "=" << c.value;
    }
    // A height counts when the size gives nothing: -16 pixels is 12 points.
    ProfileFile q = p;
    // An unreadable size makes the height decide: 16 * 72 / 96 = 12, which differs from the 8
    // points of the fallback.
    q.write("Main Form", "calMain_FontDaySize", "x");
    q.write("Main Form", "calMain_FontDayHeight", "-16");
    EXPECT_EQ(readFont(q, "Main Form", "calMain_FontDay", arial).size, 12);
}

TEST(ValueForms, StringListsHaveTheirOwnSection)
{
    ProfileFile p;
    // propertyKey turns the dot inside the property name into an underscore, so the one dot left
    // separates the form from the property.
    const std::string section = stringListSection("Main Form", propertyKey("calMain.MonthNames"));
    EXPECT_EQ(section, "Main Form.calMain_MonthNames");
    // The leading blank is written as it stands and goes only on reading, so a list with padded
    // lines does not come back byte for byte.
    writeStringList(p, section, {" Janvier", "F\xe9vrier"});
    EXPECT_EQ(p.text(), "[Main Form.calMain_MonthNames]\r\nCount=2\r\nItem0= Janvier\r\n"
                        "Item1=F\xe9vrier\r\n");
    EXPECT_EQ(readStringList(p, section, 64), (std::vector<std::string>{"Janvier", "F\xe9vrier"}));

    struct Case
    {
        const char *count;
        // Zero, negative, huge and unreadable counts give no list at all, not an empty one. A
        // count of 3 with two stored items is accepted and padded to three lines.
        std::optional<std::size_t> lines;
    } cases[] = {
        {"3", 3},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"2000000000", std::nullopt},
        {"junk", std::nullopt},
    };
    for (const Case &c : cases) {
        ProfileFile q = p;
        q.write(section, "Count", c.count);
        const auto list = readStringList(q, section, 64);
        // This must stop the test on a mismatch, because the code below reads *c.lines whenever a
        // list came back.
        ASSERT_EQ(list.has_value(), c.lines.has_value()) << c.count;
        if (list) {
            EXPECT_EQ(list->size(), *c.lines);
            EXPECT_EQ(list->back(), "") << "a missing item is an empty line";
        }
    }
    // An empty list only erases the section.
    writeStringList(p, section, {});
    EXPECT_FALSE(p.hasSection(section));
}

TEST(ValueForms, StoredPropertyListsHaveTheirSizes)
{
    EXPECT_EQ(mainFormProperties().size(), 45u);
    EXPECT_EQ(preferencesProperties().size(), 77u);
    EXPECT_EQ(toDoItemProperties().size(), 3u);
    EXPECT_EQ(apptItemProperties().size(), 3u);
    EXPECT_EQ(journalProperties().size(), 11u);
    EXPECT_EQ(displayAllProperties().size(), 6u);
    EXPECT_EQ(propertyKey("edtSpin.Text"), "edtSpin_Text");
    EXPECT_EQ(toolBarSection("TfrmMain", "barMain"), "TfrmMainbarMain");
}

TEST(ValueForms, IntegerListsKeepMissingPartsMissing)
{
    EXPECT_EQ(intListText({288, 148, 948, 671}), "288,148,948,671");
    // An unreadable part keeps its place empty, so 30 stays third and does not move up. The result
    // has as many places as were asked for, which makes v[3] valid with only three parts in the
    // text.
    const auto v = parseIntList("10,x,30", 4);
    EXPECT_EQ(v[0], 10);
    EXPECT_EQ(v[1], std::nullopt);
    EXPECT_EQ(v[2], 30);
    EXPECT_EQ(v[3], std::nullopt);
}

} // namespace
} // namespace dayvex
