#include "items/seriestext.h"

#include "store/itemextras.h"

namespace dayvex {

bool isSeries(const ItemExtras &extras)
{
    return isSeriesText(extras.icalText);
}

bool isSeriesText(std::string_view /*icalText*/)
{
    return false;
}

std::string seriesRRule(std::string_view /*icalText*/)
{
    return {};
}

SeriesStart seriesStartOf(std::string_view /*icalText*/)
{
    return {};
}

RepeatRule seriesRule(std::string_view icalText)
{
    return readRRule(seriesRRule(icalText), seriesStartOf(icalText));
}

std::string newSeriesText(const SeriesSeed & /*seed*/, std::string_view /*rrule*/)
{
    return {};
}

std::string withRRule(std::string_view icalText, std::string_view /*rrule*/)
{
    return std::string(icalText);
}

std::string withExdate(std::string_view icalText, std::string_view /*recurrenceId*/)
{
    return std::string(icalText);
}

std::string withOverride(std::string_view icalText, std::string_view /*overrideComponent*/)
{
    return std::string(icalText);
}

std::string overrideFor(std::string_view /*icalText*/, std::string_view /*recurrenceId*/)
{
    return {};
}

SeriesSplit splitSeries(std::string_view icalText, std::string_view /*recurrenceId*/,
                        std::string_view /*newUid*/)
{
    return {std::string(icalText), {}, 0};
}

} // namespace dayvex
