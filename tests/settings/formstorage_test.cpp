/*
 * Checks that a FormStorage puts a window's stored properties and placement back when the window
 * is shown and writes them out when it is hidden. Sample windows read and write one settings file
 * in a temporary folder, whose path is a static string, so a second window finds what the first
 * one stored. A property name in the list, such as edtName.Text, becomes the key edtName_Text in
 * the window's section, while a tool bar's layout has a section of its own. The colour test works
 * on profiles in memory and calls restoreFrom() and storeTo() itself.
 */
#include "settings/formstorage.h"

#include "platform/speedbar.h"
#include "settings/profilefile.h"
#include "settings/storedproperties.h"
#include "settings/toolbarstyle.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>

namespace dayvex::test {
namespace {

// A window with one control of each stored kind, counting the handlers that run.
class TfrmSample final : public QDialog
{
    Q_OBJECT

public:
    // Controls get their names and starting values before a handler is connected, so every counter
    // starts at zero and counts only what a restore or a test does. The storage comes last, when
    // the controls it is to find exist.
    explicit TfrmSample(bool withStorage = true)
    {
        setObjectName(QStringLiteral("frmSample"));
        auto *layout = new QVBoxLayout(this);
        // The object name is the part before the dot in kProperties; without it a stored key would
        // find no control.
        const auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
        };
        add(radA = new QRadioButton(QStringLiteral("A")), "radA");
        add(radB = new QRadioButton(QStringLiteral("B")), "radB");
        radA->setChecked(true);
        add(chkThreeD = new QCheckBox(QStringLiteral("Three D")), "chkThreeD");
        chkThreeD->setChecked(true);
        add(edtName = new QLineEdit(QStringLiteral("MMM, D, YYYY")), "edtName");
        add(spnLetters = new QSpinBox, "spnLetters");
        spnLetters->setRange(1, 3);
        spnLetters->setValue(3);
        add(nbkPages = new QTabWidget, "nbkPages");
        nbkPages->addTab(new QWidget, QStringLiteral("&General"));
        nbkPages->addTab(new QWidget, QStringLiteral("&Misc"));
        barOne = new TSpeedBar(this);
        add(barOne, "barOne");
        barOne->addButton(QStringLiteral("File Menu"), QStringLiteral("btnOne"),
                          QStringLiteral("One"), QStringLiteral("First"));
        barOne->addButton(QStringLiteral("File Menu"), QStringLiteral("btnTwo"),
                          QStringLiteral("Two"), QStringLiteral("Second"));
        mniExplore = new QAction(QStringLiteral("I&Explorer Style"), this);
        mniExplore->setObjectName(QStringLiteral("mniExplore"));
        mniStandard = new QAction(QStringLiteral("&Standard"), this);
        mniStandard->setObjectName(QStringLiteral("mniStandard"));
        mniExplore->setCheckable(true);
        mniExplore->setChecked(true);
        connectToolBarStyle(mniExplore, mniStandard, {barOne}, TSpeedBar::sbFlatBtns, 0);

        connect(radA, &QRadioButton::clicked, this, [this] { ++clicksA; });
        connect(radB, &QRadioButton::clicked, this, [this] { ++clicksB; });
        connect(chkThreeD, &QCheckBox::clicked, this, [this] { ++clicksThreeD; });
        connect(edtName, &QLineEdit::textChanged, this, [this] { ++nameChanges; });
        connect(spnLetters, &QSpinBox::valueChanged, this, [this] { ++letterChanges; });
        if (withStorage) {
            strSample = new FormStorage(this, QStringLiteral("Sample"), kProperties, {barOne});
            // Captures nothing, since settingsFile is static: the function gives the path that is
            // current when it is called.
            strSample->setFileName([] { return settingsFile; });
        }
    }

    // The order here is the order of the keys in the file. nbkPages shows that one control may be
    // listed for more than one property.
    static inline const std::vector<std::string> kProperties{
        "radA.Checked",        "radB.Checked",        "chkThreeD.Checked", "edtName.Text",
        "spnLetters.Value",    "nbkPages.ActivePage", "barOne.Options",    "mniExplore.Checked",
        "mniStandard.Checked", "nbkPages.Enabled",
    };

