/*
 * Exercises the speed bar: its sections and buttons, flat and raised style, stored layouts, and
 * the dialog in which users show, hide and drag buttons. A button is known by an object name and a
 * caption, and layouts and drags carry the object name. Layouts travel as key and value texts,
 * written by one bar and read by another through a lookup function. Drops work only while the
 * customising dialog exists, so those tests create it first. Menu buttons and disabled pictures
 * are checked at the end.
 */
#include "platform/speedbar.h"

#include "support/menukeys.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dayvex {
namespace {

// A bar with two sections: two buttons under "File Menu", one under "Help Menu".
struct SampleBar
{
    // Uses both ways of adding a button: around an existing action, and from a name, caption and
    // hint that make the bar create the action.
    SampleBar()
    {
        // The bar is the parent of the action and deletes it, so the plain pointer needs no
        // cleanup.
        backup = new QAction(QStringLiteral("&Backup..."), &bar);
        backup->setToolTip(QStringLiteral("Backup Dayvex database..."));
        bar.addButton(QStringLiteral("File Menu"), QStringLiteral("Backup Dayvex"), backup);
        bar.addButton(QStringLiteral("File Menu"), QStringLiteral("btnExit"),
                      QStringLiteral("Exit Dayvex"), QStringLiteral("Exit Dayvex"));
        bar.addButton(QStringLiteral("Help Menu"), QStringLiteral("btnAbout"),
                      QStringLiteral("About Dayvex"), QStringLiteral("About Dayvex..."));
    }

    TSpeedBar bar;
    QAction *backup = nullptr;
};

// Gives each test a fresh sample bar, so changes to visibility, order or style do not carry over.
class SpeedBar : public ::testing::Test
{
protected:
    // Tells for each sample button, in the order they were added, whether it is drawn raised. A
    // flat button has autoRaise set, hence the negation.
    std::vector<bool> raised() const
    {
        std::vector<bool> r;
        for (const char *name : {"Backup Dayvex", "Exit Dayvex", "About Dayvex"})
            r.push_back(!bar.button(QString::fromLatin1(name))->autoRaise());
        return r;
    }

