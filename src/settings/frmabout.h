#pragma once

#include "settings/systemresources.h"

#include <QDialog>

#include <functional>
#include <string>

class QFrame;
class QLabel;
class QToolButton;

namespace dayvex {

class TSpeedBar;

// The About box: the program's name, its version and platform, and the free resources of this
// machine at the moment the box opens. A frameless window centred on the screen.
class TfrmAbout final : public QDialog
{
    Q_OBJECT

public:
    // folder is the data folder, whose file system's free space the box shows.
    explicit TfrmAbout(std::string folder, QWidget *parent = nullptr);

    QFrame *pnlAbout = nullptr;
    QLabel *imgAbout = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblVersion = nullptr;
    QFrame *bvlAbout = nullptr;
    QLabel *lblResources = nullptr;
    QLabel *lblMemory = nullptr, *lblDiskSpace = nullptr, *lblFileHandles = nullptr;
    QLabel *lblFreeMemory = nullptr, *lblFreeDiskSpace = nullptr, *lblFreeFileHandles = nullptr;
    TSpeedBar *barAbout = nullptr;
    QToolButton *btnOK = nullptr;

    // The version line: the program's version and the system it runs on.
    static QString versionText();

    // Fills the three figures; runs once, when the box is shown.
    void FormShow();
    void btnOKClick();

    // The figures shown, for a caller that reads them instead of the system (tests).
    void setResourceReader(std::function<SystemResources(const std::string &)> reader);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::string folder_;
    std::function<SystemResources(const std::string &)> reader_;
    bool shown_ = false;
};

} // namespace dayvex
