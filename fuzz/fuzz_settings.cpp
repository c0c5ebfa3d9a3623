// The settings file reader: any bytes as a settings file.
//
// Properties:
// - what the reader gives back is at most 255 bytes a value, whatever the file holds;
// - writing the file out and reading it again gives the same file (the text is stable), with
//   every section and value in place;
// - sections and keys are found without regard to case;
// - a value written is read back (trimmed, cut to 255 bytes), and the rest of the file keeps
//   its values;
// - the value forms never throw on what they read: lists, fonts and numbers of any junk.
#include "fuzzsupport.h"

#include "settings/profilefile.h"
#include "settings/valueforms.h"

#include <cctype>
#include <string>

using namespace dayvex;

namespace {

std::string upper(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const ProfileFile profile = ProfileFile::parse(bytes);

    const std::string text = profile.text();
    const ProfileFile again = ProfileFile::parse(text);
    FUZZ_CHECK(again.text() == text);

    for (const std::string &section : profile.sectionNames()) {
        for (const auto &[key, value] : profile.entries(section)) {
            const std::optional<std::string> read = profile.read(section, key);
            FUZZ_CHECK(read.has_value());
            FUZZ_CHECK(read->size() <= kProfileValueMax);
            FUZZ_CHECK(again.read(section, key) == read);
            FUZZ_CHECK(profile.read(upper(section), upper(key)) == read);
            // The value forms take whatever the file holds.
            (void)parseBool(*read);
            (void)isProfileInt(*read);
            (void)parseIntList(*read, 4);
        }
        (void)readStringList(profile, section, 1000);
        (void)readFont(profile, section, "Font", FontValue{});
    }

    // A value written is read back, and nothing else changes.
    ProfileFile written = profile;
    written.write("Fuzz Section", "Key", "  some value  ");
    FUZZ_CHECK(written.read("fuzz section", "KEY") == std::optional<std::string>("some value"));
    for (const std::string &section : profile.sectionNames()) {
        if (sameName(section, "Fuzz Section"))
            continue;
        for (const auto &[key, value] : profile.entries(section))
            FUZZ_CHECK(written.read(section, key) == profile.read(section, key));
    }
    return 0;
}
