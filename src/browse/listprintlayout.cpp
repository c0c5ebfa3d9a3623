#include "browse/listprintlayout.h"

#include "platform/coretexts.h"
#include "platform/format.h"

#include <algorithm>

namespace dayvex {

std::string listPrintText(std::string_view line)
{
    const std::size_t keep =
        line.size() > kListLineHiddenTail ? line.size() - kListLineHiddenTail : 0;
    return std::string(line.substr(0, keep));
}

ListPrintLayout layoutListPrint(int pageHeight, int textHeight, const std::string &heading,
                                const std::vector<std::string> &lines)
{
    ListPrintLayout layout;
    const int height = std::max(pageHeight, 1);
    const int text = std::max(textHeight, 1);
    layout.linesPerPage = std::max(height / text, 1);
    layout.step = height / layout.linesPerPage;

    // Line slots of the page: slot k lies at k * step, and slot L would start below the last
    // whole line, so a page holds the slots 0 to L - 1.
    layout.pages.emplace_back();
    layout.pages.back().texts.push_back({kListHeadingLeft, 0, heading});
    int slot = 2; // the heading and one empty line
    for (const std::string &line : lines) {
        if (slot >= layout.linesPerPage) {
            layout.pages.emplace_back();
            slot = 0;
        }
        layout.pages.back().texts.push_back(
            {kListLineLeft, slot * layout.step, listPrintText(line)});
        ++slot;
    }
    return layout;
}

std::string apptPrintHeading(DateTime date, const RegionalSettings &settings)
{
    return fillText(coreText("ListPrint", "Appointments for %1"),
                    {formatDateTime("", date, settings)});
}

std::string toDoPrintHeading(DateTime date, const RegionalSettings &settings)
{
    RegionalSettings english = settings;
    english.shortMonthNames = RegionalSettings{}.shortMonthNames;
    return fillText(coreText("ListPrint", "To Do List for %1"),
                    {formatDateTime("mmm d, yyyy", date, english)});
}

} // namespace dayvex
