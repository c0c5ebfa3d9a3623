#include "platform/ansi.h"
#include "platform/ansiinput.h"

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

namespace dayvex {
namespace {

// What typed or pasted text becomes before it is stored in code page 1252.
TEST(AnsiForm, NearestCodePageForms)
{
    struct Case
    {
        const char *name;
        QString typed, stored;
        bool replaced;
    };
    const Case cases[] = {
        {"plain text stays", u"Dentist 9:30"_qs, u"Dentist 9:30"_qs, false},
        {"code page letters stay", u"Café € Œuvre „Zürich“ ±½"_qs, u"Café € Œuvre „Zürich“ ±½"_qs,
         false},
        {"letter and combining accent compose", u"Cafe\u0301"_qs, u"Café"_qs, false},
        {"stroked l loses its stroke", u"Łódź"_qs, u"Lódz"_qs, true},
        {"double acute becomes plain", u"Erdős"_qs, u"Erdos"_qs, true},
        {"ligature splits", u"\uFB01ne"_qs, u"fine"_qs, true},
        {"full-width letters narrow", u"\uFF21\uFF22"_qs, u"AB"_qs, true},
        {"minus sign", u"5 \u2212 3"_qs, u"5 - 3"_qs, true},
        {"emoji is one question mark", u"Tea \U0001F375"_qs, u"Tea ?"_qs, true},
        {"emoji with variation selector", u"\u2764\uFE0F"_qs, u"?"_qs, true},
        {"joined emoji lose the joiner", u"\U0001F468\u200D\U0001F469"_qs, u"??"_qs, true},
        {"Cyrillic has no form", u"Да"_qs, u"??"_qs, true},
        {"a question mark is no replacement", u"Why?"_qs, u"Why?"_qs, false},
        {"line separator is a line break", u"one\u2028two"_qs, u"one\ntwo"_qs, true},
    };
    for (const Case &c : cases) {
        bool replaced = !c.replaced;
        const QString stored = ansiForm(c.typed, &replaced);
        EXPECT_EQ(stored, c.stored) << c.name;
        EXPECT_EQ(replaced, c.replaced) << c.name;
        // Whatever comes out is stored as it is shown: one byte per character, read back the same.
        EXPECT_EQ(toAnsi(stored).size(), static_cast<std::size_t>(stored.size())) << c.name;
        EXPECT_EQ(fromAnsi(toAnsi(stored)), stored) << c.name;
    }
}

TEST(AnsiLineValidator, ConvertsAndCountsTheLimitInStoredBytes)
{
    AnsiLineValidator limited(10);
    int replacedCount = 0;
    QObject::connect(&limited, &AnsiLineValidator::charactersReplaced,
                     [&replacedCount] { ++replacedCount; });

    // Two emoji take four UTF-16 units but two stored bytes.
    QString text = u"ab\U0001F600\U0001F600cdefgh"_qs;
    int pos = static_cast<int>(text.size());
    EXPECT_EQ(limited.validate(text, pos), QValidator::Acceptable);
    EXPECT_EQ(text, u"ab??cdefgh"_qs);
    EXPECT_EQ(pos, 10);
    EXPECT_EQ(replacedCount, 1);

    // Past the limit, what was typed last (before the caret) is cut; the rest stays.
    QString typed = u"abcdeXYZfghij"_qs; // "XYZ" typed after "abcde"
    int caret = 8;
    limited.validate(typed, caret);
    EXPECT_EQ(typed, u"abcdefghij"_qs);
    EXPECT_EQ(caret, 5);
    EXPECT_EQ(replacedCount, 1) << "cutting is no replacement";

    AnsiLineValidator unlimited(0);
    QString longText(300, u'x');
    int end = 300;
    unlimited.validate(longText, end);
    EXPECT_EQ(longText.size(), 300);
}

} // namespace
} // namespace dayvex
