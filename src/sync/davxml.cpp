/*
 * Turns the XML bodies of WebDAV answers into plain structs and strings, and escapes text for XML
 * going the other way. Both readers hand their input to one parse step, which gives a document or
 * null, and then walk its tree by namespace and local name. A body that cannot be used makes
 * parseMultistatus throw, while hasDavPrecondition just answers false. What is kept is copied into
 * std::string, since the tree is freed when the call ends.
 */
#include "sync/davxml.h"

#include "sync/syncerror.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

namespace dayvex {

namespace {

constexpr const char *kDav = "DAV:";
constexpr const char *kCalDav = "urn:ietf:params:xml:ns:caldav";

struct DocFree
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Null, text and comment nodes and elements without a namespace give false, so callers may pass a
// pointer they have not checked.
bool is(const xmlNode *n, const char *ns, const char *name)
{
    return n && n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
           std::strcmp(reinterpret_cast<const char *>(n->ns->href), ns) == 0 &&
           std::strcmp(reinterpret_cast<const char *>(n->name), name) == 0;
}

// Looks at direct children only and returns the first match. A null parent gives null, so lookups
// can be chained without a test between them.
const xmlNode *child(const xmlNode *n, const char *ns, const char *name)
{
    for (const xmlNode *c = n ? n->children : nullptr; c; c = c->next)
        if (is(c, ns, name))
            return c;
    return nullptr;
}

std::string text(const xmlNode *n)
{
    if (!n)
        return {};
    xmlChar *t = xmlNodeGetContent(n);
    std::string out = t ? reinterpret_cast<const char *>(t) : "";
    xmlFree(t);
    return out;
}

std::string trimmed(std::string s)
{
    const char *space = " \t\r\n";
    // In a blank string the search gives npos and this erases everything; the next line then
    // computes npos + 1, which wraps to 0, and erases nothing more.
    s.erase(0, s.find_first_not_of(space));
    s.erase(s.find_last_not_of(space) + 1);
    return s;
}

// "HTTP/1.1 404 Not Found" -> 404; 0 for anything else.
int statusCode(const std::string &line)
{
    // In the example the space is at 8, so 12 characters are needed and 404 is read. A line that
    // ends after two digits is too short and gives 0.
    const std::size_t space = line.find(' ');
    if (space == std::string::npos || space + 4 > line.size())
        return 0;
    const std::string code = line.substr(space + 1, 3);
    for (char c : code)
        if (c < '0' || c > '9')
            return 0;
    return std::stoi(code);
}

// libxml2 prints some errors (a text node over its limit) even with XML_PARSE_NOERROR. A bad
// answer is the caller's to tell, in its own words, never the terminal's: while this lives, the
// thread's errors go nowhere.
class QuietErrors final
{
public:
    QuietErrors()
    {
        xmlSetStructuredErrorFunc(nullptr, [](void *, xmlErrorPtr) {});
    }
    ~QuietErrors() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
    QuietErrors(const QuietErrors &) = delete;
    QuietErrors &operator=(const QuietErrors &) = delete;
};

DocPtr parse(std::string_view xml)
{
    // The parser takes the length as an int, so a longer text is turned down before the cast.
    if (xml.size() > static_cast<std::size_t>(INT32_MAX))
        return nullptr;
    const QuietErrors quiet;
    // No network, no DTD, no entity substitution: an answer cannot make the parser fetch or
    // expand anything.
    DocPtr doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "answer.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // A WebDAV answer has no document type; one that brings its own could define entities
    // that grow without end when read.
    if (doc && (doc->intSubset || doc->extSubset))
        return nullptr;
    return doc;
}

} // namespace

DavMultistatus parseMultistatus(std::string_view xml, const std::string &what)
{
    DocPtr doc = parse(xml);
    const xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        throw ESyncError("The server's answer to " + what + " is not WebDAV XML");
    if (!is(root, kDav, "multistatus"))
        throw ESyncError("The server's answer to " + what + " is not a WebDAV multistatus");
    DavMultistatus out;
    for (const xmlNode *r = root->children; r; r = r->next) {
        if (is(r, kDav, "sync-token")) {
            out.syncToken = trimmed(text(r));
            continue;
        }
        if (!is(r, kDav, "response"))
            continue;
        DavResponse response;
        response.href = trimmed(text(child(r, kDav, "href")));
        if (response.href.empty())
            continue;
        if (const xmlNode *s = child(r, kDav, "status"))
            response.status = statusCode(trimmed(text(s)));
        bool sawOkProps = false;
        for (const xmlNode *ps = r->children; ps; ps = ps->next) {
            if (!is(ps, kDav, "propstat"))
                continue;
            // A propstat without a status reads as 0 here and is skipped like a failed one.
            const int status = statusCode(trimmed(text(child(ps, kDav, "status"))));
            if (status < 200 || status > 299)
                continue;
            sawOkProps = true;
            const xmlNode *prop = child(ps, kDav, "prop");
            if (const xmlNode *e = child(prop, kDav, "getetag"))
                response.etag = trimmed(text(e));
            // Left untrimmed, unlike the other texts.
            if (const xmlNode *d = child(prop, kCalDav, "calendar-data"))
                response.calendarData = text(d);
            if (const xmlNode *t = child(prop, kDav, "resourcetype")) {
                response.isCollection = child(t, kDav, "collection") != nullptr;
                response.isCalendar = child(t, kCalDav, "calendar") != nullptr;
            }
        }
        // Without a status of its own, the response takes 200 if any propstat succeeded and 404
        // otherwise: one whose only propstat says 404 for getetag counts as gone.
        if (!child(r, kDav, "status"))
            response.status = sawOkProps ? 200 : 404;
        out.responses.push_back(std::move(response));
    }
    return out;
}

bool hasDavPrecondition(std::string_view xml, const std::string &name)
{
    DocPtr doc = parse(xml);
    const xmlNode *root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!is(root, kDav, "error"))
        return false;
    return child(root, kDav, name.c_str()) != nullptr;
}

std::string xmlEscape(std::string_view text)
{
    std::string out;
    // One pass over the input keeps the inserted ampersands from being escaped again; text that
    // already holds entities is escaped a second time. Bytes of multi-byte UTF-8 characters match
    // no case and pass unchanged.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace dayvex
