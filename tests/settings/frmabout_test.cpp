/*
 * Checks the about box through its public widgets: its fixed looks, the version line, the resource
 * figures and how it closes. The fixture installs a resource reader that records the folder it is
 * asked about and returns figures held by the test, so no result depends on the machine. A test
 * that wants other figures must set them before the first show(), since that is when they are read
 * and later shows keep them.
 */
#include "settings/frmabout.h"

#include "platform/regional.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace dayvex {
namespace {

class About : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Texts such as "12.3 %" are compared literally, so the regional settings are fixed before
        // each test.
        setRegional(RegionalSettings::us());
        // The reader looks at figures when it is called, not when it is installed, so a test may
        // still replace them after SetUp.
        box.setResourceReader([this](const std::string &folder) {
            folders.push_back(folder);
            return figures;
        });
    }

    TfrmAbout box{"/data/folder/"};
    SystemResources figures{85.0, 100.0, 0.0};
    std::vector<std::string> folders;
};

TEST_F(About, IsAFramelessBoxOfItsOwnSize)
{
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(box.size(), QSize(298, 326));
    EXPECT_EQ(box.font().family(), "Arial");
    EXPECT_EQ(box.font().pixelSize(), 13);
    EXPECT_EQ(box.lblName->text(), "Dayvex");
    EXPECT_EQ(box.lblName->font().family(), "Arial Narrow");
    EXPECT_EQ(box.lblName->font().pixelSize(), 28);
    EXPECT_TRUE(box.lblName->font().bold());
    EXPECT_TRUE(box.lblName->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(box.imgAbout->size(), QSize(37, 41));
    EXPECT_FALSE(box.imgAbout->pixmap().isNull()) << "the program's picture is missing";
    EXPECT_EQ(box.bvlAbout->size(), QSize(277, 193));
    EXPECT_EQ(box.btnOK->text(), "Close About Dayvex");
    EXPECT_EQ(box.btnOK->toolTip(), "Close about Dayvex...");
}

TEST_F(About, TheVersionLineNamesTheBuildsVersionAndTheSystem)
{
    const QString line = box.lblVersion->text();
    // Only the start is compared, because the rest of the line depends on the system that runs the
    // test. DAYVEX_VERSION must be a string literal, as it is joined to its neighbours at compile
    // time.
    EXPECT_TRUE(line.startsWith(QStringLiteral("Version " DAYVEX_VERSION " for Linux ")))
        << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("Win"))) << line.toStdString();
}

TEST_F(About, ShowsTheFiguresReadOnceWhenItOpens)
{
    EXPECT_TRUE(folders.empty()) << "nothing is read before the box opens";
    box.show();
    EXPECT_EQ(box.lblFreeMemory->text(), "85.0 %");
    EXPECT_EQ(box.lblFreeDiskSpace->text(), "100.0 %");
    EXPECT_EQ(box.lblFreeFileHandles->text(), "0.0 %");
    EXPECT_EQ(box.lblMemory->text(), "Free Memory:");
    EXPECT_EQ(box.lblDiskSpace->text(), "Free Disk Space:");
    EXPECT_EQ(box.lblFileHandles->text(), "Free File Handles:");
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0], "/data/folder/");

    // With a second read, folders would hold two entries and the memory label would show 10.0 %.
    figures = SystemResources{10.0, std::nullopt, 20.0};
    box.hide();
    box.show();
    EXPECT_EQ(folders.size(), 1u) << "the figures are not refreshed";
    EXPECT_EQ(box.lblFreeMemory->text(), "85.0 %");
}

TEST_F(About, AFigureTheSystemDoesNotGiveSaysSo)
{
    figures = SystemResources{std::nullopt, 12.34, std::nullopt};
    box.show();
    EXPECT_EQ(box.lblFreeMemory->text(), "n/a");
    EXPECT_EQ(box.lblFreeDiskSpace->text(), "12.3 %");
    EXPECT_EQ(box.lblFreeFileHandles->text(), "n/a");
}

TEST_F(About, TheCloseButtonClosesIt)
{
    box.show();
    box.btnOK->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

} // namespace
} // namespace dayvex
