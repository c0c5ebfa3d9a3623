// The main window's print commands: which are enabled when, what they print, and that every
// printout (lists, calendar, journal) goes to the one printer that Print Setup sets up.
#include "browse/frmcalendar.h"
#include "browse/pdftext.h"
#include "calendar/plannercalendar.h"
#include "journal/frmedit.h"
#include "mainwindow/mainwindowfixture.h"
#include "platform/printjob.h"
#include "store/datafolder.h"
#include "store/sidecar.h"

#include <QAction>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolButton>

namespace dayvex::test {
namespace {

// Drives the real main window against data files in a temporary folder and reads its printouts
// back as text. A printing test writes its records, opens the window, points its printer at a PDF,
// triggers a command and compares what poppler's tools find in the file. Hooks in dialogs_ stand
// in for the user at dialogs, so a test sets them before the command that needs them.
class PrintCommands : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A skip raised in SetUp keeps the test body from running, so without the tools even the
        // tests that read no PDF are skipped.
        if (!havePoppler())
            GTEST_SKIP() << "poppler-utils are not installed";
    }

    // Points the window's printer at a PDF file of the test folder.
    QString printToPdf(TfrmMain &w, const char *name = "out.pdf")
    {
        const QString file = test::filePath(dir_, QString::fromLatin1(name));
        w.printer().setOutputFormat(QPrinter::PdfFormat);
        // Upright Letter is 612 by 792 points; fixing it here keeps the page size checks
        // independent of the machine's default paper.
        w.printer().setPageSize(QPageSize(QPageSize::Letter));
        // Each later job on this printer replaces the same file, so read a printout back before
        // triggering the next one.
        w.printer().setOutputFileName(file);
        return file;
    }

    void writeDay5()
    {
        writeAppts(apptBytes(0, day(5), "09:30 am", "Dentist") +
                   apptBytes(1, day(5), "01:00 pm", "Lunch with Ann") +
                   apptBytes(2, day(5), "08:00 am", "Gone", "D") +
                   apptBytes(3, day(20), "10:00 am", "Haircut"));
        // Call bank is dated the 1st yet is expected in the list for the 5th, while Plan trip of
        // the 22nd is not: open items carry over to later days.
        writeToDos(toDoBytes(0, day(5), "2", "Pay rent") + toDoBytes(1, day(1), "1", "Call bank") +
                   toDoBytes(2, day(22), "3", "Plan trip"));
    }
};

TEST_F(PrintCommands, EachListsPrintCommandsAreEnabledWhileItHasLines)
{
    writeAppts(apptBytes(0, day(5), "09:30 am", "Dentist"));
    writeToDos(toDoBytes(0, day(7), "1", "Call bank"));
    TfrmMain &w = open();
    struct Case
    {
        int day;
        bool appts, toDos;
    };
    // Day 4 lies before both items and so has neither list. Returning to day 5 checks that a
    // disabled command is enabled again.
    for (const Case &c : {Case{5, true, false}, Case{7, false, true}, Case{4, false, false},
                          Case{5, true, false}}) {
        w.calMain->SetDate(day(c.day));
        EXPECT_EQ(w.btnApptPrint->isEnabled(), c.appts) << "day " << c.day;
        EXPECT_EQ(w.mniApptPrint->isEnabled(), c.appts) << "day " << c.day;
        EXPECT_EQ(w.btnToDoPrint->isEnabled(), c.toDos) << "day " << c.day;
        EXPECT_EQ(w.mniToDoPrint->isEnabled(), c.toDos) << "day " << c.day;
    }
    EXPECT_TRUE(w.mniPrintCalendar->isEnabled());
}

// The expected lines stand in text order, not clock order: "01:00 pm" precedes "09:30 am". The
// 08:00 am record has status D and must be absent.
TEST_F(PrintCommands, TheAppointmentListPrintsWithTheShortDateHeading)
{
    writeDay5();
    TfrmMain &w = open();
    const QString pdf = printToPdf(w);
    w.btnApptPrint->trigger();
    EXPECT_EQ(dialogs_.previews, 1);
    // The calendar's date carries the time of day it was set at, and the heading shows it.
    EXPECT_EQ(pageLines(pdfPages(pdf).value(0)),
              (QStringList{"Appointments for 3/5/2024 9:00:00 AM", "A 01:00 pm Lunch with Ann",
                           "A 09:30 am Dentist"}));
}

TEST_F(PrintCommands, TheToDoListPrintsFromItsPopUpMenuWithTheMonthNameHeading)
{
    writeDay5();
    TfrmMain &w = open();
    const QString pdf = printToPdf(w);
    w.mniToDoPrint->trigger();
    // pageLines trims each line, which removes the leading blank of the list's lines and the
    // padding left after the record number is cut.
    EXPECT_EQ(pageLines(pdfPages(pdf).value(0)),
              (QStringList{"To Do List for Mar 5, 2024", "1 Call bank", "2 Pay rent"}));
}

