/*
 * Splits URI references into parts, resolves one against a base and reduces paths to a form for
 * comparison. resolveReference splits both inputs with splitReference, takes each part of the
 * target from one or the other, and joins them again. Paths built from the reference go through
 * removeDotSegments, which comparablePath also runs after decoding. The has flags carry the
 * difference between an absent part and an empty one from the split to the joined text.
 */
#include "sync/urlreference.h"

namespace dayvex {

UrlReference splitReference(std::string_view reference)
{
    UrlReference parts;
    std::string_view rest = reference;
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos)
        rest = rest.substr(0, hash);
    // A scheme is what comes before the first ":" when no "/", "?" or "#" comes before it.
    const std::size_t colon = rest.find(':');
    // With no "/" or "?" the search gives npos, which is greater than any colon position, so
    // "mailto:x" has a scheme while "a/b:c" has none.
    if (colon != std::string_view::npos && colon > 0 && rest.find_first_of("/?") > colon) {
        parts.hasScheme = true;
        parts.scheme = std::string(rest.substr(0, colon));
        rest = rest.substr(colon + 1);
    }
    if (rest.substr(0, 2) == "//") {
        rest = rest.substr(2);
        const std::size_t end = rest.find_first_of("/?");
        parts.hasAuthority = true;
        parts.authority = std::string(rest.substr(0, end));
        // substr throws when asked to start at npos, so an authority that runs to the end leaves
        // an empty rest instead.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    const std::size_t question = rest.find('?');
    parts.path = std::string(rest.substr(0, question));
    if (question != std::string_view::npos) {
        parts.hasQuery = true;
        parts.query = std::string(rest.substr(question + 1));
    }
    return parts;
}

std::string removeDotSegments(std::string_view path)
{
    std::string input(path);
    std::string output;
    // Takes back the last segment with its "/": "/a/b" becomes "/a", and an output without a "/"
    // becomes empty, so ".." at the root climbs no higher.
    const auto dropLastSegment = [&output] {
        const std::size_t slash = output.rfind('/');
        output.erase(slash == std::string::npos ? 0 : slash);
    };
    while (!input.empty()) {
        if (input.rfind("../", 0) == 0) {
            input.erase(0, 3);
        } else if (input.rfind("./", 0) == 0 || input.rfind("/./", 0) == 0) {
            input.erase(0, 2); // "./" goes, and "/./" becomes "/"
        } else if (input == "/.") {
            input = "/";
        } else if (input.rfind("/../", 0) == 0) {
            input.erase(0, 3);
            dropLastSegment();
        } else if (input == "/..") {
            input = "/";
            dropLastSegment();
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            // The first segment, with its leading "/", moves to the output.
            const std::size_t next = input.find('/', 1);
            // The search starts at 1 to pass over the leading "/"; with no further "/" it gives
            // npos, which moves everything and ends the loop. "/a/b/../c" outputs "/a/b", falls
            // back to "/a" at "/../" and ends as "/a/c".
            output += input.substr(0, next);
            input.erase(0, next);
        }
    }
    return output;
}

std::string resolveReference(std::string_view base, std::string_view reference)
{
    const UrlReference b = splitReference(base);
    const UrlReference r = splitReference(reference);
    UrlReference t;
    if (r.hasScheme) {
        t = r;
        t.path = removeDotSegments(r.path);
    } else {
        t.hasScheme = b.hasScheme;
        t.scheme = b.scheme;
        if (r.hasAuthority) {
            t.hasAuthority = true;
            t.authority = r.authority;
            t.path = removeDotSegments(r.path);
            t.hasQuery = r.hasQuery;
            t.query = r.query;
        } else {
            t.hasAuthority = b.hasAuthority;
            t.authority = b.authority;
            // An empty path keeps the base path as it stands, and the base query too unless the
            // reference has its own; a bare "?" counts as one.
            if (r.path.empty()) {
                t.path = b.path;
                t.hasQuery = r.hasQuery || b.hasQuery;
                t.query = r.hasQuery ? r.query : b.query;
            } else {
                if (r.path.front() == '/') {
                    t.path = removeDotSegments(r.path);
                } else {
                    // Merged with the base path up to its last "/".
                    std::string merged;
                    if (b.hasAuthority && b.path.empty())
                        merged = "/" + r.path;
                    else
                        merged = b.path.substr(0, b.path.rfind('/') + 1) + r.path;
                    // Base path "/a/b" and reference "../c" merge to "/a/../c", which becomes
                    // "/c". A base path without a "/" adds nothing, since npos + 1 is 0.
                    t.path = removeDotSegments(merged);
                }
                t.hasQuery = r.hasQuery;
                t.query = r.query;
            }
        }
    }
    std::string out;
    if (t.hasScheme)
        out += t.scheme + ":";
    if (t.hasAuthority)
        out += "//" + t.authority;
    out += t.path;
    if (t.hasQuery)
        out += "?" + t.query;
    return out;
}

std::string comparablePath(std::string_view path)
{
    const auto hexValue = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string decoded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Decoding is a single pass: "%252e" becomes "%2e" and is not decoded again. A "%" without
        // two hex digits after it stays as it is.
        if (path[i] == '%' && i + 2 < path.size() && hexValue(path[i + 1]) >= 0 &&
            hexValue(path[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(path[i + 1]) * 16 + hexValue(path[i + 2]));
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    return removeDotSegments(decoded);
}

} // namespace dayvex
