/*
 * Exercises the help window through its real widgets: the contents list, the keyword search and
 * the page browser. The contents items carry their page's address as item data, and the search
 * narrows the keyword list, from which Return or a double click opens a page. The results are read
 * from the current page and its plain text.
 */
#include "platform/helpwindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace dayvex {
namespace {

// Compares pages by file name alone, so the tests do not depend on the folder.
QString fileOf(const QUrl &url)
{
    return url.fileName();
}

TEST(HelpWindow, EveryPageIsInTheContentsAndOpens)
{
    HelpWindow help;
    ASSERT_GE(help.contentsList()->count(), 10);
    EXPECT_EQ(help.contentsList()->item(0)->text(), QStringLiteral("Dayvex Help Contents"));
    for (int i = 0; i < help.contentsList()->count(); ++i) {
        const QUrl page = help.contentsList()->item(i)->data(Qt::UserRole).toUrl();
        help.openPage(page);
        EXPECT_FALSE(help.browser()->toPlainText().trimmed().isEmpty())
            << page.toString().toStdString();
    }
}

TEST(HelpWindow, PartialKeySearchFindsAPage)
{
    HelpWindow help;
    help.showSearch();
    EXPECT_EQ(help.tabs()->currentIndex(), 1);
    // Before anything is typed, the list holds the complete index.
    EXPECT_EQ(help.indexList()->count(), static_cast<int>(help.index().size()));

    // Typed in capitals to show that the search ignores case.
    QTest::keyClicks(help.searchEdit(), QStringLiteral("BACK"));
    ASSERT_GE(help.indexList()->count(), 1);
    for (int i = 0; i < help.indexList()->count(); ++i)
        EXPECT_TRUE(help.indexList()->item(i)->text().contains(QStringLiteral("back"),
                                                               Qt::CaseInsensitive));
    QTest::keyClick(help.searchEdit(), Qt::Key_Return);
    // Return opens the first match in the filtered list.
    EXPECT_EQ(fileOf(help.currentPage()), QStringLiteral("backup.html"));
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("Backup and Restore")));

    // The return value is the number of matches. With none left, there is nothing for
    // openFirstMatch to open and it reports false.
    EXPECT_EQ(help.filterIndex(QStringLiteral("no such keyword")), 0);
    EXPECT_FALSE(help.openFirstMatch());
}

TEST(HelpWindow, DoubleClickOnAKeywordOpensItsPage)
{
    HelpWindow help;
    help.showSearch();
    ASSERT_EQ(help.filterIndex(QStringLiteral("undelete")), 1);
    QListWidget *list = help.indexList();
    // The window is never shown here, so the list must be laid out by hand before an item's
    // rectangle can be asked for.
    list->doItemsLayout();
    const QRect r = list->visualItemRect(list->item(0));
    ASSERT_FALSE(r.isEmpty());
    // A double click is a press, a release and a second press that comes as the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    // A single click must not open the page, so the start page is still there.
    EXPECT_EQ(fileOf(help.currentPage()), QStringLiteral("index.html"));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(fileOf(help.currentPage()), QStringLiteral("displayall.html"));
}

TEST(HelpWindow, CommandsShowTheirPagesAndQuitCloses)
{
    HelpWindow help;
    help.showHelpOnHelp();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(fileOf(help.currentPage()), QStringLiteral("howtousehelp.html"));
    // Also has to leave the search tab for the contents tab, if that was in front.
    help.showContents();
    EXPECT_EQ(help.tabs()->currentIndex(), 0);
    EXPECT_EQ(fileOf(help.currentPage()), QStringLiteral("index.html"));
    help.quit();
    EXPECT_FALSE(help.isVisible());
}

TEST(HelpWindow, ResourcesPageGivesThisMachinesMemory)
{
    HelpWindow help;
    help.openPage(QUrl(QStringLiteral("qrc:/help/about.html")));
    const QString text = help.browser()->toPlainText();
    // The page's source holds places in double braces that are filled in when it is shown, and
    // none may remain.
    EXPECT_FALSE(text.contains(QStringLiteral("{{")));
    EXPECT_TRUE(text.contains(QStringLiteral(" MB of "))) << text.toStdString();
}

} // namespace
} // namespace dayvex
