/*
 * Computes a series' occurrences from its calendar text through the Series class and hands them
 * out as plain values. expandSeries builds the expansion and returns it behind the SeriesExpansion
 * interface, or null for a text that is damaged or does not repeat. Callers therefore need to test
 * one result for both cases.
 */
#include "items/seriesexpansion.h"

#include "items/occurrences.h"
#include "items/seriestext.h"

namespace dayvex {

namespace {

class LibraryExpansion final : public SeriesExpansion
{
public:
    explicit LibraryExpansion(std::string_view icalText)
        : series_(icalText)
    {}

    bool repeats() const { return series_.repeats(); }

    std::vector<SeriesOccurrence> between(std::int64_t fromDay, std::int64_t toDay) const override
    {
        std::vector<SeriesOccurrence> out;
        for (const Occurrence &o : series_.between(fromDay, toDay))
            out.push_back(plain(o));
        return out;
    }

    std::optional<SeriesOccurrence> firstFrom(std::int64_t day) const override
    {
        const std::optional<Occurrence> o = series_.firstFrom(day);
        if (!o)
            return std::nullopt;
        return plain(*o);
    }

    const std::string &uid() const override { return series_.uid(); }

private:
    static SeriesOccurrence plain(const Occurrence &o)
    {
        SeriesOccurrence out;
        out.start = o.start;
        out.allDay = o.allDay;
        out.changed = o.changed;
        out.done = occurrenceDone(o);
        out.recurrenceId = o.recurrenceId;
        // Only a changed occurrence brings its own summary. The library's getter takes a non-const
        // pointer and may return null, which leaves summary empty; the text is copied, so the
        // result does not depend on the component.
        if (o.changed && o.component)
            if (const char *summary =
                    icalcomponent_get_summary(const_cast<icalcomponent *>(o.component)))
                out.summary = summary;
        return out;
    }

    Series series_;
};

} // namespace

std::unique_ptr<SeriesExpansion> expandSeries(std::string_view icalText)
{
    try {
        auto expansion = std::make_unique<LibraryExpansion>(icalText);
        if (!expansion->repeats())
            return nullptr;
        return expansion;
    } catch (const ECalendarError &) {
        return nullptr; // a damaged text: the record shows as it is
    }
}

} // namespace dayvex
