#pragma once

#include <vector>

class QAction;

namespace dayvex {

class TSpeedBar;

// The tool-bar style switch of a window's Tool Bar menu: "I&Explorer Style" (explore) and
// "&Standard" (standard), two checkable items that are not in an exclusive group. Clicking the
// item that is already checked does nothing; clicking the other checks it, unchecks the first
// and replaces the whole option set of every bar in bars by exploreOptions or standardOptions.
void connectToolBarStyle(QAction *explore, QAction *standard, const std::vector<TSpeedBar *> &bars,
                         int exploreOptions, int standardOptions);

} // namespace dayvex
