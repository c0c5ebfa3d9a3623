// The calendar keeps all seven columns in view: at the default size of the main window and at
// several others, and with the splitter moved, no part of the grid lies under the right panel.
#include "calendar/plannercalendar.h"
#include "mainwindowfixture.h"

#include <QApplication>
#include <QLayout>
#include <QSplitter>

namespace dayvex::test {
namespace {

class MainWindowLayout : public MainWindowFixture
{
};

TEST_F(MainWindowLayout, EveryCalendarColumnIsWholeAndInView)
{
    TfrmMain &w = open();
    struct Case
    {
        int width, height, rightPanel; // 0: the splitter where the size leaves it
    };
    const Case cases[] = {{660, 523, 0},    {660, 523, 256}, {800, 600, 0},
                          {1024, 768, 400}, {600, 480, 0},   {660, 523, 330}};
    for (const Case &c : cases) {
        w.resize(c.width, c.height);
        if (c.rightPanel > 0)
            w.slpMain->setSizes({c.width - c.rightPanel - 5, c.rightPanel});
        QApplication::processEvents();
        const CalendarGeometry &g = w.calMain->model().geometry();
        ASSERT_GT(g.cellWidth, 0);
        const QRegion shown = w.calMain->visibleRegion();
        const QRect grid(g.margin, g.gridTop, 7 * g.cellWidth, 6 * g.cellHeight);
        EXPECT_EQ(shown.intersected(grid), QRegion(grid))
            << c.width << "x" << c.height << " panel " << c.rightPanel;
        EXPECT_LE(grid.right() + 1 + g.margin, w.calMain->width());
        const int calRight = w.calMain->mapTo(&w, QPoint(w.calMain->width(), 0)).x();
        EXPECT_LE(calRight, w.slpMain->handle(1)->mapTo(&w, QPoint(0, 0)).x());
    }

    // A long text in the status line leaves the panels where they are.
    w.resize(660, 523);
    w.slpMain->setSizes({660 - 256 - 5, 256});
    QApplication::processEvents();
    const QRect before = w.calMain->geometry();
    const int rightPanel = w.pnlRight->width();
    w.pnlStatus->setText(QString(200, u'x'));
    w.pnlLeft->layout()->activate();
    QApplication::processEvents();
    EXPECT_EQ(w.calMain->geometry(), before);
    EXPECT_EQ(w.pnlRight->width(), rightPanel);
    EXPECT_LT(w.pnlLeft->minimumSizeHint().width(), 660 - rightPanel);
}

} // namespace
} // namespace dayvex::test
