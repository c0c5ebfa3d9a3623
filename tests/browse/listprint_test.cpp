/*
 * Prints day lists into real PDF files in a temporary folder and reads them back with the poppler
 * tools, so the checks see finished pages and not just paint calls. The fixture supplies one
 * printer and scripted dialogs: a test sets the dialogs' answers first, calls printDayList, and
 * then compares its return value with the text, page count or mere existence of the PDF. The
 * preview tests feed the same painting code to the preview dialog, and the naming of copy files is
 * checked without a printer.
 */
#include "browse/listprint.h"

#include "browse/pdftext.h"
#include "platform/errors.h"
#include "platform/printjob.h"
#include "platform/printpreview.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <gtest/gtest.h>

namespace dayvex {
namespace {

class ListPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a machine without the tools
        // reports a skip and not a failed read-back.
        if (!test::havePoppler())
            GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdfimages) are not installed";
        printer_.setOutputFormat(QPrinter::PdfFormat);
        // Size and orientation are fixed here because the page counts below depend on them and the
        // printer's defaults vary between machines.
        printer_.setPageSize(QPageSize(QPageSize::Letter));
        printer_.setPageOrientation(QPageLayout::Portrait);
        printer_.setOutputFileName(pdf());
    }

    QString pdf(const QString &name = QStringLiteral("list.pdf")) const
    {
        return test::filePath(dir_, name);
    }

    static std::vector<std::string> toDoLines(int count)
    {
        // Each line ends in 60 blanks and a record number. Printing cuts the last seven
        // characters, so for 120 it removes the three digits and four blanks and never reaches the
        // title.
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back(" 1 Task number " + std::to_string(i) + std::string(60, ' ') +
                            std::to_string(i));
        return lines;
    }

    // Declared before the printer and so destroyed after it: the printer's output file lies in
    // this folder.
    test::TempFolder dir_;
    QPrinter printer_{QPrinter::HighResolution};
    test::ScriptedDialogs dialogs_;
};

TEST_F(ListPrintTest, PrintsTheHeadingAndEveryLineInTheListsOrder)
{
    // Code page 1252 bytes reach the page as the characters they stand for.
    const std::vector<std::string> lines = {
        " A 09:30 am Dentist" + std::string(55, ' ') + "7",
        " A 01:00 pm Caf\xe9 with Ann" + std::string(55, ' ') + "12",
        " X 08:00 am Early run" + std::string(55, ' ') + "3",
    };
    EXPECT_EQ(printDayList(nullptr, printer_, "Appointments for 3/5/2024", lines), 1);
    const QStringList pages = test::pdfPages(pdf());
    ASSERT_EQ(pages.size(), 1);
    // pageLines trims each line and drops empty ones, so neither the leading blank nor the gap
    // under the heading shows up here. The 08:00 line stays last: printing does not sort.
    EXPECT_EQ(test::pageLines(pages[0]), (QStringList{QStringLiteral("Appointments for 3/5/2024"),
                                                      QStringLiteral("A 09:30 am Dentist"),
                                                      QString::fromUtf8("A 01:00 pm Café with Ann"),
                                                      QStringLiteral("X 08:00 am Early run")}));
    // The record numbers stay off the page.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("12")));
}

