/*
 * Builds the calendar print window from a source calendar, two tables of day marks and a PDF
 * printer, and checks what it shows, what it prints and how it behaves when printing is cancelled.
 * Every test takes these inputs from one fixture, changes the source where needed and then creates
 * the window, so the changes are in place before it is shown. Printing starts with a click on the
 * Print button; scripted dialogs answer the print dialog and the preview, and the PDF left on disk
 * is read back with the Poppler tools.
 */
#include "browse/frmcalendar.h"

#include "browse/pdftext.h"
#include "calendar/plannercalendar.h"
#include "platform/clock.h"
#include "platform/speedbar.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace dayvex {
namespace {

// GoogleTest makes a new fixture for each test, so a PDF found in dir_ can only come from the test
// that is running. dir_ is declared first and thus destroyed last, after the printer that writes
// into it.
class PrintCalendarTest : public ::testing::Test
{
protected:
    static inline const DateTime kDate = encodeDate(2024, 3, 5) + encodeTime(9, 0, 0, 0);

    void SetUp() override
    {
        // The clock decides which day is today, SetDate which day is selected. Both are 5 March
        // until a test selects another day.
        setFixedClock(kDate);
        painter_.loadBitmaps(QStringLiteral(DAYVEX_SOURCE_DIR "/resources/"));
        source_.SetDate(kDate);
        source_.setCalendarStyle(csOwnerDraw);
        source_.resize(400, 300);
        // The index is the day of the month. The leading blank is part of the caption; the print
        // test looks for the captions without it.
        appts_[5] = {0, " Dentist"};
        appts_[13] = {0, " Team meeting"};
        toDos_[12] = {1, " Pay rent"};
        toDos_[20] = {1, " Call plumber"};
        // A day with both marks.
        appts_[26] = {0, " Dentist check"};
        toDos_[26] = {1, " Renew passport"};
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setPageSize(QPageSize(QPageSize::Letter));
        printer_.setOutputFileName(pdf());
    }

    // The clock is not a member of the fixture, so a fixed one would stay in force for later tests
    // if it were not replaced here.
    void TearDown() override { setClock({}); }

    QString pdf() const { return test::filePath(dir_, QStringLiteral("calendar.pdf")); }

