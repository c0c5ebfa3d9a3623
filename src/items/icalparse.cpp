#include "items/icalparse.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Makes an event, a to-do item or a journal of the plain form most files hold, without the
// library's parser: each logical line is a property it would read the same way, named in any
// case, at most a VALUE or TZID parameter of a plain value, and a value of one piece without
// blanks at its ends. Its properties are made as the parser makes them (the kind the name stands
// for, the value read from its text by the library), in the same order, so the component is the
// one the parser would give; the parser itself spends most of its time looking up each name
// among all the names it knows. Anything else (another component, nested ones, quoting, lists of
// values, a value the library cannot read) is left to the parser: line() and begin() say so.
class PlainComponentBuilder final
{
public:
    // Begins a component of the kind BEGIN named (upper case); false where it is no plain one.
    bool begin(std::string_view kind)
    {
        abandon();
        icalcomponent_kind k = ICAL_NO_COMPONENT;
        if (kind == "VEVENT")
            k = ICAL_VEVENT_COMPONENT;
        else if (kind == "VTODO")
            k = ICAL_VTODO_COMPONENT;
        else if (kind == "VJOURNAL")
            k = ICAL_VJOURNAL_COMPONENT;
        else
            return false;
        if (spare_ && icalcomponent_isa(spare_.get()) == k) {
            // The last component made, given back: its properties take the new values as long
            // as the lines come in the same form, which saves making and freeing each of them.
            component_ = std::move(spare_);
            shapes_ = std::move(spareShapes_);
            reusing_ = true;
            reused_ = 0;
            cursor_ = icalcomponent_get_first_property(component_.get(), ICAL_ANY_PROPERTY);
        } else {
            component_.reset(icalcomponent_new(k));
            shapes_.clear();
            reusing_ = false;
            cursor_ = nullptr;
        }
        spare_.reset();
        // The library's errors about a value are not fatal while it reads, as in its parser.
        errors_ = icalerror_get_error_state(ICAL_MALFORMEDDATA_ERROR);
        icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, ICAL_ERROR_NONFATAL);
        return true;
    }

    // Adds the property of a logical line, its name (upper case) and where the value begins
    // (after the colon) given; false, with nothing added, where the line is no plain one.
    bool line(std::string_view line, std::string_view name, std::size_t nameEnd, std::size_t colon)
    {
        const std::string_view value = line.substr(colon + 1);
        if (!component_ || value.empty() || blank(value.front()) || blank(value.back()) ||
            value.find('\0') != std::string_view::npos)
            return false;
        const std::string_view written = line.substr(0, nameEnd);
        const icalproperty_kind kind = kindOf(name, written);
        if (kind == ICAL_NO_PROPERTY)
            return false;
        // Values of an extension property are lists to the parser: one without commas, quotes
        // or escapes is a list of one.
        if (kind == ICAL_X_PROPERTY && value.find_first_of(",\"\\;") != std::string_view::npos)
            return false;
        icalvalue_kind valueKind = valueKindOf(kind);
        IcalParameterList parameters;
        std::string_view rest = line.substr(nameEnd, colon - nameEnd);
        while (!rest.empty()) {
            // ";NAME=VALUE", nothing quoted, no blanks, no colon in the value after a TZID
            // (the parser reads a TZID up to the last colon of the line).
            const std::size_t next = rest.find(';', 1);
            const std::string_view parameter = rest.substr(1, next - 1);
            rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
            const std::size_t equals = parameter.find('=');
            if (equals == std::string_view::npos || equals + 1 == parameter.size() ||
                parameter.find_first_of("\"\\:, \t") != std::string_view::npos)
                return false;
            const std::string parameterName = asciiUpper(parameter.substr(0, equals));
            const std::string parameterValue(parameter.substr(equals + 1));
            if (parameterName == "VALUE") {
                const std::string upper = asciiUpper(parameterValue);
                if (upper != "DATE" && upper != "DATE-TIME")
                    return false;
                if (kind != ICAL_DTSTART_PROPERTY && kind != ICAL_DTEND_PROPERTY &&
                    kind != ICAL_DUE_PROPERTY && kind != ICAL_RECURRENCEID_PROPERTY)
                    return false;
                icalparameter *p = icalparameter_new_from_value_string(ICAL_VALUE_PARAMETER,
                                                                       parameterValue.c_str());
                if (!p)
                    return false;
                valueKind = icalparameter_value_to_value_kind(icalparameter_get_value(p));
                parameters.add(p);
            } else if (parameterName == "TZID") {
                if (value.find(':') != std::string_view::npos)
                    return false;
                icalparameter *p = icalparameter_new_from_value_string(ICAL_TZID_PARAMETER,
                                                                       parameterValue.c_str());
                if (!p)
                    return false;
                parameters.add(p);
            } else {
                return false;
            }
        }
        // The value's text in memory kept from line to line, ended by a zero for the library.
        value_.assign(value);
        const std::string_view extension = kind == ICAL_X_PROPERTY ? written : std::string_view();
        const std::string_view parameterText = line.substr(nameEnd, colon - nameEnd);
        if (reusing_ && cursor_ && reused_ < shapes_.size() &&
            shapes_[reused_].is(kind, extension, parameterText)) {
            if (!retake(icalproperty_get_value(cursor_), valueKind, value_)) {
                icalvalue *v = newValue(valueKind, value_);
                if (!v)
                    return false;
                icalproperty_set_value(cursor_, v);
            }
            cursor_ = icalcomponent_get_next_property(component_.get(), ICAL_ANY_PROPERTY);
            ++reused_;
            return true;
        }
        icalvalue *v = newValue(valueKind, value_);
        if (!v)
            return false;
        dropUnused();
        shapes_.push_back({kind, std::string(extension), std::string(parameterText)});
        icalproperty *property = icalproperty_new(kind);
        if (kind == ICAL_X_PROPERTY)
            icalproperty_set_x_name(property, std::string(written).c_str());
        parameters.moveInto(property);
        icalproperty_set_value(property, v);
        icalcomponent_add_property(component_.get(), property);
        return true;
    }

    PlainComponentBuilder() = default;
    PlainComponentBuilder(const PlainComponentBuilder &) = delete;
    PlainComponentBuilder &operator=(const PlainComponentBuilder &) = delete;
    ~PlainComponentBuilder() { abandon(); }

    // The component made; none after a line that was no plain one.
    IcalComponentPtr take()
    {
        restoreErrors();
        dropUnused();
        return std::move(component_);
    }

    // A component take() gave, once it is no longer used and is in no other component: the next
    // one may be made of it.
    void giveBack(IcalComponentPtr component)
    {
        spare_ = std::move(component);
        spareShapes_ = std::move(shapes_);
        shapes_.clear();
    }
    void abandon()
    {
        restoreErrors();
        component_.reset();
        shapes_.clear();
        reusing_ = false;
        cursor_ = nullptr;
    }
    bool building() const { return component_ != nullptr; }

