#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

class ProfileFile;

// The text forms in which the settings file keeps property values. Every reader returns
// nothing for a text it does not recognise, so that the caller leaves the property as it was.

// Booleans: "True" and "False", read without regard to case.
std::string boolText(bool value);
std::optional<bool> parseBool(std::string_view text);

// Enumerations: the value's name; the result is the index of the matching name.
std::optional<int> parseEnumName(std::string_view text, const std::vector<std::string> &names);

// Integers: signed decimal (or "$" and hexadecimal digits). A text that is no 32-bit integer
// reads as 0, as the old reader gave; callers check the range of the property themselves.
std::int32_t parseProfileInt(std::string_view text);
// Whether text is a 32-bit integer at all.
bool isProfileInt(std::string_view text);

// Sets: "[a,b]" with the members' names in declaration order; mask bit i stands for names[i].
std::string setText(unsigned mask, const std::vector<std::string> &names);
// The members whose names are recognised; unknown names are skipped.
unsigned parseSet(std::string_view text, const std::vector<std::string> &names);

// Strings: without leading and trailing blanks and control characters.
std::string trimmedString(std::string_view text);

// Colours: a 32-bit value, 0x00BBGGRR for an explicit colour or a negative system colour code
// (0x80000000 plus the system colour's index).
struct ColourValue
{
    bool system = false;
    int index = 0; // the system colour's index, when system
    int red = 0, green = 0, blue = 0;
};
std::string colourText(int red, int green, int blue);
std::string systemColourText(int index);
// The index of the system colour of button faces.
inline constexpr int kSystemColourBtnFace = 15;
ColourValue colourFromInt(std::int32_t value);

// Fonts: six sub-keys named after the property and "Color", "Height", "Name", "Pitch",
// "Size" and "Style".
struct FontValue
{
    std::int32_t color = 0; // 0x00BBGGRR
    int height = 0;         // negative: character height in pixels
    std::string name;
    int pitch = 0;      // index into fontPitchNames()
    int size = 0;       // points
    unsigned style = 0; // mask over fontStyleNames()
};
const std::vector<std::string> &fontPitchNames(); // fpDefault, fpVariable, fpFixed
const std::vector<std::string> &fontStyleNames(); // fsBold, fsItalic, fsUnderline, fsStrikeOut
inline constexpr std::size_t kFontNameMax = 31;
inline constexpr int kFontSizeMin = 1;
inline constexpr int kFontSizeMax = 200;
// The height the old system gave a font of size points on a 96 dots-per-inch screen.
int fontHeightForSize(int points);

// Writes the six sub-keys of key in section.
void writeFont(ProfileFile &profile, std::string_view section, std::string_view key,
               const FontValue &font);
// Reads the six sub-keys over current: a missing or unusable sub-key leaves its part alone. A
// size outside 1..200 points or a name longer than 31 characters is unusable; a usable
// "Height" counts only when "Size" gave nothing usable.
FontValue readFont(const ProfileFile &profile, std::string_view section, std::string_view key,
                   const FontValue &current);

// String lists: a section of their own with "Count" and "Item0".."Item<Count-1>". Writing
// erases the section first and writes nothing more for an empty list.
void writeStringList(ProfileFile &profile, std::string_view section,
                     const std::vector<std::string> &lines);
// The stored list, or nothing when "Count" is missing, below 1 or above maxCount (a damaged
// count must not make the reader build millions of lines). A missing item gives an empty line.
std::optional<std::vector<std::string>> readStringList(const ProfileFile &profile,
                                                       std::string_view section, int maxCount);

// Lists of integers separated by commas, as "MinMaxPos" and "NormPos" hold them. Missing or
// unusable parts are nothing.
std::string intListText(const std::vector<int> &values);
std::vector<std::optional<int>> parseIntList(std::string_view text, std::size_t count);

} // namespace dayvex
