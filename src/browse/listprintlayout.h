#pragma once

#include "platform/datetime.h"
#include "platform/regional.h"

#include <string>
#include <string_view>
#include <vector>

namespace dayvex {

// Where the printout of a day list puts its texts, in device pixels of the printer.
struct ListPrintText
{
    int x = 0;
    int y = 0;
    std::string text; // code page 1252, as the list holds it, or UTF-8 where `utf8` is set
    bool utf8 = false;
};

struct ListPrintPage
{
    std::vector<ListPrintText> texts;
};

// One copy of a day-list printout: the heading, an empty line, then the list lines, all on one
// line step that divides the page height into equal lines. A list longer than a page goes on
// over further pages, each starting at the top with the same step; only the first page has the
// heading.
struct ListPrintLayout
{
    int linesPerPage = 0; // L: the page height divided by the text height
    int step = 0;         // the page height divided by L
    std::vector<ListPrintPage> pages;
};

inline constexpr int kListHeadingLeft = 10;
inline constexpr int kListLineLeft = 30;
// A list line ends with blanks and the record number; these last characters are not printed.
inline constexpr std::size_t kListLineHiddenTail = 7;

// A list line as it is printed: without its last seven characters.
std::string listPrintText(std::string_view line);

// Lays out heading and lines on pages pageHeight device pixels high, for a font whose text
// "Test" is textHeight pixels high. A text taller than the page still gets one line per page,
// so nothing is lost and nothing divides by zero. The heading is code page 1252; the lines are
// too, or UTF-8 with `linesInUtf8` (the lines with the full titles the sidecar holds).
ListPrintLayout layoutListPrint(int pageHeight, int textHeight, const std::string &heading,
                                const std::vector<std::string> &lines, bool linesInUtf8 = false);

// "Appointments for " and the date in the short date format (with the long time when the
// value carries a time of day).
std::string apptPrintHeading(DateTime date, const RegionalSettings &settings = regional());
// "To Do List for " and the date as "mmm d, yyyy" with the English month abbreviations the
// program carries, whatever the system's language.
std::string toDoPrintHeading(DateTime date, const RegionalSettings &settings = regional());

} // namespace dayvex
