// The main window's stored settings: the first file it writes, what a restart brings back, and
// damaged files that must still open a usable window.

#include "calendar/daymarkpainter.h"
#include "calendar/plannercalendar.h"
#include "mainwindow/frmmain.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/regional.h"
#include "platform/speedbar.h"
#include "platform/statusclock.h"
#include "settings/formstorage.h"
#include "settings/frmoptions.h"
#include "settings/profilefile.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace dayvex::test {
namespace {

// Runs the main window against a settings file in a temporary folder and checks both directions:
// what closing the window writes, and what the next window makes of it. A test either lets
// session() open, change and close a window or writes the file's bytes itself, then opens a fresh
// window with start() or reads the file back through ProfileFile. Nothing but the file and
// process-wide state passes from one window to the next, so a value seen after a restart has been
// stored and restored. Modal dialogs are played by a script that has to be in place before the
// action that opens them.
class MainFormSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Regional settings and clock are process-wide and have to be fixed before a window is
        // built, or names, formats and today's date would follow the machine running the test.
        setRegional(RegionalSettings::us());
        setFixedClock(encodeDate(2024, 3, 5) + encodeTime(9, 0, 0, 0));
        settingsFile_ = ini();
    }
    // Removes the fixed time so that it does not leak into later tests in the same process.
    // Windows are locals of the test body, so they are already destroyed when this runs.
    void TearDown() override { setClock({}); }

    // The path inside the temporary folder, whatever settingsFile_ currently says; checks read
    // from here, while windows are given settingsFile_.
    std::string ini() const { return dir_.path() + "/dayvex.ini"; }
    void writeIni(const std::string &bytes) const { writeFile(ini(), bytes); }
    // Opens a window on the current settings file and hands ownership to the caller. It does not
    // close the window, so a test that checks the stored file has to call close() itself or use
    // session().
    std::unique_ptr<TfrmMain> start() const
    {
        auto w = std::make_unique<TfrmMain>(dir_.folder());
        // Has to be assigned before show(): the tests expect the stored values to be in force as
        // soon as start() returns, including those the show handler works from.
        w->SettingsFileName = settingsFile_;
        w->show();
        return w;
    }
    // Runs the program once: start, let change do what the user does, quit.
    template <class Change> void session(Change change) const
    {
        auto w = start();
        change(*w);
        // Closing is what stores the settings. The window is then destroyed on return, so a
        // following start() cannot pick up anything from the old object.
        w->close();
    }

    // Declared first and therefore destroyed last, after the dialog script that may still be in
    // use.
    TempFolder dir_;
    // Stands in for the user: onModal receives each modal dialog, acts on it and returns its
    // result, and errors collects the messages reported.
    ScriptedDialogs dialogs_;
    // Read by start() at each call, so a test that wants another path sets it before opening the
    // window.
    std::string settingsFile_;
};

// With no file to start from and no change made, the stored values are the window's own defaults;
// comparing them with the fixture pins down names, values and order of the entries.
TEST_F(MainFormSettings, FirstRunWritesTheSectionsOfTheFixtureKeyByKey)
{
    session([](TfrmMain &) {});
    const std::string bytes = readFile(ini());
    // Looks at the byte before each line feed. In "a\r\nb\n" the feed at 2 passes, and the one at
    // 4 fails because byte 3 is 'b'. The test at > 0 keeps a leading feed from reading before the
    // string.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "a line ends without CR LF";
    const ProfileFile written = ProfileFile::parse(bytes);
    const ProfileFile fixture =
        ProfileFile::load(DAYVEX_TEST_DATA "/settings/mainform-first-run.ini");
    // Stops here when the sections differ, since the loop below goes by the fixture's sections and
    // would not notice an additional one.
    ASSERT_EQ(written.sectionNames(), fixture.sectionNames());
    for (const std::string &section : fixture.sectionNames()) {
        const auto want = fixture.entries(section);
        const auto got = written.entries(section);
        // Runs to the end of the longer list so that missing and surplus entries both show. With 3
        // wanted and 5 written, entries 3 and 4 are compared with "(none)" and fail.
        for (std::size_t i = 0; i < want.size() || i < got.size(); ++i) {
            const auto none = std::make_pair(std::string("(none)"), std::string());
            const auto &w = i < want.size() ? want[i] : none;
            const auto &g = i < got.size() ? got[i] : none;
            EXPECT_EQ(g, w) << section << " entry " << i;
        }
    }
}

