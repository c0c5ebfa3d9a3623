#include "items/icalparse.h"

#include <cctype>
#include <chrono>
#include <string>
#include <utility>

namespace dayvex {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Checking a zone rule never takes longer than this, whatever the rule.
constexpr std::chrono::seconds kZoneCheckTime{2};

[[noreturn]] void failAt(int line, const std::string &what)
{
    throw ECalendarError("Line " + std::to_string(line) + ": " + what);
}

// Appends one logical line, folded into pieces of at most kFoldedLineBytes bytes, each
// continuation starting with a blank. A piece never ends inside a UTF-8 character.
void appendFolded(std::string &out, std::string_view line)
{
    std::size_t room = kFoldedLineBytes;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        room = kFoldedLineBytes - 1;
    }
    out.append(line);
    out += "\r\n";
}

// Whether a list of a rule holds more than one entry.
bool several(const short *list)
{
    return list[0] != ICAL_RECURRENCE_ARRAY_MAX && list[1] != ICAL_RECURRENCE_ARRAY_MAX;
}

// A rule of the form real zones use, such as the last Sunday of October each year: a few days a
// year at most, so it needs no look at its steps.
bool plainYearlyRule(const icalrecurrencetype &rule)
{
    return rule.freq == ICAL_YEARLY_RECURRENCE && !several(rule.by_month) &&
           !several(rule.by_day) && !several(rule.by_month_day) && !several(rule.by_year_day) &&
           !several(rule.by_week_no);
}

bool finerThanDaily(const icalrecurrencetype &rule)
{
    if (rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE ||
        rule.freq == ICAL_HOURLY_RECURRENCE)
        return true;
    // Several hours, minutes or seconds a day make a daily rule finer than daily.
    return several(rule.by_hour) || several(rule.by_minute) || several(rule.by_second);
}

// Caps the rule of a zone's observance at kMaxZoneRuleChanges changes where it changes the
// offset more often than a real zone does. Only the rule's first steps are looked at, and none of
// a plain yearly rule: a sync reads hundreds of zones, one in each member, and each look costs.
void capZoneRule(icalproperty *property, icaltimetype start)
{
    constexpr int kStepsLookedAt = 16;
    constexpr int kMostChangesAYear = 4;
    icalrecurrencetype rule = icalproperty_get_rrule(property);
    if ((rule.count > 0 && rule.count <= kMaxZoneRuleChanges) || plainYearlyRule(rule))
        return;
    icalrecur_iterator *it = icalrecur_iterator_new(rule, start);
    if (!it)
        return;
    const auto deadline = std::chrono::steady_clock::now() + kZoneCheckTime;
    int steps = 0;
    icaltimetype last = start;
    bool ended = false;
    while (steps < kStepsLookedAt && std::chrono::steady_clock::now() < deadline) {
        const icaltimetype next = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(next)) {
            ended = true;
            break;
        }
        last = next;
        ++steps;
    }
    icalrecur_iterator_free(it);
    if (ended ||
        (steps == kStepsLookedAt && (last.year - start.year) * kMostChangesAYear >= kStepsLookedAt))
        return;
    rule.count = kMaxZoneRuleChanges;
    rule.until = icaltime_null_time();
    icalproperty_set_rrule(property, rule);
}

// Refuses a zone whose offset changes more often than daily, and caps the rest.
void boundZone(icalcomponent *zone, int line)
{
    icalproperty *tzidProperty = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
    const char *tzid = tzidProperty ? icalproperty_get_tzid(tzidProperty) : nullptr;
    for (icalcomponent *observance = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT);
         observance; observance = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(observance);
        for (icalproperty *p = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
            if (finerThanDaily(icalproperty_get_rrule(p)))
                failAt(line, std::string("the time zone \"") + (tzid ? tzid : "") +
                                 "\" changes its offset more often than once a day, which no "
                                 "time zone does");
            capZoneRule(p, start);
        }
    }
}

// Walks a calendar text logical line by logical line, checks its structure, and hands each
// component that a calendar holds to the parser on its own.
class CalendarReader final
{
public:
    // What the reader does with each component of a calendar.
    enum class Mode {
        Whole,  // parses every component and keeps it in its calendar
        Check,  // checks the structure; keeps a calendar's own properties, its time zones and
                // its overridden occurrences (RECURRENCE-ID) only, which the other components
                // need, and parses nothing else
        Stream, // parses each other component, puts it into its calendar of the checked ones,
                // hands it on and frees it
    };

    explicit CalendarReader(Mode mode, std::vector<IcalComponentPtr> checked = {},
                            const CalendarVisitor *visitor = nullptr)
        : mode_(mode)
        , visitor_(visitor)
        , calendars_(std::move(checked))
    {}

