#pragma once

#include <QStringList>

class QFont;
class QPainter;
class QPrinter;

namespace dayvex {

// The lines a journal print job writes: each displayed line cut to 255 characters, with a last
// empty line left out.
QStringList journalPrintLines(const QStringList &displayedLines);

// Writes the lines to the printer one below the other in the given font, as a text device
// would, starting a new page when one is full. Throws RunTimeError when the job cannot start.
void printJournal(QPrinter &printer, const QFont &font, const QStringList &lines);

// The pages of printJournal, painted with a painter already open on the printer (one job of
// a print command, or its preview).
void paintJournal(QPrinter &printer, QPainter &painter, const QFont &font,
                  const QStringList &lines);

} // namespace dayvex