TEST_F(MainFormSettings, AHandSetColourStaysExplicitWhenItLooksLikeTheButtonFace)
{
    // The desktop's button face is the light grey that a user may also set by hand.
    const QPalette desktop = QApplication::palette();
    // Makes the button face equal to the colour under test, so the two stored forms look the same
    // on screen and differ in the file alone.
    QPalette grey = desktop;
    grey.setColor(QPalette::Button, QColor(239, 239, 239));
    QApplication::setPalette(grey);
    struct Case
    {
        const char *stored, *written;
    };
    // 15724527 is 0xEFEFEF, the explicit colour 239, 239, 239. -2147483633 is 0x8000000F, the high
    // bit plus system colour 15, the button face. Each has to come back in the form it was stored
    // in.
    for (const Case &c : {Case{"15724527", "15724527"}, Case{"-2147483633", "-2147483633"}}) {
        writeIni(std::string("[Main Form]\r\ncalMain_BackColor=") + c.stored +
                 "\r\ncalMain_CalendarColor=" + c.stored + "\r\n");
        // Both cases give the same colour here, so this check cannot tell them apart; the written
        // text below does.
        session([](TfrmMain &w) { EXPECT_EQ(w.calMain->BackColor(), QColor(239, 239, 239)); });
        const ProfileFile written = ProfileFile::load(ini());
        EXPECT_EQ(written.read("Main Form", "calMain_BackColor"), c.written);
        EXPECT_EQ(written.read("Main Form", "calMain_CalendarColor"), c.written);
    }
    // The palette belongs to the whole application. The checks above are EXPECTs, which carry on
    // after a failure, so the desktop's palette is put back even then.
    QApplication::setPalette(desktop);
}

