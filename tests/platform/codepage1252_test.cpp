#include "platform/codepage1252.h"

#include <gtest/gtest.h>

#include <string>

namespace dayvex {
namespace {

TEST(CodePage1252, ConvertsBothWays)
{
    struct Case
    {
        const char *utf8;
        const char *ansi;
        std::size_t replaced;
    };
    const Case cases[] = {
        {"plain", "plain", 0},
        {"caf\xC3\xA9 \xE2\x82\xAC"
         "5",
         "caf\xE9 \x80"
         "5",
         0}, // é and € are 1252's own
        {"\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x93", "\x93quoted\x94 \x96", 0},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "L\xF3"
         "dz",
         2},                                 // Łódź
        {"\xC5\x91\xC5\xB1", "\xF6\xFC", 2}, // ő ű
        {"\xF0\x9F\x8E\x89", "?", 1},        // an emoji
        {"\xCE\xB1\xCE\xB2", "??", 2},       // Greek
        {"a\xFF"
         "b\xC3",
         "a?b?", 2},                // no UTF-8
        {"\xC0\xAF", "??", 2},      // overlong
        {"\xED\xA0\x80", "???", 3}, // a surrogate
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utf8);
        std::size_t replaced = 99;
        EXPECT_EQ(utf8ToAnsi(c.utf8, &replaced), c.ansi);
        EXPECT_EQ(replaced, c.replaced);
        if (c.replaced == 0) {
            EXPECT_EQ(ansiToUtf8(c.ansi), c.utf8);
        }
    }
}

TEST(CodePage1252, EveryDefinedByteComesBackUnchanged)
{
    for (int b = 1; b < 256; ++b) {
        const std::string ansi(1, static_cast<char>(b));
        const std::string utf8 = ansiToUtf8(ansi);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            EXPECT_EQ(utf8, "?") << b; // the five bytes the code page leaves undefined
            continue;
        }
        std::size_t replaced = 0;
        EXPECT_EQ(utf8ToAnsi(utf8, &replaced), ansi) << b;
        EXPECT_EQ(replaced, 0u);
    }
}

// Plain text is copied eight bytes at a time: every byte, at every place in a text, must come
// out as it does on its own. For a terminal, control bytes other than the tab become "?".
TEST(CodePage1252, EachByteConvertsTheSameWhereverItStands)
{
    for (const bool forTerminal : {false, true}) {
        for (int b = 0; b < 256; ++b) {
            const std::string alone(1, static_cast<char>(b));
            std::string expected;
            appendAnsiAsUtf8(expected, alone, forTerminal);
            if (forTerminal && b < 0x20 && b != '\t') {
                ASSERT_EQ(expected, "?") << b;
            }
            for (std::size_t at = 0; at < 20; ++at) {
                std::string text(20, 'x');
                text[at] = static_cast<char>(b);
                std::string out = "head ";
                appendAnsiAsUtf8(out, text, forTerminal);
                EXPECT_EQ(out,
                          "head " + std::string(at, 'x') + expected + std::string(19 - at, 'x'))
                    << b << " at " << at << (forTerminal ? " for a terminal" : "");
            }
        }
    }
}

} // namespace
} // namespace dayvex
