#include "calendar/daymarkpainter.h"

#include "items/daylists.h"
#include "platform/ansi.h"

#include <QFile>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace dayvex {

bool DayMarkBitmaps::load(const QString &folder, QString *missing)
{
    const char *names[2] = {"alarm.bmp", "bulb.bmp"};
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        const QString path = folder + QString::fromLatin1(names[i]);
        QImage image(path);
        if (image.isNull()) {
            ok = false;
            if (missing && missing->isEmpty())
                *missing = path;
        }
        images[static_cast<std::size_t>(i)] = image.convertToFormat(QImage::Format_RGB32);
    }
    return ok;
}

bool DayMarkPainter::loadBitmaps(const QString &folder, QString *missing)
{
    cache_.clear();
    return MarkBitmaps.load(folder, missing);
}

const QPixmap &DayMarkPainter::merged(int kind, QColor brush, int pixelRatio)
{
    const auto key = std::make_tuple(kind, brush.rgb(), pixelRatio);
    auto it = cache_.find(key);
    if (it != cache_.end())
        return it->second;
    // Merge-copy: every pixel of the bitmap combined by AND with the brush colour, so white
    // parts take the cell's colour and black outlines stay black.
    QImage image = MarkBitmaps.images[static_cast<std::size_t>(kind)];
    const QRgb mask = brush.rgb() | 0xff000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] &= mask;
    }
    if (pixelRatio > 1)
        image =
            image.scaled(image.size() * pixelRatio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(pixelRatio);
    return cache_.emplace(key, pixmap).first->second;
}

void DayMarkPainter::paint(QPainter &canvas, const CellLook &look, int day, const QRect &rect,
                           bool selected, const DayMark &apptMark, const DayMark &toDoMark)
{
    const QColor colour = selected ? look.highlightBackColor : look.backColor;
    // A fractional scale rounds up: the blocks stay whole pixels and the picture its size.
    const int pixelRatio =
        canvas.device()
            ? std::max(1, static_cast<int>(std::ceil(canvas.device()->devicePixelRatioF())))
            : 1;
    canvas.save();
    // A solid block of the cell colour over the whole cell.
    canvas.fillRect(rect, colour);

    canvas.setFont(selected ? look.fontHighLight : look.fontDay);
    canvas.setPen(selected ? look.highlightTextColor : look.dayTextColor);
    canvas.drawText(rect, static_cast<int>(DayNumberAlign) | Qt::TextSingleLine,
                    QString::number(day));

    QFont markFont(QStringLiteral("Arial Narrow"));
    markFont.setPointSize(8);
    // Where a day has both marks, the to-do text goes one line above the appointment text, so
    // neither is drawn over the other.
    canvas.setFont(markFont);
    const int toDoLift = apptMark.kind >= 0 ? canvas.fontMetrics().height() : 0;
    struct Mark
    {
        const DayMark &mark;
        int offset;
        int lift;
    };
    for (const Mark &m : {Mark{apptMark, 16, 0}, Mark{toDoMark, 32, toDoLift}}) {
        if (m.mark.kind < 0)
            continue;
        const auto &image = MarkBitmaps.images[static_cast<std::size_t>(m.mark.kind)];
        if (!image.isNull())
            canvas.drawPixmap(rect.right() + 1 - m.offset, rect.top(),
                              merged(m.mark.kind, colour, pixelRatio));
        canvas.setFont(markFont);
        canvas.setPen(QColor(255, 0, 0));
        canvas.drawText(rect.adjusted(0, 0, 0, -m.lift),
                        Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                        m.mark.fullText.empty() ? fromAnsi(m.mark.text)
                                                : QString::fromStdString(m.mark.fullText));
    }
    canvas.restore();
}

} // namespace dayvex
