#pragma once

#include "platform/dialogs.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>

namespace dayvex::test {

// Dialogs for tests: records every message and error, answers from a script, and runs modal
// windows through a callback instead of a real event loop. Installs itself while it lives.
class ScriptedDialogs final : public Dialogs
{
public:
    ScriptedDialogs() { setDialogs(this); }
    ~ScriptedDialogs() override { setDialogs(nullptr); }

    struct Message
    {
        QString text;
        MsgKind kind;
        int buttons;
    };
    std::vector<Message> messages;
    QStringList errors;

    // Answers of message(), in order; when empty, the first of Yes/OK of the offered buttons.
    std::deque<ModalResult> answers;
    // Names returned by openFileName / saveFileName, in order; empty when none left.
    std::deque<QString> fileNames;
    bool printAccepted = true;
    // Run on the printer by print() and printerSetup() before they answer, as a user would
    // choose copies, paper or orientation in the real dialogs.
    std::function<void(QPrinter &)> onPrint;
    std::function<void(QPrinter &)> onPrinterSetup;
    // The answer of printPreview(): print (true) or close (false). onPreview, when set, sees
    // the pages first (it may paint them into a file of its own) and gives the answer itself.
    bool previewAccepted = true;
    std::function<bool(QPrinter &, const PaintPages &)> onPreview;
    int previews = 0;
    bool colorAccepted = true;
    QColor colorAnswer;
    bool fontAccepted = true;
    QFont fontAnswer;
    // The colour chosen with a font; an invalid colour keeps the one given.
    QColor fontColorAnswer;

    // Called with each window shown modally; returns the window's result. By default the
    // window is shown (not executed) and rejected.
    std::function<int(QDialog *)> onModal;
    std::vector<QString> modalTitles;

    ModalResult message(QWidget *, const QString &text, MsgKind kind, int buttons) override
    {
        messages.push_back({text, kind, buttons});
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        if (buttons & mbYes)
            return ModalResult::Yes;
        return ModalResult::OK;
    }
    void error(QWidget *, const QString &message) override { errors << message; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return nextName();
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return nextName();
    }
    bool print(QWidget *, QPrinter &printer) override
    {
        if (onPrint)
            onPrint(printer);
        return printAccepted;
    }
    bool printerSetup(QWidget *, QPrinter &printer) override
    {
        if (onPrinterSetup)
            onPrinterSetup(printer);
        return printAccepted;
    }
    bool printPreview(QWidget *, QPrinter &printer, const PaintPages &paint) override
    {
        ++previews;
        if (onPreview)
            return onPreview(printer, paint);
        return previewAccepted;
    }
    bool chooseColor(QWidget *, QColor &c) override
    {
        if (colorAccepted)
            c = colorAnswer;
        return colorAccepted;
    }
    bool chooseFont(QWidget *, QFont &f) override
    {
        if (fontAccepted)
            f = fontAnswer;
        return fontAccepted;
    }
    bool chooseFontAndColor(QWidget *parent, QFont &f, QColor &c) override
    {
        if (fontAccepted && fontColorAnswer.isValid())
            c = fontColorAnswer;
        return chooseFont(parent, f);
    }
    int execModal(QDialog *dialog) override
    {
        modalTitles.push_back(dialog->windowTitle());
        if (onModal)
            return onModal(dialog);
        return QDialog::Rejected;
    }
    // A window that would stay open beside its opener runs through the same script as a modal
    // one, and is closed and deleted when the script returns.
    void showModeless(QDialog *dialog) override
    {
        execModal(dialog);
        dialog->close();
        delete dialog;
    }

private:
    QString nextName()
    {
        if (fileNames.empty())
            return {};
        QString n = fileNames.front();
        fileNames.pop_front();
        return n;
    }
};

} // namespace dayvex::test
