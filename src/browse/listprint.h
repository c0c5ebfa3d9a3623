#pragma once

#include "browse/listprintlayout.h"

#include <QFont>

#include <string>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace dayvex {

// The font of day-list printouts: "Arial", 14 points, sized at the printer's resolution.
QFont listPrintFont();

// The layout of one copy of a day list on this printer's pages. The lines are code page 1252,
// or UTF-8 with `linesInUtf8` (see layoutListPrint in listprintlayout.h).
ListPrintLayout layoutListPrint(QPrinter &printer, const std::string &heading,
                                const std::vector<std::string> &lines, bool linesInUtf8 = false);

// Paints one copy of the day-list printout onto painter, which is open on printer.
void paintListPrint(QPrinter &printer, QPainter &painter, const std::string &heading,
                    const std::vector<std::string> &lines, bool linesInUtf8 = false);

// The Print command of a day list: the print dialog, the preview, one job per copy. Returns
// the number of jobs printed.
int printDayList(QWidget *parent, QPrinter &printer, const std::string &heading,
                 const std::vector<std::string> &lines, bool linesInUtf8 = false);

} // namespace dayvex
