#pragma once

#include "platform/datetime.h"

#include <string>
#include <string_view>

namespace dayvex {

// What Dayvex changed of an item since its calendar text was last synced: the fields of the
// record that differ from what that text gave the record.
struct ItemChanges
{
    bool title = false;
    bool notes = false;
    bool start = false; // the day, or the time of day
    bool status = false;
    // Known only where Dayvex holds what the record cannot: an event's end (or a to-do's due
    // date) given anew, and the zone its times are written in. Where the end is not known, a
    // moved start keeps the item's length.
    bool end = false;
    bool due = false;
    bool zone = false;
};

// A new version of a server member that changes only what Dayvex changed: the member's last
// calendar text from the server, with the properties of each changed field taken from Dayvex's
// own calendar text of the item. Everything else (alarms, location, attendees, time zones, an
// unchanged title that the record holds cut or with characters it cannot hold, properties the
// parser cannot read...) stays as the server had it, line for line and byte for byte. A moved start
// keeps the zone the start was written in, and the item's length (an end moved by the same amount,
// a duration as it was; a to-do's due date moved alike). A to-do marked done gets its completion
// time (Dayvex's, or stamp, in UTC) and 100 percent. Every version counts its SEQUENCE up and says
// when it was made (LAST-MODIFIED, DTSTAMP). Falls back to Dayvex's text where the server's cannot
// be read.
std::string mergeIntoServerText(std::string_view serverText, std::string_view dayvexText,
                                const ItemChanges &changed, DateTime stamp);

} // namespace dayvex
