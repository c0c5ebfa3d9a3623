#pragma once

#include <string>
#include <string_view>

namespace dayvex {

// A new version of a server member that keeps what Dayvex does not hold: the member's last
// calendar text from the server (alarms, location, categories, attendees, time zones...) with the
// properties Dayvex does hold (title, notes, start and end, status, priority) taken from Dayvex's
// own calendar text of the item. Falls back to Dayvex's text where the server's cannot be read.
std::string mergeIntoServerText(std::string_view serverText, std::string_view dayvexText);

} // namespace dayvex