    test::TempFolder dir_;
    test::ScriptedDialogs dialogs_;
    TPlannerCalendar source_;
    DayMarkTable appts_, toDos_;
    DayMarkPainter painter_;
    // With PDF output, HighResolution stands for 1200 dpi in Qt, the value the cancelling test
    // expects to find again.
    QPrinter printer_{QPrinter::HighResolution};
};

// The window is not shown here, so these values have to come from its construction alone.
TEST_F(PrintCalendarTest, WindowAsBuilt)
{
    TfrmCalendar frm(source_, appts_, toDos_, painter_, printer_);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Print Calendar"));
    EXPECT_EQ(frm.geometry(), QRect(258, 228, 640, 500));
    EXPECT_EQ(frm.barMainMenu->height(), 29);
    EXPECT_EQ(frm.barMainMenu->sections(), QStringList{QStringLiteral("Appt Menu")});
    EXPECT_EQ(frm.btnFileMenu->text(), QStringLiteral("Print"));
    EXPECT_EQ(frm.btnFileMenu->toolTip(), QStringLiteral("File menu..."));
    EXPECT_EQ(frm.btnToolBar->text(), QStringLiteral("Exit"));
    EXPECT_EQ(frm.btnToolBar->toolTip(), QStringLiteral("Tool bar menu..."));
    EXPECT_EQ(frm.btnFileMenu->size(), QSize(70, 22));
    EXPECT_EQ(frm.calMain->Style(), csOwnerDraw);
    EXPECT_FALSE(frm.calMain->isEnabled());
    EXPECT_EQ(QString::fromLatin1(TfrmCalendar::kPlacementSection),
              QStringLiteral("Calendar Print"));
}

// The source is set to 2031 while the clock stays in 2024, so a date taken from the clock instead
// of the source would be noticed.
TEST_F(PrintCalendarTest, ShowingTakesOverTheMainCalendarsDateAndLook)
{
    source_.SetDate(encodeDate(2031, 11, 17));
    source_.setControlBarStyle(cbsAdvanced);
    source_.setBackColor(QColor(250, 240, 200));
    source_.setHighlightBackColor(QColor(0, 0, 128));
    source_.setCalendarColor(QColor(200, 220, 255));
    source_.setWeekStart(2);
    source_.setTitleStyle(tsMonth);
    source_.setShowNavDays(false);
    source_.setMonthNames({"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
                           "September", "Oktober", "November", "Dezember"});
    QFont day(QStringLiteral("Liberation Serif"));
    day.setPointSize(15);
    source_.setFontDay(day);
    source_.setFontDayColor(QColor(0, 100, 0));
    // Geometry stays the print window's own.
    source_.setMargin(9);
    source_.setGap(4);

    TfrmCalendar frm(source_, appts_, toDos_, painter_, printer_);
    // Read before show(), so that the comparison at the end catches a margin or gap copied while
    // the window is being shown.
    const int ownMargin = frm.calMain->Margin();
    const int ownGap = frm.calMain->Gap();
    frm.show();
    TPlannerCalendar &cal = *frm.calMain;
    EXPECT_EQ(cal.Year(), 2031);
    EXPECT_EQ(cal.Month(), 11);
    EXPECT_EQ(cal.Day(), 17);
    // The control bar is an exception to the copying: the source has cbsAdvanced, this calendar
    // stays at cbsNone and therefore has no month button.
    EXPECT_EQ(cal.ControlBarStyle(), cbsNone);
    EXPECT_EQ(cal.LastMonthButton(), nullptr);
    // The names must match declared Qt properties exactly: property() gives an invalid QVariant
    // for an unknown name, and two of those compare equal.
    for (const char *name :
         {"BackColor", "HighlightBackColor", "CalendarColor", "WeekStart", "TitleStyle",
          "ShowNavDays", "MonthNames", "DayTitles", "FontDay", "FontDayColor", "FontHighLight",
          "ForeColor", "TitleHeight", "DateFormatString", "DayTitleLetters"})
        EXPECT_EQ(cal.property(name), source_.property(name)) << name;
    EXPECT_EQ(cal.Margin(), ownMargin);
    EXPECT_EQ(cal.Gap(), ownGap);
    EXPECT_FALSE(cal.isEnabled());
}

// A new window is built for each bar style. The picture made with cbsNone is the reference for the
// other two.
TEST_F(PrintCalendarTest, TheMainCalendarsControlBarNeverReachesThePicture)
{
    std::vector<QImage> pictures;
    for (TControlBarStyle style : {cbsNone, cbsNormal, cbsAdvanced}) {
        source_.setControlBarStyle(style);
        TfrmCalendar frm(source_, appts_, toDos_, painter_, printer_);
        frm.show();
        EXPECT_EQ(frm.calMain->ControlBarStyle(), cbsNone);
        // A new QImage has undefined contents, so the comparison below also depends on paintTo()
        // covering every pixel.
        QImage picture(frm.calMain->size(), QImage::Format_RGB32);
        QPainter painter(&picture);
        frm.calMain->paintTo(painter);
        painter.end();
        pictures.push_back(picture);
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
    EXPECT_TRUE(pictures[0] == pictures[2]);
}

// Today and the selected day are a week apart, so the test can tell which of the two gets the
// frame.
TEST_F(PrintCalendarTest, ThePictureFramesTodayInTheSelectionColour)
{
    // The clock says 5 March; the 12th is selected.
    source_.SetDate(encodeDate(2024, 3, 12));
    source_.setHighlightBackColor(QColor(0, 0, 128));
    TfrmCalendar frm(source_, appts_, toDos_, painter_, printer_);
    frm.show();
    QImage picture(frm.calMain->size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    frm.calMain->paintTo(painter);
    painter.end();
    const CalendarModel &model = frm.calMain->model();
    // dayCell is indexed by day number: 5 is today by the clock, and 6 further down is neither
    // today nor selected.
    const CellCoord today = model.grid().dayCell[5];
    const CalRect r = model.geometry().cellRect(today.col, today.row);
    // The right and bottom of the cell are exclusive, so its last pixel is at right - 1, bottom -
    // 1. Two opposite corners touch all four sides of the frame.
    for (const QPoint at : {QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)})
        EXPECT_EQ(picture.pixelColor(at), QColor(0, 0, 128)) << at.x() << "," << at.y();
    // Another day keeps its plain outline.
    const CellCoord other = model.grid().dayCell[6];
    const CalRect o = model.geometry().cellRect(other.col, other.row);
    EXPECT_NE(picture.pixelColor(o.left, o.top), QColor(0, 0, 128));
}

// The events are sent straight to the calendar. Qt drops mouse and key input for a disabled
// widget, so the 5th must stay selected.
TEST_F(PrintCalendarTest, ClicksAndKeysChangeNothing)
{
    TfrmCalendar frm(source_, appts_, toDos_, painter_, printer_);
    frm.show();
    TPlannerCalendar &cal = *frm.calMain;
    const DateTime before = cal.Date();
    const QRect day20 = cal.DayRect(20);
    QTest::mouseClick(&cal, Qt::LeftButton, {}, day20.center());
    QTest::mouseDClick(&cal, Qt::LeftButton, {}, day20.center());
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Home})
        QTest::keyClick(&cal, key);
    EXPECT_EQ(cal.Date(), before);
    EXPECT_EQ(cal.Day(), 5);
}

