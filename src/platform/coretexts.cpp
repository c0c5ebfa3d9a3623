/*
 * Looks up the core's texts: each lookup asks the one translator held for the whole process and
 * falls back to the English source when none is installed or it gives nothing. fillText works
 * apart from the lookup, on whatever text it is handed.
 */
#include "platform/coretexts.h"

#include <utility>

namespace dayvex {

namespace {

TextTranslator &installed()
{
    static TextTranslator translator;
    return translator;
}

// Works in one pass, skipping each marker it has handled. Zero takes the plural: "%n file(s)"
// gives "0 files".
std::string englishCount(std::string_view source, int n)
{
    std::string text;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source.substr(i, 2) == "%n") {
            text += std::to_string(n);
            ++i;
        } else if (source.substr(i, 3) == "(s)") {
            if (n != 1)
                text += 's';
            i += 2;
        } else {
            text += source[i];
        }
    }
    return text;
}

} // namespace

void setTextTranslator(TextTranslator translator)
{
    installed() = std::move(translator);
}

std::string coreText(const char *context, const char *source)
{
    // -1 tells the translator that this text has no count.
    if (const TextTranslator &translate = installed())
        if (std::optional<std::string> text = translate(context, source, -1))
            return std::move(*text);
    return source;
}

std::string coreText(const char *context, const char *source, const char * /*disambiguation*/,
                     int n)
{
    if (const TextTranslator &translate = installed())
        if (std::optional<std::string> text = translate(context, source, n))
            return std::move(*text);
    return englishCount(source, n);
}

std::string fillText(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::size_t arg = static_cast<std::size_t>(next - '1');
        // With one argument, "%2" gives arg 1, not below the size 1, so it stays. Inserted
        // arguments are not searched for placeholders.
        if (text[i] == '%' && next >= '1' && next <= '9' && arg < args.size()) {
            filled += *(args.begin() + arg);
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

} // namespace dayvex
