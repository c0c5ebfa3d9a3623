#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dayvex {

// Code page 1252 is the encoding of every text the data and journal files hold; the outside
// world (terminals, calendar files) speaks UTF-8. These convert between the two without Qt.

// 1252 bytes as UTF-8. The five bytes the code page leaves undefined become "?".
std::string ansiToUtf8(std::string_view ansi);
// The same, appended to out. For a terminal, control bytes other than the tab become "?" too,
// so that a stored text can never steer it.
void appendAnsiAsUtf8(std::string &out, std::string_view ansi, bool forTerminal);

// UTF-8 as 1252 bytes. A character the code page cannot hold becomes its nearest 1252 form
// where there is an obvious one (a letter without its accent: "ł" gives "l", "ő" gives "ö"),
// otherwise "?"; a byte sequence that is no UTF-8 counts as one such character. When
// `replaced` is given it receives the number of characters so replaced.
std::string utf8ToAnsi(std::string_view utf8, std::size_t *replaced = nullptr);

} // namespace dayvex
