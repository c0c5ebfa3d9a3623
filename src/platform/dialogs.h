#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QMessageBox;
class QPainter;
class QPrinter;
class QWidget;

namespace dayvex {

// The message dialogs' kinds; the box is titled by its kind ("Warning", "Information",
// "Confirm", "Error").
enum class MsgKind { Warning, Error, Information, Confirmation };

// Buttons and answers of message dialogs.
// mbSnooze: "Snooze 10 minutes", the reminder box's second answer.
// mbThisOne, mbFollowing, mbAllOfThem: "Only this one", "This and the following", "All of them",
// the answers to which occurrences of a repeating item a change applies.
enum MsgButton : int {
    mbYes = 1,
    mbNo = 2,
    mbOK = 4,
    mbCancel = 8,
    mbSnooze = 16,
    mbThisOne = 32,
    mbFollowing = 64,
    mbAllOfThem = 128
};
enum class ModalResult { None, OK, Cancel, Yes, No, Snooze, ThisOne, Following, AllOfThem };

// Paints one copy of a printout: every page onto the painter, which is open on the printer;
// each page after the first begins with the printer's newPage().
using PaintPages = std::function<void(QPrinter &printer, QPainter &painter)>;

// Every modal box and common dialog the program opens goes through this interface: the real
// one uses Qt's dialogs, tests install a scripted one so no test opens a real modal box.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message dialog with the given buttons (a combination of MsgButton).
    virtual ModalResult message(QWidget *parent, const QString &text, MsgKind kind,
                                int buttons) = 0;
    // The top-level error box: titled "Dayvex", stop icon, the message and a full stop.
    virtual void error(QWidget *parent, const QString &message) = 0;

    // Common dialogs; each returns false (or an empty name) when the user cancels.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual bool print(QWidget *parent, QPrinter &printer) = 0;
    virtual bool printerSetup(QWidget *parent, QPrinter &printer) = 0;
    // The preview of the pages that paint puts on the printer; true when the user chose to
    // print them, false when the preview was closed. Dialogs without a preview print at once.
    virtual bool printPreview(QWidget *parent, QPrinter &printer, const PaintPages &paint);
    virtual bool chooseColor(QWidget *parent, QColor &color) = 0;
    virtual bool chooseFont(QWidget *parent, QFont &font) = 0;
    // The font dialog with the font's colour, which a QFont does not carry. Dialogs that have
    // no colour choice keep the colour.
    virtual bool chooseFontAndColor(QWidget *parent, QFont &font, QColor &color)
    {
        (void)color;
        return chooseFont(parent, font);
    }

    // Shows a window modally and returns its result code (QDialog::Accepted and so on).
    virtual int execModal(QDialog *dialog) = 0;
    // Shows a window beside the one that opened it, which stays usable, and returns at once;
    // the window is deleted when it closes. For windows that work on their opener, such as
    // the customising dialog of a tool bar, whose buttons are dragged onto the opener's bar.
    virtual void showModeless(QDialog *dialog);
};

// The dialogs in force: the real ones unless a test installed others.
Dialogs &dialogs();
// Installs d (not owned); nullptr restores the real dialogs.
void setDialogs(Dialogs *d);

// The common header of most message texts: "Dayvex", a carriage return, a line of dashes and a
// carriage return. Most boxes use 14 dashes; the few that differ (the reminder has 16, the
// backup report 59) pass their own count.
QString messageHeader();
QString messageHeader(int dashes);

// The title of a message box of the given kind.
QString messageTitle(MsgKind kind);

// Message texts separate their lines with single carriage returns; a box shows them as line
// breaks.
QString messageDisplayText(const QString &text);
// A text whose lines hold columns separated by tab characters (the backup and restore
// reports), as a rich-text table: a line without a tab spans the table, the first column is
// left-aligned and every later one right-aligned, so the figures stand in one column.
QString messageColumnsHtml(const QString &text);

// The box that message() shows, with its buttons, not yet shown.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, const QString &text, MsgKind kind,
                                            int buttons);

} // namespace dayvex
