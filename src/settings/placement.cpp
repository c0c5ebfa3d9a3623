/*
 * Stores a window's placement in a section of the settings file, reads it back over a current one,
 * and brings a rectangle the user could not reach back onto a screen. writePlacement and
 * readPlacement share the key names and the order of the numbers, so a change to one needs the
 * same change in the other. fitOntoScreens works on rectangles alone: showsEnough decides whether
 * the window may stay, and distance picks the screen it moves to otherwise.
 */
#include "settings/placement.h"

#include "settings/profilefile.h"
#include "settings/valueforms.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace dayvex {

// A false result leaves state untouched, so a caller can preset a default.
bool showStateOf(int showCmd, ShowState &state)
{
    switch (showCmd) {
    case 1:
    case 5:
    case 9:
        state = ShowState::Normal;
        return true;
    case 2:
    case 6:
        state = ShowState::Minimized;
        return true;
    case 3:
        state = ShowState::Maximized;
        return true;
    default:
        return false;
    }
}

void writePlacement(ProfileFile &profile, std::string_view section, const WindowPlacement &p,
                    bool destroying)
{
    profile.write(section, "Flags", std::to_string(p.flags));
    profile.write(section, "ShowCmd", std::to_string(p.showCmd));
    profile.write(section, "MinMaxPos", intListText({p.minX, p.minY, p.maxX, p.maxY}));
    profile.write(section, "NormPos",
                  intListText({p.normal.left, p.normal.top, p.normal.right, p.normal.bottom}));
    profile.write(section, "Visible", destroying ? "1" : "0");
}

WindowPlacement readPlacement(const ProfileFile &profile, std::string_view section,
                              const WindowPlacement &current)
{
    WindowPlacement p = current;
    if (const auto flags = profile.read(section, "Flags"); flags && isProfileInt(*flags))
        p.flags = parseProfileInt(*flags);
    if (const auto cmd = profile.read(section, "ShowCmd"); cmd && isProfileInt(*cmd))
        p.showCmd = parseProfileInt(*cmd);
    if (const auto minMax = profile.read(section, "MinMaxPos")) {
        // Each number falls back by itself: when the second is absent, minY keeps the current
        // value while the other three are still taken.
        const auto v = parseIntList(*minMax, 4);
        p.minX = v[0].value_or(p.minX);
        p.minY = v[1].value_or(p.minY);
        p.maxX = v[2].value_or(p.maxX);
        p.maxY = v[3].value_or(p.maxY);
    }
    if (const auto norm = profile.read(section, "NormPos")) {
        const auto v = parseIntList(*norm, 4);
        p.normal.left = v[0].value_or(p.normal.left);
        p.normal.top = v[1].value_or(p.normal.top);
        p.normal.right = v[2].value_or(p.normal.right);
        p.normal.bottom = v[3].value_or(p.normal.bottom);
    }
    return p;
}

namespace {

// The length two spans share: 100 to 300 against 250 to 1000 gives 50. Spans that lie apart give a
// negative difference, which is raised to 0.
std::int64_t overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1)
{
    return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

bool showsEnough(const PlacementRect &r, const PlacementRect &screen)
{
    const std::int64_t wide = overlap(r.left, r.right, screen.left, screen.right);
    // Just the top 20 pixels of the window count. With top 700, bottom 1000 and a screen ending at
    // 710, the strip runs from 700 to 720, high is 10 and needHigh is 20, so the window has to
    // move.
    const std::int64_t stripBottom = std::min<std::int64_t>(r.bottom, std::int64_t{r.top} + 20);
    const std::int64_t high = overlap(r.top, stripBottom, screen.top, screen.bottom);
    const std::int64_t needWide = std::min<std::int64_t>(50, std::int64_t{r.right} - r.left);
    const std::int64_t needHigh = std::min<std::int64_t>(20, std::int64_t{r.bottom} - r.top);
    return wide >= needWide && high >= needHigh;
}

// The distance between two rectangles: zero when they touch or overlap.
std::int64_t distance(const PlacementRect &r, const PlacementRect &s)
{
    const std::int64_t dx =
        std::max<std::int64_t>({0, std::int64_t{s.left} - r.right, std::int64_t{r.left} - s.right});
    const std::int64_t dy =
        std::max<std::int64_t>({0, std::int64_t{s.top} - r.bottom, std::int64_t{r.top} - s.bottom});
    // The square orders the screens as the true distance would, without a root: gaps of 3 and 4
    // give 25.
    return dx * dx + dy * dy;
}

} // namespace

PlacementRect fitOntoScreens(const PlacementRect &r, const std::vector<PlacementRect> &screens)
{
    if (screens.empty())
        return r;
    // No window is larger than all screens together: a damaged size would otherwise make a
    // window of millions of pixels.
    PlacementRect all = screens.front();
    for (const PlacementRect &s : screens) {
        all.left = std::min(all.left, s.left);
        all.top = std::min(all.top, s.top);
        all.right = std::max(all.right, s.right);
        all.bottom = std::max(all.bottom, s.bottom);
    }
    const std::int64_t widest = std::max(1, all.width());
    const std::int64_t highest = std::max(1, all.height());
    for (const PlacementRect &s : screens) {
        if (showsEnough(r, s)) {
            PlacementRect kept = r;
            // The left and top edges stay, and a side that is too long is cut at its far end: left
            // 100 and right 100000 with widest 1920 give right 2020. The sum is formed in 64 bits
            // because left may be near the end of the int range.
            kept.right = static_cast<int>(
                std::min<std::int64_t>(std::int64_t{r.right}, std::int64_t{r.left} + widest));
            kept.bottom = static_cast<int>(
                std::min<std::int64_t>(std::int64_t{r.bottom}, std::int64_t{r.top} + highest));
            return kept;
        }
    }
    const PlacementRect *nearest = &screens.front();
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const PlacementRect &s : screens) {
        const std::int64_t d = distance(r, s);
        // On a tie the screen listed first wins.
        if (d < best) {
            best = d;
            nearest = &s;
        }
    }
    const PlacementRect &s = *nearest;
    // The upper limit is raised to 1 because std::clamp needs its bounds in order, which a screen
    // of no width would break.
    const int width = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{r.right} - r.left, 1, std::max(1, s.width())));
    const int height = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{r.bottom} - r.top, 1, std::max(1, s.height())));
    // width was cut to the screen's, so on a screen with any area s.right - width is not left of
    // s.left. On a screen from 0 to 1920, a window from 2500 to 3100 keeps its width of 600 and
    // gets left 1320.
    const int left = std::clamp(r.left, s.left, s.right - width);
    const int top = std::clamp(r.top, s.top, s.bottom - height);
    return {left, top, left + width, top + height};
}

} // namespace dayvex
