// The pictures of the commands: every tool-bar command of the main window and of the item
// editors has a picture of the program's own, no two commands share one, a disabled button is
// plainly grey, and every window carries the program's icon.
#include "editors/frmapptitem.h"
#include "mainwindowfixture.h"
#include "platform/programicons.h"
#include "platform/speedbar.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>

#include <map>

namespace dayvex::test {
namespace {

class CommandPictures : public MainWindowFixture
{
};

QByteArray pictureBytes(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    const QImage image =
        icon.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char *>(image.constBits()),
                      static_cast<qsizetype>(image.sizeInBytes()));
}

bool plainlyGrey(const QImage &image, int *colouredPixels)
{
    *colouredPixels = 0;
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ++painted;
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                ++*colouredPixels;
        }
    return painted > 0 && *colouredPixels == 0;
}

TEST_F(CommandPictures, EveryCommandHasItsOwnPictureAndDisabledOnesAreGrey)
{
    TfrmMain &w = open();
    TfrmApptItem editor(
        w.items(), [] {}, false, &w);
    std::map<QByteArray, QString> seen;
    int commands = 0;
    for (QToolBar *bar : {static_cast<QToolBar *>(w.barMain), w.barAppts, w.barToDo,
                          static_cast<QToolBar *>(editor.findChild<TSpeedBar *>())}) {
        for (QToolButton *b : bar->findChildren<QToolButton *>()) {
            QAction *command = b->defaultAction();
            if (!command)
                continue; // the bar's own extension button
            ++commands;
            const QString name = command->text();
            ASSERT_FALSE(command->icon().isNull()) << name.toStdString() << " has no picture";
            const QByteArray bytes = pictureBytes(command->icon());
            const auto [it, fresh] = seen.emplace(bytes, name);
            EXPECT_TRUE(fresh) << name.toStdString() << " has the picture of "
                               << it->second.toStdString();
            int coloured = 0;
            EXPECT_TRUE(
                plainlyGrey(command->icon().pixmap(16, 16, QIcon::Disabled).toImage(), &coloured))
                << name.toStdString() << ": " << coloured << " coloured pixels when disabled";
        }
    }
    EXPECT_GE(commands, 14 + 6 + 6 + 3);

    // The commands not yet built are disabled buttons, with pictures all the same.
    for (QAction *a : {w.mniBackup, w.mniRestore, w.mniDisplayAll, w.mniPrintCalendar,
                       w.mniPreferences, w.btnApptPrint, w.btnToDoPrint})
        EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
}

// On a screen of device scale 2 every command picture has one drawn for its pixels: the sizes
// 16 and 32 come at twice their size as well, and the larger one holds finer detail than the
// smaller one blown up (more distinct colours along its shapes' edges).
TEST_F(CommandPictures, EveryPictureIsDrawnForADoubleDensityScreen)
{
    TfrmMain &w = open();
    int checked = 0;
    for (QToolButton *b : w.barMain->findChildren<QToolButton *>()) {
        const QAction *command = b->defaultAction();
        if (!command || command->icon().isNull())
            continue;
        SCOPED_TRACE(command->text().toStdString());
        const QIcon icon = command->icon();
        const QList<QSize> sizes = icon.availableSizes();
        for (const int size : {16, 32, 64})
            EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        const QImage sharp = icon.pixmap(QSize(16, 16), 2.0).toImage();
        EXPECT_EQ(sharp.size(), QSize(32, 32));
        const QImage blownUp = icon.pixmap(QSize(16, 16), 1.0)
                                   .toImage()
                                   .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_NE(sharp.convertToFormat(QImage::Format_ARGB32),
                  blownUp.convertToFormat(QImage::Format_ARGB32));
        ++checked;
    }
    EXPECT_GE(checked, 14);
}

TEST_F(CommandPictures, EveryWindowCarriesTheProgramsIcon)
{
    TfrmMain &w = open();
    const QByteArray program = pictureBytes(programIcon());
    ASSERT_FALSE(programIcon().isNull());
    EXPECT_EQ(pictureBytes(w.windowIcon()), program);
    TfrmApptItem editor(
        w.items(), [] {}, false, &w);
    EXPECT_EQ(pictureBytes(editor.windowIcon()), program);
    EXPECT_EQ(pictureBytes(QApplication::windowIcon()), program);
    EXPECT_TRUE(commandIcon(QStringLiteral("no-such-picture")).isNull());
}

} // namespace
} // namespace dayvex::test
