/*
 * Supplies the names under which the windows' settings are kept: which properties belong to each
 * window, and how a window and a property become sections and keys. A name from one of the lists
 * goes through propertyKey to become a key; for a string list that key goes on to
 * stringListSection, which gives the list a section of its own. The lists are the only state,
 * built once and not changed afterwards, so the functions can be called in any order.
 */
#include "settings/storedproperties.h"

namespace dayvex {

// The spelling of an entry also decides its key in the settings file. After a rename propertyKey
// gives a different key, and a value stored under the former one is no longer found through this
// list.
const std::vector<std::string> &mainFormProperties()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference. The other lists work the same way.
    static const std::vector<std::string> list{
        "barAppts.Top",
        "pnlRight.Width",
        "barAppts.Options",
        "barMain.Options",
        "barToDo.Options",
        "ButtonHints.Checked",
        "TwoFourHour.Checked",
        "calMain.ControlBarHints",
        "calMain.ControlBarHeight",
        "calMain.ControlBarPosition",
        "calMain.ControlBarStyle",
        "Buttons.Text",
        "calMain.Border",
        "calMain.ShowDayRow",
        "calMain.ShowDayRowBorder",
        "calMain.Ctl3D",
        "calMain.DayTitleLetters",
        "calMain.WeekStart",
        "calMain.MonthNames",
        "calMain.DayTitles",
        "calMain.TitleStyle",
        "calMain.TitleHeight",
        "calMain.DateFormatString",
        "calMain.BackColor",
        "calMain.BackColorMarked",
        "calMain.BorderColor",
        "calMain.CalendarColor",
        "calMain.ForeColor",
        "calMain.HighlightBackColor",
        "calMain.NavBackColor",
        "calMain.ThreeDLightColor",
        "calMain.ThreeDShadowColor",
        "calMain.FontDay",
        "calMain.FontDayTitle",
        "calMain.FontHighLight",
        "calMain.FontMarked",
        "calMain.FontMonth",
        "calMain.FontNav",
        "calMain.FontYear",
        "calMain.DayTextHorzPos",
        "calMain.DayTextVertPos",
        "mniExplore.Checked",
        "mniStandard.Checked",
        "edtSpin.Text",
        "cloMain.TwelveHour",
    };
    return list;
}

// Each radio button is an entry of its own: the choice of 12 or 24 hours is kept as
// rad12Hour.Checked and rad24Hour.Checked, not as one value. A button added to a group therefore
// needs its own entry.
const std::vector<std::string> &preferencesProperties()
{
    static const std::vector<std::string> list{
        "radButtonHintsTrue.Checked",
        "radButtonHintsFalse.Checked",
        "rad12Hour.Checked",
        "rad24Hour.Checked",
        "nbkOptions.ActivePage",
        "radCBarAdvanced.Checked",
        "radCBarBottom.Checked",
        "radCBarNone.Checked",
        "radCBarNormal.Checked",
        "radCBarTop.Checked",
        "spnBarHeight.Value",
        "chkCBarHints.Checked",
        "edtCBarButtons.Value",
        "edtCBarHeight.Value",
        "chkShowBorder.Checked",
        "chkShowDayBorder.Checked",
        "chkShowDayTitles.Checked",
        "chkThreeD.Checked",
        "spnLetters.Value",
        "spnWeekStarts.Value",
        "radCustom.Checked",
        "radEnglish.Checked",
        "radFrench.Checked",
        "radGerman.Checked",
        "radSpanish.Checked",
        "nbkCustom.Enabled",
        "nbkCustom.ActivePage",
        "edtApril.Text",
        "edtAugust.Text",
        "edtDecember.Text",
        "edtFebruary.Text",
        "edtFriday.Text",
        "edtJanuary.Text",
        "edtJuly.Text",
        "edtJune.Text",
        "edtMarch.Text",
        "edtMay.Text",
        "edtMonday.Text",
        "edtNovember.Text",
        "edtOctober.Text",
        "edtSaturday.Text",
        "edtSeptember.Text",
        "edtSunday.Text",
        "edtThursday.Text",
        "edtTuesday.Text",
        "edtWednesday.Text",
        "radFormat1.Checked",
        "radFormat2.Checked",
        "radFormat3.Checked",
        "radFormat4.Checked",
        "radFormatted.Checked",
        "radMonthYear.Checked",
        "radTitleMonth.Checked",
        "radTitleNone.Checked",
        "radTitleYear.Checked",
        "edtCustomDate.Text",
        "radHorCenter.Checked",
        "radHorLeft.Checked",
        "radHorRight.Checked",
        "radVerBottom.Checked",
        "radVerCenter.Checked",
        "radVerTop.Checked",
        "barColors.Options",
        "barFonts.Options",
        "barOptions.Options",
        "mniExplore.Checked",
        "mniStandard.Checked",
        "mniColorFonts.Checked",
        "mniControl.Checked",
        "mniDayText.Checked",
        "mniGeneral.Checked",
        "mniLanguage.Checked",
        "mniMisc.Checked",
        "mniTitle.Checked",
        "spnMinutes.Value",
        "spnHours.Value",
        // The reminder service's switch, added after the others so older files read alike.
        "chkRemindClosed.Checked",
    };
    return list;
}