    // Must stay ahead of the two members below, which are initialised from it in the order of
    // declaration.
    SampleBar sample;
    TSpeedBar &bar = sample.bar;
    QAction *backup = sample.backup;
};

TEST_F(SpeedBar, KeepsSectionsAndButtonsInOrder)
{
    EXPECT_EQ(bar.sections(), (QStringList{"File Menu", "Help Menu"}));
    EXPECT_EQ(bar.buttonCaptions(QStringLiteral("File Menu")),
              (QStringList{"Backup Dayvex", "Exit Dayvex"}));
    EXPECT_EQ(bar.buttonAction(QStringLiteral("Backup Dayvex")), backup);
    // A button can be looked up by its object name or by its caption.
    EXPECT_EQ(bar.button(QStringLiteral("btnExit")), bar.button(QStringLiteral("Exit Dayvex")));
    // No name was given for this button, so it comes from the caption: "btn" and the words without
    // the space.
    EXPECT_EQ(bar.button(QStringLiteral("Backup Dayvex"))->objectName(),
              QStringLiteral("btnBackupDayvex"));
    EXPECT_EQ(bar.button(QStringLiteral("About Dayvex"))->toolTip(),
              QStringLiteral("About Dayvex..."));
    EXPECT_EQ(bar.buttonAction(QStringLiteral("btnAbout"))->statusTip(),
              QStringLiteral("About Dayvex..."));
    // An unknown name gives a null pointer, which callers have to expect.
    EXPECT_EQ(bar.button(QStringLiteral("nothing")), nullptr);
}

TEST_F(SpeedBar, FlatAndRaisedSwitchCoversEveryButton)
{
    EXPECT_TRUE(bar.isFlat());
    EXPECT_EQ(raised(), (std::vector<bool>{false, false, false}));
    bar.setFlat(false);
    EXPECT_EQ(raised(), (std::vector<bool>{true, true, true}));
    // Switching the style changes only the flat option, and the permission to drag stays set.
    EXPECT_EQ(bar.options(), TSpeedBar::sbAllowDrag);
    // Options set as a whole must restyle the buttons too, not just setFlat.
    bar.setOptions(TSpeedBar::sbFlatBtns);
    EXPECT_EQ(raised(), (std::vector<bool>{false, false, false}));
    // A button added later follows the bar's style.
    bar.setFlat(false);
    QToolButton *late = bar.addButton(QStringLiteral("Help Menu"), QStringLiteral("btnLate"),
                                      QStringLiteral("Late"), QStringLiteral("Late"));
    EXPECT_FALSE(late->autoRaise());
}

TEST_F(SpeedBar, HidingAButtonLeavesItsSharedCommandAlone)
{
    // The action may also sit in a menu. Hiding must therefore act on the button alone, as making
    // the action invisible would remove the menu item as well.
    bar.setButtonShown(QStringLiteral("Backup Dayvex"), false);
    EXPECT_FALSE(bar.isButtonShown(QStringLiteral("Backup Dayvex")));
    EXPECT_TRUE(backup->isVisible()); // the menu item of the same command stays
}

TEST_F(SpeedBar, LayoutKeysRoundTrip)
{
    // A hidden button is left out of the stored keys. The remaining two are numbered without a
    // gap, so About becomes Button2 and Count is 2.
    bar.setButtonShown(QStringLiteral("Exit Dayvex"), false);
    std::map<std::string, std::string> section;
    // The map sorts its keys, so the order in which they are written is recorded separately.
    std::vector<std::string> order;
    for (const auto &[key, value] : bar.layoutKeys()) {
        section[key] = value;
        order.push_back(key);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Position", "Width", "Version", "BtnWidth",
                                               "BtnHeight", "Button1", "Button2", "Count"}));
    EXPECT_EQ(section["Position"], "1");
    EXPECT_EQ(section["Version"], "1");
    EXPECT_EQ(section["BtnWidth"], "24");
    EXPECT_EQ(section["Count"], "2");
    // Only the name up to the first comma is compared, 16 characters here, because what follows
    // comes from the bar's layout.
    EXPECT_EQ(section["Button1"].substr(0, 16), "btnBackupDayvex,");
    EXPECT_EQ(section["Button2"].substr(0, 9), "btnAbout,");

    // The other bar starts with its three buttons shown, so finding Exit hidden proves that the
    // layout was applied.
    SampleBar other;
    // The lookup answers with nothing for a missing key, which lets the bar tell a missing key
    // from an empty value.
    auto read = [&](const std::string &key) -> std::optional<std::string> {
        auto it = section.find(key);
        return it == section.end() ? std::nullopt : std::optional(it->second);
    };
    other.bar.restoreLayoutKeys(read);
    EXPECT_TRUE(other.bar.isButtonShown(QStringLiteral("Backup Dayvex")));
    EXPECT_FALSE(other.bar.isButtonShown(QStringLiteral("Exit Dayvex")));
    EXPECT_TRUE(other.bar.isButtonShown(QStringLiteral("About Dayvex")));
}