    QRadioButton *radA, *radB;
    QCheckBox *chkThreeD;
    QLineEdit *edtName;
    QSpinBox *spnLetters;
    QTabWidget *nbkPages;
    TSpeedBar *barOne;
    QAction *mniExplore, *mniStandard;
    FormStorage *strSample = nullptr;
    // The settings file of every sample window.
    static inline std::string settingsFile;
    int clicksA = 0, clicksB = 0, clicksThreeD = 0, nameChanges = 0, letterChanges = 0;
    // What the window's own show handler saw.
    QString shownName;

protected:
    void showEvent(QShowEvent *event) override
    {
        // Read before the base class handles the event, so the stored text can only be here if the
        // restore came earlier.
        shownName = edtName->text();
        QDialog::showEvent(event);
    }
};

// A control with a colour property, as the calendar publishes its colours.
class ColourPanel final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)

public:
    using QWidget::QWidget;
    QColor BackColor() const { return back_; }
    void setBackColor(const QColor &c) { back_ = c; }

private:
    QColor back_{255, 255, 255};
};

class TfrmColours final : public QDialog
{
    Q_OBJECT

public:
    TfrmColours()
        : calPanel(new ColourPanel(this))
        , colours(new FormStorage(this, QStringLiteral("Colours"), {"calPanel.BackColor"}))
    {
        // Named after the storage is built but before a restore, which looks for calPanel by this
        // name.
        calPanel->setObjectName(QStringLiteral("calPanel"));
    }

    ColourPanel *calPanel;
    FormStorage *colours;
};

class FormStorageTest : public ::testing::Test
{
protected:
    void SetUp() override { TfrmSample::settingsFile = ini(); }
    void TearDown() override { TfrmSample::settingsFile.clear(); }

    std::string ini() const { return dir_.path() + "/dayvex.ini"; }
    void writeIni(const std::string &text) const { writeFile(ini(), text); }
    ProfileFile stored() const { return ProfileFile::load(ini()); }

    TempFolder dir_;
    ScriptedDialogs dialogs_;
};

TEST_F(FormStorageTest, RestoreRunsBeforeTheShowHandlerAndActsLikeTheUsersChange)
{
    // These values differ from the sample's starting ones, so each is a real change. False and
    // false are both read, and the page name &misc must match the caption &Misc.
    writeIni("[Sample]\r\n"
             "radA_Checked=False\r\n"
             "radB_Checked=True\r\n"
             "chkThreeD_Checked=false\r\n"
             "edtName_Text=  dddd, mmmm d  \r\n"
             "spnLetters_Value=2\r\n"
             "nbkPages_ActivePage=&misc\r\n");
    TfrmSample w;
    w.show();
    EXPECT_EQ(w.shownName, "dddd, mmmm d") << "restored before the show handler, trimmed";
    EXPECT_TRUE(w.radB->isChecked());
    EXPECT_EQ(w.clicksB, 1) << "a radio button that becomes checked is clicked";
    EXPECT_EQ(w.clicksA, 0) << "one that becomes unchecked runs nothing";
    EXPECT_FALSE(w.chkThreeD->isChecked());
    EXPECT_EQ(w.clicksThreeD, 1);
    // Trimming comes before the text is set, so the edit changes once and not twice.
    EXPECT_EQ(w.nameChanges, 1);
    EXPECT_EQ(w.spnLetters->value(), 2);
    EXPECT_EQ(w.letterChanges, 1);
    EXPECT_EQ(w.nbkPages->currentIndex(), 1) << "pages are found by caption, without case";
}

TEST_F(FormStorageTest, MissingKeysAndSameValuesRunNoHandler)
{
    // True for radA and 3 for spnLetters are what the window starts with, and the other keys are
    // absent, so a restore has nothing to change.
    writeIni("[Sample]\r\nradA_Checked=True\r\nspnLetters_Value=3\r\n");
    TfrmSample w;
    w.show();
    EXPECT_EQ(w.clicksA + w.clicksB + w.clicksThreeD + w.nameChanges + w.letterChanges, 0);
    EXPECT_EQ(w.edtName->text(), "MMM, D, YYYY");
}