private:
    // Parameters made before the property they go to.
    class IcalParameterList final
    {
    public:
        IcalParameterList() = default;
        IcalParameterList(const IcalParameterList &) = delete;
        IcalParameterList &operator=(const IcalParameterList &) = delete;
        ~IcalParameterList()
        {
            for (icalparameter *p : list_)
                icalparameter_free(p);
        }
        void add(icalparameter *p) { list_.push_back(p); }
        void moveInto(icalproperty *property)
        {
            for (icalparameter *p : list_)
                icalproperty_add_parameter(property, p);
            list_.clear();
        }

    private:
        std::vector<icalparameter *> list_;
    };

    static bool blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

    // The kind of value a property's kind has unless a parameter says otherwise, looked up once
    // a kind: the library looks through all its kinds each time.
    icalvalue_kind valueKindOf(icalproperty_kind kind)
    {
        const auto known = valueKinds_.find(static_cast<int>(kind));
        if (known != valueKinds_.end())
            return known->second;
        return valueKinds_.emplace(static_cast<int>(kind), icalproperty_kind_to_value_kind(kind))
            .first->second;
    }

    // The kind of a property of events, to-do items and journals whose value is one value, as
    // the library names it (name in upper case, written as the line has it); an extension
    // property (X-) as such; none for any other.
    icalproperty_kind kindOf(std::string_view name, std::string_view written)
    {
        static const std::unordered_map<std::string_view, icalproperty_kind> kinds = [] {
            std::unordered_map<std::string_view, icalproperty_kind> m;
            for (const char *n : {"UID",
                                  "DTSTAMP",
                                  "DTSTART",
                                  "DTEND",
                                  "DUE",
                                  "SUMMARY",
                                  "DESCRIPTION",
                                  "STATUS",
                                  "PRIORITY",
                                  "COMPLETED",
                                  "PERCENT-COMPLETE",
                                  "CREATED",
                                  "LAST-MODIFIED",
                                  "SEQUENCE",
                                  "LOCATION",
                                  "CLASS",
                                  "TRANSP",
                                  "RECURRENCE-ID",
                                  "RRULE",
                                  "URL"})
                m.emplace(n, icalproperty_string_to_kind(n));
            return m;
        }();
        if (const auto it = kinds.find(name); it != kinds.end())
            return it->second;
        if (!name.starts_with("X-"))
            return ICAL_NO_PROPERTY;
        // An extension's name is looked up once, as written: the library takes only an upper
        // case X- for one, and knows a few of them (its own X-LIC- ones), which are no plain
        // extension.
        constexpr std::size_t kNamesKept = 256;
        const auto known = extensions_.find(written);
        if (known != extensions_.end())
            return known->second;
        if (extensions_.size() >= kNamesKept)
            return ICAL_NO_PROPERTY;
        const std::string text(written);
        const icalproperty_kind kind = icalproperty_string_to_kind(text.c_str()) == ICAL_X_PROPERTY
                                           ? ICAL_X_PROPERTY
                                           : ICAL_NO_PROPERTY;
        extensions_.emplace(text, kind);
        return kind;
    }

    // The value the library reads from a text. The words of a status, class or transparency
    // are looked up once each: the library compares the text with each word it knows in turn.
    icalvalue *newValue(icalvalue_kind kind, const std::string &text)
    {
        if (kind == ICAL_DATETIME_VALUE || kind == ICAL_DATE_VALUE) {
            // A date or a time of digits is read here as the library reads it (its reading
            // goes through sscanf); the value's kind follows what it holds, whichever kind
            // was asked for.
            if (const std::optional<icaltimetype> t = digitTime(text))
                return t->is_date ? icalvalue_new_date(*t) : icalvalue_new_datetime(*t);
            return icalvalue_new_from_string(kind, text.c_str());
        }
        if (kind != ICAL_STATUS_VALUE && kind != ICAL_CLASS_VALUE && kind != ICAL_TRANSP_VALUE)
            return icalvalue_new_from_string(kind, text.c_str());
        constexpr std::size_t kWordsKept = 64;
        for (const auto &[k, word, value] : words_)
            if (k == kind && word == text)
                return icalvalue_new_clone(value.get());
        icalvalue *v = icalvalue_new_from_string(kind, text.c_str());
        // Only a word the library knows is kept: a copy of a value of another word (which the
        // library keeps as a text beside the value) loses that text.
        if (v && words_.size() < kWordsKept && knownWord(v))
            words_.emplace_back(kind, text, IcalValuePtr(icalvalue_new_clone(v)));
        return v;
    }

    // Gives a value of a given-back property the value read from text, in place, where that is
    // plain: a text without escapes (the library's reading of it is the text itself), a date or
    // a time of digits. False, with the value as it was, otherwise.
    static bool retake(icalvalue *old, icalvalue_kind kind, const std::string &text)
    {
        if (!old)
            return false;
        const icalvalue_kind oldKind = icalvalue_isa(old);
        if (kind == ICAL_TEXT_VALUE && oldKind == ICAL_TEXT_VALUE &&
            text.find('\\') == std::string::npos) {
            icalvalue_set_text(old, text.c_str());
            return true;
        }
        if (kind != ICAL_DATETIME_VALUE && kind != ICAL_DATE_VALUE)
            return false;
        // A date takes the place of a date, a time of a time: the library sets each kind alone.
        const std::optional<icaltimetype> t = digitTime(text);
        if (!t || (oldKind == ICAL_DATE_VALUE) != (t->is_date == 1) ||
            (oldKind != ICAL_DATE_VALUE && oldKind != ICAL_DATETIME_VALUE))
            return false;
        if (t->is_date)
            icalvalue_set_date(old, *t);
        else
            icalvalue_set_datetime(old, *t);
        return true;
    }

    static bool knownWord(const icalvalue *v)
    {
        switch (icalvalue_isa(v)) {
        case ICAL_STATUS_VALUE:
            return icalvalue_get_status(v) != ICAL_STATUS_X &&
                   icalvalue_get_status(v) != ICAL_STATUS_NONE;
        case ICAL_CLASS_VALUE:
            return icalvalue_get_class(v) != ICAL_CLASS_X &&
                   icalvalue_get_class(v) != ICAL_CLASS_NONE;
        case ICAL_TRANSP_VALUE:
            return icalvalue_get_transp(v) != ICAL_TRANSP_X &&
                   icalvalue_get_transp(v) != ICAL_TRANSP_NONE;
        default:
            return false;
        }
    }

    // YYYYMMDD, YYYYMMDDTHHMMSS or YYYYMMDDTHHMMSSZ, all digits where digits go; none for any
    // other text, and for the null time of all zeros, which the library takes for no time.
    static std::optional<icaltimetype> digitTime(std::string_view text)
    {
        const auto digits = [&text](std::size_t at, std::size_t count, int &out) {
            out = 0;
            for (std::size_t i = at; i < at + count; ++i) {
                if (text[i] < '0' || text[i] > '9')
                    return false;
                out = out * 10 + (text[i] - '0');
            }
            return true;
        };
        icaltimetype t = icaltime_null_time();
        if (text.size() != 8 && text.size() != 15 && text.size() != 16)
            return std::nullopt;
        if (!digits(0, 4, t.year) || !digits(4, 2, t.month) || !digits(6, 2, t.day))
            return std::nullopt;
        if (text.size() == 8) {
            t.is_date = 1;
        } else if (text[8] != 'T' || !digits(9, 2, t.hour) || !digits(11, 2, t.minute) ||
                   !digits(13, 2, t.second) || (text.size() == 16 && text[15] != 'Z')) {
            return std::nullopt;
        } else if (text.size() == 16) {
            t.zone = icaltimezone_get_utc_timezone();
        }
        if (icaltime_is_null_time(t))
            return std::nullopt;
        return t;
    }

    struct IcalValueFree
    {
        void operator()(icalvalue *v) const { icalvalue_free(v); }
    };
    using IcalValuePtr = std::unique_ptr<icalvalue, IcalValueFree>;

    // The properties of a component given back that the lines read so far did not take, removed
    // once a line comes in another form or the component ends.
    void dropUnused()
    {
        if (!reusing_)
            return;
        reusing_ = false;
        if (!cursor_)
            return; // every property took a value
        std::vector<icalproperty *> properties;
        for (icalproperty *p =
                 icalcomponent_get_first_property(component_.get(), ICAL_ANY_PROPERTY);
             p; p = icalcomponent_get_next_property(component_.get(), ICAL_ANY_PROPERTY))
            properties.push_back(p);
        for (std::size_t i = reused_; i < properties.size(); ++i) {
            icalcomponent_remove_property(component_.get(), properties[i]);
            icalproperty_free(properties[i]);
        }
        shapes_.resize(std::min(shapes_.size(), reused_));
        cursor_ = nullptr;
    }

    void restoreErrors()
    {
        if (errors_)
            icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, *errors_);
        errors_.reset();
    }

    IcalComponentPtr component_;
    // The form of a line: its property's kind, an extension's name as written, and its
    // parameters as written, which give the same parameters.
    struct Shape
    {
        icalproperty_kind kind;
        std::string extension;
        std::string parameters;
        bool is(icalproperty_kind k, std::string_view x, std::string_view p) const
        {
            return kind == k && extension == x && parameters == p;
        }
    };
    std::vector<Shape> shapes_; // the form of each line of component_ so far
    std::string value_;         // the value of the line at hand
    IcalComponentPtr spare_;    // the last component made, given back
    std::vector<Shape> spareShapes_;
    bool reusing_ = false;           // component_ is one given back, its properties being retaken
    icalproperty *cursor_ = nullptr; // the next property of it to take a value
    std::size_t reused_ = 0;         // the properties of it that took one
    std::optional<icalerrorstate> errors_; // the state of the library's errors before begin()
    std::map<std::string, icalproperty_kind, std::less<>> extensions_;
    std::unordered_map<int, icalvalue_kind> valueKinds_;
    std::vector<std::tuple<icalvalue_kind, std::string, IcalValuePtr>> words_;
};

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
        // Names are ASCII letters, digits and dashes, whatever the locale says of other bytes.
        const auto nameCharacter = [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '-';
        };
        while (i < line.size() && nameCharacter(line[i]))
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
        // The name in upper case; a usual one on the stack, as each line has one.
        char shortName[32];
        std::string longName;
        std::string_view nameView;
        if (i <= sizeof shortName) {
            for (std::size_t k = 0; k < i; ++k)
                shortName[k] = line[k] >= 'a' && line[k] <= 'z'
                                   ? static_cast<char>(line[k] - 'a' + 'A')
                                   : line[k];
            nameView = std::string_view(shortName, i);
        } else {
            longName = asciiUpper(std::string_view(line).substr(0, i));
            nameView = longName;
        }
        if (nameView == std::string_view("BEGIN")) {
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
                // Every component but a time zone is parsed when it ends, except by the check.
                if (mode_ == Mode::Check || line[i] != ':' || !plain_.begin(value))
                    plain_.abandon();
            } else if (open_.size() > 2) {
                plain_.abandon();
            }
            if (open_.size() >= 2)
                keepComponentLine(line);
        } else if (nameView == std::string_view("END")) {
            const std::string value = asciiUpper(std::string_view(line).substr(colon + 1));
            if (open_.empty() || open_.back().first != value)
                failAt(at, "END:" + value + " does not close " +
                               (open_.empty() ? std::string("anything")
                                              : "the BEGIN:" + open_.back().first + " of line " +
                                                    std::to_string(open_.back().second)));
            if (open_.size() >= 2)
                keepComponentLine(line);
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
            if (open_.size() == 2 && nameView == std::string_view("RECURRENCE-ID"))
                overrides_ = true;
            if (plain_.building() && !plain_.line(line, nameView, i, colon))
                plain_.abandon();
            keepComponentLine(line);
        }
    }

    // The component's lines are kept as they are, and folded for the parser only where it
    // reads them: most components are made without it, and most the check passes over.
    void keepComponentLine(std::string_view line)
    {
        componentText_.append(line);
        componentText_ += '\n';
    }

    std::string foldedComponent() const
    {
        std::string folded;
        folded.reserve(componentText_.size() + componentText_.size() / 16);
        std::string_view lines = componentText_;
        for (std::size_t end = lines.find('\n'); end != std::string_view::npos;
             end = lines.find('\n')) {
            appendFolded(folded, lines.substr(0, end));
            lines.remove_prefix(end + 1);
        }
        return folded;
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
        const bool built = plain_.building();
        IcalComponentPtr component =
            built ? plain_.take()
                  : IcalComponentPtr(icalparser_parse_string(foldedComponent().c_str()));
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
            if (built)
                plain_.giveBack(std::move(component));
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
    std::string componentText_; // the logical lines of the component being read, each ended by \n
    int componentStart_ = 0;
    std::size_t componentFirstLine_ = 0; // where its lines start in componentLines_
    std::vector<IcalComponentPtr> components_;
    std::vector<IcalComponentPtr> calendars_;
    PlainComponentBuilder plain_; // the component being read, made as it goes where it can be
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