    ParsedCalendar read(std::string_view text)
    {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            line(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
        return finish();
    }

    // One line of the file, without its line feed.
    void line(std::string_view raw)
    {
        if (lineNo_ == 0 && raw.starts_with(kByteOrderMark))
            raw.remove_prefix(kByteOrderMark.size());
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        ++lineNo_;
        if (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) {
            // A folded line continues the one before it.
            logical_.append(raw.substr(1));
        } else {
            handle(logical_, logicalStart_);
            logical_.assign(raw);
            logicalStart_ = lineNo_;
        }
    }

    ParsedCalendar finish()
    {
        handle(logical_, logicalStart_);
        logical_.clear();
        if (!sawAny_)
            throw ECalendarError("This is not an iCalendar file: it is empty");
        if (!open_.empty())
            throw ECalendarError("The file ends before the END:" + open_.back().first +
                                 " of the BEGIN on line " + std::to_string(open_.back().second));
        ParsedCalendar parsed;
        parsed.componentLines = std::move(componentLines_);
        if (mode_ == Mode::Stream)
            return parsed;
        if (mode_ == Mode::Check) {
            parsed.calendars = std::move(calendars_);
            return parsed;
        }
        if (calendars_.size() == 1) {
            parsed.root = std::move(calendars_.front());
        } else {
            parsed.root.reset(icalcomponent_new(ICAL_XROOT_COMPONENT));
            for (IcalComponentPtr &calendar : calendars_)
                icalcomponent_add_component(parsed.root.get(), calendar.release());
        }
        return parsed;
    }

private:
    void handle(const std::string &line, int at)
    {
        if (line.empty())
            return;
        if (!sawAny_) {
            sawAny_ = true;
            if (asciiUpper(line) != "BEGIN:VCALENDAR")
                throw ECalendarError("This is not an iCalendar file: line " + std::to_string(at) +
                                     " should read BEGIN:VCALENDAR");
        }
        std::size_t i = 0;
        while (i < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '-'))
            ++i;
        if (i == 0 || i == line.size() || (line[i] != ':' && line[i] != ';'))
            failAt(at, "\"" + line.substr(0, 40) + "\" is not a property of the form NAME:VALUE");
        // Parameters may hold a colon inside double quotes; the value starts at the first
        // colon outside them.
        bool quoted = false;
        std::size_t colon = i;
        std::size_t parameters = 0;
        for (; colon < line.size(); ++colon) {
            if (line[colon] == '"')
                quoted = !quoted;
            else if (line[colon] == ':' && !quoted)
                break;
            else if (line[colon] == ';' && !quoted)
                ++parameters;
        }
        if (colon == line.size())
            failAt(at, "the property " + line.substr(0, i) + " has no value");
        if (parameters > kMaxPropertyParameters)
            failAt(at, "the property " + line.substr(0, i) + " has more than " +
                           std::to_string(kMaxPropertyParameters) + " parameters");
        const std::string name = asciiUpper(std::string_view(line).substr(0, i));
        if (name == "BEGIN") {
            const std::string value = asciiUpper(std::string_view(line).substr(colon + 1));
            if (open_.empty() && value != "VCALENDAR")
                failAt(at, "BEGIN:" + value + " outside a calendar");
            open_.emplace_back(value, at);
            if (open_.size() == 1) {
                calendarLines_.clear();
                if (mode_ == Mode::Stream)
                    calendarBegins();
            }
            if (open_.size() > 1)
                componentLines_.push_back(at);
            if (open_.size() == 2) {
                overrides_ = false;
                componentText_.clear();
                componentStart_ = at;
                componentFirstLine_ = componentLines_.size() - 1;
            }
            if (open_.size() >= 2)
                appendFolded(componentText_, line);
        } else if (name == "END") {
            const std::string value = asciiUpper(std::string_view(line).substr(colon + 1));
            if (open_.empty() || open_.back().first != value)
                failAt(at, "END:" + value + " does not close " +
                               (open_.empty() ? std::string("anything")
                                              : "the BEGIN:" + open_.back().first + " of line " +
                                                    std::to_string(open_.back().second)));
            if (open_.size() >= 2)
                appendFolded(componentText_, line);
            if (open_.size() == 2)
                componentEnded();
            else if (open_.size() == 1)
                calendarEnded();
            open_.pop_back();
        } else if (open_.empty()) {
            failAt(at, "a property outside a calendar");
        } else if (open_.size() == 1) {
            appendFolded(calendarLines_, line);
        } else {
            if (open_.size() == 2 && name == "RECURRENCE-ID")
                overrides_ = true;
            appendFolded(componentText_, line);
        }
    }