TEST_F(ListPrintTest, ALongListGoesOnOverPagesAndLosesNoLine)
{
    const std::vector<std::string> lines = toDoLines(120);
    printDayList(nullptr, printer_, "To Do List for Mar 5, 2024", lines);

    // The page holds H div t lines of the 14-point font; the first page gives two of them to
    // the heading and the empty line.
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 14), &printer_);
    // Both heights are in the printer's own pixels, since the metrics were made for that device;
    // screen metrics would give a wrong line count.
    const int perPage = printer_.height() / metrics.height();
    ASSERT_GT(perPage, 10);
    // The division rounds up. With 40 lines per page, for example, the first page takes 38, 82
    // remain, (82 + 39) / 40 gives 3, and the total is 4 pages.
    const int expectedPages = 1 + (120 - (perPage - 2) + perPage - 1) / perPage;
    ASSERT_GT(expectedPages, 1);

    EXPECT_EQ(test::pdfInfo(pdf(), QStringLiteral("Pages")).toInt(), expectedPages);
    const QStringList pages = test::pdfPages(pdf());
    ASSERT_EQ(pages.size(), expectedPages);
    QStringList printed;
    for (int p = 0; p < pages.size(); ++p) {
        QStringList onPage = test::pageLines(pages[p]);
        if (p == 0) {
            ASSERT_FALSE(onPage.isEmpty());
            EXPECT_EQ(onPage.takeFirst(), QStringLiteral("To Do List for Mar 5, 2024"));
            // The first page is known to be full because more than one page is expected. The last
            // page may be partly filled, so its count is left to the comparison of all lines at
            // the end.
            EXPECT_EQ(onPage.size(), perPage - 2);
        } else if (p < pages.size() - 1) {
            EXPECT_EQ(onPage.size(), perPage) << "page " << p + 1;
        }
        printed << onPage;
    }
    EXPECT_FALSE(pages.join(QString()).count(QStringLiteral("To Do List for")) > 1);
    QStringList expected;
    for (int i = 1; i <= 120; ++i)
        expected << QStringLiteral("1 Task number %1").arg(i);
    // Comparing the joined pages in order catches a line that is lost, doubled or swapped at a
    // page break.
    EXPECT_EQ(printed, expected);
}

