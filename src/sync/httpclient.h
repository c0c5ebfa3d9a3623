#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace dayvex {

struct HttpRequest
{
    std::string method; // "PROPFIND", "REPORT", "GET", "PUT", "DELETE", ...
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResponse
{
    long status = 0;
    std::string body;
    std::string etag;       // the ETag header, as sent (quotes included); empty when none came
    bool loginSent = false; // the request carried the user's login
};

struct HttpOptions
{
    long connectTimeoutSeconds = 15;
    // A request that moves no byte for this long has timed out.
    long idleTimeoutSeconds = 120;
    // The longest all the requests of one client may take together, counted from its creation:
    // the deadline of a whole sync, which a server that answers slowly but never idles would
    // otherwise hold (and with it the data folder's lock) for ever. 0: none.
    long deadlineSeconds = 30 * 60;
    // A file of certificates trusted besides the system's store (a server with a certificate of
    // its own); empty for the system's store alone.
    std::string caFile;
    // The largest answer taken; a longer one is a junk answer.
    std::size_t maxResponseBytes = 512u << 20;
};

// True for the addresses of this machine itself: plain HTTP is allowed to them only, since
// nothing of what travels there leaves the machine.
bool isLoopbackHost(const std::string &host);

// The parts of an http or https URL that the sync needs.
struct UrlParts
{
    std::string scheme; // "http" or "https", lower case
    std::string host;   // without brackets for an IPv6 address
    std::string origin; // scheme://host[:port], as written
    int port = 0;       // the port, or the scheme's own where none is written
    std::string path;   // starts with "/"; the query and fragment, where there are any, follow
};
// Throws ESyncError for a URL that is not http(s), has no host or a port that is no port.
UrlParts splitUrl(const std::string &url);

// True when two URLs reach the same server the same way: scheme, host (in any case) and port.
bool sameOrigin(const UrlParts &a, const UrlParts &b);

// An HTTP client for one server, keeping its connection open between requests. HTTPS checks the
// server's certificate against the system's certificate store; plain HTTP is refused except to
// the loopback address. Failures to connect, time-outs, the deadline and too long answers throw
// ESyncError with a message naming the server; HTTP error statuses are returned to the caller.
//
// The login belongs to the server of the first request (its scheme, host and port), and goes
// nowhere else. Even there it is sent only once that server has asked for it with a 401: the
// request is then sent again with it, and so are all later ones. A server that needs no login
// (or one behind a proxy that does the login) never sees the password.
class HttpClient final
{
public:
    HttpClient(std::string user, std::string password, HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    HttpResponse send(const HttpRequest &request);

    // The number of requests sent so far; one sent again with the login counts once.
    std::size_t requestCount() const { return requests_; }

private:
    HttpResponse perform(const HttpRequest &request, const UrlParts &url, bool login);

    void *curl_ = nullptr;
    std::string user_;
    std::string password_;
    HttpOptions options_;
    std::size_t requests_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::string loginOrigin_; // the server the login belongs to: that of the first request
    bool loginAsked_ = false; // that server answered a request without the login with 401
};

} // namespace dayvex
