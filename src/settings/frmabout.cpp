/*
 * Builds a fixed-size, frameless box that shows the program's name, version and platform together
 * with three free-resource figures. The constructor places the controls at fixed pixel positions
 * and leaves the three figure labels empty. The first show event then calls FormShow, which passes
 * folder_ to reader_ and writes the results into those labels. A reader given through
 * setResourceReader therefore has to be in place before the box is first shown. The bar's button
 * closes the box through btnOKClick.
 */
#include "settings/frmabout.h"

#include "platform/ansi.h"
#include "platform/programicons.h"
#include "platform/speedbar.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QSysInfo>
#include <QToolButton>

namespace dayvex {

namespace {

// The bounds are relative to parent, which also owns the label and deletes it. No layout is
// involved, so a longer text does not move its neighbours.
QLabel *label(QWidget *parent, const char *name, const QString &text, QRect bounds,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(bounds);
    l->setAlignment(align);
    return l;
}

} // namespace

TfrmAbout::TfrmAbout(std::string folder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , folder_(std::move(folder))
    , reader_(readSystemResources)
{
    setObjectName(QStringLiteral("frmAbout"));
    // The caption names the window for the window list; the box itself shows no title bar.
    setWindowTitle(tr("About Dayvex"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);
    setFixedSize(298, 326);

    pnlAbout = new QFrame(this);
    pnlAbout->setObjectName(QStringLiteral("pnlAbout"));
    pnlAbout->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlAbout->setLineWidth(2);
    pnlAbout->setGeometry(0, 0, 298, 326);

    imgAbout = new QLabel(pnlAbout);
    imgAbout->setObjectName(QStringLiteral("imgAbout"));
    imgAbout->setGeometry(10, 10, 37, 41);
    // The program's own picture, stretched to the box's 37 x 41 pixels.
    imgAbout->setPixmap(
        programIcon()
            .pixmap(QSize(256, 256))
            .scaled(imgAbout->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    lblName = label(pnlAbout, "lblName", QStringLiteral("Dayvex"), QRect(60, 6, 226, 34),
                    Qt::AlignRight | Qt::AlignVCenter);
    QFont nameFont(QStringLiteral("Arial Narrow"));
    nameFont.setPixelSize(28);
    nameFont.setBold(true);
    lblName->setFont(nameFont);
    lblVersion = label(pnlAbout, "lblVersion", versionText(), QRect(10, 42, 276, 18),
                       Qt::AlignRight | Qt::AlignVCenter);

    bvlAbout = new QFrame(pnlAbout);
    bvlAbout->setObjectName(QStringLiteral("bvlAbout"));
    bvlAbout->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bvlAbout->setGeometry(10, 70, 277, 193);

    lblResources = label(bvlAbout, "lblResources", tr("Resources:"), QRect(12, 12, 250, 18));
    QFont bold = font();
    bold.setBold(true);
    lblResources->setFont(bold);
    lblMemory = label(bvlAbout, "lblMemory", tr("Free Memory:"), QRect(24, 44, 150, 18));
    lblDiskSpace = label(bvlAbout, "lblDiskSpace", tr("Free Disk Space:"), QRect(24, 70, 150, 18));
    lblFileHandles =
        label(bvlAbout, "lblFileHandles", tr("Free File Handles:"), QRect(24, 96, 150, 18));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The value column shares its y positions with the captions on the left and ends at x = 176 +
    // 80 = 256, inside the 277 pixel wide frame.
    lblFreeMemory = label(bvlAbout, "lblFreeMemory", {}, QRect(176, 44, 80, 18), right);
    lblFreeDiskSpace = label(bvlAbout, "lblFreeDiskSpace", {}, QRect(176, 70, 80, 18), right);
    lblFreeFileHandles = label(bvlAbout, "lblFreeFileHandles", {}, QRect(176, 96, 80, 18), right);
    auto *note = label(bvlAbout, "lblNote",
                       tr("Memory: available of all memory.\nDisk space: free on "
                          "the data folder's disk.\nFile handles: left of this "
                          "program's limit."),
                       QRect(12, 126, 255, 56), Qt::AlignLeft | Qt::AlignTop);
    note->setWordWrap(true);
    QFont small = font();
    small.setPixelSize(11);
    note->setFont(small);

    barAbout = new TSpeedBar(pnlAbout);
    barAbout->setObjectName(QStringLiteral("barAbout"));
    barAbout->setOptions(TSpeedBar::sbFlatBtns);
    btnOK = barAbout->addButton(QStringLiteral("About"), QStringLiteral("btnOK"),
                                tr("Close About Dayvex"), tr("Close about Dayvex..."),
                                style()->standardIcon(QStyle::SP_DialogCloseButton));
    btnOK->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnOK->setFixedSize(160, 28);
    // The bar sits inside the 2 pixel raised edge of pnlAbout: its top is 326 - 2 - 36 = 288, and
    // its width is 298 - 2 * 2 = 294.
    barAbout->setGeometry(2, 326 - 2 - 36, 294, 36);
    connect(btnOK->defaultAction(), &QAction::triggered, this, &TfrmAbout::btnOKClick);

    // Centred on the screen the box opens on.
    if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For an available area of 1920 x 1080 at the origin, center() is (959, 539) and half the
        // box is (149, 163), so the box goes to (810, 376). Without a screen it keeps its default
        // position.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

QString TfrmAbout::versionText()
{
    // kernelType() gives a lower-case name such as "linux", shown as "Linux". The empty test keeps
    // the index 0 below within the string.
    QString system = QSysInfo::kernelType();
    if (!system.isEmpty())
        system[0] = system[0].toUpper();
    // The three values go into one arg() call, which replaces all markers in a single pass, so a
    // "%1" inside a value would not be replaced again.
    return tr("Version %1 for %2 %3")
        .arg(QStringLiteral(DAYVEX_VERSION), system, QSysInfo::currentCpuArchitecture());
}

// The reader must hold a callable, because FormShow calls it without a test and an empty
// std::function throws.
void TfrmAbout::setResourceReader(std::function<SystemResources(const std::string &)> reader)
{
    reader_ = std::move(reader);
}

void TfrmAbout::FormShow()
{
    const SystemResources figures = reader_(folder_);
    lblFreeMemory->setText(fromAnsi(resourceText(figures.freeMemory)));
    lblFreeDiskSpace->setText(fromAnsi(resourceText(figures.freeDiskSpace)));
    lblFreeFileHandles->setText(fromAnsi(resourceText(figures.freeFileHandles)));
}

void TfrmAbout::btnOKClick()
{
    accept();
}

void TfrmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The figures are read once, when the box opens, and not refreshed while it is open.
    if (!shown_) {
        // shown_ is not reset anywhere, so hiding this box and showing it again keeps the first
        // figures; fresh ones need a new box or a direct call of FormShow.
        shown_ = true;
        FormShow();
    }
}

} // namespace dayvex
