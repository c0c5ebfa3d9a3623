#pragma once

#include "platform/coretexts.h"

#include <array>
#include <string_view>

namespace dayvex {

// The one-byte status field of a record, as the data files store it. Appointments use Active,
// Done and Deleted; to-do items use the four open priorities, Telephone, Done and Deleted.
// Every reader and writer of the field (backup, the day lists, Display All, the editors, the
// iCalendar mapping, the sync state) names the codes through this enum, so no one spells them.
enum class ItemStatus : char {
    Active = 'A',
    Done = 'X',
    Deleted = 'D',
    Critical = '1',
    Important = '2',
    ShouldBeDone = '3',
    GetAroundToIt = '4',
    Telephone = 'T',
};

// The stored byte of a status, for scans that compare single bytes.
constexpr int statusByte(ItemStatus status)
{
    return static_cast<unsigned char>(static_cast<char>(status));
}

// The stored field of a status: a text of one character that outlives every caller.
constexpr std::string_view statusCode(ItemStatus status)
{
    switch (status) {
    case ItemStatus::Active:
        return "A";
    case ItemStatus::Done:
        return "X";
    case ItemStatus::Deleted:
        return "D";
    case ItemStatus::Critical:
        return "1";
    case ItemStatus::Important:
        return "2";
    case ItemStatus::ShouldBeDone:
        return "3";
    case ItemStatus::GetAroundToIt:
        return "4";
    case ItemStatus::Telephone:
        return "T";
    }
    return {};
}

// Whether a stored field holds exactly the code of status.
constexpr bool hasStatus(std::string_view field, ItemStatus status)
{
    return field == statusCode(status);
}

// The priorities of a to-do item in the order the to-do editor lists them, which is also the
// order the codes sort in. calendarPriority is the iCalendar PRIORITY (1 highest, 9 lowest, 0
// none) an open priority is exported as: every other step, so that each comes back unchanged
// and other calendars rank them alike.
struct ToDoPriority
{
    ItemStatus status;
    std::string_view caption;
    int calendarPriority;
};

inline constexpr std::array<ToDoPriority, 6> kToDoPriorities{{
    {ItemStatus::Critical, DAYVEX_TEXT_NOOP("ToDoPriority", "Critical"), 1},
    {ItemStatus::Important, DAYVEX_TEXT_NOOP("ToDoPriority", "Important"), 3},
    {ItemStatus::ShouldBeDone, DAYVEX_TEXT_NOOP("ToDoPriority", "Should be done"), 5},
    {ItemStatus::GetAroundToIt, DAYVEX_TEXT_NOOP("ToDoPriority", "Get around to it"), 7},
    {ItemStatus::Telephone, DAYVEX_TEXT_NOOP("ToDoPriority", "Telephone"), 0},
    {ItemStatus::Done, DAYVEX_TEXT_NOOP("ToDoPriority", "Done"), 0},
}};

// The priority a new or restored to-do item gets, and the one an unknown code stands for.
inline constexpr ItemStatus kDefaultToDoPriority = ItemStatus::Important;

// The iCalendar PRIORITY of a stored to-do status; 0 (none) for every code that is no open
// priority.
int calendarPriorityOf(std::string_view status);

// The open priority an iCalendar PRIORITY comes back as: each exported value and the value
// after it map to its priority (1-2, 3-4, 5-6, 7-9); none (0) or a value outside 1..9 gives
// the default.
ItemStatus toDoPriorityOfCalendar(int calendarPriority);

} // namespace dayvex