TEST_F(MainFormSettings, FrenchNamesChosenBeforeARestartShowWithoutPreferences)
{
    const QStringList months{"Janvier",   "F\u00e9vrier", "Mars",     "Avril",
                             "Mai",       "Juin",         "Juillet",  "Ao\u00fbt",
                             "Septembre", "Octobre",      "Novembre", "D\u00e9cembre"};
    const QStringList days{"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
    session([&](TfrmMain &w) {
        // What the Languages page does when French is chosen.
        w.calMain->setMonthNames(months);
        w.calMain->setDayTitles(days);
    });
    // Items count from zero, so Item1 is the second month. The escape \xe9 is the single byte for
    // e acute in code page 1252, and it ends before the 'v' because that is no hexadecimal digit.
    EXPECT_EQ(ProfileFile::load(ini()).read("Main Form.calMain_MonthNames", "Item1"), "F\xe9vrier")
        << "names are kept in code page 1252";
    auto w = start();
    EXPECT_EQ(w->calMain->MonthNames(), months);
    EXPECT_EQ(w->calMain->DayTitles(), days);
}

TEST_F(MainFormSettings, FrenchChosenInPreferencesShowsAfterARestartAndTheDialogKeepsIt)
{
    // The script shows and ends the dialog itself. It ends with reject(), yet the checks below
    // expect the choices in the file: they take effect as they are made and do not wait for an
    // accept.
    dialogs_.onModal = [](QDialog *d) {
        d->show();
        if (auto *options = qobject_cast<TfrmOptions *>(d)) {
            options->radFrench->click();
            options->spnWeekStarts->setValue(1);
        }
        d->reject();
        return int(QDialog::Rejected);
    };
    session([](TfrmMain &w) { w.mniPreferences->trigger(); });
    const ProfileFile p = ProfileFile::load(ini());
    // The choice is stored twice: as the dialog's control states in its own section, and as the
    // calendar's resulting values in the window's section. The second lets a restart show French
    // without the dialog.
    EXPECT_EQ(p.read("Preferences", "radFrench_Checked"), "True");
    EXPECT_EQ(p.read("Preferences", "spnWeekStarts_Value"), "1");
    EXPECT_EQ(p.read("Main Form", "calMain_WeekStart"), "1");

    // Drops the script that clicks French, so nothing but the stored file can bring the names
    // back.
    dialogs_.onModal = {};
    auto w = start();
    EXPECT_EQ(w->calMain->MonthNames().front(), "Janvier") << "before Preferences is opened";
    EXPECT_EQ(w->calMain->WeekStart(), 1);
    bool french = false;
    // This script changes nothing; it notes whether the button is already set when the dialog
    // appears.
    dialogs_.onModal = [&](QDialog *d) {
        d->show();
        if (auto *options = qobject_cast<TfrmOptions *>(d))
            french = options->radFrench->isChecked();
        d->reject();
        return int(QDialog::Rejected);
    };
    w->mniPreferences->trigger();
    EXPECT_TRUE(french) << "the dialog restores its own section";
    // Opening the dialog must not put other names in place of the restored ones.
    EXPECT_EQ(w->calMain->MonthNames().front(), "Janvier");
}

TEST_F(MainFormSettings, TheLookOfTheCalendarAndTheToolBarsSurvivesARestart)
{
    // Sets values of many kinds in one session: enumerations, colours, a font, texts, check
    // states, a hidden button and the splitter. Each should differ from the default, or a setting
    // that was not restored would go unnoticed.
    session([](TfrmMain &w) {
        w.calMain->setTitleStyle(tsYear);
        w.calMain->setWeekStart(1);
        w.calMain->setControlBarStyle(cbsAdvanced);
        w.calMain->setControlBarPosition(cbTop);
        w.calMain->setBackColor(QColor(255, 0, 0));
        w.calMain->setHighlightBackColor(QColor(0, 128, 0));
        QFont title(QStringLiteral("Liberation Serif"));
        title.setPointSize(11);
        title.setBold(true);
        title.setItalic(true);
        w.calMain->setFontDayTitle(title);
        w.calMain->setFontDayTitleColor(QColor(0, 0, 255));
        w.calMain->setDayTextHorzPos(hRight);
        w.Buttons->setText(QStringLiteral("1"));
        w.edtSpin->setText(QStringLiteral("90"));
        w.TwoFourHour->setChecked(true);
        w.cloMain->setTwelveHour(false);
        w.mniStandard->trigger();
        w.barMain->setButtonShown(QStringLiteral("Exit Dayvex"), false);
        w.pnlRight->resize(300, w.pnlRight->height());
        // The two sizes add up to 5 pixels less than the splitter's width, which leaves room for
        // the handle and gives the right panel exactly the 300 checked after the restart.
        w.slpMain->setSizes({w.slpMain->width() - 305, 300});
    });
    auto w = start();
    EXPECT_EQ(w->calMain->TitleStyle(), tsYear);
    EXPECT_EQ(w->calMain->WeekStart(), 1);
    EXPECT_EQ(w->calMain->ControlBarStyle(), cbsAdvanced);
    EXPECT_EQ(w->calMain->ControlBarPosition(), cbTop);
    EXPECT_EQ(w->calMain->BackColor(), QColor(255, 0, 0));
    EXPECT_EQ(w->calMain->HighlightBackColor(), QColor(0, 128, 0));
    EXPECT_EQ(w->calMain->FontDayTitle().family(), "Liberation Serif");
    EXPECT_EQ(w->calMain->FontDayTitle().pointSize(), 11);
    EXPECT_TRUE(w->calMain->FontDayTitle().bold());
    EXPECT_TRUE(w->calMain->FontDayTitle().italic());
    EXPECT_EQ(w->calMain->FontDayTitleColor(), QColor(0, 0, 255));
    EXPECT_EQ(w->calMain->DayTextHorzPos(), hRight);
    // The painter's alignment is derived from DayTextHorzPos and not read from the file here, so
    // it is right only if restoring comes before the show handler.
    EXPECT_TRUE(w->dayMarkPainter().DayNumberAlign & Qt::AlignRight)
        << "the show handler saw the restored value";
    EXPECT_EQ(w->Buttons->text(), "1");
    ASSERT_NE(w->calMain->Function2Button(), nullptr);
    // isVisibleTo() asks whether the button itself is hidden, whatever the state of the windows
    // around it.
    EXPECT_FALSE(w->calMain->Function1Button()->isVisibleTo(w->calMain))
        << "one advanced button: the show handler applied Buttons";
    EXPECT_EQ(w->edtSpin->text(), "90");
    EXPECT_TRUE(w->TwoFourHour->isChecked());
    EXPECT_FALSE(w->cloMain->TwelveHour());
    EXPECT_TRUE(w->mniStandard->isChecked());
    EXPECT_FALSE(w->mniExplore->isChecked());
    // Follows from the Standard style chosen in the session: the restored menu check has to take
    // the tool bar's look with it.
    EXPECT_FALSE(w->barMain->isFlat());
    EXPECT_FALSE(w->barMain->isButtonShown(QStringLiteral("Exit Dayvex")));
    EXPECT_TRUE(w->barMain->isButtonShown(QStringLiteral("Backup Dayvex")));
    EXPECT_EQ(w->pnlRight->width(), 300);
}

// Preferences gives the calendar's advanced function buttons the pictures of the tool bar's
// journal and today's-date buttons. After a restart both bars look as they did before it, and
// opening Preferences again changes nothing.
TEST_F(MainFormSettings, PicturesOfTheAdvancedControlBarSurviveARestart)
{
    // Brings every picture to one pixel format, so that comparing two images compares their pixels
    // and not how each pixmap happens to be held.
    const auto image = [](const QPixmap &p) {
        return p.toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // Holds images by value, so the pictures taken in the first session stay valid after its
    // window is gone.
    struct Pictures
    {
        QImage todayButton, journalButton, todayFunction, journalFunction;
    };
    const auto pictures = [&](const TfrmMain &w) {
        const auto glyph = [&](const char *caption) {
            return image(
                w.barMain->buttonAction(QString::fromLatin1(caption))->icon().pixmap(16, 16));
        };
        // The order has to follow the fields of Pictures: function button 2 carries today's date
        // and function button 1 the journal.
        return Pictures{glyph("Today's Date"), glyph("Daily Journal"),
                        image(w.calMain->GlyphFunction2()), image(w.calMain->GlyphFunction1())};
    };
    // Chooses the advanced bar with two buttons, so that both function pictures are in play.
    dialogs_.onModal = [](QDialog *d) {
        d->show();
        if (auto *options = qobject_cast<TfrmOptions *>(d)) {
            options->radCBarAdvanced->click();
            options->edtCBarButtons->setValue(2);
        }
        d->reject();
        return int(QDialog::Rejected);
    };
    Pictures before;
    session([&](TfrmMain &w) {
        w.mniPreferences->trigger();
        before = pictures(w);
    });
    // Two null images compare equal, so without this check the comparison of today's pictures
    // could pass with nothing drawn.
    ASSERT_FALSE(before.todayButton.isNull());
    EXPECT_EQ(before.todayFunction, before.todayButton);
    EXPECT_EQ(before.journalFunction, before.journalButton);

    // From here on the dialog is opened and dismissed without a change, so later differences would
    // come from restoring or from opening it.
    dialogs_.onModal = [](QDialog *d) {
        d->show();
        d->reject();
        return int(QDialog::Rejected);
    };
    auto w = start();
    ASSERT_EQ(w->calMain->ControlBarStyle(), cbsAdvanced);
    ASSERT_NE(w->calMain->Function1Button(), nullptr);
    // The first pass checks the restored pictures and then opens Preferences; the second checks
    // what that left behind. Both compare with the pictures from before the restart, so a slow
    // drift would show as well.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "after the restart" : "after Preferences again");
        const Pictures after = pictures(*w);
        EXPECT_EQ(after.todayButton, before.todayButton);
        EXPECT_EQ(after.journalButton, before.journalButton);
        EXPECT_EQ(after.todayFunction, before.todayButton);
        EXPECT_EQ(after.journalFunction, before.journalButton);
        w->mniPreferences->trigger();
    }
}

TEST_F(MainFormSettings, TheStyleSwitchReplacesBarMainsOptionsOnly)
{
    auto w = start();
    // True when every button on the bar is raised automatically, which also holds for a bar
    // without buttons.
    const auto flatButtons = [](const QToolBar *bar) {
        bool flat = true;
        for (const QToolButton *b : bar->findChildren<QToolButton *>())
            flat = flat && b->autoRaise();
        return flat;
    };
    // A set that neither style produces, so any run of the style switch would be visible in it.
    w->barMain->setOptions(TSpeedBar::sbFlatBtns | TSpeedBar::sbAllowResize);
    w->mniExplore->trigger(); // already checked: nothing changes
    EXPECT_EQ(w->barMain->options(), TSpeedBar::sbFlatBtns | TSpeedBar::sbAllowResize);
    EXPECT_TRUE(w->mniExplore->isChecked());
    w->mniStandard->trigger();
    // The switch replaces the whole set: the resize option set by hand goes along with the flat
    // buttons, and dragging comes in.
    EXPECT_EQ(w->barMain->options(), TSpeedBar::sbAllowDrag);
    EXPECT_FALSE(w->mniExplore->isChecked());
    w->mniExplore->trigger();
    EXPECT_EQ(w->barMain->options(), TSpeedBar::sbAllowDrag | TSpeedBar::sbFlatBtns);
    w->mniStandard->trigger();
    // Checked while Standard is in force, when barMain is not flat; a switch that reached these
    // bars would have raised their buttons.
    for (const QToolBar *bar : {w->barAppts, w->barToDo, w->barMainMenu})
        EXPECT_TRUE(flatButtons(bar)) << bar->objectName().toStdString() << " was switched";
}

TEST_F(MainFormSettings, CustomizeToolBarOpensTheSpeedbarDialogAndItsLayoutIsKept)
{
    QString caption;
    QStringList categories;
    // Gathers what the dialog shows for checking after the session and takes one button off. The
    // list is tested for null in the loop condition, so a missing list gives empty categories and
    // a failed comparison, not a crash.
    dialogs_.onModal = [&](QDialog *d) {
        caption = d->windowTitle();
        auto *list = d->findChild<QListWidget *>(QStringLiteral("lstCategories"));
        for (int i = 0; list && i < list->count(); ++i)
            categories << list->item(i)->text();
        auto *buttons = d->findChild<QListWidget *>(QStringLiteral("lstButtons"));
        // Clearing the first button's check box takes it off the bar.
        if (buttons && buttons->count() > 0)
            buttons->item(0)->setCheckState(Qt::Unchecked);
        auto *hint = d->findChild<QLabel *>(QStringLiteral("lblHint"));
        EXPECT_TRUE(hint && hint->text().startsWith(
                                QStringLiteral("To add command buttons, drag and drop buttons "
                                               "onto the SpeedBar. To remove command buttons, "
                                               "drag them off of the SpeedBar.")));
        // The dialog is rejected and the button still has to stay off the bar, so clearing the box
        // acts at once.
        return int(QDialog::Rejected);
    };
    int buttons = 0;
    session([&](TfrmMain &w) {
        // Counted before the dialog opens, so the stored Count can be checked as one less without
        // fixing the number of buttons here.
        buttons = static_cast<int>(w.barMain->storedLayout().buttons.size());
        w.mniCustomize->trigger();
    });
    EXPECT_EQ(caption, "Customize Speedbar");
    EXPECT_EQ(categories, (QStringList{"File Menu", "Options Menu", "Help Menu"}));
    const ProfileFile p = ProfileFile::load(ini());
    EXPECT_EQ(p.read("TfrmMainbarMain", "Count"), std::to_string(buttons - 1));
    EXPECT_EQ(p.read("TfrmMainbarMain", "Button1"), "btnRestoreDayvex,4,4");
    auto w = start();
    EXPECT_FALSE(w->barMain->isButtonShown(QStringLiteral("Backup Dayvex")));
}

TEST_F(MainFormSettings, AWindowStoredOffScreenOpensOnScreen)
{
    // The four numbers are left, top, right and bottom: 5660 - 5000 = 660 wide and 3523 - 3000 =
    // 523 high. The position has to change, but the size below has to stay 660 by 523.
    writeIni("[Main Form]\r\nNormPos=5000,3000,5660,3523\r\n");
    auto w = start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().y();
    EXPECT_EQ(w->size(), QSize(660, 523));
}

TEST_F(MainFormSettings, AFailedStoreIsReportedAndTheProgramStillEnds)
{
    // The folder "gone" is not created, so the file cannot be written there.
    const std::string nowhere = dir_.path() + "/gone/dayvex.ini";
    settingsFile_ = nowhere;
    auto w = start();
    // The close has to be accepted although storing fails; otherwise the user could not leave the
    // program.
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    // Exactly one message: the failure is reported, and not once per section or key. Being an
    // ASSERT, it also keeps front() below from reading an empty list.
    ASSERT_EQ(dialogs_.errors.filter(QStringLiteral("Unable")).size(), 1);
    EXPECT_EQ(dialogs_.errors.filter(QStringLiteral("Unable")).front().toStdString(),
              "Unable to write to " + nowhere);
}

// Checks that w opened as a usable window: on screen, not minimised, a calendar it can paint.
void expectUsable(TfrmMain &w, const std::string &why)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(w.isVisible()) << why;
    EXPECT_FALSE(w.isMinimized()) << why;
    // Weaker than the off-screen test on purpose of scope: some overlap with the screen is enough
    // here, since a damaged file may hold a position partly outside it.
    EXPECT_TRUE(screen.intersects(w.geometry())) << why;
    // A screen narrower than 660 pixels does not count as a failure, because 660 is the window's
    // ordinary width.
    EXPECT_LE(w.width(), std::max(screen.width(), 660)) << why;
    EXPECT_GE(w.calMain->MonthNames().size(), 12) << why;
    EXPECT_GE(w.calMain->DayTitles().size(), 7) << why;
    EXPECT_GE(w.calMain->WeekStart(), 0) << why;
    EXPECT_LE(w.calMain->WeekStart(), 6) << why;
    EXPECT_GT(w.calMain->ControlBarHeight(), 0) << why;
    EXPECT_LE(w.calMain->TitleHeight(), 500) << why;
    EXPECT_GE(w.calMain->FontDay().pointSize(), 1) << why;
    EXPECT_LE(w.calMain->FontDay().pointSize(), 200) << why;
    EXPECT_GT(w.pnlRight->width(), 0) << why;
    // Grabbing renders the calendar, so the painting code runs with whatever values were restored.
    EXPECT_FALSE(w.calMain->grab().isNull()) << why;
}

