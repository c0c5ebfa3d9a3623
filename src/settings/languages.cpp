/*
 * Holds the month and day names of four languages, selects one set and copies it into a calendar's
 * lists. An interface language code maps to a CalendarLanguage, which in turn selects one of four
 * constant tables. writeNames copies a table entry by entry through writeName, so whole sets and
 * single names follow the same growth rule.
 */
#include "settings/languages.h"

namespace dayvex {

namespace {

// Characters beyond ASCII are code page 1252 bytes: 0xE9 is e acute, 0xE1 a acute, 0xFB u
// circumflex, 0xE4 a umlaut.
const CalendarNames kEnglish{
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}};

// The literal is split after \xE1 because a hex escape takes in every hex digit that follows it:
// joined, b, a and d would become part of the escape. "Mi\xE9rcoles" needs no split, since r is no
// hex digit.
const CalendarNames kSpanish{{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                              "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"},
                             {"Domingo", "Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes",
                              "S\xE1"
                              "bado"}};

const CalendarNames kFrench{
    {"Janvier", "F\xE9vrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Ao\xFBt", "Septembre",
     "Octobre", "Novembre",
     "D\xE9"
     "cembre"},
    {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"}};

const CalendarNames kGerman{
    {"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli", "August", "September",
     "Oktober", "November", "Dezember"},
    {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}};

} // namespace

const CalendarNames &builtInNames(CalendarLanguage language)
{
    switch (language) {
    case CalendarLanguage::Spanish:
        return kSpanish;
    case CalendarLanguage::French:
        return kFrench;
    case CalendarLanguage::German:
        return kGerman;
    case CalendarLanguage::English:
        break;
    }
    return kEnglish;
}

CalendarLanguage calendarLanguageFor(std::string_view interfaceLanguage)
{
    // "fr_CA" has its separator at 2, which leaves "fr"; without a separator, npos as the length
    // keeps the whole code. The comparisons below are case-sensitive, so "ES" gives English.
    const std::string_view code =
        interfaceLanguage.substr(0, interfaceLanguage.find_first_of("_-"));
    if (code == "es")
        return CalendarLanguage::Spanish;
    if (code == "fr")
        return CalendarLanguage::French;
    if (code == "de")
        return CalendarLanguage::German;
    return CalendarLanguage::English;
}

void writeName(std::vector<std::string> &list, std::size_t index, const std::string &name)
{
    // Index 11 on a list of 3 resizes it to 12, leaving entries 3 to 10 empty until they are
    // written.
    if (list.size() <= index)
        list.resize(index + 1);
    list[index] = name;
}

void writeNames(std::vector<std::string> &months, std::vector<std::string> &days,
                const CalendarNames &names)
{
    for (std::size_t i = 0; i < names.months.size(); ++i)
        writeName(months, i, names.months[i]);
    for (std::size_t i = 0; i < names.days.size(); ++i)
        writeName(days, i, names.days[i]);
}

} // namespace dayvex
