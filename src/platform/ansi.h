#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace dayvex {

// Records and journal files hold code-page 1252 bytes; windows hold QString. These convert at
// the window boundary; a character 1252 cannot hold becomes "?".
QString fromAnsi(std::string_view bytes);
std::string toAnsi(const QString &text);

// The nearest form of `text` that code page 1252 can hold, so that what the user sees is what
// is stored. Characters of the code page stay as they are; a letter and its combining accent
// become the composed letter; an accented letter the code page lacks keeps its base letter
// ("ł" gives "l", "ő" gives "o"); compatibility forms give their plain letters ("ﬁ" gives
// "fi"); a few signs get their usual stand-ins (the minus sign gives "-"); combining marks and
// invisible joiners left over are dropped; anything else, an emoji say, becomes one "?".
// `replaced` is set when anything changed.
QString ansiForm(const QString &text, bool *replaced = nullptr);

} // namespace dayvex
