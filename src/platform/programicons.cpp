#include "platform/programicons.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace dayvex {

namespace {

// The grey of a disabled button: the picture's shapes kept, its colours flattened to light
// greys and its opacity lowered, so no colour suggests the command could be used.
QPixmap greyed(const QPixmap &pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int grey = 140 + qGray(p) * 90 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(p) * 3 / 4);
        }
    }
    return QPixmap::fromImage(image);
}

// The picture drawn from its SVG at size x size pixels, or a null pixmap when there is none.
QPixmap drawnFromSvg(QSvgRenderer &svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

// The picture at each size and at twice each size, so a screen of device scale 2 gets a
// picture drawn for its pixels instead of one blown up. The SVG is drawn where there is one;
// the bitmaps of the sizes it was made for are the fallback.
QIcon iconOf(const QString &path, std::initializer_list<int> sizes)
{
    QIcon icon;
    QSvgRenderer svg(QStringLiteral(":/icons/%1.svg").arg(path));
    for (const int size : sizes) {
        for (const int scale : {1, 2}) {
            QPixmap pixmap;
            if (svg.isValid()) {
                pixmap = drawnFromSvg(svg, size * scale);
            } else {
                const QString file = QStringLiteral(":/icons/%1-%2.png").arg(path).arg(size);
                if (scale != 1 || !QFile::exists(file))
                    continue;
                pixmap = QPixmap(file);
            }
            icon.addPixmap(pixmap, QIcon::Normal);
            icon.addPixmap(greyed(pixmap), QIcon::Disabled);
        }
    }
    return icon;
}

} // namespace

QIcon commandIcon(const QString &name)
{
    return iconOf(name, {16, 32});
}

QIcon greyWhenDisabled(const QIcon &icon)
{
    if (icon.isNull())
        return icon;
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        sizes = {QSize(16, 16), QSize(32, 32)};
    QIcon out;
    for (const QSize &size : sizes) {
        const QPixmap pixmap = icon.pixmap(size);
        out.addPixmap(pixmap, QIcon::Normal);
        out.addPixmap(greyed(pixmap), QIcon::Disabled);
    }
    return out;
}

QIcon programIcon()
{
    // The same picture as the one installed for the desktop.
    return iconOf(QStringLiteral("app/dayvex"), {48, 256});
}

} // namespace dayvex