TEST_F(SpeedBar, StoredLayoutsThatDoNotFitLeaveTheDesign)
{
    struct Case
    {
        const char *why;
        std::map<std::string, std::string> keys;
    };
    // A layout that would be accepted and shows only the About button. Each case changes one key
    // of a copy, so a refusal can be traced to that key.
    const std::map<std::string, std::string> good = {{"Version", "1"},
                                                     {"BtnWidth", "24"},
                                                     {"BtnHeight", "24"},
                                                     {"Count", "1"},
                                                     {"Button1", "btnAbout,0,0"}};
    auto with = [&](const std::string &key, const std::string &value) {
        auto k = good;
        k[key] = value;
        return k;
    };
    const Case cases[] = {
        {"older version", with("Version", "0")},       {"no version", with("Version", "junk")},
        {"other button size", with("BtnWidth", "30")}, {"no buttons", with("Count", "0")},
        {"damaged count", with("Count", "-5")},
    };
    for (const Case &c : cases) {
        SampleBar fresh;
        fresh.bar.restoreLayoutKeys([&](const std::string &key) -> std::optional<std::string> {
            auto it = c.keys.find(key);
            return it == c.keys.end() ? std::nullopt : std::optional(it->second);
        });
        // Had the layout been applied, Backup and Exit would be hidden. Seeing them shown means
        // that it was refused as a whole.
        EXPECT_TRUE(fresh.bar.isButtonShown(QStringLiteral("Backup Dayvex"))) << c.why;
        EXPECT_TRUE(fresh.bar.isButtonShown(QStringLiteral("Exit Dayvex"))) << c.why;
    }
    // The good one, with a name that matches no button and an oversized count.
    auto keys = good;
    // The count promises a million buttons, but the lookup has only two, and one of those names is
    // unknown. Neither may stop the About button from being restored.
    keys["Count"] = "1000000";
    keys["Button2"] = "btnGone,1,1";
    bar.restoreLayoutKeys([&](const std::string &key) -> std::optional<std::string> {
        auto it = keys.find(key);
        return it == keys.end() ? std::nullopt : std::optional(it->second);
    });
    EXPECT_FALSE(bar.isButtonShown(QStringLiteral("Backup Dayvex")));
    EXPECT_TRUE(bar.isButtonShown(QStringLiteral("About Dayvex")));
}

TEST_F(SpeedBar, CustomizingDialogShowsAndHidesButtons)
{
    // Stands in for the real dialogs object during this test. The callback receives the
    // customising dialog and plays the user's part.
    test::ScriptedDialogs scripted;
    scripted.onModal = [&](QDialog *dialog) {
        auto *categories = dialog->findChild<QListWidget *>(QStringLiteral("lstCategories"));
        auto *buttons = dialog->findChild<QListWidget *>(QStringLiteral("lstButtons"));
        EXPECT_EQ(categories->count(), 2);
        EXPECT_EQ(buttons->count(), 2); // the first section is chosen
        EXPECT_EQ(buttons->item(1)->text(), QStringLiteral("Exit Dayvex"));
        // The check box takes effect at once, without waiting for the dialog to be confirmed.
        buttons->item(1)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(bar.isButtonShown(QStringLiteral("Exit Dayvex")));

        // Choosing another category refills the button list, so item 0 is now a button of the Help
        // Menu.
        categories->setCurrentRow(1);
        EXPECT_EQ(buttons->count(), 1);
        EXPECT_EQ(buttons->item(0)->text(), QStringLiteral("About Dayvex"));
        buttons->item(0)->setCheckState(Qt::Unchecked);

        // Dropping a button from the list onto the bar shows it again, and the list follows.
        categories->setCurrentRow(0);
        QMimeData data;
        // The drag data is simply the object name of the button.
        data.setData(TSpeedBar::buttonMimeType(), QByteArray("btnExit"));
        // A widget has to accept the drag on entry before Qt delivers a drop to it. The events are
        // sent by hand here, in the same order.
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &drop);
        EXPECT_TRUE(drop.isAccepted());
        // The open list must be told of changes made on the bar, or its check mark would be out of
        // date.
        EXPECT_EQ(buttons->item(1)->checkState(), Qt::Checked);
        // Even a rejected dialog keeps the changes, as the checks after it show, since they were
        // made immediately.
        return int(QDialog::Rejected);
    };
    bar.customize(nullptr);
    EXPECT_EQ(scripted.modalTitles, std::vector<QString>{QStringLiteral("Customize Speedbar")});
    EXPECT_TRUE(bar.isButtonShown(QStringLiteral("Exit Dayvex")));
    EXPECT_FALSE(bar.isButtonShown(QStringLiteral("About Dayvex")));

    // Once the dialog is gone, the bar takes no more drops.
    QMimeData data;
    data.setData(TSpeedBar::buttonMimeType(), QByteArray("btnAbout"));
    // The same kind of drop that worked during the dialog must now leave the About button hidden.
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &drop);
    EXPECT_FALSE(bar.isButtonShown(QStringLiteral("About Dayvex")));
}

