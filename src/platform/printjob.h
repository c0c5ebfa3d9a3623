#pragma once

#include "platform/dialogs.h"

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace dayvex {

// The printer a window prints on: the system's default printer at its own resolution or,
// where no printer is installed, a PDF file "dayvex.pdf" in the home folder. Page setup and
// the print dialog change this one object, so every printout follows them.
std::unique_ptr<QPrinter> makeDefaultPrinter();

// The print dialog on printer; the number of copies chosen, 0 when the user cancelled (or
// chose no copies).
int askPrint(QWidget *parent, QPrinter &printer);

// The preview of one copy; true when the user chose to print it.
bool previewPrint(QWidget *parent, QPrinter &printer, const PaintPages &paint);

// Prints copies of the printout, each copy a print job of its own. Printing to a file, copy k
// after the first goes to the chosen name with "-k" before its extension, so no job writes
// over another. Throws EInOutError when a job cannot start or a page cannot be added.
void printCopies(QPrinter &printer, int copies, const PaintPages &paint);

// The file of copy `copy` (counted from 1) of a printout to fileName.
QString copyFileName(const QString &fileName, int copy);

// The whole print command: the print dialog, the preview, then one job per copy. Returns the
// number of jobs printed; 0 when the user cancelled the dialog or closed the preview.
int printWithPreview(QWidget *parent, QPrinter &printer, const PaintPages &paint);

} // namespace dayvex