// barToDo.Options also stands in the lists of the main window and the Display All window. The key
// is the same in all three, so only the section keeps the values apart.
const std::vector<std::string> &toDoItemProperties()
{
    static const std::vector<std::string> list{"barToDo.Options", "mniExplore.Checked",
                                               "mniStandard.Checked"};
    return list;
}

// The bar here is barAppt, giving the key barAppt_Options; the main window's barAppts gives
// barAppts_Options.
const std::vector<std::string> &apptItemProperties()
{
    static const std::vector<std::string> list{"barAppt.Options", "mniExplore.Checked",
                                               "mniStandard.Checked"};
    return list;
}

// The alignment is kept three ways: as the memo's own property, as the Down state of three buttons
// and as the Checked state of the three pui entries. The list does nothing to make them agree.
const std::vector<std::string> &journalProperties()
{
    static const std::vector<std::string> list{
        "mmoMemo.Alignment",  "mmoMemo.Font",        "btnLeft.Down",      "btnRight.Down",
        "btnCenter.Down",     "puiLeft.Checked",     "puiCenter.Checked", "puiRight.Checked",
        "mniExplore.Checked", "mniStandard.Checked", "barEdit.Options",
    };
    return list;
}

// mniExplore.Checked and mniStandard.Checked stand in each of the six lists, so the tool-bar style
// is kept per window.
const std::vector<std::string> &displayAllProperties()
{
    static const std::vector<std::string> list{
        "lstAppts.Height", "barAbout.Options",   "barAppts.Options",
        "barToDo.Options", "mniExplore.Checked", "mniStandard.Checked",
    };
    return list;
}

std::string propertyKey(const std::string &componentDotProperty)
{
    std::string key = componentDotProperty;
    // Only the first full stop is replaced, so "a.b.c" would give "a_b.c". A name without one
    // comes back unchanged; the test keeps npos from being used as an index.
    if (const std::size_t dot = key.find('.'); dot != std::string::npos)
        key[dot] = '_';
    return key;
}

// Takes key as propertyKey returns it: "Main Form" and "calMain_MonthNames" give "Main
// Form.calMain_MonthNames".
std::string stringListSection(const std::string &windowSection, const std::string &key)
{
    return windowSection + '.' + key;
}

// Joins the two without a separator: "TfrmEdit" and "barEdit" give "TfrmEditbarEdit". The first
// part is the class name, which need not be the window's section, as "Main Form" shows.
std::string toolBarSection(const std::string &windowClass, const std::string &barName)
{
    return windowClass + barName;
}

} // namespace dayvex
