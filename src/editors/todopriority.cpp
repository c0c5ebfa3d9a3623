/*
 * Translates between a priority's index in the radio group, its caption and its stored code, with
 * kToDoPriorities as the one table behind all three.
 */
#include "editors/todopriority.h"

#include "store/itemstatus.h"

namespace dayvex {

// Adding a priority to the table without raising the count stops the build here.
static_assert(kPriorityCount == static_cast<int>(kToDoPriorities.size()),
              "the radio group shows every to-do priority");
static_assert(kToDoPriorities[kDefaultPriorityIndex].status == kDefaultToDoPriority,
              "the editor's default is the store's");

std::string priorityCaption(int index)
{
    if (index < 0 || index >= kPriorityCount)
        return {};
    // The captions are literals, so each view ends where its text does.
    return coreText("ToDoPriority",
                    kToDoPriorities[static_cast<std::size_t>(index)].caption.data());
}

std::string priorityCode(int index)
{
    // An index outside the table, such as -1 for no choice, yields the default's code.
    if (index < 0 || index >= kPriorityCount)
        index = kDefaultPriorityIndex;
    return std::string(statusCode(kToDoPriorities[static_cast<std::size_t>(index)].status));
}

int priorityIndex(std::string_view code)
{
    for (int i = 0; i < kPriorityCount; ++i) {
        if (hasStatus(code, kToDoPriorities[static_cast<std::size_t>(i)].status))
            return i;
    }
    // Empty or unknown codes select the default.
    return kDefaultPriorityIndex;
}

} // namespace dayvex
