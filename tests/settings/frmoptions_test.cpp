/*
 * Drives the Preferences dialog through its own controls and checks what reaches the main window's
 * calendar, clock and value holders. Many handlers act at once on calMain or cloMain, while the
 * checks TwoFourHour and ButtonHints and the rebuild wait for the Close button. Handlers run on a
 * change of value, so tests often move a control away from its target first, and a restore from
 * stored settings takes the same path as a user's change. Tables of cases cover the spin ranges,
 * the lead times, the single calendar properties and the function buttons.
 */
#include "settings/frmoptions.h"

#include "calendar/plannercalendar.h"
#include "optionsfixture.h"
#include "platform/speedbar.h"
#include "settings/formstorage.h"
#include "settings/notebook.h"
#include "settings/profilefile.h"
#include "support/menukeys.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>

namespace dayvex::test {
namespace {

using Preferences = OptionsFixture;

// gtest wants names that are unique within a suite and made of letters, digits and underscores, so
// the name fields hold no spaces.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case> &p)
{
    return p.param.name;
}

// Focus changes as the offscreen platform cannot make them: the event the edit would get.
void focusIn(QWidget *w)
{
    // sendEvent() delivers before it returns and does not take the event over, so it can live on
    // the stack.
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
void focusOut(QWidget *w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// --- the dialog as it opens --------------------------------------------------------------------

TEST_F(Preferences, OpensWithItsSevenPagesInOrderAndChangesNothingByBeingCreated)
{
    EXPECT_EQ(dlg->windowTitle(), "Dayvex Preferences");
    QStringList pages;
    for (int i = 0; i < dlg->nbkOptions->count(); ++i)
        pages << dlg->nbkOptions->tabText(i);
    EXPECT_EQ(pages, (QStringList{"&General", "Control &Bar", "Color &Fonts", "&Misc", "&Languages",
                                  "&Title Bar", "&Day Text"}));
    EXPECT_EQ(dlg->btnOK->text(), "Close Preferences");
    EXPECT_EQ(dlg->btnOK->toolTip(), "Close preferences - return to Dayvex");
    // A doubled ampersand is drawn as one; a single one would mark a shortcut letter.
    EXPECT_EQ(dlg->radMonthYear->text(), "Month && Year");
    // One checked button in every group.
    QStringList checked;
    // Collects the checked buttons of the whole dialog and sorts them, since the order of
    // findChildren() follows the widget tree and not the names. A group with no button checked, or
    // with two, would change the list.
    for (QRadioButton *b : dlg->findChildren<QRadioButton *>())
        if (b->isChecked())
            checked << b->objectName();
    checked.sort();
    EXPECT_EQ(checked,
              (QStringList{"rad12Hour", "radButtonHintsTrue", "radCBarBottom", "radCBarNormal",
                           "radEnglish", "radFormat2", "radHorLeft", "radMonthYear", "radVerTop"}));
    EXPECT_TRUE(dlg->chkThreeD->isChecked());
    EXPECT_TRUE(dlg->chkShowDayTitles->isChecked());
    EXPECT_TRUE(dlg->chkCBarHints->isChecked());
    EXPECT_FALSE(dlg->chkShowBorder->isChecked());
    EXPECT_FALSE(dlg->chkShowDayBorder->isChecked());
    // Enabled although radMonthYear is checked, because the handler that disables it for the other
    // title styles has not run.
    EXPECT_TRUE(dlg->grpDateFormat->isEnabled());
    EXPECT_FALSE(dlg->nbkCustom->isEnabled());
    EXPECT_EQ(dlg->edtCustomDate->text(), "MMM, D, YYYY");
    EXPECT_EQ(dlg->edtNovember->text(), "November");

    // The dialog's initial values differ from the calendar's defaults; only a change of a
    // value reaches the calendar, so creating the dialog left it alone.
    EXPECT_EQ(calMain->ControlBarHeight(), 23);
    EXPECT_EQ(calMain->DayTitleLetters(), 1);
    EXPECT_EQ(calMain->DayTextHorzPos(), hCenter);
    EXPECT_EQ(calMain->DateFormatString(), "MM/DD/YY");
    EXPECT_EQ(edtSpin->text(), "0");
    EXPECT_EQ(rebuilds, 0);
}

struct InitialCase
{
    const char *name;
    // A pointer to member, because the table is built before there is a dialog to point into.
    QSpinBox *TfrmOptions::*spin;
    int min, max, value;
};

class PreferencesSpin : public OptionsFixture, public ::testing::WithParamInterface<InitialCase>
{
};

TEST_P(PreferencesSpin, HasItsRangeAndInitialValue)
{
    const InitialCase &c = GetParam();
    const QSpinBox *s = (*dlg).*c.spin;
    EXPECT_EQ(s->minimum(), c.min);
    EXPECT_EQ(s->maximum(), c.max);
    EXPECT_EQ(s->value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    SpinEdits, PreferencesSpin,
    ::testing::Values(InitialCase{"Hours", &TfrmOptions::spnHours, 0, 24, 0},
                      InitialCase{"Minutes", &TfrmOptions::spnMinutes, 0, 59, 0},
                      InitialCase{"Buttons", &TfrmOptions::edtCBarButtons, 0, 2, 0},
                      InitialCase{"BarHeight", &TfrmOptions::edtCBarHeight, 1, 99, 36},
                      InitialCase{"Letters", &TfrmOptions::spnLetters, 1, 3, 3},
                      InitialCase{"WeekStarts", &TfrmOptions::spnWeekStarts, 0, 6, 0},
                      InitialCase{"TitleHeight", &TfrmOptions::spnBarHeight, 0, 100, 27}),
    caseName<InitialCase>);

// --- General -----------------------------------------------------------------------------------

struct LeadCase
{
    const char *name;
    int hours, minutes;
    const char *text;
};

class PreferencesLeadTime : public OptionsFixture, public ::testing::WithParamInterface<LeadCase>
{
};

// The total is made from both edits, so it is right once the second one is set: 1 * 60 + 30 = 90,
// and 24 * 60 + 59 = 1499.
TEST_P(PreferencesLeadTime, IsHoursTimesSixtyPlusMinutesInEdtSpin)
{
    const LeadCase &c = GetParam();
    // Away from the target first, so that both spin edits really change.
    dlg->spnHours->setValue(c.hours == 5 ? 6 : 5);
    dlg->spnMinutes->setValue(c.minutes == 5 ? 6 : 5);
    dlg->spnHours->setValue(c.hours);
    dlg->spnMinutes->setValue(c.minutes);
    EXPECT_EQ(edtSpin->text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(LeadTimes, PreferencesLeadTime,
                         ::testing::Values(LeadCase{"HourAndAHalf", 1, 30, "90"},
                                           LeadCase{"Largest", 24, 59, "1499"},
                                           LeadCase{"None", 0, 0, "0"},
                                           LeadCase{"MinutesOnly", 0, 15, "15"}),
                         caseName<LeadCase>);

// Its menu buttons are drawn flat again once their menu closed with the mouse elsewhere.
TEST_F(Preferences, MenuButtonsAreDrawnFlatOnceTheirMenuCloses)
{
    dlg->show();
    for (QToolButton *b : {dlg->btnFile, dlg->btnToolBar}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(staysUnderTheMouseAfterItsMenuClosed(b));
    }
}

// The clock and the hints change with the click, while the main window's checks TwoFourHour and
// ButtonHints keep their old state.
TEST_F(Preferences, ClockAndHintsTakeEffectAtOnceButTheHoldersOnlyOnClose)
{
    dlg->rad24Hour->click();
    EXPECT_FALSE(cloMain->TwelveHour());
    dlg->radButtonHintsFalse->click();
    // hintsShown keeps the calls in order, so a missing call or one too many would show.
    EXPECT_EQ(hintsShown, std::vector<bool>{false});
    EXPECT_FALSE(TwoFourHour->isChecked());
    EXPECT_TRUE(ButtonHints->isChecked());

    dlg->rad12Hour->click();
    EXPECT_TRUE(cloMain->TwelveHour());
    dlg->radButtonHintsTrue->click();
    EXPECT_EQ(hintsShown, (std::vector<bool>{false, true}));
}

TEST_F(Preferences, CloseRunsTheFourSteps)
{
    dlg->show();
    dlg->rad24Hour->click();
    dlg->radButtonHintsFalse->click();
    // The button copies the clock choice to TwoFourHour and the hints choice to ButtonHints, has
    // the rebuild run once and closes with Accepted.
    dlg->btnOK->click();
    EXPECT_TRUE(TwoFourHour->isChecked());
    EXPECT_FALSE(ButtonHints->isChecked());
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(Preferences, TheFileMenusCloseIsTheCloseButton)
{
    dlg->show();
    // Changed first so that the copy to TwoFourHour can be seen; the menu entry must reach the
    // same steps as btnOK.
    dlg->rad24Hour->click();
    dlg->mniClose->trigger();
    EXPECT_TRUE(TwoFourHour->isChecked());
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(Preferences, TheCloseBoxClosesWithoutTheSteps)
{
    dlg->show();
    dlg->rad24Hour->click();
    dlg->radButtonHintsFalse->click();
    // close() hides the dialog without a click on btnOK, so nothing is copied or rebuilt.
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(TwoFourHour->isChecked());
    EXPECT_TRUE(ButtonHints->isChecked());
    EXPECT_EQ(rebuilds, 0);
    // What the handlers did stays done: there is no Cancel.
    EXPECT_FALSE(cloMain->TwelveHour());
}

// --- handlers that set one calendar property ---------------------------------------------------

struct PropertyCase
{
    const char *name;
    // act makes the user's change and read fetches the property as an int, so booleans,
    // enumerations and sizes fit one table.
    std::function<void(TfrmOptions &)> act;
    std::function<int(const TPlannerCalendar &)> read;
    int expected;
};

class PreferencesProperty : public OptionsFixture,
                            public ::testing::WithParamInterface<PropertyCase>
{
};

TEST_P(PreferencesProperty, TakesEffectOnTheCalendarAtOnce)
{
    const PropertyCase &c = GetParam();
    c.act(*dlg);
    EXPECT_EQ(c.read(*calMain), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, PreferencesProperty,
    ::testing::Values(
        PropertyCase{"CBarNone", [](TfrmOptions &d) { d.radCBarNone->click(); },
                     [](const TPlannerCalendar &c) { return int(c.ControlBarStyle()); }, cbsNone},
        PropertyCase{"CBarNormalAfterNone",
                     [](TfrmOptions &d) {
                         // radCBarNormal is checked when the dialog opens, so None goes first to
                         // make the second click a change.
                         d.radCBarNone->click();
                         d.radCBarNormal->click();
                     },
                     [](const TPlannerCalendar &c) { return int(c.ControlBarStyle()); }, cbsNormal},
        PropertyCase{"CBarHintsOff", [](TfrmOptions &d) { d.chkCBarHints->click(); },
                     [](const TPlannerCalendar &c) { return int(c.ControlBarHints()); }, 0},
        PropertyCase{"CBarTop", [](TfrmOptions &d) { d.radCBarTop->click(); },
                     [](const TPlannerCalendar &c) { return int(c.ControlBarPosition()); }, cbTop},
        PropertyCase{"CBarBottomAfterTop",
                     [](TfrmOptions &d) {
                         d.radCBarTop->click();
                         d.radCBarBottom->click();
                     },
                     [](const TPlannerCalendar &c) { return int(c.ControlBarPosition()); },
                     cbBottom},
        PropertyCase{"CBarHeight", [](TfrmOptions &d) { d.edtCBarHeight->setValue(40); },
                     [](const TPlannerCalendar &c) { return c.ControlBarHeight(); }, 40},
        PropertyCase{"ThreeDOff", [](TfrmOptions &d) { d.chkThreeD->click(); },
                     [](const TPlannerCalendar &c) { return int(c.Ctl3D()); }, 0},
        PropertyCase{"BorderOffThroughTheCheckBox",
                     [](TfrmOptions &d) {
                         // The box starts unchecked, so the first click turns the border on and
                         // the second takes it off again.
                         d.chkShowBorder->click();
                         d.chkShowBorder->click();
                     },
                     [](const TPlannerCalendar &c) { return int(c.Border()); }, 0},
        PropertyCase{"DayTitlesOff", [](TfrmOptions &d) { d.chkShowDayTitles->click(); },
                     [](const TPlannerCalendar &c) { return int(c.ShowDayRow()); }, 0},
        PropertyCase{"DayBorderOn", [](TfrmOptions &d) { d.chkShowDayBorder->click(); },
                     [](const TPlannerCalendar &c) { return int(c.ShowDayRowBorder()); }, 1},
        PropertyCase{"Letters", [](TfrmOptions &d) { d.spnLetters->setValue(2); },
                     [](const TPlannerCalendar &c) { return c.DayTitleLetters(); }, 2},
        PropertyCase{"WeekStartsMonday", [](TfrmOptions &d) { d.spnWeekStarts->setValue(1); },
                     [](const TPlannerCalendar &c) { return c.WeekStart(); }, 1},
        PropertyCase{"TitleNone", [](TfrmOptions &d) { d.radTitleNone->click(); },
                     [](const TPlannerCalendar &c) { return int(c.TitleStyle()); }, tsNone},
        PropertyCase{"TitleMonth", [](TfrmOptions &d) { d.radTitleMonth->click(); },
                     [](const TPlannerCalendar &c) { return int(c.TitleStyle()); }, tsMonth},
        PropertyCase{"TitleYear", [](TfrmOptions &d) { d.radTitleYear->click(); },
                     [](const TPlannerCalendar &c) { return int(c.TitleStyle()); }, tsYear},
        PropertyCase{"TitleFormatted", [](TfrmOptions &d) { d.radFormatted->click(); },
                     [](const TPlannerCalendar &c) { return int(c.TitleStyle()); }, tsFormatted},
        PropertyCase{"TitleHeight", [](TfrmOptions &d) { d.spnBarHeight->setValue(40); },
                     [](const TPlannerCalendar &c) { return c.TitleHeight(); }, 40},
        PropertyCase{"HorCenter", [](TfrmOptions &d) { d.radHorCenter->click(); },
                     [](const TPlannerCalendar &c) { return int(c.DayTextHorzPos()); }, hCenter},
        PropertyCase{"HorRight", [](TfrmOptions &d) { d.radHorRight->click(); },
                     [](const TPlannerCalendar &c) { return int(c.DayTextHorzPos()); }, hRight},
        PropertyCase{"VerBottom", [](TfrmOptions &d) { d.radVerBottom->click(); },
                     [](const TPlannerCalendar &c) { return int(c.DayTextVertPos()); }, vBottom},
        PropertyCase{"VerCenter", [](TfrmOptions &d) { d.radVerCenter->click(); },
                     [](const TPlannerCalendar &c) { return int(c.DayTextVertPos()); }, vCenter}),
    caseName<PropertyCase>);

TEST_F(Preferences, DayTextSetsItsPartOfTheDayNumberAlignment)
{
    // A known start for both parts. The horizontal buttons may replace only the horizontal flag
    // and the vertical ones only the vertical flag, so AlignTop must outlast radHorRight.
    dayNumberAlign = Qt::AlignLeft | Qt::AlignTop;
    dlg->radHorRight->click();
    EXPECT_EQ(dayNumberAlign, Qt::AlignRight | Qt::AlignTop);
    dlg->radVerBottom->click();
    EXPECT_EQ(dayNumberAlign, Qt::AlignRight | Qt::AlignBottom);
    dlg->radHorCenter->click();
    dlg->radVerCenter->click();
    EXPECT_EQ(dayNumberAlign, Qt::AlignHCenter | Qt::AlignVCenter);
    dlg->radHorLeft->click();
    dlg->radVerTop->click();
    EXPECT_EQ(dayNumberAlign, Qt::AlignLeft | Qt::AlignTop);
}

// --- control bar buttons -----------------------------------------------------------------------

struct ButtonsCase
{
    const char *name;
    int count;
    // Which buttons are expected to show. A single button is the second one, Today's Date; the
    // first joins it only at a count of 2.
    bool function1, function2;
};

class PreferencesAdvanced : public OptionsFixture, public ::testing::WithParamInterface<ButtonsCase>
{
};

TEST_P(PreferencesAdvanced, ShowsTheChosenFunctionButtons)
{
    const ButtonsCase &c = GetParam();
    dlg->show();
    // The first function button does not exist under the normal style, so the advanced one is
    // chosen before the count.
    dlg->radCBarAdvanced->click();
    // Moves off the target so that the next line is a change: 1 goes by way of 2, and 0 and 2 go
    // by way of 1. Without it the row None would set the 0 that is already there.
    dlg->edtCBarButtons->setValue(c.count == 1 ? 2 : 1);
    dlg->edtCBarButtons->setValue(c.count);
    ASSERT_NE(calMain->Function1Button(), nullptr);
    // isVisibleTo() asks whether the button would show if the calendar did, so calMain need not be
    // on the screen.
    EXPECT_EQ(calMain->Function1Button()->isVisibleTo(calMain), c.function1);
    EXPECT_EQ(calMain->Function2Button()->isVisibleTo(calMain), c.function2);
    EXPECT_EQ(Buttons->text(), QString::number(c.count));
    // The glyphs come from the main window's Today's Date and Daily Journal buttons.
    EXPECT_EQ(calMain->GlyphFunction2().toImage().pixelColor(8, 8), QColor(Qt::green));
    EXPECT_EQ(calMain->GlyphFunction1().toImage().pixelColor(8, 8), QColor(Qt::magenta));
}

INSTANTIATE_TEST_SUITE_P(Counts, PreferencesAdvanced,
                         ::testing::Values(ButtonsCase{"None", 0, false, false},
                                           ButtonsCase{"OnlyToday", 1, false, true},
                                           ButtonsCase{"Both", 2, true, true}),
                         caseName<ButtonsCase>);

TEST_F(Preferences, AdvancedWithOneButtonThenNormalKeepsButtons)
{
    // Under the normal style the count stays in the edit; Buttons is written when radCBarAdvanced
    // is chosen, which reads the 1 waiting there.
    dlg->edtCBarButtons->setValue(1);
    EXPECT_EQ(Buttons->text(), "0") << "not advanced yet";
    dlg->radCBarAdvanced->click();
    EXPECT_EQ(calMain->ControlBarStyle(), cbsAdvanced);
    EXPECT_EQ(Buttons->text(), "1");
    dlg->radCBarNormal->click();
    EXPECT_EQ(calMain->ControlBarStyle(), cbsNormal);
    EXPECT_EQ(Buttons->text(), "1");
    EXPECT_EQ(calMain->Function1Button(), nullptr);
}

TEST_F(Preferences, ButtonsUnderNormalChangeOnlyTheGlyphs)
{
    // Taken before the change, so that glyphs fetched while the dialog was set up do not count;
    // the change then adds one read for each of the two glyphs.
    const int before = glyphReads;
    dlg->edtCBarButtons->setValue(2);
    EXPECT_EQ(Buttons->text(), "0");
    EXPECT_EQ(calMain->ControlBarStyle(), cbsNormal);
    EXPECT_EQ(glyphReads, before + 2);
}

// --- title bar ---------------------------------------------------------------------------------

TEST_F(Preferences, OnlyFormattedEnablesTheDateFormats)
{
    // Needed first, as the group is enabled when the dialog opens and a click on radFormatted
    // alone would prove nothing.
    dlg->radTitleNone->click();
    EXPECT_FALSE(dlg->grpDateFormat->isEnabled());
    dlg->radFormatted->click();
    EXPECT_TRUE(dlg->grpDateFormat->isEnabled());
    dlg->radTitleYear->click();
    EXPECT_FALSE(dlg->grpDateFormat->isEnabled());
}

TEST_F(Preferences, AFormatButtonSetsItsCaptionAsTheDateFormat)
{
    dlg->radFormatted->click();
    dlg->radFormat1->click();
    EXPECT_EQ(calMain->DateFormatString(), "MMMM D, YYYY");
    // The calendar stands on Tuesday, 5 March 2024, and D gives the day without a leading zero
    // while DD would give 05.
    EXPECT_EQ(calMain->DateText(), "March 5, 2024");
    dlg->radFormat3->click();
    EXPECT_EQ(calMain->DateText(), "Tuesday, March 5");
    dlg->radFormat4->click();
    EXPECT_EQ(calMain->DateText(), "03-05-2024");
    // Left for last: radFormat2 is checked from the start, so its click is a change only after
    // another format was chosen.
    dlg->radFormat2->click();
    EXPECT_EQ(calMain->DateText(), "03-05-24");
}

TEST_F(Preferences, TheCustomDateChangesTheTitleAtEveryKeystroke)
{
    dlg->show();
    dlg->radFormatted->click();
    // Entering the edit clears the four format buttons and applies the text it already holds,
    // before a key is pressed.
    focusIn(dlg->edtCustomDate);
    for (QRadioButton *b : {dlg->radFormat1, dlg->radFormat2, dlg->radFormat3, dlg->radFormat4})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(calMain->DateFormatString(), "MMM, D, YYYY");
    EXPECT_EQ(calMain->DateText(), "Mar, 5, 2024");

    // Starts from nothing, so the titles follow the growing format: D gives 5, DD 05, DDD Tue and
    // DDDD Tuesday.
    dlg->edtCustomDate->clear();
    QStringList titles;
    for (const char *key : {"D", "D", "D", "D"}) {
        QTest::keyClicks(dlg->edtCustomDate, QString::fromLatin1(key));
        titles << calMain->DateText();
    }
    EXPECT_EQ(titles, (QStringList{"5", "05", "Tue", "Tuesday"}));
}

// --- colours and fonts -------------------------------------------------------------------------

TEST_F(Preferences, AColourButtonStartsOnTheCalendarsColourAndSetsTheChosenOne)
{
    // The scripted dialog answers with this colour, so the click comes back with the choice
    // already made.
    dialogs_.colorAnswer = QColor(10, 20, 30);
    dlg->btnBackColor->click();
    EXPECT_EQ(calMain->BackColor(), QColor(10, 20, 30));
    dlg->btn3DShadow->click();
    EXPECT_EQ(calMain->ThreeDShadowColor(), QColor(10, 20, 30));
    EXPECT_EQ(calMain->HighlightBackColor(), QColor(0, 0, 255));
}

TEST_F(Preferences, CancellingTheColourOrFontDialogChangesNothing)
{
    // The answers are set although the dialogs are cancelled, so code that took them regardless
    // would turn the calendar red or its day font into Courier.
    dialogs_.colorAccepted = false;
    dialogs_.colorAnswer = Qt::red;
    dialogs_.fontAccepted = false;
    dialogs_.fontAnswer = QFont(QStringLiteral("Courier"), 20);
    dialogs_.fontColorAnswer = Qt::red;
    const QColor cal = calMain->CalendarColor();
    const QFont day = calMain->FontDay();
    dlg->btnCalColor->click();
    dlg->btnFontDay->click();
    EXPECT_EQ(calMain->CalendarColor(), cal);
    EXPECT_EQ(calMain->FontDay(), day);
    EXPECT_EQ(calMain->FontDayColor(), QColor(Qt::black));
}

TEST_F(Preferences, AFontButtonSetsTheWholeChosenFont)
{
    // Sets family, size, weight and slant, so a handler that carried over only some of these would
    // fail the comparison.
    QFont chosen(QStringLiteral("Courier"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    chosen.setItalic(true);
    dialogs_.fontAnswer = chosen;
    // A QFont has no colour, so it travels apart from the font and lands in FontMarkedColor.
    dialogs_.fontColorAnswer = QColor(200, 0, 0);
    dlg->btnFontMarkedDays->click();
    EXPECT_EQ(calMain->FontMarked(), chosen);
    EXPECT_EQ(calMain->FontMarkedColor(), QColor(200, 0, 0));
    EXPECT_NE(calMain->FontDay(), chosen);
    EXPECT_EQ(calMain->FontDayColor(), QColor(Qt::black));
}

// --- File and Tool Bar menus -------------------------------------------------------------------

QStringList checkedItems(const TfrmOptions &d)
{
    // Returns a list and not a single name, so that two checked entries or none show up as well.
    QStringList names;
    for (QAction *a : d.pumFile->actions())
        if (a->isChecked())
            names << a->objectName();
    return names;
}

TEST_F(Preferences, TheFileMenuShowsPagesByCaptionAndItsCheckFollowsThePage)
{
    EXPECT_EQ(checkedItems(*dlg), QStringList{"mniGeneral"});
    dlg->mniMisc->trigger();
    EXPECT_EQ(dlg->nbkOptions->ActivePage(), "&Misc");
    EXPECT_EQ(checkedItems(*dlg), QStringList{"mniMisc"});
    // Choosing the page that shows keeps its check.
    dlg->mniMisc->trigger();
    EXPECT_EQ(checkedItems(*dlg), QStringList{"mniMisc"});
    // A tab, or a restored page, moves the check too.
    dlg->nbkOptions->setCurrentIndex(5);
    EXPECT_EQ(checkedItems(*dlg), QStringList{"mniTitle"});
    dlg->nbkOptions->setActivePage(QStringLiteral("Color &Fonts"));
    EXPECT_EQ(checkedItems(*dlg), QStringList{"mniColorFonts"});
    dlg->mniDayText->trigger();
    EXPECT_EQ(dlg->nbkOptions->currentIndex(), 6);
    // A stored page that no longer exists leaves the shown page.
    dlg->nbkOptions->setActivePage(QStringLiteral("&Nowhere"));
    EXPECT_EQ(dlg->nbkOptions->ActivePage(), "&Day Text");
    // Set by property name, as a stored page comes back; Month 2 is the second page of the inner
    // notebook.
    dlg->nbkCustom->setProperty("ActivePage", QStringLiteral("Month 2"));
    EXPECT_EQ(dlg->nbkCustom->currentIndex(), 1);
}

TEST_F(Preferences, TheToolBarStyleSwitchesTheDialogsThreeBars)
{
    dlg->mniStandard->trigger();
    EXPECT_TRUE(dlg->mniStandard->isChecked());
    EXPECT_FALSE(dlg->mniExplore->isChecked());
    for (TSpeedBar *bar : {dlg->barOptions, dlg->barColors, dlg->barFonts})
        EXPECT_EQ(bar->options(), 0) << bar->objectName().toStdString();
    // Triggered twice because the second time must not uncheck the style that is already chosen.
    dlg->mniExplore->trigger();
    dlg->mniExplore->trigger();
    EXPECT_TRUE(dlg->mniExplore->isChecked());
    EXPECT_FALSE(dlg->mniStandard->isChecked());
    for (TSpeedBar *bar : {dlg->barOptions, dlg->barColors, dlg->barFonts})
        EXPECT_EQ(bar->options(), int(TSpeedBar::sbFlatBtns)) << bar->objectName().toStdString();
}

// --- languages ---------------------------------------------------------------------------------

TEST_F(Preferences, SpanishThenEnglishGivesTheEnglishNamesSpelledRight)
{
    // Months count from 0 for January and days from 0 for Sunday, so 10 is November and 3 is
    // Wednesday.
    dlg->radSpanish->click();
    EXPECT_EQ(calMain->MonthNames().at(10), "Noviembre");
    EXPECT_EQ(calMain->DayTitles().at(3), QString::fromUtf8("Miércoles"));
    EXPECT_EQ(calMain->DayTitles().at(4), "Jueves");
    EXPECT_FALSE(dlg->nbkCustom->isEnabled());
    dlg->radEnglish->click();
    EXPECT_EQ(calMain->MonthNames().at(10), "November");
    EXPECT_EQ(calMain->DayTitles().at(0), "Sunday");
    EXPECT_EQ(calMain->MonthNames().size(), 12);
    EXPECT_EQ(calMain->DayTitles().size(), 7);
}

TEST_F(Preferences, FrenchAugustIsHeldInCodePage1252AndShownAsTyped)
{
    dlg->radFrench->click();
    // The model holds one byte for each letter, û being FB, while the calendar's own MonthNames()
    // gives Unicode text.
    EXPECT_EQ(calMain->model().monthNames().at(7), "\x41\x6F\xFB\x74");
    EXPECT_EQ(calMain->MonthNames().at(7), QString::fromUtf8("Août"));
    EXPECT_EQ(calMain->MonthNames().at(6), "Juillet");
    EXPECT_EQ(calMain->DayTitles().at(3), "Mercredi");
    // Three letters of a name with an accent are three characters, not a broken one.
    calMain->setDayTitleLetters(3);
    calMain->setMonth(2);
    EXPECT_EQ(calMain->model().monthTitle(), "F\xE9vrier");
    // In code page 1252 Mié is three bytes, M, i and E9; in UTF-8 é takes two, and a cut after
    // three bytes would split it.
    dlg->radSpanish->click();
    EXPECT_EQ(calMain->model().dayTitle(3), "Mi\xE9");
}

TEST_F(Preferences, GermanGivesTheGermanNamesAndStoresItsChoice)
{
    dlg->radGerman->click();
    EXPECT_EQ(calMain->model().monthNames().at(2), "M\xE4rz");
    EXPECT_EQ(calMain->MonthNames().at(2), QString::fromUtf8("März"));
    EXPECT_EQ(calMain->DayTitles().at(0), "Sonntag");
    EXPECT_FALSE(dlg->nbkCustom->isEnabled());
    ProfileFile stored;
    dlg->strOptions->storeTo(stored, false);
    EXPECT_EQ(stored.read("Preferences", "radGerman_Checked"), "True");
    EXPECT_EQ(stored.read("Preferences", "radEnglish_Checked"), "False");
    // Opened again, the dialog shows the stored choice and gives the calendar its names.
    dlg->radEnglish->click();
    dlg->strOptions->restoreFrom(stored);
    // Called directly because the dialog is not shown here; it applies the checked language.
    dlg->FormShow();
    EXPECT_TRUE(dlg->radGerman->isChecked());
    EXPECT_EQ(calMain->MonthNames().at(11), "Dezember");
}

TEST_F(Preferences, CustomWithUntouchedEditsGivesEnglishNames)
{
    // French first, so that the English names can only have come from the edits.
    dlg->radFrench->click();
    dlg->radCustom->click();
    EXPECT_TRUE(dlg->nbkCustom->isEnabled());
    EXPECT_EQ(calMain->MonthNames().at(10), "November");
    EXPECT_EQ(calMain->MonthNames().at(7), "August");
    EXPECT_EQ(calMain->DayTitles().at(3), "Wednesday");
}

TEST_F(Preferences, ACustomEditAppliesWhenItLosesTheFocusAndSundayAtEveryKeystroke)
{
    dlg->show();
    dlg->radCustom->click();
    // setText() moves no focus, so the month stays until focusOut() sends the event.
    dlg->edtMarch->setText(QStringLiteral("Marte"));
    EXPECT_EQ(calMain->MonthNames().at(2), "March") << "not before the focus leaves";
    focusOut(dlg->edtMarch);
    EXPECT_EQ(calMain->MonthNames().at(2), "Marte");

    dlg->edtSaturday->setText(QString());
    focusOut(dlg->edtSaturday);
    EXPECT_EQ(calMain->DayTitles().at(6), "") << "an empty edit gives an empty name";

    // edtSunday acts on its text changing and not on being left, so each key gives a new title.
    dlg->edtSunday->clear();
    QStringList sundays;
    for (const char *key : {"D", "o", "m"}) {
        QTest::keyClicks(dlg->edtSunday, QString::fromLatin1(key));
        sundays << calMain->DayTitles().at(0);
    }
    EXPECT_EQ(sundays, (QStringList{"D", "Do", "Dom"}));
    EXPECT_EQ(calMain->DayTitles().size(), 7);
}

TEST_F(Preferences, CustomNamesComeBackAfterFrench)
{
    dlg->show();
    dlg->radCustom->click();
    dlg->edtMarch->setText(QStringLiteral("Marte"));
    focusOut(dlg->edtMarch);
    // No focusOut() here, so Lunedi reaches the calendar only later, when radCustom reads the
    // edits again.
    dlg->edtMonday->setText(QStringLiteral("Lunedi"));
    dlg->radFrench->click();
    EXPECT_EQ(calMain->MonthNames().at(2), "Mars");
    EXPECT_EQ(calMain->DayTitles().at(1), "Lundi");
    dlg->radCustom->click();
    EXPECT_EQ(calMain->MonthNames().at(2), "Marte");
    EXPECT_EQ(calMain->DayTitles().at(1), "Lunedi");
}

TEST_F(Preferences, FormShowAppliesTheCheckedLanguageAgain)
{
    // As when the dialog's state is restored: French becomes checked, and a restored Sunday
    // text overwrites the first day title, as its handler runs on every change.
    dlg->radFrench->setChecked(true);
    dlg->edtSunday->setText(QStringLiteral("Sun"));
    EXPECT_EQ(calMain->DayTitles().at(0), "Sun");
    // Showing applies the language after the restored text came in, so Dimanche replaces Sun.
    dlg->show();
    EXPECT_EQ(calMain->DayTitles().at(0), "Dimanche");
    EXPECT_EQ(calMain->MonthNames().at(0), "Janvier");
}

TEST_F(Preferences, AStoredNameFromAnEarlierTableStaysUntilALanguageIsChosen)
{
    // Names restored with the main window keep whatever the settings file held.
    QStringList months = calMain->MonthNames();
    months[10] = QStringLiteral("Novembrer");
    calMain->setMonthNames(months);
    EXPECT_EQ(calMain->MonthNames().at(10), "Novembrer");
    // English is checked from the start, so Spanish goes first to make choosing English a change.
    dlg->radSpanish->click();
    dlg->radEnglish->click();
    EXPECT_EQ(calMain->MonthNames().at(10), "November");
}

TEST_F(Preferences, RestoredValuesRunTheHandlersLikeTheUsersChanges)
{
    // The settings file restores controls through their properties.
    dlg->rad24Hour->setProperty("checked", true);
    dlg->spnMinutes->setProperty("value", 45);
    dlg->chkThreeD->setProperty("checked", false);
    dlg->edtCustomDate->setProperty("text", QStringLiteral("YYYY"));
    dlg->nbkOptions->setProperty("ActivePage", QStringLiteral("&Languages"));
    EXPECT_FALSE(cloMain->TwelveHour());
    EXPECT_EQ(edtSpin->text(), "45");
    EXPECT_FALSE(calMain->Ctl3D());
    EXPECT_EQ(calMain->DateFormatString(), "YYYY");
    EXPECT_EQ(checkedItems(*dlg), QStringList{"mniLanguage"});
    // A radio button that becomes unchecked runs nothing.
    const int before = glyphReads;
    dlg->radCBarAdvanced->setChecked(true);
    dlg->radCBarNormal->setChecked(true);
    EXPECT_EQ(glyphReads, before + 2) << "only the advanced button ran its handler";
}

} // namespace
} // namespace dayvex::test