TEST_F(PrintCalendarTest, PrintsTheMonthWithItsMarksAsTextAndReportsIt)
{
    TfrmCalendar frm(source_, appts_, toDos_, painter_, printer_);
    frm.show();
    bool barHidden = false;
    QSize calendarSize;
    // Runs inside the click below, while the window is rearranged for printing. The bar is back
    // once click() returns, so its state has to be recorded here. Returning true accepts the
    // preview and lets the printing go on.
    dialogs_.onPreview = [&](QPrinter &, const PaintPages &) {
        barHidden = frm.barMainMenu->isHidden();
        calendarSize = frm.calMain->size();
        return true;
    };
    frm.btnFileMenu->click();

    // While printing, the calendar filled the whole client area.
    EXPECT_TRUE(barHidden);
    EXPECT_EQ(calendarSize, frm.size());
    EXPECT_FALSE(frm.barMainMenu->isHidden());
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, QStringLiteral("Your calendar has been printed."));
    EXPECT_EQ(dialogs_.messages[0].kind, MsgKind::Information);
    EXPECT_EQ(dialogs_.messages[0].buttons, mbOK);

    // The checks above need no tools and run everywhere; from here on the PDF itself is read.
    if (!test::havePoppler())
        GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_EQ(test::pdfInfo(pdf(), QStringLiteral("Pages")).toInt(), 1);
    const QString text = test::pdfPages(pdf()).value(0);
    const QStringList words = text.simplified().split(QLatin1Char(' '));
    // Whole words are compared, so that day 1 is not found inside 12 or 31.
    for (int d = 1; d <= 31; ++d)
        EXPECT_TRUE(words.contains(QString::number(d))) << "day " << d;
    for (const char *mark :
         {"Dentist", "Team meeting", "Pay rent", "Call plumber", "Dentist check", "Renew passport"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(mark))) << mark;
    EXPECT_TRUE(text.contains(QStringLiteral("March")));
    // Drawn, not photographed: the only pictures are the small mark bitmaps.
    const QStringList images = test::pdfImageSizes(pdf());
    // Without this check the loop below would pass on a page with no pictures at all.
    EXPECT_FALSE(images.isEmpty());
    for (const QString &size : images)
        EXPECT_EQ(size, QStringLiteral("16x16"));
}

