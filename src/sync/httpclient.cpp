/*
 * Carries one HTTP request at a time over a libcurl handle that is kept for the life of the
 * client. send checks the address, decides whether the login may go along, and calls perform once,
 * or twice when the server asks for the login. perform sets up the handle afresh, and the
 * callbacks collect the answer in a Transfer on its stack; to stop a transfer they raise a flag
 * there, and perform turns flag and curl result into an ESyncError. The handle and the login state
 * have no lock, so a client serves one thread at a time.
 */
#include "sync/httpclient.h"

#include "sync/syncerror.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

namespace dayvex {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

using Clock = std::chrono::steady_clock;

// What the callbacks of one request share with perform. Each perform call makes a new one, so a
// request sent again with the login starts with an empty body and a fresh idle clock.
struct Transfer
{
    std::string body;
    std::string etag;
    std::size_t limit = 0;
    bool tooLong = false;
    // The last moment a byte went either way; a request idle for longer than `idle` is over.
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastUp = 0;
    curl_off_t lastDown = 0;
    std::chrono::seconds idle{60};
    bool idleTooLong = false;
    Clock::time_point deadline = Clock::time_point::max();
    bool pastDeadline = false;
};

// curl calls this regularly during a transfer, also while nothing moves, which is what lets an
// idle connection be noticed. A return other than 0 ends the transfer with
// CURLE_ABORTED_BY_CALLBACK.
int onProgress(void *user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up)
{
    auto *t = static_cast<Transfer *>(user);
    const Clock::time_point now = Clock::now();
    // A server that sends a byte now and then is never idle: the deadline ends it.
    if (now >= t->deadline) {
        t->pastDeadline = true;
        return 1;
    }
    if (down != t->lastDown || up != t->lastUp) {
        t->lastDown = down;
        t->lastUp = up;
        t->lastActivity = now;
        return 0;
    }
    // With idle at 120 and the last byte at second 10, the first call after second 130 stops the
    // request.
    if (now - t->lastActivity > t->idle) {
        t->idleTooLong = true;
        return 1; // stops the transfer
    }
    return 0;
}

std::size_t onBody(char *data, std::size_t size, std::size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const std::size_t n = size * count;
    // The limit itself still fits: with limit 10 and 8 bytes held, 2 more are taken and 3 are
    // refused. Returning less than n makes curl fail with CURLE_WRITE_ERROR.
    if (t->body.size() + n > t->limit) {
        t->tooLong = true;
        return 0; // stops the transfer
    }
    t->body.append(data, n);
    return n;
}

std::size_t onHeader(char *data, std::size_t size, std::size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const std::size_t n = size * count;
    const std::string line(data, n);
    const std::size_t colon = line.find(':');
    // Only the first colon splits, so colons inside the tag survive.
    if (colon != std::string::npos && lower(line.substr(0, colon)) == "etag") {
        std::string value = line.substr(colon + 1);
        const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
        value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
        value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
        t->etag = value;
    }
    return n;
}

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

bool isLoopbackHost(const std::string &host)
{
    const std::string h = lower(host);
    if (h == "localhost" || h == "::1" || h == "[::1]")
        return true;
    // 127.0.0.0/8, written as four decimal numbers.
    if (h.rfind("127.", 0) != 0)
        return false;
    // A name such as 127.a.b.c passes the prefix test, so every part is checked as well.
    int parts = 0;
    std::size_t i = 0;
    // i may equal the size: after a trailing dot one empty part is still read, and 127.0.0.1. is
    // refused.
    while (i <= h.size()) {
        std::size_t end = h.find('.', i);
        if (end == std::string::npos)
            end = h.size();
        const std::string part = h.substr(i, end - i);
        // At most three digits reach stoi, so it cannot overflow.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(),
                         [](unsigned char c) { return std::isdigit(c); }) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        i = end + 1;
    }
    // Short forms such as 127.1 have too few parts and are not taken as loopback.
    return parts == 4;
}

