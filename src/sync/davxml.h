#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// One response element of a WebDAV multistatus answer (RFC 4918), with the properties a sync
// reads.
struct DavResponse
{
    std::string href;         // as sent, percent-encoding and all
    int status = 200;         // the response's own status, or that of the propstat with the
                              // properties; 404 marks a member that is gone
    std::string etag;         // DAV:getetag
    std::string calendarData; // CALDAV:calendar-data
    bool isCollection = false;
    bool isCalendar = false;
};

struct DavMultistatus
{
    std::vector<DavResponse> responses;
    std::string syncToken; // DAV:sync-token of a sync-collection answer
};

// Parses a multistatus body. Throws ESyncError (naming `what`, the request it answers) for a text
// that is not WebDAV XML. External entities and DTDs are never loaded.
DavMultistatus parseMultistatus(std::string_view xml, const std::string &what);

// True when an error body names the given DAV: precondition, e.g. "valid-sync-token".
bool hasDavPrecondition(std::string_view xml, const std::string &name);

// The text escaped for an XML element's content.
std::string xmlEscape(std::string_view text);

} // namespace dayvex
