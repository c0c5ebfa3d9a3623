#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dayvex {

// The longest value the settings file gives back; longer values are cut to it when read.
inline constexpr std::size_t kProfileValueMax = 255;
// The largest settings file that is read: far more than any settings file holds.
inline constexpr std::size_t kProfileFileMax = std::size_t(16) * 1024 * 1024;

// A profile file of the old kind: sections named in square brackets, "key=value" lines below
// them. Section and key names are found without regard to case; a value is read back without
// its surrounding blanks (and without one pair of enclosing quotes) and cut to 255 bytes.
// Everything this program does not know - other sections, other keys, comments, junk lines -
// is written back as it was read. Text is kept as the file's bytes (code page 1252); files with
// CR LF or LF line ends read alike, and the file is always written with CR LF.
class ProfileFile final
{
public:
    ProfileFile() = default;

    // Reads path; a missing or unreadable file gives an empty profile. Anything but a regular
    // file in its place, and a file of more than kProfileFileMax bytes, throws EInOutError
    // naming it.
    static ProfileFile load(const std::string &path);
    static ProfileFile parse(std::string_view bytes);

    // The whole file as it is written, with CR LF line ends.
    std::string text() const;
    // Writes the file through a temporary file beside it that is flushed and renamed over the
    // old one, so that a failing or interrupted store leaves the old file whole. Throws
    // RunTimeError("Unable to write to <path>") when the file cannot be written.
    void save(const std::string &path) const;

    // The value of key in section, or nothing when either is missing.
    std::optional<std::string> read(std::string_view section, std::string_view key) const;
    // Sets key in section, adding either when missing. The section keeps its place in the file.
    void write(std::string_view section, std::string_view key, std::string_view value);
    // Removes a section with every line in it (every copy, in a file that repeats it).
    void eraseSection(std::string_view section);

    bool hasSection(std::string_view section) const;
    // The sections in file order, as spelled in the file.
    std::vector<std::string> sectionNames() const;
    // The keys and (uncut) values of a section in file order.
    std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;

private:
    struct Line
    {
        std::string raw; // the line as read; empty for a line this program wrote
        std::string key;
        std::string value;
        bool entry = false; // a "key=value" line
        bool changed = false;
    };
    struct Section
    {
        std::string header; // the header line as read, or empty for a new section
        std::string name;
        std::vector<Line> lines;
    };

    static bool isBlankLine(const Line &line);
    const Section *findSection(std::string_view name) const;
    Section *findSection(std::string_view name);

    std::vector<std::string> preamble_; // lines before the first section
    std::vector<Section> sections_;
};

// Whether two names are equal without regard to (ASCII) case, as the profile functions compare.
bool sameName(std::string_view a, std::string_view b);

} // namespace dayvex
