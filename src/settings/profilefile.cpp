/*
 * Parses a settings file into a preamble and a list of sections made of lines, answers look-ups on
 * that model and turns it back into text. Each line keeps its raw bytes, and write marks just the
 * line it sets as changed, so text() rebuilds those from key and value and repeats the others.
 * Look-ups compare names with sameName and take the first match, while eraseSection removes all
 * matches. Pointers from findSection point into sections_ and must not be used after that vector
 * grows or shrinks.
 */
#include "settings/profilefile.h"

#include "platform/errors.h"
#include "store/atomicfile.h"
#include "store/fileio.h"
#include "store/wholefile.h"

#include <sstream>
#include <sys/stat.h>

namespace dayvex {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Bytes beyond ASCII pass unchanged, so accented letters match just in the same case, whatever the
// locale.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The value as the profile functions hand it out: without surrounding blanks, without one pair
// of enclosing quotes, and never longer than the limit.
std::string readBack(std::string_view value)
{
    value = trimBlanks(value);
    // The size test keeps a lone quote character from serving as both ends of a pair. Blanks
    // inside the quotes survive, because trimming came first.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.size() > kProfileValueMax)
        value = value.substr(0, kProfileValueMax);
    return std::string(value);
}

} // namespace

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

ProfileFile ProfileFile::load(const std::string &path)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0)
        return {};
    // Anything but a regular file (a named pipe would block the reader for ever) is refused
    // with a message, and so the settings are never written over it either.
    if (!S_ISREG(st.st_mode))
        throw EInOutError(EInOutError::kAccessDenied, notAFileMessage(path, st.st_mode));
    std::string bytes;
    try {
        // The file can vanish between stat and this read, so not found is handled here again.
        // Other errors, such as the one for a file that is too large, go on to the caller.
        bytes = readWholeFile(path, kProfileFileMax);
    } catch (const EInOutError &e) {
        if (e.code() == EInOutError::kFileNotFound || e.code() == EInOutError::kAccessDenied)
            return {};
        throw;
    }
    return parse(bytes);
}

ProfileFile ProfileFile::parse(std::string_view bytes)
{
    ProfileFile profile;
    // Points into sections_ and is set anew after each push_back there, since growth may move the
    // sections.
    Section *current = nullptr;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // A last line without a line feed ends with the bytes, and a final line feed does not add
        // an empty line after it.
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view raw = bytes.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        start = next;

        const std::string_view line = trimBlanks(raw);
        if (!line.empty() && line.front() == '[') {
            std::string_view name = line.substr(1);
            // A header without its closing bracket still opens a section: "[Main" is named "Main".
            // The raw line is kept as the header, so text() gives it back unrepaired.
            const std::size_t close = name.find(']');
            if (close != std::string_view::npos)
                name = name.substr(0, close);
            profile.sections_.push_back({std::string(raw), std::string(trimBlanks(name)), {}});
            current = &profile.sections_.back();
            continue;
        }
        Line l;
        l.raw = std::string(raw);
        const std::size_t eq = line.find('=');
        // The first "=" divides the line, so "Path=a=b" has the key "Path" and the value "a=b".
        // Lines starting with ";" and lines without "=" are kept as raw text, as is everything
        // ahead of the first header.
        if (current && eq != std::string_view::npos && !line.starts_with(';')) {
            l.entry = true;
            l.key = std::string(trimBlanks(line.substr(0, eq)));
            l.value = std::string(line.substr(eq + 1));
        }
        if (current)
            current->lines.push_back(std::move(l));
        else
            profile.preamble_.push_back(std::move(l.raw));
    }
    return profile;
}

std::string ProfileFile::text() const
{
    std::string out;
    for (const std::string &line : preamble_)
        out += line + "\r\n";
    for (const Section &s : sections_) {
        // A section added by write has no header as read, so its name is put in brackets here.
        out += s.header.empty() ? '[' + s.name + ']' : s.header;
        out += "\r\n";
        for (const Line &l : s.lines) {
            out += l.changed ? l.key + '=' + l.value : l.raw;
            out += "\r\n";
        }
    }
    return out;
}

