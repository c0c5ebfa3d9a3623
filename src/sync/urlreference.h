#pragma once

#include <string>
#include <string_view>

namespace dayvex {

// A URI reference split as RFC 3986 (appendix B) splits it. What a part is missing is told
// apart from what it holds empty, since resolution treats the two differently.
struct UrlReference
{
    bool hasScheme = false;
    std::string scheme;
    bool hasAuthority = false;
    std::string authority;
    std::string path;
    bool hasQuery = false;
    std::string query;
    // The fragment is dropped: it never travels in a request.
};

UrlReference splitReference(std::string_view reference);

// The path with its "." and ".." segments removed (RFC 3986, 5.2.4).
std::string removeDotSegments(std::string_view path);

// The target of a reference resolved against an absolute base URL (RFC 3986, 5.2.2), without a
// fragment. A server names members by relative and absolute references alike; this is the one
// reading that every client and server agrees on.
std::string resolveReference(std::string_view base, std::string_view reference);

// The path with every percent-encoded byte decoded and then its dot segments removed: the form in
// which two paths are compared to know whether one lies inside the other, since a server may
// decode "%2e%2e" or "%2f" before it walks the path.
std::string comparablePath(std::string_view path);

} // namespace dayvex