// The calendar's right edge on paper: the window's width in screen pixels as inches from the
// left of the printable area, unless that would run off the page, which it then fills.
TEST_F(PrintCalendarTest, ThePageKeepsTheWindowsSizeInInchesUnlessThePageIsSmaller)
{
    if (!test::havePoppler())
        GTEST_SKIP() << "poppler-utils are not installed";
    // In points, the unit of the word boxes too. Its left edge is the page margin, from which the
    // calendar's width is measured.
    const QRectF paper = printer_.pageLayout().paintRect(QPageLayout::Point);
    for (const QSize size : {QSize(480, 360), QSize(1500, 1000)}) {
        TfrmCalendar frm(source_, appts_, toDos_, painter_, printer_);
        frm.resize(size);
        frm.show();
        frm.btnFileMenu->click();
        // pdftotext -bbox gives the word boxes in points.
        const QString boxes = test::runTool(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-bbox"), pdf(), QStringLiteral("-")});
        double right = 0;
        for (const QString &line : boxes.split(QLatin1Char('\n'))) {
            // The search text is six characters long, so the number starts at at + 6 and runs to
            // the next quote. Lines without a word box are passed over.
            const int at = line.indexOf(QStringLiteral("xMax=\""));
            if (at >= 0)
                right = qMax(right, line.mid(at + 6).section(QLatin1Char('"'), 0, 0).toDouble());
        }
        // The whole month is on the page, up to its right-aligned year.
        const QStringList words = test::pdfPages(pdf()).value(0).simplified().split(u' ');
        for (int d = 1; d <= 31; ++d)
            EXPECT_TRUE(words.contains(QString::number(d))) << size.width() << ": day " << d;
        EXPECT_TRUE(words.contains(QStringLiteral("2024"))) << size.width();
        // At 96 dpi, 480 pixels make 480 * 72 / 96 = 360 points, which fit on the page. 1500
        // pixels would make 1125 points, more than the 612 of a Letter page, so the printable
        // width is taken instead.
        const double width = qMin(size.width() * 72.0 / frm.logicalDpiX(), paper.width());
        EXPECT_LE(right, paper.left() + width + 0.5) << size.width();
        // The upper limit allows half a point for rounding. The lower one shows that the month was
        // not shrunk, since the year at its right side must end in the last quarter of the width.
        EXPECT_GT(right, paper.left() + width * 0.75) << size.width();
    }
}

TEST_F(PrintCalendarTest, CancellingOrClosingThePreviewPrintsNothingAndSaysNothing)
{
    struct Case
    {
        const char *what;
        bool dialog;
        bool preview;
    };
    // Each case refuses one step and lets the other pass, so the refusal under test is what stops
    // the printing.
    for (const Case &c :
         {Case{"dialog cancelled", false, true}, Case{"preview closed", true, false}}) {
        dialogs_.printAccepted = c.dialog;
        dialogs_.previewAccepted = c.preview;
        TfrmCalendar frm(source_, appts_, toDos_, painter_, printer_);
        frm.show();
        const QSize before = frm.calMain->size();
        frm.btnFileMenu->click();
        EXPECT_TRUE(dialogs_.messages.empty()) << c.what;
        EXPECT_FALSE(frm.barMainMenu->isHidden()) << c.what;
        // Printing enlarges the calendar to the whole client area, so giving up has to bring back
        // its former size as well as the bar.
        EXPECT_EQ(frm.calMain->size(), before) << c.what;
        EXPECT_FALSE(QFileInfo::exists(pdf())) << c.what;
        // The printer is left at its own resolution for the next printout.
        EXPECT_EQ(printer_.resolution(), 1200) << c.what;
    }
}

TEST_F(PrintCalendarTest, ExitClosesTheWindow)
{
    TfrmCalendar frm(source_, appts_, toDos_, painter_, printer_);
    frm.show();
    // Despite its name, btnToolBar is the button with the caption "Exit".
    frm.btnToolBar->click();
    EXPECT_FALSE(frm.isVisible());
}

} // namespace
} // namespace dayvex
