// The main window with the keyboard alone: Tab reaches the calendar and the lists without
// stopping on tool-bar buttons, and the menu tool bar opens with Alt and a letter or with F10.
#include "calendar/plannercalendar.h"
#include "mainwindow/daylistbox.h"
#include "mainwindowfixture.h"
#include "support/menukeys.h"

#include <QToolButton>

namespace dayvex::test {
namespace {

class MainWindowKeyboard : public MainWindowFixture
{
};

TEST_F(MainWindowKeyboard, TabStopsOnTheCalendarAndTheListsOnly)
{
    TfrmMain &w = open();
    const QList<QWidget *> stops = tabStops(&w);
    for (QWidget *stop : stops)
        EXPECT_EQ(qobject_cast<QToolButton *>(stop), nullptr)
            << "Tab stops on the button " << stop->objectName().toStdString();
    EXPECT_TRUE(stops.contains(w.calMain));
    EXPECT_TRUE(stops.contains(w.lstAppts));
    EXPECT_TRUE(stops.contains(w.lstToDo));
    EXPECT_EQ(stops.size(), 3);
}

TEST_F(MainWindowKeyboard, AltAndTheUnderlinedLetterOrF10OpenTheMenus)
{
    TfrmMain &w = open();
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QMenu *menu;
    };
    const Case cases[] = {
        {Qt::Key_F, Qt::AltModifier, w.pumFile},  {Qt::Key_A, Qt::AltModifier, w.pumAppts},
        {Qt::Key_T, Qt::AltModifier, w.pumToDo},  {Qt::Key_O, Qt::AltModifier, w.pumCalendar},
        {Qt::Key_H, Qt::AltModifier, w.pumHelp},  {Qt::Key_B, Qt::AltModifier, w.pumToolBars},
        {Qt::Key_F10, Qt::NoModifier, w.pumFile},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(menuOpenedBy(&w, c.key, c.modifiers), c.menu)
            << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

} // namespace
} // namespace dayvex::test
