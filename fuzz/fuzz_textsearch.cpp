// The journal's text search: any text, selection, search text and options.
//
// Input: options (1 byte), selection start and length (2 bytes each), the search text's length
// (1 byte), the search text, and the text.
//
// Properties of a match at k for a search text of m bytes:
// - it lies within the text and does not overlap the selection: downwards it starts at or
//   after the selection's end, upwards it ends at or before the selection's start;
// - its bytes equal the search text, through the case table of the options;
// - with whole words, the bytes before and after it are delimiters or the text's ends;
// - searching from the match on in the same direction finds a later match or none, never the
//   same one (the search moves on).
#include "fuzzsupport.h"

#include "journal/textsearch.h"

#include <string>

using namespace dayvex;
using dayvex::fuzz::Input;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    const TFindOptions options = static_cast<TFindOptions>(in.take(1)) & 7u;
    std::size_t start = in.take(2);
    std::size_t length = in.take(2);
    const std::size_t m = std::min<std::size_t>(in.take(1), in.size());
    const std::string pattern(reinterpret_cast<const char *>(in.data()), m);
    in.skip(m);
    const std::string text(reinterpret_cast<const char *>(in.data()), in.size());
    // The editor's selection always lies within its text.
    start = text.empty() ? 0 : start % (text.size() + 1);
    length = (text.size() - start) == 0 ? 0 : length % (text.size() - start + 1);

    const std::optional<std::size_t> found = FindInText(text, start, length, pattern, options);
    if (!found)
        return 0;
    const std::size_t k = *found;
    FUZZ_CHECK(!pattern.empty() && k + m <= text.size());
    if (options & frDown)
        FUZZ_CHECK(k >= start + length);
    else
        FUZZ_CHECK(k + m <= start);
    const CaseTable table = makeCaseTable(options & frMatchCase);
    for (std::size_t i = 0; i < m; ++i) {
        const auto t = static_cast<unsigned char>(text[k + i]);
        const auto p = static_cast<unsigned char>(pattern[i]);
        FUZZ_CHECK(table[t] == ((options & frMatchCase) ? p : ansiUpperCase(p)));
    }
    if (options & frWholeWord) {
        FUZZ_CHECK(k == 0 || DelimiterSet.contains(static_cast<unsigned char>(text[k - 1])));
        FUZZ_CHECK(k + m == text.size() ||
                   DelimiterSet.contains(static_cast<unsigned char>(text[k + m])));
    }
    // The next search from the match on finds another one or none.
    const std::optional<std::size_t> next = FindInText(text, k, m, pattern, options);
    if (next)
        FUZZ_CHECK((options & frDown) ? *next >= k + m : *next + m <= k);
    return 0;
}