// The printout shows the lines as the list does: a full title kept beside its record, and an
// event of several days on each of its days.
TEST_F(PrintCommands, TheListPrintsFullTitlesAndSpans)
{
    // Nine question marks are what code page 1252 leaves of the nine Greek letters; the full title
    // goes into the sidecar below.
    writeAppts(apptBytes(0, day(5), "09:30 am", "?????????") +
               apptBytes(1, day(4), "", "Conference"));
    {
        Sidecar sidecar(DataFolder(folder()), Sidecar::Access::ReadWrite);
        const ApptFile file(path("ApptList.dat"));
        TApptRecord record;
        file.read(0, record);
        ItemExtras extras;
        extras.title = "Συνάντηση";
        sidecar.write(file, 0, record, extras);
        file.read(1, record);
        // Without this reset the conference would be stored with the Greek title as well.
        extras = {};
        // From the 4th to the 6th, the event covers the 5th without starting or ending on it.
        extras.endDate = day(6);
        sidecar.write(file, 1, record, extras);
    }
    TfrmMain &w = open();
    const QString pdf = printToPdf(w);
    w.btnApptPrint->trigger();
    EXPECT_EQ(pageLines(pdfPages(pdf).value(0)),
              (QStringList{"Appointments for 3/5/2024 9:00:00 AM", "A Conference",
                           QStringLiteral("A 09:30 am Συνάντηση")}));
}

TEST_F(PrintCommands, PrintCalendarShowsTheMainMonthWithItsMarks)
{
    writeDay5();
    TfrmMain &w = open();
    w.calMain->SetDate(day(20));
    const QString pdf = printToPdf(w);
    QString title;
    DateTime shown = 0;
    // Takes the place of the modal loop: it notes what the dialog shows, prints through its
    // button, and returns as if the dialog had been closed.
    dialogs_.onModal = [&](QDialog *d) -> int {
        title = d->windowTitle();
        d->show();
        if (auto *frm = qobject_cast<TfrmCalendar *>(d)) {
            shown = frm->calMain->Date();
            frm->btnFileMenu->click();
        }
        return QDialog::Rejected;
    };
    w.mniPrintCalendar->trigger();
    EXPECT_EQ(title, QStringLiteral("Print Calendar"));
    EXPECT_EQ(shown, w.calMain->Date());
    // value(0) gives an empty string when there is no page, so a failed printout fails the checks
    // below instead of indexing out of range.
    const QString text = pdfPages(pdf).value(0);
    // Day 5 has both marks: the later of its two active appointments and its to-do item.
    for (const char *mark : {"Haircut", "Plan trip", "Call bank", "Lunch with Ann", "Pay rent"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(mark))) << mark;
    // The deleted appointment marks nothing.
    EXPECT_FALSE(text.contains(QStringLiteral("Gone")));
    ASSERT_FALSE(dialogs_.messages.empty());
    EXPECT_EQ(dialogs_.messages.back().text, QStringLiteral("Your calendar has been printed."));
}

TEST_F(PrintCommands, PrintSetupAndEveryPrintoutUseTheOnePrinter)
{
    writeDay5();
    TfrmMain &w = open();
    const QString pdf = printToPdf(w);
    // Holds addresses, since the test is about identity: an equally configured second printer must
    // fail.
    std::vector<const QPrinter *> used;
    dialogs_.onPrinterSetup = [&](QPrinter &p) {
        used.push_back(&p);
        p.setPageOrientation(QPageLayout::Landscape);
    };
    dialogs_.onPrint = [&](QPrinter &p) { used.push_back(&p); };
    dialogs_.onModal = [&](QDialog *d) -> int {
        d->show();
        if (auto *frm = qobject_cast<TfrmCalendar *>(d))
            frm->btnFileMenu->click();
        else if (auto *journal = qobject_cast<TfrmEdit *>(d))
            journal->btnPrint->click();
        return QDialog::Rejected;
    };

    // Setup has to run first, because the landscape orientation it sets is what both page size
    // checks look for.
    w.mniPrintSetup->trigger();
    w.btnApptPrint->trigger();
    // Letter turned on its side: 11 by 8.5 inches.
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Page size")).section(QLatin1Char(' '), 0, 2),
              QStringLiteral("792 x 612"));
    w.btnToDoPrint->trigger();
    w.mniPrintCalendar->trigger();
    w.mniJournal->trigger();
    // One entry from Print Setup plus one each from the appointment list, to-do list, calendar and
    // journal: 1 + 4 = 5.
    ASSERT_EQ(used.size(), 5u);
    for (const QPrinter *p : used)
        EXPECT_EQ(p, &w.printer());
    // The file now holds the journal, the last job, so the orientation set once has lasted through
    // all four printouts.
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Page size")).section(QLatin1Char(' '), 0, 2),
              QStringLiteral("792 x 612"));
}

TEST_F(PrintCommands, WithoutAnInstalledPrinterPrintoutsBecomeAPdfFileAtHome)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(dir_.path()));
    const std::unique_ptr<QPrinter> printer = makeDefaultPrinter();
    // Restored before the checks, so later tests in this process see the real home; the file name
    // must already be settled when the printer is made.
    qputenv("HOME", home);
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer->outputFileName(), test::filePath(dir_, QStringLiteral("dayvex.pdf")));
}

} // namespace
} // namespace dayvex::test
