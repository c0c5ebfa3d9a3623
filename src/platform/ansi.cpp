#include "platform/ansi.h"

#include <array>

namespace dayvex {

namespace {

// Code page 1252 differs from Latin-1 only in 0x80..0x9F. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as the
// system's own conversion does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

// The byte of one UTF-16 code unit, or '?' when code page 1252 has no such character.
char ansiByte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Letters and signs that have no decomposition but an obvious plain form.
struct Fallback
{
    char32_t from;
    const char *to;
};
constexpr Fallback kFallbacks[] = {
    {0x0110, "D"},
    {0x0111, "d"},
    {0x0126, "H"},
    {0x0127, "h"},
    {0x0131, "i"},
    {0x0138, "k"},
    {0x0141, "L"},
    {0x0142, "l"},
    {0x0166, "T"},
    {0x0167, "t"},
    {0x0180, "b"},
    {0x0197, "I"},
    {0x01B5, "Z"},
    {0x01B6, "z"},
    {0x0248, "J"},
    {0x0249, "j"},
    {0x2010, "-"},
    {0x2011, "-"},
    {0x2012, "-"},
    {0x2015, "-"},
    {0x2032, "'"},
    {0x2033, "\""},
    {0x2035, "`"},
    {0x2044, "/"},
    {0x2212, "-"},
    {0x2215, "/"},
    {0x2217, "*"},
    {0x2223, "|"},
    {0x2264, "<="},
    {0x2265, ">="},
    {0x2260, "<>"},
    {0x2190, "<-"},
    {0x2192, "->"},
    {0x2194, "<->"},
    {0x21D2, "=>"},
    // Line and paragraph separators are line breaks, as the text edits treat them.
    {0x2028, "\n"},
    {0x2029, "\n"},
};

bool inCodePage(char32_t c)
{
    return c < 0x10000 && (c == u'?' || ansiByte(static_cast<char16_t>(c)) != '?');
}

bool allInCodePage(const QString &text)
{
    for (const QChar c : text)
        if (!inCodePage(c.unicode()))
            return false;
    return true;
}

// The code-page form of one character that the code page does not hold.
QString nearestForm(char32_t c)
{
    const QString one = QString::fromUcs4(&c, 1);
    // Accents and other combining marks are dropped, and so are joiners and other invisible
    // format characters (an emoji's variation selector, the joiner between emoji).
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
        category == QChar::Mark_SpacingCombining || category == QChar::Other_Format)
        return {};
    for (const Fallback &f : kFallbacks)
        if (f.from == c)
            return QString::fromLatin1(f.to);
    QString plain;
    for (const QChar d : one.normalized(QString::NormalizationForm_KD)) {
        const QChar::Category k = d.category();
        if (k != QChar::Mark_NonSpacing && k != QChar::Mark_Enclosing &&
            k != QChar::Mark_SpacingCombining)
            plain += d;
    }
    if (!plain.isEmpty() && plain != one && allInCodePage(plain))
        return plain;
    return QStringLiteral("?");
}

} // namespace

QString ansiForm(const QString &text, bool *replaced)
{
    if (replaced)
        *replaced = false;
    if (allInCodePage(text))
        return text;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    bool changed = false;
    for (qsizetype i = 0; i < composed.size(); ++i) {
        char32_t c = composed.at(i).unicode();
        if (composed.at(i).isHighSurrogate() && i + 1 < composed.size() &&
            composed.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(composed.at(i), composed.at(i + 1));
            ++i;
        }
        if (inCodePage(c)) {
            out += QChar(static_cast<char16_t>(c));
            continue;
        }
        changed = true;
        out += nearestForm(c);
    }
    // Composing alone (a letter and its accent typed apart) is no replacement the user needs to
    // hear of: the text looks the same.
    if (replaced)
        *replaced = changed;
    return out;
}

// The table is our own rather than the system converter's: that one substitutes the control
// character SUB (0x1A) for characters it cannot hold, and the files want a visible "?".
QString fromAnsi(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
    }
    return text;
}

std::string toAnsi(const QString &text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane is one "?", not one per surrogate half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes.push_back('?');
            ++i;
            continue;
        }
        bytes.push_back(ansiByte(c.unicode()));
    }
    return bytes;
}

} // namespace dayvex
