#pragma once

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
    std::string etag; // the ETag header, as sent (quotes included); empty when none came
};

struct HttpOptions
{
    long connectTimeoutSeconds = 15;
    // A request that moves no byte for this long has timed out.
    long idleTimeoutSeconds = 120;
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
    std::string origin; // scheme://host[:port]
    std::string path;   // starts with "/"
};
// Throws ESyncError for a URL that is not http(s) or has no host.
UrlParts splitUrl(const std::string &url);

// An HTTP client for one server, keeping its connection open between requests. HTTPS checks the
// server's certificate against the system's certificate store; plain HTTP is refused except to
// the loopback address. Failures to connect, time-outs and too long answers throw ESyncError
// with a message naming the server; HTTP error statuses are returned to the caller.
class HttpClient final
{
public:
    HttpClient(std::string user, std::string password, HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    HttpResponse send(const HttpRequest &request);

    // The number of requests sent so far.
    std::size_t requestCount() const { return requests_; }

private:
    void *curl_ = nullptr;
    std::string user_;
    std::string password_;
    HttpOptions options_;
    std::size_t requests_ = 0;
};

} // namespace dayvex