TEST_F(MainFormSettings, AJunkFileOpensAUsableWindowAndItsSoundValuesStillApply)
{
    std::string junk = readFile(DAYVEX_TEST_DATA "/settings/mainform-junk.ini");
    // A line of a megabyte in the window's section.
    junk.insert(junk.find('\n') + 1,
                "calMain_DateFormatString=" + std::string(1 << 20, 'D') + "\r\n");
    writeIni(junk);
    auto w = start();
    expectUsable(*w, "junk file");
    // The checks from here to the date format cover damaged values, which have to give way to
    // usable ones one by one without discarding the rest of the file.
    EXPECT_EQ(w->calMain->WeekStart(), 0);
    EXPECT_EQ(w->calMain->TitleHeight(), 27);
    EXPECT_EQ(w->calMain->DayTitleLetters(), 3);
    EXPECT_EQ(w->calMain->ControlBarStyle(), cbsNormal);
    EXPECT_EQ(w->calMain->FontDay().pointSize(), 8);
    EXPECT_EQ(w->calMain->FontMonth().pointSize(), 8);
    EXPECT_EQ(w->calMain->FontYear().family(), "Arial");
    EXPECT_EQ(w->edtSpin->text(), "0");
    EXPECT_EQ(w->Buttons->text(), "0");
    EXPECT_EQ(w->calMain->MonthNames().front(), "January");
    EXPECT_EQ(w->calMain->DayTitles().size(), 7);
    // The stored text is 1 << 20, that is 1048576, characters long; 255 of them come back.
    EXPECT_EQ(w->calMain->DateFormatString().size(), 255) << "a value is read back cut to 255";
    // The sound values of the same file.
    EXPECT_EQ(w->calMain->TitleStyle(), tsYear);
    EXPECT_EQ(w->calMain->BackColor(), QColor(255, 0, 0));
    EXPECT_EQ(w->calMain->FontDayTitle().pointSize(), 12);
    EXPECT_TRUE(w->barMain->isButtonShown(QStringLiteral("Exit Dayvex")));
    // Closing writes a sound file over the junk.
    w->close();
    const ProfileFile p = ProfileFile::load(ini());
    EXPECT_EQ(p.read("Main Form", "calMain_WeekStart"), "0");
    EXPECT_EQ(p.read("Main Form.calMain_MonthNames", "Count"), "12");
}