void ProfileFile::save(const std::string &path) const
{
    try {
        // What a killed save left beside the file goes first.
        removeStagedLeftovers(path);
        replaceFileContents(path, text());
    } catch (const RunTimeError &) {
        throw RunTimeError("Unable to write to " + path);
    }
}

// A line added by write has an empty raw text too; the entry and changed tests keep it from
// passing as blank.
bool ProfileFile::isBlankLine(const Line &line)
{
    return !line.entry && !line.changed && trimBlanks(line.raw).empty();
}

const ProfileFile::Section *ProfileFile::findSection(std::string_view name) const
{
    for (const Section &s : sections_)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

ProfileFile::Section *ProfileFile::findSection(std::string_view name)
{
    for (Section &s : sections_)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

std::optional<std::string> ProfileFile::read(std::string_view section, std::string_view key) const
{
    const Section *s = findSection(section);
    if (!s)
        return std::nullopt;
    // With a repeated key the first one counts. In a file that repeats the section, keys of the
    // later copies are not looked at.
    for (const Line &l : s->lines)
        if (l.entry && sameName(l.key, key))
            return readBack(l.value);
    return std::nullopt;
}

void ProfileFile::write(std::string_view section, std::string_view key, std::string_view value)
{
    Section *s = findSection(section);
    if (!s) {
        // A new section goes at the end, after a blank line as the old writer left one.
        const Line *last = nullptr;
        if (!sections_.empty() && !sections_.back().lines.empty())
            last = &sections_.back().lines.back();
        // An empty profile counts as ending blank, so a new file does not start with an empty
        // line. A file that ends in a bare section header does not, and gets one.
        const bool fileEndsBlank =
            last ? isBlankLine(*last)
                 : (sections_.empty() &&
                    (preamble_.empty() || trimBlanks(preamble_.back()).empty()));
        if (!fileEndsBlank) {
            if (sections_.empty())
                preamble_.emplace_back();
            else
                sections_.back().lines.push_back({});
        }
        sections_.push_back({{}, std::string(section), {}});
        s = &sections_.back();
    }
    for (Line &l : s->lines) {
        if (l.entry && sameName(l.key, key)) {
            // The key takes the caller's spelling: writing "Size" over "size=3" leaves a line that
            // starts with "Size=". A repeated key further down stays as it was, which is harmless
            // to read since that stops at the first.
            l.key = std::string(key);
            l.value = std::string(value);
            l.changed = true;
            return;
        }
    }
    // New keys go after the section's last entry, ahead of any blank lines that end it.
    auto at = s->lines.end();
    // Comments and junk lines stop this walk just as entries do: after "A=1", ";note" and an empty
    // line, the new key lands between the note and the empty line.
    while (at != s->lines.begin() && isBlankLine(*std::prev(at)))
        --at;
    Line l;
    l.key = std::string(key);
    l.value = std::string(value);
    l.entry = true;
    l.changed = true;
    s->lines.insert(at, std::move(l));
}

void ProfileFile::eraseSection(std::string_view section)
{
    // A damaged file may hold a section twice; none of it may survive the erase.
    std::erase_if(sections_, [&](const Section &s) { return sameName(s.name, section); });
}

bool ProfileFile::hasSection(std::string_view section) const
{
    return findSection(section) != nullptr;
}

std::vector<std::string> ProfileFile::sectionNames() const
{
    std::vector<std::string> names;
    for (const Section &s : sections_)
        names.push_back(s.name);
    return names;
}

std::vector<std::pair<std::string, std::string>>
ProfileFile::entries(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> result;
    // Unlike read, this keeps enclosing quotes and the full length of a value, and lists a
    // repeated key each time it occurs.
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (l.entry)
                result.emplace_back(l.key, std::string(trimBlanks(l.value)));
    return result;
}

} // namespace dayvex
