#include "platform/ansi.h"

#include <gtest/gtest.h>

#include <string>

namespace dayvex {
namespace {

struct AnsiCase
{
    const char *name;
    std::string bytes;
    QString text;
};

class AnsiRoundTrip : public ::testing::TestWithParam<AnsiCase>
{
};

TEST_P(AnsiRoundTrip, ConvertsBothWays)
{
    const AnsiCase &c = GetParam();
    EXPECT_EQ(fromAnsi(c.bytes), c.text);
    EXPECT_EQ(toAnsi(c.text), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiRoundTrip,
    ::testing::Values(AnsiCase{"Ascii", "Dentist 9:30", QStringLiteral("Dentist 9:30")},
                      AnsiCase{"LatinOne", "caf\xE9 \xFC\xDF", QString::fromUtf8("café üß")},
                      AnsiCase{"Euro",
                               "\x80"
                               "5",
                               QString::fromUtf8("€5")},
                      AnsiCase{"HighRange", "\x8A\x93\x94\x99\x9F", QString::fromUtf8("Š“”™Ÿ")},
                      AnsiCase{"Empty", "", QString()}),
    [](const ::testing::TestParamInfo<AnsiCase> &param) { return std::string(param.param.name); });

TEST(Ansi, EveryByteSurvivesARoundTrip)
{
    // Journal files may hold any byte, including the five that the code page leaves undefined;
    // reading and saving a file unchanged must give back the same bytes.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = fromAnsi(all);
    EXPECT_EQ(text.size(), 255);
    EXPECT_EQ(toAnsi(text), all);
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(toAnsi(QString::fromUtf8("a\u4E2Db")), "a?b");
    EXPECT_EQ(toAnsi(QString::fromUtf8("\u0141\u00F3d\u017A")), "?\xF3"
                                                                "d?");
    // A character outside the basic plane is one character, so one question mark.
    EXPECT_EQ(toAnsi(QString::fromUtf8("x\U0001F600y")), "x?y");
}

} // namespace
} // namespace dayvex