UrlParts splitUrl(const std::string &url)
{
    UrlParts parts;
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        throw ESyncError("The server address " + url + " is not a web address (https://...)");
    parts.scheme = lower(url.substr(0, schemeEnd));
    if (parts.scheme != "http" && parts.scheme != "https")
        throw ESyncError("The server address " + url + " must begin with https://");
    const std::size_t hostStart = schemeEnd + 3;
    // The authority ends at the first slash, question mark or hash, so a query straight after the
    // host is not taken for part of it.
    std::size_t pathStart = url.find_first_of("/?#", hostStart);
    if (pathStart == std::string::npos)
        pathStart = url.size();
    std::string authority = url.substr(hostStart, pathStart - hostStart);
    if (authority.find('@') != std::string::npos)
        throw ESyncError("The server address " + url +
                         " holds a user name; give the user separately");
    std::size_t portStart = std::string::npos;
    // For [::1]:8080 the bracket closes at 4, so the host is ::1 and the port starts at 6. The
    // colons inside the brackets are why this form is split apart from the others.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos ||
            (close + 1 < authority.size() && authority[close + 1] != ':'))
            throw ESyncError("The server address " + url + " is not a web address");
        parts.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size())
            portStart = close + 2;
    } else {
        const std::size_t colon = authority.find(':');
        parts.host = authority.substr(0, colon);
        if (colon != std::string::npos)
            portStart = colon + 1;
    }
    if (parts.host.empty())
        throw ESyncError("The server address " + url + " names no server");
    parts.port = parts.scheme == "https" ? 443 : 80;
    if (portStart != std::string::npos && portStart < authority.size()) {
        const std::string port = authority.substr(portStart);
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(),
                         [](unsigned char c) { return std::isdigit(c); }) ||
            std::stoi(port) > 65535)
            throw ESyncError("The server address " + url + " is not a web address (the port " +
                             port + " is no port)");
        parts.port = std::stoi(port);
    }
    // Keeps the case and the port as written, so it serves messages; comparisons need sameOrigin
    // or the form send builds.
    parts.origin = parts.scheme + "://" + authority;
    parts.path = url.substr(pathStart);
    if (parts.path.empty() || parts.path.front() != '/')
        parts.path = "/" + parts.path;
    return parts;
}

// Ports are compared after splitUrl filled in the default, so an https address with :443 and one
// without match.
bool sameOrigin(const UrlParts &a, const UrlParts &b)
{
    return a.scheme == b.scheme && lower(a.host) == lower(b.host) && a.port == b.port;
}

// deadline_ reads options_, so options_ has to stay declared before it.
HttpClient::HttpClient(std::string user, std::string password, HttpOptions options)
    : user_(std::move(user))
    , password_(std::move(password))
    , options_(std::move(options))
    , deadline_(options_.deadlineSeconds > 0
                    ? Clock::now() + std::chrono::seconds(options_.deadlineSeconds)
                    : Clock::time_point::max())
{
    initialiseOnce();
    curl_ = curl_easy_init();
    if (!curl_)
        throw ESyncError("The network library could not be started");
}

HttpClient::~HttpClient()
{
    curl_easy_cleanup(static_cast<CURL *>(curl_));
}

HttpResponse HttpClient::send(const HttpRequest &request)
{
    const UrlParts url = splitUrl(request.url);
    if (url.scheme == "http" && !isLoopbackHost(url.host))
        throw ESyncError("Plain HTTP to " + url.host +
                         " is refused: the password and the items would travel unencrypted. "
                         "Use an https:// address.");
    // Lower-case host and explicit port, so different spellings of one server compare equal.
    const std::string origin =
        url.scheme + "://" + lower(url.host) + ":" + std::to_string(url.port);
    // The first request names the server the login belongs to; a server another address leads
    // to never gets it, whatever it asks.
    if (loginOrigin_.empty())
        loginOrigin_ = origin;
    const bool mayLogIn = origin == loginOrigin_ && !password_.empty();
    ++requests_;
    HttpResponse response = perform(request, url, mayLogIn && loginAsked_);
    // loginSent stops a second repeat: a 401 to a request that carried the login goes back to the
    // caller, as does one from another server or when there is no password.
    if (response.status == 401 && mayLogIn && !response.loginSent) {
        // Asked for the login: this request goes again with it, and every later one at once.
        loginAsked_ = true;
        response = perform(request, url, true);
    }
    return response;
}

