/*
 * Turns displayed lines into printed pages: journalPrintLines prepares the lines, and printJournal
 * opens a painter around paintJournal, which a caller with an open painter can also use directly.
 * Failures surface as exceptions.
 */
#include "journal/journalprint.h"

#include "platform/errors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace dayvex {

namespace {
// The classic code of an output operation on a device that is not open for output.
constexpr int kPrinterOutputError = 105;
} // namespace

QStringList journalPrintLines(const QStringList &displayedLines)
{
    QStringList lines;
    lines.reserve(displayedLines.size());
    for (const QString &line : displayedLines)
        lines << line.left(255);
    // Just one empty line is dropped, so earlier blank lines at the end still print.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void printJournal(QPrinter &printer, const QFont &font, const QStringList &lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw EInOutError(EInOutError::kAccessDenied);
    paintJournal(printer, painter, font, lines);
    // Ending explicitly lets a failure to finish the job be reported.
    if (!painter.end())
        throw EInOutError(kPrinterOutputError);
}

void paintJournal(QPrinter &printer, QPainter &painter, const QFont &font, const QStringList &lines)
{
    painter.setFont(font);
    // Measured against the painter's device, so the spacing is in printer pixels like the page
    // height.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal lineHeight = metrics.lineSpacing();
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal bottom = page.height();
    qreal y = 0;
    for (const QString &line : lines) {
        if (y > 0 && y + lineHeight > bottom) {
            if (!printer.newPage())
                throw EInOutError(kPrinterOutputError);
            y = 0;
        }
        painter.drawText(QRectF(0, y, page.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextSingleLine,
                         line);
        y += lineHeight;
    }
}

} // namespace dayvex
