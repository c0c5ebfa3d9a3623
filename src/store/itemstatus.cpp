#include "store/itemstatus.h"

namespace dayvex {

int calendarPriorityOf(std::string_view status)
{
    for (const ToDoPriority &p : kToDoPriorities) {
        if (hasStatus(status, p.status))
            return p.calendarPriority;
    }
    return 0;
}

ItemStatus toDoPriorityOfCalendar(int calendarPriority)
{
    constexpr int kLowest = 9;
    if (calendarPriority < 1 || calendarPriority > kLowest)
        return kDefaultToDoPriority;
    // The open priorities come first, highest first: the last one whose exported value is not
    // above the given one covers it.
    ItemStatus covering = kDefaultToDoPriority;
    for (const ToDoPriority &p : kToDoPriorities) {
        if (p.calendarPriority == 0 || p.calendarPriority > calendarPriority)
            break;
        covering = p.status;
    }
    return covering;
}

} // namespace dayvex