// The names of the shown buttons, in the bar's order.
std::vector<std::string> shownOrder(const TSpeedBar &bar)
{
    // Reads the layout that would be stored, so a test on the order also covers what is saved.
    // Hidden buttons do not appear in it.
    std::vector<std::string> names;
    for (const SpeedBarLayout::Button &b : bar.storedLayout().buttons)
        names.push_back(b.name);
    return names;
}

// A drop lands right after the shown button before the drop point, or first: from the list of
// the customising dialog (a hidden button) and along the bar (a shown one).
TEST_F(SpeedBar, ADropPutsTheButtonWhereItLands)
{
    // Drop points are named by place and turned into pixels later, because the geometry is known
    // only once the bar has been laid out.
    enum class Where { FarLeft, RightOfBackup, FarRight, OwnPlace };
    struct Case
    {
        const char *why;
        const char *dropped;
        bool hiddenFirst;
        Where where;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"a shown button to the end",
         "btnBackupDayvex",
         false,
         Where::FarRight,
         {"btnExit", "btnAbout", "btnBackupDayvex"}},
        {"a shown button to the front",
         "btnAbout",
         false,
         Where::FarLeft,
         {"btnAbout", "btnBackupDayvex", "btnExit"}},
        {"a shown button between two",
         "btnAbout",
         false,
         Where::RightOfBackup,
         {"btnBackupDayvex", "btnAbout", "btnExit"}},
        {"a shown button on its own place",
         "btnExit",
         false,
         Where::OwnPlace,
         {"btnBackupDayvex", "btnExit", "btnAbout"}},
        {"a hidden button between two",
         "btnAbout",
         true,
         Where::RightOfBackup,
         {"btnBackupDayvex", "btnAbout", "btnExit"}},
        {"a hidden button to the front",
         "btnExit",
         true,
         Where::FarLeft,
         {"btnExit", "btnBackupDayvex", "btnAbout"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        SampleBar fresh;
        TSpeedBar &b = fresh.bar;
        // The bar is wide enough for three buttons and leaves free space behind the last, which
        // the FarRight drop needs.
        b.resize(200, 30);
        b.show();
        // The bar accepts drops only while such a dialog exists. It is declared after the bar, so
        // it is destroyed first.
        std::unique_ptr<QDialog> dialog(b.createCustomizeDialog(nullptr));
        const QString name = QString::fromLatin1(c.dropped);
        if (c.hiddenFirst)
            b.setButtonShown(name, false);
        // Showing the bar and hiding a button leave layout work in the event queue. It has to run
        // before positions are read, or the drop points would be wrong.
        QCoreApplication::sendPostedEvents();
        // Backup and About stand at the two ends of the design and are not hidden in any case, so
        // they serve as fixed marks.
        const QRect first = b.button(QStringLiteral("btnBackupDayvex"))->geometry();
        const QRect last = b.button(QStringLiteral("btnAbout"))->geometry();
        QPoint at;
        switch (c.where) {
        case Where::FarLeft:
            // One pixel from the left edge no button lies before the point, so the dropped button
            // becomes the first.
            at = QPoint(1, 5);
            break;
        case Where::RightOfBackup:
            // Still over Backup, but close to its right edge, so the button lands after it.
            // Dropping About here gives Backup, About, Exit.
            at = QPoint(first.right() - 2, 5);
            break;
        case Where::FarRight:
            // Past the last button, so Backup dropped here moves to the end: Exit, About, Backup.
            at = QPoint(last.right() + 20, 5);
            break;
        case Where::OwnPlace:
            // A drop on the button's own centre must change nothing.
            at = b.button(name)->geometry().center();
            break;
        }
        QMimeData data;
        // The name is sent whether the button comes from the list or from the bar, so one kind of
        // data serves both.
        data.setData(TSpeedBar::buttonMimeType(), name.toUtf8());
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&b, &enter);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&b, &drop);
        EXPECT_TRUE(drop.isAccepted());
        // Lets the bar finish any work that the drop left in the queue before the order is read.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shownOrder(b), c.order);
    }
}

