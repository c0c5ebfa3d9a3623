#include "platform/programicons.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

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

QIcon iconOf(const QString &path, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        const QString file = QStringLiteral(":/icons/%1-%2.png").arg(path).arg(size);
        if (!QFile::exists(file))
            continue;
        const QPixmap pixmap(file);
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(greyed(pixmap), QIcon::Disabled);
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
