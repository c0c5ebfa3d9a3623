#include "editors/todopriority.h"

#include <array>

namespace dayvex {

namespace {

struct Priority
{
    const char *caption;
    const char *code;
};

constexpr std::array<Priority, kPriorityCount> kPriorities{{
    {"Critical", "1"},
    {"Important", "2"},
    {"Should be done", "3"},
    {"Get around to it", "4"},
    {"Telephone", "T"},
    {"Done", "X"},
}};

} // namespace

std::string priorityCaption(int index)
{
    if (index < 0 || index >= kPriorityCount)
        return {};
    return kPriorities[static_cast<std::size_t>(index)].caption;
}

std::string priorityCode(int index)
{
    if (index < 0 || index >= kPriorityCount)
        index = kDefaultPriorityIndex;
    return kPriorities[static_cast<std::size_t>(index)].code;
}

int priorityIndex(std::string_view code)
{
    for (int i = 0; i < kPriorityCount; ++i) {
        if (code == kPriorities[static_cast<std::size_t>(i)].code)
            return i;
    }
    return kDefaultPriorityIndex;
}

} // namespace dayvex