// The order the user gave the buttons comes back with the stored layout; the buttons that stay
// keep the separators beside them.
TEST_F(SpeedBar, TheStoredOrderComesBackAndSeparatorsStayBesideTheirButtons)
{
    struct Case
    {
        // The button names as a stored layout lists them. Those missing from it are to be hidden.
        std::vector<std::string> stored;
        std::vector<std::string> bar; // "|" for a separator
    };
    // The design is A, B, separator, C, D. Storing D, A, B, C moves D to the front, and the
    // separator stays between B and C. Storing C, A hides B and D, and the separator is then found
    // behind A.
    const Case cases[] = {
        {{"btnD", "btnA", "btnB", "btnC"}, {"btnD", "btnA", "btnB", "|", "btnC"}},
        {{"btnA", "btnB", "btnD", "btnC"}, {"btnA", "btnB", "btnD", "|", "btnC"}},
        {{"btnC", "btnA"}, {"btnC", "btnA", "|"}},
        {{"btnA", "btnB", "btnC", "btnD"}, {"btnA", "btnB", "|", "btnC", "btnD"}},
    };
    for (const Case &c : cases) {
        TSpeedBar b;
        for (const char *name : {"btnA", "btnB", "btnC", "btnD"}) {
            // Puts the separator between the second and third button, just before btnC is added.
            if (std::string(name) == "btnC")
                b.addSeparator();
            b.addButton(QStringLiteral("Menu"), QString::fromLatin1(name),
                        QString::fromLatin1(name), QString());
        }
        // Version and button size must agree with the bar's own, or the layout would be refused
        // and the design order kept.
        std::map<std::string, std::string> keys = {{"Version", "1"},
                                                   {"BtnWidth", "24"},
                                                   {"BtnHeight", "24"},
                                                   {"Count", std::to_string(c.stored.size())}};
        // Button keys count from 1, while the vector counts from 0.
        for (std::size_t i = 0; i < c.stored.size(); ++i)
            keys["Button" + std::to_string(i + 1)] = c.stored[i] + ",0,0";
        b.restoreLayoutKeys([&](const std::string &key) -> std::optional<std::string> {
            auto it = keys.find(key);
            return it == keys.end() ? std::nullopt : std::optional(it->second);
        });
        std::vector<std::string> shown;
        // Walks the bar's actions in their order and writes "|" for a separator. Hidden buttons
        // are passed over, so the result is what a user would see.
        for (const QAction *a : b.actions()) {
            if (a->isSeparator())
                shown.push_back("|");
            else if (a->isVisible())
                shown.push_back(
                    b.widgetForAction(const_cast<QAction *>(a))->objectName().toStdString());
        }
        EXPECT_EQ(shown, c.bar);
        // Reading a layout and storing it again must not change it, or the order would drift from
        // one run to the next.
        EXPECT_EQ(shownOrder(b), c.stored) << "the layout is stored in the same order";
    }
}

// The customising dialog leaves the bar's window usable, for the drags go to that window's bar:
// no window is modal while it is open, and a second opening brings the same dialog forward.
TEST(SpeedBarCustomizing, LeavesTheBarsWindowUsable)
{
    QWidget window;
    // The window is the parent and deletes the bar with itself.
    auto *bar = new TSpeedBar(&window);
    bar->addButton(QStringLiteral("File Menu"), QStringLiteral("btnExit"),
                   QStringLiteral("Exit Dayvex"), QStringLiteral("Exit Dayvex"));
    window.show();
    // Were the dialog modal, this would run inside its event loop and close it.
    QWidget *modal = nullptr;
    // A zero timer fires at the next pass through an event loop. For a dialog that is not modal,
    // this is the processEvents call after customize has returned.
    QTimer::singleShot(0, &window, [&] {
        modal = QApplication::activeModalWidget();
        if (modal)
            modal->close();
    });
    bar->customize(&window);
    QCoreApplication::processEvents();
    EXPECT_EQ(modal, nullptr);
    EXPECT_TRUE(bar->isCustomizing());
    auto dialogs = window.findChildren<QDialog *>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.front()->isVisible());
    EXPECT_FALSE(dialogs.front()->isModal());
    // A second dialog would be another child of the window, so a count of one shows that the first
    // was used again.
    bar->customize(&window);
    EXPECT_EQ(window.findChildren<QDialog *>().size(), 1);
    // Meanwhile a click on a button of the bar does not run its command: it may start a drag.
    QSignalSpy runs(bar->buttonAction(QStringLiteral("btnExit")), &QAction::triggered);
    // The spy stays in place for the rest of the test, so this click must add nothing and the
    // later one exactly one.
    QTest::mouseClick(bar->button(QStringLiteral("btnExit")), Qt::LeftButton);
    EXPECT_EQ(runs.count(), 0);

    // Closed, it is gone and the buttons run their commands again.
    dialogs.front()->close();
    // Deleting a closed dialog is deferred, and such events have to be asked for explicitly here.
    // Afterwards the pointers in the list above are dangling and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.findChildren<QDialog *>().isEmpty());
    EXPECT_FALSE(bar->isCustomizing());
    // The same click now triggers the action, which shows that closing the dialog ended the
    // customising state.
    QTest::mouseClick(bar->button(QStringLiteral("btnExit")), Qt::LeftButton);
    EXPECT_EQ(runs.count(), 1);
}

