#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace dayvex {

// Records and journal files hold code-page 1252 bytes; windows hold QString. These convert at
// the window boundary; a character 1252 cannot hold becomes "?".
QString fromAnsi(std::string_view bytes);
std::string toAnsi(const QString &text);

} // namespace dayvex
