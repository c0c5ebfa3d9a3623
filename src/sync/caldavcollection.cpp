/*
 * Talks to one CalDAV calendar over HTTP: it checks that the address is a calendar, lists its
 * members or what changed since a token, and fetches, stores and deletes items. Requests leave
 * through send(), and addresses from the caller or from a server's answer go through memberPath(),
 * which gives a path inside the collection or nothing. A status that an operation does not handle
 * itself goes to fail(), which throws ESyncError. outside_ and tooLarge_ gather, across calls, the
 * addresses left out. changesSince() may clear syncCollection_, and from then on it lists in full.
 */
#include "sync/caldavcollection.h"

#include "sync/davxml.h"
#include "sync/syncerror.h"
#include "sync/urlreference.h"

namespace dayvex {

namespace {

constexpr const char *kXmlType = "application/xml; charset=utf-8";

bool success(long status)
{
    return status >= 200 && status <= 299;
}

} // namespace

CalDavCollection::CalDavCollection(HttpClient &http, std::string url, std::string user,
                                   bool syncTokens)
    : http_(http)
    , url_(std::move(url))
    , user_(std::move(user))
    , syncCollection_(syncTokens)
{
    // The closing slash makes the prefix test in memberPath() stop at a folder boundary: with
    // "/cal/" as the prefix, "/cal-old/a.ics" does not pass as a member, as it would with "/cal".
    if (url_.empty() || url_.back() != '/')
        url_ += '/';
    base_ = splitUrl(url_);
    origin_ = base_.origin;
    path_ = base_.path;
    // Only the part before a query is compared; path_ itself keeps the address as it was given,
    // for use in requests.
    comparablePath_ = comparablePath(path_.substr(0, path_.find('?')));
}

// Compares in the form comparablePath() gives but returns the path as the server spelled it, so
// later requests use the server's own name. The collection itself comes back as path_, which
// callers test for to tell it from a member.
std::optional<std::string> CalDavCollection::memberPath(const std::string &href) const
{
    // Servers name members by full address, by path or relative to the collection; the sync
    // keeps paths, and only those of this server inside the collection.
    UrlParts target;
    try {
        target = splitUrl(resolveReference(url_, href));
    } catch (const ESyncError &) {
        return std::nullopt; // not http(s) at all
    }
    if (!sameOrigin(target, base_))
        return std::nullopt;
    const std::string walked = comparablePath(target.path.substr(0, target.path.find('?')));
    // A server may name the collection without its closing slash, so "/cal" counts as "/cal/"
    // here.
    if (walked == comparablePath_ || walked + "/" == comparablePath_)
        return path_;
    // A member is strictly longer than the collection's path and starts with it; a path that
    // merely shares a few leading characters is turned away.
    if (walked.size() <= comparablePath_.size() ||
        walked.compare(0, comparablePath_.size(), comparablePath_) != 0)
        return std::nullopt;
    return target.path;
}

std::string CalDavCollection::hrefFor(const std::string &name) const
{
    return path_ + name + ".ics";
}

HttpResponse CalDavCollection::send(const std::string &method, const std::string &href,
                                    std::vector<std::pair<std::string, std::string>> headers,
                                    std::string body)
{
    // Only addresses inside the collection are ever asked for: the last guard of the rule that
    // put() and remove() apply before they come here.
    const std::optional<std::string> target = memberPath(href);
    // Throws rather than skips, since callers that can meet a foreign address have sorted it out
    // by now. Sending it would carry a request to a place outside the calendar.
    if (!target)
        throw ESyncError("The sync refused to send " + method + " to " + href +
                         ", which lies outside the calendar " + url_);
    HttpRequest request;
    request.method = method;
    // The address is rebuilt from this collection's own origin and the checked path, so a relative
    // or a full href ends up in the same form.
    request.url = origin_ + *target;
    request.headers = std::move(headers);
    request.body = std::move(body);
    return http_.send(request);
}

// Every branch throws, so callers need no return after it. what is a verb phrase that completes
// the sentences below, such as "list the calendar ...".
void CalDavCollection::fail(const HttpResponse &response, const std::string &what) const
{
    const std::string code = " (HTTP " + std::to_string(response.status) + ")";
    switch (response.status) {
    case 401:
        // A 401 has two meanings: no login went out, which gets the reason LoginWanted so that the
        // caller can tell it apart, or one went out and was turned down.
        if (!response.loginSent)
            throw ESyncError("The server at " + origin_ +
                                 " asks for a login, and there is no password for user " + user_ +
                                 code,
                             ESyncError::Reason::LoginWanted);
        throw ESyncError("The server refused the login of user " + user_ +
                         ": check the user name and the password" + code);
    case 403:
        throw ESyncError("The server does not let user " + user_ + " " + what + code);
    case 404:
        throw ESyncError("There is no calendar at " + url_ + " on the server" + code);
    default:
        if (response.status >= 500)
            throw ESyncError("The server failed to " + what + code);
        throw ESyncError("The server refused to " + what + code);
    }
}

// Asks about the collection alone (Depth 0) and returns quietly only when the answer names it and
// marks it as a calendar; everything else throws.
void CalDavCollection::check()
{
    const std::string what = "read the calendar " + url_;
    const HttpResponse r = send("PROPFIND", path_, {{"Depth", "0"}, {"Content-Type", kXmlType}},
                                "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/>"
                                "</d:prop></d:propfind>");
    if (r.status != 207)
        fail(r, what);
    const DavMultistatus m = parseMultistatus(r.body, "PROPFIND " + url_);
    // The href is compared through memberPath(), so an answer that gives the full address or lacks
    // the closing slash still matches.
    for (const DavResponse &response : m.responses)
        if (memberPath(response.href) == path_) {
            if (!response.isCalendar)
                throw ESyncError(url_ + " is not a calendar on the server");
            return;
        }
    throw ESyncError("The server's answer to PROPFIND " + url_ + " does not name the calendar");
}

// Lists the collection and its direct members (Depth 1) with their ETags. No token is set, and
// complete is true, so an item absent from present is absent from the calendar.
RemoteListing CalDavCollection::listAll()
{
    const HttpResponse r = send("PROPFIND", path_, {{"Depth", "1"}, {"Content-Type", kXmlType}},
                                "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/>"
                                "<d:resourcetype/></d:prop></d:propfind>");
    if (r.status != 207)
        fail(r, "list the calendar " + url_);
    const DavMultistatus m = parseMultistatus(r.body, "PROPFIND " + url_);
    RemoteListing listing;
    listing.complete = true;
    for (const DavResponse &response : m.responses) {
        const std::optional<std::string> href = memberPath(response.href);
        if (!href) {
            outside_.insert(response.href);
            continue;
        }
        // A Depth 1 answer includes the collection itself, which is no item; neither are folders
        // inside it or entries reported as 404.
        if (response.isCollection || *href == path_ || response.status == 404)
            continue;
        listing.present.push_back({*href, response.etag});
    }
    return listing;
}

// Asks for the changes after token, or for the whole calendar when token is empty. Falls back to
// listAll() when the server does not answer the report with 207, and restarts without a token when
// the server has dropped it.
RemoteListing CalDavCollection::changesSince(const std::string &token)
{
    if (!syncCollection_)
        return listAll();
    const std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                             "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" +
                             xmlEscape(token) +
                             "</d:sync-token><d:sync-level>1</d:sync-level>"
                             "<d:prop><d:getetag/></d:prop></d:sync-collection>";
    const HttpResponse r = send("REPORT", path_, {{"Content-Type", kXmlType}}, body);
    if (r.status == 207) {
        const DavMultistatus m = parseMultistatus(r.body, "REPORT sync-collection " + url_);
        RemoteListing listing;
        // Without a token the server reports every member, so absence means deletion; with one,
        // only the hrefs in removed are gone and unnamed items are unchanged.
        listing.complete = token.empty();
        listing.token = m.syncToken;
        for (const DavResponse &response : m.responses) {
            const std::optional<std::string> href = memberPath(response.href);
            if (!href) {
                outside_.insert(response.href);
                continue;
            }
            if (*href == path_ || response.isCollection)
                continue;
            // In a sync report, 404 on a member is how the server says that it was deleted since
            // the token.
            if (response.status == 404)
                listing.removed.push_back(*href);
            else
                listing.present.push_back({*href, response.etag});
        }
        return listing;
    }
    // A wrong login or a missing calendar would fail the full listing too, so it is reported at
    // once.
    if (r.status == 401 || r.status == 404)
        fail(r, "read the calendar " + url_);
    // The retry passes an empty token, which this condition excludes, so the call recurses at most
    // once.
    if (!token.empty() && (r.status == 403 || r.status == 409) &&
        hasDavPrecondition(r.body, "valid-sync-token"))
        return changesSince({}); // the token ran out: start over from the whole calendar
    // No sync-collection here: compare ETags of a full listing instead.
    syncCollection_ = false;
    return listAll();
}

// Fetches the items in runs of at most kFetchBatch. Hrefs outside the collection, or naming the
// collection itself, are dropped without an entry, so the result can be shorter than hrefs.
std::vector<RemoteItem> CalDavCollection::fetch(const std::vector<std::string> &hrefs)
{
    std::vector<std::string> paths;
    for (const std::string &href : hrefs)
        if (const std::optional<std::string> path = memberPath(href); path && *path != path_)
            paths.push_back(*path);
    std::vector<RemoteItem> items;
    for (std::size_t at = 0; at < paths.size(); at += kFetchBatch) {
        const std::size_t end = std::min(paths.size(), at + kFetchBatch);
        fetchBatch(std::vector<std::string>(paths.begin() + static_cast<std::ptrdiff_t>(at),
                                            paths.begin() + static_cast<std::ptrdiff_t>(end)),
                   items);
    }
    return items;
}

// Appends to items what one multiget returns for paths, calling itself on halves when the answer
// is too large. paths must not be empty, which the loop in fetch() ensures.
void CalDavCollection::fetchBatch(const std::vector<std::string> &paths,
                                  std::vector<RemoteItem> &items)
{
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                       "<c:calendar-multiget xmlns:d=\"DAV:\" "
                       "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                       "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
    for (const std::string &path : paths)
        body += "<d:href>" + xmlEscape(path) + "</d:href>";
    body += "</c:calendar-multiget>";
    // A member over the limit makes the whole answer unreadable (or too long): the batch is
    // halved until that member is alone, and only it is left out.
    bool tooLarge = false;
    DavMultistatus m;
    try {
        const HttpResponse r =
            send("REPORT", path_, {{"Depth", "1"}, {"Content-Type", kXmlType}}, body);
        if (r.status != 207)
            fail(r, "send the items of " + url_);
        try {
            m = parseMultistatus(r.body, "REPORT calendar-multiget " + url_);
        } catch (const ESyncError &) {
            if (r.body.size() <= kMaxMemberBytes)
                throw; // junk, since no member in it can be too large
            tooLarge = true;
        }
    } catch (const ESyncError &e) {
        if (e.reason() != ESyncError::Reason::AnswerTooLong)
            throw;
        tooLarge = true;
    }
    if (tooLarge) {
        // Ends the halving: a single path whose answer is still too large gets an entry with no
        // data, marked tooLarge, so the caller learns why it is empty.
        if (paths.size() == 1) {
            RemoteItem item;
            item.href = paths.front();
            item.tooLarge = true;
            tooLarge_.insert(item.href);
            items.push_back(std::move(item));
            return;
        }
        // Five paths split into two and three, then into one and one, and one and two. With two or
        // more paths both halves hold at least one, so the halving ends.
        const auto middle = paths.begin() + static_cast<std::ptrdiff_t>(paths.size() / 2);
        fetchBatch(std::vector<std::string>(paths.begin(), middle), items);
        fetchBatch(std::vector<std::string>(middle, paths.end()), items);
        return;
    }
    for (DavResponse &response : m.responses) {
        const std::optional<std::string> href = memberPath(response.href);
        if (!href || *href == path_) {
            if (!href)
                outside_.insert(response.href);
            continue;
        }
        RemoteItem item;
        item.href = *href;
        item.etag = response.etag;
        // An answer that could be read may still hold a member over the limit; its data is left
        // out while its ETag is kept.
        if (response.calendarData.size() > kMaxMemberBytes) {
            item.tooLarge = true;
            tooLarge_.insert(item.href);
        } else {
            item.data = std::move(response.calendarData);
            // Reads item.data because the response's text has just been moved away. A 200 without
            // calendar data counts as missing, like a 404.
            item.missing = response.status == 404 || (response.status == 200 && item.data.empty());
        }
        items.push_back(std::move(item));
    }
}

// Stores one item under a condition, so that a change made on the server meanwhile is not
// overwritten. A refusal of this one item comes back in the outcome; other failures throw.
PutOutcome CalDavCollection::put(const std::string &href, const std::string &data,
                                 const std::string &ifMatch)
{
    std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Type", "text/calendar; charset=utf-8"}};
    // With no ETag the item is meant to be new, and "If-None-Match: *" makes the server refuse
    // when something is already there. With one, the server replaces only that exact version.
    if (ifMatch.empty())
        headers.emplace_back("If-None-Match", "*");
    else
        headers.emplace_back("If-Match", ifMatch);
    // An item the sync knows by an address outside the calendar (kept by an earlier version)
    // is never written there.
    if (!memberPath(href))
        return {false, true, {}};
    const HttpResponse r = send("PUT", href, std::move(headers), data);
    // The condition did not hold, so nothing was stored; the default outcome lets the caller tell
    // this from a refusal.
    if (r.status == 412)
        return {};
    // An item this server will not take (too large, a property it rejects) must not stop the
    // sync of every other item.
    for (long refusedStatus : {400L, 403L, 409L, 413L, 415L, 422L})
        if (r.status == refusedStatus)
            return {false, true, {}};
    if (!success(r.status))
        fail(r, "store the item " + href);
    // The ETag is passed on as the server gave it.
    return {true, false, r.etag};
}

// Returns true when the item is gone from the calendar, false when the server holds another
// version than etag names. An empty etag deletes whatever version is there.
bool CalDavCollection::remove(const std::string &href, const std::string &etag)
{
    std::vector<std::pair<std::string, std::string>> headers;
    if (!etag.empty())
        headers.emplace_back("If-Match", etag);
    // Nothing of the calendar is at an address outside it: there is nothing to delete.
    if (!memberPath(href))
        return true;
    const HttpResponse r = send("DELETE", href, std::move(headers), {});
    if (r.status == 412)
        return false;
    // A 404 means the item was already gone, which is the result wanted, so repeating a delete
    // does no harm.
    if (r.status == 404 || success(r.status))
        return true;
    fail(r, "delete the item " + href);
}

} // namespace dayvex
