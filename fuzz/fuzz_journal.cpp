// The journal loader: any bytes as a day's journal file.
//
// Properties:
// - the loaded text is normalised (no zero byte, every line break a carriage return and line
//   feed pair) and normalising it again changes nothing;
// - a file with a zero byte opens for viewing only, with the text before the byte;
// - a text that loads is saved back byte for byte and loads again as the same text;
// - loading never changes the file.
#include "fuzzsupport.h"

#include "journal/journalfile.h"

#include <string>

using namespace dayvex;

namespace {

bool normalised(const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0')
            return false;
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string path = fuzz::scratchFolder() + "20262112.txt";
    fuzz::writeFile(path, data, size);
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    const JournalLoad load = loadJournal(path);
    FUZZ_CHECK(fuzz::readFile(path) == std::vector<std::uint8_t>(data, data + size));
    FUZZ_CHECK(normalised(load.text));
    FUZZ_CHECK(normaliseJournalText(load.text) == load.text);
    FUZZ_CHECK(load.text == normaliseJournalText(bytes.substr(0, kJournalViewBytes)));

    const bool zero = bytes.find('\0') != std::string::npos;
    switch (load.status) {
    case JournalLoad::Status::Loaded:
        FUZZ_CHECK(!zero && load.text.size() <= kJournalMaxBytes && load.message.empty());
        break;
    case JournalLoad::Status::ZeroByte:
        FUZZ_CHECK(zero && load.message == zeroByteMessage(path));
        break;
    case JournalLoad::Status::TooLarge:
        FUZZ_CHECK(size > kJournalMaxBytes || load.text.size() > kJournalMaxBytes);
        break;
    default:
        FUZZ_CHECK(false);
    }
    if (load.status != JournalLoad::Status::Loaded)
        return 0;

    saveJournal(path, load.text, JournalLeftovers::Remove);
    FUZZ_CHECK(fuzz::readFile(path) ==
               std::vector<std::uint8_t>(load.text.begin(), load.text.end()));
    const JournalLoad again = loadJournal(path);
    FUZZ_CHECK(again.status == JournalLoad::Status::Loaded && again.text == load.text);
    return 0;
}