    void calendarBegins()
    {
        if (calendarIndex_ >= calendars_.size())
            return; // not one the check saw: cannot be, as both read the same text
        current_ = calendars_[calendarIndex_++].get();
        if (visitor_ && visitor_->calendar)
            visitor_->calendar(current_);
    }

    void componentEnded()
    {
        const bool zone = open_.back().first == "VTIMEZONE";
        if (mode_ == Mode::Check && !zone && !overrides_) {
            // Parsed when it is streamed; its lines stay, for it is there.
            componentText_.clear();
            return;
        }
        if (mode_ == Mode::Stream && zone) {
            componentText_.clear(); // in its calendar since the check
            return;
        }
        IcalComponentPtr component(icalparser_parse_string(componentText_.c_str()));
        componentText_.clear();
        if (!component) {
            // A component the parser makes nothing of is left out, as it was when the parser
            // read the whole file; so are its lines, which name the components that are there.
            componentLines_.resize(componentFirstLine_);
            return;
        }
        if (icalcomponent_isa(component.get()) == ICAL_VTIMEZONE_COMPONENT)
            boundZone(component.get(), componentStart_);
        if (mode_ == Mode::Stream) {
            if (!current_ || !visitor_ || !visitor_->component)
                return;
            // Inside its calendar, a time finds the zone it names; taken out again before it is
            // freed.
            icalcomponent_add_component(current_, component.get());
            try {
                visitor_->component(component.get(), componentStart_);
            } catch (...) {
                icalcomponent_remove_component(current_, component.get());
                throw;
            }
            icalcomponent_remove_component(current_, component.get());
            return;
        }
        components_.push_back(std::move(component));
    }

    void calendarEnded()
    {
        if (mode_ == Mode::Stream) {
            if (current_ && visitor_ && visitor_->calendarEnd)
                visitor_->calendarEnd(current_);
            current_ = nullptr;
            calendarLines_.clear();
            return;
        }
        const std::string text = "BEGIN:VCALENDAR\r\n" + calendarLines_ + "END:VCALENDAR\r\n";
        IcalComponentPtr calendar(icalparser_parse_string(text.c_str()));
        if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT)
            calendar.reset(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        // Added to the calendar, a time zone becomes one that the times inside it can name.
        for (IcalComponentPtr &component : components_)
            icalcomponent_add_component(calendar.get(), component.release());
        components_.clear();
        calendarLines_.clear();
        calendars_.push_back(std::move(calendar));
    }

    Mode mode_;
    const CalendarVisitor *visitor_;
    int lineNo_ = 0;
    int logicalStart_ = 0;
    std::string logical_;
    bool overrides_ = false; // the component being read has a RECURRENCE-ID
    std::size_t calendarIndex_ = 0;
    icalcomponent *current_ = nullptr; // the streamed calendar the components go into
    bool sawAny_ = false;
    std::vector<std::pair<std::string, int>> open_;
    std::vector<int> componentLines_;
    std::string calendarLines_; // the calendar's own properties, folded
    std::string componentText_; // the component being read, folded
    int componentStart_ = 0;
    std::size_t componentFirstLine_ = 0; // where its lines start in componentLines_
    std::vector<IcalComponentPtr> components_;
    std::vector<IcalComponentPtr> calendars_;
};

} // namespace

std::string icalTextOf(icalcomponent *component)
{
    char *text = icalcomponent_as_ical_string_r(component);
    std::string out = text ? text : "";
    icalmemory_free_buffer(text);
    return out;
}

std::string icalTextOf(icalproperty *property)
{
    char *text = icalproperty_as_ical_string_r(property);
    std::string out = text ? text : "";
    icalmemory_free_buffer(text);
    return out;
}

std::string asciiUpper(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

ParsedCalendar parseCalendarText(std::string_view text)
{
    return CalendarReader(CalendarReader::Mode::Whole).read(text);
}

void streamCalendarText(std::string_view text, const CalendarVisitor &visitor)
{
    ParsedCalendar checked = CalendarReader(CalendarReader::Mode::Check).read(text);
    CalendarReader(CalendarReader::Mode::Stream, std::move(checked.calendars), &visitor).read(text);
}

void streamCalendarLines(const std::function<void(const LineSink &)> &lines,
                         const CalendarVisitor &visitor)
{
    CalendarReader check(CalendarReader::Mode::Check);
    lines([&check](std::string_view line) { check.line(line); });
    ParsedCalendar checked = check.finish();
    CalendarReader stream(CalendarReader::Mode::Stream, std::move(checked.calendars), &visitor);
    lines([&stream](std::string_view line) { stream.line(line); });
    stream.finish();
}

} // namespace dayvex