TEST_F(FormStorageTest, ValuesThatAreNoValueOfTheirPropertyLeaveIt)
{
    // A value is refused, not moved to the nearest one: setValue(0) alone would make spnLetters 1,
    // yet it must stay 3. A 1 is not read as True either, so radB_Checked=1 leaves radA checked.
    struct Case
    {
        const char *line;
    } cases[] = {
        {"spnLetters_Value=0"},       {"spnLetters_Value=5000"},
        {"spnLetters_Value=abc"},     {"chkThreeD_Checked=maybe"},
        {"radB_Checked=1"},           {"nbkPages_ActivePage=Nope"},
        {"nbkPages_Enabled=perhaps"}, {"mniExplore_Checked=\x01\x02"},
    };
    for (const Case &c : cases) {
        writeIni(std::string("[Sample]\r\n") + c.line + "\r\n");
        TfrmSample w;
        w.show();
        EXPECT_EQ(w.spnLetters->value(), 3) << c.line;
        EXPECT_TRUE(w.chkThreeD->isChecked()) << c.line;
        EXPECT_TRUE(w.radA->isChecked()) << c.line;
        EXPECT_EQ(w.nbkPages->currentIndex(), 0) << c.line;
        EXPECT_TRUE(w.nbkPages->isEnabled()) << c.line;
        EXPECT_TRUE(w.mniExplore->isChecked()) << c.line;
    }
}

TEST_F(FormStorageTest, StoreOnCloseWritesEveryPropertyInListOrder)
{
    // A key that no property owns and a section of another window must both outlive the store.
    writeIni("[Sample]\r\nUnknown=kept\r\n\r\n[Someone Else]\r\nKey=Value\r\n");
    TfrmSample w;
    w.show();
    w.radB->click();
    w.edtName->setText(QStringLiteral("  Month 2  "));
    w.mniStandard->trigger();
    // reject() hides the dialog, and that is what starts the store.
    w.reject();
    const ProfileFile p = stored();
    std::vector<std::string> keys;
    for (const auto &[key, value] : p.entries("Sample"))
        keys.push_back(key);
    // The key that was already in the section keeps its place at the top; placement follows, then
    // the properties as listed in kProperties.
    const std::vector<std::string> expected{
        "Unknown",
        "Flags",
        "ShowCmd",
        "MinMaxPos",
        "NormPos",
        "Visible",
        "radA_Checked",
        "radB_Checked",
        "chkThreeD_Checked",
        "edtName_Text",
        "spnLetters_Value",
        "nbkPages_ActivePage",
        "barOne_Options",
        "mniExplore_Checked",
        "mniStandard_Checked",
        "nbkPages_Enabled",
    };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(p.read("Sample", "Unknown"), "kept");
    EXPECT_EQ(p.read("Someone Else", "Key"), "Value");
    EXPECT_EQ(p.read("Sample", "radB_Checked"), "True");
    EXPECT_EQ(p.read("Sample", "edtName_Text"), "Month 2") << "strings are stored trimmed";
    EXPECT_EQ(p.read("Sample", "nbkPages_ActivePage"), "&General");
    EXPECT_EQ(p.read("Sample", "barOne_Options"), "[]");
    EXPECT_EQ(p.read("Sample", "Visible"), "0");
    EXPECT_EQ(p.read("TfrmSamplebarOne", "Count"), "2")
        << "the bar's layout has a section of its own, named after the window's class";
}

TEST_F(FormStorageTest, SettingsAreStoredOnlyWhenTheyWereRestored)
{
    TfrmSample w;
    // Hiding a window that was never shown has no restore before it, so it must not write a file
    // of starting values.
    w.hide();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ini())));
    // Showing counts as a restore even though there is no file yet, so the next hide stores.
    w.show();
    w.hide();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(ini())));
}

