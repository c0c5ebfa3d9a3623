/*
 * Converts booleans, enumerations, integers, sets, colours, fonts and lists to and from the text
 * kept in a profile. Integer texts go through parseWide and names through parseEnumName; the font
 * and list functions combine these and read or write the ProfileFile handed to them. parseBool and
 * parseEnumName answer a bad text with an empty optional, while parseProfileInt gives 0, so code
 * that must tell a real 0 from garbage asks isProfileInt first.
 */
#include "settings/valueforms.h"

#include "settings/profilefile.h"

#include <cmath>
#include <limits>

namespace dayvex {

namespace {

// Takes an unsigned char because plain char may be signed: bytes from 0x80 up, as in UTF-8 text,
// would then be negative and be trimmed like blanks.
bool isTrimmed(unsigned char c)
{
    return c <= ' ';
}

std::string_view trimView(std::string_view s)
{
    while (!s.empty() && isTrimmed(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && isTrimmed(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Reads an optional sign, an optional hexadecimal prefix ("$" or "0x") and then digits only. The
// result fits 32 bits although its type is wider, so callers can narrow it without loss.
std::optional<std::int64_t> parseWide(std::string_view text)
{
    text = trimView(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // A lone sign or "$" has nothing left here and is refused. The length limit counts leading
    // zeros too.
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // Checking after each digit keeps the next value * base + digit at no more than 2^37 + 15,
        // far from overflowing 64 bits, however long the text is.
        if (value > (std::int64_t{1} << 33))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Hexadecimal texts name the 32-bit pattern, as a colour code such as $8000000F does.
    if (base == 16 && value > std::numeric_limits<std::int32_t>::max() &&
        value <= std::numeric_limits<std::uint32_t>::max())
        value -= std::int64_t{1} << 32;
    // "$8000000F" was 2147483663 and has become -2147483633 by now, so it passes. The same number
    // written in decimal is not converted and is refused as too large.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return value;
}

} // namespace

std::string boolText(bool value)
{
    return value ? "True" : "False";
}

std::optional<bool> parseBool(std::string_view text)
{
    // The order of the names matters: the index found is the truth value, 0 for "False" and 1 for
    // "True".
    const std::optional<int> i = parseEnumName(text, {"False", "True"});
    if (!i)
        return std::nullopt;
    return *i == 1;
}

std::optional<int> parseEnumName(std::string_view text, const std::vector<std::string> &names)
{
    // Only text is trimmed, not the entries of names. If two entries match, the lower index wins.
    text = trimView(text);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameName(text, names[i]))
            return static_cast<int>(i);
    return std::nullopt;
}

std::int32_t parseProfileInt(std::string_view text)
{
    const std::optional<std::int64_t> v = parseWide(text);
    return v ? static_cast<std::int32_t>(*v) : 0;
}

bool isProfileInt(std::string_view text)
{
    return parseWide(text).has_value();
}

std::string setText(unsigned mask, const std::vector<std::string> &names)
{
    std::string text = "[";
    bool first = true;
    // The bound of 32 keeps the shift within the width of the mask, and later names are left out.
    // Mask 5 over fontStyleNames() gives "[fsBold,fsUnderline]", mask 0 gives "[]".
    for (std::size_t i = 0; i < names.size() && i < 32; ++i) {
        if (!(mask & (1u << i)))
            continue;
        if (!first)
            text += ',';
        text += names[i];
        first = false;
    }
    return text + ']';
}

unsigned parseSet(std::string_view text, const std::vector<std::string> &names)
{
    text = trimView(text);
    // Each bracket is optional and is removed independently of the other, so a bare
    // "fsBold,fsItalic" is read as well.
    if (!text.empty() && text.front() == '[')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == ']')
        text.remove_suffix(1);
    unsigned mask = 0;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        // parseEnumName trims the part, so "[fsBold, fsItalic]" gives mask 3 despite the blank. A
        // repeated name sets the same bit again and changes nothing.
        if (const std::optional<int> i = parseEnumName(name, names); i && *i < 32)
            mask |= 1u << *i;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return mask;
}

std::string trimmedString(std::string_view text)
{
    return std::string(trimView(text));
}

std::string colourText(int red, int green, int blue)
{
    // Red sits in the lowest byte: 255, 128, 0 becomes 0x0080FF, written as 33023. Each part is
    // cut to its low eight bits, so 256 counts as 0.
    const std::int32_t value = (blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF);
    return std::to_string(value);
}

std::string systemColourText(int index)
{
    // Built as unsigned because the top bit does not fit a positive 32-bit signed value. Index 15
    // gives 0x8000000F, written as -2147483633.
    const std::uint32_t code = 0x80000000u | static_cast<std::uint32_t>(index & 0xFF);
    return std::to_string(static_cast<std::int32_t>(code));
}

ColourValue colourFromInt(std::int32_t value)
{
    ColourValue c;
    const auto bits = static_cast<std::uint32_t>(value);
    // The sign bit alone decides the kind. A system colour keeps only its low byte as index and
    // leaves red, green and blue at 0.
    if (value < 0) {
        c.system = true;
        c.index = static_cast<int>(bits & 0xFF);
        return c;
    }
    c.red = static_cast<int>(bits & 0xFF);
    c.green = static_cast<int>((bits >> 8) & 0xFF);
    c.blue = static_cast<int>((bits >> 16) & 0xFF);
    return c;
}

const std::vector<std::string> &fontPitchNames()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names{"fpDefault", "fpVariable", "fpFixed"};
    return names;
}

const std::vector<std::string> &fontStyleNames()
{
    static const std::vector<std::string> names{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    return names;
}

int fontHeightForSize(int points)
{
    // At 96 dots per inch a point is 4/3 pixel: 10 points are 13.33 pixels, giving -13.
    return -static_cast<int>(std::lround(points * 96.0 / 72.0));
}

void writeFont(ProfileFile &profile, std::string_view section, std::string_view key,
               const FontValue &font)
{
    const std::string k(key);
    profile.write(section, k + "Color", std::to_string(font.color));
    profile.write(section, k + "Height", std::to_string(font.height));
    profile.write(section, k + "Name", trimmedString(font.name));
    // A pitch outside the table is written as "fpDefault", since indexing the vector with it would
    // be undefined.
    const int pitch = font.pitch >= 0 && font.pitch < 3 ? font.pitch : 0;
    profile.write(section, k + "Pitch", fontPitchNames()[static_cast<std::size_t>(pitch)]);
    profile.write(section, k + "Size", std::to_string(font.size));
    profile.write(section, k + "Style", setText(font.style, fontStyleNames()));
}

FontValue readFont(const ProfileFile &profile, std::string_view section, std::string_view key,
                   const FontValue &current)
{
    const std::string k(key);
    // Working on a copy of current means that a sub-key skipped below keeps its earlier value
    // without further code.
    FontValue font = current;
    if (const auto color = profile.read(section, k + "Color"); color && isProfileInt(*color))
        font.color = parseProfileInt(*color);
    if (const auto name = profile.read(section, k + "Name")) {
        const std::string trimmed = trimmedString(*name);
        if (!trimmed.empty() && trimmed.size() <= kFontNameMax)
            font.name = trimmed;
    }
    if (const auto pitch = profile.read(section, k + "Pitch"))
        if (const auto i = parseEnumName(*pitch, fontPitchNames()))
            font.pitch = *i;
    // Records that "Size" has settled both measures. Each branch sets size and height together, so
    // a stored height cannot end up beside a size it does not belong to.
    bool sized = false;
    if (const auto size = profile.read(section, k + "Size"); size && isProfileInt(*size)) {
        const int points = parseProfileInt(*size);
        if (points >= kFontSizeMin && points <= kFontSizeMax) {
            font.size = points;
            font.height = fontHeightForSize(points);
            sized = true;
        }
    }
    if (const auto height = profile.read(section, k + "Height");
        !sized && height && isProfileInt(*height)) {
        const int h = parseProfileInt(*height);
        // A negative height is the character height in pixels, a positive one the cell height;
        // either way a size follows from it at 96 dots per inch.
        const int pixels = h < 0 ? -h : h;
        // Reverses fontHeightForSize: a height of -13 is 9.75 points and rounds back to 10.
        const int points = static_cast<int>(std::lround(pixels * 72.0 / 96.0));
        if (h != 0 && points >= kFontSizeMin && points <= kFontSizeMax) {
            font.height = h;
            font.size = points;
        }
    }
    // A "Style" that is present replaces the whole mask instead of adding to it, so "[]" removes
    // the styles current had.
    if (const auto style = profile.read(section, k + "Style"))
        font.style = parseSet(*style, fontStyleNames());
    return font;
}

void writeStringList(ProfileFile &profile, std::string_view section,
                     const std::vector<std::string> &lines)
{
    // Without this, a shorter list would leave the surplus items of a longer earlier one in the
    // section.
    profile.eraseSection(section);
    if (lines.empty())
        return;
    profile.write(section, "Count", std::to_string(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        profile.write(section, "Item" + std::to_string(i), lines[i]);
}

std::optional<std::vector<std::string>> readStringList(const ProfileFile &profile,
                                                       std::string_view section, int maxCount)
{
    const std::optional<std::string> countText = profile.read(section, "Count");
    if (!countText)
        return std::nullopt;
    // An unreadable count becomes 0 and fails the lower bound below. An empty list, stored without
    // "Count", reads back as nothing rather than as a list of no lines.
    const int count = parseProfileInt(*countText);
    if (count < 1 || count > maxCount)
        return std::nullopt;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(profile.read(section, "Item" + std::to_string(i)).value_or(std::string()));
    return lines;
}

std::string intListText(const std::vector<int> &values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<std::optional<int>> parseIntList(std::string_view text, std::size_t count)
{
    // The result has exactly count entries whatever the text holds. With count 4, "3,,x" gives 3
    // and three empty entries; parts beyond count are ignored.
    std::vector<std::optional<int>> values(count);
    for (std::size_t i = 0; i < count && !text.empty(); ++i) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        if (isProfileInt(part))
            values[i] = parseProfileInt(part);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return values;
}

} // namespace dayvex
