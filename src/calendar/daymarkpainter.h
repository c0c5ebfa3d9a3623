#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>

#include <array>
#include <map>
#include <tuple>

class QPainter;
class QRect;

namespace dayvex {

struct DayMark;

// The two mark bitmaps of the program: entry 0 marks appointments, entry 1 to-do items.
// Loaded once from alarm.bmp and bulb.bmp in the program's folder.
struct DayMarkBitmaps
{
    std::array<QImage, 2> images;
    bool load(const QString &folder, QString *missing = nullptr);
};

// Paints one day cell of an owner-drawn calendar: the solid background, the day number, and the
// appointment and to-do marks of that day (bitmap merge-copied with the cell colour, title in
// red along the bottom; with both marks the to-do title one line above the appointment's).
class DayMarkPainter final
{
public:
    struct CellLook
    {
        QColor backColor, highlightBackColor;
        QFont fontDay, fontHighLight;
        QColor dayTextColor, highlightTextColor;
    };

    void paint(QPainter &canvas, const CellLook &look, int day, const QRect &rect, bool selected,
               const DayMark &apptMark, const DayMark &toDoMark);

    // The bitmaps the marks are drawn with; loading new ones forgets the merged copies.
    bool loadBitmaps(const QString &folder, QString *missing = nullptr);
    const DayMarkBitmaps &markBitmaps() const { return MarkBitmaps; }

    // Alignment of the day numbers in calendar cells (Qt alignment flags), taken from the
    // calendar's day-text positions when the main window is first shown.
    Qt::Alignment DayNumberAlign = Qt::AlignCenter;

private:
    DayMarkBitmaps MarkBitmaps;
    // The bitmap combined by AND with the brush colour, cached per bitmap and colour.
    // The merged bitmap for a device of the given pixel ratio: each bitmap pixel becomes a
    // block of device pixels, so a high-density screen shows the picture sharp at its size.
    const QPixmap &merged(int kind, QColor brush, int pixelRatio);
    std::map<std::tuple<int, QRgb, int>, QPixmap> cache_;
};

} // namespace dayvex