TEST_F(FormStorageTest, AColourIsWrittenAsASystemColourOnlyWhenItCameFromOne)
{
    // The desktop's button face is the light grey that a user may also pick by hand.
    const QPalette desktop = QApplication::palette();
    QPalette grey = desktop;
    // Gives the button face the same RGB as the explicit grey, so that only where a colour came
    // from can tell the two apart.
    grey.setColor(QPalette::Button, QColor(239, 239, 239));
    QApplication::setPalette(grey);
    struct Case
    {
        const char *what;
        const char *stored; // nullptr: no key
        bool declaredSystem;
        QColor changedTo;
        const char *written;
    };
    // Plain colours are written as blue * 65536 + green * 256 + red: 239, 239, 239 gives 15663104
    // + 61184 + 239 = 15724527, and pure red gives 255. A negative number names a system colour,
    // -2147483633 being the button face. The last row lowers blue by one, to 238, which is enough
    // to lose the system colour and give 15658991.
    const Case cases[] = {
        {"explicit grey", "15724527", false, {}, "15724527"},
        {"explicit grey, declared system", "15724527", true, {}, "15724527"},
        {"button face", "-2147483633", false, {}, "-2147483633"},
        {"no key, declared system", nullptr, true, {}, "-2147483633"},
        {"no key, white", nullptr, false, {}, "16777215"},
        {"button face, then a colour picked", "-2147483633", false, QColor(255, 0, 0), "255"},
        {"declared system, then the grey picked", nullptr, true, QColor(239, 239, 238), "15658991"},
    };
    for (const Case &c : cases) {
        ProfileFile profile;
        if (c.stored)
            profile.write("Colours", "calPanel_BackColor", c.stored);
        TfrmColours w;
        if (c.declaredSystem) {
            // The panel shows the button face's RGB, and setSystemColour() records that it came
            // from there.
            w.calPanel->setBackColor(QColor(239, 239, 239));
            w.colours->setSystemColour("calPanel.BackColor", kSystemColourBtnFace);
        }
        w.colours->restoreFrom(profile);
        if (c.stored) {
            EXPECT_EQ(w.calPanel->BackColor(), QColor(239, 239, 239)) << c.what;
        }
        if (c.changedTo.isValid())
            w.calPanel->setBackColor(c.changedTo);
        // An empty profile, so the value read back can only come from storeTo().
        ProfileFile written;
        w.colours->storeTo(written, false);
        EXPECT_EQ(written.read("Colours", "calPanel_BackColor"), c.written) << c.what;
    }
    // The palette belongs to the whole application, so later tests need the old one back.
    QApplication::setPalette(desktop);
}

TEST_F(FormStorageTest, AFailedStoreIsReportedAndTheWindowStillCloses)
{
    const std::string nowhere = dir_.path() + "/missing/dayvex.ini";
    TfrmSample::settingsFile = nowhere;
    TfrmSample w;
    w.show();
    w.reject();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors.front().toStdString(), "Unable to write to " + nowhere);
}

TEST_F(FormStorageTest, ToolBarStyleSwitchReplacesTheOptionsAndSurvivesReopening)
{
    {
        // The inner scope destroys this window before the next one reads the file it stored on
        // reject().
        TfrmSample w;
        w.show();
        // An extra option marks the bar: it survives a repeated choice of the current style, but a
        // real switch replaces the whole set with 0.
        w.barOne->setOptions(TSpeedBar::sbFlatBtns | TSpeedBar::sbAllowResize);
        w.mniExplore->trigger(); // already checked: nothing changes
        EXPECT_TRUE(w.mniExplore->isChecked());
        EXPECT_FALSE(w.mniStandard->isChecked());
        EXPECT_EQ(w.barOne->options(), TSpeedBar::sbFlatBtns | TSpeedBar::sbAllowResize);
        w.mniStandard->trigger();
        EXPECT_EQ(w.barOne->options(), 0);
        EXPECT_FALSE(w.mniExplore->isChecked());
        EXPECT_FALSE(w.barOne->button(QStringLiteral("btnOne"))->autoRaise());
        w.reject();
    }
    TfrmSample again;
    again.show();
    EXPECT_TRUE(again.mniStandard->isChecked());
    EXPECT_FALSE(again.mniExplore->isChecked());
    EXPECT_FALSE(again.barOne->button(QStringLiteral("btnOne"))->autoRaise())
        << "raised buttons after reopening";
}

