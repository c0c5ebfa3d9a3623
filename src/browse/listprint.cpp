#include "browse/listprint.h"

#include "platform/ansi.h"
#include "platform/errors.h"
#include "platform/printjob.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace dayvex {

namespace {
constexpr int kPrinterOutputError = 105;
const QString kMeasuredText = QStringLiteral("Test");
} // namespace

QFont listPrintFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    return font;
}

ListPrintLayout layoutListPrint(QPrinter &printer, const std::string &heading,
                                const std::vector<std::string> &lines, bool linesInUtf8)
{
    // Point sizes become device pixels with the printer's own resolution. The height of a
    // text is the height of the font's line cell (ascent and descent), whatever its letters.
    const QFontMetrics metrics(listPrintFont(), &printer);
    const int textHeight = metrics.size(Qt::TextSingleLine, kMeasuredText).height();
    return layoutListPrint(printer.height(), textHeight, heading, lines, linesInUtf8);
}

void paintListPrint(QPrinter &printer, QPainter &painter, const std::string &heading,
                    const std::vector<std::string> &lines, bool linesInUtf8)
{
    painter.setFont(QFont(listPrintFont(), &printer));
    painter.setPen(Qt::black);
    const int ascent = QFontMetrics(painter.font(), &printer).ascent();
    const ListPrintLayout layout = layoutListPrint(printer, heading, lines, linesInUtf8);
    bool first = true;
    for (const ListPrintPage &page : layout.pages) {
        if (!first && !printer.newPage())
            throw EInOutError(kPrinterOutputError);
        first = false;
        // A text's position is the top of its line; the painter writes on the base line.
        for (const ListPrintText &text : page.texts)
            painter.drawText(QPoint(text.x, text.y + ascent),
                             text.utf8 ? QString::fromStdString(text.text) : fromAnsi(text.text));
    }
}

int printDayList(QWidget *parent, QPrinter &printer, const std::string &heading,
                 const std::vector<std::string> &lines, bool linesInUtf8)
{
    return printWithPreview(parent, printer, [&](QPrinter &p, QPainter &painter) {
        paintListPrint(p, painter, heading, lines, linesInUtf8);
    });
}

} // namespace dayvex
