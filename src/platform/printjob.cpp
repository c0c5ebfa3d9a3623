/*
 * Carries out the print command on a single QPrinter. printWithPreview asks for the copies, shows
 * the preview and then has printCopies run the jobs, returning 0 as soon as a step is cancelled.
 * The same paint callback draws the preview and every job.
 */
#include "platform/printjob.h"

#include "platform/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>

namespace dayvex {

namespace {
// The classic code of an output operation on a device that is not open for output.
constexpr int kPrinterOutputError = 105;

// Must be called while the printer still holds the failed copy's file name, since the message
// quotes it. Without a file name the plain error is thrown.
[[noreturn]] void jobFailed(const QPrinter &printer, int code)
{
    const QString file = printer.outputFileName();
    if (file.isEmpty())
        throw EInOutError(code);
    const EInOutError plain(code);
    throw EInOutError(code, "Cannot print to " + QDir::toNativeSeparators(file).toStdString() +
                                ": " + plain.what());
}
} // namespace

std::unique_ptr<QPrinter> makeDefaultPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QDir::home().filePath(QStringLiteral("dayvex.pdf")));
    }
    return printer;
}

int askPrint(QWidget *parent, QPrinter &printer)
{
    if (!dialogs().print(parent, printer))
        return 0;
    return qMax(0, printer.copyCount());
}

bool previewPrint(QWidget *parent, QPrinter &printer, const PaintPages &paint)
{
    return dialogs().printPreview(parent, printer, paint);
}

// Only the last extension counts: for "plan.v2.pdf" and copy 3, four characters are cut, leaving
// "plan.v2", and the result is "plan.v2-3.pdf". Copy 1 and an empty name come back unchanged.
QString copyFileName(const QString &fileName, int copy)
{
    if (copy <= 1 || fileName.isEmpty())
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    QString base = info.fileName();
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    QString name = base + QLatin1Char('-') + QString::number(copy);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return info.dir().filePath(name);
}

void printCopies(QPrinter &printer, int copies, const PaintPages &paint)
{
    const QString fileName = printer.outputFileName();
    const int chosen = printer.copyCount();
    // Each job carries one copy; the printer must not multiply it again.
    printer.setCopyCount(1);
    // Runs on an exception too, so the user's file name and copy count survive a failed job.
    const auto restore = qScopeGuard([&] {
        if (!fileName.isEmpty())
            printer.setOutputFileName(fileName);
        printer.setCopyCount(chosen);
    });
    for (int copy = 1; copy <= copies; ++copy) {
        if (!fileName.isEmpty())
            printer.setOutputFileName(copyFileName(fileName, copy));
        QPainter painter;
        if (!painter.begin(&printer))
            jobFailed(printer, EInOutError::kAccessDenied);
        paint(printer, painter);
        // Ending the painter finishes the job. It is done explicitly because the destructor would
        // end it without reporting a failure.
        if (!painter.end())
            jobFailed(printer, kPrinterOutputError);
    }
}

int printWithPreview(QWidget *parent, QPrinter &printer, const PaintPages &paint)
{
    const int copies = askPrint(parent, printer);
    if (copies <= 0)
        return 0;
    if (!previewPrint(parent, printer, paint))
        return 0;
    printCopies(printer, copies, paint);
    return copies;
}

} // namespace dayvex
