// The day list's current line: a rebuilt list has none, so the first arrow key starts at the
// first line, whether the list got the focus before or after its lines.
#include "mainwindow/daylistbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dayvex;

namespace {

std::vector<std::string> threeLines()
{
    return {" A 09:00 am First 1", " A 10:00 am Second 2", " A 11:00 am Third 3"};
}

void focusIn(DayListBox &list, Qt::FocusReason reason)
{
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(&list, &in);
}

} // namespace

TEST(DayListBox, FirstDownSelectsTheFirstLineAfterEveryWayOfGettingTheFocus)
{
    struct Case
    {
        const char *name;
        bool focusFirst; // the list has the focus before its lines come
        Qt::FocusReason reason;
    };
    const Case cases[] = {
        {"tab after rebuild", false, Qt::TabFocusReason},
        {"calendar click moves the focus", false, Qt::OtherFocusReason},
        {"rebuild while focused", true, Qt::TabFocusReason},
    };
    for (const Case &c : cases) {
        DayListBox list;
        list.resize(200, 120);
        if (c.focusFirst) {
            list.setLines(threeLines());
            focusIn(list, c.reason);
            QTest::keyClick(&list, Qt::Key_Down);
            list.setLines(threeLines()); // the rebuild after a selection
        } else {
            list.setLines(threeLines());
            focusIn(list, c.reason);
        }
        EXPECT_FALSE(list.currentIndex().isValid()) << c.name;
        EXPECT_FALSE(list.hasSelection()) << c.name;
        QTest::keyClick(&list, Qt::Key_Down);
        EXPECT_EQ(list.selectedRow(), 0) << c.name;
        QTest::keyClick(&list, Qt::Key_Down);
        EXPECT_EQ(list.selectedRow(), 1) << c.name;
    }
}

TEST(DayListBox, SelectionSurvivesRefocus)
{
    DayListBox list;
    list.setLines(threeLines());
    list.selectRow(2);
    focusIn(list, Qt::TabFocusReason);
    EXPECT_EQ(list.currentIndex().row(), 2);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.selectedRow(), 1);
}