namespace {

std::string durationText(long seconds)
{
    if (seconds >= 60 && seconds % 60 == 0)
        return std::to_string(seconds / 60) + (seconds == 60 ? " minute" : " minutes");
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

} // namespace

HttpResponse HttpClient::perform(const HttpRequest &request, const UrlParts &url, bool login)
{
    const auto pastDeadline = [&] {
        return ESyncError("The sync was stopped after " + durationText(options_.deadlineSeconds) +
                          ", the longest it may take, while the server at " + url.origin +
                          " was still answering; what it did so far is kept, and the next sync "
                          "carries on from there");
    };
    const Clock::time_point start = Clock::now();
    if (start >= deadline_)
        throw pastDeadline();
    CURL *c = static_cast<CURL *>(curl_);
    // Clears every option of the request before, the login among them, but keeps open connections.
    // Options set on the handle above this line would be lost.
    curl_easy_reset(c);
    Transfer transfer;
    transfer.limit = options_.maxResponseBytes;
    transfer.idle = std::chrono::seconds(options_.idleTimeoutSeconds);
    transfer.deadline = deadline_;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist *headers = nullptr;
    for (const auto &[name, value] : request.headers) {
        std::string line = name;
        line += ": ";
        line += value;
        headers = curl_slist_append(headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before each PUT.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as its 3xx status, so the caller has to send the new address and it
    // passes the checks of send.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Plain HTTP is allowed because nothing leaves this machine: a proxy of the environment
    // (http_proxy, ALL_PROXY) would carry the login and the items elsewhere unencrypted.
    if (url.scheme == "http")
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
    if (deadline_ != Clock::time_point::max()) {
        // The progress callback ends the request at the deadline; this is the net below it.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - start);
        // With 30 minutes left this is 1801000 ms; the extra second lets onProgress act first and
        // set its flag.
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()) + 1000L);
    }
    // Without this curl never calls onProgress, and neither the idle limit nor the deadline flag
    // would work.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    if (login) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, user_.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password_.c_str());
    }
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // POSTFIELDS makes a request with a body, and the method set above replaces the word POST. An
    // empty PUT takes this way too, so it announces a length of 0.
    if (!request.body.empty() || request.method == "PUT") {
        // curl does not copy the body: request has to live until curl_easy_perform returns. The
        // explicit size lets it hold zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    } else if (request.method == "GET" || request.method == "DELETE") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);

    const CURLcode result = curl_easy_perform(c);
    // Freed here, after the transfer has used it and before the switch, whose cases throw.
    curl_slist_free_all(headers);
    const std::string detail = errorText[0] ? errorText : curl_easy_strerror(result);
    switch (result) {
    case CURLE_OK:
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        throw ESyncError("The server name " + url.host + " is not known (" + detail + ")");
    case CURLE_COULDNT_CONNECT:
        throw ESyncError("Cannot connect to the server at " + url.origin +
                         ": it is not running or cannot be reached (" + detail + ")");
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_OPERATION_TIMEDOUT:
        // Asked first, because the deadline can end a request through either result. After it, an
        // abort can only be the idle limit, and a time-out is curl's own, such as that for
        // connecting.
        if (transfer.pastDeadline || Clock::now() >= deadline_)
            throw pastDeadline();
        if (result == CURLE_ABORTED_BY_CALLBACK)
            throw ESyncError("The server at " + url.origin +
                             " did not answer in time (nothing came for " +
                             std::to_string(options_.idleTimeoutSeconds) + " seconds)");
        throw ESyncError("The server at " + url.origin + " did not answer in time (" + detail +
                         ")");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        throw ESyncError("The secure connection to " + url.origin + " failed: " + detail);
    case CURLE_WRITE_ERROR:
        // Only onBody's refusal sets tooLong; the reason lets the caller tell this failure apart.
        // Other write errors get the general message below.
        if (transfer.tooLong)
            throw ESyncError("The server at " + url.origin +
                                 " sent an answer too long to be a calendar's",
                             ESyncError::Reason::AnswerTooLong);
        [[fallthrough]];
    default:
        throw ESyncError("The connection to the server at " + url.origin +
                         " broke off during a request (" + detail + ")");
    }
    HttpResponse response;
    // Statuses such as 404 or 500 also end in CURLE_OK and are handed back here.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    response.etag = std::move(transfer.etag);
    response.loginSent = login;
    return response;
}

} // namespace dayvex
