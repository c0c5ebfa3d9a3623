#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace dayvex {

// The words the core puts before people (list headers, the backup and restore reports, the
// import summary) are English, and they are the keys of the program's translations. The window
// program installs a translator that gives them in the interface language; without one (the
// terminal program, the core's own tests) every text is the English exactly as written.
//
// The translation tools read coreText() as Qt's translate(), so every call spells its context
// and its text as string literals; a text chosen before the call is marked where it is written
// with DAYVEX_TEXT_NOOP, which they read as QT_TRANSLATE_NOOP.
#define DAYVEX_TEXT_NOOP(context, source) source

// The translation of source in context, in code page 1252 as the core's texts are; with n >= 0
// source counts n ("%n appointment(s)") and the translation has "%n" replaced by n. An empty
// optional keeps the English.
using TextTranslator =
    std::function<std::optional<std::string>(const char *context, const char *source, int n)>;

// Replaces the installed translator; an empty one brings the English back.
void setTextTranslator(TextTranslator translator);

// The text in the interface language.
std::string coreText(const char *context, const char *source);
// A text with a count. In English "%n" becomes n and "(s)" is dropped for one and is "s"
// otherwise: "%n appointment(s)" gives "1 appointment" and "2 appointments".
std::string coreText(const char *context, const char *source, const char *disambiguation, int n);

// Puts args in place of "%1" to "%9"; a placeholder without its argument stays as it is.
std::string fillText(std::string_view text, std::initializer_list<std::string_view> args);

} // namespace dayvex