TEST_F(FormStorageTest, ToolBarLayoutChecksVersionAndButtonSize)
{
    // A layout is taken only with Version 1, a 24 by 24 button size and a Count; otherwise both
    // buttons stay as they were built. Once taken, it hides a button it does not list, so a layout
    // with btnTwo alone hides btnOne. A name the bar does not know is passed over, and a Count of
    // 2000000000 with one entry must neither hang nor drop that entry.
    struct Case
    {
        const char *what;
        const char *layout;
        bool oneShown, twoShown;
    } cases[] = {
        {"current layout",
         "Version=1\r\nBtnWidth=24\r\nBtnHeight=24\r\nButton1=btnTwo,4,4\r\nCount=1", false, true},
        {"older version",
         "Version=0\r\nBtnWidth=24\r\nBtnHeight=24\r\nButton1=btnTwo,4,4\r\nCount=1", true, true},
        {"other button size",
         "Version=1\r\nBtnWidth=30\r\nBtnHeight=24\r\nButton1=btnTwo,4,4\r\nCount=1", true, true},
        {"no count", "Version=1\r\nBtnWidth=24\r\nBtnHeight=24\r\nButton1=btnTwo,4,4", true, true},
        {"unknown button skipped",
         "Version=1\r\nBtnWidth=24\r\nBtnHeight=24\r\nButton1=btnGone,4,4\r\nButton2=btnOne,4,4\r\n"
         "Count=2",
         true, false},
        {"absurd count",
         "Version=1\r\nBtnWidth=24\r\nBtnHeight=24\r\nButton1=btnOne,4,4\r\nCount=2000000000", true,
         false},
    };
    for (const Case &c : cases) {
        writeIni(std::string("[TfrmSamplebarOne]\r\n") + c.layout + "\r\n");
        TfrmSample w;
        w.show();
        EXPECT_EQ(w.barOne->isButtonShown(QStringLiteral("btnOne")), c.oneShown) << c.what;
        EXPECT_EQ(w.barOne->isButtonShown(QStringLiteral("btnTwo")), c.twoShown) << c.what;
    }
}

TEST_F(FormStorageTest, PlacementIsRestoredOnScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char *what;
        const char *normPos;
        bool onScreen;
    } cases[] = {
        {"far right of every screen", "9000,100,9400,400", true},
        {"above the screen", "100,-5000,500,-4700", true},
        {"junk", "a,b,c,d", true},
        {"left not below right", "400,100,300,400", true},
    };
    for (const Case &c : cases) {
        writeIni(std::string("[Sample]\r\nNormPos=") + c.normPos + "\r\nShowCmd=77\r\n");
        TfrmSample w;
        w.setGeometry(50, 60, 300, 200);
        w.show();
        EXPECT_TRUE(screen.intersects(w.geometry())) << c.what;
        EXPECT_LE(w.width(), screen.width()) << c.what;
        EXPECT_FALSE(w.isMinimized()) << c.what;
    }
    writeIni("[Sample]\r\nNormPos=120,130,520,430\r\n");
    TfrmSample w;
    w.show();
    // NormPos is left, top, right, bottom with the far edges just outside the window: 520 - 120 is
    // the width 400 and 430 - 130 the height 300. The store adds them back, 140 + 410 = 550 and
    // 150 + 310 = 460.
    EXPECT_EQ(w.geometry(), QRect(120, 130, 400, 300));
    w.setGeometry(140, 150, 410, 310);
    w.reject();
    EXPECT_EQ(stored().read("Sample", "NormPos"), "140,150,550,460");
}

TEST_F(FormStorageTest, AFixedSizeWindowTakesOnlyItsPosition)
{
    // The stored size would be 780 by 770, but a fixed window keeps 300 by 200 and takes only the
    // corner.
    writeIni("[Sample]\r\nNormPos=120,130,900,900\r\n");
    TfrmSample w;
    w.setFixedSize(300, 200);
    w.show();
    EXPECT_EQ(w.geometry().topLeft(), QPoint(120, 130));
    EXPECT_EQ(w.size(), QSize(300, 200));
}

} // namespace
} // namespace dayvex::test

#include "formstorage_test.moc"