// Random and mutated settings files: the main window restores from each without a crash and
// opens usable.
TEST_F(MainFormSettings, FuzzedSettingsFilesNeverBreakTheMainWindow)
{
    // A session without changes produces a well-formed file to mutate.
    session([](TfrmMain &) {});
    const std::string sound = readFile(ini());
    const std::string junk = readFile(DAYVEX_TEST_DATA "/settings/mainform-junk.ini");
    // The fixed seed gives the same files on every run, so the round number in a failure message
    // is enough to repeat it. Taking remainders keeps this true across standard libraries, whose
    // distributions may differ.
    std::mt19937 random(20241224);
    // Fragments that matter to the parser or to number conversion; 2147483648 is one more than a
    // signed 32-bit integer holds.
    const char *const pieces[] = {"=",     "\r\n", "[",    "]",           "-", "2147483648",
                                  "99999", "\x00", "\xff", "[Main Form]", ",", "True"};
    for (int round = 0; round < 40; ++round) {
        // Of the 40 rounds, 10 pick the junk file, but rounds 19 and 39 are then overwritten with
        // random bytes below. That leaves 24 sound, 8 junk and 8 random starting points.
        std::string bytes = round % 4 == 3 ? junk : sound;
        if (round % 5 == 4) {
            // The length runs from 0 to 3999, so an empty file is possible.
            bytes.assign(random() % 4000, '\0');
            for (char &c : bytes)
                c = static_cast<char>(random() % 256);
        }
        const int mutations = 1 + static_cast<int>(random() % 40);
        // Stops once the text is empty, which erasing can bring about, because the remainder by
        // bytes.size() would divide by zero.
        for (int m = 0; m < mutations && !bytes.empty(); ++m) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 3) {
            case 0:
                // Removes 1 to 8 bytes; near the end, erase() takes just what is left.
                bytes.erase(at, 1 + random() % 8);
                break;
            case 1:
                bytes.insert(at, pieces[random() % std::size(pieces)]);
                break;
            default:
                bytes[at] = static_cast<char>(random() % 256);
            }
        }
        writeIni(bytes);
        auto w = start();
        expectUsable(*w, "round " + std::to_string(round));
        // Closing also exercises the store with values restored from damaged input; the next round
        // then writes its own bytes over the result.
        w->close();
    }
}

} // namespace
} // namespace dayvex::test
