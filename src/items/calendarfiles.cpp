/*
 * Puts dialogs around the core's iCalendar import and export. An import goes from file name to
 * bytes to plan to applyImport, and only that last step is given the data folder. An export goes
 * the other way, from the folder to one finished text and then to the chosen file. A file dialog
 * closed without a name ends either command with no box, and exceptions pass through to the
 * caller.
 */
#include "items/calendarfiles.h"

#include "items/icalcommands.h"
#include "items/icalendar.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "store/atomicfile.h"
#include "sync/syncstate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>

namespace dayvex {

namespace {

QString calendarFilter()
{
    return QCoreApplication::translate("CalendarFiles",
                                       "iCalendar files (*.ics *.ical *.ifb);;All files (*)");
}
// Below this many items an import is over before a progress dialog could be read.
constexpr std::size_t kProgressFrom = 2000;

} // namespace

bool importCalendarFile(QWidget *parent, const std::string &dataFolder)
{
    const QString name = dialogs().openFileName(
        parent, QCoreApplication::translate("CalendarFiles", "Import iCalendar"), QDir::homePath(),
        calendarFilter());
    if (name.isEmpty())
        return false;
    // Read as the terminal's import reads it: a regular file of bounded size, opened without
    // blocking on a named pipe chosen in the dialog.
    const std::string bytes = readCalendarFile(name.toStdString());
    const ImportPlan plan = planImport(bytes, today());

    QProgressDialog progress(QCoreApplication::translate("CalendarFiles", "Importing %1...")
                                 .arg(QFileInfo(name).fileName()),
                             QCoreApplication::translate("CalendarFiles", "Cancel"), 0,
                             static_cast<int>(plan.items.size()), parent);
    progress.setWindowTitle(QCoreApplication::translate("CalendarFiles", "Import iCalendar"));
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at the first setValue instead of after Qt's usual wait.
    progress.setMinimumDuration(0);
    // Stays empty for a short import, which then runs without progress or a chance to cancel.
    ImportProgress report;
    if (plan.items.size() >= kProgressFrom) {
        report = [&](std::size_t done, std::size_t) {
            progress.setValue(static_cast<int>(done));
            // Lets a click on Cancel arrive before wasCanceled is asked; returning false reports
            // it to applyImport.
            QApplication::processEvents();
            return !progress.wasCanceled();
        };
    }
    const ImportResult result = applyImport(dataFolder, plan, report);
    // Hides the dialog before a result box opens. Whether the user cancelled is read from the
    // result, not from the dialog reset here.
    progress.reset();
    if (result.cancelled) {
        dialogs().message(parent,
                          messageHeader() +
                              QCoreApplication::translate("CalendarFiles",
                                                          "The import was cancelled; nothing "
                                                          "was added."),
                          MsgKind::Information, mbOK);
        return false;
    }
    QString summary = fromAnsi(importSummary(plan, result));
    // The box texts here break lines with a carriage return, the summary with a newline.
    summary.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    dialogs().message(parent, messageHeader() + summary, MsgKind::Information, mbOK);
    // An import that only skipped items shows its summary but returns false.
    return result.appointmentsAdded + result.toDosAdded + result.journalsAdded > 0;
}

void exportCalendarFile(QWidget *parent, const std::string &dataFolder)
{
    const QString name = dialogs().saveFileName(
        parent, QCoreApplication::translate("CalendarFiles", "Export iCalendar"),
        QDir::home().filePath(QStringLiteral("dayvex.ics")), calendarFilter());
    if (name.isEmpty())
        return;
    ExportCounts counts;
    // The whole text is made before the chosen file is replaced, so a failure while exporting
    // leaves an older file there as it was.
    const std::string text =
        exportCalendar(dataFolder, {}, nowUtc(), &counts, syncedUids(dataFolder));
    replaceFileContents(name.toStdString(), text);
    // Both values go into one arg call, so a "%2" within the file name is not taken for a
    // placeholder.
    dialogs().message(parent,
                      messageHeader() +
                          QCoreApplication::translate("CalendarFiles", "Exported to %1:\r%2.")
                              .arg(name, fromAnsi(itemCounts(counts.appointments, counts.toDos,
                                                             counts.journals))),
                      MsgKind::Information, mbOK);
}

} // namespace dayvex
