/*
 * Checks how English source texts become finished ones: coreText() fills a count into %n and keeps
 * or drops a bracketed plural letter, asking an installed translator first, and fillText() puts
 * arguments in place of %1, %2 and %3. The translator is one setting for the whole program, so the
 * test that installs one does it through a scope guard, and calls made after that scope see
 * English again.
 */
#include "platform/coretexts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace dayvex {
namespace {

// Takes the English back when the test ends, so no other test sees the translator.
class WithTranslator
{
public:
    explicit WithTranslator(TextTranslator translator) { setTextTranslator(std::move(translator)); }
    ~WithTranslator() { setTextTranslator({}); }
    // A copy would clear the translator when it is destroyed, while the first guard still stands.
    WithTranslator(const WithTranslator &) = delete;
    WithTranslator &operator=(const WithTranslator &) = delete;
};

TEST(CoreTexts, EnglishCountsDropOrKeepThePluralLetter)
{
    const std::pair<int, const char *> cases[] = {{0, "0 appointments"},
                                                  {1, "1 appointment"},
                                                  {2, "2 appointments"},
                                                  {-3, "-3 appointments"}};
    // Only exactly 1 drops the letter: 0 and -3 both take the plural.
    for (const auto &[n, english] : cases)
        EXPECT_EQ(coreText("T", "%n appointment(s)", nullptr, n), english) << n;
    // A text without a plural letter keeps its words; a lone percent sign stays.
    EXPECT_EQ(coreText("T", "%n already in Dayvex", nullptr, 2), "2 already in Dayvex");
    EXPECT_EQ(coreText("T", "100% of %n title(s)", nullptr, 1), "100% of 1 title");
    EXPECT_EQ(coreText("T", "Added: %1."), "Added: %1.");
}

TEST(CoreTexts, AnInstalledTranslatorGivesItsTextsAndLeavesTheOthersEnglish)
{
    // Declared outside the guard's scope, because the lambda holds a reference to it for as long
    // as it is installed.
    std::string asked;
    {
        const WithTranslator german(
            [&asked](const char *context, const char *source, int n) -> std::optional<std::string> {
                asked = std::string(context) + "|" + source + "|" + std::to_string(n);
                if (std::string(source) == "%n appointment(s)")
                    return std::to_string(n) + (n == 1 ? " Termin" : " Termine");
                if (std::string(source) == "Added: %1.")
                    return std::string("Hinzugef\xFCgt: %1.");
                return std::nullopt;
            });
        EXPECT_EQ(coreText("Import", "%n appointment(s)", nullptr, 3), "3 Termine");
        EXPECT_EQ(asked, "Import|%n appointment(s)|3");
        EXPECT_EQ(coreText("Import", "Added: %1."), "Hinzugef\xFCgt: %1.");
        // A call without a count hands the translator -1.
        EXPECT_EQ(asked, "Import|Added: %1.|-1");
        // nullopt falls back to the English rule, so 2 gives the plural.
        EXPECT_EQ(coreText("Import", "%n note(s)", nullptr, 2), "2 notes");
    }
    EXPECT_EQ(coreText("Import", "%n appointment(s)", nullptr, 3), "3 appointments");
}

TEST(CoreTexts, FillTextPutsEachArgumentInItsPlace)
{
    struct Case
    {
        const char *text;
        const char *filled;
    };
    const Case cases[] = {
        {"%1 from %2 to %3.", "a from b to c."},
        {"%3 %1", "c a"},
        {"%1%1", "aa"},
        {"%4 stays, 100% too, and %", "%4 stays, 100% too, and %"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fillText(c.text, {"a", "b", "c"}), c.filled) << c.text;
    // An argument that holds a placeholder is not filled again.
    EXPECT_EQ(fillText("%1 and %2", {"%2", "x"}), "%2 and x");
}

} // namespace
} // namespace dayvex
