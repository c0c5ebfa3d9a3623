// A CalDAV server's answer: any bytes as a WebDAV multistatus, and every member address in it
// (and the bytes themselves as one address) resolved against the calendar.
//
// Properties:
// - the reader takes the answer or throws ESyncError, nothing else;
// - an address taken as a member lies inside the calendar once decoded and walked, on the
//   calendar's own scheme, host and port, and the request made of it reaches that server;
// - a member's path names itself: taken again, it gives the same path.
#include "fuzzsupport.h"

#include "sync/caldavcollection.h"
#include "sync/davxml.h"
#include "sync/httpclient.h"
#include "sync/syncerror.h"
#include "sync/urlreference.h"

#include <string>
#include <vector>

using namespace dayvex;

namespace {

void checkMember(const CalDavCollection &calendar, const std::string &href)
{
    const std::optional<std::string> path = calendar.memberPath(href);
    if (!path)
        return;
    FUZZ_CHECK(!path->empty() && path->front() == '/');
    FUZZ_CHECK(calendar.memberPath(*path) == path);
    if (*path != calendar.path()) {
        const std::string walked = comparablePath(path->substr(0, path->find('?')));
        FUZZ_CHECK(walked.rfind(comparablePath(calendar.path()), 0) == 0);
        FUZZ_CHECK(walked.size() > calendar.path().size());
    }
    try {
        const UrlParts request = splitUrl("https://dav.example.com:8443" + *path);
        FUZZ_CHECK(sameOrigin(request, splitUrl(calendar.url())));
    } catch (const ESyncError &) {
        FUZZ_CHECK(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // No request is ever sent: the client only has to exist for the collection.
    static HttpClient http("alice", "secret");
    static const CalDavCollection calendar(http, "https://dav.example.com:8443/alice/cal/",
                                           "alice");
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> hrefs = {text};
    try {
        const DavMultistatus answer = parseMultistatus(text, "the fuzzed answer");
        for (const DavResponse &response : answer.responses)
            hrefs.push_back(response.href);
    } catch (const ESyncError &) {
        // Not a multistatus: the addresses are still fuzzed through the text itself.
    }
    for (const std::string &href : hrefs)
        checkMember(calendar, href);
    return 0;
}
