// The mark texts of a day cell: a day with both an appointment and a to-do item shows both
// titles, the appointment's along the bottom and the to-do item's one line above it.
#include "calendar/daymarkpainter.h"
#include "items/daylists.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

using namespace dayvex;

namespace {

// The rows of the image that hold at least one clearly red pixel (the text is antialiased).
std::set<int> redRows(const QImage &image)
{
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c(image.pixel(x, y));
                c.red() > 200 && c.green() < 110 && c.blue() < 110)
                rows.insert(y);
    return rows;
}

QImage paintCell(const DayMark &appt, const DayMark &toDo)
{
    DayMarkPainter::CellLook look{Qt::white, Qt::blue, QFont(), QFont(), Qt::black, Qt::white};
    QImage image(90, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DayMarkPainter painter;
    painter.paint(p, look, 17, QRect(0, 0, 90, 60), false, appt, toDo);
    return image;
}

DayMark mark(int kind, const char *text)
{
    DayMark m;
    m.kind = static_cast<std::int16_t>(kind);
    m.text = text;
    return m;
}

} // namespace

TEST(DayMarkTexts, BothMarksDrawTheToDoTextOneLineAboveTheAppointmentText)
{
    const DayMark none;
    const std::set<int> apptOnly = redRows(paintCell(mark(0, " Dentist"), none));
    const std::set<int> toDoOnly = redRows(paintCell(none, mark(1, " Call Bob")));
    const std::set<int> both = redRows(paintCell(mark(0, " Dentist"), mark(1, " Call Bob")));
    ASSERT_FALSE(apptOnly.empty());
    ASSERT_FALSE(toDoOnly.empty());

    // Alone, each text sits along the bottom of the cell.
    EXPECT_GT(*apptOnly.begin(), 30);
    EXPECT_GT(*toDoOnly.begin(), 30);

    // Together, the appointment text stays where it was and the to-do text moves up whole:
    // the two bands of red rows do not overlap.
    for (const int row : apptOnly)
        EXPECT_TRUE(both.count(row)) << "appointment text row " << row << " moved";
    const int apptTop = *apptOnly.begin();
    int above = 0;
    for (const int row : both)
        if (row < apptTop)
            ++above;
    EXPECT_GE(above, static_cast<int>(toDoOnly.size()) - 1)
        << "the to-do text still overlaps the appointment text";
    EXPECT_LT(*both.rbegin() - *both.begin(), 40) << "the to-do text went more than a line up";
}