// A menu button whose menu closed with the mouse elsewhere (an item chosen, a click outside) is
// no longer drawn as under the mouse, on every kind of menu bar.
TEST(MenuButtons, AreDrawnFlatOnceTheirMenuClosesWithTheMouseElsewhere)
{
    // Menu buttons are made in two ways: by the helper, or by hand with the keys bound afterwards.
    // Both have to clear the highlight.
    for (const bool menuBarKeys : {false, true}) {
        SCOPED_TRACE(menuBarKeys ? "bindMenuBarKeys" : "addMenuButton");
        QWidget window;
        auto *menuBar = new QToolBar(&window);
        // Not owned by the button. Declared after the window, it is destroyed before the window
        // and the button in it.
        QMenu menu;
        menu.addAction(QStringLiteral("Exit"));
        QToolButton *file = nullptr;
        if (menuBarKeys) {
            file = new QToolButton(menuBar);
            file->setMenu(&menu);
            // The menu opens on the press itself, and the raised look appears only under the
            // mouse, which is where a leftover highlight would show.
            file->setPopupMode(QToolButton::InstantPopup);
            file->setAutoRaise(true);
            menuBar->addWidget(file);
            bindMenuBarKeys(&window, menuBar);
        } else {
            file = addMenuButton(menuBar, QStringLiteral("btnFile"), QStringLiteral("File"),
                                 QStringLiteral("File menu"), &menu);
        }
        window.show();
        // The helper opens and closes the menu and reports whether the button still counts as
        // under the mouse.
        EXPECT_FALSE(test::staysUnderTheMouseAfterItsMenuClosed(file));
    }
}

} // namespace
} // namespace dayvex

namespace dayvex {
namespace {

// Whatever picture a command brings, its disabled button shows it in plain grey, and the
// button never takes the keyboard focus.
TEST(SpeedBarButtons, DisabledPicturesArePlainGreyAndButtonsTakeNoFocus)
{
    TSpeedBar bar;
    QPixmap red(16, 16);
    // A strong red whose channels differ clearly, so a picture that was merely faded would not
    // pass as grey.
    red.fill(QColor(200, 30, 30));
    QToolButton *b =
        bar.addButton(QStringLiteral("File Menu"), QStringLiteral("btnRed"), QStringLiteral("Red"),
                      QStringLiteral("A red command"), QIcon(red));
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    // The icon is read from the action, since the button draws its picture from there.
    const QImage normal = b->defaultAction()->icon().pixmap(16, 16).toImage();
    const QImage disabled = b->defaultAction()->icon().pixmap(16, 16, QIcon::Disabled).toImage();
    EXPECT_EQ(normal.pixelColor(8, 8), QColor(200, 30, 30));
    // Equal channels mean grey, and an alpha below 255 means that the picture is also partly
    // transparent.
    const QColor grey = disabled.pixelColor(8, 8);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    EXPECT_LT(grey.alpha(), 255);
}

} // namespace
} // namespace dayvex
