#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace dayvex {

class ProfileFile;

// A rectangle in screen pixels with exclusive right and bottom edges, as "NormPos" holds one.
struct PlacementRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Saturated, so that a rectangle from a damaged settings file (edges at both ends of the
    // int range) gives a huge size instead of an overflow.
    int width() const { return saturated(std::int64_t{right} - left); }
    int height() const { return saturated(std::int64_t{bottom} - top); }
    static int saturated(std::int64_t v)
    {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
    friend bool operator==(const PlacementRect &, const PlacementRect &) = default;
};

// The placement keys of a window section.
struct WindowPlacement
{
    int flags = 0;
    int showCmd = 1; // 1 normal, 2 minimized, 3 maximized
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    PlacementRect normal;
};

// The window states that "ShowCmd" selects.
enum class ShowState { Normal, Minimized, Maximized };
// 1, 5 and 9 are normal, 2 and 6 minimized, 3 maximized; nothing for any other command.
bool showStateOf(int showCmd, ShowState &state);

// Writes "Flags", "ShowCmd", "MinMaxPos", "NormPos" and then "Visible" ("1" when stored while
// the window is being destroyed, "0" on closing).
void writePlacement(ProfileFile &profile, std::string_view section, const WindowPlacement &p,
                    bool destroying);
// Reads the placement over current: parts that are missing or no number keep current's.
WindowPlacement readPlacement(const ProfileFile &profile, std::string_view section,
                              const WindowPlacement &current);

// Moves a window rectangle that no screen shows enough of onto the nearest screen, shrinking
// it to that screen when it is larger. A rectangle shows enough when a screen holds a strip of
// its top edge at least 50 pixels wide (the whole width of narrower windows) and 20 high, so
// the user can grab it. A rectangle larger than all screens together is cut to their size.
// screens are the screens' available areas; with none, r is kept.
PlacementRect fitOntoScreens(const PlacementRect &r, const std::vector<PlacementRect> &screens);

} // namespace dayvex
