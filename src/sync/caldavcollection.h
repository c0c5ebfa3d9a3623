#pragma once

#include "sync/httpclient.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dayvex {

// A member of the calendar as a listing names it: its path on the server and its ETag.
struct RemoteEntry
{
    std::string href;
    std::string etag;
};

// What changed in the calendar since a sync token. A complete listing names every member, so
// whatever the caller knows that it does not name is gone; a partial one names the changed
// members and the removed ones.
struct RemoteListing
{
    bool complete = false;
    std::vector<RemoteEntry> present;
    std::vector<std::string> removed;
    std::string token; // empty when the server keeps no sync tokens
};

struct RemoteItem
{
    std::string href;
    std::string etag;
    std::string data; // the calendar text; empty with missing or tooLarge
    bool missing = false;
    bool tooLarge = false; // larger than kMaxMemberBytes: not taken
};

struct PutOutcome
{
    bool done = false;    // false: the precondition failed (the member changed or exists)
    bool refused = false; // the server will not store this item (400, 403, 409, 413, 415, 422)
    std::string etag;     // the new ETag, when the server sent one
};

// One calendar collection of a CalDAV server (RFC 4791), reached through an HttpClient. Answers
// that are errors throw ESyncError with a message for the user; the precondition failures of
// PUT and DELETE are returned, since the sync settles them.
//
// Every member address a server names is resolved against the collection's URL (RFC 3986) and
// used only where it stays on the collection's scheme, host and port and inside its path: a
// server cannot lead the sync to write, delete or send the login anywhere else. The others are
// left alone and kept in outsideMembers() for the summary.
class CalDavCollection final
{
public:
    // url: the collection's full address, ending in "/".
    CalDavCollection(HttpClient &http, std::string url, std::string user, bool syncTokens = true);

    const std::string &url() const { return url_; }
    // The collection's path on the server, as hrefs begin.
    const std::string &path() const { return path_; }

    // Checks that the collection exists and is a calendar; throws ESyncError otherwise.
    void check();
    // The changes since token (empty: the whole calendar).
    RemoteListing changesSince(const std::string &token);
    // The calendar texts of the members, fetched in batches.
    std::vector<RemoteItem> fetch(const std::vector<std::string> &hrefs);
    // Writes a member: with an ETag only over that version, without one only where none is.
    PutOutcome put(const std::string &href, const std::string &data, const std::string &ifMatch);
    // Removes a member unless it changed since etag. True when it is gone (or was already).
    bool remove(const std::string &href, const std::string &etag);

    // The href of a new member named after a UID.
    std::string hrefFor(const std::string &name) const;

    // The path of the member an href names, resolved against the collection's URL: the
    // collection's own path() for the collection itself, none for an address outside it.
    std::optional<std::string> memberPath(const std::string &href) const;

    // The hrefs, as the server wrote them, that named something outside the collection.
    const std::set<std::string> &outsideMembers() const { return outside_; }
    // The members that fetch() left on the server as too large.
    const std::set<std::string> &tooLargeMembers() const { return tooLarge_; }

    // The number of members fetched per request.
    static constexpr std::size_t kFetchBatch = 250;
    // The largest member taken ("10 MB"); the XML reader takes no longer text either.
    static constexpr std::size_t kMaxMemberBytes = 10'000'000;

private:
    HttpResponse send(const std::string &method, const std::string &href,
                      std::vector<std::pair<std::string, std::string>> headers, std::string body);
    // Throws the message for an error status of a request.
    [[noreturn]] void fail(const HttpResponse &response, const std::string &what) const;
    RemoteListing listAll();
    void fetchBatch(const std::vector<std::string> &paths, std::vector<RemoteItem> &items);

    HttpClient &http_;
    std::string url_;
    UrlParts base_;
    std::string origin_;
    std::string path_;
    std::string comparablePath_; // path_ as memberPath compares paths
    std::set<std::string> outside_;
    std::set<std::string> tooLarge_;
    std::string user_;
    bool syncCollection_ = true;
};

} // namespace dayvex
