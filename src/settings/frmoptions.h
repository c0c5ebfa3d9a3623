#pragma once

#include <QDialog>
#include <QPixmap>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace dayvex {

class FormStorage;
class Notebook;
class TPlannerCalendar;
class TRxClock;
class TSpeedBar;
struct CalendarNames;

// What the Preferences dialog writes in the main window while it is open: the calendar, the
// hidden setting holders, the clock, the alignment of the day numbers, the application's hint
// display, the glyphs of two tool-bar buttons, the appointment list, and the window that owns
// the colour and font dialogs.
struct OptionsHost
{
    TPlannerCalendar *calMain = nullptr;
    QLineEdit *edtSpin = nullptr;
    QCheckBox *TwoFourHour = nullptr;
    QCheckBox *ButtonHints = nullptr;
    QLineEdit *Buttons = nullptr;
    TRxClock *cloMain = nullptr;
    Qt::Alignment *dayNumberAlign = nullptr;
    QWidget *dialogOwner = nullptr;
    std::function<void(bool)> showHints;
    std::function<QPixmap()> todayGlyph;
    std::function<QPixmap()> journalGlyph;
    std::function<void()> rebuildAppts;
};

// The Preferences dialog. Every control takes effect at once on the main window: its handler
// runs whenever the control's value changes, whether the user changed it or the settings file
// restored it, so restoring the dialog's stored state brings the calendar into line with it.
// There is no Cancel.
class TfrmOptions final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmOptions(OptionsHost host, QWidget *parent = nullptr);
    ~TfrmOptions() override;

    // --- menu tool bar and close button -------------------------------------------------------
    QToolBar *barMainMenu = nullptr;
    // Section "Preferences" of the settings file: restored before FormShow, stored on closing.
    FormStorage *strOptions = nullptr;
    QToolButton *btnFile = nullptr;
    QToolButton *btnToolBar = nullptr;
    QMenu *pumFile = nullptr;
    QAction *mniGeneral = nullptr, *mniControl = nullptr, *mniColorFonts = nullptr,
            *mniMisc = nullptr, *mniLanguage = nullptr, *mniTitle = nullptr, *mniDayText = nullptr,
            *mniBar1 = nullptr, *mniClose = nullptr;
    QMenu *pumToolBar = nullptr;
    QAction *mniExplore = nullptr, *mniStandard = nullptr;
    TSpeedBar *barOptions = nullptr;
    QToolButton *btnOK = nullptr;
    Notebook *nbkOptions = nullptr;

    // --- General ------------------------------------------------------------------------------
    QRadioButton *rad12Hour = nullptr, *rad24Hour = nullptr;
    QRadioButton *radButtonHintsTrue = nullptr, *radButtonHintsFalse = nullptr;
    QSpinBox *spnHours = nullptr, *spnMinutes = nullptr;
    // "Remind me when Dayvex is closed": the reminder service reminds while no window is open.
    QCheckBox *chkRemindClosed = nullptr;
    // Whether the user clicked that switch while the dialog was open (restoring it does not
    // count), so the main window turns the service on or off only on the user's word.
    bool remindSwitchClicked() const { return remindSwitchClicked_; }

    // --- Control Bar --------------------------------------------------------------------------
    QRadioButton *radCBarNormal = nullptr, *radCBarAdvanced = nullptr, *radCBarNone = nullptr;
    QSpinBox *edtCBarButtons = nullptr;
    QCheckBox *chkCBarHints = nullptr;
    QRadioButton *radCBarTop = nullptr, *radCBarBottom = nullptr;
    QSpinBox *edtCBarHeight = nullptr;

    // --- Color Fonts --------------------------------------------------------------------------
    TSpeedBar *barColors = nullptr;
    TSpeedBar *barFonts = nullptr;
    QToolButton *btnCalColor = nullptr, *btnBackColor = nullptr, *btnForeColor = nullptr,
                *btnHighColor = nullptr, *btnBorderColor = nullptr, *btnMarkedBackColor = nullptr,
                *btnNavKeysBack = nullptr, *btn3DLight = nullptr, *btn3DShadow = nullptr;
    QToolButton *btnFontMonth = nullptr, *btnFontYear = nullptr, *btnFontDay = nullptr,
                *btnFontNavKeys = nullptr, *btnFontDayTitle = nullptr, *btnFontHighlight = nullptr,
                *btnFontMarkedDays = nullptr;

    // --- Misc ---------------------------------------------------------------------------------
    QCheckBox *chkThreeD = nullptr, *chkShowBorder = nullptr, *chkShowDayTitles = nullptr,
              *chkShowDayBorder = nullptr;
    QSpinBox *spnLetters = nullptr, *spnWeekStarts = nullptr;

    // --- Languages ----------------------------------------------------------------------------
    QRadioButton *radEnglish = nullptr, *radSpanish = nullptr, *radFrench = nullptr,
                 *radGerman = nullptr, *radCustom = nullptr;
    Notebook *nbkCustom = nullptr;
    QLineEdit *edtJanuary = nullptr, *edtFebruary = nullptr, *edtMarch = nullptr,
              *edtApril = nullptr, *edtMay = nullptr, *edtJune = nullptr, *edtJuly = nullptr,
              *edtAugust = nullptr, *edtSeptember = nullptr, *edtOctober = nullptr,
              *edtNovember = nullptr, *edtDecember = nullptr;
    QLineEdit *edtSunday = nullptr, *edtMonday = nullptr, *edtTuesday = nullptr,
              *edtWednesday = nullptr, *edtThursday = nullptr, *edtFriday = nullptr,
              *edtSaturday = nullptr;

    // --- Title Bar ----------------------------------------------------------------------------
    QRadioButton *radTitleNone = nullptr, *radMonthYear = nullptr, *radTitleMonth = nullptr,
                 *radTitleYear = nullptr, *radFormatted = nullptr;
    QGroupBox *grpDateFormat = nullptr;
    QRadioButton *radFormat1 = nullptr, *radFormat2 = nullptr, *radFormat3 = nullptr,
                 *radFormat4 = nullptr;
    QLineEdit *edtCustomDate = nullptr;
    QSpinBox *spnBarHeight = nullptr;

    // --- Day Text -----------------------------------------------------------------------------
    QRadioButton *radHorLeft = nullptr, *radHorCenter = nullptr, *radHorRight = nullptr;
    QRadioButton *radVerTop = nullptr, *radVerCenter = nullptr, *radVerBottom = nullptr;

    // The twelve month edits, January first, and the seven day edits, Sunday first.
    std::vector<QLineEdit *> monthEdits() const;
    std::vector<QLineEdit *> dayEdits() const;

    // Closes the dialog after handing the hint and clock choices to the main window and
    // rebuilding its appointment list (which re-arms the alarm from the lead time).
    void btnOKClick();
    // Runs when the dialog is shown, after its stored state was restored: applies the chosen
    // language again.
    void FormShow();
    // Checks the File menu item of the page at index and clears the others.
    void nbkOptionsChange(int index);

    // Handlers of the General page.
    void rad12HourClick();
    void rad24HourClick();
    void radButtonHintsTrueClick();
    void radButtonHintsFalseClick();
    // Both spin edits of the lead time run this one.
    void spnHoursChange();

    // Handlers of the Control Bar page.
    void radCBarNormalClick();
    void radCBarNoneClick();
    void radCBarAdvancedClick();
    void edtCBarButtonsChange();
    void chkCBarHintsClick();
    void radCBarTopClick();
    void radCBarBottomClick();
    void edtCBarHeightChange();

    // Handlers of the Misc page.
    void chkThreeDClick();
    void chkShowBorderClick();
    void chkShowDayTitlesClick();
    void chkShowDayBorderClick();
    void spnLettersChange();
    void spnWeekStartsChange();

    // Handlers of the Title Bar page.
    void radTitleNoneClick();
    void radMonthYearClick();
    void radTitleMonthClick();
    void radTitleYearClick();
    void radFormattedClick();
    // radFormat1Click .. radFormat4Click: the clicked button's caption is the date format.
    void radFormatClick(QRadioButton *button);
    void edtCustomDateChange();
    void edtCustomDateEnter();
    void spnBarHeightChange();

    // Handlers of the Day Text page.
    void radHorLeftClick();
    void radHorCenterClick();
    void radHorRightClick();
    void radVerTopClick();
    void radVerCenterClick();
    void radVerBottomClick();

    // Handlers of the Languages page.
    void radEnglishClick();
    void radSpanishClick();
    void radFrenchClick();
    void radGermanClick();
    void radCustomClick();
    void edtSundayChange();
    // edtJanuaryExit .. edtDecemberExit, edtMondayExit .. edtSaturdayExit.
    void edtNameExit(QLineEdit *edit);

    // The tool-bar style switch of the Tool Bar menu.
    void mniExploreClick();
    void mniStandardClick();

    // The colour and font buttons: the main window's dialog, started on the calendar's value.
    void chooseCalendarColor(const char *property);
    void chooseCalendarFont(const char *property);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenuBar();
    void createGeneralPage();
    void createControlBarPage();
    void createColorFontsPage();
    void createMiscPage();
    void createLanguagesPage();
    void createTitleBarPage();
    void createDayTextPage();
    void connectHandlers();

    void setToolBarStyle(bool flat);
    void setTitleStyle(int style);
    void applyBuiltInLanguage(const CalendarNames &names);
    void setHorzPos(int pos);
    void setVertPos(int pos);
    void refreshColorSwatches();

    OptionsHost host_;
    bool remindSwitchClicked_ = false;
};

} // namespace dayvex
