// Member addresses: references resolved as RFC 3986 says, and the rule that keeps the sync
// inside its calendar on its own server.
#include "sync/caldavcollection.h"
#include "sync/httpclient.h"
#include "sync/urlreference.h"

#include <gtest/gtest.h>

namespace dayvex::test {
namespace {

TEST(UrlReference, ResolvesTheExamplesOfTheStandard)
{
    // RFC 3986, 5.4.1 and 5.4.2, against its base.
    const char *base = "http://a/b/c/d;p?q";
    // Each pair is a reference and its expected target. For "../g" the base path up to its last
    // slash gives /b/c/../g, which reduces to /b/g; surplus ".." steps stop at the root. Dots
    // after a "?" belong to the query and stay as they are. Fragments are dropped from the result,
    // so "#s" gives the base itself.
    const std::pair<const char *, const char *> cases[] = {
        {"g:h", "g:h"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q"},
        {"g#s", "http://a/b/c/g"},
        {";x", "http://a/b/c/;x"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"http:g", "http:g"},
    };
    // The reference is added to the failure text, as the line number is the same for every row.
    for (const auto &[reference, target] : cases)
        EXPECT_EQ(resolveReference(base, reference), target) << reference;
}

TEST(UrlReference, ComparablePathsDecodeBeforeTheyWalk)
{
    // The order matters: /cal/a%2F..%2F..%2Fx decodes to /cal/a/../../x, where the two steps up
    // remove a and cal and leave /x. Walked before decoding, it would look like one harmless
    // segment below /cal/. A percent sign without two hex digits after it stays as written.
    const std::pair<const char *, const char *> cases[] = {
        {"/cal/a.ics", "/cal/a.ics"},
        {"/cal/%2e%2e/x", "/x"},
        {"/cal/%2E%2E/x", "/x"},
        {"/cal/a%2F..%2F..%2Fx", "/x"},
        {"/cal/my%20day.ics", "/cal/my day.ics"},
        {"/cal/100%", "/cal/100%"},
        {"/cal/%zz", "/cal/%zz"},
    };
    for (const auto &[path, walked] : cases)
        EXPECT_EQ(comparablePath(path), walked) << path;
}

// Runs memberPath over many spellings of an address. It gives back the path, with its query, for
// an address inside the calendar, and no value for one outside.
TEST(CalDavMemberPath, OnlyMembersInsideTheCalendarOnItsServerAreTaken)
{
    HttpClient http("alice", "secret");
    const CalDavCollection cal(http, "http://127.0.0.1:5232/alice/cal/", "alice");
    const std::pair<const char *, const char *> cases[] = {
        // Inside, however the server writes them; "" marks the calendar itself.
        {"/alice/cal/a.ics", "/alice/cal/a.ics"},
        {"a.ics", "/alice/cal/a.ics"},
        {"./a.ics", "/alice/cal/a.ics"},
        {"1/cal/hop.ics", "/alice/cal/1/cal/hop.ics"},
        {"http://127.0.0.1:5232/alice/cal/a.ics", "/alice/cal/a.ics"},
        {"HTTP://127.0.0.1:5232/alice/cal/a.ics", "/alice/cal/a.ics"},
        {"//127.0.0.1:5232/alice/cal/a.ics", "/alice/cal/a.ics"},
        {"/alice/cal/a.ics?v=2#top", "/alice/cal/a.ics?v=2"},
        {"/alice/cal/", ""},
        {"/alice/cal", ""},
        {"http://127.0.0.1:5232/alice/cal/", ""},
        // Outside: above it, beside it, or on another scheme, host or port.
        {"/alice/cal/../bob/cal/x.ics", nullptr},
        {"../bob/x.ics", nullptr},
        {"/alice/cal/%2e%2e/x.ics", nullptr},
        {"/alice/cal/a%2f..%2f..%2fx.ics", nullptr},
        {"/alice/calendar/x.ics", nullptr},
        {"/alice/", nullptr},
        {"/", nullptr},
        {"http://127.0.0.11:5232/alice/cal/x.ics", nullptr},
        {"//127.0.0.11:5232/alice/cal/x.ics", nullptr},
        {"http://127.0.0.1:52321/alice/cal/x.ics", nullptr},
        {"http://127.0.0.1/alice/cal/x.ics", nullptr},
        {"https://127.0.0.1:5232/alice/cal/x.ics", nullptr},
        {"mailto:alice@example.com", nullptr},
        {"http://alice@127.0.0.1:5232/alice/cal/x.ics", nullptr},
    };
    for (const auto &[href, path] : cases) {
        const std::optional<std::string> member = cal.memberPath(href);
        // The null check has to come first, because the next branch reads the first character of
        // path.
        if (!path)
            EXPECT_FALSE(member) << href << " was taken as " << member.value_or("");
        else if (!*path)
            EXPECT_EQ(member, cal.path()) << href;
        else
            EXPECT_EQ(member, std::string(path)) << href;
    }
    // A default port is the same port as the one written out.
    const CalDavCollection plain(http, "http://127.0.0.1/cal/", "alice");
    // Without a port in its address, the collection is on port 80, the default for http, so naming
    // that port must not make it another server.
    EXPECT_EQ(plain.memberPath("http://127.0.0.1:80/cal/a.ics"), std::string("/cal/a.ics"));
    // Glued to the server's address, this one would name the host 127.0.0.11.
    EXPECT_EQ(plain.memberPath("1/cal/hop.ics"), std::string("/cal/1/cal/hop.ics"));
    // Resolves to /cal/1/../../x.ics, which is /x.ics: the first step up only undoes the 1, the
    // second leaves the calendar.
    EXPECT_FALSE(plain.memberPath("1/../../x.ics"));
}

} // namespace
} // namespace dayvex::test