TEST_F(ListPrintTest, EachCopyIsAJobOfItsOwn)
{
    // The hook runs while the print dialog would be open, so the copy count arrives the way a
    // user's choice does.
    dialogs_.onPrint = [](QPrinter &p) { p.setCopyCount(2); };
    const std::vector<std::string> lines = toDoLines(3);
    EXPECT_EQ(printDayList(nullptr, printer_, "To Do List for Mar 5, 2024", lines), 2);
    // Two whole documents, the second beside the first, with identical pages.
    const QString second = pdf(QStringLiteral("list-2.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf()));
    ASSERT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(test::pdfPages(pdf()), test::pdfPages(second));
    // Heading and three lines make four. This also shows that the two files did not compare equal
    // merely because neither yielded any text.
    EXPECT_EQ(test::pageLines(test::pdfPages(second).value(0)).size(), 4);
    // The printer keeps what the user chose, for the next printout.
    EXPECT_EQ(printer_.outputFileName(), pdf());
    EXPECT_EQ(printer_.copyCount(), 2);
}

TEST_F(ListPrintTest, NothingPrintsWhenTheUserStops)
{
    // The expected number of previews tells how far the printout got: the first two cases must end
    // before the preview, the third at it.
    struct Case
    {
        const char *what;
        bool dialog;
        int copies;
        bool preview;
        int previews;
    };
    const Case cases[] = {
        {"print dialog cancelled", false, 1, true, 0},
        {"no copies", true, 0, true, 0},
        {"preview closed", true, 1, false, 1},
    };
    for (const Case &c : cases) {
        // The counter runs on across printouts, so it goes back to 0 for each case.
        dialogs_.previews = 0;
        dialogs_.printAccepted = c.dialog;
        dialogs_.onPrint = [&](QPrinter &p) { p.setCopyCount(c.copies); };
        dialogs_.previewAccepted = c.preview;
        EXPECT_EQ(printDayList(nullptr, printer_, "Heading", toDoLines(2)), 0) << c.what;
        EXPECT_EQ(dialogs_.previews, c.previews) << c.what;
        EXPECT_FALSE(QFileInfo::exists(pdf())) << c.what;
    }
}

TEST_F(ListPrintTest, ThePreviewShowsThePagesThatPrint)
{
    const std::vector<std::string> lines = toDoLines(120);
    int previewPages = 0;
    dialogs_.onPreview = [&](QPrinter &printer, const PaintPages &paint) {
        PrintPreviewDialog preview(printer, paint);
        // Makes the preview widget paint its pages at once, without the dialog being shown; the
        // page count is read from the result.
        preview.preview()->updatePreview();
        previewPages = preview.pageCount();
        // Stands for the user choosing to print, without which there would be no PDF to compare
        // with.
        return true;
    };
    printDayList(nullptr, printer_, "To Do List for Mar 5, 2024", lines);
    EXPECT_EQ(previewPages, test::pdfInfo(pdf(), QStringLiteral("Pages")).toInt());
    // Rules out a match of 0 with 0, which an unreadable PDF would give through toInt.
    EXPECT_GT(previewPages, 1);
}

TEST_F(ListPrintTest, ThePreviewStepsThroughItsPagesAndEndsWithPrintOrClose)
{
    const std::vector<std::string> lines = toDoLines(120);
    // The function holds the lines by reference, so they must outlive both dialogs below.
    const PaintPages paint = [&](QPrinter &p, QPainter &painter) {
        paintListPrint(p, painter, "Heading", lines);
    };
    PrintPreviewDialog preview(printer_, paint);
    preview.show();
    preview.preview()->updatePreview();
    const int pages = preview.pageCount();
    // With just two pages the second would also be the last, and the steps could not tell Next
    // from Last.
    ASSERT_GT(pages, 2);
    struct Step
    {
        QAction *action;
        int page;
    };
    // The entry without an action checks the state on opening. With four pages the walk is 1, 2,
    // 4, 3, 1, which visits both ends and the middle.
    const Step steps[] = {{nullptr, 1},
                          {preview.actNext, 2},
                          {preview.actLast, pages},
                          {preview.actPrevious, pages - 1},
                          {preview.actFirst, 1}};
    for (const Step &s : steps) {
        if (s.action)
            s.action->trigger();
        EXPECT_EQ(preview.lblPage->text(), QStringLiteral("Page %1 of %2").arg(s.page).arg(pages));
        EXPECT_EQ(preview.actFirst->isEnabled(), s.page > 1);
        EXPECT_EQ(preview.actPrevious->isEnabled(), s.page > 1);
        EXPECT_EQ(preview.actNext->isEnabled(), s.page < pages);
        EXPECT_EQ(preview.actLast->isEnabled(), s.page < pages);
    }
    preview.actPrint->trigger();
    EXPECT_EQ(preview.result(), QDialog::Accepted);

    PrintPreviewDialog closed(printer_, paint);
    closed.show();
    closed.actClose->trigger();
    EXPECT_EQ(closed.result(), QDialog::Rejected);
    // A preview prints nothing by itself.
    EXPECT_FALSE(QFileInfo::exists(pdf()));
}

TEST_F(ListPrintTest, AJobThatCannotStartNamesItsFile)
{
    // The folder in this path is never created, so the output file cannot be opened.
    const QString blocked = test::filePath(dir_, QStringLiteral("missing-folder/list.pdf"));
    printer_.setOutputFileName(blocked);
    try {
        printDayList(nullptr, printer_, "Heading", toDoLines(1));
        FAIL() << "no error";
    } catch (const EInOutError &e) {
        // Just the end of the path is compared, because the temporary folder's own name differs
        // from run to run.
        EXPECT_NE(std::string(e.what()).find("missing-folder/list.pdf"), std::string::npos)
            << e.what();
    }
}

// The first copy keeps the chosen name. Later ones get their number before the last suffix, or at
// the end if there is none, and an empty name stays empty.
TEST(PrintCopies, CopyFilesAreNumberedBesideTheChosenOne)
{
    EXPECT_EQ(copyFileName(QStringLiteral("/tmp/a/list.pdf"), 1),
              QStringLiteral("/tmp/a/list.pdf"));
    EXPECT_EQ(copyFileName(QStringLiteral("/tmp/a/list.pdf"), 2),
              QStringLiteral("/tmp/a/list-2.pdf"));
    EXPECT_EQ(copyFileName(QStringLiteral("/tmp/a/my.list.pdf"), 3),
              QStringLiteral("/tmp/a/my.list-3.pdf"));
    EXPECT_EQ(copyFileName(QStringLiteral("/tmp/a/list"), 2), QStringLiteral("/tmp/a/list-2"));
    EXPECT_EQ(copyFileName(QString(), 2), QString());
}

} // namespace
} // namespace dayvex
