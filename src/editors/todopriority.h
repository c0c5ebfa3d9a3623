#pragma once

#include <string>
#include <string_view>

namespace dayvex {

// The priority group of the to-do editor and the status codes it writes: one radio button for
// each row of the store's to-do priority table, in its order.

inline constexpr int kPriorityCount = 6;
inline constexpr int kDefaultPriorityIndex = 1; // "Important", code "2"

// The caption of radio index `index` (0..5) in the interface language; empty outside that
// range.
std::string priorityCaption(int index);
// The code Save writes for radio index `index`; an index outside 0..5 writes the default "2".
std::string priorityCode(int index);
// The radio index a stored code selects when the editor opens. Any code not in the list (the
// deleted "D", an empty or damaged field) selects "Important".
int priorityIndex(std::string_view code);

} // namespace dayvex
